#pragma once
// What both ends of the degas accessory's channel (link channel 4) share:
// the channel, the message ids and the layout of the accessory's records
// (status record: a 16-byte header and 40-byte port blocks; version record:
// two 64-byte texts; degas start record: a count and 32-byte port entries).

#include <cstdint>

#include "instrument/channels/CCommRecordTransport.h"

class CCommQuellonBase : public CCommRecordTransport {
public:
    static constexpr int kChannel = 4;
    // Program to accessory.
    enum : uint8_t {
        MsgSetValve = 0, MsgSetHeater = 1, MsgHeaterOff = 2, MsgSetServoPosition = 3, MsgSetServoEnabled = 4,
        MsgSetPressureCalibration = 5, MsgSetVacuumGaugeCalibration = 6, MsgStartPressureZero = 7,
        MsgStartServoCalibration = 8, MsgIdentify = 9, MsgRequestStatus = 10, MsgAbortPort = 11,
        MsgAcknowledgeEnd = 12, MsgSkipStep = 13, MsgAcknowledgeEvent = 14, MsgStartDegas = 15, MsgCheckPort = 16
    };
    // Accessory to program.
    enum : uint8_t { ReplyVersions = 100, ReplyStatus = 101, ReplyUnavailable = 102 };

    static constexpr uint32_t kStatusSize = 176;
    static constexpr uint32_t kStatusHeader = 16;
    static constexpr uint32_t kPortBlockSize = 40;
    static constexpr uint32_t kMaxPorts = 4;
    static constexpr uint32_t kMinStatusSize = kStatusHeader + 2 * kPortBlockSize; // the header and two ports
    static constexpr uint32_t kVersionSize = 128;
    static constexpr uint32_t kVersionText = 64;
    static constexpr uint32_t kDegasRecordSize = 72;
    static constexpr uint32_t kDegasEntrySize = 32;
    static constexpr uint32_t kDegasEntries = 2;

    // Header fields of the status record.
    enum : uint32_t { StValve5 = 0, StValve6 = 1, StValve7 = 2, StServoEnabled = 3, StServoPosition = 4,
                      StPressure = 6, StVacuum = 8, StPortCount = 10 };
    // Fields of a port block.
    enum : uint32_t {
        PortValve = 0, PortHeaterOn = 1, PortTemperature = 2, PortRampRate = 4, PortTarget = 8, PortState = 10,
        PortEvent = 11, PortValue1 = 16, PortValue2 = 20, PortEventSeconds = 24, PortEventValue1 = 28,
        PortEventValue2 = 32, PortEventValue3 = 36
    };
    // Where port 1 or 2 starts in the status record.
    static constexpr uint32_t PortOffset(int port) { return kStatusHeader + kPortBlockSize * uint32_t(port - 1); }
    static constexpr bool IsPort(int port) { return port == 1 || port == 2; }

    explicit CCommQuellonBase(CCommDataLink* link) : CCommRecordTransport(link, kChannel) {}
};
