#include "reports/graph/CRSGraphSurfaceView.h"

#include <algorithm>
#include <cmath>

#include "foundation/ShownNumber.h"

CRSGraphSurfaceView::CRSGraphSurfaceView(CRSGraphSurfaceData& surface, CRSGraphAxisView* xAxis,
                                         CRSGraphAxisView* yAxis, CRSGraphAxisView* depthAxis)
    : m_surface(surface), m_xAxis(xAxis), m_yAxis(yAxis), m_depthAxis(depthAxis)
{
}

plat::Color CRSGraphSurfaceView::HeightColor(double h, double yMin, double yMax)
{
    const int t = yMax > yMin ? int(255 * (h - yMin) / (yMax - yMin)) : 0;
    const int red = t >= 128 ? 2 * t - 256 : 0;
    const int green = t < 128 ? 255 - 2 * t : 0;
    const int blue = t < 128 ? 2 * t : 511 - 2 * t;
    return plat::Rgb(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
}

void CRSGraphSurfaceView::Draw(plat::DC& dc)
{
    const CDataSetColumn* xc = m_surface.m_xColumn;
    if (!xc || !m_xAxis || !m_yAxis || !m_depthAxis || xc->GetKind() != CDataSetColumn::KindNumbers)
        return;
    const auto& series = m_surface.m_seriesColumns;
    const CDataSetColumn* depth = m_surface.m_depthColumn;
    const double xMin = m_xAxis->ScaleMin(), xMax = m_xAxis->ScaleMax();
    const double yMin = m_yAxis->ScaleMin(), yMax = m_yAxis->ScaleMax();
    dc.SetPen(plat::Pen{plat::PenStyle::Solid, 1, 0});
    auto depthOf = [&](size_t j) {
        if (depth && depth->GetKind() == CDataSetColumn::KindNumbers && j < depth->GetNumbers().size())
            return depth->GetNumbers()[j];
        return double(j + 1);
    };
    auto value = [](const CDataSetColumn* c, size_t i) {
        return c && c->GetKind() == CDataSetColumn::KindNumbers && i < c->GetNumbers().size() ? c->GetNumbers()[i]
                                                                                               : 0.0;
    };
    auto mapX = [&](double v) { return m_xAxis->ValueToPixel(m_xAxis->IsLinear() ? v : std::log10(std::max(v, 1e-30))); };
    auto mapY = [&](double v) { return m_yAxis->ValueToPixel(m_yAxis->IsLinear() ? v : std::log10(std::max(v, 1e-30))); };
    auto mapD = [&](double v) { return m_depthAxis->IsLinear() ? v : std::log10(std::max(v, 1e-30)); };
    const size_t nx = xc->GetNumbers().size();
    for (size_t j = 0; j + 1 < series.size(); ++j) {
        const CDataSetColumn* s1 = series[j];
        const CDataSetColumn* s2 = series[j + 1];
        const double d1 = mapD(depthOf(j)), d2 = mapD(depthOf(j + 1));
        for (size_t i = 0; i + 1 < nx; ++i) {
            double xa = xc->GetNumbers()[i], xb = xc->GetNumbers()[i + 1];
            double a1 = value(s1, i), a2 = value(s2, i), b1 = value(s1, i + 1), b2 = value(s2, i + 1);
            if (xa == xb)
                continue;
            if (xa > xb) {
                std::swap(xa, xb);
                std::swap(a1, b1);
                std::swap(a2, b2);
            }
            if (xb < xMin || xa > xMax)
                continue;
            if ((a1 > yMax && a2 > yMax && b1 > yMax && b2 > yMax) || (a1 < yMin && a2 < yMin && b1 < yMin && b2 < yMin))
                continue;
            const double xa0 = xa, xb0 = xb;
            const double oa1 = a1, oa2 = a2, ob1 = b1, ob2 = b2;
            auto lerp = [&](double x, double va, double vb) { return va + (vb - va) * (x - xa0) / (xb0 - xa0); };
            if (xa < xMin) {
                xa = xMin;
                a1 = lerp(xa, oa1, ob1);
                a2 = lerp(xa, oa2, ob2);
            }
            if (xb > xMax) {
                xb = xMax;
                b1 = lerp(xb, oa1, ob1);
                b2 = lerp(xb, oa2, ob2);
            }
            for (double* h : {&a1, &a2, &b1, &b2})
                *h = std::clamp(*h, yMin, yMax);
            const double top = std::max({a1, a2, b1, b2});
            dc.SetBrush(plat::Brush{plat::BrushStyle::Solid, HeightColor(top, yMin, yMax)});
            const int dx1 = m_depthAxis->DepthX(d1), dy1 = m_depthAxis->DepthY(d1);
            const int dx2 = m_depthAxis->DepthX(d2), dy2 = m_depthAxis->DepthY(d2);
            dc.Polygon({{mapX(xa) + dx1, mapY(a1) + dy1},
                        {mapX(xb) + dx1, mapY(b1) + dy1},
                        {mapX(xb) + dx2, mapY(b2) + dy2},
                        {mapX(xa) + dx2, mapY(a2) + dy2}});
        }
    }
}

void CRSGraphSurfaceView::WriteText(std::u16string& out) const
{
    const CDataSetColumn* xc = m_surface.m_xColumn;
    if (!xc)
        return;
    // The numbers as the report shows them.
    for (size_t i = 0; i < xc->GetNumbers().size(); ++i) {
        out += ShownNumber(xc->GetNumbers()[i]).Text();
        for (const CDataSetColumn* s : m_surface.m_seriesColumns) {
            out += u'\t';
            if (s && i < s->GetNumbers().size())
                out += ShownNumber(s->GetNumbers()[i]).Text();
        }
        out += u'\n';
    }
}
