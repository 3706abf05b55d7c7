// The connect dialog of a unit's start-up and the board identification.

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/CLogger.h"
#include "foundation/Format.h"
#include "forms/CMMStaticField.h"
#include "instrument/CCommInstInitDialog.h"
#include "instrument/CConfigBoardID.h"
#include "instrument/CInstInit7310.h"
#include "instrument/CInstInitStartup.h"
#include "instrument/tests/UnitTestSupport.h"

namespace connect_dialog_test {

namespace {


struct ConnectDialogTest : ::testing::Test {
    FakeClock clock;
    // One unit whose section names a DEM serial, the only unit the tests here start. As members,
    // clock and program exist before SetUp runs and are destroyed only after TearDown, so closing
    // the units there still finds both.
    ProgramFolder program{"[private]\nUnits=1\n[Unit 1]\nSerial=DEM7310\nModel=7310\n"};
    void SetUp() override
    {
        CLogger::Get().Reset();
        program.folder.Write("Hardware/7310.BIN", MakeImage(70000, 100, "Demo Application 2.1"));
    }
    void TearDown() override
    {
        // The units are kept in a static list that outlives the fixture; a unit left open here
        // would turn up in the next test's FindUnit or Units.
        CInstInit7310::CloseAllUnits();
        CLogger::Get().Reset();
    }
};

} // namespace

TEST(BoardLines, FieldsOfTheUnitLineAndOfABoardLine)
{
    uint8_t line[128];
    // The fixed-width fields have to stop at their width, not at a terminator: a field read too
    // far would pick up an x or its neighbour's bytes and fail the comparison.
    std::memset(line, 'x', sizeof line); // no zero byte anywhere
    line[0] = 7;
    std::memcpy(line + 1, "ABCDEF", 6);
    std::memcpy(line + 7, "0123456789abcde", 15);
    std::memcpy(line + 22, "R2", 2);
    // Four bytes with the lowest first: 78 56 34 12 reads back as 0x12345678 in a board line.
    std::memcpy(line + 24, "\x78\x56\x34\x12", 4);
    std::memcpy(line + 28, "\xAB", 1);
    line[40] = 0; // the long field of the unit line ends here

    // The second argument decides how the same bytes are read: 0 is the unit line, a higher number
    // a board line with hexadecimal values and other fixed texts.
    auto unit = CConfigBoardID::LineTexts(line, 0);
    EXPECT_EQ(unit[0].ToUtf8(), "7");
    EXPECT_EQ(unit[1].ToUtf8(), "ABCDEF");
    EXPECT_EQ(unit[2].ToUtf8(), "0123456789abcde"); // exactly 15 characters
    EXPECT_EQ(unit[3].ToUtf8(), "R2");
    EXPECT_EQ(unit[4].ToUtf8(), CStr(2340).ToUtf8());
    EXPECT_EQ(unit[6].ToUtf8(), CStr(2341).ToUtf8());
    EXPECT_EQ(unit[8].ToUtf8(), "xxxxxxxx"); // bytes 32 to 39
    // Byte 0xAB becomes the character U+00AB, which is C2 AB in UTF-8; the x bytes 29 to 31
    // follow.
    EXPECT_EQ(unit[7].ToUtf8(), "\xC2\xABxxx"); // the serial: bytes 28 to 31 as narrow characters

    auto board = CConfigBoardID::LineTexts(line, 3);
    EXPECT_EQ(board[5].ToUtf8(), "0x12345678");
    // A board line takes byte 28 alone as a number, so its long text can begin at byte 29 already,
    // where that of the unit line begins at 32.
    EXPECT_EQ(board[7].ToUtf8(), "0xAB");
    EXPECT_EQ(board[4].ToUtf8(), CStr(2342).ToUtf8());
    EXPECT_EQ(board[6].ToUtf8(), CStr(2343).ToUtf8());
    EXPECT_EQ(board[8].ToUtf8().size(), 11u); // bytes 29 to 39

    std::memset(line, 0, sizeof line);
    EXPECT_EQ(CConfigBoardID::LineTexts(line, 1)[2].ToUtf8(), "");
}

TEST_F(ConnectDialogTest, ShowsTheStartAndClosesOnHandOver)
{
    StartUnit(1);
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    ASSERT_NE(unit, nullptr);
    CCommInstInitDialog* dialog = unit->GetDialog();
    ASSERT_NE(dialog, nullptr);
    // The expected title is built from the same string resource, so the test holds for whatever
    // wording the resource has.
    EXPECT_EQ(dialog->GetDialogTitle().ToUtf8(), CStr(wformat(CStr(1997)) % unit->GetUnitName()).ToUtf8());
    EXPECT_EQ(dialog->GetFieldText(CCommInstInitDialog::FieldStatus).ToUtf8(), CStr(2370).ToUtf8());
    // The version field can only be seen while the dialog is open, and the dialog is gone after
    // the hand-over. The condition therefore samples it on each call and keeps the first success.
    bool sawVersions = false;
    ASSERT_TRUE(RunUntil(clock, [&] {
        // The dialog is asked for anew each time, as it may close between two calls; the pointer
        // taken above must not be used for this.
        if (CCommInstInitDialog* d = unit->GetDialog())
            sawVersions = sawVersions || !d->GetFieldText(CCommInstInitDialog::FieldApplicationVersion).IsEmpty();
        return unit->IsHandedOver();
    }));
    EXPECT_TRUE(sawVersions);
    Drain();
    EXPECT_EQ(unit->GetDialog(), nullptr);
    EXPECT_EQ(unit->GetDialogWindow(), nullptr);
    // Without a dialog a status text is dropped silently.
    unit->SetStatusText(2371);
    EXPECT_EQ(unit->GetDialog(), nullptr);
}

TEST_F(ConnectDialogTest, CancelGivesUpTheStart)
{
    StartUnit(1);
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->GetDialog(), nullptr);
    // Cancelling takes effect within the call: the mode is failed and one message is queued before
    // the clock moves.
    unit->GetDialog()->OnCancel();
    EXPECT_EQ(unit->GetMode(), CInstInit7310::ModeFailed);
    ASSERT_EQ(CLogger::Get().GetQueue().size(), 1u);
    EXPECT_EQ(CLogger::Get().GetQueue()[0].text.ToUtf8(), CStr(wformat(CStr(2017)) % unit->GetUnitName()).ToUtf8());
    // The unit is still readable right after the cancel and leaves the list only as the clock runs
    // on, so its pointer is not used below this line.
    clock.Advance(10);
    EXPECT_TRUE(CInstInit7310::Units().empty());
}

TEST_F(ConnectDialogTest, BoardIdentificationFollowsTheSelection)
{
    StartUnit(1);
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(RunUntil(clock, [&] { return unit->IsHandedOver(); }));
    CInstInitStartup* startup = unit->GetStartupChannel();
    auto* dialog = new CConfigBoardID(nullptr, startup);
    auto owner = CModelessOwner::Create(dialog, nullptr); // the dialog deletes itself
    ASSERT_TRUE(dialog->IsCreated());
    // Compares each field on screen with the texts worked out directly from the same line. This
    // checks which line is shown; how the texts are formed is the matter of BoardLines.
    auto expect = [&](int n) {
        auto texts = CConfigBoardID::LineTexts(startup->GetUnitTextLine(n), n);
        for (int i = 0; i < CConfigBoardID::kFieldCount; ++i)
            EXPECT_EQ(CStr(dialog->GetField(i)->GetText()).ToUtf8(), texts[i].ToUtf8()) << n << " " << i;
    };
    // No ShowLine has been called yet: a new dialog begins with the unit line.
    expect(0);
    dialog->ShowLine(5);
    expect(5);
    dialog->ShowLine(16); // outside: nothing changes
    dialog->ShowLine(-1);
    expect(5);
    // The dialog was given the startup channel's pointer, so it is closed and drained here, before
    // TearDown closes the unit.
    owner.reset();
    Drain();
}

} // namespace connect_dialog_test
