/*
 * Checks that the wait prompts turn a button press into exactly one answer message. A recording
 * answer object stands in for the receiver: each test opens a prompt with it, types into the field
 * or presses a button through the window classes, and then compares the recorded messages. The
 * last test checks the limit calculation and the sending function without opening a window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "forms/CMMNumericEditField.h"
#include "platform/window/Controls.h"
#include "platform/window/Input.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrWaitPrompt.h"
#include "foundation/tests/EnglishNumbers.h"

namespace wait_prompt_test {

namespace {

struct SentMessages : CScrPromptAnswers {
    struct Sent {
        int id;
        float value;
    };
    // Messages are kept in the order sent, so a test can check both the number and the content.
    // Answers without a value are recorded with 0.
    std::vector<Sent> sent;
    bool SendPromptConfirmed() override
    {
        sent.push_back({MsgPromptConfirmed, 0});
        return true;
    }
    bool SendContinue() override
    {
        sent.push_back({MsgContinue, 0});
        return true;
    }
    bool SendValue(float value) override
    {
        sent.push_back({MsgValue, value});
        return true;
    }
};

void Press(plat::Window& dialog, int id)
{
    auto* button = dynamic_cast<plat::Button*>(dialog.GetDlgItem(id));
    // The ASSERT macros return from the enclosing function, so this helper must be void; a failure
    // here ends the helper but not the calling test.
    ASSERT_NE(button, nullptr);
    button->Click();
}

void Type(CMMFormDialog& dialog, uint32_t id, const std::u16string& text)
{
    auto* edit = dynamic_cast<plat::Window*>(dialog.FindField(id));
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    // The field is emptied first because it may already show a formatted value; the text then
    // arrives as key input, so it passes through the field's own input handling.
    edit->SetText(u"");
    plat::TypeText(edit, text);
}

} // namespace

TEST(ScrWaitPrompt, WaitPromptAnswersWithMessage4OrContinues)
{
    for (int button : {1, 2}) {
        SentMessages answers;
        auto* prompt = new CScrWaitPrompt(nullptr, CStr(u"Unit 1"), CStr(u"Load the sample"), &answers);
        ASSERT_TRUE(prompt->CreateModeless(nullptr));
        EXPECT_EQ(CStr(prompt->GetDlgItem(CScrWaitPrompt::PromptControl)->GetText()), CStr(u"Load the sample"));
        Press(*prompt, button);
        ASSERT_EQ(answers.sent.size(), 1u);
        // Button 1 confirms with message 4, and button 2 continues with message 9.
        EXPECT_EQ(answers.sent[0].id, button == 1 ? 4 : 9);
    }
}

TEST(ScrWaitPrompt, DataPromptSendsTheTypedValueAsAFloat)
{
    EnglishNumbers numbers; // "12.5" typed as an English user does
    CScrChannelDesc channel;
    channel.width = 8;
    channel.decimals = 2;
    struct Case {
        int button;
        std::vector<SentMessages::Sent> expected;
    };
    // The typed text is the same in both cases. Button 2 discards it and sends message 9, recorded
    // with value 0. 12.5 is exact in binary, so the floats can be compared for equality.
    for (const Case& c : {Case{1, {{5, 12.5f}}}, Case{2, {{9, 0}}}}) {
        SentMessages answers;
        auto* prompt = new CScrWaitPromptDataDefault(nullptr, CStr(u"Unit 1"), CStr(u"Pressure?"), channel, &answers);
        ASSERT_TRUE(prompt->CreateModeless(nullptr));
        EXPECT_EQ(prompt->GetValue(), 0.0);
        Type(*prompt, CScrWaitPromptDataDefault::ValueControl, u"12.5");
        Press(*prompt, c.button);
        ASSERT_EQ(answers.sent.size(), c.expected.size());
        EXPECT_EQ(answers.sent[0].id, c.expected[0].id);
        EXPECT_EQ(answers.sent[0].value, c.expected[0].value);
    }
}

TEST(ScrWaitPrompt, UpperLimitFollowsTheChannelFormat)
{
    // The width counts digits without the decimal point: the limit is 10^(width - decimals) less
    // one unit of the last decimal. For 8 and 2 that is 1000000 - 0.01.
    EXPECT_DOUBLE_EQ(CScrWaitPromptDataDefault::UpperLimitFor(8, 2), 999999.99);
    EXPECT_DOUBLE_EQ(CScrWaitPromptDataDefault::UpperLimitFor(4, 0), 9999);
    EXPECT_DOUBLE_EQ(CScrWaitPromptDataDefault::UpperLimitFor(3, 3), 0.999);

    // Only a data prompt answers with a value.
    SentMessages answers;
    CScrWaitPrompt plain(nullptr, CStr(u"t"), CStr(u"p"), &answers);
    EXPECT_FALSE(SendDataPromptValue(&plain, answers));
    EXPECT_TRUE(answers.sent.empty());
}

} // namespace wait_prompt_test
