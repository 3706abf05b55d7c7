#pragma once
// Message boxes: OK, OK/Cancel, Yes/No and Yes/No/Cancel with an icon.
// Texts the user reads are UTF-16 throughout the platform layer; paths are
// native UTF-8.

#include <functional>
#include <string>

namespace plat {

class Window;

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Exclamation, Error, Question };
// Answers as the dialog results of the platform: 1 OK, 2 Cancel, 6 Yes, 7 No.
enum class MsgAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct MessageBoxRequest {
    Window* owner = nullptr;          // nullptr: the desktop
    std::u16string text;
    std::u16string caption;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    bool topMost = true;
    // The button Enter presses (Ok: the first button of the box).
    MsgAnswer defaultButton = MsgAnswer::Ok;
};

// Shows the box modally (timers and sockets keep being served) and answers
// the button pressed; closing the box answers Cancel, or OK/No where the box
// has no Cancel.
MsgAnswer ShowMessageBox(const MessageBoxRequest& request);

// Tests and unattended runs: while a hook is set, every box goes to it
// instead of the screen and the hook's answer is taken.
using MessageBoxHook = std::function<MsgAnswer(const MessageBoxRequest&)>;
void SetMessageBoxHook(MessageBoxHook hook);
bool IsMessageBoxShowing();

} // namespace plat
