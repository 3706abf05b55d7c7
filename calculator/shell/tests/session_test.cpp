/*
 * Checks the question about saving that PromptToSave asks before a session is lost, first on its
 * own and then through the main window's OnClose. The tests fake a session by setting shared
 * globals such as TableSlotCount and WindowList, and a hook answers the message boxes. Saving goes
 * through a replaceable saver: a counting one that succeeds or fails on demand, and in the last
 * test the program's own File Save with its dialog hooked.
 */
#include <filesystem>

#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/Help.h"
#include "calculator/program/Session.h"
#include "calculator/testing/CalculatorTest.h"
#include "platform/window/Frame.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/os/TestFolder.h"
#include "platform/os/Text.h"

namespace session_test {

using namespace praxol;
using praxol::testing::CalculatorTest;

// The hooks read these members when they run, so a test can change answer or saveSucceeds between
// two prompts without installing anything again.
struct SavePrompt : CalculatorTest {
    plat::MsgAnswer answer = plat::MsgAnswer::Cancel;
    int asked = 0;
    int saves = 0;
    bool saveSucceeds = true;
    void SetUp() override
    {
        CalculatorTest::SetUp();
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            // Only the Yes/No/Cancel box is the save question; other boxes get the same answer but
            // do not count.
            if (box.buttons == plat::MsgButtons::YesNoCancel)
                ++asked;
            return answer;
        });
        SetSessionSaver([this] {
            ++saves;
            return saveSucceeds;
        });
    }
    void TearDown() override
    {
        // The saver captures this fixture, so it has to be gone before the fixture is.
        SetSessionSaver(nullptr);
        CalculatorTest::TearDown();
    }
    // A session that has had a table window.
    void HadATable(bool stillOpen)
    {
        // No real window is created: the slot count stays 1 either way, and stillOpen only marks
        // the entry in WindowList.
        TableSlotCount = 1;
        CurrentTable = 1;
        WindowList = {{1, stillOpen, "1: methane: table"}};
    }
};

TEST_F(SavePrompt, NothingIsAskedUnchangedSinceTheSaveOrBeforeAnyWindow)
{
    HadATable(true);
    int16_t cancel = 0;
    MarkSessionSaved();
    PromptToSave(cancel);
    EXPECT_EQ(asked, 0);
    TableSlotCount = 0;
    WindowList.clear();
    CurrentTable = 0;
    PromptToSave(cancel);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(cancel, 0);
    // Windows opened and all closed again, the session changed: asked.
    HadATable(false);
    // One changed unit name is enough to make the session differ from its saved state.
    CurrentUnitNames[2] = "bar";
    answer = plat::MsgAnswer::No;
    PromptToSave(cancel);
    EXPECT_EQ(asked, 1);
}

TEST_F(SavePrompt, TheAnswersDecideWhetherTheProgramMayEnd)
{
    PromptSaveSession = 1;
    HadATable(true);
    const struct {
        plat::MsgAnswer answer;
        bool saved;
        int16_t cancel;
        int saves;
    } cases[] = {
        {plat::MsgAnswer::Cancel, true, 1, 0},
        {plat::MsgAnswer::No, true, 0, 0},
        {plat::MsgAnswer::Yes, true, 0, 1},
        {plat::MsgAnswer::Yes, false, 1, 1},  // Save As cancelled: nothing is lost
    };
    for (const auto& c : cases) {
        // PromptToSave leaves its results in shared state, so each case starts from fresh values.
        // Yes with a failing saver, for example, ends with saves 1, cancel 1 and DialogCancelled
        // -1.
        saves = 0;
        DialogCancelled = 0;
        answer = c.answer;
        saveSucceeds = c.saved;
        ChosenFileName = "s.pxs";
        int16_t cancel = 0;
        PromptToSave(cancel);
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(DialogCancelled, c.cancel ? -1 : 0);
        // Only No drops the file name; after Cancel or a failed save the session keeps it.
        EXPECT_EQ(ChosenFileName, c.answer == plat::MsgAnswer::No ? "" : "s.pxs");
    }
}

TEST_F(SavePrompt, TheMainWindowStaysWhenClosingIsCancelled)
{
    std::filesystem::path cwd = std::filesystem::current_path();
    {
        CalculatorApp app;
        app.SetStartFolder(PROGRAM_DIR);
        ASSERT_TRUE(app.Start());
        PromptSaveSession = 1;
        HadATable(true);
        answer = plat::MsgAnswer::Cancel;
        EXPECT_FALSE(app.Frame()->OnClose());
        answer = plat::MsgAnswer::Yes;
        // A save that fails must hold the window open just as Cancel does.
        saveSucceeds = false;
        EXPECT_FALSE(app.Frame()->OnClose());
        answer = plat::MsgAnswer::No;
        EXPECT_TRUE(app.Frame()->OnClose());
        // The help pages lie beside the program.
        EXPECT_TRUE(std::filesystem::exists(HelpPagePath(805)));
        EXPECT_TRUE(std::filesystem::exists(HelpPagePath(0)));
        for (int topic : {302, 407, 601, 602, 603, 803, 804})
            EXPECT_TRUE(std::filesystem::exists(HelpPagePath(topic))) << topic;
    }
    std::filesystem::current_path(cwd);
}

// Yes at the prompt runs File Save with its Save As dialog: cancelled, the
// program stays; saved as test.pxs, the caption starts with the file's name.
TEST_F(SavePrompt, YesThenACancelledSaveAsKeepsTheProgramRunning)
{
    std::filesystem::path cwd = std::filesystem::current_path();
    OsTempFolder folder;
    {
        CalculatorApp app;
        app.SetStartFolder(PROGRAM_DIR);
        ASSERT_TRUE(app.Start());
        SetSessionSaver(nullptr);  // the program's own File Save
        PromptSaveSession = 1;
        HadATable(true);
        answer = plat::MsgAnswer::Yes;
        // Without a file name File Save has to ask for one, which brings up the dialog the hooks
        // below answer.
        ChosenFileName.clear();
        plat::FileDialog::SetShowHook([](plat::FileDialog& dialog) { dialog.Cancel(); });
        EXPECT_FALSE(app.Frame()->OnClose());
        EXPECT_EQ(DialogCancelled, -1);
        plat::FileDialog::SetShowHook([&](plat::FileDialog& dialog) {
            dialog.SetFolder(plat::Utf8ToUtf16(folder.root.string()));
            dialog.TypeFileName(u"test.pxs");
            dialog.PressOk();
        });
        EXPECT_TRUE(app.Frame()->OnClose());
        // The hook refers to the local folder, so it is removed while that still exists.
        plat::FileDialog::SetShowHook(nullptr);
        EXPECT_TRUE(std::filesystem::exists(folder.Path("test.pxs")));
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix.
        EXPECT_EQ(plat::Utf16ToUtf8(app.Frame()->GetText()).rfind("test.pxs - PRAXOL", 0), 0u);
    }
    std::filesystem::current_path(cwd);
}

} // namespace session_test
