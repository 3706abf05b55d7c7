/*
 * Decides which of four schedule entries is due and keeps one timer for the next look. ArmSchedule
 * goes through the entries in index order and either starts the first one due or arms the timer
 * with the shortest delay. StartScheduledEntry marks the entry pending, has the schedule written
 * and calls the announcer. The pending mark stops a second announcement in the same window and is
 * cleared once the entry is no longer due.
 */
#include "instrument/CScheduledDiagnosticsStart.h"

#include <ctime>

#include "platform/os/LocalTime.h"

namespace scheduled_diagnostics_start {
std::tm LocalTimeOf(int64_t calendarTime)
{
    const std::time_t t = std::time_t(calendarTime);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}
bool EntryHasScripts(const SDiagScheduleEntry& e) { return !e.scripts.empty(); }
} // namespace scheduled_diagnostics_start

CScheduledDiagnosticsStart::CScheduledDiagnosticsStart() { m_timer.SetHandler(this); }

CScheduledDiagnosticsStart::~CScheduledDiagnosticsStart()
{
    m_timer.Stop();
    m_timer.SetHandler(nullptr);
}

int64_t CScheduledDiagnosticsStart::Now() const { return m_clock ? m_clock() : plat::CalendarNow(); }

int64_t CScheduledDiagnosticsStart::TimeOfDay(int64_t calendarTime) { return plat::TimeOfDaySeconds(calendarTime); }

bool CScheduledDiagnosticsStart::InTimeWindow(int64_t start, int64_t end, int64_t now)
{
    // Only the time of day counts; the dates in start and end are ignored.
    const int64_t s = TimeOfDay(start), e = TimeOfDay(end), t = TimeOfDay(now);
    // The window passes midnight. From 82800 (23:00) to 3600 (01:00), 1800 is inside and 43200 is
    // not; both ends are included.
    if (s > e)
        return (s <= t && t <= 86399) || t <= e;
    return s <= t && t <= e;
}

bool CScheduledDiagnosticsStart::DayMatches(const SDiagSchedule& schedule, int index, int64_t now)
{
    const plat::LocalTimeParts local = plat::LocalTimeOf(now);
    // storedDay counts from 0 and monthDay from 1, so 14 means the 15th. Entry 1 goes by weekday,
    // entries 2 and 3 match on every day.
    if (index == 0)
        return local.monthDay == schedule.storedDay + 1;
    if (index == 1)
        return local.weekday == schedule.storedWeekday;
    return index >= 0 && index <= 3;
}

bool CScheduledDiagnosticsStart::IsDue(const SDiagSchedule& schedule, int index, int64_t now)
{
    if (index < 0 || index > 3 || !DayMatches(schedule, index, now))
        return false;
    const SDiagScheduleEntry& e = schedule.entries[size_t(index)];
    return InTimeWindow(e.start, e.end, now);
}

bool CScheduledDiagnosticsStart::ClearPastDoneFlags(SDiagSchedule& schedule, int64_t now)
{
    bool cleared = false;
    for (int i = 0; i < 4; ++i) {
        SDiagScheduleEntry& e = schedule.entries[size_t(i)];
        if (e.pending && !IsDue(schedule, i, now)) {
            e.pending = 0;
            cleared = true;
        }
    }
    return cleared;
}

bool CScheduledDiagnosticsStart::InWindow(int index, int64_t now) const
{
    return m_schedule && IsDue(*m_schedule, index, now);
}

void CScheduledDiagnosticsStart::ArmSchedule()
{
    m_timer.Stop();
    m_armedMs = -1;
    if (!m_schedule)
        return;
    const int64_t now = Now();
    ClearPastDoneFlags(*m_schedule, now);
    const auto& entries = m_schedule->entries;
    bool anyScripts = false;
    for (const auto& e : entries)
        anyScripts = anyScripts || scheduled_diagnostics_start::EntryHasScripts(e);
    if (!anyScripts)
        return;
    const std::tm local = scheduled_diagnostics_start::LocalTimeOf(now);
    int64_t smallest = -1;
    bool anyPending = false;
    for (int i = 0; i < 4; ++i) {
        const SDiagScheduleEntry& e = entries[size_t(i)];
        if (!scheduled_diagnostics_start::EntryHasScripts(e))
            continue;
        if (e.pending) {
            anyPending = true;
            continue;
        }
        // A due entry ends the pass at once; later entries wait for the next ArmSchedule call.
        if (InWindow(i, now)) {
            StartScheduledEntry(i);
            return;
        }
        int64_t delay;
        const bool dayFails = (i == 0 && local.tm_mday != m_schedule->storedDay + 1)
            || (i == 1 && local.tm_wday != m_schedule->storedWeekday);
        const int64_t s = TimeOfDay(e.start), end = TimeOfDay(e.end), t = TimeOfDay(now);
        // Delays are in seconds. A wrong day or a window already past means another look in an
        // hour; at 28800 with a start of 30600 the wait is 1800.
        if (dayFails)
            delay = 3600;
        else if (t < s)
            delay = s - t; // until the window opens
        else if (t > end)
            delay = 3600;
        else
            delay = 0;
        if (smallest < 0 || delay < smallest)
            smallest = delay;
    }
    if (smallest >= 0) {
        int64_t ms = smallest * 1000;
        // A long wait is replaced by a shorter one, so the timer ends before the window opens.
        if (ms >= TwoHoursMs)
            ms = OneHourMs;
        m_armedMs = int(ms);
        m_timer.Start(m_armedMs);
    } else if (anyPending) {
        // Every entry with scripts is already pending, so there is no delay to compute; a later
        // pass can drop the marks when their windows are over.
        m_armedMs = OneHourMs;
        m_timer.Start(m_armedMs);
    }
}

void CScheduledDiagnosticsStart::StartScheduledEntry(int index)
{
    m_timer.Stop();
    m_armedMs = -1;
    if (!m_schedule || index < 0 || index > 3)
        return;
    SDiagScheduleEntry& e = m_schedule->entries[size_t(index)];
    if (e.scripts.empty()) {
        // This cannot loop, because ArmSchedule starts only entries that have scripts.
        ArmSchedule();
        return;
    }
    if (m_busy && m_busy())
        return;
    // The analyzer has no scheduled-diagnostics controller yet: without an
    // announcer the entry is not announced.
    if (!m_announcer)
        return;
    // Marked and written before the announcement: if the announcer leads back to ArmSchedule, as
    // skipping in the dialog does, the entry is passed over instead of being announced again.
    e.pending = 1;
    if (m_writer)
        m_writer();
    m_announcer(index);
}
