#pragma once
// The operations endpoint of a unit (link channel 1): the analysis
// parameter block, the analysis-control commands and the requests for
// collected data. Each reply goes to the one observer that asked for it.

#include <cstdint>

#include "instrument/link/CCommTransport.h"

// The observer of the unit's replies (no destructor: never deleted through
// this interface).
class CDevice7310Notify {
public:
    virtual void OnStatus(const uint8_t* reply) { (void)reply; }
    virtual void OnPoint(const uint8_t* reply) { (void)reply; }
    virtual void OnPoints(const uint8_t* reply) { (void)reply; }
    virtual void OnSecondPoint(const uint8_t* reply) { (void)reply; }
    virtual void OnSecondPoints(const uint8_t* reply) { (void)reply; }
    virtual void OnExperimentEvents(const uint8_t* reply) { (void)reply; }
    virtual void OnLeakTests(const uint8_t* reply) { (void)reply; }
    // Every reply with its length. The default passes a reply that holds
    // what its counts say to the handler of its kind and drops the others.
    virtual void OnReply(uint8_t id, const uint8_t* data, uint32_t size);

protected:
    ~CDevice7310Notify() = default;
};

// A transport of the operations channel.
class CCommOperationBase : public CCommTransport {
public:
    static constexpr int kChannel = 1;
    explicit CCommOperationBase(CCommDataLink* link) : CCommTransport(link, kChannel, true) {}
};

class CDevice7310 : public CCommOperationBase {
public:
    static constexpr uint32_t kParameterRecordSize = 16848;
    static constexpr uint32_t kStatusSize = 40;
    static constexpr uint32_t kPointSize = 24;
    enum : uint8_t { MsgStatus = 0, MsgPoint = 1, MsgPoints = 2, MsgSecondPoint = 3, MsgSecondPoints = 4, MsgEvents = 5, MsgLeakTests = 6,
                     MsgParameters = 7, MsgStart = 8, MsgCommand9 = 9, MsgSuspend = 10, MsgResume = 11,
                     MsgCancel = 12, MsgAcknowledgeEnd = 13, MsgAcknowledgeMessage = 14 };
    enum : uint8_t { ReplyStatus = 100, ReplyPoint = 101, ReplyPoints = 102, ReplySecondPoint = 103,
                     ReplySecondPoints = 104, ReplyEvents = 105, ReplyLeakTests = 106 };

    explicit CDevice7310(CCommDataLink* link);

    bool RequestStatus(CDevice7310Notify* notify);
    bool RequestPoints(CDevice7310Notify* notify);
    // One point of the first or second list by its index (messages 1, 3).
    bool RequestPoint(uint16_t index, CDevice7310Notify* notify);
    bool RequestSecondPoint(uint16_t index, CDevice7310Notify* notify);
    bool RequestSecondPoints(CDevice7310Notify* notify);
    bool RequestExperimentEvents(CDevice7310Notify* notify);
    bool RequestLeakTests(CDevice7310Notify* notify);
    // The record must stay unchanged and alive until it has been sent.
    bool SendAnalysisParameters(const uint8_t* record);
    bool StartAnalysis() { return SendMessage(MsgStart, nullptr, 0); }
    bool SendCommand9() { return SendMessage(MsgCommand9, nullptr, 0); }
    bool SuspendAnalysis() { return SendMessage(MsgSuspend, nullptr, 0); }
    bool ResumeAnalysis() { return SendMessage(MsgResume, nullptr, 0); }
    bool CancelAnalysis() { return SendMessage(MsgCancel, nullptr, 0); }
    bool AcknowledgeEnd() { return SendMessage(MsgAcknowledgeEnd, nullptr, 0); }
    bool AcknowledgeUnitMessage() { return SendMessage(MsgAcknowledgeMessage, nullptr, 0); }

    CCommDataLink* GetDataLink() const { return GetLink(); }
    // The length a reply must have at least, from its bytes (count fields
    // included); replies shorter than that are not passed on.
    static uint32_t RequiredLength(uint8_t id, const uint8_t* data, uint32_t length);

protected:
    uint8_t* GetReceiveBuffer(uint8_t id, uint32_t size) override;
    void OnMessage(uint8_t id, uint8_t* data, uint32_t size) override;
    void ReleaseReceiveBuffer(uint8_t id, uint8_t* buffer, uint32_t size) override;

private:
    CDevice7310Notify* m_status = nullptr;
    CDevice7310Notify* m_point = nullptr;
    CDevice7310Notify* m_event = nullptr;
    CDevice7310Notify* m_leakTest = nullptr;
    uint8_t m_index[2] = {};
};
