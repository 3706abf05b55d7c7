/*
 * Shows a table of pressure ranges in a grid and writes edits straight back into that table.
 * FillRows and ShowRow draw from the table, CheckCellValue judges an end pressure, and
 * OnCellChanged stores a cell. Adding, inserting or deleting a row changes the table first and
 * then redraws the grid, so the table is the authority on the data. From the second row on, a
 * start is derived from the previous row's end. In absolute mode values are multiplied by 1000 for
 * display and divided by 1000 when parsed.
 */
#include "adsorptives/CPTable.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "services/COptionKeyNotify.h"
#include "adsorptives/CPressureTableBase.h"
#include "forms/CMMColumnInfo.h"
#include "forms/CMMNumericEditField.h"
#include "foundation/CUnitsType.h"
#include "adsorptives/CPressureData.h"
#include "samples/DPressureRel.h"
#include "platform/menu/PopupMenu.h"
#include "platform/window/Window.h"

namespace cptable_cpp {
constexpr int kPtTextStart = 8624;
constexpr int kPtTextIncrement = 8626;
constexpr int kPtTextDose = 8239;
constexpr int kPtTextInterval = 8240;
constexpr int kPtTextEnd = 8625;
constexpr int kPtTextRelativeUnit = 6304;
constexpr int kPtTextAbsoluteUnit = 6306;
constexpr int kPtTextRelativeUnitVariant = 6314;
constexpr int kPtTextAbsoluteUnitVariant = 6315;
constexpr int kPtPromptFillSelected = 3080;
constexpr int kPtPromptFillAll = 3081;
constexpr int kPtFillIncrement = 8244;
constexpr int kPtFillDose = 8245;
constexpr int kPtFillInterval = 8246;
constexpr int kPtHeaderSwitch = 3;
constexpr int kPtTextIncrementUnit = 8241;
constexpr int kPtTextDoseUnit = 8242;
constexpr int kPtTextIntervalUnit = 8243;
// The smallest end pressure in stored units; it is also the end of the row that FillRows puts into
// an empty table.
constexpr double kPtLowest = 1e-9;
constexpr double kPtRounding = 1.1920928955078125e-7;

// Built on the first call and shared afterwards, so columns can keep a pointer to it. It accepts 0
// to 7500 and falls back to 760.
const TFormatter<double>& HighRangeFormatter()
{
    static TFormatter<double> formatter(0.0, 7500.0, 760.0, SNumberFormat::Fixed(11, 6), SNumberFormat::Fixed(0, 6),
                                        CUnitsList(GasPressure_T::Instance()));
    return formatter;
}

// What the relative-pressure formatter shows (9 decimals).
double RoundAsShown(double value) { return std::round(value * 1e9) / 1e9; }
} // namespace cptable_cpp
using namespace cptable_cpp;

// The unnamed layout argument is ignored. The table is held by reference and must outlive the
// grid. The absolute mode is copied from the table once; SetAbsoluteMode later changes only this
// copy, not the table.
CPTable::CPTable(CMMBaseView* view, uint32_t controlId, int, CPressureTableBase& table, bool allowHeaderVariant)
    : CMMGridSubEditor(view, controlId), m_table(table), m_absolute(table.GetAbsoluteMode() != 0),
      m_headerVariant(allowHeaderVariant && COptionKeyNotify::IsOptionSet(kPtHeaderSwitch) != 0)
{
    SetRowLimits(1, MaxRows);
}

// Decides the header variant anew from the program switch, whatever the constructor was told.
// Nothing is redrawn, and the unit texts are picked only while columns are being created, so call
// this before the first Rebuild.
void CPTable::SetAnyOrder(bool on)
{
    m_anyOrder = on;
    m_headerVariant = on && COptionKeyNotify::IsOptionSet(kPtHeaderSwitch) != 0;
}

// Only stores the flags. Column widths and the pressure formatter are applied when Rebuild creates
// the columns, so existing columns do not follow a later change.
void CPTable::SetFlags(bool showDoseAndInterval, bool highRange)
{
    m_showDoseAndInterval = showDoseAndInterval;
    m_highRange = highRange;
}

// Dropping the columns makes Rebuild create them again with the unit text and formatter of the new
// mode. The stored pressures are not converted; only the way they are shown and parsed changes.
void CPTable::SetAbsoluteMode(bool on)
{
    m_absolute = on;
    TruncateColumns(0);
    Rebuild();
}

const TFormatter<double>& CPTable::PressureFormatter() const
{
    if (!m_absolute)
        return GetPressureRelFormatter();
    return m_highRange ? HighRangeFormatter() : GetDPressureAbsFormatter();
}

// The inverse of Shown: a parsed 760 is returned as 0.76 in absolute mode and unchanged in
// relative mode. Text that does not parse yields the formatter's default instead of an error, so a
// caller for whom an empty cell means 0 has to test for that first.
double CPTable::ParsePressure(const CStr& text) const
{
    const TFormatter<double>& f = PressureFormatter();
    double value = 0;
    if (!f.Parse(text, value))
        value = f.GetDefaultValue();
    // Held to the limits only when it shows within them.
    TFormattedNumeric<double> number(&f);
    value = number.SetValue(value);
    return m_absolute ? value / 1000.0 : value;
}

// Does nothing until the grid exists. Columns are created only when there are none; on a change of
// units they stay, and just the headings and rows are refreshed.
void CPTable::Rebuild()
{
    if (!GetGrid())
        return;
    if (GetDataColumnCount() == 0) {
        const CStr unit = m_headerVariant ? CStr(m_absolute ? kPtTextAbsoluteUnitVariant : kPtTextRelativeUnitVariant)
                                          : CStr(m_absolute ? kPtTextAbsoluteUnit : kPtTextRelativeUnit);
        // The columns receive the formatter that is current at this moment, which is why a change
        // of mode has to drop them first.
        const TFormatter<double>* pressure = &PressureFormatter();
        // Each heading names its column's unit below its title ("%Unit" is
        // the column formatter's unit label); the hint names the unit too.
        // A quantity whose "%Unit" names nothing keeps its title alone, and
        // its hint is the title.
        auto namesNothing = [](std::u16string text) {
            // Removes each five-character "%Unit" and then looks for a letter or digit. What is
            // left of "(%Unit)" is "()", which names nothing.
            for (size_t at; (at = text.find(u"%Unit")) != std::u16string::npos;)
                text.erase(at, 5);
            return std::none_of(text.begin(), text.end(), [](char16_t c) { return std::iswalnum(wint_t(c)) != 0; });
        };
        // The column info is first made with the plain unit text, because only its finished title
        // tells whether a unit was filled in. Depending on that title and hint it is kept,
        // replaced by one with the bare title, or replaced by one whose hint is the title and unit
        // on one line.
        auto column = [&](int textId, const CStr& unitText, int width, auto makeInfo) {
            std::unique_ptr<CMMBaseColumnInfo> info =
                makeInfo(CStr(CStr(textId).Text() + u"\n" + unitText.Text()), unitText);
            std::u16string shown = info->GetTitle().Text();
            // Keeps the part from the line break on: "Title\nunit" becomes "\nunit". Without a
            // line break everything is erased, which counts as naming nothing.
            shown.erase(0, shown.find(u'\n'));
            if (namesNothing(shown))
                info = makeInfo(CStr(textId), CStr(textId));
            else if (namesNothing(info->GetHint().Text()) || info->GetHint().Text().find(u"%Unit") != std::u16string::npos)
                info = makeInfo(CStr(CStr(textId).Text() + u"\n" + unitText.Text()),
                                CStr(CStr(textId).Text() + u" " + shown.substr(shown.empty() ? 0 : 1)));
            // Title and hint are read before the info is moved into the grid. Grid column 0
            // belongs to the row headings, hence the shift by one from the data column.
            const int c = AddColumn(info->GetTitle(), width, info->GetHint());
            GetGrid()->SetColumnInfo(c + 1, std::move(info));
        };
        auto pressureInfo = [&](int index) {
            return [index, pressure](const CStr& title, const CStr& hint) -> std::unique_ptr<CMMBaseColumnInfo> {
                return std::make_unique<CMMColumnInfo<double>>(index, title, hint, pressure);
            };
        };
        column(kPtTextStart, unit, 12, pressureInfo(1));
        column(kPtTextIncrement, CStr(kPtTextIncrementUnit), 12, pressureInfo(2));
        column(kPtTextDose, CStr(kPtTextDoseUnit), 10,
               [](const CStr& title, const CStr& hint) -> std::unique_ptr<CMMBaseColumnInfo> {
                   return std::make_unique<CMMColumnInfo<double>>(3, title, hint, &GetDDoseIncrementFormatter());
               });
        column(kPtTextInterval, CStr(kPtTextIntervalUnit), 10,
               [](const CStr& title, const CStr& hint) -> std::unique_ptr<CMMBaseColumnInfo> {
                   return std::make_unique<CMMColumnInfo<unsigned short>>(4, title, hint,
                                                                          &GetUIEquilibrationIntervalFormatter());
               });
        column(kPtTextEnd, unit, 12, pressureInfo(5));
        // The two columns are narrowed to nothing rather than left out, so the Column indices stay
        // valid for the end column behind them.
        if (!m_showDoseAndInterval) {
            SetColumnWidth(DoseColumn, 0);
            SetColumnWidth(IntervalColumn, 0);
        }
    }
    // The headings follow the current units, and their row holds both lines.
    for (int c = 1; c <= GetDataColumnCount(); ++c)
        if (CMMBaseColumnInfo* info = GetGrid()->FindColumnInfo(c))
            GetGrid()->SetItemText(0, c, info->GetTitle().Text());
    GetGrid()->AutoSizeRow(0);
    FillRows();
    SetStartColumn(EndColumn);
}

void CPTable::FillRows()
{
    GetGrid()->SetRedraw(false);
    // The qualified call clears only the grid. The override in this class would empty the table as
    // well, and there would be nothing left to draw.
    CMMGridSubEditor::DeleteAllRows();
    // An empty table receives one row here, so the grid shows at least one range. This changes the
    // table itself, although the view is not marked as modified.
    if (m_table.GetCount() == 0) {
        CPressureData blank;
        blank.m_values[1] = kPtLowest;
        m_table.Append(blank);
    }
    // One more than the table's rows, for the heading row at index 0.
    GetGrid()->SetRowCount(m_table.GetCount() + 1);
    for (uint16_t r = 0; r < m_table.GetCount(); ++r) {
        // Restores the rule that ranges join, before the row is shown. With ends 0.1 and 0.2, the
        // second row starts at 0.1 whatever start it held before.
        if (r > 0)
            m_table.RowAt(r)->m_startPressure = m_table.GetAt(uint16_t(r - 1)).m_values[1];
        ShowRow(r);
    }
    ApplyReadOnly(IsReadOnly());
    GetGrid()->SetRedraw(true);
    GetGrid()->Invalidate();
}

void CPTable::ShowRow(int row)
{
    const CPressureData& data = m_table.GetAt(uint16_t(row));
    SetNumericCell<double>(row, StartColumn, Shown(data.m_startPressure));
    // An increment or dose of 0 shows as an empty cell; a number typed into
    // it is shown in the column's format, as every other value.
    SetNumericCell<double>(row, IncrementColumn, Shown(data.m_pressureIncrement.GetValue()), true);
    SetNumericCell<double>(row, DoseColumn, data.m_doseIncrement.GetValue(), true);
    SetNumericCell<unsigned short>(row, IntervalColumn, data.m_interval.GetValue());
    SetNumericCell<double>(row, EndColumn, Shown(data.m_values[1]));
    SetRowNumber(row);
    // A later row's start is derived, so typing into it would be undone by the next FillRows.
    if (row > 0)
        SetCellReadOnly(row, StartColumn);
}

// Judges end pressures only; text for the other columns is accepted here. The neighbouring ends
// come from the table, so they are compared in stored units, as is the parsed value.
bool CPTable::CheckCellValue(int row, int column, const CStr& text)
{
    if (column != EndColumn)
        return true;
    const int count = m_table.GetCount();
    if (row < 0 || row >= count)
        return false;
    const double f = ParsePressure(text);
    if (f + kPtRounding < kPtLowest)
        return false;
    // The first range has no predecessor, so its end is compared with its own typed start and must
    // lie strictly above it: with a start of 0.1, an end of 0.1 is refused.
    if (row == 0 && !(m_table.GetAt(0).m_startPressure < f))
        return false;
    auto end = [this](int r) { return m_table.GetAt(uint16_t(r)).m_values[1]; };
    const int last = count - 1;
    if (!m_anyOrder && ((row > 1 && end(row - 1) > f) || (row < last && f > end(row + 1))))
        return false;
    // An end of 0.1 between 0.2 and 0.5 is a dip and is refused, while 0.9 between the same two is
    // the turning point and passes.
    if (!m_headerVariant) {
        // One rising branch, then at most one falling branch: no dip, no
        // rise after a fall, no fall followed by a rise.
        if (row > 0 && row < last && end(row - 1) > f && end(row + 1) > f)
            return false;
        // After ends of 0.9 and 0.5 the falling branch has begun, so 0.7 is refused here.
        if (row > 1 && end(row - 2) > end(row - 1) && f > end(row - 1))
            return false;
        // The same rule looking ahead: if the next two ends are 0.5 and 0.8, a value of 0.6 would
        // fall to 0.5 before the rise and is refused.
        if (row < last - 1 && f > end(row + 1) && end(row + 2) > end(row + 1))
            return false;
    }
    // The same end as a neighbour's makes an empty range.
    for (int other : {row - 1, row + 1})
        if (other >= 0 && other < count && GetCellText(other, column).Text() == text.Text())
            return false;
    return true;
}

// Stores without validating; FillColumn also calls it directly for each row it fills. A start
// typed into a later row is ignored because it is derived.
void CPTable::OnCellChanged(int row, int column, const CStr& text)
{
    CPressureData* data = row >= 0 ? m_table.RowAt(uint16_t(row)) : nullptr;
    if (!data)
        return;
    switch (column) {
    case StartColumn:
        if (row == 0)
            data->m_startPressure = ParsePressure(text);
        break;
    case IncrementColumn:
        // Empty text is caught before ParsePressure, which would turn it into the formatter's
        // default instead of 0.
        data->m_pressureIncrement.SetValue(CStr(text).Trim().IsEmpty() ? 0.0 : ParsePressure(text));
        break;
    case DoseColumn:
        if (CStr(text).Trim().IsEmpty())
            data->m_doseIncrement.SetValue(0.0);
        else
            data->m_doseIncrement.ParseAndSet(text);
        break;
    case IntervalColumn: data->m_interval.ParseAndSet(text); break;
    case EndColumn:
        data->m_values[1] = ParsePressure(text);
        // The next range begins at this end, so its start is moved and that row redrawn. Rows
        // further down depend on their own predecessors and stay as they are. The last row has no
        // successor to update.
        if (CPressureData* next = m_table.RowAt(uint16_t(row + 1))) {
            next->m_startPressure = data->m_values[1];
            ShowRow(row + 1);
        }
        break;
    default: break;
    }
    if (m_view)
        m_view->SetModified(true);
}

// Proposes a next range by repeating the last step between ends. Dose and interval are taken over
// from the last row, the increment is not.
bool CPTable::AppendRow()
{
    const int n = m_table.GetCount();
    if (n >= MaxRows)
        return false;
    const double low = m_absolute ? 5e-10 : kPtLowest;
    const double high = 1.0;
    CPressureData row;
    if (n == 0) {
        row.m_values[1] = RoundAsShown(high);
    } else {
        const double prev = n > 1 ? RoundAsShown(m_table.GetAt(uint16_t(n - 2)).m_values[1]) : 0.0;
        const double last = RoundAsShown(m_table.GetAt(uint16_t(n - 1)).m_values[1]);
        // Ends of 0.1 and 0.2 give 0.3. Beyond the upper limit the sequence turns back: 0.5 and
        // 0.9 would give 1.3, so 0.5 is used. At or below the lower limit the last end is halved:
        // 0.5 and 0.1 would give -0.3, so 0.05 is used.
        double next = RoundAsShown(last + (last - prev));
        if (next <= low)
            next = std::max(low, last * 0.5);
        else if (next > high)
            next = n > 1 ? prev : last * 0.5;
        // When ends must rise, a proposal that turns back is refused before the table has been
        // touched.
        if (last > next && !m_anyOrder)
            return false;
        const CPressureData& before = m_table.GetAt(uint16_t(n - 1));
        row.m_values[1] = next;
        row.m_startPressure = before.m_values[1];
        row.m_doseIncrement = before.m_doseIncrement;
        row.m_interval = before.m_interval;
    }
    if (!m_table.Append(row))
        return false;
    FillRows();
    if (m_view)
        m_view->SetModified(true);
    return true;
}

// The index is the position the new row will take, so it may equal the row count. Existing rows
// keep their ends, and FillRows joins the starts again afterwards.
bool CPTable::InsertRow(int a)
{
    const int n = m_table.GetCount();
    if (n >= MaxRows || a < 0 || a > n)
        return false;
    CPressureData row;
    if (n == 0) {
        row.m_values[1] = 1.0;
    } else if (n == 1) {
        const CPressureData& first = m_table.GetAt(0);
        row.m_values[1] = first.m_values[1] * 0.5;
        row.m_doseIncrement = first.m_doseIncrement;
        row.m_interval = first.m_interval;
    } else if (a == 0) {
        const double first = m_table.GetAt(0).m_values[1], second = m_table.GetAt(1).m_values[1];
        // Extends the step between the first two ends backwards: 0.2 and 0.3 give 0.1. A result
        // above 1 takes the second end instead, and one below the lowest pressure takes half the
        // first: 0.1 and 0.3 would give -0.1, so 0.05 is used.
        double g = 2 * first - second;
        if (g > 1.0)
            g = second;
        else if (g < kPtLowest)
            g = first * 0.5;
        row.m_values[1] = g;
        row.m_doseIncrement = m_table.GetAt(0).m_doseIncrement;
        row.m_interval = m_table.GetAt(0).m_interval;
    } else {
        const CPressureData& before = m_table.GetAt(uint16_t(a - 1));
        const double after = a < n ? m_table.GetAt(uint16_t(a)).m_values[1] : before.m_values[1];
        // Halves the gap between two neighbours: between ends of 0.2 and 0.4 the new row ends at
        // 0.3.
        row.m_values[1] = (before.m_values[1] + after) / 2;
        row.m_doseIncrement = before.m_doseIncrement;
        row.m_interval = before.m_interval;
        row.m_startPressure = before.m_values[1];
    }
    row.m_values[1] = RoundAsShown(row.m_values[1]);
    if (!m_table.InsertAt(row, uint16_t(a)))
        return false;
    FillRows();
    if (m_view)
        m_view->SetModified(true);
    return true;
}

// The last remaining row cannot be deleted this way.
bool CPTable::DeleteRow(int a)
{
    if (m_table.GetCount() < 2 || a < 0 || a >= m_table.GetCount())
        return false;
    m_table.RemoveAt(uint16_t(a));
    FillRows();
    // The second row has moved up and its start cell was locked while it was derived. It keeps the
    // start it had, the deleted row's end, and can now be typed over.
    if (a == 0)
        SetCellEditable(0, StartColumn);
    if (m_view)
        m_view->SetModified(true);
    return true;
}

// Leaves the table really empty; the next FillRows puts a starting row back. Rows are removed from
// the end.
void CPTable::DeleteAllRows()
{
    while (m_table.GetCount() > 0)
        m_table.RemoveAt(uint16_t(m_table.GetCount() - 1));
    CMMGridSubEditor::DeleteAllRows();
    if (m_view)
        m_view->SetModified(true);
}

// --- the column menus -------------------------------------------------------------------

void CPTable::OnGridMouse(int button, int gridRow, int gridColumn)
{
    // The mouse event counts the heading row and column, the table does not. A click on a heading
    // therefore gives -1 and is refused below.
    const int row = gridRow - 1, column = gridColumn - 1;
    if (button != 2 || row < 0 || row >= m_table.GetCount() || IsReadOnly())
        return;
    if (column != IncrementColumn && column != DoseColumn && column != IntervalColumn)
        return;
    plat::PopupMenu menu;
    if (!menu.Load(column == IntervalColumn ? IntervalMenu : IncrementDoseMenu))
        return;
    const int command = plat::PopupMenu::Track(menu.SubMenu(0), GetGrid(), plat::Point{});
    RunColumnCommand(command, row, column);
}

// Clearing is filling with empty text, which OnCellChanged stores as 0 for an increment or dose. A
// command that is not listed changes nothing.
void CPTable::RunColumnCommand(int command, int row, int column)
{
    switch (command) {
    case FillSelected:
    case FillAll: {
        const int prompt = column == IncrementColumn ? kPtFillIncrement
                           : column == DoseColumn    ? kPtFillDose
                                                     : kPtFillInterval;
        CPTableColumnEditor dialog(GetGrid(), GetCellText(row, column), column, m_absolute, prompt);
        dialog.ShowMessage(CStr(command == FillSelected ? kPtPromptFillSelected : kPtPromptFillAll));
        if (dialog.RunModal())
            FillColumn(row, column, dialog.GetText(), command == FillAll);
        break;
    }
    case ClearSelected: FillColumn(row, column, CStr(), false); break;
    case ClearAll: FillColumn(row, column, CStr(), true); break;
    default: break;
    }
}

void CPTable::FillColumn(int row, int column, const CStr& text, bool everyRow)
{
    const int count = m_table.GetCount();
    if (count == 0 || !GetGrid())
        return;
    std::vector<int> rows;
    if (everyRow) {
        for (int r = 0; r < count; ++r)
            rows.push_back(r);
    } else {
        // The indices start at -1, so if no range is reported the test for r1 >= 1 fails and the
        // clicked row is used. Selected grid rows 3 to 5 become data rows 2 to 4.
        int r1 = -1, c1 = -1, r2 = -1, c2 = -1;
        GetGrid()->GetSelectedRange(r1, c1, r2, c2);
        // Grid indices: the data rows of the selection that cover the column.
        if (r1 >= 1 && c1 <= column + 1 && column + 1 <= c2)
            for (int r = r1; r <= r2 && r - 1 < count; ++r)
                rows.push_back(r - 1);
        if (rows.empty())
            rows.push_back(row);
    }
    // The values are stored without a check of each cell, then redrawn, and only then is the whole
    // grid validated. A failed validation does not take the fill back; it puts an X into the
    // corner cell.
    for (int r : rows)
        OnCellChanged(r, column, text);
    FillRows();
    const bool valid = ValidateAll();
    if (m_view)
        m_view->SetModified(true);
    GetGrid()->SetItemText(0, 0, valid ? std::u16string() : std::u16string(u"X"));
}

// --- CPTableColumnEditor ----------------------------------------------------------------

CPTableColumnEditor::CPTableColumnEditor(plat::Window* parent, const CStr& cellText, int column, bool absoluteMode,
                                         int promptId)
    : CMessageFormDlg(parent, TemplateId), m_column(column), m_promptId(promptId),
      m_pressure(absoluteMode ? &GetDPressureAbsFormatter() : &GetPressureRelFormatter()),
      m_dose(&GetDDoseIncrementFormatter()), m_interval(&GetUIEquilibrationIntervalFormatter())
{
    // Only the number belonging to the column is set from the cell. AttachFields makes the same
    // choice when it binds the edit field, so the two switches must stay in step.
    switch (column) {
    case CPTable::IncrementColumn: m_pressure.ParseAndSet(cellText); break;
    case CPTable::DoseColumn: m_dose.ParseAndSet(cellText); break;
    default: m_interval.ParseAndSet(cellText); break;
    }
}

bool CPTableColumnEditor::AttachFields()
{
    CMMField* field = nullptr;
    switch (m_column) {
    case CPTable::IncrementColumn:
        field = new CMMNumericEditField<double>(EditId, &m_pressure, LabelId, UnitsId);
        break;
    case CPTable::DoseColumn: field = new CMMNumericEditField<double>(EditId, &m_dose, LabelId, UnitsId); break;
    default: field = new CMMNumericEditField<unsigned short>(EditId, &m_interval, LabelId, UnitsId); break;
    }
    // The field is registered before the base class attaches the fields, and the label gets its
    // prompt text afterwards.
    AddField(field);
    const bool ok = CMessageFormDlg::AttachFields();
    if (plat::Window* label = GetDlgItem(int(LabelId)))
        label->SetText(CStr(m_promptId).Text());
    CMessageFormDlg::ShowMessage(m_message);
    return ok;
}

void CPTableColumnEditor::ShowMessage(const CStr& text)
{
    m_message = text;
    CMessageFormDlg::ShowMessage(text);
}

// Takes the raw text before the base class handles OK. FillColumn later parses it like text typed
// into a cell.
void CPTableColumnEditor::OnOK()
{
    if (plat::Window* edit = GetDlgItem(int(EditId)))
        m_text = CStr(edit->GetText());
    CMessageFormDlg::OnOK();
}
