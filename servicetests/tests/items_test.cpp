// The graph, table and histogram items: the record window they share, the
// bins of the histogram, their stored records, the generated report parts,
// their editors and live views.

#include "foundation/CBaseUnits.h"
#include "foundation/Format.h"
#include "foundation/ShownNumber.h"
#include "servicetests/tests/ServiceTestSupport.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <functional>

#include "forms/tests/FormsFixture.h"
#include "foundation/tests/GermanNumbers.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportGraphData.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/tests/ScrTestSupport.h"
#include "servicetests/CHistogramBins.h"
#include "scripts/CScrRpt.h"
#include "servicetests/CScrRpt1DStat.h"
#include "servicetests/CScrRptGraph.h"
#include "scripts/CScrRptView.h"
#include "samples/CSampleLog.h"
#include "scripts/ScrStatCommon.h"
#include "servicetests/ScrItemEditors.h"
#include "servicetests/ScrItemViews.h"

namespace items_test {

using namespace NServiceTest;

// n rows: time i * ms, values (i, 10 i, 100 i).
CScrMemoryRows MakeRows(uint32_t n, uint32_t ms = 1000)
{
    // Floats hold whole numbers of this size exactly, so tests may compare the values without a
    // tolerance.
    CScrMemoryRows rows(3);
    for (uint32_t i = 0; i < n; ++i)
        rows.AddRow(i * ms, {float(i), float(10 * i), float(100 * i)});
    return rows;
}

// A missing column gives an empty list, so it shows up as a failed comparison or size check
// instead of a crash.
std::vector<double> Numbers(CDataSetColumn* column)
{
    return column ? column->GetNumbers() : std::vector<double>();
}

// A table item of the time since the first row and channel 0, generated.
CReportTableData* ChannelZeroTable(CReportTypeData* report, CReportModel& model, const CScrRecordingSet* set,
                                   CScrRowSource& rows)
{
    CScrRptTable table(0);
    // Column 0 keeps the mode from the constructor, the time since the first row. All columns from
    // 2 on are switched off, which leaves two.
    for (int k = 2; k < CScrRptTable::Columns; ++k)
        table.m_mode[k] = CScrRptTable::NoColumn;
    table.m_channel[1] = 0;
    return dynamic_cast<CReportTableData*>(table.Generate(report, model, nullptr, set, rows, nullptr, {}));
}

// The pressure and temperature units as a test found them, put back when
// it ends.
struct UnitsKept {
    // The units are read when the object is constructed, so it has to be declared before the test
    // sets a unit.
    uint16_t pressure = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
    uint16_t temperature = GetBaseUnits().GetCurrentUnit(AbsTemp_T::Instance());
    // Both units are back before the one notification, so listeners never see a mix of old and
    // new. As a destructor it also runs when a failed ASSERT leaves the test early, which keeps
    // later tests from inheriting the units.
    ~UnitsKept()
    {
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), pressure);
        GetBaseUnits().SetCurrentUnit(AbsTemp_T::Instance(), temperature);
        CBaseUnitsNotify::NotifyUnitsChanged();
    }
};

struct Items : ReportFixture {
    // The recording set holds channels 0, 1 and 2; tests use higher numbers for channels that are
    // not recorded.
    Definition def{{0, 1, 2}};
    CReportModel model;
    // Initialised from model, so it has to stay declared after it.
    CReportTypeData* report = model.AddReport(CStr(u"r"));
};

// Start and end are row indexes, with end one past the last row of the window when it reaches the
// end of the data. Without rows both are 0, but the step is still the chosen one.
TEST_F(Items, RecordWindow)
{
    struct SCase {
        const char* name;
        SScrRecordWindowSettings settings;
        uint32_t rows;
        uint32_t start, end, step;
    };
    SScrRecordWindowSettings step3;
    step3.pointStep = 3;
    SScrRecordWindowSettings last10;
    // Of 25 rows the window keeps the last 10, so it starts at 25 - 10 = 15.
    last10.lastCount = 10;
    SScrRecordWindowSettings first4;
    first4.mode = 0;
    // firstCount counts the rows taken, not the rows spanned: 4 rows at a step of 2 reach to 4 * 2
    // = 8.
    first4.firstCount = 4;
    first4.pointStep = 2;
    SScrRecordWindowSettings limits; // from 2 to 5 minutes after the first row
    limits.startOn = limits.endOn = 1;
    limits.startMinutes = 2;
    limits.endMinutes = 5;
    SScrRecordWindowSettings zero;
    zero.pointStep = 0;
    const SCase cases[] = {
        {"step 3", step3, 10, 0, 10, 3},   {"last 10 of 25", last10, 25, 15, 25, 1},
        {"first 4 by 2", first4, 25, 0, 8, 2}, {"time limits", limits, 10, 2, 5, 1},
        {"step 0 is 1", zero, 5, 0, 5, 1}, {"no rows", step3, 0, 0, 0, 3},
    };
    for (const SCase& c : cases) {
        // One row per minute makes a limit in minutes equal to a row index: 2 and 5 minutes give
        // the window 2 to 5.
        CScrMemoryRows rows = MakeRows(c.rows, 60000);
        const SScrRecordWindow w = ComputeRecordWindow(c.settings, rows);
        EXPECT_EQ(w.start, c.start) << c.name;
        EXPECT_EQ(w.end, c.end) << c.name;
        EXPECT_EQ(w.step, c.step) << c.name;
    }
}

TEST_F(Items, RowTimes)
{
    // The sum is 1 h, 2 min and 3.456 s. Hundredths are cut off, not rounded, hence .45 and not
    // .46.
    EXPECT_EQ(FormatRowTime(3600000 + 120000 + 3456).Text(), u"1:02:03.45");
    // Hours run on past 24 instead of wrapping to a new day.
    EXPECT_EQ(FormatRowTime(25u * 3600000u).Text(), u"25:00:00.00");
    EXPECT_EQ(FormatRowTime(0).Text(), u"0:00:00.00");
}

// Under a German user's locale the table item shows its times and the
// channels' values with the decimal comma.
TEST_F(Items, UnderAGermanLocaleTheTableShowsTheDecimalComma)
{
    GermanNumbers german;
    struct Case {
        uint32_t ms;
        std::u16string text;
    };
    for (const Case& c : {Case{3600000 + 120000 + 3456, u"1:02:03,45"}, Case{0, u"0:00:00,00"}})
        EXPECT_EQ(FormatRowTime(c.ms).Text(), c.text);
    // Rows 1500 ms apart put the fourth one at 4500 ms, a time with a fraction, so that its
    // separator is visible.
    CScrMemoryRows rows = MakeRows(4, 1500);
    CReportTableData* t = ChannelZeroTable(report, model, def.set, rows);
    ASSERT_NE(t, nullptr);
    const auto& since = t->GetColumnInfo(0)->column->GetTexts();
    const auto& values = t->GetColumnInfo(1)->column->GetTexts();
    ASSERT_EQ(since.size(), 4u);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(since[3].Text(), u"0:00:04,50");
    // This comparison alone would also pass if both sides used the decimal point, which is why the
    // loop below checks the comma itself.
    EXPECT_EQ(values[3].Text(), FormatChannelValue(0, 0, 3.0).Text());
    for (const CStr& v : values) {
        EXPECT_TRUE(HoldsCommaNumber(v.Text())) << v.ToUtf8();
        EXPECT_FALSE(HoldsPointNumber(v.Text())) << v.ToUtf8();
    }
}

// The same window gives different row counts: of 10 rows at step 3 the graph takes rows 0, 3 and
// 6, while the table lists row 9 as well.
TEST_F(Items, StepThreePlotsThreeRowsAndListsFour)
{
    CScrMemoryRows rows = MakeRows(10);
    CScrRptGraph graph(0);
    graph.m_window.pointStep = 3;
    graph.m_channel[1] = 1;
    auto* item = dynamic_cast<CReportGraphData*>(graph.Generate(report, model, nullptr, def.set, rows, nullptr, {}));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetCurves().size(), 1u);
    // Binding 1 holds the curve's values and binding 0 its places on the X axis. Channel 1 is ten
    // times the row number, so rows 0, 3 and 6 give 0, 30 and 60.
    EXPECT_EQ(Numbers(item->GetCurves()[0]->GetBinding(1).column), (std::vector<double>{0, 30, 60}));
    // The time axis is in minutes, so the row at 3 s sits at 3/60.
    EXPECT_EQ(Numbers(item->GetCurves()[0]->GetBinding(0).column), (std::vector<double>{0, 3.0 / 60, 6.0 / 60}));
    // The number of axes does not follow the number of curves: a single curve still comes with all
    // seven.
    EXPECT_EQ(item->GetAxes().size(), 7u);

    CScrRptTable table(0);
    table.m_window.pointStep = 3;
    for (int k = 2; k < CScrRptTable::Columns; ++k)
        table.m_mode[k] = CScrRptTable::NoColumn;
    table.m_channel[1] = 2;
    auto* t = dynamic_cast<CReportTableData*>(table.Generate(report, model, nullptr, def.set, rows, nullptr, {}));
    ASSERT_NE(t, nullptr);
    const auto& since = t->GetColumnInfo(0)->column->GetTexts();
    ASSERT_EQ(since.size(), 4u);
    // Row 9 at one row per second is the fourth line of the table.
    EXPECT_EQ(since[3].Text(), u"0:00:09.00");
    // The heading holds the character U+0008 before the unit; the comparison fails without it.
    EXPECT_EQ(t->GetColumnInfo(0)->heading.Text(), T(2213) + u"\u0008 (" + T(2214) + u")");
    EXPECT_EQ(t->GetColumnInfo(1)->column->GetTexts().size(), 4u);
}

// Options > Units on every item that shows channel values: a pressure
// channel (mmHg) in kPa, shown at its own unit choice and at its µmHg
// choice (then a vacuum level, in Pa), and a temperature channel (°C) in K
// (its deviation without the offset); headings and axes name the unit.
TEST_F(Items, EveryItemShowsItsChannelsInTheUnitsChosenInOptionsUnits)
{
    // Has to come before the two calls below, since it saves whatever units are current at this
    // point.
    UnitsKept kept;
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 32); // kPa
    GetBaseUnits().SetCurrentUnit(AbsTemp_T::Instance(), 54);     // K
    // Values in a row follow the order of this list, so the second value of each row belongs to
    // channel 5, not channel 1.
    Definition units{{0, 5}};
    // Rows (0, 0), (1, 10), (2, 20), (3, 30): channel 0 in mmHg, 5 in °C.
    CScrMemoryRows rows(2);
    for (uint32_t i = 0; i < 4; ++i)
        rows.AddRow(i * 60000, {float(i), float(10 * i)});
    // The factors are kPa per mmHg and Pa per µmHg. A mean of 1.5 mmHg is therefore about 0.200
    // kPa, or 1500 µmHg and 199.983 Pa.
    constexpr double kPa = 0.1333224, Pa = 0.133322;

    // The statistics item: label | value rows.
    auto statRows = [&](uint16_t channel, uint16_t choice) {
        CScrRpt1DStat stat(0);
        stat.m_variable.m_channel = channel;
        stat.m_variable.m_unitChoice = choice;
        // The numbers pick the statistics to show: 0 is the mean, 1 the standard deviation and 3
        // the minimum, the three lines each case expects.
        for (int s : {0, 1, 3})
            stat.m_enabled[s] = 1;
        auto* t = dynamic_cast<CReportTableData*>(stat.Generate(report, model, nullptr, units.set, rows, nullptr, {}));
        std::vector<std::string> out;
        // An item that is no table gives an empty list, which the size check in the loop over the
        // cases reports.
        if (!t)
            return out;
        const auto& labels = t->GetColumnInfo(0)->column->GetTexts();
        const auto& values = t->GetColumnInfo(1)->column->GetTexts();
        // Starts at 1 because the first row is not one of the statistics, and stops at the shorter
        // column.
        for (size_t i = 1; i < labels.size() && i < values.size(); ++i)
            out.push_back(labels[i].ToUtf8() + "|" + values[i].ToUtf8());
        return out;
    };
    auto number = [](double v, int decimals, const char* unit) {
        return ShownNumber(v, 'f', decimals).ToUtf8() + " " + unit;
    };
    // The squared distances from the mean 1.5 add up to 5, and 5 / 4 = 1.25: the deviation divides
    // by n, not by n - 1. Channel 5 holds ten times these values, so its deviation is ten times as
    // large, about 11.18 K, with no 273.15 added.
    const double sd = std::sqrt(1.25); // of 0, 1, 2, 3
    struct SCase {
        const char* name;
        uint16_t channel, choice;
        std::vector<std::string> expected;
    };
    const SCase cases[] = {
        {"pressure", 0, 0,
         {"Mean:|" + number(1.5 * kPa, 3, "kPa"), "Standard deviation:|" + number(sd * kPa, 3, "kPa"),
          "Minimum:|" + number(0, 3, "kPa")}},
        {"pressure at its µmHg choice", 0, 1,
         {"Mean:|" + number(1500 * Pa, 3, "Pa"), "Standard deviation:|" + number(sd * 1000 * Pa, 3, "Pa"),
          "Minimum:|" + number(0, 3, "Pa")}},
        {"temperature", 5, 0,
         {"Mean:|" + number(15 + 273.15, 2, "K"), "Standard deviation:|" + number(10 * sd, 2, "K"),
          "Minimum:|" + number(273.15, 2, "K")}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> shown = statRows(c.channel, c.choice);
        // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
        ASSERT_EQ(shown.size(), c.expected.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            // The value is written in the channel's width: compare without the padding.
            std::string trimmed = shown[i];
            // Erases the blanks between the bar and the number. In "Mean:|   0.200 kPa" the bar is
            // at 5 and the number at 9, so 9 - 5 - 1 = 3 characters go, starting at 6.
            trimmed.erase(trimmed.find('|') + 1, trimmed.find_first_not_of(' ', trimmed.find('|') + 1) - trimmed.find('|') - 1);
            EXPECT_EQ(trimmed, c.expected[i]);
        }
    }

    // The graph: the curve's values and the axis titles.
    CScrRptGraph graph(0);
    // With ChannelX, entry 0 of m_channel names the channel on the X axis; entry 1 is the first
    // curve.
    graph.m_xMode = CScrRptGraph::ChannelX;
    graph.m_channel[0] = 5;
    graph.m_channel[1] = 0;
    auto* g = dynamic_cast<CReportGraphData*>(graph.Generate(report, model, nullptr, units.set, rows, nullptr, {}));
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->GetCurves().size(), 1u);
    const std::vector<double> y = Numbers(g->GetCurves()[0]->GetBinding(1).column);
    const std::vector<double> x = Numbers(g->GetCurves()[0]->GetBinding(0).column);
    ASSERT_EQ(y.size(), 4u);
    ASSERT_EQ(x.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(y[i], double(i) * kPa, 1e-9);
        EXPECT_NEAR(x[i], 10.0 * double(i) + 273.15, 1e-9);
    }
    // The titles are collected and searched, so the checks do not depend on the order of the axes.
    std::vector<std::string> titles;
    for (const auto& axis : g->GetAxes())
        titles.push_back(axis.axis->m_title.ToUtf8());
    EXPECT_NE(std::find(titles.begin(), titles.end(), CStr(T(32520) + u" (kPa)").ToUtf8()),
              titles.end())
        << ::testing::PrintToString(titles);
    EXPECT_NE(std::find(titles.begin(), titles.end(), CStr(T(32525) + u" (K)").ToUtf8()), titles.end())
        << ::testing::PrintToString(titles);

    // The histogram: its bins' places and its axis.
    CScrRptHistogram histogram(0);
    histogram.m_channels[0] = 0;
    histogram.m_inUse[0] = 1;
    histogram.m_scale = 1;
    histogram.m_binCount = 3;
    // The bounds are in the channel's own unit, mmHg, whatever unit is shown. Three linear bins
    // from 0 to 3 have their centres at 0.5, 1.5 and 2.5 mmHg, and only those places are converted
    // to kPa.
    histogram.m_lower = 0;
    histogram.m_upper = 3;
    auto* h = dynamic_cast<CReportGraphData*>(histogram.Generate(report, model, nullptr, units.set, rows, nullptr, {}));
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(h->GetCurves().empty());
    const std::vector<double> centres = Numbers(h->GetCurves()[0]->GetBinding(0).column);
    ASSERT_EQ(centres.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(centres[i], (0.5 + double(i)) * kPa, 1e-9);
    EXPECT_EQ(h->GetAxes().front().axis->m_title.ToUtf8(), CStr(T(32520) + u" (kPa)").ToUtf8());

    // The table: heading and numbers.
    CReportTableData* t = ChannelZeroTable(report, model, units.set, rows);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetColumnInfo(1)->heading.ToUtf8(), CStr(T(32520) + u"\u0008 (kPa)").ToUtf8());
    const auto& values = t->GetColumnInfo(1)->column->GetTexts();
    ASSERT_EQ(values.size(), 4u);
    // Looks for the number inside the text because the value may be padded to the channel's width.
    // 3 mmHg shows as 0.400.
    EXPECT_NE(values[3].ToUtf8().find(ShownNumber(3 * kPa, 'f', 3).ToUtf8()), std::string::npos) << values[3].ToUtf8();
}

// Both curves stay in the item, but neither has data: the channel that was not recorded also
// empties the curve whose channel was.
TEST_F(Items, OneUnrecordedCurveEmptiesTheGraph)
{
    CScrMemoryRows rows = MakeRows(10);
    CScrRptGraph graph(0);
    graph.m_inUse[2] = 1;
    graph.m_channel[2] = 9; // not recorded
    auto* item = dynamic_cast<CReportGraphData*>(graph.Generate(report, model, nullptr, def.set, rows, nullptr, {}));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetCurves().size(), 2u);
    for (const auto& curve : item->GetCurves())
        EXPECT_TRUE(Numbers(curve->GetBinding(1).column).empty());
    // The X channel counts only when X is a channel.
    graph.m_channel[2] = 2;
    // All three channels in use are recorded now, so data comes back. In the last row, number 9,
    // channel 1 on the X axis is 90 and channel 2 on the second curve is 900.
    graph.m_xMode = CScrRptGraph::ChannelX;
    graph.m_channel[0] = 1;
    auto* again = dynamic_cast<CReportGraphData*>(graph.Generate(report, model, item, def.set, rows, nullptr, {}));
    EXPECT_EQ(Numbers(again->GetCurves()[0]->GetBinding(0).column).back(), 90);
    EXPECT_EQ(Numbers(again->GetCurves()[1]->GetBinding(1).column).back(), 900);
}

TEST_F(Items, TableWithoutColumnsGivesTheErrorText)
{
    CScrMemoryRows rows = MakeRows(3);
    CScrRptTable table(0);
    // Every column asks for channel 40, which the set does not record, so no column is left to
    // show. The report must then hold one text and no empty table.
    for (int k = 0; k < CScrRptTable::Columns; ++k) {
        table.m_mode[k] = CScrRptTable::ChannelValue;
        table.m_channel[k] = 40;
    }
    table.Generate(report, model, nullptr, def.set, rows, nullptr, {});
    EXPECT_EQ(TextsOf(report), std::vector<std::u16string>{T(3109) + u" : " + T(2211)});
}

TEST_F(Items, HistogramBins)
{
    CHistogramBins bins;
    bins.Init(4, 0, 1, CHistogramBins::Linear);
    // Find returns a reference to the counter for a value, so the caller does the counting. A bin
    // includes its lower edge, so 0.25 falls into the second bin. The upper bound lies outside, so
    // 1.0 goes to the overflow, and so does NaN, which makes 2; -0.1 is the one underflow.
    for (double x : {0.0, 0.25, 0.999, 1.0, -0.1, std::nan("")})
        bins.Find(x) += 1;
    EXPECT_EQ(bins.GetCounts(), (std::vector<double>{1, 1, 0, 1}));
    EXPECT_EQ(bins.GetOverflow(), 2);
    EXPECT_EQ(bins.GetUnderflow(), 1);
    EXPECT_EQ(bins.Centres(), (std::vector<double>{0.125, 0.375, 0.625, 0.875}));

    // Bounds in the wrong order are put right. From 1 to 1000 each of the three bins spans a
    // decade, and a centre is the middle on the logarithmic scale: 10^0.5 = 3.16, not 5.5.
    bins.Init(3, 1000, 1, CHistogramBins::Logarithmic); // swapped
    const std::vector<double> centres = bins.Centres();
    ASSERT_EQ(centres.size(), 3u);
    EXPECT_NEAR(centres[0], 3.16, 0.01);
    EXPECT_NEAR(centres[1], 31.6, 0.1);
    EXPECT_NEAR(centres[2], 316, 1);
    bins.Find(999.999) += 1;
    EXPECT_EQ(bins.GetCounts()[2], 1);

    // Equal bounds leave no bins, yet Find must still return a counter that can be written to:
    // overflow at the bound, underflow below it. The overflow was 2 before, so the 1 expected here
    // also shows that Init clears the counters.
    bins.Init(4, 2, 2, CHistogramBins::Linear);
    EXPECT_EQ(bins.GetBinCount(), 0u);
    bins.Find(2) += 1;
    bins.Find(1) += 1;
    EXPECT_EQ(bins.GetOverflow(), 1);
    EXPECT_EQ(bins.GetUnderflow(), 1);
    EXPECT_TRUE(bins.Centres().empty());
}

TEST_F(Items, HistogramCountsTheFirst65535Rows)
{
    CScrMemoryRows rows(1);
    // Row 65535 is the first to hold 1.5 instead of 0.5. Ten bins from 0 to 2 are 0.2 wide, which
    // puts 0.5 into bin 2 and 1.5 into bin 7. The 4465 rows past the limit would therefore show up
    // as a count in bin 7.
    for (uint32_t i = 0; i < 70000; ++i)
        rows.AddRow(i, {i < 65535 ? 0.5f : 1.5f});
    Definition one{{0}};
    CScrRptHistogram histogram(0);
    histogram.m_binCount = 10;
    histogram.m_upper = 2;
    auto* graph =
        dynamic_cast<CReportGraphData*>(histogram.Generate(report, model, nullptr, one.set, rows, nullptr, {}));
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->GetCurves().size(), 1u);
    const std::vector<double> counts = Numbers(graph->GetCurves()[0]->GetBinding(1).column);
    ASSERT_EQ(counts.size(), 10u);
    EXPECT_EQ(counts[2], 65535);
    EXPECT_EQ(counts[7], 0);
    EXPECT_EQ(Numbers(graph->GetCurves()[0]->GetBinding(0).column).front(), 0.1);

    // Equal bounds: no bars; a logarithmic bound at 0 becomes 1e-30.
    histogram.m_lower = histogram.m_upper = 1;
    auto* none = dynamic_cast<CReportGraphData*>(histogram.Generate(report, model, graph, one.set, rows, nullptr, {}));
    // The curve itself remains; only its column is empty.
    EXPECT_TRUE(Numbers(none->GetCurves()[0]->GetBinding(1).column).empty());
    histogram.m_lower = 0;
    histogram.m_upper = 1e-20;
    histogram.m_scale = 0;
    histogram.m_binCount = 10;
    auto* log = dynamic_cast<CReportGraphData*>(histogram.Generate(report, model, none, one.set, rows, nullptr, {}));
    // From 1e-30 to 1e-20 there are ten decades for ten bins. The first centre lies at 0.05 of the
    // logarithmic range, which is 10^-29.5 or about 3.16e-30, so the tolerance of 1e-35 is still a
    // tight one.
    EXPECT_NEAR(Numbers(log->GetCurves()[0]->GetBinding(0).column).front(), std::exp(std::log(1e-30) + 0.05 * std::log(1e10)), 1e-35);
}

TEST_F(Items, StoredRecordsOfEveryVersion)
{
    CScrRptGraph graph(0);
    graph.m_name = CStr(u"Pressures");
    graph.m_inUse[4] = 1;
    graph.m_max[3] = 7.5;
    // Comparing the bytes of a second store covers every stored field without naming them.
    // GetStreamSize has to agree with what is really written.
    const std::string bytes = Stored(graph);
    EXPECT_EQ(bytes.size(), graph.GetStreamSize());
    CScrRptGraph back(0);
    ASSERT_TRUE(ReadBytes(back, bytes));
    EXPECT_EQ(Stored(back), bytes);

    // Version 2: no show-if part, a legacy X flag, a narrow name.
    NScrTest::Bytes v2{2};
    auto u16 = [&](uint16_t v) { NScrTest::U16(v2, v); };
    // Writes the bits of the double with the lowest byte first, so the record looks the same
    // whatever the byte order of the machine.
    auto f64 = [&](double d) {
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        for (int i = 0; i < 8; ++i)
            v2.push_back(uint8_t(bits >> (8 * i)));
    };
    // The order of these fields is the record's layout and must not change. Distinct values such
    // as 100 and 200 reveal a field read from the wrong place: 200 has to arrive in lastCount.
    u16(2); u16(0); f64(0); u16(0); f64(10000); u16(1); u16(100); u16(200); u16(1); u16(1);
    for (int i = 0; i < 21; ++i)
        u16(1);
    // Numbers 0 to 13 mark the positions; the very last one has to end up as the upper limit of
    // the last axis, m_max[6].
    for (int i = 0; i < 14; ++i)
        f64(i);
    u16(0); // legacy X flag 0: the X channel
    const std::string name = "Old graph";
    // The name is a field of 64 single bytes, filled up with zeros after its 9 characters.
    for (int i = 0; i < 64; ++i)
        v2.push_back(i < int(name.size()) ? uint8_t(name[size_t(i)]) : 0);
    for (int i = 0; i < 7; ++i)
        u16(1);
    CScrRptGraph old(0);
    ASSERT_TRUE(ReadBytes(old, std::string(v2.begin(), v2.end())));
    EXPECT_EQ(old.m_xMode, CScrRptGraph::ChannelX);
    EXPECT_EQ(old.m_window.relative, 0);
    EXPECT_EQ(old.m_name.Text(), u"Old graph");
    EXPECT_EQ(old.m_window.lastCount, 200);
    EXPECT_EQ(old.m_max[6], 13);

    // A version 1 table: a narrow name and limits from time 0.
    CScrRptTable table(0);
    NScrTest::Bytes t1{1};
    auto tu16 = [&](uint16_t v) { NScrTest::U16(t1, v); };
    tu16(1); tu16(1);
    for (int i = 0; i < 8; ++i) t1.push_back(0);
    tu16(0);
    for (int i = 0; i < 8; ++i) t1.push_back(0);
    tu16(1); tu16(10); tu16(10);
    for (int i = 0; i < 16; ++i) tu16(2);
    for (int i = 0; i < 64; ++i) t1.push_back(i < 3 ? uint8_t("Tab"[i]) : 0);
    ASSERT_TRUE(ReadBytes(table, std::string(t1.begin(), t1.end())));
    EXPECT_EQ(table.m_name.Text(), u"Tab");
    EXPECT_EQ(table.m_window.relative, 0);
    // The size has to agree for an item filled from an old record too, not just for a new one.
    EXPECT_EQ(Stored(table).size(), table.GetStreamSize());

    CScrRptHistogram histogram(0);
    // Neither value may be lost on the way: a large bin count and the logarithmic scale. The title
    // is not set here, so the default text has to survive the round trip as well.
    histogram.m_binCount = 1024;
    histogram.m_scale = 0;
    const std::string h = Stored(histogram);
    EXPECT_EQ(h.size(), histogram.GetStreamSize());
    CScrRptHistogram hb(0);
    ASSERT_TRUE(ReadBytes(hb, h));
    EXPECT_EQ(hb.m_binCount, 1024);
    EXPECT_EQ(hb.m_title.Text(), T(2167));
}

TEST_F(Items, MakersAndSettings)
{
    for (uint16_t kind : {CScrRptItem::Table, CScrRptItem::Graph, CScrRptItem::Histogram}) {
        auto item = MakeScriptReportItem(kind, 0);
        ASSERT_NE(item, nullptr) << kind;
        EXPECT_EQ(item->GetItemKind(), kind);
        ASSERT_NE(item->AddSettingsToReport(report, model, nullptr), nullptr);
    }
    // The tables appear in the order in which the items were added: table, graph, histogram.
    const auto tables = TablesOf(report);
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].title, T(2099));
    // Numbers shown to the user start at 1: column 7 is index 6, and by default it shows channel
    // 6.
    EXPECT_EQ(tables[0].rows.back(), CStr(wformat(CStr(2100)) % 7).Text() + u"|" +
                                         ChannelNameText(6, 0).Text());
    EXPECT_EQ(tables[1].rows.back(), CStr(wformat(CStr(2107)) % 6).Text() + u"|" + T(2155));
    EXPECT_EQ(tables[2].title, T(2166));
}

// --- editors and views ----------------------------------------------------------------------------

struct Driver {
    // One action for each modal dialog, in the order in which they open; a test queues its actions
    // before it calls Edit.
    std::deque<std::function<void(plat::Dialog&)>> actions;
    Driver()
    {
        // The hook holds a pointer to this object, so the destructor has to remove it before the
        // object is gone.
        plat::Dialog::SetModalHook([this](plat::Dialog& d) {
            // A dialog no test has planned for is cancelled, so that it cannot wait for input
            // forever.
            if (actions.empty()) {
                Press(d, plat::IDCANCEL);
                return;
            }
            // The action leaves the queue before it runs. If it opens another dialog, the hook is
            // entered again and has to find the next action at the front.
            auto act = std::move(actions.front());
            actions.pop_front();
            act(d);
        });
    }
    ~Driver() { plat::Dialog::SetModalHook(nullptr); }
    // A failed ASSERT leaves only this function; the action that called it goes on.
    static void Press(plat::Dialog& d, int id)
    {
        auto* button = dynamic_cast<plat::Button*>(d.GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        button->Click();
    }
};

TEST_F(Items, EditorsStoreTheChosenChannelsAndCancelRestores)
{
    formstest::MainFrame();
    CScrRptGraph graph(0);
    Driver driver;
    driver.actions.push_back([](plat::Dialog& d) {
        auto& edit = dynamic_cast<CScrRptGraphEdit&>(d);
        // The list starts with two entries that are no channels, followed by the three recorded
        // ones. In combo 0 a channel is thus the index minus 2, and index 4 is channel 2.
        EXPECT_EQ(edit.GetChannelCombo(0)->GetCount(), 2 + 3);
        EXPECT_EQ(edit.GetChannelCombo(0)->GetCurSel(), 1); // time since the first row
        EXPECT_EQ(edit.GetChannelCombo(2)->GetCurSel(), 0); // not in use
        edit.GetChannelCombo(0)->SetCurSel(4, true);       // channel 2
        // The combos of the curves have only one entry before the channels, "not in use" at index
        // 0, so index 2 is channel 1.
        edit.GetChannelCombo(3)->SetCurSel(2, true);       // channel 1
        Driver::Press(d, plat::IDOK);
    });
    ASSERT_TRUE(graph.Edit(&formstest::MainFrame(), def.set));
    EXPECT_EQ(graph.m_xMode, CScrRptGraph::ChannelX);
    EXPECT_EQ(graph.m_channel[0], 2);
    EXPECT_EQ(graph.m_inUse[3], 1);
    EXPECT_EQ(graph.m_channel[3], 1);
    EXPECT_EQ(graph.m_inUse[2], 0);

    CScrRptTable table(0);
    // The stored bytes stand for the whole state of the item: after a change and Cancel they must
    // be the same as before.
    const std::string before = Stored(table);
    driver.actions.push_back([](plat::Dialog& d) {
        auto& edit = dynamic_cast<CScrReportOptionsTableEditor&>(d);
        EXPECT_EQ(edit.GetColumnCombo(0)->GetCurSel(), 2);
        edit.GetColumnCombo(0)->SetCurSel(0, true);
        Driver::Press(d, plat::IDCANCEL);
    });
    EXPECT_FALSE(table.Edit(&formstest::MainFrame(), def.set));
    EXPECT_EQ(Stored(table), before);
    driver.actions.push_back([](plat::Dialog& d) {
        auto& edit = dynamic_cast<CScrReportOptionsTableEditor&>(d);
        edit.GetColumnCombo(1)->SetCurSel(1, true); // the row time
        // The table's combos have three entries before the channels, the row time at 1 and the
        // time since the first row at 2 among them. Index 5 is therefore channel 2.
        edit.GetColumnCombo(2)->SetCurSel(5, true); // channel 2
        Driver::Press(d, plat::IDOK);
    });
    ASSERT_TRUE(table.Edit(&formstest::MainFrame(), def.set));
    EXPECT_EQ(table.m_mode[1], CScrRptTable::RowTime);
    EXPECT_EQ(table.m_mode[2], CScrRptTable::ChannelValue);
    EXPECT_EQ(table.m_channel[2], 2);

    CScrRptHistogram histogram(0);
    driver.actions.push_back([](plat::Dialog& d) {
        auto& edit = dynamic_cast<CScrRptHistogramEdit&>(d);
        // As in the graph's curve combos, the channel is the index minus 1.
        edit.GetChannelCombo(1)->SetCurSel(3, true);
        Driver::Press(d, 1770); // logarithmic
        Driver::Press(d, plat::IDOK);
    });
    ASSERT_TRUE(histogram.Edit(&formstest::MainFrame(), def.set));
    EXPECT_EQ(histogram.m_inUse[1], 1);
    EXPECT_EQ(histogram.m_channels[1], 2);
    EXPECT_EQ(histogram.m_scale, 0);
}

TEST_F(Items, LiveViewsFollowTheRecording)
{
    formstest::MainFrame();
    CScrCollectedData data(static_cast<CCoordSubset*>(nullptr));
    // Builds a data block: six 16-bit words, the second holding the number of channels and the
    // fifth the number of rows, then for each row a 32-bit time and three floats. All three
    // channels hold the row number.
    auto reply = [](uint32_t from, uint32_t n) {
        NScrTest::Bytes r;
        NScrTest::U16(r, 0);
        NScrTest::U16(r, 3);
        NScrTest::U16(r, 0);
        NScrTest::U16(r, 0);
        NScrTest::U16(r, uint16_t(n));
        NScrTest::U16(r, 0);
        for (uint32_t i = from; i < from + n; ++i) {
            NScrTest::U32(r, i * 1000);
            for (int c = 0; c < 3; ++c)
                NScrTest::F32(r, float(i));
        }
        return r;
    };
    const auto first = reply(0, 2);
    ASSERT_TRUE(data.AddDataRecord(first.data(), first.size()));
    plat::Window pane;
    ASSERT_TRUE(pane.CreateChild(&formstest::MainFrame(), 4712, {0, 0, 400, 300}));
    CScrRptGraph graph(0);
    CScrRptTable table(0);
    CScrRptHistogram histogram(0);
    // The upper bound lies above the largest value, 4, so all five rows fall into bars and can be
    // counted through their sum.
    histogram.m_upper = 10;
    std::unique_ptr<plat::Window> g(graph.CreateView(&pane, &pane, plat::Rect(), def.set, &data.GetTable(0), nullptr));
    std::unique_ptr<plat::Window> t(table.CreateView(&pane, &pane, plat::Rect(), def.set, &data.GetTable(0), nullptr));
    std::unique_ptr<plat::Window> h(
        histogram.CreateView(&pane, &pane, plat::Rect(), def.set, &data.GetTable(0), nullptr));
    auto* gv = dynamic_cast<CScrRptGraphView*>(g.get());
    auto* tv = dynamic_cast<CScrRptTableView*>(t.get());
    auto* hv = dynamic_cast<CScrRptGraphView*>(h.get());
    ASSERT_TRUE(gv && tv && hv);
    EXPECT_EQ(gv->GetModel().GetTitle().Text(), u"SVT Graph Report Model");
    EXPECT_EQ(tv->GetModel().GetTitle().Text(), u"SVT Table Report Model");
    EXPECT_EQ(hv->GetModel().GetTitle().Text(), u"SVT Histogram Report Model");
    EXPECT_FALSE(hv->GetGraph()->IsInteractive());
    EXPECT_EQ(Numbers(gv->GetColumns()[1]).size(), 2u);
    const auto more = reply(0, 5); // a unit block: all its rows so far
    ASSERT_TRUE(data.AddDataRecord(more.data(), more.size()));
    // One refresh came from creating the view and one from the new block; the view follows the
    // data without being asked.
    EXPECT_EQ(gv->GetRefreshCount(), 2);
    // The second block starts again at row 0. A result of 5 rows, not 7, shows that the rows
    // already known were not added twice.
    EXPECT_EQ(Numbers(gv->GetColumns()[1]).size(), 5u);
    EXPECT_EQ(tv->GetTable().GetColumn(0)->GetTexts().size(), 5u);
    const std::vector<double> counts = Numbers(hv->GetColumns()[1]);
    double total = 0;
    for (double c : counts)
        total += c;
    EXPECT_EQ(total, 5);

    // Options > Units changes: the same rows in the new unit, at once.
    CScrRpt1DStat stat(0);
    stat.m_variable.m_channel = 0;
    stat.m_enabled[0] = 1; // the mean
    std::unique_ptr<plat::Window> s(stat.CreateView(&pane, &pane, plat::Rect(), def.set, &data.GetTable(0), nullptr));
    auto* sv = dynamic_cast<CScrStatItemView*>(s.get());
    ASSERT_NE(sv, nullptr);
    // Reads the table afresh on every call, so it can be used before and after a change of units.
    // Only the mean is enabled, which makes the last text of the column the mean.
    auto meanText = [sv] { return sv->GetTable().GetValueColumn()->GetTexts().back().ToUtf8(); };
    // The mean of 0 to 4 is 2 mmHg, which is 0.267 kPa in the check further down.
    EXPECT_NE(meanText().find("2.00 mmHg"), std::string::npos) << meanText();
    {
        UnitsKept kept;
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 32); // kPa
        // Setting a unit and telling the views are separate steps; the checks below rely on this
        // call to bring the views up to date.
        CBaseUnitsNotify::NotifyUnitsChanged();
        const std::vector<double> shown = Numbers(gv->GetColumns()[1]);
        ASSERT_EQ(shown.size(), 5u);
        EXPECT_NEAR(shown[4], 4 * 0.1333224, 1e-9);
        std::vector<std::string> titles;
        for (const auto& axis : gv->GetGraph()->GetAxes())
            titles.push_back(axis.axis->m_title.ToUtf8());
        EXPECT_NE(std::find(titles.begin(), titles.end(), CStr(T(32520) + u" (kPa)").ToUtf8()), titles.end())
            << ::testing::PrintToString(titles);
        EXPECT_NE(meanText().find("0.267 kPa"), std::string::npos) << meanText();
    }
    // Leaving the block ran the destructor of kept, which restored mmHg and notified the views, so
    // the old numbers must be back.
    EXPECT_NEAR(Numbers(gv->GetColumns()[1])[4], 4, 1e-9);
    EXPECT_NE(meanText().find("2.00 mmHg"), std::string::npos) << meanText();
    // The views go first, while the pane, the items and the collected data they were made from
    // still exist.
    s->Destroy();
    g->Destroy();
    t->Destroy();
    h->Destroy();
}

TEST_F(Items, TheLogViewFollowsTheSampleLog)
{
    formstest::MainFrame();
    auto sample = std::make_shared<sampletest::TestSample>(&manager, FileAt("log.smp"), 4);
    std::shared_ptr<CSampleLog> log = sample->GetSampleLog();
    ASSERT_NE(log, nullptr);
    CTimeStamp t;
    t.Clear();
    t.year = 124;
    t.month = 2;
    t.dayOfMonth = 3;
    log->AddEntry(t, CStr(u"Started"));
    plat::Window pane;
    ASSERT_TRUE(pane.CreateChild(&formstest::MainFrame(), 4713, {0, 0, 400, 300}));
    CScrRptLog report;
    report.m_name = CStr(u"Run log");

    {
        std::unique_ptr<plat::Window> made = report.CreateLogView(&pane, &pane, plat::Rect(), sample);
        auto* logView = dynamic_cast<CScrRptLogView*>(made.get());
        ASSERT_NE(logView, nullptr);
        EXPECT_EQ(logView->GetModel().GetTitle().Text(), u"SVT Log Report Model");
        // Creating the view fills it once, before any new entry arrives.
        EXPECT_EQ(logView->GetRefreshCount(), 1);
        EXPECT_EQ(log->GetListenerCount(), 1u);
        // The view listens to the log, so the entry has to be on display as soon as this call
        // returns.
        log->AddEntry(t, CStr(u"Leak test passed"));
        EXPECT_EQ(logView->GetRefreshCount(), 2);
        bool found = false;
        // Searches every column, so the test does not fix the place of the text; a missing table
        // ends the loop and leaves found false.
        for (int c = 0; logView->GetTable() && c < logView->GetTable()->GetColumnCount(); ++c)
            for (const CStr& text : logView->GetTable()->GetColumn(c)->GetTexts())
                found = found || text.Text() == u"Leak test passed";
        EXPECT_TRUE(found);
        // The rectangle passed in was empty, so the width of 400 comes from the pane.
        EXPECT_EQ(logView->GetClientRect().Width(), 400);
        made->Destroy();
        // Destroying the window must sign it off from the log at once, not only when the object is
        // deleted.
        EXPECT_EQ(log->GetListenerCount(), 0u);
    }
    // By now the object is deleted too, and the count must still be 0.
    EXPECT_EQ(log->GetListenerCount(), 0u);
}

} // namespace items_test
