/*
 * Turns dosed gas, free spaces and pressures into adsorbed amounts. The FreeSpaceGas functions
 * compute the gas that stays unadsorbed at a pressure; their Uptake partners subtract it from the
 * dose, and the Dosed functions add it back. The two-zone and split forms first divide the cold
 * free space into a warm and a cold part with ColdPart.
 */
#include "numeric/GasAmount.h"

#include <cmath>

#include "numeric/CGasCompressibilityBase.h"

using NGasAmount::MolarVolume;
using NGasAmount::StandardPressure;
using NGasAmount::StandardTemperature;

namespace {

double Z(CGasCompressibilityBase& record, double p, double t)
{
    // A NaN fails the comparison too and becomes 1, so the result is always positive and can be
    // divided by.
    double z = record.GetCompressibilityNearSaturation(p, t);
    return z > 0 ? z : 1.0;
}

// The cold part of a two-zone free space from its warm and cold values.
double ColdPart(double warm, double cold, double ta, double tw)
{
    // Equal temperatures would make the divisor below zero.
    if (std::fabs(ta - tw) < 1e-6)
        return cold;
    // Solves warm = (cold - s) + s * ta / tw. With warm 20, cold 50, ta 77 and tw 308 this is 30 /
    // 0.75 = 40, leaving 10 for the warm zone. The result is then held between 0 and cold.
    double s = (cold - warm) / (1 - ta / tw);
    double c = s <= cold ? s : cold;
    return c < 0 ? 0 : c;
}

} // namespace

double UptakeIdeal(double dosed, double cold, double p) { return dosed - (p / StandardPressure) * cold; }

double UptakeNonIdeal(double dosed, double cold, double p, double alpha)
{
    return dosed - (1 + alpha * p) * cold * p / StandardPressure;
}

double DosedNonIdeal(double uptake, double cold, double p, double alpha)
{
    // Inverse of UptakeNonIdeal for the same cold, p and alpha, apart from rounding.
    return uptake + (1 + alpha * p) * cold * p / StandardPressure;
}

double GasAmountAtStp(double p, double volume, double t, CGasCompressibilityBase& record)
{
    return p * volume / (Z(record, p, t) * t) * StandardTemperature / StandardPressure;
}

double ExpansionVolume(double volume, double pa, double pb, double t)
{
    if (std::fabs(pb) < 1e-9 || std::fabs(t) < 1e-9)
        return 0;
    // The gas that left is divided by the final pressure, giving a volume per standard pressure:
    // 300 to 100 mmHg with volume 10 at 273.15 K gives 20.
    return (pa / pb - 1) * volume * StandardTemperature / t;
}

double FreeSpaceGasCorrected(const SVolumePressureCorrection& correction, double cold, double p, double ta, double tm,
                             CGasCompressibilityBase& record)
{
    const double x = correction.volumeChange, y = correction.pressureLimit, z = correction.baseVolume;
    // f climbs from z - x at zero pressure to z at y along a cubic: z 30, x 8, y 400 and p 200
    // give 30 - 8 * 0.125 = 29. With y at 0 no branch divides by it.
    double f;
    if (p <= 0)
        f = z - x;
    else if (p < y)
        f = z - x * std::pow((y - p) / y, 3);
    else
        f = z;
    // The same curve taken at 760 mmHg; cold - h is the remaining volume, which stays fixed while
    // f follows p.
    double h = y > StandardPressure ? z - x * std::pow((y - StandardPressure) / y, 3) : z;
    return (cold - h) * p / (Z(record, p, ta) * ta) * StandardTemperature / StandardPressure +
           f * p / (Z(record, p, tm) * tm) * StandardTemperature / StandardPressure;
}

double UptakeCorrected(double dosed, const SVolumePressureCorrection& correction, double cold, double p, double ta,
                       double tm, CGasCompressibilityBase& record)
{
    return dosed - FreeSpaceGasCorrected(correction, cold, p, ta, tm, record);
}

double FreeSpaceGasTwoZone(double warm, double cold, double p, double tw, double tc, CGasCompressibilityBase& record)
{
    // ColdPart takes the cold temperature first, the reverse of this function's order.
    const double c = ColdPart(warm, cold, tc, tw);
    const double w = cold - c;
    return (w / Z(record, p, tw) + c / Z(record, p, tc)) * (p / StandardTemperature) * StandardTemperature /
           StandardPressure;
}

double UptakeTwoZone(double dosed, double warm, double cold, double p, double tw, double tc,
                     CGasCompressibilityBase& record, double vm)
{
    double u = dosed - FreeSpaceGasTwoZone(warm, cold, p, tw, tc, record);
    // Asks the record directly instead of through Z, so that a value of 0 or less skips the
    // correction rather than counting as 1. The divisor is 1 minus the gas density times vm: p
    // 760, tc 273.15, z 1 and vm 224.14 give u / 0.99.
    double z = record.GetCompressibilityNearSaturation(p, tc);
    if (z > 0 && tc > 0)
        return u / (1 - p * vm * StandardTemperature / (z * MolarVolume * tc * StandardPressure));
    return u;
}

double FreeSpaceGasSplit(double warm, double cold, double p, double ta, double alpha, double beta, double phi)
{
    const double c = ColdPart(warm, cold, ta, 298.0);
    // Above 170 K the sum reduces to cold + c * p * alpha.
    if (ta > 170.0) {
        beta = 0;
        phi = 0;
    }
    return ((cold - c * phi) + c * p * alpha * (1 - beta)) * (p / StandardTemperature) * StandardTemperature /
           StandardPressure;
}

double UptakeSplit(double dosed, double warm, double cold, double p, double ta, double alpha, double beta, double phi)
{
    return dosed - FreeSpaceGasSplit(warm, cold, p, ta, alpha, beta, phi);
}

double DosedSplit(double uptake, double warm, double cold, double p, double ta, double alpha, double beta, double phi)
{
    return uptake + FreeSpaceGasSplit(warm, cold, p, ta, alpha, beta, phi);
}

double ThermalTranspiration(double p, double d, double sigma, double tc, double tw, double* ratio)
{
    double r = 1;
    if (p > 0 && tc > 0 && tw > 0) {
        const double x = sigma * sigma * (p * d) * 1000 / (0.5 * (tc + tw) * 2.33);
        // As x nears 0 the ratio tends to sqrt(tc / tw), 0.5 for 77 K and 308 K; as x grows it
        // tends to 1.
        r = 1 - (1 - std::sqrt(tc / tw)) / ((1 + 2.5 * x) / (1 + 2 * x) + 0.033 * x * x + 0.245 * x);
    }
    if (ratio)
        *ratio = r;
    return r * p;
}
