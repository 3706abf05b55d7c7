// Saturation-pressure readings and free-space points: records, tables,
// look-up by time, report tables and the free-space formulas.

#include "reportdescriptions/tests/DescriptionsTestSupport.h"

#include <cmath>
#include <sstream>

#include "foundation/BinaryIO.h"
#include "numeric/DPoPress.h"
#include "reportdescriptions/PoTable.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"

namespace po_tables_test {

using namespace descriptions_support;

// Gives the stored form of a record as a string, so sizes and contents can be compared directly. A
// failed write is reported, but the bytes written so far are still returned.
template <class C>
std::string Bytes(const C& record)
{
    std::ostringstream out(std::ios::binary);
    EXPECT_TRUE(record.Write(out));
    return out.str();
}

// A table record: version 1, count, 0, the default point, the points.
std::string PoRecord(uint16_t storedCount, const std::vector<std::pair<double, uint16_t>>& points)
{
    // The count is a parameter of its own and not taken from the points, which lets the tests
    // build records whose count does not match their contents.
    std::ostringstream out(std::ios::binary);
    out.put(1);
    NBinary::Put<uint16_t>(out, storedCount);
    NBinary::Put<uint16_t>(out, 0);
    NBinary::PutDouble(out, 0);
    NBinary::Put<uint16_t>(out, 0);
    // Each point takes 10 bytes: a double of 8 for the pressure, then 2 for the time. The default
    // point written above has the same layout.
    for (const auto& [po, t] : points) {
        NBinary::PutDouble(out, po);
        NBinary::Put<uint16_t>(out, t);
    }
    return out.str();
}

TEST(PoTables, PointsAndTablesKeepTheirStoredForm)
{
    PoTable po;
    // Writing index 1 of an empty table also creates index 0 as a default point, which is why the
    // expected record holds {0, 0} first.
    ASSERT_TRUE(po.SetAt(1, 745.25, 30));
    const std::string bytes = Bytes(po);
    // 5 bytes of version, count and zero, 10 for the default point and 20 for the two points: 35
    // in all.
    EXPECT_EQ(bytes.size(), 5u + 10u + 2u * 10u);
    EXPECT_EQ(po.GetStreamSize(), bytes.size());
    EXPECT_EQ(bytes, PoRecord(2, {{0, 0}, {745.25, 30}}));
    PoTable back;
    std::istringstream in(bytes, std::ios::binary);
    ASSERT_TRUE(back.Read(in));
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back[1].saturationPressure, 745.25);
    EXPECT_EQ(back[1].elapsedTime, 30);

    CQuasiBrevikTable free;
    free.SetSize(1);
    free[0] = CQuasiBrevikPoint(1.5, 120.0, 7);
    const std::string fb = Bytes(free);
    // A free-space point holds two doubles and a 16-bit time, 18 bytes, so one point gives 5 + 18
    // + 18 = 41.
    ASSERT_EQ(fb.size(), 5u + 18u + 18u);
    EXPECT_EQ(free.GetStreamSize(), fb.size());
    // The default point (0, 760, 0) is stored after the count.
    std::istringstream dflt(fb.substr(5), std::ios::binary);
    // The first double of a free-space point is the dose and the second the pressure, the same
    // order as in the constructor. Swapping them would put 760 in the wrong field.
    EXPECT_EQ(NBinary::GetDouble(dflt), 0.0);
    EXPECT_EQ(NBinary::GetDouble(dflt), 760.0);
    CQuasiBrevikTable freeBack;
    std::istringstream fin(fb, std::ios::binary);
    ASSERT_TRUE(freeBack.Read(fin));
    EXPECT_EQ(freeBack[0].pressure, 120.0);
    EXPECT_EQ(freeBack[0].doseAmount, 1.5);
    EXPECT_EQ(freeBack[0].elapsedTime, 7);

    // Set-defaults: the Po table empties, the free-space table keeps its
    // points at (0, 760, 0).
    po.SetDefaults();
    EXPECT_EQ(po.GetCount(), 0);
    freeBack.SetDefaults();
    ASSERT_EQ(freeBack.GetCount(), 1);
    EXPECT_EQ(freeBack[0].pressure, 760.0);
    EXPECT_EQ(freeBack[0].doseAmount, 0.0);
    CQuasiBrevikPoint p(3, 4, 5);
    // A single point resets to the same values as the table's points, so its 4 becomes 760 as
    // well.
    p.SetDefaults();
    EXPECT_EQ(p.pressure, 760.0);
}

TEST(PoTables, SetAtGrowsTheTableWithDefaultPoints)
{
    PoTable po;
    // Index 5 in an empty table needs six points, and the five below it are filled with copies of
    // the default point.
    ASSERT_TRUE(po.SetAt(5, 700.0, 12));
    ASSERT_EQ(po.GetCount(), 6);
    for (uint16_t i = 0; i < 5; ++i) {
        EXPECT_EQ(po[i].saturationPressure, 0.0);
        EXPECT_EQ(po[i].elapsedTime, 0);
    }
    EXPECT_EQ(po[5].saturationPressure, 700.0);
    EXPECT_EQ(po[5].elapsedTime, 12);
    // The one index a 16-bit count cannot reach leaves the table (and its
    // default point) alone.
    EXPECT_FALSE(po.SetAt(0xFFFF, 1.0, 1));
    EXPECT_EQ(po.GetCount(), 6);
    EXPECT_EQ(po.GetDefaultItem().saturationPressure, 0.0);
}

TEST(PoTables, AStoredCountBeyondTheBytesLeftFailsBeforeTheTableIsSized)
{
    // The bytes left decide. A count of 65535 needs 655350 bytes and finds 10; a count of 3 needs
    // 30 and finds 20. The third record keeps 16 of the 20 bytes its two points need, and the last
    // ends 4 bytes into the default point's first double.
    const struct {
        const char* what;
        std::string record;
    } cases[] = {
        {"count of 65535 with one point", PoRecord(0xFFFF, {{700, 1}})},
        {"count of 3 with two points", PoRecord(3, {{700, 1}, {710, 2}})},
        {"a point cut short", PoRecord(2, {{700, 1}, {710, 2}}).substr(0, 5 + 10 + 10 + 6)},
        {"the default point cut short", PoRecord(0, {}).substr(0, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PoTable table;
        // The table starts with one point, so a count of 0 afterwards shows that the failed read
        // reset it and did not merely leave it as it was.
        table.SetAt(0, 1.0, 1);
        std::istringstream in(c.record, std::ios::binary);
        EXPECT_FALSE(table.Read(in));
        EXPECT_EQ(table.GetCount(), 0); // the defaults: no points
    }
    // The free-space table checks its 18-byte points the same way; its
    // defaults keep the count it had.
    std::ostringstream out(std::ios::binary);
    out.put(1);
    // 40000 points would take 720000 bytes. The 36 that follow the header hold the default point
    // and a single further one.
    NBinary::Put<uint16_t>(out, 40000);
    NBinary::Put<uint16_t>(out, 0);
    out << std::string(18 * 2, '\0');
    CQuasiBrevikTable free;
    std::istringstream in(out.str(), std::ios::binary);
    EXPECT_FALSE(free.Read(in));
    // Because the defaults keep the count, a table that had been sized before the check would
    // still show 40000 here.
    EXPECT_EQ(free.GetCount(), 0);
}

TEST(PoTables, PressureAtTimeAnswersTheFirstPointNotBeforeTheKey)
{
    CQuasiBrevikTable table;
    // An empty table has no point to answer with, so both look-ups give 0.
    EXPECT_EQ(table.PressureAtTime(5), 0.0);
    EXPECT_EQ(table.DoseAmountAtTime(5), 0.0);
    table.SetSize(1);
    table[0] = CQuasiBrevikPoint(0.5, 100.0, 10);
    // With a single point the key does not matter: its pressure is the answer before, at and after
    // minute 10.
    for (uint16_t key : {0, 10, 11, 65535})
        EXPECT_EQ(table.PressureAtTime(key), 100.0) << key;
    table.SetSize(3);
    table[0] = CQuasiBrevikPoint(1, 100.0, 0);
    table[1] = CQuasiBrevikPoint(2, 200.0, 10);
    table[2] = CQuasiBrevikPoint(3, 300.0, 20);
    const struct {
        uint16_t key;
        double pressure;
        double dose;
    } cases[] = {{0, 100, 1}, {1, 200, 2}, {10, 200, 2}, {15, 300, 3}, {20, 300, 3}, {25, 300, 3}};
    // There is no interpolation. Key 1 skips the point at 0 and takes the one at 10, giving 200,
    // key 15 takes the one at 20, and key 25, past the end, stays with the last point.
    for (const auto& c : cases) {
        EXPECT_EQ(table.PressureAtTime(c.key), c.pressure) << c.key;
        EXPECT_EQ(table.DoseAmountAtTime(c.key), c.dose) << c.key;
    }
    // A minute count above 65535 reaches the look-up by its low 16 bits.
    const uint32_t minutes = 65536 + 15;
    EXPECT_EQ(table.PressureAtTime(static_cast<uint16_t>(minutes)), 300.0);
}

TEST(PoTables, FreeSpaceFormulasEqualTheirClosedForms)
{
    // This is the float 273.15 widened to double, about 0.000006 below the decimal value.
    // EXPECT_DOUBLE_EQ allows 4 units in the last place, so the formulas have to use the float
    // constant too.
    const double T0 = 273.1499938964844;
    ASSERT_EQ(double(273.15f), T0);
    const struct {
        double warm, cold, sample, T;
    } cases[] = {{0, 298, 0, 298}, {12.5, 20.25, 1.5, 77.35}, {30, 5, 0.25, 87.3}, {8, 0, 0, 195.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.T);
        // Neither start value is a possible result for these cases, so an output left unwritten
        // would be noticed.
        double ambient = -1, analysis = -1;
        FreeSpaceFromZoneVolumes(ambient, analysis, c.warm, c.cold, c.T);
        // For the ambient value both volumes count at 298 K. The analysis value differs in the
        // cold part alone, which is taken at T, so at T = 298 the two are equal.
        EXPECT_DOUBLE_EQ(ambient, c.cold * T0 / 298 + c.warm * T0 / 298);
        EXPECT_DOUBLE_EQ(analysis, c.cold * T0 / c.T + c.warm * T0 / 298);
        FreeSpaceFromTubeVolumes(ambient, analysis, c.warm, c.cold, c.sample, c.T);
        // The sample takes up room in the cold zone, so its volume is subtracted there before the
        // conversion. In the second case 20.25 - 1.5 leaves 18.75.
        EXPECT_DOUBLE_EQ(ambient, (c.cold - c.sample) * T0 / 298 + c.warm * T0 / 298);
        EXPECT_DOUBLE_EQ(analysis, (c.cold - c.sample) * T0 / c.T + c.warm * T0 / 298);
        const double mass = 0.2, density = 2.5;
        FreeSpaceLessSample(ambient, analysis, mass, density, c.T, 15.0);
        EXPECT_EQ(ambient, 0.0);
        // The sample's volume is 0.2 / 2.5 = 0.08. At 77.35 K that is 0.08 * 273.15 / 77.35, about
        // 0.2825, which leaves about 14.7175 of the 15.
        EXPECT_DOUBLE_EQ(analysis, 15.0 - mass / density * T0 / c.T);
    }
    // Warm 0, cold 298 at 298 K: both are T0.
    double ambient = 0, analysis = 0;
    FreeSpaceFromZoneVolumes(ambient, analysis, 0, 298, 298);
    EXPECT_DOUBLE_EQ(ambient, T0);
    EXPECT_DOUBLE_EQ(analysis, T0);
    // A zero temperature writes nothing; zero density or T drops the sample.
    ambient = analysis = 42;
    FreeSpaceFromZoneVolumes(ambient, analysis, 1, 2, 0);
    FreeSpaceFromTubeVolumes(ambient, analysis, 1, 2, 0.5, 0);
    EXPECT_EQ(ambient, 42.0);
    EXPECT_EQ(analysis, 42.0);
    // Zero density or temperature would mean dividing by zero. The sample term is left out, so the
    // given 9 comes back unchanged, while the ambient value is still set to 0.
    FreeSpaceLessSample(ambient, analysis, 1, 0, 77, 9);
    EXPECT_EQ(ambient, 0.0);
    EXPECT_EQ(analysis, 9.0);
    FreeSpaceLessSample(ambient, analysis, 1, 2, 0, 9);
    EXPECT_EQ(analysis, 9.0);
}

// Each test gets a fresh model with one report in it. The report pointer comes from the model and
// is not deleted here.
class PoReportTables : public IdTexts {
protected:
    CReportModel model;
    CReportTypeData* report = nullptr;
    void SetUp() override
    {
        IdTexts::SetUp();
        report = model.AddReport(CStr(u"Collected"));
    }
    // Reads a column as strings whichever way it is stored: texts if it has them, otherwise its
    // numbers cut to whole ones. Comparisons of number columns therefore do not see fractions. A
    // missing column gives an empty list, which fails the caller's comparison without a crash.
    static std::vector<std::string> Cells(const STableColumnInfo* info)
    {
        std::vector<std::string> cells;
        if (!info || !info->column)
            return cells;
        if (!info->column->GetTexts().empty())
            for (const CStr& t : info->column->GetTexts())
                cells.push_back(U8(t));
        else
            for (double v : info->column->GetNumbers())
                cells.push_back(std::to_string(int(v)));
        return cells;
    }
};

TEST_F(PoReportTables, ThePoTableNumbersItsRowsFromOneAndAlignsRight)
{
    PoTable po;
    // An empty table still gives its titled table with three headings.
    CReportDataItemBase* first = po.AddReportTable(report, model, nullptr, 1);
    auto* empty = dynamic_cast<CReportTableData*>(first);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(U8(empty->GetTitle()), Id(6370));
    ASSERT_EQ(empty->GetColumnCount(), 3);
    EXPECT_TRUE(empty->GetColumnInfo(0)->column->GetTexts().empty());

    po.SetAt(0, 700.0, 0);
    // 65535 is the largest time a point can hold. The table must print it as such, while a signed
    // 16-bit reading would give -1.
    po.SetAt(1, 710.0, 65535);
    // The first table is passed as the item to follow. The call must return a new item and not
    // fill the old one again.
    auto* table = dynamic_cast<CReportTableData*>(po.AddReportTable(report, model, first, 1));
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table, first);
    EXPECT_EQ(U8(table->GetColumnInfo(0)->heading), " ");
    EXPECT_EQ(U8(table->GetColumnInfo(1)->heading), Id(6371));
    EXPECT_EQ(U8(table->GetColumnInfo(2)->heading), Id(6372));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(table->GetColumnInfo(c)->flags & 6, 4) << c;
    EXPECT_EQ(Cells(table->GetColumnInfo(0)), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Cells(table->GetColumnInfo(1)), (std::vector<std::string>{"0", "65535"}));
    const std::vector<std::string> po3 = Cells(table->GetColumnInfo(2));
    ASSERT_EQ(po3.size(), 2u);
    // The expected text comes from DPoPress itself, so the check follows the way that field shows
    // 710 and fixes no unit or number of decimals.
    EXPECT_EQ(po3[1], U8(DPoPress(710.0).GetFieldText()));
}

TEST_F(PoReportTables, TheFreeSpaceTableNumbersFromZeroAndIsLeftOutWhenEmpty)
{
    CQuasiBrevikTable free;
    CReportDataItemBase* previous = report->AddTextItem();
    // With no points nothing is added and the previous item comes back, so a caller can pass the
    // result on as the next item's predecessor. The Po table, in contrast, gives a table even when
    // empty.
    EXPECT_EQ(free.AddReportTable(report, model, previous, 1), previous);
    free.SetSize(2);
    free[0] = CQuasiBrevikPoint(0.25, 50, 3);
    free[1] = CQuasiBrevikPoint(0.5, 60, 9);
    auto* table = dynamic_cast<CReportTableData*>(free.AddReportTable(report, model, previous, 1));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(U8(table->GetTitle()), Id(7129));
    ASSERT_EQ(table->GetColumnCount(), 4);
    EXPECT_EQ(U8(table->GetColumnInfo(1)->heading), Id(7130));
    EXPECT_EQ(U8(table->GetColumnInfo(2)->heading), Id(7131));
    EXPECT_EQ(U8(table->GetColumnInfo(3)->heading), Id(7132));
    // These rows count from 0, unlike those of the Po table.
    EXPECT_EQ(Cells(table->GetColumnInfo(0)), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(Cells(table->GetColumnInfo(1)), (std::vector<std::string>{"3", "9"}));
    // Just the number of rows is checked here. The dose and pressure texts themselves are not
    // compared.
    EXPECT_EQ(Cells(table->GetColumnInfo(2)).size(), 2u);
}

TEST_F(PoReportTables, APointDescribesItsTwoFields)
{
    // The constructor takes the pressure first and the time second, and the description lists them
    // in the same order.
    PoPoint point(745.5, 42);
    const NMeta::STypeValue tree = NMeta::MakeTypeValue(&point);
    ASSERT_EQ(tree.members.size(), 2u);
    EXPECT_EQ(Leaf(tree.members[0]), "745.5|745.5|" + Id(3514));
    EXPECT_EQ(Leaf(tree.members[1]), "42|42|" + Id(3537));
}

} // namespace po_tables_test
