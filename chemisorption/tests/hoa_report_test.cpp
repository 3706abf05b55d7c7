// The heat-of-adsorption report: isostere points from each sample's
// isotherm, what Compute tells the user, and the table and graphs it
// builds.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chemisorption/reports/CHOAReport.h"
#include "adsorptives/ChemiQuantities.h"
#include "chemisorption/tests/ChemiReportSupport.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "gasads/conditions/CPressureTable.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "platform/os/TestFolder.h"
#include "reports/CReportTextData.h"
#include "files/CReportDest.h"
#include "foundation/CBaseUnits.h"
#include "foundation/Format.h"

namespace hoa_report_test {

using chemitest::MessageRecorder;
using chemitest::Text;

// A set-up in memory: samples with temperatures and marks over quantities.
struct MemorySetup : CHOASetup {
    std::vector<CFileSpec> files;
    std::vector<double> temperatures;
    std::vector<double> quantities;
    std::vector<std::vector<bool>> marks; // per sample, per quantity
    bool flags[3] = {true, true, true};
    CReportDest dest;

    void Add(const CFileSpec& file, double T, std::vector<bool> m)
    {
        files.push_back(file);
        temperatures.push_back(T);
        marks.push_back(std::move(m));
    }
    int GetSampleCount() const override { return int(files.size()); }
    CFileSpec GetSampleFile(int i) const override { return files.at(size_t(i)); }
    double GetSampleTemperature(int i) const override { return temperatures.at(size_t(i)); }
    int GetQuantityCount() const override { return int(quantities.size()); }
    double GetQuantity(int j) const override { return quantities.at(size_t(j)); }
    bool UsesQuantity(int i, int j) const override
    {
        const auto& m = marks.at(size_t(i));
        return size_t(j) < m.size() && m[size_t(j)];
    }
    bool GetReportFlag(int kind) const override { return flags[kind]; }
    CHOAHeaderInfo GetHeaderInfo() const override
    {
        CHOAHeaderInfo info;
        info.headerText = CStr(u"Catalyst A");
        info.graphicFile = CStr(u"none.png");
        return info;
    }
    const CReportDest& GetReportDest() const override { return dest; }
};

// A pressure table of (pressure, quantity) rows in internal units.
CPressureTable Table(const std::vector<std::pair<double, double>>& rows)
{
    CPressureTable table(nullptr);
    for (const auto& [p, v] : rows) {
        CPressureData row;
        row.m_values[3] = p;
        row.m_values[4] = v;
        table.Append(row);
    }
    return table;
}

// The user's pressure unit mmHg (the internal one) while a test runs.
struct HOAReport : ::testing::Test {
    uint16_t saved = 0;
    void SetUp() override
    {
        chemitest::UseResourceTexts();
        saved = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 34);
    }
    void TearDown() override { GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), saved); }
};

TEST_F(HOAReport, IsosterePointsGoToTheIsostereOfTheirQuantity)
{
    MemorySetup setup;
    setup.quantities = {1, 2, 3, 4};
    // Quantity 1 (index 1) is marked for one sample only: not selected.
    setup.Add(CFileSpec(CStr(u"/a.smp")), 300, {true, true, true, true});
    setup.Add(CFileSpec(CStr(u"/b.smp")), 320, {true, false, true, true});
    CHOAReport report(setup);
    ASSERT_EQ(report.GetIsosteres().GetCount(), 3);
    // V = P: each quantity is reached at its own value as pressure.
    const CPressureTable line = Table({{0.5, 0.5}, {2, 2}, {3.5, 3.5}, {5, 5}});
    EXPECT_EQ(report.BuildIsosteres(report.GetIsosteres(), line, 0, 4), 0);
    EXPECT_EQ(report.BuildIsosteres(report.GetIsosteres(), line, 1, 4), 0);
    const double expected[] = {1, 3, 4};
    for (uint16_t s = 0; s < 3; ++s) {
        const CHOAIsostere& isostere = report.GetIsosteres()[s];
        EXPECT_EQ(isostere.quantity, expected[s]);
        ASSERT_EQ(isostere.points.GetCount(), 2) << s;
        EXPECT_DOUBLE_EQ(isostere.points[0].x, 1.0 / 300);
        EXPECT_DOUBLE_EQ(isostere.points[1].x, 1.0 / 320);
        EXPECT_NEAR(isostere.points[0].y, std::log(expected[s]), 1e-6) << s;
        EXPECT_NEAR(isostere.points[1].y, std::log(expected[s]), 1e-6) << s;
    }
}

TEST_F(HOAReport, QuantitiesBelowOrAboveTheIsotherm)
{
    MemorySetup setup;
    setup.quantities = {0.1, 0.2, 3, 9};
    setup.Add(CFileSpec(CStr(u"/a.smp")), 300, {true, true, true, true});
    setup.Add(CFileSpec(CStr(u"/b.smp")), 320, {true, true, true, true});
    const CPressureTable line = Table({{1, 1}, {2, 2}, {5, 5}});
    const struct {
        std::vector<double> quantities;
        int result;
        std::vector<int> points; // per isostere
    } cases[] = {
        // Below throughout: counted, no point and no 7200.
        {{0.1, 0.2}, 0, {0, 0}},
        // The last point's quantity is inside; above it the search stops.
        {{0.5, 5, 5.0000001}, 0, {0, 1, 0}},
        // Above throughout: nothing handled.
        {{6, 7}, CHOAReport::TextAboveIsotherm, {0, 0}},
    };
    for (const auto& c : cases) {
        setup.quantities = c.quantities;
        for (auto& m : setup.marks)
            m.assign(c.quantities.size(), true);
        CHOAReport report(setup);
        EXPECT_EQ(report.BuildIsosteres(report.GetIsosteres(), line, 0, 3), c.result);
        for (uint16_t s = 0; s < report.GetIsosteres().GetCount(); ++s)
            EXPECT_EQ(report.GetIsosteres()[s].points.GetCount(), c.points.at(s)) << c.quantities[0] << " " << s;
    }
}

TEST_F(HOAReport, ThreeTemperaturesOnAClausiusClapeyronRelationGiveItsHeat)
{
    // Isotherms V = c P built so that quantity q is reached at
    // P = exp(a - H / (R T)): the report's heat is H.
    const double H = 18.0, a = 11.0, R = CHOAIsostere::GasConstant;
    MemorySetup setup;
    setup.quantities = {2, 4};
    const double temperatures[] = {273.15, 298.15, 323.15};
    for (double T : temperatures)
        setup.Add(CFileSpec(CStr(u"/s.smp")), T, {true, true});
    CHOAReport report(setup);
    for (int i = 0; i < 3; ++i) {
        // Both quantities share one heat: P(q) = q / c with c = 2 / exp(a - H / (R T)).
        const double c = 2.0 / std::exp(a - H / (R * temperatures[i]));
        std::vector<std::pair<double, double>> rows;
        for (double v : {0.5, 1.0, 2.0, 3.0, 4.0, 6.0})
            rows.push_back({v / c, v});
        EXPECT_EQ(report.BuildIsosteres(report.GetIsosteres(), Table(rows), i, int(rows.size())), 0);
    }
    NHOA::FitIsosteres(report.GetIsosteres());
    ASSERT_EQ(report.GetIsosteres().GetCount(), 2);
    for (uint16_t s = 0; s < 2; ++s) {
        EXPECT_NEAR(report.GetIsosteres()[s].GetHeat(), H, 1e-4 * H) << s;
        EXPECT_LT(report.GetIsosteres()[s].GetHeatError(), 1e-4);
    }
}

TEST_F(HOAReport, ComputeCollectsMissingFilesAndNeedsAnIsostere)
{
    MessageRecorder messages;
    OsTempFolder folder;
    MemorySetup setup;
    setup.quantities = {1};
    const CFileSpec missing(CStr::FromUtf8(folder.Path("gone.smp")));
    setup.Add(missing, 300, {true});
    setup.Add(missing, 320, {true});
    CHOAReport report(setup);
    EXPECT_FALSE(report.Compute());
    ASSERT_EQ(messages.shown.size(), 2u);
    const std::u16string gone = CStr(wformat(CStr(CHOAReport::TextFileMissing)) % missing.GetFullPath()).Text();
    // Each text ends in a line break (the last one trimmed when shown).
    EXPECT_EQ(messages.shown[0].text, gone + u"\n" + gone);
    EXPECT_EQ(messages.shown[1].text, Text(CHOAReport::TextNoIsostere));
}

TEST_F(HOAReport, ModelHoldsTheChosenPartsWithTableAndCurves)
{
    MemorySetup setup;
    setup.quantities = {1, 2};
    setup.Add(CFileSpec(CStr(u"/data/a.smp")), 300, {true, true});
    setup.Add(CFileSpec(CStr(u"/data/b.smp")), 330, {true, true});
    CHOAReport report(setup);
    const CPressureTable first = Table({{1, 0.5}, {4, 2.5}});
    const CPressureTable second = Table({{2, 0.5}, {8, 2.5}});
    report.BuildIsosteres(report.GetIsosteres(), first, 0, 2);
    report.BuildIsosteres(report.GetIsosteres(), second, 1, 2);
    NHOA::FitIsosteres(report.GetIsosteres());
    ASSERT_EQ(report.GetIsosteres().GetCount(), 2);

    std::shared_ptr<CReportModel> model = report.BuildModel();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetTitle().Text(), Text(7159));
    ASSERT_EQ(model->GetReportCount(), 3);
    const int titles[] = {7160, 7180, 7183};
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(model->GetReport(r)->GetTitle().Text(), Text(titles[r]));

    // The header: its text, the program cell and the report time.
    auto* header = dynamic_cast<CReportHeaderData*>(model->GetReport(0)->GetItem(0));
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->GetTopText(), nullptr);
    EXPECT_EQ(header->GetTopText()->GetText().Text(), u"Catalyst A");

    // Results: one row per isostere, the heat in column 3; two points give
    // no heat error.
    CReportTableData* table = nullptr;
    for (int i = 0; i < model->GetReport(0)->GetItemCount() && !table; ++i)
        table = dynamic_cast<CReportTableData*>(model->GetReport(0)->GetItem(i));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetColumnCount(), 5);
    EXPECT_EQ(table->GetTitle().Text(), Text(7160));
    const auto& quantities = table->GetColumnInfo(0)->column->GetNumbers();
    EXPECT_EQ(quantities, (std::vector<double>{1, 2}));
    const auto& heats = table->GetColumnInfo(3)->column->GetNumbers();
    const auto& errors = table->GetColumnInfo(4)->column->GetNumbers();
    ASSERT_EQ(heats.size(), 2u);
    for (int s = 0; s < 2; ++s) {
        EXPECT_DOUBLE_EQ(heats[size_t(s)], report.GetIsosteres()[uint16_t(s)].GetHeat());
        EXPECT_GT(heats[size_t(s)], 0);
        EXPECT_EQ(errors[size_t(s)], 0.0);
    }
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(table->GetColumnInfo(c)->flags & 6, 4) << c;
    // Every result heading names its units, and the heat's heading how it
    // follows from the slope (its sign).
    const std::u16string heatUnits = GetDHeatOfAdsorptionFormatter().GetUnitsLabel().Text();
    const std::u16string pressureUnits = GetDPressureAbsFormatter().GetUnitsLabel().Text();
    const std::pair<int, std::u16string> units[] = {
        {1, u"(K)"}, {2, pressureUnits + u")"}, {3, u"(" + heatUnits + u")"}, {4, u"(" + heatUnits + u")"}};
    for (const auto& [c, u] : units)
        EXPECT_NE(table->GetColumnInfo(c)->heading.Text().find(u), std::u16string::npos)
            << table->GetColumnInfo(c)->heading.ToUtf8();
    EXPECT_NE(table->GetColumnInfo(3)->heading.Text().find(u"\u2212R \u00d7 slope"), std::u16string::npos);
    EXPECT_EQ(table->GetColumnInfo(1)->digits, 1);
    EXPECT_EQ(table->GetColumnInfo(2)->digits, 3);

    // Isostere graph: one curve per isostere with its fitted line in blue.
    CReportGraphData* graph = nullptr;
    for (int i = 0; i < model->GetReport(1)->GetItemCount() && !graph; ++i)
        graph = dynamic_cast<CReportGraphData*>(model->GetReport(1)->GetItem(i));
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->GetCurves().size(), 2u);
    for (const auto& curve : graph->GetCurves()) {
        ASSERT_NE(curve->GetOverlayLine(), nullptr);
        EXPECT_EQ(curve->GetOverlayLine()->m_color, 0xFF0000u);
        EXPECT_TRUE(curve->IsVisible());
        EXPECT_EQ(curve->m_marker, 1);
    }
    // Its y axis names what it holds, ln P of the pressures in the user's
    // pressure unit, whatever the pressure-symbol choice of gas adsorption.
    auto yTitle = [&report] {
        std::shared_ptr<CReportModel> m = report.BuildModel();
        for (int i = 0; i < m->GetReport(1)->GetItemCount(); ++i)
            if (auto* g = dynamic_cast<CReportGraphData*>(m->GetReport(1)->GetItem(i)))
                for (const auto& node : g->GetAxes())
                    if (node.axis->m_side == CRSGraphAxisData::Left)
                        return node.axis->m_title.ToUtf8();
        return std::string();
    };
    const uint16_t symbol = GetBaseUnits().GetCurrentUnit(GasPressureSym_T::Instance());
    for (uint16_t choice : {38, 39}) {
        GetBaseUnits().SetCurrentUnit(GasPressureSym_T::Instance(), choice);
        EXPECT_EQ(yTitle(), "ln P (mmHg)") << choice;
    }
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 32);
    EXPECT_EQ(yTitle(), "ln P (kPa)");
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 34);
    GetBaseUnits().SetCurrentUnit(GasPressureSym_T::Instance(), symbol);

    // Heat graph: one curve of heat over quantity, titled 7191.
    CReportGraphData* heat = nullptr;
    for (int i = 0; i < model->GetReport(2)->GetItemCount() && !heat; ++i)
        heat = dynamic_cast<CReportGraphData*>(model->GetReport(2)->GetItem(i));
    ASSERT_NE(heat, nullptr);
    ASSERT_EQ(heat->GetCurves().size(), 1u);
    EXPECT_EQ(heat->GetCurves()[0]->GetTitle().Text(), Text(7191));
    EXPECT_EQ(heat->GetCurves()[0]->GetBinding(1).column->GetNumbers(), heats);

    // Every part cleared: an empty model.
    setup.flags[0] = setup.flags[1] = setup.flags[2] = false;
    EXPECT_EQ(report.BuildModel()->GetReportCount(), 0);
}

} // namespace hoa_report_test
