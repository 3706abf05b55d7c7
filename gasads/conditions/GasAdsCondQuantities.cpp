/*
 * Defines the formatters behind the quantity classes of the analysis conditions. The macro turns
 * one line of range, default, two number formats and units into a getter, and the quantity classes
 * in the header reach their formatter through it.
 */
#include "gasads/conditions/GasAdsCondQuantities.h"

namespace {
SNumberFormat CondFixed(int32_t width, int32_t precision) { return SNumberFormat::Fixed(width, precision); }
} // namespace

// The formatter is a function-local static: it is built at the first call, so another static
// initialiser can use it whatever the link order. Callers share the one object, and a change made
// through the reference shows in all quantities bound to it.
#define PALISOR_COND_FORMATTER(Function, Min, Max, Default, FormatA, FormatB, Units)                          \
    TFormatter<double>& Function()                                                                          \
    {                                                                                                        \
        static TFormatter<double> formatter(Min, Max, Default, FormatA, FormatB, Units);                     \
        return formatter;                                                                                    \
    }

// The numbers are minimum, maximum and default in that order: 20 to 450 with default 30 here. An
// empty unit list, as for the decants, makes a plain number without a unit.
PALISOR_COND_FORMATTER(GetSVTempTargetFormatter, 20.0, 450.0, 30.0, CondFixed(3, 0), CondFixed(0, 0),
                       CUnitsList(AbsTempInternalC_T::Instance()))
PALISOR_COND_FORMATTER(GetHeatingMantleRampRateFormatter, 0.1, 20.0, 10.0, CondFixed(4, 1), CondFixed(0, 1),
                       CUnitsList(AbsTempRate_T::Instance()))
PALISOR_COND_FORMATTER(GetSVHoldPressFormatter, 1.0, 1000.0, 100.0, CondFixed(4, 0), CondFixed(0, 0),
                       CUnitsList(GasPressure_T::Instance()))
PALISOR_COND_FORMATTER(GetEvacRateMinFormatter, 1.0, 50.0, 5.0, CondFixed(5, 1), CondFixed(0, 1),
                       CUnitsList(GasPressureRateMin_T::Instance()))
PALISOR_COND_FORMATTER(LowPressureDoseFormatter, 0.01, 50.0, 0.01, CondFixed(7, 4), CondFixed(0, 4),
                       CUnitsList(GasAmountAdsorbed_T::Instance()))
PALISOR_COND_FORMATTER(OutgasDurationFormatter, 60.0, 99999.0, 180.0, CondFixed(5, 0), CondFixed(5, 0),
                       CUnitsList(Time_Seconds_T::Instance()))
PALISOR_COND_FORMATTER(GetMaxDecantsFormatter, 0.0, 6.0, 6.0, CondFixed(2, 0), CondFixed(0, 0), CUnitsList())
PALISOR_COND_FORMATTER(GetHighPressureEquilDelayFormatter, 1.0, 10000.0, 600.0, CondFixed(5, 0), CondFixed(0, 0),
                       CUnitsList(Time_Seconds_T::Instance()))
