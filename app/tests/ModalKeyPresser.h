#pragma once
// Presses one key through the window system in each modal window that comes
// up (a dialog or message box), once that window has the keyboard: a user's
// answer to a window that a command runs modally, while the test waits in
// that command or in the loop of the modal window itself.

#include <cstdint>

#include "platform/window/Input.h"
#include "platform/window/Window.h"

struct ModalKeyPresser : plat::Window {
    int key;
    int pressed = 0;
    uint64_t last = 0;
    explicit ModalKeyPresser(int k) : key(k)
    {
        CreateTopLevel(u"presser", {0, 0, 10, 10});
        SetTimer(1, 20);
    }
    ~ModalKeyPresser() override { KillTimer(1); }
    void OnTimer(int) override
    {
        const uint64_t modal = plat::ModalWindowShowing();
        if (!modal || modal == last || !plat::WindowSystemKeyboardIsWithModal())
            return;
        last = modal;
        plat::SendWindowSystemKey(key);
        ++pressed;
    }
};
