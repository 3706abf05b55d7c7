// The Freundlich report: its stored options of every version, the fit of
// log V on log P checked by hand, and the set-up pass over a sample and its
// overlays.

#include <gtest/gtest.h>

#include <cmath>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/reports/CChemiFreundlichReport.h"
#include "chemisorption/tests/ChemiReportSupport.h"

namespace chem_freundlich_report_test {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;
using chemitest::ReportFiles;
constexpr auto Fill = chemitest::FillRows;

namespace {

// Messages are matched by their text, not by id: the id is turned into its string first, so two
// ids with equal text would count as the same message.
bool HasMessage(const CReport& report, int id)
{
    for (const CStr& e : report.GetErrors())
        if (e.Text() == CStr(id).Text())
            return true;
    return false;
}

} // namespace

struct FreundlichReport : ReportFiles {
    void SetUp() override
    {
        // The base set-up must run first, because the next line already works on the report lists
        // in files.
        ReportFiles::SetUp();
        files->GetReportList(501)->Add(new CChemiFreundlichReportType(nullptr));
    }
};

TEST_F(FreundlichReport, TwoPointsOnAStraightLogLine)
{
    CAD cad;
    Fill(cad.GetTable(CAD::FirstTable), {{10, 1}, {100, 10}});
    const CFreundlichCalc calc(cad, 0, 0);
    ASSERT_TRUE(calc.IsUsable());
    // In base-ten logarithms the points are (1, 0) and (2, 1), which gives slope 1 and intercept
    // −1. The exponent is the reciprocal of the slope, and the constant is 10^−1 = 0.1.
    EXPECT_NEAR(calc.GetFit().slope, 1.0, 1e-12);
    EXPECT_NEAR(calc.GetFit().intercept, -1.0, 1e-12);
    EXPECT_NEAR(calc.GetExponent(), 1.0, 1e-12);
    // Display units are the internal ones here: K = 10^b.
    EXPECT_NEAR(calc.GetConstant(), 0.1, 1e-12);
    // A line through two points leaves no residual, so both errors are expected to be exactly zero
    // rather than a division by zero degrees of freedom.
    EXPECT_EQ(calc.GetExponentError(), 0.0);
    EXPECT_EQ(calc.GetConstantError(), 0.0);
    ASSERT_EQ(calc.GetFittedPoints().GetCount(), 2);
    // The fitted value at P = 100 is 0.1·100 = 10.
    EXPECT_NEAR(calc.GetFittedPoints()[1].y, 10.0, 1e-9);
    // Three points of V = 2·P^0.5: n = 2, K = 2.
    Fill(cad.GetTable(CAD::FirstTable), {{4, 4}, {16, 8}, {64, 16}, {0, 3}});
    const CFreundlichCalc square(cad, 0, 0);
    // Fill replaces the earlier rows, and the row at zero pressure is dropped because it has no
    // logarithm: four rows leave three points. Their slope is 0.5, so n = 1/0.5 = 2.
    EXPECT_EQ(square.GetLogFitPoints().GetCount(), 3);
    EXPECT_NEAR(square.GetExponent(), 2.0, 1e-9);
    EXPECT_NEAR(square.GetConstant(), 2.0, 1e-9);
}

TEST_F(FreundlichReport, StoredOptionsOfEveryVersion)
{
    CChemiFreundlichReportType report(nullptr);
    report.m_useRepeat = 1;
    report.m_showIsothermPlot = 1;
    report.GetFitRange().SetRange(20, 200);
    const std::string written = Bytes(report);
    // The announced stream size has to equal the number of bytes really written.
    EXPECT_EQ(written.size(), size_t(report.GetStreamSize()));
    CChemiFreundlichReportType back(nullptr);
    ASSERT_TRUE(ReadBytes(back, written));
    EXPECT_EQ(back.m_useRepeat, 1);
    EXPECT_EQ(back.GetFitRange().GetTo(), 200.0);
    // Writing the object just read must give the same bytes, which also covers the fields not
    // compared one by one.
    EXPECT_EQ(Bytes(back), written);

    // An x minimum of −6 resets every option; the rest is still read.
    CPlotOptions<DLogPressureAbs, DLogVolumeAds> wide;
    wide.m_xMin = -6;
    const std::string body = Record().I16(1).F64(DMonolayerCapacity().GetValue()).I16(0).I16(0).Raw(Bytes(wide)).bytes;
    const std::string plot = Bytes(CPlotOptions<DPressureAbs, DVolumeAds>());
    const std::string tail = Record().I16(1).Raw(plot).I16(0).I16(1).I16(1).bytes;
    CChemiFreundlichReportType reset(nullptr);
    // The pieces must follow in this order: the leading byte 7, the body with the log plot, the
    // tail, then two pressure ranges. The second range is the fit range, hence the upper end of 4
    // expected below.
    ASSERT_TRUE(ReadBytes(reset, Record().U8(7).Raw(body).Raw(tail).Raw(Bytes(CChemStatPressureRange(1, 2)))
                                     .Raw(Bytes(CChemStatPressureRange(3, 4)))
                                     .bytes));
    EXPECT_EQ(reset.m_perCapacity, 0);
    EXPECT_EQ(reset.m_showResults, 1);
    // The reset replaces the stored −6 by −5, while the values of the tail, read after the log
    // plot, survive.
    EXPECT_EQ(reset.m_logPlot.m_xMin, -5);
    EXPECT_EQ(reset.m_showIsothermPlot, 1);
    EXPECT_EQ(reset.m_useFirst, 0);
    EXPECT_EQ(reset.GetFitRange().GetTo(), 4.0);
}

TEST_F(FreundlichReport, InitReportFlagsOverlaysAndFailsOnItsOwnSample)
{
    CADList list;
    for (int i = 0; i < 3; ++i)
        list.Append(new CAD);
    Fill(list.GetAt(0)->GetTable(CAD::FirstTable), {{10, 1}, {100, 10}});
    // One point cannot fix a line, so this overlay is the one that must be flagged. The third
    // sample has two usable points and passes.
    Fill(list.GetAt(1)->GetTable(CAD::FirstTable), {{10, 1}});
    Fill(list.GetAt(2)->GetTable(CAD::FirstTable), {{10, 2}, {100, 5}});
    CChemiFreundlichReportType report(nullptr);
    report.SetInteractive(true);
    report.m_logPlot.m_showOverlays = 1;
    // A failed overlay leaves a message and its flag, but the call still succeeds; only the
    // report's own sample can make it return false here.
    ASSERT_TRUE(report.InitReport(list));
    EXPECT_TRUE(HasMessage(report, 13376));
    EXPECT_TRUE(report.HasMessages());
    EXPECT_FALSE(report.IsOverlayFailed(0));
    EXPECT_TRUE(report.IsOverlayFailed(1));
    EXPECT_FALSE(report.IsOverlayFailed(2));
    EXPECT_EQ(report.GetSubReportName(0).Text(), CStr(7211).Text() + CStr(3070).Text());
    EXPECT_EQ(report.GetSubReportName(1).Text(), CStr(7211).Text() + CStr(3071).Text());
    // Repeat only, and the own sample has no repeat points.
    report.m_useFirst = 0;
    report.m_useRepeat = 1;
    // The list is unchanged and only the choice of isotherm differs: the rows were put into the
    // first table alone, so sample 0 now has nothing to fit.
    EXPECT_FALSE(report.InitReport(list));
    EXPECT_TRUE(HasMessage(report, 13379));
    EXPECT_TRUE(HasMessage(report, 13377));
}

} // namespace chem_freundlich_report_test
