#pragma once
// One-shot millisecond timers in one deadline-ordered list, pumped by the
// application's 100 ms tick on the user-interface thread; the millisecond
// stopwatch; running statistics of readings.
//
// Ticks are the 32-bit millisecond tick count; every comparison is made on
// the signed 32-bit difference, so the wrap does not disturb the order.

#include <cstdint>

struct SElapsedTimer {
    uint32_t startTick = 0;
    uint32_t stopTick = 0;
    uint8_t stopped = 0;

    void Start();
    void Stop();
    uint32_t GetElapsedMs() const;
};

class CTimeOneShotEvH {
public:
    virtual ~CTimeOneShotEvH() = default;
    virtual void OnTimeOut() {}
};

class CTimeOneShot {
public:
    // The first timer of the process starts the 100 ms tick.
    CTimeOneShot();
    CTimeOneShot(const CTimeOneShot&) = delete;
    CTimeOneShot& operator=(const CTimeOneShot&) = delete;
    virtual ~CTimeOneShot();

    void SetHandler(CTimeOneShotEvH* handler) { m_handler = handler; }
    // (Re)arms the timer ms milliseconds from now.
    void Start(int ms);
    void Stop();
    bool IsRunning() const { return m_state == 1; }
    virtual bool HasHandler() const { return m_handler != nullptr; }
    // Unlinks, goes idle, then calls the handler.
    virtual void Expire();

    uint32_t GetDeadline() const { return m_deadline; }
    int GetDuration() const { return m_duration; }
    const SElapsedTimer& GetStopwatch() const { return m_stopwatch; }

    // Tests: the armed timers in list order.
    static CTimeOneShot* Head();
    CTimeOneShot* Next() const { return m_next; }

protected:
    void Unlink();
    void Link();

private:
    CTimeOneShotEvH* m_handler = nullptr;
    CTimeOneShot* m_previous = nullptr;
    CTimeOneShot* m_next = nullptr;
    uint32_t m_deadline = 0;
    int32_t m_state = 0;
    int32_t m_duration = 0;
    SElapsedTimer m_stopwatch;
};

// A one-shot timer that calls its owner's timer entry with an id:
// owner->OnTimer(id).
template <class Owner, class Id>
class CTimeIDOneShot : public CTimeOneShot {
public:
    CTimeIDOneShot(Owner* owner = nullptr, Id id = Id()) : m_owner(owner), m_id(id) {}
    void SetOwner(Owner* owner, Id id) { m_owner = owner; m_id = id; }
    bool HasHandler() const override { return m_owner != nullptr; }
    void Expire() override
    {
        Unlink();
        if (m_owner)
            m_owner->OnTimer(m_id);
    }
    Id GetId() const { return m_id; }

private:
    Owner* m_owner;
    Id m_id;
};

// Expires every due timer at the head of the list (one tick read per pump).
void PumpOneShotTimers();
// The same with a given tick count (tests drive the pump with it).
void PumpOneShotTimersAt(uint32_t now);
// The tick's callback.
void OneShotTimerProc();

// Running statistics of a series of readings.
struct SRunningStats {
    double count = 0, sum = 0, sumSquares = 0, sumCubes = 0, sumFourth = 0;
    double minimum = 0, maximum = 0;

    SRunningStats() { Reset(); }
    void Reset();
    void AddValue(double x);
    double GetMin() const { return minimum; }
    double GetMax() const { return maximum; }
    double GetMean() const;
    double StdDev() const;
    double GetRelativeStdDev() const;
};
