#pragma once
// The interactive editor of one configuration of the chemisorption script
// report (form 1352): the configuration's first graph (area 0), the first
// section of its first summary (area 1) and its second graph (area 2), as
// the configuration's script drew them. A pressure range picked on a graph
// is stored in the configuration and reruns that configuration's script
// alone; the window shows the new results at once. An area the script gave
// nothing for shows a placeholder text (13458 for a graph, 13459 for the
// summary).
//
// While the editor is open the configuration is marked for rerun and the
// report type runs interactively; both marks go with the editor.

#include <array>
#include <memory>
#include <vector>

#include "chemisorption/editors/CChemStatInteractiveReport.h"
#include "forms/Editor.h"
#include "userreports/CUDRSubReport.h"

class CADList;
class CContainer;
class CReportParamTable;
class CReportTypeWin;

namespace NStaticChemi {

class CUDRType;
struct SUDRConfig;

class CUDRChemiInteractiveEdit : public CMMIEditor, public CChemStatInteractiveReport, public IInteractiveEditor {
public:
    static constexpr int TemplateId = 1352;
    static constexpr int FirstGraphArea = 0, SummaryArea = 1, SecondGraphArea = 2;
    static constexpr int TextNoGraph = 13458, TextNoSummary = 13459;
    static constexpr int PlaceholderCount = 3;

    // Opens on configuration index (0 to 4) of the type as a page of the
    // container; with no list, or another index, the window stays empty.
    CUDRChemiInteractiveEdit(CContainer* container, CUDRType& type, std::shared_ptr<CADList> list, int index);
    ~CUDRChemiInteractiveEdit() override;

    // IInteractiveEditor
    plat::Window* GetEditorWindow() override;
    plat::Size GetMinLayoutSize() const override;
    void GetEditorScrollPos(int& x, int& y) const override { x = y = 0; }

    // The interactive report's operations: a range picked on a graph area
    // (shown units), the areas' graphs and the summary table.
    void Recompute(int area, double from, double to) override;
    void FillGraph(int area, CReportModel& model, CReportGraphData& graph) override;
    void UpdateGraph(int area, CReportGraphData& graph) override;
    void FillTopTable(CReportParamTable& table) override;
    void Refresh() override;
    void OnUnitsChanged() override;
    void OnUnitChanged(CUnitsType, uint16_t) override { OnUnitsChanged(); }

    void OnViewSized(int width, int height) override { LayoutPanes(width, height); }

    // Stores a range (shown units) as the configuration's pressure range.
    void StoreSelectedRange(double from, double to);
    // Reruns the configuration's script and shows its new results.
    void Rerun();
    void LayoutPanes(int width, int height);

    int GetIndex() const { return m_index; }
    // Placeholder n: 0 stands in for the first graph, 1 for the second,
    // 2 for the summary.
    CReportParamTable* GetPlaceholder(int n) const;
    CReportTypeWin* GetPlaceholderWindow(int n) const;
    // The script graph an area shows (none without one).
    std::shared_ptr<SUDRGraph> GetScriptGraph(int area) const;

private:
    void MakePlaceholder(int n, int textId);
    // Gives each area a graph window or the summary table while the last
    // run made what it shows, and takes them away when it no longer does.
    void MatchAreasToOutputs();
    // Shows the configuration's range on the graph areas.
    void ShowRange();
    const SUDRSummarySection* FirstSummarySection() const;

    CUDRType* m_udrType;
    std::shared_ptr<CUDRSubReport> m_outputs;
    std::shared_ptr<SUDRConfig> m_config;
    int m_index;
    std::array<std::shared_ptr<CReportParamTable>, PlaceholderCount> m_placeholders;
    std::array<std::shared_ptr<CReportTypeWin>, PlaceholderCount> m_placeholderWindows;
    CStr m_summaryTitle;
    // Graph windows whose graph a rerun no longer draws, and their items.
    std::vector<std::shared_ptr<CReportGraphData>> m_retiredItems;
    std::vector<std::shared_ptr<CReportGraphWin>> m_retiredWindows;
};

// The opener the report type is given at start-up: the editor of
// configuration index as a page of the container window (parent).
bool OpenUDRChemiInteractiveEdit(plat::Window* parent, CUDRType& type, std::shared_ptr<CADList> list, int index);

} // namespace NStaticChemi
