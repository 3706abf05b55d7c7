#pragma once
// The wizards of the service tests. Each service-test controller owns one:
// CServiceTestWizard (kind 0) with CServiceTestDegasWizard (1) and
// CUserDiagWizard (2), and CSchedDiagWizard (3), which runs a queue of
// scheduled diagnostic scripts one after the other. A wizard walks from
// choosing the script sample (state 1) to running it (state 2, the run
// state) and back, and is kept as a subset of the unit's own file (1055,
// 1049, 1058, 1059; version 3), so that a run in progress resumes after a
// restart.

#include <cstdint>
#include <memory>
#include <vector>

#include "forms/CMMFormDialog.h"
#include "instrument/wizard/CWizzardState.h"
#include "files/CCoordSubset.h"
#include "foundation/FilePath.h"
#include "foundation/CTimeOneShot.h"
#include "samples/CAnalysisSamplesData.h"
#include "files/CReportDest.h"

class CInstConfigBase;
class CInstLog;
class CScrCommTransport;
class CScrSample;
class CServiceTestWizard;
class CWizardHeader;

// The one-port sample list of a wizard.
class CServiceTestSamplesData : public CAnalysisSamplesData {
public:
    static constexpr int TextChooseTitle = 2080;
    explicit CServiceTestSamplesData(uint32_t family);

    void SetDefaults() override;
    void SetStopFlag() { m_stop = 1; }
    void ClearStopFlag() { m_stop = 0; }
    bool IsStopped() const { return m_stop != 0; }
    uint32_t GetFamily() const { return m_family; }
    // The script sample in port 0, or null.
    std::shared_ptr<CScrSample> GetScript() const;
    // Puts a file into port 0 and loads it (mode 5); a missing file gives
    // error 1407, one that cannot be opened warning 1397; the port stays
    // empty then. True when a sample is loaded.
    bool LoadScript(const CFileSpec& file, int openMode = 5);
    // The script sample of port 0, chosen among the family's files of the
    // service folder; a name that no file has yet becomes a new script
    // sample. False when cancelled or refused.
    bool ChooseSampleFiles(uint32_t firstPort, bool allowSeveral) override;

private:
    uint32_t m_family;
    uint8_t m_stop = 0;
};

// The wizard's subset in the unit's file.
class CServiceTestWizardRecord : public CCoordSubset {
public:
    CServiceTestWizardRecord(CServiceTestWizard* wizard, Hub* hub, const CFileSpec& file, uint16_t subsetId);
    uint16_t GetSubsetId() const override { return m_subsetId; }
    uint8_t GetVersion() const override { return 3; }
    bool AcceptsVersion(uint8_t stored) const override { return stored <= 2; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // A record in the unit's state file beside those of the unit's other
    // windows.
    bool SharesItsFile() const override { return true; }

private:
    CServiceTestWizard* m_wizard;
    uint16_t m_subsetId;
};

class CServiceTestWizard : public CWizzardHandler {
public:
    enum StateId : int16_t { StateNone = -1, StateIdle = 0, StateSelect = 1, StateRun = 2 };
    static constexpr int TextStartCaption = 2030, TextRunAgainCaption = 2191, TextCloseCaption = 2028,
                         TextStopCaption = 2027, TextNextCaption = 2026;

    // The unit gives the wizard's file (its subset file) and family.
    CServiceTestWizard(int kind, std::shared_ptr<CInstConfigBase> unit, CScrCommTransport* transport,
                       std::shared_ptr<CInstLog> log, bool reset = true);
    ~CServiceTestWizard() override;

    static uint16_t SubsetIdOf(int kind);

    // The framework's state machine with this wizard's own steps.
    void OnButton(int index) override;
    void Enter() override;
    void Leave() override;
    int Resume() override;
    CWizzardState* CreateState(int16_t id) override;
    // An event of a child view: passed to the state, buttons, save.
    virtual void OnChildEvent();
    // Writes the wizard's subset (unless saving is suppressed); a failed
    // write is shown and logged.
    virtual bool SaveWizard();
    virtual void SetHeader(CWizardHeader* header);
    virtual void UpdateButtons(int16_t id);

    bool IsRunning() const { return GetCurrentStateId() == StateRun; }
    bool IsActive() const { return GetCurrentStateId() != StateIdle && GetCurrentStateId() != StateNone; }
    int GetKind() const { return m_kind; }
    uint32_t GetFamily() const;
    const std::shared_ptr<CServiceTestSamplesData>& GetSamples() const { return m_samples; }
    CReportDest& GetReportDest() { return m_dest; }
    uint16_t& Sequence() { return m_sequence; }
    const std::shared_ptr<CInstConfigBase>& GetUnit() const { return m_unit; }
    const std::shared_ptr<CInstLog>& GetLog() const { return m_log; }
    CScrCommTransport* GetTransport() const { return m_transport; }
    CWizardHeader* GetHeader() const { return m_header; }
    CServiceTestWizardRecord* GetRecord() const { return m_record.get(); }
    // The stored record (CServiceTestWizardRecord's body).
    uint32_t RecordSize();
    bool ReadRecord(std::istream& in, uint8_t version);
    bool WriteRecord(std::ostream& out);
    void SetSaveSuppressed(bool on) { m_saveSuppressed = on ? 1 : 0; }
    // Only a script that runs holds the restart after a reboot (and with it
    // File > Exit's question that something runs): the run takes it when it
    // starts and gives it back when it ends; the choice page and the page of
    // a finished run hold none.
    void HoldRestart(bool hold);
    bool HoldsRestart() const { return m_restartHeld; }
    // The progress strip of the script window while it is open.
    void SetStatusStrip(class CScrWndStatus* strip) { m_strip = strip; }
    class CScrWndStatus* GetStatusStrip() const { return m_strip; }

protected:
    // Makes the sample list anew, writes the subset and clears the
    // suppression (construction).
    void ResetWizard();

    int m_kind;
    std::shared_ptr<CInstConfigBase> m_unit;
    CScrCommTransport* m_transport;
    std::shared_ptr<CInstLog> m_log;
    CReportDest m_dest;
    uint16_t m_saveSuppressed = 1;
    std::shared_ptr<CServiceTestSamplesData> m_samples;
    uint16_t m_sequence = 0;
    CWizardHeader* m_header = nullptr;
    class CScrWndStatus* m_strip = nullptr;
    std::unique_ptr<CServiceTestWizardRecord> m_record;
    bool m_restartHeld = false;
};

class CServiceTestDegasWizard : public CServiceTestWizard {
public:
    CServiceTestDegasWizard(std::shared_ptr<CInstConfigBase> unit, CScrCommTransport* transport,
                            std::shared_ptr<CInstLog> log)
        : CServiceTestWizard(1, std::move(unit), transport, std::move(log), true)
    {
    }
};

class CUserDiagWizard : public CServiceTestWizard {
public:
    CUserDiagWizard(std::shared_ptr<CInstConfigBase> unit, CScrCommTransport* transport,
                    std::shared_ptr<CInstLog> log)
        : CServiceTestWizard(2, std::move(unit), transport, std::move(log), true)
    {
    }
};

class CSchedDiagWizard : public CServiceTestWizard {
public:
    CSchedDiagWizard(std::shared_ptr<CInstConfigBase> unit, CScrCommTransport* transport,
                     std::shared_ptr<CInstLog> log);

    void OnButton(int index) override;
    void Enter() override;
    void Leave() override;
    int Resume() override { return 0; }
    bool SaveWizard() override { return true; }
    CWizzardState* CreateState(int16_t id) override;
    void OnChildEvent() override;
    void SetHeader(CWizardHeader* header) override;
    void UpdateButtons(int16_t id) override;

    // The end of a run enters the wizard again, after the run state's own
    // call has returned.
    void EnterSoon() { m_again.Start(1); }
    void OnTimer(int) { Enter(); }

    // The result samples still to run (the schedule's start hands them over).
    void TakeQueue(std::vector<CFileSpec> queue) { m_queue = std::move(queue); }
    std::vector<CFileSpec>& Queue() { return m_queue; }
    void SetPromptFlag(uint16_t on) { m_prompt = on ? 1 : 0; }
    void SetPromptMinutes(uint16_t minutes) { m_promptMinutes = minutes; }
    uint16_t GetPromptFlag() const { return m_prompt; }
    uint16_t GetPromptMinutes() const { return m_promptMinutes; }

private:
    std::vector<CFileSpec> m_queue;
    CTimeIDOneShot<CSchedDiagWizard, int> m_again{this, 0};
    uint16_t m_promptMinutes = 0;
    uint16_t m_prompt = 0;
};

// State 1 of the scheduled wizard: takes the next queued script and runs
// it, skips it, or asks the operator first.
class CSchedDiagState : public CWizzardState, public CTimeOneShotEvH {
public:
    static constexpr int TextAsk = 2811;
    explicit CSchedDiagState(CSchedDiagWizard* wizard);
    ~CSchedDiagState() override;
    void Enter() override;
    void OnButton2() override;
    void OnButton3() override;
    void OnTimeOut() override;
    CTimeOneShot& Timer() { return m_timer; }

private:
    CSchedDiagWizard* m_wizard;
    CTimeOneShot m_timer;
    class CSchedSkipOrRunDlg* m_dialog = nullptr;
};

// The question whether to run a scheduled script that asks for it
// (template 1250, the program's name as title, the message in 1007).
class CSchedSkipOrRunDlg : public CMMFormDialog {
public:
    static constexpr int TemplateId = 1250;
    static constexpr int MessageId = 1007;
    CSchedSkipOrRunDlg(CSchedDiagState* state, const CStr& message, plat::Window* parent = nullptr);
    ~CSchedSkipOrRunDlg() override;
    bool OnInitDialog() override;
    const CStr& GetMessageText() const { return m_message; }

private:
    CSchedDiagState* m_state;
    CStr m_message;
};
