/*
 * Generates the readout formatters from one table, where a row gives the function, units type,
 * minimum, maximum, default, width and decimals. Each generated function builds its formatter on
 * the first call and returns that same object from then on.
 */
#include "operation/MCQuantities.h"

#include "foundation/CUnitsType.h"

// Both number formats share the decimals, but the second has width 0: a row ending in 7, 5 gives
// Fixed(7, 5) and Fixed(0, 5).
#define PALISOR_MC_FORMATTER(Function, UnitsType, Min, Max, Default, Width, Decimals)                    \
    TFormatter<double>& Function()                                                                      \
    {                                                                                                   \
        static TFormatter<double> formatter(Min, Max, Default, SNumberFormat::Fixed(Width, Decimals),      \
                                            SNumberFormat::Fixed(0, Decimals), CUnitsList(UnitsType::Instance())); \
        return formatter;                                                                               \
    }

// The smaller a transducer's range, the more decimals it gets: 2 for 1000, 4 for 10, 5 for 1 and 6
// for 0.1.
PALISOR_MC_FORMATTER(GetMCManTempFormatter, AbsTemp_T, 0, 50, 25, 5, 2)
PALISOR_MC_FORMATTER(GetMCMasterFormatter, GasPressure_T, 0, 1000, 0, 7, 2)
PALISOR_MC_FORMATTER(GetMC10TorrFormatter, GasPressure_T, 0, 10, 0, 7, 4)
PALISOR_MC_FORMATTER(GetMC1TorrFormatter, GasPressure_T, 0, 1, 0, 7, 5)
PALISOR_MC_FORMATTER(GetMC100mTorrFormatter, GasPressure_T, 0, 0.1, 0, 8, 6)
PALISOR_MC_FORMATTER(GetMCChemiTempDegCFormatter, AbsTempInternalC_T, 0, 1500, 25, 6, 1)
PALISOR_MC_FORMATTER(GetMCQuellonPressFormatter, GasPressure_T, 0, 1000, 0, 5, 0)
PALISOR_MC_FORMATTER(GetMCQuellonVacLevelFormatter, GasVacLevel_T, 1, 1000, 1000, 5, 0)
PALISOR_MC_FORMATTER(GetQDCalPressFormatter, GasPressure_T, 0, 1000, 760, 7, 1)
PALISOR_MC_FORMATTER(GetQDRampRateFormatter, AbsTempRate_T, 0.1, 10, 10, 4, 1)

#undef PALISOR_MC_FORMATTER
