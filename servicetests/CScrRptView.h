#pragma once
// The live views of a script report while a run lasts: the report's view
// keeps an item list and shows one item at a time in a pane window.

#include <memory>

#include "platform/window/Geometry.h"

namespace plat {
class Window;
}
class CScrRpt;
class CScrRecordingSets;
class CScrCollectedData;
class CSampleBase;
class CMMListBoxField;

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
    CScrRpt* m_report;
    plat::Window* m_parent;
    plat::Window* m_pane = nullptr;
    const CScrRecordingSets* m_definitions;
    CScrCollectedData* m_data;
    std::weak_ptr<CSampleBase> m_sample;
    std::unique_ptr<plat::Window> m_itemView;
};
