#pragma once
// Re-arms a unit's diagnostic schedule whenever the unit becomes busy or
// idle; with user accounts in force it also takes the unit out of manual
// control while it is busy and puts it back afterwards.

#include <cstdint>
#include <memory>

#include "instrument/CInstConfigBase.h"

class CScheduledDiagnosticsStart;

class CConfigIdleNotifier : public CInstConfigData {
public:
    CConfigIdleNotifier(std::shared_ptr<CInstConfigBase> config, CScheduledDiagnosticsStart* schedule);
    void OnBusyChanged(bool busy) override;
    uint8_t RememberedManualControl() const { return m_rememberedManual; }

private:
    CScheduledDiagnosticsStart* m_schedule;
    uint8_t m_rememberedManual = 0;
};
