/*
 * Builds and runs the form page on which a chemisorption sample's free space, gas data, mass and
 * isotherm graphs are shown together. The opening function checks the sample and the dialog
 * template; the constructor then creates the fields, registers as listener of the collected data,
 * builds two graph windows and the log, and sets m_started. Most fields edit the underlying
 * records in place, and their handlers end in ReloadSampleData, which refills the first list entry
 * and calls OnRefreshHook to redraw. Until m_started is set, refreshing and resizing do nothing,
 * so the order of steps in the constructor matters.
 */
#include "chemisorption/editors/CChemiIsothermInteractiveEditor.h"

#include "chemisorption/reports/CAD.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/reports/CChemiIsothermReport.h"
#include "chemisorption/ChemiEditorServices.h"
#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "files/FileSelectorSettings.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "adsorptives/CGasDescriptionComboBox.h"
#include "samples/CSampleBase.h"
#include "reports/CReportGraphData.h"
#include "reports/graph/CReportGraphWin.h"

namespace chemi_isotherm_editor_cpp {
// Texts of the form.
constexpr int kTextMeasuredValid = 13183;
constexpr int kTextMeasuredMissing = 13184;
// These two prefix the measured values on the form with a second free space. On the form with one
// value the number stands alone.
constexpr int kTextFirstMeasured = 13448;
constexpr int kTextSecondMeasured = 13447;
constexpr int kTextOpenGasFile = 3242;
constexpr int kTextSaveGasFile = 3243;
constexpr int kTextMeasuredLog = 13293;
constexpr int kTextImportedLog = 2549;
// The file subsystem's folder of the gas property files.
constexpr int32_t kGasFolderKind = 7;
// Lock masks of the measured free space and of the imported sample's gas.
constexpr uint16_t kMeasuredLockMask = 6;
constexpr uint16_t kImportedLockMask = 11;
// The file selector kinds that open and that save.
constexpr int kOpenSelector = 1;
constexpr int kSaveSelector = 2;
// The log's columns span the panel's width.
constexpr int32_t kLogRight = 450;

// The free-space mode of the collected data as the radio group's value.
class FreeSpaceModeData : public CMMFieldData {
public:
    // Keeps a reference, so the free-space record must outlive the radio field that holds this
    // object. A click on the radio group changes the record directly, with no separate step to
    // apply it.
    explicit FreeSpaceModeData(CChemStatCollFreespace& record) : m_record(record) {}
    void Set(int value) override { m_record.SetType(int16_t(value)); }
    int Get() override { return m_record.GetType(); }

private:
    CChemStatCollFreespace& m_record;
};

CStr WithPrefix(int textId, const CStr& text) { return CStr(CStr(textId).Text() + u": " + text.Text()); }

// Runs the program's file dialog on a gas property file: the chosen path,
// or empty when it was cancelled.
CStr ChooseGasFile(int selectorKind, int titleId, const CStr& initialPath)
{
    // Cancelling and a failure of the dialog both give an empty string, which the callers take as
    // nothing to do. Only the opening kind insists on an existing file, since saving may name a
    // new one.
    FileSelectorSettings settings = GetFileSelectorSettings(selectorKind);
    settings.LoadTitle(titleId);
    settings.SetFileMask(CStr(u"*.FPI"));
    settings.SetMultiSelect(false);
    settings.SetMustExist(selectorKind == kOpenSelector);
    CFileSelector selector(settings, initialPath, nullptr, 0);
    if (!selector.Run() || selector.IsCancelled())
        return CStr();
    return selector.GetFirstSelectedFile();
}
} // namespace chemi_isotherm_editor_cpp
using namespace chemi_isotherm_editor_cpp;

int CChemiIsothermInteractiveEditor::TemplateFor(const CollectedData& data)
{
    // Static because the constructor needs the answer for its base class, before the editor
    // exists, and the opening function needs it to measure the template first.
    return data.GetSubsetOptions().GetOption(SecondFreeSpaceOption) ? SecondFreeSpaceTemplateId : TemplateId;
}

// The list is moved into the base class first, so the parameter is empty from then on and the
// sample is looked up through m_list. The free-space pointer refers into the collected data and is
// valid only as long as that is.
CChemiIsothermInteractiveEditor::CChemiIsothermInteractiveEditor(CChemiIsothermReport* type, CollectedData* data,
                                                                 std::shared_ptr<CADList> list,
                                                                 CContainer* container)
    : CChemiReportEditor(data ? TemplateFor(*data) : TemplateId, type, container),
      CChemStatInteractiveReport(type, std::move(list), this, this), m_isotherm(type),
      m_sample(m_list && m_list->GetAt(0) ? m_list->GetAt(0)->GetSample() : nullptr), m_data(data),
      m_freeSpace(data ? &data->GetCollectedFreeSpace() : nullptr)
{
    // The graph objects are made before the early return below, so the two getters give usable
    // pointers even when the rest is not set up.
    for (size_t i = 0; i < m_graphs.size(); ++i) {
        m_graphs[i] = std::make_shared<CReportGraphData>();
        m_graphWindows[i] = std::make_shared<CReportGraphWin>();
    }
    // Leaving here keeps m_started false, which turns later refreshes and size changes into
    // no-ops.
    if (!GetWnd() || !m_isotherm || !m_data || !m_list || m_list->GetCount() == 0)
        return;
    if (!m_sample)
        m_sample = m_isotherm->FindSample();
    m_isotherm->InitReport(*m_list);
    CreateFields();
    AttachFields();
    // A change of the collected data from now on reaches ReloadSampleData. While m_started is
    // still false that refills the report data but skips the redraw.
    m_data->AddListener(this);
    BuildGraphWindow(0, true);
    BuildGraphWindow(1, false);
    CreateSecondTable(TableArea);
    // Must come before the refresh below, which returns at once while the flag is false.
    m_started = true;
    OnRefreshHook();
    // OnViewSized ignored every size reported before m_started was set, so the first layout is
    // made here from the current client area.
    const plat::Rect r = GetWnd()->GetClientRect();
    LayoutWindows(r.right - r.left, r.bottom - r.top);
}

CChemiIsothermInteractiveEditor::~CChemiIsothermInteractiveEditor()
{
    // The listener goes first, so that no change notice can reach an editor whose graphs are
    // already released.
    if (m_data)
        m_data->RemoveListener(this);
    // Each window was attached to its graph by plain pointer, so this editor drops the windows
    // before the graphs they draw.
    for (auto& w : m_graphWindows)
        w.reset();
    for (auto& g : m_graphs)
        g.reset();
}

void CChemiIsothermInteractiveEditor::CreateFields()
{
    const bool imported = IsImportedSample();
    const bool second = GetTemplateId() == SecondFreeSpaceTemplateId;
    // The record is filled before the fields are created, so that they start out with the values
    // the run will use.
    if (AwaitsRun())
        TakeConditionsFreeSpace();
    m_freeSpaceMode = new CMMRadioField(MeasuredRadio, EnteredRadio, std::make_shared<FreeSpaceModeData>(*m_freeSpace));
    AddField(m_freeSpaceMode);
    m_freeSpaceMode->SubscribeClick(this, &CChemiIsothermInteractiveEditor::OnFreeSpaceChanged, MeasuredRadio,
                                    EnteredRadio);
    m_measuredText = AddStatic(MeasuredText);
    AddLockableField(m_measuredText, kMeasuredLockMask);
    // The radio group decides which fields can be used: the measured texts go with the measured
    // button, the edit fields with the entered one. ApplyRules puts these pairs into effect.
    m_freeSpaceMode->EnableWhenSelected(m_measuredText, MeasuredRadio);
    // The field is given the address of the value in the record, so a commit has already stored
    // the number when OnFreeSpaceChanged runs.
    m_firstFreeSpace = new CMMNumericEditField<double>(FirstFreeSpace, &m_freeSpace->EnteredFirst(), 14307, 14308);
    AddField(m_firstFreeSpace);
    m_freeSpaceMode->EnableWhenSelected(m_firstFreeSpace, EnteredRadio);
    m_firstFreeSpace->SubscribeCommit(this, &CChemiIsothermInteractiveEditor::OnFreeSpaceChanged, FirstFreeSpace);
    // On the form with one free space these pointers stay null, which is why the loops over the
    // free-space fields test each pointer.
    if (second) {
        m_secondFreeSpace =
            new CMMNumericEditField<double>(SecondFreeSpace, &m_freeSpace->EnteredSecond(), 14311, 14312);
        AddField(m_secondFreeSpace);
        m_freeSpaceMode->EnableWhenSelected(m_secondFreeSpace, EnteredRadio);
        m_secondFreeSpace->SubscribeCommit(this, &CChemiIsothermInteractiveEditor::OnFreeSpaceChanged,
                                           SecondFreeSpace);
        m_secondMeasuredText = AddStatic(SecondMeasuredText);
        AddLockableField(m_secondMeasuredText, kMeasuredLockMask);
        m_freeSpaceMode->EnableWhenSelected(m_secondMeasuredText, MeasuredRadio);
    }
    m_fileText = AddStatic(GasFileText);
    auto* open = new CMMButtonField(OpenGasFile);
    AddField(open);
    open->SubscribeClick(this, &CChemiIsothermInteractiveEditor::OnOpenGasFile, OpenGasFile);
    auto* save = new CMMButtonField(SaveGasFile);
    AddField(save);
    save->SubscribeClick(this, &CChemiIsothermInteractiveEditor::OnSaveGasFile, SaveGasFile);
    AddStatic(GasFileLabel);
    // Both buttons share one handler, which tells them apart by the control id in the event.
    for (uint32_t id : {ImportFromFile, ImportFromClipboard}) {
        auto* import = new CMMButtonField(id);
        AddField(import);
        import->SubscribeClick(this, &CChemiIsothermInteractiveEditor::OnImport, id);
    }
    CAnalysisConditions* conditions = m_sample ? m_sample->GetConditions() : nullptr;
    // The gas and temperature of an imported sample are edited directly in its conditions, so
    // without conditions neither field is made and m_gasCombo stays null. For other samples both
    // are plain texts.
    if (imported && conditions) {
        m_gasCombo = new CGasDescriptionComboBox(GasCombo, &conditions->ImportedDataGas(), false);
        AddField(m_gasCombo);
        AddLockableField(m_gasCombo, kImportedLockMask);
        m_gasCombo->SubscribeSelChange(this, &CChemiIsothermInteractiveEditor::OnGasSelected, GasCombo);
        auto* temperature = new CMMNumericEditField<double>(TemperatureField, &conditions->ImportedDataTemperature(),
                                                            TemperatureLabel, TemperatureUnits);
        AddField(temperature);
        AddLockableField(temperature, kImportedLockMask);
    } else if (!imported) {
        m_temperatureText = AddStatic(TemperatureText);
        CMMField* gasName = AddStatic(GasNameText);
        WriteTemperatureText();
        if (conditions)
            gasName->SetText(conditions->GetAnalysisGas().GetName());
    }
    auto* metals = new CMMButtonField(MetalsButton);
    AddField(metals);
    metals->SubscribeClick(this, &CChemiIsothermInteractiveEditor::OnMetals, MetalsButton);
    // The mass is edited in a copy held by the editor. OnMassChanged writes it back to the
    // sample's info.
    if (m_sample && m_sample->GetInfo())
        m_mass = m_sample->GetInfo()->GetSampleMass().mass;
    auto* mass = new CMMNumericEditField<double>(MassField, &m_mass);
    AddField(mass);
    mass->SubscribeCommit(this, &CChemiIsothermInteractiveEditor::OnMassChanged, MassField);
    ShowForSampleKind();
}

void CChemiIsothermInteractiveEditor::ShowForSampleKind()
{
    // The form holds the controls of both kinds of sample, and one set is hidden. An imported
    // sample gets editable fields and import buttons, any other the read-only texts; the
    // temperature label serves both.
    const bool imported = IsImportedSample();
    for (uint32_t id : {TemperatureField, TemperatureUnits, GasCombo, ImportFromFile, ImportFromClipboard})
        ShowControl(id, imported);
    for (uint32_t id : {TemperatureText, GasNameText})
        ShowControl(id, !imported);
    ShowControl(TemperatureLabel, true);
    // The gas file controls are only ever hidden here, never shown, so with the option on they
    // keep the state the template gave them.
    if (!m_data->GetSubsetOptions().GetOption(GasPropertyOption))
        for (uint32_t id : {OpenGasFile, SaveGasFile, GasFileText, GasFileLabel})
            ShowControl(id, false);
}

bool CChemiIsothermInteractiveEditor::AttachFields()
{
    WriteFreeSpaceTexts();
    WriteFileNameText();
    const bool attached = CChemiReportEditor::AttachFields();
    // The texts again: the controls hold them once they are attached.
    WriteFreeSpaceTexts();
    WriteFileNameText();
    if (m_freeSpaceMode) {
        // The measured choice is closed to an imported sample, which leaves the entered value.
        if (IsImportedSample())
            m_freeSpaceMode->EnableButton(MeasuredRadio, false);
        // ApplyRules enables fields according to the chosen button, so the lock has to follow it.
        // In the other order the rules could open the locked fields again.
        m_freeSpaceMode->ApplyRules();
        if (AwaitsRun())
            LockFreeSpaceFields();
    }
    if (m_gasCombo)
        m_gasCombo->UpdateControl();
    return attached;
}

bool CChemiIsothermInteractiveEditor::IsImportedSample() const
{
    // Having no sample counts as not imported, so the page then behaves as for a measured one.
    return m_sample && m_sample->GetStatus() == CSampleBase::StatusEnteredByHand;
}

bool CChemiIsothermInteractiveEditor::AwaitsRun() const
{
    // A true answer also guarantees that the sample and the free-space record exist.
    // TakeConditionsFreeSpace uses the record without a test of its own and relies on being called
    // only after this check.
    if (!m_sample || !m_freeSpace)
        return false;
    const uint16_t status = m_sample->GetStatus();
    return status == CSampleBase::StatusNoData || status == CSampleBase::StatusHeldForDegas ||
           status == CSampleBase::StatusDegassed;
}

plat::Size CChemiIsothermInteractiveEditor::GetMinLayoutSize() const
{
    // The form's fields take the top-left area, the graphs and the log the
    // other three: the layout is large enough for the fields to stay clear.
    const TemplateMeasure size = GetTemplateSize();
    return SizeToHoldForm({size.width, size.height});
}

int CChemiIsothermInteractiveEditor::GetPreferredWidth() { return GetMinLayoutSize().cx; }
int CChemiIsothermInteractiveEditor::GetPreferredHeight() { return GetMinLayoutSize().cy; }

CReportGraphData* CChemiIsothermInteractiveEditor::GetEditorGraph(int index) const
{
    // Any index other than 0 or 1, negative ones included, gives null instead of reaching past the
    // array.
    return index == 0 || index == 1 ? m_graphs[size_t(index)].get() : nullptr;
}

CReportGraphWin* CChemiIsothermInteractiveEditor::GetEditorGraphWindow(int index) const
{
    return index == 0 || index == 1 ? m_graphWindows[size_t(index)].get() : nullptr;
}

// ---- texts -------------------------------------------------------------------------

void CChemiIsothermInteractiveEditor::WriteFreeSpaceTexts()
{
    if (!m_freeSpace)
        return;
    // The second value counts only when it is in use. With the first measured and the second in
    // use but not measured, the radio button gets the text for a missing measurement; with the
    // second not in use, the first alone is enough.
    const bool valid =
        m_freeSpace->IsFirstMeasured() && (!m_freeSpace->IsSecondValueInUse() || m_freeSpace->IsSecondMeasured());
    if (plat::Window* radio = GetWnd() ? GetDlgItem(int(MeasuredRadio)) : nullptr)
        radio->SetText(CStr(valid ? kTextMeasuredValid : kTextMeasuredMissing).Text());
    // The prefix depends on the form that was loaded and not on the record, so the text matches
    // the controls that are present.
    const bool second = GetTemplateId() == SecondFreeSpaceTemplateId;
    const CStr first = FormatValueAndUnit(m_freeSpace->GetMeasuredFirst());
    if (m_measuredText)
        m_measuredText->SetText(second ? WithPrefix(kTextFirstMeasured, first) : first);
    if (m_secondMeasuredText)
        m_secondMeasuredText->SetText(
            WithPrefix(kTextSecondMeasured, FormatValueAndUnit(m_freeSpace->GetMeasuredSecond())));
}

void CChemiIsothermInteractiveEditor::WriteFileNameText()
{
    // Without a loaded compressibility table the text is left as it was.
    if (m_fileText && m_data && m_data->GetCompressibilityTable())
        m_fileText->SetText(m_data->GetGasPropertyFileName());
}

void CChemiIsothermInteractiveEditor::WriteTemperatureText()
{
    // The text exists only for samples that are not imported, so a call for an imported one ends
    // here.
    if (!m_temperatureText || !m_data)
        return;
    // Before the unit reports the first point there is no measured
    // temperature yet: the one the sample's conditions ask for is shown.
    double temperature = m_data->GetAnalysisTemperature();
    // Both counts must be zero for the conditions to be used. A single point in either the first
    // or the repeat analysis makes the collected temperature the one shown.
    if (m_data->GetFirstCount() == 0 && m_data->GetRepeatCount() == 0 && m_data->GetConditions())
        temperature = m_data->GetConditions()->GetTemperature().GetAnalysisTemperature().GetValue();
    // The number is wrapped in a temperature type so that it is formatted as a temperature
    // together with its unit.
    m_temperatureText->SetText(FormatValueAndUnit(DTaskTemperature(temperature)));
}

void CChemiIsothermInteractiveEditor::OnShow(bool shown)
{
    CChemiReportEditor::OnShow(shown);
    if (shown && m_started && !IsImportedSample())
        WriteTemperatureText();
    // The conditions' free-space page may have changed what the run will use.
    if (shown && m_started && AwaitsRun()) {
        // The fields point into the record that is overwritten here, so they need only redraw
        // themselves with UpdateControl and are not created again.
        TakeConditionsFreeSpace();
        for (CMMField* field : {static_cast<CMMField*>(m_freeSpaceMode), static_cast<CMMField*>(m_firstFreeSpace),
                                static_cast<CMMField*>(m_secondFreeSpace)})
            if (field)
                field->UpdateControl();
        WriteFreeSpaceTexts();
        if (m_freeSpaceMode)
            m_freeSpaceMode->ApplyRules();
        // Comes after ApplyRules for the same reason as in AttachFields: the rules may enable what
        // must stay locked.
        LockFreeSpaceFields();
        ReloadSampleData();
    }
}

// A sample without data is analysed with the free space of its analysis
// conditions (their free-space page): the run copies it into the collected
// data as it starts. Chosen here it would be replaced without a word, so this
// form shows the conditions' choice and values and does not offer its own.
void CChemiIsothermInteractiveEditor::TakeConditionsFreeSpace()
{
    // Without a sample or conditions the record keeps the values it has.
    if (CAnalysisConditions* conditions = m_sample ? m_sample->GetConditions() : nullptr)
        m_freeSpace->CopyFromConditions(conditions->GetFreeSpace());
}

void CChemiIsothermInteractiveEditor::LockFreeSpaceFields()
{
    for (CMMField* field : {static_cast<CMMField*>(m_freeSpaceMode), static_cast<CMMField*>(m_firstFreeSpace),
                            static_cast<CMMField*>(m_secondFreeSpace)})
        if (field)
            field->Enable(false);
}

// ---- refreshing --------------------------------------------------------------------

void CChemiIsothermInteractiveEditor::OnRefreshHook()
{
    if (!m_started || !m_isotherm || !m_list)
        return;
    // The report is set up again from the list before the curves are taken from it, so overlays
    // and reloaded data are both covered.
    m_isotherm->InitReport(*m_list);
    if (!IsImportedSample())
        WriteTemperatureText();
    for (size_t i = 0; i < m_graphs.size(); ++i) {
        // Both graphs get the same curves and differ only in the pressure axis chosen when they
        // were built. The axis ranges are saved again afterwards, because the new curves may span
        // other values.
        m_isotherm->RefreshCurves(*m_graphs[i], *m_list);
        m_graphs[i]->SaveAxisRanges();
        if (m_graphWindows[i]->IsCreated()) {
            m_graphWindows[i]->OnLinkNotify(5);
            m_graphWindows[i]->Invalidate();
        }
    }
    // The class name is needed: a plain Refresh call would reach this class's override, which
    // calls OnRefreshHook again without end.
    CChemStatInteractiveReport::Refresh();
}

void CChemiIsothermInteractiveEditor::ReloadSampleData()
{
    // Only the first entry is filled from the collected data, as it stands for the edited sample.
    // The other entries of the list are redrawn with the data they already have.
    if (CAD* first = m_list ? m_list->GetAt(0) : nullptr)
        m_data->FillCAD(*first);
    OnRefreshHook();
}

void CChemiIsothermInteractiveEditor::CollectedDataChanged(CollectedData&) { ReloadSampleData(); }

void CChemiIsothermInteractiveEditor::BuildGraphWindow(int index, bool linearX)
{
    CReportGraphData& graph = *m_graphs[size_t(index)];
    CReportGraphWin& window = *m_graphWindows[size_t(index)];
    // Old links are cleared so that building starts from an empty graph.
    graph.ClearLinks();
    // The graph is interactive unless a restriction callback is installed and answers true. With
    // no callback set, the user is not restricted.
    graph.SetFlag(CReportDataItemBase::FlagInteractive, !(s_restrictUser && s_restrictUser()));
    m_isotherm->BuildEditorGraph(GetModel(), graph, *m_list, linearX);
    graph.SaveAxisRanges();
    // The name is read only after BuildEditorGraph has worked on the graph.
    window.SetName(graph.GetName());
    window.SetScreenResolution(96, 96);
    window.AttachTo(&graph);
    window.StoreItemRect();
    window.CreateItemWindow(&graph, GetWnd());
    window.OnLinkNotify(5);
    window.OnResized();
    window.Show(true);
}

std::shared_ptr<CReportColumnTable> CChemiIsothermInteractiveEditor::MakeSecondTable()
{
    // The same title names the report in the model and heads the table, and it depends on whether
    // the points were imported or measured.
    const CStr title(IsImportedSample() ? kTextImportedLog : kTextMeasuredLog);
    CReportTypeData* report = GetModel().AddReport(title);
    if (!report)
        return nullptr;
    auto table = std::make_shared<CReportColumnTable>();
    table->Init(report, title, 4, 0, kLogRight, GetModel());
    CollectedData::SetUpLogReportColumns(*table);
    return table;
}

void CChemiIsothermInteractiveEditor::FillSecondTable(CReportColumnTable& table)
{
    // An imported sample gets no rows, so its log shows the columns alone.
    if (m_data && !IsImportedSample())
        m_data->FillLogReportTable(table);
}

void CChemiIsothermInteractiveEditor::LayoutWindows(int width, int height)
{
    Layout(width, height, nullptr, m_graphWindows[0].get(), m_graphWindows[1].get(), nullptr);
}

void CChemiIsothermInteractiveEditor::OnViewSized(int width, int height)
{
    // Sizes may arrive while the windows are still being built. The constructor makes the first
    // layout itself.
    if (m_started)
        LayoutWindows(width, height);
}

// ---- handlers ----------------------------------------------------------------------

int CChemiIsothermInteractiveEditor::OnFreeSpaceChanged(zEvent*)
{
    // The field has already changed the record, so this only rewrites the texts and reloads the
    // report data.
    WriteFreeSpaceTexts();
    ReloadSampleData();
    return 0;
}

CStr CChemiIsothermInteractiveEditor::GasFolderPath(const CStr& name) const
{
    const CFileSubsystem* files = CFileSubsystem::Get();
    // Without a file subsystem the folder is empty and the bare name is returned. Otherwise
    // exactly one slash joins the parts: folder "data/gas" or "data/gas/" with "N2.FPI" gives
    // "data/gas/N2.FPI".
    CStr folder = files ? files->GetDirectoryForDocKind(kGasFolderKind) : CStr();
    if (!folder.IsEmpty() && folder.Text().back() != u'/')
        folder = folder + CStr(u"/");
    return folder + name;
}

int CChemiIsothermInteractiveEditor::OnOpenGasFile(zEvent*)
{
    const CStr chosen = ChooseGasFile(kOpenSelector, kTextOpenGasFile, GasFolderPath(CStr(u"*.FPI")));
    // An empty choice means the dialog was cancelled, so the data and the modified mark stay
    // untouched.
    if (chosen.IsEmpty())
        return 1;
    // A file that does not load is reported by the gas property table.
    m_data->LoadCompressibilityFromFile(CFileSpec(chosen));
    WriteFileNameText();
    UpdateAllFields();
    SetModified(true);
    ReloadSampleData();
    return 1;
}

int CChemiIsothermInteractiveEditor::OnSaveGasFile(zEvent*)
{
    // The dialog suggests the current file's name inside the gas folder, even if that file was
    // opened from somewhere else. Saving writes a copy of the table and does not mark the sample
    // as modified.
    const CStr current = CFileSpec(m_data->GetGasPropertyFileName()).GetFileName();
    const CStr chosen = ChooseGasFile(kSaveSelector, kTextSaveGasFile, GasFolderPath(current));
    if (!chosen.IsEmpty())
        m_data->SaveCompressibilityToFile(CFileSpec(chosen));
    return 1;
}

int CChemiIsothermInteractiveEditor::OnImport(zEvent* event)
{
    // A call without an event is taken as an import from a file. The reload is left out when the
    // import answers zero.
    const bool fromClipboard = event && event->id == ImportFromClipboard;
    if (m_data->ImportIsotherms(fromClipboard) != 0)
        ReloadSampleData();
    return 1;
}

int CChemiIsothermInteractiveEditor::OnGasSelected(zEvent*)
{
    // The combo box is bound to the gas in the conditions, so only the modified mark is left to
    // set.
    if (IsImportedSample())
        SetModified(true);
    return 0;
}

int CChemiIsothermInteractiveEditor::OnMetals(zEvent*)
{
    if (m_sample && m_sample->GetInfo())
        OpenSampleMetalTable(*m_sample->GetInfo(), GetWnd());
    return 1;
}

int CChemiIsothermInteractiveEditor::OnMassChanged(zEvent*)
{
    // The mass has to be in the sample's info before the reload, which otherwise would work with
    // the old one. Without info the new mass stays in the editor's copy only.
    if (m_sample && m_sample->GetInfo())
        m_sample->GetInfo()->GetSampleMass().mass = m_mass;
    ReloadSampleData();
    return 0;
}

// ---- opening -----------------------------------------------------------------------

int OpenChemiIsothermInteractiveEditor(CChemiIsothermReport& type, void* container, std::shared_ptr<CADList> list)
{
    // The untyped pointer must have been made from a plat::Window pointer, since it is cast back
    // to exactly that type before the checked cast to the container. Any other kind of window
    // gives null and the answer 0.
    auto* frame = dynamic_cast<CContainer*>(static_cast<plat::Window*>(container));
    if (!frame || !list || list->GetCount() == 0)
        return 0;
    CChemStatSample* sample = list->GetAt(0)->GetSample();
    if (!sample)
        sample = type.FindSample();
    CollectedData* data = sample ? sample->GetData() : nullptr;
    // The template is measured before anything is created, so a form that cannot be loaded gives 0
    // and no half-built page.
    if (!data || !MeasureDialogTemplate(CChemiIsothermInteractiveEditor::TemplateFor(*data)).ok)
        return 0;
    new CChemiIsothermInteractiveEditor(&type, data, std::move(list), frame);  // the frame owns it
    return 1;
}
