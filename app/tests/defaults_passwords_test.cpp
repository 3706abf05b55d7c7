/*
 * Checks the stored settings of the program by writing a profile file, creating CDefaults from it
 * and then looking at three things: the objects, the message boxes and the profile text read back
 * from disk. The tests cover grid switches, file patterns, service mode, two password dialogs and
 * window placements. They build on one fixture whose clock value feeds CDefaults and both dialogs,
 * so time moves only when a test changes it. Scripted answerers stand in for typing into the
 * dialogs. Clocks, answerers and failure counts are static state, so the fixture resets them
 * around each test.
 */
#include "app/tests/ShellTestFixture.h"

#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

#include "app/ServicesRegistrations.h"
#include "services/CDefaults.h"
#include "files/COptionsPassword.h"
#include "app/CTestPasswordDlg.h"
#include "services/CWindowPlacementEntry.h"
#include "foundation/CIniFile.h"
#include "platform/app/Application.h"
#include "platform/password/PasswordHash.h"
#include "platform/window/Window.h"
#include "reports/CRSGraphAxisData.h"

namespace defaults_passwords_test {

namespace {

// The hooks set here capture this, so TearDown has to take them out before the fixture object goes
// away; the classes that hold them live on.
struct Defaults : ShellTestFixture {
    // Time in seconds, shared by the three clock hooks. The lambdas read the member at each call,
    // so one assignment moves all clocks together.
    int64_t now = 1'000'000;
    void SetUp() override
    {
        ShellTestFixture::SetUp();
        RegisterServicesImplementations();
        CDefaults::SetClockForTesting([this] { return now; });
        CTestPasswordDlg::SetClockForTesting([this] { return now; });
        // Failed tries are counted outside the dialog objects. Without the reset, wrong passwords
        // of an earlier test would make this one wait.
        CTestPasswordDlg::ResetThrottleForTesting();
        COptionsPassword::SetClockForTesting([this] { return now; });
        COptionsPassword::ResetThrottleForTesting();
        CLogger::Get().Open();
    }
    void TearDown() override
    {
        // The answerers refer to local variables of the test body, which has ended by now, so they
        // go first.
        CTestPasswordDlg::SetAnswererForTesting(nullptr);
        COptionsPassword::SetAnswererForTesting(nullptr);
        COptionsPassword::SetClockForTesting(nullptr);
        COptionsPassword::ResetThrottleForTesting();
        CTestPasswordDlg::SetClockForTesting(nullptr);
        CTestPasswordDlg::ResetThrottleForTesting();
        CDefaults::SetClockForTesting(nullptr);
        CDefaults::Destroy();
        ShellTestFixture::TearDown();
    }
    // A profile whose "private" section holds only these lines.
    // A profile written by hand (without the end mark of the program's own),
    // beside no copy of an earlier start that would take its place.
    CDefaults* WithProfile(const std::string& privateLines)
    {
        std::filesystem::remove(ProfileFile() + ".last-good");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before Create reads it.
        std::ofstream(ProfileFile(), std::ios::trunc) << "[private]\n" << privateLines;
        return CDefaults::Create(CFileSpec(CStr::FromUtf8(ProgramFile())));
    }
    // Opens the file anew at each call, so a test sees what was really written and not what
    // CDefaults holds in memory.
    std::string ProfileValue(const char16_t* key)
    {
        CStr value;
        CIniFile(CFileSpec(CStr::FromUtf8(ProfileFile()))).GetString(CStr(u"private"), CStr(key), value, 600, CStr());
        return value.ToUtf8();
    }
    static CRSGraphAxisData Axis(uint8_t side, bool linear)
    {
        CRSGraphAxisData axis(side, 0);
        axis.m_linear = linear;
        // 7 is none of the modes the tests expect (0 none, 1 solid, 2 dotted), so a field that
        // ApplyHorzGrid or ApplyVertGrid leaves untouched fails the comparison.
        axis.m_majorGrid = axis.m_minorGrid = 7;
        return axis;
    }
};

TEST_F(Defaults, AnEmptyProfileGivesMajorGridsDottedAndNoServiceMode)
{
    CDefaults* d = WithProfile("");
    for (int s : {CDefaults::HorzLinMajor, CDefaults::HorzLogMajor, CDefaults::VertLinMajor, CDefaults::VertLogMajor})
        EXPECT_EQ(d->GetGridSwitch(s), 1) << s;
    for (int s : {CDefaults::HorzLinMinor, CDefaults::HorzLogMinor, CDefaults::VertLinMinor, CDefaults::VertLogMinor})
        EXPECT_EQ(d->GetGridSwitch(s), 0) << s;
    EXPECT_EQ(d->GetMajorStyle(), CDefaults::Dotted);
    EXPECT_EQ(d->GetMinorStyle(), CDefaults::Dotted);
    EXPECT_EQ(d->GetFillHist(), 0);
    EXPECT_EQ(d->IsServiceMode(), 0);
    CRSGraphAxisData axis = Axis(0, true);
    d->ApplyHorzGrid(axis);
    EXPECT_EQ(axis.m_majorGrid, 2);
    EXPECT_EQ(axis.m_minorGrid, 0);
}

TEST_F(Defaults, GridKeysDecideTheModesOfEachAxis)
{
    // Both switch keys list linear major, linear minor, logarithmic major, logarithmic minor.
    // GridLineStyle lists the major style, then the minor one, with 0 solid and 1 dotted. A
    // switched-on grid gets its style plus one as the mode: vertical linear is 1 1 with styles 0
    // 1, hence modes 1 and 2.
    CDefaults* d = WithProfile("GridHorz=1 0 1 0\nGridVert=1 1 0 0\nGridLineStyle=0 1\n");
    struct Case {
        uint8_t side;
        bool linear, vertical;
        uint8_t major, minor;
    };
    const Case cases[] = {
        {0, true, false, 1, 0},  // linear horizontal: major solid, no minor
        {0, false, false, 1, 0}, // logarithmic horizontal: the same switches 1 0
        {2, true, true, 1, 2},   // linear vertical: major solid, minor dotted
        {2, false, true, 0, 0},  // logarithmic vertical: no grid
        {3, true, true, 0, 0},   // the axis at position 3 never gets a grid
    };
    for (const Case& c : cases) {
        CRSGraphAxisData axis = Axis(c.side, c.linear);
        if (c.vertical)
            d->ApplyVertGrid(axis);
        else
            d->ApplyHorzGrid(axis);
        EXPECT_EQ(axis.m_majorGrid, c.major) << int(c.side) << c.linear;
        EXPECT_EQ(axis.m_minorGrid, c.minor) << int(c.side) << c.linear;
    }
}

TEST_F(Defaults, OnlyOneTurnsASwitchOnAndAMissingKeyFallsBackToTheOlderKeys)
{
    // The leading 2 counts as off and is not rounded to on, while the three switches after it keep
    // their own values.
    CDefaults* d = WithProfile("GridHorz=2 1 1 1\nGridVert=1 1 1 1\nGridLineStyle=0 0\n");
    EXPECT_EQ(d->GetGridSwitch(CDefaults::HorzLinMajor), 0);
    EXPECT_EQ(d->GetGridSwitch(CDefaults::HorzLinMinor), 1);
    // The first instance goes before the second profile is written, so the new text is read by a
    // fresh object.
    CDefaults::Destroy();
    // "GridLineStyle" missing: "GridMode" 2 (horizontal majors) and
    // "GridStyle" 0 (solid) replace all three keys.
    d = WithProfile("GridHorz=0 1 0 1\nGridVert=1 1 1 1\nGridMode=2\nGridStyle=0\n");
    // Switches 0 and 2 are on although GridHorz in the file says 0 1 0 1, and the vertical ones
    // are off although GridVert says 1 1 1 1: once one of the three keys is missing, the other two
    // are not mixed in.
    const uint8_t expected[8] = {1, 0, 1, 0, 0, 0, 0, 0};
    for (int s = 0; s < CDefaults::GridSwitchCount; ++s)
        EXPECT_EQ(d->GetGridSwitch(s), expected[s]) << s;
    EXPECT_EQ(d->GetMajorStyle(), CDefaults::Solid);
    // Save writes the three keys and never the older ones.
    d->Save();
    EXPECT_EQ(ProfileValue(u"GridHorz"), "1 0 1 0");
    EXPECT_EQ(ProfileValue(u"GridVert"), "0 0 0 0");
    // The single GridStyle 0 has become both the major and the minor style.
    EXPECT_EQ(ProfileValue(u"GridLineStyle"), "0 0");
    EXPECT_EQ(ProfileValue(u"GridMode"), "2");
}

TEST_F(Defaults, DefaultFilePatternsByType)
{
    // Several types share one pattern, as 300 and 1451 do. Types without a pattern of their own, 0
    // among them, end at *.$$$.
    const std::pair<uint16_t, const char16_t*> cases[] = {
        {300, u"*.SMP"}, {1451, u"*.SMP"}, {502, u"*.ANC"}, {1453, u"*.ANC"}, {554, u"*.RPO"}, {320, u"*.ADP"},
        {900, u"*.MTH"}, {634, u"*.MTP"},  {628, u"*.PEN"},  {725, u"*.DEG"},  {1021, u"*.STB"}, {1050, u"*.SVT"},
        {1620, u"*.SVT-093"}, {9999, u"*.$$$"}, {0, u"*.$$$"}};
    CDefaults* d = WithProfile("");
    for (const auto& [type, pattern] : cases)
        EXPECT_EQ(d->GetDefaultFilePattern(type), CStr(pattern)) << type;
}

TEST_F(Defaults, StartServiceModeGrantsNothing)
{
    CDefaults* d = WithProfile("StartServiceMode=1\n");
    EXPECT_EQ(d->IsServiceMode(), 0);
    int asked = 0;
    // An empty optional means the dialog was cancelled, which must leave the mode off.
    CTestPasswordDlg::SetAnswererForTesting([&](int) {
        ++asked;
        return std::optional<CStr>();
    });
    d->ToggleServiceMode();
    EXPECT_EQ(asked, 1); // the question is asked
    EXPECT_EQ(d->IsServiceMode(), 0);
    EXPECT_EQ(COptionKeyNotify::IsOptionSet(6), 0);
}

TEST_F(Defaults, ServiceModeEndsAtTheFirstTickAfter73Hours)
{
    CDefaults* d = WithProfile("");
    // With option 5 set, ToggleServiceMode switches the mode on without opening the password
    // dialog, so no answerer is needed.
    COptionKeyNotify::SetOption(5); // no question
    d->ToggleServiceMode();
    ASSERT_EQ(d->IsServiceMode(), 1);
    EXPECT_EQ(d->GetServiceStart(), now);
    const int64_t start = now;
    // The elapsed time is now -3600 seconds. A negative span must not count as expired.
    now = start - 3600; // the clock set back keeps it on
    d->CheckServiceModeExpiry();
    EXPECT_EQ(d->IsServiceMode(), 1);
    now = start + CDefaults::ServiceModeSeconds - 60; // 72 h 59 min
    d->CheckServiceModeExpiry();
    EXPECT_EQ(d->IsServiceMode(), 1);
    EXPECT_EQ(COptionKeyNotify::IsOptionSet(6), 1);
    // The limit itself already ends the mode: 73 hours are 262800 seconds, so 262740 still keeps
    // it and 262800 does not. Option 6 follows the mode in both directions.
    now = start + CDefaults::ServiceModeSeconds;
    d->CheckServiceModeExpiry();
    EXPECT_EQ(d->IsServiceMode(), 0);
    EXPECT_EQ(COptionKeyNotify::IsOptionSet(6), 0);
}

TEST_F(Defaults, TheServicePasswordOpensServiceModeAndWrongTriesWaitLonger)
{
    CDefaults* d = WithProfile("");
    // The service settings file beside the program holds the hash.
    std::ofstream(tmp.Path("service.ini")) << "[Service]\nPasswordHash=" << plat::HashPassword("Kx4Tq9z") << "\n";
    // Entry n of typed belongs to entry n of advance. At second 0 the wrong case fails and starts
    // a wait of 1 second; the right text, still at second 0, is refused unheard; at second 1 the
    // same text is accepted.
    std::vector<std::string> typed = {"kX4tQ9Z", "Kx4Tq9z", "Kx4Tq9z"};
    std::vector<int64_t> advance = {0, 0, 1};
    size_t next = 0;
    CTestPasswordDlg::SetAnswererForTesting([&](int) -> std::optional<CStr> {
        // Cancels if the dialog asks a fourth time, so a refused password ends in a failed check
        // and not in an endless loop.
        if (next >= typed.size())
            return std::nullopt;
        // The clock moves before the answer is handed over, so the dialog judges the entry at the
        // later time.
        now += advance[next];
        return CStr::FromUtf8(typed[next++]);
    });
    d->ToggleServiceMode();
    // Other letter case: 1980; the right one at once: too early; a second
    // later: accepted.
    EXPECT_EQ(next, 3u);
    EXPECT_EQ(d->IsServiceMode(), 1);
    EXPECT_TRUE(SawBox(u"The password is not correct."));
    EXPECT_TRUE(SawBox(u"Too many wrong passwords. Please wait 1 seconds before the next try."));
    // The wait grows strictly up to the ninth failure, so the upper limit of 300 seconds cannot be
    // reached before that one.
    for (int n = 1; n < 9; ++n)
        EXPECT_GT(CTestPasswordDlg::WaitAfterFailures(n + 1), CTestPasswordDlg::WaitAfterFailures(n)) << n;
    EXPECT_EQ(CTestPasswordDlg::WaitAfterFailures(40), 300);
    // No profile entry holds the password.
    std::string profile((std::istreambuf_iterator<char>(std::ifstream(ProfileFile()).rdbuf())),
                        std::istreambuf_iterator<char>());
    // The whole text is searched, so a copy under another key or section would be found too.
    EXPECT_EQ(profile.find("Kx4Tq9z"), std::string::npos);
}

// Without a settings file the shipped hash holds (the password itself is in
// no file of the program); the settings file, when there, decides.
TEST_F(Defaults, WithoutASettingsFileTheShippedHashHolds)
{
    WithProfile("");
    std::filesystem::remove(tmp.Path("service.ini"));
    const std::string shipped = CTestPasswordDlg::ServicePasswordHash();
    EXPECT_TRUE(plat::IsPasswordHash(shipped));
    EXPECT_FALSE(plat::VerifyPassword(shipped, ""));
    std::ofstream(tmp.Path("service.ini")) << "[Service]\nPasswordHash=" << plat::HashPassword("Qm8-own") << "\n";
    // No reset is needed between the calls: the settings file is looked up again each time the
    // hash is asked for.
    EXPECT_NE(CTestPasswordDlg::ServicePasswordHash(), shipped);
    EXPECT_TRUE(plat::VerifyPassword(CTestPasswordDlg::ServicePasswordHash(), "Qm8-own"));
    // A clear text put into the settings file is not taken as the hash.
    std::ofstream(tmp.Path("service.ini"), std::ios::trunc) << "[Service]\nPasswordHash=abc\n";
    // "abc" does not have the form of a hash, so the entry is passed over as if it were absent,
    // and typing abc does not match either.
    EXPECT_EQ(CTestPasswordDlg::ServicePasswordHash(), shipped);
    EXPECT_FALSE(plat::VerifyPassword(CTestPasswordDlg::ServicePasswordHash(), "abc"));
}

TEST_F(Defaults, ThePasswordFieldIsMaskedAndTakesAtMost32Characters)
{
    WithProfile("");
    auto* dlg = new CTestPasswordDlg(nullptr, CStr(u"Palisor")); // modeless: deletes itself
    ASSERT_TRUE(dlg->CreateModeless(nullptr));
    auto* edit = dlg->GetDlgItemAs<plat::Edit>(CTestPasswordDlg::PasswordControl);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetLimitText(), 32);
    EXPECT_TRUE(edit->IsPasswordChar());
    dlg->DestroyLater();
    // DestroyLater only queues the deletion. Running the queue here ends the dialog inside the
    // test; dlg must not be used afterwards.
    plat::Application::ProcessPending();
}

// Runs the options dialog with a fixed list of entries and returns its result, 1 for accepted and
// 0 for not.
struct OptionsPassword : Defaults {
    uint8_t Run(int32_t mode, std::vector<std::optional<CStr>> answers)
    {
        size_t next = 0;
        // The lambda refers to next and answers of this call, which stay alive until RunModal
        // returns; the next Run installs its own. Once the list is used up the dialog is
        // cancelled, so it cannot ask forever.
        COptionsPassword::SetAnswererForTesting([&](int) -> std::optional<CStr> {
            return next < answers.size() ? answers[next++] : std::nullopt;
        });
        COptionsPassword dlg(nullptr, mode);
        dlg.RunModal();
        return dlg.GetResult();
    }
};

TEST_F(OptionsPassword, NoneEverSetLetsAnEmptyEntryThrough)
{
    WithProfile("");
    // CStr() is an empty text that was confirmed, unlike std::nullopt, which is a cancel.
    EXPECT_EQ(Run(COptionsPassword::VerifyMode, {CStr()}), 1);
    // Without a stored password only the empty entry matches; any other text is refused like a
    // wrong one.
    EXPECT_EQ(Run(COptionsPassword::VerifyMode, {CStr(u"x"), std::nullopt}), 0);
}

TEST_F(OptionsPassword, SetStoresOnlyAHashThatVerifiesTheExactText)
{
    WithProfile("");
    EXPECT_EQ(Run(COptionsPassword::SetMode, {CStr(u"Lab-Pass")}), 1);
    const std::string stored = ProfileValue(u"OptionPresentationPassword");
    EXPECT_TRUE(plat::IsPasswordHash(stored));
    EXPECT_EQ(stored.find("Lab-Pass"), std::string::npos);
    // Forgets earlier boxes, so the message found below must come from the verification.
    boxes.clear();
    // Other case refused with 1980, then cancel: result 0.
    EXPECT_EQ(Run(COptionsPassword::VerifyMode, {CStr(u"lab-pass"), std::nullopt}), 0);
    EXPECT_TRUE(SawBox(u"The password is not correct."));
    now += 60; // past the wait after the wrong try
    EXPECT_EQ(Run(COptionsPassword::VerifyMode, {CStr(u"Lab-Pass")}), 1);
}

// Hashing needs tens of megabytes: with no memory left for it, or with a
// profile that cannot be written, the old password stays and the user is told.
TEST_F(OptionsPassword, ANewPasswordThatCannotBeStoredLeavesTheOldOne)
{
    WithProfile("");
    ASSERT_EQ(Run(COptionsPassword::SetMode, {CStr(u"First-1")}), 1);
    const std::string first = ProfileValue(u"OptionPresentationPassword");
    boxes.clear();
    uint8_t result = 0;
    {
        rlimit old{};
        ASSERT_EQ(0, getrlimit(RLIMIT_AS, &old));
        long pages = 0;
        // The first number in statm is the size of the address space in pages, which is what
        // RLIMIT_AS limits.
        std::ifstream("/proc/self/statm") >> pages;
        ASSERT_GT(pages, 0);
        rlimit tight = old;
        // Leaves 24 MiB above the present size, enough for the dialog but too little for the hash.
        // With 50000 pages of 4096 bytes the limit is 204800000 + 25165824 = 229965824 bytes. Only
        // the soft limit is lowered, so the process may raise it again.
        tight.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (24u << 20);
        ASSERT_EQ(0, setrlimit(RLIMIT_AS, &tight));
        result = Run(COptionsPassword::SetMode, {CStr(u"Second-2"), std::nullopt});
        // Restored before the checks, since verifying First-1 below has to compute a hash as well.
        setrlimit(RLIMIT_AS, &old);
    }
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(SawBox(u"The new password could not be stored. The password is unchanged."));
    EXPECT_EQ(ProfileValue(u"OptionPresentationPassword"), first);
    EXPECT_EQ(Run(COptionsPassword::VerifyMode, {CStr(u"First-1")}), 1);
}

TEST_F(OptionsPassword, AClearPasswordIsAcceptedOnceAndRewrittenAsItsHash)
{
    WithProfile("OptionPresentationPassword=Old1\n");
    EXPECT_EQ(Run(COptionsPassword::VerifyMode, {CStr(u"Old1")}), 1);
    const std::string stored = ProfileValue(u"OptionPresentationPassword");
    EXPECT_TRUE(plat::IsPasswordHash(stored));
    EXPECT_TRUE(plat::VerifyPassword(stored, "Old1"));
    // The second run goes through the hash written by the first, so the rewriting has not locked
    // the user out.
    EXPECT_EQ(Run(COptionsPassword::VerifyMode, {CStr(u"Old1")}), 1);
}

// The window is a member and the entries are locals of the tests, so a window outlives the entry
// that refers to it.
struct Placement : Defaults {
    std::unique_ptr<plat::Window> window;
    void MakeWindow()
    {
        window = std::make_unique<plat::Window>();
        ASSERT_TRUE(window->CreateTopLevel(u"placed", {0, 0, 300, 200}));
        // Starts hidden and with a size no test stores, so a visible or moved window is the work
        // of Restore.
        window->Show(false);
    }
    CFileSpec Profile() const { return CFileSpec(CStr::FromUtf8(ProfileFile())); }
};

TEST_F(Placement, AStoredMaximisedPlacementIsRestored)
{
    // The first number is the shown flag, the third showCmd (3 is maximised), the sixth maxX, and
    // the last four are the normal rectangle as left, top, right, bottom.
    WithProfile("UnitWin=1 0 3 -1 -1 -8 -8 10 10 810 610\n");
    MakeWindow();
    CWindowPlacementEntry entry(Profile(), CStr(u"private"), CStr(u"UnitWin"), 0);
    ASSERT_EQ(entry.IsValid(), 1);
    EXPECT_EQ(entry.GetPlacement().showCmd, 3);
    EXPECT_EQ(entry.GetPlacement().maxX, -8);
    entry.Restore(*window, true);
    plat::Application::ProcessPending();
    EXPECT_EQ(entry.GetShown(), 1);
    EXPECT_TRUE(window->IsVisible());
    plat::WindowPlacementRecord now;
    ASSERT_TRUE(plat::GetWindowPlacement(*window, now));
    EXPECT_EQ(now.showCmd, 3);
    // The normal rectangle keeps the 800 by 600 of the profile although the window is maximised,
    // so leaving that state returns to the stored place.
    EXPECT_EQ(now.normal, (plat::Rect{10, 10, 810, 610}));
    EXPECT_EQ(ProfileValue(u"UnitWin").substr(0, 6), "1 0 3 ");
    // True keeps the shown flag as it is; false would store 0.
    entry.Detach(true);
}

// A position saved on a screen that is gone (far outside every screen) is
// brought back onto the screen, with its size.
TEST_F(Placement, APositionOutsideEveryScreenIsMovedOntoTheScreen)
{
    // The rectangle is 9400 - 9000 = 400 wide and 7300 - 7000 = 300 high. The size must survive
    // exactly, while the new position is only checked to lie between 0 and 2000.
    WithProfile("UnitWin=1 0 1 -1 -1 -1 -1 9000 7000 9400 7300\n");
    MakeWindow();
    CWindowPlacementEntry entry(Profile(), CStr(u"private"), CStr(u"UnitWin"), 0);
    ASSERT_EQ(entry.IsValid(), 1);
    entry.Restore(*window, true);
    plat::Application::ProcessPending();
    plat::WindowPlacementRecord now;
    ASSERT_TRUE(plat::GetWindowPlacement(*window, now));
    EXPECT_EQ(now.normal.Width(), 400);
    EXPECT_EQ(now.normal.Height(), 300);
    EXPECT_LT(now.normal.left, 2000);
    EXPECT_LT(now.normal.top, 2000);
    EXPECT_GE(now.normal.left, 0);
    EXPECT_GE(now.normal.top, 0);
    entry.Detach(true);
}

TEST_F(Placement, WithoutAKeyRestoringShowsTheWindowAndWritesTheKey)
{
    WithProfile("");
    MakeWindow();
    CWindowPlacementEntry entry(Profile(), CStr(u"private"), CStr(u"UnitWin"), 0);
    EXPECT_EQ(entry.IsValid(), 0);
    entry.Restore(*window, true);
    EXPECT_TRUE(window->IsVisible());
    // Only the start is compared, because the rectangle after it depends on where the window
    // stands.
    EXPECT_EQ(ProfileValue(u"UnitWin").substr(0, 6), "1 0 1 ");
    // Detaching without keep-shown stores shown 0.
    entry.Detach(false);
    EXPECT_EQ(ProfileValue(u"UnitWin").substr(0, 2), "0 ");
    EXPECT_EQ(entry.GetWindow(), nullptr);
}

TEST_F(Placement, RestoringHiddenPlacesTheWindowAndWritesNothing)
{
    WithProfile("UnitWin=1 0 1 -1 -1 -1 -1 20 30 420 330\n");
    MakeWindow();
    CWindowPlacementEntry entry(Profile(), CStr(u"private"), CStr(u"UnitWin"), 0);
    entry.Restore(*window, false);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(window->GetRect(), (plat::Rect{20, 30, 420, 330}));
    // The stored flag stays 1 although the window is hidden: placing it unseen must not overwrite
    // what the user last had.
    EXPECT_EQ(ProfileValue(u"UnitWin"), "1 0 1 -1 -1 -1 -1 20 30 420 330");
}

} // namespace

} // namespace defaults_passwords_test
