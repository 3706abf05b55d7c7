#pragma once
// A receiver of the manual-control channel's replies. A receiver that goes
// while a request of its own is pending is forgotten by every front end, so
// the reply never reaches it.

#include <cstdint>

struct SStatusReply;

class CCommManualFENotify {
public:
    CCommManualFENotify() = default;
    CCommManualFENotify(const CCommManualFENotify&) = delete;
    CCommManualFENotify& operator=(const CCommManualFENotify&) = delete;
    virtual ~CCommManualFENotify();

    virtual void OnStatusReply(const SStatusReply* reply) { (void)reply; }
    virtual void OnCalBlock(const uint8_t* block) { (void)block; }
    virtual void OnReply104() {}
    virtual void OnValveAction1(int16_t result, uint16_t valueA, uint32_t valueB)
    {
        (void)result, (void)valueA, (void)valueB;
    }
    virtual void OnValveAction2(int16_t result, uint16_t valueA, uint32_t valueB)
    {
        (void)result, (void)valueA, (void)valueB;
    }
};
