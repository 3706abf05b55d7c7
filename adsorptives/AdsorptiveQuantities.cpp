/*
 * Each function builds one static formatter on its first call and returns it by reference, so all
 * users of a quantity share the same object. The constructor takes the lower and upper limit, a
 * value within them, and two formats with equal decimals. The width in the first format matches
 * the longest limit, as 99.999 takes six characters, so the two belong together when a limit
 * changes.
 */
#include "adsorptives/AdsorptiveQuantities.h"

TFormatter<double>& GetAdsorbateCSAreaFormatter()
{
    // The editor page narrows its own field to 0.001 to 1.0; these are the limits of the quantity
    // as such.
    static TFormatter<double> formatter(0.001, 99.999, 0.162, SNumberFormat::Fixed(6, 3),
                                        SNumberFormat::Fixed(0, 3), CUnitsList(AtomicArea_T::Instance()));
    return formatter;
}

TFormatter<double>& GetAdsorbateMolWeightFormatter()
{
    static TFormatter<double> formatter(2.0, 1000.0, 28.01, SNumberFormat::Fixed(7, 2),
                                        SNumberFormat::Fixed(0, 2));
    return formatter;
}

TFormatter<double>& GetHardSphereDiameterFormatter()
{
    static TFormatter<double> formatter(1.0, 10.0, 3.86, SNumberFormat::Fixed(4, 1),
                                        SNumberFormat::Fixed(0, 1), CUnitsList(SmallLength_T::Instance()));
    return formatter;
}


TFormatter<double>& GetMFCGasConstantFormatter()
{
    static TFormatter<double> formatter(0.01, 2.0, 1.0, SNumberFormat::Fixed(5, 3),
                                        SNumberFormat::Fixed(0, 3));
    return formatter;
}

TFormatter<double>& GetThermalConductivityFormatter()
{
    static TFormatter<double> formatter(0.01, 100.0, 1.0, SNumberFormat::Fixed(6, 2),
                                        SNumberFormat::Fixed(0, 2));
    return formatter;
}

TFormatter<double>& GetVaporParamAFormatter()
{
    static TFormatter<double> formatter(0.0, 9999.9999, 0.0, SNumberFormat::Fixed(9, 4),
                                        SNumberFormat::Fixed(0, 4));
    return formatter;
}

TFormatter<double>& GetVaporParamBFormatter()
{
    static TFormatter<double> formatter(0.0, 9999.9999, 0.0, SNumberFormat::Fixed(9, 4),
                                        SNumberFormat::Fixed(0, 4));
    return formatter;
}

TFormatter<double>& GetVaporParamCFormatter()
{
    // This range lies below zero and ends at it; -400.0000 fills the nine characters.
    static TFormatter<double> formatter(-400.0, 0.0, 0.0, SNumberFormat::Fixed(9, 4),
                                        SNumberFormat::Fixed(0, 4));
    return formatter;
}

TFormatter<double>& GetVaporTemperatureFormatter()
{
    // The editor keeps the upper limit of 43 but lowers the minimum to -200 while ModeFlag3 is
    // clear.
    static TFormatter<double> formatter(20.0, 43.0, 43.0, SNumberFormat::Fixed(4, 1),
                                        SNumberFormat::Fixed(0, 1), CUnitsList(AbsTempInternalC_T::Instance()));
    return formatter;
}

TFormatter<double>& GetActiveGasPctConcFormatter()
{
    // In percent: ComputePremixProperties multiplies the value by 0.01 to get a fraction.
    static TFormatter<double> formatter(0.0, 100.0, 0.0, SNumberFormat::Fixed(7, 3),
                                        SNumberFormat::Fixed(0, 3));
    return formatter;
}
