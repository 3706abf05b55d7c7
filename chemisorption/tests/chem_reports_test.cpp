// The chemisorption reports: the report data of a sample and its overlays
// (pairing, difference, point selection, smoothing), the report type base,
// the plot options, the isotherm, options and manual isotherm reports and
// the report generation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <sstream>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/reports/CChemStatReportGen.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/tests/ChemiReportSupport.h"
#include "numeric/CIsothermSmooth.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"

namespace chem_reports_test {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;
using chemitest::ReportFiles;

namespace {

// Builds a row as the pairing and the reports read it. The pressure goes into slots 0 and 3
// because both are read back: slot 3 by the pairing checks, slot 0 by the overlay check. The
// volume goes into slot 4, and the time travels in m_kind.
CPressureData Row(double p, double q, int16_t time = 0)
{
    // Slots 1 and 2 are not set here, so they keep whatever the row's constructor gives them.
    CPressureData row;
    row.m_values[0] = p;
    row.m_values[3] = p;
    row.m_values[4] = q;
    row.m_kind = time;
    return row;
}

// Replaces the whole contents of the table. Every row gets time 0, so a test that needs times has
// to set m_kind afterwards or append its own rows.
void Fill(CChemStatPressureTable& table, std::initializer_list<std::pair<double, double>> rows)
{
    // The table may already hold rows, and a row left in front would shift every index the tests
    // use.
    table.RemoveAll();
    for (const auto& [p, q] : rows)
        table.Append(Row(p, q));
}

// The pairs as (first pressure or -1, repeat pressure or -1).
std::vector<std::pair<double, double>> Pairs(const CAD& cad)
{
    // -1 can stand for an absent side because no pressure in these tests is negative. A pair with
    // neither side would show up as (-1, -1).
    std::vector<std::pair<double, double>> out;
    for (const CAD::PointPair& pair : cad.GetPointPairs())
        out.push_back({pair.first ? pair.first->m_values[3] : -1, pair.repeat ? pair.repeat->m_values[3] : -1});
    return out;
}

// Straight-line interpolation through sorted (x, y), the end segments
// carried on outside.
double Linear(const std::vector<std::pair<double, double>>& points, double x)
{
    // Needs at least two points with different x in neighbouring points. The segment runs from i -
    // 1 to i; starting at 1 and stopping at the last index means an x outside the points uses the
    // first or the last segment. For (5, 0.3), (15, 0.9), (30, 1.7), (55, 2.1) and x = 60, i stops
    // at 3 and the result is 1.7 + 0.4 * 30 / 25 = 2.18.
    size_t i = 1;
    while (i + 1 < points.size() && x > points[i].first)
        ++i;
    const auto& [x0, y0] = points[i - 1];
    const auto& [x1, y1] = points[i];
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// Picks the items of one class out of a report's mixed list, keeping their order, so index 0 is
// the first table, graph or text in the report. The pointers still belong to the report's items
// and must not be deleted.
template <class T>
std::vector<T*> ItemsOf(const CReportTypeData& report)
{
    std::vector<T*> items;
    for (int i = 0; i < report.GetItemCount(); ++i)
        if (auto* item = dynamic_cast<T*>(report.GetItem(i)))
            items.push_back(item);
    return items;
}

std::string Hex(const std::string& bytes)
{
    std::string out;
    // Two digits and the terminating zero need three bytes, so four are enough as long as the
    // value stays below 256.
    char buffer[4];
    // The bytes are taken as unsigned: a signed 0xff would be promoted to -1 and printed as
    // ffffffff instead of ff.
    for (unsigned char c : bytes) {
        snprintf(buffer, sizeof buffer, "%02x", c);
        out += buffer;
    }
    return out;
}

} // namespace

// ---- report data -------------------------------------------------------------------

using ReportData = ReportFiles;

// A repeat table whose volumes are all 0 counts as no repeat isotherm, although it has rows. The
// first rows then pair with nothing, the 0/0 row among them is skipped, and the difference table
// stays empty.
TEST_F(ReportData, WithoutRepeatEveryFirstRowPairsWithNoneAndNoDifference)
{
    CAD cad;
    Fill(cad.GetTable(CAD::FirstTable), {{10, 1}, {0, 0}, {20, 2}, {30, 3}});
    Fill(cad.GetTable(CAD::RepeatTable), {{10, 0}, {20, 0}});
    // The pairing comes before the difference here and in the other tests that need both.
    cad.PairPoints();
    cad.ComputeDifference();
    EXPECT_FALSE(cad.HasRepeat());
    const std::vector<std::pair<double, double>> expected{{10, -1}, {20, -1}, {30, -1}};
    EXPECT_EQ(Pairs(cad), expected);
    EXPECT_EQ(cad.GetTable(CAD::DifferenceTable).GetCount(), 0);
}

// Checks the order of the merged list as well as the partners: an unpaired repeat point is placed
// by its pressure among the first points, so 5 comes before 10 and 20 comes before 30.
TEST_F(ReportData, RepeatPointsBelowTheNextFirstPointPairAlone)
{
    CAD cad;
    Fill(cad.GetTable(CAD::FirstTable), {{10, 1}, {30, 3}});
    Fill(cad.GetTable(CAD::RepeatTable), {{5, 0.5}, {10, 0.8}, {20, 1.5}, {40, 2.5}});
    cad.PairPoints();
    // 5 lies below 10; 30 has no mutual partner (20 and 40 are as near, and
    // 10 is as near to 20 as 30 is); 40 is left after the last first point.
    const std::vector<std::pair<double, double>> expected{{-1, 5}, {10, 10}, {-1, 20}, {30, -1}, {-1, 40}};
    EXPECT_EQ(Pairs(cad), expected);
}

// The difference is the first volume minus the repeat volume interpolated at the same pressure. At
// 7 the repeat gives 0.3 + 0.6 * 2 / 10 = 0.42, so the difference is 1.25 - 0.42 = 0.83.
TEST_F(ReportData, DifferenceFollowsLinearInterpolationAndZeroesUnpairedPointsOutside)
{
    CAD cad;
    Fill(cad.GetTable(CAD::FirstTable), {{7, 1.25}, {12, 2.5}, {26, 3.75}, {60, 5.0}, {100, 6.0}});
    Fill(cad.GetTable(CAD::RepeatTable), {{0, 0}, {5, 0.3}, {15, 0.9}, {30, 1.7}, {55, 2.1}});
    cad.PairPoints();
    cad.ComputeDifference();
    // The same repeat points without the 0/0 row, which is no measured point and must not become
    // an end of the interpolation.
    const std::vector<std::pair<double, double>> repeat{{5, 0.3}, {15, 0.9}, {30, 1.7}, {55, 2.1}};
    const CChemStatPressureTable& first = cad.GetTable(CAD::FirstTable);
    const CChemStatPressureTable& difference = cad.GetTable(CAD::DifferenceTable);
    ASSERT_EQ(difference.GetCount(), first.GetCount());
    // 60 lies outside 5..55 but is the mutual nearest of 55; 100 is not.
    for (uint16_t i = 0; i < 4; ++i) {
        // At i = 3 the pressure is 60, beyond the last repeat point, so the last segment is
        // carried on: 5.0 - 2.18 = 2.82.
        const double p = first.GetAt(i).m_values[3];
        EXPECT_EQ(difference.GetAt(i).m_values[3], p);
        EXPECT_NEAR(difference.GetAt(i).m_values[4], first.GetAt(i).m_values[4] - Linear(repeat, p), 1e-12) << p;
    }
    // The row for 100 is zeroed and not dropped, so row i of the difference still belongs to row i
    // of the first table.
    EXPECT_EQ(difference.GetAt(4).m_values[3], 0.0);
    EXPECT_EQ(difference.GetAt(4).m_values[4], 0.0);
}

// Only the second row goes: it equals the first in pressure, volume and time. Five rows become
// four.
TEST_F(ReportData, DuplicateRowsKeepTheFirst)
{
    CChemStatPressureTable table(nullptr);
    table.RemoveAll();
    for (const CPressureData& row : {Row(10, 1, 5), Row(10, 1, 5), Row(10, 1, 6), Row(0, 0), Row(0, 0)})
        table.Append(row);
    CAD::RemoveDuplicateRows(table);
    // The third differs in time; rows of pressure 0 are never merged.
    EXPECT_EQ(table.GetCount(), 4);
}

// Point 15 lies inside both ranges, so for selections 0 and 1 only its exclusion bit can keep it
// out. The second range is given as 20 to 10 and still works as 10 to 20.
TEST_F(ReportData, PointSelectionByRangesAndExclusionBits)
{
    CAD cad;
    Fill(cad.GetTable(CAD::FirstTable), {{5, 1}, {12, 2}, {18, 3}, {25, 4}, {15, 5}});
    // A report type that selects points has its own bit in each row; the bit set means the point
    // is left out of that report. The other tests write bit 0 directly and rely on this value for
    // FitKind.
    const int bit = cad.GetReportBit(FitKind);
    ASSERT_EQ(bit, 0);
    cad.GetTable(CAD::FirstTable).RowAt(4)->SetReport(bit, true);
    const CChemStatPressureRange a(0, 100), b(20, 10);
    struct Case {
        int selection;
        std::vector<double> pressures;
    };
    // Selection 0 takes the points of the first range, 1 those inside the second, 2 those outside
    // the second, and 3 takes every point, whatever its exclusion bit.
    for (const Case& c : {Case{0, {5, 12, 18, 25}}, Case{1, {12, 18}}, Case{2, {5, 25}}, Case{3, {5, 12, 18, 25, 15}}}) {
        std::vector<double> x, y, value;
        cad.CollectPoints(x, y, value, FitKind, CAD::FirstTable, a, b, c.selection);
        EXPECT_EQ(x, c.pressures) << c.selection;
    }
    std::vector<int16_t> mask;
    // The mask has one entry per table row, in table order, with 1 for an excluded point.
    cad.GetPointMask(FitKind, mask, CAD::FirstTable);
    EXPECT_EQ(mask, (std::vector<int16_t>{0, 0, 0, 0, 1}));
    // The isotherm type selects no points: nothing is excluded from it.
    EXPECT_EQ(cad.GetReportBit(CChemiIsothermReport::KindCode), -1);
}

// The result is 0 on success and otherwise a code that also serves as the number of the message
// text, as the report generation test on failed smoothing shows.
TEST_F(ReportData, SmoothingCodes)
{
    CChemStatSmooth smooth;
    PointTable few;
    for (int i = 1; i <= 10; ++i)
        few.Append(CMMPoint(i, i));
    // Ten points are too few. Eleven get past this check, as the next case shows by failing with a
    // different code.
    EXPECT_EQ(smooth.SmoothPoints(few), 1931);
    PointTable zero = few;
    // The eleventh point satisfies the count, so it is its y of 0 that makes the smoothing refuse
    // the table.
    zero.Append(CMMPoint(11, 0));
    EXPECT_EQ(smooth.SmoothPoints(zero), 1930);
    // A refused table keeps its points as they were.
    EXPECT_EQ(zero[0].x, 1.0);
    PointTable curve;
    // x is i squared, pushed up by 0.5 for odd i and down by 0.5 for even i: 1.5, 3.5, 9.5, 15.5
    // and so on. The smoothing has to move x and leave y alone, so y is compared exactly and x
    // only within 3.
    for (int i = 1; i <= 16; ++i)
        curve.Append(CMMPoint(i * i + (i % 2 ? 0.5 : -0.5), double(i)));
    ASSERT_EQ(smooth.SmoothPoints(curve), 0);
    for (uint16_t i = 0; i < curve.GetCount(); ++i) {
        EXPECT_EQ(curve[i].y, double(i + 1));
        EXPECT_NEAR(curve[i].x, double((i + 1) * (i + 1)), 3.0);
    }
}

// Follows the data both ways: from the sample into the CAD's own tables, then the exclusion mask
// from the CAD back into the sample's stored isotherm.
TEST_F(ReportData, FillFromTheCollectedDataAndWriteTheMaskBack)
{
    auto sample = Sample("fill.smp");
    for (int i = 0; i < 4; ++i)
        sample->GetData()->AddFirstIsothermPoint(10.0 * (i + 1), 0.1 * (i + 1), int16_t(60 * i), 0, 0);
    sample->GetData()->SetAnalysisTemperature(35.0);
    CAD cad(sample.get());
    ASSERT_EQ(sample->GetData()->FillCAD(cad), CAD::Ok);
    EXPECT_EQ(cad.GetFileSpec().GetFullPath(), sample->GetFileSpec().GetFullPath());
    // The sample keeps the temperature in degrees Celsius: 35 + 273.15 = 308.15 K.
    EXPECT_DOUBLE_EQ(cad.GetTemperatureK(), 308.15);
    EXPECT_EQ(cad.GetTable(CAD::FirstTable).GetCount(), 4);
    // There is no repeat isotherm, so each of the four points forms a pair of its own. FillCAD has
    // already done the pairing; the test does not call PairPoints.
    EXPECT_EQ(cad.GetPointPairs().size(), 4u);
    // The mask has one entry per row, and the call changes the sample's data as well as the CAD.
    // The checks below read the stored table for that reason.
    cad.SetPointMask(FitKind, {0, 1, 0, 1});
    const CChemStatPressureTable& stored = sample->GetData()->GetFirstIsotherm();
    EXPECT_FALSE(stored.GetAt(0).HasReport(0));
    EXPECT_TRUE(stored.GetAt(1).HasReport(0));
    EXPECT_TRUE(stored.GetAt(3).HasReport(0));
    // The stored rows name the report by its kind.
    EXPECT_EQ(stored.GetAt(1).GetReportIds(), std::vector<uint16_t>{FitKind});
}

// ---- report type base --------------------------------------------------------------

using ReportTypeBase = ReportFiles;

// All data sets are used only when the type is interactive and overlays are switched on. Otherwise
// just the first one counts, and an empty list gives 0 in every case.
TEST_F(ReportTypeBase, OverlayCountFollowsTheInteractiveRule)
{
    CADList five;
    for (int i = 0; i < 5; ++i)
        five.Append(new CAD);
    CADList one;
    one.Append(new CAD);
    const CADList none;
    CChemStatOptionsReport type(nullptr);
    struct Case {
        bool interactive;
        bool showOverlays;
        // The expected counts for a list of five, of one and of no data sets.
        uint16_t five, one, none;
    };
    for (const Case& c : {Case{false, true, 1, 1, 0}, Case{false, false, 1, 1, 0}, Case{true, true, 5, 1, 0},
                          Case{true, false, 1, 1, 0}}) {
        type.SetInteractive(c.interactive);
        type.SetShowOverlays(c.showOverlays);
        EXPECT_EQ(type.GetOverlayCount(five), c.five) << c.interactive << c.showOverlays;
        EXPECT_EQ(type.GetOverlayCount(one), c.one);
        EXPECT_EQ(type.GetOverlayCount(none), c.none);
    }
    CChemiManuIsothermReport overlays(nullptr);
    // The manual isotherm report takes every data set without either switch being set.
    EXPECT_EQ(overlays.GetOverlayCount(five), 5);
}

TEST_F(ReportTypeBase, RangesAndSubReportNames)
{
    // The ends may come in either order, and both belong to the range.
    const CChemStatPressureRange reversed(5, 2);
    for (double x : {2.0, 3.0, 5.0})
        EXPECT_TRUE(reversed.Contains(x)) << x;
    EXPECT_FALSE(reversed.Contains(5.5));
    // A range stored with a relative kind keeps it until it is set again.
    CChemStatPressureRange range;
    // The record is a version byte, the two ends and the kind. Reading keeps the stored kind 1,
    // while SetRange puts it back to 0.
    ASSERT_TRUE(ReadBytes(range, Record().U8(2).F64(1).F64(9).I16(1).bytes));
    EXPECT_EQ(range.GetKind(), 1);
    range.SetRange(2, 8);
    EXPECT_EQ(range.GetKind(), 0);

    CChemStatOptionsReport options(nullptr);
    EXPECT_EQ(options.GetSubReportName(0).Text(), CStr(3039).Text());
    // The first sub-report has the plain title; later ones get their number counted from 1, so
    // index 2 reads " - 3".
    EXPECT_EQ(options.GetSubReportName(2).Text(), CStr(3039).Text() + u" - 3");
}

// The dialog edits the ranges and the exclusion bits in place, so a cancel has to undo the ranges
// and must not write the bits to the sample. The same runner is used for a cancelled and an
// accepted run.
TEST_F(ReportTypeBase, CancelledPressuresDialogRestoresBothRanges)
{
    auto sample = Sample("ranges.smp");
    // Two points are needed at least, because the runner marks row 1 of the first table.
    sample->GetData()->AddFirstIsothermPoint(10, 1, 0, 0, 0);
    sample->GetData()->AddFirstIsothermPoint(20, 2, 0, 0, 0);
    auto* type = dynamic_cast<CChemStatReportType*>(sample->GetReportOptions()->GetReportList().FindById(FitKind));
    ASSERT_NE(type, nullptr);
    type->GetFirstRange().SetRange(1, 900);
    type->GetSecondRange().SetRange(5, 50);
    // The runner reads this variable by reference, so changing it between the calls switches from
    // cancel to accept. Returning true means cancelled.
    bool cancel = true;
    CChemStatReportPressuresDialog::SetRunner([&](CChemStatReportPressuresDialog::Request& r) {
        EXPECT_EQ(r.kindCode, FitKind);
        EXPECT_NE(r.cad, nullptr);
        r.first->SetRange(100, 200);
        r.second->SetRange(110, 120);
        r.cad->GetTable(CAD::FirstTable).RowAt(1)->SetReport(0, true);
        return cancel;
    });
    EXPECT_FALSE(type->RunPressuresDialog(true, &type->GetFirstRange(), &type->GetSecondRange()));
    EXPECT_EQ(type->GetFirstRange().GetFrom(), 1.0);
    EXPECT_EQ(type->GetFirstRange().GetTo(), 900.0);
    EXPECT_EQ(type->GetSecondRange().GetFrom(), 5.0);
    EXPECT_EQ(type->GetSecondRange().GetTo(), 50.0);
    // The snapshot used for restoring is gone after a cancel, and after an accepted run too, so an
    // old one cannot overwrite a later edit.
    EXPECT_FALSE(type->GetFirstRange().HasSnapshot());
    // The runner set the bit on the CAD it was given. After a cancel that change ends with the CAD
    // and never reaches the stored isotherm.
    EXPECT_FALSE(sample->GetData()->GetFirstIsotherm().GetAt(1).HasReport(0));
    cancel = false;
    EXPECT_TRUE(type->RunPressuresDialog(true, &type->GetFirstRange(), &type->GetSecondRange()));
    EXPECT_EQ(type->GetSecondRange().GetTo(), 120.0);
    EXPECT_TRUE(sample->GetData()->GetFirstIsotherm().GetAt(1).HasReport(0));
    EXPECT_FALSE(type->GetSecondRange().HasSnapshot());
    // Not editable: no dialog at all.
    EXPECT_FALSE(type->RunPressuresDialog(false, &type->GetFirstRange(), nullptr));
    // The runner outlives this test unless it is removed, and it refers to the local variable
    // cancel.
    CChemStatReportPressuresDialog::SetRunner(nullptr);
}

// ---- plot options and isotherm report ----------------------------------------------

TEST(PlotOptions, StreamLayoutAndLegacyFlags)
{
    // This test has no fixture, so it sets up the resource texts itself.
    chemitest::UseResourceTexts();
    CPlotOptions<DPressureAbs, DVolumeAds> plot;
    const std::string expected = Record()
                                     .U8(1)
                                     .I16(0)
                                     .I16(1)
                                     .I16(1)
                                     .I16(1)
                                     .I16(1)
                                     .F64(DPressureAbs().GetFormatter()->GetMaxValue())
                                     .F64(DPressureAbs().GetFormatter()->GetMinValue())
                                     .F64(DVolumeAds().GetFormatter()->GetMaxValue())
                                     .F64(DVolumeAds().GetFormatter()->GetMinValue())
                                     .bytes;
    EXPECT_EQ(Hex(Bytes(plot)), Hex(expected));
    // 1 + 5 * 2 + 4 * 8 = 43 bytes.
    EXPECT_EQ(plot.GetStreamSize(), 43u);

    CPlotOptions<DPressureAbs, DVolumeAds> changed;
    changed.m_xMin = 3;
    changed.m_xMax = 30;
    changed.m_yMax = 7;
    changed.m_autoY = 0;
    changed.m_showOverlays = 1;
    CPlotOptions<DPressureAbs, DVolumeAds> back;
    ASSERT_TRUE(ReadBytes(back, Bytes(changed)));
    EXPECT_EQ(Bytes(back), Bytes(changed));

    CPlotData legacy;
    // The switches alternate, so two neighbours exchanged in the conversion would fail a check.
    // Their order is the two display switches, automatic x, automatic y, overlays.
    legacy.m_switches = {1, 0, 1, 0, 1};
    // In the older form each point holds one end of both axes: index 0 has the minimum of x and y,
    // index 1 the maximum.
    legacy.m_range[0] = CMMPoint(2, 3);
    legacy.m_range[1] = CMMPoint(20, 30);
    const CPlotOptions<DPressureAbs, DVolumeAds> converted(legacy);
    EXPECT_EQ(converted.m_display0, 1);
    EXPECT_EQ(converted.m_display1, 0);
    EXPECT_EQ(converted.m_autoX, 1);
    EXPECT_EQ(converted.m_autoY, 0);
    EXPECT_EQ(converted.m_showOverlays, 1);
    EXPECT_EQ(converted.m_xMin, 2.0);
    EXPECT_EQ(converted.m_yMin, 3.0);
    EXPECT_EQ(converted.m_xMax, 20.0);
    EXPECT_EQ(converted.m_yMax, 30.0);
}

using IsothermReport = ReportFiles;

// An older record holds the older plot data followed by five two-byte settings. It can be read,
// but writing uses the current layout with version 2.
TEST_F(IsothermReport, VersionOneSubsetIsWrittenBackAsVersionTwo)
{
    CPlotData legacy;
    legacy.m_switches = {0, 1, 0, 1, 1};
    legacy.m_range[1] = CMMPoint(200, 5);
    const std::string old = Record().U8(1).Raw(Bytes(legacy)).I16(0).I16(1).I16(0).I16(1).I16(0).bytes;
    CChemiIsothermReport report(nullptr);
    ASSERT_TRUE(ReadBytes(report, old));
    EXPECT_EQ(report.m_xMode, 0);
    EXPECT_EQ(report.m_graph, 0);
    EXPECT_EQ(report.m_showRepeat, 0);
    EXPECT_EQ(report.m_plot.m_xMax, 200.0);
    EXPECT_EQ(report.m_plot.m_showOverlays, 1);
    const std::string written = Bytes(report);
    ASSERT_EQ(written.size(), 54u);
    EXPECT_EQ(uint8_t(written[0]), 2);
    // A record cut short falls back to the defaults.
    CChemiIsothermReport cut(nullptr);
    // The record cut here has m_graph 0 and the default is 1, so the check below tells a full
    // return to the defaults from a record read halfway.
    EXPECT_FALSE(ReadBytes(cut, written.substr(0, 50)));
    EXPECT_EQ(cut.m_graph, 1);
}

// With no usable repeat isotherm the table shrinks to three columns, and the graph has one curve
// without a twin.
TEST_F(IsothermReport, RepeatOfZerosGivesThreeColumnsAndNoRepeatCurve)
{
    auto sample = Sample("zeros.smp");
    CADList list;
    auto* cad = new CAD(sample.get());
    list.Append(cad);
    Fill(cad->GetTable(CAD::FirstTable), {{10, 1}, {20, 2}});
    // 3725 = 62 * 60 + 5, which the time column has to show as 62:05; the minutes are not turned
    // into hours.
    cad->GetTable(CAD::FirstTable).RowAt(1)->m_kind = 3725;
    Fill(cad->GetTable(CAD::RepeatTable), {{10, 0}, {20, 0}});
    // The pairs point into the rows of both tables, so the pairing has to follow the last change
    // to the number of rows.
    cad->PairPoints();
    CChemiIsothermReport report(nullptr);
    // InitReport comes first: it examines the data sets, and the number and meaning of the
    // sub-reports depend on the outcome. Here it finds no errors, so index 0 is the table and
    // index 1 the graph.
    ASSERT_TRUE(report.InitReport(list));
    EXPECT_EQ(report.GetReportCount(), 2);
    CReportModel model;
    CReportTypeData* data = model.AddReport(CStr(u"isotherm"));
    report.GenerateSubReport(0, sample.get(), *data, list, model, nullptr);
    report.GenerateSubReport(1, sample.get(), *data, list, model, nullptr);
    const auto tables = ItemsOf<CReportTableData>(*data);
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0]->GetColumnCount(), 3);
    EXPECT_EQ(tables[0]->GetColumnInfo(2)->column->GetTexts().at(1).Text(), u"62:05");
    const auto graphs = ItemsOf<CReportGraphData>(*data);
    ASSERT_EQ(graphs.size(), 1u);
    ASSERT_EQ(graphs[0]->GetCurves().size(), 1u);
    EXPECT_EQ(graphs[0]->GetCurves()[0]->GetTwin(), nullptr);
}

// Without a measured free space the table's headings are marked "*", and
// a note under the table says what the mark means; with one, neither.
TEST_F(IsothermReport, StarredHeadingsHaveTheirNote)
{
    for (bool measured : {false, true}) {
        SCOPED_TRACE(measured ? "measured" : "not measured");
        auto sample = Sample(measured ? "measured.smp" : "entered.smp");
        CADList list;
        auto* cad = new CAD(sample.get());
        list.Append(cad);
        ASSERT_NE(sample->GetData(), nullptr);
        // A CAD whose environment is never set counts as having a measured free space; that is why
        // the measured case needs no call.
        if (!measured)
            cad->SetEnvironment(nullptr, *sample->GetData()); // a new sample's free space is not measured
        Fill(cad->GetTable(CAD::FirstTable), {{10, 1}, {20, 2}});
        cad->PairPoints();
        ASSERT_EQ(cad->HasFreeSpaceState(), measured);
        CChemiIsothermReport report(nullptr);
        ASSERT_TRUE(report.InitReport(list));
        CReportModel model;
        CReportTypeData* data = model.AddReport(CStr(u"isotherm"));
        report.GenerateSubReport(0, sample.get(), *data, list, model, nullptr);
        const auto tables = ItemsOf<CReportTableData>(*data);
        ASSERT_EQ(tables.size(), 1u);
        bool starred = false;
        for (int c = 0; c < tables[0]->GetColumnCount(); ++c)
            starred = starred || tables[0]->GetColumnInfo(c)->heading.Text().find(u'*') != std::u16string::npos;
        EXPECT_EQ(starred, !measured);
        bool note = false;
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the text begins with "* ". A star inside some other text does not count as the
        // note.
        for (const CReportTextData* text : ItemsOf<CReportTextData>(*data))
            note = note || text->GetText().Text().rfind(u"* ", 0) == 0;
        EXPECT_EQ(note, starred);
    }
}

// A sample without points makes InitReport fail, yet the report still offers its messages as
// sub-report 0, ahead of the table and the graph.
TEST_F(IsothermReport, SampleWithoutPointsOffersOnlyItsMessages)
{
    auto sample = Sample("empty.smp");
    CADList list;
    list.Append(new CAD(sample.get()));
    CChemiIsothermReport report(nullptr);
    EXPECT_FALSE(report.InitReport(list));
    // One for the messages, one for the table and one for the graph. With the last two switched
    // off only the messages remain.
    EXPECT_EQ(report.GetReportCount(), 3);
    EXPECT_EQ(report.GetSubReportName(0).Text(), CStr(13223).Text());
    report.m_table = report.m_graph = 0;
    EXPECT_EQ(report.GetReportCount(), 1);
    EXPECT_FALSE(report.UsesOverlays());
    const CADList none;
    EXPECT_FALSE(report.InitReport(none));
    ASSERT_FALSE(report.GetErrors().empty());
    // An empty list is a caller's error and gets its own text. It is the first entry even though
    // this object has already failed once with the empty sample.
    EXPECT_EQ(report.GetErrors()[0].Text(), CStr(u"1001-  INTERNAL ERROR: No sample data items passed to class ").Text() +
                                                CStr(13197).Text());
}

// Covers two outputs that do not need InitReport: the printed settings and the graph shown in the
// interactive editors.
TEST_F(IsothermReport, OptionsTableAndTheGraphsOfTheInteractiveEditors)
{
    CChemiIsothermReport report(nullptr);
    report.m_xMode = 0;
    report.m_showRepeat = 0;
    CReportModel model;
    CReportTypeData* data = model.AddReport(CStr(u"settings"));
    report.AddToReport(data, &model, nullptr, 0);
    const auto tables = chemitest::TablesOf(*data);
    ASSERT_EQ(tables.size(), 2u); // the options, then the plot options under their title
    ASSERT_EQ(tables[0].rows.size(), 5u);
    EXPECT_EQ(tables[0].rows[2].value, CStr(1913).Text());
    EXPECT_EQ(tables[0].rows[4].value, CStr(1481).Text());
    EXPECT_EQ(tables[1].title, CStr(13224).Text());

    auto sample = Sample("testing.smp");
    CADList list;
    for (int i = 0; i < 2; ++i) {
        // No pairing is done here, because this graph is built from the tables themselves.
        auto* cad = new CAD(sample.get());
        Fill(cad->GetTable(CAD::FirstTable), {{0, 0}, {10, 1}, {20, 2}});
        Fill(cad->GetTable(CAD::RepeatTable), {{12, 0.5}});
        list.Append(cad);
    }
    CReportGraphData* graph = data->AddGraphItem();
    report.BuildTestingGraph(model, *graph, list, true);
    // Two data sets with a first and a repeat curve each give four curves, ordered by data set.
    // The repeat curves are present although m_showRepeat is 0.
    ASSERT_EQ(graph->GetCurves().size(), 4u);
    // Points at pressure 0 are left out.
    EXPECT_EQ(graph->GetCurves()[0]->GetBinding(0).column->GetCount(), 2);
    EXPECT_EQ(graph->GetCurves()[1]->GetBinding(0).column->GetCount(), 1);
    // Index 2 is the first isotherm of the second data set, so this checks how an overlay is
    // drawn.
    EXPECT_EQ(graph->GetCurves()[2]->m_drawType, 1);
    CReportGraphData* alone = data->AddGraphItem();
    report.BuildTestingGraph(model, *alone, list, false);
    // Without overlays only the two curves of the first data set are left.
    EXPECT_EQ(alone->GetCurves().size(), 2u);
}

// ---- options and manual isotherm reports -------------------------------------------

using OptionsReport = ReportFiles;

// The options report prints settings and needs no points, so a failed InitReport records an error
// but does not stop the sub-report from being made.
TEST_F(OptionsReport, EmptyListFailsYetTheSettingsArePrinted)
{
    auto sample = Sample("options.smp");
    CChemStatOptionsReport report(nullptr);
    const CADList none;
    EXPECT_FALSE(report.InitReport(none));
    ASSERT_EQ(report.GetErrors().size(), 1u);
    EXPECT_EQ(report.GetErrors()[0].Text(),
              u"1001-  INTERNAL ERROR: No sample data items passed to class OptionsReportType");
    CReportModel model;
    CReportTypeData* data = model.AddReport(CStr(u"options"));
    EXPECT_NE(report.GenerateSubReport(0, sample.get(), *data, none, model, nullptr), nullptr);
    const auto texts = ItemsOf<CReportTextData>(*data);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0]->GetText().Text(), CStr(3039).Text());
}

// Reading goes over the older contents, checks that they are complete and keeps none of them:
// whatever was read, or failed to read, the report writes a single version byte.
TEST_F(OptionsReport, OldRecordsAreReadAndTheirBlocksChecked)
{
    std::ostringstream plot(std::ios::binary);
    CStr(u"a").Write(plot);
    CStr(u"b").Write(plot);
    // The part shared by the older versions: two strings, a four-byte number and two two-byte
    // numbers.
    const std::string legacyPlot = Record().Raw(plot.str()).U32(7).I16(1).I16(2).bytes;
    // Versions 0 and 1 end with a block that gives its length in two bytes. A length beyond the
    // remaining bytes, such as 60000 with 3 left, has to make the read fail.
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
    };
    const Case cases[] = {
        {"version 1 with a block", Record().U8(1).Raw(legacyPlot).U16(3).Raw("xyz").bytes, true},
        {"version 2", Record().U8(2).Raw(legacyPlot).bytes, true},
        {"version 3", Record().U8(3).bytes, true},
        {"block longer than the record", Record().U8(1).Raw(legacyPlot).U16(60000).Raw("xyz").bytes, false},
        {"block cut short", Record().U8(0).Raw(legacyPlot).U16(4).Raw("xy").bytes, false},
    };
    for (const Case& c : cases) {
        CChemStatOptionsReport report(nullptr);
        EXPECT_EQ(ReadBytes(report, c.bytes), c.ok) << c.what;
        EXPECT_EQ(Hex(Bytes(report)), "03") << c.what;
    }
}

using ManualIsotherm = ReportFiles;

TEST_F(ManualIsotherm, OutlinesFollowTheInstrumentType)
{
    ASSERT_TRUE(CChemiManuIsothermReport::IsChemi7310());
    CChemiManuIsothermReport report(nullptr);
    report.SetupGraphs(DManualFreespace(10));
    const auto& chemi = report.GetGraph(1);
    ASSERT_EQ(chemi.count, 1);
    EXPECT_DOUBLE_EQ(chemi.outlines[0].points[0].y, -0.05);
    EXPECT_DOUBLE_EQ(chemi.outlines[0].points[2].y, 0.05);
    EXPECT_EQ(chemi.outlines[0].count, 5);
    EXPECT_DOUBLE_EQ(chemi.yMin, -0.07);
    EXPECT_DOUBLE_EQ(chemi.yMax, 0.07);
    EXPECT_FALSE(chemi.subtitle.IsEmpty());
    // Set up again: the outlines start afresh.
    report.SetupGraphs(DManualFreespace(10));
    EXPECT_EQ(report.GetGraph(1).count, 1);

    // The instrument type is asked from the current file subsystem, so taking it away switches to
    // the other set of limits. A new report is set up after the switch to pick them up.
    CFileSubsystem::Set(nullptr);
    ASSERT_FALSE(CChemiManuIsothermReport::IsChemi7310());
    CChemiManuIsothermReport other(nullptr);
    other.SetupGraphs(DManualFreespace(10));
    EXPECT_DOUBLE_EQ(other.GetGraph(1).outlines[0].points[0].y, -0.0215);
    EXPECT_DOUBLE_EQ(other.GetGraph(1).yMax, 0.0301);
    EXPECT_DOUBLE_EQ(other.GetGraph(2).yMax, 1.4 * 0.013);
    // The subsystem is shared by the whole program, so the fixture's own one is put back for the
    // code that runs after this.
    CFileSubsystem::Set(files.get());
}

// A graph has room for eight outlines. A ninth is refused with false and the count stays at 8, so
// callers can rely on count never passing the array.
TEST_F(ManualIsotherm, NinthOutlineIsRefused)
{
    CChemiManuIsothermReport::SManuGraph graph;
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(graph.AddCurve(0, 0, 1, 1, DBL_MAX, 0, 0, 0, 0, 0)) << i;
    EXPECT_EQ(graph.outlines[7].count, 2);
    EXPECT_EQ(graph.outlines[7].color, CChemiManuIsothermReport::Blue);
    EXPECT_FALSE(graph.AddCurve(0, 0, 1, 1, 2, 2, 3, 3, 4, 4));
    EXPECT_EQ(graph.count, 8);
}

// One data set with points is enough for InitReport to succeed. The empty one is marked as failed,
// gets a message and is skipped in the graph.
TEST_F(ManualIsotherm, SubReportsAndRecord)
{
    auto sample = Sample("manual.smp");
    CADList list;
    auto* first = new CAD(sample.get());
    Fill(first->GetTable(CAD::FirstTable), {{100, 0.01}, {200, 0.02}});
    list.Append(first);
    list.Append(new CAD(sample.get()));
    CChemiManuIsothermReport report(nullptr);
    ASSERT_TRUE(report.InitReport(list));
    EXPECT_TRUE(report.HasErrorReport());
    EXPECT_TRUE(report.DatasetFailed(1));
    // Under "7310Chemi" only graph 1 is offered.
    EXPECT_EQ(report.GetReportCount(), 2);
    EXPECT_EQ(report.GetSubReportName(0).Text(), CStr(6494).Text());
    EXPECT_EQ(report.GetSubReportName(1).Text(), CStr(13444).Text());
    CReportModel model;
    CReportTypeData* data = model.AddReport(CStr(u"manual"));
    auto* graph = dynamic_cast<CReportGraphData*>(report.GenerateSubReport(1, sample.get(), *data, list, model, nullptr));
    ASSERT_NE(graph, nullptr);
    // The sample's curve and the outline; the overlay without points is left out.
    ASSERT_EQ(graph->GetCurves().size(), 2u);
    EXPECT_EQ(graph->GetCurves()[1]->GetTitle().Text(), CStr(6493).Text());

    report.m_showGraph1 = 0;
    report.m_plotAllDatasets = 0;
    report.m_reserved = 12.5;
    CChemiManuIsothermReport back(nullptr);
    ASSERT_TRUE(ReadBytes(back, Bytes(report)));
    EXPECT_EQ(Bytes(back).size(), 15u);
    EXPECT_EQ(back.m_showGraph1, 0);
    EXPECT_EQ(back.m_reserved, 12.5);
    // The read fails on an object that already held m_showGraph1 = 0. Finding 1 afterwards shows
    // that a failed read restores the defaults and does not keep the earlier values.
    EXPECT_FALSE(ReadBytes(back, Bytes(report).substr(0, 12)));
    EXPECT_EQ(back.m_showGraph1, 1);
}

// ---- report generation -------------------------------------------------------------

using ReportGeneration = ReportFiles;

// Overlays are named relative to the sample's folder and may sit in any slot. The gaps count for
// nothing, a file that cannot be found gives one message, and the others are still loaded.
TEST_F(ReportGeneration, OverlaySlotsAndRelativeNames)
{
    {
        // The overlay is written out and released before the generator looks for it, so the
        // generator has to load it from the file.
        auto overlay = Sample("ov.smp");
        overlay->GetData()->AddFirstIsothermPoint(10, 1, 0, 0, 0);
        ASSERT_TRUE(overlay->WriteTo(CFileSpec()));
    }
    auto sample = Sample("main.smp");
    sample->GetData()->AddFirstIsothermPoint(20, 2, 0, 0, 0);
    OverlayList& overlays = sample->GetReportOptions()->GetOverlayList();
    overlays.SetFileName(7, CStr(u"ov.smp"));
    overlays.SetFileName(9, CStr(u"missing.smp"));
    CChemStatReportGen generator(sample.get(), nullptr);
    // The sample itself is always entry 0 and the overlays follow without gaps, so the overlay of
    // slot 7 becomes entry 1.
    ASSERT_EQ(generator.GetCount(), 2);
    EXPECT_EQ(generator.GetAt(1)->GetFileSpec().GetName().Text(), u"ov");
    EXPECT_EQ(generator.GetAt(1)->GetTable(CAD::FirstTable).GetAt(0).m_values[0], 10.0);
    ASSERT_EQ(generator.GetMessages().size(), 1u);
    EXPECT_NE(generator.GetMessages()[0].Text().find(u"missing.smp"), std::u16string::npos);
}

// Each sub-report becomes a report with its own title and header. The isotherm gives two, the
// table and the graph, and the options give one, so two selected types make three reports.
TEST_F(ReportGeneration, SelectedTypesBecomeHeadedReports)
{
    auto sample = Sample("gen.smp");
    for (int i = 0; i < 3; ++i)
        sample->GetData()->AddFirstIsothermPoint(10.0 * (i + 1), 0.5 * (i + 1), int16_t(60 * i), 0, 0);
    CChemStatReportOptions& options = *sample->GetReportOptions();
    // A new sample may have types selected already, and these would add reports to the expected
    // list.
    options.ClearSelection();
    options.SelectReport(CChemiIsothermReport::KindCode);
    options.SelectReport(CChemStatOptionsReport::KindCode);
    auto* isotherm = dynamic_cast<CChemiIsothermReport*>(options.GetReportList().FindById(CChemiIsothermReport::KindCode));
    ASSERT_NE(isotherm, nullptr);
    CReportModel model;
    sample->GenerateReports(model);
    std::vector<std::u16string> titles;
    for (int i = 0; i < model.GetReportCount(); ++i) {
        titles.push_back(model.GetReport(i)->GetTitle().Text());
        EXPECT_NE(model.GetReport(i)->GetHeader(), nullptr);
    }
    EXPECT_EQ(titles, (std::vector<std::u16string>{CStr(13203).Text(), CStr(13211).Text(), CStr(3039).Text()}));

    // Options that select no sub-report are named in the message report.
    isotherm->m_table = isotherm->m_graph = 0;
    CReportModel second;
    sample->GenerateReports(second);
    ASSERT_GE(second.GetReportCount(), 1);
    // The message report is placed before the others, so the reader meets it first.
    EXPECT_EQ(second.GetReport(0)->GetTitle().Text(), CStr(8118).Text());
    const CDataSetColumn* messages = second.FindColumn(CChemStatReportGen::MessageColumn);
    ASSERT_NE(messages, nullptr);
    ASSERT_EQ(messages->GetTexts().size(), 1u);
    EXPECT_NE(messages->GetTexts()[0].Text().find(CStr(13198).Text()), std::u16string::npos);
}

// Looks for the header texts without regard to their position, so the columns can be rearranged
// without breaking the test.
TEST_F(ReportGeneration, HeaderCarriesTheSampleAndTheAnalysis)
{
    auto sample = Sample("header.smp");
    sample->GetData()->AddFirstIsothermPoint(20, 2, 0, 0, 0);
    // The setter returns a reference to the stored switch. With 0 the header has to show the text
    // 1481, which is checked at the end.
    sample->GetReportOptions()->UseFillerRod() = 0;
    sample->GetReportOptions()->ClearSelection();
    sample->GetReportOptions()->SelectReport(CChemStatOptionsReport::KindCode);
    CReportModel model;
    sample->GenerateReports(model);
    ASSERT_EQ(model.GetReportCount(), 1);
    auto* header = dynamic_cast<CReportHeaderData*>(model.GetReport(0)->GetHeader());
    ASSERT_NE(header, nullptr);
    std::vector<std::u16string> texts;
    for (const auto& column : header->GetHeaderColumns())
        for (const CStr& text : column->GetTexts())
            texts.push_back(text.Text());
    auto has = [&](const std::u16string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    for (int label : {6864, 13330, 6866, 13331, 6870, 6876, 6872, 6877, 13340})
        EXPECT_TRUE(has(CStr(label).Text())) << CStr(label).ToUtf8();
    EXPECT_TRUE(has(CStr(1481).Text())); // no thermal transpiration correction
    EXPECT_FALSE(has(CStr(13335).Text())); // no second free space
}

// Four points are too few to smooth, so the failure code 1931 becomes a message, while the
// selected options report is still made after it.
TEST_F(ReportGeneration, SampleWhoseSmoothingFailedIsReportedAfterTheMessage)
{
    auto sample = Sample("smooth.smp");
    for (int i = 0; i < 4; ++i)
        sample->GetData()->AddFirstIsothermPoint(10.0 * (i + 1), 0.5 * (i + 1), 0, 0, 0);
    CChemStatReportOptions& options = *sample->GetReportOptions();
    // Turns the smoothing on; without it the four points would be used as they are and there would
    // be no message.
    options.ReductionFlag() = 1;
    options.ClearSelection();
    options.SelectReport(CChemStatOptionsReport::KindCode);
    CReportModel model;
    sample->GenerateReports(model);
    ASSERT_EQ(model.GetReportCount(), 2);
    EXPECT_EQ(model.GetReport(0)->GetTitle().Text(), CStr(8118).Text());
    const CDataSetColumn* messages = model.FindColumn(CChemStatReportGen::MessageColumn);
    ASSERT_NE(messages, nullptr);
    ASSERT_EQ(messages->GetTexts().size(), 1u);
    // The code returned by the smoothing is used as the number of the text, and a line break is
    // added to each message.
    EXPECT_EQ(messages->GetTexts()[0].Text(), CStr(1931).Text() + u"\n");
    EXPECT_EQ(model.GetReport(1)->GetTitle().Text(), CStr(3039).Text());
}

// The opener receives a shared pointer to the data sets, so an editor can keep the list after
// OpenReportEditor has returned.
TEST_F(ReportGeneration, InteractiveEntryHandsTheSharedListToTheIsothermEditor)
{
    auto sample = Sample("interactive.smp");
    sample->GetData()->AddFirstIsothermPoint(20, 2, 0, 0, 0);
    EXPECT_EQ(sample->GetReportItemCount(), 1);
    // 0 means that no editor was opened; otherwise the opener's own result is passed on.
    EXPECT_EQ(sample->OpenReportEditor(nullptr, 0), 0); // no editor registered
    std::shared_ptr<CADList> kept;
    CChemiIsothermReport::SetInteractiveEditorOpener(
        [&](CChemiIsothermReport&, void*, std::shared_ptr<CADList> list) {
            kept = std::move(list);
            return 1;
        });
    EXPECT_EQ(sample->OpenReportEditor(nullptr, 0), 1);
    // The opener stays registered beyond this test unless it is removed, and it refers to the
    // local variable kept.
    CChemiIsothermReport::SetInteractiveEditorOpener(nullptr);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->GetCount(), 1);
    EXPECT_EQ(kept->GetAt(0)->GetSample(), sample.get());
    EXPECT_EQ(sample->OpenReportEditor(nullptr, 1), 0); // past the editors
}

} // namespace chem_reports_test

namespace chem_reports_stress_test {

using chemitest::Bytes;
using chemitest::ReadBytes;

using ReportStress = chemitest::ReportFiles;

// Records of the three report types cut and garbled at random: a read
// either succeeds or leaves the defaults, and what is written back reads
// again to the same bytes.
TEST_F(ReportStress, DamagedRecordsNeverReadOutOfBounds)
{
    // A fixed seed gives the same records on every run, so the n printed with a failure leads back
    // to the same record.
    std::mt19937 random(54);
    CChemiIsothermReport isotherm(nullptr);
    CChemStatOptionsReport options(nullptr);
    CChemiManuIsothermReport manual(nullptr);
    const std::string isothermDefaults = Bytes(isotherm), manualDefaults = Bytes(manual);
    std::vector<std::string> seeds{isothermDefaults, Bytes(options), manualDefaults};
    // A version 1 isotherm record: the version byte, the older plot data and ten bytes for the
    // five settings.
    seeds.push_back(std::string("\x01", 1) + Bytes(CPlotData()) + std::string(10, '\x01'));
    // The length is given because the record contains zero bytes, which would otherwise end the
    // string. The literal is split because a hex escape takes in every hex digit after it, and the
    // letters a to e are hex digits.
    seeds.push_back(std::string("\x01\x00\x00\x00\x00\x05\x00" "abcde", 12));
    for (int n = 0; n < 20000; ++n) {
        std::string bytes = seeds[random() % seeds.size()];
        const int edits = int(random() % 4);
        // The check for an empty record also prevents a division by zero in the remainder below.
        for (int e = 0; e < edits && !bytes.empty(); ++e)
            bytes[random() % bytes.size()] = char(random());
        // The new length lies between 0 and the full length, so some records stay whole and some
        // become empty.
        bytes.resize(random() % (bytes.size() + 1));
        CDataContainer* targets[] = {&isotherm, &options, &manual};
        // The target does not depend on the seed chosen, so each type is also given records of the
        // other types. The targets are reused, and a failed read therefore has to clear what an
        // earlier successful one left behind.
        CDataContainer& target = *targets[n % 3];
        // The options report is not compared with its defaults, since it writes the same single
        // byte in any state.
        if (!ReadBytes(target, bytes)) {
            if (&target == &isotherm) {
                ASSERT_EQ(Bytes(isotherm), isothermDefaults) << n;
            }
            if (&target == &manual) {
                ASSERT_EQ(Bytes(manual), manualDefaults) << n;
            }
        }
        const std::string written = Bytes(target);
        ASSERT_TRUE(ReadBytes(target, written)) << n;
        // Comparing bytes and not fields matters here: a garbled number may be a NaN, which is not
        // equal to itself.
        ASSERT_EQ(Bytes(target), written) << n;
    }
}

// Random isotherms against the pairing's rules: every non-blank first row
// appears at most once, every non-blank repeat row exactly once when there
// is a repeat isotherm, pairs keep the order of both tables, and the
// difference has one row per first row.
TEST_F(ReportStress, PairingKeepsEveryPointOnceAndInOrder)
{
    std::mt19937 random(5402);
    for (int n = 0; n < 2000; ++n) {
        CAD cad;
        CChemStatPressureTable& first = cad.GetTable(CAD::FirstTable);
        CChemStatPressureTable& repeat = cad.GetTable(CAD::RepeatTable);
        first.RemoveAll();
        repeat.RemoveAll();
        const int firstCount = int(random() % 12), repeatCount = int(random() % 12);
        double p = 0;
        for (int i = 0; i < firstCount; ++i) {
            // The step may be 0, so equal pressures next to each other occur too.
            p += double(random() % 50);
            CPressureData row;
            // About one row in seven gets pressure 0 while p itself goes on rising, so such rows
            // appear in the middle of the table and not only at its start.
            row.m_values[3] = row.m_values[0] = random() % 7 == 0 ? 0 : p;
            row.m_values[4] = random() % 7 == 0 ? 0 : p / 10;
            first.Append(row);
        }
        p = 0;
        for (int i = 0; i < repeatCount; ++i) {
            p += double(random() % 50);
            CPressureData row;
            row.m_values[3] = row.m_values[0] = p;
            // Zero volumes also occur here. Together with the empty tables they bring about runs
            // without a repeat isotherm, which the last branch needs.
            row.m_values[4] = random() % 5 == 0 ? 0 : p / 20;
            repeat.Append(row);
        }
        cad.PairPoints();
        cad.ComputeDifference();
        std::vector<int> firstSeen(firstCount, 0), repeatSeen(repeatCount, 0);
        int lastFirst = -1, lastRepeat = -1;
        for (const CAD::PointPair& pair : cad.GetPointPairs()) {
            ASSERT_TRUE(pair.first || pair.repeat) << n;
            if (pair.first) {
                // A pair holds the address of a row in the table, so subtracting the address of
                // row 0 gives the row's index. This needs the rows to lie one after another in
                // memory and the table to be unchanged since the pairing.
                const int i = int(pair.first - first.RowAt(0));
                // Strictly greater, so this refuses a row that comes out of order and also one
                // that is used twice.
                ASSERT_GT(i, lastFirst) << n;
                lastFirst = i;
                ++firstSeen[size_t(i)];
                ASSERT_FALSE(pair.first->IsBlank()) << n;
            }
            if (pair.repeat) {
                const int j = int(pair.repeat - repeat.RowAt(0));
                ASSERT_GT(j, lastRepeat) << n;
                lastRepeat = j;
                ++repeatSeen[size_t(j)];
            }
        }
        for (int i = 0; i < firstCount; ++i)
            ASSERT_LE(firstSeen[size_t(i)], 1) << n;
        // With a repeat isotherm each repeat row that is not blank must appear exactly once.
        // Without one the same holds for the first rows, and there is no difference to compute.
        if (cad.HasRepeat()) {
            for (int j = 0; j < repeatCount; ++j)
                ASSERT_EQ(repeatSeen[size_t(j)], repeat.GetAt(uint16_t(j)).IsBlank() ? 0 : 1) << n << " " << j;
            ASSERT_EQ(cad.GetTable(CAD::DifferenceTable).GetCount(), first.GetCount()) << n;
        } else {
            ASSERT_EQ(cad.GetTable(CAD::DifferenceTable).GetCount(), 0) << n;
            for (int i = 0; i < firstCount; ++i)
                ASSERT_EQ(firstSeen[size_t(i)], first.GetAt(uint16_t(i)).IsBlank() ? 0 : 1) << n;
        }
    }
}

} // namespace chem_reports_stress_test
