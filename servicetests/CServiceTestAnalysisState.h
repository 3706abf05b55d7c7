#pragma once
// The two working states of a service-test wizard: state 1 picks the
// script sample (or, for user diagnostics, a template from which a new
// result sample is made in the results folder), state 2 runs it on the
// unit through the script run driver, fills the sample with the recorded
// data, logs, saves and reports it, and shows its reports live.

#include <cstdint>
#include <memory>
#include <vector>

#include "instrument/CAnalysisStateInterface.h"
#include "forms/CMMFormView.h"
#include "instrument/wizard/CWizzardState.h"
#include "foundation/FilePath.h"
#include "scripts/CScrAnlMon.h"

class CMMComboBoxField;
class CMMListBoxField;
class CScrRptView;
class CScrSample;
class CServiceTestSamplesData;
class CServiceTestWizard;
class CWizardHeader;

class CServiceTestSelectSamplesState : public CWizzardState {
public:
    static constexpr int TextNoSteps = 2640, TextOverflow = 2385, TextCompileError = 2390;
    explicit CServiceTestSelectSamplesState(CServiceTestWizard* wizard);
    ~CServiceTestSelectSamplesState() override;

    void Enter() override;
    void OnButton1() override { Start(); }
    void OnButton3() override;
    CMMFrameInterface* GetPage(CWizzardView* view) override;

    // A template chosen on page 1221: read, shown, the result name made.
    bool ChooseTemplate(const CFileSpec& file);
    // Start: makes the result sample (kinds 2, 3), checks and compiles the
    // script and moves on to the run; false when it stays.
    bool Start();
    CFileSpec MakeResultFileName();

    const CFileSpec& GetTemplate() const { return m_template; }
    const CFileSpec& GetResultFile() const { return m_result; }
    uint16_t GetSequence() const { return m_sequence; }
    const std::shared_ptr<CScrSample>& GetTemplateSample() const { return m_templateSample; }
    // The operator text of the page (kept for the program's run).
    static CStr& OperatorText();
    class CServiceTestSelectSamplesStateView* GetView() const { return m_view; }
    // A page going away; the one that replaced it may already be on show.
    void ForgetView(const void* view)
    {
        if (m_view == view)
            m_view = nullptr;
    }
    CServiceTestWizard* GetWizard() const { return m_wizard; }

private:
    CServiceTestWizard* m_wizard;
    uint16_t m_sequence;
    CFileSpec m_template;
    CFileSpec m_result;
    std::shared_ptr<CScrSample> m_templateSample;
    class CServiceTestSelectSamplesStateView* m_view = nullptr;
};

class CServiceTestSelectSamplesStateView : public CMMFormView {
public:
    enum Control : uint32_t {
        TemplateCombo = 1668, ResultName = 1141, OperatorEdit = 1043, Prefix = 1117, Number = 1670,
        ConfirmText = 1669, ReportDestButton = 1460, PortFile = 1161, ChooseButton = 1162,
    };
    CServiceTestSelectSamplesStateView(CMMViewFrame* frame, CServiceTestSelectSamplesState* state, int templateId);
    ~CServiceTestSelectSamplesStateView() override;

    // The template files offered in 1668.
    const std::vector<CFileSpec>& GetTemplates() const { return m_templates; }
    // As the user picks entry i of 1668.
    void PickTemplate(int index);
    void ShowTemplate();
    void ShowPort();
    int GetTemplateId() const { return m_templateId; }
    void ForgetState() { m_state = nullptr; }

private:
    int OnTemplateChanged(zEvent* event);
    int OnChoose(zEvent* event);
    int OnReportDest(zEvent* event);

    CServiceTestSelectSamplesState* m_state;
    int m_templateId;
    std::vector<CFileSpec> m_templates;
    int32_t m_chosen = -1;
};

class CServiceTestAnalysisState : public CScrAnlMon {
public:
    static constexpr int TextStarted = 2528, TextFinished = 2529, TextUnit = 2221, TextStopQuestion = 2178;
    static constexpr int CompactPathChars = 35;

    CServiceTestAnalysisState(CServiceTestWizard* wizard);
    ~CServiceTestAnalysisState() override;

    // The wizard state.
    void Enter() override;
    void Leave() override;
    int Resume() override;
    void OnButton0() override;
    void OnButton1() override;
    void OnButton2() override;
    void OnButton3() override;
    CMMFrameInterface* GetPage(CWizzardView* view) override;

    // The run driver's hooks.
    CStr GetPromptTitle() override;
    CStr GetWaitPromptText(uint8_t byte, uint16_t value) override;
    void BuildProgram(CScrScriptBase& program) override;
    uint16_t GetProgramStepCount() override;
    void OnRunStarted() override;
    void OnRecordingEnding() override;
    void StoreDataBlock(const CScrReply& reply, uint16_t storedRows) override;
    void OnRunFinished() override;
    CStr GetDataPromptText(uint16_t step, uint16_t parameter) override;
    CMMFormDialog* CreateDataPrompt(CScrAnlMonCtrl& control, uint16_t step, uint16_t parameter,
                                    const CStr& title) override;

    // The header's four prompt answers.
    void PromptAction0();
    void PromptAction1();
    void PromptAction2();
    void PromptAction3();
    // What the header's prompt answers through.
    class CAnswers : public CAnalysisStateInterface {
    public:
        explicit CAnswers(CServiceTestAnalysisState* state) : m_state(state) {}
        void Abort() override {}
        void OperatorCommand10() override {}
        void OperatorCommand11() override {}
        void OperatorCommand9() override {}
        void PromptAction0() override { m_state->PromptAction0(); }
        void PromptAction1() override { m_state->PromptAction1(); }
        void PromptAction2() override { m_state->PromptAction2(); }
        void PromptAction3() override { m_state->PromptAction3(); }

    private:
        CServiceTestAnalysisState* m_state;
    };
    CAnswers& GetAnswers() { return m_answers; }

    void SetHeader(CWizardHeader* header);
    bool IsFinished() const { return m_finished != 0; }
    // Stop's question open: the run stands as it was when it opened.
    bool IsRunHeld() const override;
    bool IsRunStopped() const override { return m_stopped != 0; }
    CWizardHeader* GetHeader() const { return m_header; }
    std::shared_ptr<CScrSample> GetSample() const;
    class CServiceTestAnalysisStateView* GetView() const { return m_view; }
    // A page going away; the one that replaced it may already be on show.
    void ForgetView(const void* view)
    {
        if (m_view == view)
            m_view = nullptr;
    }
    CServiceTestWizard* GetWizard() const { return m_wizard; }

private:
    void LogText(int textId);
    void AttachSample(CScrSample& sample);
    void DetachSample();

    CServiceTestWizard* m_wizard;
    CWizardHeader* m_header = nullptr;
    class CServiceTestAnalysisStateView* m_view = nullptr;
    int32_t m_finished = 0;
    int32_t m_stopped = 0;
    CStr m_stopWhere; // the step (and pass) as Stop's question opened
    int32_t m_kind = 0;
    CAnswers m_answers{this};
};

// Owns the upper and the lower report view of the run page.
class CScrResultBody {
public:
    std::unique_ptr<CScrRptView> upper;
    std::unique_ptr<CScrRptView> lower;
    void Close();
};

class CServiceTestAnalysisStateView : public CMMFormView {
public:
    static constexpr int TemplateId = 1272;
    enum Control : uint32_t {
        ReportCombo = 2251, UpperList = 2253, UpperLabel = 2254, LowerList = 2255, LowerLabel = 2256,
        UpperArea = 2257, LowerArea = 2258,
    };
    CServiceTestAnalysisStateView(CMMViewFrame* frame, CServiceTestAnalysisState* state);
    ~CServiceTestAnalysisStateView() override;

    // The stored split of the page, 0.1 to 0.9 ("BodyPos", default 0.5).
    static double ReadBodyPosition();
    static double ClampBody(double p) { return p < 0.1 ? 0.1 : p > 0.9 ? 0.9 : p; }
    void ShowReport(int entry);
    void CloseReports() { m_body.Close(); }
    const std::vector<uint16_t>& GetOfferedReports() const { return m_reports; }
    double GetBodyPosition() const { return m_body_position; }
    int GetEntryCount() const { return m_entries; }
    CScrRptView* GetUpperBody() const { return m_body.upper.get(); }
    void Layout();
    void ForgetState() { m_state = nullptr; }

private:
    int OnReportChanged(zEvent* event);
    int OnUpperChanged(zEvent* event);
    int OnLowerChanged(zEvent* event);

    CServiceTestAnalysisState* m_state;
    CScrResultBody m_body;
    double m_body_position = 0.5;
    int m_entries = 0;
    std::vector<uint16_t> m_reports;
    CMMComboBoxField* m_reportCombo = nullptr;
    CMMListBoxField* m_upperList = nullptr;
    CMMListBoxField* m_lowerList = nullptr;
};
