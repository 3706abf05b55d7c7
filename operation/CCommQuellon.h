#pragma once
// The program's end of the degas accessory's channel (link channel 4): it
// identifies the accessory (every 10 s, 12 times in all, then a note),
// polls its status record 500 ms after each one arrives, works out which
// of 21 change items changed and tells every listener, in item order and
// then in listener order. Listeners may attach or detach while they are
// being called. One send operation per command of the accessory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/CStr.h"
#include "foundation/CTimeOneShot.h"
#include "instrument/channels/CCommQuellonBase.h"
#include "operation/CCommQuellonNotify.h"

class CInstConfig7310;

// The degas conditions of one port as the degas start record carries them,
// in the order of the conditions (internal units of their quantities).
struct SDegasValues {
    double rampRate = 10.0;      // first ramp rate (0.1 to 10.0)
    double firstTarget = 0;      // first target temperature
    double evacRate = 0;
    double unrestrictedEvac = 0; // unrestricted evacuation pressure
    double vacuumLevel = 0;      // vacuum set point (sent in thousandths)
    double evacTime = 0;
    double prepRampRate = 10.0;  // preparation ramp rate (clamped to the first one's range)
    double secondTarget = 0;
    uint16_t soakTime = 0;
    double holdPressure = 0;
    uint16_t backfillCheck = 0;
    uint16_t backfillChoice = 0;
};

class CCommQuellon : public CCommQuellonBase, public CTimeOneShotEvH {
public:
    static constexpr int kItems = 21;
    static constexpr int kIdentifyMs = 10000;
    static constexpr int kPollMs = 500;
    static constexpr uint32_t kMaxIdentifyRepeats = 10; // then the twelfth expiry gives up
    static constexpr int kTextNoAccessory = 32269;
    static constexpr uint16_t kStateTextBase = 1000;
    static constexpr uint16_t kEventTextBase = 1100;

    CCommQuellon(CCommDataLink* link, std::shared_ptr<CInstConfig7310> config);
    ~CCommQuellon() override;

    // Senders (each returns what the transport answers).
    bool SetValve(uint8_t valve, bool open);
    bool SetHeater(uint8_t port, uint16_t target, float ramp);
    bool HeaterOff(uint8_t port);
    bool SetServoPosition(uint16_t position);
    bool SetServoEnabled(bool on);
    bool SetPressureCalibration(uint16_t value);
    bool SetVacuumGaugeCalibration(uint16_t value);
    bool StartPressureZero();
    bool StartServoCalibration();
    bool Identify();
    bool RequestStatus();
    bool AbortPort(uint8_t port);
    bool AcknowledgeEnd(uint8_t port);
    bool SkipStep(uint8_t port);
    bool AcknowledgeEvent(uint8_t port);
    bool StartDegas(const uint8_t* record);
    bool CheckPort(uint8_t port);

    void AddListener(CCommQuellonNotify* listener);
    void RemoveListener(CCommQuellonNotify* listener);
    void Replay(CCommQuellonNotify* listener);
    void RedeliverEvent(uint8_t port, CCommQuellonNotify* listener);
    void SetPortSample(uint8_t port, const CStr& text);
    void SetManualControl(uint8_t on);
    int8_t GetPortState(uint8_t port) const;
    int8_t GetPortEvent(uint8_t port) const;

    bool IsReplyReceived() const { return m_replyReceived != 0; }
    bool IsReady() const { return m_ready != 0; }
    uint32_t GetIdentifyTries() const { return m_identifyTries; }
    bool HasGivenUp() const { return m_givenUp; }
    uint32_t GetStatusRecordCount() const { return m_records; }
    const uint8_t* GetStatus() const { return m_current; }
    const char* GetBootVersion() const { return reinterpret_cast<const char*>(m_versions); }
    const char* GetApplicationVersion() const { return reinterpret_cast<const char*>(m_versions + kVersionText); }
    uint8_t GetManualControl() const { return m_manualControl; }
    const std::shared_ptr<CInstConfig7310>& GetConfig() const { return m_config; }
    const CStr& GetPortSample(uint8_t port) const { return m_portSample[port == 2 ? 1 : 0]; }
    size_t GetListenerCount() const { return m_listeners.size(); }
    CTimeOneShot& GetPollTimer() { return m_timer; }

    // The poll timer's expiry.
    void OnTimeOut() override;

    // One 32-byte entry of the degas start record (port 1 or 2). Values are
    // truncated toward zero and sent as their low 16 bits; a value that is
    // no 32-bit integer sends 0.
    static void FillDegasEntry(uint8_t* entry, uint8_t port, const SDegasValues& values);
    // The 72-byte degas start record of one or two ports.
    static void BuildDegasRecord(uint8_t* record, const uint8_t* ports, const SDegasValues* values, uint8_t count);
    static uint16_t Truncated16(double value);

    // The item numbers whose fields differ between two status records.
    static void FindChanges(const uint8_t* current, const uint8_t* previous, bool (&items)[kItems]);

protected:
    uint32_t GetRecordRoom(uint8_t id) const override;
    void OnRecord(uint8_t id, const uint8_t* bytes, uint32_t kept, uint32_t length) override;

private:
    bool SendPort(uint8_t id, uint8_t port);
    void OnStatusRecord(const uint8_t* bytes, uint32_t length);
    void NotifyItem(int item);
    void Tell(CCommQuellonNotify* listener, int item);
    CStr StateText(int port) const;
    CStr EventText(int port) const;
    const uint8_t* Port(int port) const { return m_current + PortOffset(port); }

    std::vector<CCommQuellonNotify*> m_listeners;
    CCommQuellonNotify* m_replayTarget = nullptr;
    // The positions of the dispatches under way (a listener may cause one
    // inside another).
    std::vector<std::ptrdiff_t*> m_dispatch;
    uint8_t m_replyReceived = 0;
    uint8_t m_ready = 0;
    uint8_t m_current[kStatusSize] = {};
    uint8_t m_previous[kStatusSize] = {};
    uint8_t m_versions[kVersionSize] = {};
    uint8_t m_manualControl = 0;
    CStr m_portSample[2];
    CTimeOneShot m_timer;
    std::shared_ptr<CInstConfig7310> m_config;
    uint32_t m_identifyTries = 0;
    bool m_givenUp = false;
    uint32_t m_records = 0;
};
