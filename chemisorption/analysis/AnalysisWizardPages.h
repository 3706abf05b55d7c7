#pragma once
// The first pages of the chemisorption analysis wizard: the sample page of
// a one-sample analysis (state 1, template 30001), the elevator page
// (state 2) and the sequence page of a sequence analysis (state 1,
// template 13000).

#include <cstdint>
#include <memory>

#include "samples/CSeqPortConfig.h"
#include "forms/CMMDrawView.h"
#include "forms/CMMFormView.h"
#include "instrument/wizard/CWizzardState.h"
#include "foundation/CBaseUnits.h"
#include "instrument/channels/CManualSnk.h"
#include "samples/CSeqOnePortSubEditor.h"

class CAnlysisWizzardChemi;
class CAnalysisSamplesData;
class CChemStatSelectSamplesSubEditor;
class CInstConfigBase;
class CInstConfig7310;
class CManualSrc;
class CMMButtonField;
class CReportDest;
class CWizzardHandler;
template <class T> class CMMNumericEditField;

class CAnalysisSelectSamplesStateView;

class CAnalysisSelectSamplesState : public CWizzardState {
public:
    static constexpr uint32_t ReportDestButtonId = 1460;

    CAnalysisSelectSamplesState(CAnlysisWizzardChemi* wizard, std::shared_ptr<CAnalysisSamplesData> samples,
                                std::shared_ptr<CInstConfig7310> config, int templateId);
    ~CAnalysisSelectSamplesState() override;

    void Enter() override;
    void Leave() override;
    CMMFrameInterface* GetPage(CWizzardView* view) override;
    void OnButton1() override;
    void OnButton3() override;

    CAnalysisSelectSamplesStateView* GetView() const { return m_view; }
    void ForgetView() { m_view = nullptr; }
    CAnlysisWizzardChemi* GetWizard() const { return m_wizard; }
    const std::shared_ptr<CAnalysisSamplesData>& GetSamples() const { return m_samples; }

private:
    CAnalysisSelectSamplesStateView* m_view = nullptr;
    CAnlysisWizzardChemi* m_wizard;
    std::shared_ptr<CAnalysisSamplesData> m_samples;
    std::shared_ptr<CInstConfig7310> m_config;
    int m_templateId;
};

class CAnalysisSelectSamplesStateView : public CMMFormView {
public:
    CAnalysisSelectSamplesStateView(CMMViewFrame* frame, CAnalysisSelectSamplesState* state,
                                    std::shared_ptr<CAnalysisSamplesData> samples, int templateId);
    ~CAnalysisSelectSamplesStateView() override;

    void OnFieldError(CMMField* field) override;
    void OnFieldErrorCleared(CMMField* field) override;
    void UpdateViewState() override { UpdateNextButton(); }
    // Button 1 of the wizard: enabled while no field is in error and a port
    // holds a loaded sample.
    void UpdateNextButton();
    CChemStatSelectSamplesSubEditor* GetSubEditor() const { return m_sub; }
    void ForgetState() { m_state = nullptr; }

private:
    CAnalysisSelectSamplesState* m_state;
    std::shared_ptr<CAnalysisSamplesData> m_samples;
    CChemStatSelectSamplesSubEditor* m_sub = nullptr;
    int m_errors = 0;
};

// The elevator page: text 32250, with 32251 in front while the unit does
// not report the elevator ready; button 1 only while it does.
class CSetupElevatorsView : public CTextView, public CManualSnk {
public:
    static constexpr int TextSetup = 32250, TextNotReady = 32251;
    CSetupElevatorsView(CMMViewFrame* frame, const plat::Rect& rect, CWizzardHandler* wizard, CManualSrc* source);
    ~CSetupElevatorsView() override;

    void OnElevator(uint8_t up, uint8_t down, uint8_t rising, uint8_t lowering) override;
    void BuildText();
    bool IsReady() const { return m_ready != 0; }

private:
    CWizzardHandler* m_wizard;
    uint8_t m_ready = 1;
};

class CSeqOnePortAnalysisView;
class CInstLog;
namespace NInstLog {
class CView;
}

// What the sequence page edits and where its sequence file goes: the
// wizard's sequence, its port policy and report destinations, the unit.
struct SSeqPageParts {
    CPortSequence* sequence = nullptr;
    std::shared_ptr<CSeqPortConfig> config;
    std::shared_ptr<CInstConfigBase> unit;
    uint32_t port = 0;
    uint32_t portCount = 1;
    CReportDest* reportDest = nullptr;
    CReportDest* settingsDest = nullptr;
    bool showSecond = false;
    bool showFirst = true;
};

// State 1 of a sequence analysis.
class CSeqOnePortAnalysisState : public CWizzardState {
public:
    static constexpr int TextSequenceRead = 13514, TextPosition = 13546;

    CSeqOnePortAnalysisState(CAnlysisWizzardChemi* wizard, CPortSequence* sequence,
                             std::shared_ptr<CSeqPortConfig> config, uint32_t port, uint32_t portCount,
                             CReportDest* reportDest, CReportDest* settingsDest,
                             std::shared_ptr<CInstConfigBase> unit, bool showSecond, bool showFirst,
                             std::shared_ptr<CAnalysisSamplesData> samples);
    ~CSeqOnePortAnalysisState() override;

    void OnButton1() override;
    void OnButton3() override;
    void Enter() override;
    CMMFrameInterface* GetPage(CWizzardView* view) override;

    // Checks each sample against the one before it; shows what does not fit.
    CStr CheckSequence();
    CFileSpec GetSequenceFile() const;
    static bool SaveSequenceFile(const CFileSpec& file, const CPortSequence& sequence);

    CSeqOnePortAnalysisView* GetView() const { return m_view; }
    void ForgetView() { m_view = nullptr; }
    CPortSequence& GetSequence() { return *m_sequence; }
    const std::shared_ptr<CSeqPortConfig>& GetConfig() const { return m_config; }
    SSeqPageParts GetParts() const;

private:
    CAnlysisWizzardChemi* m_wizard;
    CPortSequence* m_sequence;
    std::shared_ptr<CSeqPortConfig> m_config;
    std::shared_ptr<CInstConfigBase> m_unit;
    CReportDest* m_reportDest;
    CReportDest* m_settingsDest;
    uint32_t m_port;
    uint32_t m_portCount;
    bool m_showSecond;
    bool m_showFirst;
    CSeqOnePortAnalysisView* m_view = nullptr;
    std::shared_ptr<CAnalysisSamplesData> m_samples;
};

// The sequence page (template 13000): on the wizard's first page with its
// state, which it tells whether Next may be chosen, and on the frame's
// sequence tab without one.
class CSeqOnePortAnalysisView : public CMMFormView, public CBaseUnitsNotify {
public:
    static constexpr int TemplateId = 13000;
    CSeqOnePortAnalysisView(CMMViewFrame* frame, CSeqOnePortAnalysisState* state);
    CSeqOnePortAnalysisView(CMMViewFrame* frame, const SSeqPageParts& parts);
    ~CSeqOnePortAnalysisView() override;

    void OnUnitsChanged() override;
    void OnFieldError(CMMField* field) override;
    void OnFieldErrorCleared(CMMField* field) override;
    void UpdateViewState() override { UpdateControls(); }
    void UpdateControls();
    void RefreshPage();
    void HandOverSequence();
    CSeqOnePortSubEditor* GetSequenceEditor() const { return m_sequenceEditor; }
    CMMNumericEditField<double>* GetFirstField() const { return m_first; }
    CMMNumericEditField<double>* GetSecondField() const { return m_second; }
    void ForgetState() { m_state = nullptr; }

private:
    void Build();

    CSeqOnePortAnalysisState* m_state;
    SSeqPageParts m_parts;
    CSeqOnePortSubEditor* m_sequenceEditor = nullptr;
    class CMassFieldsSubEditor* m_mass = nullptr;
    CMMNumericEditField<double>* m_first = nullptr;
    CMMNumericEditField<double>* m_second = nullptr;
    int m_errors = 0;
};

// The log tab of the analysis frame: the unit log's view of the analysis
// category, filling the page.
class CAnalysisLogPage : public CMMDrawView {
public:
    CAnalysisLogPage(CMMViewFrame* frame, const plat::Rect& rect, CInstLog* log);
    ~CAnalysisLogPage() override;
    void Draw(plat::DC&) override {}
    void OnSize(int cx, int cy) override;
    // The log view inside (null without a log).
    plat::Window* GetLogWindow() const;
    NInstLog::CView* GetLogView() const { return m_log.get(); }

private:
    std::unique_ptr<NInstLog::CView> m_log;
};
