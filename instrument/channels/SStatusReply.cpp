#include "instrument/channels/SStatusReply.h"

#include <cstring>
#include <iterator>

#include "instrument/channels/RecordBytes.h"

using namespace NRecordBytes;

void SUnitStatus::Read(const uint8_t* b)
{
    for (int i = 0; i < 4; ++i)
        stepValues[i] = LeF32(b + 4 * i);
    stepItem = LeU16(b + 16);
    runFlag = b[18];
    runState = static_cast<int8_t>(b[19]);
    runDetail = b[20];
    gasCode = b[21];
    active = b[22];
    pressureValid = b[23];
    pressure = LeF64(b + 24);
    pressure2 = LeF64(b + 32);
    quantity = LeF64(b + 40);
    timeSeconds = LeU16(b + 48);
    count1 = LeU16(b + 50);
    count2 = LeU16(b + 52);
    poValid = b[54];
    reserved55 = b[55];
    po = LeF64(b + 56);
    calRevision = LeU16(b + 64);
    progress = static_cast<int8_t>(b[66]);
    std::memcpy(reserved67, b + 67, sizeof reserved67);
}

void SUnitStatus::Write(uint8_t* b) const
{
    for (int i = 0; i < 4; ++i)
        PutLeF32(b + 4 * i, stepValues[i]);
    PutLeU16(b + 16, stepItem);
    b[18] = runFlag;
    b[19] = static_cast<uint8_t>(runState);
    b[20] = runDetail;
    b[21] = gasCode;
    b[22] = active;
    b[23] = pressureValid;
    PutLeF64(b + 24, pressure);
    PutLeF64(b + 32, pressure2);
    PutLeF64(b + 40, quantity);
    PutLeU16(b + 48, timeSeconds);
    PutLeU16(b + 50, count1);
    PutLeU16(b + 52, count2);
    b[54] = poValid;
    b[55] = reserved55;
    PutLeF64(b + 56, po);
    PutLeU16(b + 64, calRevision);
    b[66] = static_cast<uint8_t>(progress);
    std::memcpy(b + 67, reserved67, sizeof reserved67);
}

namespace manual_status_flags {
// The one-byte flags at offsets 64 to 77, in record order.
uint8_t SManualStatus::*const kFlags[] = {
    &SManualStatus::hasPo,          &SManualStatus::has10Torr,      &SManualStatus::ok10Torr,
    &SManualStatus::has1Torr,       &SManualStatus::ok1Torr,        &SManualStatus::has100mTorr,
    &SManualStatus::ok100mTorr,     &SManualStatus::elevatorUp,     &SManualStatus::elevatorDown,
    &SManualStatus::elevatorRising, &SManualStatus::elevatorLowering, &SManualStatus::optionFlag1,
    &SManualStatus::optionFlag2,    &SManualStatus::triggerState,
};
// The float fields at offsets 32 to 56 and 80 to 92.
float SManualStatus::*const kFirstFloats[] = {
    &SManualStatus::manifoldTemp, &SManualStatus::vacuumLevel, &SManualStatus::masterPressure,
    &SManualStatus::poPressure,   &SManualStatus::p10Torr,     &SManualStatus::p1Torr,
    &SManualStatus::p100mTorr,
};
float SManualStatus::*const kSecondFloats[] = {
    &SManualStatus::temperature2, &SManualStatus::furnaceTemp, &SManualStatus::furnaceTarget,
    &SManualStatus::furnaceRate,
};
} // namespace manual_status_flags

void SManualStatus::Read(const uint8_t* b)
{
    using namespace manual_status_flags;
    std::memcpy(valve, b, sizeof valve);
    std::memcpy(reserved28, b + 28, sizeof reserved28);
    for (size_t i = 0; i < std::size(kFirstFloats); ++i)
        this->*kFirstFloats[i] = LeF32(b + 32 + 4 * i);
    valveH9Enabled = b[60];
    std::memcpy(reserved61, b + 61, sizeof reserved61);
    for (size_t i = 0; i < std::size(kFlags); ++i)
        this->*kFlags[i] = b[64 + i];
    std::memcpy(reserved78, b + 78, sizeof reserved78);
    for (size_t i = 0; i < std::size(kSecondFloats); ++i)
        this->*kSecondFloats[i] = LeF32(b + 80 + 4 * i);
    extraReadings = LeU32(b + 96);
    std::memcpy(tail, b + 100, sizeof tail);
}

void SManualStatus::Write(uint8_t* b) const
{
    using namespace manual_status_flags;
    std::memcpy(b, valve, sizeof valve);
    std::memcpy(b + 28, reserved28, sizeof reserved28);
    for (size_t i = 0; i < std::size(kFirstFloats); ++i)
        PutLeF32(b + 32 + 4 * i, this->*kFirstFloats[i]);
    b[60] = valveH9Enabled;
    std::memcpy(b + 61, reserved61, sizeof reserved61);
    for (size_t i = 0; i < std::size(kFlags); ++i)
        b[64 + i] = this->*kFlags[i];
    std::memcpy(b + 78, reserved78, sizeof reserved78);
    for (size_t i = 0; i < std::size(kSecondFloats); ++i)
        PutLeF32(b + 80 + 4 * i, this->*kSecondFloats[i]);
    PutLeU32(b + 96, extraReadings);
    std::memcpy(b + 100, tail, sizeof tail);
}
