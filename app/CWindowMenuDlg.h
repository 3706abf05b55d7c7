#pragma once
// The window list behind "&More Windows..." (command 65289): the platform's
// window-list dialog with its help button hidden.

#include "platform/window/WindowList.h"

class CWindowMenuDlg : public plat::WindowListDialog {
public:
    explicit CWindowMenuDlg(plat::MainFrame* frame) : plat::WindowListDialog(frame) {}
    void OnInitDialog() override { HideControl(IdHelp); }
};
