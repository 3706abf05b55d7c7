/*
 * Runs the dialog that edits the analysis conditions, and the smaller file picker for them in
 * another view. CAnalysisConditions::Edit chooses the template, and the editor's constructor binds
 * fields directly to the conditions, with buttons only where the template has the control. Most
 * buttons go through OpenPage, which keeps one page per template id in the same container; the gas
 * page is tracked by pointer and observer instead, because the gas picker is disabled while it is
 * open. Both file pickers load through LoadConditionsFromFile, which puts the old conditions back
 * when a read fails.
 */
#include "chemisorption/editors/CAnalysisConditionsEditor.h"

#include <cerrno>
#include <sstream>

#include "services/IMainFrame.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/conditions/CDosingOptions.h"
#include "chemisorption/conditions/CEquilibrationOptions.h"
#include "chemisorption/conditions/CFreeSpaceOptions.h"
#include "chemisorption/editors/CPreparationEditor.h"
#include "chemisorption/conditions/CTemperatureOptions.h"
#include "chemisorption/conditions/CTerminationOptions.h"
#include "chemisorption/ChemiOptionSets.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "foundation/CUserMessage.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "adsorptives/CPTable.h"
#include "platform/window/Window.h"
#include "adsorptives/CAdsorptiveDataEditor.h"

namespace conditions_editor_cpp {
constexpr int32_t kConditionsDocKind = 1;
constexpr uint16_t kFilePickerMask = 7;
constexpr uint16_t kGasPickerMask = 7;
constexpr int32_t kPropertySourceOption1 = 7173;
constexpr int32_t kPropertySourceOption2 = 7174;
constexpr int32_t kModeFlagOption = 7184;

SDirectoryInfo ConditionsFolder()
{
    // Without a file subsystem the picker still gets a folder to start from.
    if (CFileSubsystem* files = CFileSubsystem::Get())
        return files->GetDirectoryInfoForDocKind(kConditionsDocKind);
    return FallbackSelectorInfo();
}

CFileSelectComboField* MakeConditionsPicker(uint32_t controlId, CAnalysisConditions& conditions)
{
    const SDirectoryInfo folder = ConditionsFolder();
    return new CFileSelectComboField(controlId, &folder, &conditions.Description(), CStr(u"*.ANC"), true,
                                     conditions.GetFileLabel());
}

// The records a read of the conditions may change: the conditions' own and
// those of their three gas subsets.
struct SConditionsImage {
    std::string body, preparationGas, terminationGas, analysisGas;
};

// Write and the Read in RestoreImage must stay a matching pair, since the image is an ordinary
// stored record.
std::string ImageOf(const CDataContainer& object)
{
    std::ostringstream out(std::ios::binary);
    object.Write(out);
    return out.str();
}

void RestoreImage(CDataContainer& object, const std::string& image)
{
    std::istringstream in(image, std::ios::binary);
    object.Read(in);
}
} // namespace conditions_editor_cpp
using namespace conditions_editor_cpp;

// A failure is reported to the user in here, so callers only have to refresh their fields.
bool LoadConditionsFromFile(CAnalysisConditions& conditions, const CFileSpec& file)
{
    // The conditions are kept as they are first, so that a read that fails
    // halfway leaves nothing of it behind.
    SConditionsImage kept{ImageOf(conditions), ImageOf(conditions.GetPreparation().GetGas()),
                          ImageOf(conditions.GetTermination().GetGas()), ImageOf(conditions.GetAnalysisGas())};
    if (conditions.ReadFrom(file, 3))
        return true;
    // The error is fetched before the restore, which reads into the same object again.
    int code = conditions.GetFileError();
    RestoreImage(conditions, kept.body);
    RestoreImage(conditions.GetPreparation().GetGas(), kept.preparationGas);
    RestoreImage(conditions.GetTermination().GetGas(), kept.terminationGas);
    RestoreImage(conditions.GetAnalysisGas(), kept.analysisGas);
    // The read can fail without a file error, for instance on content that does not parse. The
    // message then gets EIO if the file exists and ENOENT if it does not, so it is never built on
    // code 0.
    if (code == 0)
        code = file.FileExists() ? EIO : ENOENT;
    CUserMessage().FileErrorForSpec(code, file);
    return false;
}

// --- CChemiAdsorptiveCombo ---------------------------------------------------------------

CChemiAdsorptiveCombo::CChemiAdsorptiveCombo(uint32_t controlId, CAdsorptiveDataSubset* adsorptive)
    : CLocalAdsorptiveCombo(controlId, adsorptive), m_gas(adsorptive)
{
}

bool CChemiAdsorptiveCombo::OnSelectionChanged()
{
    // The base class handles the selection first and may refuse it; the corrections below apply to
    // the gas data as that selection leaves it.
    if (!CLocalAdsorptiveCombo::OnSelectionChanged())
        return false;
    if (!m_gas)
        return true;
    CAdsorptiveDataSubset::SData& data = m_gas->Data();
    // A dosing mode is kept only if its option is on: mode 1 needs option 7173 and mode 2 needs
    // 7174. With 7174 off, a gas that comes with mode 2 ends up with mode 0; with it on, mode 2
    // stays.
    if ((!m_gas->IsOptionOn(kPropertySourceOption1) && data.DosingMode == 1) ||
        (!m_gas->IsOptionOn(kPropertySourceOption2) && data.DosingMode == 2))
        data.DosingMode = 0;
    if (!m_gas->IsOptionOn(kModeFlagOption))
        data.ModeFlag3 = 0;
    return true;
}

// --- CAnalysisConditionsEditor ---------------------------------------------------------

CAnalysisConditionsEditor::CAnalysisConditionsEditor(int templateId, CAnalysisConditions& conditions,
                                                     CContainer* container)
    : CPressureTableEditor(&conditions, conditions.GetTargets(), container, templateId,
                           conditions.GetSubsetOptions().GetOption(NChemiOption::NoDoseIncrement) != 0,
                           conditions.GetSubsetOptions().GetOption(NChemiOption::Grids4111) != 0),
      m_conditions(conditions)
{
    // Pushed before any field is bound, so the snapshot holds the conditions as they were before
    // this editor could change them.
    conditions.PushSnapshot();
    plat::Window* wnd = GetWnd();
    // Templates differ in their controls, so optional ones are looked up first. Without a window
    // every lookup answers false.
    auto has = [wnd](uint32_t id) { return wnd && wnd->GetDlgItem(int(id)) != nullptr; };
    const uint16_t standard = StandardMask();
    // Fields added this way also follow the lock mask. The page buttons below use AddField alone
    // and are given no mask here.
    auto add = [this](CMMField* field, uint16_t mask) {
        AddField(field);
        AddLockableField(field, mask);
        return field;
    };
    m_filePicker = MakeConditionsPicker(FilePicker, conditions);
    add(m_filePicker, kFilePickerMask);
    m_gasPicker = new CChemiAdsorptiveCombo(GasPicker, &conditions.GetAnalysisGas());
    add(m_gasPicker, kGasPickerMask);
    auto button = [&](uint32_t id, int (CAnalysisConditionsEditor::*handler)(zEvent*)) {
        if (!has(id))
            return;
        auto* field = new CMMButtonField(id);
        AddField(field);
        field->SubscribeClick(this, handler, id);
    };
    button(GasPageButton, &CAnalysisConditionsEditor::OnGasPage);
    add(new CMMNumericEditField<double>(PretreatmentTime, &conditions.PretreatmentEvacuationTime(), 14331, 14332),
        standard);
    button(PreparationButton, &CAnalysisConditionsEditor::OnPreparation);
    button(FreeSpaceButton, &CAnalysisConditionsEditor::OnFreeSpace);
    button(TemperatureButton, &CAnalysisConditionsEditor::OnTemperature);
    button(DosingButton, &CAnalysisConditionsEditor::OnDosing);
    button(TerminationButton, &CAnalysisConditionsEditor::OnTermination);
    // The template offers either a button for the full equilibration page or a single interval
    // field. The field edits the interval of entry 0 directly and accepts 1 to 10000; if both
    // controls are present, the button wins.
    if (has(EquilibrationButton)) {
        button(EquilibrationButton, &CAnalysisConditionsEditor::OnEquilibration);
    } else if (has(IntervalField)) {
        auto* interval = new CMMNumericEditField<unsigned short>(
            IntervalField, &conditions.GetEquilibration().Entry(0).interval, 5, 0, 135, 136);
        interval->SetRange(1, 10000);
        add(interval, standard);
    }
    auto* preAnalysis = new CMMCheckField(PreAnalysisSwitch, &conditions.PreAnalysisEvacuationSwitch());
    add(preAnalysis, standard);
    auto* preAnalysisTime =
        new CMMNumericEditField<double>(PreAnalysisTime, &conditions.PreAnalysisEvacuationTime(), 14335, 14336);
    add(preAnalysisTime, standard);
    preAnalysis->EnableWhenChecked(preAnalysisTime);
    // The order matters from here on: the fields are attached to their controls before the file
    // picker is subscribed, and the lock state is queried before the fields are updated.
    AttachFields();
    m_filePicker->SubscribeSelChange(this, &CAnalysisConditionsEditor::OnFileChosen, FilePicker);
    SetUpTableFields();
    QueryLockMask();
    UpdateAllFields();
    // Read last, after the lock state has been applied. It records whether the gas picker was
    // usable to begin with, so that closing the gas page does not enable a picker that was
    // disabled from the start.
    m_gasPickerEnabled = m_gasPicker->GetWnd() && m_gasPicker->GetWnd()->IsEnabled();
}

CAnalysisConditionsEditor::~CAnalysisConditionsEditor()
{
    // The gas page holds a pointer to this editor as its observer and must not call it once it is
    // gone.
    if (m_gasPage)
        m_gasPage->RemoveObserver(this);
}

uint16_t CAnalysisConditionsEditor::StandardMask() const
{
    // In binary 7 is 111 and 5 is 101, so with the option on, the fields lose the bit of value 2
    // from their mask.
    return m_conditions.GetSubsetOptions().GetOption(NChemiOption::LockMask5) != 0 ? 5 : 7;
}

// Shows the page if the container already has a child for this template; otherwise opens a child,
// lets build fill it, and only then lays it out and shows it. The build function therefore runs
// only for a new page.
void CAnalysisConditionsEditor::OpenPage(int templateId, CCoordSubset* part,
                                         const std::function<void(CContainer*)>& build)
{
    CContainer* container = GetContainer();
    if (!container)
        return;
    // A negative index means that no such page is open; 0 is a valid child.
    const int existing = container->FindChild(templateId);
    if (existing >= 0) {
        container->ShowChild(existing, true);
        return;
    }
    const int index = container->OpenChild(this, part);
    CContainer* child = container->GetChildContainer(index);
    // No child means that opening failed, and build must not run without a container to put its
    // editor in.
    if (!child)
        return;
    build(child);
    container->LayoutChild(index);
    container->ShowChild(index, true);
}

int CAnalysisConditionsEditor::OnPreparation(zEvent*)
{
    OpenPage(CPreparationEditor::TemplateId, &m_conditions, [this](CContainer* child) {
        new CPreparationEditor(child, m_conditions.GetPreparation(), m_conditions);
    });
    return 1;
}

int CAnalysisConditionsEditor::OnFreeSpace(zEvent*)
{
    OpenPage(CFreeSpaceEditor::TemplateId, &m_conditions, [this](CContainer* child) {
        new CFreeSpaceEditor(child, m_conditions.GetFreeSpace(), &m_conditions);
    });
    return 1;
}

int CAnalysisConditionsEditor::OnTemperature(zEvent*)
{
    OpenPage(CTemperatureEditor::TemplateId, &m_conditions, [this](CContainer* child) {
        // The maximum temperature is worked out when the page is built; showing a page that is
        // already open does not work it out again.
        new CTemperatureEditor(child, m_conditions.GetTemperature(), &m_conditions,
                               CAnalysisConditions::GetMaximumTaskTemperature(m_conditions));
    });
    return 1;
}

int CAnalysisConditionsEditor::OnDosing(zEvent*)
{
    const CSubsetOptions& options = m_conditions.GetSubsetOptions();
    // DoseDelay comes before VolumeLimit: both on gives 13028, VolumeLimit alone 13029, neither
    // 5520. CDosingEditor is not passed this id, so the choice here has to agree with the template
    // the editor uses, or OpenPage would not recognise a page that is already open.
    const int templateId = options.GetOption(NChemiOption::DoseDelay) ? 13028
                           : options.GetOption(NChemiOption::VolumeLimit) ? 13029
                                                                          : 5520;
    OpenPage(templateId, &m_conditions, [this](CContainer* child) {
        new CDosingEditor(child, m_conditions.GetDosing(), &m_conditions);
    });
    return 1;
}

int CAnalysisConditionsEditor::OnTermination(zEvent*)
{
    OpenPage(CTerminationEditor::TemplateId, &m_conditions, [this](CContainer* child) {
        new CTerminationEditor(CTerminationEditor::TemplateId, child, m_conditions.GetTermination(), &m_conditions);
    });
    return 1;
}

int CAnalysisConditionsEditor::OnEquilibration(zEvent*)
{
    OpenPage(CEquilibrationEditor::TemplateId, &m_conditions, [this](CContainer* child) {
        new CEquilibrationEditor(CEquilibrationEditor::TemplateId, child, m_conditions.GetEquilibration(),
                                 &m_conditions);
    });
    return 1;
}

int CAnalysisConditionsEditor::OnGasPage(zEvent*)
{
    CContainer* container = GetContainer();
    if (!container)
        return 1;
    // The page is looked up by its container and not by a template id, because its editor may be
    // the gas's own or the common one.
    if (m_gasPage) {
        for (int i = 0; i < container->GetChildCount(); ++i)
            if (container->GetChildContainer(i) == m_gasPage)
                container->ShowChild(i, true);
        return 1;
    }
    CAdsorptiveDataSubset& gas = m_conditions.GetAnalysisGas();
    const int index = container->OpenChild(this, &gas);
    CContainer* child = container->GetChildContainer(index);
    if (!child)
        return 1;
    CAdsorptiveDataEditor* editor = gas.CreateEditor(child); // the child owns it
    // Without the gas's own page, the common adsorptive page.
    if (!editor && MeasureDialogTemplate(CAdsorptiveDataEditor::TemplateId).ok)
        editor = new CAdsorptiveDataEditor(CAdsorptiveDataEditor::TemplateId, &gas, child, false);
    if (!editor) {
        // Neither m_gasPage nor the observer is set yet, so closing the empty child is all the
        // clean-up needed, and the gas picker stays usable.
        container->CloseChild(index);
        return 1;
    }
    m_gasEditor = editor;
    m_gasPage = child;
    // While the page edits the gas, the picker must not put another gas in its place.
    // OnContainerDestroyed enables it again.
    m_gasPicker->Enable(false);
    editor->SetTitle(CStr(TextGasPageTitle));
    child->SetTitle(CStr(TextGasPageTitle));
    // From here on the end of the page is reported to OnContainerDestroyed, which undoes the steps
    // taken here: the child's place in the container, its entry in the main frame, both pointers
    // and the disabled picker.
    child->AddObserver(this);
    container->LayoutChild(index);
    container->ShowChild(index, true);
    if (IMainFrame* main = IMainFrame::Get())
        main->AddDocumentWindow(child);
    return 1;
}

void CAnalysisConditionsEditor::OnContainerDestroyed(CContainer* container)
{
    if (container != m_gasPage)
        return;
    if (CContainer* owner = GetContainer())
        owner->RemoveChild(container);
    if (IMainFrame* main = IMainFrame::Get())
        main->RemoveDocumentWindow(container);
    m_gasPage = nullptr;
    m_gasEditor = nullptr;
    // The list is refilled before the picker is enabled, so the user sees its current entries
    // after the gas has been edited.
    if (m_gasPickerEnabled && m_gasPicker) {
        m_gasPicker->RefillList();
        m_gasPicker->Enable(true);
    }
}

int CAnalysisConditionsEditor::OnFileChosen(zEvent*)
{
    // A cancelled or empty choice changes nothing and answers 0.
    CFileSpec chosen;
    if (!m_filePicker || !m_filePicker->GetFile(chosen) || chosen.IsEmpty())
        return 0;
    if (LoadConditionsFromFile(m_conditions, chosen)) {
        // Open pages edit parts of the same conditions, so all views of the container are
        // refreshed after a load.
        if (CContainer* container = GetContainer())
            container->UpdateAllViews();
        else
            UpdateAllFields();
        SetModified(true);
    } else {
        // The conditions are back to their old values, so refreshing this editor's own fields is
        // enough; the picker then drops the name of the file that failed.
        UpdateAllFields();
    }
    return 1;
}

// --- CNoviceAnalysisCondSubEditor ------------------------------------------------------

CNoviceAnalysisCondSubEditor::CNoviceAnalysisCondSubEditor(CMMBaseView* view, CAnalysisConditions* conditions,
                                                           uint32_t pickerId, uint32_t labelId)
    : CSubEditor(view), m_conditions(conditions)
{
    // Without a view or conditions the sub-editor stays empty: no picker is made and nothing is
    // subscribed, so OnFileChosen has nothing to work on.
    if (!view || !conditions)
        return;
    m_picker = MakeConditionsPicker(pickerId, *conditions);
    AddField(m_picker);
    view->AddLockableField(m_picker, LockMask);
    // A label id of 0 means that the view has no label for the picker. Otherwise the label is
    // locked with the same mask as the picker.
    if (labelId != 0) {
        auto* label = new CMMStaticField(labelId);
        AddField(label);
        view->AddLockableField(label, LockMask);
    }
    view->AttachFields();
    m_picker->SubscribeSelChange(this, &CNoviceAnalysisCondSubEditor::OnFileChosen, pickerId);
}

int CNoviceAnalysisCondSubEditor::OnFileChosen(zEvent*)
{
    CFileSpec chosen;
    if (!m_picker || !m_picker->GetFile(chosen) || chosen.IsEmpty())
        return 0;
    // The load comes first in the test, so the conditions are read even when there is no view to
    // refresh.
    if (LoadConditionsFromFile(*m_conditions, chosen) && m_view) {
        m_view->UpdateAllFields();
        m_view->SetModified(true);
    }
    return 0;
}

// --- the conditions' editor -------------------------------------------------------------

uint16_t CAnalysisConditions::Edit(void* container)
{
    const CSubsetOptions& options = GetSubsetOptions();
    // NoDoseIncrement is tested first: with both options on the template is 13013, with
    // Conditions4107 alone 13014, with neither 13015.
    const int templateId = options.GetOption(NChemiOption::NoDoseIncrement) ? 13013
                           : options.GetOption(NChemiOption::Conditions4107) ? 13014
                                                                               : 13015;
    // Tested before the editor is made, because its constructor pushes a snapshot of the
    // conditions; a missing template thus leaves them untouched.
    if (!MeasureDialogTemplate(templateId).ok)
        return 0;
    new CAnalysisConditionsEditor(templateId, *this, static_cast<CContainer*>(container)); // the container owns it
    return 1;
}
