/*
 * Runs the uptake formulas over a whole isotherm and derives the free space of a tube from its
 * blank values and the sample in it. The uptake loops share one path: count the usable points,
 * size the output, read the free-space values once, then pass point after point to a formula that
 * works on the whole sample. The forward functions divide that result by the sample mass, and the
 * two reverse ones multiply by the mass before the formula. The thermal transpiration functions
 * stand apart: they change pressures, so a caller that wants corrected pressures in the uptake
 * must run them first.
 */
#include "numeric/CFreeSpace.h"

#include <algorithm>

#include "numeric/CGasCompressibilityBase.h"
#include "numeric/CPoAndT.h"

using NGasAmount::StandardTemperature;

CCalculatedFreeSpace::CCalculatedFreeSpace(const CTemperatureInfo& temperatures, double warmBlank, double coldBlank,
                                           double mass, double density, double factor, double addedVolume)
{
    // The solid displaces gas, and a given volume holds more gas the colder it is. With mass 0.5
    // and density 2, v is 0.25; at an analysis temperature of half StandardTemperature that takes
    // 0.25 * 2 = 0.5 off the cold blank. Both temperatures are divisors and must not be 0.
    const double v = density > 0 ? mass / density : 0;
    m_warm = warmBlank - v * StandardTemperature / temperatures.GetAmbientTemperature();
    m_cold = coldBlank - v * StandardTemperature / temperatures.GetAnalysisTemperature();
    m_factor = factor;
    m_added = addedVolume;
}

namespace {

// The loops run over the points that every input array holds.
uint32_t Points(const DoubleArray& a, const DoubleArray& b) { return std::min(a.GetCount(), b.GetCount()); }
uint32_t Points(const DoubleArray& a, const DoubleArray& b, size_t c)
{
    // The minimum cannot exceed the 32-bit count of the two arrays, so the narrowing loses
    // nothing.
    return static_cast<uint32_t>(std::min<size_t>(Points(a, b), c));
}

} // namespace

void CalcAdsorbedIdeal(DoubleArray& out, const DoubleArray& dosed, const DoubleArray& pressure, double mass,
                       const CFreeSpace& freeSpace)
{
    const uint32_t n = Points(dosed, pressure);
    out.Resize(n);
    // The argument true puts the added volume into the cold value, so a caller must not add it a
    // second time. The mass is a divisor below and must not be 0.
    const double cold = freeSpace.GetColdValue(true);
    for (uint32_t i = 0; i < n; ++i)
        out[i] = UptakeIdeal(dosed[i], cold, pressure[i]) / mass;
}

int CalcAdsorbedNonIdeal(DoubleArray& out, const DoubleArray& dosed, const DoubleArray& pressure, double mass,
                         const CFreeSpace& freeSpace, double alpha)
{
    const uint32_t n = Points(dosed, pressure);
    out.Resize(n);
    const double cold = freeSpace.GetColdValue(true);
    for (uint32_t i = 0; i < n; ++i)
        out[i] = UptakeNonIdeal(dosed[i], cold, pressure[i], alpha) / mass;
    // The count tells the caller how many points were computed when the two inputs differ in
    // length.
    return static_cast<int>(n);
}

// The reverse of CalcAdsorbedNonIdeal. The formula wants the amount on the whole sample: 20 per
// gram on 0.5 g goes in as 10, and the dosed amount that comes out is not divided by the mass.
void CalcDosedNonIdeal(DoubleArray& out, const DoubleArray& adsorbed, const DoubleArray& pressure, double mass,
                       const CFreeSpace& freeSpace, double alpha)
{
    const uint32_t n = Points(adsorbed, pressure);
    out.Resize(n);
    const double cold = freeSpace.GetColdValue(true);
    for (uint32_t i = 0; i < n; ++i)
        out[i] = DosedNonIdeal(adsorbed[i] * mass, cold, pressure[i], alpha);
}

void CalcAdsorbedWithCompressibility(DoubleArray& out, const DoubleArray& dosed, const DoubleArray& pressure,
                                     double mass, const CFreeSpace& freeSpace, const TemperatureList& temperatures,
                                     CGasCompressibilityBase& record)
{
    const uint32_t n = Points(dosed, pressure, temperatures.size());
    out.Resize(n);
    const double warm = freeSpace.GetValue(true), cold = freeSpace.GetColdValue(true);
    for (uint32_t i = 0; i < n; ++i) {
        // The list holds pointers that are followed without a test, so the entries of the first n
        // points must not be null.
        const double ta = temperatures[i]->GetAnalysisTemperature();
        const double tm = temperatures[i]->GetAmbientTemperature();
        // The warm zone stays at ambient temperature while the gas record has a value there, and
        // otherwise falls back to the analysis temperature. The choice is made afresh for each
        // point, unlike in CalcAdsorbedGasTable.
        const double tw = record.GetCompressibilityNearSaturation(pressure[i], tm) > 0 ? tm : ta;
        out[i] = UptakeTwoZone(dosed[i], warm, cold, pressure[i], tw, ta, record, 0) / mass;
    }
}

void CalcAdsorbedColdOnly(DoubleArray& out, const DoubleArray& dosed, const DoubleArray& pressure, double mass,
                          const CFreeSpace& freeSpace, const TemperatureList& temperatures,
                          const SVolumePressureCorrection& correction, CGasCompressibilityBase& record)
{
    const uint32_t n = Points(dosed, pressure, temperatures.size());
    out.Resize(n);
    // The warm free space is not read here; the ambient temperature and the correction go to the
    // formula instead.
    const double cold = freeSpace.GetColdValue(true);
    for (uint32_t i = 0; i < n; ++i) {
        const double ta = temperatures[i]->GetAnalysisTemperature();
        const double tm = temperatures[i]->GetAmbientTemperature();
        out[i] = UptakeCorrected(dosed[i], correction, cold, pressure[i], ta, tm, record) / mass;
    }
}

int CalcAdsorbedGasTable(DoubleArray& out, const DoubleArray& dosed, const DoubleArray& pressure, double mass,
                         const CFreeSpace& freeSpace, const CTemperatureInfo& temperatures,
                         CGasCompressibilityBase& record, double vm)
{
    const uint32_t n = Points(dosed, pressure);
    out.Resize(n);
    const double warm = freeSpace.GetValue(true), cold = freeSpace.GetColdValue(true);
    const double ta = temperatures.GetAnalysisTemperature();
    const double tm = temperatures.GetAmbientTemperature();
    bool warmAtAnalysis = false;
    for (uint32_t i = 0; i < n; ++i) {
        // Once a point has no gas value at ambient temperature, that point and the later ones use
        // the analysis temperature, and the lookup is not repeated. Lookups of 0.98, -1 and 0.97
        // would give tm, ta, ta here, but tm, ta, tm in CalcAdsorbedWithCompressibility. Order of
        // the points therefore matters.
        if (!warmAtAnalysis && !(record.GetCompressibilityNearSaturation(pressure[i], tm) > 0))
            warmAtAnalysis = true;
        const double tw = warmAtAnalysis ? ta : tm;
        out[i] = UptakeTwoZone(dosed[i], warm, cold, pressure[i], tw, ta, record, vm) / mass;
    }
    return static_cast<int>(n);
}

int CalcAdsorbedSplit(DoubleArray& out, const DoubleArray& dosed, const DoubleArray& pressure, double mass,
                      const CFreeSpace& freeSpace, const CTemperatureInfo& temperatures, double alpha, double beta)
{
    const uint32_t n = Points(dosed, pressure);
    out.Resize(n);
    const double warm = freeSpace.GetValue(true), cold = freeSpace.GetColdValue(true);
    const double ta = temperatures.GetAnalysisTemperature(), phi = freeSpace.GetFactor();
    for (uint32_t i = 0; i < n; ++i)
        out[i] = UptakeSplit(dosed[i], warm, cold, pressure[i], ta, alpha, beta, phi) / mass;
    return static_cast<int>(n);
}

void CalcDosedSplit(DoubleArray& out, const DoubleArray& adsorbed, const DoubleArray& pressure, double mass,
                    const CFreeSpace& freeSpace, const CTemperatureInfo& temperatures, double alpha, double beta)
{
    const uint32_t n = Points(adsorbed, pressure);
    out.Resize(n);
    const double warm = freeSpace.GetValue(true), cold = freeSpace.GetColdValue(true);
    const double ta = temperatures.GetAnalysisTemperature(), phi = freeSpace.GetFactor();
    // As in CalcDosedNonIdeal, the amount per gram becomes the sample's total before the formula.
    for (uint32_t i = 0; i < n; ++i)
        out[i] = DosedSplit(adsorbed[i] * mass, warm, cold, pressure[i], ta, alpha, beta, phi);
}

void CorrectThermalTranspiration(DoubleArray& out, const DoubleArray& pressure, double d, double sigma,
                                 TemperatureList temperatures)
{
    const uint32_t n = static_cast<uint32_t>(std::min<size_t>(pressure.GetCount(), temperatures.size()));
    out.Resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        const double ta = temperatures[i]->GetAnalysisTemperature();
        double tm = temperatures[i]->GetAmbientTemperature();
        // A missing ambient temperature is replaced by 298 K, but a missing analysis temperature
        // is not: such a point keeps its raw pressure.
        if (!(tm > 0))
            tm = 298;
        out[i] = (pressure[i] > 0 && ta > 0 && tm > 0) ? ThermalTranspiration(pressure[i], d, sigma, ta, tm)
                                                        : pressure[i];
    }
    temperatures.clear();
}

void CorrectThermalTranspirationToThreshold(DoubleArray& out, const DoubleArray& pressure, double d, double sigma,
                                            const CTemperatureInfo& temperatures, double threshold)
{
    const uint32_t n = pressure.GetCount();
    out.Resize(n);
    double ratio = 0;
    const double ta = temperatures.GetAnalysisTemperature(), tm = temperatures.GetAmbientTemperature();
    uint32_t i = 0;
    for (; i < n && ratio < threshold; ++i) {
        // A point without a correction (a pressure of 0 or less) keeps its
        // value and does not end the corrections of the points after it.
        double pointRatio = 1;
        out[i] = ThermalTranspiration(pressure[i], d, sigma, ta, tm, &pointRatio);
        if (pressure[i] > 0)
            ratio = pointRatio;
    }
    // The loop has stepped past the point that reached the threshold, so that point is i - 1. With
    // a threshold of 0.99 and ratios 0.95, 0.98 and 0.995, i ends at 3 and the raw pressures
    // return from index 2 on. A threshold of 0 or less never enters the loop, and all points stay
    // raw.
    const uint32_t j = i == 0 ? 0 : i - 1;
    if (ratio >= threshold)
        for (uint32_t k = j; k < n; ++k)
            out[k] = pressure[k];
}
