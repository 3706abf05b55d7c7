#include "scripts/CScrAnlStep.h"

const CStr& GetScrEmptyText()
{
    static const CStr empty;
    return empty;
}

CStr& ScrWaitGroupText()
{
    static CStr text;
    return text;
}

CStr& ScrDeviceGroupText()
{
    static CStr text;
    return text;
}

bool CScrAnlStep::CanInsertAt(uint16_t, CScrAnlStep* const*, uint16_t) const { return true; }

bool CScrAnlStep::Edit(plat::Window*, bool, CScrRecordingSets&, bool) { return false; }

bool CScrAnlStep::EditInList(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew,
                             CScrAnlStep* const*, uint16_t)
{
    return Edit(parent, mayChange, sets, isNew);
}

void CScrAnlStep::RegisterRecording(CScrRecordingSets&) {}
void CScrAnlStep::UnregisterRecording(CScrRecordingSets&) {}
bool CScrAnlStep::IsRecordingConsistent(CScrRecordingSets&) const { return true; }
const CStr& CScrAnlStep::GetRecordingName() const { return GetScrEmptyText(); }
const CStr& CScrAnlStep::GetDescription() const { return GetKindName(); }
const CStr& CScrAnlStep::GetDetailText() const { return GetDescription(); }
const CStr& CScrAnlStep::GetReportText() const { return GetDescription(); }
const CStr& CScrAnlStep::GetEventText(uint16_t) const { return GetScrEmptyText(); }
const CStr& CScrAnlStep::GetDataPromptText(uint16_t) const { return GetScrEmptyText(); }
std::shared_ptr<CScrDataPrompt> CScrAnlStep::CreateDataPrompt(const SScrDataPromptParams&) { return {}; }

bool CScrAnlStep::GetWaitSeconds(double& seconds) const
{
    seconds = 0;
    return false;
}

bool CScrAnlStep::GetWaitMinutes(double& minutes) const
{
    minutes = 0;
    return false;
}
