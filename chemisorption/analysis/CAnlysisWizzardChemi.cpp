/*
 * Drives one instrument unit through a chemisorption analysis, either of one chosen sample (mode
 * 0) or of a sequence of ports (mode 1). The wizard is a state machine: a button or state event is
 * looked up in a transition table, and SwitchTo builds the next state and adjusts the buttons. All
 * states work on the wizard's own sample lists and report destinations, which are written to the
 * unit's state file on changes so that a run can be resumed by the next start. A controller owns
 * the menu entry and opens the frame, whose tabs show the wizard page, log, manual control and
 * sequence. The wizard outlives the frame, so closing a window must detach its views first.
 */
#include "chemisorption/analysis/CAnlysisWizzardChemi.h"
#include "chemisorption/analysis/RunningSampleNote.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "services/CInstLog.h"
#include "chemisorption/documents/CollectedData.h"
#include "services/IMainFrame.h"
#include "services/RestartRegistration.h"
#include "chemisorption/analysis/AnalysisRecord.h"
#include "chemisorption/analysis/AnalysisWizardPages.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/analysis/CSeqPort7310Config.h"
#include "chemisorption/conditions/EvacuationTask.h"
#include "chemisorption/conditions/FlowSoakTasks.h"
#include "files/CFileSubsystem.h"
#include "forms/CMMFormDialog.h"
#include "instrument/wizard/CWizardHeader.h"
#include "instrument/wizard/CWizzardView.h"
#include "forms/DialogFont.h"
#include "foundation/BinaryIO.h"
#include "foundation/CSubsetOptions.h"
#include "foundation/CTimeStamp.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstrument.h"
#include "operation/CInstrumentSystem7310.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/UnitWindows.h"
#include "operation/CManualControlViewBase.h"
#include "instrument/channels/CManualSrc.h"
#include "platform/mdibar/MdiBar.h"
#include "samples/CAnalysisSamplesData.h"
#include "files/CReportDestSubEditor.h"
#include "samples/CSampleBase.h"
#include "samples/CSeqOnePortSubEditor.h"

namespace analysis_wizard {
// Option 4113 of the chemisorption sample type: a second free space.
bool SecondFreeSpaceShown()
{
    // With no option set to be had for this sample type, the second free space counts as not
    // shown.
    CSubsetOptionsPtr options = GetSubsetOptionsFor(CStr(u"7310Chemi"));
    return options && options->GetOption(4113) != 0;
}
// Access modes passed to LoadSamples. A sequence entry goes through several: read only while
// looking for the next port, for run while being checked, and the sequence mode while it waits its
// turn.
constexpr uint16_t kReadOnly = 3, kForRun = 4, kUnderAnalysis = 5, kSequence = 10;
const char16_t* const kLineEnd = u"\r\n";

// Closing the Sample Analysis window keeps the samples on its ports (their
// files, and that they are chosen) for its next opening, also after a
// restart (its record in the unit's state file holds them); the sample
// documents themselves are let go, so that other windows may edit them. A
// sample a run has analysed is no longer chosen (the run ends so), and the
// next opening starts with empty ports.
void LetGoOfPortSamples(CAnalysisSamplesData& samples) { samples.ReleaseAllSamples(); }

// The start of a sample another run holds is refused with it.
constexpr int TextHeldByRun = 32683;

CStr Format(int id) { return CStr(id); }
template <class... A>
CStr Format(int id, const A&... args)
{
    // The fold feeds the arguments into the text's placeholders from left to right, so their order
    // must match the order in the resource text. A call without arguments picks the plain overload
    // above.
    auto f = wformat(CStr(id));
    ((f % args), ...);
    return CStr(f);
}
} // namespace analysis_wizard


// ---- the subset -----------------------------------------------------------------------------

CAnalysisWizardRecord::CAnalysisWizardRecord(CAnlysisWizzardChemi* wizard, Hub* hub, const CFileSpec& file,
                                             uint16_t subsetId)
    : CCoordSubset(hub, file, 4, 0), m_wizard(wizard), m_subsetId(subsetId)
{
}

// The record holds no data of its own. Defaults, size, reading and writing all go to the wizard,
// which must therefore outlive the record.
void CAnalysisWizardRecord::SetDefaults() { m_wizard->ResetRecord(); }

// The wizard's size counts the version byte already.
uint32_t CAnalysisWizardRecord::GetStreamSize() const { return m_wizard->RecordSize(); }

// The version found in the file is passed on because older sequence records are laid out
// differently, see ReadRecord.
bool CAnalysisWizardRecord::ReadBody(std::istream& in) { return m_wizard->ReadRecord(in, GetStoredVersion()); }

// The size reported by RecordSize must agree byte for byte with what is written here, so a new
// field has to go into both, and into ReadRecord.
bool CAnalysisWizardRecord::WriteBody(std::ostream& out) const { return m_wizard->WriteRecord(out); }

// ---- the wizard -----------------------------------------------------------------------------

CAnlysisWizzardChemi::CAnlysisWizzardChemi(CAnalysisControllerChemi* controller, const SUnit& unit, int mode)
    : m_controller(controller), m_unit(unit), m_reportDest(DestScreen, CFileSpec(), 1, 1, 0, 1),
      m_settingsDest(DestScreen, CFileSpec(), 1, 1, 0, 1), m_mode(int16_t(mode == 0 ? 0 : 1))
{
    // The lists have to exist before the record is read further down, since ReadRecord fills them
    // in place.
    m_samples = std::make_shared<CChemStatAnalysisSamplesData>(1);
    m_seqConfig = std::make_shared<CSeqPort7310Config>();
    // An adapter of the wizard's own is made only when the unit brings an instrument but no
    // device. Only this adapter is told about new analysis states, so every place that creates one
    // checks m_device.
    if (m_unit.instrument && !m_unit.device)
        m_device = std::make_unique<CDevice7310Adapter>(m_unit.instrument->GetDevice());
    // Idle is set before the record is read, because reading may replace it with a running
    // analysis. Setting it later would throw the restored run away.
    ChangeState(nullptr, StateIdle, false);
    Hub* hub = m_unit.hub ? m_unit.hub : CFileSubsystem::AppFileManager();
    if (m_unit.config && hub)
        m_record = std::make_unique<CAnalysisWizardRecord>(this, hub, m_unit.config->GetSstFile(), GetSubsetId());
    if (m_record)
        m_record->AttachAndRead();
    // Which port files the Sample Analysis window made, kept beside the
    // unit's state file that keeps the ports.
    if (m_unit.config && m_mode == 0 && !m_unit.config->GetSstFile().GetFileName().IsEmpty())
        m_samples->SetMadeFilesNote(CFileSpec(CStr(m_unit.config->GetSstFile().GetFullPath(), CStr(u".made"))));
    // A run restored from the record did not come through SwitchTo, so the restart hold that
    // SwitchTo would have taken is taken here.
    if (Resume() != 0 && IsActive())
        AcquireRestart();
    // While this flag is up, OnStateChanged writes nothing and SwitchTo leaves the restart hold
    // alone. It goes down only after the restore, so that a half restored wizard does not
    // overwrite its own record.
    m_loading = false;
    // A run of this unit that was cut off left its sample under analysis.
    if (m_unit.config && !IsActive())
        running_sample::FinishLeftSample(*m_unit.config, hub, m_unit.log.get());
    // The record is written back at once, so that the file shows what the restore ended in, for
    // example idle when the stored run could not be resumed.
    if (m_record && m_record->IsOpen()) {
        m_record->WriteTo(CFileSpec());
        m_record->Refresh();
    }
}

// The order matters: the pages' content is saved first, then the page goes, then writing is
// blocked, and only then is the state dropped. Dropping the state earlier would store an empty
// wizard.
CAnlysisWizzardChemi::~CAnlysisWizzardChemi()
{
    // The unit goes with the program, its window may still be open: what
    // the pages hold now (the samples put on a port) is kept for the next
    // start, as when the window closes. A run keeps the record its states
    // wrote.
    if (GetCurrentStateId() != StateAnalysis)
        OnStateChanged();
    // The pages refer to the wizard's sample lists and states.
    ClosePage();
    m_loading = true; // nothing is written from here on
    ChangeState(nullptr, StateNone, false);
    if (m_restartHeld)
        ReleaseRestartRegistration();
    m_record.reset();
}

// The flag pairs one registration with one release. Calling this twice, as when a sequence goes
// from one port straight to the next, registers once.
void CAnlysisWizzardChemi::AcquireRestart()
{
    if (m_restartHeld)
        return;
    AcquireRestartRegistration();
    m_restartHeld = true;
}

void CAnlysisWizzardChemi::ReleaseRestart()
{
    if (!m_restartHeld)
        return;
    ReleaseRestartRegistration();
    m_restartHeld = false;
}

// The busy mark lives in the unit's configuration and is shared by all its windows: UpdateMenuItem
// greys the other window's entry by it, and RecoverAfterRestart takes it as the sign that work was
// cut off.
void CAnlysisWizzardChemi::MarkInUse(bool on)
{
    if (!m_unit.config)
        return;
    if (on)
        m_unit.config->SetBusy();
    else if (m_unit.config->IsBusy())
        m_unit.config->ClearBusy();
}

std::shared_ptr<CSeqPortConfig> CAnlysisWizzardChemi::GetSeqConfig() const { return m_seqConfig; }

// Gives null outside a run, so callers must test the result.
CAnalysisState* CAnlysisWizzardChemi::GetAnalysisState() const
{
    return GetCurrentStateId() == StateAnalysis ? dynamic_cast<CAnalysisState*>(GetCurrentState()) : nullptr;
}

// The context holds m_samples as it is at this moment, so the sequence mode has to put the next
// port's entry there before calling this. The destinations go in as pointers to the wizard's
// members: a state sees later edits of them, and must not outlive the wizard.
SAnalysisContext CAnlysisWizzardChemi::MakeContext()
{
    SAnalysisContext c;
    c.header = m_header;
    c.samples = m_samples;
    c.reportDest = &m_reportDest;
    c.settingsDest = &m_settingsDest;
    // A device handed in with the unit wins over the wizard's own adapter.
    c.device = m_unit.device ? m_unit.device : m_device.get();
    if (CInstrument* unit = m_unit.instrument) {
        c.manual = unit->GetManualSource();
        c.status = unit->GetStatusSource();
        c.script = unit->GetScriptTransport();
    }
    c.log = m_unit.log;
    c.config = m_unit.config;
    return c;
}

// Only the stored lists and destinations go back to defaults. The mode and the current state stay
// as they are.
void CAnlysisWizzardChemi::ResetRecord()
{
    m_samples->SetDefaults();
    m_reportDest = CReportDest(DestScreen, CFileSpec(), 1, 1, 0, 1);
    m_settingsDest = CReportDest(DestScreen, CFileSpec(), 1, 1, 0, 1);
    m_sequence.clear();
}

uint32_t CAnlysisWizzardChemi::RecordSize()
{
    uint32_t size = m_samples->GetStreamSize() + m_settingsDest.GetStreamSize() + m_reportDest.GetStreamSize();
    // The fixed bytes are the version byte and the two-byte state id, which makes 3. A sequence
    // adds its two-byte entry count, which makes 5.
    if (m_mode == 1) {
        size += 5;
        for (const auto& entry : m_sequence)
            if (entry)
                size += entry->GetStreamSize();
    } else {
        size += 3;
    }
    // The state's data counts only during an analysis, under the same condition as in WriteRecord.
    if (GetCurrentStateId() == StateAnalysis && GetCurrentState())
        size += uint32_t(GetCurrentState()->GetStreamSize());
    return size;
}

// Reads in the order WriteRecord writes: samples, sequence, settings destination, report
// destination, state id, state data. A stream that ends early gives false, but what was read up to
// then stays in the members.
bool CAnlysisWizzardChemi::ReadRecord(std::istream& in, uint8_t version)
{
    // Sequence records older than version 3 have no samples block. Reading one from them would
    // shift everything that follows.
    if (m_mode == 0 || version >= 3)
        if (!m_samples->Read(in))
            return false;
    if (m_mode == 1) {
        m_sequence.clear();
        const uint16_t count = NBinary::Get<uint16_t>(in);
        // The stream is tested in each round, so a damaged count cannot keep the loop going after
        // the data has ended.
        for (uint32_t i = 0; i < count && in; ++i) {
            auto entry = std::make_shared<CChemStatAnalysisSamplesData>(1);
            if (!entry->Read(in))
                return false;
            m_sequence.push_back(entry);
        }
    }
    if (!m_settingsDest.Read(in) || !m_reportDest.Read(in))
        return false;
    // Only an analysis is brought back. With any other id, such as that of the selection page or
    // the review, the wizard stays in the idle state the constructor gave it.
    const int16_t id = NBinary::Get<int16_t>(in);
    if (!in)
        return false;
    if (id == StateAnalysis) {
        // Before each port starts, the entries still waiting are saved under the .SEQ extension,
        // so a restored sequence is read again from there.
        if (m_mode == 1) {
            CFileSpec file = m_unit.config ? m_unit.config->GetSstFile() : CFileSpec();
            file.SetExtension(CStr(u"*.SEQ"));
            ReadSequenceFile(file, m_sequence, 0, 1, *m_seqConfig);
        }
        auto* state = new CAnalysisState(this, this, MakeContext());
        if (m_device)
            m_device->SetState(state);
        ChangeState(state, StateAnalysis, false);
        // The state's own data is the last part of the record, so it is loaded after everything
        // the state works with has been read.
        state->Load(in);
    }
    return bool(in);
}

bool CAnlysisWizzardChemi::WriteRecord(std::ostream& out)
{
    m_samples->Write(out);
    if (m_mode == 1) {
        NBinary::Put<uint16_t>(out, uint16_t(m_sequence.size()));
        for (const auto& entry : m_sequence)
            if (entry)
                entry->Write(out);
    }
    m_settingsDest.Write(out);
    m_reportDest.Write(out);
    // A negative state id is stored as 0, which the reader treats like any other id that is not an
    // analysis.
    const int16_t id = GetCurrentStateId() < 0 ? int16_t(0) : GetCurrentStateId();
    NBinary::Put<int16_t>(out, id);
    if (id == StateAnalysis && GetCurrentState())
        GetCurrentState()->Save(out);
    return bool(out);
}

// Does nothing during construction and teardown, and nothing without an open record. Other code
// may therefore call it after any change without checking first.
void CAnlysisWizzardChemi::OnStateChanged()
{
    if (m_loading || !m_record || !m_record->IsOpen())
        return;
    m_record->WriteTo(CFileSpec());
    m_record->Refresh();
}

// A sequence starts empty at each opening, while in sample mode the port samples in m_samples are
// kept and shown again. The record is written last, when the new state and the busy mark are both
// set.
void CAnlysisWizzardChemi::Enter()
{
    CWizzardStateMgr::Enter();
    m_sequence.clear();
    ChangeState(CreateState(StateSelect), StateSelect, true);
    // The restart after a reboot, and the question at the program's close,
    // are held by the run alone (SwitchTo): nothing runs on the first page.
    MarkInUse(true);
    OnStateChanged();
}

// The state is dropped before the lists it works on are emptied. The id is set to idle again after
// the base class has left, and the record is written after that, so that the next start finds
// nothing running.
void CAnlysisWizzardChemi::Leave()
{
    if (!m_loading)
        ReleaseRestart();
    ChangeState(nullptr, StateIdle, false);
    MarkInUse(false);
    if (m_mode == 1)
        m_sequence.clear();
    else
        analysis_wizard::LetGoOfPortSamples(*m_samples);
    CWizzardHandler::Leave();
    m_currentId = StateIdle;
    OnStateChanged();
}

void CAnlysisWizzardChemi::OnButton(int index)
{
    // State 2 has no state object: the wizard's own buttons.
    if (GetCurrentStateId() == StateElevator && !GetCurrentState()) {
        switch (index) {
        case 0: OnBack(); return;
        case 1: OnNext(); return;
        case 3: OnCancel(); return;
        // Button 2 is hidden on this page and has nothing to do.
        default: return;
        }
    }
    CWizzardHandler::OnButton(index);
}

void CAnlysisWizzardChemi::OnBack()
{
    if (GetCurrentStateId() == StateElevator)
        EnableButton(0, false);
    OnStateEvent(0);
}

// Only leaving the selection page needs the checks. On the other pages the button is simply event
// 1 for the transition table.
void CAnlysisWizzardChemi::OnNext()
{
    if (GetCurrentStateId() != StateSelect) {
        OnStateEvent(1);
        return;
    }
    if (m_mode == 0) {
        // Open documents are closed first, because the check releases the samples and loads them
        // again. If either step refuses, the wizard stays on the selection page.
        if (!m_samples->CloseOpenDocuments() || !CheckBeforeStart())
            return;
        OnStateEvent(1);
        SetHeader(m_header);
        return;
    }
    // With no entries there is nothing to run. Updating the buttons greys Start, which in sequence
    // mode UpdateButtons does regardless of the list.
    if (m_sequence.empty()) {
        UpdateButtons(StateSelect);
        return;
    }
    for (const auto& entry : m_sequence)
        if (entry && !entry->CloseOpenDocuments())
            break;
    if (!CheckBeforeStart())
        return;
    // The check has left the entries loaded for a run. They are now only waiting, so they are let
    // go and loaded again in the sequence mode.
    for (const auto& entry : m_sequence)
        if (entry) {
            entry->ReleaseAllSamples();
            entry->LoadSamples(analysis_wizard::kSequence);
        }
    OnStateEvent(1);
}

// Entries of a sequence are let go while the list still names them. The list itself stays filled
// until the next Enter clears it.
void CAnlysisWizzardChemi::OnCancel()
{
    if (m_mode == 1)
        for (const auto& entry : m_sequence)
            if (entry)
                entry->ReleaseAllSamples();
    if (!m_loading)
        ReleaseRestart();
    ChangeState(nullptr, StateIdle, false);
    if (m_mode == 1)
        m_samples->SetDefaults();
    else
        analysis_wizard::LetGoOfPortSamples(*m_samples);
    CWizzardHandler::Leave();
    m_currentId = StateIdle;
    OnStateChanged();
    MarkInUse(false);
}

// A null state is normal for the elevator page, which has no state object. For an analysis it
// means that no port is left or the check refused, and the wizard falls back to the selection
// page.
void CAnlysisWizzardChemi::SwitchTo(int16_t id)
{
    CWizzardState* state = CreateState(id);
    if (id == StateAnalysis && !state) {
        // No analysis to run: back to the first page.
        ChangeState(CreateState(StateSelect), StateSelect, true);
        return;
    }
    ChangeState(state, id, true);
    // Only a run holds the restart after a reboot (and with it the question
    // at the program's close that something runs): the sample page, the
    // elevator page and the review of a run that has ended hold none.
    if (!m_loading) {
        if (id == StateAnalysis)
            AcquireRestart();
        else
            ReleaseRestart();
    }
}

// Looks up the page that follows from an event; 0 is Back and 1 is Next, as OnBack and OnNext send
// them. In sample mode, Next leads from 1 to 2 and from 2 to 3, event 2 then leads to 4, and Next
// from there back to 1. In sequence mode, event 1 in state 3 gives 3 again, which starts the next
// port.
int16_t CAnlysisWizzardChemi::NextState(int mode, int16_t state, int event)
{
    struct STransition {
        int16_t from;
        int event;
        int16_t to;
    };
    // These transitions hold for both modes and are searched first, so an entry here would hide
    // one with the same state and event in the tables below.
    static const STransition both[] = {{0, 0, 1}, {1, 3, 0}, {1, 1, 2}, {2, 0, 1}, {2, 1, 3}, {2, 3, 0}};
    static const STransition sample[] = {{3, 2, 4}, {3, 1, 4}, {3, 0, 1}, {4, 1, 1}, {4, 3, 0}};
    static const STransition sequence[] = {{3, 1, 3}, {3, 2, 1}};
    for (const STransition& t : both)
        if (t.from == state && t.event == event)
            return t.to;
    if (mode == 0) {
        for (const STransition& t : sample)
            if (t.from == state && t.event == event)
                return t.to;
    } else {
        for (const STransition& t : sequence)
            if (t.from == state && t.event == event)
                return t.to;
    }
    // Pairs not in the tables are ignored by the caller. Event 3 during a run is one of them: a
    // running analysis cannot simply be closed.
    return -1;
}

// Idle is reached through Leave, which also frees the samples and the unit; SwitchTo does neither.
// The kept windows are raised last, since a new page shown after them could cover them.
void CAnlysisWizzardChemi::OnStateEvent(int event)
{
    const int16_t next = NextState(m_mode, GetCurrentStateId(), event);
    if (next < 0)
        return;
    if (next == StateIdle)
        Leave();
    else
        SwitchTo(next);
    BringKeptWindowsForward();
}

void CAnlysisWizzardChemi::KeepInFront(std::vector<plat::MdiChild*> windows) { m_inFront = std::move(windows); }

void CAnlysisWizzardChemi::BringKeptWindowsForward()
{
    // Reports the end of the run opened stay in front of the page shown now
    // (those still open), the first of them in front.
    const std::vector<plat::MdiChild*> windows = std::move(m_inFront);
    // The list is used up even if nothing can be raised, so that pointers to windows closed later
    // are not kept.
    m_inFront.clear();
    IMainFrame* main = IMainFrame::Get();
    if (windows.empty() || !main)
        return;
    const std::vector<plat::MdiChild*> open = main->ChildrenInZOrder();
    // Windows are activated from last to first: for A, B, C that is C, B, A, which leaves A on
    // top. A pointer is used only if it is among the open windows, because its window may have
    // been closed and deleted since.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (std::find(open.begin(), open.end(), *it) != open.end())
            (*it)->Activate();
}

// Looks for an entry whose sample still loads. This releases the entries it visits, up to and
// including the one found, so they lose the access mode they had and must be loaded again before
// use.
bool CAnlysisWizzardChemi::HasNextSequencePort()
{
    for (const auto& entry : m_sequence) {
        if (!entry)
            continue;
        entry->LoadSamples(analysis_wizard::kReadOnly);
        const bool loaded = entry->GetSamplesLoaded() != 0;
        entry->ReleaseAllSamples();
        if (loaded)
            return true;
    }
    return false;
}

void CAnlysisWizzardChemi::StartNextSequenceAnalysis()
{
    SwitchTo(StateAnalysis);
    BringKeptWindowsForward();
}

// Gives null while loading, when no port is left and when the check refuses; SwitchTo then shows
// the selection page. Otherwise the front entry becomes m_samples and leaves the waiting list.
CWizzardState* CAnlysisWizzardChemi::CreateSequenceAnalysisState()
{
    if (m_loading)
        return nullptr;
    if (!HasNextSequencePort()) {
        CFileSpec file = m_unit.config ? m_unit.config->GetSstFile() : CFileSpec();
        file.SetExtension(CStr(u"*.SEQ"));
        CSeqOnePortAnalysisState::SaveSequenceFile(file, m_sequence);
        return nullptr;
    }
    // The samples of the port just run are held here for the comparison below, because m_samples
    // is about to point to the next entry.
    std::shared_ptr<CAnalysisSamplesData> previous = m_samples;
    m_samples = m_sequence.front();
    m_samples->ReleaseAllSamples();
    m_samples->LoadSamples(analysis_wizard::kForRun);
    // In this mode the check covers the whole waiting list, so a fault in a later entry also stops
    // this port. The front entry has not been removed yet, so a refusal loses nothing from the
    // sequence.
    if (!CheckBeforeStart())
        return nullptr;
    CStr warning, error;
    // For the first port there are no loaded samples to compare with, and null is passed instead.
    // A warning is shown but does not stop the run.
    if (m_seqConfig->CompareSequenceEntries(previous && previous->CountLoadedSamples() ? previous : nullptr,
                                            m_samples, warning, error))
        if (!warning.IsEmpty())
            CUserMessage().Error(CStr(wformat(u"%s") % warning));
    m_samples->ReleaseAllSamples();
    // The entry is removed before the file is saved, so that a restored sequence does not run this
    // port again. The entry itself lives on in m_samples.
    m_sequence.erase(m_sequence.begin());
    CFileSpec file = m_unit.config ? m_unit.config->GetSstFile() : CFileSpec();
    file.SetExtension(CStr(u"*.SEQ"));
    CSeqOnePortAnalysisState::SaveSequenceFile(file, m_sequence);
    auto* state = new CAnalysisState(this, this, MakeContext());
    if (m_device)
        m_device->SetState(state);
    return state;
}

// Builds the state object for a page and sets the buttons to match, also when it gives null. A
// caller that then falls back to another page has to create that page's state through here too, or
// the buttons stay wrong.
CWizzardState* CAnlysisWizzardChemi::CreateState(int16_t id)
{
    CWizzardState* state = nullptr;
    switch (id) {
    case StateSelect:
        if (m_mode == 0) {
            // Ports without a loaded sample start from defaults; chosen samples are left alone, so
            // coming back to this page keeps them.
            if (m_samples->GetSamplesLoaded() == 0)
                m_samples->SetDefaults();
            state = new CAnalysisSelectSamplesState(this, m_samples, m_unit.config, SelectTemplateId);
        } else {
            // The page gets the address of the wizard's own list, so the entries it puts there are
            // the ones OnNext checks and runs.
            state = new CSeqOnePortAnalysisState(this, &m_sequence, m_seqConfig, m_samples->GetSelectedPort(),
                                                 m_samples->GetPortCount(), &m_reportDest, &m_settingsDest,
                                                 m_unit.config, analysis_wizard::SecondFreeSpaceShown(),
                                                 true, m_samples);
        }
        break;
    case StateAnalysis:
        if (m_mode == 1) {
            state = CreateSequenceAnalysisState();
        } else {
            auto* analysis = new CAnalysisState(this, this, MakeContext());
            if (m_device)
                m_device->SetState(analysis);
            state = analysis;
        }
        break;
    case StateReview: state = new CChemStatReviewState(this, this, MakeContext()); break;
    default: break;
    }
    UpdateButtons(id);
    return state;
}

// Sets the four buttons for a page: 0 is Back, 1 Start or Next, 2 Abort and 3 Close. An unknown id
// leaves them as they are.
void CAnlysisWizzardChemi::UpdateButtons(int16_t id)
{
    switch (id) {
    case StateSelect:
        ShowButton(0, false);
        ShowButton(1, true);
        SetButtonCaption(1, CStr(TextStart));
        // In sample mode Start needs at least one loaded sample. In sequence mode it begins
        // greyed.
        EnableButton(1, m_mode == 0 && m_samples->GetSamplesLoaded() != 0);
        ShowButton(2, false);
        ShowButton(3, true);
        EnableButton(3, true);
        SetButtonCaption(3, CStr(TextClose));
        break;
    case StateElevator:
        ShowButton(0, true);
        EnableButton(0, true);
        ShowButton(1, true);
        EnableButton(1, true);
        // Captions stay until they are set again, so Next has to replace the Start left by the
        // selection page.
        SetButtonCaption(1, CStr(TextNext));
        ShowButton(2, false);
        EnableButton(2, false);
        ShowButton(3, true);
        EnableButton(3, true);
        break;
    case StateAnalysis:
        ShowButton(0, false);
        EnableButton(0, false);
        ShowButton(1, false);
        EnableButton(1, false);
        ShowButton(2, true);
        EnableButton(2, true);
        SetButtonCaption(2, CStr(TextAbort));
        ShowButton(3, true);
        // Close stays visible but greyed during a run; Abort is the way out.
        EnableButton(3, false);
        SetButtonCaption(3, CStr(TextClose));
        break;
    case StateReview:
        ShowButton(0, false);
        EnableButton(0, false);
        ShowButton(1, true);
        EnableButton(1, true);
        SetButtonCaption(1, CStr(TextNext));
        ShowButton(2, false);
        EnableButton(2, false);
        ShowButton(3, true);
        EnableButton(3, true);
        break;
    default: break;
    }
}

CMMFrameInterface* CAnlysisWizzardChemi::GetPage(CWizzardView* view)
{
    const int16_t id = GetCurrentStateId();
    // This page has no state object to ask, so its view is built here. It returns before the
    // record is written, unlike the other pages.
    if (id == StateElevator) {
        UpdateButtons(StateElevator);
        CMMViewFrame* frame = view ? view->GetFrame() : nullptr;
        if (!frame)
            return nullptr;
        auto* system = dynamic_cast<CInstrumentSystemFrame*>(frame);
        CManualSrc* manual = m_unit.instrument ? m_unit.instrument->GetManualSource() : nullptr;
        return new CSetupElevatorsView(frame, system ? system->GetPageRect() : plat::Rect{}, this, manual);
    }
    CMMFrameInterface* page = GetCurrentState() ? GetCurrentState()->GetPage(view) : nullptr;
    UpdateButtons(id);
    // The view has the last word on the Next button, so it is asked after UpdateButtons has set
    // its own value.
    if (page && id == StateSelect && m_mode == 0)
        if (auto* select = dynamic_cast<CAnalysisSelectSamplesState*>(GetCurrentState()))
            if (select->GetView())
                select->GetView()->UpdateNextButton();
    OnStateChanged();
    return page;
}

// Null is allowed and clears the header when the window goes. A review state took its header when
// it was made, so it has to be told of a new one.
void CAnlysisWizzardChemi::SetHeader(CWizardHeader* header)
{
    m_header = header;
    SetHeaderView(header);
    if (auto* review = dynamic_cast<CChemStatReviewState*>(GetCurrentState()))
        review->SetHeader(header);
}

int CAnlysisWizzardChemi::OnEditReportDestinations(zEvent*)
{
    EditReportDestinations();
    return 1;
}

// The dialog works on copies, so cancelling changes nothing. The results are assigned into the
// existing members because states hold pointers to them.
bool CAnlysisWizzardChemi::EditReportDestinations()
{
    CReportDest report(m_reportDest);
    CReportDest settings(m_settingsDest);
    CReportDestDlg dialog(IMainFrame::Get(), &report, &settings);
    dialog.SetTitle(CStr(TextDestinations));
    if (!dialog.RunModal())
        return false;
    m_reportDest = report;
    m_settingsDest = settings;
    OnStateChanged();
    return true;
}

// Gives 0 when there is nothing to go on with. A restored state that cannot resume is dropped, and
// the unit is marked free, so that its windows can be opened again.
int CAnlysisWizzardChemi::Resume()
{
    if (!GetCurrentState())
        return 0;
    if (GetCurrentState()->Resume() == 0) {
        MarkInUse(false);
        ChangeState(nullptr, StateIdle, false);
        return 0;
    }
    MarkInUse(true);
    // The waiting entries were read from file only, so they are loaded again in the mode OnNext
    // gave them.
    if (m_mode == 1)
        for (const auto& entry : m_sequence)
            if (entry) {
                entry->ReleaseAllSamples();
                entry->LoadSamples(analysis_wizard::kSequence);
            }
    // The class name is written out so that the base version runs; a plain call would come back to
    // this function without end.
    return CWizzardState::Resume();
}

// Used when the program starts with a wizard still active from the record. If the unit is not
// marked busy there is no run to clean up, and the window simply opens on its first page.
void CAnlysisWizzardChemi::RecoverAfterRestart()
{
    if (!m_unit.config || !m_unit.config->IsBusy()) {
        Enter();
        return;
    }
    const CTimeStamp now;
    const CStr text = analysis_wizard::Format(TextRecovered, m_unit.config->GetDisplayName());
    m_samples->ReleaseAllSamples();
    m_samples->LoadSamples(analysis_wizard::kForRun);
    // The lock lasts only for this statement, so the pointer must not be used after
    // ReleaseAllSamples below.
    if (auto* sample = dynamic_cast<CChemStatSample*>(m_samples->GetSampleAt(0).lock().get())) {
        sample->AddLogEntry(now, text);
        // Finished as an abort finishes it: stopped with the data it has,
        // else back to no data. The unit is idle and is told nothing.
        if (sample->GetStatus() == CSampleBase::StatusUnderAnalysis) {
            const CStr aborted = sample->FinishAsStopped(now);
            if (m_unit.log)
                m_unit.log->LogAnalysis(now, aborted);
        }
        // Written before the samples are released, or the log entry and the new status would be
        // lost.
        sample->WriteTo(CFileSpec());
        CUserMessage().Warning(text);
        if (m_unit.log)
            m_unit.log->LogAnalysis(now, text);
    }
    m_samples->ReleaseAllSamples();
    if (m_mode == 0)
        m_samples->SetDefaults();
    // Back to the first page, as after the end of an analysis: nothing runs.
    ChangeState(nullptr, StateIdle, false);
    ChangeState(CreateState(StateSelect), StateSelect, true);
    // The constructor took the restart hold for the restored run, and that run is now over. The
    // unit stays marked as in use because the first page is showing, as after Enter.
    ReleaseRestart();
    MarkInUse(true);
    OnStateChanged();
}

// Decides whether a sample may run and adds the reasons against it to lines. Some refusals add no
// text: no conditions, no access, or a No to the question about the unset table. After a pass the
// samples remain loaded for a run, and the caller must release them if it needs another mode.
bool CAnlysisWizzardChemi::CheckSampleForAnalysis(CAnalysisSamplesData* samples, CStr& lines)
{
    if (!samples)
        return false;
    if (samples->GetSamplesLoaded() == 0) {
        lines = lines + CStr(TextNoSampleChosen);
        return false;
    }
    // The samples are loaded afresh for a run, so the checks see the stored file. Unsaved changes
    // have to be written before this call.
    samples->ReleaseAllSamples();
    samples->LoadSamples(analysis_wizard::kForRun);
    auto* sample = dynamic_cast<CChemStatSample*>(samples->GetSampleAt(0).lock().get());
    if (!sample || !sample->GetConditions())
        return false;
    CStr reason;
    if (!sample->IsAccessAllowed())
        return false;
    // A sample another run holds (of this program or another) is not run twice.
    if (sample->IsHeldByRun()) {
        lines = lines + analysis_wizard::Format(analysis_wizard::TextHeldByRun, sample->GetFileSpec().GetFullPath()) +
                CStr(analysis_wizard::kLineEnd);
        return false;
    }
    CAnalysisConditions& conditions = *sample->GetConditions();
    CPreparationOptions& preparation = conditions.GetPreparation();
    // Renumbering changes the loaded document only. It reaches the file through the write at the
    // end, and so only if every check passes.
    preparation.GetTaskList().Renumber();
    const CInstConfig7310* config = m_unit.config.get();
    // Gives 0 when the gas is on no port. Without a configuration that holds for every gas, so the
    // analysis gas check then fails.
    auto port = [config](const CStr& name, bool helium) { return config ? config->FindGasPort(name, helium) : 0; };
    const CStr shortName = sample->GetFileSpec().GetCompactPath(PathChars);
    // From here on, most faults clear this flag and the checks go on, so that the user sees them
    // together instead of one per attempt.
    bool ok = true;

    const CStr prepGas = preparation.GetGas().GetAdsorptiveName();
    // The preparation gas is needed on a port only if the sample is backfilled at the end. With
    // that switch off, even an empty name passes.
    if (port(prepGas, true) == 0 && conditions.GetTermination().BackfillSwitch() != 0) {
        lines = lines + (prepGas.IsEmpty() ? CStr(TextPrepGasEmpty) : analysis_wizard::Format(TextPrepGasMissing, prepGas));
        ok = false;
    }
    const CStr analysisGas = conditions.GetAnalysisGas().GetAdsorptiveName();
    if (port(analysisGas, true) == 0) {
        lines = lines + (analysisGas.IsEmpty() ? analysis_wizard::Format(TextAnalysisGasEmpty, shortName)
                                               : analysis_wizard::Format(TextAnalysisGas, analysisGas, shortName));
        ok = false;
    }
    CChemStatPressureTable& targets = conditions.GetTargets();
    if (targets.IsUnsetTable()) {
        CUserMessage ask;
        ask.AskYesNoById(TextUnsetTable);
        if (!ask.IsYes())
            return false;
    }
    // Answering Yes to the question above does not help an empty table: without at least one
    // target row there is nothing to measure.
    if (targets.GetCount() == 0) {
        lines = lines + analysis_wizard::Format(TextNoRows, shortName) + CStr(analysis_wizard::kLineEnd);
        ok = false;
    }
    if (preparation.TaskListSwitch() != 0) {
        CTaskList& tasks = preparation.GetTaskList();
        for (uint16_t i = 0; i < tasks.GetCount(); ++i) {
            CTaskBase* task = tasks.GetAt(i);
            // Only flow and soak tasks are checked for a gas on a port. The position is reported
            // counted from 1, so the task at index 0 is named as task 1.
            if (!task || (task->GetTaskKind() != TaskFlow && task->GetTaskKind() != TaskSoak))
                continue;
            const CStr gas = task->Gas().GetMnemonic();
            if (port(gas, false) != 0)
                continue;
            lines = lines + (gas.IsEmpty() ? analysis_wizard::Format(TextTaskGasEmpty, int(i + 1)) : analysis_wizard::Format(TextTaskGas, gas, int(i + 1)));
            ok = false;
        }
    }
    // What the parameter record has no room for never reaches the unit.
    const NAnalysisRecord::SRecordNeeds needs = MeasureAnalysisRecord(*sample);
    if (!needs.TargetsFit()) {
        lines = lines + analysis_wizard::Format(TextTooManyTargets, int(needs.targetCount), int(NAnalysisRecord::kTargetSlots));
        ok = false;
    }
    if (!needs.TasksFit()) {
        lines = lines + analysis_wizard::Format(TextTooManyTasks, int(needs.taskBytes), int(NAnalysisRecord::kTaskRoom));
        ok = false;
    }
    // A refused start leaves the sample's file as it was.
    if (ok)
        sample->WriteTo(CFileSpec());
    return ok;
}

// Gives the verdict and shows all collected reasons in one window. In sequence mode every entry is
// checked even after one has failed.
bool CAnlysisWizzardChemi::CheckBeforeStart()
{
    CStr lines;
    bool ok = false;
    if (m_mode == 0) {
        ok = CheckSampleForAnalysis(m_samples.get(), lines);
    } else if (m_mode == 1) {
        // While the wizard is being restored no sample is touched and no message is shown.
        if (m_loading)
            return true;
        ok = true;
        int number = 0;
        for (const auto& entry : m_sequence) {
            // Empty entries are counted too, so the number in a message is the entry's place in
            // the list. If the first and third fail, their blocks are headed 1 and 3.
            ++number;
            if (!entry)
                continue;
            // The check drops the loaded samples and reads them again, so what they hold now has
            // to be saved first.
            entry->SaveSamples();
            CStr own;
            // A refusal without text still stops the start, even though it adds nothing to the
            // window.
            if (!CheckSampleForAnalysis(entry.get(), own))
                ok = false;
            if (own.IsEmpty())
                continue;
            CStr block = analysis_wizard::Format(TextCheckTitle, number) + own;
            if (!lines.IsEmpty())
                block = CStr(analysis_wizard::kLineEnd) + block;
            lines = lines + block;
        }
    }
    if (!lines.IsEmpty()) {
        // The window is modeless and stays open after this function returns, so it is deleted here
        // only if it could not be created.
        auto* dialog = new CMMPostErrorDlg(IMainFrame::Get(), lines, true, false);
        if (!dialog->CreateModeless(IMainFrame::Get()))
            delete dialog;
    }
    return ok;
}

// ---- the controller -------------------------------------------------------------------------

SControllerDescriptor CAnalysisControllerChemi::SampleDescriptor()
{
    SControllerDescriptor d;
    d.commandOffset = 63;
    d.placementKey = CStr(u"SampleAnalysis");
    // This number also selects the wizard's mode: the controller's constructor compares it and
    // gives mode 0 for it. Changing it here alone would turn the sample window into a sequence
    // window.
    d.titleTextId = 32671;
    d.iconId = IconId;
    return d;
}

SControllerDescriptor CAnalysisControllerChemi::SequenceDescriptor()
{
    SControllerDescriptor d;
    d.commandOffset = 64;
    d.placementKey = CStr(u"SequenceAnalysis");
    // Any title other than that of the sample window gives mode 1.
    d.titleTextId = 32672;
    d.iconId = IconId;
    return d;
}

CAnalysisControllerChemi::CAnalysisControllerChemi(CInstrumentSystemBase* system,
                                                   const SControllerDescriptor& descriptor,
                                                   const CAnlysisWizzardChemi::SUnit& unit)
    : CInstrumentControllerBase(unit.config, descriptor, false), m_system(system), m_unit(unit)
{
    // Creating the wizard already reads the unit's record, so it can be active with a resumed run
    // before any window exists.
    m_wizard = new CAnlysisWizzardChemi(this, unit, descriptor.titleTextId == 32671 ? 0 : 1);
    if (unit.config)
        SetWizardHandler(false, m_wizard);
    else
        m_ownedWizard.reset(m_wizard);
}

CAnalysisControllerChemi::~CAnalysisControllerChemi()
{
    // The frame may live longer than the controller and reaches the wizard through it, so its
    // pointer has to be cleared.
    if (auto* frame = dynamic_cast<CAnalysisFrame*>(GetFrame()))
        frame->ForgetController();
}

void CAnalysisControllerChemi::UpdateMenuItem(int32_t commandId)
{
    IMainFrame* main = IMainFrame::Get();
    if (!main)
        return;
    const auto& config = GetConfiguration();
    // Another window of the unit holds it; an active wizard of this
    // controller may always be shown again.
    const bool greyed = config && config->IsBusy() && !(m_wizard && m_wizard->IsActive());
    main->EnableMenuItem(commandId, !greyed);
}

CInstrumentSystemFrame* CAnalysisControllerChemi::MakeFrame()
{
    auto* frame = new CAnalysisFrame(this);
    if (!frame->CreateFrame(plat::Rect{}, IMainFrame::Get())) {
        delete frame;
        return nullptr;
    }
    OnFrameCreated(frame);
    // A wizard with a run under way keeps its state, and the new window just shows it. Entering
    // again would replace the run with the selection page.
    if (m_wizard && !m_wizard->IsActive())
        m_wizard->Enter();
    return frame;
}

// The wizard keeps a plain pointer to the header, so the frame's destructor has to take it back.
CWizardHeader* CAnalysisControllerChemi::CreateWizardHeader(CWizardFrameBase* frame)
{
    auto* header = new CWizardHeader(frame, GetConfiguration(), m_unit.log);
    header->ShowButton551(false);
    if (m_wizard)
        m_wizard->SetHeader(header);
    header->Show(true);
    return header;
}

// ---- the frame ------------------------------------------------------------------------------

CAnalysisFrame::CAnalysisFrame(CAnalysisControllerChemi* controller)
    : CWizardFrameBase(controller), m_analysisController(controller)
{
}

CAnalysisFrame::~CAnalysisFrame()
{
    if (m_analysisController && m_analysisController->GetWizard())
        m_analysisController->GetWizard()->SetHeader(nullptr);
    if (m_drawView)
        SetDrawView(nullptr);
}

// Room for 44 average characters plus fixed margins; without usable metrics a width of 7 is taken,
// which gives 308 + 380 = 688.
int CAnalysisFrame::RequiredClientWidth()
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    return 44 * (tm.aveCharWidth > 0 ? tm.aveCharWidth : 7) + 80 + 300;
}

// The division drops the remainder. A text height of 13 gives 13 / 4 + 1 = 4 and so 130 * 4 + 60 =
// 580; a height of 16 gives 5 and so 710.
int CAnalysisFrame::RequiredClientHeight()
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    return 130 * ((tm.height > 0 ? tm.height : 13) / 4 + 1) + 60;
}

// The page numbers given here are the ones CreatePageView switches on. The buttons and the header
// are made before the first page is selected, because the pages set them.
bool CAnalysisFrame::OnCreated()
{
    CWizardFrameBase::OnCreated();
    CAnlysisWizzardChemi* wizard = m_analysisController ? m_analysisController->GetWizard() : nullptr;
    AddPage(CStr(TextWizardPage), 0, true);
    AddPage(CStr(TextLogPage), 1, false);
    AddPage(CStr(TextManualPage), 2, false);
    if (wizard && wizard->GetMode() == 1)
        AddPage(CStr(TextSequencePage), 3, false);
    if (wizard)
        SetButtonView(wizard->CreateButtonView(this));
    CreateHeaderView();
    SelectPage(0);
    SetMinTrackRect(plat::Rect{0, 0, RequiredClientWidth(), RequiredClientHeight()});
    if (m_analysisController) {
        UnitViewFactory status = GetStatusViewMaker();
        // The maker may be empty, and the window then has no status display. Only a drawing view
        // can be attached here.
        if (status)
            if (CMMFrameInterface* view = status(m_analysisController->GetSystem(), this,
                                                 plat::Rect{0, 0, RequiredClientWidth(), 60}))
                if (auto* draw = dynamic_cast<CMMDrawView*>(view))
                    SetDrawView(draw);
    }
    return true;
}

void CAnalysisFrame::OnDestroying()
{
    if (m_drawView)
        SetDrawView(nullptr);
    DropTabPage();
    CAnlysisWizzardChemi* wizard = m_analysisController ? m_analysisController->GetWizard() : nullptr;
    // The window goes, the wizard stays: what its pages hold now (the
    // samples put on a port) is kept in the unit's state file for the next
    // opening, also after a restart.
    if (wizard)
        wizard->OnStateChanged();
    if (wizard)
        if (CWizzardView* host = wizard->GetWizardView(); host && host->GetFrame() == this) {
            // The wizard and the frame both point to this view, so both let go of it before it is
            // deleted. A view that belongs to another frame is left alone.
            wizard->ForgetWizardView();
            if (m_wizardView == host)
                m_wizardView = nullptr;
            delete host;
        }
    CWizardFrameBase::OnDestroying();
}

CWizardHeaderViewBase* CAnalysisFrame::CreateHeaderView()
{
    // A second call returns the header already there, so the frame has one at most.
    if (GetAuxView())
        return dynamic_cast<CWizardHeaderViewBase*>(GetAuxView());
    if (!m_analysisController)
        return nullptr;
    CWizardHeader* header = m_analysisController->CreateWizardHeader(this);
    SetAuxView(header);
    return header;
}

CMMFrameInterface* CAnalysisFrame::CreatePageView(int index)
{
    CAnlysisWizzardChemi* wizard = m_analysisController ? m_analysisController->GetWizard() : nullptr;
    if (!wizard)
        return nullptr;
    if (index == 0) {
        DropTabPage();
        // The other tabs hide Back and Next, so all buttons are shown again before UpdateButtons
        // sets them for the current state. For an id it does not know, all four stay visible.
        for (int b : {0, 1, 3, 2})
            wizard->ShowButton(b, true);
        wizard->UpdateButtons(wizard->GetCurrentStateId());
        CWizzardView* host = wizard->CreateWizardView(this);
        host->Refresh();
        return host;
    }
    // Away from the wizard page there is no stepping back or forward: Abort is offered during a
    // run and Close otherwise.
    wizard->ShowButton(0, false);
    wizard->ShowButton(1, false);
    const bool running = wizard->IsAnalysisStateActive();
    wizard->ShowButton(3, !running);
    wizard->ShowButton(2, running);
    DropTabPage();
    CMMFrameInterface* page = nullptr;
    switch (index) {
    case 1: page = new CAnalysisLogPage(this, GetPageRect(), m_analysisController->GetLog().get()); break;
    case 2: {
        page = CInstrumentSystem7310::MakeManualControlView(m_analysisController->GetSystem(), this, GetPageRect());
        // Only a view that really is a manual control view follows the unit as an observer; any
        // other page is shown without it.
        if (auto* schematic = dynamic_cast<CManualControlViewBase*>(page)) {
            m_analysisController->AttachObserver(schematic);
            schematic->FocusControlIfAllowed(m_analysisController->GetManualControlValue());
        }
        break;
    }
    case 3:
        if (wizard->GetMode() == 1) {
            // The tab works on the wizard's own list and destinations, so changes made here also
            // apply to the selection page and to the ports still waiting.
            SSeqPageParts parts;
            parts.sequence = &wizard->GetSequence();
            parts.config = wizard->GetSeqConfig();
            parts.unit = wizard->GetConfig();
            parts.port = wizard->GetSamples()->GetSelectedPort();
            parts.portCount = wizard->GetSamples()->GetPortCount();
            parts.reportDest = &wizard->GetReportDest();
            parts.settingsDest = &wizard->GetSettingsDest();
            parts.showSecond = analysis_wizard::SecondFreeSpaceShown();
            parts.showFirst = true;
            auto* sequence = new CSeqOnePortAnalysisView(this, parts);
            sequence->RefreshPage();
            page = sequence;
        } else {
            page = new CTextView(this, GetPageRect());
        }
        break;
    default: break;
    }
    // Only the pages of tabs 1 to 3 are remembered for DropTabPage. The wizard page returned
    // earlier and is taken down in OnDestroying.
    m_tabPage = page;
    return page;
}

// The page of tab 1, 2 or 3 goes, window and object, when another tab is
// chosen and with the frame.
void CAnalysisFrame::DropTabPage()
{
    CMMFrameInterface* page = m_tabPage;
    if (!page)
        return;
    // The member is cleared before the window is destroyed, so a call that comes back here
    // meanwhile finds no page and does not delete it twice.
    m_tabPage = nullptr;
    if (m_wizardView == page)
        m_wizardView = nullptr;
    // The frame lets go of the view before its window and then the object are destroyed, or it
    // would be left pointing to a deleted page.
    RemoveView(page);
    if (plat::Window* window = page->GetWindow(); window && window->IsCreated())
        window->Destroy();
    delete page;
}

// ---- the unit's start-up --------------------------------------------------------------------

std::vector<CAnalysisControllerChemi*> MakeChemiAnalysisControllers(CInstrumentSystemBase* system,
                                                                    CInstrument* instrument)
{
    std::vector<CAnalysisControllerChemi*> made;
    if (!system)
        return made;
    CAnlysisWizzardChemi::SUnit unit;
    // A configuration of another type becomes null here. The controllers are still made, but their
    // wizards then have no record and cannot resume anything.
    unit.config = std::dynamic_pointer_cast<CInstConfig7310>(system->GetConfiguration());
    unit.log = system->GetInstLog();
    unit.instrument = instrument;
    for (const SControllerDescriptor& d :
         {CAnalysisControllerChemi::SampleDescriptor(), CAnalysisControllerChemi::SequenceDescriptor()}) {
        auto* controller = new CAnalysisControllerChemi(system, d, unit);
        // The controllers are handed to the system; the returned list only points to them.
        system->AddController(controller);
        made.push_back(controller);
    }
    return made;
}

// Makes both controllers first, then returns the recovery step for the first one whose wizard came
// back active. Otherwise the function is empty, and the caller must test it, since calling an
// empty std::function throws. The step holds a plain pointer, so it has to run while the
// controller exists.
std::function<void()> MakeChemiAnalysisControllersForUnit(CInstrumentSystemBase* system, CInstrument* instrument)
{
    for (CAnalysisControllerChemi* controller : MakeChemiAnalysisControllers(system, instrument))
        if (controller->GetWizard() && controller->GetWizard()->IsActive())
            return [controller] { controller->GetWizard()->RecoverAfterRestart(); };
    return {};
}
