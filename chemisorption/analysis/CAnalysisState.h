#pragma once
// The host side of a running chemisorption analysis, one state of the
// analysis wizard. CChemStatReviewState shows the analysis sample list and
// its live view; CChemStatAnalysisState adds the abort of the wizard's
// button 2; CAnalysisState starts the analysis on the unit (parameter
// record, message 7, start, message 8), polls the unit every 500 ms, fetches
// what the unit gathered since the last poll into the sample's collected
// data, relays the unit's messages and the operator's commands, and
// finishes the sample when the unit reports the end.
//
// Saved form (the wizard keeps it while the analysis runs): u16 1, the
// review part u16 1, i16 the unit message shown last, i16 the sample
// status from before the start.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "chemisorption/analysis/AnalysisRecord.h"
#include "instrument/CAnalysisStateInterface.h"
#include "instrument/wizard/CWizzardState.h"
#include "foundation/CStr.h"
#include "foundation/CTimeOneShot.h"
#include "instrument/CDevice7310.h"
#include "instrument/channels/CManualNotify.h"
#include "samples/CSampleBase.h"

namespace plat {
class MdiChild;
}

class CAnalysisSamplesData;
class CChemStatAnalysisStateView;
class CChemStatSample;
class CDevice7310;
class CInstConfig7310;
class CInstLog;
class CInstrument;
class CManualSrc;
class CReportDest;
class CScrCommTransport;
class CStatusSrc;
class CWizardHeader;

// What the analysis states need of their wizard.
class CAnalysisRunHost {
public:
    virtual ~CAnalysisRunHost() = default;
    // A wizard event (0 start failed, 1 ended or confirmed, 2 ended after an
    // abort, 3 button 3).
    virtual void OnStateEvent(int event) = 0;
    // 0 one sample, 1 a sequence.
    virtual int GetMode() const { return 0; }
    // Sequence mode: whether another entry has a sample to run.
    virtual bool HasNextSequencePort() { return false; }
    // Sequence mode, after a finished analysis: straight on to the next
    // entry's analysis (or back to the first page when there is none).
    virtual void StartNextSequenceAnalysis() {}
    // The report windows the end of a run opened: the host brings them in
    // front again once its next page is shown (showing it activates the
    // host's own window).
    virtual void KeepInFront(std::vector<plat::MdiChild*> /*windows*/) {}
};

// The operations channel as the analysis uses it. The unit's replies come
// back through CAnalysisState::OnDeviceReply with their lengths.
class CAnalysisDevice {
public:
    virtual ~CAnalysisDevice() = default;
    // Messages 0 to 14 without payload (message 0 and the data requests
    // expect a reply).
    virtual bool Send(uint8_t message) = 0;
    // Message 7; the record stays alive until it has gone.
    virtual bool SendParameters(const uint8_t* record) = 0;
    // The state goes: no reply may reach it any more.
    virtual void Detach(class CAnalysisState* state) { (void)state; }
};

// What a run works with; every part may be absent (a test, a unit that went).
struct SAnalysisContext {
    CWizardHeader* header = nullptr;
    std::shared_ptr<CAnalysisSamplesData> samples;
    CReportDest* reportDest = nullptr;
    CReportDest* settingsDest = nullptr;
    CAnalysisDevice* device = nullptr;
    CManualSrc* manual = nullptr;
    CStatusSrc* status = nullptr;
    CScrCommTransport* script = nullptr;
    std::shared_ptr<CInstLog> log;
    std::shared_ptr<CInstConfig7310> config;
};

class CChemStatReviewState : public CWizzardState {
public:
    CChemStatReviewState(CWizzardState* parent, CAnalysisRunHost* host, const SAnalysisContext& context);
    ~CChemStatReviewState() override;

    void OnButton1() override;
    void OnButton3() override { RaiseEvent(3); }
    void Enter() override;
    void Leave() override;
    CMMFrameInterface* GetPage(CWizzardView* view) override;
    int GetStreamSize() override { return 2; }
    void Load(std::istream& in) override;
    void Save(std::ostream& out) override;

    bool IsLoadFailed() const { return m_loadFailed; }
    CChemStatAnalysisStateView* GetView() const { return m_view; }
    void ForgetView() { m_view = nullptr; }
    const std::shared_ptr<CAnalysisSamplesData>& GetSamples() const { return m_context.samples; }
    virtual void SetHeader(CWizardHeader* header) { m_context.header = header; }
    CWizardHeader* GetHeader() const { return m_context.header; }

protected:
    void RaiseEvent(int event);
    void SaveWizard() { OnStateChanged(); }

    CAnalysisRunHost* m_host;
    SAnalysisContext m_context;
    CChemStatAnalysisStateView* m_view = nullptr;
    bool m_loadFailed = false;
};

class CChemStatAnalysisState : public CChemStatReviewState, public CAnalysisStateInterface {
public:
    // The whole analysis stops (the service-test runs ask text 2178 about their script).
    static constexpr int TextAbortQuestion = 2636;
    using CChemStatReviewState::CChemStatReviewState;

    // Asks the abort in the header's prompt.
    void OnButton2() override;
    int GetStreamSize() override { return 8; }

    // CAnalysisStateInterface: the header's prompts (abort, then the
    // commands of buttons 501, 502 and 500).
    void PromptAction0() override { Abort(); }
    void PromptAction1() override { OperatorCommand10(); }
    void PromptAction2() override { OperatorCommand11(); }
    void PromptAction3() override { OperatorCommand9(); }
    bool OffersPortChoiceKind0() override { return false; }
};

class CAnalysisState : public CChemStatAnalysisState,
                       public CManualNotify,
                       public CBaseEvtNotify<CSampleBase>,
                       public CTimeOneShotEvH {
public:
    static constexpr int PollMs = 500;
    static constexpr uint16_t NoDataStatus = 8;
    enum : int {
        TextElevatorQuestion = 30006, TextNoSample = 3021, TextStarted = 32677, TextAborted = 32676,
        TextComplete = 32678, TextUnitMessage = 2185, TextNote = 32112, TextWarning = 32110, TextError = 32111,
        TextHandOperationQuestion = 32441
    };
    enum EPortState : uint16_t { PortQueued = 0, PortRunning = 1, PortHeld = 2, PortAborted = 3, PortEnded = 4,
                                 PortFinished = 5 };

    CAnalysisState(CWizzardState* parent, CAnalysisRunHost* host, const SAnalysisContext& context);
    ~CAnalysisState() override;

    // The wizard state.
    void Enter() override;
    void Leave() override;
    int Resume() override;
    void Load(std::istream& in) override;
    void Save(std::ostream& out) override;
    void SetHeader(CWizardHeader* header) override;

    // CAnalysisStateInterface
    void Abort() override;
    void OperatorCommand10() override;
    void OperatorCommand11() override;
    void OperatorCommand9() override;

    // A reply of the operations channel (100 to 106) with its length.
    void OnDeviceReply(uint8_t id, const uint8_t* data, uint32_t size);
    // CTimeOneShotEvH: the status poll.
    void OnTimeOut() override;
    // CManualNotify: a manual command's text goes into the sample's log and
    // the unit log's analysis entries; while the run goes the operator is
    // asked first (No the default).
    void OnManualCommand(const CStr& logText) override;
    bool PermitsManualCommand(const CStr& logText) override;
    // CBaseEvtNotify<CSampleBase>: the sample saved elsewhere; the record
    // goes to the unit again.
    void OnSampleSaved(const CFileSpec& documentSpec, const CFileSpec& fileSpec) override;

    // Fills the record buffer from the sample (zeros without one).
    void BuildAnalysisRecord(CChemStatSample* sample);
    const uint8_t* GetRecord() const { return m_record.data(); }
    const uint8_t* GetStatusRecord() const { return m_unitStatus; }
    bool IsAborted() const { return m_aborted != 0; }
    int16_t GetShownMessage() const { return m_shownMessage; }
    int16_t GetSavedSampleStatus() const { return m_savedStatus; }
    bool IsPolling() const { return m_timer.IsRunning(); }
    // The unit's messages the state found unreadable, for the log.
    uint32_t GetDroppedReplies() const { return m_dropped; }

private:
    CChemStatSample* PortSample() const;
    void ProcessStatus();
    // Whether a Stop question of this run is open (the wizard's Stop or the
    // header's): the run stands as it was when it opened.
    bool IsStopQuestionOpen() const;
    void ShowUnitMessage(uint8_t severity, int16_t number, const float* parameters);
    // Finishes the sample of a run that ended; `cutShort` when the run is
    // let go before the unit ended it (the wizard goes, the program closes).
    void FinishAnalysis(bool cutShort = false);
    void LeaveAfterEnd(bool idleUnit);
    void BindHeader();
    // Shows the sample in the unit's status display; null takes it off. The
    // unit's quantity stays divided by the mass of the sample shown last, so
    // that its last reading of the run stays per gram, as the isotherm has it.
    void ShowInStatusDisplay(CChemStatSample* sample);
    void WriteSample(CChemStatSample& sample, bool refresh);
    void LogText(CChemStatSample* sample, const CStr& text);
    void Send(uint8_t message);
    void DropReply(uint8_t id, uint32_t size);
    // The data replies; each answers how many entries it added.
    size_t AddFirstPoint(const uint8_t* data, uint32_t size);
    size_t AddPointList(const uint8_t* data, uint32_t size, bool first);
    size_t AddRepeatPoint(const uint8_t* data, uint32_t size);
    size_t AddEvents(const uint8_t* data, uint32_t size);
    size_t AddLeakTests(const uint8_t* data, uint32_t size);
    void AfterDataReply(size_t added);

    uint8_t m_unitStatus[CDevice7310::kStatusSize] = {};
    uint8_t m_aborted = 0;
    std::vector<uint8_t> m_record;
    int16_t m_shownMessage = 0;
    uint16_t m_busy = 0;
    // Told that the run's file was changed by another program and no file
    // of its own could be written for the run (said once).
    bool m_toldRunNotKept = false;
    int16_t m_savedStatus = NoDataStatus;
    CTimeOneShot m_timer;
    uint8_t m_pending = 0; // the data request waiting for its reply (0: none)
    bool m_leaving = false;
    uint32_t m_dropped = 0;
    double m_shownMass = 1.0; // the mass of the sample shown last in the status display
};

// The operations channel of a unit as CAnalysisDevice: requests go out
// with the adapter as the callback, replies reach the state.
class CDevice7310Adapter : public CAnalysisDevice, public CDevice7310Notify {
public:
    explicit CDevice7310Adapter(CDevice7310* device) : m_device(device) {}
    void SetState(CAnalysisState* state) { m_state = state; }
    void Detach(CAnalysisState* state) override
    {
        if (m_state == state)
            m_state = nullptr;
    }
    bool Send(uint8_t message) override;
    bool SendParameters(const uint8_t* record) override;
    void OnReply(uint8_t id, const uint8_t* data, uint32_t size) override;

private:
    CDevice7310* m_device;
    CAnalysisState* m_state = nullptr;
};
