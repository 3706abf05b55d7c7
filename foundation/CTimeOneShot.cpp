/*
 * Runs one-shot timers from a doubly linked list sorted by deadline, so the pump looks only at the
 * head and stops at the first timer not yet due. Starting a timer puts it in the list; stopping,
 * expiring or destroying it takes it out. The list has no lock and belongs to one thread. A
 * tick-count stopwatch and running statistics built from power sums stand beside it.
 */
#include "foundation/CTimeOneShot.h"
#include "platform/app/Application.h"
#include "platform/os/Clock.h"

#include <cmath>
#include <limits>

namespace {
CTimeOneShot* g_head = nullptr;
bool g_systemTimerStarted = false;

// Holds while the two ticks lie less than 2^31 ms (about 24 days) apart: a = 5 and b = 0xFFFFFFFB
// differ by 10, so a is the later one.
bool NotEarlier(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) >= 0; }
} // namespace

void SElapsedTimer::Start()
{
    startTick = plat::TickCount();
    stopped = 0;
}

void SElapsedTimer::Stop()
{
    stopTick = plat::TickCount();
    stopped = 1;
}

uint32_t SElapsedTimer::GetElapsedMs() const
{
    return stopped ? stopTick - startTick : plat::TickCount() - startTick;
}

CTimeOneShot::CTimeOneShot()
{
    m_stopwatch.Start();
    if (!g_systemTimerStarted) {
        // Without an application object the flag stays false, and the next timer constructed tries
        // again.
        if (auto* app = plat::Application::Instance()) {
            app->SetTickHandler(&OneShotTimerProc);
            g_systemTimerStarted = true;
        }
    }
}

CTimeOneShot::~CTimeOneShot() { Unlink(); }

CTimeOneShot* CTimeOneShot::Head() { return g_head; }

void CTimeOneShot::Unlink()
{
    if (m_previous)
        m_previous->m_next = m_next;
    else if (g_head == this)
        g_head = m_next;
    if (m_next)
        m_next->m_previous = m_previous;
    m_previous = m_next = nullptr;
    m_state = 0;
}

void CTimeOneShot::Link()
{
    // Before the first timer whose deadline is not earlier: a timer started
    // later with the same deadline fires first.
    CTimeOneShot* prev = nullptr;
    CTimeOneShot* cur = g_head;
    while (cur && !NotEarlier(cur->m_deadline, m_deadline)) {
        prev = cur;
        cur = cur->m_next;
    }
    m_previous = prev;
    m_next = cur;
    if (cur)
        cur->m_previous = this;
    if (prev)
        prev->m_next = this;
    else
        g_head = this;
}

void CTimeOneShot::Start(int ms)
{
    // Relinking a timer still in the list would corrupt its neighbours' pointers. Unlink also
    // zeroes the state, so the state is set afterwards.
    Unlink();
    m_state = 1;
    m_duration = ms;
    m_stopwatch.Start();
    m_deadline = plat::TickCount() + static_cast<uint32_t>(ms);
    Link();
}

void CTimeOneShot::Stop() { Unlink(); }

void CTimeOneShot::Expire()
{
    // Unlinked before the call, so the handler may start this same timer again.
    Unlink();
    if (m_handler)
        m_handler->OnTimeOut();
}

void PumpOneShotTimersAt(uint32_t now)
{
    // The head is read afresh on each pass because a handler may start or stop timers.
    while (g_head && NotEarlier(now, g_head->GetDeadline()))
        g_head->Expire();
}

void PumpOneShotTimers() { PumpOneShotTimersAt(plat::TickCount()); }
void OneShotTimerProc() { PumpOneShotTimers(); }

void SRunningStats::Reset()
{
    count = sum = sumSquares = sumCubes = sumFourth = 0;
    // Opposite extremes make the first reading replace both; until then GetMin and GetMax return
    // these seeds.
    minimum = std::numeric_limits<double>::max();
    maximum = -std::numeric_limits<double>::max();
}

void SRunningStats::AddValue(double x)
{
    if (x > maximum) maximum = x;
    if (x < minimum) minimum = x;
    count += 1;
    sum += x;
    sumSquares += x * x;
    sumCubes += x * x * x;
    sumFourth += x * x * x * x;
}

double SRunningStats::GetMean() const { return count > 0 ? sum / count : 0; }

double SRunningStats::StdDev() const
{
    if (count <= 0)
        return 0;
    double mean = GetMean();
    // Mean of the squares less the square of the mean: 2 and 4 give 10 - 9 = 1. Rounding can push
    // nearly equal readings slightly below zero, hence the clamp before the root.
    double r = sumSquares / count - mean * mean;
    return std::sqrt(r < 0 ? 0 : r);
}

double SRunningStats::GetRelativeStdDev() const
{
    double mean = GetMean();
    return (count > 0 && mean > 0) ? StdDev() / mean : 0;
}
