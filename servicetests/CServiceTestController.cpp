/*
 * Ties one kind of service test to its wizard, its menu command and its window. The kind picks the
 * descriptor and the wizard at construction, and later decides which condition IsAllowed applies.
 * Open passes through that check before showing the frame; MakeFrame then builds the window and
 * starts the wizard if it is idle. AddServiceTestController creates a controller and enters it in
 * the instrument system.
 */
#include "servicetests/CServiceTestController.h"

#include "services/CDefaults.h"
#include "services/CInstLog.h"
#include "services/IMainFrame.h"
#include "services/COptionKeyNotify.h"
#include "instrument/wizard/CWizardHeader.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "platform/mdibar/MdiBar.h"
#include "servicetests/CScrWindowFrame.h"
#include "servicetests/ScrTemplateFiles.h"

namespace service_test_controller {
bool ServiceModeOn()
{
    if (CDefaults* d = CDefaults::Get())
        if (d->IsServiceMode())
            return true;
    // Reached when the defaults are absent or have the mode off, so either source alone is enough.
    return COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchServiceMode) != 0;
}
} // namespace service_test_controller

SControllerDescriptor CServiceTestController::DefaultDescriptor(int kind)
{
    SControllerDescriptor d;
    switch (kind) {
    case KindServiceTests:
        d.commandOffset = 7;
        d.placementKey = CStr(u"ServiceTestAnalysis");
        d.titleTextId = 2170;
        break;
    case KindUserTests:
        d.commandOffset = 12;
        d.placementKey = CStr(u"ServiceTestUserDiag");
        d.titleTextId = 2193;
        break;
    case KindScheduled:
        // The scheduled kind has no command of its own; UpdateMenuItem works out another id for
        // it.
        d.commandOffset = 65535;
        d.placementKey = CStr(u"ServiceTestUserSchedDiag");
        d.titleTextId = 2193;
        break;
    default:
        d.commandOffset = 13;
        d.placementKey = CStr(u"ServiceTestDegas");
        d.titleTextId = 2170;
        break;
    }
    d.iconId = IconId;
    d.shortTitleTextId = TextMinimised;
    return d;
}

// The log is moved into m_log, so the body must use m_log: the parameter is empty by then. The
// config is only copied to the base and stays usable for the wizards.
CServiceTestController::CServiceTestController(CInstrumentSystemBase* system, CScrCommTransport* transport,
                                               std::shared_ptr<CInstLog> log, ViewMaker viewMaker, int kind,
                                               const SControllerDescriptor* descriptor,
                                               std::shared_ptr<CInstConfigBase> config)
    : CInstrumentControllerBase(config, descriptor ? *descriptor : DefaultDescriptor(kind), false),
      m_system(system), m_transport(transport), m_log(std::move(log)), m_viewMaker(std::move(viewMaker)), m_kind(kind)
{
    switch (kind) {
    case KindCalibrationTests: m_wizard = new CServiceTestDegasWizard(config, transport, m_log); break;
    case KindUserTests: m_wizard = new CUserDiagWizard(config, transport, m_log); break;
    case KindScheduled: m_wizard = new CSchedDiagWizard(config, transport, m_log); break;
    default: m_wizard = new CServiceTestWizard(KindServiceTests, config, transport, m_log, true); break;
    }
    // The wizard must exist by now, since it supplies the family that filters the scripts. The
    // folder is listed once here, and IsAllowed reads only the stored 0 or 1.
    const uint32_t family = m_wizard->GetFamily();
    m_scriptsAvailable =
        NScrTemplateFiles::ListScripts(NScrTemplateFiles::FolderOf(NScrTemplateFiles::TemplateFolder), family).empty()
            ? 0
            : 1;
    if (kind == KindScheduled)
        m_ownedWizard.reset(m_wizard); // no command of its own: the wizard only
    else
        SetWizardHandler(m_wizard->IsActive(), m_wizard);
}

CServiceTestController::~CServiceTestController()
{
    // The frame goes after the wizard (the base's order): it forgets us.
    if (auto* frame = dynamic_cast<CScrWindowFrame*>(GetFrame()))
        frame->ForgetController();
}

bool CServiceTestController::IsAllowed() const
{
    const auto& config = GetConfiguration();
    // A busy unit blocks the command unless this controller's own wizard is active, which keeps a
    // running test reachable. For user tests with scripts present, busy with an idle wizard gives
    // false, busy with an active one gives true.
    bool allowed = !config || !config->IsBusy() || (m_wizard && m_wizard->IsActive());
    if (m_kind == KindServiceTests || m_kind == KindCalibrationTests)
        allowed = allowed && service_test_controller::ServiceModeOn();
    else
        allowed = allowed && m_scriptsAvailable != 0;
    return allowed;
}

void CServiceTestController::UpdateMenuItem(int32_t commandId)
{
    IMainFrame* main = IMainFrame::Get();
    if (!main)
        return;
    int32_t id = commandId;
    // For the scheduled kind the passed id is ignored and the item is found from the unit's menu
    // base, or from 0 without a configuration.
    if (m_kind == KindScheduled) {
        const auto& config = GetConfiguration();
        id = (config ? config->GetMenuCommandBase() : 0) + EditScheduleOffset;
    }
    main->EnableMenuItem(id, IsAllowed());
}

void CServiceTestController::Open()
{
    // Refreshed before the check, so the menu item shows the current state even when opening is
    // refused.
    UpdateMenuItem(GetCommandId());
    if (!IsAllowed()) {
        OnCommandUnavailable();
        return;
    }
    ShowFrame();
}

CInstrumentSystemFrame* CServiceTestController::MakeFrame()
{
    auto* frame = new CScrWindowFrame(this);
    if (!frame->CreateFrame(plat::Rect{}, IMainFrame::Get())) {
        // No window owns the frame yet, so a failed creation has to free it here.
        delete frame;
        return nullptr;
    }
    // The frame belongs to its window from now on: closing it frees the
    // frame, its header view and what they hold of the unit, whoever asked
    // for it.
    frame->SetDeleteWithWindow(true);
    OnFrameCreated(frame);
    // A wizard that is already active keeps its state when its window is opened again; entering it
    // anew is left to the idle case.
    if (m_wizard && !m_wizard->IsActive())
        m_wizard->Enter();
    return frame;
}

CWizardHeader* CServiceTestController::CreateWizardHeader(CWizardFrameBase* frame)
{
    auto* header = new CWizardHeader(frame, GetConfiguration(), m_log);
    header->ShowButton551(false);
    // The wizard gets the header before it is shown.
    if (m_wizard)
        m_wizard->SetHeader(header);
    header->Show(true);
    return header;
}

CServiceTestController* AddServiceTestController(CInstrumentSystemBase& system, CServiceTestController::ViewMaker viewMaker,
                                                 int kind, CScrCommTransport* transport,
                                                 const SControllerDescriptor* descriptor)
{
    auto* controller = new CServiceTestController(&system, transport, system.GetInstLog(), std::move(viewMaker), kind,
                                                  descriptor, system.GetConfiguration());
    system.AddController(controller);
    // Only the scheduled kind is also made known as the schedule controller; command registration
    // comes last, with the controller already added.
    if (kind == CServiceTestController::KindScheduled)
        system.SetScheduleController(controller);
    system.RegisterServiceCommands();
    return controller;
}
