#pragma once
// One connected analyzer unit: owns its status and manual-command sources,
// its script endpoint (channel 3) and its operations endpoint (channel 1),
// polls the unit's status every 500 ms on the manual channel and asks its
// owner whether the unit is lost when the status stops coming.

#include <cstdint>
#include <memory>

#include "foundation/CTimeOneShot.h"
#include "instrument/channels/CCommManualFE.h"
#include "instrument/channels/SStatusReply.h"

class CCommInstInitBase;
class CDevice7310;
class CInstConfigBase;
class CManualSrc;
class CScrCommTransport;
class CStatusSrc;

class CInstrument : public CTimeOneShotEvH, public CCommManualFENotify {
public:
    static constexpr int kPollMs = 500;
    static constexpr uint32_t kTicksPerMiss = 6; // the seventh tick is a miss (3.5 s)
    static constexpr int kMinFreeSlots = 3;

    // The sources start from the first status reply (an all-zero one when
    // there is none).
    CInstrument(CCommInstInitBase* owner, std::shared_ptr<CCommManualFE> manual, const SStatusReply* firstReply,
                std::shared_ptr<CInstConfigBase> config);
    ~CInstrument() override;
    CInstrument(const CInstrument&) = delete;
    CInstrument& operator=(const CInstrument&) = delete;

    void StartWatchdog();
    std::weak_ptr<CCommManualFE> GetManualFrontEnd() const { return m_manual; }
    CDevice7310* GetDevice() const { return m_device; }
    CStatusSrc* GetStatusSource() const { return m_status; }
    CManualSrc* GetManualSource() const { return m_manualSource; }
    CScrCommTransport* GetScriptTransport() const { return m_script; }

    bool IsWatchdogRunning() const { return m_watchdog.IsRunning(); }
    uint32_t GetTicks() const { return m_ticks; }
    uint32_t GetMisses() const { return m_misses; }
    bool IsRequestPending() const { return m_requestPending != 0; }

private:
    void OnTimeOut() override;
    void OnStatusReply(const SStatusReply* reply) override;

    CCommInstInitBase* m_owner;
    std::shared_ptr<CCommManualFE> m_manual;
    CDevice7310* m_device = nullptr;
    CStatusSrc* m_status = nullptr;
    CManualSrc* m_manualSource = nullptr;
    CScrCommTransport* m_script = nullptr;
    CTimeOneShot m_watchdog;
    uint8_t m_requestPending = 0;
    uint32_t m_ticks = 0;
    uint32_t m_misses = 0;
};
