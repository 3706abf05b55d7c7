#pragma once
// The demo unit's manual-control channel (channel 2): answers each status
// request with a plausible status record built from the four demo options
// and what the analysis and script simulators report (mode, progress, step,
// values, elapsed time). It also stands in for the unit's hardware when the
// script simulator runs the steps of a program.

#include <cstdint>

#include "instrument/demo/CScrCommTransportSim.h"
#include "instrument/link/CCommTransport.h"
#include "operation/ManualStatus.h"

class CSimulateQuellon;

class CSimulateManual : public CCommTransport, public CScrSimStepHandler {
public:
    static constexpr int kChannel = 2;

    CSimulateManual(CCommDataLink* link, bool hasPo, bool isMicropore, bool has10, bool has100m);

    void SetMode(uint8_t mode) { m_mode = mode; }
    uint8_t GetMode() const { return m_mode; }
    void SetProgress(uint32_t percent) { m_progress = percent > 100 ? 100 : static_cast<uint8_t>(percent); }
    uint8_t GetProgress() const { return m_progress; }
    void SetStep(uint16_t n, uint16_t m) { m_step = n, m_stepCount = m; }
    uint16_t GetStep() const { return m_step; }
    void SetValues(float a, float b) { m_value0 = a, m_value1 = b; }
    float GetValue0() const { return m_value0; }
    float GetValue1() const { return m_value1; }
    void SetElapsed(uint32_t elapsed) { m_elapsed = elapsed; }
    uint32_t GetElapsed() const { return m_elapsed; }
    void SetQuellon(CSimulateQuellon* quellon) { m_quellon = quellon; }
    void SetScriptSimulator(CScrCommTransportSim* sim) { m_script = sim; }

    // Builds the status record as it is sent.
    void BuildRecord(uint8_t* record) const;
    int GetStepsExecuted() const { return m_stepsExecuted; }

    // Steps of a program.
    void ExecuteStep(CScrCommTransportSim* sim, uint32_t type, uint32_t length, const uint8_t* operands) override;
    bool IsReady() override { return true; }
    bool TakeDataRequest(CScrCommTransportSim* sim, uint16_t stream, uint16_t count, const uint8_t* operands) override;

protected:
    void OnMessage(uint8_t id, uint8_t* data, uint32_t size) override;

private:
    bool m_options[4];
    uint8_t m_mode = 0;
    uint8_t m_progress = 0;
    uint16_t m_step = 0;
    uint16_t m_stepCount = 0;
    float m_value0 = 0;
    float m_value1 = 0;
    uint32_t m_elapsed = 0;
    uint8_t m_record[NManualStatus::kRecordSize] = {};
    CSimulateQuellon* m_quellon = nullptr;
    CScrCommTransportSim* m_script = nullptr;
    int m_stepsExecuted = 0;
};
