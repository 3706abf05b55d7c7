/*
 * Drives a running analysis by polling the unit: a timer asks for the status, and ProcessStatus
 * compares the counts in it with what the sample holds and requests one missing list at a time.
 * The Add methods append the new entries to the sample and save it, and AfterDataReply returns to
 * ProcessStatus as long as replies bring something new. The sample is marked and saved before the
 * unit is started, and FinishAnalysis closes it when the unit's end, a stop or Leave comes,
 * whichever is first. The review state underneath supplies the page and the header links, and
 * CDevice7310Adapter turns message codes into device calls and brings the replies back.
 */
#include "chemisorption/analysis/CAnalysisState.h"
#include "chemisorption/analysis/RunningSampleNote.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "services/CInstLog.h"
#include "services/IMainFrame.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/analysis/CChemStatAnalysisStateView.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/documents/CExperimentLog.h"
#include "forms/CMMListBoxBase.h"
#include "instrument/wizard/CWizardHeader.h"
#include "instrument/wizard/CWizzardView.h"
#include "foundation/BinaryIO.h"
#include "foundation/CTimeStamp.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "foundation/QuestionDefault.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstrumentSystemFrame.h"
#include "instrument/CScrCommTransport.h"
#include "instrument/channels/CManualSrc.h"
#include "instrument/channels/CStatusSrc.h"
#include "samples/CAnalysisSamplesData.h"
#include "files/CReportDest.h"
#include "platform/window/MessageBox.h"
#include "samples/CSampleLog.h"

namespace analysis_state {
// The texts of a run whose file another program wrote.
constexpr int TextRunMoved = 32681, TextRunNotKept = 32682;

// Low byte first: the bytes 34 12 (hex) give 0x1234. The readers here do no bounds check, so the
// caller must have compared the reply's size first.
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// The same two bytes taken as signed: FF FF gives -1, not 65535.
int16_t I16(const uint8_t* p) { return int16_t(U16(p)); }
// A value the unit sends in single precision. A float holds about seven
// significant digits; the binary noise past them (58.800003 for a
// measured 58.8) is no part of the measurement, so the value is kept as
// the double of its seven significant digits.
double F32(const uint8_t* p)
{
    // The bits are put together from single bytes, lowest first, so the result depends neither on
    // the host's byte order nor on the alignment of p.
    const float f = std::bit_cast<float>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                                         (uint32_t(p[3]) << 24));
    // Zero, infinities and NaN have no digits to round and are passed on as they are.
    if (!std::isfinite(f) || f == 0.0f)
        return double(f);
    // Scientific form with 6 decimals is one digit before the point and six after, seven in all:
    // 58.800003 is written as 5.880000e+01 and read back as the double nearest to 58.8.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, double(f), std::chars_format::scientific, 6);
    double value = double(f);
    if (written.ec == std::errc())
        std::from_chars(text, written.ptr, value, std::chars_format::scientific);
    // Should the conversion to text fail, this is still the plain widened float set above.
    return value;
}

// Layouts of the unit's data replies: the head before the first entry, the
// size of an entry.
struct SListLayout {
    uint32_t head;
    uint32_t entry;
};
constexpr SListLayout kPointList{8, 16}, kEventList{8, 32}, kLeakList{16, 24};
constexpr uint32_t kPointReplySize = 20; // through the first point temperature

// The entries a list reply holds: its count, but never more than its bytes
// carry. A reply shorter than its head holds none (answered as -1).
int64_t EntriesIn(const uint8_t* data, uint32_t size, SListLayout layout)
{
    // The head must be complete before the count in its first two bytes may be read. The -1 lets
    // OnDeviceReply tell a broken reply, which is dropped, from a valid one with 0 entries.
    if (!data || size < layout.head)
        return -1;
    // Whole entries only, as the division rounds down. A point list of 60 bytes that claims 5
    // entries has (60 - 8) / 16 = 3, so 3 is the answer and no caller reads past the reply.
    const uint32_t present = (size - layout.head) / layout.entry;
    return std::min<uint32_t>(U16(data), present);
}

const CStr& ApplicationName()
{
    // Static because the function hands out a reference, which must outlive the call.
    static const CStr name(u"palisor");
    return name;
}

// The kind of an experiment event from the wire kind of its task.
int16_t EventKind(uint16_t wireKind)
{
    // The two numberings are not in step: flow keeps its 3, but leak test goes from 4 to 2 and
    // soak from 5 to 4. A wire kind without a case here is filed as an analysis event.
    switch (wireKind) {
    case 2: return 1; // evacuation
    case 3: return 3; // flow
    case 4: return 2; // leak test
    case 5: return 4; // soak
    default: return 5; // analysis
    }
}

} // namespace analysis_state


// ---- the review state -------------------------------------------------------------------

CChemStatReviewState::CChemStatReviewState(CWizzardState* parent, CAnalysisRunHost* host,
                                           const SAnalysisContext& context)
    : CWizzardState(parent), m_host(host), m_context(context)
{
}

CChemStatReviewState::~CChemStatReviewState()
{
    // The view's callback captures this state. It is taken out here so that a view which outlives
    // the state does not call into freed memory when it closes.
    if (m_view)
        m_view->SetOnDestroyed(nullptr);
}

void CChemStatReviewState::RaiseEvent(int event)
{
    if (m_host)
        m_host->OnStateEvent(event);
}

void CChemStatReviewState::OnButton1()
{
    // The graph is refreshed while the samples are still loaded; the release follows directly
    // below.
    if (m_view)
        m_view->RefreshGraph();
    if (m_context.samples) {
        m_context.samples->ReleaseAllSamples();
        m_context.samples->SetDefaults();
    }
    RaiseEvent(1);
}

// Releases before it loads, so the samples are taken up anew on each entry. The status turns
// Active only after the samples and the prompt are in place.
void CChemStatReviewState::Enter()
{
    EnableButton(2, true);
    if (m_context.samples) {
        m_context.samples->ReleaseAllSamples();
        m_context.samples->LoadSamples(3);
    }
    if (m_context.header)
        m_context.header->ShowPrompt(nullptr, m_context.samples, nullptr, nullptr);
    m_status = Active;
}

void CChemStatReviewState::Leave()
{
    if (m_context.samples)
        m_context.samples->ReleaseAllSamples();
    // The state lets go of the view without deleting it. Its callback goes first, since it would
    // otherwise reach back into this state at a later time.
    if (m_view) {
        m_view->SetOnDestroyed(nullptr);
        m_view = nullptr;
    }
    if (m_context.header) {
        // The header must not keep a pointer to the live graph once the state has given up the
        // view that contains it.
        m_context.header->SetLiveGraph(nullptr);
        m_context.header->ResetPrompt();
        m_context.header->ClearPromptHandler();
        // The page choice the run took away comes back with its end.
        m_context.header->ShowPageChoice(true);
    }
    // Set before the save, so that whatever the save reads from the state already shows it as
    // inactive.
    m_status = Inactive;
    SaveWizard();
}

// Builds a new view on each call and returns null when there is no frame to put it in. The
// rectangle is empty if the frame is not a CInstrumentSystemFrame.
CMMFrameInterface* CChemStatReviewState::GetPage(CWizzardView* view)
{
    CMMViewFrame* frame = view ? view->GetFrame() : nullptr;
    if (!frame)
        return nullptr;
    auto* system = dynamic_cast<CInstrumentSystemFrame*>(frame);
    const plat::Rect rect = system ? system->GetPageRect() : plat::Rect{};
    // An earlier view loses its callback before m_view is replaced. Otherwise its destruction,
    // coming later, would set m_view to null although it points to the new view by then.
    if (m_view)
        m_view->SetOnDestroyed(nullptr);
    m_view = new CChemStatAnalysisStateView(frame, rect, m_context.samples);
    // The view can be destroyed from outside this state. The callback then clears both pointers
    // that lead to it, the one here and the header's link to its graph.
    m_view->SetOnDestroyed([this] {
        m_view = nullptr;
        if (m_context.header)
            m_context.header->SetLiveGraph(nullptr);
    });
    // The header's graph button reaches the live graph's options.
    if (m_context.header) {
        m_context.header->SetLiveGraph(m_view->GetGraph());
        m_context.header->ShowButton551(true);
    }
    return m_view;
}

void CChemStatReviewState::Load(std::istream& in)
{
    // Only version 1 is accepted. Another number sets the failbit, so that the reads of derived
    // classes from the same stream fail too instead of taking foreign bytes for values. A stream
    // that ends early has failed already and does not set m_loadFailed.
    const uint16_t version = NBinary::Get<uint16_t>(in);
    if (in && version != 1) {
        m_loadFailed = true;
        in.setstate(std::ios::failbit);
    }
}

// Two bytes, the version that Load compares with. Derived classes write their own values after
// them.
void CChemStatReviewState::Save(std::ostream& out) { NBinary::Put<uint16_t>(out, 1); }

// ---- the abort of button 2 --------------------------------------------------------------

void CChemStatAnalysisState::OnButton2()
{
    // Only opens the question. The run itself is not touched here, but from now on
    // IsStopQuestionOpen can hold back new data.
    if (m_context.header)
        m_context.header->OpenPrompt(0, TextAbortQuestion);
}

// ---- the analysis state -----------------------------------------------------------------

CAnalysisState::CAnalysisState(CWizzardState* parent, CAnalysisRunHost* host, const SAnalysisContext& context)
    : CChemStatAnalysisState(parent, host, context), CManualNotify(context.manual),
      m_record(NAnalysisRecord::kSize, 0)
{
    // The handler is set here, but the timer first runs from Enter or Resume.
    m_timer.SetHandler(this);
}

CAnalysisState::~CAnalysisState()
{
    // Detached first, so that a reply still under way does not reach a state that is being taken
    // down; then the timer loses its way back in the same manner.
    if (m_context.device)
        m_context.device->Detach(this);
    m_timer.Stop();
    m_timer.SetHandler(nullptr);
    Unregister();
}

// The analysis uses port 0 alone. The result is null without samples, with an empty port or with a
// sample of another type. The pointer is borrowed and holds no ownership, so fetch it again after
// a call that may release or reload the samples instead of keeping it in a member.
CChemStatSample* CAnalysisState::PortSample() const
{
    if (!m_context.samples)
        return nullptr;
    return dynamic_cast<CChemStatSample*>(m_context.samples->GetSampleAt(0).lock().get());
}

// Without a device the message is dropped silently, and the device's answer is not looked at.
void CAnalysisState::Send(uint8_t message)
{
    if (m_context.device)
        m_context.device->Send(message);
}

using analysis_state::TextRunMoved;
using analysis_state::TextRunNotKept;

// The one way by which the run saves its sample. An empty CFileSpec is passed to the write, and
// refresh additionally calls the sample's Refresh after it.
void CAnalysisState::WriteSample(CChemStatSample& sample, bool refresh)
{
    // Our own writes are no reason to send the record again.
    const uint16_t busy = m_busy;
    // OnSampleSaved returns at once while this is set. Without it, each save of the run would
    // reread the file and send the parameters to the unit again. The former value is put back at
    // the end rather than 0, so a write made inside another busy section does not end that
    // section.
    m_busy = 1;
    // A program that keeps no locks wrote the run's file (or put another
    // file in its place): the run keeps its points in a file of its own
    // beside it, and says so once; the other program's file stays as it is.
    if (sample.IsRunFileChangedElsewhere()) {
        // Copied before the move, because the sample's own spec names the new file afterwards and
        // the message needs both.
        const CFileSpec former = sample.GetFileSpec();
        const bool moved = sample.MoveRunToFileOfItsOwn();
        if (moved && m_context.samples) {
            // The port, the note of the running sample and the saved wizard have to follow the
            // move, or they would go on naming the former file.
            m_context.samples->SetPortSample(0, m_context.samples->GetSampleAt(0).lock());
            if (m_context.config)
                running_sample::Note(*m_context.config, sample.GetFileSpec());
            SaveWizard();
        }
        // A move that succeeds is always reported. A move that fails is reported once: the flag is
        // then set and later failing writes stay quiet, until a successful move clears it again.
        if (moved || !m_toldRunNotKept) {
            m_toldRunNotKept = !moved;
            const CStr text = moved ? CStr(wformat(CStr(TextRunMoved)) % former.GetFullPath() % sample.GetFileSpec().GetFullPath())
                                    : CStr(wformat(CStr(TextRunNotKept)) % former.GetFullPath());
            LogText(&sample, text);
            CUserMessage().Warning(text);
        }
    }
    sample.WriteTo(CFileSpec());
    if (refresh)
        sample.Refresh();
    m_busy = busy;
}

// Both logs get the same time stamp, so an entry can be matched between them. Without a sample the
// text goes to the unit log alone.
void CAnalysisState::LogText(CChemStatSample* sample, const CStr& text)
{
    const CTimeStamp now;
    if (m_context.log)
        m_context.log->LogAnalysis(now, text);
    if (sample)
        sample->AddLogEntry(now, text);
}

// The leading :: selects the free function; without it the name would find this member, whose
// parameters do not fit. The buffer was sized to NAnalysisRecord::kSize in the constructor.
void CAnalysisState::BuildAnalysisRecord(CChemStatSample* sample)
{
    ::BuildAnalysisRecord(sample, m_context.config.get(), m_record.data());
}

// Null clears the display's texts but passes the last shown mass again.
void CAnalysisState::ShowInStatusDisplay(CChemStatSample* sample)
{
    if (!m_context.status)
        return;
    if (!sample) {
        m_context.status->SetSampleInfo(CStr(), CStr(), 0, m_shownMass);
        return;
    }
    double mass = sample->GetInfo() ? sample->GetInfo()->GetSampleMass().mass.GetValue() : 1.0;
    // Written as a negated comparison so that NaN is caught as well as zero and negative masses;
    // each of them is shown as 1.0.
    if (!(mass > 0))
        mass = 1.0;
    m_shownMass = mass;
    m_context.status->SetSampleInfo(sample->GetFileSpec().GetFullPath(), sample->GetName(), 1, mass);
}

// Called by Enter, and by SetHeader when a header arrives during a run. The three buttons start
// disabled because the unit's hold flag is not known yet; the first status that ProcessStatus
// handles sets them.
void CAnalysisState::BindHeader()
{
    CWizardHeader* header = m_context.header;
    if (!header)
        return;
    header->ShowStandardPrompt(this, m_context.samples);
    header->EnableButton500(false);
    header->EnableButton501(false);
    header->EnableButton502(false);
    // No page choice while the run lasts: neither the combo nor its label.
    header->ShowPageChoice(false);
}

void CAnalysisState::SetHeader(CWizardHeader* header)
{
    CChemStatReviewState::SetHeader(header);
    // Before the run is active the header is only stored; Enter binds it later.
    if (m_status == Active)
        BindHeader();
}

// Prepares the sample completely before the unit hears of it: load, mark, save, log, then
// parameters, start command and poll. The early exits raise event 0 and send nothing to the unit.
void CAnalysisState::Enter()
{
    m_shownMessage = 0;
    Register();
    // Asked before a sample is loaded or marked, so a No leaves the sample and its file as they
    // were.
    if (m_context.manual && !m_context.manual->IsElevatorUp()) {
        CUserMessage ask;
        ask.AskYesNoById(TextElevatorQuestion);
        if (!ask.IsYes()) {
            RaiseEvent(0);
            return;
        }
    }
    if (m_context.samples) {
        m_context.samples->ReleaseAllSamples();
        m_context.samples->LoadSamples(5);
    }
    m_status = Active;
    SaveWizard();
    CChemStatSample* sample = PortSample();
    if (!sample) {
        const CStr file = m_context.samples ? m_context.samples->GetPortFileSpec(0).GetFullPath() : CStr();
        CUserMessage().Warning(CStr(wformat(CStr(TextNoSample)) % file));
        RaiseEvent(0);
        return;
    }
    // Must be read before the status is overwritten. FinishAnalysis gives it back to a sample
    // whose run brought no points, and Save stores it so that a resumed run can do the same.
    m_savedStatus = int16_t(sample->GetStatus());
    sample->SetStatus(CSampleBase::StatusUnderAnalysis);
    WriteSample(*sample, true);
    if (m_context.config)
        running_sample::Note(*m_context.config, sample->GetFileSpec());
    LogText(sample, CStr(wformat(CStr(TextStarted)) % sample->GetFileSpec().GetFullPath()));
    // Queued tells ProcessStatus that the unit has not begun. An idle unit is then still waiting
    // to start; with another port state the same answer counts as the end of the run.
    m_context.samples->SetPortState(0, PortQueued);
    BindHeader();
    ShowInStatusDisplay(sample);

    // Stamps the data with the start, the unit and the free space settings of the conditions. The
    // end time stays 0 until FinishAnalysis sets it.
    if (CollectedData* data = sample->GetData()) {
        data->SetStartTime(CTimeStamp().GetTime64());
        data->SetEndTime(0);
        data->SetApplicationName(analysis_state::ApplicationName());
        data->SetModelId(analysis_state::ApplicationName());
        data->SetPortNumber(1);
        if (const auto& config = m_context.config) {
            data->SetUnitNumber(config->GetUnitNumber());
            data->SetSerialNumber(config->GetSerial());
            data->SetInstrumentTypeCode(uint8_t(config->GetHardwareLevel()));
        }
        if (CAnalysisConditions* conditions = sample->GetConditions())
            data->GetCollectedFreeSpace().CopyFromConditions(conditions->GetFreeSpace());
    }
    if (m_context.script)
        m_context.script->SetSampleLog(sample->GetSampleLog());
    SaveWizard();
    BindHeader();

    // Built last, from the sample as it now stands, and sent before the start command so that the
    // unit has its parameters when it begins.
    BuildAnalysisRecord(sample);
    if (m_context.device) {
        m_context.device->SendParameters(m_record.data());
        m_context.device->Send(CDevice7310::MsgStart);
    }
    m_timer.Start(PollMs);
}

// Opens one round of the poll. The answer arrives in OnDeviceReply, and its handling either starts
// the timer again, requests a list or ends the run.
void CAnalysisState::OnTimeOut()
{
    m_pending = CDevice7310::MsgStatus;
    Send(CDevice7310::MsgStatus);
}

// A reply too short to read changes nothing in the sample. It is only counted and logged, and the
// next status after PollMs shows the same lack again, so the list is requested anew.
void CAnalysisState::DropReply(uint8_t id, uint32_t size)
{
    ++m_dropped;
    CUserMessage().Log(CStr(wformat(u"Unit reply %d of %d bytes dropped: shorter than its head.") % int(id) %
                            int(size)));
    // The poll goes on.
    m_pending = 0;
    if (m_status == Active && !m_leaving)
        m_timer.Start(PollMs);
}

void CAnalysisState::OnDeviceReply(uint8_t id, const uint8_t* data, uint32_t size)
{
    // A reply can still arrive after the run has ended or while it is being left; it must not
    // touch the sample any more.
    if (m_status != Active || m_leaving)
        return;
    // A stopped run takes no more data: a reply to a request sent before the
    // stop is let go, and the poll goes on. So does a run while its Stop
    // question is open: OK stops it as it stood when the question opened.
    if ((m_aborted || IsStopQuestionOpen()) && id != CDevice7310::ReplyStatus)
        return AfterDataReply(0);
    switch (id) {
    case CDevice7310::ReplyStatus:
        if (!data || size < CDevice7310::kStatusSize)
            return DropReply(id, size);
        // Kept as a copy because ProcessStatus runs again after each list that brought something,
        // when this buffer is long gone. It reads up to byte 39 of the block, hence the size check
        // above.
        std::copy(data, data + CDevice7310::kStatusSize, m_unitStatus);
        m_pending = 0;
        ProcessStatus();
        return;
    case CDevice7310::ReplyPoint:
        if (!data || size < analysis_state::kPointReplySize)
            return DropReply(id, size);
        return AfterDataReply(AddFirstPoint(data, size));
    case CDevice7310::ReplySecondPoint:
        if (!data || size < analysis_state::kPointReplySize)
            return DropReply(id, size);
        return AfterDataReply(AddRepeatPoint(data, size));
    case CDevice7310::ReplyPoints:
    case CDevice7310::ReplySecondPoints:
        if (analysis_state::EntriesIn(data, size, analysis_state::kPointList) < 0)
            return DropReply(id, size);
        return AfterDataReply(AddPointList(data, size, id == CDevice7310::ReplyPoints));
    case CDevice7310::ReplyEvents:
        if (analysis_state::EntriesIn(data, size, analysis_state::kEventList) < 0)
            return DropReply(id, size);
        return AfterDataReply(AddEvents(data, size));
    case CDevice7310::ReplyLeakTests:
        if (analysis_state::EntriesIn(data, size, analysis_state::kLeakList) < 0)
            return DropReply(id, size);
        return AfterDataReply(AddLeakTests(data, size));
    default: return;
    }
}

// Decides between asking on and waiting. Say the unit reports 3 points and 2 events and the sample
// has none: the points are requested, 3 are added, ProcessStatus runs again on the same status
// block and requests the events, and after these finds nothing missing and starts the timer.
void CAnalysisState::AfterDataReply(size_t added)
{
    m_pending = 0;
    if (m_status != Active || m_leaving)
        return;
    // A reply that brought nothing new waits for the next poll: a unit
    // whose counts run ahead of its lists is not asked again at once.
    if (added == 0) {
        m_timer.Start(PollMs);
        return;
    }
    ProcessStatus();
}

// Takes a reply with a single point. Its fields start at byte 4 (temperature), 8, 12, 16 and 18;
// the last is two bytes wide, so 20 bytes are needed, which OnDeviceReply has checked. Returns 0
// when the point was not taken, which makes AfterDataReply wait for the next poll.
size_t CAnalysisState::AddFirstPoint(const uint8_t* data, uint32_t)
{
    CChemStatSample* sample = PortSample();
    CollectedData* collected = sample ? sample->GetData() : nullptr;
    if (!collected)
        return 0;
    collected->BeginUpdate();
    // The analysis temperature is set with the first point only; later replies leave it alone.
    if (collected->GetFirstCount() == 0)
        collected->SetAnalysisTemperature(analysis_state::F32(data + 4));
    const bool added = collected->AddFirstIsothermPoint(analysis_state::F32(data + 8), analysis_state::F32(data + 12), analysis_state::I16(data + 16),
                                                        double(analysis_state::U16(data + 18)), 0);
    WriteSample(*sample, false);
    collected->RecalculateIsotherms();
    collected->EndUpdate();
    return added ? 1 : 0;
}

// The same layout as for a first point, but the temperature at byte 4 and the value at byte 18 are
// not used.
size_t CAnalysisState::AddRepeatPoint(const uint8_t* data, uint32_t)
{
    CChemStatSample* sample = PortSample();
    CollectedData* collected = sample ? sample->GetData() : nullptr;
    if (!collected)
        return 0;
    collected->BeginUpdate();
    const bool added = collected->AddRepeatIsothermPoint(analysis_state::F32(data + 8), analysis_state::F32(data + 12), analysis_state::I16(data + 16), 0, 0);
    WriteSample(*sample, false);
    collected->RecalculateIsotherms();
    collected->EndUpdate();
    return added ? 1 : 0;
}

// The unit's list starts at its first entry each time, so the entries already held are skipped by
// index. With 3 points held and 5 in the reply, entries 3 and 4 are added, read from bytes 8 + 16
// * 3 = 56 and 72.
size_t CAnalysisState::AddPointList(const uint8_t* data, uint32_t size, bool first)
{
    CChemStatSample* sample = PortSample();
    CollectedData* collected = sample ? sample->GetData() : nullptr;
    if (!collected)
        return 0;
    const int64_t count = analysis_state::EntriesIn(data, size, analysis_state::kPointList);
    collected->BeginUpdate();
    // Evaluated before the loop, as the count is no longer 0 once a point has been added. It is
    // also used below, so that a new temperature is saved even when no point came with it.
    const bool temperature = first && collected->GetFirstCount() == 0;
    if (temperature)
        collected->SetAnalysisTemperature(analysis_state::F32(data + 4));
    size_t added = 0;
    const int64_t held = first ? collected->GetFirstCount() : collected->GetRepeatCount();
    for (int64_t i = held; i < count; ++i) {
        const uint8_t* e = data + analysis_state::kPointList.head + analysis_state::kPointList.entry * uint32_t(i);
        const bool ok = first ? collected->AddFirstIsothermPoint(analysis_state::F32(e), analysis_state::F32(e + 4), analysis_state::I16(e + 8), 0, 0)
                              : collected->AddRepeatIsothermPoint(analysis_state::F32(e), analysis_state::F32(e + 4), analysis_state::I16(e + 8), 0, 0);
        if (!ok)
            break; // the table is full
        ++added;
    }
    // A reply that repeats what the sample holds leaves its file alone: the
    // unit answers every poll, and each write is a synchronised save.
    if (added > 0 || temperature)
        WriteSample(*sample, false);
    collected->RecalculateIsotherms();
    collected->EndUpdate();
    return added;
}

// Works like the point lists: only entries beyond the count already held are taken. With one event
// held, the next is read from byte 8 + 32 = 40 and gets the number 2, since events are numbered
// from 1.
size_t CAnalysisState::AddEvents(const uint8_t* data, uint32_t size)
{
    CChemStatSample* sample = PortSample();
    CollectedData* collected = sample ? sample->GetData() : nullptr;
    if (!collected)
        return 0;
    const int64_t count = analysis_state::EntriesIn(data, size, analysis_state::kEventList);
    size_t added = 0;
    for (int64_t i = collected->GetEventCount(); i < count; ++i) {
        // The count before and after the call shows whether the entry was taken. Without this test
        // the loop would report events as added that the log did not accept.
        const uint16_t before = collected->GetEventCount();
        const uint8_t* e = data + analysis_state::kEventList.head + analysis_state::kEventList.entry * uint32_t(i);
        // The gas code is signed, so a byte of FF is looked up as -1 and not as 255.
        const int8_t gasCode = static_cast<int8_t>(e[12]);
        const CStr gas = m_context.config ? m_context.config->GetPortGasName(gasCode) : CStr();
        sample->AddExperimentEvent(int16_t(i + 1), analysis_state::EventKind(analysis_state::U16(e)), analysis_state::I16(e + 8), gas, analysis_state::F32(e + 16), analysis_state::F32(e + 20),
                                   analysis_state::I16(e + 10), analysis_state::F32(e + 24));
        if (collected->GetEventCount() == before)
            break; // the log is full
        ++added;
    }
    if (added > 0)
        WriteSample(*sample, true);
    return added;
}

size_t CAnalysisState::AddLeakTests(const uint8_t* data, uint32_t size)
{
    CChemStatSample* sample = PortSample();
    CollectedData* collected = sample ? sample->GetData() : nullptr;
    if (!collected)
        return 0;
    const int64_t count = analysis_state::EntriesIn(data, size, analysis_state::kLeakList);
    size_t added = 0;
    for (int64_t i = collected->GetLeakTestCount(); i < count; ++i) {
        const uint16_t before = collected->GetLeakTestCount();
        const uint8_t* e = data + analysis_state::kLeakList.head + analysis_state::kLeakList.entry * uint32_t(i);
        const uint16_t result = analysis_state::U16(e + 2);
        const double second = analysis_state::F32(e + 8);
        // A negative second value, or NaN, is stored as 0. The result codes 0 and 1 are kept and
        // all others become 2.
        collected->AddLeakTestResult(analysis_state::I16(e), analysis_state::F32(e + 4), second >= 0 ? second : 0.0,
                                     int16_t(result == 0 ? 0 : result == 1 ? 1 : 2));
        if (collected->GetLeakTestCount() == before)
            break;
        ++added;
    }
    if (added > 0)
        WriteSample(*sample, true);
    return added;
}

// True while a prompt of kind 0 or 3 is open. A run already stopped answers false whatever is on
// screen, because its poll has to go on until the unit reports its end.
bool CAnalysisState::IsStopQuestionOpen() const
{
    if (m_aborted || !m_context.header)
        return false;
    const auto* question = dynamic_cast<const CAnalysisStatePromptBase*>(m_context.header->GetPromptDialog());
    return question && (question->GetKind() == 0 || question->GetKind() == 3);
}

// Works through the stored status block: byte 0 is the run state, 1 the hold flag, 2 the message
// severity, 6 the message number, 8 to 15 the free space code and value, 16 to 31 four message
// parameters, and 32, 34, 36 and 38 the counts of first points, repeat points, events and leak
// tests. It can run several times on one block, so a step must bear being repeated.
void CAnalysisState::ProcessStatus()
{
    CAnalysisSamplesData* samples = m_context.samples.get();
    if (!samples)
        return;
    // While a Stop question is open the sample takes nothing more, and the
    // end of the run waits for the answer: OK stops the run with the points
    // it held when the question opened, Cancel lets it go on (it then takes
    // what the unit measured meanwhile).
    if (IsStopQuestionOpen()) {
        m_timer.Start(PollMs);
        return;
    }
    // 0 is an idle unit, 1 a running one and 2 one that has ended and still has data to give.
    const uint8_t runState = m_unitStatus[0];
    const uint16_t port = samples->GetPortState(0);
    // 1. The port follows the unit.
    if (runState == 1 && port == PortQueued) {
        samples->SetPortState(0, PortRunning);
    } else if (runState == 0 && port != PortQueued) {
        // The sample is closed while the port still has its old state, because FinishAnalysis
        // looks there for PortAborted. An idle unit is not asked for further lists.
        FinishAnalysis();
        samples->SetPortState(0, PortFinished);
        LeaveAfterEnd(true);
        return;
    } else if (runState == 2 && port != PortQueued) {
        // The end is noted but the run is not left yet: the lists still missing are fetched below,
        // and only step 5 closes the sample.
        samples->SetPortState(0, m_aborted ? PortAborted : PortEnded);
        Send(CDevice7310::MsgAcknowledgeEnd);
    }
    // 2. The hold flag.
    CWizardHeader* header = m_context.header;
    if (m_unitStatus[1] != 0) {
        if (header) {
            header->EnableButton501(false);
            header->EnableButton500(false);
            header->EnableButton502(true);
        }
        // Only Running changes to Held, and below only Held back to Running, so the hold flag
        // cannot overwrite a port that has ended or was aborted.
        if (samples->GetPortState(0) == PortRunning)
            samples->SetPortState(0, PortHeld);
    } else {
        if (header) {
            header->EnableButton501(true);
            header->EnableButton500(true);
            header->EnableButton502(false);
        }
        if (samples->GetPortState(0) == PortHeld)
            samples->SetPortState(0, PortRunning);
    }
    // 3. A new unit message.
    const int16_t message = analysis_state::I16(m_unitStatus + 6);
    // A number is shown once for as long as the unit repeats it. As 0 is remembered too, the
    // sequence 12, 12, 0, 12 shows message 12 twice.
    if (message != 0 && message != m_shownMessage) {
        float parameters[4];
        for (int i = 0; i < 4; ++i)
            parameters[i] = analysis_state::F32(m_unitStatus + 16 + 4 * i);
        ShowUnitMessage(m_unitStatus[2], message, parameters);
        Send(CDevice7310::MsgAcknowledgeMessage);
        SaveWizard();
    }
    m_shownMessage = message;
    // 4. What the host lacks (nothing once the run is stopped).
    if (CChemStatSample* sample = m_aborted ? nullptr : PortSample()) {
        if (CollectedData* collected = sample->GetData()) {
            const int32_t code = static_cast<int32_t>(analysis_state::U16(m_unitStatus + 8) | (analysis_state::U16(m_unitStatus + 10) << 16));
            const float value = analysis_state::F32(m_unitStatus + 12);
            // The measured free space is taken over once; after that IsFirstMeasured keeps later
            // polls from setting and saving it again.
            if (code != 0 && value != 0 && !collected->GetCollectedFreeSpace().IsFirstMeasured()) {
                collected->SetMeasuredFreeSpace(value, int16_t(code & 0xFFFF));
                WriteSample(*sample, false);
            }
            uint8_t request = 0;
            // One request at a time, in a fixed order. With 5 first points reported and 3 held,
            // the points are requested, and the other lists have to wait until the first points
            // have caught up.
            if (collected->GetFirstCount() < analysis_state::U16(m_unitStatus + 32))
                request = CDevice7310::MsgPoints;
            else if (collected->GetRepeatCount() < analysis_state::U16(m_unitStatus + 34))
                request = CDevice7310::MsgSecondPoints;
            else if (collected->GetEventCount() < analysis_state::U16(m_unitStatus + 36))
                request = CDevice7310::MsgEvents;
            else if (collected->GetLeakTestCount() < analysis_state::U16(m_unitStatus + 38))
                request = CDevice7310::MsgLeakTests;
            if (request) {
                m_pending = request;
                Send(request);
                // The timer is not started here; the reply to the request carries the poll on
                // through AfterDataReply or DropReply.
                return;
            }
        }
    }
    // 5. Nothing left to fetch.
    if (runState == 2) {
        Send(CDevice7310::MsgAcknowledgeEnd);
        FinishAnalysis();
        samples->SetPortState(0, PortFinished);
        LeaveAfterEnd(false);
        return;
    }
    m_timer.Start(PollMs);
}

// The user sees the text with the unit's name in front, while the logs get it without the name.
// Severities 0 to 2 add a prefix; others leave the text bare. Four parameters must be passed.
void CAnalysisState::ShowUnitMessage(uint8_t severity, int16_t number, const float* parameters)
{
    CStr text = m_context.config ? m_context.config->GetItemText(uint16_t(number), 4, parameters) : CStr();
    switch (severity) {
    case 0: text = CStr(TextNote) + text; break;
    case 1: text = CStr(TextWarning) + text; break;
    case 2: text = CStr(TextError) + text; break;
    default: break;
    }
    const CStr unitName = m_context.config ? m_context.config->GetDisplayName() : CStr();
    CUserMessage().Note(CStr(wformat(CStr(TextUnitMessage)) % unitName % text));
    CChemStatSample* sample = PortSample();
    LogText(sample, text);
    if (sample)
        WriteSample(*sample, false);
}

// Closes the sample at most once per run. Abort, the unit's end and Leave can each call it in
// turn; the first call takes the sample out of StatusUnderAnalysis, and the following ones return
// at the check below. An end reported after an abort thus does not turn a stopped sample into a
// complete one.
void CAnalysisState::FinishAnalysis(bool cutShort)
{
    CChemStatSample* sample = PortSample();
    if (!sample || sample->GetStatus() != CSampleBase::StatusUnderAnalysis)
        return;
    CollectedData* collected = sample->GetData();
    if (collected)
        collected->SetEndTime(CTimeStamp().GetTime64());
    // Points of either isotherm are enough for the run to count. Without them the sample gets back
    // the status it had before Enter and its collected data is reset.
    const bool hasPoints = collected && collected->GetFirstCount() + collected->GetRepeatCount() > 0;
    // Stopped by the user, or let go before its end: the sample keeps the
    // points it has and says that the run did not reach its end.
    const bool stopped = cutShort || m_aborted || m_context.samples->GetPortState(0) == PortAborted;
    if (hasPoints) {
        sample->SetStatus(stopped ? CSampleBase::StatusStopped : CSampleBase::StatusComplete);
        m_context.samples->SetSamplesLoaded(0);
    } else {
        sample->SetStatus(uint16_t(m_savedStatus));
        sample->ResetCollectedData(8);
    }
    LogText(sample, CStr(wformat(CStr(stopped ? TextAborted : TextComplete)) % sample->GetFileSpec().GetFullPath() % 1));
    // Follows the changes to status, data and log, so that one write covers them together.
    WriteSample(*sample, true);
    if (m_context.config)
        running_sample::Clear(*m_context.config);
    // A run let go of makes no reports: the program may be closing.
    if (!hasPoints || cutShort)
        return;
    IMainFrame* main = IMainFrame::Get();
    // The windows open before the reports are remembered, so that those the reports add can be
    // told apart. With A and B open before and A, B and C after, C alone is given to the host to
    // keep in front.
    const std::vector<plat::MdiChild*> before = main ? main->ChildrenInZOrder() : std::vector<plat::MdiChild*>();
    if (m_context.reportDest && m_context.reportDest->GetOption1() != 0)
        GenerateReportsForFile(sample->GetFileSpec(), m_context.reportDest, false);
    if (m_context.settingsDest && m_context.settingsDest->GetOption1() != 0)
        sample->BuildFileReport(m_context.settingsDest);
    if (main && m_host) {
        std::vector<plat::MdiChild*> opened;
        for (plat::MdiChild* child : main->ChildrenInZOrder())
            if (std::find(before.begin(), before.end(), child) == before.end())
                opened.push_back(child);
        if (!opened.empty())
            m_host->KeepInFront(std::move(opened));
    }
}

// Tells the host how to go on. In mode 1 an ended unit goes directly to the next analysis of the
// sequence without an event, and an idle one raises event 2 if a further port is waiting. In the
// remaining cases the event is 2 after an abort and 1 after a normal end.
void CAnalysisState::LeaveAfterEnd(bool idleUnit)
{
    m_timer.Stop();
    // Set before the host is called, as its handling may bring replies or commands back to this
    // state, which test the flag.
    m_leaving = true;
    if (m_host && m_host->GetMode() == 1) {
        if (idleUnit) {
            if (m_host->HasNextSequencePort()) {
                RaiseEvent(2);
                return;
            }
        } else {
            m_host->StartNextSequenceAnalysis();
            return;
        }
    }
    RaiseEvent(m_aborted ? 2 : 1);
}

// The sample must be closed before the base class leaves, because that releases the samples and
// PortSample would then find nothing to close or save.
void CAnalysisState::Leave()
{
    m_timer.Stop();
    ShowInStatusDisplay(nullptr);
    if (m_context.script)
        m_context.script->SetSampleLog(nullptr);
    // A run the unit ended is finished already; one still under way is cut short.
    FinishAnalysis(true);
    Unregister();
    CChemStatReviewState::Leave();
}

// Takes up a run the unit has carried on with: nothing is marked, no parameters are sent and no
// start is given, only the poll begins again. What was measured meanwhile comes in by the usual
// comparison of counts. Returns 1 when the poll runs, and 0 for a demo serial or when no sample
// could be loaded.
int CAnalysisState::Resume()
{
    m_busy = 0;
    m_status = Active;
    if (m_context.config && CInstConfigBase::IsDemoSerialText(m_context.config->GetSerial()))
        return 0;
    if (!m_context.samples)
        return 0;
    m_context.samples->ReleaseAllSamples();
    m_context.samples->LoadSamples(5);
    if (m_context.samples->GetSamplesLoaded() == 0)
        return 0;
    CChemStatSample* sample = PortSample();
    ShowInStatusDisplay(sample);
    if (m_context.script && sample)
        m_context.script->SetSampleLog(sample->GetSampleLog());
    Register();
    m_timer.Start(PollMs);
    return 1;
}

// Must read in the order in which Save writes: own version, the base class's version, shown
// message, saved status, four values of two bytes each. If the first read fails, the members keep
// their values.
void CAnalysisState::Load(std::istream& in)
{
    const uint16_t version = NBinary::Get<uint16_t>(in);
    if (!in)
        return;
    CChemStatReviewState::Load(in);
    m_shownMessage = NBinary::Get<int16_t>(in);
    m_savedStatus = NBinary::Get<int16_t>(in);
    (void)version;
}

void CAnalysisState::Save(std::ostream& out)
{
    NBinary::Put<uint16_t>(out, 1);
    CChemStatReviewState::Save(out);
    NBinary::Put<int16_t>(out, m_shownMessage);
    NBinary::Put<int16_t>(out, m_savedStatus);
}

void CAnalysisState::Abort()
{
    // Set before anything else, since FinishAnalysis reads it to store the sample as stopped, and
    // ProcessStatus to request no more lists.
    m_aborted = 1;
    Send(CDevice7310::MsgCancel);
    // The run ends here for its sample: it keeps the points it holds and is
    // stored as stopped; nothing the unit reports from now on is added. The
    // poll goes on until the unit tells its end, which is acknowledged.
    if (m_status == Active && !m_leaving)
        FinishAnalysis();
}

// Hold and resume only send the command. The header buttons and the port state change when a later
// status reports the hold flag, so they show what the unit does and not what was asked of it.
void CAnalysisState::OperatorCommand10() { Send(CDevice7310::MsgSuspend); }
void CAnalysisState::OperatorCommand11() { Send(CDevice7310::MsgResume); }

void CAnalysisState::OperatorCommand9()
{
    // The header's Stop: the unit is told, and the run stops as the
    // wizard's own Stop stops it.
    Send(CDevice7310::MsgCommand9);
    Abort();
}

void CAnalysisState::OnManualCommand(const CStr& logText)
{
    // In the sample's log and among the unit log's analysis entries, which
    // the run's log page shows.
    CChemStatSample* sample = PortSample();
    if (!sample)
        return;
    // Logged first and written afterwards, without a refresh of the sample.
    LogText(sample, logText);
    WriteSample(*sample, false);
}

// True lets the hand operation go ahead. When no run can be disturbed the answer is true without a
// question; otherwise only an explicit Yes permits it.
bool CAnalysisState::PermitsManualCommand(const CStr& logText)
{
    // Only a run under way is changed by a hand operation.
    if (m_status != Active || m_leaving || m_aborted)
        return true;
    // Another box open answers no question of ours: the run stays as it is.
    if (plat::IsMessageBoxShowing())
        return false;
    const CChemStatSample* sample = PortSample();
    // A named object, so that it lasts until the method returns and covers the question below; an
    // unnamed temporary would be gone before the question is asked.
    const CNoByDefault keepTheRun;
    CUserMessage ask;
    ask.AskYesNo(CStr(wformat(CStr(TextHandOperationQuestion)) % (sample ? sample->GetName() : CStr()) % logText),
                 CLogger::MainWindow());
    return ask.IsYes();
}

// Brings an edit of the running sample's file into the run: the sample is read again, the record
// is rebuilt from it and the new parameters go to the unit. Saves of other documents, and those
// the run makes itself, are ignored.
void CAnalysisState::OnSampleSaved(const CFileSpec& documentSpec, const CFileSpec&)
{
    if (m_busy || m_status != Active)
        return;
    CChemStatSample* sample = PortSample();
    if (!sample || documentSpec.DiffersFrom(sample->GetFileSpec()))
        return;
    // Held over the whole reload, so that a save notice raised meanwhile does not start a second
    // one.
    m_busy = 1;
    CollectedData* collected = sample->GetData();
    // Opened before the reload and closed after the parameters are sent, so the whole exchange
    // counts as one update of the data.
    if (collected)
        collected->BeginUpdate();
    sample->ReadFrom(CFileSpec(), 3);
    ShowInStatusDisplay(sample);
    BuildAnalysisRecord(sample);
    sample->SetRecordFlag();
    if (m_context.device)
        m_context.device->SendParameters(m_record.data());
    if (collected)
        collected->EndUpdate();
    m_busy = 0;
}

// ---- the operations channel ---------------------------------------------------------------

bool CDevice7310Adapter::Send(uint8_t message)
{
    if (!m_device)
        return false;
    switch (message) {
    case CDevice7310::MsgStatus: return m_device->RequestStatus(this);
    case CDevice7310::MsgPoints: return m_device->RequestPoints(this);
    case CDevice7310::MsgSecondPoints: return m_device->RequestSecondPoints(this);
    case CDevice7310::MsgEvents: return m_device->RequestExperimentEvents(this);
    case CDevice7310::MsgLeakTests: return m_device->RequestLeakTests(this);
    case CDevice7310::MsgStart: return m_device->StartAnalysis();
    case CDevice7310::MsgCommand9: return m_device->SendCommand9();
    case CDevice7310::MsgSuspend: return m_device->SuspendAnalysis();
    case CDevice7310::MsgResume: return m_device->ResumeAnalysis();
    case CDevice7310::MsgCancel: return m_device->CancelAnalysis();
    case CDevice7310::MsgAcknowledgeEnd: return m_device->AcknowledgeEnd();
    case CDevice7310::MsgAcknowledgeMessage: return m_device->AcknowledgeUnitMessage();
    default: return false;
    }
}

// The record must be laid out as BuildAnalysisRecord fills it; only the pointer is passed on,
// without a size.
bool CDevice7310Adapter::SendParameters(const uint8_t* record)
{
    return m_device && m_device->SendAnalysisParameters(record);
}

void CDevice7310Adapter::OnReply(uint8_t id, const uint8_t* data, uint32_t size)
{
    // A reply that comes when no state is attached is let go.
    if (m_state)
        m_state->OnDeviceReply(id, data, size);
}
