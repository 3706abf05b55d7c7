#pragma once
// A listener of the degas accessory's channel: one operation per change
// item (0 to 20), each a no-op unless the listener overrides it. Attach
// joins the endpoint (and is brought up to date when the accessory has
// answered); Detach and the destructor leave it.

#include <cstdint>

#include "foundation/CStr.h"

class CCommQuellon;

class CCommQuellonNotify {
public:
    explicit CCommQuellonNotify(CCommQuellon* endpoint = nullptr) : m_endpoint(endpoint) {}
    CCommQuellonNotify(const CCommQuellonNotify&) = delete;
    CCommQuellonNotify& operator=(const CCommQuellonNotify&) = delete;
    virtual ~CCommQuellonNotify();

    virtual void OnConnected(uint8_t ready, uint8_t portCount) { (void)ready, (void)portCount; }
    virtual void OnValve(uint8_t valve, bool open) { (void)valve, (void)open; }
    virtual void OnServo(uint16_t position, bool enabled) { (void)position, (void)enabled; }
    virtual void OnPressure(uint16_t pressure) { (void)pressure; }
    virtual void OnVacuum(uint16_t gauge, uint16_t pressure) { (void)gauge, (void)pressure; }
    virtual void OnPortTemperature(uint8_t port, uint16_t temperature) { (void)port, (void)temperature; }
    virtual void OnPortHeater(uint8_t port, bool on, float ramp, uint16_t target)
    {
        (void)port, (void)on, (void)ramp, (void)target;
    }
    virtual void OnPortState(uint8_t port, int8_t code, const CStr& text) { (void)port, (void)code, (void)text; }
    virtual void OnPortEvent(uint8_t port, int8_t code, uint32_t seconds, const CStr& text)
    {
        (void)port, (void)code, (void)seconds, (void)text;
    }
    virtual void OnManualControl(uint8_t on) { (void)on; }
    virtual void OnVersions(const char* boot, const char* application) { (void)boot, (void)application; }
    virtual void OnPortSample(uint8_t port, const CStr& text) { (void)port, (void)text; }

    void Attach(CCommQuellon* endpoint);
    void Attach();
    void Detach();
    CCommQuellon* GetEndpoint() const { return m_endpoint; }
    bool IsAttached() const { return m_attached != 0; }

private:
    friend class CCommQuellon;
    CCommQuellon* m_endpoint = nullptr;
    uint8_t m_attached = 0;
};
