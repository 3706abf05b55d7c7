#pragma once
// The demo unit's operations channel (channel 1): keeps the analysis
// parameter record it is sent, runs the record's tasks one simulation step
// after each status reply, and answers the requests for points, experiment
// events and leak tests from its own lists (a leak-test list has a 16-byte
// head). The lists stay until the next start, so that the end of a run can
// be fetched after it was acknowledged.

#include <chrono>
#include <cstdint>
#include <memory>

#include "instrument/CDevice7310.h"

class CSimulateManual;

class CSimulateOperation : public CCommOperationBase {
public:
    static constexpr uint32_t kRecordSize = CDevice7310::kParameterRecordSize;
    static constexpr uint32_t kMaxPoints = 2000;
    static constexpr uint32_t kMaxEvents = 24;
    static constexpr uint32_t kMaxLeakTests = 24;
    static constexpr uint32_t kFirstTask = 16;
    static constexpr uint32_t kKind1Size = 16096;
    static constexpr uint32_t kKind2Size = 32;
    static constexpr uint32_t kKind3To5Size = 24;
    static constexpr uint32_t kTargetsOffset = 72;

    CSimulateOperation(CCommDataLink* link, CSimulateManual* manual);

    const uint8_t* GetStatus() const { return m_status; }
    uint16_t GetPointCount() const;
    uint16_t GetSecondPointCount() const;
    uint16_t GetEventCount() const;
    uint16_t GetLeakTestCount() const;
    const uint8_t* GetFirstList() const { return Run().firstList; }
    const uint8_t* GetSecondList() const { return Run().secondList; }
    const uint8_t* GetEvents() const { return Run().events; }
    const uint8_t* GetLeakTests() const { return Run().leakTests; }
    uint16_t GetTaskIndex() const { return m_taskIndex; }
    float GetAccumulated() const { return m_accumulated; }

    // One simulation step (run after each status reply).
    void SimulationStep();

protected:
    uint8_t* GetReceiveBuffer(uint8_t id, uint32_t size) override;
    void OnMessage(uint8_t id, uint8_t* data, uint32_t size) override;

private:
    void ClearRun();
    void StepPoints();
    void AddEvent(const uint8_t* task, uint8_t gas, float a, float b, uint16_t code, float c);
    void AddLeakTest(const uint8_t* task);
    void NextTask(uint32_t size);
    uint16_t TaskKind() const;

    // The parameter record and the lists of a run (about 80 KB): made, all
    // zero, when first used, not for every demo start-up that never runs.
    struct SRun {
        uint8_t params[kRecordSize] = {};
        uint8_t firstList[8 + 16 * kMaxPoints] = {};
        uint8_t secondList[8 + 16 * kMaxPoints] = {};
        uint8_t events[8 + 32 * kMaxEvents] = {};
        uint8_t leakTests[16 + 24 * kMaxLeakTests] = {};
    };
    SRun& Run() const;

    mutable std::unique_ptr<SRun> m_run;
    uint8_t m_index[2] = {};
    uint32_t m_position = kFirstTask;
    uint16_t m_taskIndex = 0;
    uint8_t m_status[CDevice7310::kStatusSize] = {};
    uint8_t m_pointReply[CDevice7310::kPointSize] = {};
    uint8_t m_secondPointReply[CDevice7310::kPointSize] = {};
    CSimulateManual* m_manual;
    float m_accumulated = 0;
    uint32_t m_pointsMade = 0;   // of the current task
    bool m_freeSpaceDone = false; // of the current task
    // When the run started: a point records the whole minutes since then.
    std::chrono::steady_clock::time_point m_runStarted = std::chrono::steady_clock::now();
    // The program's tick when the run started: the manual channel's elapsed
    // time is the run's own.
    uint64_t m_runStartTick = 0;
    // Whole seconds since the run started (at most the 16 bits the status
    // holds).
    uint16_t RunSeconds() const;
};
