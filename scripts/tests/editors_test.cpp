// The step editors run offscreen on their templates.

#include <gtest/gtest.h>

#include "forms/tests/FormsFixture.h"
#include "platform/window/Input.h"
#include "scripts/CCommentStepEditor.h"
#include "scripts/CScrAnlCommentStep.h"
#include "scripts/CScrAnlMoveElevatorStep.h"

using namespace formstest;

namespace {
constexpr unsigned DriveMsg = 0x8002;

// Runs an editor and, once it is shown, lets the test act on it and press
// a button.
template <class Editor, class Step>
struct Driven : Editor {
    Driven(Step& step, bool mayChange, std::function<void(Driven&)> act, int press)
        : Editor(&MainFrame(), step, mayChange), act(std::move(act)), press(press)
    {
    }
    std::function<void(Driven&)> act;
    int press;
    bool okEnabled = false;
    bool OnInitDialog() override
    {
        const bool answer = Editor::OnInitDialog();
        this->Post(DriveMsg);
        return answer;
    }
    intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override
    {
        if (msg == DriveMsg) {
            okEnabled = this->GetDlgItem(plat::IDOK)->IsEnabled();
            act(*this);
            this->Post(DriveMsg + 1); // press once the typing was taken in
            return 0;
        }
        if (msg == DriveMsg + 1) {
            if (auto* b = dynamic_cast<plat::Button*>(this->GetDlgItem(press)))
                b->Click();
            return 0;
        }
        return Editor::OnMessage(msg, w, l);
    }
};

class ScrEditors : public ::testing::Test {
protected:
    void SetUp() override { MainFrame(); }
};
} // namespace

TEST_F(ScrEditors, CommentEditorStoresOnOkAndRestoresOnCancel)
{
    CScrAnlCommentStep step;
    step.m_text = CStr("before");
    auto type = [](auto& dlg) {
        auto* edit = dynamic_cast<plat::Edit*>(dlg.GetDlgItem(1200));
        ASSERT_NE(edit, nullptr);
        edit->SetFocus();
        edit->SetSel(0, -1);
        plat::TypeText(edit, u"typed");
    };
    {
        Driven<CCommentStepEditor, CScrAnlCommentStep> dlg(step, true, type, plat::IDOK);
        EXPECT_TRUE(dlg.Run());
        EXPECT_TRUE(dlg.okEnabled);
    }
    EXPECT_EQ(step.m_text.ToUtf8(), "typed");
    EXPECT_FALSE(step.HasSnapshot());
    {
        // Whatever reached the step is undone by Cancel.
        Driven<CCommentStepEditor, CScrAnlCommentStep> dlg(
            step, true, [](auto&) {}, plat::IDCANCEL);
        step.m_text = CStr("changed meanwhile");
        EXPECT_FALSE(dlg.Run());
    }
    EXPECT_EQ(step.m_text.ToUtf8(), "typed");
    {
        Driven<CCommentStepEditor, CScrAnlCommentStep> dlg(step, false, type, plat::IDCANCEL);
        EXPECT_FALSE(dlg.Run());
        EXPECT_FALSE(dlg.okEnabled); // read-only: OK is disabled
    }
    EXPECT_EQ(step.m_text.ToUtf8(), "typed");
}

TEST_F(ScrEditors, ElevatorEditorStoresOnOkAndRestoresOnCancel)
{
    CScrAnlMoveElevatorStep step;
    auto choose = [](auto& dlg) {
        dynamic_cast<plat::Button*>(dlg.GetDlgItem(1184))->Click();
        dynamic_cast<plat::Button*>(dlg.GetDlgItem(1187))->Click();
    };
    {
        Driven<CScrAnlMoveElevatorEditor, CScrAnlMoveElevatorStep> dlg(step, true, choose, plat::IDOK);
        EXPECT_TRUE(dlg.Run());
    }
    EXPECT_EQ(step.m_position, 0);
    EXPECT_EQ(step.m_flag, 1);
    {
        Driven<CScrAnlMoveElevatorEditor, CScrAnlMoveElevatorStep> dlg(
            step, true, [](auto& d) { dynamic_cast<plat::Button*>(d.GetDlgItem(1186))->Click(); }, plat::IDCANCEL);
        EXPECT_FALSE(dlg.Run());
    }
    EXPECT_EQ(step.m_position, 0);
    EXPECT_EQ(step.m_flag, 1);
    {
        Driven<CScrAnlMoveElevatorEditor, CScrAnlMoveElevatorStep> dlg(step, false, choose, plat::IDCANCEL);
        EXPECT_FALSE(dlg.Run());
        EXPECT_FALSE(dlg.okEnabled);
    }
    EXPECT_EQ(step.m_position, 0);
}
