#pragma once
// The host end of the manual-control channel (link channel 2): turns typed
// calls into messages and hands each reply to the one receiver waiting for
// it. Status poll, calibration block, valve, elevator, furnace, trigger and
// calibration-value commands. Replies shorter than their record are
// dropped (logged once per kind); longer ones are cut to the record.

#include <cstdint>

#include "instrument/channels/CCommManualBase.h"
#include "instrument/channels/CCommManualFENotify.h"
#include "instrument/channels/SStatusReply.h"

class CCommManualFE : public CCommManualBase {
public:
    // The valves whose action replies find a receiver.
    static constexpr uint16_t kReplyValves[3] = {0, 1, 11};

    explicit CCommManualFE(CCommDataLink* link);
    ~CCommManualFE() override;

    bool RequestStatus(CCommManualFENotify* receiver);
    bool RequestCalBlock(CCommManualFENotify* receiver);
    bool SendCalBlock(const uint8_t* block);
    // These three send only while more than 3 queue entries are free.
    bool CloseValve(uint16_t valve);
    bool ValveAction1(uint16_t valve, CCommManualFENotify* receiver);
    bool ValveAction2(uint16_t valve, CCommManualFENotify* receiver);
    bool ElevatorAction1();
    bool ElevatorAction2();
    bool ElevatorAction3();
    bool SetFurnace(double target, double rate);
    bool SetTrigger(bool on);
    // Ids 9 to 14 and 16 to 20; any other id sends nothing.
    bool SendCalValue(uint8_t id, double value);
    bool SendCalMode(bool flag);
    bool SendCalModeDefault();
    bool SendCalReset();

    CCommDataLink* GetDataLink() const { return GetLink(); }
    // Whether the receiver waits for a reply of this front end.
    bool IsPending(const CCommManualFENotify* receiver) const;
    // Forgets the receiver in every slot (it goes away).
    void ForgetReceiver(const CCommManualFENotify* receiver);
    // The same on every front end alive.
    static void ForgetEverywhere(const CCommManualFENotify* receiver);

protected:
    uint32_t GetRecordRoom(uint8_t id) const override;
    void OnRecord(uint8_t id, const uint8_t* bytes, uint32_t kept, uint32_t length) override;

private:
    static int ValveSlot(uint16_t valve);
    bool SendValveAction(uint8_t id, uint16_t valve, CCommManualFENotify* receiver, CCommManualFENotify** slots);
    static CCommManualFENotify* Take(CCommManualFENotify*& slot);

    CCommManualFENotify* m_statusReceiver = nullptr;
    CCommManualFENotify* m_blockReceiver = nullptr;
    CCommManualFENotify* m_reply104Receiver = nullptr;
    CCommManualFENotify* m_action1[3] = {};
    CCommManualFENotify* m_action2[3] = {};
};
