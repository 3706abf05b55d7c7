/*
 * Defines the formatters of the gas-adsorption sample, degas and evacuation quantities, and the
 * offset taken from a port volume. A getter builds its formatter at the first call and hands the
 * same object to later callers, so the quantity classes of the header share range, default,
 * formats and units. The offset is plain arithmetic: a port volume of 5 gives 5 - 2.77 = 2.23, one
 * of 2 gives -0.77, and 0 or less gives 0.
 */
#include "gasads/conditions/GasAdsQuantities.h"

namespace {
SNumberFormat GaqFixed(int32_t width, int32_t precision) { return SNumberFormat::Fixed(width, precision); }

// Starts from the fixed format and changes its mode. The vacuum level needs this: its range goes
// down to 0.0000001, which two fixed decimals would show as 0.00.
SNumberFormat GaqScientific(int32_t width, int32_t precision)
{
    SNumberFormat f = SNumberFormat::Fixed(width, precision);
    f.mode = 1;
    return f;
}

// Built on first use, so that a static initialiser elsewhere may read it.
#define PALISOR_GASADS_FORMATTER(Getter, Type, Min, Max, Default, FormatA, FormatB, Units)                    \
    TFormatter<Type>& Getter()                                                                                 \
    {                                                                                                          \
        static TFormatter<Type> formatter(static_cast<Type>(Min), static_cast<Type>(Max),                      \
                                          static_cast<Type>(Default), FormatA, FormatB, Units);                \
        return formatter;                                                                                      \
    }

// For quantities with a single unit type. Pore length takes two types and therefore calls
// MakeUnitsListOfTwo itself.
#define GAQ_ONE(T) CUnitsList(T::Instance())
} // namespace

// The expansions stand outside the unnamed namespace because the header declares the getters for
// other translation units. The casts in the macro let the same integer literals serve double and
// unsigned short: 5, 20 and 10 are used for both kinds of ramp rate.
PALISOR_GASADS_FORMATTER(GetNonIdealityFormatter, double, -1, 1, 0.000062, GaqFixed(10, 7), GaqFixed(0, 7), CUnitsList())
PALISOR_GASADS_FORMATTER(GetPortVolumeFormatter, double, 0, 9.9999, 0, GaqFixed(6, 4), GaqFixed(0, 4),
                         GAQ_ONE(freeSpaceVolume_T))
PALISOR_GASADS_FORMATTER(GetSampleTubeVolumeFormatter, double, 0, 9999, 1.0, GaqFixed(9, 4), GaqFixed(0, 4),
                         GAQ_ONE(freeSpaceVolume_T))
PALISOR_GASADS_FORMATTER(GetGasAdsTemperatureFormatter, double, 10, 50, 25, GaqFixed(5, 2), GaqFixed(0, 2), GAQ_ONE(AbsTemp_T))
PALISOR_GASADS_FORMATTER(GetPrepRampRateFormatter, double, 0.1, 20, 10, GaqFixed(4, 1), GaqFixed(0, 1), GAQ_ONE(AbsTempRate_T))
PALISOR_GASADS_FORMATTER(GetSPRampRateFormatter, double, 5, 20, 10, GaqFixed(2, 0), GaqFixed(2, 0), GAQ_ONE(AbsTempRate_T))
PALISOR_GASADS_FORMATTER(GetQDEvacRateFormatter, double, 1, 50, 5, GaqFixed(4, 1), GaqFixed(0, 1), GAQ_ONE(GasPressureRate_T))
PALISOR_GASADS_FORMATTER(GetQDEvacTimeFormatter, double, 0, 99999, 10, GaqFixed(5, 0), GaqFixed(0, 0), GAQ_ONE(Time_Minutes_T))
PALISOR_GASADS_FORMATTER(GetQDTempTargetFormatter, double, 20, 450, 30, GaqFixed(3, 0), GaqFixed(0, 0),
                         GAQ_ONE(AbsTempInternalC_T))
PALISOR_GASADS_FORMATTER(GetQDUnresEvacFormatter, double, 0.5, 30, 5, GaqFixed(4, 1), GaqFixed(0, 1), GAQ_ONE(GasPressure_T))
PALISOR_GASADS_FORMATTER(GetQDVacSetFormatter, double, 1, 500, 10, GaqFixed(3, 0), GaqFixed(0, 0), GAQ_ONE(GasVacLevel_T))
PALISOR_GASADS_FORMATTER(GetQDHoldPressFormatter, double, 1, 1000, 100, GaqFixed(4, 0), GaqFixed(0, 0), GAQ_ONE(GasPressure_T))
PALISOR_GASADS_FORMATTER(GetSoakTempFormatter, double, 20, 450, 30, GaqFixed(3, 0), GaqFixed(3, 0), GAQ_ONE(AbsTempInternalC_T))
PALISOR_GASADS_FORMATTER(GetVacLevelStdFormatter, double, 0.0000001, 1000, 0.01, GaqScientific(9, 2), GaqScientific(0, 0),
                         GAQ_ONE(GasPressure_T))
PALISOR_GASADS_FORMATTER(GetPoreLengthFormatter, double, 1, 99999.999, 1, GaqFixed(9, 3), GaqFixed(0, 3),
                         MakeUnitsListOfTwo(SmallLength_T::Instance(), BJHPoreDim_T::Instance()))
PALISOR_GASADS_FORMATTER(GetUIRampRateFormatter, unsigned short, 5, 20, 10, GaqFixed(2, 0), GaqFixed(2, 0),
                         GAQ_ONE(AbsTempRate_T))
PALISOR_GASADS_FORMATTER(GetUISoakTimeFormatter, unsigned short, 0, 10000, 10, GaqFixed(5, 0), GaqFixed(5, 0),
                         GAQ_ONE(Time_Minutes_T))

double PortVolumeOffset(double portVolume) { return portVolume > 0 ? portVolume - 2.77 : 0.0; }
