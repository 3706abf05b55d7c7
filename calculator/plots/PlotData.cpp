// The data sets of a plot: stored in its point grid, drawn as they are
// added and again on every redraw.
#include <cmath>
#include <cstdlib>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/State.h"

namespace praxol::Graphics {

namespace {

GraphForm* CurrentWindow() { return CurrentPlot >= 1 && CurrentPlot <= MaxPlots ? PlotWindow(CurrentPlot) : nullptr; }

// A point lies strictly inside the plot's range widened by 250 spans.
bool Accepted(double x, double y)
{
    const auto p = static_cast<size_t>(CurrentPlot);
    // For an axis from 0 to 10 this accepts values between -2500 and 2510. NaN fails the
    // comparisons and is rejected.
    const double xs = std::abs(PlotXMax[p] - PlotXMin[p]), ys = std::abs(PlotYMax[p] - PlotYMin[p]);
    return PlotXMin[p] - 250 * xs < x && x < PlotXMax[p] + 250 * xs && PlotYMin[p] - 250 * ys < y &&
           y < PlotYMax[p] + 250 * ys;
}

// The number a text begins with (blanks skipped; a comma or semicolon ends it); 0 without one.
double LeadingNumber(const std::string& text)
{
    size_t k = text.find_first_not_of(' ');
    if (k == std::string::npos)
        return 0;
    const char* begin = text.c_str() + k;
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // An unmoved end pointer means that no number was found. Trailing text is ignored, so "12abc"
    // gives 12.
    return end == begin ? 0 : v;
}

int16_t AsInt16(double v)
{
    // Written as a negated range test so that NaN, too, gives 0 instead of reaching the
    // conversion.
    if (!(v > -32768.5 && v < 32767.5))
        return 0;
    return static_cast<int16_t>(std::lround(v));
}

// A line width widened for the printer.
int PrinterWidth(int w)
{
    // The additions pile up with the width: 1 to 5 become 2, 6, 11, 18 and 27.
    return 2 * w + 2 * (w >= 2) + 3 * (w >= 3) + 5 * (w >= 4) + 7 * (w >= 5);
}

// A symbol whose colour lookup fails is passed over.
void TrySymbol(int16_t code, double x, double y, int16_t colour, plat::Surface& target)
{
    // Catches invalid_argument alone; other exceptions still reach the caller.
    try {
        DrawSymbol(code, x, y, colour, target);
    } catch (const std::invalid_argument&) {
    }
}

plat::Color CurveColour(int16_t index)
{
    try {
        return ColorFromIndex(index);
    } catch (const std::invalid_argument&) {
        return 0;
    }
}

} // namespace

// Appends points to the window's grid and draws them in the same pass. Column 2 tells DrawDataSets
// how to repeat the drawing: a code starting with "0," opens a set and carries its style and name,
// "1" continues the line, "2" is a break and "3" resumes after one. Nothing is stored while
// printing.
void AddDataSet(const std::string& name, int32_t count, const std::vector<double>& x, const std::vector<double>& y)
{
    if (CurrentPlot == 0 || PrintingPlot)
        return;
    GraphForm* w = CurrentWindow();
    if (!w)
        return;
    Grid2& grid = w->grid;
    plat::Surface* s = DrawTarget;
    int row = grid.Rows() - 1;
    if (CurveLineWidth != 0 && s)
        s->SetDrawWidth(CurveLineWidth);
    bool first = true, breakPending = false;
    // Index 0 is not a point, so vectors of 8 elements hold at most 7, whatever count is passed.
    const int n = std::min<int>(count, static_cast<int>(std::min(x.size(), y.size())) - 1);
    for (int i = 1; i <= n; ++i) {
        const double xi = x[static_cast<size_t>(i)], yi = y[static_cast<size_t>(i)];
        // Such values get no grid row, unlike the points rejected further down, which are stored
        // but not drawn.
        if (Library::SpecialValueCode(xi) != 0 || Library::SpecialValueCode(yi) != 0)
            continue;
        grid.SetRows(grid.Rows() + 1);
        ++row;
        grid.SetText(row, 0, Library::FormatNumber(xi, 14));
        grid.SetText(row, 1, Library::FormatNumber(yi, 14));
        if (xi == kBreakMarker && yi == kBreakMarker) {
            grid.SetText(row, 2, "2");
            breakPending = true;
            continue;
        }
        // Leaves without touching the first flag, so the style and name go to the first point that
        // is actually accepted.
        if (!Accepted(xi, yi))
            continue;
        const double px = ScaleX(xi), py = ScaleY(yi);
        if (first) {
            grid.SetText(row, 2,
                         "0," + std::to_string(CurveLineWidth) + "," + std::to_string(CurveSymbol) + "," +
                             std::to_string(CurveColor) + "," + std::to_string(CurveSmoothing) + ";" + name);
            if (CurveLineWidth != 0 && s)
                s->PSet(px, py, s->ForeColor);
            first = false;
            // A break ahead of the first drawn point is dropped, since that point starts a new
            // line anyway.
            breakPending = false;
        } else {
            grid.SetText(row, 2, "1");
            if (breakPending) {
                if (s)
                    s->PSet(px, py, s->ForeColor);
                grid.SetText(row, 2, "3");
                breakPending = false;
            } else if (CurveLineWidth != 0 && s) {
                s->LineTo(px, py, CurveColour(CurveColor));
            }
        }
        if (CurveSymbol != 0 && s) {
            TrySymbol(CurveSymbol, px, py, CurveColor, *s);
            // Drawing the symbol may move the pen, so it is set back to the point for the next
            // line segment.
            if (CurveLineWidth != 0)
                s->PSet(px, py, s->ForeColor);
        }
    }
}

// Reads the style from a set's opening row. The code "0,2,5,12,1;A" gives width 2, symbol 5,
// colour 12 and smoothing 1. Rows with a one-character code leave the arguments unchanged, which
// is how later points inherit the style of their set.
void ReadCurveStyle(int32_t row, int16_t& lineWidth, int16_t& symbol, int16_t& colour, int16_t& smoothing)
{
    GraphForm* w = CurrentWindow();
    if (!w)
        return;
    const std::string& code = w->grid.Text(row, 2);
    if (code.size() < 2)
        return;
    std::string part = code.substr(2);
    for (int16_t* value : {&lineWidth, &symbol, &colour}) {
        const size_t comma = part.find(',');
        if (comma == std::string::npos)
            continue;
        *value = AsInt16(LeadingNumber(part.substr(0, comma)));
        part = part.substr(comma + 1);
    }
    const size_t semicolon = part.find(';');
    if (semicolon == std::string::npos)
        return;
    smoothing = AsInt16(LeadingNumber(part.substr(0, semicolon)));
}

// Draws the stored points again from the grid, on whatever surface DrawTarget names. It runs when
// RedrawDataSets is set and clears it, so a second call draws nothing.
void DrawDataSets()
{
    if (RedrawDataSets == 0 || CurrentPlot == 0)
        return;
    GraphForm* w = CurrentWindow();
    plat::Surface* s = DrawTarget;
    if (!w || !s) {
        // The request is dropped here, not kept for a later call.
        RedrawDataSets = 0;
        return;
    }
    const Grid2& grid = w->grid;
    bool previousDrawn = false;
    int16_t lineWidth = 0, symbol = 0, colour = 0, smoothing = 0;
    int lastWidth = -1;
    plat::Color lineColour = 0;
    int16_t lineColourIndex = -1;
    for (int i = 1; i < grid.Rows(); ++i) {
        // The flag is cleared for each row and set again at the end of the loop. A row that is
        // blank or out of range therefore breaks the line, and the next accepted point starts
        // afresh.
        const bool wasDrawn = previousDrawn;
        previousDrawn = false;
        const std::string& xText = grid.Text(i, 0);
        if (xText.empty())
            continue;
        const double x = Library::ParseNumber(xText), y = Library::ParseNumber(grid.Text(i, 1));
        ReadCurveStyle(i, lineWidth, symbol, colour, smoothing);
        const double mode = LeadingNumber(grid.Text(i, 2));
        if (!Accepted(x, y))
            continue;
        const double px = ScaleX(x), py = ScaleY(y);
        if (lineWidth != 0) {
            // The pen is placed without a line at the start of a set, after a row that was not
            // drawn and after a break.
            if (mode == 0 || !wasDrawn || mode == 3) {
                s->PSet(px, py, s->ForeColor);
            } else if (mode != 2) {
                // Screen widths are too thin on paper, so a width of 3 is printed as 11.
                const int width = PrintingPlot && lineWidth >= 1 ? PrinterWidth(lineWidth) : lineWidth;
                if (width != lastWidth) {
                    s->SetDrawWidth(width);
                    lastWidth = width;
                }
                // The colour is looked up again just when the index changes, not for each segment.
                if (colour != lineColourIndex) {
                    lineColour = CurveColour(colour);
                    lineColourIndex = colour;
                }
                s->LineTo(px, py, lineColour);
            }
        }
        if (symbol != 0) {
            TrySymbol(symbol, px, py, colour, *s);
            if (lineWidth != 0) {
                // The next LineTo starts from this position, which the symbol may have changed.
                s->CurrentX = px;
                s->CurrentY = py;
            }
        }
        previousDrawn = true;
    }
    RedrawDataSets = 0;
}

} // namespace praxol::Graphics
