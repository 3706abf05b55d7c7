#include "samples/DPressureRel.h"

TFormatter<double>& GetPressureRelFormatter()
{
    static TFormatter<double> formatter(0, 1.0, 1.0, SNumberFormat::Fixed(11, 9), SNumberFormat::Fixed(0, 9),
                                        CUnitsList(GasRelativePressure_T::Instance()));
    return formatter;
}
