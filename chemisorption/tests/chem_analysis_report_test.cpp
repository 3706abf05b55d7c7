// The difference and extrapolation reports: their stored options, the
// set-up pass over a sample and its overlays, the point sets handed to the
// uptake calculation and the results checked against hand computation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <optional>
#include <sstream>

#include "foundation/tests/EnglishNumbers.h"
#include "foundation/tests/GermanNumbers.h"
#include "platform/sheet/Biff8Workbook.h"
#include "reports/CSheetBuilder.h"
#include "chemisorption/reports/CAD.h"
#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/documents/Metal.h"
#include "chemisorption/tests/ChemiReportSupport.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CUnitsType.h"
#include "foundation/Format.h"
#include "adsorptives/ChemiQuantities.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"

namespace chem_analysis_report_test {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;
using chemitest::ReportFiles;

namespace {

// Values 0 and 3 both get the pressure and value 4 the quantity. The table tests further down read
// a point back through values 3 and 4.
CPressureData Row(double p, double q)
{
    CPressureData row;
    row.m_values[0] = p;
    row.m_values[3] = p;
    row.m_values[4] = q;
    return row;
}

// Replaces the rows and does not add to them, so a second call starts afresh and an empty list
// empties the table.
void Fill(CChemStatPressureTable& table, const std::vector<std::pair<double, double>>& rows)
{
    table.RemoveAll();
    for (const auto& [p, q] : rows)
        table.Append(Row(p, q));
}

// Reduces a point list to its pressures, which are enough to tell the points apart because each
// test table uses a pressure once.
std::vector<double> Pressures(const CChemUptakeResults::PointList& points)
{
    std::vector<double> out;
    for (const auto& point : points)
        out.push_back(point.first);
    return out;
}

// Every text of the value column of every table of a report, in order.
std::vector<std::u16string> TableTexts(const CReportTypeData& report) { return chemitest::AllTableTexts(report); }

// Looks for the text anywhere inside an entry, so a label or number is found even with a unit or
// error beside it. Neither the place nor the number of hits is checked.
bool Holds(const std::vector<std::u16string>& texts, const CStr& text)
{
    for (const auto& t : texts)
        if (t.find(text.Text()) != std::u16string::npos)
            return true;
    return false;
}

// The tolerance is a billionth of the expected value, 5e-10 for 0.5. For an expected 0 it would
// shrink to nothing, which is why the error of an exact line is checked with a fixed tolerance
// instead.
void ExpectRelative(double actual, double expected, const char* what)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-9) << what;
}

} // namespace

// The report list of the tests with the two analysis types after the others.
struct AnalysisReport : ReportFiles {
    void SetUp() override
    {
        ReportFiles::SetUp();
        CReportListBase* list = files->GetReportList(501);
        list->Add(new CChemStatDifferenceReportType(nullptr));
        list->Add(new CChemStatSinfeltReportType(nullptr));
    }
    // Platinum, 1 % of the sample, all reduced, two atoms per gas molecule.
    static Metal Platinum()
    {
        Metal platinum(CStr(u"Pt"));
        platinum.SetAtomicWeight(195.08);
        platinum.SetMetalAtoms(1);
        platinum.SetOxygenAtoms(0);
        platinum.SetPercentOfSample(1.0);
        platinum.SetPercentReduced(100);
        platinum.SetDensity(21.45);
        platinum.SetCrossSectionalArea(0.08);
        // This is the factor 2 that leads the hand-computed dispersion and area formulas.
        platinum.Stoichiometry().GetItem(0).SetFactor(2.0);
        return platinum;
    }
    // The results sub-report of an initialised report, generated into a new
    // report type of the model; nullptr where the report has none.
    static CReportTypeData* GenerateResults(CChemStatSinfeltReportType& report, CChemStatSample* sample,
                                            CADList& list, CReportModel& model)
    {
        CReportTypeData* data = model.AddReport(CStr(u"extrapolation"));
        int results = -1;
        // The place of the results depends on the report's flags and messages, so they are
        // searched for by the text in their name. The report has to be initialised first, or the
        // list of names does not fit the sample.
        for (int i = 0; i < report.GetReportCount(); ++i)
            if (report.GetSubReportName(i).Text().find(CStr(13410).Text()) != std::u16string::npos)
                results = i;
        if (results < 0)
            return nullptr;
        report.GenerateSubReport(results, sample, *data, list, model, nullptr);
        return data;
    }
};

TEST_F(AnalysisReport, OlderOptionStreamsGiveTheFactorAndRangesTheyHold)
{
    // Ten 16-bit words that follow the plot options in each version of the stream. Three of them
    // are 0, and the two members checked for 0 below must come from those places.
    const std::string words = Record().I16(1).I16(0).I16(1).I16(1).I16(0).I16(1).I16(1).I16(0).I16(1).I16(1).bytes;
    const std::string plot = Bytes(CPlotOptions<DPressureAbs, DVolumeAds>());
    const std::string legacyPlot = Bytes(CPlotData());
    const std::string window = Bytes(CChemStatPressureRange(10, 300));
    const std::string fit = Bytes(CChemStatPressureRange(50, 200));
    struct Case {
        std::string bytes;
        double factor;
        double windowTo, fitTo;
    };
    // The first byte is the version. Versions 1 and 2 hold the older plot record. Versions 2 to 5
    // hold a selector and two numbers: selector 2 takes the second, giving 2.5 or 3.5, and
    // selector 1 gives 1.0 whatever the numbers are. Version 4 adds the pressure window, version 5
    // the fit range, and version 6 keeps a single factor in place of the three fields. A range
    // that is not in the stream ends at 1000.
    const Case cases[] = {
        {Record().U8(1).Raw(legacyPlot).Raw(words).bytes, 1.0, 1000, 1000},
        {Record().U8(2).Raw(legacyPlot).Raw(words).U16(2).F64(7).F64(2.5).bytes, 2.5, 1000, 1000},
        {Record().U8(3).Raw(plot).Raw(words).U16(1).F64(7).F64(2.5).bytes, 1.0, 1000, 1000},
        {Record().U8(4).Raw(plot).Raw(words).U16(2).F64(7).F64(3.5).Raw(window).bytes, 3.5, 300, 1000},
        {Record().U8(5).Raw(plot).Raw(words).U16(2).F64(7).F64(3.5).Raw(window).Raw(fit).bytes, 3.5, 300, 200},
        {Record().U8(6).Raw(plot).Raw(words).F64(1.5).Raw(window).Raw(fit).bytes, 1.5, 300, 200},
    };
    for (const Case& c : cases) {
        CChemStatSinfeltReportType report(nullptr);
        // The 9 appears in no stream and in no expected result. A reader that left the factor
        // alone where version 1 holds none would be caught by it.
        report.m_geometryFactor = 9;
        ASSERT_TRUE(ReadBytes(report, c.bytes)) << int(c.bytes[0]);
        EXPECT_EQ(report.m_showResults, 0) << int(c.bytes[0]);
        EXPECT_EQ(report.m_plotRepeat, 0);
        EXPECT_EQ(report.m_geometryFactor, c.factor) << int(c.bytes[0]);
        EXPECT_EQ(report.GetPressureWindow().GetTo(), c.windowTo) << int(c.bytes[0]);
        EXPECT_EQ(report.GetFitRange().GetTo(), c.fitTo) << int(c.bytes[0]);
    }
    // Written back as version 6 of the stated size; cut short, it fails.
    CChemStatSinfeltReportType report(nullptr);
    // The last case is already in the current layout, so writing it back must give the same bytes,
    // and their number must agree with GetStreamSize.
    ASSERT_TRUE(ReadBytes(report, cases[5].bytes));
    const std::string written = Bytes(report);
    EXPECT_EQ(written, cases[5].bytes);
    EXPECT_EQ(written.size(), size_t(report.GetStreamSize()));
    // The cuts fall at 40 and 60 bytes and five bytes before the end. The last one damages just
    // the final value, and reading has to fail there as well.
    for (size_t cut : {size_t(40), size_t(60), written.size() - 5}) {
        CChemStatSinfeltReportType shorter(nullptr);
        EXPECT_FALSE(ReadBytes(shorter, written.substr(0, cut))) << cut;
    }
}

TEST_F(AnalysisReport, SubReportListFollowsTheFlags)
{
    CChemStatDifferenceReportType report(nullptr);
    report.m_showResults = report.m_showDataTable = report.m_showGraph = 0;
    CADList none;
    // Without a sample the report cannot be set up, but the failure leaves a message, and the list
    // then holds the messages alone at index 0.
    EXPECT_FALSE(report.InitReport(none));
    EXPECT_TRUE(report.HasMessages());
    EXPECT_EQ(report.GetReportCount(), 1);
    EXPECT_EQ(report.GetSubReportName(0).Text(), CStr(13405).Text() + u" " + CStr(13407).Text());
    // All four off: nothing, and a name past the list is the base and a blank.
    CADList list;
    auto* cad = new CAD;
    list.Append(cad);
    // Two usable points remove the cause for a message, so with all parts switched off the list
    // becomes empty.
    Fill(cad->GetTable(CAD::FirstTable), {{100, 2}, {200, 3}});
    ASSERT_TRUE(report.InitReport(list));
    EXPECT_FALSE(report.HasMessages());
    EXPECT_EQ(report.GetReportCount(), 0);
    EXPECT_EQ(report.GetSubReportName(0).Text(), CStr(13405).Text() + u" ");
    // Messages on, results off: index 1 is the data table.
    report.m_showDataTable = 1;
    // Emptying the table brings the messages back. They take index 0 and move the data table to
    // index 1, so an index kept from before InitReport may mean another part afterwards.
    Fill(cad->GetTable(CAD::FirstTable), {});
    ASSERT_TRUE(report.InitReport(list));
    ASSERT_TRUE(report.HasMessages());
    EXPECT_EQ(report.GetReportCount(), 2);
    EXPECT_EQ(report.GetSubReportName(1).Text(), CStr(13405).Text() + u" " + CStr(13408).Text());
}

TEST_F(AnalysisReport, MessagesOfEachType)
{
    CADList list;
    auto* cad = new CAD;
    list.Append(cad);
    // A single first point: the repeat and the difference give nothing.
    Fill(cad->GetTable(CAD::FirstTable), {{100, 2}});
    CChemStatDifferenceReportType difference(nullptr);
    CChemStatSinfeltReportType extrapolation(nullptr);
    ASSERT_TRUE(difference.InitReport(list));
    ASSERT_TRUE(extrapolation.InitReport(list));
    auto has = [](const CReport& r, int id) {
        // The errors are kept as finished texts, so they are compared with the text of the id and
        // not with a number.
        for (const CStr& e : r.GetErrors())
            if (e.Text() == CStr(id).Text())
                return true;
        return false;
    };
    // Each type notes the message about its own second set of points and not that of the other
    // type.
    EXPECT_TRUE(has(difference, 13384));
    EXPECT_FALSE(has(difference, 13383));
    EXPECT_TRUE(has(extrapolation, 13383));
    EXPECT_FALSE(has(extrapolation, 13384));
    // A noted error does not in itself count as a message: the difference report holds text 13384
    // here and still has no messages part.
    EXPECT_FALSE(difference.HasMessages());
    // No point in the fit range.
    extrapolation.GetFitRange().SetRange(500, 600);
    ASSERT_TRUE(extrapolation.InitReport(list));
    EXPECT_EQ(extrapolation.GetCalc(0).GetStatus(), 2);
    EXPECT_TRUE(extrapolation.HasMessages());
    EXPECT_TRUE(has(extrapolation, 13382));
}

TEST_F(AnalysisReport, PointSetsByWindowFitRangeAndExclusion)
{
    CAD cad;
    // The last pressure, 1200, lies above the default end of 1000 and has to drop out of every
    // set, while the other four stay.
    Fill(cad.GetTable(CAD::FirstTable), {{50, 1}, {150, 2}, {300, 3}, {600, 4}, {1200, 5}});
    Fill(cad.GetTable(CAD::RepeatTable), {{150, 1}, {300, 2}});
    CChemStatSinfeltReportType report(nullptr);
    // The bit belongs to this kind of report. Setting it on a row leaves that point out of the
    // extrapolation report, as the end of this test shows.
    const int bit = cad.GetReportBit(CChemStatSinfeltReportType::KindCode);
    CSinfeltInput defaults;
    report.BuildCalcInput(defaults, cad);
    EXPECT_EQ(Pressures(defaults.usable[0]), (std::vector<double>{50, 150, 300, 600}));
    EXPECT_EQ(Pressures(defaults.extrapolation[0]), Pressures(defaults.usable[0]));
    // With the default fit range every usable point takes part in the fit, so no point is kept
    // aside.
    EXPECT_TRUE(defaults.kept[0].empty());
    EXPECT_EQ(Pressures(defaults.extrapolation[1]), (std::vector<double>{150, 300}));
    std::vector<std::vector<double>> sets;
    // The range is given once the wrong way round and once in order, and both must give the same
    // sets. Of the usable points 150 and 300 lie within it and are fitted, while 50 and 600 are
    // kept outside the fit.
    for (auto [from, to] : {std::pair{500.0, 100.0}, std::pair{100.0, 500.0}}) {
        report.GetFitRange().SetRange(from, to);
        CSinfeltInput input;
        report.BuildCalcInput(input, cad);
        EXPECT_EQ(Pressures(input.extrapolation[0]), (std::vector<double>{150, 300}));
        EXPECT_EQ(Pressures(input.kept[0]), (std::vector<double>{50, 600}));
    }
    ASSERT_GE(bit, 0);
    {
        // Row 1 is the point at 150. Once marked it is gone from the usable points altogether,
        // unlike a point outside the fit range, which stays usable. The range 100 to 500 from the
        // loop still holds, so just 300 is left for the fit.
        cad.GetTable(CAD::FirstTable).RowAt(1)->SetReport(bit, true);
        CSinfeltInput input;
        report.BuildCalcInput(input, cad);
        EXPECT_EQ(Pressures(input.usable[0]), (std::vector<double>{50, 300, 600}));
        EXPECT_EQ(Pressures(input.extrapolation[0]), (std::vector<double>{300}));
    }
}

TEST_F(AnalysisReport, ExactLinesGiveTheHandComputedUptakesAndAreas)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    auto sample = Sample("line.smp");
    // The sample names no analysis gas: the stoichiometry's first entry holds.
    sample->GetInfo()->GetMetalTable().Append(Platinum());
    CADList list;
    auto* cad = new CAD(sample.get());
    list.Append(cad);
    // First: q = 0.5 − 0.0001 p; repeat: q = 0.2 − 0.0002 p.
    Fill(cad->GetTable(CAD::FirstTable), {{100, 0.49}, {200, 0.48}, {300, 0.47}, {400, 0.46}});
    Fill(cad->GetTable(CAD::RepeatTable), {{100, 0.18}, {200, 0.16}, {300, 0.14}, {400, 0.12}});
    CChemStatSinfeltReportType report(nullptr);
    // The factor shows up as "1.5 V/A" in the results below. The hand formula for
    // GetCrystalliteSize has no such factor, so that value must not depend on it.
    report.m_geometryFactor = 1.5;
    report.SetCollectErrors(true);
    ASSERT_TRUE(report.InitReport(list));
    const CSinfeltCalc& calc = report.GetCalc(0);
    ASSERT_EQ(calc.GetStatus(), 0);
    ExpectRelative(calc.GetUptake(0), 0.5, "first");
    ExpectRelative(calc.GetUptake(1), 0.2, "repeat");
    // Index 3 is the strong uptake, the first intercept less the repeat intercept: 0.5 − 0.2 =
    // 0.3.
    ExpectRelative(calc.GetUptake(3), 0.3, "strong");
    // Only rounding noise of the decimal points is left in the error.
    EXPECT_NEAR(calc.GetStrongError(), 0, 1e-6);
    EXPECT_FALSE(report.HasMessages());
    // One gram of platinum in 100 g of sample, 1 / 195.08 = 0.005126 mol.
    const double moles = 100 * 0.01 / 195.08;  // per 100 g
    // The leading 2 is the stoichiometry factor, one 100 brings the uptake to 100 g of sample and
    // the other makes it a percentage: 6000 / (0.005126 × 22414) is about 52.2 %.
    const double dispersion = 2 * 0.3 * 100 * 100 / (moles * 22414);
    // Counts the surface atoms and gives each 0.08 nm². The divisor is 22414 cm³ per mole times
    // the 1e18 nm² in a square metre, and the result is about 1.29 m² per gram of sample.
    const double perSample = 2 * 0.3 * 0.08 * 6.02214129e23 / 2.2414e22;
    // One percent of the sample is metal, so a gram of metal has a hundred times the area, about
    // 129 m².
    const double perMetal = perSample / (1.0 * 0.01);
    ExpectRelative(calc.GetDispersion(3), dispersion, "dispersion");
    ExpectRelative(calc.GetMetalAreaPerSample(3), perSample, "area per gram of sample");
    ExpectRelative(calc.GetMetalAreaPerMetal(3), perMetal, "area per gram of metal");
    // One divided by density times area is a length. The 1e6 turns g/cm³ into g/m³ and the 1e9
    // turns metres into nanometres, which gives about 0.36 nm.
    ExpectRelative(calc.GetCrystalliteSize(3), 1e9 / (21.45 * 1e6 * perMetal), "crystallite size");

    // The results sub-report shows the strong uptake and three crystallite rows.
    CReportModel model;
    CReportTypeData* data = GenerateResults(report, sample.get(), list, model);
    ASSERT_NE(data, nullptr);
    const auto texts = TableTexts(*data);
    EXPECT_TRUE(Holds(texts, CStr(13349)));
    EXPECT_TRUE(Holds(texts, CStr(13266)));
    EXPECT_TRUE(Holds(texts, CStr(u"1.5 V/A")));
    EXPECT_TRUE(Holds(texts, CStr(u"Pt")));
    // The expected number is formatted by the same quantity type the report uses, so the check
    // follows the units and digits in force.
    EXPECT_TRUE(Holds(texts, DVolumeAds(0.3).GetValueText()));
}

// The workbook of the results holds every figure as a number, its unit in
// the cell after its error's (the error's cell empty where a figure has
// none): the dispersions, metallic surface areas, crystallite sizes and
// correlation coefficients as much as the uptakes and slopes, read with the
// decimal sign of the user's locale.
TEST_F(AnalysisReport, TheWorkbookOfTheResultsHoldsEveryFigureAsANumberWithItsUnitApart)
{
    for (bool german : {false, true}) {
        // Names the locale in the message of a failure, since both passes run the same checks.
        SCOPED_TRACE(german ? "de_DE" : "English");
        // The object lives to the end of the pass, so the report is generated, exported and
        // checked under one number format. The German pass is where a figure written with a comma
        // could end up as text.
        std::unique_ptr<EnglishNumbers> numbers =
            german ? std::make_unique<GermanNumbers>() : std::make_unique<EnglishNumbers>();
        auto sample = Sample(german ? "results-de.smp" : "results.smp");
        sample->GetInfo()->GetMetalTable().Append(Platinum());
        CADList list;
        auto* cad = new CAD(sample.get());
        list.Append(cad);
        // The third decimals in 0.481 and, below, 0.141 move one point of each line off it, so the
        // fits have an error to report.
        Fill(cad->GetTable(CAD::FirstTable), {{100, 0.49}, {200, 0.481}, {300, 0.47}, {400, 0.46}});
        Fill(cad->GetTable(CAD::RepeatTable), {{100, 0.18}, {200, 0.16}, {300, 0.141}, {400, 0.12}});
        CChemStatSinfeltReportType report(nullptr);
        ASSERT_TRUE(report.InitReport(list));
        CReportModel model;
        CReportTypeData* data = GenerateResults(report, sample.get(), list, model);
        ASSERT_NE(data, nullptr);
        const std::string path = folder.Path(german ? "results-de.xls" : "results.xls");
        {
            // The block ends the builder's life before the file is read back.
            CSheetBuilder sheet(CStr::FromUtf8(path));
            uint64_t rows = 0, columns = 0;
            data->ExportToSheet(sheet, rows, columns);
            ASSERT_TRUE(sheet.Finish());
        }
        plat::MemoryWorkbook::Cells cells;
        ASSERT_TRUE(plat::Biff8Workbook::ReadCells(path, cells));
        // Gives an empty text for a cell that is missing as well as for one that holds a number.
        // An expected unit of "" therefore matches a figure that has no unit cell.
        auto text = [&](uint32_t r, uint32_t c) {
            auto it = cells.find({r, c});
            const std::u16string* t = it == cells.end() ? nullptr : std::get_if<std::u16string>(&it->second);
            return t ? *t : std::u16string();
        };
        // Gives nothing for a cell that is missing or holds text, so a figure exported as text
        // fails the check below.
        auto number = [&](uint32_t r, uint32_t c) -> std::optional<double> {
            auto it = cells.find({r, c});
            const double* v = it == cells.end() ? nullptr : std::get_if<double>(&it->second);
            return v ? std::optional<double>(*v) : std::nullopt;
        };
        // Each labelled figure: the number beside its label, its unit two
        // cells further.
        struct Figure {
            std::u16string label;
            std::u16string unit;
            int found = 0;
        };
        // The same label can stand here twice with different units, as 13263 does for the two
        // metal areas. Label and unit together pick the row, and each pair is counted on its own.
        std::vector<Figure> figures = {
            {CStr(13262).Text(), u"%"},
            {CStr(13263).Text(), CStr(13366).Text()},
            {CStr(13263).Text(), CStr(13367).Text()},
            {CStr(wformat(u"%s (%s):") % CStr(13530) % CStr(13532)).Text(), DThickness(1.0).GetUnitsText().Text()},
            {CStr(wformat(u"%s (%s):") % CStr(13530) % CStr(13531)).Text(), DThickness(1.0).GetUnitsText().Text()},
            {CStr(13268).Text(), u""},
            {CStr(13266).Text(), DVolumeAds(1.0).GetUnitsText().Text()},
        };
        for (const auto& [at, cell] : cells) {
            const auto* label = std::get_if<std::u16string>(&cell);
            if (!label)
                continue;
            for (Figure& f : figures)
                if (*label == f.label && text(at.first, at.second + 3) == f.unit) {
                    const std::optional<double> v = number(at.first, at.second + 1);
                    EXPECT_TRUE(v.has_value()) << CStr(f.label).ToUtf8() << ": " << CStr(text(at.first, at.second + 1)).ToUtf8();
                    if (v) {
                        // A zero would pass as a number although nothing was computed, so it does
                        // not count as found.
                        EXPECT_NE(*v, 0) << CStr(f.label).ToUtf8();
                        ++f.found;
                    }
                }
        }
        for (const Figure& f : figures)
            EXPECT_GE(f.found, 2) << CStr(f.label).ToUtf8() << " [" << CStr(f.unit).ToUtf8() << "]";
    }
}

// The fit's slope is a quantity per pressure: shown in the units in force,
// as the intercept beside it, and named.
TEST_F(AnalysisReport, TheSlopeIsShownInTheUnitsInForceWithItsUnits)
{
    // The units in force are shared by the whole program, so they are kept here and put back as
    // soon as the report is generated. The texts checked afterwards are already formatted.
    const uint16_t pressureBefore = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
    const uint16_t quantityBefore = GetBaseUnits().GetCurrentUnit(GasAmountAdsorbed_T::Instance());
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 32);       // kPa
    GetBaseUnits().SetCurrentUnit(GasAmountAdsorbed_T::Instance(), 28); // µmol/g
    auto sample = Sample("slope.smp");
    CADList list;
    auto* cad = new CAD(sample.get());
    list.Append(cad);
    // q = 0.5 − 0.0001 p, in cm³/g STP and mmHg.
    Fill(cad->GetTable(CAD::FirstTable), {{100, 0.49}, {200, 0.48}, {300, 0.47}, {400, 0.46}});
    Fill(cad->GetTable(CAD::RepeatTable), {{100, 0.18}, {200, 0.16}, {300, 0.14}, {400, 0.12}});
    CChemStatSinfeltReportType report(nullptr);
    ASSERT_TRUE(report.InitReport(list));
    CReportModel model;
    CReportTypeData* data = GenerateResults(report, sample.get(), list, model);
    ASSERT_NE(data, nullptr);
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), pressureBefore);
    GetBaseUnits().SetCurrentUnit(GasAmountAdsorbed_T::Instance(), quantityBefore);
    std::vector<std::string> slopes;
    for (const auto& text : TableTexts(*data))
        if (text.find(u"(\u00b5mol/g)/kPa") != std::u16string::npos)
            slopes.push_back(CStr(text).ToUtf8());
    ASSERT_FALSE(slopes.empty());
    // 1 cm³ STP is 44.6148 µmol, 1 mmHg 0.1333224 kPa (the number read
    // with either decimal separator).
    std::string number = slopes.front().substr(0, slopes.front().find(' '));
    std::replace(number.begin(), number.end(), ',', '.');
    std::istringstream in(number);
    // The comma has been replaced by a point, and the classic locale reads a point whatever locale
    // the program runs in.
    in.imbue(std::locale::classic());
    double slope = 0;
    ASSERT_TRUE(in >> slope) << slopes.front();
    // −0.0001 × 44.6148 / 0.1333224 is about −0.03346. Left in cm³ per mmHg the slope would read
    // −0.0001, far outside the tolerance.
    EXPECT_NEAR(slope, -0.0001 * 44.614773736174996 / 0.1333224, 1e-5) << slopes.front();
}

// A small slope keeps six significant digits, and its error shows its own
// (not "0.000102 ± 0.000000"); a straight line's error stays 0.
TEST_F(AnalysisReport, ASmallSlopeAndItsErrorShowTheirDigits)
{
    EnglishNumbers english;
    const uint16_t pressureBefore = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
    const uint16_t quantityBefore = GetBaseUnits().GetCurrentUnit(GasAmountAdsorbed_T::Instance());
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 34);       // mmHg
    GetBaseUnits().SetCurrentUnit(GasAmountAdsorbed_T::Instance(), 27); // cm³/g STP
    auto sample = Sample("small-slope.smp");
    CADList list;
    auto* cad = new CAD(sample.get());
    list.Append(cad);
    // First: q = 0.5 + 0.000102 p, ±0.00005 off the line in a pattern that
    // leaves its slope (standard error 0.00005 × √(4/100000) = 3.1623e-7).
    // Repeat: q = 0.2 + 0.000204 p exactly.
    constexpr double a = 0.00005;
    Fill(cad->GetTable(CAD::FirstTable),
         {{100, 0.5102 + a}, {200, 0.5204 - a}, {300, 0.5306 - a}, {400, 0.5408 + a}});
    Fill(cad->GetTable(CAD::RepeatTable), {{100, 0.2204}, {200, 0.2408}, {300, 0.2612}, {400, 0.2816}});
    CChemStatSinfeltReportType report(nullptr);
    ASSERT_TRUE(report.InitReport(list));
    CReportModel model;
    CReportTypeData* data = GenerateResults(report, sample.get(), list, model);
    ASSERT_NE(data, nullptr);
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), pressureBefore);
    GetBaseUnits().SetCurrentUnit(GasAmountAdsorbed_T::Instance(), quantityBefore);
    // Each slope row: its two figures as shown.
    std::vector<std::pair<std::string, std::string>> slopes;
    for (const auto& text : TableTexts(*data)) {
        const std::string t = CStr(text).ToUtf8();
        const size_t sign = t.find(" \u00b1 ");
        // Keeps the rows that show a slope unit and an error. The figure before the sign is the
        // slope, the one after it runs to the next blank and is the error.
        if (t.find(")/mmHg") == std::string::npos || sign == std::string::npos)
            continue;
        // The plus-minus sign takes more than one byte in UTF-8, so the step past it is measured
        // and not counted in characters.
        const size_t errorAt = sign + std::string(" \u00b1 ").size();
        slopes.emplace_back(t.substr(0, sign), t.substr(errorAt, t.find(' ', errorAt) - errorAt));
    }
    // The significant digits of a figure as shown, and the figure read.
    auto significant = [](const std::string& figure) {
        const size_t first = figure.find_first_of("123456789");
        return first == std::string::npos ? 0 : int(std::count_if(figure.begin() + long(first), figure.end(), ::isdigit));
    };
    auto read = [](const std::string& figure) {
        std::istringstream in(figure);
        in.imbue(std::locale::classic());
        double v = std::nan("");
        in >> v;
        return v;
    };
    bool first = false, repeat = false;
    for (const auto& [slope, error] : slopes) {
        SCOPED_TRACE(slope + " \u00b1 " + error);
        EXPECT_GE(significant(slope), 6);
        // The rows are told apart by the value of the slope and not by their order. A row that
        // matches neither value still has to show its six digits.
        if (std::fabs(read(slope) - 0.000102) < 1e-9) {
            first = true;
            EXPECT_NEAR(read(error), 3.1623e-7, 0.006e-7);
            EXPECT_GE(significant(error), 2);
        } else if (std::fabs(read(slope) - 0.000204) < 1e-9) {
            repeat = true;
            // The repeat points lie exactly on their line, so the error must be all zeros. An
            // equal length means it is written with as many decimals as the slope.
            EXPECT_EQ(significant(error), 0);
            EXPECT_EQ(error.size(), slope.size()); // to the slope's decimals
        }
    }
    // Without these two checks an empty list of slopes would pass, because the loop would have
    // nothing to test.
    EXPECT_TRUE(first) << ::testing::PrintToString(slopes);
    EXPECT_TRUE(repeat) << ::testing::PrintToString(slopes);
}

TEST_F(AnalysisReport, DifferenceWithOnePointShowsItsUptakeAndNoMetalRows)
{
    CADList list;
    auto* cad = new CAD;
    list.Append(cad);
    Fill(cad->GetTable(CAD::FirstTable), {{100, 0.5}, {200, 0.6}});
    // One difference point is too few for a line, so index 2 takes the point's own quantity, 0.25,
    // as its uptake. Status 3 does not rule that out, and IsValid has to be asked for each index.
    Fill(cad->GetTable(CAD::DifferenceTable), {{150, 0.25}});
    CChemStatDifferenceReportType report(nullptr);
    // With the data table and the graph switched off, the last part in the list is the results,
    // whatever messages may stand before it.
    report.m_showDataTable = report.m_showGraph = 0;
    ASSERT_TRUE(report.InitReport(list));
    const CSinfeltCalc& calc = report.GetCalc(0);
    EXPECT_EQ(calc.GetStatus(), 3);
    ASSERT_TRUE(calc.IsValid(2));
    EXPECT_EQ(calc.GetUptake(2), 0.25);
    CReportModel model;
    CReportTypeData* data = model.AddReport(CStr(u"difference"));
    // No sample is passed, here or to the CAD, so there is no metal to compute with. The uptake
    // has to appear all the same, and the dispersion label 13262 must be missing.
    report.GenerateSubReport(report.GetReportCount() - 1, nullptr, *data, list, model, nullptr);
    const auto texts = TableTexts(*data);
    EXPECT_TRUE(Holds(texts, CStr(13414)));
    EXPECT_TRUE(Holds(texts, DVolumeAds(0.25).GetValueText()));
    EXPECT_FALSE(Holds(texts, CStr(13262)));
}

TEST_F(AnalysisReport, TwentySixSamplesAreCalculatedAndAnEmptyOverlayIsFlagged)
{
    CADList list;
    for (int i = 0; i < 26; ++i) {
        auto* cad = new CAD;
        // Sample 7 is left without points in the middle of the list, so a failure there must
        // neither stop the later samples nor shift their results.
        if (i != 7)
            Fill(cad->GetTable(CAD::FirstTable), {{100, 1.0 + i}, {200, 1.5 + i}});
        list.Append(cad);
    }
    CChemStatDifferenceReportType report(nullptr);
    report.SetInteractive(true);
    report.m_plot.m_showOverlays = 1;
    ASSERT_TRUE(report.InitReport(list));
    ASSERT_EQ(report.GetCalcCount(), 26u);
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(report.IsOverlayFailed(i), i == 7) << i;
        // The sample without points gets status 1. The others have first points but no difference
        // points and get status 3.
        EXPECT_EQ(report.GetCalc(size_t(i)).GetStatus(), i == 7 ? 1 : 3) << i;
    }
    EXPECT_TRUE(report.HasMessages());
    // Past the list: the shared default calculation.
    EXPECT_EQ(report.GetCalc(26).GetStatus(), 5);
    EXPECT_FALSE(report.GetCalc(26).IsValid(0));
}

TEST_F(AnalysisReport, XmlNamesCarryTheirOwnOptions)
{
    CChemStatDifferenceReportType report(nullptr);
    // The first flag differs from the other two, so an option written under the wrong name would
    // show unless it had the same value.
    report.m_showFirstResults = 0;
    report.m_showRepeatResults = 1;
    report.m_showDifferenceResults = 1;
    pugi::xml_document doc;
    report.WriteOptionsXml(doc.append_child("sample"), 0);
    // The options lie in reportOptions/report below the node handed in. Each option is an element
    // of its own with a value child and a type child.
    const pugi::xml_node options = doc.child("sample").child("reportOptions").child("report");
    EXPECT_STREQ(options.attribute("id").value(), "difference");
    EXPECT_EQ(options.child("showfirst").child("value").text().as_int(), 0);
    EXPECT_STREQ(options.child("showfirst").child("type").text().get(), "int");
    EXPECT_EQ(options.child("showrepeat").child("value").text().as_int(), 1);
    EXPECT_EQ(options.child("showdifference").child("value").text().as_int(), 1);
}

} // namespace chem_analysis_report_test

namespace chem_analysis_report_test {

namespace {
// Returns the first item that is a table, passing over texts and other items, and null when the
// report has none. The callers check for null before they look at columns.
CReportTableData* FirstTable(const CReportTypeData& report)
{
    for (int i = 0; i < report.GetItemCount(); ++i)
        if (auto* table = dynamic_cast<CReportTableData*>(report.GetItem(i)))
            return table;
    return nullptr;
}
// The reference leads into the table's own column, so it is good for as long as the report model
// keeps the table. Number columns are read here and text columns, such as the fit markers, through
// Texts.
const std::vector<double>& Numbers(CReportTableData& table, int c) { return table.GetColumnInfo(c)->column->GetNumbers(); }
const std::vector<CStr>& Texts(CReportTableData& table, int c) { return table.GetColumnInfo(c)->column->GetTexts(); }
} // namespace

TEST_F(AnalysisReport, DifferenceDataTableKeepsAZeroPressureAndMarksTheFitPoints)
{
    CADList list;
    auto* cad = new CAD;
    list.Append(cad);
    Fill(cad->GetTable(CAD::FirstTable), {{0, 0.1}, {100, 0.5}, {300, 0.7}, {600, 0.8}});
    Fill(cad->GetTable(CAD::RepeatTable), {{100, 0.3}, {300, 0.4}, {600, 0.4}});
    Fill(cad->GetTable(CAD::DifferenceTable), {{0, 0}, {100, 0.2}, {300, 0.3}, {600, 0.4}});
    CChemStatDifferenceReportType report(nullptr);
    // Of the pressures 0, 100, 300 and 600 just the last two lie between 200 and 700, so they
    // alone get the star in column 2.
    report.GetFitRange().SetRange(200, 700);
    ASSERT_TRUE(report.InitReport(list));
    CReportModel model;
    CReportTypeData* data = model.AddReport(CStr(u"data"));
    // The item returned is the last one added, the note and not the table, so the table has to be
    // searched for separately.
    CReportDataItemBase* last = report.GenerateDataTable(list, nullptr, *data, model);
    // The note below the table is the last item.
    auto* note = dynamic_cast<CReportTextData*>(last);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetText().Text(), CStr(13272).Text());
    CReportTableData* table = FirstTable(*data);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetColumnCount(), 5);
    // The point at pressure 0 is a row of the table.
    EXPECT_EQ(Numbers(*table, 0), (std::vector<double>{0, 100, 300, 600}));
    std::vector<std::u16string> marks;
    for (const CStr& t : Texts(*table, 2))
        marks.push_back(t.Text());
    EXPECT_EQ(marks, (std::vector<std::u16string>{u"", u"", u"*", u"*"}));
    const std::vector<double>& repeat = Numbers(*table, 3);
    ASSERT_EQ(repeat.size(), 4u);
    // A missing value is kept as not-a-number so that the row count stays equal in all columns. A
    // 0 here would look like a measured quantity.
    EXPECT_TRUE(std::isnan(repeat[0])); // difference point (0, 0)
    EXPECT_TRUE(std::isnan(Numbers(*table, 4)[0]));
    EXPECT_NEAR(repeat[1], 0.3, 1e-12);
    // At pressure 300 the difference is 0.7 − 0.4 = 0.3, the value stored in the difference table.
    EXPECT_NEAR(Numbers(*table, 4)[2], 0.3, 1e-12);
    EXPECT_EQ(table->GetColumnInfo(2)->columnWidth, 25);
    // The mask 6 covers the flag values 4 and 2. The marker column carries neither of them.
    EXPECT_EQ(table->GetColumnInfo(2)->flags & 6, 0);

    // Without repeat quantities: three columns.
    Fill(cad->GetTable(CAD::RepeatTable), {{100, 0}});
    CReportTypeData* alone = model.AddReport(CStr(u"alone"));
    report.GenerateDataTable(list, nullptr, *alone, model);
    ASSERT_NE(FirstTable(*alone), nullptr);
    EXPECT_EQ(FirstTable(*alone)->GetColumnCount(), 3);
}

TEST_F(AnalysisReport, ExtrapolationDataTablePairsFirstAndRepeatRows)
{
    CADList list;
    auto* cad = new CAD;
    list.Append(cad);
    Fill(cad->GetTable(CAD::FirstTable), {{100, 0.5}, {300, 0.7}});
    Fill(cad->GetTable(CAD::RepeatTable), {{100, 0.3}, {300, 0.4}, {500, 0.45}});
    // The rows of this table are the CAD's point pairs. Filling the tables does not pair them by
    // itself here, and InitReport is not called, so it is done by hand.
    cad->PairPoints();
    CChemStatSinfeltReportType report(nullptr);
    report.GetFitRange().SetRange(250, 1000);
    CReportModel model;
    CReportTypeData* data = model.AddReport(CStr(u"data"));
    report.GenerateDataTable(list, nullptr, *data, model);
    CReportTableData* table = FirstTable(*data);
    ASSERT_NE(table, nullptr);
    // Three columns for the first isotherm and three for the repeat, each group ending with its
    // marker, at index 2 and 5.
    ASSERT_EQ(table->GetColumnCount(), 6);
    const size_t rows = cad->GetPointPairs().size();
    ASSERT_EQ(Numbers(*table, 0).size(), rows);
    ASSERT_EQ(Numbers(*table, 3).size(), rows);
    for (size_t i = 0; i < rows; ++i) {
        // Either side of a pair may be null: the repeat point at 500 has no first point at that
        // pressure. The row is kept, and the side that is missing is shown as not-a-number.
        const CAD::PointPair& pair = cad->GetPointPairs()[i];
        if (pair.first) {
            EXPECT_EQ(Numbers(*table, 0)[i], pair.first->m_values[3]);
            // The fit range starts at 250, so the first point at 100 stays unmarked and the one at
            // 300 gets the star.
            EXPECT_EQ(Texts(*table, 2)[i].Text(), pair.first->m_values[3] >= 250 ? u"*" : u"");
        } else {
            EXPECT_TRUE(std::isnan(Numbers(*table, 0)[i]));
        }
        if (pair.repeat)
            EXPECT_EQ(Numbers(*table, 4)[i], pair.repeat->m_values[4]);
        else
            EXPECT_TRUE(std::isnan(Numbers(*table, 4)[i]));
    }
    // First columns flag 4, repeat columns flag 2, markers neither.
    EXPECT_EQ(table->GetColumnInfo(0)->flags & 6, 4);
    EXPECT_EQ(table->GetColumnInfo(4)->flags & 6, 2);
    EXPECT_EQ(table->GetColumnInfo(5)->flags & 6, 0);
}

} // namespace chem_analysis_report_test

namespace chem_analysis_report_test {

// The stoichiometry factor the extrapolation report takes for the analysis
// gas, whichever of its two names (its description, such as "Carbon
// Monoxide", and its short name, such as "CO") the metal's entry and the
// analysis gas carry: the report's factor column, its dispersion and its
// messages as the user reads them.
TEST_F(AnalysisReport, TheFactorForTheAnalysisGasIsFoundByEitherOfItsNames)
{
    EnglishNumbers english;
    // An entry as the stoichiometry dialog stores a gas picked from the
    // adsorptive library: both names.
    const auto picked = [](const char16_t* description, const char16_t* shortName) {
        GasDescription gas;
        gas.SetDescription(CStr(description));
        gas.SetMnemonic(CStr(shortName));
        return gas;
    };
    struct Case {
        const char* name;
        int metal;                        // text id of a library metal
        const char16_t* gasDescription;   // the analysis gas
        const char16_t* gasShortName;
        // Without an entry the metal keeps what the library gives it, and entryFactor is not used.
        std::optional<GasDescription> entry; // stored into the metal (none: the library's own)
        bool alone;                          // the entry is the metal's only one
        double entryFactor;
        // Where the gas is not found the factor falls back to 1.0. The case with an entry of 1
        // therefore gives the same dispersion as a failed search and is told apart by the message
        // alone, while the cases with 2 show the difference in both.
        double expectedFactor;
        bool found;
    };
    const Case cases[] = {
        {"CO picked, factor 1", 3165, u"Carbon Monoxide", u"CO", picked(u"Carbon Monoxide", u"CO"), false, 1.0, 1.0,
         true},
        {"CO picked, factor 2", 3165, u"Carbon Monoxide", u"CO", picked(u"Carbon Monoxide", u"CO"), false, 2.0, 2.0,
         true},
        {"CO picked alone", 3165, u"Carbon Monoxide", u"CO", picked(u"Carbon Monoxide", u"CO"), true, 2.0, 2.0, true},
        {"an entry under the description only", 3165, u"Carbon Monoxide", u"CO", picked(u"Carbon Monoxide", u""), true,
         2.0, 2.0, true},
        {"an entry under the short name only", 3165, u"Carbon Monoxide", u"CO", picked(u"CO", u""), true, 2.0, 2.0,
         true},
        {"the names the other way round", 3165, u"Carbon Monoxide", u"CO", picked(u"CO", u"Carbon Monoxide"), true,
         2.0, 2.0, true},
        {"the library's oxygen on silver", 3169, u"Oxygen", u"O2", std::nullopt, false, 0, 2.0, true},
        {"the library's hydrogen on platinum", 3166, u"Hydrogen", u"H2", std::nullopt, false, 0, 2.0, true},
        {"a gas the metal has no entry for", 3165, u"Nitrous Oxide", u"N2O", std::nullopt, false, 0, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sample = Sample("stoichiometry.smp");
        sample->GetConditions()->GetAnalysisGas().SetName(CStr(c.gasDescription));
        sample->GetConditions()->GetAnalysisGas().SetAdsorptiveName(CStr(c.gasShortName));
        MetalTable& metals = sample->GetInfo()->GetMetalTable();
        // The metal is looked up by its library name, and the table answers with NotFound and not
        // with a valid row when the name is unknown.
        const uint16_t row = metals.FindMetalByName(CStr(c.metal));
        ASSERT_NE(row, MetalTable::NotFound);
        Metal& metal = metals.GetRow(row);
        metal.SetPercentOfSample(1.0);
        if (c.alone)
            metal.Stoichiometry().SetDefaults();
        if (c.entry)
            metal.Stoichiometry().SetGasFactor(StoichiometryItem(*c.entry, c.entryFactor));
        CADList list;
        auto* cad = new CAD(sample.get());
        list.Append(cad);
        // The CAD is filled from the sample before the test points go in. In the other order the
        // sample's own data could replace them.
        sample->GetData()->FillCAD(*cad);
        Fill(cad->GetTable(CAD::FirstTable), {{100, 0.49}, {200, 0.48}, {300, 0.47}, {400, 0.46}});
        Fill(cad->GetTable(CAD::RepeatTable), {{100, 0.18}, {200, 0.16}, {300, 0.14}, {400, 0.12}});
        CChemStatSinfeltReportType report(nullptr);
        report.m_showResults = 1;
        report.SetCollectErrors(true);
        ASSERT_TRUE(report.InitReport(list));
        // The message names the gas by its short name and the metal by its library name, so the
        // whole text can be built here and compared exactly.
        const CStr missing(wformat(CStr(13278)) % CStr(c.gasShortName) % CStr(c.metal));
        const auto& errors = report.GetErrors();
        const bool toldMissing =
            std::any_of(errors.begin(), errors.end(), [&](const CStr& e) { return e.Text() == missing.Text(); });
        EXPECT_EQ(toldMissing, !c.found) << missing.ToUtf8();
        // The strong uptake 0.3 cm³/g STP over 1 % of the metal.
        const double moles = 100 * 0.01 / metal.GetAtomicWeight().GetValue();
        // The points are those of the two exact lines, 0.5 − 0.2 = 0.3 for the strong uptake. The
        // dispersion is proportional to the factor, so a factor of 1 in place of 2 would halve it.
        ExpectRelative(report.GetCalc(0).GetDispersion(3), c.expectedFactor * 0.3 * 100 * 100 / (moles * 22414),
                       "dispersion");
        // The metal table of the results shows the factor taken.
        CReportModel model;
        CReportTypeData* data = model.AddReport(CStr(u"extrapolation"));
        report.GenerateResults(list, nullptr, *data, model);
        CReportTableData* table = FirstTable(*data);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->GetColumnCount(), 9);
        // Column 6 holds the factor, with one row for the one metal that has a share in the
        // sample.
        ASSERT_EQ(Texts(*table, 6).size(), 1u);
        // Compared as formatted text, so the user sees the same factor that went into the
        // dispersion.
        EXPECT_EQ(Texts(*table, 6)[0].Text(), DStoichiometryFactor(c.expectedFactor).GetValueText().Text());
    }
}

} // namespace chem_analysis_report_test
