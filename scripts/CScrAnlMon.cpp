/*
 * Follows a script run on the unit from sending the program to the last saved data. Start sends
 * the program and sets three helpers going: the control handles run states and prompts, the table
 * fetches data blocks one request at a time, and the log tracks record numbers. When the run ends,
 * OnRunEnd lets log and table catch up, and each part reports through FinishPart. The last of the
 * three sends the end message and starts a timer that waits for run state 0 before OnRunFinished.
 * Resume joins a run already under way without sending a program.
 */
#include "scripts/CScrAnlMon.h"

#include <string>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/CUserMessage.h"
#include "platform/os/Clock.h"
#include "samples/CAnalysisSamplesData.h"
#include "samples/CSampleBase.h"
#include "forms/CMMFormDialog.h"
#include "scripts/CScrFamily.h"
#include "instrument/CScrScriptBase.h"

namespace ScrAnlMonDetail {
// Low byte first: bytes 34 12 (hex) give 0x1234. The caller must have checked that at + 1 lies
// inside the data.
uint16_t ReplyWord(const uint8_t* bytes, uint32_t at)
{
    return uint16_t(bytes[at] | (bytes[at + 1] << 8));
}
} // namespace ScrAnlMonDetail

// ---- control ---------------------------------------------------------------

CScrAnlMonCtrl::CScrAnlMonCtrl(CScrAnlMon* monitor, CScrCommTransport* transport)
    : CScrStateNotify(transport), m_monitor(monitor),
      m_answers(std::make_unique<CScrTransportPromptAnswers>(transport))
{
    m_timer.SetHandler(this);
}

CScrAnlMonCtrl::~CScrAnlMonCtrl()
{
    m_timer.Stop();
    // The prompts hold a plain pointer to m_answers, so they go while it still exists.
    m_waitPrompt.reset();
    m_dataPrompt.reset();
    if (IsSubscribed())
        Unsubscribe();
}

void CScrAnlMonCtrl::OnRunState(int8_t state)
{
    m_monitor->OnRunStateChanged(state);
    // States 3 and 4 end the run, but only after EndDelayMs; OnTimeOut then starts the closing
    // work.
    if (state == 3 || state == 4)
        m_timer.Start(EndDelayMs);
}

void CScrAnlMonCtrl::OnPauseFlag(bool flag)
{
    m_monitor->SetSampleStates(flag);
}

CMMFormDialog* CScrAnlMonCtrl::GetWaitPrompt() const
{
    return m_waitPrompt ? m_waitPrompt->GetDialog() : nullptr;
}

CMMFormDialog* CScrAnlMonCtrl::GetDataPrompt() const
{
    return m_dataPrompt ? m_dataPrompt->GetDialog() : nullptr;
}

void CScrAnlMonCtrl::OnContinuePrompt(bool shown, uint8_t byte, uint16_t value)
{
    // Any earlier prompt is closed first, so at most one wait prompt is open, and a call with
    // shown false only closes it.
    m_waitPrompt.reset();
    if (!shown)
        return;
    auto* prompt = new CScrWaitPrompt(nullptr, m_monitor->GetPromptTitle(), m_monitor->GetWaitPromptText(byte, value),
                                      m_answers.get());
    m_waitPrompt = CModelessOwner::Create(prompt, nullptr);
}

void CScrAnlMonCtrl::OnValuePrompt(bool shown, uint16_t parameter)
{
    m_dataPrompt.reset();
    if (!shown)
        return;
    const uint16_t step = m_monitor->GetCurrentStep();
    const CStr title = m_monitor->GetPromptTitle();
    // The monitor may supply its own prompt; null selects the default one, and a parameter the
    // family does not know leaves the channel description at its defaults.
    CMMFormDialog* prompt = m_monitor->CreateDataPrompt(*this, step, parameter, title);
    if (!prompt) {
        // The parameter is the channel of the run's script family.
        CScrChannelDesc channel;
        if (const CScrChannelDesc* known = GetScriptFamily(m_monitor->GetScriptFamily()).GetChannel(parameter))
            channel = *known;
        prompt = new CScrWaitPromptDataDefault(nullptr, title, m_monitor->GetDataPromptText(step, parameter), channel,
                                               m_answers.get());
    }
    m_dataPrompt = CModelessOwner::Create(prompt, nullptr);
}

void CScrAnlMonCtrl::OnTimeOut()
{
    // The end of a held run waits for the answer to its question.
    if (m_monitor->IsRunHeld()) {
        m_timer.Start(EndDelayMs);
        return;
    }
    m_running = 0;
    m_monitor->OnRunEnd();
}

// ---- table -----------------------------------------------------------------

CScrAnlMonTable::CScrAnlMonTable(CScrAnlMon* monitor, CScrCommTransport* transport)
    : CScrDataNotify(transport), m_monitor(monitor)
{
    m_timer.SetHandler(this);
    StampAll(monitor->GetTickNow());
}

CScrAnlMonTable::~CScrAnlMonTable()
{
    m_timer.Stop();
    if (IsSubscribed())
        Unsubscribe();
}

// The fetch times are not part of the saved state, so ReadState uses this too, to count ages from
// the moment of loading.
void CScrAnlMonTable::StampAll(uint32_t now)
{
    for (SSet& set : m_sets)
        set.lastFetch = now;
}

void CScrAnlMonTable::OnItem(uint16_t index, uint16_t w0, uint16_t w1, uint16_t w2)
{
    if (index < SetCount) {
        // Blocks below available are complete and block available is still filling, with rows rows
        // so far; first is the lowest block that will be asked for.
        m_sets[index].available = w1;
        m_sets[index].first = w0;
        m_sets[index].rows = w2;
    }
    RequestNext();
}

// Picks the next block to fetch. It is called after each item and reply and at the run's end, and
// m_pending keeps a single request outstanding. In the final fetch, finding nothing left to ask
// for is what finishes the table's part.
void CScrAnlMonTable::RequestNext()
{
    if (m_pending || m_state == Idle)
        return;
    // A stopped run takes nothing more: its last fetch ends at once.
    if (m_monitor->IsRunStopped() && m_state == FinalFetch) {
        m_state = Idle;
        m_monitor->FinishPart();
        return;
    }
    // A held run asks for nothing until its question is answered.
    if (m_monitor->IsRunHeld() || m_monitor->IsRunStopped()) {
        if (!m_timer.IsRunning())
            m_timer.Start(PollMs);
        return;
    }
    // Complete blocks come first, from the set furthest behind: with next 3 of 5 in set 0 and 1 of
    // 6 in set 1, set 1 wins by 5 to 2. Equal backlogs go to the lower index.
    int chosen = -1;
    int largest = 0;
    for (int i = 0; i < SetCount; ++i) {
        const SSet& s = m_sets[i];
        if (s.next < s.available && s.available - s.next > largest) {
            largest = s.available - s.next;
            chosen = i;
        }
    }
    const uint32_t now = m_monitor->GetTickNow();
    if (chosen < 0) {
        // A block in progress: the one fetched longest ago.
        int32_t oldest = -1;
        for (int i = 0; i < SetCount; ++i) {
            const SSet& s = m_sets[i];
            if (s.next == s.available && s.fetched != s.rows) {
                // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0
                // to 0x10 is 32.
                const int32_t age = int32_t(now - s.lastFetch);
                if (age > oldest) {
                    oldest = age;
                    chosen = i;
                }
            }
        }
        // During the run a filling block is asked for again only after more than PollMs; the final
        // fetch does not wait.
        if (chosen >= 0 && m_state != FinalFetch && oldest <= PollMs)
            chosen = -1;
    }
    if (chosen < 0) {
        if (m_state == FinalFetch) {
            m_state = Idle;
            m_monitor->FinishPart();
        } else if (!m_timer.IsRunning()) {
            m_timer.Start(PollMs);
        }
        return;
    }
    const SSet& s = m_sets[chosen];
    m_requestedSet = uint16_t(chosen);
    // If next is 2 but first is already 5, block 5 is requested and the blocks between are
    // skipped.
    m_requestedBlock = s.next > s.first ? s.next : s.first;
    // Set before sending, so that a reply handled inside the call can clear it.
    m_pending = 1;
    m_timer.Stop();
    m_monitor->SendBlockRequest(m_requestedSet, m_requestedBlock, this);
}

void CScrAnlMonTable::OnReply(CScrReply& reply)
{
    using ScrAnlMonDetail::ReplyWord;
    // A reply that comes while the run is held or stopped is let go (the
    // block is asked for again once the run goes on).
    if (m_monitor->IsRunHeld() || m_monitor->IsRunStopped()) {
        m_pending = 0;
        RequestNext();
        return;
    }
    // A reply shorter than its header is dropped (and logged).
    if (!reply.data || reply.length < ReplyHeaderBytes) {
        CUserMessage().Log(CStr(u"Script data reply too short: ") + CStr::FromUtf8(std::to_string(reply.length)));
    } else {
        const uint8_t* bytes = reply.data.get();
        const uint16_t set = ReplyWord(bytes, 0);
        const bool complete = ReplyWord(bytes, 4) != 0;
        const uint16_t block = ReplyWord(bytes, 6);
        const uint16_t rows = ReplyWord(bytes, 8);
        // Only a non-empty answer to the outstanding request counts; others leave the counters
        // alone, so the block stays due.
        if (set < SetCount && set == m_requestedSet && block == m_requestedBlock && rows != 0) {
            SSet& s = m_sets[set];
            // The request skipped ahead, so the row count belongs to another block and must not
            // carry over.
            if (block != s.next)
                s.fetched = 0;
            // Must run before fetched is updated, since it receives the count of rows already
            // stored: with 10 stored and 25 in the reply, it gets 10, and fetched then becomes 25.
            m_monitor->StoreDataBlock(reply, s.fetched);
            s.next = block;
            s.fetched = rows;
            s.lastFetch = m_monitor->GetTickNow();
            if (complete) {
                ++s.next;
                s.fetched = 0;
            }
        }
    }
    m_monitor->SaveSamples();
    // Cleared before RequestNext, which would otherwise return at once and stop the fetching.
    m_pending = 0;
    RequestNext();
}

// ---- log -------------------------------------------------------------------

CScrAnlMonLog::CScrAnlMonLog(CScrAnlMon* monitor, CScrCommTransport* transport)
    : CScrDataNotify(transport), m_monitor(monitor)
{
    if (transport)
        Subscribe();
}

CScrAnlMonLog::~CScrAnlMonLog()
{
    if (IsSubscribed())
        Unsubscribe();
}

void CScrAnlMonLog::OnHeaderWords(uint16_t, uint16_t next)
{
    // The header names the next record, so next 8 means 7 is the last announced. While finishing,
    // the number stays fixed, so the log has a definite end.
    if (m_state == Idle || m_state == Running)
        m_announced = uint16_t(next - 1);
    // Before a run, records already there count as received, so they are not waited for.
    if (m_state == Idle)
        m_received = uint16_t(next - 1);
}

void CScrAnlMonLog::OnDataRecord(uint16_t record)
{
    if (m_state == Finishing && m_announced == m_received) {
        m_received = record;
        Finish();
        return;
    }
    m_received = record;
    m_monitor->SaveSamples();
}

void CScrAnlMonLog::BeginFinish()
{
    // With no record outstanding the log finishes here; otherwise it stays in Finishing until
    // OnDataRecord calls Finish.
    m_state = Finishing;
    if (m_announced == m_received)
        Finish();
}

void CScrAnlMonLog::Finish()
{
    m_monitor->OnLogFinished();
    m_state = Idle;
    m_monitor->FinishPart();
}

// ---- monitor ---------------------------------------------------------------

CScrAnlMon::CScrAnlMon(CWizzardState* parent, CScrCommTransport* transport,
                       std::shared_ptr<CAnalysisSamplesData> samples, const CStr& unitName)
    : CWizzardState(parent), m_transport(transport), m_samples(std::move(samples))
{
    m_log = std::make_unique<CScrAnlMonLog>(this, transport);
    m_table = std::make_unique<CScrAnlMonTable>(this, transport);
    m_control = std::make_unique<CScrAnlMonCtrl>(this, transport);
    m_name = CStr(u"CScrAnlMon (") + unitName + CStr(u")");
    m_timer.SetHandler(this);
}

CScrAnlMon::~CScrAnlMon()
{
    // The timer and the helpers all call back into this monitor, so they are stopped and destroyed
    // before its other members.
    m_timer.Stop();
    m_control.reset();
    m_table.reset();
    m_log.reset();
}

void CScrAnlMon::Start()
{
    CWizzardState::Enter();
    if (m_samples)
        for (uint32_t port = 0; port < m_samples->GetPortCount(); ++port)
            if (m_samples->GetSampleAt(port).lock())
                m_samples->SetPortState(port, 0);
    // One part each for the log, the table and the run itself, which OnRunEnd reports.
    m_partsToFinish = 3;
    // Running must be set before the program goes out: in Idle, OnHeaderWords would count the
    // run's new records as already received.
    m_log->SetState(CScrAnlMonLog::Running);
    OnLogStarted();
    {
        CScrScriptBase program(ProgramBytes);
        BuildProgram(program);
        SendProgram(program, GetProgramStepCount());
    }
    m_control->SetRunning(true);
    if (m_transport)
        m_control->Subscribe();
    // Set before Subscribe, because RequestNext ignores items while the table is Idle.
    m_table->SetState(CScrAnlMonTable::Running);
    OnRecordingStarted();
    OnRunStarted();
    if (m_transport)
        m_table->Subscribe();
}

// Returns 0 when the last known run state is 0 and there is nothing to follow, otherwise 1 with
// the helpers running again.
int CScrAnlMon::Resume()
{
    CWizzardState::Resume();
    // The unit's last reported run state (the transport keeps it).
    if (m_transport && m_transport->IsStatusReceived())
        m_lastRunState = int8_t(m_transport->GetScriptState());
    if (m_lastRunState == 0)
        return 0;
    m_partsToFinish = 3;
    m_log->SetState(CScrAnlMonLog::Running);
    OnLogStarted();
    FollowRun();
    return 1;
}

void CScrAnlMon::FollowRun()
{
    m_table->SetState(CScrAnlMonTable::Running);
    if (m_transport)
        m_table->Subscribe();
    m_control->SetRunning(true);
    if (m_transport)
        m_control->Subscribe();
}

void CScrAnlMon::SetPortState(uint32_t port, uint16_t state)
{
    if (m_samples)
        m_samples->SetPortState(port, state);
}

void CScrAnlMon::SetSampleStates(bool flag)
{
    if (!m_samples)
        return;
    // Ports at state 0 are left out; the others go to 2 while the flag is set and to 1 when it
    // clears.
    for (uint32_t port = 0; port < m_samples->GetPortCount(); ++port)
        if (m_samples->GetSampleAt(port).lock() && m_samples->GetPortState(port) != 0)
            m_samples->SetPortState(port, flag ? 2 : 1);
}

void CScrAnlMon::SaveSamples()
{
    if (!m_samples)
        return;
    for (uint32_t port = 0; port < m_samples->GetPortCount(); ++port)
        if (std::shared_ptr<CSampleBase> sample = m_samples->GetSampleAt(port).lock())
            sample->WriteTo(CFileSpec());
}

void CScrAnlMon::OnRunStateChanged(int8_t state)
{
    m_lastRunState = state;
    if (!m_samples)
        return;
    for (uint32_t port = 0; port < m_samples->GetPortCount(); ++port)
        if (m_samples->GetSampleAt(port).lock() && m_samples->GetPortState(port) == 1) {
            // The numbers cross over: run state 3 gives port state 4, and run state 4 gives port
            // state 3. Only ports at state 1 change.
            if (state == 3)
                m_samples->SetPortState(port, 4);
            else if (state == 4)
                m_samples->SetPortState(port, 3);
        }
}

void CScrAnlMon::OnRunEnd()
{
    m_log->BeginFinish();
    // FinalFetch must be set before RequestNext, which then asks for the remaining rows or
    // finishes the table at once. If a request is still pending, its reply carries the fetch on.
    m_table->SetState(CScrAnlMonTable::FinalFetch);
    OnRecordingEnding();
    m_table->RequestNext();
    FinishPart();
}

void CScrAnlMon::FinishPart()
{
    // A surplus call stops here, so the count cannot wrap and the end message is not sent twice.
    if (m_partsToFinish == 0)
        return;
    if (--m_partsToFinish == 0) {
        SendEndMessage();
        m_timer.Start(2000);
    }
}

void CScrAnlMon::OnTimeOut()
{
    // First checked 2000 ms after the end message, then every 1000 ms until the unit reports state
    // 0 and no question is open.
    if (m_lastRunState == 0 && !IsRunHeld())
        OnRunFinished();
    else
        m_timer.Start(1000);
}

bool CScrAnlMon::SendProgram(CScrScriptBase& program, uint16_t steps)
{
    return m_transport && m_transport->SendProgram(program, steps);
}

bool CScrAnlMon::SendBlockRequest(uint16_t set, uint16_t block, CScrDataNotify* sink)
{
    return m_transport && m_transport->SendRequest(set, block, sink);
}

bool CScrAnlMon::SendEndMessage()
{
    return m_transport && m_transport->SendClear();
}

uint16_t CScrAnlMon::GetCurrentStep() const
{
    return m_transport ? m_transport->GetStepWord() : 0;
}

uint32_t CScrAnlMon::GetTickNow() const
{
    return plat::TickCount();
}

bool CScrAnlMon::WriteState(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, StateVersion);
    NBinary::Put<uint16_t>(out, StateVersion);
    NBinary::Put<uint16_t>(out, m_log->GetAnnounced());
    NBinary::Put<uint16_t>(out, m_log->GetReceived());
    NBinary::Put<uint16_t>(out, StateVersion);
    // Written field by field, not set by set: available for all sets, then first, and so on.
    // ReadState relies on the same order.
    for (uint16_t CScrAnlMonTable::SSet::*field :
         {&CScrAnlMonTable::SSet::available, &CScrAnlMonTable::SSet::first, &CScrAnlMonTable::SSet::rows,
          &CScrAnlMonTable::SSet::next, &CScrAnlMonTable::SSet::fetched})
        for (int i = 0; i < CScrAnlMonTable::SetCount; ++i)
            NBinary::Put<uint16_t>(out, m_table->GetSet(i).*field);
    return bool(out);
}

bool CScrAnlMon::ReadState(std::istream& in)
{
    auto versionOk = [&in]() {
        if (NBinary::Get<uint16_t>(in) == StateVersion && in)
            return true;
        // Marks the stream as failed, so a wrong version looks to the caller like any other read
        // error.
        in.setstate(std::ios::failbit);
        return false;
    };
    if (!versionOk() || !versionOk())
        return false;
    const uint16_t announced = NBinary::Get<uint16_t>(in);
    const uint16_t received = NBinary::Get<uint16_t>(in);
    if (!in)
        return false;
    m_log->SetNumbers(announced, received);
    if (!versionOk())
        return false;
    for (uint16_t CScrAnlMonTable::SSet::*field :
         {&CScrAnlMonTable::SSet::available, &CScrAnlMonTable::SSet::first, &CScrAnlMonTable::SSet::rows,
          &CScrAnlMonTable::SSet::next, &CScrAnlMonTable::SSet::fetched})
        for (int i = 0; i < CScrAnlMonTable::SetCount; ++i)
            m_table->SetAt(i).*field = NBinary::Get<uint16_t>(in);
    m_table->StampAll(GetTickNow());
    return bool(in);
}
