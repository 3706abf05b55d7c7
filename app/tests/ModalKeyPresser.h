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

// Looks every 20 ms for a modal window that has come up (or is back in front
// after another) and has the keyboard, and lets Answer answer it; a window
// Answer leaves unanswered is looked at again.
struct ModalWatcher : plat::Window {
    uint64_t last = 0;
    explicit ModalWatcher(const char16_t* name)
    {
        CreateTopLevel(name, {0, 0, 10, 10});
        SetTimer(1, 20);
    }
    ~ModalWatcher() override { KillTimer(1); }
    // Answers the modal window with this title; false leaves it unanswered.
    virtual bool Answer(const std::u16string& title) = 0;
    void OnTimer(int) override
    {
        std::u16string title;
        const uint64_t modal = plat::ModalWindowShowing(&title);
        if (!modal || modal == last || !plat::WindowSystemKeyboardIsWithModal())
            return;
        if (Answer(title))
            last = modal;
    }
};

struct ModalKeyPresser : ModalWatcher {
    int key;
    int pressed = 0;
    explicit ModalKeyPresser(int k) : ModalWatcher(u"presser"), key(k) {}
    bool Answer(const std::u16string&) override
    {
        plat::SendWindowSystemKey(key);
        ++pressed;
        return true;
    }
};

// Answers the modal windows that come up, one after another, each with the
// next of its answers (keys through the window system), once that window has
// the keyboard; a window back in front after another counts as coming up
// again. A message box beyond the answers is noted and answered by Enter.
struct ModalAnswers : ModalWatcher {
    std::vector<std::function<void()>> answers;
    size_t given = 0;
    std::string unforeseen;
    explicit ModalAnswers(std::vector<std::function<void()>> a) : ModalWatcher(u"answers"), answers(std::move(a)) {}
    bool Answer(const std::u16string& title) override
    {
        if (given < answers.size()) {
            answers[given++]();
            return true;
        }
        if (!plat::IsMessageBoxShowing())
            return false;
        unforeseen += plat::Utf16ToUtf8(title) + "; ";
        plat::SendWindowSystemKey(plat::Key::Return);
        return true;
    }
};
