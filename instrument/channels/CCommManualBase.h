#pragma once
// What both ends of the manual-control channel (link channel 2) share: the
// channel, the message ids and the sizes of the records.

#include <cstdint>

#include "instrument/channels/CCommRecordTransport.h"

class CCommManualBase : public CCommRecordTransport {
public:
    static constexpr int kChannel = 2;
    // Host to unit.
    enum : uint8_t {
        MsgRequestStatus = 0, MsgCalBlock = 1, MsgRequestCalBlock = 2, MsgValveAction1 = 3, MsgCloseValve = 4,
        MsgValveAction2 = 5, MsgElevatorRaise = 6, MsgElevatorLower = 7, MsgElevatorStop = 8, MsgFurnace = 15,
        MsgTrigger = 21, MsgCalState22 = 22, MsgCalMode = 23, MsgCalReset = 24, MsgReply104Request = 25,
        MsgOptions = 26
    };
    // Unit to host.
    enum : uint8_t { ReplyStatus = 100, ReplyCalBlock = 101, ReplyValve1 = 102, ReplyValve2 = 103, Reply104 = 104 };
    static constexpr uint32_t kCalBlockSize = 168;
    static constexpr uint32_t kValveReplySize = 12;
    static constexpr uint32_t kMinFreeEntries = 3; // valve commands need more than this

    // A calibration value message (ids 9 to 14 and 16 to 20).
    static bool IsCalValueId(uint8_t id) { return (id >= 9 && id <= 14) || (id >= 16 && id <= 20); }

    CCommManualBase(CCommDataLink* link) : CCommRecordTransport(link, kChannel) {}
};
