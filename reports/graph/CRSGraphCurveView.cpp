#include "reports/graph/CRSGraphCurveView.h"

#include <algorithm>
#include <cmath>

#include "foundation/ShownNumber.h"
#include "reports/DefaultCurveStyle.h"
#include "reports/graph/GraphNumberFormat.h"

CRSGraphCurveView::CRSGraphCurveView(CRSGraphCurveData& curve, CRSGraphAxisView* xAxis, CRSGraphAxisView* yAxis)
    : m_curve(curve), m_xAxis(xAxis), m_yAxis(yAxis)
{
    m_xColumn = curve.GetBinding(0).column;
    m_yColumn = curve.GetBinding(1).column;
    const bool xLog = xAxis && !xAxis->IsLinear();
    const bool yLog = yAxis && !yAxis->IsLinear();
    if (m_xColumn && m_yColumn && m_xColumn->GetKind() == CDataSetColumn::KindNumbers &&
        m_yColumn->GetKind() == CDataSetColumn::KindNumbers) {
        const int n = std::min(m_xColumn->GetCount(), m_yColumn->GetCount());
        const CDataSetColumn* labels = curve.GetBinding(3).bound ? curve.GetBinding(3).column : nullptr;
        const bool takeLabels = labels && labels->GetKind() == CDataSetColumn::KindText && labels->GetCount() == n;
        const CDataSetColumn* flags = curve.GetBinding(4).bound ? curve.GetBinding(4).column : nullptr;
        const bool takeFlags = flags && flags->GetKind() == CDataSetColumn::KindNumbers;
        for (int i = 0; i < n; ++i) {
            double x = m_xColumn->GetNumbers()[size_t(i)];
            double y = m_yColumn->GetNumbers()[size_t(i)];
            if (xLog) {
                if (!(x > 0))
                    continue;
                x = std::log10(x);
            }
            if (yLog) {
                if (!(y > 0))
                    continue;
                y = std::log10(y);
            }
            m_x.push_back(x);
            m_y.push_back(y);
            if (takeLabels)
                m_labels.push_back(labels->GetTexts()[size_t(i)].Text());
            const bool filled = takeFlags && i < flags->GetCount() && flags->GetNumbers()[size_t(i)] != 0;
            m_filled.push_back(filled ? 1 : 0);
        }
    }
    if (curve.m_smooth && !m_x.empty())
        BuildPieces();
    if (CRSGraphCurveData* twin = curve.GetTwin())
        m_twin = std::make_unique<CRSGraphCurveView>(*twin, xAxis, yAxis);
    if (CRSGraphOverlayData* overlay = curve.GetOverlayLine())
        m_overlay = std::make_unique<CRSGraphOverlayView>(*overlay, xAxis, yAxis);
}

CRSGraphCurveView::~CRSGraphCurveView() = default;

void CRSGraphCurveView::SetClip(const SGraphRect& clip)
{
    m_clip = clip;
    if (m_twin)
        m_twin->SetClip(clip);
    if (m_overlay)
        m_overlay->SetClip(clip);
}

void CRSGraphCurveView::SetDistinguish(bool on)
{
    m_distinguish = on ? 1 : 0;
    if (m_twin)
        m_twin->SetDistinguish(on);
}

void CRSGraphCurveView::BuildPieces()
{
    m_pieces.clear();
    m_pieceRuns.clear();
    const int n = int(m_x.size());
    int s = 0;
    while (s < n) {
        int end = s; // last point of the run
        if (s + 1 < n && m_x[size_t(s)] != m_x[size_t(s + 1)]) {
            const bool up = m_x[size_t(s + 1)] > m_x[size_t(s)];
            end = s + 1;
            while (end + 1 < n && (up ? m_x[size_t(end + 1)] > m_x[size_t(end)] : m_x[size_t(end + 1)] < m_x[size_t(end)]))
                ++end;
        }
        const int length = end - s + 1;
        auto piece = std::make_unique<CNumInterpolator>(1);
        piece->SetPoints(uint32_t(length), &m_x[size_t(s)], &m_y[size_t(s)]);
        m_pieces.push_back(std::move(piece));
        m_pieceRuns.emplace_back(s, end);
        if (end >= n - 1)
            break;
        s += std::max(length - 1, 1);
    }
}

void CRSGraphCurveView::DrawMarker(plat::DC& dc, int shape, int x, int y, int s)
{
    auto poly = [&](std::initializer_list<std::pair<int, int>> pts, bool closed) {
        std::vector<plat::Point> v;
        for (auto [dx, dy] : pts)
            v.push_back({x + dx * s, y + dy * s});
        if (closed)
            dc.Polygon(v);
        else
            dc.Polyline(v);
    };
    switch (shape) {
    case 1: dc.Ellipse({x - s, y - s, x + s + 1, y + s + 1}); break;
    case 2: poly({{-1, -1}, {1, 1}, {0, 0}, {1, -1}, {-1, 1}, {0, 0}}, false); break;
    case 3: poly({{-1, 1}, {0, -1}, {1, 1}}, true); break;
    case 4: poly({{-1, -1}, {0, 1}, {1, -1}}, true); break;
    case 5: poly({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, true); break;
    case 6: poly({{0, 1}, {1, 0}, {0, -1}, {-1, 0}}, true); break;
    case 7: poly({{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}, true); break;
    case 8: poly({{-1, 1}, {-1, -1}, {1, 1}, {1, -1}}, true); break;
    case 9: break;
    default: poly({{-1, 0}, {1, 0}, {0, 0}, {0, -1}, {0, 1}, {0, 0}}, false); break;
    }
}

void CRSGraphCurveView::Draw(plat::DC& dc)
{
    if (!m_x.empty() && m_xAxis && m_yAxis) {
        SDefaultCurveStyle style;
        GetDefaultCurveStyle(style);
        int penWidth = m_curve.m_defaultWidth ? style.lineWidth : m_curve.m_penWidth;
        if (dc.GetDeviceCaps().rasterPrinter)
            penWidth *= 5;
        const plat::Pen linePen = GraphPen(m_curve.m_lineStyle, penWidth, m_curve.m_color);
        const plat::Pen markerPen{plat::PenStyle::Solid, penWidth, m_curve.m_color};
        switch (m_curve.m_drawType) {
        case 0: DrawBars(dc); break;
        case 1: DrawLines(dc, linePen, penWidth); break;
        case 2: DrawMarkers(dc, markerPen); break;
        case 3:
            DrawLines(dc, linePen, penWidth);
            DrawMarkers(dc, markerPen);
            break;
        default: break;
        }
        if (!m_labels.empty() && m_labels.size() == m_x.size())
            DrawLabels(dc);
    }
    if (m_twin && m_twin->Curve().IsVisible())
        m_twin->Draw(dc);
    if (m_overlay)
        m_overlay->Draw(dc);
}

void CRSGraphCurveView::DrawBars(plat::DC& dc)
{
    SDefaultCurveStyle style;
    GetDefaultCurveStyle(style);
    const int32_t pattern = m_curve.m_defaultFill ? style.fillPattern : m_curve.m_fillPattern;
    dc.SetPen(plat::Pen{plat::PenStyle::Solid, 1, m_curve.m_fillColor});
    dc.SetBrush(GraphBrush(pattern, m_curve.m_fillColor));
    auto clampY = [this](int y) { return std::clamp(y, m_clip.top, m_clip.bottom); };
    auto clampX = [this](int x) { return std::clamp(x, m_clip.left, m_clip.right); };
    int base = 0;
    if (m_yAxis->IsLinear())
        base = m_yAxis->ValueToPixel(0);
    else
        base = m_yAxis->ValueToPixel(m_yAxis->LogMin());
    base = clampY(base);
    const int n = int(m_x.size());
    auto bar = [&](int left, int right, int y) {
        left = clampX(left);
        right = clampX(right);
        if (right == left)
            right = left + 1;
        const int top = clampY(y);
        dc.Rectangle({std::min(left, right), std::min(top, base), std::max(left, right), std::max(top, base)});
    };
    if (n == 1) {
        bar(m_xAxis->ValueToPixel(m_xAxis->PlotMin()), m_xAxis->ValueToPixel(m_xAxis->PlotMax()), PixelY(0));
        return;
    }
    std::vector<int> px(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        px[size_t(i)] = PixelX(i);
    for (int i = 0; i < n; ++i) {
        const int left = i == 0 ? (3 * px[0] - px[1]) / 2 : (px[size_t(i - 1)] + px[size_t(i)]) / 2;
        const int right = i == n - 1 ? (3 * px[size_t(n - 1)] - px[size_t(n - 2)]) / 2
                                     : (px[size_t(i)] + px[size_t(i + 1)]) / 2;
        bar(left, right, PixelY(i));
    }
}

void CRSGraphCurveView::DrawLines(plat::DC& dc, const plat::Pen& linePen, int penWidth)
{
    dc.SetPen(linePen);
    const int w = penWidth / 2;
    const int n = int(m_x.size());
    if (!m_curve.m_smooth) {
        plat::Point cur{PixelX(0), PixelY(0)};
        dc.MoveTo(cur.x, cur.y);
        for (int i = 1; i < n; ++i) {
            const int x0 = PixelX(i - 1), y0 = PixelY(i - 1), x1 = PixelX(i), y1 = PixelY(i);
            if ((x0 == x1 && (x0 < m_clip.left || x0 > m_clip.right)) ||
                (y0 == y1 && (y0 > m_clip.bottom || y0 < m_clip.top))) {
                dc.MoveTo(x1, y1);
                cur = {x1, y1};
                continue;
            }
            int ax = 0, ay = 0, bx = 0, by = 0;
            if (ClipGraphSegment(x0, y0, x1, y1, m_clip.left + w, m_clip.top + w, m_clip.right - w, m_clip.bottom - w,
                                 ax, ay, bx, by)) {
                if (ax != bx || ay != by) {
                    if (plat::Point{ax, ay} != cur)
                        dc.MoveTo(ax, ay);
                    dc.LineTo(bx, by);
                    cur = {bx, by};
                }
            } else {
                dc.MoveTo(x1, y1);
                cur = {x1, y1};
            }
        }
    } else {
        if (m_pieces.empty())
            BuildPieces();
        const double xMin = m_xAxis->PlotMin(), xMax = m_xAxis->PlotMax();
        std::vector<plat::Point> pixels;
        for (size_t k = 0; k < m_pieces.size(); ++k) {
            pixels.clear();
            const auto [first, last] = m_pieceRuns[k];
            for (int i = first; i < last; ++i) {
                const double e = m_x[size_t(i)], l = m_x[size_t(i + 1)];
                if (l < xMin || e > xMax)
                    continue;
                const double a = std::max(xMin, e), b = std::min(xMax, l);
                const int pa = std::max(m_xAxis->ValueToPixel(a), m_clip.left + w);
                const int pb = std::min(m_xAxis->ValueToPixel(b), m_clip.right - w);
                const int dir = pb >= pa ? 1 : -1;
                const int span = (pb - pa) * dir;
                for (int j = 0; j <= span; ++j) {
                    const double x = j == 0 ? a : a + (b - a) * j / span;
                    const int py = m_yAxis->ValueToPixel(m_pieces[k]->Evaluate(x));
                    if (py >= m_clip.top + w && py <= m_clip.bottom - w)
                        pixels.push_back({pa + dir * j, py});
                }
            }
            if (pixels.size() >= 2)
                dc.Polyline(pixels);
        }
    }
    if (m_distinguish) {
        dc.SetBrush(plat::Brush{plat::BrushStyle::Null, 0});
        const int s = dc.GetTextExtent(u"A").cx / 2;
        for (int i : {n / 4, n / 2, 3 * n / 4}) {
            if (i >= n)
                continue;
            const int x = PixelX(i), y = PixelY(i);
            if (m_clip.Contains(x, y))
                DrawMarker(dc, m_distinguishShape, x, y, s);
        }
    }
}

void CRSGraphCurveView::DrawMarkers(plat::DC& dc, const plat::Pen& pen)
{
    dc.SetPen(pen);
    const int shape = m_distinguish ? m_distinguishShape : m_curve.m_marker;
    const int s = dc.GetTextExtent(u"A").cx / 2;
    const bool flags = m_curve.GetBinding(4).bound != 0;
    for (int pass = 0; pass < 2; ++pass) {
        dc.SetBrush(pass == 0 ? plat::Brush{plat::BrushStyle::Null, 0}
                              : plat::Brush{plat::BrushStyle::Solid, m_curve.m_color});
        for (int i = 0; i < int(m_x.size()); ++i) {
            const bool filled = flags && m_filled[size_t(i)] != 0;
            if (filled != (pass == 1))
                continue;
            const int x = PixelX(i), y = PixelY(i);
            if (m_clip.Contains(x, y))
                DrawMarker(dc, shape, x, y, s);
        }
    }
}

void CRSGraphCurveView::DrawLabels(plat::DC& dc)
{
    CGraphFontScope font(dc, m_curve.m_labelFont);
    dc.SetTextColor(m_curve.m_color);
    const int a = dc.GetTextExtent(u"A").cx / 2;
    for (int i = 0; i < int(m_x.size()); ++i) {
        const int x = PixelX(i), y = PixelY(i);
        if (!m_clip.Contains(x, y))
            continue;
        const std::u16string& text = m_labels[size_t(i)];
        const plat::Size e = dc.GetTextExtent(text);
        const int w = e.cx, h = e.cy;
        int left = x + a, top = y + a;
        switch (m_curve.m_labelPlacement) {
        case 0: left = x - w - a; top = y - h - a; break;
        case 1: left = x - w / 2; top = y - h - a; break;
        case 2: left = x + a; top = y - h - a; break;
        case 3: left = x - w - a; top = y - h / 2; break;
        case 4: left = x - w / 2; top = y - h / 2; break;
        case 5: left = x + a; top = y - h / 2; break;
        case 6: left = x - w - a; top = y + a; break;
        case 7: left = x - w / 2; top = y + a; break;
        default: break;
        }
        dc.TextOut(left, top, text);
    }
}

bool CRSGraphCurveView::MeasureLegendEntry(plat::DC& dc)
{
    const std::u16string& title = m_curve.m_title.Text();
    bool listed = false;
    if (title.empty()) {
        m_textHeight = m_textWidth = m_entryWidth = m_wX = 0;
    } else {
        const plat::Size e = dc.GetTextExtent(title);
        m_textHeight = e.cy;
        m_textWidth = e.cx;
        m_wX = dc.GetTextExtent(u"XXXX").cx;
        m_entryWidth = m_textWidth + 3 * m_wX / 2;
        listed = m_curve.m_legendFlag != 0;
    }
    m_totalHeight = m_textHeight;
    m_totalWidth = m_entryWidth;
    if (m_twin && m_twin->MeasureLegendEntry(dc)) {
        m_totalWidth += m_twin->LegendWidth();
        listed = true;
    }
    return listed;
}

void CRSGraphCurveView::DrawLegendEntry(plat::DC& dc, int x, int y)
{
    if (m_textHeight == 0)
        return;
    const int h = m_textHeight;
    const plat::Color kept = dc.GetTextColor();
    dc.SetTextColor(m_curve.m_color);
    dc.TextOut(x + m_wX, y, m_curve.m_title.Text());
    dc.SetTextColor(kept);
    const int sampleRight = x + 3 * m_wX / 4;
    const int mid = y + h / 2;
    SDefaultCurveStyle style;
    GetDefaultCurveStyle(style);
    const int penWidth = m_curve.m_defaultWidth ? style.lineWidth : m_curve.m_penWidth;
    const plat::Pen linePen = GraphPen(m_curve.m_lineStyle, penWidth, m_curve.m_color);
    const uint8_t type = m_curve.m_drawType;
    if (type == 0) {
        const int32_t pattern = m_curve.m_defaultFill ? style.fillPattern : m_curve.m_fillPattern;
        dc.SetPen(plat::Pen{plat::PenStyle::Solid, 1, m_curve.m_fillColor});
        dc.SetBrush(GraphBrush(pattern, m_curve.m_fillColor));
        dc.Rectangle({x, y + h / 8, sampleRight, y + 7 * h / 8});
    }
    if (type == 1 || type == 3) {
        dc.SetPen(linePen);
        dc.Line(x, mid, sampleRight, mid);
    }
    if (type == 2 || type == 3 || (type == 1 && m_distinguish)) {
        dc.SetPen(type == 1 ? linePen : plat::Pen{plat::PenStyle::Solid, penWidth, m_curve.m_color});
        dc.SetBrush(plat::Brush{plat::BrushStyle::Null, 0});
        const int shape = m_distinguish ? m_distinguishShape : m_curve.m_marker;
        DrawMarker(dc, shape, (x + sampleRight) / 2, mid, dc.GetTextExtent(u"A").cx / 2);
    }
    if (m_twin && m_totalWidth != m_entryWidth)
        m_twin->DrawLegendEntry(dc, x + m_wX + m_textWidth, y);
}

void CRSGraphCurveView::WriteText(std::u16string& out) const
{
    if (m_curve.IsEmpty(false))
        return;
    out += m_curve.m_title.Text();
    out += u"\n";
    if (m_xAxis)
        out += m_xAxis->Axis().m_title.Text();
    out += u"\t";
    if (m_yAxis)
        out += m_yAxis->Axis().m_title.Text();
    out += u"\n";
    if (m_xColumn && m_yColumn) {
        const int n = std::min(m_xColumn->GetCount(), m_yColumn->GetCount());
        const auto& xs = m_xColumn->GetNumbers();
        const auto& ys = m_yColumn->GetNumbers();
        for (int i = 0; i < n; ++i) {
            const double x = size_t(i) < xs.size() ? xs[size_t(i)] : 0.0;
            const double y = size_t(i) < ys.size() ? ys[size_t(i)] : 0.0;
            // The numbers as the report shows them, x padded to 16 characters.
            const std::u16string xText = ShownPrintf("%.6g", x);
            const int pad = std::abs(16 - int(xText.size()));
            out += xText;
            out.append(size_t(std::max(pad, 1)), u' ');
            out += u"\t ";
            out += ShownPrintf("%.6g", y);
            out += u"\n";
        }
    }
    if (m_twin) {
        out += u"\n";
        m_twin->WriteText(out);
    }
}
