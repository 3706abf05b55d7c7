// Times of day: the local time of calendar times in a pinned time zone, the
// "HH:mm:ss" time picker, and a modal dialog that the application's tick
// cancels (a prompt whose time ran out).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/app/Application.h"
#include "platform/os/Clock.h"
#include "platform/os/LocalTime.h"
#include "platform/os/Text.h"
#include "platform/res/Resources.h"
#include "platform/testing/ToolkitLocale.h"
#include "platform/timepicker/TimePicker.h"
#include "platform/window/Dialog.h"
#include "platform/window/ModalCancel.h"

namespace time_of_day_test {

namespace {

struct PinnedZone : ::testing::Test {
    std::string old;
    bool had = false;
    void SetUp() override
    {
        if (const char* tz = std::getenv("TZ")) {
            had = true;
            old = tz;
        }
        // A POSIX rule, so no zone database is needed.
        plat::SetTimeZone("CET-1CEST,M3.5.0,M10.5.0/3");
    }
    void TearDown() override
    {
        plat::SetTimeZone(had ? old.c_str() : nullptr);
        plat::SetCalendarClockForTesting(nullptr);
    }
};

TEST_F(PinnedZone, LocalPartsFollowTheZoneAcrossDaylightSaving)
{
    struct Case {
        int64_t utc;
        int timeOfDay;
        int weekday;
        int monthDay;
    };
    const Case cases[] = {
        {0, 3600, 4, 1},                      // 1 Jan 1970 01:00 (CET), a Thursday
        {1709251200, 3600, 5, 1},             // 1 Mar 2024 00:00 UTC: 01:00, Friday
        {1719788400, 1 * 3600, 1, 1},         // 30 Jun 2024 23:00 UTC: 1 Jul 01:00 (CEST), Monday
        {1704067199, 3600 - 1, 1, 1},         // 31 Dec 2023 23:59:59 UTC: 00:59:59, Monday
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::TimeOfDaySeconds(c.utc), c.timeOfDay) << c.utc;
        EXPECT_EQ(plat::WeekdayOf(c.utc), c.weekday) << c.utc;
        EXPECT_EQ(plat::LocalTimeOf(c.utc).monthDay, c.monthDay) << c.utc;
    }
    // A local date and time and back.
    const int64_t t = plat::CalendarTimeOf(2025, 2, 28, 23, 30, 5);
    const plat::LocalTimeParts p = plat::LocalTimeOf(t);
    EXPECT_EQ(p.year * 10000 + p.month * 100 + p.monthDay, 20250228);
    EXPECT_EQ(plat::TimeOfDaySeconds(t), 23 * 3600 + 30 * 60 + 5);
    // The test clock stands in for now.
    plat::SetCalendarClockForTesting([t] { return t; });
    EXPECT_EQ(plat::CalendarNow(), t);
}

// A time of day as the locale writes it names no time zone (the Egyptian
// locale's own format puts "%Z" before the time), in every locale the
// program is run in; the date keeps its day.
TEST(LocaleTime, NamesNoTimeZoneInAnyLocale)
{
    const char* before = std::getenv("LC_ALL");
    const std::string kept = before ? before : "";
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 17;
    t.tm_hour = 22;
    t.tm_min = 23;
    t.tm_sec = 51;
    for (const char* locale : {"C", "de_DE.UTF-8", "tr_TR.UTF-8", "ar_EG.UTF-8"}) {
        ::setenv("LC_ALL", locale, 1);
        const std::string time = plat::Utf16ToUtf8(plat::FormatLocaleTime(t));
        EXPECT_EQ(time.find("UTC"), std::string::npos) << locale << ": " << time;
        EXPECT_EQ(time.find("CET"), std::string::npos) << locale << ": " << time;
        EXPECT_NE(time.find(":23:51"), std::string::npos) << locale << ": " << time;
        EXPECT_EQ(time.front() == ' ' || time.back() == ' ', false) << locale << ": [" << time << "]";
        EXPECT_NE(plat::Utf16ToUtf8(plat::FormatLocaleShortDate(t)).find("17"), std::string::npos) << locale;
    }
    if (before)
        ::setenv("LC_ALL", kept.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

TEST(TimePicker, ShowsTheTimeInHoursMinutesAndSeconds)
{
    plat::Window host;
    ASSERT_TRUE(host.CreateTopLevel(u"host", {0, 0, 300, 100}));
    plat::TimePicker picker;
    ASSERT_TRUE(picker.CreatePicker(&host, 2340, {10, 10, 120, 24}));
    EXPECT_EQ(picker.GetFormat(), "HH:mm:ss");
    EXPECT_EQ(picker.GetSecondsOfDay(), 0);
    ASSERT_TRUE(picker.SetTime(22, 5, 9));
    EXPECT_EQ(plat::AsciiDigits(picker.GetEditText()), u"22:05:09"); // in the digits of the user's locale
    EXPECT_EQ(picker.GetSecondsOfDay(), 22 * 3600 + 5 * 60 + 9);
    EXPECT_FALSE(picker.SetTime(24, 0, 0));
    EXPECT_EQ(picker.GetSecondsOfDay(), 22 * 3600 + 5 * 60 + 9);
    EXPECT_EQ(host.GetDlgItem(2340), &picker);
}

// Under an Arabic locale the picker shows Arabic-Indic digits; its time is
// the same.
TEST(TimePicker, GivesItsTimeWhateverDigitsItShows)
{
    plat::ToolkitLocale arabic("ar_EG");
    plat::Window host;
    ASSERT_TRUE(host.CreateTopLevel(u"host", {0, 0, 300, 100}));
    plat::TimePicker picker;
    ASSERT_TRUE(picker.CreatePicker(&host, 2340, {10, 10, 120, 24}));
    ASSERT_TRUE(picker.SetTime(22, 5, 9));
    EXPECT_EQ(picker.GetEditText().find(u'5'), std::u16string::npos);
    EXPECT_EQ(plat::AsciiDigits(picker.GetEditText()), u"22:05:09");
    EXPECT_EQ(picker.GetSecondsOfDay(), 22 * 3600 + 5 * 60 + 9);
}

const char* const PromptTemplate = R"(
dialog 990711 "Prompt" size 120 50 flags popup sysmenu modalframe
  control static 1007 "Run it?" 5 5 100 10
  control button 1 "OK" 5 30 50 14 flags default tabstop
  control button 2 "Cancel" 60 30 50 14 flags tabstop
end
)";

TEST(ModalCancel, TheTickEndsAModalRunWithCancel)
{
    std::string error;
    ASSERT_TRUE(plat::res::LoadText(PromptTemplate, &error)) << error;
    struct Prompt : plat::Dialog {
        Prompt() : Dialog(990711) {}
        int cancels = 0;
        void OnCancel() override
        {
            ++cancels; // the user's Cancel; the timer does not come here
            Dialog::OnCancel();
        }
    } prompt;
    plat::Application* app = plat::Application::Instance();
    ASSERT_NE(app, nullptr);
    // A one-shot deadline pumped by the application's tick, as the program's
    // timer list is.
    const uint32_t deadline = plat::TickCount() + 150;
    bool fired = false;
    app->SetTickHandler([&] {
        if (!fired && int32_t(plat::TickCount() - deadline) >= 0) {
            fired = true;
            EXPECT_TRUE(plat::CancelModalRun(prompt));
        }
    });
    EXPECT_EQ(prompt.DoModal(), plat::IDCANCEL);
    app->SetTickHandler([] {});
    EXPECT_TRUE(fired);
    EXPECT_EQ(prompt.cancels, 0);
    // Not in a modal run: nothing happens.
    EXPECT_FALSE(plat::CancelModalRun(prompt));
}

} // namespace

} // namespace time_of_day_test
