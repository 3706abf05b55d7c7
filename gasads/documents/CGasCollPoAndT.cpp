/*
 * Holds the saturation pressure (Po) and temperature data of a collected sample and builds from
 * them the source object for a reduction. poType picks the reading table and the class of source,
 * and temperatureType says whether the temperature is entered or calculated. MakePoSource brings
 * these together through GetPoReadings, GetTemperatureSource and GetEffectiveKind, and the report
 * and the XML export rely on the same helpers. Times are whole minutes in the tables and
 * milliseconds in the arrays handed to the sources.
 */
#include "gasads/documents/CGasCollPoAndT.h"

#include <algorithm>

#include "foundation/BinaryIO.h"
#include "foundation/CBaseUnits.h"
#include "files/CCoordSubset.h"
#include "foundation/CUnitsType.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "foundation/ParamXml.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "gasads/documents/HIshFileData.h"
#include "numeric/CGasCompressibilityTable.h"
#include "reports/CReportParamTable.h"

namespace gas_coll_po_cpp {
// The title, kind, mean-Po and calculated texts are patterns that AddToReport fills with the
// pressure label; the other texts are shown as they are.
constexpr int kTextTitle = 6230;
constexpr int kTextKind = 6231;
constexpr int kTextMeanPo = 6238;
constexpr int kTextPsatGas = 6332;
constexpr int kTextTemperatureKind = 8263;
constexpr int kTextEntered = 6232;
constexpr int kTextCalculated = 6333;
constexpr int kTextTemperature = 6335;
constexpr int kTextAmbient = 6252;
// The report's kind texts by poType.
constexpr int kKindTexts[9] = {6232, 6330, 8260, 6236, 6235, 6331, 8259, 6234, 8261};

// The saturation pressure is one quantity whichever pressure symbol the user
// enters pressures with: the report names it so under either choice.
CStr PoUnitsLabel()
{
    constexpr int16_t kAbsoluteSymbol = 38;
    return GasPo_T::Instance().GetUnitText(kAbsoluteSymbol, false);
}

void WriteXmlUnsigned(pugi::xml_node parent, const char* name, unsigned long value)
{
    parent.append_child(name).append_child(pugi::node_pcdata).set_value(std::to_string(value).c_str());
}
} // namespace gas_coll_po_cpp
using namespace gas_coll_po_cpp;

CGasCollPoAndT::CGasCollPoAndT(CCoordSubset* owner, CCollPsatAdsorptiveData* psatAdsorptive)
    : CLinkSubsetOptions(owner), m_psatAdsorptive(psatAdsorptive)
{
    SetDefaults();
}

// A copy also takes the links to the saturation fit, the psat adsorptive and the analysis gas, so
// it can build sources at once. Assignment copies values only and leaves the target's three links
// alone.
CGasCollPoAndT::CGasCollPoAndT(const CGasCollPoAndT& other)
    : CDataContainer(), CLinkSubsetOptions(other), m_saturationFit(other.m_saturationFit),
      m_psatAdsorptive(other.m_psatAdsorptive), m_analysisGas(other.m_analysisGas)
{
    CopyValues(other);
}

CGasCollPoAndT& CGasCollPoAndT::operator=(const CGasCollPoAndT& other)
{
    if (this != &other)
        CopyValues(other);
    return *this;
}

void CGasCollPoAndT::CopyValues(const CGasCollPoAndT& other)
{
    psatVsT = other.psatVsT;
    poType = other.poType;
    enteredPo = other.enteredPo;
    intervalPoTable = other.intervalPoTable;
    port3PoTable = other.port3PoTable;
    eachPoTable = other.eachPoTable;
    havePoOverSample = other.havePoOverSample;
    poOverSample = other.poOverSample;
    poOverSampleTime = other.poOverSampleTime;
    temperatureType = other.temperatureType;
    enteredTemperature = other.enteredTemperature;
    psatTable = other.psatTable;
    overSourcePoTable = other.overSourcePoTable;
    ambientTemperature = other.ambientTemperature;
}

void CGasCollPoAndT::SetDefaults()
{
    enteredPo = DPoPress();
    poOverSample = DPoPress();
    enteredTemperature = DBathTemp();
    ambientTemperature = DAmbientTemperature();
    for (PoTable* t : {&intervalPoTable, &port3PoTable, &eachPoTable, &psatTable, &overSourcePoTable})
        t->SetDefaults();
    poType = havePoOverSample = poOverSampleTime = temperatureType = 0;
    psatVsT.Clear();
}

uint32_t CGasCollPoAndT::GetStreamSize() const
{
    // Four doubles and four 16-bit fields make 40 bytes; the remaining byte lies outside what
    // WriteBody puts out. The six nested records add their own sizes.
    return 41 + intervalPoTable.GetStreamSize() + port3PoTable.GetStreamSize() + psatTable.GetStreamSize() +
           eachPoTable.GetStreamSize() + psatVsT.GetStreamSize() + overSourcePoTable.GetStreamSize();
}

bool CGasCollPoAndT::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    enteredPo = DPoPress(NBinary::GetDouble(in));
    poOverSample = DPoPress(NBinary::GetDouble(in));
    enteredTemperature = DBathTemp(NBinary::GetDouble(in));
    bool ok = bool(in) && intervalPoTable.Read(in) && port3PoTable.Read(in) && psatTable.Read(in);
    // In a version 1 or 2 stream the 16-bit fields follow psatTable directly, and eachPoTable
    // keeps what it held before the read.
    if (ok && v >= 3)
        ok = eachPoTable.Read(in);
    if (ok && in) {
        poType = NBinary::Get<uint16_t>(in);
        havePoOverSample = NBinary::Get<uint16_t>(in);
        // This field lies between two others, so reading it from a version-1 stream would take the
        // bytes of temperatureType and shift the rest.
        poOverSampleTime = v >= 2 ? NBinary::Get<uint16_t>(in) : 0;
        temperatureType = NBinary::Get<uint16_t>(in);
    }
    // A stored temperature under the formatter's minimum is raised to that minimum, so a loaded
    // value is never below it.
    const double lowest = enteredTemperature.GetFormatter()->GetMinValue();
    if (enteredTemperature.GetValue() < lowest)
        enteredTemperature = DBathTemp(lowest);
    if (v >= 4)
        ambientTemperature = DAmbientTemperature(NBinary::GetDouble(in));
    else
        ambientTemperature = DAmbientTemperature();
    // Before version 5, calculating Po from an entered temperature shared the kind number of
    // CalculateFromPsat. The two are told apart by temperatureType, so this test has to follow the
    // reading of both fields.
    if (v < 5 && poType == PoAndTDC::CalculateFromPsat && temperatureType == PoAndTDC::Entered)
        poType = PoAndTDC::CalculateFromT;
    if (v >= 6 && !psatVsT.Read(in))
        ok = false;
    if (v >= 7) {
        overSourcePoTable.Clear();
        if (!overSourcePoTable.Read(in))
            ok = false;
    } else {
        // Older streams have no separate table for readings over the source, so the psat readings
        // serve for both.
        overSourcePoTable = psatTable;
    }
    return ok && bool(in);
}

// The order of these calls is the stream format that ReadBody follows. psatVsT and
// overSourcePoTable stand at the end, where ReadBody can leave them out for older versions without
// shifting another field.
bool CGasCollPoAndT::WriteBody(std::ostream& out) const
{
    NBinary::PutDouble(out, enteredPo.GetValue());
    NBinary::PutDouble(out, poOverSample.GetValue());
    NBinary::PutDouble(out, enteredTemperature.GetValue());
    intervalPoTable.Write(out);
    port3PoTable.Write(out);
    psatTable.Write(out);
    eachPoTable.Write(out);
    NBinary::Put<uint16_t>(out, poType);
    NBinary::Put<uint16_t>(out, havePoOverSample);
    NBinary::Put<uint16_t>(out, poOverSampleTime);
    NBinary::Put<uint16_t>(out, temperatureType);
    NBinary::PutDouble(out, ambientTemperature.GetValue());
    psatVsT.Write(out);
    overSourcePoTable.Write(out);
    return bool(out);
}

// --- readings and sources -------------------------------------------------------------

const PoTable* CGasCollPoAndT::ReadingsTable(uint16_t kind) const
{
    // Null means that the kind has no table: Enter and CalculateFromT use none, and MeasureSample
    // keeps its single reading in poOverSample.
    switch (kind) {
    case PoAndTDC::MeasureInterval:
        return &intervalPoTable;
    case PoAndTDC::CalculateFromPsat:
        return &psatTable;
    case PoAndTDC::MeasurePort3:
        return &port3PoTable;
    case PoAndTDC::MeasureEach:
    case PoAndTDC::MeasureAndAdjust:
        // Without readings of their own these two kinds fall back on the interval readings.
        return eachPoTable.GetCount() > 0 ? &eachPoTable : &intervalPoTable;
    case PoAndTDC::MeasureOverSource:
        return &overSourcePoTable;
    default:
        return nullptr;
    }
}

// The array sizes tell how many readings there are, not the result: MeasureSample fills one
// element and returns 0. A kind without a table returns 0 and leaves both arrays as they came, so
// the callers here pass in empty ones.
int CGasCollPoAndT::GetPoReadings(DoubleArray& values, std::vector<uint32_t>& times) const
{
    if (poType == PoAndTDC::MeasureSample) {
        values.Resize(1);
        times.assign(1, 0);
        values[0] = havePoOverSample ? poOverSample.GetValue() : enteredPo.GetValue();
        times[0] = havePoOverSample ? uint32_t(poOverSampleTime) * 60000u : 0;
        return 0;
    }
    const PoTable* table = ReadingsTable(poType);
    if (!table)
        return 0;
    // An empty table still gives one element, the entered Po at time 0; a real first reading
    // overwrites it. Kinds with a table therefore never yield empty arrays.
    const uint16_t n = std::max<uint16_t>(table->GetCount(), 1);
    values.Resize(n);
    times.assign(n, 0);
    values[0] = enteredPo.GetValue();
    for (uint16_t i = 0; i < table->GetCount(); ++i) {
        values[i] = table->ItemAt(i).saturationPressure;
        // Minutes become milliseconds, so 5 gives 300000. The widening must come before the
        // product; the largest 16-bit value, 65535 minutes, gives 3932100000, which still fits in
        // 32 unsigned bits.
        times[i] = uint32_t(table->ItemAt(i).elapsedTime) * 60000u;
    }
    return n;
}

// The result is 0 for the entered temperature, 1 for the analysis gas's table and 2 for the
// saturation fit. With option OptionFullFpi set the fit is not considered, and without the option
// and without a fit a calculated temperature falls back to the entered one. A result of 2
// guarantees that m_saturationFit is set, and MakePoSource dereferences it on that basis.
int CGasCollPoAndT::GetTemperatureSource() const
{
    if (temperatureType == PoAndTDC::Entered)
        return 0;
    if (IsOptionSet(OptionFullFpi))
        return 1;
    return m_saturationFit ? 2 : 0;
}

double CGasCollPoAndT::GetAmbientForSources() const
{
    return IsOptionSet(OptionAmbientTemperature) ? ambientTemperature.GetValue() : ReferenceAmbient;
}

uint16_t CGasCollPoAndT::GetEffectiveKind() const
{
    // An adjustment needs the reading over the sample, and without it the kind counts as
    // MeasureEach. ReadingsTable gives both kinds the same table, so readings gathered by poType
    // suit either one.
    return poType == PoAndTDC::MeasureAndAdjust && !havePoOverSample ? uint16_t(PoAndTDC::MeasureEach) : poType;
}

std::shared_ptr<CPoAndT> CGasCollPoAndT::MakePoSource() const
{
    DoubleArray readings;
    std::vector<uint32_t> times;
    GetPoReadings(readings, times);
    const CGasCompressibilityBase* G = m_analysisGas ? m_analysisGas() : nullptr;
    const CGasCompressibilityBase* P = m_psatAdsorptive ? &m_psatAdsorptive->GetGasPropertyTable() : nullptr;
    const double ta = GetAmbientForSources();
    int c = GetTemperatureSource();
    // The option does not promise that a gas table exists. Dropping to 0 here ensures that G is
    // not null in the branches for c == 1, where it is dereferenced.
    if (c == 1 && !G)
        c = 0;
    const double t = enteredTemperature.GetValue();
    const double po = enteredPo.GetValue();
    const bool fullFpi = IsOptionSet(OptionFullFpi);
    switch (GetEffectiveKind()) {
    case PoAndTDC::Enter:
        if (c == 1)
            return std::make_shared<CEnteredPo>(po, *G, ta);
        if (c == 2)
            return std::make_shared<CEnteredPo>(po, *m_saturationFit, ta);
        return std::make_shared<CEnteredPo>(po, t, ta);
    case PoAndTDC::MeasureInterval:
    case PoAndTDC::MeasurePort3:
    case PoAndTDC::MeasureSample:
    case PoAndTDC::MeasureEach:
    case PoAndTDC::MeasureOverSource:
        if (c == 1)
            return std::make_shared<CMeasuredPo>(readings, times, *G, ta);
        if (c == 2)
            return std::make_shared<CMeasuredPo>(readings, times, *m_saturationFit, ta);
        return std::make_shared<CMeasuredPo>(readings, times, t, ta);
    case PoAndTDC::MeasureAndAdjust: {
        const double over = poOverSample.GetValue();
        const uint32_t at = uint32_t(poOverSampleTime) * 60000u;
        if (c == 1)
            return std::make_shared<CAdjustedPo>(readings, times, over, at, *G, ta);
        if (c == 2)
            return std::make_shared<CAdjustedPo>(readings, times, over, at, *m_saturationFit, ta);
        return std::make_shared<CAdjustedPo>(readings, times, over, at, t, ta);
    }
    case PoAndTDC::CalculateFromPsat:
        // The relations go in pairs: P with G under the full-FPI option, psatVsT with the
        // saturation fit without it.
        if (c == 1)
            return std::make_shared<CPoFromPsat>(readings, times, P, G, ta);
        if (c == 2)
            return std::make_shared<CPoFromPsat>(readings, times, &psatVsT, m_saturationFit, ta);
        // c is 0 here for an entered temperature and also for a missing relation, so the option
        // has to be asked again to choose the pair. This kind takes its relations as pointers, so
        // an absent one is passed on as null.
        if (fullFpi)
            return std::make_shared<CPoFromPsat>(readings, times, t, P, G, ta);
        return std::make_shared<CPoFromPsat>(readings, times, t, &psatVsT, m_saturationFit, ta);
    case PoAndTDC::CalculateFromT:
        // The entered temperature is used whatever temperatureType says; just the relation that
        // turns it into a pressure depends on the option.
        if (fullFpi && G)
            return std::make_shared<CPoFromT>(t, *G, ta);
        if (!fullFpi && m_saturationFit)
            return std::make_shared<CPoFromT>(t, *m_saturationFit, ta);
        // Without a relation the entered Po stands.
        return std::make_shared<CEnteredPo>(po, t, ta);
    default:
        return nullptr;
    }
}

// --- settings -------------------------------------------------------------------------

void CGasCollPoAndT::InitFromConditions(const PoAndTDC& conditions)
{
    poType = conditions.poSource;
    // With this option an interval measurement becomes an entered Po, so the value from
    // GetApplicablePo below is the one the source will use.
    if (IsOptionSet(OptionNoIntervalPo) && poType == PoAndTDC::MeasureInterval)
        poType = PoAndTDC::Enter;
    enteredPo = conditions.GetApplicablePo();
    temperatureType = conditions.temperatureSource;
    enteredTemperature = DBathTemp(conditions.bathTemperature.GetValue());
    // ReadingsTable looks in psatTable for this kind, so readings collected in the interval table
    // must move there. Clearing the interval table keeps the same readings from standing in both.
    if (poType == PoAndTDC::CalculateFromPsat && temperatureType == PoAndTDC::CalculatedFromPo) {
        psatTable = intervalPoTable;
        intervalPoTable.Clear();
    }
    DAmbientTemperature ambient(conditions.GetAmbientTemperature());
    // An ambient temperature that shows as 0 counts as not given and is replaced by the default.
    if (!ambient.DiffersAsShown(0.0))
        ambient = DAmbientTemperature();
    ambientTemperature = ambient;
    if (m_psatAdsorptive && conditions.GetPsatAdsorptive())
        m_psatAdsorptive->Assign(*conditions.GetPsatAdsorptive());
    if (psatVsT.GetCount() == 0)
        psatVsT = conditions.psatVsT;
    // This follows Assign so that the names from the conditions replace the ones the adsorptive
    // has by then. Under the full-FPI option they are left as they are.
    if (m_psatAdsorptive && !IsOptionSet(OptionFullFpi)) {
        m_psatAdsorptive->SetName(conditions.psatGasName);
        m_psatAdsorptive->SetAdsorptiveName(conditions.psatGas);
    }
}

// poType is not copied, so this object's own kind still decides which of the tables is used. The
// result is always 0.
int CGasCollPoAndT::CopyMeasuredData(const CGasCollPoAndT& other)
{
    intervalPoTable = other.intervalPoTable;
    port3PoTable = other.port3PoTable;
    eachPoTable = other.eachPoTable;
    havePoOverSample = other.havePoOverSample;
    poOverSample = other.poOverSample;
    psatTable = other.psatTable;
    overSourcePoTable = other.overSourcePoTable;
    return 0;
}

// The reading tables and psatVsT stay as they are. If the new poType points to a table that is
// empty here, GetPoReadings supplies the entered Po copied along with it.
void CGasCollPoAndT::CopySettings(const CGasCollPoAndT& other)
{
    poType = other.poType;
    enteredPo = other.enteredPo;
    temperatureType = other.temperatureType;
    enteredTemperature = other.enteredTemperature;
    ambientTemperature = other.ambientTemperature;
}

// --- legacy imports -------------------------------------------------------------------

void CGasCollPoAndT::TakeLegacyReadings(const CLegacyRecordView& record, size_t countAt, size_t valuesAt,
                                        size_t minutesAt)
{
    // The record has room for 20 readings; a negative count takes none.
    const int count = std::clamp<int>(record.I16(countAt), 0, LegacyReadings);
    intervalPoTable.SetSize(uint16_t(count));
    // Pressures are 4-byte floats and times 2-byte minutes, hence the different steps. With starts
    // at 0xB88 and 0xBD8 the third reading lies at 0xB90 and 0xBDC, and 20 floats exactly fill the
    // 80 bytes between the two starts.
    for (int i = 0; i < count; ++i)
        intervalPoTable.SetAt(uint16_t(i), record.F32(valuesAt + 4 * size_t(i)), record.U16(minutesAt + 2 * size_t(i)));
}

void CGasCollPoAndT::ImportMgd(const CLegacyRecordView&)
{
    intervalPoTable.Clear();
    port3PoTable.Clear();
    eachPoTable.Clear();
    havePoOverSample = 0;
    poType = PoAndTDC::Enter;
}

// The file supplies mean values, which become the entered Po, bath and ambient temperatures, so no
// reading table is needed.
void CGasCollPoAndT::ImportHIsh(const HIshFileData& data)
{
    intervalPoTable.Clear();
    port3PoTable.Clear();
    eachPoTable.Clear();
    havePoOverSample = 0;
    ambientTemperature = DAmbientTemperature(data.meanAmbientTemperature);
    enteredTemperature = DBathTemp(data.meanAnalysisTemperature);
    enteredPo = DPoPress(data.po);
    poType = PoAndTDC::Enter;
    temperatureType = PoAndTDC::Entered;
}

void CGasCollPoAndT::ImportSi(const CLegacyRecordView& record)
{
    // A first byte of 4 selects the entered Po. Any other value selects the interval readings even
    // if their count is 0, in which case GetPoReadings still gives the entered Po.
    if (record.Byte(0) == 4) {
        intervalPoTable.Clear();
        poType = PoAndTDC::Enter;
    } else {
        TakeLegacyReadings(record, 0xB86, 0xB88, 0xBD8);
        poType = PoAndTDC::MeasureInterval;
    }
    port3PoTable.Clear();
    eachPoTable.Clear();
    havePoOverSample = 0;
}

void CGasCollPoAndT::ImportSk(const CLegacyRecordView& record)
{
    port3PoTable.Clear();
    psatTable.Clear();
    eachPoTable.Clear();
    havePoOverSample = 0;
    // The positive count is part of the test, so here MeasureInterval is chosen only with at least
    // one reading to take.
    if (record.Byte(0x2B6) != 0 && record.I16(0xB86) > 0) {
        TakeLegacyReadings(record, 0xB86, 0xB88, 0xBD8);
        poType = PoAndTDC::MeasureInterval;
    } else {
        poType = PoAndTDC::Enter;
    }
}

void CGasCollPoAndT::ImportSm(const CLegacyRecordView& record)
{
    if (record.Byte(0) == 4) {
        intervalPoTable.Clear();
        poType = PoAndTDC::Enter;
    } else {
        // The block has the same layout as in ImportSi and ImportSk but starts nine bytes earlier.
        TakeLegacyReadings(record, 0xB7D, 0xB7F, 0xBCF);
        poType = PoAndTDC::MeasureInterval;
    }
    port3PoTable.Clear();
    eachPoTable.Clear();
    havePoOverSample = 0;
}

// --- exports --------------------------------------------------------------------------

void CGasCollPoAndT::WriteParameterXml(pugi::xml_node info) const
{
    // MeasureAndAdjust without a reading over the sample is exported as measureEach, in line with
    // the source that MakePoSource builds.
    const uint16_t kind = GetEffectiveKind();
    pugi::xml_node list = AddXmlSelectList(info, "PoType");
    const struct {
        const char* id;
        const char* text;
        uint16_t kind;
    } items[] = {{"measureEach", "Measure each", 5},         {"measureInterval", "Measure interval", 1},
                 {"measureSample", "Measure sample", 4},     {"measurePort3", "Measure port 3", 3},
                 {"measureOverSource", "Measure over source", 8}, {"measureAndAdjust", "Measure and adjust", 6},
                 {"enter", "Enter", 0},                      {"calculateFromPsat", "Calculate from Psat", 2},
                 {"calculateFromT", "Calculate from temperature", 7}};
    for (const auto& item : items)
        AddXmlListItem(list, item.id, item.text, item.kind == kind);
    pugi::xml_node temperature = AddXmlSelectList(info, "temperatureType");
    AddXmlListItem(temperature, "entered", "Entered", temperatureType == PoAndTDC::Entered);
    AddXmlListItem(temperature, "calculated", "Calculated from Po", temperatureType == PoAndTDC::CalculatedFromPo);
    AddXmlStringParam(info, "psatGas", m_psatAdsorptive ? m_psatAdsorptive->GetAdsorptiveName() : CStr());
    AddXmlStringParam(info, "psatFpiFileName",
                      m_psatAdsorptive ? CFileSpec(m_psatAdsorptive->GetFpiFileName()).GetName() : CStr());
    if (!IsOptionSet(OptionFullFpi))
        psatVsT.WriteXml(AddXmlDataNode(info, "psatGasPsatVsT"));
    pugi::xml_node measured = AddXmlDataNode(info, "measuredPsat");
    DoubleArray values;
    std::vector<uint32_t> times;
    GetPoReadings(values, times);
    // Enter and CalculateFromT leave the arrays empty and write no points. A kind whose table is
    // empty writes one point, the entered Po at minute 0.
    for (uint32_t i = 0; i < values.GetCount() && i < times.size(); ++i) {
        pugi::xml_node point = measured.append_child("point");
        WriteXmlDouble(point, "saturationPressure", values[i]);
        WriteXmlUnsigned(point, "elapsedTime", times[i] / 60000u);
    }
    AddXmlBoolParam(info, "havePoOverSample", havePoOverSample != 0);
    WriteXmlTypedDouble(info, "poOverSample", poOverSample.GetValue());
    WriteXmlTypedInt(info, "poOverSampleTime", int16_t(poOverSampleTime));
    WriteXmlTypedDouble(info, "enteredPo", enteredPo.GetValue());
    WriteXmlTypedDouble(info, "enteredTemperature", enteredTemperature.GetValue());
    // Exports the ambient temperature the sources work with, so with the option off this is the
    // reference value and not the stored one.
    WriteXmlTypedDouble(info, "ambientTemperature", GetAmbientForSources());
}

CReportDataItemBase* CGasCollPoAndT::AddToReport(CReportTypeData* report, CReportModel& model,
                                                 CReportDataItemBase* previous, bool titleShown) const
{
    // The mean Po and the temperature in the table are asked from a source built the same way as
    // for a reduction, so both follow the same choices. For an unknown kind there is no source,
    // and previous goes back unchanged.
    const std::shared_ptr<CPoAndT> source = MakePoSource();
    if (!source)
        return previous;
    const CStr units = PoUnitsLabel();
    CReportParamTable table;
    CReportParamTable::Create(table, titleShown, report, previous, CStr(wformat(CStr(gas_coll_po_cpp::kTextTitle)) % units), 75, 775,
                              model);
    // Names the kind as it was chosen, not the effective one, so MeasureAndAdjust keeps its name
    // even without a reading over the sample. The bound matches the nine entries of kKindTexts.
    table.AddRow(CStr(wformat(CStr(kTextKind)) % units), poType < 9 ? CStr(kKindTexts[poType]) : CStr());
    table.AddRow(CStr(wformat(CStr(kTextMeanPo)) % units), FormatValueAndUnit(DPoPress(source->GetMeanPo())));
    if (poType == PoAndTDC::CalculateFromPsat)
        table.AddRowId(kTextPsatGas, m_psatAdsorptive ? m_psatAdsorptive->GetName() : CStr());
    table.AddRowId(kTextTemperatureKind, temperatureType == PoAndTDC::Entered
                                             ? CStr(kTextEntered)
                                             : CStr(wformat(CStr(kTextCalculated)) % units));
    table.AddRowId(kTextTemperature, FormatValueAndUnit(DBathTemp(source->GetAnalysisTemperature())));
    if (IsOptionSet(OptionAmbientTemperature))
        table.AddRowId(kTextAmbient, FormatValueAndUnit(ambientTemperature));
    table.Release();
    const PoTable* readings = nullptr;
    switch (poType) {
    case PoAndTDC::MeasureInterval:
        readings = IsOptionSet(OptionNoIntervalReport) ? nullptr : &intervalPoTable;
        break;
    case PoAndTDC::CalculateFromPsat:
    case PoAndTDC::MeasurePort3:
    case PoAndTDC::MeasureEach:
    case PoAndTDC::MeasureAndAdjust:
    case PoAndTDC::MeasureOverSource:
        readings = ReadingsTable(poType);
        // Overrides the fallback of ReadingsTable: the report takes these kinds' own table even
        // when it is empty, and not the interval readings that stand in for it in the calculation.
        if (poType == PoAndTDC::MeasureEach || poType == PoAndTDC::MeasureAndAdjust)
            readings = &eachPoTable;
        break;
    default:
        break;
    }
    if (readings)
        previous = readings->AddReportTable(report, model, previous, titleShown ? 1 : 0);
    return previous;
}

void CGasCollPoAndT::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterPoPointMetaType();
    CPsatAdsorptiveData::RegisterMeta();
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto pair = [id](int a, int b) { return MakeLabelParenthesized(id(a), id(b)); };
    using P = CGasCollPoAndT;
    auto at = [](auto member) { return OffsetOf<P>(member); };
    auto number = FormattedVisit<double>();
    const LabelFunction none = EmptyLabel();
    // The entries stand in the order in which WriteBody stores the fields, and each is reached by
    // its offset in the class.
    RegisterMetaType<P>(
        id(8680),
        {MakeMemberEntry(number, pair(3460, 3582), at(&P::enteredPo)),
         MakeMemberEntry(number, pair(8753, 3582), at(&P::poOverSample)),
         MakeMemberEntry(number, pair(3460, 3509), at(&P::enteredTemperature)),
         MakeRowTableMember<PoPoint, PoTable>(&P::intervalPoTable, pair(8750, 3466)),
         MakeRowTableMember<PoPoint, PoTable>(&P::port3PoTable, pair(8752, 3466)),
         MakeRowTableMember<PoPoint, PoTable>(&P::psatTable, pair(8751, 3466)),
         MakeRowTableMember<PoPoint, PoTable>(&P::eachPoTable, pair(8754, 3466)),
         MakeMemberEntry(IntegerVisit<uint16_t>(&PoAndTDC::PoSourceText), pair(3465, 3582), at(&P::poType)),
         MakeMemberEntry(NumberVisit<uint16_t>(0), none, at(&P::havePoOverSample)),
         MakeMemberEntry(NumberVisit<uint16_t>(0), none, at(&P::poOverSampleTime)),
         MakeMemberEntry(IntegerVisit<uint16_t>(&PoAndTDC::TemperatureSourceText), pair(3465, 3509),
                         at(&P::temperatureType)),
         MakeMemberEntry(number, pair(3551, 3509), at(&P::ambientTemperature)),
         MakeMemberEntry(NestedVisit<CPsatVsTDC>(), id(3491), at(&P::psatVsT)),
         MakeRowTableMember<PoPoint, PoTable>(&P::overSourcePoTable, pair(8757, 3466))});
    // The single entry visits the object as a CAdsorptiveDataSubset at offset 0, so that part has
    // to lie at the very start of CCollPsatAdsorptiveData.
    RegisterMetaType<CCollPsatAdsorptiveData>(
        id(3468), {MakeMemberEntry(NestedVisit<CAdsorptiveDataSubset>(), LabelFunction(), 0)});
}
