#include <gtest/gtest.h>

#include <cmath>

#include "foundation/CUnitsType.h"

// The two logarithmic unit types: factor 1 and the base-10 logarithm of the
// linear type's factor as offset, so that a change of unit adds log10 f.

namespace log_units_test {

TEST(LogUnits, PressureOffsets)
{
    const CUnitsType& log = GasLogPressure_T::Instance();
    EXPECT_NEAR(log.FromInternal(std::log10(760.0), 35), 0.0, 1e-12);
    EXPECT_NEAR(log.FromInternal(0.0, 32), -0.875096877, 1e-9);
    EXPECT_NEAR(log.FromInternal(0.0, 33), 0.124903123, 1e-9);
    EXPECT_NEAR(log.FromInternal(0.0, 37), -1.713614449, 1e-9);
    EXPECT_EQ(log.FromInternal(1.25, 34), 1.25);
    EXPECT_NEAR(log.ToInternal(0.0, 33), -0.124903123, 1e-9);
}

TEST(LogUnits, BarFollowsTheLinearFactor)
{
    // Code 36 uses the same mmHg-to-bar factor as the linear pressure type:
    // the log value is log10 of the linear value, for every pressure.
    const CUnitsType& log = GasLogPressure_T::Instance();
    const CUnitsType& linear = GasPressure_T::Instance();
    for (double mmHg : {1e-3, 1.0, 760.0, 12345.0}) {
        SCOPED_TRACE(mmHg);
        EXPECT_NEAR(log.FromInternal(std::log10(mmHg), 36), std::log10(linear.FromInternal(mmHg, 36)), 1e-12);
        for (int16_t code : {32, 33, 34, 35, 37})
            EXPECT_NEAR(log.FromInternal(std::log10(mmHg), code), std::log10(linear.FromInternal(mmHg, code)), 1e-9);
    }
    EXPECT_NEAR(log.FromInternal(0.0, 36), std::log10(0.00133322), 1e-15);
}

TEST(LogUnits, AmountOffsets)
{
    const CUnitsType& log = GasLogAmountAdsorbed_T::Instance();
    EXPECT_NEAR(log.FromInternal(0.0, 26), -1.350521305, 1e-9);
    EXPECT_NEAR(log.FromInternal(0.0, 28), 1.649478695, 1e-9);
    EXPECT_EQ(log.FromInternal(0.75, 27), 0.75);
    EXPECT_NEAR(log.ToInternal(-1.350521305, 26), 0.0, 1e-9);
}

} // namespace log_units_test
