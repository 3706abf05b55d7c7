/*
 * Holds one shared formatter per quantity, built on the first call and handed out by reference, so
 * a change made through it is seen everywhere.
 */
#include "numeric/DPoPress.h"

TFormatter<double>& GetPoPressFormatter()
{
    static TFormatter<double> formatter(0.1, 999999.0, 760.0, SNumberFormat::Fixed(10, 3), SNumberFormat::Fixed(0, 3),
                                        CUnitsList(GasPressure_T::Instance()));
    return formatter;
}

TFormatter<double>& GetPsatTemperatureFormatter()
{
    static TFormatter<double> formatter(0, 999.0, 0, SNumberFormat::Fixed(6, 2), SNumberFormat::Fixed(0, 2), CUnitsList(AbsAnlTemp_T::Instance()));
    return formatter;
}

const CStr& CLogValueCell::GetText() const
{
    // Gives number cells an empty text that outlives the call.
    static const CStr none;
    return m_isNumber ? none : m_text;
}
