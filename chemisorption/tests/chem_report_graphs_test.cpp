// The graphs of the difference, extrapolation and Freundlich reports: which
// points each curve draws (never a point shown at pressure 0), the fitted
// lines against hand-computed ones, the styling rules of the single-sample
// and overlay graphs, and the graphs of the interactive editors.

#include <gtest/gtest.h>

#include <cmath>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/reports/CChemiFreundlichReport.h"
#include "chemisorption/tests/ChemiReportSupport.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "reports/graph/CLiveGraphBase.h"

namespace chem_report_graphs_test {

using chemitest::FitReportFiles;
constexpr auto Fill = chemitest::FillRows;

namespace {

// Puts a new sample object on the heap and hands its pointer to the list. The pointer that comes
// back is for filling the tables, and no test deletes it. The order of the calls sets the index by
// which the overlay tests later find each sample.
CAD* NewCad(CADList& list, const char* name)
{
    auto* cad = new CAD;
    // "own" becomes "/data/own.SMP". The spec just gives the sample a name here; all data comes
    // from the rows the test fills in.
    cad->SetFileSpec(CFileSpec(CStr::FromUtf8(std::string("/data/") + name + ".SMP")));
    list.Append(cad);
    return cad;
}

// Binding 0 of a curve holds its x column and binding 1 its y column. Both helpers return a vector
// by value, so a result stays as it was even if the graph is refilled afterwards.
std::vector<double> Xs(const CRSGraphCurveData& curve) { return curve.GetBinding(0).column->GetNumbers(); }
std::vector<double> Ys(const CRSGraphCurveData& curve) { return curve.GetBinding(1).column->GetNumbers(); }

uint32_t Colour(int i) { return CReportTypeBase::GetDefaultCurveColor(i); }
// The half-desaturated form of a default colour, which the tests expect on the points outside the
// fit range and on the fitted isotherm.
uint32_t Pale(int i) { return DesaturateColor(Colour(i), 0.5f); }

// The line y = a + b x of an overlay: (b, a).
std::pair<double, double> LineOf(const CRSGraphOverlayData& line)
{
    // Two evaluations are enough because the curve is a straight line. For 0.4 + 0.001 P, the
    // value at 0 is 0.4 and the value at 1 is 0.401, so the pair is (0.001, 0.4), slope first.
    const double a = line.m_curve.Evaluate(0);
    return {line.m_curve.Evaluate(1) - a, a};
}

CReportGraphData* OnlyGraph(CReportDataItemBase* item)
{
    // The cast gives null both for a null item and for an item of another type, so the null check
    // in each test covers the two cases at once.
    return dynamic_cast<CReportGraphData*>(item);
}

} // namespace

struct ReportGraphs : FitReportFiles {
    // GoogleTest makes a new fixture object for each test, so the model starts empty every time.
    // Within one test, each graph goes to a report entry of its own.
    CReportModel model;

    // First: a line 0.4 + 0.001 P over 100 to 300 with points at 0 and
    // 800; repeat 0.25 + 0.0005 P; the difference 0.15 + 0.0005 P.
    static void FillSample(CAD& cad)
    {
        // The points at 800 lie off the lines on purpose of the check: 0.4 + 0.001 * 800 would be
        // 1.2, not 0.9. A fit that took them in would miss the expected slope and intercept.
        Fill(cad.GetTable(CAD::FirstTable), {{0, 0.4}, {100, 0.5}, {200, 0.6}, {300, 0.7}, {800, 0.9}});
        Fill(cad.GetTable(CAD::RepeatTable), {{100, 0.3}, {200, 0.35}, {300, 0.4}, {800, 0.5}});
        // Row by row the first less the repeat, for example 0.5 - 0.3 = 0.2 at 100. The row at
        // pressure 0 is off the line too, which has 0.15 there.
        Fill(cad.GetTable(CAD::DifferenceTable), {{0, 0}, {100, 0.2}, {200, 0.25}, {300, 0.3}, {800, 0.4}});
    }
};

TEST_F(ReportGraphs, SingleSampleCurvesLinesAndAPointAtPressureZero)
{
    CADList list;
    FillSample(*NewCad(list, "own"));
    CChemStatDifferenceReportType report(nullptr);
    // Keeps 100, 200 and 300 in the fit and leaves 0 and 800 out. InitReport has to follow a
    // change of the range, because it does the calculation that the graph then draws.
    report.GetFitRange().SetRange(50, 400);
    ASSERT_TRUE(report.InitReport(list));
    CReportTypeData* data = model.AddReport(CStr(u"graph"));
    CReportGraphData* graph = OnlyGraph(report.GenerateGraph(nullptr, list, *data, model));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetTitleItem()->GetText().Text(), CStr(13250).Text());
    EXPECT_EQ(graph->GetLegendStyle(), 2);
    const CRSGraphAxisData* x = graph->FindAxis(1);
    ASSERT_NE(x, nullptr);
    // The pressure axis starts at a fixed limit and ends at an automatic one. The interactive
    // graph further down differs, with an automatic lower limit.
    EXPECT_EQ(x->m_autoMin, 0);
    EXPECT_EQ(x->m_autoMax, 1);
    // Text 13251 is a pattern that takes the pressure unit, so the expected title is built from
    // the unit in force and not from a fixed word.
    EXPECT_EQ(x->m_title.Text(), CStr(wformat(CStr(13251)) % DPressureAbs().GetUnitsText()).Text());

    // One row for each curve, in the order in which the graph holds them.
    struct Expected {
        int title;   // 0: untitled
        std::vector<double> x;
        uint32_t colour;
        uint8_t drawType, marker;
    };
    // The three sets of fitted points come first, in full colours. The first and the repeat then
    // add two pale curves each, one through all points above pressure 0 and one for the point
    // outside the range. The difference adds neither, hence 3 + 2 + 2 = 7 curves and no 800 for
    // it.
    const Expected expected[] = {
        {13255, {100, 200, 300}, Colour(0), 2, 1},   {13256, {100, 200, 300}, Colour(1), 2, 2},
        {13257, {100, 200, 300}, Colour(2), 2, 3},   {0, {100, 200, 300, 800}, Pale(0), 1, 9},
        {13254, {800}, Pale(0), 2, 0},               {0, {100, 200, 300, 800}, Pale(1), 1, 9},
        {13258, {800}, Pale(1), 2, 0},
    };
    const auto& curves = graph->GetCurves();
    // Has to stop the test on a mismatch, since the loop uses the curve index to read the expected
    // rows.
    ASSERT_EQ(curves.size(), std::size(expected));
    for (size_t i = 0; i < curves.size(); ++i) {
        const Expected& e = expected[i];
        const CRSGraphCurveData& c = *curves[i];
        EXPECT_EQ(c.GetTitle().Text(), e.title ? CStr(e.title).Text() : u"") << i;
        EXPECT_EQ(Xs(c), e.x) << i;   // the point at 0 is in no curve
        EXPECT_EQ(c.m_color, e.colour) << i;
        EXPECT_EQ(c.m_drawType, e.drawType) << i;
        EXPECT_EQ(c.m_marker, e.marker) << i;
        EXPECT_TRUE(c.IsVisible()) << i;
        EXPECT_EQ(c.GetBinding(0).column->GetName().Text(), CStr(1859).Text());
    }
    EXPECT_NEAR(Ys(*curves[0])[2], 0.7, 1e-12);
    // The first and the difference fit; no repeat line in this report.
    const auto& lines = graph->GetOverlays();
    ASSERT_EQ(lines.size(), 2u);
    // By hand from the end points: (0.7 - 0.5) / (300 - 100) = 0.001, and 0.5 - 0.001 * 100 = 0.4.
    const auto [s0, a0] = LineOf(*lines[0]);
    EXPECT_NEAR(s0, 0.001, 1e-12);
    EXPECT_NEAR(a0, 0.4, 1e-12);
    EXPECT_EQ(lines[0]->m_color, Colour(0));
    // (0.3 - 0.2) / 200 = 0.0005, and 0.2 - 0.0005 * 100 = 0.15. The line takes the colour of the
    // difference points, so index 1 here goes with colour 2.
    const auto [s2, a2] = LineOf(*lines[1]);
    EXPECT_NEAR(s2, 0.0005, 1e-12);
    EXPECT_NEAR(a2, 0.15, 1e-12);
    EXPECT_EQ(lines[1]->m_color, Colour(2));

    // Neither points nor lines: every single-sample curve is hidden.
    report.m_plot.m_display0 = 0;
    report.m_plot.m_display1 = 0;
    CReportGraphData* hidden = OnlyGraph(report.GenerateGraph(nullptr, list, *model.AddReport(CStr(u"h")), model));
    ASSERT_NE(hidden, nullptr);
    for (const auto& c : hidden->GetCurves())
        EXPECT_FALSE(c->IsVisible());

    // Nothing to plot: no graph item.
    report.m_plotFirst = report.m_plotRepeat = report.m_plotDifference = 0;
    CReportTypeData* none = model.AddReport(CStr(u"none"));
    EXPECT_EQ(report.GenerateGraph(nullptr, list, *none, model), nullptr);
    // The null result must go with an untouched report entry; an empty graph item left behind
    // would show up as a blank entry in the report.
    EXPECT_EQ(none->GetItemCount(), 0);
}

TEST_F(ReportGraphs, ExtrapolationDrawsTheRepeatLineAndAOnePointFitDrawsNone)
{
    CADList list;
    FillSample(*NewCad(list, "own"));
    CChemStatSinfeltReportType report(nullptr);
    report.GetFitRange().SetRange(50, 400);
    ASSERT_TRUE(report.InitReport(list));
    CReportGraphData* graph =
        OnlyGraph(report.GenerateGraph(nullptr, list, *model.AddReport(CStr(u"g")), model));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetTitleItem()->GetText().Text(), CStr(13277).Text());
    // The seven curves of the difference report less the one for the difference.
    EXPECT_EQ(graph->GetCurves().size(), 6u);   // no difference curve
    ASSERT_EQ(graph->GetOverlays().size(), 2u);
    // The lines are now those of the first and the repeat, so index 1 is the repeat: (0.4 - 0.3) /
    // 200 = 0.0005, and 0.3 - 0.0005 * 100 = 0.25.
    const auto [slope, intercept] = LineOf(*graph->GetOverlays()[1]);
    EXPECT_NEAR(slope, 0.0005, 1e-12);
    EXPECT_NEAR(intercept, 0.25, 1e-12);
    EXPECT_EQ(graph->GetOverlays()[1]->m_color, Colour(1));

    // A single point in the fit range: its points, no line.
    report.GetFitRange().SetRange(150, 250);
    ASSERT_TRUE(report.InitReport(list));
    CReportGraphData* single =
        OnlyGraph(report.GenerateGraph(nullptr, list, *model.AddReport(CStr(u"s")), model));
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->GetOverlays().empty());
    EXPECT_EQ(Xs(*single->GetCurves()[0]), std::vector<double>{200});
}

TEST_F(ReportGraphs, OverlaysSkipAFailedSampleAndKeepItsColourUnused)
{
    CADList list;
    FillSample(*NewCad(list, "own"));
    NewCad(list, "empty");   // no first point: flagged
    FillSample(*NewCad(list, "third"));
    CChemStatDifferenceReportType report(nullptr);
    report.GetFitRange().SetRange(50, 400);
    report.m_plot.m_showOverlays = 1;
    // A sample that cannot be evaluated does not fail the whole report. It is flagged under its
    // list index, and the graph passes over it.
    ASSERT_TRUE(report.InitReport(list));
    ASSERT_TRUE(report.IsOverlayFailed(1));
    CReportGraphData* graph =
        OnlyGraph(report.GenerateGraph(nullptr, list, *model.AddReport(CStr(u"o")), model));
    ASSERT_NE(graph, nullptr);
    const auto& curves = graph->GetCurves();
    ASSERT_EQ(curves.size(), 2u);
    // Indexes into the sample list, not into the curves: curve 1 belongs to sample 2. Colour and
    // marker follow the list index, so a failed sample in between does not shift the styling of
    // those after it.
    const int samples[2] = {0, 2};
    for (size_t c = 0; c < 2; ++c) {
        const int i = samples[c];
        const CRSGraphCurveData& first = *curves[c];
        EXPECT_EQ(first.GetTitle().Text(), list.GetAt(uint16_t(i))->GetTitle().Text());
        EXPECT_EQ(first.m_color, Colour(i));
        EXPECT_EQ(first.m_marker, i);
        EXPECT_EQ(first.m_drawType, 3);
        // In an overlay graph the fit range does not split the points. The point at 800 stays in
        // the same curve as the fitted ones, and the point at pressure 0 is still left out.
        EXPECT_EQ(Xs(first), (std::vector<double>{100, 200, 300, 800}));
        // The repeat and the difference hang on the sample's first curve.
        const CRSGraphCurveData* repeat = nullptr;
        const CRSGraphCurveData* difference = nullptr;
        // Walks the chain of twins and sorts them by title. Whatever is not titled as a repeat
        // lands in the difference pointer, so the title of that one is checked on its own below.
        for (const CRSGraphCurveData* twin = first.GetTwin(); twin; twin = twin->GetTwin())
            (twin->GetTitle().Text() == CStr(13369).Text() ? repeat : difference) = twin;
        ASSERT_NE(repeat, nullptr);
        EXPECT_EQ(repeat->m_color, Colour(i));
        EXPECT_EQ(Xs(*repeat), (std::vector<double>{100, 200, 300, 800}));
        ASSERT_NE(difference, nullptr);
        EXPECT_EQ(difference->GetTitle().Text(), CStr(13370).Text());
        EXPECT_EQ(difference->m_drawType, 2);
        EXPECT_EQ(difference->m_marker, i);
        EXPECT_EQ(Xs(*difference), (std::vector<double>{100, 200, 300}));
    }
    // Two drawn samples with a first and a difference line each. Entry 2 is where the lines of the
    // third sample begin, so it carries colour 2.
    ASSERT_EQ(graph->GetOverlays().size(), 4u);
    EXPECT_EQ(graph->GetOverlays()[2]->m_color, Colour(2));

    // Only the repeat: it carries the sample label and has no line here.
    report.m_plotFirst = 0;
    report.m_plotDifference = 0;
    report.m_plot.m_display0 = 0;
    CReportGraphData* repeats =
        OnlyGraph(report.GenerateGraph(nullptr, list, *model.AddReport(CStr(u"r")), model));
    ASSERT_NE(repeats, nullptr);
    // With the first switched off, the repeats are no longer twins but curves in their own right,
    // one for each sample that was evaluated.
    ASSERT_EQ(repeats->GetCurves().size(), 2u);
    EXPECT_EQ(repeats->GetCurves()[0]->GetTitle().Text(), list.GetAt(0)->GetTitle().Text());
    EXPECT_EQ(repeats->GetCurves()[0]->m_drawType, 2);
    EXPECT_TRUE(repeats->GetOverlays().empty());
}

TEST_F(ReportGraphs, TwentySixSamplesAtMost)
{
    CADList list;
    // One sample more than the graph takes. InitReport accepts all 27; the limit shows in the
    // number of curves.
    for (int i = 0; i < 27; ++i)
        FillSample(*NewCad(list, ("s" + std::to_string(i)).c_str()));
    CChemStatDifferenceReportType report(nullptr);
    report.m_plot.m_showOverlays = 1;
    // Leaves one curve for each sample, so the curve count equals the number of samples drawn.
    report.m_plotRepeat = report.m_plotDifference = 0;
    ASSERT_TRUE(report.InitReport(list));
    CReportGraphData* graph =
        OnlyGraph(report.GenerateGraph(nullptr, list, *model.AddReport(CStr(u"o")), model));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetCurves().size(), 26u);
}

TEST_F(ReportGraphs, InteractiveAnalysisGraphFollowsTheFitRange)
{
    CADList list;
    FillSample(*NewCad(list, "own"));
    FillSample(*NewCad(list, "other"));
    CChemStatDifferenceReportType report(nullptr);
    report.SetInteractive(true);
    report.GetFitRange().SetRange(50, 400);
    ASSERT_TRUE(report.InitReport(list));
    // A graph owned by the test, not an item of a report entry. It is built once and later
    // refilled in place by RefreshInteractiveGraph.
    CReportGraphData graph;
    report.BuildInteractiveGraph(model, graph, list);
    // Held by reference, so the checks after the refresh read the refilled curves.
    const auto& curves = graph.GetCurves();
    // The curves are grouped by sample as first, repeat, difference. Curve 3 is thus the first of
    // the other sample, and curve 4 = 1 * 3 + 1 its repeat.
    ASSERT_EQ(curves.size(), 6u);   // three per sample
    EXPECT_EQ(graph.FindAxis(1)->m_autoMin, 1);
    EXPECT_EQ(graph.FindAxis(2)->m_autoMax, 1);
    EXPECT_EQ(curves[4]->GetTitle().Text(), list.GetAt(1)->GetTitle().Text() + u" : " + CStr(13369).Text());
    EXPECT_EQ(Xs(*curves[0]), (std::vector<double>{100, 200, 300}));
    ASSERT_NE(curves[0]->GetTwin(), nullptr);
    // The twin takes the points outside the fit range, so curve and twin together show every point
    // above pressure 0.
    EXPECT_EQ(Xs(*curves[0]->GetTwin()), std::vector<double>{800});   // 0 left out
    ASSERT_NE(curves[0]->GetOverlayLine(), nullptr);
    EXPECT_EQ(curves[3]->GetOverlayLine(), nullptr);   // lines on the own sample only
    EXPECT_NEAR(LineOf(*curves[0]->GetOverlayLine()).second, 0.4, 1e-12);
    // The repeat is not fitted in the difference report.
    EXPECT_FALSE(curves[1]->GetOverlayLine() && curves[1]->GetOverlayLine()->m_visible);

    // The user moves the fit range over the three upper points.
    report.GetFitRange().SetRange(150, 900);
    // Order matters: InitReport recalculates the fit for the new range, then the refresh moves
    // points between curve and twin and redraws the line from that result.
    ASSERT_TRUE(report.InitReport(list));
    report.RefreshInteractiveGraph(graph, list);
    EXPECT_EQ(Xs(*curves[0]), (std::vector<double>{200, 300, 800}));
    EXPECT_EQ(Xs(*curves[0]->GetTwin()), std::vector<double>{100});
    // The three points do not lie on one line: the slope is 0.001 from 200 to 300 but 0.0004 from
    // 300 to 800. The drawn line is therefore compared with the sums the report itself calculated.
    const CLinRegSums& fit = report.GetCalc(0).GetSums(0);
    const auto [slope, intercept] = LineOf(*curves[0]->GetOverlayLine());
    EXPECT_NEAR(slope, fit.Slope(), 1e-12);
    EXPECT_NEAR(intercept, fit.Intercept(), 1e-12);
    EXPECT_TRUE(curves[0]->GetOverlayLine()->m_visible);

    CChemStatSinfeltReportType sinfelt(nullptr);
    sinfelt.SetInteractive(true);
    ASSERT_TRUE(sinfelt.InitReport(list));
    CReportGraphData two;
    sinfelt.BuildInteractiveGraph(model, two, list);
    EXPECT_EQ(two.GetCurves().size(), 4u);   // two per sample
}

// ---- Freundlich --------------------------------------------------------------------

TEST_F(ReportGraphs, FreundlichIsothermPlotStopsWherePressuresFall)
{
    CADList list;
    CAD* cad = NewCad(list, "own");
    // V = 0.1 P: pressures rise, repeat one, then fall at the fifth row.
    Fill(cad->GetTable(CAD::FirstTable), {{10, 1}, {100, 10}, {100, 10}, {400, 40}, {50, 5}, {800, 80}});
    CChemiFreundlichReportType report(nullptr);
    report.m_showIsothermPlot = 1;
    ASSERT_TRUE(report.InitReport(list));
    // The last argument picks the plot: true gives the isotherm plot, false the log plot used in
    // the next test.
    CReportGraphData* graph =
        OnlyGraph(report.GenerateGraph(nullptr, list, *model.AddReport(CStr(u"i")), model, true));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetTitleItem()->GetText().Text(), CStr(7236).Text());
    ASSERT_EQ(graph->GetCurves().size(), 1u);
    const CRSGraphCurveData& curve = *graph->GetCurves()[0];
    EXPECT_EQ(curve.GetTitle().Text(), list.GetAt(0)->GetTitle().Text() + CStr(13371).Text());
    // An equal pressure is no fall, so the second 100 stays. 50 after 400 ends the curve, and 800
    // is not picked up again although it is higher than 400.
    EXPECT_EQ(Xs(curve), (std::vector<double>{10, 100, 100, 400}));
    EXPECT_EQ(curve.m_color, Colour(0));
    EXPECT_EQ(curve.m_drawType, 2);
    const CRSGraphCurveData* fitted = curve.GetTwin();
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->GetTitle().Text(), CStr(7218).Text());
    EXPECT_EQ(fitted->m_drawType, 1);
    EXPECT_EQ(fitted->m_color, Pale(0));
    // The fitted curve has one value for each drawn point; the last one is 0.1 * 400 = 40.
    ASSERT_EQ(Ys(*fitted).size(), 4u);
    EXPECT_NEAR(Ys(*fitted)[3], 40, 1e-9);

    // Stored limits given the wrong way round: exchanged and flagged.
    report.m_isothermPlot.m_autoX = 0;
    report.m_isothermPlot.m_xMin = 500;
    report.m_isothermPlot.m_xMax = 100;
    CReportGraphData* fixed =
        OnlyGraph(report.GenerateGraph(nullptr, list, *model.AddReport(CStr(u"f")), model, true));
    ASSERT_NE(fixed, nullptr);
    const CRSGraphAxisData* x = fixed->FindAxis(1);
    EXPECT_EQ(x->m_autoMin, 0);
    // The stored limits are in internal pressure units, while the axis holds them in the unit
    // shown to the user. Hence the conversion of both expected values.
    EXPECT_NEAR(x->m_min, DPressureAbs().GetFormatter()->FromInternal(100), 1e-12);
    EXPECT_NEAR(x->m_max, DPressureAbs().GetFormatter()->FromInternal(500), 1e-12);
    EXPECT_EQ(x->m_reversed, 1);
}

TEST_F(ReportGraphs, FreundlichLogPlotLineColoursAndFailedOverlays)
{
    CADList list;
    CAD* own = NewCad(list, "own");
    // The first follows V = 0.1 P. The repeat rises tenfold in volume over two decades of
    // pressure, so the two give different lines.
    Fill(own->GetTable(CAD::FirstTable), {{10, 1}, {100, 10}, {1000, 100}});
    Fill(own->GetTable(CAD::RepeatTable), {{10, 2}, {1000, 20}});
    CAD* overlay = NewCad(list, "overlay");
    Fill(overlay->GetTable(CAD::FirstTable), {{10, 3}, {1000, 30}});   // no repeat: flagged
    CChemiFreundlichReportType report(nullptr);
    report.m_useFirst = 0;
    report.m_useRepeat = 1;
    report.m_logPlot.m_showOverlays = 1;
    ASSERT_TRUE(report.InitReport(list));
    CReportGraphData* repeatOnly =
        OnlyGraph(report.GenerateGraph(nullptr, list, *model.AddReport(CStr(u"r")), model, false));
    ASSERT_NE(repeatOnly, nullptr);
    ASSERT_EQ(repeatOnly->GetCurves().size(), 1u);   // the overlay has no usable repeat
    // The repeat takes colour 0 when it is the one curve of its sample. Once the first is drawn as
    // well, it moves to colour 1.
    EXPECT_EQ(repeatOnly->GetCurves()[0]->m_color, Colour(0));
    EXPECT_EQ(repeatOnly->GetCurves()[0]->GetTitle().Text(), own->GetTitle().Text() + CStr(13372).Text());

    report.m_useFirst = 1;
    // Needed after switching a table on or off, because InitReport evaluates the selected tables
    // and sets the failure flags anew.
    ASSERT_TRUE(report.InitReport(list));
    // A flag does not remove the overlay here, as it does in the difference report. Its first is
    // still drawn, with text 5421 put before the title as a mark.
    ASSERT_TRUE(report.IsOverlayFailed(1));
    CReportGraphData* graph =
        OnlyGraph(report.GenerateGraph(nullptr, list, *model.AddReport(CStr(u"l")), model, false));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetTitleItem()->GetText().Text(), CStr(7213).Text());
    const auto& curves = graph->GetCurves();
    ASSERT_EQ(curves.size(), 3u);
    // Own first and repeat take colours 0 and 1; the overlay colour 3.
    EXPECT_EQ(curves[0]->m_color, Colour(0));
    EXPECT_EQ(curves[1]->m_color, Colour(1));
    EXPECT_EQ(curves[2]->m_color, Colour(3));
    EXPECT_EQ(curves[2]->m_marker, 3);
    EXPECT_EQ(curves[2]->GetTitle().Text(), CStr(5421).Text() + overlay->GetTitle().Text() + CStr(13371).Text());
    // Log points and the fitted line log V = log P − 1.
    EXPECT_EQ(Xs(*curves[0]), (std::vector<double>{1, 2, 3}));
    ASSERT_NE(curves[0]->GetOverlayLine(), nullptr);
    // The log points are (1, 0), (2, 1) and (3, 2), so the line rises by 1 for each decade and
    // meets the axis at -1.
    const auto [slope, intercept] = LineOf(*curves[0]->GetOverlayLine());
    EXPECT_NEAR(slope, 1, 1e-12);
    EXPECT_NEAR(intercept, -1, 1e-12);
    // The line is desaturated twice, once by Pale and once more here, so it is paler than a fitted
    // isotherm curve would be.
    EXPECT_EQ(curves[0]->GetOverlayLine()->m_color, DesaturateColor(Pale(0), 0.5f));
}

TEST_F(ReportGraphs, FreundlichResultsCarryTheLogPointTable)
{
    CADList list;
    Fill(NewCad(list, "own")->GetTable(CAD::FirstTable), {{0, 1}, {10, 1}, {100, 10}, {1000, 100}});
    CChemiFreundlichReportType report(nullptr);
    ASSERT_TRUE(report.InitReport(list));
    CReportTypeData* data = model.AddReport(CStr(u"results"));
    report.GenerateResults(nullptr, *data, model);
    CReportTableData* points = nullptr;
    // The results hold several items, so the point table is recognised by its four columns. If
    // more than one matched, the last would be taken.
    for (int i = 0; i < data->GetItemCount(); ++i)
        if (auto* table = dynamic_cast<CReportTableData*>(data->GetItem(i)); table && table->GetColumnCount() == 4)
            points = table;
    ASSERT_NE(points, nullptr);
    // The point at pressure 0 has no logarithm: three rows.
    EXPECT_EQ(points->GetColumnInfo(0)->column->GetNumbers(), (std::vector<double>{10, 100, 1000}));
    // Column 2 is the logarithm to base 10 of the pressure and column 3 that of the volume: 100
    // and 10 give 2 and 1.
    EXPECT_EQ(points->GetColumnInfo(2)->column->GetNumbers(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(points->GetColumnInfo(3)->column->GetNumbers(), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(points->GetColumnInfo(0)->columnWidth, 100);
    EXPECT_EQ(points->GetColumnInfo(3)->columnWidth, 80);
}

TEST_F(ReportGraphs, InteractiveFreundlichGraphRefills)
{
    CADList list;
    CAD* cad = NewCad(list, "own");
    Fill(cad->GetTable(CAD::FirstTable), {{10, 1}, {100, 10}});
    CChemiFreundlichReportType report(nullptr);
    report.SetInteractive(true);
    ASSERT_TRUE(report.InitReport(list));
    CReportGraphData graph;
    report.BuildInteractiveGraph(model, graph, list);
    const auto& curves = graph.GetCurves();
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0]->GetTitle().Text(), cad->GetTitle().Text() + u" : " + CStr(13368).Text());
    EXPECT_EQ(Xs(*curves[0]), (std::vector<double>{1, 2}));
    ASSERT_NE(curves[0]->GetOverlayLine(), nullptr);
    EXPECT_TRUE(curves[0]->GetOverlayLine()->m_visible);
    // The curve for the repeat has its line object even without data. It is hidden, so that a
    // later refresh can show it.
    EXPECT_FALSE(curves[1]->GetOverlayLine()->m_visible);   // no repeat fit

    // New data, then the set-up pass and the refresh.
    Fill(cad->GetTable(CAD::FirstTable), {{10, 2}, {100, 4}, {1000, 8}});
    ASSERT_TRUE(report.InitReport(list));
    report.RefreshInteractiveGraph(graph, list);
    EXPECT_EQ(Xs(*curves[0]), (std::vector<double>{1, 2, 3}));
    const auto [slope, intercept] = LineOf(*curves[0]->GetOverlayLine());
    // The volume doubles with each decade of pressure, so the slope is log10(2), about 0.301. At
    // log P = 1 that is already log10(2) itself, which leaves an intercept of 0.
    EXPECT_NEAR(slope, std::log10(2.0), 1e-12);
    EXPECT_NEAR(intercept, 0, 1e-12);
}

} // namespace chem_report_graphs_test
