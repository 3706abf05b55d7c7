/*
 * Keeps how Po and the analysis temperature were obtained and builds the CPoAndT source from that.
 * Settings come from InitFromConditions or CopySettings, readings from CopyMeasuredData, and
 * ReadBody restores both. poType is the central switch: ReadingsOf maps a kind to its table,
 * GetPoReadings turns that table into pressures and times, and MakePoSource wraps these, or the
 * entered Po, in a source object. The owner is asked only whether the stored ambient temperature
 * counts.
 */
#include "gasads/CGasCollPoAndT.h"

#include "foundation/BinaryIO.h"
#include "foundation/CCoordSubset.h"
#include "foundation/ParamXml.h"
#include "reports/CReportParamTable.h"

CGasCollPoAndT::CGasCollPoAndT(CCoordSubset* owner, CCollPsatAdsorptiveData* psatAdsorptive)
    : m_owner(owner), m_psatAdsorptive(psatAdsorptive)
{
    SetDefaults();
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
    psatVsT.SetDefaults();
}

uint32_t CGasCollPoAndT::GetStreamSize() const
{
    // Four doubles and four 16-bit fields make 32 + 8 = 40 bytes; the 41st is not among those
    // WriteBody puts out itself.
    return 41 + intervalPoTable.GetStreamSize() + port3PoTable.GetStreamSize() + psatTable.GetStreamSize() +
           eachPoTable.GetStreamSize() + psatVsT.GetStreamSize() + overSourcePoTable.GetStreamSize();
}

bool CGasCollPoAndT::ReadBody(std::istream& in)
{
    const uint8_t v = GetStoredVersion();
    enteredPo = DPoPress(NBinary::GetDouble(in));
    poOverSample = DPoPress(NBinary::GetDouble(in));
    enteredTemperature = DBathTemp(NBinary::GetDouble(in));
    // The chain stops at the first table that fails, and ok then stays false to the end.
    bool ok = bool(in) && intervalPoTable.Read(in) && port3PoTable.Read(in) && psatTable.Read(in);
    if (ok && v >= 3)
        ok = eachPoTable.Read(in);
    if (ok && in) {
        poType = NBinary::Get<uint16_t>(in);
        havePoOverSample = NBinary::Get<uint16_t>(in);
        // This field lies between two others, so reading it from a version 1 record would consume
        // the bytes of temperatureType.
        poOverSampleTime = v >= 2 ? NBinary::Get<uint16_t>(in) : 0;
        temperatureType = NBinary::Get<uint16_t>(in);
    }
    // A negative temperature is not kept: a stored -5 becomes 0.
    if (enteredTemperature.GetValue() < 0)
        enteredTemperature = DBathTemp(0.0);
    if (v >= 4)
        ambientTemperature = DAmbientTemperature(NBinary::GetDouble(in));
    else
        ambientTemperature = DAmbientTemperature();
    // Before version 5 a calculation from an entered temperature is stored as CalculateFromPsat.
    // Changing the kind keeps GetPoReadings from looking for readings in psatTable.
    if (v < 5 && poType == PoAndTDC::CalculateFromPsat && temperatureType == PoAndTDC::Entered)
        poType = PoAndTDC::CalculateFromT;
    if (v >= 6 && !psatVsT.Read(in))
        ok = false;
    if (v >= 7) {
        overSourcePoTable.Clear();
        if (!overSourcePoTable.Read(in))
            ok = false;
    } else {
        // Older records have no over-source table and get a copy of the Psat readings, which is
        // why psatTable must be read first.
        overSourcePoTable = psatTable;
    }
    return ok && bool(in);
}

bool CGasCollPoAndT::WriteBody(std::ostream& out) const
{
    // The order must match ReadBody for the current version; psatTable goes before eachPoTable,
    // unlike in the class declaration.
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

PoTable& CGasCollPoAndT::ReadingsOf(uint16_t kind)
{
    switch (kind) {
    case PoAndTDC::CalculateFromPsat:
        return psatTable;
    case PoAndTDC::MeasurePort3:
        return port3PoTable;
    case PoAndTDC::MeasureEach:
    case PoAndTDC::MeasureAndAdjust:
        // With no each-point readings, the interval table serves instead; records before version 3
        // store no each-point table.
        return eachPoTable.GetCount() > 0 ? eachPoTable : intervalPoTable;
    case PoAndTDC::MeasureOverSource:
        return overSourcePoTable;
    default:
        // Kinds not listed above, MeasureInterval among them, get the interval table, so there is
        // a table to refer to for any value.
        return intervalPoTable;
    }
}

int CGasCollPoAndT::GetPoReadings(DoubleArray& values, std::vector<uint32_t>& times) const
{
    switch (poType) {
    case PoAndTDC::Enter:
    case PoAndTDC::CalculateFromT:
        return 0;
    case PoAndTDC::MeasureSample:
        values.Resize(1);
        times.assign(1, 0);
        values[0] = havePoOverSample ? poOverSample.GetValue() : enteredPo.GetValue();
        // Minutes become milliseconds: 5 gives 300000, and the largest 16-bit value, 65535, gives
        // 3932100000, which still fits an unsigned 32-bit number.
        times[0] = havePoOverSample ? uint32_t(poOverSampleTime) * 60000u : 0;
        // One value has been filled in although the result is 0, so the result cannot be used as
        // the length of the lists.
        return 0;
    case PoAndTDC::MeasureInterval:
    case PoAndTDC::CalculateFromPsat:
    case PoAndTDC::MeasurePort3:
    case PoAndTDC::MeasureEach:
    case PoAndTDC::MeasureAndAdjust:
    case PoAndTDC::MeasureOverSource: {
        // ReadingsOf is not const, hence the cast; the table is only read here.
        const PoTable& table = const_cast<CGasCollPoAndT*>(this)->ReadingsOf(poType);
        // The lists get at least one entry. With an empty table that is enteredPo at time 0, and 1
        // is returned; otherwise the loop overwrites it with the first reading.
        const uint16_t n = std::max<uint16_t>(table.GetCount(), 1);
        values.Resize(n);
        times.assign(n, 0);
        values[0] = enteredPo.GetValue();
        for (uint16_t i = 0; i < table.GetCount(); ++i) {
            values[i] = table.ItemAt(i).saturationPressure;
            times[i] = uint32_t(table.ItemAt(i).elapsedTime) * 60000u;
        }
        return n;
    }
    default:
        return 0;
    }
}

double CGasCollPoAndT::GetAmbientForSources() const
{
    const bool option = m_owner && m_owner->GetSubsetOptions().GetOption(OptionAmbientTemperature) != 0;
    // With the option off, or without an owner, the stored temperature is ignored and 298.0 is
    // used.
    return option ? ambientTemperature.GetValue() : ReferenceAmbient;
}

std::shared_ptr<CPoAndT> CGasCollPoAndT::MakePoSource() const
{
    DoubleArray readings;
    std::vector<uint32_t> times;
    // The count is not used, because it is 0 for MeasureSample too, whose single value is needed
    // below.
    GetPoReadings(readings, times);
    const double ta = GetAmbientForSources();
    const double t = enteredTemperature.GetValue();
    switch (poType) {
    case PoAndTDC::Enter:
    case PoAndTDC::CalculateFromT:
        // Both kinds take enteredPo as it is stored; no readings are involved.
        return std::make_shared<CEnteredPo>(enteredPo.GetValue(), t, ta);
    case PoAndTDC::MeasureAndAdjust:
        // Without a Po measured over the sample there is nothing to adjust to, so the readings are
        // used as measured.
        if (havePoOverSample)
            return std::make_shared<CAdjustedPo>(readings, times, poOverSample.GetValue(),
                                                 uint32_t(poOverSampleTime) * 60000u, t, ta);
        return std::make_shared<CMeasuredPo>(readings, times, t, ta);
    case PoAndTDC::MeasureInterval:
    case PoAndTDC::MeasurePort3:
    case PoAndTDC::MeasureSample:
    case PoAndTDC::MeasureEach:
    case PoAndTDC::MeasureOverSource:
    case PoAndTDC::CalculateFromPsat:
        return std::make_shared<CMeasuredPo>(readings, times, t, ta);
    default:
        // An unknown poType gives an empty pointer, which the caller must test before use.
        return nullptr;
    }
}

void CGasCollPoAndT::InitFromConditions(const PoAndTDC& conditions)
{
    // Only settings change here; the reading tables and the Po over the sample stay as they are.
    poType = conditions.poSource;
    enteredPo = DPoPress(conditions.enteredPo.GetValue());
    temperatureType = conditions.temperatureSource;
    enteredTemperature = DBathTemp(conditions.bathTemperature.GetValue());
    ambientTemperature = conditions.ambientTemperature;
    psatVsT = conditions.psatVsT;
}

void CGasCollPoAndT::CopyMeasuredData(const CGasCollPoAndT& other)
{
    // poType is not copied, so which of these tables is used still depends on this object's own
    // setting.
    intervalPoTable = other.intervalPoTable;
    port3PoTable = other.port3PoTable;
    eachPoTable = other.eachPoTable;
    havePoOverSample = other.havePoOverSample;
    poOverSample = other.poOverSample;
    psatTable = other.psatTable;
    overSourcePoTable = other.overSourcePoTable;
}

void CGasCollPoAndT::CopySettings(const CGasCollPoAndT& other)
{
    // The counterpart of CopyMeasuredData: the readings stay, but a new poType can select a
    // different table among them.
    poType = other.poType;
    enteredPo = other.enteredPo;
    temperatureType = other.temperatureType;
    enteredTemperature = other.enteredTemperature;
    ambientTemperature = other.ambientTemperature;
}

void CGasCollPoAndT::WriteParameterXml(pugi::xml_node node) const
{
    WriteXmlTypedInt(node, "poType", int16_t(poType));
    WriteXmlTypedDouble(node, "enteredPo", enteredPo.GetValue());
    WriteXmlTypedInt(node, "temperatureType", int16_t(temperatureType));
    WriteXmlTypedDouble(node, "enteredTemperature", enteredTemperature.GetValue());
    // Writes the temperature that the Po source is given, so 298.0 appears here when the option is
    // off, whatever value is stored.
    WriteXmlTypedDouble(node, "ambientTemperature", GetAmbientForSources());
}

CReportDataItemBase* CGasCollPoAndT::AddToReport(CReportTypeData* report, CReportModel& model,
                                                 CReportDataItemBase* previous, bool titleShown) const
{
    CReportParamTable table;
    CReportParamTable::Create(table, titleShown, report, previous, CStr(8680), 75, 775, model);
    table.AddRow(CStr(u"Po"), enteredPo.GetValueText());
    table.Release();
    return previous;
}
