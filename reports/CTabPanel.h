#pragma once
// The tab panel of the editor container: an owner-drawn tab strip made on a
// frame, one tab per page. A tab shows the page's title and an error mark
// (image 1) while the page has an enabled field in error, else image 0. The
// tabs can be made equally wide across the strip.

#include <functional>

#include "forms/CMMViewFrame.h"
#include "platform/tabs/TabControl.h"

class CMMBaseView;

// Icons of the error-mark image list.
constexpr int TabImageNoneIconId = 1736;
constexpr int TabImageErrorIconId = 1737;

class CTabPanel : public plat::TabControl, public CMMFrameInterface {
public:
    explicit CTabPanel(CMMViewFrame* frame);
    ~CTabPanel() override;

    // Creates the strip on the frame's client area.
    bool Create(const plat::Rect& rect);
    // Appends a tab for the view; answers its index.
    int AddView(CMMBaseView* view, const CStr& title);
    // Nothing for a negative index.
    void SetImage(int index, int image);
    // Divides the client width evenly among the tabs and makes every tab
    // that wide; answers the spare width per item (width minus the items'
    // total, divided by the count), 0 without tabs.
    int ComputeEqualWidths();
    // Called when the user selects a tab.
    void SetSelectHandler(std::function<void(int)> handler) { m_onSelect = std::move(handler); }

    void OnSelChange() override;

    // Frame interface.
    plat::Window* GetWindow() override { return IsCreated() ? this : nullptr; }
    bool HasContent() override { return false; }
    bool HandleMnemonic(char16_t) override { return false; }
    void Focus() override { SetFocus(); }

private:
    std::function<void(int)> m_onSelect;
};
