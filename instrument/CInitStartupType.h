#pragma once
// The units of the program by kind: kind 0 the analyzer units, kind 1 the
// preparation units of the degas accessory (never started by this
// program). A kind holds up to six units (instrument systems, owned), knows
// how many the profile configures, starts them once the main window is up,
// places each unit's pop-up menu in the main menu bar, removes a lost unit,
// answers whether the program may close and closes every unit at the end.

#include <array>
#include <functional>
#include <cstdint>
#include <memory>

#include "foundation/CStr.h"

class CInstConfigBase;
class CInstrumentSystemBase;

class CInitStartupType {
public:
    static constexpr int Slots = 6;
    using DeferredStart = void (*)(int kind);
    using StepFunction = void (*)(uint16_t unitNumber);
    using PreparationStep = void (*)();

    CInitStartupType();
    virtual void RemoveUnit(CInstrumentSystemBase* system, bool closeWhenNoneLeft) = 0;
    virtual ~CInitStartupType();
    virtual void AddUnit(int index, CInstrumentSystemBase* system, int menuBase) = 0;
    virtual CStr GetCountKey() const = 0;
    virtual CStr FormatSectionName(int number) const = 0;
    CInitStartupType(const CInitStartupType&) = delete;
    CInitStartupType& operator=(const CInitStartupType&) = delete;

    // Reads the unit count (GetCountKey in [private], capped at the
    // maximum), runs the preparation step and, with units to start, begins
    // the start-up activity and starts unit 1.
    void StartUnits(StepFunction step, PreparationStep preparation, uint16_t maximum);
    void SetDeferredStart(DeferredStart function, int32_t menuBase);
    void RunDeferredStart(int kind);

    CInstrumentSystemBase* GetUnit(int index) const;
    int OccupiedSlots() const;
    // The slot of the system among the first maximum slots (-1: none).
    int FindSlot(const CInstrumentSystemBase* system) const;
    uint16_t GetMaximum() const { return m_maximum; }
    uint16_t GetCount() const { return m_count; }
    int32_t GetMenuBase() const { return m_menuBase; }
    // The menu position of a slot: 1 + the occupied slots before it, plus 1
    // while the active MDI child is maximised.
    int MenuPosition(int index) const;
    // Deletes every unit (text 2533 into each unit's log first).
    void CloseUnits();

protected:
    std::array<CInstrumentSystemBase*, Slots> m_slots;
    DeferredStart m_deferredStart = nullptr;
    uint16_t m_maximum = 0;
    uint16_t m_count = 0;
    int32_t m_menuBase = 0;
};

class CInitStartupAnalyzer : public CInitStartupType {
public:
    // The program starts at most 4 analyzer units.
    CInitStartupAnalyzer() { m_maximum = 4; }
    void RemoveUnit(CInstrumentSystemBase* system, bool closeWhenNoneLeft) override;
    void AddUnit(int index, CInstrumentSystemBase* system, int menuBase) override;
    CStr GetCountKey() const override { return CStr(u"Units"); }
    CStr FormatSectionName(int number) const override;
};

class CInitStartupPrepUnit : public CInitStartupType {
public:
    void RemoveUnit(CInstrumentSystemBase* system, bool closeWhenNoneLeft) override;
    void AddUnit(int index, CInstrumentSystemBase* system, int menuBase) override;
    CStr GetCountKey() const override { return CStr(u"QuellonPreps"); }
    CStr FormatSectionName(int number) const override;
};

enum : int {
    TextUnitsBusyClose = 1988, TextUserTestBusyClose = 1992, TextServiceTestBusyClose = 1993,
    TextDiagnosticBusyClose = 2278, TextAllUnitsLost = 1990, TextUnitClosed = 2533
};
constexpr int UnitMenuBase = 1020;

// Kind 0 or 1 (made on first use, kept for the whole run); null for others.
CInitStartupType* GetUnitKind(int index);
// The kind a configuration was filed under (kind 0 when it was not).
CInitStartupType* FindUnitKind(const CInstConfigBase* configuration);
void RegisterUnitKind(const CInstConfigBase* configuration, int kind);
void ForgetUnitKind(const CInstConfigBase* configuration);
// Stores the start function and menu base in the kind and posts message
// 1334 + kind to the main window.
void PostDeferredStart(CInitStartupType::DeferredStart function, int kind, int32_t menuBase);
// Kind 0's start: StartUnit step by step, at most 4 units.
void StartAnalyzerUnits(int kind);
// Whether the program may close: a kind with units asks text (when 0, the
// question that names what runs: 1988, or the test's own) while a start-up
// activity (an analysis, a calibration, a unit start, a test) is
// registered. Kind 0 is asked first; the asking ends at the first refusal
// or the first question.
bool CanCloseUnits(int textId);
// Deletes every unit of both kinds (text 2533 into each unit's log).
void CloseAllUnits();
// Tests: the answer of the close question instead of asking.
using CloseQuestion = std::function<bool(const CStr& text)>;
void SetCloseQuestionForTesting(CloseQuestion question);
