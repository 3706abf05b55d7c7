#pragma once
// Interactive report editing: an editor's client area divided into four
// areas (0 top left, 1 top right, 2 bottom left, 3 bottom right), with a
// graph window per area when asked (plain or range picking), a result table
// per area, a top table and a second table, all in a report model of its
// own. A range change on an area's range window recomputes that area (at
// once while auto update is on, else only on the final change). What is
// computed is the subclass's business, through the virtual operations.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/CBaseUnits.h"
#include "foundation/CStr.h"
#include "platform/window/Window.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTypeWin.h"
#include "reports/graph/CReportGraphRangeWin.h"

class CRSGraphCurveData;

// What an interactive report needs of its editor (a form view of the form
// framework): the window whose client area is laid out, its smallest layout
// size (its dialog template's) and its scroll positions.
class IInteractiveEditor {
public:
    virtual ~IInteractiveEditor() = default;
    virtual plat::Window* GetEditorWindow() = 0;
    virtual plat::Size GetMinLayoutSize() const = 0;
    virtual void GetEditorScrollPos(int& x, int& y) const = 0;
    // The layout size the editor's frame leaves when it has a status bar
    // (client size less the status bar and scroll bars); false without one.
    virtual bool GetFrameLayoutSize(int& width, int& height) const
    {
        (void)width, (void)height;
        return false;
    }
};

// The questions graph windows ask of their context.
class CContext {
public:
    virtual ~CContext() = default;
    virtual bool FirstQuestion() const { return false; }
    virtual bool SecondQuestion() const { return true; }
};

class CInteractive : public CReportGraphRangeWinNotify, public CContext, public CBaseUnitsNotify {
public:
    static constexpr int Areas = 4;
    static constexpr int NoArea = 4;
    static constexpr int32_t MinRightWidth = 450;
    static constexpr int TextResult = 3109, TextTopTable = 1893;

    explicit CInteractive(IInteractiveEditor* editor);
    ~CInteractive() override;

    // --- range notifications ---------------------------------------------------
    void OnRangeChanged(int32_t area, bool final, double low, double high) override;

    // --- virtual operations (the subclass computes) ----------------------------------
    virtual void RefreshAll();
    virtual plat::Rect GetAreaRect(int area, int width, int height, int columnSplit, int rowSplit) const;
    // The layout size whose top-left area (left of the column split, above
    // the row split) holds a form of the given size whole.
    plat::Size SizeToHoldForm(plat::Size form) const;
    virtual void Recompute(int area, double low, double high) { (void)area, (void)low, (void)high; }
    virtual void FillGraph(int area, CReportModel& model, CReportGraphData& graph) { (void)area, (void)model, (void)graph; }
    virtual void UpdateGraph(int area, CReportGraphData& graph) { (void)area, (void)graph; }
    virtual void FillTopTable(CReportParamTable& table) { (void)table; }
    virtual void FillSecondTable(CReportColumnTable& table) { (void)table; }
    virtual void MarkRange(CRSGraphCurveData& curve, double low, double high);
    virtual void MarkRangeExcluding(CRSGraphCurveData& curve, double low, double high,
                                    const std::vector<uint16_t>& exclusions);
    virtual plat::Window* GetExtraWindow() { return nullptr; }
    virtual std::shared_ptr<CReportColumnTable> MakeSecondTable() { return nullptr; }
    virtual void RefillSecondTable(CReportColumnTable& table) { (void)table; }
    // Every interactive report names what it is.
    virtual int GetInteractiveKind() const = 0;

    // --- layout ----------------------------------------------------------------------
    void Layout(int width, int height, plat::Window* w0, plat::Window* w1, plat::Window* w2, plat::Window* w3);
    int GetColumnSplit() const { return m_lastColumnSplit; }
    int GetRowSplit() const { return m_lastRowSplit; }
    // Controls that move with the splits: anchor 1 horizontally, 2
    // vertically, 3 both.
    void AddAnchoredGroup(std::vector<plat::Window*> windows, int anchor);

    // --- areas --------------------------------------------------------------------------
    void SetGraphArea(int area, bool autoUpdate);
    void SetRangeGraphArea(int area, bool autoUpdate);
    void CreateGraphWindow(int area);
    void CreateResultTable(int area, const CStr& name);
    void CreateTopTable(int area, double labelShare);
    void CreateTopTableNamed(int area, double labelShare, const CStr& name);
    void CreateSecondTable(int area);
    void SetRangeWinRange(int area, double low, double high);
    CReportTypeData* FindReport(const CStr& title) const;
    void SetShowResult(int area, bool show);
    void SetAutoUpdate(int area, bool on);

    CReportModel& GetModel() { return *m_model; }
    CReportGraphData* GetGraphItem(int area) const;
    CReportGraphWin* GetGraphWindow(int area) const;
    CReportParamTable* GetResultTable(int area) const;
    CReportTypeWin* GetResultWindow(int area) const;
    CReportTypeWin* GetTopTableWindow() const { return m_topTableWindow.get(); }
    CReportParamTable* GetTopTable() const { return m_topTable.get(); }
    CReportTypeWin* GetSecondTableWindow() const { return m_secondTableWindow.get(); }

    // --- units ----------------------------------------------------------------------------
    void OnUnitsChanged() override;

    // The file subsystem's user option "RestrictUser" (interactive graph
    // items are not marked interactive while it is on).
    static bool (*s_restrictUser)();

protected:
    static bool ValidArea(int area) { return area >= 0 && area < Areas; }
    CReportTypeWin* MakeTableWindow(CReportTypeData* report, CReportTableData* table, const char16_t* emptyName);

    int32_t m_lastColumnSplit = 0, m_lastRowSplit = 0;
    IInteractiveEditor* m_editor;
    std::unique_ptr<CReportModel> m_model;
    std::array<uint8_t, Areas> m_autoUpdate{1, 1, 1, 1};
    std::array<std::shared_ptr<CReportGraphData>, Areas> m_graphItems;
    std::array<std::shared_ptr<CReportGraphWin>, Areas> m_graphWindows;
    int m_topTableArea = NoArea;
    std::shared_ptr<CReportParamTable> m_topTable;
    std::shared_ptr<CReportTypeWin> m_topTableWindow;
    int m_secondTableArea = NoArea;
    std::shared_ptr<CReportColumnTable> m_secondTable;
    std::shared_ptr<CReportTypeWin> m_secondTableWindow;
    std::array<std::shared_ptr<CReportParamTable>, Areas> m_resultTables;
    std::array<std::shared_ptr<CReportTypeWin>, Areas> m_resultWindows;
    std::array<uint8_t, Areas> m_showResult{0, 0, 0, 0};
    double m_columnFraction = 0.64;
    double m_rowFraction = 0.5;
    struct AnchoredGroup {
        std::vector<plat::Window*> windows;
        int anchor = 0;
    };
    std::vector<AnchoredGroup> m_anchoredGroups;
};
