#pragma once
// The quantities of the chemisorption documents: each class binds one
// process-wide formatter (unit types, range, default, two number formats).
// D classes hold a double, I a 16-bit signed and U a 16-bit unsigned
// number, always in the stored unit of the formatter. Every formatter is
// built the first time it is asked for and lives to the end of the process.

#include "samples/DBitmapSize.h"
#include "foundation/GlobalFormatters.h"
#include "samples/CSampleMass.h"

#define PALISOR_CHEMI_QUANTITY(Name, Type)                                                          \
    TFormatter<Type>& Get##Name##Formatter();                                                       \
    PALISOR_QUANTITY_CLASS(Name, Type, Get##Name##Formatter)

// Sample, conditions and run.
PALISOR_CHEMI_QUANTITY(DAbsPressTolerance, double)
PALISOR_CHEMI_QUANTITY(DAtomicWeight, double)
PALISOR_CHEMI_QUANTITY(DDoseAmount, double)
PALISOR_CHEMI_QUANTITY(DDoseDelay, double)
PALISOR_CHEMI_QUANTITY(DEquilibrationDelay, double)
PALISOR_CHEMI_QUANTITY(DEquilibrationInterval, double)
PALISOR_CHEMI_QUANTITY(DEvacPress, double)
PALISOR_CHEMI_QUANTITY(DEvacRate, double)
PALISOR_CHEMI_QUANTITY(DEvacuationTime, double)
PALISOR_CHEMI_QUANTITY(DFlowRate, double)
PALISOR_CHEMI_QUANTITY(DLeakOutgasRate, double)
PALISOR_CHEMI_QUANTITY(DManualFreespace, double)
PALISOR_CHEMI_QUANTITY(DMaxVolumeInc, double)
PALISOR_CHEMI_QUANTITY(DMetalCrossSectArea, double)
PALISOR_CHEMI_QUANTITY(DMetalDensity, double)
PALISOR_CHEMI_QUANTITY(DPercentOfSample, double)
PALISOR_CHEMI_QUANTITY(DPercentReduced, double)
PALISOR_CHEMI_QUANTITY(DPreAnalysisEvacTime, double)
PALISOR_CHEMI_QUANTITY(DPressureMin, double)
PALISOR_CHEMI_QUANTITY(DQuantityDosed, double)
PALISOR_CHEMI_QUANTITY(DRelPressTolerance, double)
PALISOR_CHEMI_QUANTITY(DStoichiometryFactor, double)
PALISOR_CHEMI_QUANTITY(DTargetPressure, double)
PALISOR_CHEMI_QUANTITY(DTaskDuration, double)
PALISOR_CHEMI_QUANTITY(DTaskHeatingRate, double)
PALISOR_CHEMI_QUANTITY(DTaskTemperature, double)
PALISOR_CHEMI_QUANTITY(DVacSet, double)
PALISOR_CHEMI_QUANTITY(DVacuumLevel, double)
PALISOR_CHEMI_QUANTITY(DDoseIncrement, double)
PALISOR_CHEMI_QUANTITY(IMetalAtoms, short)
PALISOR_CHEMI_QUANTITY(IOxygenAtoms, short)
PALISOR_CHEMI_QUANTITY(UEvacuationTime, unsigned short)
PALISOR_CHEMI_QUANTITY(UTaskDuration, unsigned short)

// Reports and report options (the bitmap sizes are in DBitmapSize.h).
PALISOR_CHEMI_QUANTITY(DBathTemp, double)
PALISOR_CHEMI_QUANTITY(DCrystalliteGeometryFactor, double)
PALISOR_CHEMI_QUANTITY(DDissociativeLangmuirTransform, double)
PALISOR_CHEMI_QUANTITY(DHeatOfAdsorption, double)
PALISOR_CHEMI_QUANTITY(DInsideDiameterOfFillerRod, double)
PALISOR_CHEMI_QUANTITY(DInversePressure, double)
PALISOR_CHEMI_QUANTITY(DInverseVolume, double)
PALISOR_CHEMI_QUANTITY(DLangmuirTransform, double)
PALISOR_CHEMI_QUANTITY(DLnPressureAbs, double)
PALISOR_CHEMI_QUANTITY(DLogPressureAbs, double)
PALISOR_CHEMI_QUANTITY(DLogVolumeAds, double)
PALISOR_CHEMI_QUANTITY(DMolarEnergy, double)
PALISOR_CHEMI_QUANTITY(DMonolayerCapacity, double)
PALISOR_CHEMI_QUANTITY(DPressureAbs, double)
PALISOR_CHEMI_QUANTITY(DSqrtPressureAbs, double)
PALISOR_CHEMI_QUANTITY(DSurfaceArea, double)
PALISOR_CHEMI_QUANTITY(DThickness, double)
PALISOR_CHEMI_QUANTITY(DVolumeAds, double)
PALISOR_CHEMI_QUANTITY(UINVolumePoints, unsigned short)

// The masses and free-space values that the port-sequence configuration
// carries from one sample without data to the next: the masses and density
// at their defaults, both free-space values at 20.
struct SPortSampleSettings {
    CSampleMass mass;
    DManualFreespace firstFreeSpace{20.0};
    DManualFreespace secondFreeSpace{20.0};
};
// The one record of the process, made on first use.
SPortSampleSettings& GetPortSampleSettings();

namespace NChemiTexts {
// The line end the analysis wizard joins texts with, and the single blank
// of the stoichiometry editor.
inline constexpr const char16_t* LineEnd = u"\r\n";
inline constexpr const char16_t* Blank = u" ";
} // namespace NChemiTexts
