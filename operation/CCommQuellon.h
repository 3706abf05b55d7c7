#pragma once
// The degas accessory's endpoint of a unit (link channel 4) and the demo
// unit's side of it. The accessory's messages belong to the accessory's
// client; the endpoints here carry the channel.

#include "instrument/link/CCommTransport.h"

class CCommQuellon : public CCommTransport {
public:
    static constexpr int kChannel = 4;
    explicit CCommQuellon(CCommDataLink* link) : CCommTransport(link, kChannel, true) {}
};

class CSimulateQuellon : public CCommTransport {
public:
    explicit CSimulateQuellon(CCommDataLink* link) : CCommTransport(link, CCommQuellon::kChannel, true) {}
};
