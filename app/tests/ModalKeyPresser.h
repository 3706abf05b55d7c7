#pragma once
// Presses one key through the window system in each modal window that comes
// up (a dialog or message box), once that window has the keyboard: a user's
// answer to a window that a command runs modally, while the test waits in
// that command or in the loop of the modal window itself.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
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

// Answers the modal windows that come up, one after another, each with the
// next of its answers (keys through the window system), once that window has
// the keyboard; a window back in front after another counts as coming up
// again. A message box beyond the answers is noted and answered by Enter.
struct ModalAnswers : plat::Window {
    std::vector<std::function<void()>> answers;
    size_t given = 0;
    uint64_t last = 0;
    std::string unforeseen;
    explicit ModalAnswers(std::vector<std::function<void()>> a) : answers(std::move(a))
    {
        CreateTopLevel(u"answers", {0, 0, 10, 10});
        SetTimer(1, 20);
    }
    ~ModalAnswers() override { KillTimer(1); }
    void OnTimer(int) override
    {
        std::u16string title;
        const uint64_t modal = plat::ModalWindowShowing(&title);
        if (!modal || modal == last || !plat::WindowSystemKeyboardIsWithModal())
            return;
        if (given < answers.size()) {
            last = modal;
            answers[given++]();
        } else if (plat::IsMessageBoxShowing()) {
            last = modal;
            unforeseen += plat::Utf16ToUtf8(title) + "; ";
            plat::SendWindowSystemKey(plat::Key::Return);
        }
    }
};
