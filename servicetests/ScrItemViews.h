#pragma once
// The live view of a statistics item while a run lasts: the item's table in
// a report window of its own model, generated again whenever the recording
// gets rows and whenever Options > Units changes.

#include <functional>
#include <memory>

#include "foundation/CBaseUnits.h"
#include "platform/window/Window.h"
#include "reports/CReportParamTable.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrRptItem.h"

class CReportModel;
class CReportTypeData;
class CReportTypeWin;
class CScrRecordingSet;

class CScrStatItemView : public plat::Window, public CScrCollTableDataNotify, public CBaseUnitsNotify {
public:
    using RowsMaker = std::function<void(CReportParamTable& table, const CScrRecordingSet* definition,
                                         CScrRowSource& rows)>;
    CScrStatItemView(const CStr& modelName, const CStr& itemName, const CScrRecordingSet* definition,
                     CScrCollTableData* recording, RowsMaker rows);
    ~CScrStatItemView() override;

    // Creates the window over the frame's client area (or the rectangle).
    bool Create(plat::Window* parent, plat::Window* frame, const plat::Rect& rect);
    void OnDataChanged() override;
    void OnUnitsChanged() override;
    void OnSize(int cx, int cy) override;
    void OnDestroy() override;

    CReportModel& GetModel() { return *m_model; }
    CReportParamTable& GetTable() { return m_table; }
    int GetRefreshCount() const { return m_refreshes; }
    CReportTypeWin* GetReportWindow() const { return m_window.get(); }

private:
    void Refill();
    void FitTableToPane();

    std::unique_ptr<CReportModel> m_model;
    CReportTypeData* m_type = nullptr;
    CReportParamTable m_table;
    std::unique_ptr<CReportTypeWin> m_window;
    const CScrRecordingSet* m_definition;
    CScrCollTableData* m_recording;
    RowsMaker m_rows;
    int m_refreshes = 0;
    bool m_observing = false;
};
