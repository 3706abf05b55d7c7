// The derived values of the collected points: relative and corrected
// pressures, quantities adsorbed, the composition of a mass-spectrometer
// channel list, the fix-ups of older records and the isotherm record.

#include <algorithm>
#include <cmath>

#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "gasads/documents/CGasAdsSmpInfo.h"
#include "gasads/documents/GAD.h"
#include "numeric/CFreeSpace.h"
#include "numeric/CIsothermSmooth.h"
#include "numeric/CNumNNLS.h"
#include "adsorptives/CAdsorptiveDataSubset.h"

namespace gas_coll_compute_cpp {
constexpr int kTextNoSpectra = 8181;
constexpr int kTextSpectraRows = 8182;
constexpr int kTextSpectraColumns = 8183;
constexpr double kStandardVolume = 22414.0;
constexpr double kAmbientShare = 759.0 / 760.0;
constexpr uint32_t kMsPerMinute = 60000;
} // namespace gas_coll_compute_cpp
using namespace gas_coll_compute_cpp;

// Copies the table's columns into parallel arrays, all as long as the table. The caller picks the
// pressure column: Recompute passes 0, FixUpBeforeVersion5 passes 3. The second array is filled
// from column 2 in both cases.
void CGasAdsCollectedData::ReadTimesAndValues(DoubleArray& p, DoubleArray& q, std::vector<uint32_t>& t,
                                              int pValue) const
{
    const CPressureTable& table = m_pressTable.GetTable();
    const uint16_t n = table.GetCount();
    p.Resize(n);
    q.Resize(n);
    t.assign(n, 0);
    for (uint16_t i = 0; i < n; ++i) {
        const CPressureData& row = table.GetAt(i);
        p[i] = row.m_values[pValue];
        q[i] = row.m_values[2];
        // Minutes become milliseconds, so 5 gives 300000. The 16-bit cast keeps the factor within
        // 0 to 65535, and 65535 * 60000 = 3932100000 still fits in 32 unsigned bits.
        t[i] = uint32_t(uint16_t(row.m_kind)) * kMsPerMinute;
    }
}

// Reads columns 0 and 2 and writes 1, 3 and 4. The inputs are left alone, so a repeated call
// starts from the same readings and no correction is applied twice.
int CGasAdsCollectedData::Recompute(bool thermalTranspiration)
{
    DoubleArray pressures, dosed;
    std::vector<uint32_t> times;
    ReadTimesAndValues(pressures, dosed, times, 0);
    const auto source = m_poAndT.MakePoSource();
    int code = RecomputeDone;
    DoubleArray corrected, relative, adsorbed;
    // Without a Po source the three result arrays stay empty, the write-back loop below does
    // nothing and the rows keep their earlier values. The code is then RecomputeDone, and the
    // spectra are still decomposed.
    if (source) {
        const double diameter = m_reportOptions ? m_reportOptions->GetInsideDiameterOfTube() : 0.0;
        const double sigma = m_adsorptive ? m_adsorptive->GetHardSphereDiameter() : 0.0;
        bool success = false;
        code = ComputeRelativePressures(pressures, times, source.get(), m_poAndT.temperatureType,
                                        thermalTranspiration, diameter, sigma, corrected, relative, success);
        m_pressTable.GetTable().SetSecondScale(success ? 1 : 0);
        // Takes the pressures as read, not the corrected ones. It has to come before the
        // smoothing, which needs the quantity adsorbed of each point.
        ComputeQuantities(pressures, dosed, times, source.get(), adsorbed);
        if (m_reportOptions && m_reportOptions->IsSmoothingOn()) {
            const int smoothed = SmoothCorrectedPressures(corrected, adsorbed);
            // The first problem wins: NegativeTemperature (1) from the pressures is not replaced
            // by SmoothingFailed (2).
            if (code == RecomputeDone)
                code = smoothed;
        }
    }
    CPressureTable& table = m_pressTable.GetTable();
    // The relative pressures set the number of rows written. The other two arrays can be shorter:
    // the smoothing resizes the corrected pressures to its own point count, and without a free
    // space nothing is adsorbed. Hence the separate bounds, past which a row keeps its old value.
    for (uint32_t i = 0; i < relative.GetCount(); ++i) {
        CPressureData* row = table.RowAt(uint16_t(i));
        if (!row)
            break;
        row->m_values[1] = relative[i];
        if (i < corrected.GetCount())
            row->m_values[3] = corrected[i];
        if (i < adsorbed.GetCount())
            row->m_values[4] = adsorbed[i];
    }
    DecomposeSpectra();
    return code;
}

void CGasAdsCollectedData::RecomputeWithReportOptions()
{
    Recompute(m_reportOptions && m_reportOptions->GetUseThermTransCorrection());
}

// The flag and the return code answer different questions. The flag tells whether the relative
// pressures were computed, while the code can be NegativeTemperature even when they were, so a
// caller has to look at both.
int CGasAdsCollectedData::ComputeRelativePressures(const DoubleArray& pressures, const std::vector<uint32_t>& times,
                                                   const CPoAndT* source, uint16_t temperatureType,
                                                   bool thermalTranspiration, double tubeDiameter,
                                                   double hardSphereDiameter, DoubleArray& corrected,
                                                   DoubleArray& relative, bool& success) const
{
    success = false;
    if (!source)
        return RecomputeDone;
    // A temperature below zero is reported only when it was calculated from Po; for the other
    // temperature types it is not checked here.
    const bool negative = temperatureType == PoAndTDC::CalculatedFromPo && source->GetAnalysisTemperature() < 0;
    if (thermalTranspiration)
        CorrectThermalTranspirationToThreshold(corrected, pressures, tubeDiameter, hardSphereDiameter, *source,
                                               ThermalTranspirationThreshold);
    else
        corrected = pressures;
    relative.Resize(corrected.GetCount());
    relative.Fill(0.0);
    // The leading :: is needed: without it the name would resolve to this member, which hides the
    // free function.
    success = ::ComputeRelativePressures(relative, corrected, times, *source);
    if (success)
        return negative ? NegativeTemperature : RecomputeDone;
    // The negative temperature takes precedence over the failed computation, as the more specific
    // cause.
    return negative ? NegativeTemperature : RelativePressureFailed;
}

// Chooses one of four calculations, and the order of the tests is the priority: the quasi free
// space comes before any option, and OptionSimpleQuantities before OptionNonIdealQuantities. With
// a null source or no free space the output array is left as it was passed in.
void CGasAdsCollectedData::ComputeQuantities(const DoubleArray& pressures, const DoubleArray& dosed,
                                             const std::vector<uint32_t>& times, const CPoAndT* source,
                                             DoubleArray& adsorbed)
{
    if (!source)
        return;
    const auto freeSpace = MakeFreeSpace();
    if (!freeSpace)
        return;
    const double m = SampleMass();
    const double correction = NGasAdsProfile::EffectiveNonidealityCorrection(m_nonidealityCorrection);
    if (m_freeSpace.freespaceType == CGasCollFreespace::Quasi) {
        m_freeSpace.QuasiCorrection(adsorbed, dosed, pressures, times, m, SampleDensity(),
                                    NGasAdsProfile::EffectiveFreeSpaceFactor(m_freeSpaceFactor), *source,
                                    GetNonidealityFactor(), correction);
    } else if (OptionSet(OptionSimpleQuantities)) {
        CalcAdsorbedNonIdeal(adsorbed, dosed, pressures, m, *freeSpace, GetNonidealityFactor());
    } else if (OptionSet(OptionNonIdealQuantities) && m_freeSpace.applyNonIdeality) {
        CalcAdsorbedSplit(adsorbed, dosed, pressures, m, *freeSpace, *source, GetNonidealityFactor(), correction);
    } else {
        CGasCompressibilityBase* compressibility = GetCompressibilitySource();
        // Stays 0 unless the compressibility data carry flag 1 and an adsorptive is attached; only
        // then is the density conversion factor at the analysis temperature scaled by the standard
        // volume.
        double v = 0;
        if (m_compressibility->flag == 1 && m_adsorptive)
            v = m_adsorptive->GetDensityConversionFactor(source->GetAnalysisTemperature(), compressibility) *
                kStandardVolume;
        CalcAdsorbedGasTable(adsorbed, dosed, pressures, m, *freeSpace, *source, *compressibility, v);
    }
}

// Smooths the pairs of corrected pressure and quantity adsorbed, as many as the shorter array
// holds. The pressures are replaced only on success; after a failure the caller still has the
// unsmoothed ones.
int CGasAdsCollectedData::SmoothCorrectedPressures(DoubleArray& corrected, const DoubleArray& adsorbed) const
{
    PointTable points;
    const uint32_t n = std::min(corrected.GetCount(), adsorbed.GetCount());
    for (uint32_t i = 0; i < n; ++i)
        points.Append(CMMPoint(corrected[i], adsorbed[i]));
    CIsothermSmooth smooth;
    if (!smooth.Smooth(GetPoValue(), points))
        return SmoothingFailed;
    corrected.Resize(points.GetCount());
    for (uint16_t i = 0; i < points.GetCount(); ++i)
        corrected[i] = points[i].x;
    return RecomputeDone;
}

// An empty text means the spectra can be used: one row per point and one column per mass. With 12
// points and 11 rows the text about the rows is returned, and the columns are not looked at.
CStr CGasAdsCollectedData::CheckSpectra() const
{
    const uint32_t masses = m_spectraX.GetCount(), rows = m_spectra.GetRows(), columns = m_spectra.GetColumns();
    if (masses == 0 || rows == 0 || columns == 0)
        return CStr(kTextNoSpectra);
    if (rows != GetPointCount())
        return CStr(wformat(CStr(kTextSpectraRows)) % rows % GetPointCount());
    if (columns != masses)
        return CStr(wformat(CStr(kTextSpectraColumns)) % columns % masses);
    return CStr();
}

// Finds, for each point, the non-negative component weights whose combined spectrum best fits the
// reading, then stores them as percentages. CheckSpectra must pass first, since the loops index
// the masses by spectra column and the table rows by spectra row.
void CGasAdsCollectedData::DecomposeSpectra()
{
    CPressureTable& table = m_pressTable.GetTable();
    if (m_adsorptive)
        table.SyncMassSpecChannels(m_adsorptive->GetMassSpecList());
    if (!CheckSpectra().IsEmpty())
        return;
    const CMassSpecList& channels = table.MassSpecChannels();
    int c = channels.GetCount();
    if (c > MaxComponents) {
        // A point holds five components; the further ones are left out.
        CUserMessage().Log(CStr(wformat(u"The channel list holds %d components; the first %d are decomposed.") % c %
                                MaxComponents));
        c = MaxComponents;
    }
    if (c == 0)
        return;
    const uint32_t k = m_spectra.GetColumns();
    // One row per mass and one column per component. It depends only on the channel list and the
    // masses, so it is built once and serves every reading.
    DoubleMatrix m(k, uint32_t(c));
    for (uint32_t j = 0; j < k; ++j)
        for (int i = 0; i < c; ++i)
            m.At(j, uint32_t(i)) = channels.GetAt(i).GetFraction(m_spectraX[j]);
    for (uint32_t f = 0; f < m_spectra.GetRows(); ++f) {
        const DoubleArray& reading = m_spectra[f];
        CNumNNLS nnls(m, reading);
        nnls.Run();
        DoubleArray w = nnls.GetSolution();
        w.Resize(uint32_t(c));
        double deviation = 0;
        for (uint32_t j = 0; j < k; ++j) {
            // A channel that read 0 has no relative deviation: it is left out.
            if (reading[j] == 0)
                continue;
            double fit = 0;
            for (int i = 0; i < c; ++i)
                fit += m.At(j, uint32_t(i)) * w[uint32_t(i)];
            // Squared misfit relative to the reading: a fit of 9 against a reading of 10 adds 1 /
            // 10 = 0.1.
            deviation += (fit - reading[j]) * (fit - reading[j]) / reading[j];
        }
        double sum = 0;
        for (int i = 0; i < c; ++i)
            sum += w[uint32_t(i)];
        CPressureData* row = table.RowAt(uint16_t(f));
        if (!row)
            break;
        // Weights 0.2 and 0.6 are stored as 25 and 75. When all weights are 0 they are stored as
        // they are, which avoids a division by zero.
        for (int i = 0; i < c; ++i)
            row->m_values[5 + i] = sum != 0 ? w[uint32_t(i)] * 100.0 / sum : w[uint32_t(i)];
        row->m_spare = deviation;
    }
}

// Works in the opposite direction to ComputeQuantities: from the quantity adsorbed (column 4) and
// corrected pressure (column 3) back to the dose, which overwrites column 2. The table is the
// caller's, but Po, temperature and free space are this object's. Without either source the table
// is unchanged.
void CGasAdsCollectedData::RebuildDosedQuantities(CPressureTable& table, double mass)
{
    const auto source = m_poAndT.MakePoSource();
    const auto freeSpace = MakeFreeSpace();
    if (!source || !freeSpace)
        return;
    const uint16_t n = table.GetCount();
    DoubleArray adsorbed, pressures, dosed;
    adsorbed.Resize(n);
    pressures.Resize(n);
    for (uint16_t i = 0; i < n; ++i) {
        adsorbed[i] = table.GetAt(i).m_values[4];
        pressures[i] = table.GetAt(i).m_values[3];
    }
    CalcDosedSplit(dosed, adsorbed, pressures, mass, *freeSpace, *source, GetNonidealityFactor(),
                   NGasAdsProfile::EffectiveNonidealityCorrection(m_nonidealityCorrection));
    for (uint16_t i = 0; i < n && i < dosed.GetCount(); ++i)
        table.RowAt(i)->m_values[2] = dosed[i];
}

void CGasAdsCollectedData::FixUpBeforeVersion5()
{
    CPressureTable& table = m_pressTable.GetTable();
    if (table.GetBaseFlag() == 0 && !table.RelativeAvailable())
        return;
    const auto source = m_poAndT.MakePoSource();
    const auto freeSpace = MakeFreeSpace();
    if (!source || !freeSpace)
        return;
    DoubleArray pressures, dosed, adsorbed;
    std::vector<uint32_t> times;
    ReadTimesAndValues(pressures, dosed, times, 3);
    const double m = SampleMass();
    const double b = GetNonidealityFactor();
    CalcAdsorbedSplit(adsorbed, dosed, pressures, m, *freeSpace, *source, b, 0.0);
    const double cold = freeSpace->GetColdValue(true);
    for (uint16_t i = 0; i < table.GetCount() && i < adsorbed.GetCount(); ++i) {
        const double p = pressures[i];
        // Multiplying by the mass gives the amount for the whole sample, to which the gas in the
        // cold free space is added. With 2 adsorbed, mass 0.5, cold value 30, pressure 380 and b =
        // 0 this is 1 + 30 * 380 / 760 = 16.
        table.RowAt(i)->m_values[4] = adsorbed[i] * m + cold * p * (1 + p * b) / 760.0;
    }
}

// Adds the ambient free-space gas to each dose in place, so it must run once per table: a second
// call would add the same amount again.
void CGasAdsCollectedData::FixUpBeforeVersion7()
{
    const auto source = m_poAndT.MakePoSource();
    if (!source)
        return;
    const double m = m_info ? m_info->GetSampleMass().mass.GetValue() : 1.0;
    const double rho = m_info ? m_info->GetSampleMass().density.GetValue() : 1.0;
    // The free space is requested as FromBlank whatever type the record holds.
    const auto freeSpace = m_freeSpace.MakeFreeSpaceSource(
        CGasCollFreespace::FromBlank, m, rho, NGasAdsProfile::EffectiveFreeSpaceFactor(m_freeSpaceFactor), *source);
    if (!freeSpace)
        return;
    const double b = m_adsorptive ? m_adsorptive->GetNonIdealityFactor() : 0.0;
    const double ambient = freeSpace->GetValue(true);
    CPressureTable& table = m_pressTable.GetTable();
    for (uint16_t i = 0; i < table.GetCount(); ++i) {
        CPressureData* row = table.RowAt(i);
        const double p = row->m_values[3];
        // With an ambient value of 20, pressure 760 and b = 0 the dose grows by 20 * 759 / 760,
        // about 19.97.
        row->m_values[2] += ambient * p * (1 + p * b) / 760.0 * kAmbientShare;
    }
}

// Recomputes first, so that the points copied into the record carry current values. The record is
// filled even when the returned code reports a problem.
int CGasAdsCollectedData::FillIsotherm(GAD& record)
{
    record.Reset();
    const int code = Recompute(m_reportOptions && m_reportOptions->GetUseThermTransCorrection());
    record.adsorptionPoints = m_pressTable.GetAdsorptionPoints();
    record.analysisTemperature = GetTemperature();
    if (m_adsorptive) {
        record.adsorptiveName = m_adsorptive->GetAdsorptiveName();
        record.liquidMolarVolumeRatio =
            m_adsorptive->GetDensityConversionFactor(record.analysisTemperature, GetCompressibilitySource());
        record.crossSectionalArea = m_adsorptive->GetCrossSectionalArea();
        record.hardSphereDiameter = m_adsorptive->GetHardSphereDiameter();
    } else {
        record.adsorptiveName.Empty();
    }
    record.instrumentTypeLetter = GetInstrumentTypeLetter();
    record.AssignPoints(m_pressTable.GetTable());
    const size_t n = record.KeptPoints().GetCount();
    size_t u = n;
    const size_t a = record.adsorptionPoints;
    if (a < n) {
        std::vector<double> relative(n);
        for (size_t i = 0; i < n; ++i)
            relative[i] = record.KeptPoints().GetAt(uint16_t(i)).m_values[1];
        size_t peak = 0, trough = 0;
        FindPeakAndTrough(relative, 0, true, peak, trough);
        // The points are cut only if adsorption ends exactly at the peak and a trough follows.
        // With 20 points, 10 of them adsorption, a peak at index 9 and a trough at 15, u becomes
        // 16 and the last four points belong to later cycles.
        if (a == peak + 1 && peak < trough)
            u = trough + 1;
    }
    // In that example the count is 16 - 10 = 6, or 7 when havePoOverSample is off.
    record.desorptionPoints = uint16_t(int(u) - int(a) + (m_poAndT.havePoOverSample ? 0 : 1));
    if (u < n) {
        // The cycles are split while all the points are still present; the trimming below would
        // take the later ones away.
        record.SplitCycles(record.KeptPoints());
        for (int removed = 0; removed < 100001 && record.KeptPoints().GetCount() > u; ++removed)
            record.KeptPoints().RemoveAt(uint16_t(record.KeptPoints().GetCount() - 1));
    }
    return code;
}
