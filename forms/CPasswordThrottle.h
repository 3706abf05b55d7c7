#pragma once
// Slows down guessing at a password dialog: after each wrong try in a row
// the next try waits longer (1, 2, 4 ... seconds, at most five minutes); a
// try made too early is not even checked.

#include <cstdint>
#include <functional>

class CPasswordThrottle {
public:
    // Seconds still to wait before a try is checked; 0 when it may be.
    int64_t SecondsToWait() const;
    void Accepted();
    void Refused();
    // Forgets the wrong tries (tests).
    void Reset();
    // Seconds since 1970; tests give their own clock.
    void SetClock(std::function<int64_t()> clock) { m_clock = std::move(clock); }

    // The wait after the given number of wrong tries in a row (seconds).
    static int64_t WaitAfterFailures(int failures);

private:
    int64_t Now() const;
    int m_failures = 0;
    int64_t m_nextAllowed = 0;
    std::function<int64_t()> m_clock;
};
