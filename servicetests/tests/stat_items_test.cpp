#include "servicetests/tests/ServiceTestSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "foundation/tests/GermanNumbers.h"
#include "reports/CReportParamTable.h"
#include "scripts/tests/ScrTestSupport.h"
#include "servicetests/CScrRpt1DStat.h"
#include "servicetests/CScrRpt2DStat.h"

namespace stat_items_test {

using namespace NServiceTest;

struct StatItems : ReportFixture {
    CReportModel model;
    CReportTypeData* report = nullptr;
    void SetUp() override
    {
        ReportFixture::SetUp();
        report = model.AddReport(CStr(u"test"));
    }
    // The rows of a freshly generated item.
    std::vector<std::u16string> Rows(CScrRptItem& item, const CScrRecordingSet* definition, CScrRowSource& rows)
    {
        CReportTypeData* r = model.AddReport(CStr(u"rows"));
        item.Generate(r, model, nullptr, definition, rows, nullptr, CStr());
        const auto tables = TablesOf(r);
        return tables.empty() ? std::vector<std::u16string>{} : tables.back().rows;
    }
};

CScrMemoryRows Rows1(std::initializer_list<std::pair<uint32_t, float>> points)
{
    CScrMemoryRows rows(1);
    for (const auto& [t, v] : points)
        rows.AddRow(t, {v});
    return rows;
}

bool Has(const std::vector<std::u16string>& rows, const std::u16string& text)
{
    return std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.find(text) != std::u16string::npos; });
}

// --- one variable -----------------------------------------------------------------------------------

TEST_F(StatItems, OneTwoThreeGiveMeanTwoAndTheRelativeDeviationText)
{
    Definition def({0});
    CScrMemoryRows rows = Rows1({{0, 1.f}, {1000, 2.f}, {2000, 3.f}});
    CScrRpt1DStat item(0);
    item.m_variable.m_channel = 0;
    for (int i = 0; i < 7; ++i)
        item.m_enabled[i] = 1;
    CRunningStats stats;
    double range = 0;
    AccumulateChannel(stats, 0, rows, range, 60);
    bool computed = false;
    EXPECT_DOUBLE_EQ(ComputeOneVarStatistic(0, stats, rows, range, computed), 2.0);
    EXPECT_NEAR(ComputeOneVarStatistic(1, stats, rows, range, computed), std::sqrt(2.0 / 3.0), 1e-15);
    EXPECT_NEAR(ComputeOneVarStatistic(2, stats, rows, range, computed), std::sqrt(2.0 / 3.0) / 2, 1e-15);
    ComputeOneVarStatistic(7, stats, rows, range, computed);
    EXPECT_FALSE(computed);

    const auto shown = Rows(item, def.set, rows);
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0], u" |" + T(32520));
    EXPECT_EQ(shown[1], T(2111) + u":|    2.00 " + T(1140));
    EXPECT_EQ(shown[3], T(2113) + u":|0.408248 (40.8248%) ");
    EXPECT_EQ(shown[6], T(2116) + u":|0 " + T(1452));
}

TEST_F(StatItems, DurationRoundsToTheNearestMinuteAndWindowsFollowOneAnother)
{
    struct Case {
        uint32_t last;
        double minutes;
    };
    for (const Case& c : {Case{89999, 1}, Case{90999, 1}, Case{91000, 2}, Case{29000, 0}}) {
        CScrMemoryRows rows = Rows1({{0, 1.f}, {c.last, 1.f}});
        CRunningStats stats;
        double range = 0;
        bool computed = false;
        EXPECT_EQ(ComputeOneVarStatistic(5, stats, rows, range, computed), c.minutes) << c.last;
    }
    CScrMemoryRows rows = Rows1({{0, 1.f}, {30 * 60000, 5.f}, {61 * 60000, 2.f}, {62 * 60000, 9.f}});
    CRunningStats stats;
    double range = 0;
    AccumulateChannel(stats, 0, rows, range, 60);
    EXPECT_EQ(range, 7.0);
    // A column the rows do not hold accumulates nothing.
    CRunningStats none;
    double noRange = 0;
    AccumulateChannel(none, 1, rows, noRange, 60);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(StatItems, NegativeMeanDecimalsAndDefaultFormats)
{
    CScrRpt1DStat item(0);
    item.m_variable.m_channel = 0;
    CScrMemoryRows negative = Rows1({{0, -1.f}, {1, -3.f}});
    CRunningStats stats;
    double range = 0;
    AccumulateChannel(stats, 0, negative, range, 60);
    bool computed = false;
    EXPECT_EQ(ComputeOneVarStatistic(2, stats, negative, range, computed), 0.0);

    struct Case {
        const char16_t* decimals;
        std::u16string text;
    };
    for (const Case& c : {Case{u"3", u"2.500"}, Case{u"0", u"2"}, Case{u"x", u"    2.50"}, Case{u"12", u"    2.50"},
                          Case{u"", u"    2.50"}, Case{u"-1", u"    2.50"}}) {
        item.m_decimals[0] = CStr(c.decimals);
        EXPECT_EQ(item.FormatStatValue(2.5, 0).Text(), c.text) << CStr(c.decimals).ToUtf8();
    }
    EXPECT_EQ(item.FormatStatValue(29.6, 5).Text(), u"30");
}

TEST_F(StatItems, LimitsAreStrictFailureBeforeWarningHighBeforeLow)
{
    CScrRpt1DStat item(0);
    item.m_variable.m_channel = 0;
    SScrStatLimits& l = item.m_limits[0];
    struct Case {
        uint16_t failLowOn, failHighOn, warnLowOn, warnHighOn;
        double value;
        int status;
        std::u16string message;
    };
    l.failLow = 1;
    l.failHigh = 10;
    l.warnLow = 2;
    l.warnHigh = 8;
    l.failHighMessage = CStr(u"too high");
    l.warnHighMessage = CStr(u"rather high");
    const Case cases[] = {
        {0, 0, 0, 0, 50, 3, u""},
        {1, 1, 1, 1, 10, 2, u"rather high"}, // equal to the failure limit: inside, but above the warning
        {1, 1, 1, 1, 8, 0, T(1488)},         // equal to the warning limit: inside
        {1, 1, 1, 1, 1, 2, T(2673)},         // equal to the failure low limit, below the warning low
        {1, 1, 1, 1, 11, 1, u"too high"},    // failure high wins over the warning
        {1, 1, 1, 1, 0.5, 1, T(1487)},       // an empty failure message gives the default
        {0, 0, 1, 0, 1.5, 2, T(2673)},
        {1, 0, 0, 0, 100, 0, T(1488)},
    };
    for (const Case& c : cases) {
        l.failLowOn = c.failLowOn;
        l.failHighOn = c.failHighOn;
        l.warnLowOn = c.warnLowOn;
        l.warnHighOn = c.warnHighOn;
        const SScrLimitResult r = item.EvaluateStatLimits(0, c.value);
        EXPECT_EQ(r.status, c.status) << c.value;
        if (c.status == 3) {
            EXPECT_EQ(r.first.Text(), item.FormatStatValue(c.value, 0).Text());
        } else {
            EXPECT_TRUE(r.first.IsEmpty());
            EXPECT_EQ(r.second.Text().rfind(c.message, 0), 0u) << CStr(r.second).ToUtf8();
        }
    }
    // The outcome: one failing statistic sets failed, another passing one passed.
    Definition def({0});
    CScrMemoryRows rows = Rows1({{0, 20.f}, {1000, 20.f}});
    item.m_enabled[0] = 1;
    item.m_enabled[3] = 1;
    item.m_limits[3].failHighOn = 1;
    item.m_limits[3].failHigh = 100;
    l = SScrStatLimits();
    l.failHighOn = 1;
    l.failHigh = 10;
    NamedFlagSet flags;
    item.EvaluateOutcome(flags, def.set, rows);
    EXPECT_EQ(flags.name.Text(), item.m_name.Text());
    EXPECT_EQ(std::vector<int>({flags.passed, flags.failed1, flags.failed2, flags.noValue}),
              std::vector<int>({1, 1, 0, 0}));
}

TEST_F(StatItems, AChannelOutsideTheRecordingPrintsTheNoteAndGivesNoData)
{
    Definition def({3, 4});
    CScrMemoryRows rows(2);
    rows.AddRow(0, {1.f, 2.f});
    CScrRpt1DStat item(0);
    item.m_variable.m_channel = 0;
    item.m_enabled[0] = 1;
    const auto shown = Rows(item, def.set, rows);
    EXPECT_EQ(shown, std::vector<std::u16string>{u" |" + T(2211)});
    NamedFlagSet flags;
    item.EvaluateOutcome(flags, def.set, rows);
    EXPECT_EQ(flags.noValue, 1);
    EXPECT_EQ(flags.name.Text(), item.m_name.Text());
}

TEST_F(StatItems, OneVariableRecordsOfEveryVersion)
{
    using namespace NScrTest;
    CScrRpt1DStat item(0);
    item.m_variable.m_channel = 4;
    item.m_enabled[6] = 1;
    item.m_limits[6].warnHighOn = 1;
    item.m_limits[6].warnHighMessage = CStr(u"wide");
    item.m_decimals[2] = CStr(u"3");
    item.m_labels[1] = CStr(u"Spread");
    item.GetShowIf().GetAlwaysFlag() = 0;
    const std::string stored = Stored(item);
    EXPECT_EQ(stored.size(), item.GetStreamSize());
    CScrRpt1DStat back(0);
    ASSERT_TRUE(ReadBytes(back, stored));
    EXPECT_EQ(Stored(back), stored);

    // Version 1: five flags, a 64-byte name, no limits.
    NScrTest::Bytes v1{1};
    U16(v1, 2);
    for (int i = 0; i < 5; ++i)
        U16(v1, 1);
    Narrow(v1, "Old one", 64);
    CScrRpt1DStat old(0);
    ASSERT_TRUE(ReadBytes(old, std::string(v1.begin(), v1.end())));
    EXPECT_EQ(old.m_variable.m_channel, 2);
    EXPECT_EQ(old.m_name.Text(), u"Old one");
    EXPECT_EQ(std::vector<int>(old.m_enabled, old.m_enabled + 7), std::vector<int>({1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(old.m_variable.m_windowMinutes, 60);
    EXPECT_EQ(Stored(old)[0], char(8));

    // Version 7: the show-if number n sets condition n - 1; past the
    // family's conditions it is ignored.
    const size_t conditions = item.GetShowIf().GetConditionValues().size();
    ASSERT_GE(conditions, 1u);
    for (int32_t n : {0, 1, int32_t(conditions), int32_t(conditions) + 1, 1000, -3}) {
        NScrTest::Bytes v7{7};
        U32(v7, uint32_t(n));
        v7.push_back(1);
        U16(v7, 0);
        U16(v7, 60);
        U16(v7, 0);
        Zeros(v7, 14);
        Str(v7, CStr(u"seven"));
        Zeros(v7, 28 + 112 + 28 + 112);
        for (int i = 0; i < 14 + 28; ++i)
            Str(v7, CStr());
        CScrRpt1DStat seven(0);
        ASSERT_TRUE(ReadBytes(seven, std::string(v7.begin(), v7.end()))) << n;
        const bool set = n >= 1 && size_t(n) <= conditions;
        EXPECT_EQ(seven.GetShowIf().GetAlwaysFlag(), set ? 0 : 1) << n;
        const auto& values = seven.GetShowIf().GetConditionValues();
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(values[i], set && i == size_t(n - 1) ? 0 : 2) << n;
    }
    // A cut record fails.
    CScrRpt1DStat cut(0);
    EXPECT_FALSE(ReadBytes(cut, stored.substr(0, stored.size() - 3)));
}

// --- two variables ----------------------------------------------------------------------------------

struct TwoVar : StatItems {
    Definition def{{0, 1}};
    CScrRpt2DStat item{0};
    void SetUp() override
    {
        StatItems::SetUp();
        item.m_pair.m_xSource = 2;
        item.m_pair.m_xChannel = 0;
        item.m_pair.m_yChannel = 1;
        for (int i = 0; i < 15; ++i)
            item.m_enabled[i] = 1;
    }
    static CScrMemoryRows Points(std::initializer_list<std::pair<float, float>> points)
    {
        CScrMemoryRows rows(2);
        uint32_t t = 0;
        for (const auto& [x, y] : points)
            rows.AddRow(t += 1000, {x, y});
        return rows;
    }
    struct Result {
        double v[15];
        bool computed[15];
    };
    Result Compute(CScrRowSource& rows, const C2DCommonDataInterface& selection)
    {
        CScrLineFit fit, band;
        CRunningStats xs, ys;
        AccumulatePairs(def.set, rows, fit, xs, ys, selection);
        SScrBandRecord rec;
        rec.yRange = ys.GetMax() - ys.GetMin();
        rec.yLow = ys.GetMin() + 0.1 * rec.yRange;
        rec.yHigh = ys.GetMin() + 0.9 * rec.yRange;
        AccumulateBand(def.set, rows, fit, band, rec, selection);
        Result r{};
        for (int i = 0; i < 15; ++i) {
            bool needsFit = false;
            r.v[i] = ComputeTwoVarStatistic(i, fit, band, xs, ys, rec, r.computed[i], needsFit);
        }
        return r;
    }
};

TEST_F(TwoVar, AStraightLineOfThreePoints)
{
    CScrMemoryRows rows = Points({{0, 1}, {1, 3}, {2, 5}});
    const Result r = Compute(rows, item);
    EXPECT_DOUBLE_EQ(r.v[0], 2.0);
    EXPECT_DOUBLE_EQ(r.v[1], 1.0);
    EXPECT_DOUBLE_EQ(r.v[2], -0.5);
    EXPECT_DOUBLE_EQ(r.v[3], 1.0);
    EXPECT_DOUBLE_EQ(r.v[6], 4.0 / 3.0);
    EXPECT_NEAR(r.v[11], 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(r.v[14], 3.0);
    EXPECT_EQ(r.v[12], DBL_MIN);
    EXPECT_EQ(r.v[13], DBL_MIN);
    const auto shown = Rows(item, def.set, rows);
    EXPECT_EQ(shown[0], T(32521) + u" " + T(2215) + u"|" + T(32520));
    EXPECT_TRUE(Has(shown, T(2135) + u":| " + U("Too few points between 1.4 and 4.6")));
    EXPECT_TRUE(Has(shown, T(2123) + u":|2 "));
    EXPECT_TRUE(Has(shown, T(2129) + u":|1.33333 "));
}

TEST_F(TwoVar, OnePointPrintsTooFewForTheFitButItsExtremes)
{
    CScrMemoryRows rows = Points({{2, 7}});
    const auto shown = Rows(item, def.set, rows);
    for (int i : {0, 1, 2, 3, 6, 11})
        EXPECT_TRUE(Has(shown, T(2123 + i) + u":| " + T(2220))) << i;
    EXPECT_TRUE(Has(shown, T(2130) + u":|    2.00 "));
    EXPECT_TRUE(Has(shown, T(2133) + u":|  7.0000 "));
    // The single point: no data for the statistics that need the fit.
    item.m_limits[7].failHighOn = 1;
    item.m_limits[7].failHigh = 5;
    NamedFlagSet flags;
    item.EvaluateOutcome(flags, def.set, rows);
    // Minimum x passes; the statistics of the fit have no data.
    EXPECT_EQ(std::vector<int>({flags.passed, flags.failed1, flags.failed2, flags.noValue}),
              std::vector<int>({1, 0, 0, 1}));
}

TEST_F(TwoVar, BandRangeAndTimeSources)
{
    // Two y values only: the band from 1 to 9 is empty.
    CScrMemoryRows two = Points({{0, 0}, {1, 10}});
    EXPECT_TRUE(Has(Rows(item, def.set, two), U("Too few points between 1 and 9")));

    // The X range includes its limits.
    CScrMemoryRows ranged = Points({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {4.0001f, 5}});
    item.m_pair.m_restrictX = 1;
    item.m_pair.m_xLow = 2;
    item.m_pair.m_xHigh = 4;
    Result r = Compute(ranged, item);
    EXPECT_EQ(r.v[7], 2.0);
    EXPECT_EQ(r.v[8], 4.0);
    EXPECT_EQ(r.v[10], 4.0);

    // Time since the first row counts from the recording's first row.
    CScrMemoryRows timed(2);
    for (uint32_t m : {10u, 11u, 12u, 13u})
        timed.AddRow(m * 60000, {0.f, float(m)});
    item.m_pair.m_xSource = 1;
    item.m_pair.m_xLow = 2;
    item.m_pair.m_xHigh = 3;
    r = Compute(timed, item);
    EXPECT_EQ(r.v[7], 2.0);
    EXPECT_EQ(r.v[9], 12.0);
    item.m_pair.m_xSource = 0;
    item.m_pair.m_xLow = 11;
    item.m_pair.m_xHigh = 12;
    r = Compute(timed, item);
    EXPECT_EQ(r.v[7], 11.0);
    EXPECT_EQ(r.v[8], 12.0);
    EXPECT_TRUE(Has(Rows(item, def.set, timed), U("Run time from 11 to 12 min")));
}

TEST_F(TwoVar, AChannelOutsideTheRecordingGivesTheNoteNoStatisticsAndNoData)
{
    Definition other({1, 5});
    CScrMemoryRows rows = Points({{0, 1}, {1, 3}});
    const auto shown = Rows(item, other.set, rows);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], u" |" + T(2211));
    item.m_limits[0].failLowOn = 1;
    NamedFlagSet flags;
    item.EvaluateOutcome(flags, other.set, rows);
    EXPECT_EQ(flags.noValue, 1);
    EXPECT_EQ(flags.passed + flags.failed1 + flags.failed2, 0);
    // The Y channel missing.
    item.m_pair.m_yChannel = 9;
    const auto missingY = Rows(item, def.set, rows);
    EXPECT_EQ(missingY.back(), u" |" + T(2211));
}

TEST_F(TwoVar, UnitsAndScalingOfTheStatistics)
{
    item.m_pair.m_xUnitChoice = 1; // x1000
    item.m_pair.m_yChannel = 6;    // B: factor 0.001 for choice 1
    item.m_pair.m_yUnitChoice = 1;
    const double fx = 1000, fy = 0.001;
    struct Case {
        int index;
        double factor;
    };
    for (const Case& c : {Case{0, fy / fx}, Case{1, fy}, Case{2, fx}, Case{3, 1}, Case{6, fx * fy}, Case{11, 1},
                          Case{12, fy / fx}, Case{13, fx}, Case{14, fy}})
        EXPECT_DOUBLE_EQ(ScaleTwoVarValue(0, c.index, 2.0, item.m_pair), 2.0 * c.factor) << c.index;
    EXPECT_TRUE(item.TwoVarUnitLabel(11).IsEmpty());
    EXPECT_EQ(item.TwoVarUnitLabel(13).Text(), T(1189));
    EXPECT_EQ(item.TwoVarUnitLabel(6).Text(), T(1189) + u" " + T(1140));
}

TEST_F(TwoVar, TwoVariableRecordsOfEveryVersion)
{
    using namespace NScrTest;
    item.m_limits[13].failHighMessage = CStr(u"slow");
    item.m_decimals[3] = CStr(u"4");
    const std::string stored = Stored(item);
    EXPECT_EQ(stored.size(), item.GetStreamSize());
    CScrRpt2DStat back(0);
    ASSERT_TRUE(ReadBytes(back, stored));
    EXPECT_EQ(Stored(back), stored);

    for (uint16_t flag : {1, 0}) {
        NScrTest::Bytes v5{5};
        U16(v5, flag);
        U16(v5, 3);
        U16(v5, 4);
        U16(v5, 0);
        F64(v5, 0);
        F64(v5, 1);
        Zeros(v5, 30);
        Narrow(v5, "Five", 64);
        Zeros(v5, 60 + 240);
        U16(v5, 1);
        U16(v5, 0);
        Zeros(v5, 60 + 240);
        Zeros(v5, 15 * 2 + 15 * 16);
        for (int i = 0; i < 60; ++i)
            Str(v5, CStr());
        CScrRpt2DStat five(0);
        ASSERT_TRUE(ReadBytes(five, std::string(v5.begin(), v5.end())));
        EXPECT_EQ(five.m_pair.m_xSource, flag ? 0 : 2);
        EXPECT_EQ(five.m_pair.m_xUnitChoice, 1);
        EXPECT_EQ(five.m_name.Text(), u"Five");
    }
    NScrTest::Bytes v1{1};
    U16(v1, 0);
    U16(v1, 3);
    U16(v1, 4);
    U16(v1, 0);
    F64(v1, 0);
    F64(v1, 1);
    for (int i = 0; i < 11; ++i)
        U16(v1, 1);
    Narrow(v1, "One", 64);
    CScrRpt2DStat one(0);
    ASSERT_TRUE(ReadBytes(one, std::string(v1.begin(), v1.end())));
    EXPECT_EQ(std::count(one.m_enabled, one.m_enabled + 15, 1), 11);
    EXPECT_EQ(one.m_enabled[11], 0);
}

// --- both items against a two-pass computation ---------------------------------------------------------

bool Close(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b)); }

TEST_F(TwoVar, SeededRecordingsMatchATwoPassComputation)
{
    std::mt19937 random(20261214);
    for (int round = 0; round < 60; ++round) {
        const int n = 3 + int(random() % 300);
        std::uniform_real_distribution<double> xs(0, 100), noise(-3, 3);
        std::vector<uint32_t> times;
        std::vector<double> x, y;
        CScrMemoryRows rows(2);
        uint32_t t = uint32_t(random() % 100000);
        for (int i = 0; i < n; ++i) {
            t += 1 + uint32_t(random() % 200000);
            // x follows the time, y follows x: every X source correlates.
            const float fx = float(double(t) / 120000.0 + xs(random) / 20);
            const float fy = float(5 + 2 * fx + noise(random));
            rows.AddRow(t, {fx, fy});
            times.push_back(t);
            x.push_back(fx);
            y.push_back(fy);
        }
        // Channels 0 (factors 1, 1000) and 6 (factors 1, 0.001).
        def.set->GetChannels() = {0, 6};
        const uint16_t xChoice = uint16_t(random() % 2), yChoice = uint16_t(random() % 2);
        const double fxFactor = xChoice ? 1000 : 1, fyFactor = yChoice ? 0.001 : 1;

        // One variable over channel 6.
        CScrRpt1DStat one(0);
        one.m_variable.m_channel = 6;
        one.m_variable.m_unitChoice = yChoice;
        one.m_variable.m_windowMinutes = uint16_t(1 + random() % 30);
        CRunningStats stats;
        double range = 0;
        AccumulateChannel(stats, 1, rows, range, one.m_variable.m_windowMinutes);
        double mean = 0;
        for (double v : y)
            mean += v;
        mean /= n;
        double var = 0;
        for (double v : y)
            var += (v - mean) * (v - mean);
        const double sd = std::sqrt(var / n);
        // Windows: each starts at the first row outside the previous one.
        double largest = 0;
        for (size_t s = 0; s < y.size();) {
            size_t e = s;
            double lo = y[s], hi = y[s];
            while (e < y.size() && times[e] - times[s] < uint32_t(one.m_variable.m_windowMinutes) * 60000u) {
                lo = std::min(lo, y[e]);
                hi = std::max(hi, y[e]);
                ++e;
            }
            largest = std::max(largest, hi - lo);
            s = e;
        }
        const double expected1[7] = {mean * fyFactor,
                                     sd * fyFactor,
                                     sd / mean,
                                     *std::min_element(y.begin(), y.end()) * fyFactor,
                                     *std::max_element(y.begin(), y.end()) * fyFactor,
                                     double((times.back() - times.front() + 29000) / 60000),
                                     largest * fyFactor};
        for (int i = 0; i < 7; ++i) {
            bool computed = false;
            double v = ComputeOneVarStatistic(i, stats, rows, range, computed);
            if (i != 2 && i != 5)
                v = ScaleChannelValue(0, v, one.m_variable);
            EXPECT_TRUE(Close(v, expected1[i]) || (expected1[i] == 0 && v == 0))
                << "round " << round << " statistic " << i << ": " << v << " vs " << expected1[i];
        }

        // Two variables: x from channel 0 or from the time.
        CScrRpt2DStat two(0);
        two.m_pair.m_xSource = uint16_t(random() % 3);
        two.m_pair.m_xChannel = 0;
        two.m_pair.m_yChannel = 6;
        two.m_pair.m_xUnitChoice = xChoice;
        two.m_pair.m_yUnitChoice = yChoice;
        std::vector<double> px = x;
        if (two.m_pair.m_xSource == 0)
            for (int i = 0; i < n; ++i)
                px[size_t(i)] = double(times[size_t(i)]) / 60000.0;
        else if (two.m_pair.m_xSource == 1)
            for (int i = 0; i < n; ++i)
                px[size_t(i)] = double(times[size_t(i)] - times[0]) / 60000.0;
        const double sx = two.m_pair.m_xSource >= 2 ? fxFactor : 1;
        auto fitOf = [](const std::vector<double>& a, const std::vector<double>& b, double& slope, double& icpt,
                        double& sxx, double& syy, double& sxy, double& ma, double& mb) {
            ma = mb = 0;
            for (size_t i = 0; i < a.size(); ++i) {
                ma += a[i];
                mb += b[i];
            }
            ma /= double(a.size());
            mb /= double(a.size());
            sxx = syy = sxy = 0;
            for (size_t i = 0; i < a.size(); ++i) {
                sxx += (a[i] - ma) * (a[i] - ma);
                syy += (b[i] - mb) * (b[i] - mb);
                sxy += (a[i] - ma) * (b[i] - mb);
            }
            slope = sxy / sxx;
            icpt = mb - slope * ma;
        };
        double b, a, sxx, syy, sxy, mx, my;
        fitOf(px, y, b, a, sxx, syy, sxy, mx, my);
        const double ymin = *std::min_element(y.begin(), y.end()), ymax = *std::max_element(y.begin(), y.end());
        const double ylo = ymin + 0.1 * (ymax - ymin), yhi = ymin + 0.9 * (ymax - ymin);
        std::vector<double> bx, by;
        double rel = 0, diff = 0;
        for (size_t i = 0; i < px.size(); ++i) {
            if (ylo <= y[i] && y[i] <= yhi) {
                bx.push_back(px[i]);
                by.push_back(y[i]);
            }
            const double line = a + b * px[i];
            if (line > 0)
                rel = std::max(rel, std::fabs(y[i] - line) / line);
            diff = std::max(diff, std::fabs(px[i] - y[i]));
        }
        double bb = DBL_MIN, ba, bsxx, bsyy, bsxy, bmx, bmy;
        if (bx.size() >= 2)
            fitOf(bx, by, bb, ba, bsxx, bsyy, bsxy, bmx, bmy);
        const double nn = double(n);
        const double expected2[15] = {b * fyFactor / sx,
                                      a * fyFactor,
                                      (mx - (sxy / syy) * my) * sx,
                                      sxy / std::sqrt(sxx * syy),
                                      std::sqrt(sxx / nn) * sx,
                                      std::sqrt(syy / nn) * fyFactor,
                                      sxy / nn * sx * fyFactor,
                                      *std::min_element(px.begin(), px.end()) * sx,
                                      *std::max_element(px.begin(), px.end()) * sx,
                                      ymin * fyFactor,
                                      ymax * fyFactor,
                                      rel,
                                      bx.size() >= 2 ? bb * fyFactor / sx : DBL_MIN,
                                      bx.size() >= 2 ? (yhi - ylo) / bb * sx : DBL_MIN,
                                      diff * fyFactor};
        const Result r = Compute(rows, two);
        for (int i = 0; i < 15; ++i) {
            const double v = r.v[i] == DBL_MIN ? DBL_MIN : ScaleTwoVarValue(0, i, r.v[i], two.m_pair);
            EXPECT_TRUE(Close(v, expected2[i])) << "round " << round << " statistic " << i << " source "
                                                << two.m_pair.m_xSource << ": " << v << " vs " << expected2[i];
        }
    }
}
} // namespace stat_items_test

namespace stat_items_test {

// 100 000 rows of 300 K ± 0.002 (as the recordings store them, in single
// precision) with y following x: mean, deviations, line, covariance and
// correlation equal a two-pass computation in extended precision to 1e-9,
// where sums of squares lose three to five digits to the offset.
TEST_F(TwoVar, ALongFlatRecordingFarFromZeroKeepsItsDigits)
{
    std::mt19937 random(85);
    std::uniform_real_distribution<double> noise(-0.002, 0.002);
    CScrMemoryRows rows(2);
    std::vector<long double> x, y;
    for (uint32_t i = 0; i < 100000; ++i) {
        const float fx = float(300 + noise(random));
        const float fy = float(300 + 0.5 * (double(fx) - 300) + noise(random) / 4);
        rows.AddRow(1000 * i, {fx, fy});
        x.push_back(fx);
        y.push_back(fy);
    }
    const long double n = x.size();
    long double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= n;
    my /= n;
    long double sxx = 0, syy = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    const long double slope = sxy / sxx;
    const long double sdY = std::sqrt(syy / n);
    struct Case {
        const char* what;
        double value;
        long double expected;
    };
    const Result r = Compute(rows, item);
    CRunningStats stats;
    double range = 0;
    AccumulateChannel(stats, 1, rows, range, 1);
    const Case cases[] = {
        {"mean", stats.Mean(), my},
        {"sigma", stats.StdDev(), sdY},
        {"relative sigma", stats.RelStdDev(), sdY / my},
        {"slope", r.v[0], slope},
        {"intercept", r.v[1], my - slope * mx},
        {"x on y intercept", r.v[2], mx - sxy / syy * my},
        {"correlation", r.v[3], sxy / std::sqrt(sxx * syy)},
        {"sigma x", r.v[4], std::sqrt(sxx / n)},
        {"sigma y", r.v[5], sdY},
        {"covariance", r.v[6], sxy / n},
    };
    for (const Case& c : cases)
        EXPECT_LE(std::fabs((long double)c.value - c.expected), 1e-9L * std::fabs(c.expected))
            << c.what << ": " << c.value << " vs " << double(c.expected);
}

// A reading that is not a number passes no limit: the statistics show no
// value and the outcome is no data, with or without limits.
TEST_F(StatItems, ANaNReadingGivesNoValueAndPassesNoLimit)
{
    Definition def({0});
    CScrMemoryRows rows = Rows1({{0, 0.5f}, {1000, std::numeric_limits<float>::quiet_NaN()}, {2000, 0.25f}});
    CScrRpt1DStat item(0);
    item.m_variable.m_channel = 0;
    for (int i : {0, 1, 2}) {
        item.m_enabled[i] = 1;
        item.m_limits[i].failLowOn = item.m_limits[i].failHighOn = 1;
        item.m_limits[i].failLow = -1;
        item.m_limits[i].failHigh = 1;
    }
    NamedFlagSet flags;
    item.EvaluateOutcome(flags, def.set, rows);
    EXPECT_EQ(flags.passed, 0);
    EXPECT_EQ(flags.noValue, 1);
    const auto shown = Rows(item, def.set, rows);
    ASSERT_EQ(shown.size(), 4u);
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_NE(shown[i].find(T(2685)), std::u16string::npos) << CStr(shown[i]).ToUtf8();
        EXPECT_EQ(shown[i].find(T(1488)), std::u16string::npos) << CStr(shown[i]).ToUtf8();
    }
    // Without limits the value shows as no value too.
    CScrRpt1DStat plain(0);
    plain.m_variable.m_channel = 0;
    plain.m_enabled[0] = 1;
    const auto plainRows = Rows(plain, def.set, rows);
    ASSERT_EQ(plainRows.size(), 2u);
    EXPECT_NE(plainRows[1].find(T(2685)), std::u16string::npos) << CStr(plainRows[1]).ToUtf8();
}

// Under a German user's locale every number of the statistics reports shows
// the decimal comma, as the quantities beside them do: the default formats,
// the decimals chosen, the relative deviation, the channel's own format, the
// limits of a message and the ranges of the notes.
TEST_F(TwoVar, UnderAGermanLocaleTheStatisticsShowTheDecimalComma)
{
    GermanNumbers german;
    CScrMemoryRows rows = Points({{0, 1}, {1, 3}, {2, 5}});
    CScrRpt1DStat one(0);
    one.m_variable.m_channel = 1;
    for (int i = 0; i < 7; ++i)
        one.m_enabled[i] = 1;
    one.m_limits[0].failHighOn = one.m_limits[0].failLowOn = 1;
    one.m_limits[0].failLow = 0.5;
    one.m_limits[0].failHigh = 2.25;
    const auto oneShown = Rows(one, def.set, rows);
    const auto twoShown = Rows(item, def.set, rows);
    item.m_pair.m_restrictX = 1;
    item.m_pair.m_xLow = 0.5;
    item.m_pair.m_xHigh = 2.5;
    const auto rangedShown = Rows(item, def.set, rows);
    item.m_pair.m_xSource = 0;
    const auto timedShown = Rows(item, def.set, rows);
    struct Case {
        const char* what;
        const std::vector<std::u16string>& rows;
        std::u16string text;
    } cases[] = {
        {"mean with its limits", oneShown, U("   3,0000 mmHg (failure below   0,5000 or above   2,2500 mmHg)")},
        {"relative deviation", oneShown, U("0,544331 (54,4331%)")},
        {"default general format", twoShown, T(2129) + u":|1,33333 "},
        {"band of the fit", twoShown, U("Too few points between 1,4 and 4,6")},
        {"channel format", twoShown, T(2131) + u":|    2,00 "},
        {"x range", rangedShown, U("0,50")},
        {"run time range", timedShown, U("Run time from 0,5 to 2,5 min")},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Has(c.rows, c.text)) << c.what;
    for (const auto* shown : {&oneShown, &twoShown, &rangedShown, &timedShown})
        for (const std::u16string& r : *shown)
            EXPECT_FALSE(HoldsPointNumber(r)) << CStr(r).ToUtf8();
    // The decimals chosen for a statistic.
    struct Decimals {
        const char16_t* decimals;
        std::u16string text;
    };
    for (const Decimals& d : {Decimals{u"3", u"2,500"}, Decimals{u"0", u"2"}, Decimals{u"", u"  2,5000"}}) {
        one.m_decimals[0] = CStr(d.decimals);
        EXPECT_EQ(one.FormatStatValue(2.5, 0).Text(), d.text) << CStr(d.decimals).ToUtf8();
    }
}

} // namespace stat_items_test
