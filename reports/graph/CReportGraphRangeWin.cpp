#include "reports/graph/CReportGraphRangeWin.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/window/MouseInput.h"

void CReportGraphRangeWin::SetRange(double from, double to)
{
    m_from = from;
    m_to = to;
}

void CReportGraphRangeWin::SetRangeListener(double from, double to, CReportGraphRangeWinNotify* listener,
                                            int32_t context)
{
    SetRange(from, to);
    m_rangeListener = listener;
    m_rangeContext = context;
}

void CReportGraphRangeWin::SetRangeAndFlags(double from, double to, const std::vector<uint16_t>& flags,
                                            CReportGraphRangeWinNotify* listener, int32_t context)
{
    SetRange(from, to);
    m_flags = flags;
    m_fullListener = listener;
    m_fullContext = context;
}

void CReportGraphRangeWin::SetFlagListener(CReportGraphRangeWinNotify* listener, int32_t context)
{
    m_flagListener = listener;
    m_flagContext = context;
}

CRSGraphAxisView* CReportGraphRangeWin::BottomAxis() const
{
    for (const auto& a : m_axisViews)
        if (a->Side() == 0)
            return a.get();
    return nullptr;
}

CRSGraphAxisView* CReportGraphRangeWin::LeftAxis() const
{
    for (const auto& a : m_axisViews)
        if (a->Side() == 2)
            return a.get();
    return nullptr;
}

bool CReportGraphRangeWin::GetSelectedRange(CRSGraphAxisView* axis, double& from, double& to)
{
    CRSGraphAxisView* bottom = BottomAxis();
    if (!bottom || !LeftAxis() || axis != bottom)
        return false;
    if (!bottom->IsLinear() && m_from == 0) {
        from = m_to;
        to = m_to;
        return true;
    }
    // Ends dragged past each other are answered in order, so that the data
    // range never starts with its minimum above its maximum.
    from = std::min(m_from, m_to);
    to = std::max(m_from, m_to);
    return true;
}

CReportGraphRangeWin::SHit CReportGraphRangeWin::HitTest(int x, int y) const
{
    SHit hit;
    CRSGraphAxisView* bottom = BottomAxis();
    CRSGraphAxisView* left = LeftAxis();
    if (!bottom || !left)
        return hit;
    int yLo = 0, yHi = 0;
    if (!left->ValueToPixelChecked(left->ScaleMin(), yLo) || !left->ValueToPixelChecked(left->ScaleMax(), yHi))
        return hit;
    if (y < std::min(yLo, yHi) || y > std::max(yLo, yHi))
        return hit;
    int p1 = 0, p2 = 0;
    const bool in1 = bottom->ValueToPixelChecked(m_from, p1);
    const bool in2 = bottom->ValueToPixelChecked(m_to, p2);
    hit.line1 = in1 && std::abs(p1 - x) < 2;
    hit.line2 = in2 && std::abs(p2 - x) < 2;
    if (!in1 || !in2) {
        const int lo = std::min(m_plot.left, m_plot.right), hi = std::max(m_plot.left, m_plot.right);
        hit.leftEdge = lo - 7 < x && x < lo - 1;
        hit.rightEdge = hi + 1 < x && x < hi + 7;
        if (!in1 && ((m_from < bottom->ScaleMin() && hit.leftEdge) || (m_from > bottom->ScaleMax() && hit.rightEdge)))
            hit.line1 = true;
        if (!in2 && ((m_to < bottom->ScaleMin() && hit.leftEdge) || (m_to > bottom->ScaleMax() && hit.rightEdge)))
            hit.line2 = true;
    }
    return hit;
}

void CReportGraphRangeWin::Draw(plat::DC& dc)
{
    CReportGraphWin::Draw(dc);
    CRSGraphAxisView* bottom = BottomAxis();
    CRSGraphAxisView* left = LeftAxis();
    if (!m_showRange || !bottom || !left)
        return;
    int yLo = 0, yHi = 0;
    if (!left->ValueToPixelChecked(left->ScaleMin(), yLo) || !left->ValueToPixelChecked(left->ScaleMax(), yHi))
        return;
    dc.SetPen(plat::Pen{plat::PenStyle::Solid, 2, plat::Rgb(0, 0, 255)});
    const SHit mouse = HitTest(m_mouse.x, m_mouse.y);
    for (int k = 0; k < 2; ++k) {
        const double v = k == 0 ? m_from : m_to;
        int px = 0;
        if (bottom->ValueToPixelChecked(v, px)) {
            int ax = 0, ay = 0, bx = 0, by = 0;
            if (ClipGraphSegment(px, yLo, px, yHi, m_plot.left, m_plot.top, m_plot.right, m_plot.bottom, ax, ay, bx, by))
                dc.Line(ax, ay, bx, by);
            continue;
        }
        // An end outside the visible range: a line just outside the edge,
        // only while the mouse rests in that edge zone.
        if (v < bottom->ScaleMin() && mouse.leftEdge)
            dc.Line(m_plot.left - 3, yLo, m_plot.left - 3, yHi);
        else if (v > bottom->ScaleMax() && mouse.rightEdge)
            dc.Line(m_plot.right + 3, yLo, m_plot.right + 3, yHi);
    }
}

void CReportGraphRangeWin::Notify(bool final)
{
    const double low = std::min(m_from, m_to), high = std::max(m_from, m_to);
    if (m_rangeListener)
        m_rangeListener->OnRangeChanged(m_rangeContext, final, low, high);
    if (m_fullListener)
        m_fullListener->OnRangeAndFlagsChanged(m_fullContext, final, low, high, m_flags);
}

void CReportGraphRangeWin::MoveHandling(plat::Point p)
{
    const SHit hit = HitTest(p.x, p.y);
    if (hit.line1 || hit.line2) {
        const int state = hit.line1 ? OverLine1 : OverLine2;
        if (m_dragState != OverLine1 && m_dragState != OverLine2)
            plat::SetWindowCursor(this, plat::CursorShape::SizeWE);
        m_dragState = state;
    } else {
        if (m_dragState != Idle)
            plat::SetWindowCursor(this, plat::CursorShape::Arrow);
        m_dragState = Idle;
    }
    Invalidate();
}

bool CReportGraphRangeWin::OnMouseMove(plat::Point p)
{
    m_mouse = p;
    if (!IsInteractiveItem() || !m_showRange || m_bandActive)
        return CReportGraphWin::OnMouseMove(p);
    OnItemMouseMove();
    if (m_dragState == DraggingLine1 || m_dragState == DraggingLine2) {
        CRSGraphAxisView* bottom = BottomAxis();
        if (!bottom)
            return true;
        const int x = std::clamp(p.x, std::min(m_plot.left, m_plot.right), std::max(m_plot.left, m_plot.right));
        (m_dragState == DraggingLine1 ? m_from : m_to) = bottom->PixelToValue(x);
        Invalidate();
        Notify(false);
        return true;
    }
    MoveHandling(p);
    return true;
}

bool CReportGraphRangeWin::OnMouseDown(plat::Point p, int button, bool doubleClick)
{
    if (doubleClick || button != 1 || !IsInteractiveItem() || !m_showRange)
        return CReportGraphWin::OnMouseDown(p, button, doubleClick);
    if (m_dragState == OverLine1 || m_dragState == OverLine2) {
        SetFreezeRanges(true);
        m_dragState = m_dragState == OverLine1 ? DraggingLine1 : DraggingLine2;
        return true;
    }
    const plat::MouseKeys keys = plat::LastMouseKeys();
    if (keys.control) {
        TogglePointFlag(p);
        return true;
    }
    return CReportGraphWin::OnMouseDown(p, button, doubleClick);
}

bool CReportGraphRangeWin::OnMouseUp(plat::Point p, int button)
{
    if (button == 1 && (m_dragState == DraggingLine1 || m_dragState == DraggingLine2)) {
        SetFreezeRanges(false);
        const int lo = std::min(m_plot.left, m_plot.right), hi = std::max(m_plot.left, m_plot.right);
        if (CRSGraphAxisView* bottom = BottomAxis(); bottom && p.x >= lo && p.x <= hi) {
            (m_dragState == DraggingLine1 ? m_from : m_to) = bottom->PixelToValue(p.x);
            Invalidate();
        }
        m_dragState = Idle;
        MoveHandling(p);
        Notify(true);
        return true;
    }
    return CReportGraphWin::OnMouseUp(p, button);
}

void CReportGraphRangeWin::TogglePointFlag(plat::Point p)
{
    CRSGraphAxisView* bottom = BottomAxis();
    CRSGraphAxisView* left = LeftAxis();
    if (!bottom || !left || !m_graph || m_graph->GetCurves().empty() || !m_plot.Contains(p.x, p.y))
        return;
    const CRSGraphCurveData& curve = *m_graph->GetCurves().front();
    const CDataSetColumn* xc = curve.GetBinding(0).column;
    const CDataSetColumn* yc = curve.GetBinding(1).column;
    if (!xc || !yc || xc->GetKind() != CDataSetColumn::KindNumbers || yc->GetKind() != CDataSetColumn::KindNumbers)
        return;
    const size_t n = std::min(xc->GetNumbers().size(), yc->GetNumbers().size());
    int best = -1;
    int bestDistance = 0, bestDx = 0, bestDy = 0;
    for (size_t i = 0; i < n; ++i) {
        int px = 0, py = 0;
        if (!bottom->ValueToPixelChecked(xc->GetNumbers()[i], px) || !left->ValueToPixelChecked(yc->GetNumbers()[i], py))
            continue;
        const int dx = std::abs(px - p.x), dy = std::abs(py - p.y);
        if (best < 0 || dx + dy < bestDistance) {
            best = int(i);
            bestDistance = dx + dy;
            bestDx = dx;
            bestDy = dy;
        }
    }
    if (best < 0 || bestDx > 4 || bestDy > 4)
        return;
    if (m_flags.size() != size_t(xc->GetCount()))
        m_flags.assign(size_t(xc->GetCount()), 0);
    uint16_t& flag = m_flags[size_t(best)];
    flag = flag == 0 ? 1 : 0;
    const double low = std::min(m_from, m_to), high = std::max(m_from, m_to);
    if (m_flagListener)
        m_flagListener->OnPointFlagsChanged(m_flagContext, m_flags);
    if (m_fullListener)
        m_fullListener->OnRangeAndFlagsChanged(m_fullContext, true, low, high, m_flags);
    Invalidate();
}
