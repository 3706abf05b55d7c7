#include <algorithm>
#include <cstring>

#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/RangeDefaults.h"
#include "calculator/testing/CalculatorTest.h"

namespace default_ranges_test {

using namespace praxol;
using praxol::testing::CalculatorTest;
using praxol::testing::FluidValues;

struct DefaultRanges : CalculatorTest {};

TEST_F(DefaultRanges, RoundNiceRoundsByItsMode)
{
    const struct {
        double x;
        int16_t mode;
        double expected;
    } cases[] = {
        {0.8 * 190.564, 4, 160}, {4599.2, 1, 4000}, {3, 6, 4},   {47, 5, 40},    {47, 6, 50},     {300, 2, 400},
        {300, 1, 300},           {4599.2, 2, 5000}, {4599.2, 3, 4500}, {4599.2, 4, 4600}, {4599.2, 9, 4600},
        {0, 4, 0},               {0.0123, 1, 0.01}, {-47, 1, -50}, {5, 6, 10},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GeneralCode::RoundNice(c.x, c.mode), c.expected, 1e-9) << c.x << " mode " << c.mode;
}

// Values that are already exact decimal multiples of their step: binary
// division puts the quotient a rounding unit below the integer (0.3 / 0.1),
// which must not cost a step; the result is the double nearest the decimal.
TEST_F(DefaultRanges, RoundNiceKeepsExactDecimalMultiples)
{
    const struct {
        double x;
        int16_t mode;
        double expected;
    } cases[] = {
        {0.3, 1, 0.3},     {0.3, 2, 0.4},     {0.3, 3, 0.3},       {0.3, 4, 0.31},     {0.7, 1, 0.7},
        {0.7, 2, 0.8},     {0.07, 1, 0.07},   {0.29, 3, 0.29},     {0.29, 4, 0.3},     {0.57, 3, 0.57},
        {0.001, 1, 0.001}, {0.001, 2, 0.002}, {1e-5, 1, 1e-5},     {0.6, 6, 0.7},      {2.3, 3, 2.3},
        {4.1, 4, 4.2},     {-0.3, 1, -0.3},   {-0.3, 2, -0.2},     {0.1 + 0.2, 1, 0.3}, {3 * 0.1, 2, 0.4},
        {70, 5, 70},       {70, 6, 80},       {1000, 1, 1000},     {1000, 2, 2000},    {1e22, 1, 1e22},
        {0.35, 1, 0.3},    {0.35, 2, 0.4},    {0.2999, 1, 0.2},    {0.3001, 2, 0.4},   {299.9, 3, 290},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeneralCode::RoundNice(c.x, c.mode), c.expected) << c.x << " mode " << c.mode;
}

TEST_F(DefaultRanges, HalfDecadeIsHalfThePowerOfTenBelow)
{
    EXPECT_NEAR(GeneralCode::HalfDecade(0.5), 0.05, 1e-15);
    EXPECT_DOUBLE_EQ(GeneralCode::HalfDecade(350), 50);
    EXPECT_DOUBLE_EQ(GeneralCode::HalfDecade(-350), 50);
    EXPECT_DOUBLE_EQ(GeneralCode::HalfDecade(1000), 500);
    EXPECT_DOUBLE_EQ(GeneralCode::HalfDecade(0), 0);
}

TEST_F(DefaultRanges, WithoutAFluidNothingChanges)
{
    std::memset(IsoRanges, 0x5a, sizeof IsoRanges);
    std::memset(PureSatRanges, 0x5a, sizeof PureSatRanges);
    std::memset(MixSatRanges, 0x5a, sizeof MixSatRanges);
    std::memset(DiagramRanges, 0x5a, sizeof DiagramRanges);
    double iso[11][4][4], pure[6][6][4], mix[6][7][4], diagram[7][3];
    std::memcpy(iso, IsoRanges, sizeof iso);
    std::memcpy(pure, PureSatRanges, sizeof pure);
    std::memcpy(mix, MixSatRanges, sizeof mix);
    std::memcpy(diagram, DiagramRanges, sizeof diagram);
    fake->ClearCalls();
    GeneralCode::SetDefaultRanges(1);
    EXPECT_EQ(std::memcmp(iso, IsoRanges, sizeof iso), 0);
    EXPECT_EQ(std::memcmp(pure, PureSatRanges, sizeof pure), 0);
    EXPECT_EQ(std::memcmp(mix, MixSatRanges, sizeof mix), 0);
    EXPECT_EQ(std::memcmp(diagram, DiagramRanges, sizeof diagram), 0);
    EXPECT_TRUE(fake->Calls().empty());
}

// Without a reset the entries still holding what was offered (or nothing)
// take the substance's defaults; what the user entered stays.
TEST_F(DefaultRanges, WithoutResetTheUsersEntriesStayAndTheRestFollowTheSubstance)
{
    using namespace TableRanges;
    UseFluid();
    std::memset(IsoRanges, 0, sizeof IsoRanges);
    GeneralCode::SetDefaultRanges(0);
    const FluidValues v;
    EXPECT_DOUBLE_EQ(CritT, v.Tc);
    EXPECT_DOUBLE_EQ(LimitPmax, v.pmax);
    EXPECT_NEAR(IsoRanges[IsoTemperature][ByPressure][Constant], 160, 1e-9);
    EXPECT_NEAR(PureSatRanges[VaporLiquid][ByTemperature][Last], 190, 1e-9);
    // The user's isobar range.
    double* mine = IsoRanges[IsoPressure][ByTemperature];
    const double typed[4] = {5, 200, 10, 300};
    std::copy_n(typed, 4, mine);
    // Another fluid: Tc 300 K.
    FluidValues other;
    other.Tc = 300;
    UseFluid(other);
    GeneralCode::SetDefaultRanges(0);
    EXPECT_NEAR(IsoRanges[IsoTemperature][ByPressure][Constant], 250, 1e-9);  // 0.8 Tc, up to 2 digits
    EXPECT_NEAR(PureSatRanges[VaporLiquid][ByTemperature][Last], 300, 1e-9);
    EXPECT_TRUE(std::equal(typed, typed + 4, mine));
    // A reset offers the defaults everywhere.
    GeneralCode::SetDefaultRanges(1);
    EXPECT_NEAR(mine[First], 100, 1e-9);
}

TEST_F(DefaultRanges, ThreeCriticalPressuresAbovePmaxLeavePmaxRoundedDown)
{
    FluidValues v;
    v.pmax = 12345;  // kPa, below 3 pc = 13797.6
    UseFluid(v);
    GeneralCode::SetDefaultRanges(1);
    using namespace TableRanges;
    EXPECT_NEAR(DefaultUpperPressure, 10, 1e-12);  // 12.345 MPa down to one digit
    EXPECT_NEAR(IsoRanges[IsoTemperature][ByPressure][Last], 10, 1e-12);

    v.pmax = 1e6;  // now 3 pc = 13.7976 MPa is the smaller
    UseFluid(v);
    GeneralCode::SetDefaultRanges(1);
    EXPECT_NEAR(DefaultUpperPressure, 10, 1e-12);
    v.pc = 5000;  // 15 MPa
    UseFluid(v);
    GeneralCode::SetDefaultRanges(1);
    EXPECT_NEAR(DefaultUpperPressure, 10, 1e-12);
    v.pc = 7000;  // 21 MPa
    UseFluid(v);
    GeneralCode::SetDefaultRanges(1);
    EXPECT_NEAR(DefaultUpperPressure, 20, 1e-12);
}

TEST_F(DefaultRanges, ValuesAreRoundedInTheDisplayUnits)
{
    UseFluid();
    GeneralCode::SetDefaultRanges(1);
    using namespace TableRanges;
    // SI: K, MPa, kmol/m3, kJ/kmol.
    EXPECT_NEAR(IsoRanges[IsoTemperature][ByPressure][Constant], 160, 1e-9);   // 0.8 Tc, up to 2 digits
    EXPECT_NEAR(IsoRanges[IsoTemperature][ByPressure][First], 0.1, 1e-12);     // 100 kPa
    EXPECT_NEAR(IsoRanges[IsoPressure][ByTemperature][Constant], 3, 1e-12);    // 0.8 pc = 3.679 MPa
    EXPECT_NEAR(IsoRanges[IsoPressure][ByTemperature][First], 100, 1e-9);      // Tmin 90 -> up to 1 digit
    EXPECT_NEAR(IsoRanges[IsoPressure][ByTemperature][Last], 380, 1e-9);       // 2 Tc = 381 -> down to 2 digits
    EXPECT_NEAR(IsoRanges[IsoPressure][ByTemperature][Step], 50, 1e-9);
    EXPECT_NEAR(IsoRanges[IsoTemperature][IsoDensity][Last], 40, 1e-9);         // floor(Dmax)
    EXPECT_NEAR(IsoRanges[IsoDensity][ByTemperature][Constant], 10, 1e-9);     // 1.5 Dc = 15.2
    EXPECT_NEAR(IsoRanges[IsoEnthalpy][ByTemperature][Constant], 10000, 1e-9); // 1.5 hc = 15000
    EXPECT_NEAR(PureSatRanges[VaporLiquid][ByTemperature][First], 91, 1e-9);  // Tmin 90.69, up to the kelvin
    EXPECT_NEAR(PureSatRanges[VaporLiquid][ByTemperature][Last], 190, 1e-9);
    EXPECT_NEAR(PureSatRanges[VaporLiquid][ByTemperature][Step], 5, 1e-9);
    EXPECT_NEAR(PureSatRanges[VaporLiquid][ByPressure][Last], 4.6, 1e-12);     // pc up to 2 digits
    EXPECT_NEAR(MixSatRanges[2][ByTemperature][Last], 190, 1e-9);

    // In Celsius and on a mass basis the same values are rounded anew.
    CurrentUnitNames[1] = "C";
    MassBasis = 1;
    GeneralCode::ApplyUnits();
    GeneralCode::SetDefaultRanges(1);
    EXPECT_NEAR(IsoRanges[IsoTemperature][ByPressure][Constant], -120, 1e-9);  // 152.45 K = -120.7 C
    EXPECT_NEAR(IsoRanges[IsoDensity][ByTemperature][Constant], 200, 1e-9);    // 15.2 x 16.04 kg/m3
}

TEST_F(DefaultRanges, ApplyingUnitsResetsTheUsersRangesOnlyWhenThePreferenceAsks)
{
    UseFluid();
    std::memset(IsoRanges, 0, sizeof IsoRanges);
    GeneralCode::ApplyUnits();
    EXPECT_NEAR(IsoRanges[1][2][0], 160, 1e-9);
    IsoRanges[2][1][0] = 7;  // the user's constant pressure
    CurrentUnitNames[1] = "C";
    GeneralCode::ApplyUnits();
    EXPECT_NEAR(IsoRanges[1][2][0], -120, 1e-9);  // offered anew in the new unit
    EXPECT_EQ(IsoRanges[2][1][0], 7);
    ResetBounds = 1;
    GeneralCode::ApplyUnits();
    EXPECT_NEAR(IsoRanges[2][1][0], 3, 1e-9);
}

} // namespace default_ranges_test
