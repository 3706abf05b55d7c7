/*
 * Handles each busy change in two independent steps: manual control is parked or restored under
 * the user accounts option, then the schedule is armed.
 */
#include "instrument/CConfigIdleNotifier.h"

#include "services/COptionKeyNotify.h"
#include "instrument/CScheduledDiagnosticsStart.h"

CConfigIdleNotifier::CConfigIdleNotifier(std::shared_ptr<CInstConfigBase> config, CScheduledDiagnosticsStart* schedule)
    : CInstConfigData(std::move(config)), m_schedule(schedule)
{
}

void CConfigIdleNotifier::OnBusyChanged(bool busy)
{
    const auto& config = GetConfig();
    if (config && COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts)) {
        if (busy) {
            m_rememberedManual = config->GetManualControl() != 0 ? 1 : 0;
            if (m_rememberedManual)
                config->SetManualControl(0);
        } else {
            // Restores only what the busy call switched off; clearing the flag afterwards keeps a
            // repeated idle call from doing it again.
            if (m_rememberedManual)
                config->SetManualControl(1);
            m_rememberedManual = 0;
        }
    }
    if (m_schedule)
        m_schedule->ArmSchedule();
}
