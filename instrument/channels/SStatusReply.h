#pragma once
// The status reply of the manual-control channel (reply 100 on channel 2):
// the unit's analysis status (72 bytes) followed by its manifold status
// (128 bytes). Read from and written to the little-endian bytes field by
// field; reserved bytes are kept as they came so that a record written
// back is the record read.

#include <cstddef>
#include <cstdint>

struct SUnitStatus {
    static constexpr size_t kSize = 72;

    float stepValues[4] = {};
    uint16_t stepItem = 0;
    uint8_t runFlag = 0;
    int8_t runState = 0;
    uint8_t runDetail = 0;
    uint8_t gasCode = 0;
    uint8_t active = 0;
    uint8_t pressureValid = 0;
    double pressure = 0;
    double pressure2 = 0;
    double quantity = 0;
    uint16_t timeSeconds = 0;
    uint16_t count1 = 0;
    uint16_t count2 = 0;
    uint8_t poValid = 0;
    uint8_t reserved55 = 0;
    double po = 0;
    uint16_t calRevision = 0;
    int8_t progress = 0;
    uint8_t reserved67[5] = {};

    void Read(const uint8_t* bytes);
    void Write(uint8_t* bytes) const;
};

struct SManualStatus {
    static constexpr size_t kSize = 128;
    static constexpr int kValves = 28;
    static constexpr size_t kServoReplyOffset = 78; // the demo unit's reply switch of ids 3 and 5

    uint8_t valve[kValves] = {};
    uint8_t reserved28[4] = {};
    float manifoldTemp = 0;
    float vacuumLevel = 0;
    float masterPressure = 0;
    float poPressure = 0;
    float p10Torr = 0;
    float p1Torr = 0;
    float p100mTorr = 0;
    uint8_t valveH9Enabled = 0;
    uint8_t reserved61[3] = {};
    uint8_t hasPo = 0;
    uint8_t has10Torr = 0;
    uint8_t ok10Torr = 0;
    uint8_t has1Torr = 0;
    uint8_t ok1Torr = 0;
    uint8_t has100mTorr = 0;
    uint8_t ok100mTorr = 0;
    uint8_t elevatorUp = 0;
    uint8_t elevatorDown = 0;
    uint8_t elevatorRising = 0;
    uint8_t elevatorLowering = 0;
    uint8_t optionFlag1 = 0;
    uint8_t optionFlag2 = 0;
    uint8_t triggerState = 0;
    uint8_t reserved78[2] = {};
    float temperature2 = 0;
    float furnaceTemp = 0;
    float furnaceTarget = 0;
    float furnaceRate = 0;
    uint32_t extraReadings = 0;
    uint8_t tail[28] = {}; // further unit values (offsets 100 to 127)

    void Read(const uint8_t* bytes);
    void Write(uint8_t* bytes) const;
};

struct SStatusReply {
    static constexpr size_t kSize = 200;
    static constexpr size_t kManualOffset = SUnitStatus::kSize;

    SUnitStatus unit;
    SManualStatus manual;

    void Read(const uint8_t* bytes)
    {
        unit.Read(bytes);
        manual.Read(bytes + kManualOffset);
    }
    void Write(uint8_t* bytes) const
    {
        unit.Write(bytes);
        manual.Write(bytes + kManualOffset);
    }
};
