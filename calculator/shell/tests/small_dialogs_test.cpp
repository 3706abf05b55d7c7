/*
 * Runs the error question, the one-time notice, the retitle box and the notes editor without a
 * user. A hook on modal dialogs records what each one shows, lets the test edit its controls and
 * then presses a chosen button, so the call that opens a dialog returns with the answer already
 * given. The tests then check the count of dialogs and the global state the answer leaves behind.
 * That state carries over from step to step inside a test, so the order of the steps matters.
 */
#include <filesystem>
#include <fstream>

#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/SmallDialogs.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/substance/PropertyEvaluation.h"
#include "calculator/testing/CalculatorTest.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace small_dialogs_test {

using namespace praxol;
using namespace praxol::SmallDialogIds;
using praxol::testing::CalculatorTest;

struct SmallDialogs : CalculatorTest {
    int shown = 0;
    std::string label, caption;
    bool checkShown = false, yesToAllShown = false;
    int press = 1;  // the button the "user" presses
    // Runs after the texts and flags are recorded and before the button is pressed: its edits
    // reach the result but not label or caption.
    std::function<void(plat::Dialog&)> before;
    void SetUp() override
    {
        CalculatorTest::SetUp();
        plat::Dialog::SetModalHook([this](plat::Dialog& d) {
            ++shown;
            caption = plat::Utf16ToUtf8(d.GetText());
            // A dialog without one of these controls leaves the field as the previous dialog set
            // it.
            if (plat::Window* w = d.GetDlgItem(ErrorLabel))
                label = plat::Utf16ToUtf8(w->GetText());
            if (plat::Window* w = d.GetDlgItem(ShowMessage))
                checkShown = w->IsShownFlag();
            if (plat::Window* w = d.GetDlgItem(YesToAllButton))
                yesToAllShown = w->IsShownFlag();
            if (before)
                before(d);
            // 2 goes through OnCancel, the path Escape takes, instead of clicking a control; other
            // values must be the id of a button in the dialog.
            if (press == 2)
                d.OnCancel();
            else if (auto* b = d.GetDlgItemAs<plat::Button>(press))
                b->Click();
        });
    }
    void TearDown() override
    {
        // The hook holds this fixture's address, so it must go before the fixture does.
        plat::Dialog::SetModalHook(nullptr);
        CalculatorTest::TearDown();
    }
    // The report takes its number and text from these two globals, so they are set first.
    void Error(int32_t number, const std::string& text)
    {
        LibErrorNumber = number;
        LibErrorText = text;
        PropertyCode::ReportLibraryError();
    }
};

TEST_F(SmallDialogs, TheErrorTextAsksWhetherToGoOn)
{
    EXPECT_EQ(ErrorQuestionText("temperature below limit   "),
              "Temperature below limit\r\n\r\nDo you wish to continue calculations?");
    // Only trailing blanks are trimmed. The first character here is a blank, so no letter is
    // capitalised.
    EXPECT_EQ(ErrorQuestionText("  leading"), "  leading\r\n\r\nDo you wish to continue calculations?");
    Error(12, "density out of range  ");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(caption, "Error Status");
    EXPECT_EQ(label, "Density out of range\r\n\r\nDo you wish to continue calculations?");
    EXPECT_FALSE(checkShown);
    EXPECT_TRUE(yesToAllShown);
}

TEST_F(SmallDialogs, YesCoversTheRowAndYesToAllTheCalculation)
{
    Error(12, "e");  // "Yes"
    EXPECT_EQ(ErrorAnswer, 12);
    Error(12, "e");
    EXPECT_EQ(shown, 1);  // not again in this row
    PropertyCode::ClearRowResults(1);
    Error(12, "e");
    EXPECT_EQ(shown, 2);  // the next row shows it

    press = YesToAllButton;
    PropertyCode::ClearRowResults(1);
    // The sign does not matter to Yes to All: given for -12, it also silences 12 in the next row.
    Error(-12, "e");
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(ErrorAnswer, -12);
    PropertyCode::ClearRowResults(1);
    Error(12, "e");
    EXPECT_EQ(shown, 3);  // not again in this calculation
    press = 1;
    // No row is cleared before this call; a number that differs from the answered one is enough to
    // ask again.
    Error(7, "other");
    EXPECT_EQ(shown, 4);  // another number at once
    EXPECT_EQ(ErrorAnswer, 7);
    EXPECT_EQ(CancelRequested, 0);

    press = 2;  // "No"
    Error(9, "stop");
    EXPECT_EQ(CancelRequested, 1);
    EXPECT_EQ(StoppedAtError, 1);
    EXPECT_EQ(ErrorAnswer, 0);

    IgnoreWarningMessages = 1;
    Error(-3, "warning");
    // The fifth dialog was the "No" to 9. Negative numbers are warnings and positive ones errors,
    // each with its own switch.
    EXPECT_EQ(shown, 5);
    IgnoreErrorMessages = 1;
    Error(4, "error");
    EXPECT_EQ(shown, 5);
}

TEST_F(SmallDialogs, ANoticeOnceTickedIsNotShownAgainAndWritesPrefs)
{
    OsTempFolder folder;
    // The notice writes "prefs" under StartDir, so the temporary folder receives it.
    StartDir = folder.root.string();
    int16_t flag = 0;
    GeneralCode::ShowNoticeOnce(flag, "Information", "About hydrogen");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(caption, "Information");
    EXPECT_EQ(label, "About hydrogen");
    EXPECT_TRUE(checkShown);
    EXPECT_FALSE(yesToAllShown);
    EXPECT_EQ(flag, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("prefs")));

    before = [](plat::Dialog& d) { d.GetDlgItemAs<plat::Button>(ShowMessage)->SetCheck(1); };
    press = 2;  // Escape answers the notice's only button
    GeneralCode::ShowNoticeOnce(HydrogenNoticeOff, "Information", "About hydrogen");
    EXPECT_EQ(HydrogenNoticeOff, 1);
    EXPECT_EQ(CancelRequested, 0);
    std::ifstream in(folder.Path("prefs"));
    std::string line;
    std::getline(in, line);
    // Each flag takes three characters, a digit between blanks, so five flags fill 15; the
    // hydrogen notice is the fourth.
    EXPECT_EQ(line.substr(0, 15), " 0  0  0  1  0 ");
    GeneralCode::ShowNoticeOnce(HydrogenNoticeOff, "Information", "About hydrogen");
    EXPECT_EQ(shown, 2);
    // The next start reads "prefs": the notice stays away.
    HydrogenNoticeOff = 0;
    // The flag was just cleared, so the 1 checked next can only come from the file.
    GeneralCode::ReadStartPrefs();
    EXPECT_EQ(HydrogenNoticeOff, 1);
    GeneralCode::ShowNoticeOnce(HydrogenNoticeOff, "Information", "About hydrogen");
    EXPECT_EQ(shown, 2);
}

TEST_F(SmallDialogs, RenamingAndNotes)
{
    before = [](plat::Dialog& d) { d.GetDlgItem(NewTitle)->SetText(u"2: methane: new"); };
    std::string title = "2: methane: old";
    EXPECT_TRUE(ShowRetitle("2: methane: old", title));
    EXPECT_EQ(title, "2: methane: new");
    press = 2;
    title = "kept";
    // The hook still types the new title here, so the unchanged string shows that cancelling drops
    // the edit.
    EXPECT_FALSE(ShowRetitle("kept", title));
    EXPECT_EQ(DialogCancelled, -1);
    EXPECT_EQ(title, "kept");

    NotesText = "first";
    before = [](plat::Dialog& d) { d.GetDlgItem(NotesBox)->SetText(u"edited"); };
    // This button discards the edit while Escape below keeps it, so the two must not share a
    // handler.
    press = NotesCancel;
    ShowNotesEditor();
    EXPECT_EQ(NotesText, "first");
    press = 2;  // Escape keeps the edits
    ShowNotesEditor();
    EXPECT_EQ(NotesText, "edited");
    before = [](plat::Dialog& d) { d.GetDlgItem(NotesBox)->SetText(u"again"); };
    press = NotesOk;
    ShowNotesEditor();
    EXPECT_EQ(NotesText, "again");
}

// A title or notes take no more than a session keeps whole: what is pasted
// or typed beyond that is taken back where it is typed, so that nothing is
// cut later when the session is saved.
TEST_F(SmallDialogs, TitlesAndNotesAreBoundedWhereTheyAreTyped)
{
    const size_t limit = CalcFileWriter::kMaxTextChars;
    const std::u16string pasted(limit + 500, u'x');
    for (const int box : {NewTitle, NotesBox}) {
        SCOPED_TRACE(box);
        // Hides the fixture's counter of the same name; here it is the text left in the box.
        std::u16string shown;
        before = [&](plat::Dialog& d) {
            auto* e = d.GetDlgItemAs<plat::Edit>(box);
            e->SetText(u"abc");
            e->SetSel(3, 3);
            // With "abc" in front this makes limit + 503 characters, of which the last 503 are
            // dropped.
            e->ReplaceSel(pasted);
            e->ReplaceSel(u"y");
            shown = e->GetText();
        };
        press = box == NewTitle ? 1 : NotesOk;
        std::string title;
        if (box == NewTitle)
            ASSERT_TRUE(ShowRetitle("old", title));
        else
            ShowNotesEditor();
        EXPECT_EQ(shown.size(), limit);
        // The old text and the start of the paste survive: the excess is cut from the end, and the
        // paste is not refused whole.
        EXPECT_EQ(shown.substr(0, 4), u"abcx");
        EXPECT_EQ(shown.back(), u'x') << "typing at the limit adds nothing";
        // The text is plain ASCII, so the UTF-8 size equals the character count.
        EXPECT_EQ((box == NewTitle ? title : NotesText).size(), limit);
    }
}

} // namespace small_dialogs_test
