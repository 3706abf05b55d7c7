// The reduction of the collected isotherms: from measured pressures and
// dosed amounts to the pressures of the reports and the amounts adsorbed
// per gram; and the conversion of report selections of old files.

#include <algorithm>
#include <cmath>
#include <limits>

#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/reports/CChemStatReportType.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/documents/CollectedData.h"
#include "adsorptives/CBackfillAdsorptiveData.h"
#include "numeric/CFreeSpace.h"
#include "samples/CReportListBase.h"

namespace reduction_cpp {
// Dividing a pressure in mmHg by this gives the fraction of a standard atmosphere.
constexpr double kReductionStandardPressure = 760.0;
// In kelvin; stands in for an ambient temperature that was not recorded.
constexpr double kReductionRoomTemperature = 298.0;
constexpr uint16_t kLegacyIsothermKind = 1000;
} // namespace reduction_cpp
using namespace reduction_cpp;

// Reads slots 0 and 2 of each row and writes slots 3 (reduced pressure) and 4 (amount adsorbed).
// The inputs stay untouched, so it can be repeated at will. It fails only when no free space
// source can be built, before any row is changed.
bool CollectedData::RecalculateTable(CChemStatPressureTable& table, bool useCorrection, double tubeDiameter)
{
    const std::shared_ptr<CFreeSpace> source = m_freeSpace.BuildFreeSpaceSource();
    if (!source)
        return false;
    // Told by address: this object's own isotherms never get the transpiration correction,
    // whatever the caller asks. To have it, pass a copy of the table.
    const bool correct = useCorrection && &table != &m_first && &table != &m_repeat;
    const uint16_t n = table.GetCount();
    TemperatureList temperatures;
    DoubleArray pressures(n), dosed(n);
    for (uint16_t i = 0; i < n; ++i) {
        // Rows past the temperature arrays take the analysis temperature
        // and the room temperature.
        double t1 = i < TemperaturePoints ? table.GetFirstTemperature(i) : 0.0;
        double t2 = i < TemperaturePoints ? table.GetSecondTemperature(i) : 0.0;
        // The stored analysis temperature is in Celsius and the calculation wants kelvin: 35
        // becomes 308.15.
        if (i >= TemperaturePoints)
            t1 = m_analysisTemperature + double(273.15f);
        // Written this way round so that NaN is replaced as well as zero and negative values; rows
        // past the arrays arrive here with 0.
        if (!(t2 > 0))
            t2 = kReductionRoomTemperature;
        temperatures.push_back(std::make_unique<CChemiTemperatureInfo>(t1, t2));
        pressures[i] = table.GetAt(i).m_values[0];
        dosed[i] = table.GetAt(i).m_values[2];
    }
    const double sigma = m_conditions ? m_conditions->GetAnalysisGas().GetHardSphereDiameter() : 0.0;
    DoubleArray reduced(n);
    if (correct) {
        // The list owns its entries and is moved into the correction, so it gets a copy; the
        // originals are still needed for the adsorbed amounts below.
        TemperatureList copies;
        for (const auto& t : temperatures)
            copies.push_back(std::make_unique<CChemiTemperatureInfo>(t->GetAnalysisTemperature(),
                                                                     t->GetAmbientTemperature()));
        CorrectThermalTranspiration(reduced, pressures, tubeDiameter, sigma, std::move(copies));
    } else {
        reduced = pressures;
    }
    // With no sample linked or a mass of 0 the divisor is 1, and the result is the amount for the
    // whole sample instead of per gram.
    double mass = m_info ? m_info->GetSampleMass().mass.GetValue() : 0.0;
    if (mass == 0)
        mass = 1;
    DoubleArray adsorbed(n);
    CGasCompressibilityTable* record = GetCompressibilityTable();
    if (!record) {
        // Dosed 10, pressure 76, free space 20 and mass 2 give (10 - 76 / 760 * 20) / 2 = 4.
        const double freeSpace = source->GetColdValue(true);
        for (uint16_t i = 0; i < n; ++i)
            adsorbed[i] = (dosed[i] - reduced[i] / kReductionStandardPressure * freeSpace) / mass;
    } else if (source->GetValue(true) == 0) {
        SVolumePressureCorrection correction;
        correction.SetCorrection(table.GetCorrection().amount, table.GetCorrection().limit);
        correction.baseVolume = table.GetCorrection().base;
        CalcAdsorbedColdOnly(adsorbed, dosed, reduced, mass, *source, temperatures, correction, *record);
    } else {
        CalcAdsorbedWithCompressibility(adsorbed, dosed, reduced, mass, *source, temperatures, *record);
    }
    for (uint16_t i = 0; i < n; ++i) {
        CPressureData* row = table.RowAt(i);
        row->m_values[3] = reduced[i];
        row->m_values[4] = adsorbed[i];
    }
    return true;
}

// Answers 0 or 3. When the first isotherm fails, the repeat isotherm is not computed.
int16_t CollectedData::RecalculateIsotherms()
{
    return RecalculateTable(m_first, false, 0) && RecalculateTable(m_repeat, false, 0) ? 0 : 3;
}

int16_t CollectedData::RecalculateTables(CChemStatPressureTable& first, CChemStatPressureTable& repeat,
                                         bool useCorrection, double tubeDiameter)
{
    return RecalculateTable(first, useCorrection, tubeDiameter) && RecalculateTable(repeat, useCorrection, tubeDiameter)
               ? 0
               : 3;
}

int16_t CollectedData::RecalculateIsothermsWithCorrection(CChemStatPressureTable& first,
                                                          CChemStatPressureTable& repeat, bool useCorrection)
{
    // Stays 0 without correction, without a parent or when the parent has no report options.
    double diameter = 0;
    if (useCorrection && GetParent())
        for (uint16_t id : {uint16_t(CChemStatReportOptions::SubsetId)})
            if (auto* options = dynamic_cast<CChemStatReportOptions*>(GetParent()->FindChild(id)))
                diameter = options->GetFillerRodDiameter().GetValue();
    return RecalculateTables(first, repeat, useCorrection, diameter);
}

// Turns selections made point by point into a pressure range for each report. Afterwards a set bit
// means the opposite, a point inside the range that is left out, so this must run only once on a
// record. Without a filler rod slot 3 is used as it stands, so the isotherms must have been
// reduced before.
void CollectedData::ConvertLegacyReportSelections(CChemStatReportOptions& reportOptions)
{
    const CReportListBase& list = reportOptions.GetReportList();
    const double pmax = DPressureAbs().GetFormatter()->GetMaxValue();
    // Copies, so that the correction can apply and the old bits stay readable while those of
    // m_first are rewritten.
    CChemStatPressureTable t1(m_first), t2(m_repeat);
    if (reportOptions.UsesFillerRod()) {
        const double diameter = reportOptions.GetFillerRodDiameter().GetValue();
        RecalculateTable(t1, true, diameter);
        if (t2.GetCount() > 0)
            RecalculateTable(t2, true, diameter);
    }
    const uint16_t count = t1.GetCount();
    std::vector<bool> flags(count);
    // The table's own list is the file type's; a table made without one
    // takes the options' list, which holds the same kinds in the same order.
    const CReportListBase* tableList = m_first.GetReportList();
    if (!tableList || tableList->GetCount() == 0)
        tableList = &list;
    const uint16_t reports = tableList ? tableList->GetCount() : 0;
    // n is both the place in the list and the number of the report's bit, so the order of the list
    // matters.
    for (uint16_t n = 0; n < reports; ++n) {
        std::fill(flags.begin(), flags.end(), false);
        const CReportTypeBase* prototype = tableList->GetAt(n);
        const uint16_t kind = prototype ? prototype->GetKindCode() : 0;
        // Take the results when the options hold no report of this kind; the bits are still
        // rewritten.
        CChemStatPressureRange scratchWindow, scratchFit;
        auto* type = dynamic_cast<CChemStatReportType*>(list.FindById(kind));
        CChemStatPressureRange& window = type ? type->GetPressureWindow() : scratchWindow;
        CChemStatPressureRange& fit = type ? type->GetFitRange() : scratchFit;
        int first = -1, last = -1;
        for (uint16_t i = 0; i < count; ++i)
            if (t1.GetAt(i).HasReport(n)) {
                if (first < 0)
                    first = i;
                last = i;
            }
        const bool found = first >= 0;
        if (!found)
            last = 0;
        // The limits lie midway to the unselected neighbours. With points at 5, 10, 25, 50 and 75
        // and 10 to 50 selected, the range is 7.5 to 62.5. A selection reaching the first or last
        // point extends to 0 or pmax.
        double low = found && first != 0
                         ? (t1.GetAt(uint16_t(first - 1)).m_values[3] + t1.GetAt(uint16_t(first)).m_values[3]) / 2
                         : 0.0;
        double high = count > 0 && last != count - 1
                          ? (t1.GetAt(uint16_t(last + 1)).m_values[3] + t1.GetAt(uint16_t(last)).m_values[3]) / 2
                          : pmax;
        low = std::max(0.0, low);
        // With nothing selected the range shrinks to the single value pmax, and no point can fall
        // strictly inside it.
        if (!found || low == std::numeric_limits<double>::max() || high < 0)
            low = high = pmax;
        fit.Set(low, high, 0);
        window.Set(0, std::max(high, pmax), 0);
        // Marks the gaps: if 10 and 50 were selected but 25 was not, 25 gets the bit. For the kind
        // excepted here all bits end up cleared.
        if (kind != kLegacyIsothermKind)
            for (uint16_t i = 0; i < count; ++i) {
                const double p = t1.GetAt(i).m_values[3];
                if (!t1.GetAt(i).HasReport(n) && p > low && p < high)
                    flags[i] = true;
            }
        for (uint16_t i = 0; i < m_first.GetCount() && i < count; ++i)
            m_first.RowAt(i)->SetReport(n, flags[i]);
    }
}
