/*
 * Shows one report graph in a child window and draws the same picture onto report pages and
 * clipboard images. Work runs in fixed stages: RebuildViews turns the graph data into views,
 * ComputeRanges hands data ranges to the axis views, CalcLayout derives m_plot, offsets and the
 * legend position, and Draw paints from what the layout left behind. A change to the data
 * therefore needs rebuild, layout and invalidate in that order. Mouse gestures and menu commands
 * mostly write into the graph's own axis and curve records and then rerun the later stages.
 * m_multiPanel switches these stages between one shared plot and a column of panels, one for each
 * visible curve.
 */
#include "reports/graph/CReportGraphWin.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/DrawRecord.h"
#include "platform/res/Resources.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ClipboardPicture.h"
#include "platform/window/MouseInput.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeWin.h"
#include "reports/DefaultCurveStyle.h"
#include "reports/graph/CReportGraphWinFwd.h"
#include "reports/graph/CRSGraphAxisDlg.h"
#include "reports/graph/CRSGraphLegendDlg.h"
#include "reports/graph/CRSGraphTitleDlg.h"
#include "reports/graph/GraphCurveDialogSeam.h"

std::unique_ptr<CReportDataItemViewBase> MakeGraphView() { return std::make_unique<CReportGraphWin>(); }

// Hands out ids from 0x6000 to 0x7FFF from one counter shared by all graph windows. The counter
// moves before it is returned, so the first window gets 0x6001, and after 0x7FFF the sequence goes
// on with 0x6000. An id repeats after 8192 windows.
int NextGraphWindowId()
{
    static int next = 0x6000;
    next = next >= 0x7FFF ? 0x6000 : next + 1;
    return next;
}

CReportGraphWin::CReportGraphWin() = default;

CReportGraphWin::~CReportGraphWin()
{
    // The item is detached before the window is destroyed. The qualified name fixes the base class
    // version; within a destructor the call could not reach a further derived override anyway.
    CReportDataItemViewBase::Detach();
    Destroy();
}

// ---------------------------------------------------------------------------
// Item window

void CReportGraphWin::AttachTo(CReportDataItemBase* item)
{
    CReportDataItemViewBase::AttachTo(item);
    // An item of another type, or null, leaves m_graph null. Layout, Draw and WriteText then
    // return at once.
    m_graph = dynamic_cast<CReportGraphData*>(item);
    if (m_graph)
        RebuildViews(true);
}

void CReportGraphWin::OnLinkNotify(unsigned long hint)
{
    // Hints are held back while a mouse button is down in the plot or a menu command runs.
    // Handling a graph hint at once would destroy the axis and curve views which a drag or an open
    // dialog is still using.
    if (HintsSuspended()) {
        QueueHint(int32_t(hint));
        return;
    }
    if (hint == NReportHint::Graph) {
        RebuildViews(true);
        HideCursors();
        Layout();
        Invalidate();
        return;
    }
    HandleLinkHint(hint);
}

bool CReportGraphWin::CreateItemWindow(CReportDataItemBase* item, plat::Window* parent)
{
    PrepareCreate(item, parent);
    plat::Rect r = GetPixelRect();
    int sx = 0, sy = 0;
    if (m_typeWin)
        m_typeWin->GetScrollPos(sx, sy);
    // The item's rectangle is moved by the scroll position of the type window. With the view
    // scrolled 120 pixels to the right, an item at left 300 is created at 180.
    r = {r.left - sx, r.top - sy, r.right - sx, r.bottom - sy};
    if (!CreateChild(parent, NextGraphWindowId(), r))
        return false;
    if (item)
        SetText(item->GetName().Text());
    OnItemCreate();
    // Layout works from m_clientW and m_clientH, not from the window, so both must be filled
    // first. The first layout is made here because OnSize does nothing for a size equal to the
    // stored one.
    const plat::Rect c = ItemClientRect();
    m_clientW = c.Width();
    m_clientH = c.Height();
    Layout();
    return true;
}

plat::Rect CReportGraphWin::PrintPage(plat::DC& dc, int page, const plat::Rect& bodyArea)
{
    (void)bodyArea;
    // An empty rectangle tells the caller that nothing of the graph was drawn on this page.
    if (!HasSliceOnPage(page))
        return {};
    const plat::Rect r = GetSliceRect(page);
    // Render measures with the page's DC and overwrites m_plot, the legend origin and the pixel
    // mapping of the axis views, which screen drawing and mouse handling read as well. That is why
    // a screen layout has to follow.
    Render(dc, r);
    // The screen keeps its own layout.
    Layout();
    return r;
}

void CReportGraphWin::WriteText(std::u16string& out)
{
    // The line breaks after title and subtitle are written even where there is no such text, so
    // the curves start after the same number of breaks. Hidden curves have no view and do not
    // appear; overlays are not written.
    if (!m_graph)
        return;
    if (CReportTextData* t = m_graph->GetTitleItem())
        out += t->GetText().Text();
    out += u"\n";
    if (CReportTextData* t = m_graph->GetSubtitleItem())
        out += t->GetText().Text();
    out += u"\n\n";
    for (const auto& v : m_curveViews) {
        v->WriteText(out);
        out += u"\n";
    }
    if (m_surfaceView) {
        m_surfaceView->WriteText(out);
        out += u"\n";
    }
}

// ---------------------------------------------------------------------------
// Views

CRSGraphAxisView* CReportGraphWin::FindOrCreateAxis(int32_t key)
{
    // In the single plot, curves with the same axis key share one view. With panels the search is
    // skipped and each call makes a new view, because each panel needs its own pixel mapping; the
    // views of one key still refer to the same axis record. A key unknown to the graph gives null.
    if (!m_multiPanel)
        for (const auto& a : m_axisViews)
            if (a->Key() == key)
                return a.get();
    CRSGraphAxisData* axis = m_graph ? m_graph->FindAxis(key) : nullptr;
    if (!axis)
        return nullptr;
    // The view lives on the heap, so the raw pointer returned here survives growth of the vector.
    // It ends when RebuildViews clears m_axisViews.
    m_axisViews.push_back(std::make_shared<CRSGraphAxisView>(*axis));
    return m_axisViews.back().get();
}

void CReportGraphWin::RebuildViews(bool recomputeRanges)
{
    // m_depthAxis only borrows a view owned by m_axisViews, so it must be reset whenever that list
    // is cleared. Without a graph all lists and pointers stay empty, which CalcLayout and
    // DrawSingle test for.
    m_axisViews.clear();
    m_depthAxis = nullptr;
    m_surfaceView.reset();
    m_curveViews.clear();
    m_overlayViews.clear();
    m_panels.clear();
    m_titleView.reset();
    m_legendView.reset();
    if (!m_graph)
        return;
    for (const auto& c : m_graph->GetCurves()) {
        // A hidden curve gets neither a view nor a panel, and its axes appear only if something
        // else uses them.
        if (!c->IsVisible())
            continue;
        CRSGraphAxisView* x = FindOrCreateAxis(c->GetBinding(0).axisKey);
        CRSGraphAxisView* y = FindOrCreateAxis(c->GetBinding(1).axisKey);
        auto view = std::make_shared<CRSGraphCurveView>(*c, x, y);
        m_curveViews.push_back(view);
        if (m_multiPanel)
            m_panels.push_back(SCurveWithAxes{view, {}});
    }
    // A surface is shown only with at least two series columns. A non-null m_depthAxis is what
    // later switches layout and drawing to the spatial form.
    if (CRSGraphSurfaceData* s = m_graph->GetSurface(); s && s->m_seriesColumns.size() > 1) {
        CRSGraphAxisView* x = FindOrCreateAxis(s->m_xAxisKey);
        CRSGraphAxisView* y = FindOrCreateAxis(s->m_valueAxisKey);
        m_depthAxis = FindOrCreateAxis(s->m_depthAxisKey);
        m_surfaceView = std::make_unique<CRSGraphSurfaceView>(*s, x, y, m_depthAxis);
    }
    for (const auto& o : m_graph->GetOverlays()) {
        if (!o->m_visible)
            continue;
        CRSGraphAxisView* x = FindOrCreateAxis(o->m_xAxisKey);
        CRSGraphAxisView* y = FindOrCreateAxis(o->m_yAxisKey);
        m_overlayViews.push_back(std::make_shared<CRSGraphOverlayView>(*o, x, y));
    }
    // The title view is made even if the graph has no title or subtitle item. The legend view is
    // built from m_curveViews and so has to come after the curves.
    m_titleView = std::make_unique<CRSGraphTitleView>(m_graph->GetTitleItem(), m_graph->GetSubtitleItem());
    m_legendView = std::make_unique<CRSGraphLegendView>(*m_graph, m_curveViews);
    if (recomputeRanges)
        ComputeRanges();
}

// False means that there is no selection: ComputeRanges then ignores the two outputs and derives
// the range from the data alone.
bool CReportGraphWin::GetSelectedRange(CRSGraphAxisView*, double&, double&) { return false; }

namespace graphranges {

// Collects a range from values. The start values count only until the first Add, which replaces
// them instead of widening them: from 0 to 1, adding 5 and then 9 gives 5 to 9, not 0 to 9.
// Without an Add the start values are the result.
struct SRangeAccumulator {
    double low = 0, high = 1;
    bool set = false;
    void Add(double a, double b)
    {
        // A NaN taken as the first value would stay for good, since later comparisons with it are
        // false. A pair with one NaN is dropped whole.
        if (std::isnan(a) || std::isnan(b))
            return;
        if (!set) {
            low = a;
            high = b;
            set = true;
        } else {
            low = std::min(low, a);
            high = std::max(high, b);
        }
    }
};

// The x range within which a curve's y values count: the axis' ends, or the
// column's own for an automatic end.
void XWindowOf(const CRSGraphAxisData* axis, const CDataSetColumn* column, double& lo, double& hi)
{
    // Infinite ends let all values through. They remain if there is no axis, and for an automatic
    // end if there is no column either.
    lo = -HUGE_VAL;
    hi = HUGE_VAL;
    if (!axis)
        return;
    lo = axis->m_autoMin ? (column ? column->GetMin() : lo) : axis->m_min;
    hi = axis->m_autoMax ? (column ? column->GetMax() : hi) : axis->m_max;
}

} // namespace graphranges

// Gives each axis view the range of everything drawn against its key: curves and their twins, room
// for point labels, the surface and horizontal function lines. The sources widen one accumulator,
// except that the depth axis of a surface replaces what came before. Needs m_graph and freshly
// built views.
void CReportGraphWin::ComputeRanges()
{
    using graphranges::SRangeAccumulator;
    for (const auto& view : m_axisViews) {
        const int32_t key = view->Key();
        SRangeAccumulator acc;
        // A logarithmic axis cannot begin at zero, so it starts from 1.
        acc.low = view->IsLinear() ? 0 : 1;
        acc.high = 1;
        double from = 0, to = 0;
        // A selected range is a seed and not a limit: set is true from here, so the data below can
        // still widen it.
        if (GetSelectedRange(view.get(), from, to)) {
            acc.low = from;
            acc.high = to;
            acc.set = true;
        }
        for (const auto& c : m_graph->GetCurves()) {
            if (!c->IsVisible())
                continue;
            // Twins are followed along the chain until null. Visibility is tested on the first
            // curve only and holds for its twins.
            for (const CRSGraphCurveData* t = c.get(); t; t = t->GetTwin()) {
                // Binding 0 is the x column, 1 the y column and 3 the point labels. Bindings 2 and
                // 4 count with their whole range when they hold numbers on this axis.
                for (int b : {0, 1, 2, 4}) {
                    const SCurveBinding& bind = t->GetBinding(b);
                    if (bind.axisKey != key || !bind.column || bind.column->GetKind() != CDataSetColumn::KindNumbers)
                        continue;
                    const auto& values = bind.column->GetNumbers();
                    if (values.empty())
                        continue;
                    // Only y values whose x lies within the x axis' limits count, so a narrowed x
                    // axis lets y fit the visible part. With x 1, 2, 3, y 10, 20, 90 and a fixed x
                    // range of 1 to 2, y runs from 10 to 20.
                    if (b == 1) {
                        const CDataSetColumn* xc = t->GetBinding(0).column;
                        double lo = 0, hi = 0;
                        graphranges::XWindowOf(m_graph->FindAxis(t->GetBinding(0).axisKey), xc, lo, hi);
                        for (size_t i = 0; i < values.size(); ++i) {
                            if (xc && xc->GetKind() == CDataSetColumn::KindNumbers) {
                                // Rows beyond the end of the x column have no x and do not count.
                                // If x is not a number column, all y values count.
                                if (i >= xc->GetNumbers().size())
                                    break;
                                const double x = xc->GetNumbers()[i];
                                if (x < lo || x > hi)
                                    continue;
                            }
                            acc.Add(values[i], values[i]);
                        }
                    } else
                        acc.Add(bind.column->GetMin(), bind.column->GetMax());
                }
                // Point labels push the range out by 3 % towards their side.
                const SCurveBinding& labels = t->GetBinding(3);
                if (labels.bound && labels.column && labels.column->GetKind() == CDataSetColumn::KindText) {
                    // The placements 0 to 8 form a grid of three by three, row by row from the top
                    // left. Column 0, 3, 6 pushes the x range down and 2, 5, 8 up; row 0, 1, 2
                    // pushes the y range up and 6, 7, 8 down. The middle column or row leaves its
                    // direction alone.
                    const int place = t->m_labelPlacement;
                    for (int b : {0, 1}) {
                        const SCurveBinding& bind = t->GetBinding(b);
                        if (bind.axisKey != key || !bind.column || bind.column->GetKind() != CDataSetColumn::KindNumbers)
                            continue;
                        int sign = 0;
                        if (b == 0)
                            sign = (place == 0 || place == 3 || place == 6) ? -1 : (place == 2 || place == 5 || place == 8) ? 1 : 0;
                        else
                            sign = (place == 0 || place == 1 || place == 2) ? 1 : (place == 6 || place == 7 || place == 8) ? -1 : 0;
                        if (sign == 0)
                            continue;
                        // Only rows that have both a number and a label need room, so the shorter
                        // column ends the loop.
                        const size_t n = std::min(bind.column->GetNumbers().size(), labels.column->GetTexts().size());
                        for (size_t i = 0; i < n; ++i) {
                            const double v = bind.column->GetNumbers()[i];
                            // The absolute value keeps the direction right for negative numbers:
                            // with sign 1, 100 moves to 103 and -200 to -194. A zero does not
                            // move.
                            const double moved = v + sign * 0.03 * std::fabs(v);
                            acc.Add(moved, moved);
                        }
                    }
                }
            }
        }
        // m_surfaceView is tested too, so a surface with too few series, which is not drawn,
        // leaves the ranges alone.
        if (CRSGraphSurfaceData* s = m_graph->GetSurface(); s && m_surfaceView) {
            if (s->m_xAxisKey == key && s->m_xColumn)
                acc.Add(s->m_xColumn->GetMin(), s->m_xColumn->GetMax());
            if (s->m_valueAxisKey == key)
                for (const CDataSetColumn* col : s->m_seriesColumns)
                    if (col)
                        acc.Add(col->GetMin(), col->GetMax());
            if (s->m_depthAxisKey == key) {
                // The depth range is set, not widened, so values collected earlier for this axis
                // are dropped. Without a depth column the series are numbered: five series give 1
                // to 5.
                acc.set = true;
                if (s->m_depthColumn) {
                    acc.low = s->m_depthColumn->GetMin();
                    acc.high = s->m_depthColumn->GetMax();
                } else {
                    acc.low = 1;
                    acc.high = double(s->m_seriesCount);
                }
            }
        }
        for (const auto& o : m_graph->GetOverlays()) {
            if (!o->m_visible || o->m_kind != CRSGraphOverlayData::KindFunction || o->m_yAxisKey != key)
                continue;
            const CPolynomial& p = o->m_curve.GetPolynomial();
            // Only a constant function counts, because its single value must lie inside the axis
            // for the line to be seen. Sloped and curved functions take the range the data gives
            // and do not widen it.
            if (p.GetDegree() <= 1 && p.GetCoefficient(1) == 0) {
                const double c = p.GetCoefficient(0);
                acc.Add(c, c);
            }
        }
        // A logarithmic axis nothing is drawn against spans a decade: its
        // start of 1 to 1 alone gave ticks a millionth apart.
        if (!acc.set && !view->IsLinear())
            acc.high = 10;
        // With frozen ranges the result is discarded and the axis views are not told.
        if (!m_freezeRanges)
            view->SetDataRange(acc.low, acc.high);
    }
}

void CReportGraphWin::SetMultiPanel(bool on)
{
    m_multiPanel = on ? 1 : 0;
    RebuildViews(true);
    HideCursors();
    // CalcLayout repeats its measuring within one call, but CalcPanelLayout goes through only
    // once. The repeats for panels are therefore requested here.
    Layout(m_multiPanel ? 3 : 1);
    Invalidate();
}

// ---------------------------------------------------------------------------
// Layout

void CReportGraphWin::CalcLayout(plat::DC& dc, const plat::Rect& area)
{
    if (m_multiPanel) {
        CalcPanelLayout(dc, area);
        return;
    }
    // These two views are missing after RebuildViews ran without a graph. The font and legend code
    // below relies on them and on m_graph.
    if (!m_titleView || !m_legendView)
        return;
    const int W = area.Width(), H = area.Height();
    const uint8_t style = m_legendView->Style();
    int left = 0, right = 0, top = 0, bottom = 0;
    // Margins depend on the axis sizes, and the axes only learn their place once the margins are
    // known, so measuring and placing are repeated. The last argument of SetPlotRect is true in
    // the final pass only.
    for (int pass = 0; pass < 3; ++pass) {
        m_titleView->Measure(dc);
        for (const auto& a : m_axisViews)
            a->Measure(dc, W, H);
        {
            CGraphFontScope font(dc, m_graph->GetLegendFont());
            for (const auto& c : m_curveViews)
                c->MeasureLegendEntry(dc);
        }
        left = right = top = bottom = 0;
        // Sides 0 to 3 are bottom, top, left and right. Axes on one side lie next to each other,
        // so their thicknesses add up; an axis on another side takes no part here.
        for (const auto& a : m_axisViews) {
            switch (a->Side()) {
            case 0: bottom += a->Thickness(); break;
            case 1: top += a->Thickness(); break;
            case 2: left += a->Thickness(); break;
            case 3: right += a->Thickness(); break;
            default: break;
            }
        }
        // Labels may stick out past the ends of an axis into the neighbouring margin. That needs
        // the larger of the two sizes, not the sum: a left axis 40 thick and a bottom axis
        // overhanging by 12 leave 40, and without the left axis 12 remain.
        for (const auto& a : m_axisViews) {
            if (a->Side() <= 1) {
                left = std::max(left, a->OverhangLow());
                right = std::max(right, a->OverhangHigh());
            } else if (a->Side() <= 3) {
                bottom = std::max(bottom, a->OverhangLow());
                top = std::max(top, a->OverhangHigh());
            }
        }
        top += m_titleView->Height();
        // The back frame is shifted up and to the right, so top and right need room for that
        // shift, and the right side also for the depth axis itself.
        if (m_depthAxis) {
            top += m_depthAxis->DepthDy();
            right += m_depthAxis->Thickness() + m_depthAxis->DepthDx();
        }
        // The legend is measured last because its width limit is what axes and overhangs leave
        // over; the limit is kept from going negative in a narrow window. Its size then goes to
        // just one margin.
        m_legendView->Measure(dc, std::max(0, W - left - right));
        if (CRSGraphLegendView::OnLeft(style))
            left += m_legendView->Width();
        else if (CRSGraphLegendView::OnRight(style))
            right += m_legendView->Width();
        else if (CRSGraphLegendView::OnTop(style))
            top += m_legendView->Height();
        else if (CRSGraphLegendView::OnBottom(style))
            bottom += m_legendView->Height();
        // The order is left, bottom, right, top, and all four edges are pixels inside the area.
        // For an area 400 wide and 300 high with margins left 50, right 20, top 30 and bottom 40,
        // the plot runs from 50 to 379 and from 30 to 259.
        m_plot = {area.left + left, area.bottom - 1 - bottom, area.right - 1 - right, area.top + top};
        m_titleView->SetPlacement(m_plot);
        for (const auto& c : m_curveViews)
            c->SetClip(m_plot);
        for (const auto& o : m_overlayViews)
            o->SetClip(m_plot);
        if (m_surfaceView)
            m_surfaceView->SetClip(m_plot);
        for (const auto& a : m_axisViews)
            a->SetPlotRect(m_plot.left, m_plot.bottom, m_plot.right, m_plot.top, pass == 2);
    }
    // Stack the axes of each side outward in list order.
    int stackLeft = 0, stackRight = 0, stackTop = 0, stackBottom = 0;
    // Top and right axes start beyond the depth shift, matching the room added to the margins
    // above.
    if (m_depthAxis) {
        stackTop = m_depthAxis->DepthDy();
        stackRight = m_depthAxis->Thickness() + m_depthAxis->DepthDx();
    }
    // Two left axes 40 and 30 thick get offsets 0 and 40. stackLeft ends at 70, and a legend on
    // the left is placed beyond that.
    for (const auto& a : m_axisViews) {
        switch (a->Side()) {
        case 0: a->SetOffset(stackBottom); stackBottom += a->Thickness(); break;
        case 1: a->SetOffset(stackTop); stackTop += a->Thickness(); break;
        case 2: a->SetOffset(stackLeft); stackLeft += a->Thickness(); break;
        case 3: a->SetOffset(stackRight); stackRight += a->Thickness(); break;
        default: break;
        }
    }
    const int lw = m_legendView->Width(), lh = m_legendView->Height();
    if (CRSGraphLegendView::OnLeft(style))
        m_legendOrigin = {m_plot.left - (stackLeft + lw), m_plot.top};
    else if (CRSGraphLegendView::OnRight(style))
        m_legendOrigin = {m_plot.right + stackRight + lw, m_plot.top};
    else if (CRSGraphLegendView::OnTop(style)) {
        // A legend at the top sits directly above the top axes. Its height joins the stack so that
        // the title offset set at the end also clears the legend.
        m_legendOrigin = {m_plot.left, m_plot.top - stackTop};
        stackTop += lh;
    } else if (CRSGraphLegendView::OnBottom(style))
        m_legendOrigin = {((m_plot.left - stackLeft) + (m_plot.right + stackRight) - lw) / 2, m_plot.bottom + stackBottom};
    else
        m_legendOrigin = {m_plot.left, m_plot.top};
    m_titleOffset = stackTop;
}

void CReportGraphWin::CalcPanelLayout(plat::DC& dc, const plat::Rect& area)
{
    const int W = area.Width(), H = area.Height();
    // Counts all curves of the graph, hidden ones included, so panels keep their height when the
    // number of visible curves changes. The minimum of 1 also protects the division below.
    const int n = std::max<int>(1, m_graph ? int(m_graph->GetCurves().size()) : 1);
    // Each panel gives up 15 pixels for a gap, and 50 are kept for the whole column. A height of
    // 500 with three curves gives (500 - 45 - 50) / 3 = 135. The floor of 80 means that many
    // curves can make the column taller than the area.
    const int panelHeight = std::max(80, (H - 15 * n - 50) / n);
    int leftMargin = 0, rightMargin = 0, widestLabels = 0;
    for (auto& p : m_panels) {
        if (CRSGraphAxisView* y = p.curve->YAxis())
            y->Measure(dc, W - 35, panelHeight);
        if (CRSGraphAxisView* x = p.curve->XAxis())
            x->Measure(dc, W - 35, panelHeight);
        {
            CGraphFontScope font(dc, m_graph->GetLegendFont());
            p.curve->MeasureLegendEntry(dc);
        }
    }
    // All y axes get the label thickness of the widest one plus 5.
    for (auto& p : m_panels) {
        if (CRSGraphAxisView* y = p.curve->YAxis()) {
            widestLabels = std::max(widestLabels, y->LabelThickness());
        }
    }
    for (auto& p : m_panels)
        if (CRSGraphAxisView* y = p.curve->YAxis())
            y->SetLabelThickness(widestLabels + 5);
    // The margins are read only after the shared label thickness is in place. The largest of them
    // applies to all panels, which gives the panels common left and right edges.
    for (auto& p : m_panels) {
        if (CRSGraphAxisView* y = p.curve->YAxis())
            leftMargin = std::max(leftMargin, y->Thickness());
        if (CRSGraphAxisView* x = p.curve->XAxis())
            rightMargin = std::max(rightMargin, x->OverhangHigh());
    }
    const int left = area.left + std::max(1, leftMargin + 35);
    const int right = area.left + W - rightMargin;
    int top = area.top + 15;
    int lastBottom = top;
    // Panels follow from top to bottom with 15 pixels between them. At a panel height of 135 and
    // an area starting at 0, the tops are 15, 165 and 315, and the last bottom is 450.
    for (auto& p : m_panels) {
        p.rect = {left, top + panelHeight, right, top};
        p.curve->SetClip(p.rect);
        if (CRSGraphAxisView* y = p.curve->YAxis())
            y->SetPlotRect(p.rect.left, p.rect.bottom, p.rect.right, p.rect.top, false);
        if (CRSGraphAxisView* x = p.curve->XAxis())
            x->SetPlotRect(p.rect.left, p.rect.bottom, p.rect.right, p.rect.top, false);
        lastBottom = p.rect.bottom;
        top += panelHeight + 15;
    }
    // The label thickness of the y axes stays the shared one.
    for (auto& p : m_panels)
        if (CRSGraphAxisView* y = p.curve->YAxis())
            y->SetLabelThickness(widestLabels + 5);
    // Top and bottom of the whole column, used for the vertical cursor line that crosses all
    // panels.
    m_panelColumnTop = area.top + 15;
    m_panelColumnBottom = lastBottom;
    m_lastPanelBottom = lastBottom;
    m_titleOffset = 0;
    // With panels, m_plot spans the whole column. Without any panel it keeps its former value.
    if (!m_panels.empty())
        m_plot = {left, lastBottom, right, area.top + 15};
}

void CReportGraphWin::Layout(int passes)
{
    if (!m_graph)
        return;
    // The one pixel image only provides a DC to measure with; nothing is painted on it.
    plat::Image scratch(1, 1);
    plat::DC dc(scratch);
    const plat::Rect area{0, 0, m_clientW, m_clientH};
    for (int i = 0; i < std::max(1, passes); ++i)
        CalcLayout(dc, area);
}

void CReportGraphWin::Render(plat::DC& dc, const plat::Rect& area)
{
    CalcLayout(dc, area);
    Draw(dc);
}

// ---------------------------------------------------------------------------
// Drawing

uint8_t CReportGraphWin::DistinguishShapeFor(const CRSGraphCurveView* view) const
{
    // A curve whose own marker is 9 keeps that shape, whether or not another curve uses it.
    if (view->Curve().m_marker == 9)
        return 9;
    bool used[10] = {};
    for (const auto& other : m_curveViews) {
        if (other.get() == view)
            continue;
        const uint8_t type = other->Curve().m_drawType;
        // Types 2 and 3 occupy their own marker. A curve of type 1 occupies a shape only while its
        // distinguishing is switched on, so shapes given to curves drawn earlier in the same pass
        // are already seen as taken.
        if (type == 2 || type == 3) {
            if (other->Curve().m_marker < 10)
                used[other->Curve().m_marker] = true;
        } else if (type == 1 && other->Distinguish() && other->DistinguishShape() < 10)
            used[other->DistinguishShape()] = true;
    }
    // The lowest free shape wins. If all ten are taken, the answer is shape 0 again.
    for (uint8_t s = 0; s < 10; ++s)
        if (!used[s])
            return s;
    return 0;
}

void CReportGraphWin::Draw(plat::DC& dc)
{
    if (!m_graph)
        return;
    if (m_multiPanel)
        DrawPanels(dc);
    else
        DrawSingle(dc);
}

void CReportGraphWin::DrawSingle(plat::DC& dc)
{
    dc.SetBkTransparent(true);
    for (const auto& a : m_axisViews) {
        // The depth axis is drawn on its own after the others and gets no grid.
        if (a.get() == m_depthAxis)
            continue;
        a->Draw(dc);
        a->DrawGrid(dc);
    }
    if (m_depthAxis)
        m_depthAxis->Draw(dc);
    if (m_titleView)
        m_titleView->Draw(dc, m_titleOffset);
    SDefaultCurveStyle style;
    GetDefaultCurveStyle(style);
    const plat::Pen framePen{plat::PenStyle::Solid, int(style.frameWidth), m_graph->GetFrameColor()};
    dc.SetPen(framePen);
    dc.SetBrush(plat::Brush{plat::BrushStyle::Null, 0});
    // Draws the plot frame shifted by dx and dy. The first corner is repeated at the end to close
    // the line.
    auto box = [&](int dx, int dy) {
        dc.Polyline({{m_plot.left + dx, m_plot.top + dy},
                     {m_plot.right + dx, m_plot.top + dy},
                     {m_plot.right + dx, m_plot.bottom + dy},
                     {m_plot.left + dx, m_plot.bottom + dy},
                     {m_plot.left + dx, m_plot.top + dy}});
    };
    if (m_depthAxis) {
        // The back wall: the frame at the far end of the depth axis, joined
        // to the near frame.
        const double dMin = m_depthAxis->PlotMin(), dMax = m_depthAxis->PlotMax();
        const int ax = m_depthAxis->DepthX(dMin), ay = m_depthAxis->DepthY(dMin);
        const int bx = m_depthAxis->DepthX(dMax), by = m_depthAxis->DepthY(dMax);
        box(bx, by);
        // Joins three corners of the near and far frame; the bottom left corner gets no line.
        dc.Line(m_plot.left + ax, m_plot.top + ay, m_plot.left + bx, m_plot.top + by);
        dc.Line(m_plot.right + ax, m_plot.top + ay, m_plot.right + bx, m_plot.top + by);
        dc.Line(m_plot.right + ax, m_plot.bottom + ay, m_plot.right + bx, m_plot.bottom + by);
    }
    const plat::DeviceCaps& caps = dc.GetDeviceCaps();
    int lineCurves = 0;
    // Applies to a printer reporting 0, 1 or 2 colours. A negative colour count is not taken as
    // monochrome.
    const bool monochrome = caps.printing && caps.numColors >= 0 && caps.numColors < 3;
    if (monochrome)
        for (const auto& c : m_curveViews)
            lineCurves += c->Curve().m_drawType == 1 ? 1 : 0;
    const int count = int(m_curveViews.size());
    for (int k = 0; k < count; ++k) {
        // Later curves cover earlier ones. With three curves and m_drawForward off, the order is
        // 2, 1, 0, so the first curve ends up on top.
        CRSGraphCurveView* c = m_curveViews[size_t(m_drawForward ? k : count - 1 - k)].get();
        // Two or more line curves cannot be told apart by colour in monochrome print, so each gets
        // a marker shape; a single one stays plain. The else branch clears the flag because the
        // same views also draw the screen and would otherwise keep the marks of an earlier print.
        if (monochrome && lineCurves >= 2 && c->Curve().m_drawType == 1) {
            c->SetDistinguishShape(DistinguishShapeFor(c));
            c->SetDistinguish(true);
        } else
            c->SetDistinguish(false);
        c->Draw(dc);
    }
    for (const auto& o : m_overlayViews)
        o->Draw(dc);
    if (m_surfaceView)
        m_surfaceView->Draw(dc);
    if (m_legendView)
        m_legendView->Draw(dc, m_legendOrigin.x, m_legendOrigin.y);
    // The pen and brush are set again because the views drawn in between use the same DC. The near
    // frame comes after the curves so that they do not cover it.
    dc.SetPen(framePen);
    dc.SetBrush(plat::Brush{plat::BrushStyle::Null, 0});
    if (m_depthAxis) {
        const double dMin = m_depthAxis->PlotMin();
        box(m_depthAxis->DepthX(dMin), m_depthAxis->DepthY(dMin));
    } else
        box(0, 0);
    DrawCursors(dc);
}

void CReportGraphWin::DrawPanels(plat::DC& dc)
{
    dc.SetBkTransparent(true);
    SDefaultCurveStyle style;
    GetDefaultCurveStyle(style);
    const plat::Pen framePen{plat::PenStyle::Solid, int(style.frameWidth), m_graph->GetFrameColor()};
    const int count = int(m_panels.size());
    for (int k = 0; k < count; ++k) {
        const SCurveWithAxes& p = m_panels[size_t(k)];
        const bool lowest = k == count - 1;
        CRSGraphAxisView* x = p.curve->XAxis();
        CRSGraphAxisView* y = p.curve->YAxis();
        // Only the lowest panel shows the title of its x axis; in the others it is coloured white.
        // The colour is written into the axis record, which panels with the same axis key share,
        // so it has to be set directly before each panel's axis is drawn.
        if (x) {
            CReportFont& font = x->Axis().m_titleFont;
            if (lowest) {
                if (!m_printingColour) {
                    font.m_shared = 0;
                    font.m_own.red = font.m_own.green = font.m_own.blue = 0;
                }
            } else {
                font.m_shared = 0;
                font.m_own.red = font.m_own.green = font.m_own.blue = 255;
            }
            // Layout passes false for the last argument; the final placing with true happens here,
            // directly before each axis is drawn.
            x->SetPlotRect(p.rect.left, p.rect.bottom, p.rect.right, p.rect.top, true);
            // The lowest axis gets its panel's edges, while the others pass NoY for both positions
            // and false for the flag. The grid is drawn in every panel that has an x axis.
            if (lowest)
                x->DrawAt(dc, p.rect.bottom, p.rect.top, true, k);
            else
                x->DrawAt(dc, CRSGraphAxisView::NoY, CRSGraphAxisView::NoY, false, k);
            x->DrawGrid(dc, p.rect.bottom, p.rect.top);
        }
        if (y) {
            y->SetPlotRect(p.rect.left, p.rect.bottom, p.rect.right, p.rect.top, true);
            y->Draw(dc, k);
            y->DrawGrid(dc);
        }
        // A panel holds one curve, so no marker shapes are needed here, even in monochrome print.
        // Clearing the flag also removes what an earlier single plot may have set.
        p.curve->SetDistinguish(false);
        p.curve->Draw(dc);
        dc.SetPen(framePen);
        dc.SetBrush(plat::Brush{plat::BrushStyle::Null, 0});
        dc.Polyline({{p.rect.left, p.rect.top},
                     {p.rect.right, p.rect.top},
                     {p.rect.right, p.rect.bottom},
                     {p.rect.left, p.rect.bottom},
                     {p.rect.left, p.rect.top}});
    }
    DrawCursors(dc);
}

void CReportGraphWin::DrawCursors(plat::DC& dc)
{
    const plat::Pen pen{plat::PenStyle::Solid, 1, 0};
    for (int i = 0; i < 2; ++i) {
        if (!m_cursorShown[i])
            continue;
        dc.SetPen(pen);
        // With panels the horizontal line stays within the panel last clicked, while the vertical
        // line crosses the whole column so that the same x can be compared in all panels.
        if (m_multiPanel) {
            dc.Line(m_panelArea.left, m_cursorY[i], m_panelArea.right, m_cursorY[i]);
            dc.Line(m_cursorX[i], m_panelColumnTop, m_cursorX[i], m_panelColumnBottom);
        } else {
            dc.Line(m_plot.left, m_cursorY[i], m_plot.right, m_cursorY[i]);
            dc.Line(m_cursorX[i], m_plot.bottom, m_cursorX[i], m_plot.top);
        }
    }
}

void CReportGraphWin::DrawBand(plat::DC& dc)
{
    if (!m_bandActive)
        return;
    dc.SetPen(plat::Pen{plat::PenStyle::Dot, 1, 0});
    dc.SetBrush(plat::Brush{plat::BrushStyle::Null, 0});
    // The drag can run in any direction, so the corners are sorted first. One is added at right
    // and bottom: a band from 20 to 10 is passed as 10 to 21.
    dc.Rectangle({std::min(m_bandStart.x, m_bandEnd.x), std::min(m_bandStart.y, m_bandEnd.y),
                  std::max(m_bandStart.x, m_bandEnd.x) + 1, std::max(m_bandStart.y, m_bandEnd.y) + 1});
}

void CReportGraphWin::OnPaint(plat::DC& dc)
{
    const plat::Rect c = ItemClientRect();
    // Everything is painted into a white image and copied in one step, which avoids flicker. The
    // size is at least one pixel for an empty client area.
    plat::Image memory(std::max(1, c.Width()), std::max(1, c.Height()), 0xFFFFFF);
    {
        plat::DC mdc(memory);
        Draw(mdc);
        // The band is drawn here and not in Draw, so it never gets into a printed page or a copied
        // picture.
        DrawBand(mdc);
    }
    dc.DrawImage(0, 0, memory);
}

void CReportGraphWin::OnSize(int cx, int cy)
{
    if (cx == m_clientW && cy == m_clientH)
        return;
    m_clientW = cx;
    m_clientH = cy;
    // Cursor positions are pixels of the old layout and would point to other values after it
    // changes.
    HideCursors();
    Layout();
    Invalidate();
}

// ---------------------------------------------------------------------------
// Cursors

void CReportGraphWin::ShowCursor(int cursor, int x, int y)
{
    // Only cursors 0 and 1 exist; the mask keeps the index within the two-element arrays.
    const int i = cursor & 1;
    const SGraphRect& area = m_multiPanel ? m_panelArea : m_plot;
    // A position outside the plot, or outside the panel last clicked, hides the cursor instead of
    // moving it.
    if (!area.Contains(x, y)) {
        HideCursor(i);
        return;
    }
    if (!m_multiPanel) {
        for (const auto& a : m_axisViews)
            a->ShowReadout(this, i, true, x, y);
    } else {
        for (const auto& p : m_panels) {
            // The panel is recognised by its rectangle as stored in m_panelArea on the mouse
            // press. Only the axes of that panel show a readout.
            if (!(p.rect == m_panelArea))
                continue;
            if (p.curve->XAxis())
                p.curve->XAxis()->ShowReadout(this, i, true, x, y);
            if (p.curve->YAxis())
                p.curve->YAxis()->ShowReadout(this, i, true, x, y);
        }
    }
    m_cursorShown[i] = 1;
    m_cursorX[i] = x;
    m_cursorY[i] = y;
    Invalidate();
}

void CReportGraphWin::HideCursor(int cursor)
{
    const int i = cursor & 1;
    // The readouts are switched off in all axis views, even if the cursor is not shown. A repaint
    // is requested only if it was visible.
    for (const auto& a : m_axisViews)
        a->ShowReadout(this, i, false, 0, 0);
    if (m_cursorShown[i])
        Invalidate();
    m_cursorShown[i] = 0;
}

void CReportGraphWin::HideCursors()
{
    HideCursor(0);
    HideCursor(1);
}

// ---------------------------------------------------------------------------
// Mouse and keys

bool CReportGraphWin::InAnyPanel(plat::Point p, SGraphRect& rect) const
{
    // rect is written only when a panel is hit; otherwise the caller's value stays.
    for (const auto& panel : m_panels)
        if (panel.rect.Contains(p.x, p.y)) {
            rect = panel.rect;
            return true;
        }
    return false;
}

bool CReportGraphWin::OnMouseDown(plat::Point p, int button, bool doubleClick)
{
    // A double click goes to the item handling and never starts a band.
    if (doubleClick) {
        OnItemMouseDown();
        return false;
    }
    if (button != 1 || !IsInteractiveItem())
        return false;
    const plat::MouseKeys keys = plat::LastMouseKeys();
    return MouseDownPlot(p, keys.shift, keys.control);
}

bool CReportGraphWin::MouseDownPlot(plat::Point p, bool shift, bool control)
{
    // Stays in force until MouseUpPlot lifts it, so a graph hint cannot replace the views between
    // press and release.
    SetHintsSuspended(true);
    if (m_multiPanel) {
        SGraphRect rect;
        if (InAnyPanel(p, rect)) {
            m_panelArea = rect;
            m_bandStart = m_bandEnd = p;
            m_bandActive = 1;
            // While this is set ShowContextMenu returns at once, so a right click during a drag
            // opens no menu.
            m_suppressMenu = 1;
            m_axisStrip = {rect.left - 1024, 2048, rect.left, 0};
            Invalidate();
        }
        // The message is posted for clicks beside the panels as well.
        if (m_notifyWindow)
            m_notifyWindow->Post(PanelClickMessage);
        return true;
    }
    // With Shift or Control held no band starts. MouseUpPlot then sees a release without a band
    // and decides by the keys.
    if (!shift && !control && m_plot.Contains(p.x, p.y)) {
        m_bandStart = m_bandEnd = p;
        m_bandActive = 1;
        m_suppressMenu = 1;
        Invalidate();
    }
    return true;
}

bool CReportGraphWin::OnMouseMove(plat::Point p)
{
    OnItemMouseMove();
    if (!IsInteractiveItem())
        return false;
    return MouseMovePlot(p);
}

bool CReportGraphWin::MouseMovePlot(plat::Point p)
{
    if (!m_bandActive)
        return false;
    const SGraphRect& area = m_multiPanel ? m_panelArea : m_plot;
    // The moving corner is kept inside the plot or panel, so a zoom can only narrow the shown
    // range even if the mouse leaves the area.
    m_bandEnd = {std::clamp(p.x, area.left, area.right), std::clamp(p.y, area.top, area.bottom)};
    Invalidate();
    return true;
}

bool CReportGraphWin::OnMouseUp(plat::Point p, int button)
{
    if (button == 2) {
        OpenContextMenu(0, p.x, p.y);
        return true;
    }
    if (button != 1 || !IsInteractiveItem())
        return false;
    const plat::MouseKeys keys = plat::LastMouseKeys();
    return MouseUpPlot(p, keys.shift, keys.control);
}

bool CReportGraphWin::MouseUpPlot(plat::Point p, bool shift, bool control)
{
    const bool band = m_bandActive != 0;
    // Both width and height must reach the threshold. A smaller or very flat band counts as a
    // click and places cursor 0.
    const bool zoom = band && std::abs(m_bandEnd.x - m_bandStart.x) >= ZoomThreshold &&
                      std::abs(m_bandEnd.y - m_bandStart.y) >= ZoomThreshold;
    m_bandActive = 0;
    m_suppressMenu = 0;
    if (m_multiPanel) {
        if (!band) {
            HideCursor(0);
        } else if (zoom) {
            // The panel's own axes (axis records of the graph: panels whose
            // curves share the keys follow).
            for (const auto& panel : m_panels) {
                // Top and bottom are enough to find the panel, since all panels share their left
                // and right edges.
                if (panel.rect.bottom != m_panelArea.bottom || panel.rect.top != m_panelArea.top)
                    continue;
                auto apply = [](CRSGraphAxisView* a, int p1, int p2) {
                    if (!a)
                        return;
                    // Pixels grow downwards while y values usually grow upwards, so the order of
                    // the two values depends on axis and drag direction. A drag giving 80 and then
                    // 20 is stored as 20 to 80. The automatic flags are cleared so that the stored
                    // limits count as fixed.
                    const double v1 = a->PixelToValue(p1), v2 = a->PixelToValue(p2);
                    a->Axis().m_autoMin = 0;
                    a->Axis().m_autoMax = 0;
                    a->Axis().m_min = std::min(v1, v2);
                    a->Axis().m_max = std::max(v1, v2);
                };
                apply(panel.curve->YAxis(), m_bandStart.y, m_bandEnd.y);
                apply(panel.curve->XAxis(), m_bandStart.x, m_bandEnd.x);
                break;
            }
            HideCursors();
            Layout();
        } else
            ShowCursor(0, m_bandEnd.x, m_bandEnd.y);
        Invalidate();
        SetHintsSuspended(false);
        return true;
    }
    SetHintsSuspended(false);
    // Without keys, a release after a press outside the plot hides both cursors, a real band
    // zooms, and a plain click moves cursor 0 and hides cursor 1. Shift alone places cursor 1 at
    // the release point, so two positions can be compared.
    if (!shift && !control) {
        if (!band)
            HideCursors();
        else if (zoom)
            Zoom();
        else {
            ShowCursor(0, m_bandEnd.x, m_bandEnd.y);
            HideCursor(1);
        }
        Invalidate();
    } else if (shift && !control)
        ShowCursor(1, p.x, p.y);
    return true;
}

void CReportGraphWin::Zoom()
{
    // The band applies to all axes except depth: horizontal ones take its x pixels, vertical ones
    // its y pixels, each through its own scale. The views stay as they are, because only the
    // records behind them change and a new layout is enough.
    for (const auto& a : m_axisViews) {
        if (a->IsDepth())
            continue;
        const bool horizontal = a->Side() <= 1;
        const double v1 = a->PixelToValue(horizontal ? m_bandStart.x : m_bandStart.y);
        const double v2 = a->PixelToValue(horizontal ? m_bandEnd.x : m_bandEnd.y);
        a->Axis().m_autoMin = 0;
        a->Axis().m_autoMax = 0;
        a->Axis().m_min = std::min(v1, v2);
        a->Axis().m_max = std::max(v1, v2);
        // Entries 0 and 1 hold the horizontal range, 2 and 3 the vertical one, in drag order and
        // not sorted. With several axes in one direction the last one in the list remains.
        m_zoomRanges[horizontal ? 0 : 2] = v1;
        m_zoomRanges[horizontal ? 1 : 3] = v2;
    }
    m_zoomed = 1;
    HideCursors();
    Layout();
    Invalidate();
}

bool CReportGraphWin::OnKeyUp(int vk, bool shift, bool control, bool alt)
{
    (void)alt;
    // Shift+F9 opens the menu at the top left corner of the item.
    if (vk == plat::Key::F1 + 8 && shift && IsInteractiveItem()) {
        OpenContextMenu(0, 0, 0);
        return true;
    }
    if (vk == 'C' && control) {
        CopyAsPicture();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Context menu and commands

void CReportGraphWin::OpenContextMenu(int flags, int x, int y)
{
    if (IsInteractiveItem())
        ShowContextMenu(flags, x, y);
}

std::vector<CRSGraphAxisView*> CReportGraphWin::MenuAxes() const
{
    std::vector<CRSGraphAxisView*> out;
    // Vertical axes come first, then horizontal ones, and the depth axis last. The position in
    // this list is the offset from CmdAxisDialog: ShowContextMenu builds the ids from it and
    // HandleGraphCommand resolves them by calling this again, so the order must depend on the
    // views alone.
    for (int group = 0; group < 2; ++group)
        for (const auto& a : m_axisViews) {
            if (!a->Axis().IsListed() || a->IsDepth())
                continue;
            const bool vertical = a->Side() == 2 || a->Side() == 3;
            if (vertical == (group == 0))
                out.push_back(a.get());
        }
    if (m_depthAxis)
        out.push_back(m_depthAxis);
    return out;
}

void CReportGraphWin::ShowContextMenu(int flags, int x, int y)
{
    (void)flags;
    if (m_suppressMenu || !m_graph)
        return;
    m_menu = std::make_unique<plat::PopupMenu>();
    if (!m_menu->Load(MenuId))
        return;
    plat::MenuHandle popup = m_menu->SubMenu(0);
    // c is the running item position which each extension takes and returns. The built-in entries
    // are found relative to it: after two added items the curve toggles sit at position 5 instead
    // of 3.
    int c = 0;
    for (IGraphMenuExtension* e : m_menuExtensions)
        c = e->AddMenuItems(popup, c);
    plat::MenuHandle toggles = popup.SubMenu(c + 3);
    plat::MenuHandle dialogs = popup.SubMenu(c + 5);
    plat::MenuHandle axes = popup.SubMenu(c + 6);
    const bool interactive = IsInteractiveItem();
    bool axisAdded = false;
    if (interactive) {
        // Hidden curves are counted by k and visible ones by j, both skipping empty curves. For A
        // visible, B hidden and C visible, the ids are CmdHideCurve + 0, CmdShowCurve + 0 and
        // CmdHideCurve + 1. HandleGraphCommand counts by the same rules, so both places must
        // change together.
        int k = 0, j = 0;
        for (const auto& curve : m_graph->GetCurves()) {
            if (curve->IsEmpty(false))
                continue;
            const std::u16string title = curve->GetTitle().Text();
            if (!curve->IsVisible()) {
                toggles.InsertItem(-1, CmdShowCurve + k, title, false);
                ++k;
            } else {
                dialogs.InsertItem(-1, CmdCurveDialog + j, title);
                toggles.InsertItem(-1, CmdHideCurve + j, title, true);
                // With panels a visible curve cannot be switched off from the menu; its entry
                // stays but is greyed.
                if (m_multiPanel)
                    toggles.Enable(toggles.ItemCount() - 1, false);
                ++j;
            }
        }
        const std::vector<CRSGraphAxisView*> listed = MenuAxes();
        for (size_t n = 0; n < listed.size(); ++n) {
            if (listed[n] == m_depthAxis)
                axes.AppendSeparator();
            axes.InsertItem(-1, CmdAxisDialog + int(n), listed[n]->Axis().m_title.Text());
            axisAdded = true;
        }
    }
    // An axis submenu without entries is replaced by one greyed line at the same position, so the
    // position c + 7 used below still fits.
    if (!interactive || !axisAdded) {
        popup.DeleteItem(c + 6);
        popup.InsertItem(c + 6, CmdAxisDialog, plat::res::String16(NoAxesText));
        popup.Enable(c + 6, false);
    }
    bool depthSide = false;
    for (const auto& a : m_axisViews)
        depthSide = depthSide || a->IsDepth();
    if (depthSide)
        popup.Enable(c + 7, false);
    if (!interactive) {
        for (int id : {int(CmdLegend), int(CmdTitle)}) {
            // These two are looked up by id and not by position, and a menu without them is left
            // as it is.
            const int pos = popup.FindItem(id);
            if (pos >= 0)
                popup.Enable(pos, false);
        }
    }
    const plat::Rect screen = GetScreenRect();
    // The position arrives relative to the window, while the menu is placed in screen coordinates.
    plat::PopupMenu::Track(popup, this, {x + screen.left, y + screen.top});
}

bool CReportGraphWin::OnCommand(int id, int code, plat::Window* ctrl)
{
    if (ctrl == nullptr && code == plat::Notify::Clicked && IsInteractiveItem()) {
        // Hints wait while the command runs, because dialogs hold references to views and records
        // which a rebuild would replace. If the window was destroyed meanwhile, the function must
        // return without touching a member, so the suspension is not lifted in that case.
        SetHintsSuspended(true);
        const int result = HandleGraphCommand(id);
        // A dialog whose owner went away answered 3: the window is gone.
        if (result == CommandOwnerGone)
            return true;
        SetHintsSuspended(false);
        if (result == CommandHandled)
            return true;
        // The extensions are asked only for ids the graph does not know itself, and the first one
        // that accepts ends the search.
        for (IGraphMenuExtension* e : m_menuExtensions)
            if (e->HandleCommand(uintptr_t(id), 0))
                return true;
    }
    return plat::Window::OnCommand(id, code, ctrl);
}

// Runs the stages after a command in their fixed order. recompute has an effect only together with
// rebuild.
void CReportGraphWin::Relayout(bool rebuild, bool recompute)
{
    if (rebuild)
        RebuildViews(recompute);
    HideCursors();
    Layout();
    Invalidate();
}

void CReportGraphWin::RunAutoScale()
{
    if (!m_multiPanel) {
        // Sides below 4 are the four plot edges; an axis on another side, such as the depth axis,
        // keeps its limits. The rebuild that follows works out the ranges again with the automatic
        // flags set.
        for (const auto& node : m_graph->GetAxes())
            if (node.axis->m_side < 4) {
                node.axis->m_autoMin = 1;
                node.axis->m_autoMax = 1;
            }
        m_zoomed = 0;
        HideCursors();
        RebuildViews(true);
        Layout();
    } else {
        for (const auto& p : m_panels) {
            const CRSGraphCurveData& c = p.curve->Curve();
            // With panels the y axis gets the ends of its column as limits and keeps its automatic
            // flags, while the x axis becomes automatic. If several panels share a y axis key, the
            // column of the last one decides.
            if (CRSGraphAxisData* y = m_graph->FindAxis(c.GetBinding(1).axisKey); y && c.GetBinding(1).column) {
                y->m_min = c.GetBinding(1).column->GetMin();
                y->m_max = c.GetBinding(1).column->GetMax();
            }
            if (CRSGraphAxisData* x = m_graph->FindAxis(c.GetBinding(0).axisKey)) {
                x->m_autoMin = 1;
                x->m_autoMax = 1;
            }
        }
        HideCursors();
        RebuildViews(true);
        Layout(3);
    }
    Invalidate();
}

void CReportGraphWin::RunRestoreScale()
{
    m_zoomed = 0;
    // Applies to all axis records, including one for depth, unlike automatic scaling in the single
    // plot.
    for (const auto& node : m_graph->GetAxes())
        node.axis->RestoreResetRange();
    HideCursors();
    if (!m_multiPanel) {
        RebuildViews(true);
        Layout();
    } else
        Layout(3);
    Invalidate();
}

// CommandNotHandled passes the id on to the extensions, and CommandOwnerGone means that this
// object no longer exists. The graph must be set, which ShowContextMenu ensures by opening no menu
// without one.
int CReportGraphWin::HandleGraphCommand(int id)
{
    switch (id) {
    case CmdAutoScale: RunAutoScale(); return CommandHandled;
    case CmdRestoreScale: RunRestoreScale(); return CommandHandled;
    case CmdTitle: {
        if (!m_titleView || !m_graph->GetTitleItem())
            return CommandHandled;
        CRSGraphTitleDlg dlg(*m_graph->GetTitleItem());
        const int r = RunModal(dlg, this);
        // The window was destroyed while the dialog ran, so no member may be used from here on.
        // The other dialogs below follow the same rule.
        if (r == OwnerDestroyed)
            return CommandOwnerGone;
        if (r == plat::IDOK) {
            HideCursors();
            Layout();
            Invalidate();
        }
        return CommandHandled;
    }
    case CmdLegend: {
        if (!m_legendView)
            return CommandHandled;
        CRSGraphLegendDlg dlg(*m_graph);
        const int r = RunModal(dlg, this);
        if (r == OwnerDestroyed)
            return CommandOwnerGone;
        if (r == plat::IDOK) {
            HideCursors();
            Layout();
            Invalidate();
        }
        return CommandHandled;
    }
    case CmdCopyPicture: CopyAsPicture(); return CommandHandled;
    case CmdCopyText: CopyAsText(); return CommandHandled;
    default: break;
    }
    // The ids for showing and hiding form one range with the show block first, so a comparison
    // with CmdHideCurve tells them apart. An offset that matches no curve counts as handled and
    // changes nothing.
    if (id >= CmdShowCurve && id < CmdHideCurve + 100) {
        const bool show = id < CmdHideCurve;
        const int n = id - (show ? CmdShowCurve : CmdHideCurve);
        int k = 0;
        for (const auto& curve : m_graph->GetCurves()) {
            // Skips the same curves as the menu did, so the n-th one left is the entry chosen. For
            // showing, only hidden curves are counted, and for hiding only visible ones.
            if (curve->IsEmpty(false) || curve->IsVisible() == show)
                continue;
            if (k++ == n) {
                curve->SetVisible(show ? 1 : 0);
                // The set of views changes, so they are rebuilt, but the range calculation is
                // skipped.
                Relayout(true, false);
                break;
            }
        }
        return CommandHandled;
    }
    if (id >= CmdCurveDialog && id < CmdCurveDialog + 100) {
        const int n = id - CmdCurveDialog;
        int j = 0;
        for (const auto& v : m_curveViews) {
            // m_curveViews holds only visible curves in graph order. With the empty ones left out,
            // the count matches j in ShowContextMenu.
            if (v->Curve().IsEmpty(false))
                continue;
            if (j++ != n)
                continue;
            // The curve dialog is a replaceable function. If none is set, the command does nothing
            // but still counts as handled.
            if (!GraphCurveDialog())
                return CommandHandled;
            const int r = GraphCurveDialog()(v->Curve(), this, *this);
            if (r == OwnerDestroyed)
                return CommandOwnerGone;
            if (r == plat::IDOK) {
                HideCursors();
                Layout();
                Invalidate();
            }
            return CommandHandled;
        }
        return CommandHandled;
    }
    if (id >= CmdAxisDialog && id < CmdBlockEnd) {
        const std::vector<CRSGraphAxisView*> axes = MenuAxes();
        const size_t n = size_t(id - CmdAxisDialog);
        if (n >= axes.size())
            return CommandHandled;
        CRSGraphAxisDlg dlg(axes[n]->Axis(), *axes[n]);
        const int r = RunModal(dlg, this);
        if (r == OwnerDestroyed)
            return CommandOwnerGone;
        // The dialog may have changed limits or the automatic flags, so views and ranges are both
        // made anew. The reference to axes[n] ends with that rebuild and must not be used
        // afterwards.
        if (r == plat::IDOK)
            Relayout(true, true);
        return CommandHandled;
    }
    return CommandNotHandled;
}

// ---------------------------------------------------------------------------
// Clipboard

bool CReportGraphWin::CopyAsPicture()
{
    const plat::Rect c = ItemClientRect();
    // The picture is a third larger than the window, for example 800 by 400 for 600 by 300. Draw
    // keeps the layout made for the window, so the extra space is added at the right and bottom.
    const int w = std::max(1, c.Width() + c.Width() / 3), h = std::max(1, c.Height() + c.Height() / 3);
    plat::Image image(w, h, 0xFFFFFF);
    plat::DrawRecord record;
    {
        plat::DC dc(image);
        // One drawing pass fills both the image and the record, so the SVG and the bitmap on the
        // clipboard show the same content. The DC is closed before the two are used.
        dc.SetRecord(&record);
        Draw(dc);
    }
    return plat::SetClipboardPicture(record.ToSvg(w, h), image);
}

bool CReportGraphWin::CopyAsText()
{
    // Without a graph the clipboard is left untouched. Otherwise the text resembles that of
    // WriteText, but without the subtitle.
    if (!m_graph)
        return false;
    std::u16string text;
    if (CReportTextData* t = m_graph->GetTitleItem())
        text += t->GetText().Text();
    text += u"\n\n";
    for (const auto& v : m_curveViews) {
        v->WriteText(text);
        text += u"\n";
    }
    if (m_surfaceView) {
        m_surfaceView->WriteText(text);
        text += u"\n";
    }
    plat::SetClipboardText(text);
    return true;
}
