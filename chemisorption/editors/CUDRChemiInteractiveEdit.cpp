/*
 * Lets the user pick a pressure range on the graphs of one script configuration and reruns the
 * scripts with it. A pick goes through Recompute, which stores the range in the configuration, and
 * Rerun, which runs the report, matches the windows to the new outputs, refreshes and lays out
 * again. The configuration and its outputs belong to the type's state, so a stored range is seen
 * there too. Areas without an output show a placeholder text. Without a valid index there is no
 * configuration, and picks and reruns do nothing.
 */
#include "chemisorption/editors/CUDRChemiInteractiveEdit.h"

#include "chemisorption/reports/CAD.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/CContainer.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTypeWin.h"
#include "chemisorption/reports/CUDRType.h"
#include "userreports/ScriptOutputItems.h"

namespace NStaticChemi {

namespace {
constexpr int32_t kPlaceholderRight = 450;
constexpr double kSummaryLabelShare = 0.5;

// Picked ranges are in the shown pressure unit, configurations keep the
// internal one.
double ShownPressure(double internal) { return DPressureAbs().GetFormatter()->FromInternal(internal); }
// The inverse of ShownPressure; each range must pass through one of the two whenever it crosses
// between the graphs and the configuration.
double InternalPressure(double shown)
{
    DPressureAbs pressure;
    return pressure.SetDisplayValue(shown);
}

// Which graph output an area shows: the first in area 0, the second in
// area 2.
int GraphOfArea(int area)
{
    switch (area) {
    case CUDRChemiInteractiveEdit::FirstGraphArea: return 0;
    case CUDRChemiInteractiveEdit::SecondGraphArea: return 1;
    default: return -1;
    }
}

std::shared_ptr<SUDRGraph> NthGraph(const CUDRSubReport* outputs, int n)
{
    if (!outputs || n < 0)
        return nullptr;
    // Entries without a graph are not counted, because n is only lowered after the first test
    // succeeds. With n = 1 the first graph lowers it to 0 and the second one is returned.
    for (const SUDRSubReportEntry& entry : *outputs)
        if (entry.GetGraph() && n-- == 0)
            return entry.GetGraph();
    return nullptr;
}

std::shared_ptr<SUDRSummary> FirstSummary(const CUDRSubReport* outputs)
{
    if (outputs)
        for (const SUDRSubReportEntry& entry : *outputs)
            if (entry.GetSummary())
                return entry.GetSummary();
    return nullptr;
}
} // namespace

CUDRChemiInteractiveEdit::CUDRChemiInteractiveEdit(CContainer* container, CUDRType& type,
                                                   std::shared_ptr<CADList> list, int index)
    : CMMIEditor(TemplateId, container, &type, type.GetHub(), type.GetFileSpec()),
      CChemStatInteractiveReport(&type, std::move(list), this, this), m_udrType(&type), m_index(index)
{
    BeginEdit();
    // With an index outside the configurations, m_config and m_outputs stay null, and the later
    // methods test for that.
    const bool known = index >= 0 && index < SUDRState::ConfigCount;
    if (known) {
        m_outputs = type.GetChemiState()->results[index];
        m_config = type.GetChemiState()->configs[index];
    }
    // Numbers 0 and 1 stand in for the two graphs and 2 for the summary. This is not the order of
    // the areas; LayoutPanes maps one to the other.
    MakePlaceholder(0, TextNoGraph);
    MakePlaceholder(1, TextNoGraph);
    MakePlaceholder(2, TextNoSummary);
    if (known && m_list && m_outputs) {
        // Only this configuration reruns while the editor is open.
        m_config->marker = 1;
        // The run comes before MatchAreasToOutputs, which decides from the outputs which windows
        // are needed.
        type.InitReport(*m_list);
        // The range picking starts from the configuration's range.
        type.GetFirstRange().SetRange(m_config->range.GetFrom(), m_config->range.GetTo());
        MatchAreasToOutputs();
        CChemStatInteractiveReport::Refresh();
    }
    if (plat::Window* w = GetWnd()) {
        const plat::Rect r = w->GetClientRect();
        LayoutPanes(r.right - r.left, r.bottom - r.top);
    }
}

CUDRChemiInteractiveEdit::~CUDRChemiInteractiveEdit()
{
    // Later full runs run every configuration again.
    if (m_config)
        m_config->marker = 0;
    // The windows are released here, while the tables they were made from are still held by
    // m_placeholders.
    for (auto& w : m_placeholderWindows)
        w.reset();
    // Windows go before the items kept for them, the same order as for the placeholders.
    m_retiredWindows.clear();
    m_retiredItems.clear();
}

plat::Window* CUDRChemiInteractiveEdit::GetEditorWindow() { return GetWnd(); }

plat::Size CUDRChemiInteractiveEdit::GetMinLayoutSize() const
{
    const TemplateMeasure size = GetTemplateSize();
    return {size.width, size.height};
}

CReportParamTable* CUDRChemiInteractiveEdit::GetPlaceholder(int n) const
{
    // A number out of range gives null instead of reading past the array.
    return n >= 0 && n < PlaceholderCount ? m_placeholders[size_t(n)].get() : nullptr;
}

CReportTypeWin* CUDRChemiInteractiveEdit::GetPlaceholderWindow(int n) const
{
    return n >= 0 && n < PlaceholderCount ? m_placeholderWindows[size_t(n)].get() : nullptr;
}

std::shared_ptr<SUDRGraph> CUDRChemiInteractiveEdit::GetScriptGraph(int area) const
{
    return NthGraph(m_outputs.get(), GraphOfArea(area));
}

const SUDRSummarySection* CUDRChemiInteractiveEdit::FirstSummarySection() const
{
    const std::shared_ptr<SUDRSummary> summary = FirstSummary(m_outputs.get());
    return summary && !summary->sections.empty() ? &summary->sections.front() : nullptr;
}

// ---- areas -------------------------------------------------------------------------------

void CUDRChemiInteractiveEdit::MakePlaceholder(int n, int textId)
{
    CReportModel& model = GetModel();
    CReportTypeData* report = model.AddReport(CStr(textId));
    auto table = std::make_shared<CReportParamTable>();
    if (report) {
        table->Init(report, CStr(), 0, kPlaceholderRight, model);
        table->HideTitle();
        table->AddRow(CStr(), CStr(textId));
    }
    m_placeholders[size_t(n)] = table;
    m_placeholderWindows[size_t(n)].reset(MakeTableWindow(report, table->GetTable(), u"EmptyPlaceholder"));
}

void CUDRChemiInteractiveEdit::MatchAreasToOutputs()
{
    for (int area : {FirstGraphArea, SecondGraphArea}) {
        const bool drawn = GetScriptGraph(area) != nullptr;
        // A window is made only when the area has none, so a rerun that still yields a graph keeps
        // the existing window.
        if (drawn && !m_graphWindows[size_t(area)]) {
            // Scripts are run again only once a pick is done.
            SetRangeGraphArea(area, false);
        } else if (!drawn && m_graphWindows[size_t(area)]) {
            // The window may be the one whose pick led here: it is hidden
            // and kept until the editor goes.
            if (m_graphWindows[size_t(area)]->IsCreated())
                m_graphWindows[size_t(area)]->Show(false);
            // The graph's item is kept together with its window, since the retired window may
            // still be in use further up the call.
            m_retiredItems.push_back(std::move(m_graphItems[size_t(area)]));
            m_retiredWindows.push_back(std::move(m_graphWindows[size_t(area)]));
            m_graphWindows[size_t(area)].reset();
            m_graphItems[size_t(area)].reset();
        }
    }
    const SUDRSummarySection* section = FirstSummarySection();
    const bool summarised = section && !section->rows.empty();
    // The table is made again only when it is missing or the section's name changed; a rerun with
    // the same name keeps it.
    if (summarised && (!m_topTable || !(m_summaryTitle == section->name))) {
        m_summaryTitle = section->name;
        CreateTopTableNamed(SummaryArea, kSummaryLabelShare, section->name);
    } else if (!summarised && m_topTable) {
        m_topTableWindow.reset();
        m_topTable.reset();
        m_topTableArea = NoArea;
    }
    // Done last, so that newly made graph windows get the range as well.
    ShowRange();
}

void CUDRChemiInteractiveEdit::ShowRange()
{
    if (!m_config)
        return;
    const double from = ShownPressure(m_config->range.GetFrom());
    const double to = ShownPressure(m_config->range.GetTo());
    for (int area : {FirstGraphArea, SecondGraphArea})
        SetRangeWinRange(area, from, to);
}

void CUDRChemiInteractiveEdit::LayoutPanes(int width, int height)
{
    // Indexed by area, so the summary's placeholder, number 2, sits in the middle slot and the
    // second graph's, number 1, in the third.
    CReportTypeWin* shown[Areas] = {m_placeholderWindows[0].get(), m_placeholderWindows[2].get(),
                                    m_placeholderWindows[1].get(), nullptr};
    Layout(width, height, shown[0], shown[1], shown[2], nullptr);
    // A placeholder gives way to its area's graph or table.
    const bool covered[Areas] = {m_graphWindows[FirstGraphArea] != nullptr, m_topTableWindow != nullptr,
                                 m_graphWindows[SecondGraphArea] != nullptr, true};
    for (int a = 0; a < Areas; ++a)
        if (shown[a] && shown[a]->IsCreated() && covered[a])
            shown[a]->Show(false);
}

// ---- graphs and summary --------------------------------------------------------------------

void CUDRChemiInteractiveEdit::FillGraph(int area, CReportModel& model, CReportGraphData& graph)
{
    const std::shared_ptr<SUDRGraph> script = GetScriptGraph(area);
    if (!script)
        return;
    graph.SetTitle(script->name);
    BuildGraphFromScriptGraph(script, &graph, model);
    FillScriptGraphCurves(script, &graph);
}

void CUDRChemiInteractiveEdit::UpdateGraph(int area, CReportGraphData& graph)
{
    if (const std::shared_ptr<SUDRGraph> script = GetScriptGraph(area))
        FillScriptGraphCurves(script, &graph);
}

void CUDRChemiInteractiveEdit::FillTopTable(CReportParamTable& table)
{
    if (const SUDRSummarySection* section = FirstSummarySection())
        for (const SUDRSummaryRow& row : section->rows)
            table.AddRow(row.label, row.value);
}

// ---- picking and reruns ----------------------------------------------------------------------

void CUDRChemiInteractiveEdit::StoreSelectedRange(double from, double to)
{
    // The pick arrives in the shown unit and is converted here, so the stored range does not
    // depend on the unit chosen.
    if (m_config)
        m_config->range.SetRange(InternalPressure(from), InternalPressure(to));
}

void CUDRChemiInteractiveEdit::Recompute(int area, double from, double to)
{
    // Only the two graph areas can change the range; a call for the summary area is ignored.
    if (GraphOfArea(area) < 0 || !m_config)
        return;
    // Stored before the rerun, because Rerun ends up in ShowRange, which reads the range back from
    // the configuration.
    StoreSelectedRange(from, to);
    Rerun();
    SetModified(true);
}

void CUDRChemiInteractiveEdit::Rerun()
{
    if (!m_udrType || !m_list || !m_config)
        return;
    m_udrType->InitReport(*m_list);
    MatchAreasToOutputs();
    // The class name is needed: this class's own Refresh calls Rerun, so a plain call would never
    // end.
    CChemStatInteractiveReport::Refresh();
    // The rerun may have added or retired windows, so the panes are laid out again at the present
    // size.
    if (plat::Window* w = GetWnd()) {
        const plat::Rect r = w->GetClientRect();
        LayoutPanes(r.right - r.left, r.bottom - r.top);
    }
    RedrawEditor();
}

void CUDRChemiInteractiveEdit::Refresh() { Rerun(); }

// The rerun also converts the stored internal range to the new unit for the graphs, through
// ShowRange.
void CUDRChemiInteractiveEdit::OnUnitsChanged() { Rerun(); }

// ---- opening -----------------------------------------------------------------------------------

bool OpenUDRChemiInteractiveEdit(plat::Window* parent, CUDRType& type, std::shared_ptr<CADList> list, int index)
{
    // Everything is checked before the editor is made: the parent must be a container, the index a
    // real configuration and the template measurable. Otherwise nothing is created and the answer
    // is false.
    auto* frame = dynamic_cast<CContainer*>(parent);
    if (!frame || index < 0 || index >= SUDRState::ConfigCount
        || !MeasureDialogTemplate(CUDRChemiInteractiveEdit::TemplateId).ok)
        return false;
    new CUDRChemiInteractiveEdit(frame, type, std::move(list), index); // the frame owns it
    return true;
}

} // namespace NStaticChemi
