#pragma once
// The drawing of one curve of a report graph: histogram bars, lines
// (straight or smoothed piece by piece), markers, point labels, its legend
// entry and its text block; with the views of its twin and its overlay line.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "numeric/CNumInterpolator.h"
#include "platform/draw/DC.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/graph/CRSGraphAxisView.h"
#include "reports/graph/CRSGraphOverlayView.h"

class CRSGraphCurveView {
public:
    CRSGraphCurveView(CRSGraphCurveData& curve, CRSGraphAxisView* xAxis, CRSGraphAxisView* yAxis);
    ~CRSGraphCurveView();

    void SetClip(const SGraphRect& clip);
    void SetDistinguish(bool on);
    void SetDistinguishShape(uint8_t shape) { m_distinguishShape = shape; }
    void Draw(plat::DC& dc);
    // Measures the entry in the DC's font; answers the listed-twin flag.
    bool MeasureLegendEntry(plat::DC& dc);
    void DrawLegendEntry(plat::DC& dc, int x, int y);
    void WriteText(std::u16string& out) const;

    CRSGraphCurveData& Curve() const { return m_curve; }
    CRSGraphAxisView* XAxis() const { return m_xAxis; }
    CRSGraphAxisView* YAxis() const { return m_yAxis; }
    CRSGraphCurveView* Twin() const { return m_twin.get(); }
    int PointCount() const { return int(m_x.size()); }
    const std::vector<double>& X() const { return m_x; }
    const std::vector<double>& Y() const { return m_y; }
    const SGraphRect& Clip() const { return m_clip; }
    bool Distinguish() const { return m_distinguish != 0; }
    uint8_t DistinguishShape() const { return m_distinguishShape; }
    // The smoothing pieces: first and last point number of each run.
    const std::vector<std::pair<int, int>>& PieceRuns() const { return m_pieceRuns; }
    int LegendWidth() const { return m_totalWidth; }
    int LegendHeight() const { return m_totalHeight; }

    // Draws marker shape 0 to 9 at (x, y), s half the width of "A".
    static void DrawMarker(plat::DC& dc, int shape, int x, int y, int s);

private:
    void BuildPieces();
    void DrawBars(plat::DC& dc);
    void DrawLines(plat::DC& dc, const plat::Pen& linePen, int penWidth);
    void DrawMarkers(plat::DC& dc, const plat::Pen& pen);
    void DrawLabels(plat::DC& dc);
    int PixelX(int i) const { return m_xAxis->ValueToPixel(m_x[size_t(i)]); }
    int PixelY(int i) const { return m_yAxis->ValueToPixel(m_y[size_t(i)]); }

    CRSGraphCurveData& m_curve;
    CRSGraphAxisView* m_xAxis;
    CRSGraphAxisView* m_yAxis;
    std::vector<double> m_x, m_y;
    std::vector<uint8_t> m_filled;
    std::vector<std::u16string> m_labels;
    CDataSetColumn* m_xColumn = nullptr;
    CDataSetColumn* m_yColumn = nullptr;
    SGraphRect m_clip;
    std::vector<std::unique_ptr<CNumInterpolator>> m_pieces;
    std::vector<std::pair<int, int>> m_pieceRuns;
    uint8_t m_distinguish = 0;
    uint8_t m_distinguishShape = 0;
    int m_textHeight = 0, m_entryWidth = 0, m_wX = 0, m_textWidth = 0;
    int m_totalWidth = 0, m_totalHeight = 0;
    std::unique_ptr<CRSGraphCurveView> m_twin;
    std::unique_ptr<CRSGraphOverlayView> m_overlay;
};
