#pragma once
// CScrAnlMon: drives one script run on a unit. It has the program built
// and sent, follows the unit's run state, fetches the recorded data blocks
// as they become available, counts the unit's log records, and ends the
// run in a fixed order once the unit reports that the script stopped.
// Three sinks on the unit's script transport do the following: the
// control (run state and flag, end-of-run timer), the table (recording
// sets and their blocks) and the log (record numbers). The run state of a
// kind derives from it and supplies the program, the texts and what
// happens to the data (the hooks). It is a state of the wizard framework:
// entering the state starts the run, resuming it follows a run that was
// under way, and its saved state goes to the wizard's state stream.

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>

#include "foundation/CStr.h"
#include "foundation/CTimeOneShot.h"
#include "instrument/wizard/CWizzardState.h"
#include "instrument/CScrCommTransport.h"
#include "scripts/CScrWaitPrompt.h"

class CAnalysisSamplesData;
class CScrAnlMon;
class CScrScriptBase;
class CModelessOwner;
class CMMFormDialog;

class CScrAnlMonCtrl : public CScrStateNotify, public CTimeOneShotEvH {
public:
    static constexpr int EndDelayMs = 2000;
    CScrAnlMonCtrl(CScrAnlMon* monitor, CScrCommTransport* transport);
    ~CScrAnlMonCtrl() override;

    void OnRunState(int8_t state) override;
    void OnPauseFlag(bool flag) override;
    // The unit waits for the operator: a wait prompt or a data prompt
    // replaces the open one of its sort; withdrawn, it closes.
    void OnContinuePrompt(bool shown, uint8_t byte, uint16_t value) override;
    void OnValuePrompt(bool shown, uint16_t parameter) override;
    void OnTimeOut() override;

    CScrPromptAnswers& GetAnswers() { return *m_answers; }
    void SetAnswers(std::unique_ptr<CScrPromptAnswers> answers) { m_answers = std::move(answers); }
    CMMFormDialog* GetWaitPrompt() const;
    CMMFormDialog* GetDataPrompt() const;

    void SetRunning(bool on) { m_running = on ? 1 : 0; }
    bool IsRunning() const { return m_running != 0; }
    const CTimeOneShot& GetTimer() const { return m_timer; }

private:
    CScrAnlMon* m_monitor;
    uint16_t m_running = 0;
    std::unique_ptr<CScrPromptAnswers> m_answers;
    std::unique_ptr<CModelessOwner> m_waitPrompt;
    std::unique_ptr<CModelessOwner> m_dataPrompt;
    CTimeOneShot m_timer;
};

class CScrAnlMonTable : public CScrDataNotify, public CTimeOneShotEvH {
public:
    static constexpr int SetCount = 128;
    static constexpr int PollMs = 5000;
    static constexpr uint32_t ReplyHeaderBytes = 12;
    enum State : int32_t { Idle = 0, Running = 1, FinalFetch = 2 };
    struct SSet {
        uint16_t available = 0;  // A: blocks on the unit
        uint16_t first = 0;      // B: first block the unit still holds
        uint16_t rows = 0;       // C: rows of the unit's current block
        uint16_t next = 0;       // D: next block to fetch
        uint16_t fetched = 0;    // E: rows of block D fetched
        uint32_t lastFetch = 0;  // T: tick of the last fetch
    };

    CScrAnlMonTable(CScrAnlMon* monitor, CScrCommTransport* transport);
    ~CScrAnlMonTable() override;

    void OnItem(uint16_t index, uint16_t w0, uint16_t w1, uint16_t w2) override;
    void OnReply(CScrReply& reply) override;
    void OnTimeOut() override { RequestNext(); }

    // Requests the block most needed, or finishes the final fetch.
    void RequestNext();
    void SetState(State state) { m_state = state; }
    State GetState() const { return m_state; }
    bool IsRequestPending() const { return m_pending != 0; }
    const SSet& GetSet(int index) const { return m_sets[index]; }
    SSet& SetAt(int index) { return m_sets[index]; }
    const CTimeOneShot& GetTimer() const { return m_timer; }
    void StampAll(uint32_t now);

private:
    CScrAnlMon* m_monitor;
    SSet m_sets[SetCount];
    CTimeOneShot m_timer;
    State m_state = Idle;
    uint16_t m_requestedSet = 0;
    uint16_t m_requestedBlock = 0;
    uint8_t m_pending = 0;
};

class CScrAnlMonLog : public CScrDataNotify {
public:
    enum State : int32_t { Idle = 0, Running = 1, Finishing = 2 };
    CScrAnlMonLog(CScrAnlMon* monitor, CScrCommTransport* transport);
    ~CScrAnlMonLog() override;

    void OnHeaderWords(uint16_t oldest, uint16_t next) override;
    void OnDataRecord(uint16_t record) override;
    // Finishing: the log is done when every announced record arrived.
    void BeginFinish();

    void SetState(State state) { m_state = state; }
    State GetState() const { return m_state; }
    uint16_t GetAnnounced() const { return m_announced; }
    uint16_t GetReceived() const { return m_received; }
    void SetNumbers(uint16_t announced, uint16_t received) { m_announced = announced, m_received = received; }

private:
    void Finish();

    CScrAnlMon* m_monitor;
    uint16_t m_announced = 0;
    uint16_t m_received = 0;
    State m_state = Idle;
};

class CScrAnlMon : public CWizzardState, public CTimeOneShotEvH {
public:
    static constexpr uint32_t ProgramBytes = 1024000;
    static constexpr int StateId = 1290;
    static constexpr uint16_t StateVersion = 1;
    // The saved state: three version words, the log's two numbers and
    // five words for each of the 128 sets.
    static constexpr int StateBytes = 2 * 5 + 5 * 2 * 128;

    CScrAnlMon(CWizzardState* parent, CScrCommTransport* transport, std::shared_ptr<CAnalysisSamplesData> samples,
               const CStr& unitName);
    ~CScrAnlMon() override;

    // Builds and sends the program and starts following the run.
    void Start();
    // After a restart: 0 when the unit was idle (nothing to follow).
    int Resume() override;

    // The wizard state: entering starts the run; the state stream holds
    // the saved state.
    void Enter() override { Start(); }
    int GetStreamSize() override { return StateBytes; }
    void Save(std::ostream& out) override { WriteState(out); }
    void Load(std::istream& in) override { ReadState(in); }

    void SetPortState(uint32_t port, uint16_t state);
    // Ports with a sample and a state other than 0: 2 with the flag, else 1.
    void SetSampleStates(bool flag);
    // Every port's sample to its own file.
    void SaveSamples();

    bool WriteState(std::ostream& out) const;
    bool ReadState(std::istream& in);

    // One of the three parts (control, log, table) is done; the last one
    // sends the end message and waits for the unit to go idle.
    void FinishPart();
    void OnTimeOut() override;

    // The run state of the unit (control) and the end of the run.
    void OnRunStateChanged(int8_t state);
    void OnRunEnd();

    // Hooks of the run kind.
    virtual CStr GetPromptTitle() = 0;
    virtual CStr GetWaitPromptText(uint8_t byte, uint16_t value) = 0;
    virtual void BuildProgram(CScrScriptBase& program) = 0;
    virtual uint16_t GetProgramStepCount() = 0;
    virtual void OnRecordingStarted() {}
    virtual void OnRecordingEnding() {}
    virtual void OnRunStarted() {}
    // The reply of a block, with the rows of that block already stored.
    virtual void StoreDataBlock(const CScrReply& reply, uint16_t storedRows) = 0;
    virtual void OnLogStarted() {}
    virtual void OnLogFinished() {}
    virtual void OnRunFinished() {}
    // A run held (its Stop question open) takes no more data and does not
    // end until the question is answered; one its user stopped takes no
    // more data.
    virtual bool IsRunHeld() const { return false; }
    virtual bool IsRunStopped() const { return false; }
    virtual CStr GetDataPromptText(uint16_t /*step*/, uint16_t /*parameter*/) { return CStr(); }
    // A step's own data prompt (not yet created), or null for the default.
    virtual CMMFormDialog* CreateDataPrompt(CScrAnlMonCtrl& /*control*/, uint16_t /*step*/, uint16_t /*parameter*/,
                                            const CStr& /*title*/)
    {
        return nullptr;
    }
    // The current step of the unit's status record.
    virtual uint16_t GetCurrentStep() const;

    // The transport's sends; a run kind's tests watch them.
    virtual bool SendProgram(CScrScriptBase& program, uint16_t steps);
    virtual bool SendBlockRequest(uint16_t set, uint16_t block, CScrDataNotify* sink);
    virtual bool SendEndMessage();
    // The millisecond tick count.
    virtual uint32_t GetTickNow() const;

    const CStr& GetName() const { return m_name; }
    int8_t GetLastRunState() const { return m_lastRunState; }
    uint16_t GetPartsToFinish() const { return m_partsToFinish; }
    CScrAnlMonCtrl& GetControl() { return *m_control; }
    CScrAnlMonTable& GetTable() { return *m_table; }
    CScrAnlMonLog& GetLog() { return *m_log; }
    const CTimeOneShot& GetTimer() const { return m_timer; }
    const std::shared_ptr<CAnalysisSamplesData>& GetSamples() const { return m_samples; }
    uint32_t GetScriptFamily() const { return m_family; }
    void SetScriptFamily(uint32_t family) { m_family = family; }

private:
    void FollowRun();

    CScrCommTransport* m_transport;
    std::shared_ptr<CAnalysisSamplesData> m_samples;
    std::unique_ptr<CScrAnlMonLog> m_log;
    std::unique_ptr<CScrAnlMonTable> m_table;
    std::unique_ptr<CScrAnlMonCtrl> m_control;
    CStr m_name;
    CTimeOneShot m_timer;
    int8_t m_lastRunState = 0;
    uint16_t m_partsToFinish = 0;
    uint32_t m_family = 0;
};
