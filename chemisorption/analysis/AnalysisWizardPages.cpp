/*
 * Runs the wizard pages on which samples are chosen, the elevators are set up and a sequence for
 * one port is edited, along with a tab that shows the instrument log. The sample and sequence
 * pages are each a state plus a view made by GetPage; the two point at each other, and the one
 * destroyed first tells the other to forget it. Views count field errors and report through
 * EnableButton(1) whether the user may go on. Button 1 then commits or hands over the data before
 * the wizard advances, and button 3 raises state event 3.
 */
#include "chemisorption/analysis/AnalysisWizardPages.h"

#include "chemisorption/analysis/CAnlysisWizzardChemi.h"
#include "chemisorption/analysis/CChemStatSelectSamplesSubEditor.h"
#include "adsorptives/ChemiQuantities.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"
#include "instrument/wizard/CWizzardView.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstrumentSystemFrame.h"
#include "instrument/channels/CManualSrc.h"
#include "samples/CAnalysisSamplesData.h"
#include "samples/CMassFieldsSubEditor.h"
#include "samples/CSampleBase.h"
#include "services/CInstLog.h"

namespace analysis_wizard_pages {
constexpr uint16_t kStatusNoData = 8;
// Why the unit's calibrations are grey while the window waits on its
// sample page: the wizard holds the unit until Close.
constexpr int kTextUnitHeld = 2638;
const char16_t* const kLineEnd = u"\r\n";

// A frame of another class gives an empty rectangle instead of a failure.
plat::Rect PageRect(CMMViewFrame* frame)
{
    auto* system = dynamic_cast<CInstrumentSystemFrame*>(frame);
    return system ? system->GetPageRect() : plat::Rect{};
}

// The folder of the unit's files, where its sequence files go.
class CUnitSequenceFolder : public CSeqFolderSource {
public:
    // Shares ownership of the unit, so the folder can still be asked for as long as the sequence
    // editor keeps this source.
    explicit CUnitSequenceFolder(std::shared_ptr<CInstConfigBase> unit) : m_unit(std::move(unit)) {}
    CStr GetSequenceFolder() override
    {
        return m_unit ? CFileSpec(m_unit->GetSstFile().GetFolder()).GetFullPath() : CStr();
    }

private:
    std::shared_ptr<CInstConfigBase> m_unit;
};
} // namespace analysis_wizard_pages


// ---- the sample page --------------------------------------------------------------------

CAnalysisSelectSamplesState::CAnalysisSelectSamplesState(CAnlysisWizzardChemi* wizard,
                                                         std::shared_ptr<CAnalysisSamplesData> samples,
                                                         std::shared_ptr<CInstConfig7310> config, int templateId)
    : CWizzardState(wizard), m_wizard(wizard), m_samples(std::move(samples)), m_config(std::move(config)),
      m_templateId(templateId)
{
}

CAnalysisSelectSamplesState::~CAnalysisSelectSamplesState()
{
    // The view can outlive the state. Cutting its pointer here keeps the view's destructor and its
    // button updates from reaching a destroyed state.
    if (m_view)
        m_view->ForgetState();
}

void CAnalysisSelectSamplesState::Enter()
{
    if (m_samples) {
        // Loading has to come first, as the count tested below is only current after it.
        m_samples->LoadPortSample(0, 4, true, 0);
        // A sample kept on the port since the window was last closed, and
        // analysed meanwhile, is no longer chosen.
        if (m_samples->GetSamplesLoaded() == 0)
            m_samples->SetDefaults();
    }
    m_status = Active;
}

void CAnalysisSelectSamplesState::Leave() { m_status = Inactive; }

CMMFrameInterface* CAnalysisSelectSamplesState::GetPage(CWizzardView* view)
{
    CMMViewFrame* frame = view ? view->GetFrame() : nullptr;
    if (!frame)
        return nullptr;
    // An earlier view is cut loose before the new one takes its place. Otherwise its destructor
    // would call ForgetView on a state that already points to the new view.
    if (m_view)
        m_view->ForgetState();
    m_view = new CAnalysisSelectSamplesStateView(frame, this, m_samples, m_templateId);
    // The button field is made only if the dialog template has that control, since this page can
    // be built from different templates.
    if (m_view->GetDlgItem(int(ReportDestButtonId))) {
        auto* button = new CMMButtonField(ReportDestButtonId);
        m_view->AddField(button);
        CAnlysisWizzardChemi* wizard = m_wizard;
        button->SubscribeClick(wizard, &CAnlysisWizzardChemi::OnEditReportDestinations, ReportDestButtonId);
    }
    // The view's constructor attached its fields before the button was added, so they are attached
    // again to bring the button in.
    m_view->AttachFields();
    // The constructor does not set the Next button, so its first state is worked out here.
    m_view->UpdateNextButton();
    return m_view;
}

// Field errors keep the user on the page. Otherwise the edits are committed before the wizard
// moves on, so that the next state sees them. Without a view or sub-editor there is nothing to
// commit and the wizard just advances.
void CAnalysisSelectSamplesState::OnButton1()
{
    if (m_view && m_view->GetSubEditor()) {
        CChemStatSelectSamplesSubEditor* sub = m_view->GetSubEditor();
        if (m_view->HasErrors())
            return;
        sub->CommitAll();
        sub->RefreshAll();
    }
    m_wizard->OnNext();
}

void CAnalysisSelectSamplesState::OnButton3() { m_wizard->OnStateEvent(3); }

CAnalysisSelectSamplesStateView::CAnalysisSelectSamplesStateView(CMMViewFrame* frame,
                                                                 CAnalysisSelectSamplesState* state,
                                                                 std::shared_ptr<CAnalysisSamplesData> samples,
                                                                 int templateId)
    : CMMFormView(frame, templateId, analysis_wizard_pages::PageRect(frame)), m_state(state), m_samples(std::move(samples))
{
    // The sub-editor is made before the fields are attached and refreshed afterwards, when the
    // controls are there to show the values.
    if (m_samples)
        m_sub = new CChemStatSelectSamplesSubEditor(this, m_samples, true);
    AttachFields();
    if (m_sub)
        m_sub->RefreshAll();
}

CAnalysisSelectSamplesStateView::~CAnalysisSelectSamplesStateView()
{
    // The counterpart of the state's destructor: the state must not keep a pointer to a view that
    // is gone.
    if (m_state)
        m_state->ForgetView();
}

void CAnalysisSelectSamplesStateView::OnFieldError(CMMField*)
{
    ++m_errors;
    UpdateNextButton();
}

void CAnalysisSelectSamplesStateView::OnFieldErrorCleared(CMMField*)
{
    // The counter never goes below zero, even if an error is cleared that was not counted.
    if (m_errors > 0)
        --m_errors;
    UpdateNextButton();
}

// Going on needs at least one loaded sample and no field error. Both the counter and HasErrors are
// asked, and either one is enough to block the button.
void CAnalysisSelectSamplesStateView::UpdateNextButton()
{
    if (!m_state)
        return;
    const bool loaded = m_samples && m_samples->CountLoadedSamples() > 0;
    const bool valid = m_errors == 0 && !HasErrors();
    m_state->EnableButton(1, loaded && valid);
    // (a field's own message stays while it is in error)
    if (valid)
        if (CMMViewFrame* frame = GetFrame())
            frame->SetStatusText(CStr(analysis_wizard_pages::kTextUnitHeld));
}

// ---- the elevator page ------------------------------------------------------------------

CSetupElevatorsView::CSetupElevatorsView(CMMViewFrame* frame, const plat::Rect& rect, CWizzardHandler* wizard,
                                         CManualSrc* source)
    : CTextView(frame, rect), m_wizard(wizard)
{
    // Without a source no notifications arrive, and the page keeps the text and button state built
    // below.
    if (source)
        CManualSnk::Subscribe(source);
    BuildText();
}

// Ends the subscription before the view is gone, so the source does not call into a destroyed
// object.
CSetupElevatorsView::~CSetupElevatorsView() { CManualSnk::Unsubscribe(); }

void CSetupElevatorsView::OnElevator(uint8_t up, uint8_t, uint8_t, uint8_t)
{
    // Reduces the first argument to 0 or 1 before comparing, so a change from 1 to 5 is no change.
    // Repeated notifications of the same position then do not rebuild the text.
    const uint8_t ready = up != 0 ? 1 : 0;
    if (ready == m_ready)
        return;
    m_ready = ready;
    BuildText();
}

// Puts the not-ready text in front of the setup text, which is shown either way, and sets button 1
// from the same flag so that text and button agree.
void CSetupElevatorsView::BuildText()
{
    CStr text;
    if (!m_ready)
        text = CStr(TextNotReady);
    text = text + CStr(TextSetup);
    if (m_wizard)
        m_wizard->EnableButton(1, m_ready != 0);
    SetText(text);
}

// ---- the sequence page --------------------------------------------------------------------

CSeqOnePortAnalysisState::CSeqOnePortAnalysisState(CAnlysisWizzardChemi* wizard, CPortSequence* sequence,
                                                   std::shared_ptr<CSeqPortConfig> config, uint32_t port,
                                                   uint32_t portCount, CReportDest* reportDest,
                                                   CReportDest* settingsDest, std::shared_ptr<CInstConfigBase> unit,
                                                   bool showSecond, bool showFirst,
                                                   std::shared_ptr<CAnalysisSamplesData> samples)
    : CWizzardState(wizard), m_wizard(wizard), m_sequence(sequence), m_config(std::move(config)),
      m_unit(std::move(unit)), m_reportDest(reportDest), m_settingsDest(settingsDest), m_port(port),
      m_portCount(portCount), m_showSecond(showSecond), m_showFirst(showFirst), m_samples(std::move(samples))
{
}

CSeqOnePortAnalysisState::~CSeqOnePortAnalysisState()
{
    if (m_view)
        m_view->ForgetState();
}

// Takes the unit's own file and changes just the extension, so a unit has one sequence file beside
// its other files. An empty path is left empty, which SaveSequenceFile then refuses.
CFileSpec CSeqOnePortAnalysisState::GetSequenceFile() const
{
    CFileSpec file = m_unit ? m_unit->GetSstFile() : CFileSpec();
    if (!file.IsEmpty())
        file.SetExtension(CStr(u"*.SEQ"));
    return file;
}

bool CSeqOnePortAnalysisState::SaveSequenceFile(const CFileSpec& file, const CPortSequence& sequence)
{
    return !file.IsEmpty() && WriteSequenceFile(file, sequence);
}

void CSeqOnePortAnalysisState::Enter()
{
    m_status = Active;
    // The file is read only into an empty sequence, so coming back to this page does not overwrite
    // or double the entries already there.
    if (!m_sequence || !m_sequence->empty() || !m_config)
        return;
    ReadSequenceFile(GetSequenceFile(), *m_sequence, m_port, m_portCount, *m_config);
    for (const auto& entry : *m_sequence) {
        // The entry gives a weak pointer, so the sample may be gone; a null result is skipped.
        std::shared_ptr<CSampleBase> sample = entry ? entry->GetSampleAt(entry->GetSelectedPort()).lock() : nullptr;
        if (sample && sample->GetStatus() == analysis_wizard_pages::kStatusNoData) {
            sample->SetStatus(analysis_wizard_pages::kStatusNoData);
            sample->WriteTo(CFileSpec());
        }
    }
    // The message appears only if the file yielded entries; a missing or empty file passes
    // silently.
    if (!m_sequence->empty())
        CUserMessage().ErrorById(TextSequenceRead);
}

// Collects the complaints about the entries into one text, shows it once and returns it. An empty
// text means that nothing was found or that there was no sequence or configuration to check.
CStr CSeqOnePortAnalysisState::CheckSequence()
{
    CStr report;
    if (!m_sequence || !m_config)
        return report;
    auto check = [&](size_t index, const std::shared_ptr<CAnalysisSamplesData>& previous) {
        const std::shared_ptr<CAnalysisSamplesData>& entry = (*m_sequence)[index];
        CStr first, second;
        // True means the entry is fine after the previous one. Otherwise the two texts explain
        // what does not fit and go into the report below the file path and the position, which
        // counts from 1.
        if (m_config->CheckEntry(entry, previous, first, second))
            return;
        const CFileSpec& file = entry ? entry->GetPortFileSpec(entry->GetSelectedPort()) : CFileSpec();
        report = report + file.GetCompactPath(54) + CStr(analysis_wizard_pages::kLineEnd) +
                 CStr(wformat(CStr(TextPosition)) % int(index + 1)) + CStr(analysis_wizard_pages::kLineEnd) + first + second +
                 CStr(analysis_wizard_pages::kLineEnd);
    };
    // A lone entry has no predecessor and is checked against null. With three entries the calls
    // are check(1, first) and check(2, second), so the first one then takes part only as a
    // predecessor.
    if (m_sequence->size() == 1)
        check(0, nullptr);
    for (size_t i = 1; i < m_sequence->size(); ++i)
        check(i, (*m_sequence)[i - 1]);
    // The report goes in as an argument and not as the format itself, because a percent sign in a
    // file path would be read as a format directive.
    if (!report.IsEmpty())
        CUserMessage().Error(CStr(wformat(u"%s") % report));
    return report;
}

void CSeqOnePortAnalysisState::OnButton1()
{
    // The result is not used: complaints are shown, but they do not hold the user on the page.
    CheckSequence();
    if (m_view) {
        for (const auto& entry : *m_sequence) {
            // An entry without a file stops here, before the hand-over and before the wizard
            // advances.
            if (!entry || entry->GetPortFileSpec(entry->GetSelectedPort()).IsEmpty())
                return;
            m_view->RefreshPage();
        }
        // The start values must be applied before OnNext leaves this page.
        m_view->HandOverSequence();
    }
    m_wizard->OnNext();
}

void CSeqOnePortAnalysisState::OnButton3()
{
    // Saves the sequence before the event is raised, so a later Enter with an empty sequence can
    // read it back. The result of the write is not looked at.
    SaveSequenceFile(GetSequenceFile(), *m_sequence);
    m_wizard->OnStateEvent(3);
}

CMMFrameInterface* CSeqOnePortAnalysisState::GetPage(CWizzardView* view)
{
    CMMViewFrame* frame = view ? view->GetFrame() : nullptr;
    if (!frame)
        return nullptr;
    // As on the sample page, the old view is detached first so that its destruction does not
    // disturb the new one.
    if (m_view)
        m_view->ForgetState();
    m_view = new CSeqOnePortAnalysisView(frame, this);
    return m_view;
}

// Bundles what the page needs. The view keeps its own copy and so goes on working after the state
// has told it to forget it.
SSeqPageParts CSeqOnePortAnalysisState::GetParts() const
{
    SSeqPageParts parts;
    parts.sequence = m_sequence;
    parts.config = m_config;
    parts.unit = m_unit;
    parts.port = m_port;
    parts.portCount = m_portCount;
    parts.reportDest = m_reportDest;
    parts.settingsDest = m_settingsDest;
    parts.showSecond = m_showSecond;
    parts.showFirst = m_showFirst;
    return parts;
}

CSeqOnePortAnalysisView::CSeqOnePortAnalysisView(CMMViewFrame* frame, CSeqOnePortAnalysisState* state)
    : CMMFormView(frame, TemplateId, analysis_wizard_pages::PageRect(frame)), m_state(state),
      m_parts(state ? state->GetParts() : SSeqPageParts{})
{
    Build();
}

// Builds the same page without a wizard state; the view then has no Next button to control.
CSeqOnePortAnalysisView::CSeqOnePortAnalysisView(CMMViewFrame* frame, const SSeqPageParts& parts)
    : CMMFormView(frame, TemplateId, analysis_wizard_pages::PageRect(frame)), m_state(nullptr), m_parts(parts)
{
    Build();
}

void CSeqOnePortAnalysisView::Build()
{
    // The fields below hold pointers into these settings and edit them in place, so the settings
    // must outlive the view.
    SPortSampleSettings& settings = GetPortSampleSettings();
    if (m_parts.sequence)
        m_sequenceEditor = new CSeqOnePortSubEditor(
            this, m_parts.sequence, std::make_shared<analysis_wizard_pages::CUnitSequenceFolder>(m_parts.unit),
            m_parts.port, m_parts.portCount, m_parts.reportDest, m_parts.settingsDest, m_parts.config);
    m_mass = new CMassFieldsSubEditor(this, &settings.mass, 241, 0, 0, 247, 244, 0);
    m_first = new CMMNumericEditField<double>(300, &settings.firstFreeSpace, 318, 319);
    AddField(m_first);
    m_second = new CMMNumericEditField<double>(310, &settings.secondFreeSpace, 316, 317);
    AddField(m_second);
    // The fields are attached before values are shown, because updating needs their controls.
    AttachFields();
    UpdateAllFields();
    RefreshPage();
    // Each free-space field is made in any case and only disabled when its flag is off, so
    // RefreshPage can treat both pages alike.
    if (!m_parts.showSecond)
        m_second->Disable();
    if (!m_parts.showFirst)
        m_first->Disable();
}

CSeqOnePortAnalysisView::~CSeqOnePortAnalysisView()
{
    if (m_state)
        m_state->ForgetView();
}

void CSeqOnePortAnalysisView::OnUnitsChanged()
{
    if (m_sequenceEditor)
        m_sequenceEditor->Refresh();
}

void CSeqOnePortAnalysisView::OnFieldError(CMMField*)
{
    ++m_errors;
    UpdateControls();
}

void CSeqOnePortAnalysisView::OnFieldErrorCleared(CMMField*)
{
    // Guards the counter in the same way as on the sample page.
    if (m_errors > 0)
        --m_errors;
    UpdateControls();
}

void CSeqOnePortAnalysisView::UpdateControls()
{
    const bool empty = !m_parts.sequence || m_parts.sequence->empty();
    // Button 1 needs an entry in the sequence as well as fields without errors. An empty sequence
    // blocks it even if nothing is wrong.
    if (m_state)
        m_state->EnableButton(1, !(m_errors > 0 || HasErrors() || empty));
    if (m_sequenceEditor) {
        // The conditional makes a temporary shared_ptr, which the const reference keeps alive to
        // the end of the block. It is null for an empty sequence and may be null for an empty
        // entry, hence the test before it is used.
        const auto& first = empty ? nullptr : m_parts.sequence->front();
        m_sequenceEditor->UpdateEnable(first && first->GetPortState(first->GetSelectedPort()) == 1);
    }
}

// Brings the editor and fields up to date first and the buttons last, so that their state rests on
// the refreshed contents.
void CSeqOnePortAnalysisView::RefreshPage()
{
    if (m_sequenceEditor)
        m_sequenceEditor->Refresh();
    if (m_mass)
        m_mass->Update();
    if (m_first)
        m_first->UpdateControl();
    if (m_second)
        m_second->UpdateControl();
    UpdateControls();
}

// Lets the port configuration take its start values from the sequence for this port; without
// either of them nothing happens.
void CSeqOnePortAnalysisView::HandOverSequence()
{
    if (m_parts.config && m_parts.sequence)
        m_parts.config->ApplyStartValues(*m_parts.sequence, m_parts.port);
}

// ---- the log tab ----------------------------------------------------------------------------

CAnalysisLogPage::CAnalysisLogPage(CMMViewFrame* frame, const plat::Rect& rect, CInstLog* log)
    : CMMDrawView(frame, rect, plat::GetSysColor(plat::SysColor::ButtonFace))
{
    // The log view is a child of this page and takes its size, so it is made only once the page
    // has a window.
    if (log && IsCreated()) {
        const plat::Rect client = GetClientRect();
        m_log = log->CreateLogView(this, client.left, client.top, client.right, client.bottom, 0);
    }
}

CAnalysisLogPage::~CAnalysisLogPage()
{
    // The log view stops following the log before its window goes.
    m_log.reset();
}

// The log view is held through its own interface, so the window side is reached by a cast. The
// answer is null without a log, and OnSize then has nothing to move.
plat::Window* CAnalysisLogPage::GetLogWindow() const { return dynamic_cast<plat::Window*>(m_log.get()); }

void CAnalysisLogPage::OnSize(int cx, int cy)
{
    CMMDrawView::OnSize(cx, cy);
    // Stretches the log over the whole page; the rectangle starts at 0, 0 because it is relative
    // to this page.
    if (plat::Window* window = GetLogWindow(); window && window->IsCreated())
        window->Move(plat::Rect{0, 0, cx, cy});
}
