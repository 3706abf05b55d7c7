#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/RangeDefaults.h"
#include "calculator/testing/CalculatorTest.h"

namespace range_defaults_test {

using namespace praxol;
using namespace praxol::TableRanges;
using praxol::testing::CalculatorTest;

struct TableRangeDefaults : CalculatorTest {};

// Every pair of choices that the isoproperty dialogs allow opens with a
// range that runs upward by a round step, and every property that is held
// constant has the same default whatever varies.
TEST_F(TableRangeDefaults, EveryIsopropertyChoiceOpensWithARange)
{
    UseFluid();
    GeneralCode::SetDefaultRanges(1);
    for (int c = IsoTemperature; c <= IsoEntropy; ++c) {
        for (int v = ByTemperature; v <= IsoDensity; ++v) {
            SCOPED_TRACE(::testing::Message() << "constant " << c << " varied " << v);
            const double* r = IsoRanges[c][v];
            if (v == c || (c == IsoVolume && v == IsoDensity)) {
                EXPECT_EQ(r[First], 0);
                continue;
            }
            EXPECT_LT(r[First], r[Last]);
            EXPECT_DOUBLE_EQ(r[Step], GeneralCode::HalfDecade(r[Last] - r[First]));
            EXPECT_NE(r[Constant], 0);
            const int same = c == IsoTemperature ? ByPressure : ByTemperature;
            EXPECT_DOUBLE_EQ(r[Constant], IsoRanges[c][same][Constant]);
        }
    }
    // A volume held constant is the reciprocal of the density default.
    EXPECT_DOUBLE_EQ(IsoRanges[IsoVolume][ByTemperature][Constant], 1 / IsoRanges[IsoDensity][ByTemperature][Constant]);
}

TEST_F(TableRangeDefaults, SaturationTablesOfPureFluidsAndMixturesShareTheirRanges)
{
    UseFluid();
    GeneralCode::SetDefaultRanges(1);
    const double* vleT = PureSatRanges[VaporLiquid][ByTemperature];
    EXPECT_LT(vleT[First], vleT[Last]);
    EXPECT_DOUBLE_EQ(PureSatRanges[VaporLiquid][QualityAtT][Step], 0.1);
    EXPECT_DOUBLE_EQ(PureSatRanges[VaporLiquid][QualityAtT][Last], 1);
    EXPECT_LT(PureSatRanges[Sublimation][ByTemperature][First], PureSatRanges[Sublimation][ByTemperature][Last]);
    for (int basis = 1; basis <= 3; ++basis) {
        for (int v = ByTemperature; v <= QualityAtP; ++v)
            for (int f = Constant; f <= Last; ++f)
                EXPECT_EQ(MixSatRanges[basis][v][f], PureSatRanges[VaporLiquid][v][f]);
        EXPECT_EQ(MixSatRanges[basis][CompositionAtT][Step], 11);  // number of points
    }
}

TEST_F(TableRangeDefaults, SmallFluidsStepInSmallerTemperatures)
{
    praxol::testing::FluidValues helium;
    helium.Tc = 5.1953;
    helium.pc = 227.6;
    helium.Dc = 17.3837;
    helium.Tmin = 2.1768;
    helium.Tmax = 1500;
    UseFluid(helium);
    GeneralCode::SetDefaultRanges(1);
    EXPECT_DOUBLE_EQ(PureSatRanges[VaporLiquid][ByTemperature][Step], 1);
    EXPECT_DOUBLE_EQ(IsoRanges[IsoPressure][ByTemperature][Last], 100);  // 100 K for Tc below 50 K
    CurrentUnitNames[1] = "T/Tc";
    GeneralCode::ApplyUnits();
    GeneralCode::SetDefaultRanges(1);
    EXPECT_DOUBLE_EQ(PureSatRanges[VaporLiquid][ByTemperature][Step], 0.05);
}

} // namespace range_defaults_test
