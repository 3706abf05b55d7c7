#pragma once
// The legend of a report graph: the curve views' entries stacked, in one
// row or in a grid, by the graph's legend style.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/draw/DC.h"
#include "reports/CReportGraphData.h"
#include "reports/graph/CRSGraphCurveView.h"

class CRSGraphLegendView {
public:
    CRSGraphLegendView(CReportGraphData& graph, const std::vector<std::shared_ptr<CRSGraphCurveView>>& curves)
        : m_graph(graph), m_curves(curves)
    {
    }
    // Legend sides of a style.
    static bool IsStacked(uint8_t style) { return style == 1 || style == 3 || style == 4; }
    static bool OnLeft(uint8_t style) { return style == 3; }
    static bool OnRight(uint8_t style) { return style == 4; }
    static bool OnTop(uint8_t style) { return style == 1 || style == 2; }
    static bool OnBottom(uint8_t style) { return style == 5; }
    static bool IsGrid(uint8_t style) { return style == 2 || style == 5; }
    static bool IsOneRow(uint8_t style) { return style == 6 || style == 7; }

    uint8_t Style() const { return m_graph.GetLegendStyle(); }
    // The curve views listed (non-empty title, points, not a repeat).
    std::vector<CRSGraphCurveView*> Listed() const;
    void Measure(plat::DC& dc, int availableWidth);
    void Draw(plat::DC& dc, int x, int y);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Columns() const { return m_columns; }
    CReportGraphData& Graph() const { return m_graph; }

private:
    CReportGraphData& m_graph;
    const std::vector<std::shared_ptr<CRSGraphCurveView>>& m_curves;
    int m_width = 0, m_height = 0, m_columns = 1;
    int16_t m_widest = 0, m_tallest = 0;
};
