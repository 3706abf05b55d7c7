#pragma once
// The message log window: a top-level frame titled with text 2560 whose
// list holds the newest lines of the program log.

#include <memory>

#include "app/CLogUI.h"
#include "platform/window/Controls.h"
#include "platform/window/Window.h"

class CLogWindow : public CLogUI::LogWindow, public plat::Window {
public:
    CLogWindow();
    ~CLogWindow() override;
    // Makes the (hidden) window; false when it cannot be made.
    bool Make();

    int GetLineCount() const override;
    void DeleteLine(int index) override;
    void AppendLine(const CStr& line) override;
    void SelectLine(int index) override;
    void Show(bool show) override;

    bool OnClose() override; // closing hides it
    void OnSize(int cx, int cy) override;
    plat::ListBox& List() { return m_list; }

    // Installs the window as the log service's log window.
    static void Install();

private:
    plat::ListBox m_list;
};
