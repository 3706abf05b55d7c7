// The Langmuir surface area of a sample's report data under the options of
// its Langmuir report type.

#include <gtest/gtest.h>

#include <cmath>

#include "gasads/documents/GAD.h"
#include "reportdescriptions/GasAdsReportTypes.h"

namespace langmuir_area_test {

constexpr double Sigma = 0.162;      // nm2, nitrogen
constexpr double Capacity = 20.0;    // cm3 STP/g
constexpr double Affinity = 40.0;

double LangmuirQuantity(double x) { return Capacity * Affinity * x / (1 + Affinity * x); }
// Area from the monolayer capacity, worked out here: Vm / 22414 cm3/mol
// molecules of sigma nm2 = 1e-18 m2 each.
double AreaOf(double capacity) { return capacity / 22414.0 * 6.02214129e23 * Sigma * 1e-18; }

struct Sample {
    GAD data;
    CLangmuirReportType langmuir;
    Sample()
    {
        data.crossSectionalArea = Sigma;
        data.reports.push_back({100, 0, nullptr});
        data.reports.push_back({CLangmuirReportType::ReportId, 3, &langmuir});
        langmuir.pressureRange = CPressureRange(0.05, 0.3, CPressureRange::Relative);
    }
    void Add(double x, double q, bool marked = false)
    {
        CPressureData row(0, x, q, 0, 0);
        if (marked)
            row.SetReport(data.reports[1].index, true);
        data.pressureTable.Append(row);
        data.adsorptionPoints = data.pressureTable.GetCount();
    }
    double Compute()
    {
        EXPECT_TRUE(langmuir.InitReport({&data}));
        langmuir.Calculate();
        return langmuir.GetSurfaceArea();
    }
};

TEST(LangmuirArea, AnExactIsothermGivesTheAreaOfItsMonolayerCapacity)
{
    Sample s;
    for (double x : {0.05, 0.1, 0.15, 0.2, 0.25, 0.3})
        s.Add(x, LangmuirQuantity(x));
    const double area = s.Compute();
    EXPECT_NEAR(s.langmuir.monolayerCapacity, Capacity, 1e-9);
    EXPECT_NEAR(area, AreaOf(Capacity), 1e-9);
    EXPECT_NEAR(area, 87.05, 0.01);
    EXPECT_EQ(s.langmuir.fittedPoints, 6);
}

TEST(LangmuirArea, PointsOutsideTheRangeAndMarkedPointsStayOutOfTheFit)
{
    Sample s;
    s.Add(0.01, 1000);            // below the range
    s.Add(0.1, LangmuirQuantity(0.1));
    s.Add(0.15, 1000, true);      // marked for the Langmuir report
    s.Add(0.2, LangmuirQuantity(0.2));
    s.Add(0.3, LangmuirQuantity(0.3)); // the range's upper end: inclusive
    s.Add(0.5, 1000);             // above it
    s.data.pressureTable.Append(CPressureData(0, 0.25, 1000, 0, 0)); // a desorption row
    s.data.desorptionPoints = 1;
    EXPECT_NEAR(s.Compute(), AreaOf(Capacity), 1e-9);
    EXPECT_EQ(s.langmuir.fittedPoints, 3);
}

TEST(LangmuirArea, WithoutAFitThereIsNoArea)
{
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> points;
    } cases[] = {
        {"no points", {}},
        {"one point", {{0.1, 5}}},
        {"one pressure twice", {{0.1, 5}, {0.1, 6}}},
        {"falling P/V", {{0.1, 1}, {0.2, 4}}},   // slope below 0
        {"zero quantities", {{0.1, 0}, {0.2, 0}}},
    };
    for (const auto& c : cases) {
        Sample s;
        for (auto [x, q] : c.points)
            s.Add(x, q);
        EXPECT_EQ(s.Compute(), 0.0) << c.name;
        EXPECT_EQ(s.langmuir.monolayerCapacity, 0.0) << c.name;
    }
    // No record at all: nothing to compute, and a former area is gone.
    Sample s;
    for (double x : {0.1, 0.2})
        s.Add(x, LangmuirQuantity(x));
    EXPECT_GT(s.Compute(), 0.0);
    EXPECT_FALSE(s.langmuir.InitReport({}));
    s.langmuir.Calculate();
    EXPECT_EQ(s.langmuir.GetSurfaceArea(), 0.0);
}

} // namespace langmuir_area_test
