#include <gtest/gtest.h>

#include <ctime>

#include "services/COptionKeyNotify.h"
#include "instrument/CConfigIdleNotifier.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CScheduledDiagnosticsStart.h"
#include "instrument/CSchedStartOrNotDlg.h"
#include "platform/app/Application.h"

namespace scheduled_diagnostics_test {

// A local calendar time on Monday 2 December 2024.
int64_t At(int hour, int minute, int mday = 2)
{
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 11;
    t.tm_mday = mday;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return int64_t(std::mktime(&t));
}

struct Schedule : ::testing::Test {
    CScheduledDiagnosticsStart start;
    std::shared_ptr<SDiagSchedule> schedule = std::make_shared<SDiagSchedule>();
    int64_t now = At(12, 0);
    std::vector<int> announced;
    void SetUp() override
    {
        start.SetSchedule(schedule);
        start.SetClock([this] { return now; });
        start.SetAnnouncer([this](int i) { announced.push_back(i); });
    }
    void Entry(int index, int64_t from, int64_t to)
    {
        auto& e = schedule->entries[size_t(index)];
        e.start = from;
        e.end = to;
        e.scripts = {CStr(u"/scripts/leak.SVT")};
    }
};

TEST_F(Schedule, AWindowPastMidnightIsDueOnBothSidesOfIt)
{
    Entry(2, At(22, 0), At(2, 0));
    struct Case {
        int hour, minute;
        bool due;
    };
    for (const Case& c : {Case{23, 30, true}, Case{1, 0, true}, Case{12, 0, false}, Case{2, 1, false},
                          Case{22, 0, true}}) {
        EXPECT_EQ(start.InWindow(2, At(c.hour, c.minute)), c.due) << c.hour << ":" << c.minute;
    }
    now = At(23, 30);
    start.ArmSchedule();
    EXPECT_EQ(announced, std::vector<int>{2});
    EXPECT_EQ(schedule->entries[2].pending, 1);
    // A pending entry is not announced again: the check comes in an hour.
    start.ArmSchedule();
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(start.ArmedDelayMs(), CScheduledDiagnosticsStart::OneHourMs);
}

TEST_F(Schedule, TheNextCheckIsAtMostAnHourAhead)
{
    Entry(2, At(8, 0), At(9, 0));
    now = At(7, 0);
    start.ArmSchedule(); // the hour until the window opens
    EXPECT_EQ(start.ArmedDelayMs(), CScheduledDiagnosticsStart::OneHourMs);
    EXPECT_TRUE(announced.empty());
    // Only entry 1 on Wednesdays, on a Monday.
    schedule->entries[2] = SDiagScheduleEntry();
    Entry(1, At(8, 0), At(9, 0));
    schedule->storedWeekday = 3;
    now = At(8, 30);
    start.ArmSchedule();
    EXPECT_EQ(start.ArmedDelayMs(), CScheduledDiagnosticsStart::OneHourMs);
    EXPECT_TRUE(announced.empty());
    schedule->storedWeekday = 1; // Monday: due now
    start.ArmSchedule();
    EXPECT_EQ(announced, std::vector<int>{1});
}

TEST_F(Schedule, WithoutScriptsNoTimerAndWhileBusyOrWithoutControllerNoAnnouncement)
{
    start.ArmSchedule();
    EXPECT_EQ(start.ArmedDelayMs(), -1);
    EXPECT_FALSE(start.Timer().IsRunning());
    Entry(3, At(11, 0), At(13, 0));
    bool busy = true;
    start.SetBusyQuery([&busy] { return busy; });
    start.ArmSchedule();
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(schedule->entries[3].pending, 0);
    busy = false;
    start.SetAnnouncer(nullptr); // no scheduled-diagnostics controller
    start.ArmSchedule();
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(schedule->entries[3].pending, 0);
}

TEST_F(Schedule, TheAnnouncementRunsWhenTheCountdownEndsAndSkipReArms)
{
    Entry(2, At(8, 0), At(9, 0));
    int ran = -1;
    auto* dialog = new CSchedStartOrNotDlg(&start, 2, [&ran](int i) { ran = i; });
    const std::u16string& message = dialog->GetMessageText().Text();
    EXPECT_NE(message.find(u"/scripts/leak.SVT : \r\n"), std::u16string::npos);
    EXPECT_NE(message.find(CStr(2802).Text()), std::u16string::npos);
    ASSERT_TRUE(dialog->CreateModeless(nullptr));
    EXPECT_TRUE(dialog->Countdown().IsRunning());
    dialog->Countdown().Expire(); // the minute is over: the run starts, the window goes
    EXPECT_EQ(ran, 2);
    plat::Application::ProcessPending();

    ran = -1;
    auto* skipped = new CSchedStartOrNotDlg(&start, 2, [&ran](int i) { ran = i; });
    ASSERT_TRUE(skipped->CreateModeless(nullptr));
    skipped->OnCancel();
    plat::Application::ProcessPending();
    EXPECT_EQ(ran, -1);
    EXPECT_EQ(start.ArmedDelayMs(), CScheduledDiagnosticsStart::OneHourMs); // 12:00 is past the window
}

TEST_F(Schedule, BusyChangesReArmAndUnderUserAccountsLeaveManualControlWhileBusy)
{
    COptionKeyNotify::ResetAllForTesting();
    COptionKeyNotify::SetOption(COptionKeyNotify::SwitchUserAccounts);
    auto config = std::make_shared<CInstConfig7310>(1, 1);
    config->SetManualControl(1);
    Entry(2, At(8, 0), At(9, 0));
    CConfigIdleNotifier notifier(config, &start);
    notifier.OnBusyChanged(true);
    EXPECT_EQ(config->GetManualControl(), 0);
    EXPECT_EQ(start.ArmedDelayMs(), CScheduledDiagnosticsStart::OneHourMs);
    start.Timer().Stop();
    notifier.OnBusyChanged(false);
    EXPECT_EQ(config->GetManualControl(), 1);
    EXPECT_EQ(notifier.RememberedManualControl(), 0);
    EXPECT_TRUE(start.Timer().IsRunning());
    COptionKeyNotify::ResetAllForTesting();
}

} // namespace scheduled_diagnostics_test
