// The Plot dialog: preparing it for New Plot, Overlay Plot and Modify Plot,
// its lists, range suggestions, Remove and Set Default.
#include "calculator/plots/PlotSetup.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/Preferences.h"
#include "calculator/tables/TableModel.h"
#include "platform/draw/Surface.h"
#include "platform/os/Text.h"

namespace praxol {

int16_t PlotSetupMode = 0;
int16_t NoPlotData = 0;
// Columns count from 1, so element 0 goes unused and the extra element makes MaxPropertyCodes a
// valid index. The arrays hold one table at a time, which is why NewPlotSetup scans its table
// before any range is suggested.
std::array<double, MaxPropertyCodes + 1> ColumnMin{}, ColumnMax{};

namespace {

using namespace PlotSetupIds;

// The holder is a function-local static, built on the first call. PlotSetupForm fills it and
// ResetPlotSetupForm empties it; after a reset, references returned earlier no longer point to a
// live dialog.
std::unique_ptr<PlotSetupDialog>& FormHolder()
{
    static std::unique_ptr<PlotSetupDialog> form;
    return form;
}

// The pictures of the style lists are this large (pixels).
constexpr int kPictureWidth = 60, kPictureHeight = 16;

// Slot 0 holds the defaults and has no window, so it gives null here, as does a number beyond
// MaxPlots. Callers test the result before they touch the grid.
GraphForm* CurrentPlotWindow()
{
    return CurrentPlot >= 1 && CurrentPlot <= MaxPlots ? PlotWindow(CurrentPlot) : nullptr;
}

bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// substr throws when the start lies past the end, so a heading shorter than the part to drop gives
// an empty string instead.
std::string Drop(const std::string& s, size_t n) { return n >= s.size() ? std::string() : s.substr(n); }

// The digit code of a format and a digits list: the digits, negated for "E".
int16_t DigitCode(const PlotSetupDialog& d, int digitsId, int formatId, int16_t empty)
{
    const plat::ComboBox* digits = d.Combo(digitsId);
    const plat::ComboBox* format = d.Combo(formatId);
    int16_t n = 0;
    if (digits && digits->GetCurSel() >= 0)
        n = static_cast<int16_t>(Library::ParseNumber(plat::Utf16ToUtf8(digits->GetLBText(digits->GetCurSel()))));
    // A missing selection leaves n at 0, and the caller decides what that means: SuggestRange
    // passes 2 for a usable format, while Reformat and StoreDefaults pass 0 and keep "not chosen"
    // visible.
    if (n == 0)
        n = empty;
    // Item 1 of the format list is "E". Digits "4" with "E" give -4, and with "F" they give 4;
    // PlotFormSetup splits the code the same way when it fills the two lists.
    if (format && format->GetCurSel() == 1)
        n = static_cast<int16_t>(-n);
    return n;
}

// Both buttons are set explicitly, so exactly one of the pair ends up checked whatever their state
// was before.
void SetRadioPair(PlotSetupDialog& d, int firstId, int secondId, bool second)
{
    if (plat::Button* b = d.Btn(firstId))
        b->SetCheck(second ? plat::Button::Unchecked : plat::Button::Checked);
    if (plat::Button* b = d.Btn(secondId))
        b->SetCheck(second ? plat::Button::Checked : plat::Button::Unchecked);
}

void ShowControl(PlotSetupDialog& d, int id, bool shown)
{
    if (plat::Window* w = d.GetDlgItem(id))
        w->Show(shown);
}

} // namespace

// ---------------------------------------------------------------- texts

std::string AxisEntryText(const std::string& heading)
{
    std::string h = heading;
    char mark = 0;
    // The count dropped is the prefix plus its CR LF: 12 + 2 for "Liquid Phase", 11 + 2 for "Vapor
    // Phase". The shorter words are tested afterwards, since "Liquid Phase" also begins with
    // "Liquid".
    if (StartsWith(h, "Liquid Phase")) {
        h = Drop(h, 14);
        mark = 'L';
    } else if (StartsWith(h, "Vapor Phase")) {
        h = Drop(h, 13);
        mark = 'V';
    }
    // For a heading that carries the phase word alone on its first line: "Liquid" CR LF "Density"
    // loses 6 + 2 characters and keeps the mark L.
    if (StartsWith(h, "Liquid")) {
        h = Drop(h, 8);
        mark = 'L';
    } else if (StartsWith(h, "Vapor")) {
        h = Drop(h, 7);
        mark = 'V';
    }
    // A line break (CR and the character after it) becomes one blank.
    std::string joined;
    for (size_t i = 0; i < h.size(); ++i) {
        if (h[i] == '\r') {
            joined += ' ';
            // Skips the LF that follows the CR, so a line break yields one blank and no stray
            // control character in the list entry.
            ++i;
        } else {
            joined += h[i];
        }
    }
    if (mark) {
        const std::string phase = mark == 'L' ? " (L)" : " (V)";
        // The mark goes in front of the unit: in "Density (kg/m3)" the first " (" is at 7, which
        // gives "Density (L) (kg/m3)". Without a unit it goes before the first blank, and without
        // a blank at the end.
        size_t at = joined.find(" (");
        if (at == std::string::npos)
            at = joined.find(' ');
        if (at == std::string::npos)
            at = joined.size();
        joined.insert(at, phase);
    }
    // Leading blanks are cut because NewPlotSetup compares entries by the word before their first
    // blank; a leading blank would make that word empty.
    const size_t first = joined.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : joined.substr(first);
}

std::string AxisEntryHeading(const std::string& entry)
{
    // Traced for "Density (L) (kg/m3)": at is 7 and end starts at 8; the mark matches, so end
    // becomes 12, the cut gives "Density (L) " and the trailing blank is removed. "Temperature
    // (K)" has no mark and gives "Temperature".
    const size_t at = entry.find(" (");
    if (at == std::string::npos)
        return {};
    size_t end = at + 1;
    if (entry.compare(at, 4, " (L)") == 0 || entry.compare(at, 4, " (V)") == 0)
        end += 4;
    // The limit matters when the entry ends with the mark: "Density (L)" has 11 characters while
    // end is 12.
    std::string heading = entry.substr(0, std::min(end, entry.size()));
    while (!heading.empty() && heading.back() == ' ')
        heading.pop_back();
    return heading;
}

// For x "Temperature (K)" and y "Density (L) (kg/m3)" the name starts "Density (L) vs. Temperature
// from ", followed by the caption. An entry without " (" contributes an empty heading.
std::string PlotNameFor(const std::string& caption, const std::string& xEntry, const std::string& yEntry)
{
    return AxisEntryHeading(yEntry) + " vs. " + AxisEntryHeading(xEntry) + " from " + caption;
}

// ---------------------------------------------------------------- the dialog

PlotSetupDialog::PlotSetupDialog() : plat::Dialog(PlotSetupIds::Dialog) {}

// A control that does not exist reads as empty text, and SetText ignores one, so callers need no
// null test of their own. Strings are UTF-8 on this side and UTF-16 in the controls.
std::string PlotSetupDialog::Text(int id) const
{
    plat::Window* w = GetDlgItem(id);
    return w ? plat::Utf16ToUtf8(w->GetText()) : std::string();
}

void PlotSetupDialog::SetText(int id, const std::string& text)
{
    if (plat::Window* w = GetDlgItem(id))
        w->SetText(plat::Utf8ToUtf16(text));
}

void PlotSetupDialog::BuildPictures()
{
    const int w = kPictureWidth, h = kPictureHeight;
    lineImages.clear();
    symbolImages.clear();
    colorImages.clear();
    // The symbol units are globals shared with other drawing code. They are set to 3 (60 / 20) for
    // these small pictures and must be put back at the end, so an early return in between would
    // leave them changed.
    const double keptX = SymbolUnitX, keptY = SymbolUnitY;
    SymbolUnitX = SymbolUnitY = static_cast<double>(w / 20);
    // "None" first in the symbol and line lists.
    plat::Image none(w, h, plat::Rgb(255, 255, 255));
    {
        plat::Surface s(none);
        s.ScalePixels();
        s.ForeColor = Graphics::ColorFromIndex(0);
        const double width = s.TextWidth(u"None");
        // Shifts the word w / 15 = 4 pixels left of centre, the same offset the symbols below get,
        // so the items line up.
        s.CurrentX = w / 2.0 - width / 2 - w / 15.0;
        s.CurrentY = (h - s.TextHeight(u"None")) / 2;
        s.Print(u"None");
        s.Flush();
    }
    symbolImages.push_back(none);
    lineImages.push_back(none);
    for (int n = 1; n <= 12; ++n) {
        plat::Image picture(w, h, Graphics::ColorFromIndex(15));
        plat::Surface s(picture);
        s.ScalePixels();
        // The symbol centre lies at x = 30 - 4 = 26 and y = 8, floored to whole pixels.
        Graphics::DrawSymbol(static_cast<int16_t>(-n), std::floor(w / 2.0 - w / 15.0), std::floor(h / 2.0), 0, s);
        // The drawing is flushed before the picture is copied into the list, because the copy
        // takes the image as it stands at that moment.
        s.Flush();
        symbolImages.push_back(picture);
    }
    for (int width = 1; width <= 5; ++width) {
        plat::Image picture(w, h, plat::Rgb(255, 255, 255));
        plat::Surface s(picture);
        s.ScalePixels();
        s.SetDrawWidth(width);
        s.Line(0, h / 2, w, h / 2, 0);
        s.Flush();
        lineImages.push_back(picture);
    }
    for (int c = 0; c <= 15; ++c) {
        plat::Image picture(w, h, plat::Rgb(255, 255, 255));
        plat::Surface s(picture);
        s.ScalePixels();
        // Integer division gives 6, 1, 45 and 14 for a picture of 60 by 16, which leaves a white
        // margin around the colour.
        s.FilledBox(w / 10, h / 10, w - w / 4, h - h / 8, Graphics::ColorFromIndex(static_cast<int16_t>(c)));
        s.Flush();
        colorImages.push_back(picture);
    }
    SymbolUnitX = keptX;
    SymbolUnitY = keptY;
}

bool PlotSetupDialog::OnInitDialog()
{
    // The dialog is shown many times but its lists are filled once. A second pass would add the
    // format and digit items again and lose the user's choices.
    if (m_built)
        return true;
    m_built = true;
    // The axis titles are kept whole in a session: no longer than its texts may be.
    for (int id : {XLabel, YLabel})
        if (auto* e = GetDlgItemAs<plat::Edit>(id))
            e->SetLimitText(static_cast<int>(CalcFileWriter::kMaxTextChars));
    for (int id : {XFormat, YFormat}) {
        plat::ComboBox* c = Combo(id);
        c->AddString(u"F");
        c->AddString(u"E");
    }
    for (int id : {XDigitsList, YDigitsList}) {
        plat::ComboBox* c = Combo(id);
        for (int n = 1; n <= 9; ++n)
            c->AddString(plat::Utf8ToUtf16(std::to_string(n)));
    }
    BuildPictures();
    // The items have empty texts and only a picture, so a style is known by its position alone.
    auto fill = [](plat::ComboBox* c, const std::vector<plat::Image>& images) {
        c->ResetContent();
        for (size_t i = 0; i < images.size(); ++i) {
            c->AddString(u"");
            c->SetItemImage(static_cast<int>(i), images[i]);
        }
    };
    fill(Combo(LineSelect), lineImages);
    fill(Combo(SymbolSelect), symbolImages);
    fill(Combo(ColorList), colorImages);
    TakeStyleDefaults();
    return true;
}

// The last values taken are remembered, so reopening the dialog keeps the styles the user picked
// until the defaults themselves change. The remembered values start at -1, which lets the first
// call fill the lists from ordinary defaults.
void PlotSetupDialog::TakeStyleDefaults()
{
    const std::array<int32_t, 4> now{PlotDefaultLine, PlotDefaultSymbol, PlotDefaultColor, PlotDefaultSmoothing};
    if (now == m_styleDefaults)
        return;
    m_styleDefaults = now;
    // Items counted from 1; one the list does not have takes the factory choice.
    auto choose = [](plat::ComboBox* c, int32_t item, int fallback) {
        // A default of 3 selects position 2. A value below 1, or one that SetCurSel refuses with a
        // negative result, takes the fallback: line position 1 (the thinnest line), symbol "None",
        // or the first colour.
        if (item < 1 || c->SetCurSel(static_cast<int>(item) - 1) < 0)
            c->SetCurSel(fallback);
    };
    choose(Combo(LineSelect), PlotDefaultLine, 1);
    choose(Combo(SymbolSelect), PlotDefaultSymbol, 0);
    choose(Combo(ColorList), PlotDefaultColor, 0);
    Btn(Smoothing)->SetCheck(PlotDefaultSmoothing ? plat::Button::Checked : plat::Button::Unchecked);
}

void PlotSetupDialog::OnActivated()
{
    PickedSetOpen = 0;
    // Configure hides the x-axis list in modify mode, and a hidden control must not receive the
    // focus.
    if (plat::Window* list = GetDlgItem(XAxisList); list && list->IsShownFlag())
        list->SetFocus();
}

// The axis title fields and the axis column lists exclude each other: a stored plot has titles but
// no table columns to choose. Only mode 2 counts as modify; modes 0 and 1 differ here in the
// caption alone.
void PlotSetupDialog::Configure()
{
    const bool modify = PlotSetupMode == 2;
    static const char* const kCaptions[] = {"Create New Plot", "Overlay Plot", "Modify Plot"};
    SetWindowCaption(kCaptions[std::clamp<int>(PlotSetupMode, 0, 2)]);
    for (int id : {SelectButton, RemoveButton, ApplyButton, XLabel, YLabel})
        ShowControl(*this, id, modify);
    for (int id : {Label10, Label11, RowRange0, RowRange1, XAxisList, YAxisList})
        ShowControl(*this, id, !modify);
    // Both wordings of each label keep the same access key (t, x and y), so the keyboard works
    // alike in every mode.
    SetText(Frame3, modify ? "Da&ta" : "Plo&t data from");
    SetText(Frame1, modify ? "&x-Axis label" : "&x-Axis");
    SetText(Frame2, modify ? "&y-Axis label" : "&y-Axis");
}

// The base class is named explicitly because SetText of this class, which takes a control id,
// hides the window's own SetText.
void PlotSetupDialog::SetWindowCaption(const std::string& caption) { Window::SetText(plat::Utf8ToUtf16(caption)); }

// List position plus 1 is the table column, because NewPlotSetup adds the headings from column 1
// in order and leaves column 0 out. Sorting or filtering the axis lists would break this link.
int PlotSetupDialog::AxisColumn(bool y) const
{
    const plat::ListBox* list = List(y ? YAxisList : XAxisList);
    return list && list->GetCurSel() >= 0 ? list->GetCurSel() + 1 : 0;
}

// Turns the scanned range of the chosen column into minimum, maximum and interval texts. It needs
// current ColumnMin and ColumnMax values and the digits, format and linear controls already set.
// Without a chosen column the fields stay as they are.
void PlotSetupDialog::SuggestRange(bool y)
{
    const int i = AxisColumn(y);
    if (i < 1 || i > MaxPropertyCodes)
        return;
    double minimum = ColumnMin[static_cast<size_t>(i)], maximum = ColumnMax[static_cast<size_t>(i)];
    // A column with one constant value still needs a span: 5 gives 5 to 10, 0 gives 0 to 1, and -3
    // gives -3 to -2. Doubling a negative value would put the maximum below the minimum, hence the
    // other branch.
    if (minimum == maximum)
        maximum = minimum > 0 ? 2 * minimum : minimum + 1;
    // This comes after the widening so that it has the last word: a special code in place of a
    // number must not reach the axis calculation.
    if (Library::SpecialValueCode(minimum) != 0) {
        minimum = 0;
        maximum = 1;
    }
    const plat::Button* linear = Btn(y ? YLinear : XLinear);
    const int16_t log = linear && linear->GetCheck() == plat::Button::Checked ? 0 : 1;
    double interval = 0;
    Graphics::NiceAxisRange(minimum, maximum, interval, log);
    const int16_t digits = DigitCode(*this, y ? YDigitsList : XDigitsList, y ? YFormat : XFormat, 2);
    const int first = y ? YRange0 : XRange0;
    // The three range fields have consecutive ids: minimum, maximum, interval. Their numbering in
    // PlotSetupIds has to stay that way.
    SetText(first, Library::FormatNumber(minimum, digits));
    SetText(first + 1, Library::FormatNumber(maximum, digits));
    SetText(first + 2, Library::FormatNumber(interval, digits));
}

// Rewrites the three range fields from their own text. The text is the only source, so digits lost
// to a shorter format do not return when a longer one is chosen.
void PlotSetupDialog::Reformat(bool y)
{
    const int first = y ? YRange0 : XRange0;
    const int16_t digits = DigitCode(*this, y ? YDigitsList : XDigitsList, y ? YFormat : XFormat, 0);
    for (int k = 0; k < 3; ++k)
        SetText(first + k, Library::FormatNumber(Library::ParseNumber(Text(first + k)), digits));
}

void PlotSetupDialog::CaptureCurveStyle()
{
    auto position = [this](int id) {
        const plat::ComboBox* c = Combo(id);
        return static_cast<int16_t>(c && c->GetCurSel() >= 0 ? c->GetCurSel() : 0);
    };
    CurveLineWidth = position(LineSelect);
    CurveSymbol = position(SymbolSelect);
    CurveColor = position(ColorList);
    CurveSmoothing = Btn(Smoothing)->GetCheck() == plat::Button::Checked ? 1 : 0;
}

void PlotSetupDialog::Apply()
{
    CaptureCurveStyle();
    const plat::ListBox* list = List(TableList);
    for (int k = 0; k < list->GetCount(); ++k) {
        if (!list->GetSel(k))
            continue;
        const int row = static_cast<int>(list->GetItemData(k));
        const std::string old = working.Text(row, 2);
        // Only the first semicolon separates style from name, so a name may contain semicolons
        // itself. A text without one gets an empty name.
        const size_t semicolon = old.find(';');
        const std::string name = semicolon == std::string::npos ? std::string() : old.substr(semicolon + 1);
        working.SetText(row, 2,
                        old.substr(0, 2) + std::to_string(CurveLineWidth) + "," + std::to_string(CurveSymbol) + "," +
                            std::to_string(CurveColor) + "," + std::to_string(CurveSmoothing) + ";" + name);
    }
    // The whole copy goes into the plot, including data sets removed earlier in this session;
    // Cancel cannot bring those back afterwards.
    if (GraphForm* w = CurrentPlotWindow(); w && PlotSetupMode == 2)
        w->grid = working;
}

void PlotSetupDialog::RemoveSelected()
{
    plat::ListBox* list = List(TableList);
    // The position is noted before the list is rebuilt, since rebuilding clears it.
    int p = list->GetCaretIndex();
    if (p < 0)
        p = list->GetCurSel();
    // Runs from the last entry to the first, because deleting rows shifts only what lies below
    // them. The start rows held by earlier entries, and the end row b of the next set to delete,
    // therefore stay valid without a rebuild in between.
    for (int k = list->GetCount() - 1; k >= 0; --k) {
        if (!list->GetSel(k))
            continue;
        const int a = static_cast<int>(list->GetItemData(k));
        // A data set reaches to the first row of the next one, or to the end of the grid. With
        // starts 1, 4 and 6 in 9 rows, removing the middle set gives a span of 2: rows 6 to 8 move
        // to 4 to 6 and 7 rows remain.
        const int b = k + 1 < list->GetCount() ? static_cast<int>(list->GetItemData(k + 1)) : working.Rows();
        const int span = b - a;
        for (int d = a; d + span < working.Rows(); ++d)
            for (int c = 0; c < 3; ++c)
                working.SetText(d, c, working.Text(d + span, c));
        working.SetRows(working.Rows() - span);
    }
    // The remaining entries still hold their old row numbers, so the list is rebuilt before
    // anything uses them.
    PlotSetup::UpdateTableList();
    // The selection lands on the entry that moved into the old position, or on the last one. With
    // an empty list p becomes -1 and nothing is selected.
    if (p > list->GetCount() - 1)
        p = list->GetCount() - 1;
    if (p >= 0) {
        for (int k = 0; k < list->GetCount(); ++k)
            list->SetSel(k, k == p);
        list->SetCaretIndex(p);
    }
    list->SetFocus();
}

// Borrows the global settings: slot 0 and the style defaults take the dialog's values just long
// enough to be written, then get their own back. Each way out after the change has to call
// restore, or the running program would go on with the dialog's values.
void PlotSetupDialog::StoreDefaults()
{
    if (!AskYesNo(Message(2984)))
        return;
    const std::string path = (StartDir.empty() ? std::string(".") : StartDir) + "/defaults.prf";
    // The line of plot defaults comes from the controls; the settings of
    // slot 0 and of the open plots stay as they are.
    const auto keptXDigits = PlotXDigits[0], keptYDigits = PlotYDigits[0], keptXLog = PlotXLog[0],
               keptYLog = PlotYLog[0], keptXGrid = PlotXGrid[0], keptYGrid = PlotYGrid[0];
    const double keptTitle = PlotTitleFontSize[0], keptScale = PlotScaleFontSize[0];
    const auto keptLine = PlotDefaultLine, keptSymbol = PlotDefaultSymbol, keptColor = PlotDefaultColor;
    const auto keptSmoothing = PlotDefaultSmoothing;
    PlotXDigits[0] = DigitCode(*this, XDigitsList, XFormat, 0);
    PlotYDigits[0] = DigitCode(*this, YDigitsList, YFormat, 0);
    PlotXLog[0] = Btn(XLinear)->GetCheck() == plat::Button::Checked ? 0 : 1;
    PlotYLog[0] = Btn(YLinear)->GetCheck() == plat::Button::Checked ? 0 : 1;
    PlotXGrid[0] = Btn(XGridBox)->GetCheck() == plat::Button::Checked ? 1 : 0;
    PlotYGrid[0] = Btn(YGridBox)->GetCheck() == plat::Button::Checked ? 1 : 0;
    PlotTitleFontSize[0] = std::round(Library::ParseNumber(Text(AxisFontSize)));
    PlotScaleFontSize[0] = std::round(Library::ParseNumber(Text(AxisScaleSize)));
    // Stored counting from 1, as TakeStyleDefaults reads it. No selection (-1) becomes 0, which
    // that method replaces by its fallback.
    PlotDefaultLine = Combo(LineSelect)->GetCurSel() + 1;
    PlotDefaultSymbol = Combo(SymbolSelect)->GetCurSel() + 1;
    PlotDefaultColor = Combo(ColorList)->GetCurSel() + 1;
    PlotDefaultSmoothing = Btn(Smoothing)->GetCheck() == plat::Button::Checked ? 1 : 0;
    auto restore = [&] {
        PlotXDigits[0] = keptXDigits;
        PlotYDigits[0] = keptYDigits;
        PlotXLog[0] = keptXLog;
        PlotYLog[0] = keptYLog;
        PlotXGrid[0] = keptXGrid;
        PlotYGrid[0] = keptYGrid;
        PlotTitleFontSize[0] = keptTitle;
        PlotScaleFontSize[0] = keptScale;
        PlotDefaultLine = keptLine;
        PlotDefaultSymbol = keptSymbol;
        PlotDefaultColor = keptColor;
        PlotDefaultSmoothing = keptSmoothing;
    };
    // Binary mode keeps the line ends of the copied part exactly as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // No preference file in the start folder: a whole one is written.
        GeneralCode::SavePreferenceFile(path);
        restore();
        return;
    }
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The first two lines are replaced; the rest is copied byte for byte.
    size_t rest = std::string::npos;
    // Finds the end of the second line: in "a\nb\nc" rest is 3, and the copy starts at 4 with "c".
    // A file with fewer than two line ends is left untouched and reported.
    if (const size_t first = old.find('\n'); first != std::string::npos)
        rest = old.find('\n', first + 1);
    if (rest == std::string::npos) {
        restore();
        ShowNote(Format(Message(2989), path));
        return;
    }
    CalcFileWriter out;
    GeneralCode::WriteOptionsBlock(out, 1);
    // The block is already in memory here, so the globals can be put back before the file is
    // written, whether or not that succeeds.
    restore();
    if (!GeneralCode::SaveFileReplacing(path, out.Bytes() + old.substr(rest + 1)))
        ShowNote(Format(Message(2988), path));
}

bool PlotSetupDialog::OnCommand(int id, int code, plat::Window* ctrl)
{
    // Listed controls return true even for notifications they do not act on; other ids, such as OK
    // and Cancel, go to the base class.
    switch (id) {
    case TableList:
        if (code == plat::Notify::SelChange) {
            // The item data of this list depends on the mode: a grid row in modify mode, a table
            // number otherwise. The two cases must not be mixed.
            if (PlotSetupMode == 2)
                PlotSetup::OldPlotSetup();
            else if (const plat::ListBox* list = List(TableList)) {
                int focused = list->GetCaretIndex();
                if (focused < 0)
                    focused = list->GetCurSel();
                if (focused >= 0)
                    PlotSetup::NewPlotSetup(static_cast<int16_t>(list->GetItemData(focused)));
            }
        }
        return true;
    case XAxisList:
    case YAxisList:
        if (code == plat::Notify::SelChange)
            SuggestRange(id == YAxisList);
        return true;
    case XDigitsList:
    case XFormat:
    case YDigitsList:
    case YFormat:
        if (code == plat::Notify::SelChange)
            Reformat(id == YDigitsList || id == YFormat);
        return true;
    case XLinear:
    case XLogOption:
    case YLinear:
    case YLogOption:
        if (code == plat::Notify::Clicked) {
            const bool y = id == YLinear || id == YLogOption;
            // The buttons are set first because SuggestRange reads the linear button to choose
            // between a linear and a logarithmic range.
            SetRadioPair(*this, y ? YLinear : XLinear, y ? YLogOption : XLogOption, id == XLogOption || id == YLogOption);
            // In modify mode there is no chosen column to take a range from, so the plot's own
            // range stays in the fields.
            if (PlotSetupMode != 2)
                SuggestRange(y);
        }
        return true;
    case XRange0:
    case XRange0 + 1:
    case XRange0 + 2:
    case YRange0:
    case YRange0 + 1:
    case YRange0 + 2:
    case AxisFontSize:
    case AxisScaleSize:
        if (code == plat::Notify::SetFocus)
            if (auto* edit = dynamic_cast<plat::Edit*>(ctrl))
                edit->SetSel(0, 1000);
        return true;
    case SelectButton:
        if (code == plat::Notify::Clicked)
            if (plat::ListBox* list = List(TableList))
                for (int k = 0; k < list->GetCount(); ++k)
                    list->SetSel(k, true);
        return true;
    case RemoveButton:
        if (code == plat::Notify::Clicked)
            RemoveSelected();
        return true;
    case ApplyButton:
        if (code == plat::Notify::Clicked)
            Apply();
        return true;
    case DefaultButton:
        if (code == plat::Notify::Clicked)
            StoreDefaults();
        return true;
    default:
        break;
    }
    return plat::Dialog::OnCommand(id, code, ctrl);
}

// Drops the working copy only; the plot's grid is not touched. The dialog object itself stays in
// its holder for the next opening.
void PlotSetupDialog::OnCancel()
{
    working = Grid2();
    EndDialog(plat::IDCANCEL);
}

PlotSetupDialog& PlotSetupForm()
{
    auto& form = FormHolder();
    if (!form) {
        // The object is in the holder before Load runs, so a call to PlotSetupForm during loading
        // finds it and does not create a second one.
        form = std::make_unique<PlotSetupDialog>();
        form->Load(nullptr);
    }
    return *form;
}

void ResetPlotSetupForm() { FormHolder().reset(); }

// ---------------------------------------------------------------- public procedures

namespace PlotSetup {

void PlotFormSetup()
{
    PlotSetupDialog& d = PlotSetupForm();
    // Without a current plot this picks slot 0, the defaults; the clamp also keeps the index
    // inside the arrays.
    const auto s = static_cast<size_t>(std::clamp<int>(CurrentPlot, 0, MaxPlots));
    // The value 3 is written back into the slot, not just shown, so later readers of the slot see
    // it too.
    if (PlotXDigits[s] == 0)
        PlotXDigits[s] = 3;
    if (PlotYDigits[s] == 0)
        PlotYDigits[s] = 3;
    // Digit codes beyond 1..9 show their nearest item.
    d.Combo(XDigitsList)->SetCurSel(std::clamp(std::abs(PlotXDigits[s]), 1, 9) - 1);
    d.Combo(XFormat)->SetCurSel(PlotXDigits[s] < 0 ? 1 : 0);
    d.Combo(YDigitsList)->SetCurSel(std::clamp(std::abs(PlotYDigits[s]), 1, 9) - 1);
    d.Combo(YFormat)->SetCurSel(PlotYDigits[s] < 0 ? 1 : 0);
    d.Btn(XGridBox)->SetCheck(PlotXGrid[s] ? plat::Button::Checked : plat::Button::Unchecked);
    d.Btn(YGridBox)->SetCheck(PlotYGrid[s] ? plat::Button::Checked : plat::Button::Unchecked);
    d.SetText(AxisFontSize, std::to_string(std::lround(PlotTitleFontSize[s])));
    d.SetText(AxisScaleSize, std::to_string(std::lround(PlotScaleFontSize[s])));
    SetRadioPair(d, XLinear, XLogOption, PlotXLog[s] != 0);
    SetRadioPair(d, YLinear, YLogOption, PlotYLog[s] != 0);
}

void UpdateTableList()
{
    PlotSetupDialog& d = PlotSetupForm();
    plat::ListBox* list = d.List(TableList);
    list->ResetContent();
    for (int r = 1; r < d.working.Rows(); ++r) {
        const std::string& code = d.working.Text(r, 2);
        // Only a code longer than two characters starts a data set; shorter ones belong to rows of
        // the set above. Row 0 is not examined.
        if (code.size() <= 2)
            continue;
        const size_t semicolon = code.find(';');
        const int k = list->AddString(
            plat::Utf8ToUtf16(semicolon == std::string::npos ? std::string() : code.substr(semicolon + 1)));
        list->SetItemData(k, static_cast<uint32_t>(r));
    }
    // This moves the caret without selecting anything; callers that want a selection make it
    // themselves.
    if (list->GetCount() > 0)
        list->SetCaretIndex(list->GetCount() - 1);
}

void NewPlotSetup(int16_t table)
{
    if (table == 0)
        return;
    PlotSetupDialog& d = PlotSetupForm();
    d.SetText(RowRange0, "1");
    d.SetText(RowRange1, "All");
    plat::ListBox* lists[2] = {d.List(XAxisList), d.List(YAxisList)};
    // The current choices are saved before the lists are emptied, so that switching tables keeps
    // the same property on each axis where the new table has it.
    int keptPosition[2];
    std::string keptText[2];
    for (int a = 0; a < 2; ++a) {
        keptPosition[a] = lists[a]->GetCurSel();
        keptText[a] = keptPosition[a] >= 0 ? plat::Utf16ToUtf8(lists[a]->GetText(keptPosition[a])) : std::string();
        lists[a]->ResetContent();
    }
    const PropertyGrid* w = TableWindow(table);
    if (w)
        for (int i = 1; i < w->Cols(); ++i) {
            const std::u16string entry = plat::Utf8ToUtf16(AxisEntryText(w->Text(0, i)));
            lists[0]->AddString(entry);
            lists[1]->AddString(entry);
        }
    // Has to run before the selection handlers below, which read the ranges it leaves in ColumnMin
    // and ColumnMax.
    GeneralCode::FindColumnRanges(table);
    const int count = lists[0]->GetCount();
    int chosen[2];
    // The starting choice is the old position if the new list has it, otherwise the first entry
    // for x and the second for y. A match by text, tried next, overrides it.
    chosen[0] = keptPosition[0] >= 0 && keptPosition[0] < count ? keptPosition[0] : 0;
    chosen[1] = keptPosition[1] >= 0 && keptPosition[1] < count ? keptPosition[1] : (count > 1 ? 1 : 0);
    for (int a = 0; a < 2; ++a) {
        if (keptText[a].empty())
            continue;
        const std::u16string kept = plat::Utf8ToUtf16(keptText[a]);
        int found = -1;
        for (int k = 0; k < count && found < 0; ++k)
            if (lists[a]->GetText(k) == kept)
                found = k;
        // Without an identical entry, the first one with the same first word is taken: "Density
        // (L) (kg/m3)" finds "Density (V) (kg/m3)". The blank is part of the comparison, so
        // "Density" does not match a longer word that begins with it.
        if (found < 0) {
            const size_t blank = kept.find(u' ');
            if (blank != std::u16string::npos) {
                const std::u16string word = kept.substr(0, blank + 1);
                for (int k = 0; k < count && found < 0; ++k) {
                    const std::u16string t = lists[a]->GetText(k);
                    const size_t b = t.find(u' ');
                    if (b != std::u16string::npos && t.substr(0, b + 1) == word)
                        found = k;
                }
            }
        }
        if (found >= 0)
            chosen[a] = found;
    }
    if (count > 0) {
        lists[0]->SetCurSel(chosen[0]);
        lists[1]->SetCurSel(chosen[1]);
    }
    // The handlers are called directly so that both ranges are suggested anew from this table,
    // even where the selected position did not change. With empty lists they find no column and do
    // nothing.
    d.OnCommand(XAxisList, plat::Notify::SelChange, lists[0]);
    d.OnCommand(YAxisList, plat::Notify::SelChange, lists[1]);
    // An x column without a plottable value leaves nothing to plot.
    const int x = d.AxisColumn(false);
    // A range of 1 to 10 alone does not prove the column empty, because real values may span just
    // that. The cells are therefore read, and one ordinary number is enough to make the column
    // plottable.
    if (count == 0 || (x >= 1 && w && ColumnMin[static_cast<size_t>(x)] == 1 && ColumnMax[static_cast<size_t>(x)] == 10 &&
                       [&] {
                           for (int r = 1; r < w->Rows(); ++r) {
                               const std::string& cell = w->grid2.Text(r, x);
                               if (!cell.empty() && Library::SpecialValueCode(Library::ParseNumber(cell)) == 0)
                                   return false;
                           }
                           return true;
                       }()))
        NoPlotData = 1;
}

void OldPlotSetup()
{
    PlotSetupDialog& d = PlotSetupForm();
    const plat::ListBox* list = d.List(TableList);
    int focused = list->GetCaretIndex();
    if (focused < 0)
        return;
    const auto row = static_cast<int32_t>(list->GetItemData(focused));
    GraphForm* w = CurrentPlotWindow();
    if (!w)
        return;
    // The style is read from the dialog's copy of the grid.
    Grid2 kept = w->grid;
    w->grid = d.working;
    int16_t line = 0, symbol = 0, colour = 0, smoothing = 0;
    Graphics::ReadCurveStyle(row, line, symbol, colour, smoothing);
    w->grid = std::move(kept);
    // The style numbers are used directly as list positions, the reverse of CaptureCurveStyle.
    d.Combo(LineSelect)->SetCurSel(line);
    d.Combo(SymbolSelect)->SetCurSel(symbol);
    d.Combo(ColorList)->SetCurSel(colour);
    d.Btn(Smoothing)->SetCheck(smoothing ? plat::Button::Checked : plat::Button::Unchecked);
}

// The order matters: the digits, format and log controls are set by PlotFormSetup before
// NewPlotSetup, which suggests ranges using them and so replaces the stored ranges shown first.
// Modify mode returns early and keeps the stored ones.
void FormActivate()
{
    PlotSetupDialog& d = PlotSetupForm();
    NoPlotData = 0;
    d.Configure();
    const auto s = static_cast<size_t>(std::clamp<int>(CurrentPlot, 0, MaxPlots));
    const double range[6] = {PlotXMin[s], PlotXMax[s], PlotXStep[s], PlotYMin[s], PlotYMax[s], PlotYStep[s]};
    for (int k = 0; k < 3; ++k) {
        d.SetText(XRange0 + k, Library::FormatNumberTrimmed(range[k], DefaultDigits));
        d.SetText(YRange0 + k, Library::FormatNumberTrimmed(range[3 + k], DefaultDigits));
    }
    PlotFormSetup();
    plat::ListBox* list = d.List(TableList);
    if (PlotSetupMode > 1) {
        GraphForm* w = CurrentPlotWindow();
        // A copy, so that changes in the dialog leave the plot alone until they are applied.
        d.working = w ? w->grid : Grid2();
        UpdateTableList();
        d.SetText(XLabel, PlotXTitle[s]);
        d.SetText(YLabel, PlotYTitle[s]);
        if (list->GetCount() > 0) {
            const int last = list->GetCount() - 1;
            list->SetSel(last, true);
            list->SetCaretIndex(last);
            OldPlotSetup();
        }
        return;
    }
    d.working = Grid2();
    d.TakeStyleDefaults();
    list->ResetContent();
    for (int t = 1; t <= std::min<int>(TableSlotCount, MaxTables); ++t) {
        const PropertyGrid* w = TableWindow(t);
        // Slots that are not in use or have no window are skipped, so list positions and table
        // numbers can differ; the number travels in the item data.
        if (!Tables[static_cast<size_t>(t)].inUse || !w)
            continue;
        const int k = list->AddString(w->Caption());
        list->SetItemData(k, static_cast<uint32_t>(std::lround(w->TagValue())));
    }
    if (CurrentTable == 0)
        CurrentTable = TableSlotCount;
    // If the current table is not in the list, the first entry is used.
    int focused = 0;
    for (int k = 0; k < list->GetCount(); ++k)
        if (static_cast<int>(list->GetItemData(k)) == CurrentTable)
            focused = k;
    if (list->GetCount() == 0) {
        // Every table window was closed since: nothing to plot.
        NoPlotData = 1;
        return;
    }
    list->SetSel(focused, true);
    list->SetCaretIndex(focused);
    NewPlotSetup(static_cast<int16_t>(list->GetItemData(focused)));
}

// Preparation comes first because it decides, through NoPlotData, whether the dialog opens at all.
// Modify mode leaves that flag cleared, so there the dialog is shown even for a plot without data
// sets.
void ShowForMode(int16_t mode)
{
    PlotSetupMode = mode;
    FormActivate();
    if (NoPlotData) {
        ShowNote(Message(2980));
        return;
    }
    PlotSetupForm().ShowModal();
}

} // namespace PlotSetup

namespace GeneralCode {

void ModifyPlot()
{
    // While a mouse action on a plot is marked by a nonzero state, the command is ignored without
    // a message; a missing current plot is reported to the user.
    if (PlotMouseState != 0)
        return;
    if (CurrentPlot <= 0) {
        ShowNote(Message(2982));
        return;
    }
    PlotSetup::ShowForMode(2);
}

} // namespace GeneralCode

} // namespace praxol
