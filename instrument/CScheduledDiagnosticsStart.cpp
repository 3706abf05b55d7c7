#include "instrument/CScheduledDiagnosticsStart.h"

#include <ctime>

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

int64_t CScheduledDiagnosticsStart::Now() const { return m_clock ? m_clock() : int64_t(std::time(nullptr)); }

int64_t CScheduledDiagnosticsStart::TimeOfDay(int64_t calendarTime)
{
    const std::tm local = scheduled_diagnostics_start::LocalTimeOf(calendarTime);
    return int64_t(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec;
}

bool CScheduledDiagnosticsStart::InWindow(int index, int64_t now) const
{
    if (!m_schedule || index < 0 || index > 3)
        return false;
    const std::tm local = scheduled_diagnostics_start::LocalTimeOf(now);
    if (index == 0 && local.tm_mday != m_schedule->storedDay + 1)
        return false;
    if (index == 1 && local.tm_wday != m_schedule->storedWeekday)
        return false;
    const SDiagScheduleEntry& e = m_schedule->entries[size_t(index)];
    const int64_t s = TimeOfDay(e.start), end = TimeOfDay(e.end), t = TimeOfDay(now);
    if (s > end)
        return (s <= t && t <= 86399) || t <= end;
    return s <= t && t <= end;
}

void CScheduledDiagnosticsStart::ArmSchedule()
{
    m_timer.Stop();
    m_armedMs = -1;
    if (!m_schedule)
        return;
    const auto& entries = m_schedule->entries;
    bool anyScripts = false;
    for (const auto& e : entries)
        anyScripts = anyScripts || scheduled_diagnostics_start::EntryHasScripts(e);
    if (!anyScripts)
        return;
    const int64_t now = Now();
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
        if (InWindow(i, now)) {
            StartScheduledEntry(i);
            return;
        }
        int64_t delay;
        const bool dayFails = (i == 0 && local.tm_mday != m_schedule->storedDay + 1)
            || (i == 1 && local.tm_wday != m_schedule->storedWeekday);
        const int64_t s = TimeOfDay(e.start), end = TimeOfDay(e.end), t = TimeOfDay(now);
        if (dayFails)
            delay = 3600;
        else if (t < s)
            delay = 86400 - s;
        else if (t > end)
            delay = 3600;
        else
            delay = 0;
        if (smallest < 0 || delay < smallest)
            smallest = delay;
    }
    if (smallest >= 0) {
        int64_t ms = smallest * 1000;
        if (ms >= TwoHoursMs)
            ms = OneHourMs;
        m_armedMs = int(ms);
        m_timer.Start(m_armedMs);
    } else if (anyPending) {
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
        ArmSchedule();
        return;
    }
    if (m_busy && m_busy())
        return;
    // The analyzer has no scheduled-diagnostics controller yet: without an
    // announcer the entry is not announced.
    if (!m_announcer)
        return;
    e.pending = 1;
    if (m_writer)
        m_writer();
    m_announcer(index);
}
