/*
 * Supplies the relative-pressure formatter, created on the first call and shared afterwards, and
 * looks up the symbol by a fixed unit code.
 */
#include "samples/DPressureRel.h"

TFormatter<double>& GetPressureRelFormatter()
{
    static TFormatter<double> formatter(0, 1.0, 1.0, SNumberFormat::Fixed(11, 9), SNumberFormat::Fixed(0, 9),
                                        CUnitsList(GasRelativePressure_T::Instance()));
    return formatter;
}

CStr RelativePressureSymbol()
{
    // The relative choice's symbol of the pressure-symbol unit.
    constexpr int16_t kRelativeSymbol = 39;
    return GasRelativePressure_T::Instance().GetUnitText(kRelativeSymbol, true);
}
