/*
 * Holds where the saturation pressure and the bath temperature of an analysis come from, with the
 * values that belong to those sources, and lets the user edit them. PoAndTDC streams the options,
 * upgrades older records while reading and prints the rows that matter for the chosen source. The
 * editor works directly on such an object: one radio selection stands for a pair of pressure
 * source and temperature source, and OnSelectionChanged writes the pair back and shows the
 * controls that go with it. SelectionFromSources does the reverse when the page opens or its
 * restriction changes.
 */
#include "gasads/conditions/PoAndTDC.h"

#include <string>
#include <vector>

#include "foundation/BinaryIO.h"
#include "foundation/CBaseUnits.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "reports/CReportParamTable.h"
#include "gasads/editors/CPoAndTEditor.h"
#include "adsorptives/CGasAdsAdsorptiveDataEditor.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "platform/window/Navigation.h"
#include "platform/window/Window.h"

namespace {
constexpr int kPoTextTitle = 6230;
constexpr int kPoTextPoSource = 6231;
constexpr int kPoTextEntered = 6232;
constexpr int kPoTextEnteredPo = 6237;
constexpr int kPoTextInterval = 6240;
constexpr int kPoTextPsatAdsorptive = 6332;
constexpr int kPoTextSamplePo = 8262;
constexpr int kPoTextTemperatureSource = 8263;
constexpr int kPoTextCalculatedFromPo = 6333;
constexpr int kPoTextBathTemperature = 6335;
constexpr int kPoTextAmbient = 6252;
constexpr int kPoTextTypeName = 8680;

const char16_t kPoDefaultGas[] = u"N2";
const char16_t kPoDefaultGasName[] = u"Nitrogen";

// The value and its unit, as a report cell.
template <class T>
CStr PoValueAndUnits(const TFormattedNumeric<T>& value)
{
    return CStr(wformat(u"%s %s") % value.GetValueText() % value.GetUnitsText());
}

// The text is a format string whose placeholder takes the current Po unit, so captions have to be
// built again when that unit changes.
CStr PoWithUnit(int textId)
{
    return CStr(wformat(CStr(textId)) % GetBaseUnits().GetUnitsLabel(CUnitsList(GasPo_T::Instance()), true));
}
} // namespace

TFormatter<double>& GetPoMeasurementIntervalFormatter()
{
    static TFormatter<double> formatter(1, 30000, 120, SNumberFormat::Fixed(5, 0), SNumberFormat::Fixed(5, 0),
                                        CUnitsList(Time_Minutes_T::Instance()));
    return formatter;
}

// double(283.15f) is a little below 283.15. With limits rounded like the stored values, a
// single-precision temperature exactly at a limit still compares as within the range.
TFormatter<double>& GetAmbientTemperatureFormatter()
{
    // 283.15, 323.15 and 295.15 K as single-precision values, as they are stored.
    static TFormatter<double> formatter(double(283.15f), double(323.15f), double(295.15f), SNumberFormat::Fixed(6, 2),
                                        SNumberFormat::Fixed(0, 2), CUnitsList(AbsTemp_T::Instance()));
    return formatter;
}

// The adsorptive is kept as a plain pointer and may be null; AddReportTable tests it before use.
PoAndTDC::PoAndTDC(CCoordSubset* owner, CPsatAdsorptiveData* psatAdsorptive)
    : CLinkSubsetOptions(owner), m_psatAdsorptive(psatAdsorptive)
{
    SetDefaults();
}

PoAndTDC::PoAndTDC(const PoAndTDC& other)
    : CDataContainer(other), CLinkSubsetOptions(other), m_psatAdsorptive(other.m_psatAdsorptive)
{
    CopyValues(other);
}

// Unlike the copy constructor, assignment leaves the owner link and the adsorptive pointer of this
// object alone and takes over the values only.
PoAndTDC& PoAndTDC::operator=(const PoAndTDC& other)
{
    if (this != &other) {
        CDataContainer::operator=(other);
        CopyValues(other);
    }
    return *this;
}

// A new value field has to be added here as well as in SetDefaults, ReadBody, WriteBody and
// GetStreamSize, or copies and records lose it.
void PoAndTDC::CopyValues(const PoAndTDC& other)
{
    poSource = other.poSource;
    temperatureSource = other.temperatureSource;
    poMeasurementInterval = other.poMeasurementInterval;
    enteredPo = other.enteredPo;
    bathTemperature = other.bathTemperature;
    samplePo = other.samplePo;
    temperaturePo = other.temperaturePo;
    ambientTemperature = other.ambientTemperature;
    psatGas = other.psatGas;
    psatGasName = other.psatGasName;
    psatVsT = other.psatVsT;
    maxManifoldPressure = other.maxManifoldPressure;
}

void PoAndTDC::SetDefaults()
{
    poSource = Enter;
    temperatureSource = Entered;
    poMeasurementInterval = DPoMeasurementInterval();
    enteredPo = DPoPress();
    bathTemperature = DBathTemp();
    samplePo = DPoPress();
    temperaturePo = DPoPress();
    ambientTemperature = DAmbientTemperature();
    psatGas = CStr(kPoDefaultGas);
    psatGasName = CStr(kPoDefaultGasName);
    psatVsT.SetDefaults();
    maxManifoldPressure = DefaultManifoldPressure;
}

uint32_t PoAndTDC::GetStreamSize() const
{
    // The 61 fixed bytes are two 16-bit sources (4), seven doubles (56) and the version byte (1).
    // The strings and the nested table add their own sizes.
    return 61 + uint32_t(psatGas.GetStreamSize()) + uint32_t(psatGasName.GetStreamSize()) + psatVsT.GetStreamSize();
}

// Reads the layouts of the different versions into the same fields. The order of the reads is the
// record format: WriteBody produces what is read here for version 9 and later.
bool PoAndTDC::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    // Gives a value to the fields that an older version does not hold, such as samplePo before
    // version 7 or temperaturePo before version 9.
    SetDefaults();
    poSource = NBinary::Get<uint16_t>(in);
    temperatureSource = NBinary::Get<uint16_t>(in);
    // Version 7 widened the interval from 16 bits to a double and moved the sample Po and the
    // ambient temperature into this block.
    if (version >= 7) {
        poMeasurementInterval = DPoMeasurementInterval(NBinary::GetDouble(in));
        enteredPo = DPoPress(NBinary::GetDouble(in));
        bathTemperature = DBathTemp(NBinary::GetDouble(in));
        samplePo = DPoPress(NBinary::GetDouble(in));
        ambientTemperature = DAmbientTemperature(NBinary::GetDouble(in));
    } else {
        poMeasurementInterval = DPoMeasurementInterval(double(NBinary::Get<uint16_t>(in)));
        enteredPo = DPoPress(NBinary::GetDouble(in));
        bathTemperature = DBathTemp(NBinary::GetDouble(in));
    }
    // Stops before the strings, whose reading depends on the stream being in step.
    if (!in)
        return false;
    // The gas symbol was a fixed narrow field of 4 bytes up to version 4 and of 6 in version 5;
    // later versions store a string with its own length.
    if (version <= 4)
        psatGas.ReadNarrow(in, 4);
    else if (version == 5)
        psatGas.ReadNarrow(in, 6);
    else
        psatGas.Read(in);
    // Version 1 has no name field at all, so nothing may be read for it.
    if (version == 1)
        psatGasName = CStr(u"Old Sample File");
    else if (version <= 5)
        psatGasName.ReadNarrow(in, 41);
    else
        psatGasName.Read(in);
    // A nested table that does not read leaves the rest of the record out of
    // step: the whole record fails.
    if (!in || !psatVsT.Read(in))
        return false;
    if (in && version >= 3)
        maxManifoldPressure = NBinary::GetDouble(in);
    // Versions 4 to 6 keep the ambient temperature here, behind the manifold pressure. From
    // version 7 on it has been read above, and a second read would take the bytes of
    // temperaturePo.
    if (in && version >= 4 && version <= 6)
        ambientTemperature = DAmbientTemperature(NBinary::GetDouble(in));
    if (in && version >= 9)
        temperaturePo = DPoPress(NBinary::GetDouble(in));
    // Before version 8 the calculation from an entered temperature shared its source value with
    // the calculation from the Psat table; the temperature source tells the two apart.
    if (version < 8 && poSource == CalculateFromPsat && temperatureSource == Entered)
        poSource = CalculateFromT;
    // Values below 1 are replaced after reading, the manifold pressure by its default and the bath
    // temperature by 1. A manifold pressure of 0 in a record therefore never reaches the caller.
    if (maxManifoldPressure < 1)
        maxManifoldPressure = DefaultManifoldPressure;
    if (bathTemperature.GetValue() < 1)
        bathTemperature = DBathTemp(1.0);
    return bool(in);
}

bool PoAndTDC::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, poSource);
    NBinary::Put<uint16_t>(out, temperatureSource);
    NBinary::PutDouble(out, poMeasurementInterval.GetValue());
    NBinary::PutDouble(out, enteredPo.GetValue());
    NBinary::PutDouble(out, bathTemperature.GetValue());
    NBinary::PutDouble(out, samplePo.GetValue());
    NBinary::PutDouble(out, ambientTemperature.GetValue());
    psatGas.Write(out);
    psatGasName.Write(out);
    if (!psatVsT.Write(out))
        return false;
    NBinary::PutDouble(out, maxManifoldPressure);
    NBinary::PutDouble(out, temperaturePo.GetValue());
    return bool(out);
}

// True when the temperature is calculated from a Po that the pressure source itself does not
// supply as an entered value. Enter, MeasureSample and CalculateFromT fall to the default branch,
// and GetApplicablePo then uses enteredPo or samplePo.
bool PoAndTDC::UsesTemperaturePo() const
{
    if (temperatureSource != CalculatedFromPo)
        return false;
    switch (poSource) {
    case MeasureInterval:
    case CalculateFromPsat:
    case MeasurePort3:
    case MeasureEach:
    case MeasureAndAdjust:
    case MeasureOverSource:
        return true;
    default:
        return false;
    }
}

// Answers a reference to the field itself, so a caller can also change the Po that applies. The
// first test cannot hide samplePo, because MeasureSample is not among the sources of
// UsesTemperaturePo.
DPoPress& PoAndTDC::GetApplicablePo()
{
    if (UsesTemperaturePo())
        return temperaturePo;
    if (poSource == MeasureSample)
        return samplePo;
    return enteredPo;
}

// Without the option the stored temperature is ignored, though it is still streamed.
double PoAndTDC::GetAmbientTemperature() const
{
    return IsOptionSet(OptionAmbientTemperature) ? ambientTemperature.GetValue() : ReferenceAmbient;
}

// With false nothing happens: an earlier source is not brought back.
void PoAndTDC::ForceEnteredPo(bool flag)
{
    if (flag)
        poSource = Enter;
}

// The source value is the index into the ids. The wide parameter keeps a negative or large number
// intact until the range test has turned it away.
CStr PoAndTDC::PoSourceText(long long value)
{
    static const int ids[] = {3460, 8750, 8751, 8752, 8753, 8754, 8755, 8756, 8757};
    return value >= 0 && value < 9 ? CStr(ids[value]) : NMeta::GetUnknownValueText();
}

CStr PoAndTDC::TemperatureSourceText(long long value)
{
    return value == 0 ? CStr(3460) : value == 1 ? CStr(3461) : NMeta::GetUnknownValueText();
}

CReportDataItemBase* PoAndTDC::AddReportTable(CReportModel& model, CReportTypeData* report,
                                              CReportDataItemBase* previous, bool titleShown) const
{
    CReportParamTable table;
    CReportParamTable::Create(table, titleShown, report, previous, PoWithUnit(kPoTextTitle), 75, 775, model);
    const bool noInterval = IsOptionSet(OptionNoInterval);
    static const int sourceIds[] = {6232, 6330, 8260, 6236, 6235, 6331, 8259, 6234, 8261};
    // 0 marks a source without a text; the row then shows the unknown-value text instead of
    // reading past the table.
    int sourceId = poSource < 9 ? sourceIds[poSource] : 0;
    // With this option the interval has no meaning for the user: the source gets another wording
    // here, and the switch below leaves the interval row out.
    if (poSource == MeasureInterval && noInterval)
        sourceId = 6334;
    table.AddRow(PoWithUnit(kPoTextPoSource), sourceId ? CStr(sourceId) : NMeta::GetUnknownValueText());
    switch (poSource) {
    case Enter:
        table.AddRow(PoWithUnit(kPoTextEnteredPo), enteredPo.GetValueText());
        break;
    case MeasureInterval:
        if (!noInterval)
            table.AddRowId(kPoTextInterval, PoValueAndUnits(poMeasurementInterval));
        break;
    case CalculateFromPsat:
        // A missing adsorptive or an empty name drops the row instead of printing a label without
        // a value.
        if (m_psatAdsorptive && !m_psatAdsorptive->GetName().IsEmpty())
            table.AddRowId(kPoTextPsatAdsorptive, m_psatAdsorptive->GetName());
        break;
    case MeasureSample:
        table.AddRow(PoWithUnit(kPoTextSamplePo), samplePo.GetValueText());
        break;
    default:
        break;
    }
    // The bath temperature row follows only for an entered temperature; a calculated one is just
    // named by its source.
    table.AddRowId(kPoTextTemperatureSource,
                   temperatureSource == Entered ? CStr(kPoTextEntered) : PoWithUnit(kPoTextCalculatedFromPo));
    if (temperatureSource == Entered)
        table.AddRowId(kPoTextBathTemperature, PoValueAndUnits(bathTemperature));
    if (IsOptionSet(OptionAmbientTemperature))
        table.AddRowId(kPoTextAmbient, PoValueAndUnits(ambientTemperature));
    table.Release();
    return previous;
}

void PoAndTDC::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registration, so a further call returns at once and the type is described a
    // single time.
    done = true;
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto pair = [id](int a, int b) { return MakeLabelParenthesized(id(a), id(b)); };
    auto at = [](auto member) { return OffsetOf<PoAndTDC>(member); };
    auto po = FormattedVisit<double>();
    // The entries tie labels and visitors to member offsets. The two sources are stored as plain
    // integers and need the text functions to appear as words, while the formatted quantities
    // share one visitor.
    RegisterMetaType<PoAndTDC>(
        id(kPoTextTypeName),
        {MakeMemberEntry(IntegerVisit<uint16_t>(&PoAndTDC::PoSourceText), pair(3465, 3582), at(&PoAndTDC::poSource)),
         MakeMemberEntry(IntegerVisit<uint16_t>(&PoAndTDC::TemperatureSourceText), pair(3465, 3509),
                         at(&PoAndTDC::temperatureSource)),
         MakeMemberEntry(po, id(3536), at(&PoAndTDC::poMeasurementInterval)),
         MakeMemberEntry(po, pair(3460, 3582), at(&PoAndTDC::enteredPo)),
         MakeMemberEntry(po, id(3509), at(&PoAndTDC::bathTemperature)),
         MakeMemberEntry(po, pair(3462, 8753), at(&PoAndTDC::samplePo)),
         MakeMemberEntry(po, pair(3551, 3509), at(&PoAndTDC::ambientTemperature)),
         MakeMemberEntry(StringVisit(), id(3470), at(&PoAndTDC::psatGas)),
         MakeMemberEntry(StringVisit(), id(3531), at(&PoAndTDC::psatGasName)),
         MakeMemberEntry(NestedVisit<CPsatVsTDC>(), id(3491), at(&PoAndTDC::psatVsT)),
         MakeMemberEntry(NumberVisit<double>(6), id(3482), at(&PoAndTDC::maxManifoldPressure)),
         MakeMemberEntry(po, pair(3462, 3582), at(&PoAndTDC::temperaturePo))});
}

// --- The Po and temperature pages --------------------------------------------------------

namespace po_t_editor {
constexpr int kTextTitle = 6247, kTextPressureRange = 6250, kTextTemperatureRange = 6251;
constexpr int kTextOptionFirst = 6260, kTextRestricted = 6270;
constexpr int kTextUnit38 = 1177, kTextUnit39 = 1181;
constexpr uint32_t kEnteredPo = 11741, kEnteredPoUnitText = 11742, kEnteredPoUnits = 11743, kEnteredPoStatic = 11744;
constexpr uint32_t kInterval = 11748, kIntervalLabel = 11749, kIntervalUnits = 11750;
constexpr uint32_t kBath = 11745, kBathLabel = 11746, kBathUnits = 11747;
constexpr uint32_t kAmbient = 11777, kAmbientLabel = 11776, kAmbientUnits = 11778;
constexpr uint32_t kSamplePo = 12613, kSamplePoLabel = 12612, kSamplePoUnits = 12614;
constexpr uint32_t kTemperaturePo = 12618, kTemperaturePoLabel = 12617, kTemperaturePoUnits = 12619;
constexpr int kPsatStatic = 11740, kPicker = 11751, kPsatGas = 11752, kPsatGasLabel = 11753, kPsatTable = 11754;
constexpr int kPressureRange = 11755, kTemperatureRange = 11756, kTemperatureStatic = 11757;
constexpr int kCaptionFirst = 11720;
constexpr int32_t kOptionNine = 1032, kOptionEnteredRow = 1029, kOptionLockMask5 = 7178;
} // namespace po_t_editor

// Takes the manifold pressure in the initialiser list, before a field exists that could change the
// options.
CPoAndTEditor::CPoAndTEditor(int templateId, Hub* hub, PoAndTDC& options, CContainer* container,
                             const CFileSpec& file)
    : CMMIEditor(templateId, container, &options, hub, file), m_options(options), m_file(file),
      m_savedMaxManifoldPressure(options.maxManifoldPressure)
{
    options.PushSnapshot();
}

CPoAndTEditor::~CPoAndTEditor() = default;

// Form templates differ in the controls they hold. The combined form asks here before it creates a
// field for a control.
bool CPoAndTEditor::HasControl(int id)
{
    plat::Window* window = GetWnd();
    return window && window->GetDlgItem(id) != nullptr;
}

// A missing window or control is passed over in silence, here and in the show and enable helpers,
// so callers can name ids that the current template lacks.
void CPoAndTEditor::SetControlText(int id, const CStr& text)
{
    if (plat::Window* window = GetWnd())
        if (plat::Window* control = window->GetDlgItem(id))
            control->SetText(text.Text());
}

void CPoAndTEditor::ShowControlIfAny(int id, bool show)
{
    if (plat::Window* window = GetWnd())
        if (plat::Window* control = window->GetDlgItem(id))
            control->Show(show);
}

// Both ends belong to the range.
void CPoAndTEditor::HideControlsIfAny(int first, int last)
{
    for (int id = first; id <= last; ++id)
        ShowControlIfAny(id, false);
}

void CPoAndTEditor::EnableControlIfAny(int id, bool enable)
{
    if (plat::Window* window = GetWnd())
        if (plat::Window* control = window->GetDlgItem(id))
            control->Enable(enable);
}

// Without a hub the answer is 2 and mask keeps its value. Otherwise the hub's answer comes back
// together with the mask that the request carries after the call.
int CPoAndTEditor::AskLockState(uint16_t& mask)
{
    Hub* hub = Binding().GetHub();
    if (!hub)
        return 2;
    CodeRequest request(0, CBaseRequest::CodeStatusQuery);
    const int answer = hub->Ask(&Binding(), GetHubKey(), &request);
    mask = request.m_value;
    return answer;
}

void CPoAndTEditor::OnDataNotify(const HubKey& key, intptr_t argument)
{
    // The argument is a request pointer cast to an integer, as NotifyDataChanged sends it.
    auto* request = reinterpret_cast<CBaseRequest*>(argument);
    if (request && request->m_code == DataChangedCode) {
        // Treats changed data like a change of the pressure and temperature units: the virtual
        // OnUnitChanged rewrites the two range texts. The message ends here and does not go on to
        // the base class.
        const CUnitsType* ranges[] = {&GasPressure_T::Instance(), &AbsAnlTemp_T::Instance()};
        for (const CUnitsType* type : ranges)
            OnUnitChanged(*type, GetBaseUnits().GetCurrentUnit(*type));
        return;
    }
    CMMIEditor::OnDataNotify(key, argument);
}

int CPoAndTEditor::OnDataRequest(const HubKey& key, CBaseRequest* request)
{
    // The base class answers first, and its answer is returned unchanged; refreshing the texts is
    // a side effect.
    const int answer = CMMIEditor::OnDataRequest(key, request);
    if (request && request->m_code == DataChangedCode)
        RefreshRangeTexts();
    return answer;
}

void CPoAndTEditor::NotifyDataChanged()
{
    Hub* hub = Binding().GetHub();
    if (!hub || GetHubKey().IsNull())
        return;
    // The request lives on the stack and is gone when this method returns, so a receiver must not
    // keep the pointer.
    CodeRequest changed(0, DataChangedCode);
    hub->Notify(&Binding(), GetHubKey(), reinterpret_cast<intptr_t>(&changed));
}

// Walks the window tree with a stack of its own instead of recursion. Text is replaced in static
// and button windows alone, which leaves what the user typed into edit fields untouched; children
// are visited whatever the kind of their parent.
void CPoAndTEditor::ReplaceInCaptions(const CStr& from, const CStr& to)
{
    std::vector<plat::Window*> pending;
    if (plat::Window* form = GetWnd())
        pending = form->Children();
    while (!pending.empty()) {
        plat::Window* window = pending.back();
        pending.pop_back();
        const std::string kind = plat::WindowClassName(*window);
        if (kind == "Static" || kind == "Button") {
            CStr caption(window->GetText());
            if (caption.ReplaceFrom(from, to, 0) >= 0)
                window->SetText(caption.Text());
        }
        for (plat::Window* child : window->Children())
            pending.push_back(child);
    }
}

// Shows the pressures of the first and last rows, not a searched minimum and maximum. An empty
// table gives 0 for both, because reading row 0 would have nothing to read.
CStr CPoAndTEditor::PressureRangeText(const CPsatVsTDC& table)
{
    const int n = table.GetCount();
    const double first = n ? table.GetPressure(0) : 0.0, last = n ? table.GetLastPressure() : 0.0;
    return CStr(wformat(CStr(po_t_editor::kTextPressureRange)) % DPoPress(first).GetValueText() %
                DPoPress(last).GetValueText() % DPoPress().GetUnitsText());
}

CStr CPoAndTEditor::TemperatureRangeText(const CPsatVsTDC& table)
{
    const int n = table.GetCount();
    const double first = n ? table.GetTemperature(0) : 0.0, last = n ? table.GetLastTemperature() : 0.0;
    return CStr(wformat(CStr(po_t_editor::kTextTemperatureRange)) % DBathTemp(first).GetValueText() %
                DBathTemp(last).GetValueText() % DBathTemp().GetUnitsText());
}

void CPoAndTEditor::RefreshRangeTexts()
{
    SetControlText(po_t_editor::kPressureRange, PressureRangeText(m_options.psatVsT));
    SetControlText(po_t_editor::kTemperatureRange, TemperatureRangeText(m_options.psatVsT));
}

// --- The combined form -------------------------------------------------------------------

int CCombinedPoAndTEditor::SelectionFromSources(uint16_t temperatureSource, uint16_t poSource)
{
    // With an entered temperature, pressure source 4 gives selection 6, and pairs[6] in
    // OnSelectionChanged turns that back into source 4 and temperature 0. The two tables have to
    // be changed together. Source 2 gives 10, which has no row in pairs, so the stored sources
    // stay as they are.
    if (temperatureSource == 0) {
        switch (poSource) {
        case 1: return 4;
        case 2: return 10;
        case 3: return 7;
        case 4: return 6;
        case 5: return 8;
        case 6: return 9;
        case 7: return 3;
        default: return 5;
        }
    }
    // A calculated temperature has buttons for sources 0 to 2. Another source falls to selection
    // 5, which OnSelectionChanged stores as source 0 with temperature source 0.
    if (temperatureSource == 1) {
        switch (poSource) {
        case 0: return 2;
        case 1: return 1;
        case 2: return 0;
        default: return 5;
        }
    }
    return 5;
}

CCombinedPoAndTEditor::CCombinedPoAndTEditor(int templateId, Hub* hub, PoAndTDC& options, CContainer* container,
                                             const CFileSpec& file, bool restricted)
    : CPoAndTEditor(templateId, hub, options, container, file), m_restricted(restricted),
      m_nineButtons(options.IsOptionSet(po_t_editor::kOptionNine))
{
    // The separate form's source groups, Psat label and gas button, and the
    // pair group this form does not use.
    HideControlsIfAny(12600, 12611);
    HideControlsIfAny(12615, 12616);
    // The template carries two sets of radio buttons, ten from 11710 and nine from 11762; the set
    // that is not in use disappears.
    if (m_nineButtons)
        HideControlsIfAny(11710, 11719);
    else
        HideControlsIfAny(11762, 11770);
    // The sources are forced before the radio group is bound to m_selection, so the group starts
    // on button 5.
    if (restricted) {
        options.poSource = PoAndTDC::Enter;
        options.temperatureSource = PoAndTDC::Entered;
        m_selection = 5;
    } else {
        m_selection = SelectionFromSources(options.temperatureSource, options.poSource);
    }
    uint16_t mask = 0;
    const int answer = AskLockState(mask);
    // No field has been created at this point. The tests of m_group in OnSelectionChanged and
    // SetRestricted cover such a page.
    if (answer == 0)
        return; // the document refused: an empty page
    // Just the answer 1 brings a usable mask; with 2, which also means no hub, the lock state
    // keeps its initial value.
    if (answer == 1)
        m_lockState = mask;
    // 7 holds the bits 1, 2 and 4. On the ten-button page the option takes bit 2 out, which leaves
    // 5.
    const uint16_t lockMask = m_nineButtons ? 7 : options.IsOptionSet(po_t_editor::kOptionLockMask5) ? 5 : 7;
    // Answers the field as its base type. The radio group and the picker are therefore stored in
    // their own members first, since later calls need their full type.
    auto add = [&](CMMField* field, bool lockable = true) {
        AddField(field);
        if (lockable)
            AddLockableField(field, lockMask);
        return field;
    };
    m_group = new CMMRadioField(FirstButton(), FirstButton() + (m_nineButtons ? 8 : 9), &m_selection);
    add(m_group);
    m_group->SubscribeClick(this, &CCombinedPoAndTEditor::OnSelectionChanged, uint32_t(FirstButton()));
    if (HasControl(int(po_t_editor::kEnteredPo))) {
        m_enteredPo = add(new CMMNumericEditField<double>(po_t_editor::kEnteredPo, &options.enteredPo, 0, po_t_editor::kEnteredPoUnits));
        // 11767 is the sixth id of the nine-button range from 11762, which is selection 5, the
        // entered Po.
        if (m_nineButtons)
            m_group->EnableWhenSelected(m_enteredPo, 11767);
    }
    // MeasureSample works with the sample's Po: its own field, as on the
    // separate form.
    if (HasControl(int(po_t_editor::kSamplePo)))
        m_samplePo = add(new CMMNumericEditField<double>(po_t_editor::kSamplePo, &options.samplePo, po_t_editor::kSamplePoLabel, po_t_editor::kSamplePoUnits));
    if (HasControl(int(po_t_editor::kTemperaturePo)))
        m_temperaturePo = add(new CMMNumericEditField<double>(po_t_editor::kTemperaturePo, &options.temperaturePo,
                                                              po_t_editor::kTemperaturePoLabel, po_t_editor::kTemperaturePoUnits));
    if (HasControl(int(po_t_editor::kEnteredPoUnitText))) {
        add(new CUnitText(po_t_editor::kEnteredPoUnitText, GasPressureSym_T::Instance(), 38, po_t_editor::kTextUnit38, 39, po_t_editor::kTextUnit39, 0x7fff, 0));
        add(new CMMStaticField(po_t_editor::kEnteredPoStatic));
    }
    if (HasControl(int(po_t_editor::kInterval)))
        add(new CMMNumericEditField<double>(po_t_editor::kInterval, &options.poMeasurementInterval, po_t_editor::kIntervalLabel, po_t_editor::kIntervalUnits));
    if (HasControl(int(po_t_editor::kBath)))
        m_bathTemperature = add(new CMMNumericEditField<double>(po_t_editor::kBath, &options.bathTemperature, po_t_editor::kBathLabel, po_t_editor::kBathUnits));
    CMMField* ambient = nullptr;
    if (HasControl(int(po_t_editor::kAmbient)))
        ambient = add(new CMMNumericEditField<double>(po_t_editor::kAmbient, &options.ambientTemperature, po_t_editor::kAmbientLabel, po_t_editor::kAmbientUnits));
    if (HasControl(po_t_editor::kPsatGas))
        add(new CMMStaticField(po_t_editor::kPsatGas), false);
    // The click handler belongs to the base editor, so the subscriber is passed as that type.
    if (HasControl(po_t_editor::kPsatTable))
        add(new CMMButtonField(po_t_editor::kPsatTable))
            ->SubscribeClick(static_cast<CPoAndTEditor*>(this), &CPoAndTEditor::OnEditPsatTable,
                             uint32_t(po_t_editor::kPsatTable));
    if (HasControl(po_t_editor::kPicker)) {
        m_picker = new CAdsorptiveComboBox(po_t_editor::kPicker, options.psatGasName);
        add(m_picker, false);
        m_picker->SubscribeSelChange(static_cast<CPoAndTEditor*>(this), &CPoAndTEditor::OnPsatGasPicked,
                                     uint32_t(po_t_editor::kPicker));
    }
    // Kept before the fields are attached and before the first OnPsatGasPicked call, so these
    // copies hold the gas and table with which the page was opened.
    m_savedPsatGas = options.psatGas;
    m_savedPsatGasName = options.psatGasName;
    m_savedPsatVsT = options.psatVsT;
    AttachFields();
    if (m_picker)
        OnPsatGasPicked();
    // The ambient ids 11776 to 11778 lie outside the range that OnSelectionChanged hides and
    // shows, so this decision holds for the life of the page.
    if (ambient && !options.IsOptionSet(PoAndTDC::OptionAmbientTemperature))
        ambient->Hide();
    SetControlText(po_t_editor::kPsatGas, options.psatGas);
    RefreshRangeTexts();
    OnSelectionChanged();
    ApplyLockMask(m_lockState, false);
    SetRestricted(restricted);
    // True when exactly one of the three lock bits is set; the same test guards the radio group in
    // OnSelectionChanged and SetRestricted.
    if (m_lockState == 1 || m_lockState == 2 || m_lockState == 4) {
        // Fields whose control the template lacks are null and are passed over.
        for (CMMField* field : {static_cast<CMMField*>(m_group), m_enteredPo, m_samplePo, m_bathTemperature})
            if (field)
                field->Disable();
        // The gas text and the picker were added as not lockable, so the lock mask does not reach
        // them and they are disabled by hand.
        if (HasControl(po_t_editor::kPsatGas))
            for (int id : {po_t_editor::kPsatStatic, po_t_editor::kPicker, po_t_editor::kPsatGas})
                EnableControlIfAny(id, false);
        for (int i = 0; i < 10; ++i) {
            EnableControlIfAny(11710 + i, false);
            EnableControlIfAny(po_t_editor::kCaptionFirst + i, false);
        }
    }
    // Runs once more after the lock and the restriction, so that the visible rows and the state of
    // the radio group match the final settings.
    OnSelectionChanged();
    RefreshCaptions();
}

CCombinedPoAndTEditor::~CCombinedPoAndTEditor() = default;

CStr CCombinedPoAndTEditor::OptionLabelText(int index) const
{
    const CStr unit = GetBaseUnits().GetUnitsLabel(CUnitsList(GasPo_T::Instance()), true);
    return CStr(wformat(CStr(po_t_editor::kTextOptionFirst + index)) % unit % unit % unit % unit);
}

// Captions contain the Po unit and are rebuilt as a whole. Button 5 gets its own text on a
// restricted page, and SetRestricted has to treat id 11720 + 5 = 11725 the same way.
void CCombinedPoAndTEditor::RefreshCaptions()
{
    SetTitle(CStr(wformat(CStr(po_t_editor::kTextTitle)) % GetBaseUnits().GetUnitsLabel(CUnitsList(GasPo_T::Instance()), true)));
    for (int i = 0; i < SelectionCount; ++i)
        SetControlText(po_t_editor::kCaptionFirst + i, i == 5 && m_restricted ? CStr(po_t_editor::kTextRestricted) : OptionLabelText(i));
}

// Hides the rows first and then shows what the selection needs, so a case lists just its own
// controls. It also stores the selection's sources in the options, which makes calling it more
// than a matter of display.
int CCombinedPoAndTEditor::OnSelectionChanged(zEvent*)
{
    if (!m_group)
        return 0;
    for (int id = 11740; id <= 11757; ++id)
        ShowControlIfAny(id, false);
    // The sample Po and temperature Po rows have ids outside the range above.
    for (int id : {12612, 12613, 12614, 12617, 12618, 12619})
        ShowControlIfAny(id, false);
    m_group->Enable(!(m_lockState == 1 || m_lockState == 2 || m_lockState == 4 || m_restricted));
    auto show = [&](std::initializer_list<int> ids) {
        for (int id : ids)
            ShowControlIfAny(id, true);
    };
    const std::initializer_list<int> enteredRow = {int(po_t_editor::kEnteredPoUnitText), int(po_t_editor::kEnteredPoStatic), int(po_t_editor::kEnteredPo)};
    const std::initializer_list<int> bathRow = {int(po_t_editor::kBath), int(po_t_editor::kBathLabel), int(po_t_editor::kBathUnits)};
    // Indexed by selection, giving pressure source and temperature source: selection 3 is {7, 0},
    // source 7 with an entered temperature.
    static const uint16_t pairs[10][2] = {{2, 1}, {1, 1}, {0, 1}, {7, 0}, {1, 0},
                                          {0, 0}, {4, 0}, {3, 0}, {5, 0}, {6, 0}};
    // A selection without a row, such as 10, leaves the options untouched and the rows hidden.
    if (m_selection < 0 || m_selection > 9)
        return 0;
    // Has to come before the switch and the lines after it, because UsesTemperaturePo reads the
    // sources stored here.
    m_options.poSource = pairs[m_selection][0];
    m_options.temperatureSource = pairs[m_selection][1];
    const bool enteredOption = m_options.IsOptionSet(po_t_editor::kOptionEnteredRow);
    // Set for selections 0 to 2, those with a calculated temperature. It names the text or unit
    // control that stands with the temperature Po row.
    int tempPoStatic = 0;
    switch (m_selection) {
    case 0:
        show({po_t_editor::kPicker, po_t_editor::kPsatGas, po_t_editor::kPsatGasLabel, po_t_editor::kPressureRange, po_t_editor::kTemperatureRange, po_t_editor::kPsatTable});
        tempPoStatic = po_t_editor::kPsatStatic;
        break;
    case 1:
        show({int(po_t_editor::kInterval), int(po_t_editor::kIntervalLabel)});
        tempPoStatic = int(po_t_editor::kIntervalUnits);
        break;
    case 2:
        show(enteredRow);
        tempPoStatic = po_t_editor::kTemperatureStatic;
        break;
    case 3:
        show(bathRow);
        show({po_t_editor::kTemperatureStatic});
        break;
    case 4:
        // The option replaces the measuring interval by the entered Po on this selection; the bath
        // temperature shows in both cases.
        if (enteredOption)
            show(enteredRow);
        else
            show({int(po_t_editor::kInterval), int(po_t_editor::kIntervalLabel), int(po_t_editor::kIntervalUnits)});
        show(bathRow);
        break;
    case 6:
        show({int(po_t_editor::kSamplePoLabel), int(po_t_editor::kSamplePo), int(po_t_editor::kSamplePoUnits)});
        show(bathRow);
        break;
    case 5:
        show(enteredRow);
        show(bathRow);
        break;
    case 8:
        show(bathRow);
        if (enteredOption)
            show({int(po_t_editor::kEnteredPo), int(po_t_editor::kEnteredPoUnitText)});
        break;
    default: show(bathRow); break;
    }
    if (tempPoStatic) {
        show({tempPoStatic, int(po_t_editor::kTemperaturePoLabel), int(po_t_editor::kTemperaturePoUnits)});
        // Selection 2 shows the label and unit without this field: its source is Enter, so
        // UsesTemperaturePo is false and the entered Po serves for the temperature.
        ShowControlIfAny(int(po_t_editor::kTemperaturePo), m_options.UsesTemperaturePo());
    }
    // A restricted page enters its Po elsewhere (the conditions' high
    // pressures): the entered-Po row stays hidden.
    if (m_restricted)
        for (int id : {int(po_t_editor::kEnteredPoUnitText), int(po_t_editor::kEnteredPoStatic), int(po_t_editor::kEnteredPo)})
            ShowControlIfAny(id, false);
    return 0;
}

// Restricting overwrites the stored sources. Lifting the restriction does not bring them back: the
// options then hold Enter and Entered, which leads to selection 5 again.
void CCombinedPoAndTEditor::SetRestricted(bool restricted)
{
    m_restricted = restricted;
    if (restricted) {
        m_options.poSource = PoAndTDC::Enter;
        m_options.temperatureSource = PoAndTDC::Entered;
        m_selection = 5;
    } else {
        m_selection = SelectionFromSources(m_options.temperatureSource, m_options.poSource);
    }
    if (!m_group)
        return;
    // The group is told of the new m_selection first; OnSelectionChanged then adapts the rows,
    // since setting the variable alone changes nothing on the screen.
    m_group->UpdateControl();
    m_group->ApplyRules();
    OnSelectionChanged();
    m_group->Enable(!restricted && !(m_lockState == 1 || m_lockState == 2 || m_lockState == 4));
    SetControlText(po_t_editor::kCaptionFirst + 5, restricted ? CStr(po_t_editor::kTextRestricted) : OptionLabelText(5));
    if (restricted)
        for (int id : {int(po_t_editor::kEnteredPoUnitText), int(po_t_editor::kEnteredPoStatic), int(po_t_editor::kEnteredPo)})
            ShowControlIfAny(id, false);
}

// The unit argument is not used, because the texts ask for the current unit themselves. A change
// of the Po unit symbol touches the title and captions, the other two types one range text apiece.
void CCombinedPoAndTEditor::OnUnitChanged(CUnitsType type, uint16_t)
{
    if (type.IsSameType(GasPressure_T::Instance()))
        SetControlText(po_t_editor::kPressureRange, PressureRangeText(m_options.psatVsT));
    else if (type.IsSameType(AbsAnlTemp_T::Instance()))
        SetControlText(po_t_editor::kTemperatureRange, TemperatureRangeText(m_options.psatVsT));
    else if (type.IsSameType(GasPressureSym_T::Instance()))
        RefreshCaptions();
}

void CCombinedPoAndTEditor::OnUnitsChanged()
{
    RefreshRangeTexts();
    RefreshCaptions();
}
