/*
 * Hosts a report model in an MDI child window: a view with a tab for each visible report type and,
 * for kind 0, a toolbar along the right edge. LoadReport builds the windows, and the other
 * commands work on what it made. m_visible runs parallel to the model's report list, so code that
 * removes a report type or swaps the model has to change both together. Show, hide and delete
 * follow one pattern: choose the type to show next, rebuild the tabs, select it. The frame owns
 * itself and ends with delete this, in a failed LoadReport or in OnFinalDestroy.
 */
#include "reports/CReportFrame.h"

#include <algorithm>

#include "services/IMainFrame.h"
#include "platform/res/Resources.h"
#include "reports/CRSysView.h"
#include "reports/CTBRptSel.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"
#include "reports/CRptDefStyleDialog.h"

namespace {
int NextReportViewId()
{
    // Counts up from 1 across all frames, so report views open side by side get different ids.
    static int next = 0;
    return ++next;
}

// Every graph's axis ranges as made, for a zoom's reset.
void SaveGraphRanges(CReportModel& model)
{
    for (int i = 0; i < model.GetReportCount(); ++i) {
        CReportTypeData* type = model.GetReport(i);
        for (int j = 0; j < type->GetItemCount(); ++j)
            if (auto* graph = dynamic_cast<CReportGraphData*>(type->GetItem(j)))
                graph->SaveAxisRanges();
    }
}
} // namespace

// Defined here because the header only forward-declares CRSysView and CTBRptSel, and the
// unique_ptr members need the complete types.
CReportFrame::CReportFrame() = default;

CReportFrame::~CReportFrame()
{
    // OnFinalDestroy and ForgetMainFrame clear m_main, so the main frame is not told twice, nor
    // after it has gone.
    if (m_main)
        m_main->RemoveReportFrame(this);
    m_main = nullptr;
    m_toolbar.reset();
    m_view.reset();
}

bool CReportFrame::LoadReport(IMainFrame* owner, std::shared_ptr<CReportModel> model, int kind)
{
    // The frame must come from new, and after a false answer the caller must not touch it again.
    // m_main is still null here, so the destructor does not ask the main frame to remove a frame
    // it has not listed.
    if (!model || !owner || !MdiChild::Create(owner, u"")) {
        delete this;
        return false;
    }
    m_model = std::move(model);
    m_view = std::make_unique<CRSysView>(this);
    m_main = owner;
    m_main->AddReportFrame(this);
    SetCaption(kind == 0 ? m_model->GetTitle().Text() : plat::res::String16(3067));
    if (!m_view->CreateView(Client(), NextReportViewId())) {
        Destroy();
        return false;
    }
    m_visible.clear();
    SaveGraphRanges(*m_model);
    for (int i = 0; i < m_model->GetReportCount(); ++i) {
        m_visible.push_back(1);
        m_view->AddReportTab(m_model->GetReport(i));
    }
    if (kind == 0) {
        if (m_model->GetReportCount() > 0)
            m_view->SelectReportTab(m_model->GetReport(0));
        m_toolbar = std::make_unique<CTBRptSel>(this, m_model.get());
        if (m_toolbar->CreateToolbar(Client())) {
            const plat::Rect c = m_toolbar->GetClientRect();
            m_toolbarWidth = c.Width();
            m_toolbarHeight = c.Height();
            m_toolbar->Show();
            if (m_model->IsProvisional())
                for (int id : {int(CTBRptSel::SaveAsButton), int(CTBRptSel::PrintButton)})
                    if (plat::Window* b = m_toolbar->GetDlgItem(id))
                        b->Enable(false);
        } else {
            m_toolbar.reset();
            m_toolbarWidth = 0;
        }
    }
    Layout();
    return true;
}

void CReportFrame::OnUnitsChanged()
{
    if (m_view && IsCreated())
        RemakeReport();
}

void CReportFrame::RemakeReport()
{
    if (!m_view || !m_model || !m_model->GetRemake())
        return;
    std::shared_ptr<CReportModel> fresh = m_model->GetRemake()();
    if (!fresh)
        return;
    // Hands the maker on; otherwise the fresh model could not be made again at the next change of
    // units.
    if (!fresh->GetRemake())
        fresh->SetRemake(m_model->GetRemake());
    // What the user did with the old report types, by title (titles are
    // unique in a model).
    CReportTypeData* shownType = m_view->GetShownReport();
    // The title is copied because the old type may go away with its model below. IndexOf keeps
    // GetTitle from being called on null or on a type outside the model.
    const CStr shown = IndexOf(shownType) >= 0 ? shownType->GetTitle() : CStr();
    // Example: the old model has A and a hidden C, the user having deleted B, and the fresh one
    // has A, B and C. B goes into gone and visible becomes {1, 0}, which fits A and C once B is
    // removed. Removal waits for the end of the loop because it would shift the indices still to
    // be visited.
    std::vector<CReportTypeData*> gone;
    std::vector<int32_t> visible;
    for (int i = 0; i < fresh->GetReportCount(); ++i) {
        CReportTypeData* type = fresh->GetReport(i);
        CReportTypeData* old = m_model->FindReport(type->GetTitle());
        if (!old)
            gone.push_back(type);
        else
            visible.push_back(IsReportVisible(old));
    }
    for (CReportTypeData* type : gone)
        fresh->RemoveReport(type);
    fresh->SetTitle(m_model->GetTitle());
    // The tabs go first: they stand for report types of the old model, and m_model may be its last
    // holder.
    m_view->ResetTabs();
    m_model = std::move(fresh);
    m_visible = std::move(visible);
    SaveGraphRanges(*m_model);
    AddVisibleTabs();
    if (m_toolbar)
        m_toolbar->SetModel(m_model.get());
    CReportTypeData* select = shown.IsEmpty() ? nullptr : m_model->FindReport(shown);
    if (select && IsReportVisible(select))
        m_view->SelectReportTab(select);
    Layout();
}

void CReportFrame::SetFilePath(const CStr& path)
{
    m_defaultSavePath = path;
    SetCaption(path.Text());
}

int CReportFrame::IndexOf(const CReportTypeData* type) const
{
    // Compares addresses without reading through them. The answer is also -1 when there is no
    // model, which HideReportType and ShowReportType rely on instead of testing the model
    // themselves.
    for (int i = 0; m_model && i < m_model->GetReportCount(); ++i)
        if (m_model->GetReport(i) == type)
            return i;
    return -1;
}

int CReportFrame::IsReportVisible(const CReportTypeData* type) const
{
    const int i = IndexOf(type);
    return i >= 0 && size_t(i) < m_visible.size() ? m_visible[size_t(i)] : 0;
}

CReportTypeData* CReportFrame::ChooseNext(CReportTypeData* type, CReportTypeData* start) const
{
    CReportTypeData* c = start;
    if (!m_model || !m_view)
        return c;
    // If the view shows some other type, that one stays. If it shows type itself, a neighbour
    // takes over: from index 2 the choice is 1, from index 0 it is 1. With no neighbour, or
    // nothing shown, the answer is start.
    for (int i = 0; i < m_model->GetReportCount(); ++i) {
        CReportTypeData* t = m_model->GetReport(i);
        if (!m_view->IsShownReport(t))
            continue;
        if (t != type)
            return t;
        if (i > 0)
            return m_model->GetReport(i - 1);
        if (m_model->GetReportCount() > 1)
            return m_model->GetReport(1);
        return c;
    }
    return c;
}

void CReportFrame::AddVisibleTabs()
{
    for (int i = 0; i < m_model->GetReportCount(); ++i)
        if (size_t(i) < m_visible.size() && m_visible[size_t(i)])
            m_view->AddReportTab(m_model->GetReport(i));
}

void CReportFrame::DeleteReportType(CReportTypeData* type)
{
    const int index = IndexOf(type);
    if (!m_view || !m_model || index < 0)
        return;
    // The choice needs type still in the model and its tab still shown, so it comes before the
    // reset. The flag and the report are then removed at the same index, which keeps m_visible in
    // step for AddVisibleTabs.
    CReportTypeData* c = ChooseNext(type, nullptr);
    m_view->ResetTabs();
    if (size_t(index) < m_visible.size())
        m_visible.erase(m_visible.begin() + index);
    m_model->RemoveReport(type);
    AddVisibleTabs();
    if (m_model->GetReportCount() > 0 && c != type)
        m_view->SelectReportTab(c);
}

void CReportFrame::HideReportType(CReportTypeData* type)
{
    const int index = IndexOf(type);
    if (!m_view || index < 0)
        return;
    CReportTypeData* c = ChooseNext(type, nullptr);
    if (size_t(index) < m_visible.size())
        m_visible[size_t(index)] = 0;
    m_view->RebuildTabs(type);
    // The neighbour chosen may be hidden, or c may be null; IsReportVisible answers 0 for both and
    // nothing is selected.
    if (IsReportVisible(c))
        m_view->SelectReportTab(c);
}

void CReportFrame::ShowReportType(CReportTypeData* type)
{
    const int index = IndexOf(type);
    if (!m_view || index < 0)
        return;
    // Report 0 is the fallback when the view shows nothing. Adding all tabs afresh, after the flag
    // is set, puts the new tab in model order instead of at the end.
    CReportTypeData* c = ChooseNext(type, m_model->GetReport(0));
    m_view->ResetTabs();
    if (size_t(index) < m_visible.size())
        m_visible[size_t(index)] = 1;
    AddVisibleTabs();
    if (IsReportVisible(c))
        m_view->SelectReportTab(c);
}

void CReportFrame::EditDefaultStyles()
{
    if (!m_view)
        return;
    RunDefaultStyleDialog(this);
    CReportTypeData* shown = m_view->GetShownReport();
    if (IndexOf(shown) >= 0)
        m_view->SelectReportTab(shown);
}

void CReportFrame::SelectReportType(CReportTypeData* type)
{
    if (m_view)
        m_view->SelectReportTab(type);
}

void CReportFrame::Layout()
{
    // A size message can arrive before LoadReport has made the view.
    if (!m_view || !m_view->IsCreated() || !Client())
        return;
    const plat::Rect c = Client()->GetClientRect();
    // The view runs 3 pixels under the toolbar.
    m_view->Move({0, 0, c.Width() - m_toolbarWidth + 3, c.Height()});
    if (m_toolbar && m_toolbar->IsCreated())
        m_toolbar->Move({c.Width() - m_toolbarWidth, 0, c.Width(), c.Height()});
}

void CReportFrame::GrowToShowHeader()
{
    CRSysSplitterWnd* split = m_view ? m_view->GetSplitter() : nullptr;
    CReportTypeWin* header = split ? split->GetUpperPane() : nullptr;
    if (!m_main || !header || !header->IsCreated() || IsMaximized() || IsMinimized())
        return;
    // The header pane takes the header's height while the body keeps half
    // of the splitter (CRSysSplitterWnd::BarTop); the body scrolls down, its
    // bar beside the page's width.
    CReportTypeWin* body = split->GetLowerPane();
    const int width = header->GetWidthToShowAll();
    const int bodyWidth =
        body && body->IsCreated() ? body->GetWidthToShowAll() + plat::WindowScrollBars::BarThickness(true) : 0;
    const int height = header->GetHeightToShowAll(width);
    // The header gets half of what the bar leaves, hence twice its height. With a header of 200, a
    // bar of 6 and a splitter of 300, the frame lacks 2 * 200 + 6 - 300 = 106.
    const int higher = std::max(0, 2 * height + CRSysSplitterWnd::BarHeight - split->GetClientRect().Height());
    const plat::Rect r = GetRect();
    const plat::Rect area = m_main->MdiClientRect();
    // Growth stops at the workspace's lower edge: a frame 350 high at top 50 in a workspace of 480
    // gets min(456, 430) = 430. The outer max keeps a frame that already reaches past the edge
    // from shrinking.
    const int h = std::max(r.Height(), std::min(r.Height() + higher, area.Height() - r.top));
    // A header higher than the pane the workspace leaves it scrolls down:
    // its bar takes width beside the header.
    const int room = (split->GetClientRect().Height() + h - r.Height() - CRSysSplitterWnd::BarHeight) / 2;
    // In the same example room is (300 + 430 - 350 - 6) / 2 = 187, less than 200, so the scroll
    // bar's width is added.
    const int headerWidth = width + (height > room ? plat::WindowScrollBars::BarThickness(true) : 0);
    const int wider = std::max(0, std::max(headerWidth, bodyWidth) - header->GetRect().Width());
    if (wider == 0 && h == r.Height())
        return;
    const int w = std::max(r.Width(), std::min(r.Width() + wider, area.Width() - r.left));
    if (w != r.Width() || h != r.Height())
        Move(plat::Rect::FromSize(r.left, r.top, w, h));
}

bool CReportFrame::OnCommand(int id, int code, plat::Window* ctrl)
{
    if (!m_view)
        return true;
    // Save and Save As both reach the view as Save As. The commands are posted, so the view acts
    // on them after this handler has returned.
    if (id == IdFileSave || id == IdFileSaveAs)
        m_view->Post(CommandMessage, IdFileSaveAs);
    else if (id == IdFilePrint)
        m_view->Post(CommandMessage, IdFilePrint);
    else if (id == IdFilePrintPreview)
        m_view->Post(CommandMessage, IdFilePrintPreview); // the platform routes the preview to the view
    return plat::MdiChild::OnCommand(id, code, ctrl);
}

void CReportFrame::OnSize(int cx, int cy)
{
    plat::MdiChild::OnSize(cx, cy);
    Layout();
    // The client area follows the frame once the toolkit lays it out.
    Post(LayoutMessage);
}

intptr_t CReportFrame::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == CloseRequest) {
        Close();
        return 0;
    }
    if (msg == LayoutMessage) {
        Layout();
        return 0;
    }
    return plat::MdiChild::OnMessage(msg, wParam, lParam);
}

void CReportFrame::OnFinalDestroy()
{
    if (m_main)
        m_main->RemoveReportFrame(this);
    // Cleared before the delete so that the destructor does not remove the frame a second time.
    m_main = nullptr;
    delete this;
}
