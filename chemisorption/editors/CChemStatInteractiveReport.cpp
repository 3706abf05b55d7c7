/*
 * Runs a live isotherm graph that is tied to one report type and a list of sample data. BuildGraph
 * fills the graph, opens its window and hands it the stored range and point flags. Picks come back
 * through OnRangeAndFlagsChanged, go on to OnRangePicked and, when they are to be stored, to
 * ApplyRange, which ends in Refresh. The window works in display pressure units and the report
 * type in internal ones, so bounds are converted whenever they cross between the two. The report
 * options and the point masks are those of the first list entry.
 */
#include "chemisorption/editors/CChemStatInteractiveReport.h"

#include "chemisorption/reports/CAD.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/reports/CChemiIsothermReport.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/CContainer.h"
#include "forms/CMMBaseView.h"
#include "platform/res/Resources.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/graph/CReportGraphRangeWin.h"

namespace chem_interactive_report_cpp {
// Command ids from here on belong to the graph window's own blocks.
constexpr uint32_t kForeignCommands = 65536;

double ShownPressureOf(double internal) { return DPressureAbs().GetFormatter()->FromInternal(internal); }
double InternalPressureOf(double shown)
{
    DPressureAbs pressure;
    return pressure.SetDisplayValue(shown);
}
// Copies the marks value by value into unsigned ones: 0 stays 0 and 1 stays 1, while -1 would
// become 65535, so a nonzero mark stays nonzero.
std::vector<uint16_t> AsFlags(const std::vector<int16_t>& mask) { return {mask.begin(), mask.end()}; }
} // namespace chem_interactive_report_cpp
using namespace chem_interactive_report_cpp;

// The interactive flag set on the report type here is cleared by the destructor, so the type must
// outlive this object. A list of exactly one entry has nothing to overlay, so overlays are
// switched off for it.
CChemStatInteractiveReport::CChemStatInteractiveReport(CChemStatReportType* type, std::shared_ptr<CADList> list,
                                                       IInteractiveEditor* editor, CMMBaseView* view)
    : CInteractive(editor), m_type(type), m_builder(std::make_unique<CChemiIsothermReport>(nullptr)),
      m_list(std::move(list)), m_graph(std::make_shared<CReportGraphData>()),
      m_window(std::make_shared<CReportGraphRangeWin>()), m_view(view)
{
    if (m_type) {
        m_type->SetInteractive(true);
        if (m_list && m_list->GetCount() == 1)
            m_type->SetShowOverlays(false);
    }
}

// Gives up the window before the graph, because the window was attached to the graph through a raw
// pointer.
CChemStatInteractiveReport::~CChemStatInteractiveReport()
{
    m_window.reset();
    m_graph.reset();
    if (m_type)
        m_type->SetInteractive(false);
}

// Follows the chain from list to first entry to sample to options and gives null as soon as a link
// is missing; callers must test the result.
CChemStatReportOptions* CChemStatInteractiveReport::GetOptions() const
{
    const CAD* first = m_list ? m_list->GetAt(0) : nullptr;
    CChemStatSample* sample = first ? first->GetSample() : nullptr;
    return sample ? sample->GetReportOptions() : nullptr;
}

plat::Window* CChemStatInteractiveReport::GetExtraWindow()
{
    return m_window && m_window->IsCreated() ? m_window.get() : nullptr;
}

void CChemStatInteractiveReport::RedrawEditor()
{
    if (m_view && m_view->GetWnd())
        m_view->GetWnd()->Invalidate();
    if (m_window && m_window->IsCreated())
        m_window->Invalidate();
}

// Climbs from the view's window through its parents and updates the first container it meets.
// Without a container above the view nothing happens.
void CChemStatInteractiveReport::UpdateFrame()
{
    plat::Window* w = m_view ? m_view->GetWnd() : nullptr;
    for (; w; w = w->GetParent())
        if (auto* frame = dynamic_cast<CContainer*>(w)) {
            frame->UpdateAllViews();
            return;
        }
}

// ---- picking -----------------------------------------------------------------------

void CChemStatInteractiveReport::ApplyRange(double from, double to, const std::vector<int16_t>& mask)
{
    if (!m_type)
        return;
    // The bounds arrive in display units and are stored in internal ones; the mask is filed in the
    // first entry under the type's kind code.
    m_type->GetFirstRange().SetRange(InternalPressureOf(from), InternalPressureOf(to));
    if (CAD* first = m_list ? m_list->GetAt(0) : nullptr)
        first->SetPointMask(m_type->GetKindCode(), mask);
    Refresh();
    // Still needed after Refresh, which returns before its own redraw while the graph window is
    // not created.
    RedrawEditor();
}

// Storing and marking are separate: without m_applyOnPick or force, a pick changes only the marks
// on the curves and leaves the report type alone. Storing comes first because its Refresh runs the
// builder over the curves again, and the marks are then set on the refreshed curves.
void CChemStatInteractiveReport::OnRangePicked(bool force, double from, double to, const std::vector<int16_t>& mask)
{
    if (m_applyOnPick || force)
        ApplyRange(from, to, mask);
    const CAD* first = m_list ? m_list->GetAt(0) : nullptr;
    if (!first || !m_type)
        return;
    // The second curve is marked from the stored repeat table, not from the mask just picked,
    // which applies to the first curve only.
    std::vector<int16_t> repeat;
    first->GetPointMask(m_type->GetKindCode(), repeat, CAD::RepeatTable);
    const auto& curves = m_graph->GetCurves();
    if (curves.size() > 0)
        MarkRangeExcluding(*curves[0], from, to, AsFlags(mask));
    if (curves.size() > 1)
        MarkRangeExcluding(*curves[1], from, to, AsFlags(repeat));
    RedrawEditor();
}

void CChemStatInteractiveReport::OnRangeAndFlagsChanged(int32_t context, bool final, double from, double to,
                                                        const std::vector<uint16_t>& flags)
{
    // Any context but 16 belongs to the base class, which takes the range without the flags. For
    // the isotherm graph each notification is handled alike, final or not.
    if (context != IsothermContext) {
        CInteractive::OnRangeChanged(context, final, from, to);
        return;
    }
    // Kept so that a later change of units can hand the same flags back to the window.
    m_mask.assign(flags.begin(), flags.end());
    OnRangePicked(false, from, to, m_mask);
}

// RefreshAll runs in any case; the isotherm part needs a created window and a list. The overlay
// switch is passed to the builder each time, since the context menu can change it between calls.
void CChemStatInteractiveReport::Refresh()
{
    RefreshAll();
    if (!m_window || !m_window->IsCreated() || !m_list)
        return;
    m_builder->SetInteractive(true);
    m_builder->SetShowOverlays(m_type && m_type->IsShowingOverlays());
    m_builder->RefreshCurves(*m_graph, *m_list);
    m_graph->SaveAxisRanges();
    m_window->OnLinkNotify(5);
    m_window->Invalidate();
    RedrawEditor();
}

void CChemStatInteractiveReport::OnUnitsChanged()
{
    if (m_type && m_window) {
        // The stored range is internal and does not change with the units; only the numbers shown
        // by the window are worked out again.
        const double from = ShownPressureOf(m_type->GetFirstRange().GetFrom());
        const double to = ShownPressureOf(m_type->GetFirstRange().GetTo());
        m_window->SetRangeAndFlags(from, to, AsFlags(m_mask), this, IsothermContext);
    }
    CInteractive::OnUnitsChanged();
    Refresh();
}

// Needs both the type and the list, otherwise it does nothing. The graph is filled before the
// window is attached to it and created, and the range is set once the window exists.
void CChemStatInteractiveReport::BuildGraph(bool applyOnPick)
{
    if (!m_type || !m_list)
        return;
    const double from = m_type->GetFirstRange().GetFrom();
    const double to = m_type->GetFirstRange().GetTo();
    if (const CAD* first = m_list->GetAt(0))
        first->GetPointMask(m_type->GetKindCode(), m_mask, CAD::FirstTable);
    const double shownFrom = ShownPressureOf(from), shownTo = ShownPressureOf(to);
    m_graph->ClearLinks();
    // The restriction hook is optional: with none installed the graph is interactive.
    m_graph->SetFlag(CReportDataItemBase::FlagInteractive, !(s_restrictUser && s_restrictUser()));
    m_applyOnPick = applyOnPick;
    m_type->InitReport(*m_list);
    m_builder->SetInteractive(true);
    m_builder->SetShowOverlays(m_type->IsShowingOverlays());
    m_builder->BuildTestingGraph(GetModel(), *m_graph, *m_list, m_type->IsShowingOverlays());
    m_window->SetName(m_graph->GetName());
    m_window->SetScreenResolution(96, 96);
    m_window->AttachTo(m_graph.get());
    m_window->StoreItemRect();
    plat::Window* parent = m_editor ? m_editor->GetEditorWindow() : nullptr;
    m_window->CreateItemWindow(m_graph.get(), parent);
    m_window->SetRangeAndFlags(shownFrom, shownTo, AsFlags(m_mask), this, IsothermContext);
    m_window->AddMenuExtension(this);
    // Forced, so the range and mask read at the start are stored and marked even when applyOnPick
    // is false.
    OnRangePicked(true, shownFrom, shownTo, m_mask);
    m_graph->SaveAxisRanges();
    m_window->OnLinkNotify(5);
    m_window->OnResized();
    RedrawEditor();
}

// ---- context menu ------------------------------------------------------------------

int CChemStatInteractiveReport::AddContextMenuItems(plat::MenuHandle menu, int position)
{
    // Returns how many entries went in, which AddMenuItems adds to its position. Only successful
    // inserts count, so no gap is left: from position 3 the four entries take 3 to 6 and the
    // result is 4; if the second fails, the third takes 4 instead.
    if (!menu.IsValid() || !m_type)
        return 0;
    const CChemStatReportOptions* options = GetOptions();
    const bool included = options && options->IsReportSelected(m_type->GetKindCode());
    int n = 0;
    auto text = [](int id) { return std::u16string(plat::res::String16(id)); };
    n += menu.InsertItem(position + n, CmdIncludeReport, text(TextIncludeReport), included) ? 1 : 0;
    n += menu.InsertItem(position + n, CmdShowOverlays, text(TextShowOverlays), m_type->IsShowingOverlays()) ? 1 : 0;
    n += menu.InsertItem(position + n, CmdOverlayFiles, text(TextOverlayFiles)) ? 1 : 0;
    n += menu.InsertSeparator(position + n) ? 1 : 0;
    return n;
}

// True means the command is taken. Ids from 65536 on are claimed without any action here, while an
// unknown lower id such as 34028 gives false.
bool CChemStatInteractiveReport::OnContextCommand(uint32_t id)
{
    CChemStatReportOptions* options = GetOptions();
    switch (id) {
    case CmdShowOverlays:
        if (m_type)
            m_type->SetShowOverlays(!m_type->IsShowingOverlays());
        // The switch has already been flipped; with no overlay files the frame has nothing
        // different to show and is not updated.
        if (!options || options->GetOverlayList().IsEmpty())
            return true;
        UpdateFrame();
        return true;
    case CmdIncludeReport:
        if (options && m_type) {
            if (options->IsReportSelected(m_type->GetKindCode()))
                options->DeselectReport(m_type->GetKindCode());
            else
                options->SelectReport(m_type->GetKindCode());
        }
        RedrawEditor();
        return true;
    case CmdOverlayFiles:
        if (!options || options->GetOverlayList().Edit() == 0)
            return true;
        RedrawEditor();
        // The switch follows the edited list: a list with files turns overlays on even if they
        // were hidden, an emptied one turns them off.
        if (m_type)
            m_type->SetShowOverlays(!options->GetOverlayList().IsEmpty());
        UpdateFrame();
        return true;
    default: return id >= kForeignCommands;
    }
}
