#pragma once
// The chemisorption analysis of a unit: two controllers (one sample, unit
// command c + 63; a sequence of samples, c + 64), each with its wizard and
// its frame. The wizard walks: 1 choose the sample (or the sequence), 2 set
// up the elevator, 3 run the analysis, 4 review (one sample only), and is
// kept as a subset of the unit's file (1080, or 1075 for a sequence;
// version 3), so that an analysis that runs when the program stops is
// picked up again.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "chemisorption/analysis/CAnalysisState.h"
#include "samples/CSeqPortConfig.h"
#include "instrument/wizard/CWizardFrameBase.h"
#include "instrument/wizard/CWizzardState.h"
#include "files/CCoordSubset.h"
#include "instrument/CInstrumentControllerBase.h"
#include "operation/CManualControlObserver.h"
#include "files/CReportDest.h"

class CAnalysisControllerChemi;
class CAnlysisWizzardChemi;
class CChemStatAnalysisSamplesData;
class CInstConfig7310;
class CInstLog;
class CInstrument;
class CInstrumentSystemBase;
class CSeqPort7310Config;
class CWizardHeader;

// The wizard's subset in the unit's file.
class CAnalysisWizardRecord : public CCoordSubset {
public:
    CAnalysisWizardRecord(CAnlysisWizzardChemi* wizard, Hub* hub, const CFileSpec& file, uint16_t subsetId);
    uint16_t GetSubsetId() const override { return m_subsetId; }
    uint8_t GetVersion() const override { return 3; }
    bool AcceptsVersion(uint8_t stored) const override { return stored < 3; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // The unit's state file holds the records of both analysis windows and
    // those of the calibrations and the degas accessory.
    bool SharesItsFile() const override { return true; }

private:
    CAnlysisWizzardChemi* m_wizard;
    uint16_t m_subsetId;
};

class CAnlysisWizzardChemi : public CWizzardHandler, public CAnalysisRunHost {
public:
    enum StateId : int16_t { StateNone = -1, StateIdle = 0, StateSelect = 1, StateElevator = 2, StateAnalysis = 3,
                             StateReview = 4 };
    enum : int {
        TextNext = 2026, TextAbort = 2027, TextClose = 2028, TextStart = 2030, TextDestinations = 8112,
        TextCheckTitle = 30007, TextNoSampleChosen = 2632, TextNoRows = 2637, TextUnsetTable = 30003,
        TextPrepGasMissing = 30004, TextPrepGasEmpty = 30005, TextTaskGas = 30001, TextTaskGasEmpty = 30002,
        TextAnalysisGas = 8194, TextAnalysisGasEmpty = 32252, TextTooManyTargets = 30008,
        TextTooManyTasks = 30009, TextRecovered = 2022
    };
    static constexpr int SelectTemplateId = 30001;
    static constexpr uint16_t SubsetSample = 1080, SubsetSequence = 1075;
    static constexpr int PathChars = 54;

    // The unit's parts a wizard reaches; each may be absent (tests).
    struct SUnit {
        std::shared_ptr<CInstConfig7310> config;
        std::shared_ptr<CInstLog> log;
        CInstrument* instrument = nullptr;
        Hub* hub = nullptr; // where the wizard's subset lives (the program's file manager when null)
        CAnalysisDevice* device = nullptr; // in place of the unit's operations channel (tests)
    };

    CAnlysisWizzardChemi(CAnalysisControllerChemi* controller, const SUnit& unit, int mode);
    ~CAnlysisWizzardChemi() override;

    // CWizzardHandler
    void Enter() override;
    void Leave() override;
    void OnButton(int index) override;
    int Resume() override;
    CWizzardState* CreateState(int16_t id) override;
    CMMFrameInterface* GetPage(CWizzardView* view) override;
    void OnStateChanged() override;

    // CAnalysisRunHost
    void OnStateEvent(int event) override;
    int GetMode() const override { return m_mode; }
    bool HasNextSequencePort() override;
    void StartNextSequenceAnalysis() override;
    void KeepInFront(std::vector<plat::MdiChild*> windows) override;

    // The next state of the table for (state, event): 0 closes the wizard,
    // -1 when the table lists no such pair.
    static int16_t NextState(int mode, int16_t state, int event);

    void OnNext();
    void OnBack();
    void OnCancel();
    void UpdateButtons(int16_t id);
    void SetHeader(CWizardHeader* header);
    CWizardHeader* GetHeader() const { return m_header; }
    int OnEditReportDestinations(zEvent* event);
    bool EditReportDestinations();
    // The unit went idle while the configuration says this wizard was in
    // use: the sample is finished as an abort finishes it; the unit is
    // told nothing.
    void RecoverAfterRestart();
    bool CheckBeforeStart();
    bool CheckSampleForAnalysis(CAnalysisSamplesData* samples, CStr& lines);

    bool IsActive() const { return GetCurrentStateId() != StateIdle && GetCurrentStateId() != StateNone; }
    bool IsAnalysisStateActive() const { return GetCurrentStateId() == StateAnalysis; }
    bool IsLoading() const { return m_loading; }
    uint16_t GetSubsetId() const { return m_mode == 0 ? SubsetSample : SubsetSequence; }
    const std::shared_ptr<CAnalysisSamplesData>& GetSamples() const { return m_samples; }
    CPortSequence& GetSequence() { return m_sequence; }
    CReportDest& GetReportDest() { return m_reportDest; }
    CReportDest& GetSettingsDest() { return m_settingsDest; }
    const std::shared_ptr<CInstConfig7310>& GetConfig() const { return m_unit.config; }
    const SUnit& GetUnit() const { return m_unit; }
    CAnalysisControllerChemi* GetController() const { return m_controller; }
    CAnalysisWizardRecord* GetRecord() const { return m_record.get(); }
    CAnalysisState* GetAnalysisState() const;
    std::shared_ptr<CSeqPortConfig> GetSeqConfig() const;

    // The subset's body.
    uint32_t RecordSize();
    bool ReadRecord(std::istream& in, uint8_t version);
    bool WriteRecord(std::ostream& out);
    void ResetRecord();

private:
    SAnalysisContext MakeContext();
    CWizzardState* CreateSequenceAnalysisState();
    void SwitchTo(int16_t id);
    void BringKeptWindowsForward();
    void AcquireRestart();
    void ReleaseRestart();
    void MarkInUse(bool on);

    CAnalysisControllerChemi* m_controller;
    SUnit m_unit;
    CReportDest m_reportDest;
    CReportDest m_settingsDest;
    bool m_loading = true;
    int16_t m_mode;
    CPortSequence m_sequence;
    std::shared_ptr<CAnalysisSamplesData> m_samples;
    int32_t m_scratch = 0;
    std::shared_ptr<CSeqPort7310Config> m_seqConfig;
    std::unique_ptr<CAnalysisWizardRecord> m_record;
    std::unique_ptr<CDevice7310Adapter> m_device;
    CWizardHeader* m_header = nullptr;
    bool m_restartHeld = false;
    // Report windows to bring in front once the page change is done, front first.
    std::vector<plat::MdiChild*> m_inFront;
};

class CAnalysisControllerChemi : public CInstrumentControllerBase, public CManualControlObserver {
public:
    static constexpr int IconId = 3052;
    static SControllerDescriptor SampleDescriptor();
    static SControllerDescriptor SequenceDescriptor();

    CAnalysisControllerChemi(CInstrumentSystemBase* system, const SControllerDescriptor& descriptor,
                             const CAnlysisWizzardChemi::SUnit& unit);
    ~CAnalysisControllerChemi() override;

    void UpdateMenuItem(int32_t commandId) override;
    CInstrumentSystemFrame* MakeFrame() override;
    CWizardHeader* CreateWizardHeader(CWizardFrameBase* frame);
    // The schematic's focused control, restored when the page is made anew.
    void OnFocusChanged(int index) override
    {
        if (index >= 0)
            m_manualValue = index;
    }
    int GetManualControlValue() const { return m_manualValue; }

    CAnlysisWizzardChemi* GetWizard() const { return m_wizard; }
    CInstrumentSystemBase* GetSystem() const { return m_system; }
    const std::shared_ptr<CInstLog>& GetLog() const { return m_unit.log; }

private:
    CInstrumentSystemBase* m_system;
    CAnlysisWizzardChemi::SUnit m_unit;
    int32_t m_manualValue = 0;
    CAnlysisWizzardChemi* m_wizard = nullptr; // owned by the base
    std::unique_ptr<CAnlysisWizzardChemi> m_ownedWizard;
};

class CAnalysisFrame : public CWizardFrameBase {
public:
    static constexpr int TextWizardPage = 2171, TextLogPage = 2172, TextManualPage = 2173, TextSequencePage = 13513;
    explicit CAnalysisFrame(CAnalysisControllerChemi* controller);
    ~CAnalysisFrame() override;

    bool OnCreated() override;
    void OnDestroying() override;
    CWizardHeaderViewBase* CreateHeaderView() override;
    CMMFrameInterface* CreatePageView(int index) override;
    int RequiredClientHeight() override;
    int RequiredClientWidth() override;
    void ForgetController() { m_analysisController = nullptr; }
    CAnalysisControllerChemi* GetAnalysisController() const { return m_analysisController; }
    // The page of tab 1, 2 or 3 while one of them is shown.
    CMMFrameInterface* GetTabPage() const { return m_tabPage; }

private:
    void DropTabPage();

    CAnalysisControllerChemi* m_analysisController;
    CMMFrameInterface* m_tabPage = nullptr;
};

// The two controllers of a unit, made at its start-up; the recovery of the
// first whose wizard was left in a state.
std::vector<CAnalysisControllerChemi*> MakeChemiAnalysisControllers(CInstrumentSystemBase* system,
                                                                    CInstrument* instrument);
// As the unit's start-up asks it: the controllers, and the recovery step of
// the first wizard left in a state (empty when none was).
std::function<void()> MakeChemiAnalysisControllersForUnit(CInstrumentSystemBase* system, CInstrument* instrument);
