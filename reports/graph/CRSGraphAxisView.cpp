/*
 * Scales one graph axis, converts between values and pixels, and draws its line, ticks, labels,
 * title, grid and cursor readouts. AutoScale takes the range from EffectiveRange and tries ever
 * finer steps through SetScale, which sets the scale ends and the first tick that WalkTicks and
 * the drawing then use. Layout and scale depend on each other: Measure sizes the labels of the
 * current ticks, SetPlotRect turns those sizes into a tick budget and scales again, and Measure
 * reports changed sizes so that its caller can react. On a logarithmic axis WalkTicks deals in
 * real values, while ValueToPixel, DepthX and DepthY expect their log10.
 */
#include "reports/graph/CRSGraphAxisView.h"

#include <algorithm>
#include <cmath>

#include "reports/graph/GraphNumberFormat.h"

namespace {

const double kNiceMantissas[3] = {1, 2, 5};
// Pixels are rounded with this offset (not 0.5) as the graphs always were.
const double kPixelRounding = 0.50112341232;

// A step is kNiceMantissas[u] times ten to the power e: e = -1 with u = 1 means 0.2.
struct SScaleStep {
    int e;
    int u;
};

// Gives the next finer step. Linear steps run 10, 5, 2, 1, 0.5 and so on. Logarithmic steps from
// 100 upwards drop a whole power of ten at once, so 1000 goes to 100 and then 10, and only below
// that come 5, 2 and 1.
SScaleStep AxisStepDown(SScaleStep s, bool logarithmic)
{
    if (logarithmic && s.e > 1)
        return {s.e - 1, 0};
    if (s.u > 0)
        return {s.e, s.u - 1};
    return {s.e - 1, 2};
}

double AxisStepValue(SScaleStep s) { return kNiceMantissas[s.u] * std::pow(10.0, s.e); }

} // namespace

// The quotient is nudged by one part in 10^8 so that rounding error does not cost a whole step.
// 0.3 / 0.1 gives 2.9999999999999996, which a bare floor would take down to 0.2; nudged, it stays
// at 0.3. For negative values the nudge goes towards zero, which is again upwards.
double GraphRoundDown(double v, double step)
{
    const double q = v / step;
    return v > 0 ? std::floor(q * 1.00000001) * step : std::floor(q * 0.99999999) * step;
}

// The nudge works the other way round here: a quotient of 3.0000000000000004 shrinks to about
// 2.99999997 and rounds up to 3, not 4.
double GraphRoundUp(double v, double step)
{
    const double q = v / step;
    return v > 0 ? std::ceil(q * 0.99999999) * step : std::ceil(q * 1.00000001) * step;
}

// Rounds the mantissa within its power of ten; v must be positive. With v = 350 the mantissa is
// 3.5: step 2 gives 200, while step 5 rounds it to 0 and so falls back to the bare power, 100.
double GraphLogRoundDown(double v, double step)
{
    const double l = std::log10(v);
    const double e = std::floor(l);
    const double m = std::pow(10.0, l - e);
    const double r = std::floor(m / step * (m <= 0 ? 0.99999999 : 1.00000001)) * step;
    return r < 1 ? std::pow(10.0, e) : r * std::pow(10.0, e);
}

double GraphLogRoundUp(double v, double step)
{
    const double l = std::log10(v);
    const double e = std::floor(l);
    const double m = std::pow(10.0, l - e);
    // An exact power of ten is already round. Without this test 100 with step 2 would go up to
    // 200.
    if (m == 1)
        return std::pow(10.0, e);
    const double r = std::ceil(m / step * (m <= 0 ? 1.00000001 : 0.99999999)) * step;
    return r * std::pow(10.0, e);
}

CRSGraphAxisView::CRSGraphAxisView(CRSGraphAxisData& axis) : m_axis(axis) {}

void CRSGraphAxisView::WalkTicks(double start, double end, double step, const std::function<void(double)>& action) const
{
    // Written as a negation, the test turns away a NaN step as well as zero and negative ones.
    if (!(step > 0) || !std::isfinite(start) || !std::isfinite(end))
        return;
    // The slight stretch keeps a tick that lies on a positive end: with an end of 140, the tick at
    // 140 still passes the strict comparison.
    const double limit = end * 1.00000001;
    if (IsLinear()) {
        start = GraphRoundUp(start, step);
        for (int i = 0; i < MaxTickWalk; ++i) {
            // Multiplying from the start, instead of adding the step again and again, keeps
            // rounding errors from piling up along the axis.
            const double v = start + i * step;
            if (!(v < limit))
                break;
            action(v);
        }
        return;
    }
    if (!(start > 0))
        return;
    // A start equal to m_firstTick is taken as it is, since SetScale has already settled it.
    if (start != m_firstTick)
        start = GraphLogRoundUp(start, step);
    double l = std::log10(start);
    double e = std::floor(l);
    double m = std::pow(10.0, l - e);
    // For a step of 10 or more, d is the number of powers of ten per tick: step 100 gives 1, 100,
    // 10000. Smaller steps move the mantissa instead.
    const double d = std::floor(std::log10(step));
    double v = start;
    for (int i = 0; i < MaxTickWalk && v < limit; ++i) {
        action(v);
        if (d >= 1)
            e += d;
        else {
            // Going back to 0 puts the ticks on multiples of the step after the leading 1. Step 2
            // gives 1, 2, 4, 6, 8, 10 rather than 1, 3, 5, and step 5 gives 1, 5, 10.
            if (m < step * 0.5 + 1 && step > 1.1)
                m = 0;
            m += step;
            // Half a step of slack lets rounding errors still carry over to the next power of ten.
            if (m > 10 - step * 0.5) {
                m = 1;
                e += 1;
            }
        }
        v = m * std::pow(10.0, e);
    }
}

void CRSGraphAxisView::EffectiveRange(double& low, double& high) const
{
    low = m_axis.m_autoMin ? m_axis.m_dataMin : m_axis.m_min;
    high = m_axis.m_autoMax ? m_axis.m_dataMax : m_axis.m_max;
    // A logarithm needs positive ends, so zero and negative ones are lifted to 1e-30.
    if (!IsLinear()) {
        low = std::max(low, 1e-30);
        high = std::max(high, 1e-30);
    }
    // A minimum above the maximum collapses to the minimum and is then widened below: 10 and 5
    // become 10 and 10, then 9.999995 and 10.000005. AutoScale takes the logarithm of the span, so
    // it must not be zero.
    high = std::max(low, high);
    if (low == 0 && high == 0)
        high = 1;
    const double tolerance = (std::fabs(high) + std::fabs(low)) * 1e-6 * 0.5;
    if (high - low < tolerance) {
        low -= tolerance / 2;
        high += tolerance / 2;
    }
}

void CRSGraphAxisView::SetDataRange(double low, double high)
{
    const double w = m_axis.m_minSpan;
    const double m = m_axis.m_min;
    const double c = (low + high) / 2;
    const double a = c - w / 2, b = c + w / 2;
    // The range is widened about its centre to m_minSpan, but the low end moves only if it does
    // not pass m_min. With a span of 10 and m_min = 0, data from 4 to 6 becomes 0 to 10.
    if (a < low && m <= a)
        low = a;
    if (b > high)
        high = b;
    // When the low end could not move, the part that would lie below m_min is added at the top.
    // Data from 1 to 3 under the same settings first gets the high end 7, then 10.
    if (high - low < w && a < m)
        high += m - a;
    m_axis.m_dataMin = low;
    m_axis.m_dataMax = high;
}

int CRSGraphAxisView::SetScale(double major, double minor, double low, double high)
{
    // A step that has underflowed to zero cannot be walked; the count returned exceeds any budget
    // AutoScale uses, as that is capped at 15.
    if (!(major > 0)) {
        m_scaleMin = low;
        m_scaleMax = high;
        return 30000;
    }
    if (IsLinear()) {
        // Automatic ends move outwards to the minor step, given ends stay exact. With minor step
        // 5, data from 3 to 137 gets the scale 0 to 140; a given minimum of 3 stays 3, and with
        // major step 20 the first tick is then 20.
        m_scaleMin = m_axis.m_autoMin ? GraphRoundDown(low, minor) : low;
        m_scaleMax = m_axis.m_autoMax ? GraphRoundUp(high, minor) : high;
        m_firstTick = m_axis.m_autoMin ? m_scaleMin : GraphRoundUp(m_scaleMin, major);
    } else {
        m_scaleMin = m_axis.m_autoMin ? GraphLogRoundDown(low, minor) : low;
        m_scaleMax = m_axis.m_autoMax ? GraphLogRoundUp(high, minor) : high;
        m_logMin = std::log10(m_scaleMin);
        m_logMax = std::log10(m_scaleMax);
        if (major <= 10 || !m_axis.m_autoMin)
            m_firstTick = GraphLogRoundUp(m_scaleMin, major);
        else
            m_firstTick = m_scaleMin;
    }
    m_majorStep = major;
    // Zero has no logarithm, so the major step stands in for it.
    auto decade = [major](double v) { return std::floor(std::log10(std::fabs(v != 0 ? v : major))); };
    const double eMax = decade(m_scaleMax), eMin = decade(m_scaleMin);
    // Exponents appear once either end leaves the powers -5 to 8: a scale from 0 to 2e9 has them,
    // one up to 5e8 does not.
    m_exponentLabels = (eMax < -5 || eMax > 8 || eMin < -5 || eMin > 8) ? 1 : 0;
    // From a major step of 10 the logarithmic ticks move by whole powers of ten, so the mantissa
    // can be left out.
    m_mantissaLabels = (IsLinear() || major < 10) ? 1 : 0;
    int count = 0;
    WalkTicks(m_firstTick, m_scaleMax, major, [&count](double) { ++count; });
    // A linear axis reports one more than it walked: 0 to 140 in steps of 20 has 8 ticks and gives
    // 9.
    return IsLinear() ? count + 1 : count;
}

// Starts from a coarse step and refines it until the next one would exceed the budget. With data
// from 3 to 137 and a budget of 10, the steps 100, 50 and 20 count 3, 4 and 9; step 10 counts 14,
// so 20 is kept, with the scale 0 to 140.
void CRSGraphAxisView::AutoScale(int tickBudget)
{
    const int n = std::min(tickBudget, 15);
    double low = 0, high = 1;
    EffectiveRange(low, high);
    const bool logarithmic = !IsLinear();
    SScaleStep s{0, 0};
    if (!logarithmic) {
        const double l = std::log10(high - low);
        s.e = int(std::floor(l));
        const double m = std::pow(10.0, l - s.e);
        s.u = m < 2 ? 0 : m < 5 ? 1 : 2;
    } else {
        // The first logarithmic step covers the whole range: 0.5 to 3000 touches the powers from
        // -1 to 4, so it starts at 10^5.
        s.e = int(std::ceil(std::log10(high)) - std::floor(std::log10(low)));
        s.u = 0;
    }
    auto minorOf = [logarithmic](SScaleStep st) {
        return AxisStepValue(AxisStepDown(AxisStepDown(st, logarithmic), logarithmic));
    };
    double major = AxisStepValue(s);
    double minor = minorOf(s);
    int count = SetScale(major, minor, low, high);
    // Each step down makes the ticks denser; a few hundred steps reach the
    // smallest doubles, so the loop ends even for degenerate ranges.
    for (int guard = 0; major > 0 && guard < 700; ++guard) {
        s = AxisStepDown(s, logarithmic);
        const double newMajor = AxisStepValue(s);
        const double newMinor = minorOf(s);
        const int newCount = SetScale(newMajor, newMinor, low, high);
        // A finer step is refused only once the current one counts at least 2, so a budget of zero
        // does not leave the axis nearly bare.
        if (count >= 2 && newCount > n) {
            // The trial has already overwritten the scale members, so the accepted step is set
            // again.
            SetScale(major, minor, low, high);
            break;
        }
        major = newMajor;
        minor = newMinor;
        count = newCount;
    }
    m_minorStep = minor;
}

void CRSGraphAxisView::SetPlotRect(int left, int bottom, int right, int top, bool keepScale)
{
    m_plot = {left, bottom, right, top};
    // From now on Measure no longer makes a provisional scale of its own.
    m_placed = 1;
    if (keepScale)
        return;
    const int larger = std::max(m_overhangLow, m_overhangHigh);
    int budget = 25;
    switch (Side()) {
    case 0:
    case 1:
        if (larger > 0)
            budget = (right - left) / (4 * larger);
        if (!IsLinear())
            budget /= 2;
        break;
    case 2:
    case 3:
        // A label a line apart from the next: a graph of a few hundred
        // pixels carries several labels on its y axis, not one or two.
        if (m_overhangLow + m_overhangHigh > 0)
            budget = ((bottom - top) / (m_overhangLow + m_overhangHigh)) / 2;
        break;
    default:
        if (larger > 0)
            budget = m_depthDy / (4 * larger);
        if (!IsLinear())
            budget /= 2;
        break;
    }
    AutoScale(budget);
}

// On a logarithmic axis the caller passes the log10. Vertical axes run from bottom to top because
// pixel rows count downwards. For a plot from 100 to 500 and a scale from 0 to 140, value 70 lands
// on pixel 300. Depth axes have no pixel span here and use DepthX and DepthY instead.
int CRSGraphAxisView::ValueToPixel(double value) const
{
    double p0 = 0, p1 = 0;
    if (Side() <= 1) {
        p0 = m_plot.left;
        p1 = m_plot.right;
    } else if (Side() <= 3) {
        p0 = m_plot.bottom;
        p1 = m_plot.top;
    }
    double lo = PlotMin(), hi = PlotMax();
    if (m_axis.m_reversed)
        std::swap(lo, hi);
    if (hi == lo)
        return int(std::floor(p0 + kPixelRounding));
    const double p = std::floor((p1 - p0) * (value - lo) / (hi - lo) + p0 + kPixelRounding);
    // Converting a double outside the range of int is undefined, so far-off values are clamped
    // first.
    return int(std::clamp(p, -1e9, 1e9));
}

// Reverses ValueToPixel and also undoes the logarithm, so the result is a real value. An empty
// plot gives the value at its start.
double CRSGraphAxisView::PixelToValue(int pixel) const
{
    double p0 = 0, p1 = 0;
    if (Side() <= 1) {
        p0 = m_plot.left;
        p1 = m_plot.right;
    } else if (Side() <= 3) {
        p0 = m_plot.bottom;
        p1 = m_plot.top;
    }
    double lo = PlotMin(), hi = PlotMax();
    if (m_axis.m_reversed)
        std::swap(lo, hi);
    const double v = p1 == p0 ? lo : lo + (pixel - p0) * (hi - lo) / (p1 - p0);
    return IsLinear() ? v : std::pow(10.0, v);
}

bool CRSGraphAxisView::ValueToPixelChecked(double value, int& pixel) const
{
    pixel = 0;
    // NaN fails both range comparisons and needs its own test. On false the pixel is 0.
    if (value > m_scaleMax || value < m_scaleMin || (!IsLinear() && !(value > 0)) || std::isnan(value))
        return false;
    pixel = ValueToPixel(IsLinear() ? value : std::log10(value));
    return true;
}

// Gives the shift from the plot's lower right corner along the depth axis: halfway through the
// scale it is half of m_depthDx. DepthY is negative because the axis rises.
int CRSGraphAxisView::DepthX(double value) const
{
    const double smin = PlotMin(), smax = PlotMax();
    if (smax == smin)
        return 0;
    const double v = m_axis.m_reversed ? smax - value : value - smin;
    return int(v * m_depthDx / (smax - smin));
}

int CRSGraphAxisView::DepthY(double value) const
{
    const double smin = PlotMin(), smax = PlotMax();
    if (smax == smin)
        return 0;
    const double v = m_axis.m_reversed ? smax - value : value - smin;
    return int(-v * m_depthDy / (smax - smin));
}

void CRSGraphAxisView::Label(double value, std::u16string& text, std::u16string& exponent) const
{
    FormatTickLabel(value, m_majorStep, IsLinear(), ExponentLabels(), MantissaLabels(), text, exponent);
}

plat::Size CRSGraphAxisView::LabelExtent(plat::DC& dc, const std::u16string& text, const std::u16string& exponent)
{
    const plat::Size a = text.empty() ? plat::Size{} : dc.GetTextExtent(text);
    const plat::Size b = exponent.empty() ? plat::Size{} : dc.GetTextExtent(exponent);
    // The exponent is raised by half its height: with both parts 12 high the label takes 18.
    // DrawLabel uses the same formula, and the two must agree or labels will not fit the room
    // measured for them.
    return {a.cx + b.cx, std::max(a.cy + b.cy / 2, b.cy)};
}

void CRSGraphAxisView::DrawLabel(plat::DC& dc, int x, int y, int alignment, const std::u16string& text,
                                 const std::u16string& exponent)
{
    const plat::Size a = text.empty() ? plat::Size{} : dc.GetTextExtent(text);
    const plat::Size b = exponent.empty() ? plat::Size{} : dc.GetTextExtent(exponent);
    const int w = a.cx + b.cx, h = std::max(a.cy + b.cy / 2, b.cy);
    int left = x, top = y;
    // The alignment is the axis side: below, above, left or right of the given point.
    switch (alignment) {
    case 0: left = x - w / 2; top = y; break;
    case 1: left = x - w / 2; top = y - h; break;
    case 2:
    case 4: left = x - w; top = y - h / 2; break;
    default: left = x; top = y - h / 2; break;
    }
    if (!text.empty())
        dc.TextOut(left, top + b.cy / 2, text);
    if (!exponent.empty())
        dc.TextOut(left + a.cx, top, exponent);
}

// The first result tells whether the room beside the axis changed, the second whether the overhang
// beyond its ends did.
std::pair<bool, bool> CRSGraphAxisView::Measure(plat::DC& dc, int plotWidth, int plotHeight)
{
    const int oldTitle = m_titleHeight, oldThickness = m_labelThickness, oldTick = m_tickLength;
    const int oldLow = m_overhangLow, oldHigh = m_overhangHigh;
    if (m_axis.m_title.Text().empty())
        m_titleHeight = 0;
    else {
        CGraphFontScope font(dc, m_axis.m_titleFont);
        m_titleHeight = dc.CalcTextRect(m_axis.m_title.Text(), {0, 0, 0, 0}, plat::Align::NoPrefix).Height();
    }
    if (IsDepth()) {
        m_depthDx = plotWidth / 4;
        m_depthDy = plotHeight / 4;
    } else {
        m_depthDx = 0;
        m_depthDy = 0;
    }
    // Labels can only be measured once there are ticks, so an axis not yet placed gets a
    // provisional scale.
    if (!m_placed)
        AutoScale(25);
    CGraphFontScope font(dc, m_axis.m_numberFont);
    int across = 0, along = 0;
    const bool horizontal = Side() <= 1 || Side() >= 4;
    WalkTicks(m_firstTick, m_scaleMax, m_majorStep, [&](double v) {
        std::u16string text, exponent;
        Label(v, text, exponent);
        const plat::Size e = LabelExtent(dc, text, exponent);
        across = std::max(across, horizontal ? e.cy : e.cx);
        along = std::max(along, horizontal ? e.cx : e.cy);
    });
    m_labelThickness = across;
    // A label centred on the outermost tick sticks out by half its length.
    m_overhangLow = m_overhangHigh = along / 2 + 1;
    m_tickLength = dc.GetTextExtent(u"A").cx;
    return {oldTitle != m_titleHeight || oldThickness != m_labelThickness || oldTick != m_tickLength,
            oldLow != m_overhangLow || oldHigh != m_overhangHigh};
}

void CRSGraphAxisView::DrawTitle(plat::DC& dc, int panelIndex, int bottom, int top)
{
    if (Side() == 4 || m_axis.m_title.Text().empty())
        return;
    const int th15 = int(1.5 * m_titleHeight);
    int x = 0, y = 0;
    const int centreX = ((m_plot.left + m_overhangHigh) + (m_plot.right - m_overhangLow)) / 2;
    switch (Side()) {
    case 0:
        x = centreX;
        y = bottom + m_offset + m_tickLength + m_labelThickness;
        break;
    case 1:
        x = centreX;
        y = top - m_offset - m_tickLength - m_labelThickness - m_titleHeight;
        break;
    case 2:
        x = m_plot.left - th15 - m_offset - m_tickLength - m_labelThickness + 1;
        // Left titles of even panels move 20 pixels outwards, so they do not line up with those of
        // odd panels; a negative index means no shift.
        if (panelIndex >= 0 && panelIndex % 2 == 0)
            x -= 20;
        y = (m_plot.top + m_plot.bottom) / 2;
        break;
    case 3:
        x = m_plot.right + m_offset + m_tickLength + m_labelThickness + th15 - 1;
        y = (m_plot.top + m_plot.bottom) / 2;
        break;
    default:
        x = m_plot.right + m_offset + m_tickLength + m_labelThickness + m_depthDx / 2 + 2 * m_titleHeight - 2;
        y = m_plot.bottom - (m_depthDy + m_labelThickness) / 3;
        break;
    }
    CGraphFontScope font(dc, m_axis.m_titleFont);
    DrawCentredText(dc, x, y, m_axis.m_title.Text());
}

void CRSGraphAxisView::DrawAxisLine(plat::DC& dc, int bottom, int top)
{
    dc.SetPen(plat::Pen{plat::PenStyle::Solid, 1, m_axis.m_color});
    CGraphFontScope font(dc, m_axis.m_numberFont);
    const uint8_t side = Side();
    int lineX = 0, lineY = 0;
    switch (side) {
    case 0: lineY = bottom + m_offset; dc.Line(m_plot.left, lineY, m_plot.right, lineY); break;
    case 1: lineY = top - m_offset; dc.Line(m_plot.left, lineY, m_plot.right, lineY); break;
    case 2: lineX = m_plot.left - m_offset; dc.Line(lineX, bottom, lineX, top); break;
    case 3: lineX = m_plot.right + m_offset; dc.Line(lineX, bottom, lineX, top); break;
    default: break;
    }
    // Draws one tick and leaves its outer end in ex and ey, where the label is attached.
    auto tick = [&](double v, int length, bool label) {
        const int p = ValueToPixel(IsLinear() ? v : std::log10(v));
        int ex = 0, ey = 0;
        switch (side) {
        case 0: dc.Line(p, lineY, p, lineY + length); ex = p; ey = lineY + length; break;
        case 1: dc.Line(p, lineY, p, lineY - length); ex = p; ey = lineY - length; break;
        case 2: dc.Line(lineX, p, lineX - length, p); ex = lineX - length; ey = p; break;
        case 3: dc.Line(lineX, p, lineX + length, p); ex = lineX + length; ey = p; break;
        default: {
            const double lv = IsLinear() ? v : std::log10(v);
            const int x0 = m_plot.right + DepthX(lv), y0 = m_plot.bottom + DepthY(lv);
            dc.Line(x0, y0, x0 + length, y0);
            ex = x0 + length;
            ey = y0;
            break;
        }
        }
        if (label) {
            std::u16string text, exponent;
            Label(v, text, exponent);
            DrawLabel(dc, ex, ey, side, text, exponent);
        }
    };
    WalkTicks(m_firstTick, m_scaleMax, m_majorStep, [&](double v) { tick(v, m_tickLength, true); });
    // Minor ticks start from the scale's low end, not from the first major tick: with a given
    // minimum of 3 and steps of 20 and 5, they include 5, 10 and 15.
    if (m_minorStep > 0) {
        double start = 0;
        if (!IsLinear())
            start = m_scaleMin > 0 ? GraphLogRoundUp(m_scaleMin, m_minorStep) : m_scaleMin;
        else
            start = std::ceil(m_scaleMin / m_minorStep * (m_scaleMin <= 0 ? 1.00000001 : 0.99999999)) * m_minorStep;
        WalkTicks(start, m_scaleMax, m_minorStep, [&](double v) { tick(v, m_tickLength / 2, false); });
    }
    // Readouts come last so that they cover the tick labels beneath them.
    DrawReadouts(dc);
}

void CRSGraphAxisView::Draw(plat::DC& dc, int panelIndex)
{
    if (!m_axis.IsListed())
        return;
    DrawTitle(dc, panelIndex, m_plot.bottom, m_plot.top);
    DrawAxisLine(dc, m_plot.bottom, m_plot.top);
}

void CRSGraphAxisView::DrawAt(plat::DC& dc, int yBottom, int yTop, bool drawAxis, int panelIndex)
{
    if (!m_axis.IsListed())
        return;
    // Only horizontal axes follow the given rows, and they draw their line whatever drawAxis says;
    // NoY means the plot's own edges.
    if (Side() <= 1 && yBottom != NoY) {
        const int bottom = Side() == 0 ? yBottom : m_plot.bottom;
        const int top = Side() == 1 ? yTop : m_plot.top;
        DrawTitle(dc, panelIndex, bottom, top);
        DrawAxisLine(dc, bottom, top);
        return;
    }
    DrawTitle(dc, panelIndex, m_plot.bottom, m_plot.top);
    if (drawAxis)
        DrawAxisLine(dc, m_plot.bottom, m_plot.top);
}

void CRSGraphAxisView::DrawGrid(plat::DC& dc, int yBottom, int yTop)
{
    if (!m_axis.IsListed() || IsDepth())
        return;
    if (Side() <= 1 && yBottom != NoY) {
        // The new rows stay in m_plot after the call and also serve later drawing and readouts.
        m_plot.bottom = yBottom;
        m_plot.top = yTop;
    }
    auto lines = [&](uint8_t mode, double step) {
        if (mode == 0 || !(step > 0))
            return;
        const plat::Pen pen{mode == 2 ? plat::PenStyle::Dot : plat::PenStyle::Solid, 1, m_axis.m_color};
        WalkTicks(m_firstTick, m_scaleMax, step, [&](double v) {
            const int p = ValueToPixel(IsLinear() ? v : std::log10(v));
            dc.Save();
            dc.SetBkTransparent(false);
            dc.SetPen(pen);
            if (Side() <= 1) {
                // Lines on the plot's edges are left out.
                if (p != m_plot.left && p != m_plot.right)
                    dc.Line(p, m_plot.top, p, m_plot.bottom);
            } else if (p != m_plot.bottom && p != m_plot.top)
                dc.Line(m_plot.left, p, m_plot.right, p);
            dc.Restore();
        });
    };
    // Major lines are drawn second and so lie over the minor ones.
    lines(m_axis.m_minorGrid, m_minorStep);
    lines(m_axis.m_majorGrid, m_majorStep);
}

void CRSGraphAxisView::ShowReadout(plat::Window* window, int cursor, bool show, int x, int y)
{
    if (IsDepth())
        return;
    // There are two readouts, picked by the lowest bit of the cursor number.
    const int i = cursor & 1;
    if (!show) {
        // A repaint is needed only if DrawReadouts has really painted the box.
        if (m_readoutShown[i] && window)
            window->Invalidate();
        m_readoutShown[i] = 0;
        m_readoutWanted[i] = 0;
        return;
    }
    const double value = PixelToValue(Side() <= 1 ? x : y);
    // A tenth of the minor step lets the readout resolve finer values than the tick labels.
    FormatTickLabel(value, m_minorStep / 10, IsLinear(), ExponentLabels(), true, m_readoutText[i],
                    m_readoutExponent[i]);
    // No drawing context is at hand here, so a tiny image supplies one for measuring the text.
    plat::Image scratch(1, 1);
    plat::DC dc(scratch);
    CGraphFontScope font(dc, m_axis.m_numberFont);
    const plat::Size e = LabelExtent(dc, m_readoutText[i], m_readoutExponent[i]);
    // The 2 extra pixels leave a margin of one on either side; DrawReadouts starts the text at
    // left + 1 to match.
    const int w = e.cx + 2, h = e.cy + 2;
    plat::Rect box;
    switch (Side()) {
    case 0: {
        const int top = m_plot.bottom + m_offset + m_tickLength;
        box = {x - w / 2, top, x - w / 2 + w, top + h};
        break;
    }
    case 1: {
        const int bottom = m_plot.top - m_offset - m_tickLength;
        box = {x - w / 2, bottom - h, x - w / 2 + w, bottom};
        break;
    }
    case 2: {
        const int right = m_plot.left - m_offset - m_tickLength;
        box = {right - w, y - h / 2, right, y - h / 2 + h};
        break;
    }
    default: {
        const int left = m_plot.right + m_offset + m_tickLength;
        box = {left, y - h / 2, left + w, y - h / 2 + h};
        break;
    }
    }
    m_readoutRect[i] = box;
    // This only requests the readout; DrawReadouts paints it with the axis and then marks it as
    // shown.
    m_readoutWanted[i] = 1;
    if (window)
        window->Invalidate();
}

void CRSGraphAxisView::DrawReadouts(plat::DC& dc)
{
    for (int i = 0; i < 2; ++i) {
        if (!m_readoutWanted[i])
            continue;
        dc.SetPen(plat::Pen{plat::PenStyle::Solid, 1, 0});
        dc.SetBrush(plat::Brush{plat::BrushStyle::Solid, plat::Rgb(255, 255, 128)});
        // The context is still in use after this, so its text colour is put back.
        const plat::Color kept = dc.GetTextColor();
        dc.SetTextColor(0);
        const plat::Rect& r = m_readoutRect[i];
        dc.Rectangle(r);
        DrawLabel(dc, r.left + 1, (r.top + r.bottom) / 2, 3, m_readoutText[i], m_readoutExponent[i]);
        dc.SetTextColor(kept);
        m_readoutShown[i] = 1;
    }
}
