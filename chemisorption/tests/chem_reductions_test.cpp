// Every number of the difference, extrapolation and Freundlich reports
// checked against values computed here, independently, from the formulas:
// closed forms made from known parameters, two realistic samples worked
// out by hand, and the edge cases (no or one fit point, an uptake of zero
// or less, no metal, x values that sum to zero).

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/reports/CChemiFreundlichReport.h"
#include "chemisorption/documents/Metal.h"
#include "chemisorption/tests/ChemiReportSupport.h"
#include "numeric/CLinRegSums.h"
#include "numeric/CLinearFit.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"

namespace chem_reductions_test {

using chemitest::FitReportFiles;
constexpr auto Fill = chemitest::FillRows;
using Points = std::vector<std::pair<double, double>>;

namespace {

// The constants the reports are defined with.
constexpr double kAvogadro = 6.02214129e23;
constexpr double kMolarVolume = 22414;   // cm3 STP per mole
constexpr double kAreaDivisor = 2.2414e22;

// Least squares by the textbook two-pass formulas.
struct Line {
    double slope = 0, intercept = 0, slopeError = 0, interceptError = 0, r = 0;
};
Line Regress(const Points& points)
{
    const double n = double(points.size());
    double mx = 0, my = 0;
    for (const auto& [x, y] : points) {
        mx += x / n;
        my += y / n;
    }
    double sxx = 0, sxy = 0, syy = 0;
    for (const auto& [x, y] : points) {
        sxx += (x - mx) * (x - mx);
        sxy += (x - mx) * (y - my);
        syy += (y - my) * (y - my);
    }
    Line line;
    line.slope = sxy / sxx;
    line.intercept = my - line.slope * mx;
    line.r = sxy / std::sqrt(sxx * syy);
    if (points.size() > 2) {
        double sse = 0;
        for (const auto& [x, y] : points)
            sse += std::pow(y - line.intercept - line.slope * x, 2);
        const double s2 = sse / (n - 2);
        line.slopeError = std::sqrt(s2 / sxx);
        line.interceptError = std::sqrt(s2 * (1 / n + mx * mx / sxx));
    }
    return line;
}

// The metal figures of an uptake v (cm3 STP per gram of sample).
struct Figures {
    double dispersion, perSample, perMetal, size;
};
Figures FiguresOf(double v, double factor, double area, double density, double metalPercent, double molesPer100g)
{
    Figures f;
    f.dispersion = 100 * factor * (v / kMolarVolume) / (molesPer100g / 100);   // percent of the metal atoms
    f.perSample = factor * (v / kMolarVolume) * kAvogadro * area * 1e-18;     // m2 per gram of sample
    f.perMetal = f.perSample / (metalPercent / 100);
    f.size = 1 / (density * 1e6 * f.perMetal) * 1e9;   // volume over area, nm
    return f;
}

void Near(double actual, double expected, double relative, const std::string& what)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * relative) << what;
}

bool Holds(const std::vector<std::u16string>& texts, const std::u16string& text)
{
    for (const auto& t : texts)
        if (t.find(text) != std::u16string::npos)
            return true;
    return false;
}

Metal MakeMetal(const char16_t* name, double atomicWeight, double area, double density, double percent,
                double reduced, double factor)
{
    Metal metal{CStr(name)};
    metal.SetAtomicWeight(atomicWeight);
    metal.SetCrossSectionalArea(area);
    metal.SetDensity(density);
    metal.SetPercentOfSample(percent);
    metal.SetPercentReduced(reduced);
    metal.SetMetalAtoms(1);
    metal.SetOxygenAtoms(0);
    // The samples here name no analysis gas: the first entry is the one used.
    metal.Stoichiometry().GetItem(0).SetFactor(factor);
    return metal;
}

} // namespace

struct Reductions : FitReportFiles {
    void TearDown() override
    {
        // The data go before the sample, the sample before its file subsystem.
        list.Clear();
        sample.reset();
        FitReportFiles::TearDown();
    }
    std::unique_ptr<CChemStatSample> sample;
    CADList list;
    CAD* WithMetal(const Metal& metal)
    {
        sample = Sample("reduced.smp");
        sample->GetInfo()->GetMetalTable().Append(metal);
        auto* cad = new CAD(sample.get());
        list.Append(cad);
        return cad;
    }
    CReportTypeData* Results(CChemStatAnalysisReportType& report, CReportModel& model)
    {
        CReportTypeData* data = model.AddReport(CStr(u"results"));
        report.GenerateResults(list, nullptr, *data, model);
        return data;
    }
};

// ---- closed forms, to 1e-12 ---------------------------------------------------------

TEST_F(Reductions, ClosedFormsFromKnownParameters)
{
    // A metal with one mole of atoms per 100 g, factor 1 and area 0.1 nm2.
    const Metal metal = MakeMetal(u"M", 100, 0.1, 10, 100, 100, 1);
    const double moles = 100 * 1.0 / 100;
    struct Case {
        const char* what;
        double strong, weak, firstSlope, repeatSlope;
    };
    const Case cases[] = {
        {"a linear isotherm and no weak uptake", 0.75, 0, 0.002, 0},
        {"strong and weak uptakes", 1.25, 0.5, 0.0008, 0.0005},
        {"steep repeat", 0.03125, 2.5, 0.0001, 0.004},
    };
    CAD* cad = WithMetal(metal);
    for (const Case& c : cases) {
        Points first, repeat;
        for (double p : {50.0, 100.0, 150.0, 200.0, 250.0}) {
            first.emplace_back(p, c.strong + c.weak + c.firstSlope * p);
            repeat.emplace_back(p, c.weak + c.repeatSlope * p);
        }
        Fill(cad->GetTable(CAD::FirstTable), first);
        Fill(cad->GetTable(CAD::RepeatTable), repeat);
        cad->PairPoints();
        cad->ComputeDifference();

        CChemStatSinfeltReportType extrapolation(nullptr);
        ASSERT_TRUE(extrapolation.InitReport(list)) << c.what;
        const CSinfeltCalc& calc = extrapolation.GetCalc(0);
        ASSERT_TRUE(calc.IsValid(3)) << c.what;
        Near(calc.GetUptake(0), c.strong + c.weak, 1e-12, c.what);
        Near(calc.GetUptake(3), c.strong, 1e-12, c.what);
        // Points on a line: no error at all.
        EXPECT_EQ(calc.GetStrongError(), 0) << c.what;
        const Figures f = FiguresOf(c.strong, 1, 0.1, 10, 100, moles);
        Near(calc.GetDispersion(3), f.dispersion, 1e-12, c.what);
        Near(calc.GetMetalAreaPerSample(3), f.perSample, 1e-12, c.what);
        Near(calc.GetMetalAreaPerMetal(3), f.perMetal, 1e-12, c.what);
        Near(calc.GetCrystalliteSize(3), f.size, 1e-12, c.what);

        // The difference isotherm is the strong isotherm (with a repeat).
        if (c.weak == 0 && c.repeatSlope == 0)
            continue;
        CChemStatDifferenceReportType difference(nullptr);
        ASSERT_TRUE(difference.InitReport(list)) << c.what;
        Near(difference.GetCalc(0).GetUptake(2), c.strong, 1e-12, c.what);
        EXPECT_EQ(difference.GetCalc(0).GetSums(2).Correlation() <= 1, true);
    }

    // Freundlich data V = K·P^(1/n), at pressures whose logarithms sum to 0.
    const struct {
        double k, n;
    } freundlich[] = {{0.1, 1}, {2.5, 2}, {0.37, 3.5}, {12, 0.8}};
    for (const auto& fr : freundlich) {
        Points points;
        for (double p : {0.1, 1.0, 10.0})
            points.emplace_back(p, fr.k * std::pow(p, 1 / fr.n));
        Fill(cad->GetTable(CAD::FirstTable), points);
        const CFreundlichCalc calc(*cad, 0, 0);
        ASSERT_TRUE(calc.IsUsable());
        Near(calc.GetExponent(), fr.n, 1e-12, "n");
        Near(calc.GetConstant(), fr.k, 1e-12, "K");
        EXPECT_EQ(calc.GetExponentError(), 0);
        EXPECT_EQ(calc.GetConstantError(), 0);
        EXPECT_EQ(calc.GetFit().correlation, 1);
    }
}

// ---- CO on 1 % platinum on alumina, to 1e-9 -----------------------------------------

TEST_F(Reductions, CarbonMonoxideOnOnePercentPlatinum)
{
    // Platinum: 195.08 g/mol, 0.08 nm2 per surface atom, 21.45 g/cm3, CO
    // taken up linearly (one CO per surface atom), fully reduced.
    CAD* cad = WithMetal(MakeMetal(u"Pt", 195.08, 0.08, 21.45, 1.0, 100, 1.0));
    // Combined and weak isotherms at 35 °C, cm3 STP/g; the point at 600
    // mmHg lies outside the fit range and must not enter the fit.
    const Points first = {{100, 0.4215}, {150, 0.4287}, {200, 0.4371}, {250, 0.4426}, {300, 0.4519}, {600, 0.52}};
    const Points repeat = {{100, 0.1412}, {150, 0.1490}, {200, 0.1551}, {250, 0.1642}, {300, 0.1703}, {600, 0.25}};
    Fill(cad->GetTable(CAD::FirstTable), first);
    Fill(cad->GetTable(CAD::RepeatTable), repeat);
    cad->PairPoints();
    CChemStatSinfeltReportType report(nullptr);
    report.GetFitRange().SetRange(90, 310);
    ASSERT_TRUE(report.InitReport(list));
    const CSinfeltCalc& calc = report.GetCalc(0);
    ASSERT_EQ(calc.GetStatus(), 0);

    // By hand: the lines through the five points from 100 to 300 mmHg.
    const Points firstFit(first.begin(), first.begin() + 5), repeatFit(repeat.begin(), repeat.begin() + 5);
    const Line l1 = Regress(firstFit), l2 = Regress(repeatFit);
    const double strong = l1.intercept - l2.intercept;
    Near(calc.GetUptake(0), l1.intercept, 1e-9, "combined uptake");
    Near(calc.GetUptake(1), l2.intercept, 1e-9, "weak uptake");
    Near(calc.GetUptake(3), strong, 1e-9, "strong uptake");
    Near(calc.GetSums(0).Slope(), l1.slope, 1e-9, "slope");
    Near(std::sqrt(calc.GetSums(0).InterceptVarianceFactor()), l1.interceptError, 1e-9, "intercept error");
    Near(std::sqrt(calc.GetSums(0).SlopeVarianceFactor()), l1.slopeError, 1e-9, "slope error");
    Near(calc.GetSums(0).Correlation(), l1.r, 1e-9, "correlation");
    Near(calc.GetStrongError(), std::hypot(l1.interceptError, l2.interceptError), 1e-9, "strong error");

    // 1 g of sample holds 0.01 g of Pt: 0.01 / 195.08 mol of atoms.
    const double molesPer100g = 100 * 0.01 / 195.08;
    Near(calc.GetInput().molesPer100g, molesPer100g, 1e-12, "moles");
    const Figures f = FiguresOf(strong, 1.0, 0.08, 21.45, 1.0, molesPer100g);
    Near(calc.GetDispersion(3), f.dispersion, 1e-9, "dispersion");
    Near(calc.GetMetalAreaPerSample(3), f.perSample, 1e-9, "area per gram of sample");
    Near(calc.GetMetalAreaPerMetal(3), f.perMetal, 1e-9, "area per gram of Pt");
    Near(calc.GetCrystalliteSize(3), f.size, 1e-9, "crystallite size");
    // About a quarter of the platinum atoms on the surface, 0.6 m2/g of
    // sample: as such samples give.
    EXPECT_NEAR(f.dispersion, 24.4, 0.1);

    // The report shows the numbers as its quantities format them.
    CReportModel model;
    const auto texts = chemitest::AllTableTexts(*Results(report, model));
    EXPECT_TRUE(Holds(texts, DVolumeAds(strong).GetValueText().Text()));
    EXPECT_TRUE(Holds(texts, DSurfaceArea(f.perSample).GetValueText().Text()));
    EXPECT_TRUE(Holds(texts, DThickness(6 * 10 * f.size).GetValueText().Text()));
}

// ---- hydrogen on 10 % nickel, to 1e-9 ----------------------------------------------

TEST_F(Reductions, HydrogenOnTenPercentNickel)
{
    // Nickel 58.69 g/mol, 0.0649 nm2, 8.90 g/cm3, 85 % reduced; H2 adsorbs
    // dissociatively (two surface atoms per molecule).
    CAD* cad = WithMetal(MakeMetal(u"Ni", 58.69, 0.0649, 8.90, 10.0, 85, 2.0));
    // The first point at 5 mmHg lies below the repeat isotherm: no
    // difference is formed there (its difference row is (0, 0)).
    const Points first = {{5, 0.80}, {50, 1.312}, {100, 1.358}, {200, 1.431}, {300, 1.522}, {400, 1.598}};
    const Points repeat = {{50, 0.402}, {100, 0.433}, {200, 0.476}, {300, 0.531}, {400, 0.570}};
    Fill(cad->GetTable(CAD::FirstTable), first);
    Fill(cad->GetTable(CAD::RepeatTable), repeat);
    cad->PairPoints();
    cad->ComputeDifference();
    ASSERT_EQ(cad->GetTable(CAD::DifferenceTable).GetAt(0).m_values[3], 0);
    ASSERT_EQ(cad->GetTable(CAD::DifferenceTable).GetAt(0).m_values[4], 0);

    // The default ranges (0 to 1000 mmHg) take every point.
    CChemStatDifferenceReportType report(nullptr);
    ASSERT_TRUE(report.InitReport(list));
    const CSinfeltCalc& calc = report.GetCalc(0);
    ASSERT_EQ(calc.GetStatus(), 0);
    Points differences;
    for (size_t i = 1; i < first.size(); ++i)
        differences.emplace_back(first[i].first, first[i].second - repeat[i - 1].second);
    const Line d = Regress(differences);
    Near(calc.GetUptake(2), d.intercept, 1e-9, "difference uptake");
    Near(std::sqrt(calc.GetSums(2).InterceptVarianceFactor()), d.interceptError, 1e-9, "its error");
    EXPECT_EQ(calc.GetSums(2).GetCount(), 5);
    Near(calc.GetUptake(0), Regress(first).intercept, 1e-9, "first uptake");

    // Reduced nickel: 0.10 × 0.85 g per gram of sample.
    const double molesPer100g = 100 * 0.10 * 0.85 / 58.69;
    Near(calc.GetInput().molesPer100g, molesPer100g, 1e-12, "moles");
    Near(calc.GetInput().metalPercent, 8.5, 1e-12, "reduced metal");
    const Figures f = FiguresOf(d.intercept, 2.0, 0.0649, 8.90, 8.5, molesPer100g);
    Near(calc.GetDispersion(2), f.dispersion, 1e-9, "dispersion");
    Near(calc.GetMetalAreaPerSample(2), f.perSample, 1e-9, "area per gram of sample");
    Near(calc.GetMetalAreaPerMetal(2), f.perMetal, 1e-9, "area per gram of Ni");
    Near(calc.GetCrystalliteSize(2), f.size, 1e-9, "crystallite size");
    EXPECT_NEAR(f.dispersion, 5.5, 0.1);   // large nickel crystallites

    CReportModel model;
    const auto texts = chemitest::AllTableTexts(*Results(report, model));
    EXPECT_TRUE(Holds(texts, DVolumeAds(d.intercept).GetValueText().Text()));
    EXPECT_TRUE(Holds(texts, DSurfaceArea(f.perMetal).GetValueText().Text()));
}

// ---- readings and mends --------------------------------------------------------------

TEST_F(Reductions, MolesOfMetalUseTheOxideFormulaWeightOfEveryReport)
{
    // Two metal atoms and one oxygen atom per formula; percent reduced 0
    // counts as fully reduced.
    Metal oxide = MakeMetal(u"Cu", 63.546, 0.068, 8.96, 5.0, 50, 1.0);
    oxide.SetMetalAtoms(2);
    oxide.SetOxygenAtoms(1);
    CAD* cad = WithMetal(oxide);
    Metal unreduced = MakeMetal(u"Ag", 107.868, 0.0869, 10.5, 2.0, 0, 1.0);
    sample->GetInfo()->GetMetalTable().Append(unreduced);
    Fill(cad->GetTable(CAD::FirstTable), {{100, 0.4}, {200, 0.5}});
    CChemStatSinfeltReportType report(nullptr);
    ASSERT_TRUE(report.InitReport(list));
    const double copper = 2 * (0.05 * 0.5) / (2 * 63.546 + 15.9994);
    const double silver = 1 * 0.02 / 107.868;
    const CSinfeltInput& input = report.GetCalc(0).GetInput();
    Near(input.molesPer100g, 100 * (copper + silver), 1e-12, "moles per 100 g");
    Near(input.metalPercent, 100 * (0.05 * 0.5 + 0.02), 1e-12, "reduced metal");
    // The same function feeds every report: the averages of the table.
    const CMetalAverages averages = ComputeMetalAverages(sample->GetInfo()->GetMetalTable(), CStr(), CStr());
    EXPECT_EQ(averages.metalMoles * 100, input.molesPer100g);
    Near(input.crossSectionalArea, (0.068 * copper + 0.0869 * silver) / (copper + silver), 1e-12, "area");
}

TEST_F(Reductions, NoDifferenceFormedNeverEntersTheDifferenceFit)
{
    CAD* cad = WithMetal(MakeMetal(u"Pt", 195.08, 0.08, 21.45, 1.0, 100, 1.0));
    // Difference 0.3 + 0.0001 P above 100 mmHg; two (0, 0) rows in front.
    Fill(cad->GetTable(CAD::FirstTable), {{2, 0.1}, {4, 0.2}, {100, 0.5}, {200, 0.6}, {300, 0.7}});
    Fill(cad->GetTable(CAD::DifferenceTable), {{0, 0}, {0, 0}, {100, 0.31}, {200, 0.32}, {300, 0.33}});
    CChemStatDifferenceReportType report(nullptr);
    ASSERT_TRUE(report.GetFitRange().Contains(0));
    ASSERT_TRUE(report.InitReport(list));
    EXPECT_EQ(report.GetCalc(0).GetSums(2).GetCount(), 3);
    Near(report.GetCalc(0).GetUptake(2), 0.3, 1e-12, "difference uptake");
    EXPECT_EQ(report.GetCalc(0).GetInput().usable[2].size(), 3u);

    // The Freundlich difference fit: the same three points.
    const CFreundlichCalc freundlich(*cad, 2, 0);
    EXPECT_EQ(freundlich.GetFitPoints().GetCount(), 3);
    EXPECT_EQ(freundlich.GetWindowPoints().GetCount(), 3);
}

TEST_F(Reductions, AnUptakeOfZeroOrLessHasNoMetalFigures)
{
    CAD* cad = WithMetal(MakeMetal(u"Pt", 195.08, 0.08, 21.45, 1.0, 100, 1.0));
    // The first isotherm extrapolates to −0.1.
    Fill(cad->GetTable(CAD::FirstTable), {{100, 0.1}, {200, 0.3}, {300, 0.5}});
    CChemStatSinfeltReportType report(nullptr);
    ASSERT_TRUE(report.InitReport(list));
    const CSinfeltCalc& calc = report.GetCalc(0);
    ASSERT_TRUE(calc.IsValid(0));
    Near(calc.GetUptake(0), -0.1, 1e-12, "uptake");
    EXPECT_FALSE(calc.HasMetalFigures(0));
    for (double v : {calc.GetDispersion(0), calc.GetMetalAreaPerSample(0), calc.GetMetalAreaPerMetal(0),
                     calc.GetCrystalliteSize(0)})
        EXPECT_EQ(v, 0);
    CReportModel model;
    const auto texts = chemitest::AllTableTexts(*Results(report, model));
    EXPECT_TRUE(Holds(texts, CStr(13415).Text()));
    // The uptake itself is still reported.
    EXPECT_TRUE(Holds(texts, DVolumeAds(-0.1).GetValueText().Text()));

    // An uptake of exactly 0 as well.
    Fill(cad->GetTable(CAD::FirstTable), {{100, 0.2}, {200, 0.4}});
    ASSERT_TRUE(report.InitReport(list));
    EXPECT_FALSE(report.GetCalc(0).HasMetalFigures(0));
    EXPECT_EQ(report.GetCalc(0).GetCrystalliteSize(0), 0);
}

TEST_F(Reductions, EdgeCasesOfTheFitRangeAndTheMetal)
{
    CAD* cad = WithMetal(MakeMetal(u"Pt", 195.08, 0.08, 21.45, 0, 100, 1.0));   // 0 % metal
    Fill(cad->GetTable(CAD::FirstTable), {{100, 0.5}, {200, 0.6}, {300, 0.7}});
    CChemStatSinfeltReportType report(nullptr);
    report.SetCollectErrors(true);

    // No metal: the uptake, no dispersion and no division by zero.
    ASSERT_TRUE(report.InitReport(list));
    EXPECT_EQ(report.GetCalc(0).GetStatus(), 3);
    Near(report.GetCalc(0).GetUptake(0), 0.4, 1e-12, "uptake without metal");
    EXPECT_EQ(report.GetCalc(0).GetDispersion(0), 0);
    EXPECT_EQ(report.GetCalc(0).GetMetalAreaPerMetal(0), 0);
    CReportModel model;
    EXPECT_TRUE(Holds(chemitest::AllTableTexts(*Results(report, model)), CStr(13414).Text()));

    // No point in the fit range: nothing valid, message 13280.
    report.GetFitRange().SetRange(400, 900);
    ASSERT_TRUE(report.InitReport(list));
    EXPECT_EQ(report.GetCalc(0).GetStatus(), 2);
    EXPECT_FALSE(report.GetCalc(0).IsValid(0));
    EXPECT_TRUE(report.HasMessages());

    // One point: that point's quantity at its pressure.
    report.GetFitRange().SetRange(150, 250);
    ASSERT_TRUE(report.InitReport(list));
    EXPECT_TRUE(report.GetCalc(0).IsSinglePoint());
    EXPECT_EQ(report.GetCalc(0).GetUptake(0), 0.6);
    EXPECT_EQ(report.GetCalc(0).GetPressure(0), 200);
}

// ---- the line fit ---------------------------------------------------------------------

TEST_F(Reductions, TheLineFitOfEveryReport)
{
    // x values summing to zero fit as any others.
    const CMMPoint symmetric[] = {CMMPoint(-1, 1), CMMPoint(0, 2.5), CMMPoint(1, 4)};
    CLinearFit fit;
    ASSERT_TRUE(fit.Fit(symmetric, 3));
    EXPECT_EQ(fit.slope, 1.5);
    EXPECT_EQ(fit.intercept, 2.5);

    // Points on a line that rounding carries off it: no error, and a
    // correlation of exactly 1 (the raw quotient is 1 + 2e-16).
    const Points onLine = {{0.7, -1.9000000000000004}, {0.4, -2.8}, {30, 86}, {0.4, -2.8}};
    std::vector<CMMPoint> points;
    for (const auto& [x, y] : onLine)
        points.emplace_back(x, y);
    ASSERT_TRUE(fit.Fit(points.data(), int(points.size())));
    EXPECT_EQ(fit.slopeError, 0);
    EXPECT_EQ(fit.interceptError, 0);
    EXPECT_EQ(fit.correlation, 1);
    CLinRegSums sums;
    for (const auto& [x, y] : onLine)
        sums.AddPoint(x, y);
    EXPECT_LE(sums.Correlation(), 1);
    EXPECT_GE(sums.Correlation(), 0.999999999);

    // Decimal data on a line: the sums round, the errors are still 0.
    CLinRegSums decimal;
    for (const auto& [x, y] : Points{{100, 0.49}, {200, 0.48}, {300, 0.47}, {400, 0.46}})
        decimal.AddPoint(x, y);
    decimal.NormaliseByResidualVariance();
    EXPECT_EQ(decimal.InterceptVarianceFactor(), 0);
    EXPECT_EQ(decimal.SlopeVarianceFactor(), 0);
    Near(decimal.Intercept(), 0.5, 1e-12, "intercept");

    // Scattered points keep their errors.
    CLinRegSums scattered;
    for (const auto& [x, y] : Points{{100, 0.49}, {200, 0.485}, {300, 0.47}, {400, 0.46}})
        scattered.AddPoint(x, y);
    scattered.NormaliseByResidualVariance();
    EXPECT_GT(scattered.InterceptVarianceFactor(), 0);
}

TEST_F(Reductions, FreundlichConstantErrorCarriesLnTen)
{
    CAD cad;
    const Points points = {{10, 1.02}, {30, 1.71}, {100, 3.20}, {300, 5.41}};
    Fill(cad.GetTable(CAD::FirstTable), points);
    const CFreundlichCalc calc(cad, 0, 0);
    ASSERT_TRUE(calc.IsUsable());
    Points logs;
    for (const auto& [p, v] : points)
        logs.emplace_back(std::log10(p), std::log10(v));
    const Line line = Regress(logs);
    const double k = std::pow(10.0, line.intercept);
    Near(calc.GetExponent(), 1 / line.slope, 1e-9, "n");
    Near(calc.GetExponentError(), line.slopeError / (line.slope * line.slope), 1e-9, "error of n");
    Near(calc.GetConstant(), k, 1e-9, "K");
    // K = 10^b: its error is SE(b) · K · ln 10.
    Near(calc.GetConstantError(), line.interceptError * k * std::log(10.0), 1e-9, "error of K");
}

} // namespace chem_reductions_test
