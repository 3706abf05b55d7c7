#pragma once
// The manual-control endpoint of a unit (link channel 2): asks for the
// unit's status record and hands the reply to the one observer that asked.

#include <cstdint>

#include "instrument/link/CCommTransport.h"
#include "operation/ManualStatus.h"

class CCommManualFENotify {
public:
    virtual ~CCommManualFENotify() = default;
    virtual void OnStatus(const uint8_t* record) { (void)record; }
};

class CCommManualFE : public CCommTransport {
public:
    static constexpr int kChannel = 2;
    static constexpr uint8_t kRequestStatus = 0;
    static constexpr uint8_t kStatusReply = 0;

    explicit CCommManualFE(CCommDataLink* link);

    // Stores the observer (replacing an earlier one) and sends message 0.
    bool RequestStatus(CCommManualFENotify* notify);
    CCommDataLink* GetDataLink() const { return GetLink(); }
    const uint8_t* GetLastRecord() const { return m_record; }

protected:
    uint8_t* GetReceiveBuffer(uint8_t id, uint32_t size) override;
    void OnMessage(uint8_t id, uint8_t* data, uint32_t size) override;
    void ReleaseReceiveBuffer(uint8_t id, uint8_t* buffer, uint32_t size) override;

private:
    CCommManualFENotify* m_notify = nullptr;
    uint8_t m_record[NManualStatus::kRecordSize] = {};
};
