#pragma once
// The live views of a script report while a run lasts: the report's view
// keeps an item list and shows one item at a time in a pane window.

#include <memory>

#include "foundation/CStr.h"
#include "platform/window/Geometry.h"
#include "platform/window/Window.h"
#include "samples/CSampleLog.h"

namespace plat {
class Window;
}
class CScrRpt;
class CScrRecordingSets;
class CScrCollectedData;
class CSampleBase;
class CMMListBoxField;
class CReportModel;
class CReportTypeData;
class CReportTypeWin;
class CReportColumnTable;

class CScrRptView {
public:
    virtual ~CScrRptView() = default;
    virtual bool HasItemList() const { return false; }
    // Fills the list with the report's entries, selects one; answers the count.
    virtual int FillItemList(CMMListBoxField& /*list*/, int /*selection*/) { return 0; }
    virtual void ShowItem(CMMListBoxField& /*list*/, plat::Window* /*pane*/) {}
    virtual void CloseItemView() {}
    virtual void ResizeItemView() {}
};

class CScrRptDataView : public CScrRptView {
public:
    CScrRptDataView(CScrRpt* report, plat::Window* parent, const plat::Rect& rect, const CScrRecordingSets* definitions,
                    CScrCollectedData* data, std::weak_ptr<CSampleBase> sample);
    ~CScrRptDataView() override;

    bool HasItemList() const override { return true; }
    int FillItemList(CMMListBoxField& list, int selection) override;
    void ShowItem(CMMListBoxField& list, plat::Window* pane) override;
    void CloseItemView() override;
    void ResizeItemView() override;
    plat::Window* GetItemView() const { return m_itemView.get(); }

private:
    plat::Rect PaneArea() const;
    CScrRpt* m_report;
    plat::Window* m_parent;
    plat::Window* m_pane = nullptr;
    const CScrRecordingSets* m_definitions;
    CScrCollectedData* m_data;
    std::weak_ptr<CSampleBase> m_sample;
    std::unique_ptr<plat::Window> m_itemView;
};

// The live view of a log report: the sample log's table in a report window
// of its own model, filled again whenever the log gets an entry.
class CScrRptLogView : public plat::Window, public CSampleLogNotify {
public:
    CScrRptLogView(const CStr& reportName, std::weak_ptr<CSampleBase> sample);
    ~CScrRptLogView() override;

    // Creates the window over the pane's client area (or the rectangle).
    bool Create(plat::Window* parent, plat::Window* pane, const plat::Rect& rect);
    void OnLogChanged() override;
    void OnSize(int cx, int cy) override;
    void OnDestroy() override;

    CReportModel& GetModel() { return *m_model; }
    CReportColumnTable* GetTable() const { return m_table.get(); }
    int GetRefreshCount() const { return m_refreshes; }

private:
    void StopListening();

    std::unique_ptr<CReportModel> m_model;
    CReportTypeData* m_type = nullptr;
    std::unique_ptr<CReportColumnTable> m_table;
    std::unique_ptr<CReportTypeWin> m_window;
    std::weak_ptr<CSampleBase> m_sample;
    std::weak_ptr<CSampleLog> m_log;
    int m_refreshes = 0;
};
