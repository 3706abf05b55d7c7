// The frame of a plot: the coordinate transform, the scales of the window
// (or the printer page) and of `Graph`, the axes with their ticks, tick
// labels and grid lines, and the axis titles.
#include <algorithm>
#include <cmath>
#include <functional>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/State.h"
#include "platform/os/Text.h"

namespace praxol::Graphics {

plat::Surface* DrawTarget = nullptr;

namespace {

plat::Surface* g_printer = nullptr;
int16_t g_orientation = 1;

constexpr plat::Color kMajorGrid = plat::Rgb(0x77, 0x77, 0x77);
constexpr plat::Color kMinorGrid = plat::Rgb(0xAA, 0xAA, 0xAA);
constexpr plat::Color kWhite = plat::Rgb(255, 255, 255);
// Tick loops stop after this many steps (a damaged step cannot make them endless).
constexpr int kMaxTicks = 10000;

size_t Slot() { return static_cast<size_t>(CurrentPlot); }

bool HasPlot() { return CurrentPlot >= 1 && CurrentPlot <= MaxPlots; }

GraphForm* Window() { return HasPlot() ? PlotWindow(CurrentPlot) : nullptr; }

bool OnScreen() { return !PrintingPlot && !CopyingPlot; }

std::u16string U(const std::string& s) { return plat::Utf8ToUtf16(s); }

double Clamp14(double v) { return std::abs(v) > 1e14 ? std::copysign(1e14, v) : v; }

bool Near(double a, double b) { return std::abs(a - b) <= 1e-12; }

// The surface of the tick marks and grid lines.
plat::Surface* SegmentTarget()
{
    if (OnScreen())
        if (GraphForm* w = Window())
            return &w->graph;
    return DrawTarget;
}

void PrintAt(plat::Surface& s, double x, double y, const std::string& text)
{
    s.CurrentX = x;
    s.CurrentY = y;
    s.Print(U(text));
}

// One axis: its frame range, step and log flag; `marks` draws the tick at
// a plot coordinate with a length and a kind on both edges, `label` writes
// the label of a value at a plot coordinate.
struct Axis {
    double min = 0, max = 0, step = 0;
    int16_t log = 0;
    double tick = 0;
    std::function<double(double)> scale;
    std::function<void(double at, double length, int16_t kind)> marks;
    std::function<void(double value, double at)> label;
};

void DrawAxis(const Axis& a)
{
    double lo = a.min, hi = a.max, step = a.step;
    NiceAxisRange(lo, hi, step, a.log);
    const double start = lo;
    if (a.log == 0) {
        if (!(a.step > 0) || !std::isfinite(start))
            return;
        const double minor = MinorTickStep(a.step);
        int n = 0;
        for (double v = start; v <= a.max + 1e-12 && n < kMaxTicks; v += a.step, ++n) {
            if (a.min <= v && v <= a.max + 1e-12) {
                if (std::abs(v) < 1e-10 && std::abs(a.step) > 1e-5)
                    v = 0;
                a.marks(v, a.tick, 1);
                a.label(v, v);
            }
            if (!(minor > 0))
                continue;
            const double end = v + a.step;
            int k = 0;
            for (double m = v; m <= end && k < kMaxTicks; m += minor, ++k)
                if (a.min <= m && m <= a.max)
                    a.marks(m, a.tick / 2, 2);
        }
        return;
    }
    const double last = Log10(a.max) + 1e-12;
    int n = 0;
    for (double e = Log10(start); e <= last && n < kMaxTicks; e += 1, ++n) {
        double v = std::pow(10.0, e);
        if (a.min <= v && v <= a.max + 1e-12) {
            a.marks(e, a.tick, 1);
            a.label(v, e);
        }
        // Minor ticks at 1, 2, 3 ... times the decade, up to the next one.
        int k = 0;
        while (std::pow(10.0, e + 1) >= v && k++ < 100) {
            if (a.min <= v && v <= a.max)
                a.marks(a.scale(v), a.tick / 2, 2);
            v += std::pow(10.0, std::floor(std::pow(10.0, std::floor(e + 1)) > v ? e : e + 1));
        }
    }
}

// The decimals of a number text ("10.0": 1; "100.": 0; none without a
// decimal separator or in the exponent form).
size_t Decimals(const std::string& text)
{
    const size_t point = text.find_first_of(".,");
    return point == std::string::npos || text.find('E') != std::string::npos ? 0 : text.size() - point - 1;
}

// A tick label. The labels of a linear axis share one number of decimals
// (those its widest value takes at the axis's digits, or more when the step
// needs them), so that one axis does not mix "0.000", "8.00" and "10.0"; a
// whole number has no trailing decimal separator ("100", not "100.").
std::string TickText(double value, int16_t digits, const Axis& a)
{
    std::string t;
    if (a.log == 0 && digits >= 0 && digits < 255) {
        const std::string widest = Library::FormatNumber(std::max(std::fabs(a.min), std::fabs(a.max)), digits);
        if (!widest.empty() && widest.find('E') == std::string::npos) {
            // The step's decimals without its trailing zeros ("0.250": 2; "100.": 0).
            std::string step = Library::FormatNumber(a.step, digits);
            if (step.find_first_of(".,") != std::string::npos)
                while (!step.empty() && step.back() == '0')
                    step.pop_back();
            const size_t decimals = std::min<size_t>(std::max(Decimals(widest), Decimals(step)), 15);
            t = Library::FormatNumber(value, static_cast<int16_t>(256 + decimals));
        }
    }
    if (t.empty())
        t = Library::FormatNumber(value, digits);
    if (!t.empty() && (t.back() == '.' || t.back() == ','))
        t.pop_back();
    return t;
}

void DrawXAxis(plat::Surface& s, double digitHeight)
{
    const size_t p = Slot();
    const double bottom = ScaleY(FrameYMin), top = ScaleY(FrameYMax);
    Axis a{FrameXMin, FrameXMax, PlotXStep[p], PlotXLog[p], FrameHeight / 25, ScaleX, {}, {}};
    if (PrintingPlot)
        a.tick /= 1.5;
    a.marks = [&](double at, double length, int16_t kind) {
        DrawSegment(at, bottom, at, bottom + length, kind);
        DrawSegment(at, top, at, top - length, 0);
    };
    // Centred under the tick, an eighth (linear) or a twelfth (logarithmic) of a digit below the frame.
    const double gap = digitHeight / (PlotXLog[p] ? 12 : 8);
    a.label = [&](double value, double at) {
        const std::string t = TickText(value, PlotXDigits[p], a);
        PrintAt(s, at - s.TextWidth(U(t)) / 2, bottom - gap, t);
    };
    DrawAxis(a);
}

void DrawYAxis(plat::Surface& s, double digitHeight)
{
    const size_t p = Slot();
    const double left = ScaleX(FrameXMin), right = ScaleX(FrameXMax);
    Axis a{FrameYMin, FrameYMax, PlotYStep[p], PlotYLog[p], FrameWidth / 50, ScaleY, {}, {}};
    a.marks = [&](double at, double length, int16_t kind) {
        DrawSegment(left, at, left + length, at, kind);
        DrawSegment(right, at, right - length, at, 0);
    };
    // Right-aligned left of the frame with a blank as gap, half a digit above the tick.
    a.label = [&](double value, double at) {
        const std::string t = TickText(value, PlotYDigits[p], a);
        PrintAt(s, left - s.TextWidth(U(t + " ")), at + digitHeight / 2, t);
        if (PlotYLog[p] != 0)
            WidestYLabel = std::max(WidestYLabel, s.TextWidth(U(t)));
    };
    DrawAxis(a);
}

// The title holders of the window: made on the first draw, refreshed from
// the plot's titles unless printing.
void TitleHolders()
{
    const size_t p = Slot();
    GraphForm* w = Window();
    if (PlotAxisLabelCount[p] == 0) {
        PlotAxisLabelCount[p] = 2;
        if (w && w->axisLabel.size() < 3)
            w->axisLabel.resize(3);
        if (PlotTitleFontSize[p] < 1)
            PlotTitleFontSize[p] = 8;
        if (PlotScaleFontSize[p] < 1)
            PlotScaleFontSize[p] = 8;
        if (w)
            for (size_t k = 1; k <= 2; ++k) {
                w->axisLabel[k].visible = false;
                w->axisLabel[k].transparent = true;
            }
    }
    if (!PrintingPlot && w && w->axisLabel.size() >= 3) {
        w->axisLabel[1].caption = PlotXTitle[p];
        w->axisLabel[2].caption = PlotYTitle[p];
        w->axisLabel[1].fontSize = w->axisLabel[2].fontSize = PlotTitleFontSize[p];
    }
}

void DrawTitles(plat::Surface& s)
{
    const size_t p = Slot();
    GraphForm* w = Window();
    AxisTitleLabel x, y;
    x.fontSize = y.fontSize = PlotTitleFontSize[p];
    if (w && w->axisLabel.size() >= 3) {
        x = w->axisLabel[1];
        y = w->axisLabel[2];
    }
    const bool big = PrintingPlot || CopyingPlot;
    const double k = big ? 1.5 : 1;
    const int16_t weight = big ? 1 : 0;
    s.SetFontName(u"Arial");
    s.SetFontSize(x.fontSize * k);
    s.SetFontBold(weight == 1);
    // The x title, centred under the frame.
    s.CurrentX = ScaleX(FrameXMin) + FrameWidth / 2 - s.TextWidth(U(PlotXTitle[p])) / 2;
    s.CurrentY = ScaleY(FrameYMin) - FrameHeight / 12;
    if (PrintingPlot)
        PrintedPlotBottom = -s.ToTwipsY(s.ScaleTop() - s.CurrentY);
    DrawRichText(x.caption, x.fontSize * k, 0, 1, weight);
    // The y title, written upward left of the frame.
    double left = ScaleX(FrameXMin) - FrameWidth / 6;
    if (big) {
        left = ScaleX(FrameXMin) - FrameWidth / 9;
        const double clear = ScaleX(FrameXMin) - WidestYLabel - 2 * s.TextWidth(u"M");
        if (clear < left)
            left = clear;
        if (left < s.ScaleLeft())
            left = s.ScaleLeft();
    }
    const double wt = s.ToTwipsX(FrameWidth), ht = s.ToTwipsY(FrameHeight);
    const double f = ht != 0 && FrameWidth != 0 ? std::abs((FrameHeight / FrameWidth) * wt / ht) : 0;
    s.CurrentX = left;
    s.CurrentY = ScaleY(FrameYMin) + FrameHeight / 2 - (s.TextWidth(U(PlotYTitle[p])) / 2) * f;
    DrawRichText(y.caption, y.fontSize * k, 90, 1, weight);
}

} // namespace

void SetPlotPrinter(plat::Surface* page, int16_t orientation)
{
    g_printer = page;
    g_orientation = orientation;
}

plat::Surface* PlotPrinter() { return g_printer; }

double ScaleX(double v) { return HasPlot() && PlotXLog[Slot()] != 0 ? Log10(v) : v; }

double ScaleY(double v) { return HasPlot() && PlotYLog[Slot()] != 0 ? Log10(v) : v; }

void RedrawPlot(int16_t& result)
{
    result = 0;
    if (!HasPlot()) {
        result = 1;
        return;
    }
    GraphForm* w = Window();
    plat::Surface* target = PrintingPlot ? g_printer : (w ? &w->surface : nullptr);
    if (!target) {
        result = 1;
        return;
    }
    DrawTarget = target;
    const size_t p = Slot();
    PlotYMin[p] = Clamp14(PlotYMin[p]);
    PlotYMax[p] = Clamp14(PlotYMax[p]);
    PlotXMin[p] = Clamp14(PlotXMin[p]);
    PlotXMax[p] = Clamp14(PlotXMax[p]);
    FrameXMin = PlotXMin[p];
    FrameXMax = PlotXMax[p];
    FrameYMin = PlotYMin[p];
    FrameYMax = PlotYMax[p];
    FrameWidth = ScaleX(FrameXMax) - ScaleX(FrameXMin);
    FrameHeight = ScaleY(FrameYMax) - ScaleY(FrameYMin);
    if (FrameWidth == 0 || FrameHeight == 0 || !std::isfinite(FrameWidth) || !std::isfinite(FrameHeight)) {
        result = 1;
        return;
    }
    SymbolUnitX = FrameWidth / 96;
    SymbolUnitY = FrameHeight / 60;
    const double sx0 = ScaleX(FrameXMin), sx1 = ScaleX(FrameXMax);
    const double sy0 = ScaleY(FrameYMin), sy1 = ScaleY(FrameYMax);
    const double W = FrameWidth, H = FrameHeight;
    plat::Surface& s = *DrawTarget;
    if (PrintingPlot) {
        s.SetDrawWidth(4);
        if (g_orientation != 2)
            s.Scale(sx0 - W / 5, sy1 + H, sx1 + W / 10, sy0 - H / 5);
        else
            s.Scale(sx0 - W / 5, sy1 - H / 2, sx1 + W / 10, sy0 - H);
        s.SetScaleTop(sy1 + H / 3.5);
        s.SetScaleHeight(-std::abs(s.ScaleHeight()));
    } else {
        s.Scale(sx0 - W / 5, sy1 + H / 10, sx1 + W / 10, sy0 - H / 5);
        s.Cls();
    }
    if (w) {
        w->graph.SetShown(OnScreen());
        if (OnScreen()) {
            w->graph.Place(sx0, sy1, std::abs(sx1 - sx0), std::abs(sy0 - sy1));
            w->graph.Scale(sx0, sy1, sx1, sy0);
            w->graph.Cls();
        }
    }
    DrawAxes();
}

void DrawSegment(double x1, double y1, double x2, double y2, int16_t kind)
{
    if (!HasPlot())
        return;
    const double sx0 = ScaleX(FrameXMin), sx1 = ScaleX(FrameXMax);
    const double sy0 = ScaleY(FrameYMin), sy1 = ScaleY(FrameYMax);
    if ((Near(x1, sx0) && Near(x2, sx0)) || (Near(x1, sx1) && Near(x2, sx1)) || (Near(y1, sy0) && Near(y2, sy0)) ||
        (Near(y1, sy1) && Near(y2, sy1)))
        return;
    if (RedrawDataSets == 2)
        return;
    plat::Surface* s = SegmentTarget();
    if (!s)
        return;
    const size_t p = Slot();
    const int width = s->DrawWidth();
    auto gridLine = [&](double gx1, double gy1, double gx2, double gy2, plat::Color colour) {
        const bool thin = !OnScreen() && colour == kMinorGrid;
        if (thin)
            s->SetDrawWidth(2);
        s->Line(gx1, gy1, gx2, gy2, colour);
        if (thin)
            s->SetDrawWidth(width);
    };
    // The grid line through a tick: darker at a major tick and at a minor
    // tick on the last major one, lighter at the other minor ticks.
    auto grid = [&](bool wanted, double at, double& last, double gx1, double gy1, double gx2, double gy2) {
        if (!wanted || kind < 1)
            return;
        plat::Color colour = kMajorGrid;
        if (kind == 2 && std::abs(at - last) > 1e-13)
            colour = kMinorGrid;
        if (kind == 1)
            last = at;
        gridLine(gx1, gy1, gx2, gy2, colour);
    };
    grid(PlotXGrid[p] != 0 && x1 == x2, x1, LastGridX, x1, sy0, x2, sy1);
    grid(PlotYGrid[p] != 0 && y1 == y2, y1, LastGridY, sx0, y1, sx1, y2);
    s->Line(x1, y1, x2, y2, s->ForeColor);
}

void DrawAxes()
{
    if (!HasPlot())
        return;
    WidestYLabel = 0;
    DrawLabels();
    GraphForm* w = Window();
    DrawTarget = PrintingPlot ? g_printer : (w ? &w->surface : nullptr);
    if (!DrawTarget)
        return;
    plat::Surface& s = *DrawTarget;
    const size_t p = Slot();
    s.SetDrawWidth(1);
    if (!OnScreen()) {
        if (PrintingPlot)
            s.SetDrawWidth(4);
        const double L = s.ScaleLeft(), T = s.ScaleTop(), W = s.ScaleWidth(), H = s.ScaleHeight();
        s.FilledBox(L, T, ScaleX(FrameXMin), T + H, kWhite);
        s.FilledBox(L + W, T, ScaleX(FrameXMax), T + H, kWhite);
        s.FilledBox(L, T, L + W, ScaleY(FrameYMax), kWhite);
        s.FilledBox(L, T + H, L + W, ScaleY(FrameYMin), kWhite);
        if (CopyingPlot) {
            s.FilledBox(L + 20 * W, T, ScaleX(FrameXMax), T + H, kWhite);
            s.FilledBox(L, T + 20 * H, L + W, ScaleY(FrameYMin), kWhite);
        }
        s.Box(ScaleX(FrameXMin), ScaleY(FrameYMin), ScaleX(FrameXMax), ScaleY(FrameYMax), s.ForeColor);
    } else if (w) {
        w->graph.SetDrawWidth(1);
    }
    const double digitHeight = std::abs(s.TextHeight(u"0"));
    TitleHolders();
    s.SetFontName(u"Arial");
    s.SetFontBold(false);
    s.SetFontSize(PrintingPlot ? PlotScaleFontSize[p] * 1.3 : PlotScaleFontSize[p]);
    DrawXAxis(s, digitHeight);
    DrawYAxis(s, digitHeight);
    DrawTitles(s);
    if (OnScreen() && w)
        DrawTarget = &w->graph;
}

} // namespace praxol::Graphics
