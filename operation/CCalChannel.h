#pragma once
// What the calibration data, its menu commands and its tests send on a
// unit's manual-control channel. The running program sends through the
// unit's front end (a weak reference, locked for each send; a send to a
// front end that is gone is skipped); tests put a recorder in its place.

#include <cstdint>
#include <memory>

class CCommManualFE;
class CCommManualFENotify;

class CCalChannel {
public:
    virtual ~CCalChannel() = default;
    // Message 1: the 168-byte calibration block.
    virtual bool SendBlock(const uint8_t* block) = 0;
    // Message 2: asks for the block; reply 101 goes to the receiver.
    virtual bool RequestBlock(CCommManualFENotify* receiver) = 0;
    // Messages 9 to 14 and 16 to 20: one f64 value.
    virtual bool SendValue(uint8_t id, double value) = 0;
    // Message 23: the manifold temperature reset (no payload, point < 0),
    // or the sample temperature low (1) or high (0) point reset.
    virtual bool SendTemperatureReset(int point) = 0;
    // Message 24: the command the operator confirmed.
    virtual bool SendConfirmed() = 0;

    static std::unique_ptr<CCalChannel> ForFrontEnd(std::weak_ptr<CCommManualFE> frontEnd);
};
