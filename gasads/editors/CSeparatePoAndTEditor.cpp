/*
 * Runs a form that keeps the choice of the Po source apart from the choice of the temperature
 * source, each as a radio group over one shared options record. The constructor hides the controls
 * of the combined form, makes fields for the controls the template has and ties them to the button
 * that makes them usable. A click in either group, and a change of the restriction, ends in
 * OnPoOptionChanged, which writes the choice to the options and then sets what is enabled. Two
 * more buttons open child editors for the Psat data. The last two methods belong to the base
 * class.
 */
#include "services/IMainFrame.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "foundation/Format.h"
#include "forms/CContainer.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "adsorptives/CGasAdsAdsorptiveDataEditor.h"
#include "numeric/PSatTableEditor.h"
#include "gasads/editors/CPoAndTEditor.h"
#include "platform/window/Navigation.h"
#include "platform/window/Window.h"
#include "adsorptives/CAdsorptiveDataEditor.h"
#include "adsorptives/CGasDescriptionComboBox.h"

namespace separate_po_cpp {
constexpr int kPoFirst = 12600, kPoLastShort = 12606, kPoLastLong = 12607;
constexpr int kTemperatureFirst = 12610, kTemperatureLast = 12611;
constexpr uint32_t kInterval = 11748, kIntervalLabel = 11749, kIntervalUnits = 11750;
constexpr uint32_t kSamplePo = 12613, kSamplePoLabel = 12612, kSamplePoUnits = 12614;
constexpr uint32_t kTemperaturePo = 12618, kTemperaturePoLabel = 12617, kTemperaturePoUnits = 12619;
constexpr uint32_t kEnteredPo = 11741, kEnteredPoLabel = 11742, kEnteredPoUnits = 11743;
constexpr uint32_t kBath = 11745, kBathLabel = 11746, kBathUnits = 11747;
constexpr uint32_t kPicker = 11751, kPsatTable = 11754, kPsatStatic = 12616, kPsatAdsorptiveButton = 12615;
constexpr int32_t kOptionInterval = 1049, kOptionNoEach = 1054, kOptionLockMask5 = 7178;
constexpr int kTextTitle = 6247, kTextNoPsatGas = 3202;
// The Po captions name text 1181; the label that equals it reads text 1177.
constexpr int kTextPoCaption = 1181, kTextPoCaptionOther = 1177;
constexpr uint32_t kPsatGas = 11752, kPressureRange = 11755, kTemperatureRange = 11756;
// The Po source of each button of the Po group.
constexpr uint16_t kSources[8] = {5, 4, 6, 8, 2, 7, 0, 1};
} // namespace separate_po_cpp
using namespace separate_po_cpp;

// Turns a button's place in the group into its source code through kSources, so option 3 gives 8.
// An option outside 0 to 7 gives 0 instead of reading past the table.
uint16_t CSeparatePoAndTEditor::PoFromOption(int option)
{
    return option >= 0 && option < 8 ? kSources[option] : uint16_t(0);
}

// Searches kSources the other way round: code 8 gives option 3 again. Code 0 never matches, so it
// gives EnterOption, as does a code that the table lacks, such as 3.
int CSeparatePoAndTEditor::OptionFromPo(uint16_t poSource)
{
    for (int i = 0; i < 8; ++i)
        if (kSources[i] == poSource && poSource != 0)
            return i;
    return EnterOption;
}

CSeparatePoAndTEditor::CSeparatePoAndTEditor(int templateId, Hub* hub, PoAndTDC& options, CContainer* container,
                                             const CFileSpec& file, bool restricted)
    : CPoAndTEditor(templateId, hub, options, container, file), m_restricted(restricted),
      m_eightButtons(options.IsOptionSet(kOptionInterval))
{
    // The radio field below works on m_poOption through its address, so the index has to match the
    // options before the field is made. It is worked out again near the end, because the source
    // may be replaced in between.
    m_poOption = OptionFromPo(options.poSource);
    // The combined form's pair groups, their captions and its Po and Psat
    // labels; the interval button belongs to the group only with the
    // interval option.
    HideControlsIfAny(11710, 11730);
    HideControlsIfAny(11762, 11770);
    ShowControlIfAny(11744, false);
    ShowControlIfAny(11753, false);
    if (!m_eightButtons)
        ShowControlIfAny(kPoLastLong, false);
    // Fields registered with m instead of 7 lose the bit of value 2 when option 7178 is set (7 is
    // binary 111, 5 is 101), so they answer to fewer lock masks.
    const uint16_t m = options.IsOptionSet(kOptionLockMask5) ? 5 : 7;
    // Puts a field on the form and registers it for locking in one step. It returns the field so
    // that the call can stand inside EnableWhenSelected.
    auto add = [this](CMMField* field, uint16_t mask) {
        AddField(field);
        AddLockableField(field, mask);
        return field;
    };
    m_poGroup = new CMMRadioField(kPoFirst, m_eightButtons ? kPoLastLong : kPoLastShort, &m_poOption);
    add(m_poGroup, 7);
    m_poGroup->SubscribeClick(this, &CSeparatePoAndTEditor::OnPoOptionChanged, uint32_t(kPoFirst),
                              uint32_t(m_eightButtons ? kPoLastLong : kPoLastShort));
    bool reported = false;
    // With this option the first button is hidden, so options that still name MeasureEach move to
    // MeasureInterval; the group would otherwise stand on a button nobody can see. The options
    // change at once, and the page is marked modified at the end of the constructor.
    if (options.IsOptionSet(kOptionNoEach)) {
        ShowControlIfAny(kPoFirst, false);
        if (options.poSource == PoAndTDC::MeasureEach) {
            options.poSource = PoAndTDC::MeasureInterval;
            NotifyDataChanged();
            reported = true;
        }
    }
    // The interval value hangs on the last button of the long group: control 12607, option 7,
    // source code 1.
    if (HasControl(int(kInterval)))
        m_poGroup->EnableWhenSelected(
            add(new CMMNumericEditField<double>(kInterval, &options.poMeasurementInterval, kIntervalLabel, kIntervalUnits), 7),
            kPoLastLong);
    m_temperatureGroup = new CMMRadioField(kTemperatureFirst, kTemperatureLast, &options.temperatureSource);
    add(m_temperatureGroup, m);
    m_temperatureGroup->SubscribeClick(this, &CSeparatePoAndTEditor::OnPoOptionChanged, uint32_t(kTemperatureFirst),
                                       uint32_t(kTemperatureLast));
    // An option is the offset of its button from 12600, so kPoFirst plus the option gives the
    // control id that the rule needs. The Psat and Enter rules below use the same sum.
    if (HasControl(int(kSamplePo))) {
        m_samplePo = add(new CMMNumericEditField<double>(kSamplePo, &options.samplePo, kSamplePoLabel, kSamplePoUnits), m);
        m_poGroup->EnableWhenSelected(m_samplePo, kPoFirst + MeasureSampleOption);
    }
    if (HasControl(int(kTemperaturePo))) {
        m_temperaturePo = add(new CMMNumericEditField<double>(kTemperaturePo, &options.temperaturePo,
                                                              kTemperaturePoLabel, kTemperaturePoUnits), m);
        m_temperatureGroup->EnableWhenSelected(m_temperaturePo, kTemperatureLast);
    }
    const int psatButton = kPoFirst + CalculateFromPsatOption;
    // The table button decides which kind of Psat section this is. With it, a pick copies the
    // gas's data into the options; without it, the picker is built on the options' own Psat
    // adsorptive. At most one of m_picker and m_localPicker is set, although both use control
    // 11751.
    if (HasControl(int(kPsatTable))) {
        if (HasControl(int(kPicker))) {
            m_picker = new CAdsorptiveComboBox(kPicker, options.psatGasName);
            m_poGroup->EnableWhenSelected(add(m_picker, 7), psatButton);
            // The handler is a member of the base class, so the object is passed as a
            // CPoAndTEditor to match it.
            m_picker->SubscribeSelChange(static_cast<CPoAndTEditor*>(this), &CPoAndTEditor::OnPsatGasPicked, kPicker);
        }
        for (uint32_t id : {kPsatGas, kPressureRange, kTemperatureRange})
            if (HasControl(int(id)))
                m_poGroup->EnableWhenSelected(add(new CMMStaticField(id), 7), psatButton);
        auto* table = new CMMButtonField(kPsatTable);
        m_poGroup->EnableWhenSelected(add(table, 7), psatButton);
        table->SubscribeClick(static_cast<CPoAndTEditor*>(this), &CPoAndTEditor::OnEditPsatTable, kPsatTable);
        // The Psat values the page opened with. OnPsatGasPicked can put them back, so they have to
        // be taken before a pick overwrites the options.
        m_savedPsatGas = options.psatGas;
        m_savedPsatGasName = options.psatGasName;
        m_savedPsatVsT = options.psatVsT;
        m_savedMaxManifoldPressure = options.maxManifoldPressure;
    } else if (HasControl(int(kPicker))) {
        m_localPicker = new CLocalAdsorptiveCombo(kPicker, options.GetPsatAdsorptive());
        m_poGroup->EnableWhenSelected(add(m_localPicker, m), psatButton);
    }
    if (HasControl(int(kPsatStatic)))
        m_poGroup->EnableWhenSelected(add(new CMMStaticField(kPsatStatic), 7), psatButton);
    if (HasControl(int(kPsatAdsorptiveButton))) {
        auto* button = new CMMButtonField(kPsatAdsorptiveButton);
        m_poGroup->EnableWhenSelected(add(button, m), psatButton);
        button->SubscribeClick(this, &CSeparatePoAndTEditor::OnEditPsatAdsorptive, kPsatAdsorptiveButton);
    }
    if (HasControl(int(kEnteredPo))) {
        m_enteredPo = add(new CMMNumericEditField<double>(kEnteredPo, &options.enteredPo, kEnteredPoLabel, kEnteredPoUnits), m);
        m_poGroup->EnableWhenSelected(m_enteredPo, kPoFirst + EnterOption);
    }
    if (HasControl(int(kBath))) {
        m_bath = add(new CMMNumericEditField<double>(kBath, &options.bathTemperature, kBathLabel, kBathUnits), m);
        m_temperatureGroup->EnableWhenSelected(m_bath, kTemperatureFirst);
    }
    AttachFields();
    // Runs the unit handler once for the three types it knows, which fills the two range texts,
    // the title and the Po captions for the first time.
    const CUnitsType* opened[] = {&GasPressure_T::Instance(), &AbsAnlTemp_T::Instance(),
                                  &GasPressureSym_T::Instance()};
    for (const CUnitsType* type : opened)
        OnUnitChanged(*type, GetBaseUnits().GetCurrentUnit(*type));
    // A restricted page accepts two sources, Enter and CalculateFromT. Another source falls back
    // to Enter here, before the button index is taken from it.
    if (restricted && options.poSource != PoAndTDC::Enter && options.poSource != PoAndTDC::CalculateFromT)
        options.poSource = PoAndTDC::Enter;
    m_poOption = OptionFromPo(options.poSource);
    // Called without an event, to bring the groups and their fields into the state that a click
    // would leave.
    OnPoOptionChanged();
    if (reported)
        SetModified(true);
}

CSeparatePoAndTEditor::~CSeparatePoAndTEditor()
{
    // The adsorptive editor can still be open when this page goes. Without this its close event
    // would call into a destroyed object.
    if (m_psatAdsorptiveEditor)
        m_psatAdsorptiveEditor->RemoveHandler(this, &CSeparatePoAndTEditor::OnPsatAdsorptiveEditorClosed, EventFrame,
                                              FrameEventClose);
}

// Carries the picked buttons into the options, then sets the enabled state in layers: the group
// rules, the restriction, the temperature fields and at last the lock. A later layer may override
// an earlier one, so the order matters.
int CSeparatePoAndTEditor::OnPoOptionChanged(zEvent*)
{
    if (!m_poGroup)
        return 0;
    plat::Window* form = GetWnd();
    // Painting is held back until the end, so that the many small changes appear as one.
    if (form)
        form->SetRedraw(false);
    m_options.poSource = PoFromOption(m_poOption);
    // Po calculated from the temperature goes with an entered temperature. The source is forced
    // here, before the groups are updated from the options, and the other temperature button is
    // disabled below so that a click cannot break the pair.
    if (m_poOption == CalculateFromTOption)
        m_options.temperatureSource = PoAndTDC::Entered;
    for (CMMRadioField* group : {m_poGroup, m_temperatureGroup}) {
        group->UpdateControl();
        group->ApplyRules();
    }
    // These six buttons follow the restriction, and a template may lack some of them.
    // CalculateFromT and Enter stay enabled either way, matching the sources that SetRestricted
    // lets stand.
    for (int option : {MeasureEachOption, CalculateFromPsatOption, MeasureIntervalOption, MeasureSampleOption,
                       MeasureAndAdjustOption, MeasureOverSourceOption})
        if (HasControl(kPoFirst + option))
            m_poGroup->EnableButton(kPoFirst + option, !m_restricted);
    m_poGroup->EnableButton(kPoFirst + CalculateFromTOption, true);
    m_poGroup->EnableButton(kPoFirst + EnterOption, true);
    m_temperatureGroup->EnableButton(kTemperatureLast, m_poOption != CalculateFromTOption);
    m_temperatureGroup->EnableButton(kTemperatureFirst, true);
    // The two temperature fields follow the stored options, not just the selected button, so they
    // are set after ApplyRules.
    if (m_bath)
        m_bath->Enable(m_options.temperatureSource == PoAndTDC::Entered);
    if (m_temperaturePo)
        m_temperaturePo->Enable(m_options.UsesTemperaturePo());
    // Has to come after all the enabling above, which may have opened fields that are locked.
    uint16_t mask = 0;
    if (AskLockState(mask) != 0)
        ApplyLockMask(mask, true);
    if (form)
        form->SetRedraw(true);
    return 0;
}

// Setting the restriction replaces a source that is not accepted by Enter. Lifting it enables the
// buttons again but does not bring the earlier source back.
void CSeparatePoAndTEditor::SetRestricted(bool restricted)
{
    m_restricted = restricted;
    if (restricted && m_options.poSource != PoAndTDC::Enter && m_options.poSource != PoAndTDC::CalculateFromT)
        m_options.poSource = PoAndTDC::Enter;
    m_poOption = OptionFromPo(m_options.poSource);
    OnPoOptionChanged();
}

void CSeparatePoAndTEditor::RefreshTitle()
{
    SetTitle(CStr(wformat(CStr(separate_po_cpp::kTextTitle)) % GetBaseUnits().GetUnitsLabel(CUnitsList(GasPo_T::Instance()), true)));
}

void CSeparatePoAndTEditor::RefreshPoCaptions()
{
    const CStr caption(kTextPoCaption);
    CStr label = GetBaseUnits().GetUnitsLabel(CUnitsList(GasPo_T::Instance()), true);
    // Replacing the caption by itself would change nothing, hence the second text.
    if (label.Equals(caption))
        label = CStr(kTextPoCaptionOther);
    ReplaceInCaptions(caption, label);
}

// Refreshes just the texts that depend on the given type. The title and captions react to
// GasPressureSym_T, although the label they print is asked for GasPo_T.
void CSeparatePoAndTEditor::OnUnitChanged(CUnitsType type, uint16_t)
{
    if (type.IsSameType(GasPressure_T::Instance())) {
        SetControlText(int(kPressureRange), PressureRangeText(m_options.psatVsT));
    } else if (type.IsSameType(AbsAnlTemp_T::Instance())) {
        SetControlText(int(kTemperatureRange), TemperatureRangeText(m_options.psatVsT));
    } else if (type.IsSameType(GasPressureSym_T::Instance())) {
        RefreshTitle();
        RefreshPoCaptions();
    }
}

void CSeparatePoAndTEditor::OnUnitsChanged()
{
    RefreshRangeTexts();
    RefreshTitle();
    RefreshPoCaptions();
}

void CSeparatePoAndTEditor::RevertChanges()
{
    CPoAndTEditor::RevertChanges();
    // The Psat adsorptive keeps a snapshot of its own, restored here on top of what the base class
    // reverts. This applies to a page with the local picker, and after the base call.
    if (CPsatAdsorptiveData* adsorptive = m_localPicker ? m_options.GetPsatAdsorptive() : nullptr)
        if (adsorptive->HasSnapshot())
            adsorptive->RestoreSnapshot();
}

// Shows the adsorptive editor, reusing one that is already open. Returns 1 when it is shown, 0
// when there is no container or adsorptive or the editor could not be made.
int CSeparatePoAndTEditor::OnEditPsatAdsorptive(zEvent*)
{
    CContainer* container = GetContainer();
    CPsatAdsorptiveData* adsorptive = m_options.GetPsatAdsorptive();
    if (!container || !adsorptive)
        return 0;
    const int existing = container->FindChild(adsorptive->GetEditorTemplateId());
    if (existing >= 0) {
        container->ShowChild(existing, true);
        return 1;
    }
    const int index = container->OpenChild(this, adsorptive);
    CContainer* child = container->GetChildContainer(index);
    if (!child)
        return 0;
    CAdsorptiveDataEditor* editor = adsorptive->CreateEditor(child);
    if (!editor) {
        // Takes back the child opened above, so that no empty page stays behind.
        container->CloseChild(index);
        return 0;
    }
    // The list and the editor work on the same adsorptive, so the list is off until
    // OnPsatAdsorptiveEditorClosed enables it again.
    if (m_localPicker)
        m_localPicker->Enable(false);
    editor->SetTitle(CStr(TextPsatAdsorptiveTitle));
    child->SetTitle(CStr(TextPsatAdsorptiveTitle));
    editor->SubscribeFrame(this, &CSeparatePoAndTEditor::OnPsatAdsorptiveEditorClosed, FrameEventClose);
    // The close handler recognises its sender by this pointer, and the destructor unsubscribes
    // through it.
    m_psatAdsorptiveEditor = editor;
    container->LayoutChild(index);
    container->ShowChild(index, true);
    if (IMainFrame* main = IMainFrame::Get())
        plat::ActivateTopLevel(main);
    return 1;
}

int CSeparatePoAndTEditor::OnPsatAdsorptiveEditorClosed(zEvent* event)
{
    // A close event from another sender, or one that comes when no editor is remembered, leaves
    // the page alone.
    if (!event || event->server != static_cast<CEventServer*>(m_psatAdsorptiveEditor))
        return 1;
    plat::Window* form = GetWnd();
    if (form)
        form->SetRedraw(false);
    // Forgotten at once, so that the destructor does not reach for an editor that has closed.
    m_psatAdsorptiveEditor = nullptr;
    if (m_localPicker) {
        // Filled again before it is enabled, so that the list the user gets back reflects the
        // edits.
        m_localPicker->RefillList();
        m_localPicker->Enable(true);
    }
    if (form)
        form->SetRedraw(true);
    return 1;
}

// --- the Psat gas of both forms -----------------------------------------------------------

int CPoAndTEditor::OnPsatGasPicked(zEvent*)
{
    if (!m_picker)
        return 0;
    // The four values are taken together, so the gas, its Psat table and its pressure limit stay
    // in step.
    if (CGasAdsAdsorptiveData* adsorptive = m_picker->GetSelectedAdsorptive()) {
        m_options.psatGas = adsorptive->GetAdsorptiveName();
        m_options.psatGasName = adsorptive->GetName();
        m_options.psatVsT = adsorptive->GetPsatVsT();
        m_options.maxManifoldPressure = adsorptive->Data().MaxManifoldPressure.GetValue();
    } else if (m_picker->GetLastSelection() >= 0 && m_picker->GetLastItemData() < 0) {
        // A selected entry with negative item data stands for the values the page opened with.
        // With nothing selected the options stay as they are.
        m_options.psatGas = m_savedPsatGas;
        m_options.psatGasName = m_savedPsatGasName;
        m_options.psatVsT = m_savedPsatVsT;
        m_options.maxManifoldPressure = m_savedMaxManifoldPressure;
    }
    SetControlText(int(kPsatGas), m_options.psatGas);
    RefreshRangeTexts();
    return 0;
}

int CPoAndTEditor::OnEditPsatTable(zEvent*)
{
    CContainer* container = GetContainer();
    if (!container || !HasControl(int(kPsatGas)))
        return 0;
    const int existing = container->FindChild(PSatTableEditor::TemplateId);
    // One table editor at a time: a second click brings the open one forward.
    if (existing >= 0) {
        container->ShowChild(existing, true);
        return 1;
    }
    // The child is titled with the picked entry, or with text 3202 when there is no picker or no
    // selection.
    CStr title(kTextNoPsatGas);
    if (m_picker && m_picker->GetCurSel() >= 0)
        title = m_picker->GetItemText(m_picker->GetCurSel());
    const int index = container->OpenChild(this, nullptr);
    CContainer* child = container->GetChildContainer(index);
    if (!child)
        return 0;
    new PSatTableEditor(m_options.psatVsT, child, title, Binding().GetHub(), m_file); // the child owns it
    container->LayoutChild(index);
    container->ShowChild(index, true);
    return 1;
}
