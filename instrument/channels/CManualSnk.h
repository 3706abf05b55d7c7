#pragma once
// A sink of a unit's manual source: one operation per change code of the
// manifold status (valves, transducers, elevator, furnace, trigger, gas
// names) and the whole record at the end of every batch. Each operation is
// a no-op unless the sink overrides it. A sink that subscribes is brought
// up to date at once; its destructor leaves the source.

#include <cstdint>

#include "foundation/CStr.h"

class CManualSrc;
struct SManualStatus;

class CManualSnk {
public:
    CManualSnk() = default;
    CManualSnk(const CManualSnk&) = delete;
    CManualSnk& operator=(const CManualSnk&) = delete;
    virtual ~CManualSnk();

    virtual void OnRecord(const SManualStatus* record) { (void)record; }
    virtual void OnValve(uint16_t index, uint8_t open) { (void)index, (void)open; }
    virtual void OnValveH9Enabled(uint8_t enabled) { (void)enabled; }
    virtual void OnManifoldTemp(float value) { (void)value; }
    virtual void OnVacuum(float vacuumLevel, float masterPressure) { (void)vacuumLevel, (void)masterPressure; }
    virtual void OnMasterPressure(float value) { (void)value; }
    virtual void OnPoPressure(float value) { (void)value; }
    virtual void On10Torr(uint8_t present, uint8_t ok, float value) { (void)present, (void)ok, (void)value; }
    virtual void On1Torr(uint8_t present, uint8_t ok, float value) { (void)present, (void)ok, (void)value; }
    virtual void On100mTorr(uint8_t present, uint8_t ok, float value) { (void)present, (void)ok, (void)value; }
    virtual void OnElevator(uint8_t up, uint8_t down, uint8_t rising, uint8_t lowering)
    {
        (void)up, (void)down, (void)rising, (void)lowering;
    }
    virtual void OnTemperature2(float value) { (void)value; }
    virtual void OnFurnace(float temp, float target, float rate) { (void)temp, (void)target, (void)rate; }
    virtual void OnTrigger(bool on) { (void)on; }
    virtual void OnGasNameA(uint16_t index, const CStr& name) { (void)index, (void)name; }
    virtual void OnGasNameB(uint16_t index, const CStr& name) { (void)index, (void)name; }
    // Never called by the source: the schematic views' manual-control switch.
    virtual void OnManualEnable(bool on) { (void)on; }
    virtual void OnRecordDone() {}

    // Joins the source (the one given, or the one set before) and takes
    // every code 0 to 52 once.
    void Subscribe(CManualSrc* source);
    void Subscribe();
    // Every code again, without joining anew.
    void Refresh();
    void Unsubscribe();
    CManualSrc* GetSource() const { return m_source; }
    bool IsSubscribed() const { return m_subscribed != 0; }

private:
    friend class CManualSrc;
    uint16_t m_subscribed = 0;
    CManualSrc* m_source = nullptr;
};
