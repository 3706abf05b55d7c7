/*
 * Holds the managers through which the shell starts and ends the units. ScheduleInstrumentStartOf
 * stores a routine and posts a message to the main window; RunDeferredStart later runs what was
 * stored, so it does nothing before a routine is set. MayEnd puts the question to the managers and
 * then to the units, while CloseUnits closes without asking it first.
 */
#include "instrument/CInstrumentManager.h"

#include <memory>

#include "foundation/CLogger.h"
#include "instrument/CInitStartupType.h"
#include "instrument/CInstInit7310.h"
#include "platform/window/Window.h"

int CommTimeoutMs = 2000;

namespace {
// Does no range check of its own, so callers must pass 0 or 1. As a function-local static the
// array is ready even for a call made while other globals are still being initialized.
std::unique_ptr<CInstrumentManager>& Slot(int index)
{
    static std::unique_ptr<CInstrumentManager> slots[CInstrumentManager::MaxManagers];
    return slots[index];
}
int g_closeUnits = 0;
} // namespace

void CInstrumentManager::SetStart(StartRoutine routine, int value)
{
    m_routine = std::move(routine);
    m_value = value;
}

void CInstrumentManager::RunStart(int index)
{
    if (!m_routine)
        return;
    ++m_starts;
    m_routine(index, m_value);
}

void CInstrumentManager::Shutdown() { m_shutDown = true; }

bool CInstrumentManager::MayEnd(int) { return m_mayEnd ? m_mayEnd() : true; }

CInstrumentManager* GetInstrumentManager(int index)
{
    if (index < 0 || index >= CInstrumentManager::MaxManagers)
        return nullptr;
    auto& slot = Slot(index);
    if (!slot)
        slot = std::make_unique<CInstrumentManager>(index);
    return slot.get();
}

void ScheduleInstrumentStartOf(CInstrumentManager::StartRoutine routine, int index, int value)
{
    CInstrumentManager* manager = GetInstrumentManager(index);
    if (!manager)
        return;
    manager->SetStart(std::move(routine), value);
    // Index 1 posts 1334 + 1 = 1335. Without a main window the routine stays stored and nothing is
    // posted.
    if (plat::Window* main = CLogger::MainWindow())
        main->Post(unsigned(CInstrumentManager::StartMessageBase + index), 0, 0);
}

void RunDeferredStart(int index)
{
    if (CInstrumentManager* manager = GetInstrumentManager(index))
        manager->RunStart(index);
}

uint16_t MayEnd(int flag)
{
    for (int i = 0; i < CInstrumentManager::MaxManagers; ++i)
        if (!GetInstrumentManager(i)->MayEnd(flag))
            return 0;
    // The units: a question while an analysis, a calibration or a unit
    // start runs.
    return CanCloseUnits(0) ? 1 : 0;
}

void CloseUnits()
{
    ++g_closeUnits;
    CInstInit7310::CloseAllUnits();
}
int CloseUnitsCount() { return g_closeUnits; }

// The analyzer units start one after the other from unit 1 (kind 0).
void StartInstrumentSystem(int index, int value)
{
    if (CInitStartupType* kind = GetUnitKind(index)) {
        kind->SetDeferredStart(&StartAnalyzerUnits, value);
        // Kind 0 starts at once; for another index the routine is only stored with its kind.
        if (index == 0)
            StartAnalyzerUnits(index);
    }
}

void ResetInstrumentManagersForTesting()
{
    for (int i = 0; i < CInstrumentManager::MaxManagers; ++i)
        Slot(i).reset();
    g_closeUnits = 0;
    CommTimeoutMs = 2000;
}
