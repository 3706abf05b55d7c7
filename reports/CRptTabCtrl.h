#pragma once
// The tab strip of the report view: tabs that carry a report type each (an
// int32 datum, 0 for the placeholder), a display area under the tabs, a
// member of the report's focus ring, and a notice when the selection
// changes.

#include <cstdint>

#include "foundation/CStr.h"
#include "platform/tabs/TabControl.h"
#include "reports/CFocusItem.h"

class CRptTabCtrlNotify {
public:
    virtual ~CRptTabCtrlNotify() = default;
    virtual void OnTabSelChanged() = 0;
    // The display area under the tabs changed with the strip's size.
    virtual void OnDisplayAreaChanged() {}
};

class CRptTabCtrl : public plat::TabControl, public CFocusItem {
public:
    CRptTabCtrl();
    ~CRptTabCtrl() override;

    bool CreateTabCtrl(const plat::Rect& rect, plat::Window* parent, int id);
    void InsertTab(const CStr& text, int position, int32_t data);
    void DeleteAllTabs();
    int FindTabByData(int32_t data) const;
    int32_t GetFocusedData() const;
    void SelectTabAt(int index);
    bool SelectTabByData(int32_t data);
    void SetObserver(CRptTabCtrlNotify* observer) { m_observer = observer; }
    void ClearObserver() { m_observer = nullptr; }
    const plat::Rect& GetDisplayArea() const { return m_display; }
    // The display area of the strip at a client size.
    plat::Rect DisplayAreaFor(int cx, int cy);

    bool CanTakeFocus() const override { return true; }
    void TakeFocus() override;

    void OnSelChange() override;
    void OnSize(int cx, int cy) override;
    void OnSetFocus(plat::Window* previous) override;
    bool OnKeyDown(int vk, bool shift, bool control, bool alt) override;

private:
    plat::Rect m_display;
    int32_t m_tabHeight = 21;
    uint8_t m_tabHeightMeasured = 0;
    CRptTabCtrlNotify* m_observer = nullptr;
};
