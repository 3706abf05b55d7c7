#include "foundation/GlobalFormatters.h"

#include <limits>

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

TFormatter<double>& GetManifoldPressFormatter()
{
    static TFormatter<double> formatter(0.01, 7650, 925, Fixed(7, 2), Fixed(0, 2),
                                        CUnitsList(GasPressure_T::Instance()));
    return formatter;
}

TFormatter<double>& GetLengthFormatter()
{
    static TFormatter<double> formatter(0, 100, 1, Fixed(8, 4), Fixed(0, 4), CUnitsList(SmallLength_T::Instance()));
    return formatter;
}

TFormatter<double>& GetGeneric0Formatter()
{
    static TFormatter<double> formatter(std::numeric_limits<double>::min(), std::numeric_limits<double>::max(), 0,
                                        Fixed(12, 0), Fixed(0, 0));
    return formatter;
}

void SetManifoldPressureFormatter(double minValue, double maxValue, double defaultValue,
                                  const SNumberFormat& formatA, const SNumberFormat& formatB,
                                  const CUnitsList& units)
{
    GetManifoldPressFormatter() = TFormatter<double>(minValue, maxValue, defaultValue, formatA, formatB, units);
}
