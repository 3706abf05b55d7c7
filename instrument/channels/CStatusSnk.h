#pragma once
// A sink of a unit's status source: one operation per status kind (0 to
// 12, in this order), each a no-op unless the sink overrides it. A sink
// that subscribes is brought up to date at once; its destructor leaves the
// source.

#include <cstdint>

#include "foundation/CStr.h"

class CStatusSrc;

class CStatusSnk {
public:
    CStatusSnk() = default;
    CStatusSnk(const CStatusSnk&) = delete;
    CStatusSnk& operator=(const CStatusSnk&) = delete;
    virtual ~CStatusSnk();

    virtual void OnSampleInfo(const CStr& text, uint8_t flag) { (void)text, (void)flag; }
    virtual void OnRunState(int8_t runState, bool runFlag) { (void)runState, (void)runFlag; }
    virtual void OnRunStateEx(int8_t runState, bool runFlag, uint8_t runDetail)
    {
        (void)runState, (void)runFlag, (void)runDetail;
    }
    virtual void OnGasText(const CStr& text) { (void)text; }
    virtual void OnCounters(bool active, uint16_t count1, uint16_t count2) { (void)active, (void)count1, (void)count2; }
    virtual void OnPressure(bool shown, double value) { (void)shown, (void)value; }
    virtual void OnPressure2(bool shown, double value) { (void)shown, (void)value; }
    virtual void OnQuantity(bool shown, double perMass) { (void)shown, (void)perMass; }
    virtual void OnPo(bool shown, double value) { (void)shown, (void)value; }
    virtual void OnTime(bool active, uint16_t seconds) { (void)active, (void)seconds; }
    virtual void OnStepText(const CStr& text) { (void)text; }
    virtual void OnCalRevision(uint16_t revision) { (void)revision; }
    virtual void OnProgress(int8_t progress) { (void)progress; }

    // Joins the source (the one given, or the one set before), then takes
    // every kind once, kind 0 first.
    void Subscribe(CStatusSrc* source);
    void Subscribe();
    // Leaves the source; a sink never subscribed does nothing.
    void Unsubscribe();
    CStatusSrc* GetSource() const { return m_source; }
    bool IsSubscribed() const { return m_subscribed != 0; }

private:
    friend class CStatusSrc;
    CStatusSrc* m_source = nullptr;
    uint8_t m_subscribed = 0;
};
