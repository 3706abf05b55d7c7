/*
 * Converts between calendar times and local date parts through the C library, whose time zone
 * SetTimeZone changes for the whole process.
 */
#include "platform/os/LocalTime.h"

#include "platform/app/Application.h"

#include <cstdlib>
#include <ctime>

namespace plat {

namespace {
std::function<int64_t()>& TestClock()
{
    static std::function<int64_t()> clock;
    return clock;
}
} // namespace

LocalTimeParts LocalTimeOf(int64_t calendarTime)
{
    const std::time_t t = std::time_t(calendarTime);
    std::tm local{};
    LocalTimeParts parts;
    // On failure the defaults stand: midnight on Thursday, 1 January 1970.
    if (!localtime_r(&t, &local))
        return parts;
    parts.year = local.tm_year + 1900;
    parts.month = local.tm_mon + 1;
    parts.monthDay = local.tm_mday;
    parts.weekday = local.tm_wday;
    parts.hour = local.tm_hour;
    parts.minute = local.tm_min;
    // A leap second (60) counts as 59, so the time of day never passes 23:59:59, which is 86399
    // seconds.
    parts.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return parts;
}

int TimeOfDaySeconds(int64_t calendarTime)
{
    const LocalTimeParts p = LocalTimeOf(calendarTime);
    return p.hour * 3600 + p.minute * 60 + p.second;
}

int WeekdayOf(int64_t calendarTime) { return LocalTimeOf(calendarTime).weekday; }

int64_t CalendarTimeOf(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime find out whether summer time applies on that date.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    return int64_t(t);
}

int64_t CalendarNow() { return TestClock() ? TestClock()() : int64_t(std::time(nullptr)); }

void SetCalendarClockForTesting(std::function<int64_t()> clock) { TestClock() = std::move(clock); }

void SetTimeZone(const char* zone)
{
    // This stays ahead of the change: setenv and unsetenv must not run while another thread reads
    // the environment.
    Application::FinishReadingFonts();
    if (zone)
        setenv("TZ", zone, 1);
    else
        unsetenv("TZ");
    // localtime_r need not reread TZ by itself, so without this call the old zone could stay in
    // use.
    tzset();
}

} // namespace plat
