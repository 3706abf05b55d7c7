#pragma once
// A listener of the manual commands sent to a unit: every command that goes
// out is told with its log text, in registration order. Before it goes, each
// listener may keep it from going (a run the command would change asks the
// operator first).

#include <cstdint>

#include "foundation/CStr.h"

class CManualSrc;

class CManualNotify {
public:
    explicit CManualNotify(CManualSrc* source = nullptr) : m_source(source) {}
    CManualNotify(const CManualNotify&) = delete;
    CManualNotify& operator=(const CManualNotify&) = delete;
    virtual ~CManualNotify();

    virtual void OnManualCommand(const CStr& logText) { (void)logText; }
    // Asked before a command goes out, with its log text: false keeps it
    // from going (nothing is sent, no one is told).
    virtual bool PermitsManualCommand(const CStr& logText)
    {
        (void)logText;
        return true;
    }

    void Register(CManualSrc* source);
    void Register();
    void Unregister();
    CManualSrc* GetSource() const { return m_source; }
    bool IsRegistered() const { return m_registered != 0; }

private:
    friend class CManualSrc;
    CManualSrc* m_source = nullptr;
    uint8_t m_registered = 0;
};
