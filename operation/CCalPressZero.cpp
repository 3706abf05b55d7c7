/*
 * Runs the pressure-zero calibration as a small state machine: 0 is idle, 1 shows the option page
 * and 2 means the program is running on the unit. Starting sends the program and moves to state 2;
 * from then on the run states reported by the script channel drive the wizard until it leaves. The
 * state and the Po choice are saved at each change of state, so a new wizard can pick up a running
 * zero. The running page only displays readings and step texts from its two sources and does not
 * affect the sequence.
 */
#include "operation/CCalPressZero.h"

#include <cstdio>

#include "foundation/ShownNumber.h"
#include "services/CInstLog.h"
#include "services/RestartRegistration.h"
#include "forms/CMMButtonField.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "operation/CCalData.h"
#include "operation/CCalibConfirmCancel.h"
#include "instrument/CScrScript7310.h"

namespace press_zero_texts {
constexpr int kZeroTextStart = 2030, kZeroTextStop = 2027;
constexpr int kZeroCancelLog = 32457, kZeroDone = 32488;
constexpr uint16_t kZeroProgramTag = 0xFFFF;
} // namespace press_zero_texts

using namespace press_zero_texts;

// Static, because the constructor passes the result to its base class before the object itself
// exists.
SControllerDescriptor CCalPressZero::Descriptor()
{
    SControllerDescriptor d;
    d.commandOffset = 51;
    d.placementKey = CStr(u"PressZeroWindow");
    d.titleTextId = 32506;
    d.shortTitleTextId = 32507;
    d.iconId = 3053;
    return d;
}

CCalPressZero::CCalPressZero(const SCalWizardContext& context) : CCalWizardController(context.config, Descriptor())
{
    Attach(new CCalPressZeroWizard(this, context));
}

// --- The wizard --------------------------------------------------------------------------

CCalPressZeroWizard::CCalPressZeroWizard(CCalWizardController* controller, const SCalWizardContext& context)
    : CCalWizardBase(controller, context)
{
    // Defaults come before the state file is attached, since resetting afterwards would wipe a
    // restored state.
    SetDefaults();
    AttachStateFile();
    CScrCommTransport* transport = m_context.transport;
    // A saved state 2 counts only while the unit still reports a script. The wizard then takes the
    // busy mark and restart registration again, as if it had been started here. Otherwise any
    // saved state, including 1, falls back to idle. No confirmation object is created on this
    // path, so OnCancel has to cope without one.
    if (m_state == 2 && transport && transport->GetScriptState() != 0) {
        SetUnitBusy();
        AcquireRestartRegistration();
        EnableButton(0, false);
    } else {
        m_state = 0;
    }
    ShowButton(1, false);
    ShowButton(2, false);
    SetButtonCaption(0, CStr(kZeroTextStart));
    SetButtonCaption(3, CStr(kZeroTextStop));
    if (transport)
        CScrStateNotify::Subscribe();
}

// The option page's check field points at m_zeroPo, so the page is closed while the wizard still
// exists.
CCalPressZeroWizard::~CCalPressZeroWizard() { ClosePage(); }

void CCalPressZeroWizard::SetDefaults()
{
    m_state = 0;
    m_zeroPo = 0;
}

// Must mirror WriteBody: four bytes of state, then one of flag. With the version byte that makes
// the 6 bytes of GetStreamSize.
bool CCalPressZeroWizard::ReadBody(std::istream& in)
{
    m_state = NBinary::Get<uint32_t>(in);
    m_zeroPo = NBinary::Get<uint8_t>(in);
    return bool(in);
}

bool CCalPressZeroWizard::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint32_t>(out, m_state);
    NBinary::Put<uint8_t>(out, static_cast<uint8_t>(m_zeroPo != 0));
    return bool(out);
}

void CCalPressZeroWizard::Enter()
{
    CWizzardHandler::Enter();
    SetUnitBusy();
    // Set before UpdateView, because CreatePage chooses the page by this state.
    m_state = 1;
    EnableButton(0, true);
    UpdateView();
    SaveState();
}

void CCalPressZeroWizard::Leave()
{
    ClearUnitBusy();
    // The registration is held only in state 2, so this test must come before the state is reset.
    // Saving the idle state at the end keeps a later start from resuming a finished run.
    if (m_state == 2)
        ReleaseRestartRegistration();
    m_state = 0;
    DropConfirmCancel();
    CWizzardHandler::Leave();
    SaveState();
}

CMMFrameInterface* CCalPressZeroWizard::CreatePage(CWizzardView* view)
{
    if (m_state == 1) {
        CMMFormView* page = MakeFormPage(view, FirstPageTemplate);
        if (!page)
            return nullptr;
        auto* po = new CMMCheckField(PoBox, &m_zeroPo);
        page->AddField(po);
        // Without a Po transducer a choice restored from the state file must not reach the
        // program, so the flag is cleared as well as the box hidden.
        if (!m_context.config || !m_context.config->GetOptionFlag(CCalData::OptionPo)) {
            m_zeroPo = 0;
            po->Hide();
        }
        page->AttachFields();
        return page;
    }
    if (m_state == 2) {
        CMMViewFrame* frame = view ? view->GetFrame() : nullptr;
        if (!frame)
            return nullptr;
        plat::Rect rect;
        if (auto* system = dynamic_cast<CInstrumentSystemFrame*>(frame))
            rect = system->GetPageRect();
        return new CCalPressZeroView(frame, rect, m_context.manual, m_context.status, m_zeroPo != 0);
    }
    return nullptr;
}

void CCalPressZeroWizard::OnStart()
{
    if (m_state != 1)
        return;
    // Takes over the box's current setting into m_zeroPo before the program is built from it, so
    // that a fresh tick is not missed.
    if (CMMFrameInterface* page = GetCurrentPage())
        if (auto* form = dynamic_cast<CMMFormView*>(page))
            if (CMMField* po = form->FindField(PoBox))
                po->CommitChange();
    CScrScript7310 program(2048);
    CScrScript7310::PutPressureZero(program, GetZeroPo());
    if (m_context.transport)
        m_context.transport->SendProgram(program, kZeroProgramTag);
    m_state = 2;
    AcquireRestartRegistration();
    EnableButton(0, false);
    UpdateView();
    ReplaceConfirmCancel(std::make_unique<CCalibConfirmCancel>(this, m_context.instLog, ViewWindow(),
                                                               CStr(kZeroCancelLog), CStr(), CStr()));
    SaveState();
}

// Before the run starts, cancelling leaves at once. During a run it only asks the unit to stop;
// the wizard stays in state 2 until the unit reports run state 0.
void CCalPressZeroWizard::OnCancel()
{
    if (m_state != 2) {
        Leave();
        return;
    }
    // With no confirmation object, as after a resumed run, the stop is sent without asking.
    if (!m_confirm || m_confirm->ConfirmCancel()) {
        if (m_context.transport)
            m_context.transport->SendStop();
    }
}

// Run state 3 logs, reports and dates the calibration; 4 clears the program without dating
// anything. Neither leaves the wizard, which happens when 0 arrives. Leaving resets m_state, so a
// repeated 0 is ignored.
void CCalPressZeroWizard::OnScriptRunState(uint8_t runState)
{
    if (m_state != 2)
        return;
    switch (runState) {
    case 3: {
        const CStr text = CStr(wformat(CStr(kZeroDone)) % (m_context.calData ? m_context.calData->GetUnitLabel() : CStr()));
        if (m_context.instLog)
            m_context.instLog->LogCalibration(CTimeStamp(), text, 1);
        CUserMessage().Warning(text);
        if (CCalData* cal = m_context.calData) {
            cal->SetDateNow(CCalData::CalDatePressureZero);
            // The Po date changes only when Po was part of this run. Both dates are set before the
            // single save.
            if (m_zeroPo)
                cal->SetDateNow(CCalData::CalDatePoZero);
            cal->SaveOwnFile();
        }
        if (m_context.transport)
            m_context.transport->SendClear();
        DropConfirmCancel();
        break;
    }
    case 4:
        if (m_context.transport)
            m_context.transport->SendClear();
        DropConfirmCancel();
        break;
    case 0: Leave(); break;
    default: break;
    }
}

// --- The running page --------------------------------------------------------------------

CCalPressZeroView::CCalPressZeroView(CMMViewFrame* frame, const plat::Rect& rect, CManualSrc* manual,
                                     CStatusSrc* status, bool showPo)
    : CMMFormView(frame, TemplateId, rect), m_showPo(showPo ? 1 : 0)
{
    ShowControl(104, m_showPo);
    ShowControl(109, m_showPo);
    if (manual)
        CManualSnk::Subscribe(manual);
    if (status)
        CStatusSnk::Subscribe(status);
}

// Ends both subscriptions so that the sources no longer call a view being destroyed.
CCalPressZeroView::~CCalPressZeroView()
{
    CManualSnk::Unsubscribe();
    CStatusSnk::Unsubscribe();
}

CStr CCalPressZeroView::GetControlText(int id) const
{
    plat::Window* w = GetDlgItem(id);
    return w ? CStr(w->GetText()) : CStr();
}

void CCalPressZeroView::SetControl(int id, const CStr& text)
{
    if (plat::Window* w = GetDlgItem(id))
        w->SetText(text.Text());
}

void CCalPressZeroView::ShowControl(int id, bool on)
{
    if (plat::Window* w = GetDlgItem(id))
        w->Show(on);
}

namespace press_zero_texts {
// The unit is fixed to mmHg here and does not follow the configured pressure unit.
CStr Reading(float value, int decimals)
{
    return CStr(ShownNumber(double(value), 'f', decimals).Text() + u" mmHg");
}
} // namespace press_zero_texts

void CCalPressZeroView::OnMasterPressure(float value) { SetControl(101, Reading(value, 3)); }

void CCalPressZeroView::OnPoPressure(float value)
{
    SetControl(109, Reading(value, 3));
    ShowControl(104, m_showPo);
    ShowControl(109, m_showPo);
}

// The two flags act separately: present decides whether label and value are visible, ok whether a
// reading is written. A transducer present but not ok shows its label beside an empty value.
void CCalPressZeroView::Transducer(int label, int value, uint8_t present, uint8_t ok, float reading, int decimals)
{
    SetControl(value, ok ? Reading(reading, decimals) : CStr());
    ShowControl(label, present != 0);
    ShowControl(value, present != 0);
}

// Each lower range gets one more decimal: 4, 5, then 6.
void CCalPressZeroView::On10Torr(uint8_t present, uint8_t ok, float value) { Transducer(102, 103, present, ok, value, 4); }
void CCalPressZeroView::On1Torr(uint8_t present, uint8_t ok, float value) { Transducer(110, 111, present, ok, value, 5); }
void CCalPressZeroView::On100mTorr(uint8_t present, uint8_t ok, float value)
{
    Transducer(106, 107, present, ok, value, 6);
}

// Progress 1 and 2 each have a plain text and a format that takes the step text. Progress 1 with
// an empty step gives text 32769; with a step, format 32768 is filled with it.
CStr CCalPressZeroView::StatusLine(int progress, const CStr& stepText)
{
    if (progress == 1)
        return stepText.IsEmpty() ? CStr(32769) : CStr(wformat(CStr(32768)) % stepText);
    if (progress == 2)
        return stepText.IsEmpty() ? CStr(32771) : CStr(wformat(CStr(32770)) % stepText);
    return CStr();
}

void CCalPressZeroView::RebuildStatusLine()
{
    // Any other progress code leaves the last line standing instead of blanking it.
    if (m_progress != 1 && m_progress != 2)
        return;
    // Drawing is off while the text changes, so the view has to be invalidated afterwards to show
    // it.
    SetRedraw(false);
    SetControl(108, StatusLine(m_progress, m_stepText));
    SetRedraw(true);
    Invalidate();
}

// Step text and progress arrive separately, in either order. Each is stored and the line rebuilt
// from both, so a step arriving before the first progress code appears once that code is 1 or 2.
void CCalPressZeroView::OnStepText(const CStr& text)
{
    m_stepText = text;
    RebuildStatusLine();
}

void CCalPressZeroView::OnProgress(int8_t progress)
{
    m_progress = progress;
    RebuildStatusLine();
}
