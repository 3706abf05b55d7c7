#pragma once
// The start of a unit's scheduled diagnostics: the schedule's four entries
// with their time windows, one one-shot timer that checks again when the
// next window opens (at most an hour ahead), and the announcement of a due
// entry while the unit is idle. The clock can be replaced (tests).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/CStr.h"
#include "foundation/CTimeOneShot.h"

// The schedule as this start uses it (the record and its file belong to
// the scheduled-diagnostics service).
struct SDiagScheduleEntry {
    int64_t start = 0; // calendar times: only the local time of day counts
    int64_t end = 0;
    std::vector<CStr> scripts;
    int16_t pending = 0; // the done flag: fired in this window
    bool report = false; // ask the operator before each confirming script
    uint16_t promptMinutes = 15;
};

struct SDiagSchedule {
    std::array<SDiagScheduleEntry, 4> entries;
    int storedDay = 0;     // 0-based day of the month (entry 0)
    int storedWeekday = 0; // 0 = Sunday (entry 1)
};

class CScheduledDiagnosticsStart : public CTimeOneShotEvH {
public:
    using Clock = std::function<int64_t()>; // seconds since 1970
    // Announces a due entry (the scheduled-diagnostics controller); without
    // one a due entry is not announced.
    using Announcer = std::function<void(int index)>;

    static constexpr int OneHourMs = 3600000;
    static constexpr int TwoHoursMs = 7200000;

    CScheduledDiagnosticsStart();
    ~CScheduledDiagnosticsStart() override;

    void SetClock(Clock clock) { m_clock = std::move(clock); }
    void SetSchedule(std::shared_ptr<SDiagSchedule> schedule) { m_schedule = std::move(schedule); }
    std::shared_ptr<SDiagSchedule> GetSchedule() const { return m_schedule; }
    void SetBusyQuery(std::function<bool()> busy) { m_busy = std::move(busy); }
    void SetAnnouncer(Announcer announcer) { m_announcer = std::move(announcer); }
    // Writes the schedule to its file (after an entry was marked pending).
    void SetScheduleWriter(std::function<void()> writer) { m_writer = std::move(writer); }

    // The local time of day of a calendar time, in seconds.
    static int64_t TimeOfDay(int64_t calendarTime);
    // The window of the day from the time of day of start to that of end
    // (across midnight when end is before start), ends included.
    static bool InTimeWindow(int64_t start, int64_t end, int64_t now);
    // The entry's day: monthly on the stored day of the month, weekly on the
    // stored weekday, daily and once every day.
    static bool DayMatches(const SDiagSchedule& schedule, int index, int64_t now);
    // Due: its day, and now within its window.
    static bool IsDue(const SDiagSchedule& schedule, int index, int64_t now);
    // A done flag is cleared only once its entry is no longer due (its window
    // of the day has passed, or its day is over): a window across midnight
    // fires once a night, not after every check. True when one was cleared.
    static bool ClearPastDoneFlags(SDiagSchedule& schedule, int64_t now);
    bool InWindow(int index, int64_t now) const;
    // Recomputes and restarts the timer; announces an entry due now.
    void ArmSchedule();
    void StartScheduledEntry(int index);
    // The delay the timer was last started with (-1: not started since the
    // last stop).
    int ArmedDelayMs() const { return m_timer.IsRunning() ? m_armedMs : -1; }
    CTimeOneShot& Timer() { return m_timer; }

    void OnTimeOut() override { ArmSchedule(); }

private:
    int64_t Now() const;

    Clock m_clock;
    std::shared_ptr<SDiagSchedule> m_schedule;
    std::function<bool()> m_busy;
    Announcer m_announcer;
    std::function<void()> m_writer;
    CTimeOneShot m_timer;
    int m_armedMs = -1;
};
