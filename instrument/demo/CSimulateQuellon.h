#pragma once
// The demo unit's degas accessory (link channel 4): two version texts, a
// status record with two ports, and the accessory's answers to the
// program's messages. The simulation advances one step per status request
// (the program asks 500 ms after each status record), never on a timer.

#include <cstdint>

#include "instrument/channels/CCommQuellonBase.h"

class CSimulateQuellon : public CCommQuellonBase {
public:
    static constexpr uint16_t kAmbient = 25;

    explicit CSimulateQuellon(CCommDataLink* link);

    // A program message with its payload, as if it had arrived (the payload
    // is read only up to its length). Identify and status requests answer.
    void Apply(uint8_t id, const uint8_t* payload, uint32_t length);
    // Sends the status record, then advances the simulation one step.
    void StatusStep();

    const uint8_t* GetStatus() const { return m_status; }
    uint8_t* Status() { return m_status; }
    const uint8_t* GetVersions() const { return m_versions; }
    const uint8_t* GetDegasRecord() const { return m_degas; }
    // The bytes of the status record sent: the header and the port blocks.
    uint32_t GetStatusLength() const;

protected:
    uint32_t GetRecordRoom(uint8_t id) const override;
    void OnRecord(uint8_t id, const uint8_t* bytes, uint32_t kept, uint32_t length) override;

private:
    uint8_t* Port(int port) { return m_status + PortOffset(port); }
    void StartDegas(const uint8_t* record);
    void StepPort(int port);

    uint8_t m_versions[kVersionSize] = {};
    uint8_t m_status[kStatusSize] = {};
    uint8_t m_degas[kDegasRecordSize] = {};
};
