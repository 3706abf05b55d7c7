/*
 * Holds the one formatter behind DPressureAbsFull, built on the first call and shared afterwards.
 */
#include "samples/DPressureAbsFull.h"

TFormatter<double>& GetPressureAbsFullFormatter()
{
    static TFormatter<double> formatter(0, 380000, 760, SNumberFormat::Fixed(6, 0), SNumberFormat::Fixed(0, 0),
                                        CUnitsList(GasPressure_T::Instance()));
    return formatter;
}
