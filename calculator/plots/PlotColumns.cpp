// What the Plot dialog's OK button does: the dialog's settings into the
// current plot, table columns into data sets, the overlay rescale and the
// column ranges of a table.
#include <algorithm>
#include <cfenv>
#include <cmath>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/plots/PlotSetup.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/NumberBoxes.h"
#include "calculator/tables/TableModel.h"
#include "platform/os/Text.h"

namespace praxol {

namespace {

using namespace PlotSetupIds;

// A row number typed into a box: rounded to the nearest integer, halves to even.
int RowNumber(const std::string& text)
{
    // Text such as "2.5" gives 2 and "3.5" gives 4 under the default rounding mode.
    const double v = std::nearbyint(Library::ParseNumber(text));
    // The clamp keeps the value within the range of int, because converting a larger double to int
    // is undefined behaviour.
    return static_cast<int>(std::clamp(v, -2e9, 2e9));
}

// The size is rounded to a whole number before the test, so 0.4 counts as 0 and gives the fallback
// of 8, as does a negative entry.
double FontSize(const std::string& text)
{
    const double v = std::nearbyint(Library::ParseNumber(text));
    return v <= 0 ? 8 : v;
}

// Gives an empty string when the list is missing or nothing is selected, so callers need no check
// of their own.
std::string EntryText(const plat::ListBox* list)
{
    return list && list->GetCurSel() >= 0 ? plat::Utf16ToUtf8(list->GetText(list->GetCurSel())) : std::string();
}

bool Checked(const PlotSetupDialog& d, int id) { return d.Btn(id)->GetCheck() == plat::Button::Checked; }

// Brings one axis into a drawable state, changing its arguments in place. The steps build on each
// other: limits on a logarithmic axis are made positive first, then equal limits are spread, then
// ordered, and the step is judged last against the final span.
void Normalize(double& minimum, double& maximum, double& step, int16_t log)
{
    if (log) {
        if (minimum <= 0)
            minimum = 1;
        if (maximum <= 0)
            maximum = 1;
    }
    // Limits of 5 and 5 become 5 and 11. The swap has to come afterwards, since -3 and -3 give a
    // new maximum of -5, which lies below the minimum.
    if (minimum == maximum)
        maximum = 2 * minimum + 1;
    if (minimum > maximum)
        std::swap(minimum, maximum);
    if (step == 0)
        step = 1;
    // Keeps a linear axis from having more than 1000 steps. With 0 to 5000 and a step of 0, the
    // step first becomes 1 and is then replaced by 1000. A negative step also meets this condition
    // and is replaced by a fifth of the span.
    if (!log && std::abs(maximum - minimum) > 1000 * step)
        step = std::abs(maximum - minimum) / 5;
}

} // namespace

void PlotSetupDialog::OnOK()
{
    // (an overlay keeps the plot's scale: its range boxes are not read)
    if ((PlotSetupMode != 1 &&
         !NumberBoxes::Check(*this, {{XRange0, "X-Axis Minimum"}, {XRange0 + 1, "X-Axis Maximum"},
                                     {XRange0 + 2, "X-Axis Interval"}, {YRange0, "Y-Axis Minimum"},
                                     {YRange0 + 1, "Y-Axis Maximum"}, {YRange0 + 2, "Y-Axis Interval"}})) ||
        !NumberBoxes::Check(*this, {{AxisFontSize, "Axis label font size"}, {AxisScaleSize, "Axis scale font size"}}))
        return;
    // Reached once the number boxes have passed; a failed check returns earlier and leaves the
    // dialog open. The controls are still read after this call, here and in ApplyPlotSetup and
    // PlotTableColumns, so they must outlive it.
    EndDialog(plat::IDOK);
    const std::string xEntry = EntryText(List(XAxisList)), yEntry = EntryText(List(YAxisList));
    CaptureCurveStyle();
    plat::ListBox* list = List(TableList);
    if (PlotSetupMode == 0 || PlotSetupMode == 1) {
        // The row with the caret names the plot and supplies the table for the overlay rescale,
        // while the loop below plots each selected row. Without a caret the current selection
        // stands in, and without either nothing is plotted.
        int focused = list->GetCaretIndex();
        if (focused < 0)
            focused = list->GetCurSel();
        if (focused < 0)
            return;
        const auto t = static_cast<int16_t>(list->GetItemData(focused));
        const PropertyGrid* table = TableWindow(t);
        std::string title = PlotNameFor(table ? plat::Utf16ToUtf8(table->Caption()) : std::string(), xEntry, yEntry);
        GeneralCode::AppendModelNotes(title);
        GeneralCode::ApplyPlotSetup(title);
        // Runs after ApplyPlotSetup, which may have changed the log flags and limits this compares
        // against, and before the new curves are added, so that they are drawn on the final scale.
        if (PlotSetupMode == 1)
            GeneralCode::RescaleForOverlay(t);
        for (int k = 0; k < list->GetCount(); ++k) {
            if (!list->GetSel(k))
                continue;
            const auto slot = static_cast<int16_t>(list->GetItemData(k));
            const PropertyGrid* w = TableWindow(slot);
            GeneralCode::PlotTableColumns(
                slot, PlotNameFor(w ? plat::Utf16ToUtf8(w->Caption()) : std::string(), xEntry, yEntry));
        }
    } else {
        // The clamp keeps the array index within 0 to MaxPlots, so with no current plot the titles
        // go to slot 0.
        const auto s = static_cast<size_t>(std::clamp<int>(CurrentPlot, 0, MaxPlots));
        PlotXTitle[s] = Text(XLabel);
        PlotYTitle[s] = Text(YLabel);
        Apply();
        // Set before the two calls below: the first redraws the empty frame, and the second, given
        // table 0, draws the stored data sets again and adds none.
        RedrawDataSets = 1;
        GeneralCode::ApplyPlotSetup("");
        GeneralCode::PlotTableColumns(0, "");
    }
    working = Grid2();
    if (GraphForm* w = PlotWindow(CurrentPlot); CurrentPlot != 0 && w && w->IsCreated())
        w->Activate();
}

namespace GeneralCode {

// Copies the dialog's settings into the arrays of the current plot. The title is used in mode 0
// alone, where a new window is opened; CurrentPlot is read after that call so that the settings
// reach the new plot. Mode 1 leaves the axis titles and ranges as they are.
void ApplyPlotSetup(const std::string& title)
{
    PlotSetupDialog& d = PlotSetupForm();
    if (PlotSetupMode == 0) {
        Graphics::NewPlotWindow(title, 1);
        const auto s = static_cast<size_t>(CurrentPlot);
        PlotXTitle[s] = EntryText(d.List(XAxisList));
        PlotYTitle[s] = EntryText(d.List(YAxisList));
    } else if (PlotSetupMode == 2) {
        const auto s = static_cast<size_t>(CurrentPlot);
        PlotXTitle[s] = d.Text(XLabel);
        PlotYTitle[s] = d.Text(YLabel);
    }
    if (CurrentPlot < 1 || CurrentPlot > MaxPlots)
        return;
    const auto s = static_cast<size_t>(CurrentPlot);
    // Packs the digit count and the format choice into one number: 4 digits with the second format
    // entry chosen are stored as -4. With no count selected the result is 0 in either format.
    auto digits = [&d](int digitsId, int formatId) {
        const plat::ComboBox* c = d.Combo(digitsId);
        int16_t n = 0;
        if (c && c->GetCurSel() >= 0)
            n = static_cast<int16_t>(Library::ParseNumber(plat::Utf16ToUtf8(c->GetLBText(c->GetCurSel()))));
        return static_cast<int16_t>(d.Combo(formatId)->GetCurSel() == 1 ? -n : n);
    };
    PlotXDigits[s] = digits(XDigitsList, XFormat);
    PlotYDigits[s] = digits(YDigitsList, YFormat);
    if (PlotSetupMode != 1) {
        PlotXMin[s] = Library::ParseNumber(d.Text(XRange0));
        PlotXMax[s] = Library::ParseNumber(d.Text(XRange0 + 1));
        PlotXStep[s] = Library::ParseNumber(d.Text(XRange0 + 2));
        PlotYMin[s] = Library::ParseNumber(d.Text(YRange0));
        PlotYMax[s] = Library::ParseNumber(d.Text(YRange0 + 1));
        PlotYStep[s] = Library::ParseNumber(d.Text(YRange0 + 2));
    }
    PlotXGrid[s] = Checked(d, XGridBox) ? 1 : 0;
    PlotYGrid[s] = Checked(d, YGridBox) ? 1 : 0;
    PlotTitleFontSize[s] = FontSize(d.Text(AxisFontSize));
    PlotScaleFontSize[s] = FontSize(d.Text(AxisScaleSize));
    PlotXLog[s] = Checked(d, XLinear) ? 0 : 1;
    PlotYLog[s] = Checked(d, YLinear) ? 0 : 1;
    // Needs the log flags set just above. It also runs on the kept ranges of an overlay, so
    // switching an axis from 0 to 50 to logarithmic raises its minimum to 1.
    Normalize(PlotXMin[s], PlotXMax[s], PlotXStep[s], PlotXLog[s]);
    Normalize(PlotYMin[s], PlotYMax[s], PlotYStep[s], PlotYLog[s]);
    PrintingPlot = 0;
    // An overlay skips RedrawPlot, which would otherwise choose the target, so this assignment is
    // what directs the new curves to the window's graph.
    if (GraphForm* w = PlotWindow(CurrentPlot))
        Graphics::DrawTarget = &w->graph;
    if (PlotSetupMode != 1) {
        int16_t result = 0;
        Graphics::RedrawPlot(result);
    }
    Graphics::StoreFullFrame();
}

void PlotTableColumns(int16_t table, const std::string& name)
{
    // Comes before the table check so that a call with table 0 can serve as a plain redraw. Older
    // curves waiting for a redraw are thus drawn before new ones are added.
    Graphics::DrawDataSets();
    if (table == 0 || CurrentPlot < 1 || CurrentPlot > MaxPlots)
        return;
    const PropertyGrid* w = TableWindow(table);
    if (!w)
        return;
    PlotSetupDialog& d = PlotSetupForm();
    const int xc = d.AxisColumn(false), yc = d.AxisColumn(true);
    const auto s = static_cast<size_t>(CurrentPlot);
    const TableState& t = Tables[static_cast<size_t>(table)];
    // The property codes are taken while both are still 0, so a later overlay does not replace
    // codes already recorded.
    if (PlotXProperty[s] == 0 && PlotYProperty[s] == 0 && xc <= MaxPropertyCodes && yc <= MaxPropertyCodes) {
        PlotXProperty[s] = t.columnProperty[static_cast<size_t>(xc)];
        PlotYProperty[s] = t.columnProperty[static_cast<size_t>(yc)];
    }
    // The first row is kept below the heading row; a range that holds no
    // row plots nothing.
    const int first = std::max(1, RowNumber(d.Text(RowRange0)));
    int last = RowNumber(d.Text(RowRange1));
    // Row 0 holds the headings, so a table of 10 rows ends at row 9. An end row of 0 or 50 both
    // come out as 9.
    if (last == 0 || last > w->Rows() - 1)
        last = w->Rows() - 1;
    if (xc < 1 || yc < 1 || xc >= w->Cols() || yc >= w->Cols())
        return;
    // Element 0 is a placeholder, because AddDataSet reads its points from index 1; the count
    // passed on is therefore the size less one.
    std::vector<double> x{0}, y{0};
    // A reversed range would give a negative number that turns huge when cast to size_t, hence the
    // floor of 0.
    const int room = std::max(0, last - first + 1);
    x.reserve(static_cast<size_t>(room) + 1);
    y.reserve(static_cast<size_t>(room) + 1);
    auto flush = [&] {
        Graphics::AddDataSet(name, static_cast<int32_t>(x.size() - 1), x, y);
        x.assign(1, 0);
        y.assign(1, 0);
    };
    for (int r = first; r <= last; ++r) {
        const std::string& xs = w->grid2.Text(r, xc);
        const std::string& ys = w->grid2.Text(r, yc);
        if (!xs.empty() && !ys.empty()) {
            x.push_back(Library::ParseNumber(xs));
            // The isoline text is looked at when a coordinate is blank. It closes the current data
            // set and starts another under the same name; other rows with a blank coordinate
            // become a break marker, which interrupts the line within the set.
            y.push_back(Library::ParseNumber(ys));
        } else if (w->grid2.Text(r, 0) == "New Isoline") {
            flush();
        } else {
            x.push_back(Graphics::kBreakMarker);
            y.push_back(Graphics::kBreakMarker);
        }
    }
    flush();
}

void RescaleForOverlay(int16_t table)
{
    // Fills ColumnMin and ColumnMax, which the comparisons below read.
    FindColumnRanges(table);
    if (CurrentPlot < 1 || CurrentPlot > MaxPlots)
        return;
    PlotSetupDialog& d = PlotSetupForm();
    const int c = d.AxisColumn(false), h = d.AxisColumn(true);
    if (c < 1 || h < 1 || c > MaxPropertyCodes || h > MaxPropertyCodes)
        return;
    const auto s = static_cast<size_t>(CurrentPlot);
    const auto ci = static_cast<size_t>(c), hi = static_cast<size_t>(h);
    // Allows positive limits an overshoot of about 5 percent before asking. With a plot maximum of
    // 100, a column maximum of 105 gives 99.75 and passes, while 106 gives 100.7 and raises the
    // question.
    const bool outside = ColumnMin[ci] * 1.05 < PlotXMin[s] || ColumnMax[ci] * 0.95 > PlotXMax[s] ||
                         ColumnMin[hi] * 1.05 < PlotYMin[s] || ColumnMax[hi] * 0.95 > PlotYMax[s];
    if (!outside || !AskYesNo(Message(2985)))
        return;
    PlotXMin[s] = std::min(PlotXMin[s], ColumnMin[ci]);
    PlotXMax[s] = std::max(PlotXMax[s], ColumnMax[ci]);
    PlotYMin[s] = std::min(PlotYMin[s], ColumnMin[hi]);
    PlotYMax[s] = std::max(PlotYMax[s], ColumnMax[hi]);
    // The old steps belong to the old span, so they are cleared before NiceAxisRange works out the
    // axes.
    PlotXStep[s] = PlotYStep[s] = 0;
    Graphics::NiceAxisRange(PlotXMin[s], PlotXMax[s], PlotXStep[s], PlotXLog[s]);
    Graphics::NiceAxisRange(PlotYMin[s], PlotYMax[s], PlotYStep[s], PlotYLog[s]);
    PrintingPlot = 0;
    int16_t result = 0;
    Graphics::RedrawPlot(result);
    // RedrawPlot has cleared the surface and drawn the frame without curves. The flag makes the
    // next PlotTableColumns draw the stored data sets before it adds new ones.
    RedrawDataSets = 1;
}

// Leaves the previous ranges untouched when the table is 0 or has no window. Columns are handled
// up to MaxPropertyCodes, the limit that RescaleForOverlay checks too.
void FindColumnRanges(int16_t table)
{
    const PropertyGrid* w = table != 0 ? TableWindow(table) : nullptr;
    if (!w)
        return;
    for (int i = 1; i < std::min(w->Cols(), MaxPropertyCodes + 1); ++i) {
        double& low = ColumnMin[static_cast<size_t>(i)];
        double& high = ColumnMax[static_cast<size_t>(i)];
        // Start values beyond ordinary data, so that the first number found replaces both. If they
        // survive, the column held no usable number and gets the range 1 to 10 below.
        low = 1e20;
        high = -1e20;
        for (int j = 1; j < w->Rows(); ++j) {
            const std::string& cell = w->grid2.Text(j, i);
            if (cell.empty())
                continue;
            const double v = Library::ParseNumber(cell);
            // Values whose magnitude lies in this band are left out, so they do not stretch the
            // range.
            if (std::abs(v) >= 9999990 && std::abs(v) <= 9999999)
                continue;
            low = std::min(low, v);
            high = std::max(high, v);
        }
        if (low == 1e20)
            low = 1;
        if (high == -1e20)
            high = 10;
        // Gives a column holding nothing but the value 5 the range 5 to 10.
        if (low == high)
            high = 2 * low;
    }
}

} // namespace GeneralCode

} // namespace praxol
