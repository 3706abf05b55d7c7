#include "reports/graph/CRSGraphOverlayView.h"

#include <algorithm>
#include <cmath>

CRSGraphOverlayView::CRSGraphOverlayView(CRSGraphOverlayData& overlay, CRSGraphAxisView* xAxis,
                                         CRSGraphAxisView* yAxis)
    : m_overlay(overlay), m_xAxis(xAxis), m_yAxis(yAxis)
{
}

void CRSGraphOverlayView::Draw(plat::DC& dc)
{
    if (!m_xAxis || !m_yAxis)
        return;
    dc.SetPen(GraphPen(m_overlay.m_penStyle, 1, m_overlay.m_color));
    const double yMin = m_yAxis->PlotMin(), yMax = m_yAxis->PlotMax();
    if (m_overlay.m_kind == CRSGraphOverlayData::KindFunction) {
        // The columns of the x range, left to right (also on reversed axes).
        const int pa = m_xAxis->ValueToPixel(m_xAxis->PlotMin());
        const int pb = m_xAxis->ValueToPixel(m_xAxis->PlotMax());
        bool first = true;
        int prevP = 0, prevX = 0;
        int prevSide = 0; // -1 below, 0 inside, 1 above
        for (int px = std::min(pa, pb); px <= std::max(pa, pb); ++px) {
            const double x = m_xAxis->PixelToValue(px);
            double y = m_overlay.m_curve.Evaluate(x);
            if (!m_yAxis->IsLinear())
                y = y > 0 ? std::log10(y) : -1e30;
            int side = 0;
            if (y > yMax) {
                y = yMax;
                side = 1;
            } else if (y < yMin || std::isnan(y)) {
                y = yMin;
                side = -1;
            }
            const int p = m_yAxis->ValueToPixel(y);
            if (first)
                dc.MoveTo(px, p);
            else if (side != 0 && side == prevSide)
                dc.MoveTo(px, p);
            else {
                if (prevSide != 0)
                    dc.MoveTo(prevX, prevP);
                dc.LineTo(px, p);
            }
            first = false;
            prevP = p;
            prevX = px;
            prevSide = side;
        }
        return;
    }
    // A vertical line at the x position across the y range.
    double x = m_overlay.m_xPosition;
    double lo = m_yAxis->ScaleMin(), hi = m_yAxis->ScaleMax();
    if (!m_xAxis->IsLinear()) {
        if (!(x > 0))
            return;
        x = std::log10(x);
    }
    if (!m_yAxis->IsLinear()) {
        if (!(lo > 0) || !(hi > 0))
            return;
        lo = std::log10(lo);
        hi = std::log10(hi);
    }
    const int px = m_xAxis->ValueToPixel(x);
    const int p0 = m_yAxis->ValueToPixel(lo), p1 = m_yAxis->ValueToPixel(hi);
    int ax = 0, ay = 0, bx = 0, by = 0;
    if (ClipGraphSegment(px, p0, px, p1, m_clip.left, m_clip.top, m_clip.right, m_clip.bottom, ax, ay, bx, by))
        dc.Line(ax, ay, bx, by);
}
