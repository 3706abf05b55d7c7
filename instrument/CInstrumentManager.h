#pragma once
// The instrument managers as the application shell drives them: the
// deferred start of each kind of unit (posted as window message 1334 +
// index once the message loop runs), the question whether the program may
// end, closing the units and the shut-down. (The set of units itself is
// the instrument system's; a manager here keeps the start routine and the
// state the shell relies on.)

#include <cstdint>
#include <functional>

namespace plat { class Window; }

class CInstrumentManager {
public:
    using StartRoutine = std::function<void(int index, int value)>;
    static constexpr int StartMessageBase = 1334; // WM_USER + 310
    static constexpr int MaxManagers = 2;

    explicit CInstrumentManager(int index) : m_index(index) {}

    void SetStart(StartRoutine routine, int value);
    // Calls the stored start routine with the index (nothing without one).
    void RunStart(int index);
    void Shutdown();
    // Whether the units of this manager let the program end (a test or an
    // analysis may refuse).
    bool MayEnd(int flag);
    void SetEndVeto(std::function<bool()> mayEnd) { m_mayEnd = std::move(mayEnd); }

    int Index() const { return m_index; }
    int StartCount() const { return m_starts; }
    bool IsShutDown() const { return m_shutDown; }

private:
    int m_index;
    StartRoutine m_routine;
    int m_value = 0;
    int m_starts = 0;
    bool m_shutDown = false;
    std::function<bool()> m_mayEnd;
};

// The manager of that index (0 or 1), made on first use.
CInstrumentManager* GetInstrumentManager(int index);
// Stores the routine and value in the manager and posts 1334 + index to
// the main window.
void ScheduleInstrumentStartOf(CInstrumentManager::StartRoutine routine, int index, int value);
// The deferred start of the manager of that index.
void RunDeferredStart(int index);
// Asks manager 0, then 1; 0 as soon as one refuses.
uint16_t MayEnd(int flag);
// Closes the analyzer units of both managers.
void CloseUnits();
int CloseUnitsCount();
// The program-wide communication time-out in milliseconds.
extern int CommTimeoutMs;
// The instrument system's start routine (value 1020 from the application).
void StartInstrumentSystem(int index, int value);
// Tests: forgets the managers.
void ResetInstrumentManagersForTesting();
