#pragma once
// Local (wall-clock) time of calendar times: the time of day, the weekday
// and the day of the month in the time zone of the environment (TZ), and
// the calendar time of a local date and time. The current calendar time can
// be replaced in tests.

#include <cstdint>
#include <functional>

namespace plat {

struct LocalTimeParts {
    int year = 1970;
    int month = 1;    // 1 to 12
    int monthDay = 1; // 1 to 31
    int weekday = 4;  // 0 = Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
};

LocalTimeParts LocalTimeOf(int64_t calendarTime);
// Seconds since local midnight: hour x 3600 + minute x 60 + second.
int TimeOfDaySeconds(int64_t calendarTime);
// 0 = Sunday to 6 = Saturday.
int WeekdayOf(int64_t calendarTime);
// The calendar time of a local date and time (-1 when it cannot be made).
int64_t CalendarTimeOf(int year, int month, int day, int hour, int minute, int second);
// Seconds since 1970 now (the test clock when one is set).
int64_t CalendarNow();
void SetCalendarClockForTesting(std::function<int64_t()> clock);
// Sets the time zone of the process (TZ) and makes the C library take it.
void SetTimeZone(const char* zone);

} // namespace plat
