/*
 * Carries a service test through two wizard states: the first chooses the sample and checks that
 * its script compiles, the second runs it on the unit and stores what comes back. Both reach the
 * sample through the wizard's CServiceTestSamplesData, so Start can write and release it and Enter
 * can load it again from the port's file. Each state and its page view point at each other without
 * ownership, and each tells the other when it goes. The run page shows the sample's selected
 * reports in one or two areas.
 */
#include "servicetests/CServiceTestAnalysisState.h"

#include <cmath>
#include <cstdlib>

#include "services/CInstLog.h"
#include "services/CProgramSettings.h"
#include "files/CFileSubsystem.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMListBoxBase.h"
#include "forms/CMMStaticField.h"
#include "instrument/wizard/CWizardHeader.h"
#include "instrument/wizard/CWizzardView.h"
#include "foundation/CIniFile.h"
#include "foundation/CTimeStamp.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "scripts/CScrAnlStep.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CScrCommTransport.h"
#include "files/CReportDestSubEditor.h"
#include "samples/CSampleLog.h"
#include "scripts/CScrAnalysisCond.h"
#include "scripts/CScrAnlScript.h"
#include "scripts/CScrAnlStep.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrDataPrompt.h"
#include "instrument/CScrLogMonitor.h"
#include "scripts/CScrRecordingSets.h"
#include "scripts/CScrSample.h"
#include "instrument/CScrScriptBase.h"
#include "scripts/CScrReportOpt.h"
#include "scripts/CScrRpt.h"
#include "scripts/CScrRptView.h"
#include "scripts/CScrSampleInfo.h"
#include "servicetests/CScrWndStatus.h"
#include "servicetests/CServiceTestWizard.h"
#include "servicetests/ScrTemplateFiles.h"

namespace service_test_analysis_state {
constexpr int kTextRunWriteFailed = 2062;
constexpr int kOperatorChars = 41;

// The result points into the sample, so it is valid only while something keeps that sample alive.
// It is null without a sample or without conditions.
CScrAnlScript* StepsOf(const std::shared_ptr<CScrSample>& sample)
{
    return sample && sample->GetConditions() ? &sample->GetConditions()->GetStepList() : nullptr;
}

void ReportWriteFailure(const CFileSpec& file)
{
    CUserMessage().Error(CStr(CStr(kTextRunWriteFailed), CStr(CStr(u" "), file.GetFullPath())));
}
} // namespace service_test_analysis_state

using namespace service_test_analysis_state;

// --- CServiceTestSelectSamplesState -------------------------------------------------------

CStr& CServiceTestSelectSamplesState::OperatorText()
{
    // One text serves all instances: the page's edit field is given its address, and Start copies
    // it into the result.
    static CStr text;
    return text;
}

CServiceTestSelectSamplesState::CServiceTestSelectSamplesState(CServiceTestWizard* wizard)
    : CWizzardState(wizard), m_wizard(wizard), m_sequence(wizard->Sequence())
{
    // The static text outlives the state that filled it, so a new state begins by emptying it.
    OperatorText().Empty();
}

CServiceTestSelectSamplesState::~CServiceTestSelectSamplesState()
{
    // The page may outlive the state; it then has to stop using its back pointer.
    if (m_view)
        m_view->ForgetState();
}

void CServiceTestSelectSamplesState::Enter()
{
    CWizzardState::Enter();
    m_wizard->EnableButton(0, false);
}

void CServiceTestSelectSamplesState::OnButton3() { m_wizard->FollowTransition(3); }

CMMFrameInterface* CServiceTestSelectSamplesState::GetPage(CWizzardView* view)
{
    CMMViewFrame* frame = view ? view->GetFrame() : nullptr;
    if (!frame)
        return nullptr;
    // Kind 2 gets the page with the template list, other kinds the page that shows the port's
    // file.
    const int templateId = m_wizard->GetKind() == 2 ? 1221 : 1130;
    m_view = new CServiceTestSelectSamplesStateView(frame, this, templateId);
    return m_view;
}

// Proposes a result file name from the template, the unit's serial text and the running number.
// Without a template the name is empty.
CFileSpec CServiceTestSelectSamplesState::MakeResultFileName()
{
    CFileSpec name;
    if (!m_templateSample)
        return name;
    const CStr serial = m_wizard->GetUnit() ? m_wizard->GetUnit()->GetSerial() : CStr();
    // The number is tried on a copy, so m_sequence moves only when a name was made. The wizard's
    // own sequence follows later, in Start.
    uint16_t n = m_sequence;
    if (m_templateSample->MakeNewFileName(name, n, serial, NScrTemplateFiles::FolderOf(NScrTemplateFiles::ResultFolder)))
        m_sequence = n;
    return name;
}

// Opens a template and prepares the result name for it. A failed open leaves m_templateSample
// null, and Start then refuses to run kinds 2 and 3.
bool CServiceTestSelectSamplesState::ChooseTemplate(const CFileSpec& file)
{
    m_template = file;
    std::unique_ptr<CScrSample> sample = NScrTemplateFiles::OpenScript(file, m_wizard->GetFamily(), 3);
    m_templateSample = std::shared_ptr<CScrSample>(std::move(sample));
    if (!m_templateSample)
        return false;
    // The template's description 2 becomes the operator text, so choosing another template
    // replaces what was typed.
    if (const CScrSampleInfo* info = m_templateSample->GetScriptInformation())
        OperatorText() = info->GetDescriptionAt(2);
    m_result = MakeResultFileName();
    m_wizard->EnableButton(1, true);
    m_wizard->GetSamples()->SetSamplesLoaded(1);
    return true;
}

// Goes through every check before the run and follows transition 1 only when all have passed; a
// false return leaves the wizard on this page. Kinds 2 and 3 create a result file from the
// template, while other kinds close the open documents and use the script of the port.
bool CServiceTestSelectSamplesState::Start()
{
    CServiceTestSamplesData& samples = *m_wizard->GetSamples();
    const int kind = m_wizard->GetKind();
    if (kind == 2 || kind == 3) {
        if (!m_templateSample)
            return false;
        CFileManager* manager = CFileSubsystem::AppFileManager();
        // ChooseTemplate has normally made the name already; only an empty one is made here.
        if (m_result.IsEmpty())
            m_result = MakeResultFileName();
        auto result = manager ? std::make_shared<CScrSample>(m_wizard->GetFamily(), manager, m_result, 8, 0) : nullptr;
        if (!result || !result->IsOpen()) {
            CUserMessage().FileErrorForSpec(result ? result->GetFileError() : 0, m_result);
            return false;
        }
        if (!result->CopySettingsFrom(m_template, 0))
            CUserMessage().FileErrorForSpec(result->GetFileError(), m_result);
        if (CScrSampleInfo* info = result->GetScriptInformation()) {
            // The result takes the operator's text as description 2, and the description 3 copied
            // from the template is blanked.
            info->SetDescriptionAt(2, OperatorText());
            info->SetDescriptionAt(3, CStr());
        }
        // A result that cannot be written would record into nothing: no run.
        if (!result->WriteTo(CFileSpec())) {
            ReportWriteFailure(m_result);
            return false;
        }
        samples.SetPortSample(0, result);
        // The wizard's number advances only once the result is written, so an attempt that failed
        // earlier uses up no number there.
        m_wizard->Sequence() = m_sequence;
    } else if (!samples.CloseOpenDocuments()) {
        return false;
    }
    std::shared_ptr<CScrSample> script = samples.GetScript();
    if (!script)
        return false;
    // The run opens the sample for itself (as a run holds it).
    if (kind == 2 || kind == 3)
        samples.ReleaseSample(0);
    // The local pointer keeps the sample alive after the release above, so the step list stays
    // valid down to the last write.
    CScrAnlScript* steps = StepsOf(script);
    // A script without steps is refused with a message that names its file.
    if (!steps || steps->GetStepCount() == 0) {
        CMMPostErrorDlg dialog(nullptr, CStr(wformat(CStr(TextNoSteps)) % script->GetFileSpec().GetFileName()), true,
                               false);
        dialog.RunModal();
        return false;
    }
    {
        // A trial compile into a scratch program that is dropped at the end of the block. It finds
        // a script that is too long or has too many sets while the user is still on this page;
        // BuildProgram compiles again for the run itself.
        CScrScriptBase program(CScrAnlMon::ProgramBytes);
        steps->Compile(program);
        if (program.GetOverflow()) {
            CUserMessage().ErrorById(TextOverflow);
            return false;
        }
        if (program.GetTooManySets()) {
            CUserMessage().ErrorById(TextCompileError);
            return false;
        }
    }
    // Enter loads the sample from its file when the port holds none, so the file must be up to
    // date before the transition.
    if (!script->WriteTo(CFileSpec())) {
        ReportWriteFailure(script->GetFileSpec());
        return false;
    }
    m_wizard->FollowTransition(1);
    return true;
}

// --- CServiceTestSelectSamplesStateView ----------------------------------------------------

CServiceTestSelectSamplesStateView::CServiceTestSelectSamplesStateView(CMMViewFrame* frame,
                                                                       CServiceTestSelectSamplesState* state,
                                                                       int templateId)
    : CMMFormView(frame, templateId), m_state(state), m_templateId(templateId)
{
    CServiceTestWizard* wizard = state->GetWizard();
    if (templateId == 1221) {
        auto* combo = new CMMComboBoxField(TemplateCombo);
        AddField(combo);
        AddField(new CMMStaticField(ResultName));
        AddField(new CMMTextEditField(OperatorEdit, &CServiceTestSelectSamplesState::OperatorText(), kOperatorChars));
        AddField(new CMMStaticField(Prefix));
        AddField(new CMMStaticField(Number));
        AddField(new CMMStaticField(ConfirmText));
        // Both branches keep the same order: add the fields, attach them, then fill them and
        // subscribe to their events.
        AttachFields();
        m_templates = NScrTemplateFiles::ListScripts(NScrTemplateFiles::FolderOf(NScrTemplateFiles::TemplateFolder),
                                                     wizard->GetFamily());
        // The entries follow the order of m_templates, because PickTemplate uses the combo's index
        // directly as an index into that vector.
        for (const CFileSpec& f : m_templates)
            combo->AddString(f.GetFileName());
        combo->SubscribeSelChange(this, &CServiceTestSelectSamplesStateView::OnTemplateChanged, TemplateCombo);
        // The template's prefix and number are shown, not entered: texts
        // that read as the result file's name beside them, not greyed fields.
    } else {
        AddField(new CMMStaticField(PortFile));
        auto* choose = new CMMButtonField(ChooseButton);
        AddField(choose);
        auto* dest = new CMMButtonField(ReportDestButton);
        AddField(dest);
        AttachFields();
        choose->SubscribeClick(this, &CServiceTestSelectSamplesStateView::OnChoose, ChooseButton);
        dest->SubscribeClick(this, &CServiceTestSelectSamplesStateView::OnReportDest, ReportDestButton);
        ShowPort();
    }
    UpdateAllFields();
}

CServiceTestSelectSamplesStateView::~CServiceTestSelectSamplesStateView()
{
    // The state keeps a pointer to this page and must drop it now, or its destructor would call
    // ForgetState on a deleted view.
    if (m_state)
        m_state->ForgetView(this);
}

void CServiceTestSelectSamplesStateView::PickTemplate(int index)
{
    // An index of -1, which a combo without a selection gives, is ignored like one past the end.
    if (index < 0 || index >= int(m_templates.size()))
        return;
    if (auto* combo = GetDlgItemAs<plat::ComboBox>(int(TemplateCombo)))
        combo->SetCurSel(index);
    // Remembered even if the template then fails to open, so a repeated event for the same entry
    // does not try it again.
    m_chosen = index;
    if (m_state && m_state->ChooseTemplate(m_templates[size_t(index)]))
        ShowTemplate();
}

int CServiceTestSelectSamplesStateView::OnTemplateChanged(zEvent*)
{
    auto* combo = GetDlgItemAs<plat::ComboBox>(int(TemplateCombo));
    const int index = combo ? combo->GetCurSel() : -1;
    // An event for the entry already chosen is ignored; otherwise ChooseTemplate would overwrite
    // the operator text typed since.
    if (index != m_chosen)
        PickTemplate(index);
    return 1;
}

void CServiceTestSelectSamplesStateView::ShowTemplate()
{
    // The conditional makes a temporary shared pointer, and binding it to the reference keeps it
    // alive until the function ends.
    const std::shared_ptr<CScrSample>& sample = m_state ? m_state->GetTemplateSample() : nullptr;
    const CScrSampleInfo* info = sample ? sample->GetScriptInformation() : nullptr;
    auto set = [this](uint32_t id, const CStr& text) {
        if (plat::Window* w = GetDlgItem(int(id)))
            w->SetText(text.Text());
    };
    if (info) {
        set(Prefix, info->GetShortCode());
        set(Number, CStr(wformat(CStr(u"%d")) % int(info->m_number)));
        set(ConfirmText, info->m_confirm ? CStr(2168) : CStr(u" "));
    }
    if (m_state)
        set(ResultName, m_state->GetResultFile().GetFullPath());
    // ChooseTemplate has replaced the shared operator text, so the edit field is set to match it.
    if (plat::Window* edit = GetDlgItem(int(OperatorEdit)))
        edit->SetText(CServiceTestSelectSamplesState::OperatorText().Text());
}

void CServiceTestSelectSamplesStateView::ShowPort()
{
    if (!m_state)
        return;
    const CFileSpec& file = m_state->GetWizard()->GetSamples()->GetPortFileSpec(0);
    if (plat::Window* w = GetDlgItem(int(PortFile)))
        w->SetText(file.GetFullPath().Text());
    // The start button follows the script: without one loaded in the port, button 1 stays
    // disabled.
    m_state->GetWizard()->EnableButton(1, m_state->GetWizard()->GetSamples()->GetScript() != nullptr);
}

int CServiceTestSelectSamplesStateView::OnChoose(zEvent*)
{
    if (!m_state)
        return 1;
    CServiceTestSamplesData& samples = *m_state->GetWizard()->GetSamples();
    if (samples.ChooseSampleFiles(0, false))
        ShowPort();
    m_state->GetWizard()->OnChildEvent();
    // OnChildEvent has run in between, so the port is shown again as it stands now, even when no
    // file was chosen.
    ShowPort();
    return 1;
}

int CServiceTestSelectSamplesStateView::OnReportDest(zEvent*)
{
    if (!m_state)
        return 1;
    // The dialog edits a copy, which replaces the wizard's destination only when the dialog is
    // confirmed; cancelling changes nothing.
    CReportDest copy(m_state->GetWizard()->GetReportDest());
    CReportDestDlg dialog(this, &copy, true, false);
    if (dialog.RunModal())
        m_state->GetWizard()->GetReportDest() = copy;
    return 1;
}

// --- CServiceTestAnalysisState --------------------------------------------------------------

CServiceTestAnalysisState::CServiceTestAnalysisState(CServiceTestWizard* wizard)
    : CScrAnlMon(wizard, wizard->GetTransport(), wizard->GetSamples(),
                 wizard->GetUnit() ? wizard->GetUnit()->GetDisplayName() : CStr()),
      m_wizard(wizard), m_header(wizard->GetHeader()), m_kind(wizard->GetKind())
{
    SetScriptFamily(wizard->GetFamily());
}

CServiceTestAnalysisState::~CServiceTestAnalysisState()
{
    if (m_view)
        m_view->ForgetState();
    // Covers a state destroyed without Leave. After a Leave it only sets the same nulls again.
    DetachSample();
}

std::shared_ptr<CScrSample> CServiceTestAnalysisState::GetSample() const { return m_wizard->GetSamples()->GetScript(); }

void CServiceTestAnalysisState::LogText(int textId)
{
    std::shared_ptr<CScrSample> sample = GetSample();
    if (!sample)
        return;
    const CStr text(wformat(CStr(textId)) % sample->GetFileSpec().GetFullPath());
    // One time stamp serves both logs, so the sample's entry and the instrument's entry agree.
    const CTimeStamp now;
    if (auto log = sample->GetSampleLog())
        log->AddEntry(now, text);
    if (m_wizard->GetLog())
        m_wizard->GetLog()->LogAnalysis(now, text);
}

void CServiceTestAnalysisState::AttachSample(CScrSample& sample)
{
    CScrRecordingSets& sets = sample.GetConditions()->GetStepList().GetRecordingSets();
    // Tells the data how many channels a recording set has, with 0 for an unknown set. The lambda
    // refers to the sets inside the sample's step list, so it must not be called once that sample
    // is gone.
    sample.GetScriptData()->SetChannelCountSource([&sets](uint16_t set) {
        const CScrRecordingSet* known = sets.GetAt(set);
        return known ? int(known->GetChannels().size()) : 0;
    });
    if (CScrCommTransport* transport = m_wizard->GetTransport())
        if (CScrLogMonitor* log = transport->GetRunLog()) {
            // The run log borrows the step list as a plain pointer; DetachSample has to take it
            // back before the sample goes.
            log->SetStepList(&sample.GetConditions()->GetStepList());
            log->SetPortLog(0, sample.GetSampleLog());
        }
}

void CServiceTestAnalysisState::DetachSample()
{
    // The strip keeps no step list of a sample that may go.
    if (CScrWndStatus* strip = m_wizard ? m_wizard->GetStatusStrip() : nullptr)
        strip->SetStatus(strip->GetLine(0).value, nullptr);
    if (CScrCommTransport* transport = m_wizard ? m_wizard->GetTransport() : nullptr)
        if (CScrLogMonitor* log = transport->GetRunLog()) {
            // Undoes AttachSample with an empty log pointer and a null step list. The strip above
            // keeps its text, so the sample's name stays on show.
            log->SetPortLog(0, std::weak_ptr<CSampleLog>());
            log->SetStepList(nullptr);
        }
}

void CServiceTestAnalysisState::Enter()
{

    // Cleared at every entry, so a second run does not inherit the end, the stop or the stop
    // position of the first.
    m_finished = 0;
    m_stopped = 0;
    m_stopWhere.Empty();
    CServiceTestSamplesData& samples = *m_wizard->GetSamples();
    // Start has released the sample for kinds 2 and 3, so it is loaded again here from the port's
    // file. If there is still no sample, the state leaves by transition 3 and nothing is sent to
    // the unit.
    if (!samples.GetScript() && !samples.GetPortFileSpec(0).IsEmpty())
        samples.LoadScript(samples.GetPortFileSpec(0), 5);
    std::shared_ptr<CScrSample> sample = samples.GetScript();
    if (!sample) {
        m_wizard->FollowTransition(3);
        return;
    }
    LogText(TextStarted);
    // The log, the channel counts and the strip are connected before the base class starts the
    // run, so that its first replies find them in place.
    AttachSample(*sample);
    if (CScrWndStatus* strip = m_wizard->GetStatusStrip())
        strip->SetStatus(sample->GetFileSpec().GetCompactPath(CompactPathChars), StepsOf(sample));
    m_wizard->SaveWizard();
    SetHeader(m_header);
    // The run: compiles, sends the program, follows the unit.
    m_wizard->HoldRestart(true);
    CScrAnlMon::Enter();
    sample->SetStatus(CSampleBase::StatusUnderAnalysis);
    // The status is written at once, so the file itself shows that a run was begun. A failed write
    // is reported and the run continues.
    if (!sample->WriteTo(CFileSpec()))
        ReportWriteFailure(sample->GetFileSpec());
    m_wizard->UpdateButtons(CServiceTestWizard::StateRun);
}

void CServiceTestAnalysisState::Leave()
{
    // SetHeader gave the header the address of this state's m_answers, so the header must drop its
    // handler before the state goes.
    if (m_header) {
        m_header->ResetPrompt();
        m_header->ClearPromptHandler();
    }
    DetachSample();
    CWizzardState::Leave();
    m_wizard->SaveWizard();
}

// Takes up a run that is already on the unit. It returns 0 when there is no transport, the script
// state is 0, the sample cannot be loaded or the base class cannot resume. Unlike Enter, it writes
// no start entry and leaves the sample's status and file alone.
int CServiceTestAnalysisState::Resume()
{
    if (!m_wizard->GetTransport() || m_wizard->GetTransport()->GetScriptState() == 0)
        return 0;
    CServiceTestSamplesData& samples = *m_wizard->GetSamples();
    samples.LoadScript(samples.GetPortFileSpec(0), 5);
    std::shared_ptr<CScrSample> sample = samples.GetScript();
    if (!sample || !CScrAnlMon::Resume())
        return 0;
    // Attached only after the base class has resumed, so a failed attempt leaves no pointers into
    // the sample behind.
    AttachSample(*sample);
    if (CScrWndStatus* strip = m_wizard->GetStatusStrip())
        strip->SetStatus(sample->GetFileSpec().GetCompactPath(CompactPathChars), StepsOf(sample));
    return 1;
}

// A null header only clears the pointer; the methods here that use m_header test it first, so the
// state can go on without one.
void CServiceTestAnalysisState::SetHeader(CWizardHeader* header)
{
    m_header = header;
    if (!m_header)
        return;
    m_header->ShowStandardPrompt(&m_answers, m_wizard->GetSamples());
    m_header->EnableButton500(true);
    m_header->EnableButton501(true);
    m_header->EnableButton502(true);
}

CStr CServiceTestAnalysisState::GetPromptTitle() { return m_wizard->GetUnit() ? m_wizard->GetUnit()->GetDisplayName() : CStr(); }

// Looks the text up in the step the unit is on now. A step number outside the list gives an empty
// text.
CStr CServiceTestAnalysisState::GetWaitPromptText(uint8_t byte, uint16_t)
{
    CScrAnlScript* steps = StepsOf(GetSample());
    const uint16_t step = GetCurrentStep();
    const CScrAnlStep* s = steps ? steps->GetStep(step) : nullptr;
    return s ? s->GetEventText(byte) : CStr();
}

CStr CServiceTestAnalysisState::GetDataPromptText(uint16_t step, uint16_t parameter)
{
    CScrAnlScript* steps = StepsOf(GetSample());
    const CScrAnlStep* s = steps ? steps->GetStep(step) : nullptr;
    return s ? s->GetDataPromptText(parameter) : CStr();
}

CMMFormDialog* CServiceTestAnalysisState::CreateDataPrompt(CScrAnlMonCtrl& control, uint16_t step, uint16_t,
                                                           const CStr& title)
{
    std::shared_ptr<CScrSample> sample = GetSample();
    CScrAnlScript* steps = StepsOf(sample);
    CScrAnlStep* s = steps ? steps->GetStep(step) : nullptr;
    if (!s)
        return nullptr;
    // The prompt gets the address of the control's own answers together with a share in the
    // sample.
    SScrDataPromptParams params;
    params.title = title;
    params.answers = &control.GetAnswers();
    params.sample = sample;
    std::shared_ptr<CScrDataPrompt> prompt = s->CreateDataPrompt(params);
    return prompt ? prompt->GetWindow() : nullptr;
}

void CServiceTestAnalysisState::BuildProgram(CScrScriptBase& program)
{
    // Compiles afresh, as the trial program in Start was thrown away. Without a step list the
    // program is left as it came.
    if (CScrAnlScript* steps = StepsOf(GetSample()))
        steps->Compile(program);
}

uint16_t CServiceTestAnalysisState::GetProgramStepCount()
{
    CScrAnlScript* steps = StepsOf(GetSample());
    return steps ? steps->GetStepCount() : 0;
}

void CServiceTestAnalysisState::OnRunStarted()
{
    std::shared_ptr<CScrSample> sample = GetSample();
    if (!sample)
        return;
    // The start time is taken when the unit reports its start, which can be later than the entry
    // made in Enter.
    sample->GetScriptData()->SetStartTime(CTimeStamp());
    if (const auto& unit = m_wizard->GetUnit())
        sample->GetScriptData()->SetInstrumentText(
            CStr(wformat(CStr(TextUnit)) % int(unit->GetUnitNumber()) % unit->GetSerial()));
    m_wizard->GetSamples()->SetPortState(0, 1);
    if (m_header) {
        m_header->EnableButton500(true);
        m_header->EnableButton501(true);
        m_header->EnableButton502(false);
    }
}

// Only sets the time in the sample; OnRunFinished writes it to the file with the final status.
void CServiceTestAnalysisState::OnRecordingEnding()
{
    if (std::shared_ptr<CScrSample> sample = GetSample())
        sample->GetScriptData()->SetEndTime(CTimeStamp());
}

void CServiceTestAnalysisState::StoreDataBlock(const CScrReply& reply, uint16_t)
{

    // The reply's bytes are added as one record; a block that arrives when no sample is loaded is
    // dropped.
    if (std::shared_ptr<CScrSample> sample = GetSample())
        sample->GetScriptData()->AddDataRecord(reply.data.get(), reply.length);
}

// Closes the run in a fixed order: log the end, detach the sample, close the report views, write
// the final status, then make the reports from the written file. The reports would lack the final
// status if they came before the write.
void CServiceTestAnalysisState::OnRunFinished()
{
    m_finished = 1;
    m_wizard->HoldRestart(false);
    LogText(TextFinished);
    // Keeps the sample alive for the final write after the strip and the run log have let go of
    // it.
    std::shared_ptr<CScrSample> sample = GetSample();
    DetachSample();
    // ShowReport hands the sample to each report view, so the views are closed before the sample
    // is released and loaded again below.
    if (m_view)
        m_view->CloseReports();
    // The user can go on by hand after these kinds, so buttons 0 and 1 appear; kind 3 continues
    // without them.
    if (m_kind != 3) {
        m_wizard->ShowButton(0, true);
        m_wizard->ShowButton(1, true);
        m_wizard->SetButtonCaption(1, CStr(CServiceTestWizard::TextNextCaption));
        m_wizard->UpdateButtons(CServiceTestWizard::StateRun);
    }
    CFileSpec file;
    if (sample) {
        // Copied now because the name is needed again after the port's sample has been released.
        file = sample->GetFileSpec();
        // PromptAction0 sets m_stopped, which is what separates a stopped run from a complete one
        // here.
        sample->SetStatus(m_stopped ? CSampleBase::StatusStopped : CSampleBase::StatusComplete);
        if (!sample->WriteTo(CFileSpec()))
            ReportWriteFailure(file);
    }
    m_wizard->GetSamples()->SetPortState(0, 5);
    // Kind 3 ends here: its wizard is told to go on by itself, and the reports and the save below
    // are left out.
    if (m_kind == 3) {
        if (auto* sched = dynamic_cast<CSchedDiagWizard*>(m_wizard))
            sched->EnterSoon();
        return;
    }
    if (sample && m_wizard->GetReportDest().GetOption1() != 0) {
        // The reports are made from the file as written.
        m_wizard->GetSamples()->ReleaseSample(0);
        GenerateReportsForFile(file, &m_wizard->GetReportDest(), false);
        // The port was emptied for the reports, so the sample is loaded again for the page and for
        // later steps.
        m_wizard->GetSamples()->LoadScript(file, 3);
    }
    m_wizard->SaveWizard();
}

void CServiceTestAnalysisState::OnButton0()
{
    // Ignored during a run, since the lines below would clear the data still being recorded.
    if (!IsFinished())
        return;
    if (std::shared_ptr<CScrSample> sample = GetSample()) {
        // Goes back with an emptied sample: the data is reset and the status set to no data. If
        // that cannot be written, the wizard stays here.
        sample->GetScriptData()->SetDefaults();
        sample->SetStatus(CSampleBase::StatusNoData);
        if (!sample->WriteTo(CFileSpec())) {
            ReportWriteFailure(sample->GetFileSpec());
            return;
        }
    }
    m_wizard->FollowTransition(0);
}

void CServiceTestAnalysisState::OnButton1()
{
    if (m_view)
        m_view->CloseReports();
    m_wizard->FollowTransition(1);
}

void CServiceTestAnalysisState::OnButton2()
{
    if (!m_header)
        return;
    // The three header buttons are off while the question is open, so they cannot start another
    // request over it.
    m_header->EnableButton500(false);
    m_header->EnableButton501(false);
    m_header->EnableButton502(false);
    // Where the test stands as the question opens is where OK stops it.
    const CScrWndStatus* strip = m_wizard->GetStatusStrip();
    m_stopWhere = strip ? strip->StepText() : CStr();
    // The header fills the question in with its unit's name; the run stops
    // only when the prompt is answered.
    m_header->OpenPrompt(0, TextStopQuestion);
}

void CServiceTestAnalysisState::OnButton3()
{
    if (m_view)
        m_view->CloseReports();
    m_wizard->FollowTransition(3);
}

// Carries out the stop once the question has been confirmed. The stop position comes from
// OnButton2, so steps that passed while the question was open do not change the note.
void CServiceTestAnalysisState::PromptAction0()
{
    if (m_header) {
        m_header->EnableButton500(false);
        m_header->EnableButton501(false);
        m_header->EnableButton502(false);
    }
    // The run stops with the rows it held when the question opened; its log
    // says where (the step and the pass of its repeated block).
    m_stopped = 1;
    if (std::shared_ptr<CScrSample> sample = GetSample()) {
        const CStr text = CScrSample::StopNote(m_stopWhere);
        const CTimeStamp now;
        if (auto log = sample->GetSampleLog())
            log->AddEntry(now, text);
        if (m_wizard->GetLog())
            m_wizard->GetLog()->LogAnalysis(now, text);
    }
    // The message goes out after m_stopped is set, so the end of run that follows is filed as
    // stopped and not as complete.
    if (CScrCommTransport* t = m_wizard->GetTransport())
        t->SendMessage(9, nullptr, 0);
    m_wizard->GetSamples()->ClearStopFlag();
}

// True only while a question of kind 0 or 3 is open in the header and the run has neither stopped
// nor finished. No dialog, or one of another type, makes the cast give null and counts as not
// held.
bool CServiceTestAnalysisState::IsRunHeld() const
{
    if (m_stopped || m_finished || !m_header)
        return false;
    const auto* question = dynamic_cast<const CAnalysisStatePromptBase*>(m_header->GetPromptDialog());
    return question && (question->GetKind() == 0 || question->GetKind() == 3);
}

// Leaves only button 502 usable, the reverse of what OnRunStarted sets; PromptAction2 turns it
// round again.
void CServiceTestAnalysisState::PromptAction1()
{
    if (m_header) {
        m_header->EnableButton500(false);
        m_header->EnableButton501(false);
        m_header->EnableButton502(true);
    }
    if (CScrCommTransport* t = m_wizard->GetTransport())
        t->SendMessage(7, nullptr, 0);
}

void CServiceTestAnalysisState::PromptAction2()
{
    if (m_header) {
        m_header->EnableButton500(true);
        m_header->EnableButton501(true);
        m_header->EnableButton502(false);
    }
    if (CScrCommTransport* t = m_wizard->GetTransport())
        t->SendMessage(8, nullptr, 0);
}

void CServiceTestAnalysisState::PromptAction3()
{
    if (CScrCommTransport* t = m_wizard->GetTransport())
        t->SendMessage(6, nullptr, 0);
}

CMMFrameInterface* CServiceTestAnalysisState::GetPage(CWizzardView* view)
{
    CMMViewFrame* frame = view ? view->GetFrame() : nullptr;
    if (!frame)
        return nullptr;
    m_view = new CServiceTestAnalysisStateView(frame, this);
    return m_view;
}

// --- CScrResultBody and the run page --------------------------------------------------------

void CScrResultBody::Close()
{
    // Either view may be missing, so Close can be called again on an empty body. Each item view is
    // closed before its owner is released.
    if (upper)
        upper->CloseItemView();
    if (lower)
        lower->CloseItemView();
    upper.reset();
    lower.reset();
}

double CServiceTestAnalysisStateView::ReadBodyPosition()
{
    CStr text;
    CProgramSettings::Get().GetProgramProfile().GetString(CStr(u"private"), CStr(u"BodyPos"), text, 32, CStr(u"0.5"));
    const std::string narrow = text.ToUtf8();
    char* end = nullptr;
    double p = std::strtod(narrow.c_str(), &end);
    // Text without a leading number, such as "abc", gives 0.5, and so do "nan" and "inf". They are
    // caught before the clamp, because comparisons with a NaN are false and a range test could let
    // it through.
    if (end == narrow.c_str() || !std::isfinite(p))
        p = 0.5;
    return ClampBody(p);
}

CServiceTestAnalysisStateView::CServiceTestAnalysisStateView(CMMViewFrame* frame, CServiceTestAnalysisState* state)
    : CMMFormView(frame, TemplateId), m_state(state)
{
    // Read before any report is shown, since ShowReport ends in Layout, which divides the page by
    // it.
    m_body_position = ReadBodyPosition();
    m_reportCombo = new CMMComboBoxField(ReportCombo);
    AddField(m_reportCombo);
    m_upperList = new CMMListBoxField(UpperList);
    AddField(m_upperList);
    m_lowerList = new CMMListBoxField(LowerList);
    AddField(m_lowerList);
    AttachFields();
    m_reportCombo->SubscribeSelChange(this, &CServiceTestAnalysisStateView::OnReportChanged, ReportCombo);
    m_upperList->SubscribeSelChange(this, &CServiceTestAnalysisStateView::OnUpperChanged, UpperList);
    m_lowerList->SubscribeSelChange(this, &CServiceTestAnalysisStateView::OnLowerChanged, LowerList);
    std::shared_ptr<CScrSample> sample = state ? state->GetSample() : nullptr;
    if (sample && sample->GetReportOptions()) {
        CScrRptList& list = sample->GetReportOptions()->GetList();
        // m_reports translates a combo entry into an index in the sample's full list. With reports
        // 0, 2 and 5 selected, entry 1 leads to report 2.
        for (uint16_t i = 0; i < list.GetCount(); ++i)
            if (CScrRpt* report = list.GetAt(i); report && report->IsSelected()) {
                m_reports.push_back(i);
                m_reportCombo->AddString(report->GetName());
            }
    }
    if (!m_reports.empty()) {
        m_reportCombo->SetCurSel(0, true);
        ShowReport(0);
    }
}

CServiceTestAnalysisStateView::~CServiceTestAnalysisStateView()
{
    // The report views were created with this page as their parent, so they are closed while it
    // still exists.
    m_body.Close();
    if (m_state)
        m_state->ForgetView(this);
}

// Rebuilds the page for one combo entry: an upper view, and a lower one when the report has at
// least two items.
void CServiceTestAnalysisStateView::ShowReport(int entry)
{
    // The old views go first, even if the new entry proves unusable; an entry of -1 therefore
    // leaves the page empty.
    m_body.Close();
    m_entries = 0;
    std::shared_ptr<CScrSample> sample = m_state ? m_state->GetSample() : nullptr;
    if (!sample || entry < 0 || entry >= int(m_reports.size()))
        return;
    CScrRpt* report = sample->GetReportOptions()->GetList().GetAt(m_reports[size_t(entry)]);
    if (!report)
        return;
    // This pointer leads into the sample, which is passed to the views along with it.
    const CScrRecordingSets* sets = &sample->GetConditions()->GetStepList().GetRecordingSets();
    plat::Window* upperArea = GetDlgItem(int(UpperArea));
    plat::Window* lowerArea = GetDlgItem(int(LowerArea));
    m_body.upper = report->CreateView(this, upperArea ? upperArea->GetRect() : plat::Rect{}, sets,
                                      sample->GetScriptData(), sample);
    // A report without an item list hides the upper list and its label. m_entries then stays 0,
    // and Layout gives the upper area the whole height.
    const bool list = m_body.upper && m_body.upper->HasItemList();
    for (uint32_t id : {uint32_t(UpperList), uint32_t(UpperLabel)})
        if (plat::Window* w = GetDlgItem(int(id))) {
            w->Show(list);
            w->Enable(list);
        }
    if (list) {
        m_entries = m_body.upper->FillItemList(*m_upperList, 0);
        m_body.upper->ShowItem(*m_upperList, upperArea);
    }
    const bool two = m_entries >= 2;
    if (two) {
        // A second view of the same report, so that two of its items can be seen together. Its
        // list is filled with 1 where the upper one got 0.
        m_body.lower = report->CreateView(this, lowerArea ? lowerArea->GetRect() : plat::Rect{}, sets,
                                          sample->GetScriptData(), sample);
        if (m_body.lower) {
            m_body.lower->FillItemList(*m_lowerList, 1);
            m_body.lower->ShowItem(*m_lowerList, lowerArea);
        }
    }
    for (uint32_t id : {uint32_t(LowerList), uint32_t(LowerLabel), uint32_t(LowerArea)})
        if (plat::Window* w = GetDlgItem(int(id)))
            w->Show(two);
    // Comes last, because it depends on m_entries and resizes whichever views now exist.
    Layout();
}

void CServiceTestAnalysisStateView::Layout()
{
    const plat::Rect client = GetClientRect();
    const int w = client.Width(), h = client.Height() - 60;
    const double p = m_body_position;
    plat::Window* upper = GetDlgItem(int(UpperArea));
    plat::Window* lower = GetDlgItem(int(LowerArea));
    // One area takes all the height; a lower area left from an earlier report is not moved, as
    // ShowReport has hidden it.
    if (m_entries < 2) {
        if (upper)
            upper->Move(plat::Rect::FromSize(15, 35, w - 30, h));
    } else {
        // With a client height of 574, h is 514. At position 0.5 the upper area runs from 35 to
        // 285 and the lower from 300 to 550, which leaves a gap of 15 between them.
        if (upper)
            upper->Move(plat::Rect::FromSize(15, 35, w - 30, int(p * (h - 14))));
        if (lower)
            lower->Move(plat::Rect::FromSize(15, int(p * (h - 14)) + 50, w - 30, int((1 - p) * (h - 14))));
    }
    // Resized last, once the areas that show them have their new places.
    if (m_body.upper)
        m_body.upper->ResizeItemView();
    if (m_body.lower)
        m_body.lower->ResizeItemView();
}

int CServiceTestAnalysisStateView::OnReportChanged(zEvent*)
{
    ShowReport(m_reportCombo->GetCurSel());
    return 1;
}

int CServiceTestAnalysisStateView::OnUpperChanged(zEvent*)
{
    if (m_body.upper)
        m_body.upper->ShowItem(*m_upperList, GetDlgItem(int(UpperArea)));
    // The item just shown may need a new size, so the page is laid out again after each change of
    // selection.
    Layout();
    return 1;
}

int CServiceTestAnalysisStateView::OnLowerChanged(zEvent*)
{
    if (m_body.lower)
        m_body.lower->ShowItem(*m_lowerList, GetDlgItem(int(LowerArea)));
    Layout();
    return 1;
}
