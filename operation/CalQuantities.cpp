/*
 * Builds one formatter for each calibration quantity from its lower limit, upper limit, default,
 * width and decimals. Each getter makes its formatter on the first call and returns the same
 * object from then on, so a change made through the reference reaches all users of that quantity.
 */
#include "operation/CalQuantities.h"

#include "foundation/CUnitsType.h"

namespace cal_quantities {

// Makes two formats with the same decimals, one with the given width and one with width 0; the
// empty units list leaves the quantity without units.
TFormatter<double> Plain(double lo, double hi, double def, int width, int decimals)
{
    return TFormatter<double>(lo, hi, def, SNumberFormat::Fixed(width, decimals), SNumberFormat::Fixed(0, decimals),
                              CUnitsList());
}

template <class Units>
TFormatter<double> WithUnits(double lo, double hi, double def, int width, int decimals)
{
    return TFormatter<double>(lo, hi, def, SNumberFormat::Fixed(width, decimals), SNumberFormat::Fixed(0, decimals),
                              CUnitsList(Units::Instance()));
}

} // namespace cal_quantities

using namespace cal_quantities;

TFormatter<double>& GetManifoldTemperatureFormatter()
{
    // The default and the offset are both widened from float, so their rounding errors cancel and
    // the default lies exactly 20 above the lower limit.
    static TFormatter<double> f = WithUnits<AbsTemp_T>(kCalKelvinOffset, kCalKelvinOffset + 1000.0,
                                                       double(293.15f), 7, 2);
    return f;
}

TFormatter<double>& GetSampleTempLowFormatter()
{
    // These limits are given without kCalKelvinOffset, unlike those of the AbsTemp_T quantities.
    static TFormatter<double> f = WithUnits<AbsTempInternalC_T>(-200, 400, 0, 6, 1);
    return f;
}

TFormatter<double>& GetSampleTempHighFormatter()
{
    static TFormatter<double> f = WithUnits<AbsTempInternalC_T>(500, 1100, 1000, 6, 1);
    return f;
}

TFormatter<double>& GetCalPressureMasterScaleFormatter()
{
    // All four pressure scales follow one pattern: the lower limit is half the upper one and the
    // default is 76 % of it, here 500, 1000 and 760. The width fits the longest value, as 1000.00
    // has 7 characters.
    static TFormatter<double> f = WithUnits<GasPressure_T>(500, 1000, 760, 7, 2);
    return f;
}

TFormatter<double>& GetCalPressure10ScaleFormatter()
{
    static TFormatter<double> f = WithUnits<GasPressure_T>(5, 10, 7.6, 7, 4);
    return f;
}

TFormatter<double>& GetCalPressure1ScaleFormatter()
{
    static TFormatter<double> f = WithUnits<GasPressure_T>(0.5, 1.0, 0.76, 7, 5);
    return f;
}

TFormatter<double>& GetCalPressure0_1ScaleFormatter()
{
    static TFormatter<double> f = WithUnits<GasPressure_T>(0.05, 0.1, 0.076, 8, 6);
    return f;
}

TFormatter<double>& GetCalVacuumGuageFormatter()
{
    static TFormatter<double> f = WithUnits<GasVacLevel_T>(1, 30, 1, 6, 0);
    return f;
}

TFormatter<double>& GetFurnaceResistanceFormatter()
{
    static TFormatter<double> f = Plain(3.0, 9.9, 6.5, 3, 1);
    return f;
}

TFormatter<double>& GetFurnacePSVoltageFormatter()
{
    static TFormatter<double> f = Plain(24, 72, 48, 5, 2);
    return f;
}

TFormatter<double>& GetSysVolumeFormatter()
{
    // The lower limit of 0.001 keeps zero out of the range.
    static TFormatter<double> f = Plain(0.001, 1000.0, 50.0, 9, 4);
    return f;
}

TFormatter<double>& GetRefVolumeFormatter()
{
    static TFormatter<double> f = Plain(0.001, 1000.0, 400.0, 9, 4);
    return f;
}

TFormatter<double>& GetRefTempFormatter()
{
    static TFormatter<double> f =
        WithUnits<AbsTemp_T>(double(263.15f), double(323.15f), double(273.15f), 6, 2);
    return f;
}

TFormatter<unsigned short>& GetCalRepeatCountFormatter()
{
    // Built directly because both helpers make formatters for double only.
    static TFormatter<unsigned short> f(1, 9, 3, SNumberFormat::Fixed(1, 0), SNumberFormat::Fixed(0, 0), CUnitsList());
    return f;
}
