/*
 * Builds the three pressure formatters on first call and keeps them for the program's life. The
 * wait-pressure range depends on the switch source, so SetScrProgramSwitch11Source must run before
 * the first GetScr7310WaitPressureFormatter; a source set later no longer changes the range.
 */
#include "scripts/DScr7310WaitPressure.h"

#include "foundation/CUnitsType.h"

namespace {
std::function<bool()>& Switch11() 
{
    static std::function<bool()> source;
    return source;
}
} // namespace

void SetScrProgramSwitch11Source(std::function<bool()> source) { Switch11() = std::move(source); }
bool HasScrProgramSwitch11Source() { return bool(Switch11()); }

TFormatter<double>& GetScr7310WaitPressureFormatter()
{
    static TFormatter<double> formatter = [] {
        // No source counts as switch off. The widths fit the upper limits with six decimals:
        // 7500.000000 takes 11 characters, 900.000000 takes 10.
        bool high = Switch11() && Switch11()();
        SNumberFormat f = SNumberFormat::Fixed(high ? 11 : 10, 6);
        return TFormatter<double>(0.005, high ? 7500 : 900, 760, f, f, CUnitsList(GasPressure_T::Instance()));
    }();
    return formatter;
}

TFormatter<double>& GetScr7310PressSlopeFormatter()
{
    static TFormatter<double> formatter(0.001, 100, 0.1, SNumberFormat::Fixed(7, 3), SNumberFormat::Fixed(0, 3),
                                        CUnitsList(GasPressureRateMin_T::Instance()));
    return formatter;
}

TFormatter<double>& GetScr7310VacSlopeFormatter()
{
    static TFormatter<double> formatter(0.000001, 100, 0.01, SNumberFormat::Fixed(10, 6), SNumberFormat::Fixed(0, 6),
                                        CUnitsList(GasPressureRateMin_T::Instance()));
    return formatter;
}
