/*
 * Supplies the shared formatters for furnace temperature and ramp rate. Each is built on the first
 * call and the same object is returned afterwards, so a change made through the reference reaches
 * all callers.
 */
#include "scripts/DFurnaceTarget.h"

#include "foundation/CUnitsType.h"

namespace {
SNumberFormat Fixed(int width, int precision)
{
    SNumberFormat f;
    f.width = width;
    f.precision = precision;
    f.mode = 0;
    return f;
}
} // namespace

TFormatter<double>& GetFurnaceTargetFormatter()
{
    // The limits are -200, 1100 and 35 degrees C reckoned in single
    // precision (so the minimum is 73.14999389648438 K).
    static TFormatter<double> formatter(double(-200.0f + 273.15f), double(1100.0f + 273.15f),
                                        double(35.0f + 273.15f), Fixed(4, 0), Fixed(4, 0),
                                        CUnitsList(AbsTemp_T::Instance()));
    return formatter;
}

// Width 5 with one decimal just holds the upper limit, 100.0, and still shows the lower limit,
// 0.2.
TFormatter<double>& GetFurnaceRampFormatter()
{
    static TFormatter<double> formatter(0.2, 100, 10, Fixed(5, 1), Fixed(5, 1),
                                        CUnitsList(AbsTempRate_T::Instance()));
    return formatter;
}
