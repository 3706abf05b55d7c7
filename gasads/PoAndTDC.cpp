/*
 * Holds how a sample's saturation pressure (Po) and bath temperature are obtained, together with
 * the values entered or measured for them. The pair poSource and temperatureSource steers
 * everything: which Po applies, which rows the report shows and how older records are adjusted
 * when read. Records of several versions are read into the same members, while writing knows a
 * single layout. A new member has to be added to the defaults, the copying, the stream size, the
 * reading and the writing alike, or it is lost on one of these paths.
 */
#include "gasads/PoAndTDC.h"

#include <string>

#include "foundation/BinaryIO.h"
#include "foundation/CBaseUnits.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "gasads/CGasAdsAdsorptiveData.h"
#include "reports/CReportParamTable.h"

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
    // The value text and the unit text come from the same quantity, so the number and its unit
    // match.
    return CStr(wformat(u"%s %s") % value.GetValueText() % value.GetUnitsText());
}

CStr PoWithUnit(int textId)
{
    // The text holds a placeholder that takes the label of the Po unit. The unit is looked up on
    // each call, so a table built after a change of units shows the new one.
    return CStr(wformat(CStr(textId)) % GetBaseUnits().GetUnitsLabel(CUnitsList(GasPo_T::Instance()), true));
}
} // namespace

TFormatter<double>& GetPoMeasurementIntervalFormatter()
{
    // One formatter is shared by all callers through the reference, so a change made through it is
    // seen everywhere.
    static TFormatter<double> formatter(1, 30000, 120, SNumberFormat::Fixed(5, 0), SNumberFormat::Fixed(5, 0),
                                        CUnitsList(Time_Minutes_T::Instance()));
    return formatter;
}

TFormatter<double>& GetAmbientTemperatureFormatter()
{
    // 283.15, 323.15 and 295.15 K as single-precision values, as they are stored.
    static TFormatter<double> formatter(double(283.15f), double(323.15f), double(295.15f), SNumberFormat::Fixed(6, 2),
                                        SNumberFormat::Fixed(0, 2), CUnitsList(AbsTemp_T::Instance()));
    return formatter;
}

PoAndTDC::PoAndTDC(CCoordSubset* owner, CPsatAdsorptiveData* psatAdsorptive)
    : CLinkSubsetOptions(owner), m_psatAdsorptive(psatAdsorptive)
{
    // The members must have defined values even if no record is ever read into this object.
    SetDefaults();
}

// The copy refers to the same adsorptive data as the original: the pointer is copied, not what it
// points to.
PoAndTDC::PoAndTDC(const PoAndTDC& other)
    : CDataContainer(other), CLinkSubsetOptions(other), m_psatAdsorptive(other.m_psatAdsorptive)
{
    CopyValues(other);
}

// Unlike the copy constructor, assignment takes over neither the adsorptive pointer nor the
// CLinkSubsetOptions part. The target keeps its own links and so goes on asking its own options.
PoAndTDC& PoAndTDC::operator=(const PoAndTDC& other)
{
    if (this != &other) {
        CDataContainer::operator=(other);
        CopyValues(other);
    }
    return *this;
}

// Shared by the copy constructor and the assignment; m_psatAdsorptive is left out on purpose of
// the difference between them, so it must be handled by the caller.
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
    // The bath temperature and the Po both start as entered values, so nothing has to be measured
    // or calculated for a new object.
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
    // WriteBody puts out two 16-bit numbers and seven doubles of fixed size, 4 + 56 = 60 bytes;
    // the total has one byte more than that. The two texts and the nested table vary in length and
    // are asked for their own size.
    return 61 + uint32_t(psatGas.GetStreamSize()) + uint32_t(psatGasName.GetStreamSize()) + psatVsT.GetStreamSize();
}

bool PoAndTDC::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    // Older records lack some fields. Setting the defaults first gives those fields a defined
    // value instead of what the object held before.
    SetDefaults();
    poSource = NBinary::Get<uint16_t>(in);
    temperatureSource = NBinary::Get<uint16_t>(in);
    // From version 7 the interval is a double and the sample Po and ambient temperature follow the
    // bath temperature. Before that the interval is a 16-bit whole number, the sample Po is not
    // stored, and the ambient temperature, if there is one, comes near the end.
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
    // Stop before the texts and the table, which would otherwise be read from a failed stream.
    if (!in)
        return false;
    // The gas symbol takes 4 narrow bytes up to version 4 and 6 in version 5; later it is a text
    // of its own length. A wrong width would shift every field after it.
    if (version <= 4)
        psatGas.ReadNarrow(in, 4);
    else if (version == 5)
        psatGas.ReadNarrow(in, 6);
    else
        psatGas.Read(in);
    // Version 1 has no gas name in the record, so nothing is read and a fixed text stands in.
    // Versions 2 to 5 hold it in 41 narrow bytes.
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
    // Only versions 4 to 6 keep the ambient temperature here, after the manifold pressure; version
    // 7 and later have already read it above.
    if (in && version >= 4 && version <= 6)
        ambientTemperature = DAmbientTemperature(NBinary::GetDouble(in));
    if (in && version >= 9)
        temperaturePo = DPoPress(NBinary::GetDouble(in));
    // Before version 8 this combination stood for a Po calculated from the temperature, which now
    // has its own source value. It can be translated only after both sources are known, and the
    // version test keeps newer records with the same pair unchanged.
    if (version < 8 && poSource == CalculateFromPsat && temperatureSource == Entered)
        poSource = CalculateFromT;
    // Values below 1 are replaced rather than refused: the manifold pressure returns to its
    // default, the bath temperature is raised to 1. A stored bath temperature of 0 thus reads as
    // 1.
    if (maxManifoldPressure < 1)
        maxManifoldPressure = DefaultManifoldPressure;
    if (bathTemperature.GetValue() < 1)
        bathTemperature = DBathTemp(1.0);
    return bool(in);
}

bool PoAndTDC::WriteBody(std::ostream& out) const
{
    // The order and widths match the path that ReadBody takes for version 9 and later, with
    // temperaturePo last. Any change here needs a new version and a matching branch there.
    NBinary::Put<uint16_t>(out, poSource);
    NBinary::Put<uint16_t>(out, temperatureSource);
    NBinary::PutDouble(out, poMeasurementInterval.GetValue());
    NBinary::PutDouble(out, enteredPo.GetValue());
    NBinary::PutDouble(out, bathTemperature.GetValue());
    NBinary::PutDouble(out, samplePo.GetValue());
    NBinary::PutDouble(out, ambientTemperature.GetValue());
    psatGas.Write(out);
    psatGasName.Write(out);
    // The table can refuse to be written although the stream is still good, so its own result is
    // checked.
    if (!psatVsT.Write(out))
        return false;
    NBinary::PutDouble(out, maxManifoldPressure);
    NBinary::PutDouble(out, temperaturePo.GetValue());
    return bool(out);
}

bool PoAndTDC::UsesTemperaturePo() const
{
    // With an entered bath temperature there is no separate Po for the temperature, whatever the
    // Po source is.
    if (temperatureSource != CalculatedFromPo)
        return false;
    // These sources have a Po of their own for the temperature. Enter and MeasureSample are not
    // among them: they use enteredPo and samplePo for both purposes.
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

// Returns the member itself, so writing through the reference changes the stored value. With
// CalculateFromPsat and a calculated temperature it is temperaturePo; with the same source and an
// entered temperature it is enteredPo. The choice is made at the call, so a reference kept across
// a change of source still points at the old member.
DPoPress& PoAndTDC::GetApplicablePo()
{
    if (UsesTemperaturePo())
        return temperaturePo;
    if (poSource == MeasureSample)
        return samplePo;
    return enteredPo;
}

double PoAndTDC::GetAmbientTemperature() const
{
    // With the option off the stored ambient temperature is kept but not used; the fixed reference
    // value takes its place.
    return IsOptionSet(OptionAmbientTemperature) ? ambientTemperature.GetValue() : ReferenceAmbient;
}

void PoAndTDC::ForceEnteredPo(bool flag)
{
    // A false flag changes nothing and does not bring back an earlier source.
    if (flag)
        poSource = Enter;
}

CStr PoAndTDC::PoSourceText(long long value)
{
    // The position in the list is the stored source code, so the order must follow the
    // enumeration. The source is read from a file unchecked, which is why a code outside 0 to 8
    // gets the unknown text.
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
    // With this option a measured Po has no interval: another source text is used and the interval
    // row is left out.
    const bool noInterval = IsOptionSet(OptionNoInterval);
    static const int sourceIds[] = {6232, 6330, 8260, 6236, 6235, 6331, 8259, 6234, 8261};
    // Indexed by the source code like the list in PoSourceText, but with the report's own wording.
    // A code of 9 or more gives 0, which turns into the unknown text below.
    int sourceId = poSource < 9 ? sourceIds[poSource] : 0;
    if (poSource == MeasureInterval && noInterval)
        sourceId = 6334;
    table.AddRow(PoWithUnit(kPoTextPoSource), sourceId ? CStr(sourceId) : NMeta::GetUnknownValueText());
    // Only sources with a value or name to show get a second row; the others are fully described
    // by the source text.
    switch (poSource) {
    case Enter:
        table.AddRow(PoWithUnit(kPoTextEnteredPo), enteredPo.GetValueText());
        break;
    case MeasureInterval:
        if (!noInterval)
            table.AddRowId(kPoTextInterval, PoValueAndUnits(poMeasurementInterval));
        break;
    case CalculateFromPsat:
        // The adsorptive is optional, so its row is left out when there is none or it has no name.
        if (m_psatAdsorptive && !m_psatAdsorptive->GetName().IsEmpty())
            table.AddRowId(kPoTextPsatAdsorptive, m_psatAdsorptive->GetName());
        break;
    case MeasureSample:
        table.AddRow(PoWithUnit(kPoTextSamplePo), samplePo.GetValueText());
        break;
    default:
        break;
    }
    table.AddRowId(kPoTextTemperatureSource,
                   temperatureSource == Entered ? CStr(kPoTextEntered) : PoWithUnit(kPoTextCalculatedFromPo));
    // A temperature calculated from Po is not an input, so the bath temperature is shown only when
    // it was entered.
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
    // Set before the registration, so a call that comes back here while it runs returns at once.
    done = true;
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto pair = [id](int a, int b) { return MakeLabelParenthesized(id(a), id(b)); };
    auto at = [](auto member) { return OffsetOf<PoAndTDC>(member); };
    // Serves the interval and the temperatures as well as the pressures, since all of them are
    // formatted doubles.
    auto po = FormattedVisit<double>();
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
