/*
 * Turns the number of refused tries in a row into a time before which the next try has to wait.
 */
#include "forms/CPasswordThrottle.h"

#include <algorithm>
#include <ctime>

int64_t CPasswordThrottle::Now() const { return m_clock ? m_clock() : int64_t(std::time(nullptr)); }

int64_t CPasswordThrottle::SecondsToWait() const { return std::max<int64_t>(m_nextAllowed - Now(), 0); }

void CPasswordThrottle::Accepted() { Reset(); }

void CPasswordThrottle::Refused()
{
    ++m_failures;
    m_nextAllowed = Now() + WaitAfterFailures(m_failures);
}

void CPasswordThrottle::Reset()
{
    m_failures = 0;
    m_nextAllowed = 0;
}

int64_t CPasswordThrottle::WaitAfterFailures(int failures)
{
    if (failures <= 0)
        return 0;
    // The shift is capped at 20 so that a large count cannot overflow it. 9 failures give 256
    // seconds; 10 would give 512 and are held at 300.
    return std::min<int64_t>(int64_t(1) << std::min(failures - 1, 20), 300);
}
