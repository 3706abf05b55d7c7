/*
 * Defines the formatter functions behind the instrument quantity classes, all from one macro. Each
 * function builds its formatter on the first call and then returns the same object. Ranges are 0
 * to 1000 with default 0, except for vacuum levels (1 to 1000, default 3) and free-space volumes.
 */
#include "adsorptives/InstQuantities.h"

#include "foundation/CUnitsType.h"

// The two number formats share their decimals but differ in width: the first has the given width,
// the second has 0.
#define PALISOR_INST_FORMATTER(Fn, Type, Min, Max, Def, Width, Decimals)                           \
    TFormatter<double>& Fn()                                                                       \
    {                                                                                              \
        static TFormatter<double> formatter(Min, Max, Def, SNumberFormat::Fixed(Width, Decimals), SNumberFormat::Fixed(0, Decimals), \
                                            CUnitsList(Type::Instance()));                         \
        return formatter;                                                                          \
    }

// The width has room for the largest value: 1000 takes 4 characters here, and with 5 decimals
// 1000.00000 takes 10. Keep width and decimals in step when changing either.
PALISOR_INST_FORMATTER(GetPressure0Formatter, GasPressure_T, 0, 1000, 0, 4, 0)
PALISOR_INST_FORMATTER(GetPressure1Formatter, GasPressure_T, 0, 1000, 0, 6, 1)
PALISOR_INST_FORMATTER(GetPressure2Formatter, GasPressure_T, 0, 1000, 0, 7, 2)
PALISOR_INST_FORMATTER(GetPressure3Formatter, GasPressure_T, 0, 1000, 0, 8, 3)
PALISOR_INST_FORMATTER(GetPressure4Formatter, GasPressure_T, 0, 1000, 0, 9, 4)
PALISOR_INST_FORMATTER(GetPressure5Formatter, GasPressure_T, 0, 1000, 0, 10, 5)
PALISOR_INST_FORMATTER(GetVolAdsSpec2Formatter, GasAmountAdsorbed_T, 0, 1000, 0, 9, 2)
PALISOR_INST_FORMATTER(GetVolAds1Formatter, GasAmountAdsorbedAbs_T, 0, 1000, 0, 6, 1)
PALISOR_INST_FORMATTER(GetMCVacLevelFormatter, GasVacLevel_T, 1, 1000, 3, 4, 0)
PALISOR_INST_FORMATTER(GetMCVacLevel1Formatter, GasVacLevel_T, 1, 1000, 3, 6, 1)
PALISOR_INST_FORMATTER(GetKelvin0Formatter, AbsTemp_T, 0, 1000, 0, 4, 0)
PALISOR_INST_FORMATTER(GetKelvin1Formatter, AbsTemp_T, 0, 1000, 0, 6, 1)
PALISOR_INST_FORMATTER(GetKelvin3Formatter, AbsTemp_T, 0, 1000, 0, 8, 3)

// --- Quantities of the unit's calibration summary.
PALISOR_INST_FORMATTER(GetPressure6Formatter, GasPressure_T, 0, 1000, 0, 11, 6)
// The free-space volumes of the calibration summary, the sample tube and the
// collected free space share one formatter: 0 to 9999 cm3, default 1.
PALISOR_INST_FORMATTER(GetFreespaceVolumeFormatter, freeSpaceVolume_T, 0, 9999, 1, 9, 4)
