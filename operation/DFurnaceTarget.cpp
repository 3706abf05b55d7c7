#include "operation/DFurnaceTarget.h"

#include "foundation/CUnitsType.h"

TFormatter<double>& GetFurnaceTargetFormatter()
{
    // The limits are -200, 1100 and 35 degrees C reckoned in single
    // precision (so the minimum is 73.14999389648438 K).
    static TFormatter<double> formatter(double(-200.0f + 273.15f), double(1100.0f + 273.15f),
                                        double(35.0f + 273.15f), SNumberFormat::Fixed(4, 0), SNumberFormat::Fixed(4, 0),
                                        CUnitsList(AbsTemp_T::Instance()));
    return formatter;
}

TFormatter<double>& GetFurnaceRampFormatter()
{
    static TFormatter<double> formatter(0.2, 100, 10, SNumberFormat::Fixed(5, 1), SNumberFormat::Fixed(5, 1),
                                        CUnitsList(AbsTempRate_T::Instance()));
    return formatter;
}
