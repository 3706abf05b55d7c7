#include "instrument/channels/CCommManualFE.h"

#include <algorithm>
#include <vector>

#include "instrument/channels/RecordBytes.h"

using namespace NRecordBytes;

namespace manual_front_ends {
// Every front end alive, so that a receiver that goes is forgotten by all.
std::vector<CCommManualFE*>& Alive()
{
    static std::vector<CCommManualFE*> list;
    return list;
}
} // namespace manual_front_ends

CCommManualFENotify::~CCommManualFENotify() { CCommManualFE::ForgetEverywhere(this); }

CCommManualFE::CCommManualFE(CCommDataLink* link) : CCommManualBase(link)
{
    manual_front_ends::Alive().push_back(this);
}

CCommManualFE::~CCommManualFE()
{
    auto& alive = manual_front_ends::Alive();
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
}

void CCommManualFE::ForgetEverywhere(const CCommManualFENotify* receiver)
{
    for (CCommManualFE* fe : manual_front_ends::Alive())
        fe->ForgetReceiver(receiver);
}

void CCommManualFE::ForgetReceiver(const CCommManualFENotify* receiver)
{
    for (CCommManualFENotify** slot : {&m_statusReceiver, &m_blockReceiver, &m_reply104Receiver})
        if (*slot == receiver)
            *slot = nullptr;
    for (int i = 0; i < 3; ++i) {
        if (m_action1[i] == receiver)
            m_action1[i] = nullptr;
        if (m_action2[i] == receiver)
            m_action2[i] = nullptr;
    }
}

bool CCommManualFE::IsPending(const CCommManualFENotify* receiver) const
{
    if (!receiver)
        return false;
    if (m_statusReceiver == receiver || m_blockReceiver == receiver || m_reply104Receiver == receiver)
        return true;
    return std::find(std::begin(m_action1), std::end(m_action1), receiver) != std::end(m_action1) ||
           std::find(std::begin(m_action2), std::end(m_action2), receiver) != std::end(m_action2);
}

int CCommManualFE::ValveSlot(uint16_t valve)
{
    for (int i = 0; i < 3; ++i)
        if (kReplyValves[i] == valve)
            return i;
    return -1;
}

bool CCommManualFE::RequestStatus(CCommManualFENotify* receiver)
{
    m_statusReceiver = receiver;
    return SendCopy(MsgRequestStatus, nullptr, 0);
}

bool CCommManualFE::RequestCalBlock(CCommManualFENotify* receiver)
{
    m_blockReceiver = receiver;
    return SendCopy(MsgRequestCalBlock, nullptr, 0);
}

bool CCommManualFE::SendCalBlock(const uint8_t* block) { return block && SendCopy(MsgCalBlock, block, kCalBlockSize); }

bool CCommManualFE::CloseValve(uint16_t valve)
{
    if (GetFreeQueueSlots() <= static_cast<int>(kMinFreeEntries))
        return false;
    uint8_t payload[2];
    PutLeU16(payload, valve);
    return SendCopy(MsgCloseValve, payload, sizeof payload);
}

bool CCommManualFE::SendValveAction(uint8_t id, uint16_t valve, CCommManualFENotify* receiver,
                                    CCommManualFENotify** slots)
{
    if (GetFreeQueueSlots() <= static_cast<int>(kMinFreeEntries))
        return false;
    uint8_t payload[4];
    PutLeU16(payload, valve);
    PutLeU16(payload + 2, receiver ? 0 : 1);
    const int slot = ValveSlot(valve);
    if (slot >= 0)
        slots[slot] = receiver;
    return SendCopy(id, payload, sizeof payload);
}

bool CCommManualFE::ValveAction1(uint16_t valve, CCommManualFENotify* receiver)
{
    return SendValveAction(MsgValveAction1, valve, receiver, m_action1);
}

bool CCommManualFE::ValveAction2(uint16_t valve, CCommManualFENotify* receiver)
{
    return SendValveAction(MsgValveAction2, valve, receiver, m_action2);
}

bool CCommManualFE::ElevatorAction1() { return SendCopy(MsgElevatorRaise, nullptr, 0); }
bool CCommManualFE::ElevatorAction2() { return SendCopy(MsgElevatorLower, nullptr, 0); }
bool CCommManualFE::ElevatorAction3() { return SendCopy(MsgElevatorStop, nullptr, 0); }

bool CCommManualFE::SetFurnace(double target, double rate)
{
    uint8_t payload[8];
    PutLeF32(payload, static_cast<float>(target));
    PutLeF32(payload + 4, static_cast<float>(rate));
    return SendCopy(MsgFurnace, payload, sizeof payload);
}

bool CCommManualFE::SetTrigger(bool on)
{
    uint8_t payload[2];
    PutLeU16(payload, on ? 1 : 0);
    return SendCopy(MsgTrigger, payload, sizeof payload);
}

bool CCommManualFE::SendCalValue(uint8_t id, double value)
{
    if (!IsCalValueId(id))
        return false;
    uint8_t payload[8];
    PutLeF64(payload, value);
    return SendCopy(id, payload, sizeof payload);
}

bool CCommManualFE::SendCalMode(bool flag)
{
    uint8_t payload[2];
    PutLeU16(payload, flag ? 0 : 1);
    return SendCopy(MsgCalMode, payload, sizeof payload);
}

bool CCommManualFE::SendCalModeDefault() { return SendCopy(MsgCalMode, nullptr, 0); }
bool CCommManualFE::SendCalReset() { return SendCopy(MsgCalReset, nullptr, 0); }

uint32_t CCommManualFE::GetRecordRoom(uint8_t id) const
{
    switch (id) {
    case ReplyStatus: return SStatusReply::kSize;
    case ReplyCalBlock: return kCalBlockSize;
    case ReplyValve1:
    case ReplyValve2: return kValveReplySize;
    default: return 0;
    }
}

CCommManualFENotify* CCommManualFE::Take(CCommManualFENotify*& slot)
{
    // The slot is cleared before the call: the receiver may ask again.
    CCommManualFENotify* receiver = slot;
    slot = nullptr;
    return receiver;
}

void CCommManualFE::OnRecord(uint8_t id, const uint8_t* bytes, uint32_t, uint32_t length)
{
    switch (id) {
    case ReplyStatus:
        if (CheckLength(id, length, SStatusReply::kSize)) {
            SStatusReply reply;
            reply.Read(bytes);
            if (CCommManualFENotify* receiver = Take(m_statusReceiver))
                receiver->OnStatusReply(&reply);
        }
        break;
    case ReplyCalBlock:
        if (CheckLength(id, length, kCalBlockSize))
            if (CCommManualFENotify* receiver = Take(m_blockReceiver))
                receiver->OnCalBlock(bytes);
        break;
    case ReplyValve1:
    case ReplyValve2:
        if (CheckLength(id, length, kValveReplySize)) {
            const uint32_t valve = LeU32(bytes + 8);
            const int slot = valve <= 0xFFFF ? ValveSlot(static_cast<uint16_t>(valve)) : -1;
            if (slot < 0)
                break;
            CCommManualFENotify*& held = id == ReplyValve1 ? m_action1[slot] : m_action2[slot];
            if (CCommManualFENotify* receiver = Take(held)) {
                const auto result = static_cast<int16_t>(LeU16(bytes));
                if (id == ReplyValve1)
                    receiver->OnValveAction1(result, LeU16(bytes + 2), LeU32(bytes + 4));
                else
                    receiver->OnValveAction2(result, LeU16(bytes + 2), LeU32(bytes + 4));
            }
        }
        break;
    case Reply104:
        if (CCommManualFENotify* receiver = Take(m_reply104Receiver))
            receiver->OnReply104();
        break;
    default: break;
    }
}
