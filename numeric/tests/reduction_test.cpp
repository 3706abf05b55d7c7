// Po sources, free-space sources and the per-point loops.

#include <gtest/gtest.h>

#include <cmath>

#include "numeric/CFreeSpace.h"
#include "numeric/CGasCompressibilityTable.h"
#include "numeric/CPoAndT.h"
#include "numeric/CPsatVsT.h"

namespace reduction_test {

namespace {

// Times are in milliseconds.
constexpr uint32_t Minute = 60000;
// This is 273.15 rounded to single precision. With the exact value, the expected free-space
// volumes below would differ by more than EXPECT_DOUBLE_EQ allows.
constexpr double T0 = 273.1499938964844;

// A record with a straight ln P = A + B/T saturation line through 760 at 77.35 K.
CGasCompressibilityTable SaturationRecord(double b = -700)
{
    CGasCompressibilityTable r;
    r.criticalTemperature = 126;
    r.criticalPressure = 25000;
    r.temperatures = DoubleArray{70, 77.35, 90};
    r.pressures = DoubleArray{0, 100000};
    const double a = std::log(760.0) - b / 77.35;
    r.psat = DoubleArray{std::exp(a + b / 70), 760, std::exp(a + b / 90)};
    r.psub = DoubleArray{0, 0, 0};
    r.gamma = r.psub;
    r.vliquid = r.psub;
    r.compressibility.Resize(2, 3);
    r.compressibility.Fill(1.0);
    return r;
}

} // namespace

// Times are cut down to whole minutes before interpolating: at minute 3, 100 + (3 - 1) x 10 / (5 -
// 1) = 105. Outside the readings, the first or last one is held.
TEST(MeasuredPo, InterpolatesByWholeMinutes)
{
    CMeasuredPo po(DoubleArray{100, 110}, {1 * Minute, 5 * Minute}, 77.35, 298);
    EXPECT_DOUBLE_EQ(po.GetPoAt(3 * Minute), 105);
    EXPECT_EQ(po.GetPoAt(0), 100);
    EXPECT_EQ(po.GetPoAt(Minute - 1), 100);
    EXPECT_EQ(po.GetPoAt(5 * Minute), 110);
    EXPECT_EQ(po.GetPoAt(50 * Minute), 110);
    EXPECT_DOUBLE_EQ(po.GetPoAt(3 * Minute + 59999), 105);   // still minute 3
    EXPECT_DOUBLE_EQ(po.GetMeanPo(), 105);
    EXPECT_EQ(po.GetAnalysisTemperature(), 77.35);
    EXPECT_EQ(po.GetAmbientTemperature(), 298);

    // 61 s and 71 s lie in the same minute: the earlier reading in between.
    CMeasuredPo same(DoubleArray{100, 120}, {61000, 71000}, 77.35, 298);
    // Both readings fall in minute 1, so interpolating between them would divide by zero.
    EXPECT_EQ(same.GetPoAt(65000), 100);
    // 59.999 s is minute 0 and 60 s minute 1.
    CMeasuredPo edge(DoubleArray{100, 200, 300}, {0, 59999, 60000 + 2 * Minute}, 77.35, 298);
    // The readings fall in minutes 0, 0 and 3. Minute 1 is interpolated from the second one, 200 +
    // 1 x 100 / 3, or about 233.3.
    EXPECT_DOUBLE_EQ(edge.GetPoAt(60000), 200 + (1 - 0) * (300 - 200) / 3.0);

    CMeasuredPo none(DoubleArray{}, {}, 77.35, 298);
    // Without readings both the value and the mean are 0, which callers have to take as no Po.
    EXPECT_EQ(none.GetPoAt(1000), 0);
    EXPECT_EQ(none.GetMeanPo(), 0);
}

// One constant shift is applied to all readings. The raw value at 30 minutes lies halfway between
// 755 and 752, at 753.5, so the shift to 760 is 6.5 and the first reading becomes 756.5.
TEST(AdjustedPo, PassesThroughTheAdjustedValue)
{
    DoubleArray readings{750, 755, 752, 758};
    CMeasuredPo::Times times{0, 20 * Minute, 40 * Minute, 60 * Minute};
    CMeasuredPo raw(readings, times, 77.35, 298);
    CAdjustedPo po(readings, times, 760, 30 * Minute, 77.35, 298);
    EXPECT_EQ(po.GetPoAt(30 * Minute), 760);
    const double shift = 760 - raw.GetPoAt(30 * Minute);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(po.GetReadings()[i], readings[i] + shift);

    // A derived temperature follows the shifted mean.
    CGasCompressibilityTable record = SaturationRecord();
    CAdjustedPo derived(readings, times, 760, 30 * Minute, record, 298);
    double expected = 0;
    record.GetSaturationTemperature(&expected, derived.GetMeanPo(), true);
    EXPECT_DOUBLE_EQ(derived.GetAnalysisTemperature(), expected);
}

// The temperature is given and Po is looked up from it. Where no saturation pressure exists,
// because the temperature is above the critical 126 or the record is empty, Po is 0.
TEST(PoFromT, RecordAndTable)
{
    CGasCompressibilityTable record = SaturationRecord();
    CPoFromT po(77.35, record, 298);
    EXPECT_NEAR(po.GetMeanPo(), 760, 1e-9);
    EXPECT_EQ(po.GetAnalysisTemperature(), 77.35);
    EXPECT_EQ(CPoFromT(130, record, 298).GetPoAt(0), 0);   // above the critical temperature
    EXPECT_EQ(CPoFromT(77, CGasCompressibilityTable(), 298).GetMeanPo(), 0);

    CPsatVsT table;
    table.AddPoint(500, 70);
    table.AddPoint(1000, 80);
    double p = 0;
    table.PressureAt(75, p);
    // Compared with the table's own answer, so this checks that the lookup is passed on, not how
    // the table interpolates.
    EXPECT_EQ(CPoFromT(75, table, 298).GetMeanPo(), p);
}

// The reverse of the lookup above: Po is entered and the temperature is derived from the record,
// or is 0 when the record is empty. A temperature passed to the constructor is kept as it is, and
// Po does not depend on time.
TEST(EnteredPo, DerivedTemperatures)
{
    CGasCompressibilityTable record = SaturationRecord();
    EXPECT_NEAR(CEnteredPo(760, record, 298).GetAnalysisTemperature(), 77.35, 1e-9);
    EXPECT_EQ(CEnteredPo(760, CGasCompressibilityTable(), 298).GetAnalysisTemperature(), 0);
    CEnteredPo given(755, 77.1, 295);
    EXPECT_EQ(given.GetPoAt(12345), 755);
    EXPECT_EQ(given.GetAnalysisTemperature(), 77.1);
    EXPECT_EQ(given.GetAmbientTemperature(), 295);
}

// The measured pressure gives the bath temperature through the psat gas, and that temperature
// gives Po through the adsorptive. On exact lines a reading of 750 means a bath near 77.26 K and a
// Po near 752.2, so skipping either step would show.
TEST(PoFromPsat, ThroughTheBathTemperature)
{
    // Psat gas with one line, adsorptive with another; Po follows the bath.
    CGasCompressibilityTable psatGas = SaturationRecord(-900);
    CGasCompressibilityTable adsorptive = SaturationRecord(-700);
    CPoFromPsat po(DoubleArray{700, 800}, {0, 10 * Minute}, &psatGas, &adsorptive, 298);
    // The qualified call reaches the base class version and returns the raw reading, 700 + 5 x 100
    // / 10 = 750, instead of the converted Po.
    const double reading = po.CMeasuredPo::GetPoAt(5 * Minute);
    EXPECT_DOUBLE_EQ(reading, 750);
    double bath = 0, expected = 0;
    psatGas.GetSaturationTemperature(&bath, 750, true);
    adsorptive.GetSaturationPressure(&expected, bath, false);
    EXPECT_DOUBLE_EQ(po.GetPoAt(5 * Minute), expected);
    EXPECT_DOUBLE_EQ(po.GetAnalysisTemperature(), bath);   // from the mean reading, also 750
    EXPECT_DOUBLE_EQ(po.GetMeanPo(), expected);

    CPoFromPsat given(DoubleArray{700}, {0}, 80.0, &psatGas, nullptr, 298);
    EXPECT_EQ(given.GetAnalysisTemperature(), 80);
    EXPECT_EQ(given.GetPoAt(0), 0);   // no adsorptive data
}

TEST(ComputeRelativePressures, StopsAtTheFirstNonPositivePo)
{
    CMeasuredPo po(DoubleArray{760, 760, 0, 0}, {0, Minute, 2 * Minute, 3 * Minute}, 77.35, 298);
    // The -1 entries mark what the function has not written: the third Po is 0, so the last two
    // must stay as they are.
    DoubleArray out{-1, -1, -1, -1};
    EXPECT_FALSE(ComputeRelativePressures(out, DoubleArray{76, 152, 228, 304}, {0, Minute, 2 * Minute, 3 * Minute}, po));
    EXPECT_DOUBLE_EQ(out[0], 0.1);
    EXPECT_DOUBLE_EQ(out[1], 0.2);
    EXPECT_EQ(out[2], -1);
    EXPECT_EQ(out[3], -1);
    DoubleArray empty;
    // No points means nothing can fail, so the result is true.
    EXPECT_TRUE(ComputeRelativePressures(empty, DoubleArray{}, {}, po));
}

TEST(FreeSpace, CalculatedFromBlankVolumes)
{
    CChemiTemperatureInfo t(77.35, 298.15);
    CCalculatedFreeSpace fs(t, 20, 30, 1, 2, 0.0075, 0.5);
    EXPECT_DOUBLE_EQ(fs.GetValue(false), 20 - 0.5 * T0 / 298.15);
    EXPECT_DOUBLE_EQ(fs.GetColdValue(false), 30 - 0.5 * T0 / 77.35);
    EXPECT_DOUBLE_EQ(fs.GetValue(true), 20 - 0.5 * T0 / 298.15 + 0.5);
    EXPECT_EQ(fs.GetFactor(), 0.0075);
    CCalculatedFreeSpace noVolume(t, 20, 30, 1, 0, 0, 0);
    EXPECT_EQ(noVolume.GetValue(false), 20);
    EXPECT_EQ(noVolume.GetColdValue(false), 30);
    CEnteredFreeSpace entered(3, 4, 0, 1);
    EXPECT_EQ(entered.GetValue(true), 4);
    EXPECT_EQ(entered.GetValue(false), 3);
    EXPECT_EQ(entered.GetColdValue(true), 5);
}

// With true, the free spaces are 10 + 1 = 11 and 20 + 1 = 21. The loops use these sums and divide
// the uptake by the fourth argument, here 2.
TEST(FreeSpaceLoops, IdealNonIdealAndSplit)
{
    CMeasuredFreeSpace fs(10, 20, 0.0075, 1);
    DoubleArray dosed{5, 10, 15}, pressure{76, 380, 760}, out;
    CalcAdsorbedIdeal(out, dosed, pressure, 2, fs);
    ASSERT_EQ(out.GetCount(), 3u);
    // 380 / 760 gives the factor 0.5, so the result is (10 - 10.5) / 2 = -0.25; a negative uptake
    // is not clipped.
    EXPECT_DOUBLE_EQ(out[1], (10 - 0.5 * 21) / 2);
    EXPECT_EQ(CalcAdsorbedNonIdeal(out, dosed, pressure, 2, fs, 1e-4), 3);
    // The non-ideality term is 1e-4 x 760 = 0.076, which enlarges the free-space gas to 1.076 x 21
    // = 22.596.
    EXPECT_DOUBLE_EQ(out[2], (15 - (1 + 0.076) * 21) / 2);
    DoubleArray back;
    // The dosed loop is the inverse of the uptake loop, so feeding it the results must return the
    // original doses up to rounding.
    CalcDosedNonIdeal(back, out, pressure, 2, fs, 1e-4);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_NEAR(back[i], dosed[i], 1e-12);
    CChemiTemperatureInfo t(77.35, 298);
    EXPECT_EQ(CalcAdsorbedSplit(out, dosed, pressure, 2, fs, t, 1e-4, 0.2), 3);
    EXPECT_DOUBLE_EQ(out[0], UptakeSplit(5, 11, 21, 76, 77.35, 1e-4, 0.2, 0.0075) / 2);
    CalcDosedSplit(back, out, pressure, 2, fs, t, 1e-4, 0.2);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_NEAR(back[i], dosed[i], 1e-12);

    // out still holds three values from before, so a count of 0 shows that empty input also
    // empties the output.
    DoubleArray none;
    CalcAdsorbedIdeal(out, none, none, 1, fs);
    EXPECT_EQ(out.GetCount(), 0u);
    CGasCompressibilityTable gas = SaturationRecord();
    EXPECT_EQ(CalcAdsorbedGasTable(out, none, none, 1, fs, t, gas, 0), 0);
    EXPECT_EQ(out.GetCount(), 0u);
}

namespace {

// Z answered from a fixed list of values, one per call at the ambient
// temperature, so that a test can make one point fail.
class ScriptedGas : public CGasCompressibilityTable {
public:
    double ambient = 298;
    double failAbove = 1e9;   // pressures above this have no gas value at ambient
    // The result depends on the arguments, not on the number of calls. The temperature is compared
    // exactly, so a test must pass the same 298 for the ambient zone; -1 stands for no gas value.
    double GetCompressibility(double p, double t) override
    {
        if (t == ambient && p > failAbove)
            return -1;
        return t == ambient ? 0.999 : 0.98;
    }
    bool GetSaturationTemperature(double*, double, bool) const override { return false; }
};

} // namespace

// The two loops treat a missing ambient value differently. The gas-table loop moves the warm zone
// to the analysis temperature at the failing point and keeps it there for the rest, while the
// other loop decides anew at each point.
TEST(FreeSpaceLoops, GasTableSwitchesForGoodCompressibilityDecidesPerPoint)
{
    ScriptedGas gas;
    gas.failAbove = 250;   // the third point (300) fails, the fourth (200) would not
    CMeasuredFreeSpace fs(10, 20, 0, 0);
    DoubleArray dosed{5, 10, 15, 20}, pressure{100, 200, 300, 200}, table, perPoint;
    CChemiTemperatureInfo t(77.35, 298);
    EXPECT_EQ(CalcAdsorbedGasTable(table, dosed, pressure, 1, fs, t, gas, 0), 4);
    TemperatureList list;
    for (int i = 0; i < 4; ++i)
        list.push_back(std::make_unique<CChemiTemperatureInfo>(77.35, 298));
    CalcAdsorbedWithCompressibility(perPoint, dosed, pressure, 1, fs, list, gas);
    for (uint32_t i = 0; i < 4; ++i) {
        // The third point, at 300, fails, so it and the fourth use 77.35 even though 200 has an
        // ambient value.
        const double tw = (i < 2) ? 298 : 77.35;
        EXPECT_DOUBLE_EQ(table[i], UptakeTwoZone(dosed[i], 10, 20, pressure[i], tw, 77.35, gas, 0)) << i;
    }
    EXPECT_DOUBLE_EQ(perPoint[2], table[2]);
    // Same dose and pressure as in the table loop, but the warm zone is back at 298, so the
    // results must differ.
    EXPECT_DOUBLE_EQ(perPoint[3], UptakeTwoZone(20, 10, 20, 200, 298, 77.35, gas, 0));
    EXPECT_NE(perPoint[3], table[3]);
}

// The cold free space enters as 20 + 2 = 22, and the correction object k takes the place of a warm
// volume. The uptake is again divided by the fourth argument, 2.
TEST(FreeSpaceLoops, ColdOnlyUsesTheCorrection)
{
    CGasCompressibilityTable gas;   // Z = 1
    CMeasuredFreeSpace fs(0, 20, 0, 2);
    SVolumePressureCorrection k;
    k.SetCorrection(0.1, 500);
    k.baseVolume = 1;
    TemperatureList list;
    list.push_back(std::make_unique<CChemiTemperatureInfo>(300, 298));
    DoubleArray out;
    CalcAdsorbedColdOnly(out, DoubleArray{40}, DoubleArray{100}, 2, fs, list, k, gas);
    EXPECT_DOUBLE_EQ(out[0], UptakeCorrected(40, k, 22, 100, 300, 298, gas) / 2);
}

TEST(ThermalTranspirationLoops, ThresholdLeavesTheRestRaw)
{
    CChemiTemperatureInfo t(77.35, 298);
    const double d = 0.5, sigma = 3.6;
    // Pressures on a geometric grid, chosen so that the ratio first reaches
    // 0.99 at the fifth point.
    auto grid = [](int i) { return 0.01 * std::pow(1.8, i); };
    // The position of the threshold is searched for rather than written down, so the test follows
    // the ratio the function itself reports.
    double ratio = 0;
    int firstAbove = -1;
    for (int i = 0; i < 40 && firstAbove < 0; ++i) {
        ThermalTranspiration(grid(i), d, sigma, 77.35, 298, &ratio);
        if (ratio >= 0.99)
            firstAbove = i;
    }
    // At least four grid points must lie below the threshold, or the loop that follows would start
    // at a negative index.
    ASSERT_GE(firstAbove, 4);
    DoubleArray shifted;
    for (int i = firstAbove - 4; i < firstAbove + 4; ++i)
        shifted.Append(grid(i));
    DoubleArray out;
    CorrectThermalTranspirationToThreshold(out, shifted, d, sigma, t, 0.99);
    ASSERT_EQ(out.GetCount(), 8u);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(out[i], ThermalTranspiration(shifted[i], d, sigma, 77.35, 298)) << i;
        EXPECT_LT(out[i], shifted[i]);
    }
    // The point that reaches 0.99 is itself left raw, as are the points after it; they are plain
    // copies, hence the exact comparison.
    for (uint32_t i = 4; i < 8; ++i)
        EXPECT_EQ(out[i], shifted[i]) << i;

    // Never reaching the threshold: every point corrected.
    DoubleArray low{1e-3, 2e-3, 3e-3};
    CorrectThermalTranspirationToThreshold(out, low, d, sigma, t, 0.99);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(out[i], ThermalTranspiration(low[i], d, sigma, 77.35, 298));
}

// A first pressure of zero or below is copied unchanged and must not count as reaching the
// threshold. If it did, the three low pressures behind it would stay raw as well.
TEST(ThermalTranspirationLoops, PointsWithoutPressureDoNotEndTheCorrections)
{
    CChemiTemperatureInfo t(77.35, 298);
    const double d = 0.5, sigma = 3.6;
    for (double first : {0.0, -0.002}) {
        const DoubleArray pressures{first, 1e-3, 2e-3, 3e-3};
        DoubleArray out;
        CorrectThermalTranspirationToThreshold(out, pressures, d, sigma, t, 0.99);
        ASSERT_EQ(out.GetCount(), 4u);
        EXPECT_EQ(out[0], first);
        for (uint32_t i = 1; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(out[i], ThermalTranspiration(pressures[i], d, sigma, 77.35, 298)) << first << " " << i;
            EXPECT_LT(out[i], pressures[i]);
        }
    }
}

// Each point uses the temperatures at its own index. The list holds unique pointers and cannot be
// copied, so it is moved into the call and must not be used afterwards.
TEST(ThermalTranspirationLoops, PerPointTemperatures)
{
    TemperatureList list;
    list.push_back(std::make_unique<CChemiTemperatureInfo>(77.35, 0));   // ambient replaced by 298
    list.push_back(std::make_unique<CChemiTemperatureInfo>(77.35, 300));
    list.push_back(std::make_unique<CChemiTemperatureInfo>(0, 300));     // left alone
    DoubleArray out;
    CorrectThermalTranspiration(out, DoubleArray{0.01, 0.02, 0.03}, 0.5, 0.36, std::move(list));
    EXPECT_DOUBLE_EQ(out[0], ThermalTranspiration(0.01, 0.5, 0.36, 77.35, 298));
    EXPECT_DOUBLE_EQ(out[1], ThermalTranspiration(0.02, 0.5, 0.36, 77.35, 300));
    EXPECT_EQ(out[2], 0.03);
}

} // namespace reduction_test
