#include "instrument/demo/CDemoPhysical7310.h"

#include <cstdlib>

#include "foundation/Format.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/demo/CScrCommTransportSim.h"
#include "instrument/demo/CSimulateOperation.h"
#include "instrument/demo/CSimulateStartupArm.h"
#include "instrument/demo/CSimulateQuellon.h"
#include "instrument/demo/CSimulateManual.h"

const char16_t* const CDemoPhysical7310::kOptionKeys[4] = {u"DemoHasPo", u"DemoIsMicropore", u"DemoHas10",
                                                           u"DemoHas100m"};

CDemoPhysical7310::CDemoPhysical7310(const std::shared_ptr<CInstConfigBase>& config)
{
    for (int i = 0; i < 4; ++i) {
        CStr text(u"1");
        if (config) {
            config->ReadUnitString(CStr(kOptionKeys[i]), text, CStr(u"1"), nullptr, 0);
            std::string narrow = text.ToUtf8();
            m_options[i] = std::atoi(narrow.c_str()) != 0;
            config->WriteUnitString(CStr(kOptionKeys[i]), CStr(wformat(u"%d") % (m_options[i] ? 1 : 0)));
        } else {
            m_options[i] = true;
        }
    }
    CCommDataLink* link = &GetFarLink();
    auto* script = new CScrCommTransportSim(link, CScrCommTransportBase::kChannel);
    m_slots[SlotScript].reset(script);
    auto* manual = new CSimulateManual(link, m_options[0], m_options[1], m_options[2], m_options[3]);
    m_slots[SlotManual].reset(manual);
    m_slots[SlotOperation].reset(new CSimulateOperation(link, manual));
    script->SetStepHandler(manual);
    manual->SetScriptSimulator(script);
    m_slots[SlotStartup].reset(new CSimulateStartupArm(link, 0));
    auto* quellon = new CSimulateQuellon(link);
    m_slots[SlotQuellon].reset(quellon);
    manual->SetQuellon(quellon);
}

CDemoPhysical7310::~CDemoPhysical7310()
{
    for (auto& slot : m_slots)
        slot.reset();
}

CSimulateStartupArm* CDemoPhysical7310::GetStartup() const
{
    return static_cast<CSimulateStartupArm*>(m_slots[SlotStartup].get());
}
CSimulateManual* CDemoPhysical7310::GetManual() const { return static_cast<CSimulateManual*>(m_slots[SlotManual].get()); }
CScrCommTransportSim* CDemoPhysical7310::GetScript() const
{
    return static_cast<CScrCommTransportSim*>(m_slots[SlotScript].get());
}
CSimulateOperation* CDemoPhysical7310::GetOperation() const
{
    return static_cast<CSimulateOperation*>(m_slots[SlotOperation].get());
}
CSimulateQuellon* CDemoPhysical7310::GetQuellon() const
{
    return static_cast<CSimulateQuellon*>(m_slots[SlotQuellon].get());
}
