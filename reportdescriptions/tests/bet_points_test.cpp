// The BET point selection and surface area of a sample's data set under the
// options of its BET report type.

#include "reportdescriptions/tests/DescriptionsTestSupport.h"

#include "gasads/documents/GAD.h"
#include "numeric/CBETCalculation.h"
#include "reportdescriptions/BETReportType.h"

namespace bet_points_test {

using namespace descriptions_support;

constexpr double Area = 0.162;

// The BET isotherm with monolayer quantity vm and constant c. It has a pole at x = 1, so x has to
// stay below that. Points made with it lie exactly on a straight BET line, which lets the fit be
// checked against the vm put in.
double BetQuantity(double x, double c, double vm) { return c * vm * x / ((1 - x) * (1 + (c - 1) * x)); }

// A data set whose report list holds the BET type at the given index.
struct Sample {
    GAD data;
    CBETReportType bet;
    // The list stores the address of the bet member, so a Sample must stay where it was built; the
    // list of a copy would still point at the first one's report type.
    explicit Sample(int index = 2)
    {
        data.crossSectionalArea = Area;
        // Report 100 goes in first to put the BET report at position 1, the entry that Add reads.
        // Position in the list and the index given to the entry are thus different things.
        data.reports.push_back({100, 0, nullptr});
        data.reports.push_back({CBETReportType::ReportId, index, &bet});
        bet.pressureRange = CPressureRange(0.05, 1.0, CPressureRange::Relative);
        bet.lowerLimit.SetValue(0.1);
        bet.upperLimit.SetValue(1.0);
    }
    // An adsorption point; marked: its row carries the BET report's bit.
    void Add(double x, double q, bool marked = false)
    {
        CPressureData row(0, x, q, 0, 0);
        if (marked)
            row.SetReport(data.reports[1].index, true);
        data.pressureTable.Append(row);
        // Counts every row of the table as an adsorption point, so all calls of Add have to come
        // before a test appends a desorption row directly.
        data.adsorptionPoints = data.pressureTable.GetCount();
    }
    // Replaces any earlier table and switches its use on; the rows carry a relative pressure and
    // no quantity.
    void TablePoints(std::initializer_list<double> rows)
    {
        bet.pointTable.RemoveAll();
        for (double v : rows)
            bet.pointTable.Append(CPressureData(0, v, 0, 0, 0));
        bet.usePointTable = 1;
    }
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> errors;
        for (const CStr& e : bet.GetErrors())
            errors.push_back(U8(e));
        return errors;
    }
};

// Copies the flags into a vector that the tests can compare and print. As the expected values
// show, 1 is on every point, 2 marks an unmarked point in the fit range, 4 one within the limits,
// and 8 a point taken from the table.
std::vector<int> Flags(const SBETPoints& points)
{
    std::vector<int> flags;
    for (uint32_t i = 0; i < points.flags.GetCount(); ++i)
        flags.push_back(points.flags[i]);
    return flags;
}

class BETPoints : public IdTexts {};

TEST_F(BETPoints, MeasuredPointsGetTheirBitsFromTheFitRangeTheLimitsAndTheMarks)
{
    Sample s;
    // Fit range 0.05 to 1 and limits 0.1 to 1 both include 1.
    const struct {
        double x;
        bool marked;
        int flags;
    } cases[] = {
        {0.04, false, 1},  // below both ranges
        {0.05, false, 3},  // the fit range's lower end: inclusive
        {0.1, false, 7},   // the lower limit: inclusive
        {0.2, true, 5},    // marked for the BET report: not fitted
        {0.5, false, 7},
        {1.0, false, 1},   // relative pressure 1: never 2 or 4
        {1.2, false, 1},
    };
    // Each quantity is ten times its pressure, so a point whose x and y came from different rows
    // would be noticed.
    for (const auto& c : cases)
        s.Add(c.x, 10 * c.x, c.marked);
    // Adsorption rows come first in the table and desorption rows after them, so the added row
    // must leave the number of points at seven.
    s.data.desorptionPoints = 1; // a desorption row is not an adsorption point
    s.data.pressureTable.Append(CPressureData(0, 0.3, 3, 0, 0));
    SBETPoints points;
    s.bet.BuildPointSet(points, s.data);
    EXPECT_EQ(points.crossSectionalArea, Area);
    ASSERT_EQ(points.x.GetCount(), std::size(cases));
    std::vector<int> expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        expected.push_back(cases[i].flags);
        EXPECT_EQ(points.x[uint32_t(i)], cases[i].x);
        EXPECT_EQ(points.y[uint32_t(i)], 10 * cases[i].x);
    }
    EXPECT_EQ(Flags(points), expected);
    EXPECT_TRUE(s.Errors().empty());
}

TEST_F(BETPoints, WithoutABETReportTypeThePointSetStaysEmpty)
{
    Sample s;
    s.Add(0.1, 1);
    s.Add(0.2, 2);
    // Takes the BET entry off the list while the type object lives on. The calls below are made on
    // that object directly, which shows that the list decides, not the object asked.
    s.data.reports.pop_back();
    SBETPoints points;
    s.bet.BuildPointSet(points, s.data);
    EXPECT_EQ(points.crossSectionalArea, Area);
    EXPECT_EQ(points.x.GetCount(), 0u);
    EXPECT_EQ(points.flags.GetCount(), 0u);
    EXPECT_EQ(s.bet.GetSurfaceArea(s.data), 0.0);
}

TEST_F(BETPoints, APointTableThatDoesNotRiseForThreeRowsIsRefused)
{
    Sample s;
    for (double x : {0.02, 0.1, 0.15, 0.2, 0.3})
        s.Add(x, 10 * x);
    // The fall from 0.1 to 0.08 leaves two runs of two rising rows each, one short of the three
    // rows the test asks for.
    s.TablePoints({0.05, 0.1, 0.08, 0.2});
    SBETPoints points;
    s.bet.BuildPointSet(points, s.data);
    EXPECT_EQ(s.Errors(), std::vector<std::string>{Id(8120)});
    // The measured points, none with bit 4.
    EXPECT_EQ(Flags(points), (std::vector<int>{1, 3, 3, 3, 3}));
    EXPECT_EQ(s.bet.GetSurfaceArea(s.data), 0.0);
    // Shown in the interactive report the table is not used: the limits count.
    CBETReportType shown;
    shown.SetInteractive(true);
    shown.pointTable = s.bet.pointTable;
    shown.usePointTable = 1;
    // The same point set is filled a second time. Five flags afterwards, not ten, show that
    // building replaces the former content.
    shown.BuildPointSet(points, s.data);
    EXPECT_TRUE(shown.GetErrors().empty());
    EXPECT_EQ(Flags(points), (std::vector<int>{1, 7, 7, 7, 7}));
}

TEST_F(BETPoints, ARisingPointTableReplacesTheMeasuredPoints)
{
    Sample s;
    for (double x : {0.02, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4})
        s.Add(x, 10 + 100 * x);
    s.bet.upperLimit.SetValue(0.2);
    s.TablePoints({0.06, 0.1, 0.2, 0.22, 0.25});
    ASSERT_TRUE(s.bet.CheckPressureTable(s.data));
    SBETPoints points;
    s.bet.BuildPointSet(points, s.data);
    EXPECT_TRUE(s.Errors().empty());
    ASSERT_EQ(points.x.GetCount(), 5u);
    const double table[5] = {0.06, 0.1, 0.2, 0.22, 0.25};
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(points.x[i], table[i]);
        EXPECT_NEAR(points.y[i], 10 + 100 * table[i], 1e-9);
    }
    // Bit 8 on all, bit 4 only within the limits 0.1 to 0.2.
    EXPECT_EQ(Flags(points), (std::vector<int>{11, 15, 15, 11, 11}));
}

TEST_F(BETPoints, APointTableOutsideTheMeasuredRangeIsRefused)
{
    Sample s;
    for (double x : {0.05, 0.1, 0.15, 0.2})
        s.Add(x, 10 * x);
    // The measured points run from 0.05 to 0.2. The last two cases both end at 0.3 and differ in
    // their second row, 0.2 against 0.1; the one with 0.1 is accepted.
    const struct {
        const char* what;
        std::vector<double> rows;
        short use;
        bool usable;
    } cases[] = {
        {"not used", {0.01, 0.5, 0.9}, 0, true},
        {"fewer than three rows", {0.01, 0.5}, 1, true},
        {"starts at the first measured point", {0.05, 0.1, 0.12}, 1, false},
        {"ends beyond the measured points", {0.06, 0.2, 0.3}, 1, false},
        {"inside", {0.06, 0.1, 0.3}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new report type for each case keeps the errors of one case out of the next, and its
        // table is checked without being in the sample's list.
        CBETReportType bet;
        for (double v : c.rows)
            bet.pointTable.Append(CPressureData(0, v, 0, 0, 0));
        bet.usePointTable = c.use;
        EXPECT_EQ(bet.CheckPressureTable(s.data), c.usable);
        EXPECT_EQ(bet.GetErrors(), c.usable ? std::vector<CStr>{} : std::vector<CStr>{CStr(5150)});
    }
    // Refused while building: the measured points stay, without bit 4.
    s.TablePoints({0.01, 0.1, 0.12});
    SBETPoints points;
    s.bet.BuildPointSet(points, s.data);
    EXPECT_EQ(s.Errors(), std::vector<std::string>{Id(5150)});
    EXPECT_EQ(Flags(points), (std::vector<int>{3, 3, 3, 3}));
}

TEST_F(BETPoints, TheSurfaceAreaOfPointsOnABETLine)
{
    const double vm = 2.5;
    Sample s;
    s.bet.upperLimit.SetValue(0.3);
    for (double x : {0.01, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.6, 0.9})
        s.Add(x, BetQuantity(x, 80, vm));
    SBETPoints points;
    s.bet.BuildPointSet(points, s.data);
    const CBETCalculation fit(points.x, points.y, points.flags, points.crossSectionalArea);
    ASSERT_EQ(fit.status, CBETCalculation::StatusOk);
    EXPECT_EQ(fit.rangePressures.GetCount(), 5u); // 0.1 to 0.3
    // On an exact BET line slope and intercept add up to 1/vm. With c = 80 and vm = 2.5 they are
    // 0.395 and 0.005, together 0.4, so this value and the one computed from vm below must agree,
    // at about 10.88.
    const double expected = Area * 6.02214129e23 / ((fit.slope + fit.intercept) * 2.2414e22);
    const double area = s.bet.GetSurfaceArea(s.data);
    EXPECT_NEAR(area, expected, 1e-9 * expected);
    EXPECT_NEAR(area, Area * 6.02214129e23 * vm / 2.2414e22, 1e-9 * area);
    // Too few points in the limits: no fit, no area.
    s.bet.lowerLimit.SetValue(0.29);
    EXPECT_EQ(s.bet.GetSurfaceArea(s.data), 0.0);
}

TEST_F(BETPoints, ReportMarksFollowTheBitOfTheReportsPlaceInTheList)
{
    // Index 5 differs from the list position 1, so marks looked up by position instead of by index
    // would make the test fail.
    Sample s(5);
    s.Add(0.1, 1, true);
    s.Add(0.2, 2);
    s.data.pressureTable.Append(CPressureData(0, 0.15, 1, 0, 0));
    // Row 2 is the desorption row just appended behind the two adsorption rows.
    s.data.pressureTable.RowAt(2)->SetReport(5, true);
    s.data.desorptionPoints = 1;
    ShortArray marks;
    // The first argument selects the branch, 1 for adsorption and 0 for desorption. The array is
    // reused throughout, so its length of 2, then 1, then 2 shows that each call sets it anew.
    s.data.GetReportMarks(1, CBETReportType::ReportId, marks);
    EXPECT_EQ(marks, (ShortArray{1, 0}));
    s.data.GetReportMarks(0, CBETReportType::ReportId, marks);
    EXPECT_EQ(marks, ShortArray{1});
    s.data.GetReportMarks(1, 100, marks); // report 100 sits at bit 0, which no row carries
    EXPECT_EQ(marks, (ShortArray{0, 0}));
    s.data.GetReportMarks(1, 999, marks); // not in the list
    EXPECT_EQ(marks, (ShortArray{0, 0}));
    EXPECT_EQ(s.data.FindReportType(CBETReportType::ReportId), &s.bet);
    EXPECT_EQ(s.data.FindReportType(999), nullptr);
}

} // namespace bet_points_test
