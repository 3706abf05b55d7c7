#pragma once
// Free-space sources of a reduction (a warm value at the ambient temperature,
// a cold value at the analysis temperature, a free-space factor and an added
// volume) and the per-point loops that turn one isotherm's dosed amounts and
// pressures into amounts adsorbed per gram, or back.

#include <memory>
#include <vector>

#include "numeric/GasAmount.h"
#include "numeric/TNumArray.h"

class CGasCompressibilityBase;
class CTemperatureInfo;

class CFreeSpace {
public:
    CFreeSpace() = default;
    CFreeSpace(double warm, double cold, double factor, double addedVolume)
        : m_warm(warm), m_cold(cold), m_factor(factor), m_added(addedVolume)
    {
    }
    virtual ~CFreeSpace() = default;

    double GetValue(bool includeAddedVolume) const { return m_warm + (includeAddedVolume ? m_added : 0); }
    double GetColdValue(bool includeAddedVolume) const { return m_cold + (includeAddedVolume ? m_added : 0); }
    double GetFactor() const { return m_factor; }
    double GetAddedVolume() const { return m_added; }

protected:
    double m_warm = 0;
    double m_cold = 0;
    double m_factor = 0;
    double m_added = 0;
};

class CEnteredFreeSpace : public CFreeSpace {
public:
    using CFreeSpace::CFreeSpace;
};

class CMeasuredFreeSpace : public CFreeSpace {
public:
    using CFreeSpace::CFreeSpace;
};

class CCalculatedFreeSpace : public CFreeSpace {
public:
    // Blank tube volumes less the sample's volume (mass / density, none when
    // the density is not positive) at each zone's temperature.
    CCalculatedFreeSpace(const CTemperatureInfo& temperatures, double warmBlank, double coldBlank, double mass,
                         double density, double factor, double addedVolume);
};

// One temperature record per point.
using TemperatureList = std::vector<std::unique_ptr<CTemperatureInfo>>;

void CalcAdsorbedIdeal(DoubleArray& out, const DoubleArray& dosed, const DoubleArray& pressure, double mass,
                       const CFreeSpace& freeSpace);
int CalcAdsorbedNonIdeal(DoubleArray& out, const DoubleArray& dosed, const DoubleArray& pressure, double mass,
                         const CFreeSpace& freeSpace, double alpha);
void CalcDosedNonIdeal(DoubleArray& out, const DoubleArray& adsorbed, const DoubleArray& pressure, double mass,
                       const CFreeSpace& freeSpace, double alpha);
void CalcAdsorbedWithCompressibility(DoubleArray& out, const DoubleArray& dosed, const DoubleArray& pressure,
                                     double mass, const CFreeSpace& freeSpace, const TemperatureList& temperatures,
                                     CGasCompressibilityBase& record);
void CalcAdsorbedColdOnly(DoubleArray& out, const DoubleArray& dosed, const DoubleArray& pressure, double mass,
                          const CFreeSpace& freeSpace, const TemperatureList& temperatures,
                          const SVolumePressureCorrection& correction, CGasCompressibilityBase& record);
int CalcAdsorbedGasTable(DoubleArray& out, const DoubleArray& dosed, const DoubleArray& pressure, double mass,
                         const CFreeSpace& freeSpace, const CTemperatureInfo& temperatures,
                         CGasCompressibilityBase& record, double vm);
int CalcAdsorbedSplit(DoubleArray& out, const DoubleArray& dosed, const DoubleArray& pressure, double mass,
                      const CFreeSpace& freeSpace, const CTemperatureInfo& temperatures, double alpha, double beta);
void CalcDosedSplit(DoubleArray& out, const DoubleArray& adsorbed, const DoubleArray& pressure, double mass,
                    const CFreeSpace& freeSpace, const CTemperatureInfo& temperatures, double alpha, double beta);
// Takes the list over and destroys it at the end.
void CorrectThermalTranspiration(DoubleArray& out, const DoubleArray& pressure, double d, double sigma,
                                 TemperatureList temperatures);
// Corrects points until the ratio of corrected to raw pressure reaches the
// threshold; that point and every later one keep the raw pressure.
void CorrectThermalTranspirationToThreshold(DoubleArray& out, const DoubleArray& pressure, double d, double sigma,
                                            const CTemperatureInfo& temperatures, double threshold);
