#pragma once
// The tab strip of the editor container: owner-drawn tabs, one per page,
// all of one size. A caption is broken into lines near its middle; a tab
// is drawn red while its page is flagged (the flag is the tab's datum).
// Tab and Shift+Tab move the focus on to the frame's next or previous
// element.

#include <functional>
#include <string>

#include "forms/CMMViewFrame.h"
#include "platform/tabs/TabControl.h"

class CMMBaseView;

class CTabPanel : public plat::TabControl, public CMMFrameInterface {
public:
    static constexpr int ControlId = 100;
    static constexpr plat::Color FlagColour = 255; // pure red

    explicit CTabPanel(CMMViewFrame* container);
    ~CTabPanel() override;

    // Creates the strip (hidden) on the container's client area with the
    // dialog font.
    bool Create(const plat::Rect& rect);

    // Appends a tab for the page with its caption broken into lines; its
    // flag is the page's (a page with errors is flagged). Answers its index.
    int AddTab(CMMBaseView* page, const CStr& caption);
    int AddView(CMMBaseView* page, const CStr& caption) { return AddTab(page, caption); }
    // Nothing for a negative index.
    void SetTabFlag(int index, bool flag);
    bool IsTabFlagged(int index) const;
    // The older form: image 1 is the flag.
    void SetImage(int index, int image) { SetTabFlag(index, image != 0); }
    // Spreads the tabs over the client width; answers the pixels left per tab.
    int FitTabs();
    int ComputeEqualWidths() { return FitTabs(); }

    // The caption with its spaces from the middle on made line breaks.
    static std::u16string BreakCaption(const std::u16string& caption);

    int GetTabWidth() const { return m_tabWidth; }
    int GetTabHeight() const { return m_tabHeight; }
    int GetTextOffset() const { return m_textOffset; }
    int GetCurrentPage() const { return m_currentPage; }

    // Called with the selected index when the user selects a tab (the
    // container shows that page).
    void SetSelectHandler(std::function<void(int)> handler) { m_onSelect = std::move(handler); }

    void OnSelChange() override;
    void OnDrawItem(plat::DC& dc, int index, const plat::Rect& rect, bool selected) override;
    void OnSetFocus(plat::Window* previous) override;
    bool OnChar(char16_t ch) override;
    bool OnKeyDown(int virtualKey, bool shift, bool control, bool alt) override;

    // Frame interface.
    plat::Window* GetWindow() override { return IsCreated() ? this : nullptr; }
    bool HasContent() override { return false; }
    bool HandleMnemonic(char16_t) override { return false; }
    // Activation: the panel takes the focus, the stored page's tab the
    // selection, and the frame makes the panel its active element.
    void Focus() override;

private:
    void UpdateTabSize(int index, const std::u16string& caption);

    std::function<void(int)> m_onSelect;
    int m_tabWidth = 0;
    int m_tabHeight = 0;
    int m_textOffset = 0;
    int m_currentPage = 0;
};
