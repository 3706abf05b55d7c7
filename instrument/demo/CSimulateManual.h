#pragma once
// The demo unit's end of the manual-control channel (link channel 2): keeps
// a simulated status reply and calibration block, answers the host's
// requests and applies its manual commands and calibration values to the
// simulated readings. It is also the step simulator of the demo script
// channel: the manifold steps of an instrument program run here, the degas
// steps go on to the accessory simulator. Nothing runs on a timer.

#include <cstdint>
#include <functional>

#include "instrument/demo/CScrCommTransportSim.h"
#include "instrument/channels/CCommManualBase.h"
#include "instrument/channels/SStatusReply.h"

class CSimulateQuellon;

class CSimulateManual : public CCommManualBase, public CScrSimStepHandler {
public:
    // The program switches that decide the micropore transducers.
    static constexpr int kSwitchNoTransducers = 11;
    static constexpr int kSwitch100mTorr = 21;
    static constexpr uint32_t kTurnMs = 5; // each channel id's turn in opcode 2

    // The four demo flags: Po transducer, micropore unit, 10 Torr, 0.1 Torr.
    CSimulateManual(CCommDataLink* link, bool hasPo, bool isMicropore, bool has10, bool has100m);

    // The simulated status as it is sent.
    const SStatusReply& GetReply() const { return m_reply; }
    SStatusReply& Reply() { return m_reply; }
    const uint8_t* GetCalBlock() const { return m_calBlock; }
    uint16_t GetRevision() const { return m_revision; }
    uint32_t GetCreationTick() const { return m_created; }

    // The operations simulator's setters.
    int8_t GetRunState() const { return m_reply.unit.runState; }
    void SetRunState(int8_t state) { m_reply.unit.runState = state; }
    void SetRunDetail(uint8_t detail) { m_reply.unit.runDetail = detail; }
    void SetCounters(uint16_t count1, uint16_t count2) { m_reply.unit.count1 = count1, m_reply.unit.count2 = count2; }
    void SetTime(uint16_t seconds) { m_reply.unit.timeSeconds = seconds; }
    void SetReadings(double p, double p2, double, double, double total);

    void SetQuellon(CSimulateQuellon* quellon) { m_quellon = quellon; }
    void SetScriptSimulator(CScrCommTransportSim* sim) { m_script = sim; }
    // Tests: the millisecond clock of opcode 2's turns.
    void SetClock(std::function<uint32_t()> clock) { m_clock = std::move(clock); }

    // A host message with its payload, as if it had arrived (the payload is
    // read only up to its length).
    void Apply(uint8_t id, const uint8_t* payload, uint32_t length);

    // Steps of a program.
    void ExecuteStep(CScrCommTransportSim* sim, uint32_t opcode, uint32_t length, const uint8_t* payload) override;
    bool IsReady() override { return true; }
    bool TakeDataRequest(CScrCommTransportSim* sim, uint16_t stream, uint16_t count, const uint8_t* operands) override;

protected:
    uint32_t GetRecordRoom(uint8_t id) const override;
    void OnRecord(uint8_t id, const uint8_t* bytes, uint32_t kept, uint32_t length) override;

private:
    void CalibrationStep();
    void TakeCalBlock(const uint8_t* block);
    void CalibrateFurnace(uint8_t id, double value);
    static constexpr uint32_t kCalRevisionOffset = 160, kFurnaceResistanceOffset = 152, kFurnaceVoltageOffset = 156;
    void SetValve(uint32_t index, uint8_t open);
    void SetFurnace(float target, float rate);
    void Elevator(int action);
    void ServoReply(uint8_t replyId, uint16_t valve);
    void ApplyOptions(const uint8_t* record);
    void RecordRows(CScrCommTransportSim* sim, uint32_t length, const uint8_t* payload);
    void RecordOneRow(CScrCommTransportSim* sim, uint32_t length, const uint8_t* payload);
    void RecordPairs(CScrCommTransportSim* sim, uint32_t length, const uint8_t* payload);
    void SetValveList(uint32_t length, const uint8_t* payload, uint32_t at, uint8_t open);

    SStatusReply m_reply;
    uint8_t m_calBlock[kCalBlockSize] = {};
    uint16_t m_revision = 0;
    uint32_t m_created = 0;
    CSimulateQuellon* m_quellon = nullptr;
    CScrCommTransportSim* m_script = nullptr;
    std::function<uint32_t()> m_clock;
};
