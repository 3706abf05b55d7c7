/*
 * Defines, for each quantity, an accessor to one shared formatter that holds its limits, default,
 * two number formats and units. A macro generates the accessors from a table of entries, and each
 * formatter is built when its accessor is first called. The last function hands out the shared
 * port sample settings in the same way.
 */
#include "adsorptives/ChemiQuantities.h"

namespace {
SNumberFormat Fixed(int32_t width, int32_t precision) { return SNumberFormat::Fixed(width, precision); }

// Scientific notation with the fixed-notation bound -8 (unused by the
// scientific mode, kept as the format record holds it).
SNumberFormat Scientific(int32_t width, int32_t precision)
{
    // Starts from a fixed-notation record so that the fields not set below have their usual
    // values. The entries using this have minimums of 0.000001 and 0.00000001, which fixed
    // notation with one decimal would show as 0.0.
    SNumberFormat f = SNumberFormat::Fixed(width, precision);
    f.mode = 1;
    f.fixedUpper = -8;
    return f;
}
} // namespace

// The name is pasted into the function name, so DPressureAbs yields GetDPressureAbsFormatter. The
// local static is built on the first call, guarded by the language against concurrent first calls,
// and does not depend on the initialization order of other source files. Callers get a reference
// to the same object, so a change made through it reaches them all. The casts let one table serve
// floating and integer types; a fractional limit given for a short would be truncated, 0.5 to 0.
#define PALISOR_CHEMI_FORMATTER(Name, Type, Min, Max, Default, FormatA, FormatB, Units)              \
    TFormatter<Type>& Get##Name##Formatter()                                                        \
    {                                                                                                \
        static TFormatter<Type> formatter(static_cast<Type>(Min), static_cast<Type>(Max), static_cast<Type>(Default), \
                                          FormatA, FormatB, Units); \
        return formatter;                                                                            \
    }

// These are macros because they take a class name, not a value. They expand inside the accessor,
// so Instance() is first called when the formatter is built.
#define ONE(T) CUnitsList(T::Instance())
// Used for transforms whose unit combines two others, such as pressure with inverse amount
// adsorbed; A is passed first.
#define TWO(A, B) MakeUnitsListOfTwo(A::Instance(), B::Instance())
// For plain numbers such as atom counts and factors.
#define NONE CUnitsList()

// Arguments are name, value type, minimum, maximum, default, the two formats and the units. Keep
// the default within the limits, and check the width when raising a maximum: for DPressureAbs,
// 1000.000000 fills all 11 places of Fixed(11, 6), and 10000 would need 12. Commas inside
// Fixed(...) are protected by its parentheses and do not split the macro's arguments. Some
// quantities appear in two types, such as DTaskDuration and UTaskDuration, whose limits of 1 to
// 1000 and default of 60 agree; a change to one entry does not reach the other.
PALISOR_CHEMI_FORMATTER(DAbsPressTolerance, double, 0, 760, 5, Fixed(7, 3), Fixed(0, 3), ONE(GasPressure_T))
PALISOR_CHEMI_FORMATTER(DAtomicWeight, double, 1, 500, 1, Fixed(8, 4), Fixed(0, 4), ONE(Mass_T))
PALISOR_CHEMI_FORMATTER(DDoseAmount, double, 0.001, 10, 0.001, Fixed(6, 3), Fixed(6, 3), ONE(GasAmountAdsorbed_T))
PALISOR_CHEMI_FORMATTER(DDoseDelay, double, 10, 30, 10, Fixed(2, 0), Fixed(0, 0), ONE(Time_Seconds_T))
PALISOR_CHEMI_FORMATTER(DEquilibrationDelay, double, 0, 999, 0, Fixed(6, 2), Fixed(6, 2), ONE(Time_Hours_T))
PALISOR_CHEMI_FORMATTER(DEquilibrationInterval, double, 1, 10000, 5, Fixed(5, 0), Fixed(5, 0), ONE(Time_Seconds_T))
PALISOR_CHEMI_FORMATTER(DEvacPress, double, 0.5, 30, 5, Fixed(4, 1), Fixed(0, 1), ONE(GasPressure_T))
PALISOR_CHEMI_FORMATTER(DEvacRate, double, 1, 50, 5, Fixed(5, 1), Fixed(0, 1), ONE(GasPressureRate_T))
PALISOR_CHEMI_FORMATTER(DEvacuationTime, double, 0, 999.99, 0.1, Fixed(6, 2), Fixed(0, 2), ONE(Time_Hours_T))
PALISOR_CHEMI_FORMATTER(DFlowRate, double, 0, 200, 50, Fixed(5, 1), Fixed(0, 1), ONE(GasFlowRate_T))
PALISOR_CHEMI_FORMATTER(DLeakOutgasRate, double, 0.000001, 0.1, 0.004, Scientific(8, 1), Scientific(0, 1),
                        ONE(GasPressureRateMin_T))
PALISOR_CHEMI_FORMATTER(DManualFreespace, double, 0, 1000, 20, Fixed(9, 4), Fixed(0, 4), ONE(freeSpaceVolume_T))
PALISOR_CHEMI_FORMATTER(DMaxVolumeInc, double, 0.001, 999, 25, Fixed(9, 5), Fixed(0, 5), ONE(GasAmountAdsorbed_T))
PALISOR_CHEMI_FORMATTER(DMetalCrossSectArea, double, 0, 10, 1, Fixed(7, 4), Fixed(0, 4), ONE(AtomicArea_T))
PALISOR_CHEMI_FORMATTER(DMetalDensity, double, 0, 100, 1, Fixed(7, 3), Fixed(0, 3), ONE(Density_T))
PALISOR_CHEMI_FORMATTER(DPercentOfSample, double, 0, 100, 0, Fixed(6, 2), Fixed(0, 2), ONE(Percentage_T))
PALISOR_CHEMI_FORMATTER(DPercentReduced, double, 0, 100, 100, Fixed(6, 2), Fixed(0, 2), ONE(Percentage_T))
PALISOR_CHEMI_FORMATTER(DPreAnalysisEvacTime, double, 0, 999.99, 0.5, Fixed(6, 2), Fixed(6, 2), ONE(Time_Hours_T))
PALISOR_CHEMI_FORMATTER(DPressureMin, double, 0, 800, 0, Fixed(3, 0), Fixed(0, 0), ONE(GasPressure_T))
PALISOR_CHEMI_FORMATTER(DQuantityDosed, double, 0, 10000, 0.0001, Fixed(10, 4), Fixed(0, 4),
                        ONE(GasAmountAdsorbedAbs_T))
PALISOR_CHEMI_FORMATTER(DRelPressTolerance, double, 0, 100, 5, Fixed(5, 1), Fixed(0, 1), ONE(Percentage_T))
PALISOR_CHEMI_FORMATTER(DStoichiometryFactor, double, 0.001, 100, 1, Fixed(7, 3), Fixed(0, 3), NONE)
PALISOR_CHEMI_FORMATTER(DTargetPressure, double, 0.05, 900, 0.05, Fixed(11, 6), Fixed(0, 6), ONE(GasPressure_T))
PALISOR_CHEMI_FORMATTER(DTaskDuration, double, 1, 1000, 60, Fixed(4, 0), Fixed(0, 0), ONE(Time_Minutes_T))
PALISOR_CHEMI_FORMATTER(DTaskHeatingRate, double, 0.1, 100, 10, Fixed(5, 1), Fixed(0, 1), ONE(AbsTempRate_T))
PALISOR_CHEMI_FORMATTER(DTaskTemperature, double, -200, 1100, 50, Fixed(6, 1), Fixed(0, 1), ONE(AbsTempInternalC_T))
PALISOR_CHEMI_FORMATTER(DVacSet, double, 1, 500, 10, Fixed(3, 0), Fixed(0, 0), ONE(GasVacLevel_T))
PALISOR_CHEMI_FORMATTER(DVacuumLevel, double, 0.00000001, 1, 0.05, Scientific(8, 1), Scientific(0, 1),
                        ONE(GasPressure_T))
PALISOR_CHEMI_FORMATTER(DDoseIncrement, double, 0, 999, 1, Fixed(9, 4), Fixed(0, 4), NONE)
PALISOR_CHEMI_FORMATTER(IMetalAtoms, short, 1, 99, 1, Fixed(2, 0), Fixed(0, 0), NONE)
PALISOR_CHEMI_FORMATTER(IOxygenAtoms, short, 0, 99, 0, Fixed(2, 0), Fixed(0, 0), NONE)
PALISOR_CHEMI_FORMATTER(UEvacuationTime, unsigned short, 5, 1440, 60, Fixed(4, 0), Fixed(0, 0), ONE(Time_Minutes_T))
PALISOR_CHEMI_FORMATTER(UTaskDuration, unsigned short, 1, 1000, 60, Fixed(4, 0), Fixed(0, 0), ONE(Time_Minutes_T))

PALISOR_CHEMI_FORMATTER(DBathTemp, double, 0, 999, 77.3, Fixed(7, 3), Fixed(0, 3), ONE(AbsAnlTemp_T))
PALISOR_CHEMI_FORMATTER(DCrystalliteGeometryFactor, double, 0.001, 99.999, 1, Fixed(6, 3), Fixed(0, 3), NONE)
PALISOR_CHEMI_FORMATTER(DDissociativeLangmuirTransform, double, 0, 9999.9999, 1, Fixed(9, 4), Fixed(0, 4),
                        TWO(GasSqrtPressure_T, GasAmountAdsorbedInv_T))
PALISOR_CHEMI_FORMATTER(DHeatOfAdsorption, double, 0.001, 1000, 1, Fixed(8, 3), Fixed(0, 3), ONE(MolarEnergy_T))
PALISOR_CHEMI_FORMATTER(DInsideDiameterOfFillerRod, double, 0.1, 12, 3, Fixed(5, 3), Fixed(0, 3),
                        ONE(TubeDiameter_T))
PALISOR_CHEMI_FORMATTER(DInversePressure, double, 0, 99.999999, 1, Fixed(9, 6), Fixed(0, 6), ONE(GasPressureInv_T))
PALISOR_CHEMI_FORMATTER(DInverseVolume, double, 0, 99.999999, 1, Fixed(9, 6), Fixed(0, 6),
                        ONE(GasAmountAdsorbedInv_T))
PALISOR_CHEMI_FORMATTER(DLangmuirTransform, double, 0, 99999.999, 1, Fixed(9, 3), Fixed(0, 3),
                        TWO(GasPressure_T, GasAmountAdsorbedInv_T))
PALISOR_CHEMI_FORMATTER(DLnPressureAbs, double, -12, 7, 0, Fixed(8, 5), Fixed(0, 5), ONE(GasLnPressure_T))
PALISOR_CHEMI_FORMATTER(DLogPressureAbs, double, -5, 3, 0, Fixed(7, 5), Fixed(7, 5), ONE(GasLogPressure_T))
PALISOR_CHEMI_FORMATTER(DLogVolumeAds, double, -4, 4, -4, Fixed(6, 4), Fixed(0, 4), ONE(GasLogAmountAdsorbed_T))
PALISOR_CHEMI_FORMATTER(DMolarEnergy, double, 0.001, 1000, 1, Fixed(9, 4), Fixed(0, 4), ONE(MolarEnergy_T))
PALISOR_CHEMI_FORMATTER(DMonolayerCapacity, double, 0.0001, 999.9999, 1, Fixed(8, 4), Fixed(0, 4),
                        ONE(GasAmountAdsorbed_T))
PALISOR_CHEMI_FORMATTER(DPressureAbs, double, 0, 1000, 760, Fixed(11, 6), Fixed(0, 6), ONE(GasPressure_T))
PALISOR_CHEMI_FORMATTER(DSqrtPressureAbs, double, 0, 100, 1, Fixed(11, 7), Fixed(0, 7), ONE(GasSqrtPressure_T))
PALISOR_CHEMI_FORMATTER(DSurfaceArea, double, 0.0001, 9999.9999, 1, Fixed(9, 4), Fixed(0, 4), ONE(SurfaceArea_T))
PALISOR_CHEMI_FORMATTER(DThickness, double, 0, 100, 1, Fixed(8, 4), Fixed(0, 4), ONE(SmallLength_T))
PALISOR_CHEMI_FORMATTER(DVolumeAds, double, 0, 10000, 0.0001, Fixed(10, 4), Fixed(0, 4), ONE(GasAmountAdsorbed_T))
PALISOR_CHEMI_FORMATTER(UINVolumePoints, unsigned short, 2, 1000, 10, Fixed(4, 0), Fixed(4, 0), NONE)

SPortSampleSettings& GetPortSampleSettings()
{
    // Created on the first call and kept until the program ends. The reference is not const, so
    // what one caller writes is what the next one reads.
    static SPortSampleSettings settings;
    return settings;
}
