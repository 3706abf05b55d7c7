#pragma once
// The per-point gas-amount formulas of data reduction. P in mmHg, T in K,
// volumes and free spaces in cm3 STP per 760 mmHg, amounts in cm3 STP.
// Wherever Z comes from a gas property record it is the record's
// GetCompressibilityNearSaturation, taken as 1 when it is 0 or less.

class CGasCompressibilityBase;

namespace NGasAmount {
// 273.15 as a single-precision constant: 273.1499938964844 when widened.
constexpr double StandardTemperature = static_cast<double>(273.15f);
constexpr double StandardPressure = 760.0;
constexpr double MolarVolume = 22414.0;
} // namespace NGasAmount

// A pressure-dependent volume change of the cold zone: {volume change x,
// pressure limit y, base volume z}.
struct SVolumePressureCorrection {
    double volumeChange = 0;
    double pressureLimit = 0;
    double baseVolume = 0;

    void SetCorrection(double x, double y)
    {
        volumeChange = x;
        pressureLimit = y;
    }
    void GetCorrection(double* x, double* y) const
    {
        *x = volumeChange;
        *y = pressureLimit;
    }
};

double UptakeIdeal(double dosed, double cold, double p);
double UptakeNonIdeal(double dosed, double cold, double p, double alpha);
double DosedNonIdeal(double uptake, double cold, double p, double alpha);
double GasAmountAtStp(double p, double volume, double t, CGasCompressibilityBase& record);
double ExpansionVolume(double volume, double pa, double pb, double t);
double FreeSpaceGasCorrected(const SVolumePressureCorrection& correction, double cold, double p, double ta, double tm,
                             CGasCompressibilityBase& record);
double UptakeCorrected(double dosed, const SVolumePressureCorrection& correction, double cold, double p, double ta,
                       double tm, CGasCompressibilityBase& record);
double FreeSpaceGasTwoZone(double warm, double cold, double p, double tw, double tc, CGasCompressibilityBase& record);
double UptakeTwoZone(double dosed, double warm, double cold, double p, double tw, double tc,
                     CGasCompressibilityBase& record, double vm);
double FreeSpaceGasSplit(double warm, double cold, double p, double ta, double alpha, double beta, double phi);
double UptakeSplit(double dosed, double warm, double cold, double p, double ta, double alpha, double beta, double phi);
double DosedSplit(double uptake, double warm, double cold, double p, double ta, double alpha, double beta, double phi);
// The pressure corrected for thermal transpiration between the cold (tc) and
// the warm (tw) zone; ratio (optional) gets corrected / uncorrected.
double ThermalTranspiration(double p, double d, double sigma, double tc, double tw, double* ratio = nullptr);
