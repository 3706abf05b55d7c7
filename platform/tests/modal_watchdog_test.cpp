#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/res/Resources.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ModalWatchdog.h"

namespace modal_watchdog_test {

using namespace plat;

std::shared_ptr<res::DialogTemplate> Template(const char* caption)
{
    auto t = std::make_shared<res::DialogTemplate>();
    t->caption = caption;
    t->cx = 120;
    t->cy = 60;
    t->flags = {"popup"};
    res::ControlTemplate button;
    button.kind = "button";
    button.id = IDOK;
    button.text = "OK";
    button.x = 80;
    button.y = 40;
    button.cx = 30;
    button.cy = 14;
    t->controls.push_back(button);
    return t;
}

// The watch of this test instead of the test program's, for its length.
struct OwnWatch {
    std::vector<std::string> stuck;
    ModalWatchdog before;
    explicit OwnWatch(int milliseconds)
    {
        before = SetModalWatchdog({milliseconds, [this](const std::string& title) { stuck.push_back(title); }});
    }
    ~OwnWatch()
    {
        SetModalWatchdog(before);
        Dialog::SetModalHook(nullptr);
    }
};

// A dialog that its hook leaves open, and one without any hook, would wait
// for a user: the watch reports each by its title and ends it as cancelled.
TEST(ModalWatchdog, ADialogLeftWaitingIsReportedAndEnded)
{
    OwnWatch watch(300);
    for (const bool hooked : {true, false}) {
        int hookRuns = 0;
        Dialog::SetModalHook(hooked ? Dialog::ModalHook([&](Dialog&) { ++hookRuns; }) : Dialog::ModalHook());
        Dialog d;
        d.SetOwnTemplate(Template(hooked ? "Left open" : "Not driven"));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(d.DoModal(nullptr), 0);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
        EXPECT_EQ(hookRuns, hooked ? 1 : 0);
        EXPECT_FALSE(d.IsCreated());
    }
    EXPECT_EQ(watch.stuck, (std::vector<std::string>{"Left open", "Not driven"}));
}

// A dialog that ends in time, as its hook asks, is none of the watch's
// business; nor is a message box a hook answers.
TEST(ModalWatchdog, ADialogThatEndsInTimeIsNotReported)
{
    OwnWatch watch(300);
    Dialog::SetModalHook([](Dialog& d) { d.EndDialog(IDOK); });
    Dialog d;
    d.SetOwnTemplate(Template("Ends"));
    EXPECT_EQ(d.DoModal(nullptr), IDOK);
    EXPECT_TRUE(watch.stuck.empty());
}

// An unanswered message box is ended as cancelled.
TEST(ModalWatchdog, AnUnansweredMessageBoxIsReportedAndCancelled)
{
    OwnWatch watch(300);
    SetMessageBoxHook(nullptr);
    MessageBoxRequest box;
    box.caption = u"Question";
    box.text = u"Go on?";
    box.buttons = MsgButtons::YesNo;
    EXPECT_EQ(ShowMessageBox(box), MsgAnswer::Cancel);
    EXPECT_EQ(watch.stuck, (std::vector<std::string>{"Question"}));
}

} // namespace modal_watchdog_test
