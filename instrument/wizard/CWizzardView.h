#pragma once
// The window parts a wizard puts into its instrument frame: the page host
// that shows the page of the current state (frame position 1) and the bar
// of the four wizard buttons 500 to 503 (frame position 2).

#include "forms/CMMView.h"

class CWizzardHandler;

class CWizzardView : public CMMFrameInterface {
public:
    CWizzardView(CMMViewFrame* frame, CWizzardHandler* handler);
    ~CWizzardView() override;

    plat::Window* GetWindow() override { return m_pageWindow; }
    bool HasContent() override { return m_page && m_page->HasContent(); }
    bool HandleMnemonic(char16_t) override { return false; }
    void Focus() override
    {
        if (m_page)
            m_page->Focus();
    }

    virtual void Refresh();
    // Shows the page and takes it over (the one it replaces is deleted).
    void SetPage(CMMFrameInterface* page);
    bool CanReplacePage() const { return m_replace || !m_page; }
    void MovePage(const plat::Rect& rect, bool repaint);
    void SetReplaceFlag(bool on) { m_replace = on ? 1 : 0; }
    CMMFrameInterface* GetPage() const { return m_page; }
    plat::Window* GetPageWindow() const { return m_pageWindow; }
    void ForgetHandler() { m_handler = nullptr; }

private:
    void DropPage();

    CWizzardHandler* m_handler;
    CMMFrameInterface* m_page = nullptr;
    plat::Window* m_pageWindow = nullptr;
    uint8_t m_replace = 1;
};

class CWizzardButtonView : public CMMView {
public:
    // A click posted to the bar (the frame's close test uses it).
    static constexpr unsigned PostedClickMsg = 0x0400 + 77;

    CWizzardButtonView(CMMViewFrame* frame, CWizzardHandler* handler);
    ~CWizzardButtonView() override;

    void UpdateButtonEnable(int index);
    void UpdateButtonShown(int index);
    void UpdateButtonCaption(int index);
    CMMButtonField* GetUsableButton(int index);
    CMMButtonField* GetButton(int index) const { return index >= 0 && index < 4 ? m_buttons[index] : nullptr; }
    void SetDefaultButton();
    int OnButtonClicked(zEvent* event);
    void ForgetHandler() { m_handler = nullptr; }
    CWizzardHandler* GetHandler() const { return m_handler; }

    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    // The bar is a child window of its frame and goes with its window.
    void OnFinalDestroy() override;

private:
    CWizzardHandler* m_handler;
    CMMButtonField* m_buttons[4] = {nullptr, nullptr, nullptr, nullptr};
};
