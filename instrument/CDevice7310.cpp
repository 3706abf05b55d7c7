/*
 * Sends requests to the unit and routes each reply to the observer that waits for it. A request
 * stores its observer in a slot and sends a message; OnMessage picks the slot by the reply id,
 * empties it and calls OnReply, which checks the length and calls the matching handler. Status,
 * events and leak tests have a slot each, while the four point requests share one.
 */
#include "instrument/CDevice7310.h"

#include "instrument/link/LinkFrame.h"

using NLinkFrame::GetU16;

namespace {
// Replies are sized by 16-bit counts: nothing larger is ever needed.
constexpr uint32_t kMaxReply = 8 + 32u * 0xFFFF;
} // namespace

CDevice7310::CDevice7310(CCommDataLink* link) : CCommOperationBase(link) {}

bool CDevice7310::RequestStatus(CDevice7310Notify* notify)
{
    // Stored before sending, so the slot is filled by the time a reply can come. A newer request
    // replaces an observer still waiting.
    m_status = notify;
    return SendMessage(MsgStatus, nullptr, 0);
}

bool CDevice7310::RequestPoints(CDevice7310Notify* notify)
{
    m_point = notify;
    return SendMessage(MsgPoints, nullptr, 0);
}

bool CDevice7310::RequestPoint(uint16_t index, CDevice7310Notify* notify)
{
    m_point = notify;
    // The index goes into a member, not a local, since the payload must outlive this call until it
    // has been sent.
    NLinkFrame::PutU16(m_index, index);
    return SendMessage(MsgPoint, m_index, sizeof m_index);
}

bool CDevice7310::RequestSecondPoint(uint16_t index, CDevice7310Notify* notify)
{
    m_point = notify;
    NLinkFrame::PutU16(m_index, index);
    return SendMessage(MsgSecondPoint, m_index, sizeof m_index);
}

bool CDevice7310::RequestSecondPoints(CDevice7310Notify* notify)
{
    m_point = notify;
    return SendMessage(MsgSecondPoints, nullptr, 0);
}

bool CDevice7310::RequestExperimentEvents(CDevice7310Notify* notify)
{
    m_event = notify;
    return SendMessage(MsgEvents, nullptr, 0);
}

bool CDevice7310::RequestLeakTests(CDevice7310Notify* notify)
{
    m_leakTest = notify;
    return SendMessage(MsgLeakTests, nullptr, 0);
}

bool CDevice7310::SendAnalysisParameters(const uint8_t* record)
{
    return SendMessage(MsgParameters, record, kParameterRecordSize);
}

uint8_t* CDevice7310::GetReceiveBuffer(uint8_t id, uint32_t size)
{
    // Only replies have a receiver; none is larger than its counts allow.
    if (id < ReplyStatus || id > ReplyLeakTests || size > kMaxReply)
        return nullptr;
    // Allocated with new[] to match the delete[] in ReleaseReceiveBuffer and OnMessage.
    return new uint8_t[size ? size : 1];
}

void CDevice7310::ReleaseReceiveBuffer(uint8_t, uint8_t* buffer, uint32_t) { delete[] buffer; }

uint32_t CDevice7310::RequiredLength(uint8_t id, const uint8_t* data, uint32_t length)
{
    // The count is the first 16-bit field after no other data: 3 points need 8 + 3 * 16 = 56
    // bytes, 3 events 104. With under two bytes it cannot be read, and the 8 returned exceeds the
    // length, so the reply is dropped.
    auto counted = [&](uint32_t record) -> uint32_t {
        if (length < 2)
            return 8;
        return 8 + record * GetU16(data);
    };
    switch (id) {
    case ReplyStatus: return kStatusSize;
    case ReplyPoint:
    case ReplySecondPoint: return kPointSize;
    case ReplyPoints:
    case ReplySecondPoints: return counted(16);
    case ReplyEvents: return counted(32);
    case ReplyLeakTests: return length < 2 ? 16 : 16 + 24u * GetU16(data);
    default: return 0;
    }
}

void CDevice7310Notify::OnReply(uint8_t id, const uint8_t* data, uint32_t size)
{
    // Handlers get no length, so this check is what lets them rely on the counts. An override of
    // OnReply has to do its own.
    if (!data || size < CDevice7310::RequiredLength(id, data, size))
        return;
    switch (id) {
    case CDevice7310::ReplyStatus: OnStatus(data); break;
    case CDevice7310::ReplyPoint: OnPoint(data); break;
    case CDevice7310::ReplyPoints: OnPoints(data); break;
    case CDevice7310::ReplySecondPoint: OnSecondPoint(data); break;
    case CDevice7310::ReplySecondPoints: OnSecondPoints(data); break;
    case CDevice7310::ReplyEvents: OnExperimentEvents(data); break;
    case CDevice7310::ReplyLeakTests: OnLeakTests(data); break;
    default: break;
    }
}

void CDevice7310::OnMessage(uint8_t id, uint8_t* data, uint32_t size)
{
    if (data && id >= ReplyStatus && id <= ReplyLeakTests) {
        CDevice7310Notify** slot = nullptr;
        switch (id) {
        case ReplyStatus: slot = &m_status; break;
        case ReplyEvents: slot = &m_event; break;
        case ReplyLeakTests: slot = &m_leakTest; break;
        // The range test above leaves only the four point replies for this case.
        default: slot = &m_point; break;
        }
        if (CDevice7310Notify* notify = *slot) {
            // Cleared first: the callback may send the next request.
            *slot = nullptr;
            notify->OnReply(id, data, size);
        }
    }
    // Freed after the callback, with or without an observer; handlers must copy what they want to
    // keep.
    delete[] data;
}
