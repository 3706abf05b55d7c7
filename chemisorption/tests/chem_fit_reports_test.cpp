// The Langmuir and Temkin reports: their fits against isotherms made from
// known parameters, the metallic surface area by hand, the set-up pass and
// its messages, the sub-reports and the stored options of every version.

#include <gtest/gtest.h>

#include <cmath>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/reports/CChemiLangmuirReport.h"
#include "chemisorption/reports/CChemiTemkinReport.h"
#include "chemisorption/documents/Metal.h"
#include "chemisorption/tests/ChemiReportSupport.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"
#include "adsorptives/ChemiQuantities.h"
#include "foundation/ShownNumber.h"

namespace chem_fit_reports_test {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;
using chemitest::ReportFiles;

namespace {

// Replaces the table's rows instead of adding to them, so a test can fill the same table again for
// each case. The pressure goes into both values 0 and 3 and the quantity into value 4; the other
// values stay as CPressureData leaves them.
void Fill(CChemStatPressureTable& table, const std::vector<std::pair<double, double>>& rows)
{
    table.RemoveAll();
    for (const auto& [p, q] : rows) {
        CPressureData row;
        row.m_values[0] = p;
        row.m_values[3] = p;
        row.m_values[4] = q;
        table.Append(row);
    }
}

// Compares the text that CStr makes from the id, since GetErrors holds texts and not ids. Two ids
// with the same text could not be told apart here.
bool HasMessage(const CReport& report, int id)
{
    for (const CStr& e : report.GetErrors())
        if (e.Text() == CStr(id).Text())
            return true;
    return false;
}

// The allowed difference grows with the expected value, so small constants such as 3e-4 are held
// as tightly as large ones. An expected value of 0 would leave no tolerance, which is why the
// tests compare zeros with EXPECT_EQ.
void ExpectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual, expected, tolerance * std::abs(expected)) << what;
}

// Points of V = Vm f / (1 + f), f = bP (dissociative: sqrt(bP)).
std::vector<std::pair<double, double>> LangmuirPoints(double vm, double b, bool dissociative)
{
    // For Vm = 2 and b = 0.05 the first point has f = 0.05 * 10 = 0.5 and V = 2 * 0.5 / 1.5 =
    // 0.667. In the dissociative form with Vm = 1.25 and b = 0.04, P = 25 gives f = sqrt(1) = 1
    // and V = 0.625, half the monolayer.
    std::vector<std::pair<double, double>> rows;
    for (double p : {10.0, 25.0, 40.0, 80.0, 150.0, 300.0}) {
        const double f = dissociative ? std::sqrt(b * p) : b * p;
        rows.emplace_back(p, vm * f / (1 + f));
    }
    return rows;
}

// The plot record older options began with: two empty strings, an i32 and
// two i16.
std::string OldPlotRecord()
{
    // The numbers 7, 1 and 2 are not compared with anything afterwards. The record only has to be
    // consumed in full, so that the fields following it are read from the right place.
    return Record().U8(0xE0).U16(1).U32(0).U8(0xE0).U16(1).U32(0).U32(7).I16(1).I16(2).bytes;
}

} // namespace

// Adds both report types to list 501 for every test of the fixture. The base SetUp has to come
// first, because files belongs to the base. The tests still create the report objects they examine
// themselves.
struct FitReports : ReportFiles {
    void SetUp() override
    {
        ReportFiles::SetUp();
        files->GetReportList(501)->Add(new CChemiLangmuirReportType(nullptr));
        files->GetReportList(501)->Add(new CChemiTemkinReportType(nullptr));
    }
};

// ---- the exact-line rule ------------------------------------------------------------

TEST(ExactLineFit, ALineThroughEveryPointHasNoErrorAndACorrelationOfOne)
{
    // The points lie on y = 0.3 - 0.1x, but these decimals have no exact binary form, so a plain
    // least-squares fit can leave tiny residuals. The exact comparisons below therefore depend on
    // SettleExactLineFit, which is given the same points as the fit.
    TDynamicTableBase<CMMPoint, 0> points;
    for (double x : {0.1, 0.7, 1.3, 2.9, 7.7})
        points.Append(CMMPoint(x, 0.3 - 0.1 * x));
    CLinearFit fit;
    fit.FitPoints(points);
    SettleExactLineFit(fit, points);
    EXPECT_EQ(fit.slopeError, 0.0);
    EXPECT_EQ(fit.interceptError, 0.0);
    // The correlation takes the sign of the slope, so this falling line settles at -1 and not at
    // +1.
    EXPECT_EQ(fit.correlation, -1.0);
    // A scattered line keeps its errors and a correlation inside ±1.
    points.Append(CMMPoint(3, 1));
    // At x = 3 the line has y = 0, so the added point is a full unit off. The fit is made anew
    // before it is settled, as the old result does not know this point.
    fit.FitPoints(points);
    SettleExactLineFit(fit, points);
    EXPECT_GT(fit.slopeError, 0.0);
    EXPECT_GT(fit.interceptError, 0.0);
    EXPECT_LE(std::abs(fit.correlation), 1.0);
}

// ---- Langmuir ---------------------------------------------------------------------

TEST_F(FitReports, LangmuirGivesTheMonolayerAndConstantOfAnExactIsothermBack)
{
    struct Case {
        double vm, b;
        bool dissociative;
    };
    // Covers both forms of the equation with strong and weak adsorption. At b = 0.002 even the
    // highest pressure, 300, gives only f = 0.6, so the monolayer has to be extrapolated from well
    // below saturation.
    for (const Case& c : {Case{2.0, 0.05, false}, Case{0.35, 0.002, false}, Case{1.25, 0.04, true},
                          Case{7.5, 3e-4, true}}) {
        SCOPED_TRACE(c.dissociative ? "dissociative" : "plain");
        CAD cad;
        auto rows = LangmuirPoints(c.vm, c.b, c.dissociative);
        // Points without uptake take no part.
        rows.emplace_back(5.0, 0.0);
        rows.emplace_back(7.0, -0.01);
        Fill(cad.GetTable(CAD::FirstTable), rows);
        const CLangmuirFit fit(cad, 0, c.dissociative);
        ASSERT_TRUE(fit.IsValid());
        // Six of the eight rows remain: the ones with uptake 0.0 and -0.01 are left out of the
        // transformed line.
        EXPECT_EQ(fit.GetTransformedFitPoints().GetCount(), 6);
        ExpectRelative(fit.GetMonolayer(), c.vm, 1e-12, "Vm");
        ExpectRelative(fit.GetConstant(), c.b, 1e-12, "b");
        // The plain line is P/V = P/Vm + 1/(b Vm), so intercept times monolayer is 1/b. With Vm =
        // 2 and b = 0.05 the intercept is 10, e is 20 and b comes back as 1/20. The dissociative
        // line uses sqrt(P), so e is 1/sqrt(b): for Vm = 1.25 and b = 0.04 the intercept is 4, e
        // is 5 and b is (1/5) squared.
        const double e = fit.GetFit().intercept * fit.GetMonolayer();
        ExpectRelative(fit.GetConstant(), c.dissociative ? std::pow(1 / e, 2) : 1 / e, 1e-15, "b from e");
        // Exactly zero and not merely small: the points lie on one line, so the fit must follow
        // the exact-line rule tested above.
        EXPECT_EQ(fit.GetFit().slopeError, 0.0);
        EXPECT_EQ(fit.GetFit().interceptError, 0.0);
        EXPECT_LE(std::abs(fit.GetFit().correlation), 1.0);
        // The fitted curve goes through every point of the window.
        ASSERT_EQ(fit.GetFittedQuantities().GetCount(), fit.GetAllPoints().GetCount());
        // Points without uptake are passed over because the curve does not go through them: at P =
        // 5 with Vm = 2 and b = 0.05 it gives 0.4, while the row holds 0.0.
        for (uint16_t i = 0; i < fit.GetAllPoints().GetCount(); ++i)
            if (fit.GetAllPoints()[i].y > 0)
                ExpectRelative(fit.GetFittedQuantities()[i], fit.GetAllPoints()[i].y, 1e-12, "fitted");
        // Without metals there is no area.
        EXPECT_EQ(fit.GetAreaPerSample(), 0.0);
        EXPECT_EQ(fit.GetAreaPerMetal(), 0.0);
    }
}

TEST_F(FitReports, LangmuirWithOnlyZeroUptakeFitsNothing)
{
    CAD cad;
    // The transformed line divides by the quantity, so none of these rows can be used and the fit
    // has no points at all.
    Fill(cad.GetTable(CAD::FirstTable), {{10, 0}, {20, 0}, {30, 0}});
    const CLangmuirFit fit(cad, 0, false);
    // An invalid fit still answers its getters: the constant reads 0 and the fitted quantities are
    // empty.
    EXPECT_FALSE(fit.IsValid());
    EXPECT_EQ(fit.GetTransformedFitPoints().GetCount(), 0);
    EXPECT_EQ(fit.GetConstant(), 0.0);
    EXPECT_EQ(fit.GetFittedQuantities().GetCount(), 0);
}

TEST_F(FitReports, LangmuirAreaOfTheSampleAndOfItsMetalByHand)
{
    auto sample = Sample("area.smp");
    Metal platinum(CStr(u"Pt"));
    platinum.SetAtomicWeight(195.08);
    platinum.SetMetalAtoms(1);
    platinum.SetOxygenAtoms(0);
    platinum.SetPercentOfSample(2.0);
    platinum.SetPercentReduced(50);
    platinum.SetDensity(21.45);
    platinum.SetCrossSectionalArea(0.08);
    // This is the factor 2.0 in the expected area below: each adsorbed molecule counts for two
    // surface atoms.
    platinum.Stoichiometry().GetItem(0).SetFactor(2.0);
    sample->GetInfo()->GetMetalTable().Append(platinum);
    CAD cad(sample.get());
    // Points with a little scatter, so that the slope has an error.
    Fill(cad.GetTable(CAD::FirstTable), {{10, 0.60}, {25, 1.06}, {40, 1.34}, {80, 1.61}, {150, 1.78}});
    const CLangmuirFit fit(cad, 0, false);
    ASSERT_TRUE(fit.IsValid());
    const double vm = fit.GetMonolayer();
    // Vm in cm³ at standard conditions over 22414 cm³/mol gives moles, Avogadro's number makes
    // them molecules, 2.0 is the stoichiometry factor, 0.08 the area of one atom in nm² and 1e-18
    // turns nm² into m². A monolayer of 1 cm³ thus gives about 4.30 m². The atomic weight and the
    // density set above play no part in this figure.
    const double perSample = vm / 22414 * 6.02214129e23 * 2.0 * 0.08 * 1e-18;
    ExpectRelative(fit.GetAreaPerSample(), perSample, 1e-12, "per gram of sample");
    // The monolayer is the reciprocal of the slope, so to first order the area has the same
    // relative error as the slope.
    ExpectRelative(fit.GetAreaPerSampleError(), fit.GetFit().slopeError * perSample / fit.GetFit().slope, 1e-12,
                   "its error");
    // With 2 % metal of which 50 % is reduced, a gram of sample holds 0.02 * 0.5 = 0.01 g of
    // reduced metal. The area per gram of metal is therefore 100 times that per gram of sample,
    // and its error scales alike.
    ExpectRelative(fit.GetAreaPerMetal(), perSample / (0.02 * 0.5), 1e-12, "per gram of metal");
    ExpectRelative(fit.GetAreaPerMetalError(), fit.GetAreaPerSampleError() / (0.02 * 0.5), 1e-12, "its error");
}

// Uptake that rises faster than the pressure gives a falling P/V line and a
// negative monolayer: no area is computed from it, never a negative one.
TEST_F(FitReports, LangmuirWithANegativeMonolayerHasNoAreas)
{
    auto sample = Sample("negative.smp");
    Metal platinum(CStr(u"Pt"));
    platinum.SetAtomicWeight(195.08);
    platinum.SetMetalAtoms(1);
    platinum.SetOxygenAtoms(0);
    platinum.SetPercentOfSample(2.0);
    platinum.SetPercentReduced(50);
    platinum.SetCrossSectionalArea(0.08);
    sample->GetInfo()->GetMetalTable().Append(platinum);
    CAD cad(sample.get());
    // The quantities follow P²/1000, so P/V falls from 100 through 50 and 25 to 12.5. The slope is
    // negative, and with it the monolayer.
    Fill(cad.GetTable(CAD::FirstTable), {{10, 0.1}, {20, 0.4}, {40, 1.6}, {80, 6.4}});
    const CLangmuirFit fit(cad, 0, false);
    // The line itself fits, so IsValid stays true. Whoever wants an area has to ask HasAreas as
    // well.
    ASSERT_TRUE(fit.IsValid());
    ASSERT_LT(fit.GetMonolayer(), 0.0);
    EXPECT_FALSE(fit.HasAreas());
    for (double area : {fit.GetAreaPerSample(), fit.GetAreaPerSampleError(), fit.GetAreaPerMetal(),
                        fit.GetAreaPerMetalError()})
        EXPECT_EQ(area, 0.0);

    // The same metal with a proper isotherm does have areas.
    CAD proper(sample.get());
    // Uses the same sample as above, so the isotherm is the only thing that differs between the
    // fit without areas and the one with them.
    Fill(proper.GetTable(CAD::FirstTable), LangmuirPoints(2.0, 0.05, false));
    const CLangmuirFit good(proper, 0, false);
    EXPECT_TRUE(good.HasAreas());
    EXPECT_GT(good.GetAreaPerMetal(), 0.0);
}

TEST_F(FitReports, LangmuirSetUpMessagesAndSubReports)
{
    CChemiLangmuirReportType report(nullptr);
    CADList list;
    list.Append(new CAD);
    // The reference stays usable through the loop because the list keeps this one CAD; only the
    // rows in its tables change from case to case.
    CChemStatPressureTable& first = list.GetAt(0)->GetTable(CAD::FirstTable);
    struct Case {
        const char* what;
        int16_t useFirst, useRepeat;
        std::vector<std::pair<double, double>> first, repeat;
        bool succeeds;
        std::vector<int> messages;
        int reports;
    };
    // One valid isotherm among those used is enough for success: in the last case the repeat table
    // has two points, while the first, which is not even chosen, still causes message 8119. With
    // nothing chosen the set-up succeeds too, and reports 5420.
    const std::vector<Case> cases = {
        {"nothing used, two points", 0, 0, {{10, 1}, {20, 1.5}}, {}, true, {5420}, 2},
        {"first used, one point", 1, 0, {{10, 1}}, {}, false, {8119, 13376}, 3},
        {"repeat used and valid, first one point", 0, 1, {{10, 1}}, {{10, 1}, {20, 1.5}}, true, {8119}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        report.m_useFirst = c.useFirst;
        report.m_useRepeat = c.useRepeat;
        Fill(first, c.first);
        Fill(list.GetAt(0)->GetTable(CAD::RepeatTable), c.repeat);
        EXPECT_EQ(report.InitReport(list), c.succeeds);
        for (int id : c.messages)
            EXPECT_TRUE(HasMessage(report, id)) << id;
        // Text 5420 is found among the errors without counting as a message, so that case has no
        // message page and two sub-reports. The other two cases gain the page and have three.
        EXPECT_EQ(report.HasMessages(), !HasMessage(report, 5420));
        EXPECT_EQ(report.GetReportCount(), c.reports);
    }
    // The last case: every sub-report after the messages is the text 8119.
    ASSERT_TRUE(report.HasMessages());
    CReportModel model;
    // Relies on the state left by the last InitReport. Index 0 is the message page, so the loop
    // starts at 1, and the single point in the first table leaves nothing to tabulate or plot.
    for (int j = 1; j < report.GetReportCount(); ++j) {
        CReportTypeData data;
        report.GenerateSubReport(j, nullptr, data, list, model, nullptr);
        ASSERT_EQ(data.GetItemCount(), 1) << j;
        auto* text = dynamic_cast<CReportTextData*>(data.GetItem(0));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText().Text(), CStr(8119).Text());
    }
    EXPECT_EQ(report.GetSubReportName(0).Text(), CStr(8161).Text());
    EXPECT_EQ(report.GetSubReportName(2).Text(), CStr(8163).Text());
}

TEST_F(FitReports, LangmuirGraphsHoldThePointsAndTheFittedLine)
{
    CChemiLangmuirReportType report(nullptr);
    // Asks for the isotherm plot as a third sub-report. Without messages there is no page in
    // front, so index 1 is the transformed plot and index 2 the isotherm.
    report.m_isothermPlot = 1;
    CADList list;
    list.Append(new CAD);
    Fill(list.GetAt(0)->GetTable(CAD::FirstTable), LangmuirPoints(2.0, 0.05, false));
    ASSERT_TRUE(report.InitReport(list));
    ASSERT_EQ(report.GetReportCount(), 3);
    CReportModel model;
    CReportTypeData plot, isotherm;
    auto* graph = dynamic_cast<CReportGraphData*>(report.GenerateSubReport(1, nullptr, plot, list, model, nullptr));
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->GetCurves().size(), 1u);
    const CRSGraphCurveData& curve = *graph->GetCurves()[0];
    EXPECT_EQ(curve.GetBinding(0).column->GetCount(), 6);
    // The transformed plot carries its fit as an overlay line on the curve of points, whereas the
    // isotherm below carries it as a twin curve with a value for each of the six points.
    ASSERT_NE(curve.GetOverlayLine(), nullptr);
    graph = dynamic_cast<CReportGraphData*>(report.GenerateSubReport(2, nullptr, isotherm, list, model, nullptr));
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(graph->GetCurves()[0]->GetTwin(), nullptr);
    EXPECT_EQ(graph->GetCurves()[0]->GetTwin()->GetBinding(1).column->GetCount(), 6);
}

TEST_F(FitReports, LangmuirStoredOptionsOfEveryVersion)
{
    CChemiLangmuirReportType report(nullptr);
    // The options are set away from their defaults, so that a field left out of writing or reading
    // shows up in the copy.
    report.m_dissociative = 1;
    report.m_useRepeat = 1;
    report.m_dissociativePlot.m_xMax = 12;
    report.GetFitRange().SetRange(20, 200);
    const std::string written = Bytes(report);
    // GetStreamSize is worked out apart from the writing, so the two must be kept in step whenever
    // a field is added.
    EXPECT_EQ(written.size(), size_t(report.GetStreamSize()));
    EXPECT_EQ(uint8_t(written[0]), 9);
    CChemiLangmuirReportType back(nullptr);
    ASSERT_TRUE(ReadBytes(back, written));
    EXPECT_EQ(back.m_dissociative, 1);
    EXPECT_EQ(back.m_dissociativePlot.m_xMax, 12.0);
    EXPECT_EQ(back.GetFitRange().GetTo(), 200.0);
    // Writing the copy again and comparing all bytes also covers the stored fields that are not
    // checked one by one.
    EXPECT_EQ(Bytes(back), written);

    // Version 4: no isotherm choices, two old plot records, ranges default.
    CPlotData first, second;
    // The old switches turn up under new names after reading: switch 2 of the first record as
    // m_autoX of the Langmuir plot, switch 4 as its m_showOverlays, and switch 3 of the second as
    // m_autoY of the isotherm plot.
    first.m_switches[2] = 0;
    first.m_switches[4] = 1;
    second.m_switches[3] = 0;
    std::ostringstream plots;
    first.Write(plots);
    second.Write(plots);
    CChemiLangmuirReportType old(nullptr);
    // Set beforehand to show that reading resets what the record does not hold: version 4 stores
    // no such choice, and the value must return to 0.
    old.m_dissociative = 1;
    ASSERT_TRUE(ReadBytes(old, Record().U8(4).Raw(OldPlotRecord()).I16(0).I16(1).I16(1).Raw(plots.str()).bytes));
    EXPECT_EQ(old.m_tabular, 0);
    EXPECT_EQ(old.m_isothermPlot, 1);
    EXPECT_EQ(old.m_useFirst, 1);
    EXPECT_EQ(old.m_useRepeat, 0);
    EXPECT_EQ(old.m_dissociative, 0);
    EXPECT_EQ(old.m_langmuirPlot.m_autoX, 0);
    EXPECT_EQ(old.m_langmuirPlot.m_showOverlays, 1);
    EXPECT_EQ(old.m_isothermPlotOptions.m_autoY, 0);
    EXPECT_EQ(old.GetFitRange().GetTo(), 1000.0);
}

// A default sample file made by an earlier version of the program holds
// these records as a version byte of 1 with no body: they take the defaults
// instead of failing the read (which showed a file error at every start).
TEST_F(FitReports, AnEmptyRecordOfVersionOneTakesTheDefaults)
{
    const std::string earlier = Record().U8(1).bytes;
    CChemiLangmuirReportType langmuir(nullptr);
    // Moves some options off their defaults first; otherwise the comparison with a new report
    // would pass even if the read changed nothing.
    langmuir.m_dissociative = 1;
    langmuir.m_tabular = 0;
    langmuir.GetFitRange().SetRange(20, 200);
    ASSERT_TRUE(ReadBytes(langmuir, earlier));
    EXPECT_EQ(Bytes(langmuir), Bytes(CChemiLangmuirReportType(nullptr)));

    CChemiTemkinReportType temkin(nullptr);
    temkin.m_useHeat = 1;
    temkin.m_plot = 0;
    ASSERT_TRUE(ReadBytes(temkin, earlier));
    EXPECT_EQ(Bytes(temkin), Bytes(CChemiTemkinReportType(nullptr)));

    // Any other version with no body is still a damaged record.
    CChemiLangmuirReportType later(nullptr);
    // Version 9 is the one the Langmuir report writes itself, so a missing body there means that
    // data was lost.
    EXPECT_FALSE(ReadBytes(later, Record().U8(9).bytes));
    CChemiTemkinReportType laterTemkin(nullptr);
    EXPECT_FALSE(ReadBytes(laterTemkin, Record().U8(8).bytes));
}

// ---- Temkin -----------------------------------------------------------------------

TEST_F(FitReports, TemkinGivesTheParametersOfExactDataBack)
{
    // V = a + s ln P at 300 K; display units are the internal ones here.
    const double a = 0.8, s = 0.15, t = 300;
    std::vector<std::pair<double, double>> rows;
    for (double p : {5.0, 20.0, 60.0, 150.0, 400.0})
        rows.emplace_back(p, a + s * std::log(p));
    rows.emplace_back(0.0, 0.5);  // no pressure: no part in the fit
    CAD cad;
    Fill(cad.GetTable(CAD::FirstTable), rows);
    // The fits below take their temperature from the CAD, which starts at 273.15 stored as a
    // float. Widened to double this is not quite 273.15, hence the cast in the comparison and the
    // use of tk in the expected constants.
    ASSERT_EQ(cad.GetTemperatureK(), double(273.15f));
    const double tk = cad.GetTemperatureK();
    (void)t;
    struct Case {
        double vm, dh, factor;
    };
    // A capacity or heat of 0 means that none is given. The base value is RT/s = 273.15 *
    // 0.00831441 / 0.15 = 15.14; a capacity of 2.5 multiplies it to 37.85, a heat of 40 divides it
    // to 0.379, and both together give 0.946.
    for (const Case& c : {Case{0, 0, 1}, Case{2.5, 0, 2.5}, Case{0, 40, 1 / 40.0}, Case{2.5, 40, 2.5 / 40}}) {
        const CTemkinFit fit(cad, 0, c.vm, c.dh);
        ASSERT_TRUE(fit.IsValid());
        EXPECT_EQ(fit.GetTransformedFitPoints().GetCount(), 5);
        ExpectRelative(fit.GetFit().slope, s, 1e-12, "slope");
        ExpectRelative(fit.GetConstant(), tk * 0.00831441 / s * c.factor, 1e-12, "constant");
        EXPECT_EQ(fit.GetConstantError(), 0.0);
        // Written as V = s ln(A0 P), the line has the intercept a = s ln A0, so A0 = exp(0.8 /
        // 0.15), about 207. Capacity and heat do not enter, so it is the same in all four cases.
        ExpectRelative(fit.GetA0(), std::exp(a / s), 1e-12, "A0");
        EXPECT_EQ(fit.GetA0Error(), 0.0);
    }
    // The fitted curve: ln P of the point without pressure is 1e-9.
    const CTemkinFit fit(cad, 0, 0, 0);
    const auto& curve = fit.GetFitCurve();
    // The curve keeps the point that the fit left out and follows the order of the rows: index 5
    // is the row with P = 0 and index 2 the one with P = 60.
    ASSERT_EQ(curve.GetCount(), 6);
    ExpectRelative(curve[5].y, fit.GetFit().intercept + 1e-9 * fit.GetFit().slope, 1e-15, "P = 0");
    ExpectRelative(curve[2].y, a + s * std::log(60.0), 1e-12, "P = 60");
}

TEST_F(FitReports, TemkinSetUpNeedsTwoPointsWithPressureAndUptake)
{
    CChemiTemkinReportType report(nullptr);
    CADList list;
    list.Append(new CAD);
    // The first row has no pressure and the second no uptake, which leaves one usable point, and
    // one point does not fix a line.
    Fill(list.GetAt(0)->GetTable(CAD::FirstTable), {{0, 1}, {10, 0}, {20, 2}});
    EXPECT_FALSE(report.InitReport(list));
    EXPECT_TRUE(HasMessage(report, 13376));
    Fill(list.GetAt(0)->GetTable(CAD::FirstTable), {{10, 1}, {20, 2}});
    // The same report is set up again after its failure, so InitReport must drop the earlier
    // messages.
    EXPECT_TRUE(report.InitReport(list));
    EXPECT_FALSE(report.HasMessages());
    EXPECT_EQ(report.GetReportCount(), 2);
    EXPECT_EQ(report.GetSubReportName(0).Text(), CStr(7241).Text() + CStr(3071).Text());
    // No new InitReport follows: the name at index 2 comes straight from the option.
    report.m_isothermPlot = 1;
    EXPECT_EQ(report.GetSubReportName(2).Text(), CStr(7241).Text() + u" " + CStr(13211).Text());
}

TEST_F(FitReports, TemkinStoredOptionsOfEveryVersion)
{
    CChemiTemkinReportType report(nullptr);
    report.m_useHeat = 1;
    report.m_heat = 55;
    report.m_temkinPlot.m_xMin = -3;
    // The window and the fit range get different limits, so that reading the two in the wrong
    // order would not go unnoticed.
    report.GetPressureWindow().SetRange(5, 500);
    report.GetFitRange().SetRange(10, 100);
    const std::string written = Bytes(report);
    EXPECT_EQ(written.size(), size_t(report.GetStreamSize()));
    CChemiTemkinReportType back(nullptr);
    ASSERT_TRUE(ReadBytes(back, written));
    EXPECT_EQ(back.m_useHeat, 1);
    EXPECT_EQ(back.m_heat, 55.0);
    EXPECT_EQ(back.m_temkinPlot.m_xMin, -3.0);
    EXPECT_EQ(Bytes(back), written);

    // Holds the capacity switch and value, then the heat switch and value, and two more switches
    // of which the last is m_plot. The fields have no tags, so their order here is what gives them
    // meaning.
    const std::string head = Record().I16(1).F64(3).I16(0).F64(20).I16(1).I16(0).bytes;
    const std::string plots = Bytes(CChemiTemkinReportType::TemkinPlot());
    const std::string isotherm = Bytes(CChemiTemkinReportType::Plot());
    // The last three numbers are the isotherm choices in the order first, repeat, difference; the
    // 0 makes m_useFirst differ from the other two.
    const std::string body = head + plots + Record().I16(1).bytes + isotherm + Record().I16(0).I16(1).I16(1).bytes;
    const std::string range = Bytes(CChemStatPressureRange(7, 70));
    // Version 5: the first range is read, the second takes its defaults.
    CChemiTemkinReportType five(nullptr);
    ASSERT_TRUE(ReadBytes(five, Record().U8(5).Raw(OldPlotRecord()).Raw(body).Raw(range).bytes));
    EXPECT_EQ(five.m_useCapacity, 1);
    EXPECT_EQ(five.m_capacity, 3.0);
    EXPECT_EQ(five.m_plot, 0);
    EXPECT_EQ(five.m_isothermPlot, 1);
    EXPECT_EQ(five.m_useFirst, 0);
    EXPECT_EQ(five.m_useDifference, 1);
    EXPECT_EQ(five.GetPressureWindow().GetTo(), 70.0);
    EXPECT_EQ(five.GetFitRange().GetTo(), 1000.0);
    // Version 4: both ranges default, the isotherm choices still read.
    CChemiTemkinReportType four(nullptr);
    ASSERT_TRUE(ReadBytes(four, Record().U8(4).Raw(OldPlotRecord()).Raw(body).bytes));
    EXPECT_EQ(four.m_useRepeat, 1);
    EXPECT_EQ(four.GetPressureWindow().GetTo(), 1000.0);
}

// The Temkin constant and A0 in the results of every choice (neither, an
// entered capacity, an entered heat, both): a constant in kJ/mol ("per
// quantity adsorbed" too) with as many decimals as A0 and the molar energies
// of the other choices, 4 ("287.6539 \u00b1 22.6496", not six); one per
// quantity adsorbed (an entered heat) with those of its quantity, as the
// Langmuir slope shows it.
TEST_F(FitReports, TemkinResultsGiveTheConstantWithTheDecimalsOfTheOtherResults)
{
    std::vector<std::pair<double, double>> rows;
    // The point at 60 is lifted by 0.01, so the line is not exact and the errors are not zero.
    for (double p : {5.0, 20.0, 60.0, 150.0, 400.0})
        rows.emplace_back(p, 0.8 + 0.15 * std::log(p) + (p == 60.0 ? 0.01 : 0.0));
    CADList list;
    list.Append(new CAD);
    Fill(list.GetAt(0)->GetTable(CAD::FirstTable), rows);
    // Taken from the same source as the program's own figures, so the test also works where the
    // decimal sign is not a point.
    const char16_t sign = ShownDecimalSign();
    // The decimals of a figure.
    auto decimalsOf = [sign](const std::u16string& figure) {
        // Counts the digits directly after the decimal sign and stops at the first other
        // character, so a unit behind the figure does no harm. In "287.6539" the sign is at 3 and
        // the last digit at 7, giving 4. A figure without the sign has 0 decimals.
        const size_t point = figure.find(sign);
        size_t end = point;
        while (point != std::u16string::npos && end + 1 < figure.size() && figure[end + 1] >= u'0' &&
               figure[end + 1] <= u'9')
            ++end;
        return point == std::u16string::npos ? 0 : int(end - point);
    };
    // The decimals of each figure of a "value \u00b1 error" text.
    auto decimals = [&decimalsOf](const std::u16string& text) {
        const size_t pm = text.find(u'\u00b1');
        return std::vector<int>{decimalsOf(text.substr(0, pm)), decimalsOf(text.substr(pm + 1))};
    };
    // Taken from the way the quantity itself is shown and not written as a number, so the
    // expectation follows the units in use.
    const int perQuantity = decimalsOf(DInverseVolume(0.5).GetValueText().Text());
    struct Case {
        const char* what;
        int16_t useCapacity, useHeat;
        int expected;
    };
    for (const Case& c : {Case{"neither", 0, 0, 4}, Case{"capacity", 1, 0, 4}, Case{"heat", 0, 1, perQuantity},
                          Case{"both", 1, 1, 4}}) {
        SCOPED_TRACE(c.what);
        CChemiTemkinReportType report(nullptr);
        report.m_useCapacity = c.useCapacity;
        report.m_capacity = 2.5;
        report.m_useHeat = c.useHeat;
        report.m_heat = 40;
        ASSERT_TRUE(report.InitReport(list));
        // The table is looked up by its name, so the test does not depend on its place among the
        // sub-reports.
        int table = -1;
        for (int i = 0; i < report.GetReportCount(); ++i)
            if (report.GetSubReportName(i).Text() == CStr(7241).Text() + CStr(3071).Text())
                table = i;
        ASSERT_GE(table, 0);
        CReportModel model;
        CReportTypeData data;
        report.GenerateSubReport(table, nullptr, data, list, model, nullptr);
        std::vector<std::vector<int>> constant, a0;
        for (const auto& column : model.GetColumns())
            for (const CStr& text : column->GetTexts()) {
                // Only texts of the form value and error are sorted into the two groups; labels
                // and plain figures in the same columns are passed over.
                if (text.Text().find(u'\u00b1') == std::u16string::npos)
                    continue;
                // (A0's unit is that of an inverse pressure)
                const bool isA0 = text.Text().find(DInversePressure().GetUnitsText().Text()) != std::u16string::npos;
                (isA0 ? a0 : constant).push_back(decimals(text.Text()));
            }
        // Exactly one of each is required before the first element is read, which also catches a
        // constant mistaken for A0 because of its unit.
        ASSERT_EQ(a0.size(), 1u);
        EXPECT_EQ(a0[0], (std::vector<int>{4, 4}));
        ASSERT_EQ(constant.size(), 1u);
        EXPECT_EQ(constant[0], (std::vector<int>{c.expected, c.expected}));
    }
}

TEST_F(FitReports, TemkinOptionsSummaryShowsTheHeatOnlyWhenUsed)
{
    CChemiTemkinReportType report(nullptr);
    // A heat is entered but not switched on, so the row has to depend on m_useHeat and not on the
    // value being other than 0.
    report.m_heat = 42;
    // Each call builds its own model, so the second count does not include the rows of the first.
    auto rows = [&report] {
        CReportModel model;
        CReportTypeData data;
        report.AddToReport(&data, &model, nullptr, 0);
        int found = 0;
        for (const auto& column : model.GetColumns())
            for (const CStr& text : column->GetTexts())
                found += text.Text() == CStr(7280).Text();
        return found;
    };
    EXPECT_EQ(rows(), 0);
    report.m_useHeat = 1;
    EXPECT_EQ(rows(), 1);
}

} // namespace chem_fit_reports_test
