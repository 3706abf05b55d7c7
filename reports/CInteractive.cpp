/*
 * Builds and drives a report page of four areas, where an area shows either its main window (a
 * graph, a table or a control of the caller) or its result table. The create methods put items in
 * the owned model and make windows for them under the editor's window; Layout then shows and
 * places the windows that exist. A range change comes in through OnRangeChanged and goes on to the
 * subclass's Recompute. RefreshAll has the subclass refill tables and graphs, then notifies their
 * windows.
 */
#include "reports/CInteractive.h"

#include <algorithm>
#include <cmath>

#include "foundation/Format.h"
#include "platform/res/Resources.h"
#include "platform/winstack/WindowStack.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/CReportDataItemBase.h"
#include "reports/CReportTableData.h"
#include "reports/graph/CReportGraphRangeWin.h"

// While this is unset nobody is restricted: CreateGraphWindow tests the pointer before it calls
// it.
bool (*CInteractive::s_restrictUser)() = nullptr;

CInteractive::CInteractive(IInteractiveEditor* editor) : m_editor(editor), m_model(std::make_unique<CReportModel>())
{
}

CInteractive::~CInteractive()
{
    // Windows go before the model whose items they show.
    m_anchoredGroups.clear();
    for (auto& w : m_graphWindows)
        w.reset();
    for (auto& w : m_resultWindows)
        w.reset();
    m_topTableWindow.reset();
    m_secondTableWindow.reset();
    for (auto& g : m_graphItems)
        g.reset();
}

void CInteractive::OnRangeChanged(int32_t area, bool final, double low, double high)
{
    if (!ValidArea(area))
        return;
    if (m_autoUpdate[size_t(area)] || final)
        Recompute(area, low, high);
}

// --- layout -------------------------------------------------------------------------------

plat::Rect CInteractive::GetAreaRect(int area, int W, int H, int x, int y) const
{
    // W, H, x and y are page coordinates; taking the scroll position off every edge makes the
    // areas move with the page. With W 1000, x 550 and sx 20, area 1 runs from 530 to 980.
    int sx = 0, sy = 0;
    if (m_editor)
        m_editor->GetEditorScrollPos(sx, sy);
    switch (area) {
    case 0: return {-sx, -sy, x - sx, y - sy};
    case 1: return {x - sx, -sy, W - sx, y - sy};
    case 2: return {-sx, y - sy, x - sx, H - sy};
    case 3: return {x - sx, y - sy, W - sx, H - sy};
    default: return {};
    }
}

plat::Size CInteractive::SizeToHoldForm(plat::Size form) const
{
    // Layout puts the column split at the column fraction of the width, but
    // never closer than MinRightWidth to the right edge.
    const int column = int(std::floor(100 * m_columnFraction)), row = int(std::floor(100 * m_rowFraction));
    // Turns the split calculation of Layout around, rounding up. A form 640 wide at 64 percent
    // needs 1000, but the right-hand minimum asks for 640 + 450 = 1090, and the larger one wins.
    // For the height, a form of 301 at 50 percent gives 602.
    int width = std::max(form.cx + MinRightWidth, column > 0 ? (form.cx * 100 + column - 1) / column : form.cx);
    int height = row > 0 ? (form.cy * 100 + row - 1) / row : form.cy;
    // The splits are rounded down: one more pixel where they would cut the form.
    while (int(std::floor(100 * m_columnFraction)) * width / 100 < form.cx && width - MinRightWidth < form.cx)
        ++width;
    while (height * row / 100 < form.cy)
        ++height;
    return {width, height};
}

void CInteractive::AddAnchoredGroup(std::vector<plat::Window*> windows, int anchor)
{
    m_anchoredGroups.push_back({std::move(windows), anchor});
}

void CInteractive::Layout(int width, int height, plat::Window* w0, plat::Window* w1, plat::Window* w2,
                          plat::Window* w3)
{
    int W = width, H = height;
    if (m_editor) {
        int fw = 0, fh = 0;
        if (m_editor->GetFrameLayoutSize(fw, fh)) {
            W = fw;
            H = fh;
        }
    }
    if (!w3)
        w3 = GetExtraWindow();
    // Later assignments win: the caller's window gives way to the top table, that one to the
    // second table, and all of them to the area's graph. A window replaced here is not placed by
    // area any more. NoArea is 4 and fails ValidArea, so a table that was never created replaces
    // nothing.
    std::array<plat::Window*, Areas> windows{w0, w1, w2, w3};
    if (ValidArea(m_topTableArea) && m_topTableWindow)
        windows[size_t(m_topTableArea)] = m_topTableWindow.get();
    if (ValidArea(m_secondTableArea) && m_secondTableWindow)
        windows[size_t(m_secondTableArea)] = m_secondTableWindow.get();
    for (int a = 0; a < Areas; ++a)
        if (m_graphWindows[size_t(a)])
            windows[size_t(a)] = m_graphWindows[size_t(a)].get();
    for (int a = 0; a < Areas; ++a) {
        // Both windows share the area, so the flag shows one and hides the other. Both are still
        // placed below, whichever is showing.
        const bool result = m_showResult[size_t(a)] != 0;
        if (windows[size_t(a)] && windows[size_t(a)]->IsCreated())
            windows[size_t(a)]->Show(!result);
        if (m_resultWindows[size_t(a)] && m_resultWindows[size_t(a)]->IsCreated())
            m_resultWindows[size_t(a)]->Show(result);
    }
    if (m_editor) {
        const plat::Size least = m_editor->GetMinLayoutSize();
        W = std::max(W, least.cx);
        H = std::max(H, least.cy);
    }
    // The fractions become whole percents first, so a finer fraction has no effect: 0.505 places
    // the split like 0.50.
    const int y = H * int(std::floor(100 * m_rowFraction)) / 100;
    int x = int(std::floor(100 * m_columnFraction)) * W / 100;
    // At a W of 1000 the 64 percent split is 640 and leaves only 360 on the right, so x becomes
    // 550.
    if (W - x < MinRightWidth)
        x = W - MinRightWidth;
    // Anchored controls move by the difference from the previous layout, so it has to be taken
    // before the stored splits are overwritten. The stored splits start at 0, so the first layout
    // shifts these controls by the whole split; their initial positions must be given as if the
    // split were at 0.
    const int dx = x - m_lastColumnSplit, dy = y - m_lastRowSplit;
    const bool columnChanged = x != m_lastColumnSplit, rowChanged = y != m_lastRowSplit;
    m_lastColumnSplit = x;
    m_lastRowSplit = y;

    std::vector<std::pair<plat::Window*, plat::Rect>> moves;
    // A window gets one move per batch, and the first one queued counts. A window passed for two
    // areas keeps the first area's rectangle, and one that already has an area is not shifted
    // again as part of an anchored group.
    auto queued = [&moves](plat::Window* w) {
        return std::any_of(moves.begin(), moves.end(), [w](const auto& m) { return m.first == w; });
    };
    // A graph ends at the page's visible edge where its area reaches past it
    // (a page smaller than its layout scrolls): its plot, its last tick label
    // and its axis titles then show whole, and its axes keep room for labels.
    plat::Window* page = m_editor ? m_editor->GetEditorWindow() : nullptr;
    const plat::Rect visible = page && page->IsCreated() ? page->GetClientRect() : plat::Rect{};
    auto fitted = [&visible](plat::Window* w, plat::Rect r) {
        if (!dynamic_cast<CReportGraphWin*>(w) || visible.Width() <= 0 || visible.Height() <= 0)
            return r;
        // The cut leaves a graph at least 200 pixels, or its whole area if that is smaller. For an
        // area from 550 to 1000 and a visible edge at 700, the right side ends at 750, not 700.
        r.right = std::max(std::min(r.right, visible.right), r.left + std::min(r.Width(), 200));
        r.bottom = std::max(std::min(r.bottom, visible.bottom), r.top + std::min(r.Height(), 200));
        return r;
    };
    for (int a = 0; a < Areas; ++a) {
        const plat::Rect r = GetAreaRect(a, W, H, x, y);
        if (windows[size_t(a)] && windows[size_t(a)]->IsCreated() && !queued(windows[size_t(a)]))
            moves.emplace_back(windows[size_t(a)], fitted(windows[size_t(a)], r));
        plat::Window* result = m_resultWindows[size_t(a)].get();
        if (result && result->IsCreated() && !queued(result))
            moves.emplace_back(result, r);
    }
    if (columnChanged || (!m_anchoredGroups.empty() && rowChanged)) {
        for (const AnchoredGroup& g : m_anchoredGroups) {
            for (plat::Window* w : g.windows) {
                if (!w || !w->IsCreated() || queued(w))
                    continue;
                // The shift starts from where the control is now. If the column split goes from
                // 640 to 550, a control with anchor 1 moves 90 to the left and keeps its size.
                plat::Rect r = w->GetRect();
                const int mx = (g.anchor == 1 || g.anchor == 3) ? dx : 0;
                const int my = (g.anchor == 2 || g.anchor == 3) ? dy : 0;
                r = {r.left + mx, r.top + my, r.right + mx, r.bottom + my};
                moves.emplace_back(w, r);
            }
        }
    }
    plat::MoveWindowsTogether(moves);
}

// --- areas ----------------------------------------------------------------------------------

CReportGraphData* CInteractive::GetGraphItem(int area) const
{
    // An area outside 0 to 3 gives null, and so does one that has no graph; callers need a single
    // test for both.
    return ValidArea(area) ? m_graphItems[size_t(area)].get() : nullptr;
}

CReportGraphWin* CInteractive::GetGraphWindow(int area) const
{
    return ValidArea(area) ? m_graphWindows[size_t(area)].get() : nullptr;
}

CReportParamTable* CInteractive::GetResultTable(int area) const
{
    return ValidArea(area) ? m_resultTables[size_t(area)].get() : nullptr;
}

CReportTypeWin* CInteractive::GetResultWindow(int area) const
{
    return ValidArea(area) ? m_resultWindows[size_t(area)].get() : nullptr;
}

void CInteractive::SetShowResult(int area, bool show)
{
    // Only the flag changes here; the windows are switched by the next Layout.
    if (ValidArea(area))
        m_showResult[size_t(area)] = show ? 1 : 0;
}

void CInteractive::SetAutoUpdate(int area, bool on)
{
    if (ValidArea(area))
        m_autoUpdate[size_t(area)] = on ? 1 : 0;
}

void CInteractive::SetGraphArea(int area, bool autoUpdate)
{
    if (!ValidArea(area))
        return;
    m_autoUpdate[size_t(area)] = autoUpdate ? 1 : 0;
    // Item and window must be in their slots before CreateGraphWindow runs, because it returns at
    // once when either is missing.
    m_graphItems[size_t(area)] = std::make_shared<CReportGraphData>();
    m_graphWindows[size_t(area)] = std::make_shared<CReportGraphWin>();
    CreateGraphWindow(area);
}

void CInteractive::SetRangeGraphArea(int area, bool autoUpdate)
{
    if (!ValidArea(area))
        return;
    m_autoUpdate[size_t(area)] = autoUpdate ? 1 : 0;
    m_graphItems[size_t(area)] = std::make_shared<CReportGraphData>();
    // SetRangeWinRange works only on an area set up with this window type; it passes over a plain
    // graph window.
    m_graphWindows[size_t(area)] = std::make_shared<CReportGraphRangeWin>();
    CreateGraphWindow(area);
}

void CInteractive::CreateGraphWindow(int area)
{
    if (!ValidArea(area) || !m_graphItems[size_t(area)] || !m_graphWindows[size_t(area)])
        return;
    // The result table is made before FillGraph runs, so the subclass can already reach it through
    // GetResultTable.
    CreateResultTable(area, CStr(plat::res::String16(TextResult)));
    CReportGraphData& graph = *m_graphItems[size_t(area)];
    CReportGraphWin& win = *m_graphWindows[size_t(area)];
    graph.ClearLinks();
    const bool restricted = s_restrictUser && s_restrictUser();
    graph.SetFlag(CReportDataItemBase::FlagInteractive, !restricted);
    FillGraph(area, *m_model, graph);
    // The name is taken after FillGraph, which gives the subclass the chance to set it on the
    // graph first.
    win.SetName(graph.GetName());
    win.SetScreenResolution(96, 96);
    win.AttachTo(&graph);
    win.StoreItemRect();
    plat::Window* parent = m_editor ? m_editor->GetEditorWindow() : nullptr;
    win.CreateItemWindow(&graph, parent);
    win.Invalidate();
    win.FitToContent();
    win.OnLinkNotify(5);
    win.OnResized();
}

CReportTypeData* CInteractive::FindReport(const CStr& title) const
{
    for (int i = 0; i < m_model->GetReportCount(); ++i)
        if (CReportTypeData* r = m_model->GetReport(i))
            if (r->GetTitle() == title)
                return r;
    return nullptr;
}

CReportTypeWin* CInteractive::MakeTableWindow(CReportTypeData* report, CReportTableData* table,
                                              const char16_t* emptyName)
{
    // The caller owns the returned window. It is created even without a report or table, then
    // under emptyName and with an empty rectangle, so the result is never null.
    auto* win = new CReportTypeWin(1);
    plat::Window* parent = m_editor ? m_editor->GetEditorWindow() : nullptr;
    if (report && table) {
        const SReportRect& r = table->GetRect();
        win->AttachTo(report);
        win->CreateTypeWindow(report->GetTitle(), {r.left, r.top, r.right, r.bottom}, parent);
    } else {
        win->CreateTypeWindow(CStr(emptyName), {}, parent);
    }
    return win;
}

void CInteractive::CreateResultTable(int area, const CStr& name)
{
    if (!ValidArea(area))
        return;
    // The title is the result text followed by the area number, while name goes only to the table.
    // Since the number keeps titles apart between areas, a repeated call finds this area's earlier
    // report and replaces it.
    const CStr title(wformat(CStr(u"%s%d")) % CStr(plat::res::String16(TextResult)) % area);
    if (CReportTypeData* old = FindReport(title)) {
        // The window goes first because it is attached to the report that is about to be removed.
        m_resultWindows[size_t(area)].reset();
        m_model->RemoveReport(old);
    }
    CReportTypeData* report = m_model->AddReport(title);
    auto table = std::make_shared<CReportParamTable>();
    if (report) {
        table->Init(report, name, 0, MinRightWidth, *m_model);
        // A result table is not interactive, unlike the top table and the second table, which get
        // this flag set.
        if (table->GetTable())
            table->GetTable()->SetFlag(CReportDataItemBase::FlagInteractive, false);
        table->SetSplit(0.2);
    }
    m_resultTables[size_t(area)] = table;
    m_resultWindows[size_t(area)].reset(MakeTableWindow(report, table->GetTable(), u"EmptyError"));
}

void CInteractive::CreateTopTable(int area, double labelShare)
{
    CreateTopTableNamed(area, labelShare, CStr(plat::res::String16(TextTopTable)));
}

void CInteractive::CreateTopTableNamed(int area, double labelShare, const CStr& name)
{
    // The area also gets a result table of its own, so SetShowResult can swap it with the top
    // table.
    CreateResultTable(area, name);
    m_topTableArea = area;
    m_topTableWindow.reset();
    CReportTypeData* report = m_model->AddReport(name);
    m_topTable = std::make_shared<CReportParamTable>();
    if (report) {
        m_topTable->Init(report, name, 0, MinRightWidth, *m_model);
        m_topTable->SetSplit(labelShare);
        if (m_topTable->GetTable())
            m_topTable->GetTable()->SetFlag(CReportDataItemBase::FlagInteractive, true);
    }
    m_topTableWindow.reset(MakeTableWindow(report, m_topTable->GetTable(), u"EmptyTop"));
}

void CInteractive::CreateSecondTable(int area)
{
    CreateResultTable(area, CStr(plat::res::String16(TextResult)));
    m_secondTableArea = area;
    m_secondTableWindow.reset();
    // The subclass supplies this table. The default returns null: the window is then made under
    // its empty name, and RefreshAll passes over the table.
    m_secondTable = MakeSecondTable();
    CReportTableData* table = m_secondTable ? m_secondTable->GetTable() : nullptr;
    if (table)
        table->SetFlag(CReportDataItemBase::FlagInteractive, true);
    m_secondTableWindow.reset(
        MakeTableWindow(m_secondTable ? m_secondTable->GetReport() : nullptr, table, u"EmptyTop"));
}

void CInteractive::SetRangeWinRange(int area, double low, double high)
{
    // An invalid area or one without a graph window gives null here, and the cast of null is null
    // again, so one test covers every case.
    auto* range = dynamic_cast<CReportGraphRangeWin*>(GetGraphWindow(area));
    if (!range)
        return;
    range->SetRangeListener(low, high, this, area);
    range->OnLinkNotify(5);
    range->Invalidate();
}

// --- marks -------------------------------------------------------------------------------------

void CInteractive::MarkRange(CRSGraphCurveData& curve, double low, double high)
{
    MarkRangeExcluding(curve, low, high, {});
}

void CInteractive::MarkRangeExcluding(CRSGraphCurveData& curve, double low, double high,
                                      const std::vector<uint16_t>& exclusions)
{
    // Binding 0 supplies the x values and binding 4 receives one mark for each of them. Without x
    // values nothing is changed, and marks set earlier stay.
    const CDataSetColumn* xs = curve.GetBinding(0).column;
    if (!xs || xs->GetNumbers().empty())
        return;
    // A column that is already bound is used again, so repeated marking does not add a new column
    // to the model each time.
    CDataSetColumn* target = curve.GetBinding(4).bound ? curve.GetBinding(4).column : nullptr;
    if (!target)
        target = m_model->NewColumn();
    if (!target)
        return;
    // AddNumbers appends, so without this the new marks would follow the old ones and no longer
    // line up with the x values.
    target->Clear();
    const std::vector<double>& x = xs->GetNumbers();
    std::vector<double> marks(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        // The exclusion list may be shorter than the data; points past its end are not excluded.
        // Both range ends count as inside. With x 1, 2, 3, a range of 2 to 3 and exclusions 0, 0,
        // 1, the marks are 0, 1, 0. An empty cell is NaN, fails the comparisons and gets 0.
        const bool excluded = i < exclusions.size() && exclusions[i] != 0;
        marks[i] = !excluded && low <= x[i] && x[i] <= high ? 1.0 : 0.0;
    }
    target->AddNumbers(marks.data(), int(marks.size()));
    curve.BindColumn(4, target, curve.GetBinding(4).axisKey);
}

// --- refreshing -----------------------------------------------------------------------------------

void CInteractive::RefreshAll()
{
    auto refresh = [](CReportTypeWin* w) {
        if (!w)
            return;
        w->OnLinkNotify(5);
        w->OnLinkNotify(0);
        w->Invalidate();
    };
    if (m_topTable) {
        // The columns are cleared before the subclass fills the table, so a fill method has to
        // supply all of them on every refresh, not just the changed ones.
        m_topTable->ClearColumns();
        FillTopTable(*m_topTable);
        refresh(m_topTableWindow.get());
    }
    if (m_secondTable) {
        m_secondTable->ClearColumns();
        FillSecondTable(*m_secondTable);
        refresh(m_secondTableWindow.get());
    }
    for (int a = 0; a < Areas; ++a) {
        CReportGraphWin* w = m_graphWindows[size_t(a)].get();
        CReportGraphData* g = m_graphItems[size_t(a)].get();
        if (!w || !g)
            continue;
        // The subclass updates the graph first, so that SaveAxisRanges and the window's repaint
        // work on the new state.
        UpdateGraph(a, *g);
        g->SaveAxisRanges();
        w->Invalidate();
        w->OnLinkNotify(5);
    }
    // Result windows come last, so that results a subclass stores during UpdateGraph show in the
    // same pass.
    for (auto& w : m_resultWindows)
        refresh(w.get());
}

void CInteractive::OnUnitsChanged()
{
    if (m_secondTable && m_secondTableWindow) {
        RefillSecondTable(*m_secondTable);
        // The window is attached to whichever report the table names after the refill, before
        // RefreshAll fills the table and notifies the window.
        m_secondTableWindow->AttachTo(m_secondTable->GetReport());
    }
    RefreshAll();
}
