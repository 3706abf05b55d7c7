#pragma once
// The interactive isotherm graph of the chemisorption report editors: the
// isotherms of the sample and its overlays, on which the user drags the
// report type's pressure window (its first range) and marks points to
// leave out of the type's fit (the sample's point selection). While it
// exists the report type counts its overlays by the interactive rule. Its
// context menu switches the type's report on and off, shows or hides the
// overlays and edits the list of overlay files.

#include <memory>
#include <vector>

#include "reports/CInteractive.h"
#include "reports/graph/CReportGraphWin.h"

class CADList;
class CChemStatReportOptions;
class CChemStatReportType;
class CChemiIsothermReport;
class CMMBaseView;
class CReportGraphRangeWin;

class CChemStatInteractiveReport : public CInteractive, public IGraphMenuExtension {
public:
    // The isotherm graph's notifications (areas are 0 to 3).
    static constexpr int32_t IsothermContext = 16;
    enum Command : uint32_t { CmdShowOverlays = 34025, CmdIncludeReport = 34026, CmdOverlayFiles = 34027 };
    enum Text : int { TextIncludeReport = 2960, TextShowOverlays = 2961, TextOverlayFiles = 2962 };

    CChemStatInteractiveReport(CChemStatReportType* type, std::shared_ptr<CADList> list, IInteractiveEditor* editor,
                               CMMBaseView* view);
    ~CChemStatInteractiveReport() override;

    // A range (display units) and point marks picked on the isotherm graph.
    virtual void OnRangePicked(bool force, double from, double to, const std::vector<int16_t>& mask);
    virtual void Refresh();
    virtual void ApplyRange(double from, double to, const std::vector<int16_t>& mask);
    CReportGraphRangeWin* GetIsothermWindow() const { return m_window.get(); }
    CReportGraphData* GetIsothermGraph() const { return m_graph.get(); }
    // Builds the isotherm graph once the editor's window exists.
    void BuildGraph(bool applyOnPick);

    // Context menu.
    int AddContextMenuItems(plat::MenuHandle menu, int position);
    bool OnContextCommand(uint32_t id);
    int AddMenuItems(plat::MenuHandle menu, int position) override
    {
        return position + AddContextMenuItems(menu, position);
    }
    bool HandleCommand(uintptr_t id, intptr_t) override { return OnContextCommand(uint32_t(id)); }

    void OnRangeAndFlagsChanged(int32_t context, bool final, double from, double to,
                                const std::vector<uint16_t>& flags) override;
    void OnUnitsChanged() override;
    plat::Window* GetExtraWindow() override;
    int GetInteractiveKind() const override { return 2; }

    const std::vector<int16_t>& GetPointMask() const { return m_mask; }
    const std::shared_ptr<CADList>& GetList() const { return m_list; }

protected:
    CChemStatReportOptions* GetOptions() const;
    // Redraws the editor's form and graphs.
    void RedrawEditor();
    // Tells the editor frame that the sample's report set changed.
    void UpdateFrame();

    CChemStatReportType* m_type;
    std::unique_ptr<CChemiIsothermReport> m_builder;
    std::shared_ptr<CADList> m_list;
    std::shared_ptr<CReportGraphData> m_graph;
    std::shared_ptr<CReportGraphRangeWin> m_window;
    std::vector<int16_t> m_mask;
    bool m_applyOnPick = true;
    CMMBaseView* m_view;
};
