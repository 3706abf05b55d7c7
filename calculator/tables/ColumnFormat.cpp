// Column Options: format, clear, fill, unit conversion and move of one
// column of the current table.
#include "calculator/tables/ColumnFormat.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "calculator/shell/UnitText.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/NumberBoxes.h"
#include "calculator/shell/State.h"
#include "calculator/substance/BorrowedSubstance.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/ReadData.h"
#include "calculator/tables/TableModel.h"
#include "calculator/tables/TableTexts.h"
#include "platform/os/Text.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace praxol {

// The dialog reads this when it opens, clears and commits. A value of 0 means the leading column,
// for which filling and clearing stay available while format, move and unit conversion are
// switched off.
int16_t SelectedColumn;

namespace ColumnOptions {

namespace {

// A number rounded to the nearest (halves to even) and held in [lo, hi].
long long RoundClamped(double v, double lo, double hi)
{
    // NaN and both infinities give 0 rather than a bound. std::clamp does not hold a NaN, and
    // casting one to an integer is undefined.
    if (!std::isfinite(v))
        return 0;
    // Clamping comes before the cast so that the cast is always in range. In the default rounding
    // mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<long long>(std::nearbyint(std::clamp(v, lo, hi)));
}

// Strips spaces at both ends but no tabs or line ends; a text of spaces alone gives an empty
// string. For "  ab " b is 2 and the last non-blank is 3, so two characters are kept.
std::string TrimBlanks(const std::string& s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Values outside the type saturate instead of wrapping: 40000 becomes 32767.
int16_t Round16(double v) { return static_cast<int16_t>(RoundClamped(v, -32768, 32767)); }
int32_t Round32(double v) { return static_cast<int32_t>(RoundClamped(v, -2147483648.0, 2147483647.0)); }

// The standard text of a double: up to 15 significant digits.
std::string PlainText(double v)
{
    // Forty characters hold the longest result: a sign, 15 digits, a point and an exponent. With
    // 15 digits 0.1 stays "0.1", where 17 would show its binary error.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// Table and column are both clamped, so an index out of range reads the nearest slot instead of
// falling outside the arrays.
int16_t ColumnCode(int column)
{
    const size_t c = static_cast<size_t>(std::clamp(column, 0, MaxPropertyCodes));
    return Tables[static_cast<size_t>(std::clamp<int>(CurrentTable, 0, MaxTables))].columnProperty[c];
}

// Row 0 of grid2 holds each column's number format code, and the rows below it hold the values
// behind the shown texts. A code of 0 means that the column has no format of its own.
int16_t StoredCode(const PropertyGrid& w, int column) { return Round16(Library::ParseNumber(w.grid2.Text(0, column))); }

// The leading number of a text read with a period as the decimal separator.
bool LeadingNumber(const std::string& text, double& value)
{
    const char* s = text.c_str();
    char* end = nullptr;
    // Trailing text is ignored, so "300l" reads as 300. If end has not moved there was no number
    // at all, and the result is false.
    value = std::strtod(s, &end);
    return end != s && std::isfinite(value);
}

} // namespace

// Tells whether a series from first can arrive at last, so that Fill can refuse before it writes a
// cell. When adding, the step must point towards last: 10 to 50 by -5 is refused.
bool Reaches(double first, double last, double step, bool multiply)
{
    if (!multiply)
        return (step > 0 && last >= first) || (step < 0 && last <= first);
    // A first value of 0 goes on from 1; the values keep the sign they start with.
    const double from = first == 0 ? 1 : first;
    // Equal ends need no movement, so any positive multiplier will do, even 1, which is refused
    // just below for ends that differ.
    if (last == first)
        return step > 0;
    // A multiplier of 1 never moves, a product never arrives at exactly 0 and a positive
    // multiplier never changes the sign. The negated comparison also turns away a NaN step.
    if (!(step > 0) || step == 1 || last == 0 || (from < 0) != (last < 0))
        return false;
    // Magnitudes are compared so that negative series work too. From 100 a multiplier of 0.5 can
    // reach 10 but not 1000.
    return step > 1 ? std::fabs(last) >= std::fabs(from) : std::fabs(last) <= std::fabs(from);
}

// Writes a series of values down one column. What ends it depends on the boxes filled in: a step
// with a last value, a step with a last row, or a last value spread evenly up to a last row;
// otherwise a single value is written. It returns false when the last value cannot be reached or
// the row limit is hit, and true also when there was nothing to do.
bool Fill(FillInput in, int column)
{
    PropertyGrid* w = TableWindow(CurrentTable);
    if (!w || column < 0 || column >= w->Cols())
        return true;
    // A constant series up to the last row.
    if (in.step.empty() && !in.first.empty() && !in.lastRow.empty() && in.last.empty())
        in.last = in.first;
    // Parsed after the copy above, so a constant series already has its last value here.
    const double first = Library::ParseNumber(in.first);
    const double last = Library::ParseNumber(in.last);
    double step = Library::ParseNumber(in.step);
    const int32_t startRow = Round32(Library::ParseNumber(in.startRow));
    const int32_t lastRow = Round32(Library::ParseNumber(in.lastRow));
    const TableState& table = Tables[static_cast<size_t>(CurrentTable)];
    if (in.first.empty() || (in.step.empty() && in.startRow.empty()))
        return true;
    // In a fixed table only the leading column may be filled.
    if (table.fixed != 0 && column != 0)
        return true;
    if (!in.frameShown)
        return true;
    // A start row below 1 would hit the heading, so it becomes 1. One beyond the end is pulled
    // back to the last row: with Rows() of 10, a start at 50 writes from row 9.
    int32_t row = std::max(startRow, 1);
    if (row > w->Rows() - 1)
        row = std::max(w->Rows() - 1, 1);
    const int32_t beginRow = row;
    // A typed step of 0 with a last value and no last row counts as 1. The loop tests the step's
    // text and not this number, so an empty step box still writes just one value.
    if (step == 0 && lastRow == 0 && last != 0)
        step = 1;
    int16_t code = StoredCode(*w, column);
    if (code == 0)
        code = DefaultDigits;
    // Mode 1 adds the step; any other mode multiplies by it.
    const bool multiply = in.mode != 1;
    const bool toLastValue = !in.step.empty() && !in.last.empty();
    // Tested before the loop, so a refused series leaves the table untouched.
    if (toLastValue && !Reaches(first, last, step, multiply)) {
        ShowNote(Format(Message(TableText::FillNotReached), in.last));
        return false;
    }
    // A multiplier below 1 shrinks the values towards the last one.
    const bool shrinking = multiply && step < 1;
    // The running value keeps full precision. Rounding happens only in the text made from it, so
    // it does not build up from row to row.
    double value = first;
    for (;;) {
        // Columns from 1 on append a row as soon as they write into the last one, which leaves a
        // row below the series. The leading column appends only when it has run past the end.
        if (column >= 1 ? row >= w->Rows() - 1 : row > w->Rows() - 1)
            PropertyCode::AppendTableRow();
        // Done before the cell is set, so that the new input is written after whatever the
        // clearing removes.
        if (column >= 1)
            PropertyCode::ClearCalculatedRow(row, 0);
        // The text gets the column's format and, if asked for, the suffix "l" or "v". The suffix
        // goes into the shown cell only; grid2 receives the bare number.
        std::string text = Library::FormatNumber(value, code);
        if (in.satLiquid)
            text += "l";
        if (in.satVapour)
            text += "v";
        if (column >= 1) {
            w->SetText(row, column, text);
            // The unrounded value lies behind the shown one, so ApplyFormat and ConvertColumn can
            // later work from it without the loss of display rounding.
            w->grid2.SetText(row, column, PlainText(value));
        } else {
            // The leading column shows whole numbers without decimals, so "3.000" becomes "3". The
            // limit of 1e15 keeps the value exact in a double and well inside long long.
            double n = 0;
            if (LeadingNumber(text, n) && n == std::floor(n) && std::fabs(n) < 1e15)
                text = std::to_string(static_cast<long long>(n));
            w->SetText(row, 0, text);
        }
        bool stop = false;
        // With a step and a last value the last row is ignored. The next value is computed first
        // and then tested, so last itself is written: 10 to 30 by 10 fills three rows, and 40 ends
        // the loop.
        if (!in.step.empty() && !in.last.empty()) {
            // A product starting at 0 would stay there, so it goes on from 1. First 0 with
            // multiplier 2 gives 0, 2, 4, 8.
            if (multiply && value == 0)
                value = 1;
            value = multiply ? value * step : value + step;
            // Removes the rounding residue where a series crosses zero: -0.3 plus three steps of
            // 0.1 leaves about 3e-17, which is written as 0. The test on the step spares series
            // whose own steps are that tiny.
            if (!multiply && std::fabs(value) < 1e-12 && std::fabs(step) > 1e-9)
                value = 0;
            // Adding compares in the direction of the step. Multiplying compares magnitudes with a
            // relative slack of 1e-12, so a last value reached with a small rounding error is
            // still written.
            if (!multiply)
                stop = (step > 0 && value > last) || (step < 0 && value < last);
            else if (shrinking)
                stop = std::fabs(value) < std::fabs(last) * (1 - 1e-12);
            else
                stop = std::fabs(value) > std::fabs(last) * (1 + 1e-12);
        } else if (!in.step.empty() && lastRow > 0) {
            // Here the row alone ends the series, and it is tested after its cell was written.
            // Start 3 and last row 5 fill rows 3, 4 and 5; a last row above the start gives one
            // value.
            value = multiply ? value * step : value + step;
            stop = row >= lastRow;
        } else {
            // Without both a last value and a last row there is nothing to spread, so the first
            // value stands alone.
            if (in.last.empty() || lastRow < 1) {
                stop = true;
            } else {
                // The same start and last row would make the span 0, a division by zero. Adding
                // spreads evenly: 10 to 50 over rows 1 to 5 has span 4 and step 10. Multiplying
                // spreads evenly in logarithms: 1 to 1000 over rows 1 to 4 gives 1, 10, 100, 1000.
                if (lastRow != startRow) {
                    const double span = static_cast<double>(lastRow) - startRow;
                    if (!multiply)
                        value += (last - first) / span;
                    else
                        value = std::pow(10.0, (Graphics::Log10(last) - Graphics::Log10(first)) / span +
                                                   Graphics::Log10(value));
                }
                stop = row >= lastRow;
            }
        }
        if (stop)
            break;
        // Row 1000 is the last one that can be written. Running past it returns false, which keeps
        // OnOK from going on, but the rows already filled stay.
        if (++row > 1000)
            return false;
    }
    // The focus goes to the start row as typed if the grid has it, and otherwise to the first row
    // written.
    const int focus = startRow >= 0 && startRow <= w->Rows() - 1 ? startRow : beginRow;
    w->grid.SetFocusCell(focus, std::max(w->grid.GetFocusColumn(), 1));
    return true;
}

// Packs style and digits into one number: the digits themselves for fixed digits, 256 added for
// fixed decimals, negative for scientific. Four digits give 4, 260 and -4.
int16_t FormatCode(int style, const std::string& digits)
{
    // Digits are held within 0 to 16, which keeps them clear of the 256 bit. The styles without
    // that bit raise 0 to 1 below, since a code of 0 already means no format of its own.
    const int n = static_cast<int>(std::clamp<long long>(RoundClamped(Library::ParseNumber(digits), -1e6, 1e6), 0, 16));
    switch (style) {
    case FixedDigits: return static_cast<int16_t>(n == 0 ? 1 : n);
    case FixedDecimal: return static_cast<int16_t>(n | 256);
    case Scientific: return static_cast<int16_t>(n == 0 ? -1 : -n);
    default: return DefaultDigits;
    }
}

// Takes FormatCode's number apart again: 260 gives fixed decimal with 4 digits, and -4 gives
// scientific with 4.
void StyleOfCode(int16_t code, int& style, int& digits)
{
    digits = std::abs(code > 0 ? code & 255 : static_cast<int>(code));
    // A code of 0 comes out as Scientific with 0 digits. That is why OnOK looks at the column's
    // stored code before it applies the style shown; an untouched column would otherwise be given
    // -1.
    style = code >= 255 ? FixedDecimal : code >= 1 ? FixedDigits : Scientific;
}

void ApplyFormat(int column, int16_t code)
{
    PropertyGrid* w = TableWindow(CurrentTable);
    if (!w || column < 1 || column >= w->Cols())
        return;
    // DefaultDigits is shared state, lent to this column while its cells are formatted and put
    // back at the end. A return added in between would leave the wrong format behind for other
    // callers.
    const int16_t saved = DefaultDigits;
    DefaultDigits = code;
    // An unchanged code skips the whole pass. Otherwise the cells are rebuilt from the values in
    // grid2, not from the shown texts, so going from 2 digits to 6 brings the hidden digits back.
    // Empty cells stay empty.
    if (Library::ParseNumber(w->grid2.Text(0, column)) != code) {
        w->grid2.SetText(0, column, std::to_string(code));
        // A comment column holds texts, not numbers: its cells stay.
        const int16_t property = ColumnCode(column);
        if (GeneralCode::IsCommentColumn(property) == 0)
            for (int r = 1; r < w->Rows(); ++r)
                if (!w->Text(r, column).empty())
                    w->SetText(r, column,
                               PropertyCode::CellText(Library::ParseNumber(w->grid2.Text(r, column)), property, column));
    }
    DefaultDigits = saved;
}

std::string PreviewCaption(int style, const std::string& digits)
{
    // Builds the code as FormatCode does but without its limits, as the text may still be half
    // typed.
    int code = Round16(Library::ParseNumber(digits));
    if (style == FixedDecimal)
        code |= 256;
    else if (style == Scientific)
        code = -code;
    // The sign is tested first because a negative code such as -4 also has the 256 bit set in
    // two's complement, and would be taken for fixed decimals.
    const double sample = code > 0 && (code & 256) ? 9999.12345678901 : 1234.56789123456;
    return "Format: " + Library::FormatNumber(sample, static_cast<int16_t>(code));
}

namespace {

// These headings carry their unit in the first pair of brackets rather than on their last line, so
// HeadingUnit and ConvertColumn both ask here before they look for it.
bool IsFugacityHeading(const std::string& heading)
{
    return heading.compare(0, 8, "Fugacity") == 0 || heading.find("\nFugacity\r") != std::string::npos;
}

} // namespace

std::string HeadingUnit(const std::string& heading)
{
    std::string unit;
    if (IsFugacityHeading(heading)) {
        const size_t open = heading.find('(');
        if (open != std::string::npos) {
            const size_t close = heading.find(')', open);
            unit = heading.substr(open, close == std::string::npos ? std::string::npos : close - open + 1);
        }
    } else {
        // Other headings have the unit on the last line: "Temperature\r\n(K)" yields "(K)" here
        // and "K" after the brackets are taken off. A heading of one line is taken whole.
        const size_t lf = heading.rfind('\n');
        unit = lf == std::string::npos ? heading : heading.substr(lf + 1);
    }
    if (!unit.empty() && unit.front() == '(')
        unit = unit.size() >= 2 ? unit.substr(1, unit.size() - 2) : std::string();
    return unit;
}

// Gives the first dimension that has the unit in its list, or 0 for none. Names are compared in
// their display form, the same form the dialog puts in its list. Slot 0 and empty names are passed
// over.
int UnitDimension(const std::string& unit)
{
    for (int d = 1; d <= ColumnDimensions; ++d)
        for (int s = 1; s < UnitListSlots; ++s) {
            const std::string& name = ColumnUnitNames[static_cast<size_t>(d)][static_cast<size_t>(s)];
            if (!name.empty() && Graphics::DisplayUnitText(name) == unit)
                return d;
        }
    return 0;
}

// Converts the values of a column and puts the new unit in its heading. An empty target, or one
// equal to the present unit, changes nothing.
void ConvertColumn(int column, const std::string& letter, const std::string& fromUnit, const std::string& toUnit)
{
    PropertyGrid* w = TableWindow(CurrentTable);
    if (!w || column < 1 || column >= w->Cols() || toUnit.empty() || toUnit == fromUnit)
        return;
    // The flag and the table's molar mass are shared state and must be set before the first
    // conversion, as ConvertUnit is not handed either. The flag is taken down again right after
    // the loop.
    ConvertingTableColumn = 1;
    TableMolarMass = Tables[static_cast<size_t>(CurrentTable)].molarMass;
    const int16_t saved = DefaultDigits;
    // Reads the code stored in grid2, so a format applied just before is the one the converted
    // cells get.
    DefaultDigits = StoredCode(*w, column);
    const int16_t property = ColumnCode(column);
    for (int r = 1; r < w->Rows(); ++r) {
        const std::string& raw = w->grid2.Text(r, column);
        if (raw.empty())
            continue;
        const double old = Library::ParseNumber(raw);
        // Whole values from 9999990 to 9999999 keep their text and number unconverted. A value
        // such as 9999990.5 is converted like any other.
        if (old >= 9999990 && old <= 9999999 && old == std::floor(old))
            continue;
        const double v = GeneralCode::ConvertUnit(old, letter, fromUnit, toUnit);
        w->SetText(r, column, PropertyCode::CellText(v, property, column));
        w->grid2.SetText(r, column, PlainText(v));
    }
    ConvertingTableColumn = 0;
    // HeadingUnit finds the unit in the heading the next time the dialog opens, so it must be
    // replaced in the same place and in brackets. Without this the converted values would be
    // converted again from the old unit.
    std::string heading = w->Text(0, column);
    if (IsFugacityHeading(heading)) {
        const size_t open = heading.find('(');
        if (open != std::string::npos) {
            const size_t close = heading.find(')', open);
            heading = heading.substr(0, open) + "(" + toUnit + ")" +
                      (close == std::string::npos ? std::string() : heading.substr(close + 1));
        }
    } else {
        // Everything after the last line feed gives way to the new unit; a heading without one is
        // replaced entirely.
        const size_t lf = heading.rfind('\n');
        heading = (lf == std::string::npos ? std::string() : heading.substr(0, lf + 1)) + "(" + toUnit + ")";
    }
    w->SetText(0, column, heading);
    DefaultDigits = saved;
}

// Returns the column's place afterwards, which is its old one when the target is the same or out
// of range. The columns in between shift by one: moving 2 to 5 puts 3, 4 and 5 at 2, 3 and 4.
int MoveColumn(int column, const std::string& target)
{
    PropertyGrid* w = TableWindow(CurrentTable);
    if (!w || column < 1 || column >= w->Cols())
        return column;
    const int m = Round16(Library::ParseNumber(target));
    if (m == column)
        return column;
    if (m < 1 || m > w->Cols() - 1)
        return column;
    ReadDataTable = 0;
    const int d = m < column ? -1 : 1;
    for (int r = 0; r < w->Rows(); ++r) {
        // The loop starts at row 0 so that the heading and the format code in grid2 travel with
        // the values. The moving cell is copied first because the first shift overwrites it.
        const std::string text = w->Text(r, column), hidden = w->grid2.Text(r, column);
        const bool italic = w->grid.GetItemItalic(r, column);
        for (int k = column; k != m; k += d) {
            w->SetText(r, k, w->Text(r, k + d));
            w->grid2.SetText(r, k, w->grid2.Text(r, k + d));
            w->grid.SetItemItalic(r, k, w->grid.GetItemItalic(r, k + d));
        }
        w->SetText(r, m, text);
        w->grid2.SetText(r, m, hidden);
        w->grid.SetItemItalic(r, m, italic);
    }
    // Property, phase and width take the same path as the cells. If they fell out of step, a
    // column's values would be read under its neighbour's property.
    TableState& t = Tables[static_cast<size_t>(CurrentTable)];
    const int16_t property = t.columnProperty[static_cast<size_t>(column)];
    const int16_t phase = t.columnPhase[static_cast<size_t>(column)];
    const int width = w->grid.GetColumnWidth(column);
    for (int k = column; k != m; k += d) {
        t.columnProperty[static_cast<size_t>(k)] = t.columnProperty[static_cast<size_t>(k + d)];
        t.columnPhase[static_cast<size_t>(k)] = t.columnPhase[static_cast<size_t>(k + d)];
        w->grid.SetColumnWidth(k, w->grid.GetColumnWidth(k + d));
    }
    t.columnProperty[static_cast<size_t>(m)] = property;
    t.columnPhase[static_cast<size_t>(m)] = phase;
    w->grid.SetColumnWidth(m, width);
    const int row = std::max(w->grid.GetFocusRow(), 1);
    if (row < w->Rows())
        w->grid.SetFocusCell(row, m);
    w->grid.EnsureVisible(std::max(row, 0), m);
    return m;
}

// Blanks the column below its heading; the heading and the format code in row 0 stay.
void ClearValues(int column)
{
    PropertyGrid* w = TableWindow(CurrentTable);
    if (!w || column < 0 || column >= w->Cols())
        return;
    const bool comment = GeneralCode::IsCommentColumn(ColumnCode(column)) != 0;
    for (int r = 1; r < w->Rows(); ++r) {
        // Comment columns and the leading column just lose their text. The others first have the
        // row's calculated values cleared for this column.
        if (!comment && column != 0)
            PropertyCode::ClearCalculatedRow(r, column);
        w->SetText(r, column, {});
    }
}

// ---- the dialog ----------------------------------------------------------------

namespace {

using namespace ColumnFormatIds;

// What the form keeps from one opening to the next.
struct Kept {
    // The order is that of the boxes Range0 to Range4: first value, last value, step, start row,
    // last row.
    std::string range[5] = {"", "", "", "1", ""};
    // 1 adds the step and 2 multiplies by it.
    int16_t mode = 1;
    std::string moveTo;
    std::string unit, letter, chosenUnit;
};
// One instance lives as long as the program, since Show builds a new dialog each time and its
// members would not last.
Kept& KeptState()
{
    static Kept k;
    return k;
}

class ColumnFormatDialog : public plat::Dialog {
public:
    ColumnFormatDialog() : plat::Dialog(ColumnFormatIds::Dialog) {}

    plat::Edit* EditOf(int id) { return GetDlgItemAs<plat::Edit>(id); }
    plat::ComboBox* ComboOf(int id) { return GetDlgItemAs<plat::ComboBox>(id); }
    plat::Button* ButtonOf(int id) { return GetDlgItemAs<plat::Button>(id); }
    // This and the three helpers below accept a missing control: reading gives an empty text and
    // the rest do nothing.
    std::string TextOf(int id)
    {
        plat::Window* c = GetDlgItem(id);
        return c ? plat::Utf16ToUtf8(c->GetText()) : std::string();
    }
    void SetTextOf(int id, const std::string& text)
    {
        if (plat::Window* c = GetDlgItem(id))
            c->SetText(plat::Utf8ToUtf16(text));
    }
    void ShowItem(int id, bool show)
    {
        if (plat::Window* c = GetDlgItem(id))
            c->Show(show);
    }
    void EnableItem(int id, bool enable)
    {
        if (plat::Window* c = GetDlgItem(id))
            c->Enable(enable);
    }

    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        // Must be measured before Open runs, because Open can narrow the form and Resize uses this
        // as the full width.
        m_fullWidth = GetRect().Width();
        if (auto* style = ComboOf(StyleList)) {
            style->ResetContent();
            // The list position is used directly as the style number, so this order has to match
            // the style constants.
            for (const char16_t* s : {u"Default", u"Fixed digits", u"Fixed decimal", u"Scientific notation"})
                style->AddString(s);
            style->SetCurSel(0);
        }
        Open();
        return true;
    }

    // The set-up for SelectedColumn (the form's activation).
    void Open()
    {
        // While this is set, changes to the style and digits boxes do not count as the user's.
        // Each way out of Open has to reset it.
        m_opening = true;
        Kept& k = KeptState();
        // Comes first because everything below reads CurrentTable.
        PropertyCode::SelectActiveTable();
        const BorrowedSubstance borrowed(CurrentTable);
        PropertyGrid* w = TableWindow(CurrentTable);
        const TableState& t = Tables[static_cast<size_t>(CurrentTable)];
        const int column = SelectedColumn;
        for (int i = 0; i < 5; ++i)
            SetTextOf(Range0 + i, k.range[i]);
        ButtonOf(Increment0)->SetCheck(k.mode == 1 ? 1 : 0);
        ButtonOf(Increment1)->SetCheck(k.mode == 1 ? 0 : 1);
        SetTextOf(StepLabel, k.mode == 1 ? "I&ncrement" : "Multi&plier");
        ButtonOf(SatLiq)->SetCheck(0);
        ButtonOf(SatVap)->SetCheck(0);
        // Everything is shown and enabled first; the cases below only take away.
        for (int id : {Frame2, RangeLabel0, RangeLabel1, StepLabel, RangeLabel3, RangeLabel4, SpecifyLabel, Range0,
                       Range1, Range2, Range3, Range4, SatLiq, SatVap, Increment0, Increment1, ConvertUnitsLabel,
                       ConvertUnits})
            ShowItem(id, true);
        for (int id : {Frame1, StyleLabel, DigitsLabel, MoveLabel, MoveToBox, ColumnUp, ColumnDown, StyleList,
                       DigitsBox, DigitUp, DigitDown, ClearButton})
            EnableItem(id, true);
        Resize(true);
        if (TrimBlanks(TextOf(Range3)).empty())
            SetTextOf(Range3, "1");
        m_frameShown = true;
        EditOf(Range0)->SetFocus();
        if (!w) {
            m_opening = false;
            return;
        }
        // The leading column is offered a plain count, 1, 2, 3 and so on to the last row. With
        // Rows() of 10 the last row is 9.
        if (column == 0) {
            SetTextOf(Range0, "1");
            SetTextOf(Range2, "1");
            SetTextOf(Range4, std::to_string(w->Rows() - 1));
            for (int id : {SatLiq, SatVap, ConvertUnits, ConvertUnitsLabel})
                ShowItem(id, false);
            for (int id : {Frame1, StyleLabel, DigitsLabel, MoveLabel, MoveToBox, ColumnUp, ColumnDown, StyleList,
                           DigitsBox, DigitUp, DigitDown})
                EnableItem(id, false);
            m_opening = false;
            return;
        }
        m_code = StoredCode(*w, column);
        int style = 0, digits = 0;
        StyleOfCode(m_code, style, digits);
        SetTextOf(DigitsBox, std::to_string(digits));
        ComboOf(StyleList)->SetCurSel(style);
        StyleShown(style);
        SetTextOf(MoveToBox, std::to_string(column));
        // The column's unit and the units it converts into.
        k.unit = HeadingUnit(w->Text(0, column));
        // The letter and choice of the last opening must not survive: an empty letter is how an
        // unknown dimension is recognised below.
        k.letter.clear();
        k.chosenUnit.clear();
        plat::ComboBox* units = ComboOf(ConvertUnits);
        units->ResetContent();
        if (const int d = UnitDimension(k.unit); d > 0) {
            for (int s = 1; s < UnitListSlots; ++s) {
                const std::string& name = ColumnUnitNames[static_cast<size_t>(d)][static_cast<size_t>(s)];
                if (!name.empty())
                    units->AddString(plat::Utf8ToUtf16(Graphics::DisplayUnitText(name)));
            }
            k.letter = ColumnUnitCodes[static_cast<size_t>(d)];
            units->SetCurSel(units->FindStringExact(-1, plat::Utf8ToUtf16(k.unit)));
        }
        const int16_t property = t.columnProperty[static_cast<size_t>(std::min(column, MaxPropertyCodes))];
        const bool comment = GeneralCode::IsCommentColumn(property) != 0;
        const std::string& l = k.letter;
        // No conversion is offered for a mixture when the letter is H, D, S or empty, for a table
        // that is not fixed, or when the list is empty. Hiding the list also stops the conversion,
        // as OnOK reads it only while it is shown.
        if ((ComponentCount > 1 && (l == "H" || l == "D" || l == "S" || l.empty())) || t.fixed == 0 ||
            units->GetCount() == 0) {
            ShowItem(ConvertUnits, false);
            ShowItem(ConvertUnitsLabel, false);
        }
        // Clearing is refused only for a column of a fixed table that holds no comments.
        EnableItem(ClearButton, !(!comment && t.fixed != 0));
        // The composition codes, one for each component, are treated like temperature so that they
        // pass the test for fillable columns. With three components these are CompositionCode to
        // CompositionCode + 2.
        int16_t fillCode = property;
        if (fillCode >= CompositionCode && fillCode <= CompositionCode + ComponentCount - 1)
            fillCode = TemperatureCode;
        const bool fillable = comment || fillCode == TemperatureCode || fillCode == PressureCode ||
                              fillCode == DensityCode || fillCode == VolumeCode || fillCode == EnergyCode ||
                              fillCode == EnthalpyCode || fillCode == EntropyCode || fillCode == QualityCode;
        // With the frame flag down, OnOK skips the checks of these boxes and Fill returns without
        // writing, so texts kept in the hidden boxes have no effect.
        if (t.fixed != 0 || !fillable) {
            m_frameShown = false;
            for (int id : {Frame2, RangeLabel0, RangeLabel1, StepLabel, RangeLabel3, RangeLabel4, SpecifyLabel, Range0,
                           Range1, Range2, Range3, Range4, SatLiq, SatVap, Increment0, Increment1})
                ShowItem(id, false);
            Resize(false);
        }
        m_touched = false;
        m_opening = false;
    }

    void Resize(bool full)
    {
        plat::Rect r = GetRect();
        // The narrow width is in dialog units and has to be mapped to the units of GetRect before
        // the two are compared.
        const int narrow = MapDialogRect({0, 0, kNarrowWidth, 0}).Width();
        const int width = full ? m_fullWidth : std::min(m_fullWidth, narrow);
        // The form keeps a fixed size: its new one.
        SetMinTrackSize({width, r.Height()});
        SetMaxTrackSize({width, r.Height()});
        Move(plat::Rect::FromSize(r.left, r.top, width, r.Height()));
    }

    void StyleShown(int style)
    {
        // The default style has no digits to set, so their controls are hidden and the caption is
        // left as it was.
        const bool digits = style != Default;
        for (int id : {DigitsBox, DigitsLabel, DigitUp, DigitDown})
            ShowItem(id, digits);
        if (digits)
            Preview();
    }

    void Preview()
    {
        const int style = ComboOf(StyleList)->GetCurSel();
        SetTextOf(Frame1, PreviewCaption(style, TextOf(DigitsBox)));
    }

    void StepBox(int id, int delta, int lo, int hi)
    {
        // The typed number is limited before the step is added, so a huge entry cannot overflow. A
        // typed 20 stepped down gives 19 and is then held at 12 for the digits box.
        const long long v = RoundClamped(Library::ParseNumber(TextOf(id)), -1e6, 1e6) + delta;
        SetTextOf(id, std::to_string(std::clamp<long long>(v, lo, hi)));
    }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        PropertyGrid* w = TableWindow(CurrentTable);
        switch (id) {
        case StyleList:
            if (code == plat::Notify::SelChange) {
                if (!m_opening)
                    m_touched = true;
                StyleShown(ComboOf(StyleList)->GetCurSel());
            }
            return true;
        case DigitsBox:
            if (code == plat::Notify::Change) {
                if (!m_opening)
                    m_touched = true;
                Preview();
            }
            return true;
        case DigitUp:
        case DigitDown:
            if (code == plat::Notify::Clicked)
                StepBox(DigitsBox, id == DigitUp ? 1 : -1, 0, 12);
            return true;
        case ColumnUp:
        case ColumnDown:
            if (code == plat::Notify::Clicked)
                StepBox(MoveToBox, id == ColumnUp ? 1 : -1, 1, w ? std::max(w->Cols() - 1, 1) : 1);
            return true;
        case Increment0:
        case Increment1:
            if (code == plat::Notify::Clicked) {
                ButtonOf(Increment0)->SetCheck(id == Increment0 ? 1 : 0);
                ButtonOf(Increment1)->SetCheck(id == Increment1 ? 1 : 0);
                SetTextOf(StepLabel, id == Increment0 ? "I&ncrement" : "Multi&plier");
            }
            return true;
        case Range0:
        case Range1:
        case Range2:
        case Range3:
        case Range4:
            if (code == plat::Notify::SetFocus)
                EditOf(id)->SetSel(0, -1);
            return plat::Dialog::OnCommand(id, code, ctrl);
        case ClearButton:
            if (code == plat::Notify::Clicked) {
                // The boxes are kept and the column cleared at once. Ending with IDCANCEL passes
                // OnOK by, so no fill, format or move follows.
                KeepBoxes();
                ClearValues(SelectedColumn);
                EndDialog(plat::IDCANCEL);
            }
            return true;
        default:
            return plat::Dialog::OnCommand(id, code, ctrl);
        }
    }

    // Runs for OK and Clear only; a plain cancel leaves the kept values as they were.
    void KeepBoxes()
    {
        Kept& k = KeptState();
        for (int i = 0; i < 5; ++i)
            k.range[i] = TextOf(Range0 + i);
        k.mode = ButtonOf(Increment0)->GetCheck() == 1 ? 1 : 2;
        k.moveTo = TextOf(MoveToBox);
    }

    void OnOK() override
    {
        // Fill decides by which texts are empty, so a box holding nothing but blanks must become
        // truly empty first.
        for (int i = 0; i < 5; ++i)
            SetTextOf(Range0 + i, TrimBlanks(TextOf(Range0 + i)));
        // (the values are read only where their frame is shown)
        if (!NumberBoxes::Check(*this, {{DigitsBox, "Digits"}}) ||
            (m_frameShown && !NumberBoxes::Check(*this, {{Range3, "Start at row"}, {Range0, "First value"},
                                                         {Range2, "Increment"}, {Range1, "Last value"},
                                                         {Range4, "Last row"}})))
            return;
        KeepBoxes();
        Kept& k = KeptState();
        if (plat::ComboBox* units = ComboOf(ConvertUnits); units->IsShownFlag() && units->GetCurSel() >= 0)
            k.chosenUnit = plat::Utf16ToUtf8(units->GetLBText(units->GetCurSel()));
        else
            k.chosenUnit.clear();
        // The dialog is ended before the work starts, yet the buttons and boxes are still read
        // below. The controls therefore have to outlast this call.
        EndDialog(plat::IDOK);
        FillInput in;
        in.first = k.range[0];
        in.last = k.range[1];
        in.step = k.range[2];
        in.startRow = k.range[3];
        in.lastRow = k.range[4];
        in.mode = k.mode;
        in.satLiquid = ButtonOf(SatLiq)->GetCheck() == 1;
        in.satVapour = ButtonOf(SatVap)->GetCheck() == 1;
        in.frameShown = m_frameShown;
        const int column = SelectedColumn;
        // A refused or cut-off series also drops the format, conversion and move.
        if (!Fill(in, column))
            return;
        if (column == 0)
            return;
        // A column of the default format keeps it unless its style or digits were changed.
        if (m_code != 0 || m_touched)
            ApplyFormat(column, FormatCode(ComboOf(StyleList)->GetCurSel(), TextOf(DigitsBox)));
        // The order matters: the conversion uses the format just stored, and both address the
        // column by its old number, so the move comes last.
        ConvertColumn(column, k.letter, k.unit, k.chosenUnit);
        // If the column did not move, the kept target goes back to its present place instead of
        // the number typed.
        const int at = MoveColumn(column, TextOf(MoveToBox));
        if (at == column)
            k.moveTo = std::to_string(column);
    }

private:
    static constexpr int kFullWidth = 300, kNarrowWidth = 154;  // dialog units
    int m_fullWidth = 0;
    int16_t m_code = 0;
    bool m_frameShown = true, m_touched = false, m_opening = false;
};

} // namespace

// Without a window, or with a table not in use, no dialog opens and the result is the same as for
// a cancel.
int Show()
{
    if (!TableWindow(CurrentTable) || !Tables[static_cast<size_t>(CurrentTable)].inUse)
        return plat::IDCANCEL;
    ColumnFormatDialog dialog;
    return dialog.DoModal(TableFrame());
}

} // namespace ColumnOptions

} // namespace praxol
