#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "foundation/tests/EnglishNumbers.h"
#include "reports/graph/CRSGraphAxisView.h"
#include "reports/graph/GraphNumberFormat.h"

namespace graph_axis_test {

namespace {

std::u16string Tick(double v, double step, bool linear = true, bool exp = false, bool mant = true)
{
    std::u16string t, e;
    FormatTickLabel(v, step, linear, exp, mant, t, e);
    return e.empty() ? t : t + u"^" + e;
}

struct AxisUnderTest {
    CRSGraphAxisData data;
    CRSGraphAxisView view;
    explicit AxisUnderTest(uint8_t side = 0, bool linear = true) : data(side, 1), view(data) { data.m_linear = linear; }
    void Range(double lo, double hi, int left = 0, int right = 400)
    {
        view.SetDataRange(lo, hi);
        view.SetPlotRect(left, 300, right, 0, true);
        view.AutoScale(10);
    }
};

} // namespace

TEST(GraphNumberText, GroupsDigitsAndRoundsFirst)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english(true);
    EXPECT_EQ(FormatNumberGrouped(-1234.5, 1), u"-1,234.5");
    EXPECT_EQ(FormatNumberGrouped(999.96, 1), u"1,000.0");
    EXPECT_EQ(FormatNumberGrouped(950000000, 0), u"950,000,000");
    EXPECT_EQ(FormatNumberGrouped(0.125, 2), u"0.13");
    EXPECT_EQ(FormatNumberGrouped(1000, -3), u"1,000");
    EXPECT_EQ(FormatNumberGrouped(7, 0), u"7");
}

TEST(GraphNumberText, TickLabelsFollowTheStep)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english(true);
    struct Case {
        double value, step;
        bool linear, exponent, mantissa;
        const char16_t* expected;
    } cases[] = {
        {0.4, 0.2, true, false, true, u"0.4"},
        {0.15, 0.05, true, false, true, u"0.15"},
        {-1234.5, 0.5, true, false, true, u"-1,234.5"},
        {950000000, 5e7, true, false, true, u"950,000,000"},
        {2e9, 5e8, true, true, true, u"2.0 x 10^9"},
        {-3e9, 1e9, true, true, true, u"-3 x 10^9"},
        {1000, 10, false, true, false, u"10^3"},
        {20, 1, false, false, true, u"20"},
        {0, 0.1, true, false, true, u"0.0"},
        {5, 0, true, false, true, u"????"},
        {5, -1, true, false, true, u"????"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tick(c.value, c.step, c.linear, c.exponent, c.mantissa), c.expected) << c.value << " / " << c.step;
}

TEST(GraphAxisView, ZeroRangeScalesAsZeroToOne)
{
    AxisUnderTest a;
    a.Range(0, 0);
    double lo = 0, hi = 0;
    a.view.EffectiveRange(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 1);
    EXPECT_DOUBLE_EQ(a.view.ScaleMin(), 0);
    EXPECT_DOUBLE_EQ(a.view.ScaleMax(), 1);
}

TEST(GraphAxisView, LogAxisFromZeroStartsAt1e30AndRejectsNonPositive)
{
    AxisUnderTest a(0, false);
    a.Range(0, 100);
    double lo = 0, hi = 0;
    a.view.EffectiveRange(lo, hi);
    EXPECT_DOUBLE_EQ(lo, 1e-30);
    EXPECT_LE(a.view.ScaleMin(), 1e-30 * 1.0000001);
    EXPECT_GE(a.view.ScaleMax(), 100);
    int px = 7;
    EXPECT_FALSE(a.view.ValueToPixelChecked(0, px));
    EXPECT_EQ(px, 0);
    EXPECT_FALSE(a.view.ValueToPixelChecked(-5, px));
    EXPECT_TRUE(a.view.ValueToPixelChecked(10, px));
}

TEST(GraphAxisView, LargeAndSmallRangesSwitchToPowerOfTenLabels)
{
    struct Case {
        double lo, hi;
        bool exponent;
    } cases[] = {{0, 2e9, true}, {0, 9.5e8, false}, {1e-6, 1e-5, true}, {0.001, 0.01, false}};
    for (const Case& c : cases) {
        AxisUnderTest a;
        a.Range(c.lo, c.hi);
        EXPECT_EQ(a.view.ExponentLabels(), c.exponent) << c.hi;
    }
}

TEST(GraphAxisView, AutoScaleRoundsOutwardToTheMinorStepAndKeepsTheBudget)
{
    AxisUnderTest a;
    a.Range(0.13, 9.87);
    EXPECT_LE(a.view.ScaleMin(), 0.13);
    EXPECT_GE(a.view.ScaleMax(), 9.87);
    int ticks = 0;
    a.view.WalkTicks(a.view.FirstTick(), a.view.ScaleMax(), a.view.MajorStep(), [&](double) { ++ticks; });
    EXPECT_GE(ticks, 2);
    EXPECT_LE(ticks, 11);
    // A fixed end stays where it is.
    a.data.m_autoMax = 0;
    a.data.m_max = 7.3;
    a.view.AutoScale(10);
    EXPECT_DOUBLE_EQ(a.view.ScaleMax(), 7.3);
}

TEST(GraphAxisView, LogTickWalksVisitEachDecadeAsTheStepSays)
{
    struct Case {
        double step;
        std::vector<double> expected;
    } cases[] = {
        {2, {1, 2, 4, 6, 8, 10, 20, 40, 60, 80, 100}},
        {5, {1, 5, 10, 50, 100}},
        {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20}},
        {100, {1, 100, 1e4}},
    };
    for (const Case& c : cases) {
        AxisUnderTest a(0, false);
        std::vector<double> seen;
        a.view.WalkTicks(1, c.expected.back(), c.step, [&](double v) { seen.push_back(v); });
        ASSERT_EQ(seen.size(), c.expected.size()) << c.step;
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.expected[i], c.expected[i] * 1e-9) << c.step;
    }
}

TEST(GraphAxisView, PixelsRoundWithTheirOffsetAndMapBack)
{
    AxisUnderTest a;
    a.data.m_autoMin = a.data.m_autoMax = 0;
    a.data.m_min = 0;
    a.data.m_max = 100;
    a.view.SetPlotRect(10, 300, 410, 0, true);
    a.view.SetScale(10, 2, 0, 100);
    EXPECT_EQ(a.view.ValueToPixel(0), 10);
    EXPECT_EQ(a.view.ValueToPixel(100), 410);
    EXPECT_EQ(a.view.ValueToPixel(0.37375), 11); // 1.495 + 10.5011 rounds up with the offset
    EXPECT_DOUBLE_EQ(a.view.PixelToValue(210), 50);
    a.data.m_reversed = 1;
    EXPECT_EQ(a.view.ValueToPixel(0), 410);
    // A left axis runs bottom to top.
    AxisUnderTest y(2);
    y.data.m_autoMin = y.data.m_autoMax = 0;
    y.data.m_min = 0;
    y.data.m_max = 10;
    y.view.SetPlotRect(0, 300, 400, 100, true);
    y.view.SetScale(1, 0.5, 0, 10);
    EXPECT_EQ(y.view.ValueToPixel(0), 300);
    EXPECT_EQ(y.view.ValueToPixel(10), 100);
}

TEST(GraphAxisView, MinimumSpanWidensAboutTheCentreButNotBelowTheUserMinimum)
{
    AxisUnderTest a;
    a.data.m_minSpan = 10;
    a.data.m_min = -100;
    a.view.SetDataRange(4, 6);
    EXPECT_DOUBLE_EQ(a.data.m_dataMin, 0);
    EXPECT_DOUBLE_EQ(a.data.m_dataMax, 10);
    a.data.m_min = 2; // no room below: the top grows by what the minimum withheld
    a.view.SetDataRange(4, 6);
    EXPECT_DOUBLE_EQ(a.data.m_dataMin, 4);
    EXPECT_DOUBLE_EQ(a.data.m_dataMax, 12);
}

TEST(GraphAxisView, RandomRangesAlwaysGiveACoveringScaleWithFewLabelledTicks)
{
    // Ends within the rounding factors (1e-8 of the step count) count as covered.
    std::mt19937 rng(33);
    std::uniform_real_distribution<double> exponent(-12, 12), mantissa(-9.99, 9.99), unit(0, 1);
    std::uniform_int_distribution<int> budget(2, 25);
    for (int round = 0; round < 20000; ++round) {
        const bool linear = round % 3 != 0;
        AxisUnderTest a(round % 2 == 0 ? 0 : 2, linear);
        double lo = mantissa(rng) * std::pow(10.0, exponent(rng));
        double hi = lo + std::fabs(mantissa(rng)) * std::pow(10.0, exponent(rng)) * unit(rng);
        if (!linear) {
            lo = std::fabs(lo) + 1e-20;
            hi = std::fabs(hi) + lo;
        }
        a.view.SetDataRange(lo, hi);
        a.view.SetPlotRect(0, 300, 400, 0, true);
        const int n = budget(rng);
        a.view.AutoScale(n);
        double elo = 0, ehi = 0;
        a.view.EffectiveRange(elo, ehi);
        ASSERT_LE(a.view.ScaleMin(), elo + std::fabs(elo) * 1e-7) << lo << " " << hi;
        ASSERT_GE(a.view.ScaleMax(), ehi - std::fabs(ehi) * 1e-7) << lo << " " << hi;
        int ticks = 0;
        bool unknown = false;
        a.view.WalkTicks(a.view.FirstTick(), a.view.ScaleMax(), a.view.MajorStep(), [&](double v) {
            std::u16string t, e;
            FormatTickLabel(v, a.view.MajorStep(), linear, a.view.ExponentLabels(), a.view.MantissaLabels(), t, e);
            unknown = unknown || t == u"????";
            ++ticks;
        });
        ASSERT_FALSE(unknown) << lo << " " << hi;
        ASSERT_GE(ticks, 1) << lo << " " << hi;
        ASSERT_LE(ticks, linear ? 2 * std::min(n, 15) + 1 : 40) << lo << " " << hi << " budget " << n;
        const int p0 = a.view.ValueToPixel(a.view.PlotMin()), p1 = a.view.ValueToPixel(a.view.PlotMax());
        ASSERT_EQ(p0, a.view.Side() == 0 ? 0 : 300);
        ASSERT_EQ(p1, a.view.Side() == 0 ? 400 : 0);
    }
}

} // namespace graph_axis_test
