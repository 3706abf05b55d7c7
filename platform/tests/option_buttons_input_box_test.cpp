/*
 * Checks radio buttons that are created in code inside a dialog's group frame, and a modal box
 * that asks for one line of text. The option buttons are attached to the frame first, then loaded,
 * clicked, selected and unloaded by index, and the tests follow the count, the selection and the
 * frame's child windows. The input box tests install a modal hook, which plays the user while the
 * call is running: it reads or changes the controls and then ends the dialog. What the caller gets
 * back is checked after that.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/os/TestFolder.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/InputBox.h"
#include "platform/window/OptionButtons.h"

namespace option_buttons_input_box_test {

using namespace plat;

// The element with index n gets the id kFirst + n, so three elements take 200 to 202, clear of the
// frame's own 100.
constexpr int kFrame = 100, kFirst = 200;

// A dialog with an empty frame that gets its option buttons in code.
struct FrameDialog : Dialog {
    FrameDialog()
    {
        auto t = std::make_shared<res::DialogTemplate>();
        t->caption = "Options";
        t->fontFace = "DejaVu Sans";
        t->cx = 180;
        t->cy = 120;
        t->flags = {"popup", "caption"};
        res::ControlTemplate frame;
        frame.kind = "group";
        frame.id = kFrame;
        frame.text = "Choose";
        frame.x = 5;
        frame.y = 5;
        frame.cx = 120;
        frame.cy = 110;
        t->controls.push_back(frame);
        SetOwnTemplate(t);
    }
};

// Rows lie 20 apart and are 18 high, which leaves a gap of 2: row 0 spans 20 to 38 and row 1 spans
// 40 to 58. The position is relative to the frame, the parent of the elements.
Rect Place(int n) { return Rect::FromSize(20, 20 * (n + 1), 120, 18); }

TEST(OptionButtons, ElementsLoadInsideTheFrameAsOneExclusiveGroupAndReportTheirIndex)
{
    FrameDialog d;
    ASSERT_TRUE(d.Load());
    OptionButtons options;
    std::vector<int> clicks;
    options.onClick = [&](int index) { clicks.push_back(index); };
    EXPECT_FALSE(options.Load(0, u"none", Place(0)));  // no frame yet
    options.Attach(d.GetDlgItem(kFrame), kFirst);
    // The captions become &All, Set 1 and Set 2. Adding n to the character u'0' gives a digit only
    // for n up to 9.
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(options.Load(n, n == 0 ? u"&All" : u"Set " + std::u16string(1, char16_t(u'0' + n)), Place(n)));
    EXPECT_EQ(options.Count(), 3);
    // Each sits inside the frame, under its own id, with its caption.
    Window* frame = d.GetDlgItem(kFrame);
    for (int n = 0; n < 3; ++n) {
        Button* b = options.Element(n);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetParent(), frame);
        EXPECT_EQ(b->GetId(), kFirst + n);
        EXPECT_TRUE(b->IsRadio());
    }
    EXPECT_EQ(options.Element(2)->GetText(), u"Set 2");
    // Loading checks nothing by itself; -1 stands for no selection.
    EXPECT_EQ(options.Selected(), -1);

    // Clicks check one element at a time and tell its index; Select is silent.
    options.Click(1);
    options.Click(2);
    EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
    EXPECT_EQ(options.Selected(), 2);
    EXPECT_EQ(options.Element(1)->GetCheck(), Button::Unchecked);
    options.Select(0);
    EXPECT_EQ(options.Selected(), 0);
    // Still the two entries from the clicks, so Select did not run the handler.
    EXPECT_EQ(clicks.size(), 2u);
    options.Select(-1);
    EXPECT_EQ(options.Selected(), -1);

    // Unloading the last shortens the array; a gap keeps the count.
    options.Select(2);
    // Element 2 is the selected one, so unloading it also clears the selection. A second unload
    // finds nothing and answers false.
    EXPECT_TRUE(options.Unload(2));
    EXPECT_FALSE(options.Unload(2));
    EXPECT_EQ(options.Count(), 2);
    EXPECT_EQ(options.Selected(), -1);
    // Unloading removes the button's window from the frame as well, not just its place in the
    // array.
    EXPECT_EQ(frame->Children().size(), 2u);
    EXPECT_TRUE(options.Unload(0));
    // The count is the highest loaded index plus one, not the number of buttons: with only element
    // 1 left it is still 2. A loop up to Count() must therefore ask IsLoaded for each index.
    EXPECT_EQ(options.Count(), 2);
    EXPECT_FALSE(options.IsLoaded(0));
    // Loaded again with another caption, the element is new and in the group.
    ASSERT_TRUE(options.Load(0, u"again", Place(0)));
    // Element 1 is checked first so that the click on the reloaded element 0 has something to
    // uncheck, which shows that both share one group.
    options.Click(1);
    options.Click(0);
    EXPECT_EQ(options.Selected(), 0);
    EXPECT_EQ(options.Element(1)->GetCheck(), Button::Unchecked);
    EXPECT_EQ(options.Element(0)->GetText(), u"again");
}

TEST(OptionButtons, ElementsAreDrawnInsideTheirFrame)
{
    OsTempFolder folder;
    FrameDialog d;
    ASSERT_TRUE(d.Load());
    OptionButtons options;
    options.Attach(d.GetDlgItem(kFrame), kFirst);
    options.Load(0, u"&All fluids", Place(0));
    options.Load(1, u"Refrigerants", Place(1));
    options.Select(1);
    d.ShowModeless();
    const std::string png = folder.Path("options.png");
    ASSERT_TRUE(SaveScreenshot(d, png));
    // Only a file with content is asked for; the picture itself is not compared.
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    // The elements stay inside the frame's client area.
    const Rect frame = d.GetDlgItem(kFrame)->GetClientRect();
    for (int n : {0, 1}) {
        // An element's rectangle is relative to its parent frame, so it can be compared directly
        // with 0 and the frame's client edges.
        const Rect r = options.Element(n)->GetRect();
        EXPECT_GE(r.left, 0);
        EXPECT_LE(r.right, frame.right);
        EXPECT_LE(r.bottom, frame.bottom);
    }
    d.Hide();
}

// The hooks capture locals of the test by reference. Clearing the hook after each test keeps a
// later modal dialog from calling one whose locals are gone.
struct InputBoxTest : ::testing::Test {
    void TearDown() override { Dialog::SetModalHook(nullptr); }
};

TEST_F(InputBoxTest, StartsWithTheDefaultAndAnswersTheEditedTextOnOk)
{
    std::u16string shownPrompt, shownText, caption;
    Dialog::SetModalHook([&](Dialog& d) {
        caption = d.GetText();
        shownPrompt = d.GetDlgItem(InputBoxIds::Prompt)->GetText();
        Window* edit = d.GetDlgItem(InputBoxIds::Text);
        shownText = edit->GetText();
        // The leading spaces are deliberate: the answer must come back exactly as typed, not
        // trimmed.
        edit->SetText(u"  Gases");
        d.OnOK();
    });
    // The same string is the default going in and the answer coming out.
    std::u16string text = u"Refrigerants";
    EXPECT_TRUE(InputBox(nullptr, u"Enter new name:", u"praxol", text));
    EXPECT_EQ(shownPrompt, u"Enter new name:");
    EXPECT_EQ(shownText, u"Refrigerants");
    EXPECT_EQ(caption, u"praxol");
    EXPECT_EQ(text, u"  Gases");
}

TEST_F(InputBoxTest, CancelLeavesTheTextAsItWas)
{
    Dialog::SetModalHook([](Dialog& d) {
        d.GetDlgItem(InputBoxIds::Text)->SetText(u"typed");
        // The edit already holds other text here, so this shows that the caller's string is
        // written only on OK.
        d.OnCancel();
    });
    std::u16string text = u"kept";
    EXPECT_FALSE(InputBox(nullptr, u"Enter new name:", u"", text));
    EXPECT_EQ(text, u"kept");
}

TEST_F(InputBoxTest, ShowsPromptEditAndButtonsWithoutOverlap)
{
    OsTempFolder folder;
    const std::string png = folder.Path("inputbox.png");
    Dialog::SetModalHook([&](Dialog& d) {
        ASSERT_TRUE(SaveScreenshot(d, png));
        const Rect prompt = d.GetDlgItem(InputBoxIds::Prompt)->GetRect();
        const Rect edit = d.GetDlgItem(InputBoxIds::Text)->GetRect();
        const Rect ok = d.GetDlgItem(IDOK)->GetRect();
        // The prompt must end above the edit and to the left of the OK button. All three
        // rectangles are relative to the dialog, their common parent.
        EXPECT_LE(prompt.bottom, edit.top);
        EXPECT_LE(prompt.right, ok.left);
        EXPECT_LE(edit.right, d.GetClientRect().right);
        // Ends the modal loop, so that InputBox returns and the test can go on.
        d.OnCancel();
    });
    std::u16string text = u"x";
    InputBox(nullptr, u"Enter new name:", u"praxol", text);
    EXPECT_TRUE(std::filesystem::exists(png));
}

} // namespace option_buttons_input_box_test
