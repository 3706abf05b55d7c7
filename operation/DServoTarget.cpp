/*
 * Each function builds its formatter on the first call and afterwards returns the same object by
 * reference, so a change made through one reference is seen by later users of that quantity. The
 * arguments start with the minimum, maximum and default.
 */
#include "operation/DServoTarget.h"

#include "foundation/CUnitsType.h"

TFormatter<double>& GetServoTargetFormatter()
{
    static TFormatter<double> formatter(0, 1000, 760, SNumberFormat::Fixed(6, 1), SNumberFormat::Fixed(0, 1), CUnitsList(GasPressure_T::Instance()));
    return formatter;
}

TFormatter<double>& GetServoTargetRateFormatter()
{
    static TFormatter<double> formatter(1, 50, 5, SNumberFormat::Fixed(4, 1), SNumberFormat::Fixed(0, 1),
                                        CUnitsList(GasPressureRate_T::Instance()));
    return formatter;
}

// In degrees C the limits are 20 and 450 with a default of 100, for example 100 + 273.15 = 373.15.
TFormatter<double>& GetHeaterTargetFormatter()
{
    // Single-precision limits widened to double.
    static TFormatter<double> formatter(double(293.15f), double(723.15f), double(373.15f), SNumberFormat::Fixed(4, 0), SNumberFormat::Fixed(0, 0),
                                        CUnitsList(AbsTemp_T::Instance()));
    return formatter;
}

TFormatter<double>& GetHeaterRateFormatter()
{
    static TFormatter<double> formatter(0.1, 10, 5, SNumberFormat::Fixed(4, 1), SNumberFormat::Fixed(0, 1), CUnitsList(AbsTempRate_T::Instance()));
    return formatter;
}
