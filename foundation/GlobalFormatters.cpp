#include "foundation/GlobalFormatters.h"

#include <limits>

TFormatter<double>& GetManifoldPressFormatter()
{
    static TFormatter<double> formatter(0.01, 7650, 925, SNumberFormat::Fixed(7, 2), SNumberFormat::Fixed(0, 2),
                                        CUnitsList(GasPressure_T::Instance()));
    return formatter;
}

TFormatter<double>& GetLengthFormatter()
{
    static TFormatter<double> formatter(0, 100, 1, SNumberFormat::Fixed(8, 4), SNumberFormat::Fixed(0, 4), CUnitsList(SmallLength_T::Instance()));
    return formatter;
}

TFormatter<double>& GetGeneric0Formatter()
{
    static TFormatter<double> formatter(std::numeric_limits<double>::min(), std::numeric_limits<double>::max(), 0,
                                        SNumberFormat::Fixed(12, 0), SNumberFormat::Fixed(0, 0));
    return formatter;
}

void SetManifoldPressureFormatter(double minValue, double maxValue, double defaultValue,
                                  const SNumberFormat& formatA, const SNumberFormat& formatB,
                                  const CUnitsList& units)
{
    GetManifoldPressFormatter() = TFormatter<double>(minValue, maxValue, defaultValue, formatA, formatB, units);
}
