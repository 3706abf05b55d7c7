/*
 * Runs service test scripts through a small state machine: idle, choosing the script, running it.
 * The wizard owns a one-port sample list, a report destination and, except for kind 3, a record in
 * the unit's file; the record calls back into the wizard to read and write its body. Construction
 * reads that record, so a run that was going on is the current state before Resume is called. The
 * scheduled wizard replaces the choice page by a state that takes scripts from a queue, asking the
 * operator where needed. The busy mark and the restart registration follow these steps.
 */
#include "servicetests/CServiceTestWizard.h"

#include <cerrno>

#include "services/CInstLog.h"
#include "services/RestartRegistration.h"
#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "files/CFileTypeData.h"
#include "files/FileSelectorSettings.h"
#include "instrument/wizard/CWizardHeader.h"
#include "instrument/wizard/CWizzardView.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/CLogger.h"
#include "foundation/Format.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CScrCommTransport.h"
#include "platform/window/ModalCancel.h"
#include "scripts/CScrSample.h"
#include "scripts/CScrSampleInfo.h"
#include "servicetests/CServiceTestAnalysisState.h"
#include "servicetests/ScrTemplateFiles.h"

namespace service_test_wizard {
constexpr int kTextWizardMissingFile = 1407;
constexpr int kTextWizardCannotOpen = 1397;
constexpr int kTextWizardWriteFailed = 2062;
constexpr int kServiceFolder = 3, kOpenSelector = 3;
} // namespace service_test_wizard

using namespace service_test_wizard;

// --- CServiceTestSamplesData -----------------------------------------------------------

CServiceTestSamplesData::CServiceTestSamplesData(uint32_t family)
    : CAnalysisSamplesData(1, 0u, 0xFFFFFFFFu), m_family(family)
{
}

// Also clears the stop flag, so code that must honour a stop has to ask IsStopped before it calls
// this.
void CServiceTestSamplesData::SetDefaults()
{
    m_stop = 0;
    CAnalysisSamplesData::SetDefaults();
}

// The cast gives null for an empty port as well as for a sample of another type, so callers need
// only one test.
std::shared_ptr<CScrSample> CServiceTestSamplesData::GetScript() const
{
    return std::dynamic_pointer_cast<CScrSample>(GetSampleAt(0).lock());
}

// The port is set only once the new sample is open; on each failure it keeps what it held before.
bool CServiceTestSamplesData::LoadScript(const CFileSpec& file, int openMode)
{
    // The same path counts as loaded already, whatever openMode asks for. A caller that wants the
    // file opened afresh must release the port first.
    if (GetScript() && GetScript()->GetFileSpec().GetFullPath() == file.GetFullPath())
        return true;
    if (file.IsEmpty())
        return false;
    if (!file.FileExists()) {
        CUserMessage().Error(CStr(wformat(CStr(kTextWizardMissingFile)) % file.GetFullPath()));
        return false;
    }
    CFileManager* manager = CFileSubsystem::AppFileManager();
    auto sample = manager ? std::make_shared<CScrSample>(m_family, manager, file, openMode, 0) : nullptr;
    if (!sample || !sample->IsOpen()) {
        CUserMessage().Warning(CStr(wformat(CStr(kTextWizardCannotOpen)) % file.GetFullPath()));
        return false;
    }
    SetPortSample(0, sample);
    return true;
}

// Lets the operator pick or name a script, creates the file if it does not exist yet, then loads
// it through LoadScript. The port is released only after the last point at which the operator can
// cancel or a window can refuse to close.
bool CServiceTestSamplesData::ChooseSampleFiles(uint32_t firstPort, bool /*allowSeveral*/)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    CFileManager* manager = CFileSubsystem::AppFileManager();
    if (!files || !manager || !IsActivePort(firstPort))
        return false;
    const CStr pattern = CScrSample::SamplePattern(m_family);
    CFileSpec proposed(CFileSubsystem::GetDirectoryInfo(kServiceFolder).GetBrowseFolder());
    // The pattern stands in as the file name, so the selector starts in the service folder with
    // the family's files proposed.
    proposed.SetFileName(pattern);
    FileSelectorSettings settings = GetFileSelectorSettings(kOpenSelector);
    settings.title = CStr(TextChooseTitle);
    settings.showDestinationDialog = 0;
    settings.multiSelect = 0;
    // A name without a file must get through the selector, because it is turned into a new script
    // below.
    settings.mustExist = 0;
    CFileSelector selector(settings, proposed.GetFullPath(), files->FindDirectoryInfo(kServiceFolder), 0);
    selector.AddFileType(CFileTypeData::FindByFile(pattern).code);
    if (!selector.Run())
        return false;
    const CFileSpec file(selector.GetFirstSelectedFile());
    if (file.IsEmpty() || !CheckNotUsedByOtherPort(firstPort, file))
        return false;
    // A window that has the file open must close first; if it refuses, the choice is dropped and
    // the port keeps its sample.
    if (CContainer* window = Services().findContainer ? Services().findContainer(file) : nullptr)
        if (!Services().close(window))
            return false;
    // Without this, choosing the file that is already in port 0 would make LoadScript return early
    // with the old sample.
    ReleaseSample(firstPort);
    if (!file.FileExists()) {
        const uint64_t errorsBefore = CUserMessage::ErrorsReported();
        // Cleared so that an error number left by an earlier call is not reported for this write;
        // if the write fails without setting one, EIO is reported.
        errno = 0;
        auto made = std::make_shared<CScrSample>(m_family, manager, file, 8, 0);
        if (!made->IsOpen() || !made->WriteTo(CFileSpec())) {
            CUserMessage().WriteFailed(file.GetFullPath(), errno ? errno : EIO, errorsBefore);
            return false;
        }
    }
    return LoadScript(file);
}

// --- CServiceTestWizardRecord ----------------------------------------------------------

CServiceTestWizardRecord::CServiceTestWizardRecord(CServiceTestWizard* wizard, Hub* hub, const CFileSpec& file,
                                                   uint16_t subsetId)
    : CCoordSubset(hub, file, 4, 0), m_wizard(wizard), m_subsetId(subsetId)
{
}

uint32_t CServiceTestWizardRecord::GetStreamSize() const { return m_wizard->RecordSize() + 1; }

bool CServiceTestWizardRecord::ReadBody(std::istream& in) { return m_wizard->ReadRecord(in, GetStoredVersion()); }

bool CServiceTestWizardRecord::WriteBody(std::ostream& out) const { return m_wizard->WriteRecord(out); }

// --- CServiceTestWizard --------------------------------------------------------------------

uint16_t CServiceTestWizard::SubsetIdOf(int kind)
{
    switch (kind) {
    case 1: return 1049;
    case 2: return 1058;
    case 3: return 1059;
    default: return 1055;
    }
}

CServiceTestWizard::CServiceTestWizard(int kind, std::shared_ptr<CInstConfigBase> unit, CScrCommTransport* transport,
                                       std::shared_ptr<CInstLog> log, bool reset)
    : m_kind(kind), m_unit(std::move(unit)), m_transport(transport), m_log(std::move(log)),
      m_dest(0, CFileSpec(), 1)
{
    // User and scheduled diagnostics start with the result folder as their report destination; the
    // other kinds keep the empty one.
    if (kind == 2 || kind == 3)
        m_dest.SetFileSpec(CFileSpec(NScrTemplateFiles::FolderOf(NScrTemplateFiles::ResultFolder)));
    // Each entry is state, event, next state. In the scheduled table event 2 in state 1 leads back
    // to state 1, which skips a script and takes the next, while event 3 ends at idle from both
    // states.
    if (kind == 3) {
        AddTransition(0, 1, 1);
        AddTransition(1, 1, 2);
        AddTransition(1, 3, 0);
        AddTransition(1, 2, 1);
        AddTransition(2, 3, 0);
        AddTransition(2, 2, 0);
        AddTransition(2, 0, 1);
    } else {
        // Here the events match the button numbers: in state 2, event 0 (run again) enters state 2
        // anew, 1 and 2 go back to the choice, and 3 closes to idle.
        AddTransition(0, 0, 1);
        AddTransition(1, 3, 0);
        AddTransition(1, 1, 2);
        AddTransition(2, 1, 1);
        AddTransition(2, 2, 1);
        AddTransition(2, 0, 2);
        AddTransition(2, 3, 0);
    }
    // The sample list must exist before the record is read, since ReadRecord fills it.
    m_samples = std::make_shared<CServiceTestSamplesData>(GetFamily());
    m_samples->SetDefaults();
    CFileManager* manager = CFileSubsystem::AppFileManager();
    // Kind 3 gets no record, so nothing of a scheduled run is stored or read back.
    if (m_unit && manager && kind != 3)
        m_record = std::make_unique<CServiceTestWizardRecord>(this, manager, m_unit->GetSstFile(), SubsetIdOf(kind));
    ChangeState(nullptr, StateIdle, false);
    if (reset)
        ResetWizard();
}

CServiceTestWizard::~CServiceTestWizard()
{
    // The states go first: they refer to the wizard's parts.
    ChangeState(nullptr, StateNone, false);
    if (m_restartHeld)
        ReleaseRestartRegistration();
    // The record holds a plain pointer to this wizard, so it goes while the sample list and the
    // destination it writes are still there.
    m_record.reset();
}

// Not virtual: the wizards of all kinds work with family 0.
uint32_t CServiceTestWizard::GetFamily() const { return 0; }

void CServiceTestWizard::ResetWizard()
{
    if (m_record) {
        // The stored record: a run that was going on when the program
        // stopped comes back as state 2 (ReadRecord), then it is written.
        m_record->AttachAndRead();
        if (m_record->IsOpen())
            m_record->WriteTo(CFileSpec());
    }
    // A run that was going on when the program stopped goes on: it holds the
    // restart again.
    HoldRestart(IsRunning());
    // Until here SaveWizard returned without writing, so nothing that happened during the read
    // could overwrite the stored record through it.
    m_saveSuppressed = 0;
    SaveWizard();
}

// Must count what WriteRecord writes: samples, destination, 4 bytes for the two 16-bit values
// (sequence and state id), and the run state's own data only in state 2.
uint32_t CServiceTestWizard::RecordSize()
{
    uint32_t size = m_samples->GetStreamSize() + m_dest.GetStreamSize() + 4;
    if (GetCurrentStateId() == StateRun && GetCurrentState())
        size += uint32_t(GetCurrentState()->GetStreamSize());
    return size;
}

bool CServiceTestWizard::ReadRecord(std::istream& in, uint8_t version)
{
    if (version < 3)
        return true; // older records: nothing more; the defaults stay
    if (!m_samples->Read(in) || !m_dest.Read(in))
        return false;
    m_sequence = NBinary::Get<uint16_t>(in);
    const int16_t id = NBinary::Get<int16_t>(in);
    if (!in)
        return false;
    // Only a run is restored, and only while the transport still reports a script. Otherwise the
    // run's data stays unread, the wizard remains idle and the read still counts as good.
    if (id == StateRun && m_transport && m_transport->GetScriptState() != 0) {
        CWizzardState* run = CreateState(StateRun);
        ChangeState(run, StateRun, false);
        if (run)
            run->Load(in);
    }
    return bool(in);
}

bool CServiceTestWizard::WriteRecord(std::ostream& out)
{
    m_samples->Write(out);
    m_dest.Write(out);
    NBinary::Put<uint16_t>(out, m_sequence);
    // The "none" state (-1) is stored as 0. State 1 is stored as 1, but ReadRecord restores
    // nothing for it, so a choice page comes back as idle.
    const int16_t id = GetCurrentStateId() < 0 ? int16_t(0) : GetCurrentStateId();
    NBinary::Put<int16_t>(out, id > StateRun ? int16_t(0) : id);
    if (id == StateRun && GetCurrentState())
        GetCurrentState()->Save(out);
    return bool(out);
}

// True also means that there was nothing to write: saving suppressed, no record, or a record that
// is not open. Only a failed write gives false, even when the message is left out.
bool CServiceTestWizard::SaveWizard()
{
    if (m_saveSuppressed || !m_record || !m_record->IsOpen())
        return true;
    if (m_record->WriteTo(CFileSpec()))
        return true;
    // A record that cannot be written would not resume the run: say so
    // (unless it is a disk told full already).
    const CStr path = m_record->GetFileSpec().GetFullPath();
    if (!CLogger::Get().IsFullDiskToldBefore(m_record->GetFileError(), path.ToUtf8()))
        CUserMessage().Error(CStr(CStr(kTextWizardWriteFailed), CStr(CStr(u" "), path)));
    return false;
}

void CServiceTestWizard::OnButton(int index)
{
    // Closing empties the sample list and stores that before the base class handles the button.
    if (index == 3) {
        m_samples->SetDefaults();
        SaveWizard();
    }
    CWizzardHandler::OnButton(index);
}

void CServiceTestWizard::Enter()
{
    CWizzardHandler::Enter();
    ChangeState(nullptr, StateIdle, false);
    ChangeState(CreateState(StateSelect), StateSelect, true);
    if (m_unit)
        m_unit->SetBusy();
    SaveWizard();
}

// With saving suppressed, both the restart registration and the stored record are left as they
// are, so leaving does not wipe a run that is to resume.
void CServiceTestWizard::Leave()
{
    if (!m_saveSuppressed)
        HoldRestart(false);
    CWizzardHandler::Leave();
    ChangeState(nullptr, StateIdle, false);
    m_samples->SetDefaults();
    SaveWizard();
    if (m_unit && m_unit->IsBusy())
        m_unit->ClearBusy();
}

void CServiceTestWizard::OnChildEvent()
{
    const int16_t id = GetCurrentStateId();
    if (id != StateSelect && id != StateRun)
        return;
    UpdateButtons(id);
    SaveWizard();
}

// Continues the state that ReadRecord restored: 1 when it goes on, 0 when there is none or it
// refuses. After a refusal the wizard returns to idle and gives back the busy mark and the restart
// registration.
int CServiceTestWizard::Resume()
{
    if (!GetCurrentState())
        return 0;
    if (GetCurrentState()->Resume()) {
        if (m_unit)
            m_unit->SetBusy();
        m_status = Active;
        return 1;
    }
    if (m_unit && m_unit->IsBusy())
        m_unit->ClearBusy();
    ChangeState(nullptr, StateIdle, false);
    HoldRestart(false);
    return 0;
}

void CServiceTestWizard::HoldRestart(bool hold)
{
    // Repeated calls with the same value do nothing, which keeps each acquire paired with one
    // release.
    if (hold == m_restartHeld)
        return;
    m_restartHeld = hold;
    // The question before the program closes names the test that runs.
    const RestartHolder holder = m_kind == 2   ? RestartHolder::UserTest
                                 : m_kind == 3 ? RestartHolder::ScheduledDiagnostic
                                               : RestartHolder::ServiceTest;
    if (hold)
        AcquireRestartRegistration(holder);
    else
        ReleaseRestartRegistration(holder);
}

// Returns null for ids other than 1 and 2. The new state is not yet current here; the caller
// passes it to ChangeState.
CWizzardState* CServiceTestWizard::CreateState(int16_t id)
{
    CWizzardState* state = nullptr;
    if (id == StateSelect) {
        // Emptied before UpdateButtons runs, so the start button comes up disabled until a script
        // is loaded.
        m_samples->SetDefaults();
        state = new CServiceTestSelectSamplesState(this);
    } else if (id == StateRun) {
        state = new CServiceTestAnalysisState(this);
    }
    UpdateButtons(id);
    return state;
}

void CServiceTestWizard::UpdateButtons(int16_t id)
{
    if (id == StateSelect) {
        SetButtonCaption(0, CStr(TextRunAgainCaption));
        SetButtonCaption(1, CStr(TextStartCaption));
        SetButtonCaption(3, CStr(TextCloseCaption));
        ShowButton(0, true);
        ShowButton(1, true);
        ShowButton(3, true);
        ShowButton(2, false);
        EnableButton(0, false);
        EnableButton(1, m_samples->GetSamplesLoaded() != 0);
        EnableButton(3, true);
    } else if (id == StateRun) {
        // Coming from the choice page, CreateState calls this while the old state is still
        // current; the cast then gives null and the layout of a going run is set, with only the
        // stop button enabled.
        auto* run = dynamic_cast<CServiceTestAnalysisState*>(GetCurrentState());
        if (run && run->IsFinished()) {
            EnableButton(0, true);
            EnableButton(1, true);
            EnableButton(3, true);
            EnableButton(2, false);
        } else {
            SetButtonCaption(2, CStr(TextStopCaption));
            ShowButton(2, true);
            EnableButton(0, false);
            EnableButton(1, false);
            EnableButton(3, false);
            EnableButton(2, true);
        }
    }
}

// The header is kept for later and passed on at once only if a run state exists to use it.
void CServiceTestWizard::SetHeader(CWizardHeader* header)
{
    m_header = header;
    if (GetCurrentStateId() == StateRun)
        if (auto* run = dynamic_cast<CServiceTestAnalysisState*>(GetCurrentState()))
            run->SetHeader(header);
}

// --- CSchedDiagWizard --------------------------------------------------------------------------

CSchedDiagWizard::CSchedDiagWizard(std::shared_ptr<CInstConfigBase> unit, CScrCommTransport* transport,
                                   std::shared_ptr<CInstLog> log)
    : CServiceTestWizard(3, std::move(unit), transport, std::move(log), true)
{
}

void CSchedDiagWizard::OnButton(int index)
{
    // Both buttons end the schedule by event 3, which leads to idle from state 1 and from state 2.
    // The base class's saving step is bypassed, as there is no record.
    if (index == 2 || index == 3) {
        m_samples->SetDefaults();
        FollowTransition(3);
        return;
    }
    CWizzardHandler::OnButton(index);
}

// Runs once for each round of the queue: EnterSoon calls it again by timer after a run, and event
// 1 then leads from idle to the state that takes the next script.
void CSchedDiagWizard::Enter()
{
    // Must come before SetDefaults below, which clears the stop flag; in the other order a stopped
    // schedule would carry on.
    if (m_samples->IsStopped()) {
        Leave();
        return;
    }
    CWizzardHandler::Enter();
    ChangeState(nullptr, StateIdle, false);
    m_samples->SetDefaults();
    if (m_unit && !m_unit->IsBusy())
        m_unit->SetBusy();
    FollowTransition(1);
}

void CSchedDiagWizard::Leave()
{
    CWizzardHandler::Leave();
    ChangeState(nullptr, StateIdle, false);
    m_samples->SetDefaults();
    if (m_unit && m_unit->IsBusy())
        m_unit->ClearBusy();
}

CWizzardState* CSchedDiagWizard::CreateState(int16_t id)
{
    CWizzardState* state = nullptr;
    if (id == StateSelect)
        state = new CSchedDiagState(this);
    else if (id == StateRun)
        state = new CServiceTestAnalysisState(this);
    UpdateButtons(id);
    return state;
}

// The layout is the same in each state: the operator can only stop.
void CSchedDiagWizard::UpdateButtons(int16_t)
{
    ShowButton(1, false);
    ShowButton(0, false);
    ShowButton(3, false);
    ShowButton(2, true);
}

void CSchedDiagWizard::OnChildEvent()
{
    if (GetCurrentStateId() == StateRun)
        UpdateButtons(StateRun);
}

void CSchedDiagWizard::SetHeader(CWizardHeader* header)
{
    m_header = header;
    if (GetCurrentStateId() == StateRun)
        if (auto* run = dynamic_cast<CServiceTestAnalysisState*>(GetCurrentState()))
            run->SetHeader(header);
}

// --- CSchedDiagState ---------------------------------------------------------------------------

CSchedDiagState::CSchedDiagState(CSchedDiagWizard* wizard) : CWizzardState(wizard), m_wizard(wizard)
{
    m_timer.SetHandler(this);
}

CSchedDiagState::~CSchedDiagState()
{
    // The timer is stopped and detached so that it cannot call into a deleted state.
    m_timer.Stop();
    m_timer.SetHandler(nullptr);
}

// Takes one script off the queue and decides its fate. Each FollowTransition may delete this
// object, so nothing of it may be used afterwards.
void CSchedDiagState::Enter()
{
    CWizzardState::Enter();
    CServiceTestSamplesData& samples = *m_wizard->GetSamples();
    samples.ReleaseSample(0);
    std::vector<CFileSpec>& queue = m_wizard->Queue();
    if (queue.empty() || samples.IsStopped()) {
        m_wizard->FollowTransition(3);
        return;
    }
    // A copy, because the erase below removes the queue entry. The entry must be gone before any
    // transition, or skipping would come back to the same script endlessly.
    const CFileSpec next = queue.front();
    const NScrTemplateFiles::SScriptInfo info = NScrTemplateFiles::ReadScriptInfo(next, m_wizard->GetFamily());
    queue.erase(queue.begin());
    samples.LoadScript(next, 5);
    // A script that needs no confirmation runs at once. One that needs it is skipped unasked when
    // the prompt flag is 0, and otherwise put to the operator.
    if (!info.confirm) {
        m_wizard->FollowTransition(1);
        return;
    }
    if (!m_wizard->GetPromptFlag()) {
        m_wizard->FollowTransition(2); // skipped
        return;
    }
    // Minutes to milliseconds: 5 minutes give 300000. The product fits a 32-bit int up to 35791
    // minutes.
    m_timer.Start(int(m_wizard->GetPromptMinutes()) * 60000);
    bool run = false;
    {
        // The dialog goes before the wizard moves on: the next state deletes
        // this one, which the dialog would otherwise reach when it closes.
        CSchedSkipOrRunDlg dialog(this, CStr(wformat(CStr(TextAsk)) % next.GetFullPath()));
        m_dialog = &dialog;
        run = dialog.RunModal();
        m_dialog = nullptr;
    }
    m_timer.Stop();
    // The wizard moves on to the next state, which deletes this one.
    m_wizard->FollowTransition(run ? 1 : 2);
}

// Does nothing unless the dialog is up, since m_dialog is set only around RunModal.
void CSchedDiagState::OnTimeOut()
{
    // The time to answer ran out: the dialog is cancelled, the script skipped.
    if (m_dialog)
        plat::CancelModalRun(*m_dialog);
}

void CSchedDiagState::OnButton2() { m_wizard->FollowTransition(3); }

void CSchedDiagState::OnButton3() { m_wizard->FollowTransition(3); }

// --- CSchedSkipOrRunDlg ------------------------------------------------------------------------

CSchedSkipOrRunDlg::CSchedSkipOrRunDlg(CSchedDiagState* state, const CStr& message, plat::Window* parent)
    : CMMFormDialog(parent, TemplateId, ApplicationName()), m_state(state), m_message(message)
{
}

// Closing the dialog in any way ends the answer time; the state must therefore outlive the dialog.
CSchedSkipOrRunDlg::~CSchedSkipOrRunDlg()
{
    if (m_state)
        m_state->Timer().Stop();
}

bool CSchedSkipOrRunDlg::OnInitDialog()
{
    const bool result = CMMFormDialog::OnInitDialog();
    // The text can be set only after the base class has run its own initialisation; a template
    // without this item just shows no message.
    if (plat::Window* text = GetDlgItem(MessageId))
        text->SetText(m_message.Text());
    return result;
}
