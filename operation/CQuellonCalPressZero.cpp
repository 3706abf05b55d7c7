/*
 * Runs the degas accessory's two calibrations with one wizard class and one running page, both
 * steered by an SQuellonCalKind record. The wizard's m_state is 0 when idle, 1 on the start page
 * and 2 while a calibration runs; it selects the page, affects the menu item and is kept in the
 * state file. OnStart sends the command and moves to 2, and from there port 1's state codes drive
 * the wizard: 1 and 2 are acknowledged, 0 ends the run through Leave. Wizard and page register
 * with the endpoint separately, and each detaches in its own destructor.
 */
#include "operation/CQuellonCalPressZero.h"

#include "services/CAccountInfo.h"
#include "services/CInstLog.h"
#include "services/RestartRegistration.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "operation/CCommQuellon.h"
#include "operation/CQuellonSystem.h"
#include "operation/MCQuantities.h"

namespace quellon_cal_cpp {

SCalWizardContext QuellonCalContext(std::shared_ptr<CInstConfig7310> config, std::shared_ptr<CInstLog> instLog)
{
    SCalWizardContext context;
    context.config = std::move(config);
    context.instLog = std::move(instLog);
    return context;
}

CStr QuellonPressureText(uint16_t value) { return FormatValueAndUnit(DMCQuellonPress(double(value))); }

} // namespace quellon_cal_cpp

using namespace quellon_cal_cpp;

// --- The kinds -------------------------------------------------------------------------------

const SQuellonCalKind& CQuellonCalPressZero::KindOf()
{
    // Filled by position, so the values must keep the field order of SQuellonCalKind. The closing
    // false makes the wizard and the page take their pressure zero branches.
    static const SQuellonCalKind kind{CQuellonSystem::CmdPressZero, 1077, 32643, 3056,
                                      CCommQuellonBase::MsgStartPressureZero, 32064, 32065, 32653, false};
    return kind;
}

const SQuellonCalKind& CQuellonCalServo::KindOf()
{
    static const SQuellonCalKind kind{CQuellonSystem::CmdServo, 1078, 32645, 3053,
                                      CCommQuellonBase::MsgStartServoCalibration, 32066, 32067, 32654, true};
    return kind;
}

// --- The controllers -------------------------------------------------------------------------

SControllerDescriptor CQuellonCalController::Descriptor(const SQuellonCalKind& kind)
{
    SControllerDescriptor d;
    d.commandOffset = kind.commandOffset;
    d.placementKey = CStr(u"DegasPressZeroWindow");
    d.titleTextId = kind.titleText;
    d.iconId = kind.iconId;
    return d;
}

CQuellonCalController::CQuellonCalController(std::shared_ptr<CInstConfig7310> config, CCommQuellon* endpoint,
                                             std::shared_ptr<CInstLog> instLog, const SQuellonCalKind& kind)
    : CCalWizardController(config, Descriptor(kind))
{
    // The base initializer takes a copy of config because it is needed again here; moving it there
    // would leave the wizard's context without one.
    Attach(new CQuellonCalWizard(this, QuellonCalContext(config, std::move(instLog)), endpoint, kind));
}

CQuellonCalPressZero::CQuellonCalPressZero(std::shared_ptr<CInstConfig7310> config, CCommQuellon* endpoint,
                                           std::shared_ptr<CInstLog> instLog)
    : CQuellonCalController(std::move(config), endpoint, std::move(instLog), KindOf())
{
}

CQuellonCalServo::CQuellonCalServo(std::shared_ptr<CInstConfig7310> config, CCommQuellon* endpoint,
                                   std::shared_ptr<CInstLog> instLog)
    : CQuellonCalController(std::move(config), endpoint, std::move(instLog), KindOf())
{
}

// --- The wizard ------------------------------------------------------------------------------

CQuellonCalWizard::CQuellonCalWizard(CCalWizardController* controller, const SCalWizardContext& context,
                                     CCommQuellon* endpoint, const SQuellonCalKind& kind)
    : CCalWizardBase(controller, context), CCommQuellonNotify(endpoint), m_kind(kind)
{
    SetDefaults();
    AttachStateFile();
    // A saved 2 is resumed only if port 1 still reports a nonzero state. If the calibration ended
    // while the program was closed, the file holds 2 but the port gives 0, so the wizard starts
    // idle; a saved 1 is dropped the same way.
    if (m_state == 2 && endpoint && endpoint->GetPortState(1) != 0) {
        SetAccessoryBusy(true);
        AcquireRestartRegistration();
        EnableButton(0, false);
    } else {
        m_state = 0;
    }
    ShowButton(1, false);
    ShowButton(2, false);
    SetButtonCaption(0, CStr(TextStart));
    SetButtonCaption(3, CStr(TextStop));
    // Registered last, so that OnPortState finds m_state already settled by the restore above.
    CCommQuellonNotify::Attach();
}

CQuellonCalWizard::~CQuellonCalWizard()
{
    // Detached before the page closes, so no port state reaches a wizard that is being torn down.
    // Leave is not called here, which lets a saved state 2 be picked up by the next construction.
    CCommQuellonNotify::Detach();
    ClosePage();
}

bool CQuellonCalWizard::ReadBody(std::istream& in)
{
    m_state = NBinary::Get<uint32_t>(in);
    return bool(in);
}

bool CQuellonCalWizard::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint32_t>(out, m_state);
    return bool(out);
}

void CQuellonCalWizard::SetAccessoryBusy(bool on)
{
    if (m_context.config)
        m_context.config->SetAccessoryBusy(on);
}

// Busy grays the item only for an idle wizard, so a wizard's own busy mark does not lock its own
// item. With the pressure zero in state 1, the servo wizard on the same config is in state 0 and
// grayed.
bool CQuellonCalWizard::IsMenuItemGrayed() const
{
    // Like the unit's calibrations, only users with full rights run them.
    return (m_state == 0 && m_context.config && m_context.config->IsAccessoryBusy()) || !IsFullRightsUser();
}

void CQuellonCalWizard::Enter()
{
    CWizzardHandler::Enter();
    SetAccessoryBusy(true);
    // Set before UpdateView and SaveState, since CreatePage chooses the page by it and WriteBody
    // stores it.
    m_state = 1;
    EnableButton(0, true);
    UpdateView();
    SaveState();
}

void CQuellonCalWizard::Leave()
{
    SetAccessoryBusy(false);
    // Must be tested before m_state is cleared: the registration is taken on entering state 2, in
    // OnStart or when resuming, so state 1 has none to release.
    if (m_state == 2)
        ReleaseRestartRegistration();
    m_state = 0;
    CWizzardHandler::Leave();
    SaveState();
}

CMMFrameInterface* CQuellonCalWizard::CreatePage(CWizzardView* view)
{
    if (m_state == 1)
        return MakeFormPage(view, m_kind.firstTemplate);
    if (m_state == 2) {
        CMMViewFrame* frame = view ? view->GetFrame() : nullptr;
        if (!frame)
            return nullptr;
        plat::Rect rect;
        // With another kind of frame the page gets the default rectangle.
        if (auto* system = dynamic_cast<CInstrumentSystemFrame*>(frame))
            rect = system->GetPageRect();
        return new CQuellonCalView(frame, rect, GetEndpoint(), m_kind.servo);
    }
    return nullptr;
}

void CQuellonCalWizard::OnStart()
{
    // Ignores a repeated start, which would send the command and take the registration a second
    // time.
    if (m_state != 1)
        return;
    if (CCommQuellon* endpoint = GetEndpoint()) {
        if (m_kind.servo)
            endpoint->StartServoCalibration();
        else
            endpoint->StartPressureZero();
    }
    m_state = 2;
    AcquireRestartRegistration();
    EnableButton(0, false);
    UpdateView();
    SaveState();
}

void CQuellonCalWizard::OnCancel()
{
    // Before the start there is nothing to abort. During a run m_state stays 2 until code 0
    // arrives in OnPortState and calls Leave.
    if (m_state != 2) {
        Leave();
        return;
    }
    // Aborts at once; the wizard waits for the accessory's report.
    if (CCommQuellon* endpoint = GetEndpoint())
        endpoint->AbortPort(1);
}

void CQuellonCalWizard::OnPortState(uint8_t port, int8_t code, const CStr&)
{
    if (port != 1 || m_state != 2)
        return;
    CCommQuellon* endpoint = GetEndpoint();
    switch (code) {
    // Success is logged and shown to the user before it is acknowledged. The wizard stays in state
    // 2 until code 0 follows.
    case 1: {
        if (m_context.instLog)
            m_context.instLog->LogCalibration(CTimeStamp(), CStr(m_kind.logText), 1);
        const CStr unit = m_context.config ? m_context.config->GetDisplayName() : CStr();
        const CStr message = m_kind.servo ? CStr(wformat(CStr(TextServoDone)) % unit)
                                          : unit + CStr(u": ") + CStr(m_kind.logText);
        CUserMessage().Warning(message);
        if (endpoint)
            endpoint->AcknowledgeEnd(1);
        break;
    }
    // Acknowledged like code 1, but without a log entry or message.
    case 2:
        if (endpoint)
            endpoint->AcknowledgeEnd(1);
        break;
    case 0: Leave(); break;
    default: break;
    }
}

// --- The running page ------------------------------------------------------------------------

CQuellonCalView::CQuellonCalView(CMMViewFrame* frame, const plat::Rect& rect, CCommQuellon* endpoint, bool servo)
    : CMMFormView(frame, servo ? CQuellonCalServo::KindOf().runningTemplate : CQuellonCalPressZero::KindOf().runningTemplate,
                  rect),
      CCommQuellonNotify(endpoint), m_servo(servo)
{
    CCommQuellonNotify::Attach();
}

CQuellonCalView::~CQuellonCalView() { CCommQuellonNotify::Detach(); }

CStr CQuellonCalView::GetControlText(int id) const
{
    plat::Window* w = GetDlgItem(id);
    return w ? CStr(w->GetText()) : CStr();
}

void CQuellonCalView::SetControl(int id, const CStr& text)
{
    if (plat::Window* w = GetDlgItem(id))
        w->SetText(text.Text());
}

void CQuellonCalView::OnPressure(uint16_t pressure) { SetControl(m_servo ? ServoPressure : ZeroPressure, QuellonPressureText(pressure)); }

void CQuellonCalView::OnVacuum(uint16_t gauge, uint16_t)
{
    if (m_servo)
        return;
    // A gauge value of 500 is still formatted as a reading; 501 is not, and replaces the previous
    // text.
    SetControl(ZeroVacuum, gauge <= 500 ? FormatValueAndUnit(DMCQuellonVacLevel(double(gauge))) : CStr());
}

void CQuellonCalView::OnPortState(uint8_t, int8_t, const CStr& text) { SetControl(m_servo ? ServoState : ZeroState, text); }
