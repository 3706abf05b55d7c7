#include "numeric/DPoPress.h"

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

TFormatter<double>& GetPoPressFormatter()
{
    static TFormatter<double> formatter(0.1, 999999.0, 760.0, Fixed(10, 3), Fixed(0, 3),
                                        CUnitsList(GasPressure_T::Instance()));
    return formatter;
}

TFormatter<double>& GetPsatTemperatureFormatter()
{
    static TFormatter<double> formatter(0, 999.0, 0, Fixed(6, 2), Fixed(0, 2), CUnitsList(AbsAnlTemp_T::Instance()));
    return formatter;
}

const CStr& CLogValueCell::GetText() const
{
    static const CStr none;
    return m_isNumber ? none : m_text;
}
