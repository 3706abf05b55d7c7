// The diagram computation over the recording fake: points, labels, the
// isoline loop's values, the line routines and the saturation lines.
#include <algorithm>
#include <cmath>
#include <thread>

#include "calculator/diagrams/DiagramRun.h"
#include "calculator/diagrams/tests/DiagramsFixture.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/substance/PropertyCode.h"

namespace diagram_run_test {

using namespace praxol;
using namespace praxol::Diagrams;
using diagrams_fixture::DiagramsTest;

struct Recorded : DiagramRun::Sink {
    std::vector<PlotPoint>* points;
    std::vector<PlotLabel>* labels;
    void Points(std::vector<PlotPoint> p) override { points->insert(points->end(), p.begin(), p.end()); }
    void Label(const PlotLabel& l) override { labels->push_back(l); }
};

struct DiagramRunTest : DiagramsTest {
    std::vector<PlotPoint> points;
    std::vector<PlotLabel> labels;
    std::unique_ptr<DiagramRun> run;

    // A run on axes (x, y) with their ranges in the current units; no plot window.
    DiagramRun& Run(const std::string& x, const std::string& y, double x0 = 0, double x1 = 1e9, double y0 = 0,
                    double y1 = 1e9, bool xLog = false, bool yLog = false)
    {
        DiagramXCode = x;
        DiagramYCode = y;
        PlotXMin[0] = x0, PlotXMax[0] = x1, PlotYMin[0] = y0, PlotYMax[0] = y1;
        PlotXLog[0] = xLog, PlotYLog[0] = yLog;
        GeneralCode::SetDefaultRanges(0);
        run = std::make_unique<DiagramRun>(0);
        auto sink = std::make_unique<Recorded>();
        sink->points = &points;
        sink->labels = &labels;
        run->SetSink(std::move(sink));
        run->lowTemperature = 70;
        run->densityLimit = 60;
        return *run;
    }
    // The values the isoline loop hands to the line routines.
    std::vector<double> Lines(int family, std::array<std::string, 15> texts)
    {
        std::vector<double> values;
        run->lineHook = [&](int, double v) { values.push_back(v); };
        run->IsoLoop(family, texts);
        return values;
    }
    // OK in the dialog on axes (y, x) with the saturation lines ticked: the
    // diagram's run, ended, in the one new plot.
    void Generate(const std::string& y, const std::string& x)
    {
        SetDiagramGenerator(&GenerateDiagram);
        DrawSaturationLines = 1;
        Open(y, x, [](plat::Dialog& d) { d.OnOK(); });
        SetDiagramGenerator(nullptr);
        EXPECT_FALSE(CalcRun::Active());
        EXPECT_EQ(PlotSlotCount, 1);
    }
    int Curves() const
    {
        return static_cast<int>(std::count_if(points.begin(), points.end(), [](const PlotPoint& p) { return p.newCurve; }));
    }
};

TEST_F(DiagramRunTest, PointsOfStatesTheDiagramDoesNotShowAndOfZeroDensity)
{
    DiagramRun& r = Run("d", "z");
    int16_t newCurve = 1;
    r.AddData(0, 100, 1, -1, 0, newCurve, "Line");
    r.Flush();
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(newCurve, 1);
    // "z" at zero density is stored as 0, and so is "v".
    r.AddData(300, 100, 0, -1, 0, newCurve, "Line");
    r.Flush();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].y, 0);
    EXPECT_TRUE(points[0].newCurve);
    EXPECT_EQ(points[0].title, "Line");
    EXPECT_EQ(newCurve, 0);
    points.clear();
    DiagramRun& log = Run("v", "p", 1e-3, 100, 0.01, 100, true, true);
    newCurve = 1;
    log.AddData(300, 100, 0, -1, 0, newCurve, "Line");
    log.Flush();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].x, 1e-20);
}

// A point kept with a warning of the equation's limits clears the warning,
// so the next point is stored too (it was dropped before).
TEST_F(DiagramRunTest, AWarnedPointKeepsTheNextOne)
{
    int call = 0;
    fake->SetAnswer("PxMixtureLimits", [&](const PxCall& c) { c.SetInt(9, ++call == 1 ? -5 : 0); });
    DiagramRun& r = Run("t", "p");
    int16_t newCurve = 1;
    r.AddData(300, 100, 1, -1, 0, newCurve, "Line");
    r.AddData(310, 110, 1, -1, 0, newCurve, "");
    r.Flush();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[1].x, 310);
    // An error drops the point and every one after it until a library call clears it.
    fake->SetAnswer("PxMixtureLimits", [](const PxCall& c) { c.SetInt(9, 3); });
    r.AddData(320, 120, 1, -1, 0, newCurve, "");
    r.Flush();
    EXPECT_EQ(points.size(), 2u);
    EXPECT_EQ(r.libraryError, 3);
}

TEST_F(DiagramRunTest, LabelsAreThinnedAndFinished)
{
    DiagramRun& r = Run("t", "p");
    UnlabeledLines = 2;
    r.anchorX = r.anchorY = 5;
    for (int line = 1; line <= 7; ++line) {
        int16_t h = 0;
        r.AddNextLabel(std::to_string(line), "K", 0, h, false);
    }
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, "1");
    EXPECT_EQ(labels[1].text, "4");
    EXPECT_EQ(labels[2].text, "7");
    // The texts, and a logarithmic x axis: the offset in axis units.
    auto width = [](const std::string&) { return 0.4; };
    struct Case { const char* text; const char* unit; const char* shown; } cases[] = {
        {"25.500", "", "25.5"}, {"300.0", "", "300"}, {"120", "", "120"}, {"1.50E+10", "", "1.50E+10"},
        {"-1.4E-14", "C", "0 C"}, {"-1.4E-14", "K", "-1.4E-14 K"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceOfLabel({c.text, c.unit, 0, 0, false, 1, 1, {}}, width, 0.1, false, false, 1e9).text, c.shown) << c.text;
    const LabelPlace place = PlaceOfLabel({"300", "", 0, 3, false, 100, 5, {}}, width, 0.1, true, false, 1e9);
    EXPECT_NEAR(place.x, 120.567, 1e-3);
    EXPECT_EQ(place.tag.substr(0, 9), "1;120.567");
    EXPECT_NEAR(Graphics::Log10(place.x), 2.0812, 1e-4);
    // A text past the end of the x axis ends at the anchor.
    EXPECT_EQ(PlaceOfLabel({"300", "", 0, 3, false, 9.9, 5, {}}, width, 0.1, false, false, 10).horizontal, 2);
}

TEST_F(DiagramRunTest, TheIsolineLoopsValues)
{
    Run("s", "t");
    using V = std::vector<double>;
    struct Case { const char *from, *to, *step; V values; } cases[] = {
        {"1", "1000", "*10", {1, 10, 100, 1000}},
        {"0", "1000", "*10", {0, 10, 100, 1000}},
        {"1", "8", "*0.5", {1, 2, 4, 8}},
        {"1", "8", "*", {1, 2, 4, 8}},
        {"400", "300", "10", {400}},
        {"-100", "-50", "10", {-100, -90, -80, -70, -60, -50}},  // the last line is kept
        {"5", "5", "1", {5}},
        {"300", "300", "-10", {300}},
        {"-100", "1000", "*10", {-100}},  // a factor that moves away from To draws From only
    };
    for (const Case& c : cases) {
        const V values = Lines(6, {c.from, c.to, c.step});
        EXPECT_EQ(values, c.values) << c.from << " " << c.to << " " << c.step;
    }
    EXPECT_EQ(Lines(6, {"300", "320", ""}).size(), 0u);  // a blank step draws no stepped line
    std::array<std::string, 15> empty{"300", "320", "abc"};
    EXPECT_EQ(Lines(6, empty).size(), 21u);  // a step that is no number counts as 1
    // Additional values after the stepped ones, as given; blank From draws only those.
    std::array<std::string, 15> extra{"", "10", "1"};
    extra[3] = "7", extra[9] = "7", extra[14] = "2";
    EXPECT_EQ(Lines(6, extra), (V{7, 7, 2}));
    // Cancel during the stepped lines: no additional values.
    std::array<std::string, 15> cancelled{"1", "5", "1"};
    cancelled[3] = "99";
    V seen;
    run->lineHook = [&](int, double v) {
        seen.push_back(v);
        if (v == 2)
            CancelRequested = 1;
    };
    const double base = run->progressBase;
    run->IsoLoop(6, cancelled);
    EXPECT_EQ(seen, (V{1, 2}));
    EXPECT_EQ(run->progressBase, base);
    CancelRequested = 0;
}

// However small the step, a family has at most 1000 stepped lines; a step
// that moves nothing draws From once.
TEST_F(DiagramRunTest, AFamilyHasAtMostAThousandSteppedLines)
{
    Run("s", "t");
    const std::vector<double> values = Lines(6, {"0", "1e9", "1"});
    ASSERT_EQ(values.size(), 1000u);
    EXPECT_EQ(values.back(), 999);
    EXPECT_EQ(Lines(6, {"1", "2", "1e-12"}).size(), 1000u);
    EXPECT_EQ(Lines(6, {"1e20", "2e20", "1"}), (std::vector<double>{1e20}));
}

// Cancel ends a line at its next point, whatever its bounds: the isochore
// here would run on to a very high temperature, and the melting line to the
// equation's upper limit.
TEST_F(DiagramRunTest, CancelEndsALineAtItsNextPoint)
{
    int calls = 0;
    fake->SetAnswer("PxPressure", [&](const PxCall& c) {
        c.SetReal(3, c.args[1].d * 8.314 * c.args[0].d);
        if (++calls == 5)
            CancelRequested = 1;
    });
    DiagramRun& r = Run("t", "p", 0, 1e9, 0, 1e9);
    r.Isochore(1, 1e12, 1e5, 0);
    EXPECT_EQ(calls, 5);
    CancelRequested = 0;
    // The isochore of the same density without Cancel goes on much further.
    calls = -1000000;
    r.Isochore(1, 1e12, 1e5, 0);
    EXPECT_GT(calls + 1000000, 1000);
    CancelRequested = 0;

    fake->SetAnswer("PxFluidInfo", [](const PxCall& c) { c.SetReal(2, 63.15); });
    int melting = 0;
    fake->SetAnswer("PxMeltingPressure", [&](const PxCall& c) {
        c.SetReal(2, 100 * (c.args[0].d - 60));
        if (++melting == 3)
            CancelRequested = 1;
    });
    fake->SetAnswer("PxDensity", [](const PxCall& c) { c.SetReal(5, 30); });
    PropertyCode::GetLimits();
    r.MeltingLine();
    EXPECT_EQ(melting, 3);
    CancelRequested = 0;
}

TEST_F(DiagramRunTest, AQualityLineAtCoarseSpacing)
{
    fake->SetAnswer("PxFlashTQ", [](const PxCall& c) {
        c.SetReal(4, 100);
        c.SetReal(5, 5);
    });
    DiagramRun& r = Run("t", "p");
    r.lowTemperature = fluid.Tc - 300;
    r.spacing = 1;
    r.IsoQuality(0.5);
    r.Flush();
    ASSERT_EQ(points.size(), 11u);
    for (size_t k = 0; k < points.size(); ++k)
        EXPECT_NEAR(points[k].x, fluid.Tc - 30.0 * static_cast<double>(k), 1e-9);
    EXPECT_EQ(points[0].title, "q=0.5");
    for (double q : {0.0, 1.0, 1.5}) {
        points.clear();
        r.IsoQuality(q);
        r.Flush();
        EXPECT_TRUE(points.empty()) << q;
    }
}

// Below Tc with the two-phase part hidden: the vapour branch, the saturated
// vapour, a jump over the two-phase densities onto the saturated liquid as
// the first point of a new curve, then the liquid branch.
TEST_F(DiagramRunTest, AnIsothermBelowTheCriticalPointSkipsTheTwoPhaseRegion)
{
    const double T = 100, Dl = 24, Dv = 0.5;
    fake->SetAnswer("PxSaturationT", [&](const PxCall& c) {
        c.SetReal(3, 700);
        c.SetReal(4, Dl);
        c.SetReal(5, Dv);
        c.SetInt(8, 0);
    });
    fake->SetAnswer("PxFlashTP", [](const PxCall& c) { c.SetReal(3, 1e-4); });
    fake->SetAnswer("PxPressure", [](const PxCall& c) { c.SetReal(3, c.args[1].d * 8.314 * c.args[0].d * 0.01); });
    fake->SetAnswer("PxPressureCurvature", [](const PxCall& c) { c.SetReal(3, 500); });
    DiagramRun& r = Run("d", "p", 0, 1e9, -1e9, 1e9);
    r.spacing = 8;
    r.densityLimit = 30;
    r.Isotherm(T, 1e9);
    r.Flush();
    ASSERT_GT(points.size(), 10u);
    EXPECT_TRUE(points[0].newCurve);
    EXPECT_EQ(points[0].title, "Isotherm T=100.0");  // the value as titles write it
    size_t vapour = 0, liquid = 0;
    for (size_t k = 0; k < points.size(); ++k) {
        EXPECT_FALSE(points[k].x > Dv + 1e-12 && points[k].x < Dl - 1e-12) << points[k].x;
        if (points[k].x == Dv)
            vapour = k;
        if (points[k].x == Dl)
            liquid = k;
    }
    ASSERT_GT(vapour, 0u);
    ASSERT_EQ(liquid, vapour + 1);
    EXPECT_TRUE(points[liquid].newCurve);
    EXPECT_EQ(Curves(), 2);
    EXPECT_LE(points.back().x, r.densityLimit);
    // The liquid branch climbs in steps of at most 20 % at this spacing.
    for (size_t k = liquid + 1; k < points.size(); ++k)
        EXPECT_LE(points[k].x / points[k - 1].x, 1 + 0.2 / 8 + 1e-12);
}

// With "Show 2-phase" a pure fluid's isotherm crosses the dome at its
// saturation pressure (the library's two-phase state at each density), flat
// from the saturated vapour to the saturated liquid; it once followed the
// equation's loop there.
TEST_F(DiagramRunTest, ATwoPhaseIsothermOfAPureFluidIsFlatInsideTheDome)
{
    const double T = 100, Dl = 24, Dv = 0.5, psat = 700;
    fake->SetAnswer("PxSaturationT", [&](const PxCall& c) {
        c.SetReal(3, psat);
        c.SetReal(4, Dl);
        c.SetReal(5, Dv);
        c.SetInt(8, 0);
    });
    fake->SetAnswer("PxFlashTP", [](const PxCall& c) { c.SetReal(3, 1e-4); });
    fake->SetAnswer("PxFlashTD", [&](const PxCall& c) {
        const double D = c.args[1].d;
        c.SetReal(3, psat);
        c.SetReal(8, (1 / D - 1 / Dl) / (1 / Dv - 1 / Dl));
    });
    // The equation's own pressure: a loop below zero inside the dome.
    fake->SetAnswer("PxPressure", [&](const PxCall& c) {
        const double D = c.args[1].d;
        c.SetReal(3, D > Dv && D < Dl ? psat - 2000 * std::sin((D - Dv) / (Dl - Dv) * 3.14159) : D * 8.314 * T * 0.01);
    });
    fake->SetAnswer("PxPressureCurvature", [](const PxCall& c) { c.SetReal(3, 500); });
    DiagramRun& r = Run("d", "p", 0, 1e9, -1e9, 1e9);
    r.spacing = 8;
    r.densityLimit = 30;
    r.showTwoPhase = 1;
    r.Isotherm(T, 1e9);
    r.Flush();
    const double shown = psat * UnitSet[kFactorP] - UnitSet[kOffsetP];
    int inside = 0;
    for (const PlotPoint& p : points)
        if (p.x > Dv * UnitSet[kFactorD] + 1e-9 && p.x < Dl * UnitSet[kFactorD] - 1e-9) {
            ++inside;
            EXPECT_NEAR(p.y, shown, 1e-9 * std::fabs(shown)) << "at density " << p.x;
        }
    EXPECT_GT(inside, 5);
}

// A line whose only point in the frame is its first gets its label there,
// not at the end of the line before it.
TEST_F(DiagramRunTest, ALineWithOnlyItsFirstPointInTheFrameIsLabelledThere)
{
    auto kelvin = [](double shown) { return (shown + UnitSet[kOffsetT]) / UnitSet[kFactorT]; };
    DiagramRun& r = Run("t", "t", 0, 10, 0, 10);
    UnlabeledLines = 0;
    int line = 0;
    r.lineHook = [&](int, double) {
        int16_t newCurve = 1;
        if (++line == 1) {
            // The first line: all its points in the frame, ending at 8.
            for (double x : {2.0, 5.0, 8.0})
                r.AddData(kelvin(x), 1, 1, 0, 0, newCurve, "first");
        } else {
            // The second: its first point at 3, the others beyond the frame.
            for (double x : {3.0, 12.0, 15.0})
                r.AddData(kelvin(x), 1, 1, 0, 0, newCurve, "second");
        }
        int16_t horizontal = 0;
        r.AddNextLabel(std::to_string(line), "K", 0, horizontal, false);
    };
    r.IsoLoop(1, {"1", "2", "1"});
    r.Flush();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NEAR(labels[1].anchorX, 3, 1e-9);
    EXPECT_NEAR(labels[1].anchorY, 3, 1e-9);
    // A line with two or more points in the frame keeps its label at the one before its last.
    EXPECT_NEAR(labels[0].anchorX, 5, 1e-9);
    // Where else each label may go: its own line's points in the frame, from
    // the end back, and none of another line's.
    using Along = std::vector<std::pair<double, double>>;
    EXPECT_EQ(labels[0].along, (Along{{8, 8}, {5, 5}, {2, 2}}));
    EXPECT_EQ(labels[1].along, (Along{{3, 3}}));
}

// An isochore whose saturation search answers "out of bounds" starts as one
// phase at the low temperature; where it really starts inside the two-phase
// region the equation's pressure there is negative or zero. Those points are
// dropped and the line goes on to its single-phase part (it once ended at its
// first point, whose negative pressure lay beyond the pressure bound).
TEST_F(DiagramRunTest, AnIsochoreDropsPointsWithoutAPositivePressure)
{
    fake->SetAnswer("PxSaturationD", [](const PxCall& c) {
        c.SetInt(3, 3);
        c.SetInt(10, 2);
    });
    fake->SetAnswer("PxPressure", [](const PxCall& c) {
        const double T = c.args[0].d;
        c.SetReal(3, T < 100 ? -2e6 : T < 120 ? 0 : c.args[1].d * 8.314 * T);
    });
    DiagramRun& r = Run("t", "p", 0, 1e9, 0, 1e9);
    r.Isochore(5, 1e5, 400, 0);
    r.Flush();
    ASSERT_GT(points.size(), 15u);
    EXPECT_TRUE(points.front().newCurve);
    EXPECT_EQ(Curves(), 1);
    for (const PlotPoint& pt : points) {
        EXPECT_GE(pt.x, 120) << pt.y;
        EXPECT_GT(pt.y, 0) << pt.x;
    }
    EXPECT_GT(points.back().x, 380);
}

TEST_F(DiagramRunTest, AnEntropyRootSearchFailureDrawsNothing)
{
    fake->SetAnswer("PxSaturationS", [](const PxCall& c) { c.SetInt(16, 2); });
    IncludeLabels = 1;
    DiagramRun& r = Run("h", "p", -1e9, 1e9, 0, 1e9);
    r.anchorX = r.anchorY = 1;
    r.Isentrope(100, 0, 0, 0);
    r.Flush();
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(labels.empty());
}

TEST_F(DiagramRunTest, CompositionLinesCoverTheMixture)
{
    ComponentCount = 2;
    BulkComposition[0] = BulkComposition[1] = 0.5;
    fake->SetAnswer("PxSaturationP", [](const PxCall& c) {
        c.SetReal(3, 150 + 50 * c.Reals(1)[0]);
        c.SetReal(4, 20);
        c.SetReal(5, 1);
        c.SetInt(8, 0);
    });
    DiagramRun& r = Run("x", "t", 0, 1, 0, 1000);
    r.spacing = 4;
    r.VaryCompT(1000);
    r.Flush();
    EXPECT_EQ(Curves(), 2);
    ASSERT_EQ(points.size(), 2u * 22);
    for (int k = 0; k <= 20; ++k)
        EXPECT_NEAR(points[static_cast<size_t>(k)].x, 0.05 * k, 1e-12);
    EXPECT_EQ(points[21].x, 1);
    EXPECT_EQ(points[21].title, "");
    EXPECT_EQ(points[22].title, "Vapor Isobar p=1.0");
    // The mixture's composition is back.
    fake->ClearCalls();
    r.AddData(300, 100, 1, -1, 0.3, *std::make_unique<int16_t>(1), "");
    ASSERT_FALSE(fake->CallsOf("PxStateExtended").empty());
    EXPECT_EQ(fake->CallsOf("PxStateExtended").back()->args[2].d, 0.5);
}

TEST_F(DiagramRunTest, SaturationLinesStepFromTheCriticalPoint)
{
    DiagramRun& r = Run("s", "t");
    // The low temperature equal to Tc: one point each.
    r.lowTemperature = fluid.Tc;
    r.SaturationLines();
    r.Flush();
    EXPECT_EQ(points.size(), 2u);
    EXPECT_EQ(Curves(), 2);
    // Very fine for a pure fluid: liquid steps of dT/1000 (dT/5000 within
    // 5 K of Tc), vapour steps of dT/500.
    points.clear();
    r.lowTemperature = fluid.Tc - 50;
    r.spacing = 100;
    fake->ClearCalls();
    r.SaturationLines();
    std::vector<double> liquid, vapour;
    for (const PxCall* c : fake->CallsOf("PxSaturationT"))
        (c->args[2].i == 1 ? liquid : vapour).push_back(c->args[0].d);
    ASSERT_GT(liquid.size(), 300u);
    EXPECT_NEAR(fluid.Tc - liquid[0], 50.0 / 5000, 1e-9);  // the first call below Tc
    EXPECT_NEAR(liquid[liquid.size() - 1] - liquid[liquid.size() - 2], -50.0 / 1000, 1e-9);
    EXPECT_NEAR(vapour[vapour.size() - 1] - vapour[vapour.size() - 2], -50.0 / 500, 1e-9);
    EXPECT_GT(liquid.back(), r.lowTemperature);
    // Cancel during the liquid line: nothing more.
    int calls = 0;
    fake->SetAnswer("PxSaturationT", [&](const PxCall& c) {
        c.SetReal(4, 20);
        c.SetReal(5, 1);
        if (++calls == 10)
            CancelRequested = 1;
    });
    fake->ClearCalls();
    r.SaturationLines();
    EXPECT_EQ(fake->CallsOf("PxSaturationT").size(), 10u);
    CancelRequested = 0;
}

TEST_F(DiagramRunTest, TheMeltingLineStepsByFiveKelvinOverTheSpacing)
{
    fake->SetAnswer("PxFluidInfo", [](const PxCall& c) { c.SetReal(2, 63.15); });
    fake->SetAnswer("PxMeltingPressure", [](const PxCall& c) { c.SetReal(2, 100 * (c.args[0].d - 60)); });
    fake->SetAnswer("PxDensity", [](const PxCall& c) { c.SetReal(5, 30); });
    fluid.Tmax = 70;
    UseFluid(fluid);
    DiagramRun& r = Run("t", "p");
    r.spacing = 100;
    PropertyCode::GetLimits();
    r.MeltingLine();
    const auto calls = fake->CallsOf("PxMeltingPressure");
    ASSERT_GT(calls.size(), 3u);
    EXPECT_DOUBLE_EQ(calls[0]->args[0].d, 63.15);
    EXPECT_NEAR(calls[1]->args[0].d - calls[0]->args[0].d, 0.05, 1e-12);
}

// OK makes the plot and runs the diagram on the calculation thread: the
// user-interface thread calls the library for nothing meanwhile.
TEST_F(DiagramRunTest, OkComputesTheDiagramOnTheCalculationThread)
{
    Generate("p", "h");
    EXPECT_EQ(PlotXTitle[1], "Enthalpy (" + UnitLabels[6] + ")");
    EXPECT_EQ(PlotYLog[1], 1);
    ASSERT_GT(fake->CallsOf("PxSaturationT").size(), 20u);
    EXPECT_FALSE(fake->CallsOf("PxFlashTP").empty());  // the isotherms of frame 1
    for (const PxCall& c : fake->Calls())
        EXPECT_FALSE(c.uiThreadDuringRun) << c.name;
    Graphics::CloseSessionPlots();
}

// "Show 2-phase" of a frame governs the family in that frame only: the
// isobars of frame 2 flash their two-phase states when frame 2's box is
// ticked, whatever frame 1's box (once frame 1's box governed them).
TEST_F(DiagramRunTest, EachFamilyFollowsItsOwnFramesTwoPhaseBox)
{
    // Bubble and dew temperatures 10 K apart, so that an isobar crosses a two-phase range.
    fake->SetAnswer("PxSaturationP", [this](const PxCall& c) {
        const double T = fluid.Tc * std::pow(c.args[0].d / fluid.pc, 1.0 / 8) + (c.args[2].i == 2 ? 10 : 0);
        c.SetReal(3, T);
        c.SetReal(4, fluid.Dc * 2);
        c.SetReal(5, fluid.Dc / 2);
        c.SetInt(8, 0);
    });
    struct Case {
        bool frame1, frame2, isobarsFlash;
    };
    for (const Case& k : {Case{true, false, false}, Case{false, true, true}}) {
        fake->ClearCalls();
        SetDiagramGenerator(&GenerateDiagram);
        DrawSaturationLines = 0;
        Open("h", "s", [&](plat::Dialog& d) {
            EXPECT_EQ(DiagramFrames().pressure, 2);
            for (int n = 1; n <= 4; ++n)
                d.GetDlgItemAs<plat::Button>(DiagramIds::PropCheck + n)->SetCheck(n <= 2);
            d.GetDlgItemAs<plat::Button>(DiagramIds::TwoPhase + 1)->SetCheck(k.frame1);
            d.GetDlgItemAs<plat::Button>(DiagramIds::TwoPhase + 2)->SetCheck(k.frame2);
            d.OnOK();
        });
        SetDiagramGenerator(nullptr);
        // The isotherms flash at 0.1 kPa for their start; the isobars at their pressure.
        int isobarFlashes = 0;
        for (const PxCall* c : fake->CallsOf("PxFlashTP"))
            isobarFlashes += c->args[1].d != 0.1;
        EXPECT_EQ(isobarFlashes > 0, k.isobarsFlash) << k.frame1 << k.frame2;
        Graphics::CloseSessionPlots();
    }
}

// A diagram shows no library error: the saturation lines' calls and every
// point's limits fail here, and the run draws nothing and asks nothing. (The
// error window does come up for a calculation's reported error, as the
// last check shows.)
TEST_F(DiagramRunTest, LibraryErrorsOfADiagramAreNotShown)
{
    // the failures on the run's calculation thread, after the dialog's presets
    const std::thread::id ui = std::this_thread::get_id();
    fake->SetAnswer("PxSaturationT", [ui](const PxCall& c) { c.SetInt(8, c.thread == ui ? 0 : 1); });
    fake->SetAnswer("PxMixtureLimits", [ui](const PxCall& c) { c.SetInt(9, c.thread == ui ? 0 : 4); });
    Generate("p", "t");
    EXPECT_GT(fake->CallsOf("PxSaturationT").size(), 20u);
    EXPECT_FALSE(fake->CallsOf("PxMixtureLimits").empty());
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    Graphics::CloseSessionPlots();
    LibErrorNumber = 1;
    LibErrorText = "Temperature is above the critical temperature.";
    PropertyCode::ReportLibraryError();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Error Status");
}

} // namespace diagram_run_test
