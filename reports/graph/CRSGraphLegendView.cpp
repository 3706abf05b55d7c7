#include "reports/graph/CRSGraphLegendView.h"

#include <algorithm>

#include "reports/graph/GraphDrawTools.h"

std::vector<CRSGraphCurveView*> CRSGraphLegendView::Listed() const
{
    std::vector<CRSGraphCurveView*> out;
    for (size_t i = 0; i < m_curves.size(); ++i) {
        const CRSGraphCurveData& c = m_curves[i]->Curve();
        if (c.m_title.Text().empty() || m_curves[i]->PointCount() == 0)
            continue;
        bool repeat = false;
        for (size_t k = 0; k < i && !repeat; ++k) {
            const CRSGraphCurveData& o = m_curves[k]->Curve();
            repeat = o.m_title.Text() == c.m_title.Text() && o.m_drawType == c.m_drawType &&
                     o.m_lineStyle == c.m_lineStyle && o.m_color == c.m_color && o.m_marker == c.m_marker;
        }
        if (!repeat)
            out.push_back(m_curves[i].get());
    }
    return out;
}

void CRSGraphLegendView::Measure(plat::DC& dc, int availableWidth)
{
    m_width = m_height = 0;
    m_columns = 1;
    const uint8_t style = Style();
    if (style == 0)
        return;
    CGraphFontScope font(dc, m_graph.GetLegendFont());
    const std::vector<CRSGraphCurveView*> listed = Listed();
    if (IsStacked(style)) {
        for (CRSGraphCurveView* v : listed) {
            v->MeasureLegendEntry(dc);
            m_width = std::max(m_width, v->LegendWidth());
            m_height += v->LegendHeight();
        }
    } else if (IsOneRow(style) || style > 7) {
        for (CRSGraphCurveView* v : listed) {
            v->MeasureLegendEntry(dc);
            m_width += v->LegendWidth();
            m_height = std::max(m_height, v->LegendHeight());
        }
    } else {
        m_widest = m_tallest = 0;
        for (CRSGraphCurveView* v : listed) {
            m_widest = std::max<int16_t>(m_widest, int16_t(v->LegendWidth()));
            m_tallest = std::max<int16_t>(m_tallest, int16_t(v->LegendHeight()));
        }
        const int16_t w = int16_t(availableWidth);
        m_columns = m_widest == 0 ? 1 : w / m_widest;
        if (m_columns <= 0)
            m_columns = 1;
        m_width = m_widest * m_columns;
        const int rows = (int(listed.size()) + m_columns - 1) / m_columns;
        m_height = m_tallest * rows;
    }
}

void CRSGraphLegendView::Draw(plat::DC& dc, int x, int y)
{
    const uint8_t style = Style();
    if (style == 0)
        return;
    if (OnRight(style))
        x -= m_width;
    if (OnTop(style))
        y -= m_height;
    CGraphFontScope font(dc, m_graph.GetLegendFont());
    int k = 0;
    for (CRSGraphCurveView* v : Listed()) {
        if (IsStacked(style)) {
            v->DrawLegendEntry(dc, x, y);
            y += v->LegendHeight();
        } else if (IsGrid(style)) {
            v->DrawLegendEntry(dc, x + (k % m_columns) * m_widest, y + (k / m_columns) * m_tallest);
        } else {
            v->DrawLegendEntry(dc, x, y);
            x += v->LegendWidth();
        }
        ++k;
    }
}
