#pragma once
// The manual-command source of a unit: keeps the unit's 128-byte manual
// status record and two sets of six gas names, and hands every new record
// to its sinks (at most 20). The per-item fan-out belongs to manual
// control; here a sink hears OnRecord for each record and OnEndOfBatch.

#include <cstdint>
#include <memory>

#include "foundation/CStr.h"
#include "operation/ManualStatus.h"

class CCommManualFE;
class CInstConfigBase;

class CManualSnk {
public:
    virtual ~CManualSnk() = default;
    virtual void OnRecord(const uint8_t* record) { (void)record; }
    virtual void OnManualControl(bool on) { (void)on; }
    virtual void OnEndOfBatch() {}
};

class CManualSrc {
public:
    static constexpr int kMaxSinks = 20;

    CManualSrc(const uint8_t* manualRecord, std::weak_ptr<CCommManualFE> frontEnd,
               std::shared_ptr<CInstConfigBase> config);
    CManualSrc(const CManualSrc&) = delete;
    CManualSrc& operator=(const CManualSrc&) = delete;

    void SetRecord(const uint8_t* manualRecord);
    const uint8_t* GetRecord() const { return m_record; }
    std::weak_ptr<CCommManualFE> GetFrontEnd() const { return m_frontEnd; }

    // Appends the sink and sends it every item.
    bool Subscribe(CManualSnk* sink);
    void Unsubscribe(CManualSnk* sink);
    void SendAllItems(CManualSnk* sink) const;
    int GetSinkCount() const { return m_count; }

    const CStr& GetFirstGasName(int i) const { return m_firstGas[i < 0 || i > 5 ? 0 : i]; }
    const CStr& GetSecondGasName(int i) const { return m_secondGas[i < 0 || i > 5 ? 0 : i]; }
    void SetFirstGasName(int i, const CStr& name);
    void SetSecondGasName(int i, const CStr& name);

private:
    uint8_t m_record[NManualStatus::kManualSize] = {};
    std::weak_ptr<CCommManualFE> m_frontEnd;
    std::shared_ptr<CInstConfigBase> m_config;
    CStr m_firstGas[6];
    CStr m_secondGas[6];
    CManualSnk* m_sinks[kMaxSinks] = {};
    int m_count = 0;
};
