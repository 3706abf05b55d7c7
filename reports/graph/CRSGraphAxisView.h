#pragma once
// The drawing of one axis of a report graph: the scale (ends, first tick,
// major and minor step) chosen for the room it has, values to pixels and
// back on linear and logarithmic axes, the tick labels, the axis line,
// ticks, title and grid, and the value readouts of the two crosshair
// cursors. Curve, overlay and surface views plotted against the axis share
// the view.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/draw/DC.h"
#include "platform/window/Window.h"
#include "reports/CRSGraphAxisData.h"
#include "reports/graph/GraphDrawTools.h"

class CRSGraphAxisView {
public:
    static constexpr int NoY = -99;
    // Upper bound of the ticks walked along one axis (a scale of NaN or
    // infinite ends would not end otherwise).
    static constexpr int MaxTickWalk = 100000;

    explicit CRSGraphAxisView(CRSGraphAxisData& axis);

    CRSGraphAxisData& Axis() const { return m_axis; }
    uint8_t Side() const { return m_axis.m_side; }
    int32_t Key() const { return m_axis.m_key; }
    bool IsLinear() const { return m_axis.m_linear != 0; }
    bool IsDepth() const { return m_axis.m_side >= 4; }

    // Measures title, labels and tick length; answers in first whether
    // title height, label thickness or tick length changed, in second
    // whether an overhang changed.
    std::pair<bool, bool> Measure(plat::DC& dc, int plotWidth, int plotHeight);
    void SetPlotRect(int left, int bottom, int right, int top, bool keepScale);
    void AutoScale(int tickBudget);
    int SetScale(double major, double minor, double low, double high);
    void EffectiveRange(double& low, double& high) const;
    void SetDataRange(double low, double high);

    // The value is in log units on logarithmic axes.
    int ValueToPixel(double value) const;
    // Data units (10 to the power on logarithmic axes).
    double PixelToValue(int pixel) const;
    bool ValueToPixelChecked(double value, int& pixel) const;
    int DepthX(double value) const;
    int DepthY(double value) const;

    void Draw(plat::DC& dc) { Draw(dc, -1); }
    void Draw(plat::DC& dc, int panelIndex);
    void DrawAt(plat::DC& dc, int yBottom, int yTop, bool drawAxis, int panelIndex);
    void DrawGrid(plat::DC& dc, int yBottom = NoY, int yTop = NoY);
    // Shows or hides cursor i's value readout; the window is invalidated
    // where the readout was and where it goes.
    void ShowReadout(plat::Window* window, int cursor, bool show, int x, int y);

    // Calls the action with every tick value from start to end.
    void WalkTicks(double start, double end, double step, const std::function<void(double)>& action) const;

    // --- results ---------------------------------------------------------
    double ScaleMin() const { return m_scaleMin; }
    double ScaleMax() const { return m_scaleMax; }
    double LogMin() const { return m_logMin; }
    double LogMax() const { return m_logMax; }
    // The scale ends in the units ValueToPixel takes.
    double PlotMin() const { return IsLinear() ? m_scaleMin : m_logMin; }
    double PlotMax() const { return IsLinear() ? m_scaleMax : m_logMax; }
    double FirstTick() const { return m_firstTick; }
    double MajorStep() const { return m_majorStep; }
    double MinorStep() const { return m_minorStep; }
    bool ExponentLabels() const { return m_exponentLabels != 0; }
    bool MantissaLabels() const { return m_mantissaLabels != 0; }
    int TitleHeight() const { return m_titleHeight; }
    int LabelThickness() const { return m_labelThickness; }
    void SetLabelThickness(int t) { m_labelThickness = t; }
    int TickLength() const { return m_tickLength; }
    int OverhangLow() const { return m_overhangLow; }
    int OverhangHigh() const { return m_overhangHigh; }
    int Thickness() const { return m_tickLength + m_labelThickness + int(1.5 * m_titleHeight); }
    int Offset() const { return m_offset; }
    void SetOffset(int offset) { m_offset = offset; }
    int DepthDx() const { return m_depthDx; }
    int DepthDy() const { return m_depthDy; }
    const SGraphRect& PlotRect() const { return m_plot; }
    bool IsPlaced() const { return m_placed != 0; }
    bool ReadoutShown(int cursor) const { return m_readoutShown[cursor & 1] != 0; }
    bool ReadoutWanted(int cursor) const { return m_readoutWanted[cursor & 1] != 0; }
    const std::u16string& ReadoutText(int cursor) const { return m_readoutText[cursor & 1]; }
    const plat::Rect& ReadoutRect(int cursor) const { return m_readoutRect[cursor & 1]; }

    // Label box of a tick label (mantissa and superscript exponent).
    static plat::Size LabelExtent(plat::DC& dc, const std::u16string& text, const std::u16string& exponent);
    static void DrawLabel(plat::DC& dc, int x, int y, int alignment, const std::u16string& text,
                          const std::u16string& exponent);

private:
    void DrawTitle(plat::DC& dc, int panelIndex, int bottom, int top);
    void DrawAxisLine(plat::DC& dc, int bottom, int top);
    void DrawReadouts(plat::DC& dc);
    void Label(double value, std::u16string& text, std::u16string& exponent) const;

    CRSGraphAxisData& m_axis;
    double m_scaleMin = 0, m_scaleMax = 1;
    double m_logMin = 0, m_logMax = 0;
    uint8_t m_exponentLabels = 0;
    uint8_t m_mantissaLabels = 1;
    double m_firstTick = 0;
    double m_majorStep = 0, m_minorStep = 0;
    int m_titleHeight = 0;
    int m_labelThickness = 0;
    int m_tickLength = 0;
    int m_overhangLow = 0, m_overhangHigh = 0;
    uint8_t m_placed = 0;
    SGraphRect m_plot;
    int m_offset = 0;
    int m_depthDx = 0, m_depthDy = 0;
    std::array<std::u16string, 2> m_readoutText;
    std::array<std::u16string, 2> m_readoutExponent;
    std::array<uint8_t, 2> m_readoutShown{0, 0};
    std::array<uint8_t, 2> m_readoutWanted{0, 0};
    std::array<plat::Rect, 2> m_readoutRect{};
};

// The rounding of scale ends to steps (values on a step stay).
double GraphRoundDown(double v, double step);
double GraphRoundUp(double v, double step);
double GraphLogRoundDown(double v, double step);
double GraphLogRoundUp(double v, double step);
