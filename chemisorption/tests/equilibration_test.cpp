// The equilibration options: record, row commands, the cell check, the
// report table, and the page with its grid.

#include <gtest/gtest.h>

#include "foundation/tests/EnglishNumbers.h"
#include "chemisorption/conditions/CEquilibrationOptions.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "foundation/CBaseUnits.h"
#include "reports/CReportTableData.h"

namespace equilibration_test {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;

namespace {

using Entry = CEquilibrationOptions::SEntry;

// Gives the listed pressures to consecutive entries, with interval 5 throughout, so that a test
// which changes an interval can tell its own value from this one.
CEquilibrationOptions With(std::initializer_list<double> pressures)
{
    CEquilibrationOptions options(nullptr);
    std::vector<Entry> entries;
    for (double p : pressures)
        entries.push_back(Entry{5, p});
    options.SetEntries(uint16_t(entries.size()), entries.data());
    return options;
}

// Reads back through GetCount and GetEntry, so a comparison with its result checks the number of
// entries and their order together.
std::vector<double> Pressures(const CEquilibrationOptions& options)
{
    std::vector<double> values;
    for (uint16_t i = 0; i < options.GetCount(); ++i)
        values.push_back(options.GetEntry(i).pressure);
    return values;
}

} // namespace

TEST(Equilibration, RecordDefaultsAndCounts)
{
    CEquilibrationOptions options(nullptr);
    const std::string bytes = Bytes(options);
    // The size adds up as one leading byte, ten entries of 16 bytes and a two-byte count: 1 + 160
    // + 2 = 163. Unused entries take their room too, so the record does not grow with the count.
    ASSERT_EQ(bytes.size(), 163u);
    // Skips the leading byte. The first entry opens with interval 5 and six zero bytes, and its
    // eight-byte pressure follows.
    EXPECT_EQ(bytes.substr(1, 8), Record().U16(5).U16(0).U32(0).bytes);
    EXPECT_EQ(options.GetCount(), 1);
    EXPECT_DOUBLE_EQ(options.GetEntry(0).pressure, 900.0);
    // The target already holds two entries, so the three read from the record must replace them,
    // not join them.
    CEquilibrationOptions read = With({100, 300});
    ASSERT_TRUE(ReadBytes(read, Bytes(With({100, 300, 500}))));
    EXPECT_EQ(Pressures(read), (std::vector<double>{100, 300, 500}));
    // A stored count above 10 reads as 10.
    std::string many = Bytes(read);
    // Offset 161 = 1 + 10 * 16 is where the count begins, right behind the ten entries.
    many[161] = char(40);
    ASSERT_TRUE(ReadBytes(read, many));
    EXPECT_EQ(read.GetCount(), 10);
    // A record cut at any length from 0 to 162 bytes must be refused, also when only the last byte
    // of the count is absent.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(ReadBytes(read, bytes.substr(0, n))) << n;
    // Twelve entries of an older task: ten are taken.
    std::vector<Entry> twelve(12, Entry{7, 1.0});
    options.SetEntries(12, twelve.data());
    EXPECT_EQ(options.GetCount(), 10);
    // A count of 0 is taken as it stands: unlike DeleteRow, SetEntries does not put the default
    // entry back.
    options.SetEntries(0, twelve.data());
    EXPECT_EQ(options.GetCount(), 0);
}

TEST(Equilibration, RowCommands)
{
    CEquilibrationOptions options = With({100, 300});
    ASSERT_TRUE(options.AddAtEnd());
    // The new pressure repeats the last step: 300 + (300 - 100) = 500.
    EXPECT_EQ(Pressures(options), (std::vector<double>{100, 300, 500}));
    CEquilibrationOptions one = With({600});
    ASSERT_TRUE(one.AddAtEnd());
    // A single entry has no step to repeat, and the new one gets 900. As 900 is also the highest
    // pressure allowed, the next AddAtEnd finds no room above it and fails.
    EXPECT_EQ(Pressures(one), (std::vector<double>{600, 900}));
    EXPECT_FALSE(one.AddAtEnd());

    CEquilibrationOptions insert = With({100, 300});
    ASSERT_TRUE(insert.InsertBefore(1));
    // A row inserted between two others takes their midpoint, (100 + 300) / 2 = 200. In front of
    // the first row it takes half of that row's pressure, 100 / 2 = 50.
    EXPECT_EQ(Pressures(insert), (std::vector<double>{100, 200, 300}));
    CEquilibrationOptions front = With({100, 300});
    ASSERT_TRUE(front.InsertBefore(0));
    EXPECT_EQ(Pressures(front), (std::vector<double>{50, 100, 300}));
    // There are three entries by now, so row 3 is one past the last and no row to insert before.
    EXPECT_FALSE(front.InsertBefore(3));

    CEquilibrationOptions only = With({400});
    // Moves the interval off its default, so that the reset below shows in both fields.
    only.Entry(0).interval = 30;
    // The list keeps at least one entry: deleting the last one puts it back to 900 and 5 and
    // returns false, because no row went away.
    EXPECT_FALSE(only.DeleteRow(0));
    EXPECT_EQ(only.GetCount(), 1);
    EXPECT_DOUBLE_EQ(only.GetEntry(0).pressure, 900.0);
    EXPECT_EQ(only.GetEntry(0).interval, 5);
    ASSERT_TRUE(insert.DeleteRow(0));
    EXPECT_EQ(Pressures(insert), (std::vector<double>{200, 300}));

    // Ten entries is the limit. The pressures leave room at both ends (110 and 5 would fit), so
    // the refusals come from the count alone.
    CEquilibrationOptions full = With({10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    EXPECT_FALSE(full.AddAtEnd());
    EXPECT_FALSE(full.InsertBefore(0));
}

TEST(Equilibration, PressuresMustRiseFromEntryToEntry)
{
    // Neighbours bound a pressure exclusively: row 1 must lie above 100 and below 500, and its own
    // 300 does not matter. The ends of the list have fixed limits: 900 itself is still accepted in
    // the last row, while 0.04 is too low for the first.
    const CEquilibrationOptions options = With({100, 300, 500});
    const struct {
        uint16_t row;
        double pressure;
        bool accepted;
    } cases[] = {{1, 100, false}, {1, 101, true}, {1, 500, false}, {1, 499, true},
                 {0, 0.04, false}, {2, 900, true}, {2, 900.5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(options.IsPressureAcceptable(c.row, c.pressure), c.accepted) << c.row << " " << c.pressure;
}

TEST(Equilibration, ReportTableHasOneLinePerEntry)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    chemitest::UseResourceTexts();
    // The current pressure unit is shared by the whole program, so the old one is kept here and
    // put back at the end. With unit 34 (mmHg) the stored 100 is shown unconverted as "100.0".
    const uint16_t before = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 34);
    CEquilibrationOptions options = With({100, 300});
    options.Entry(1).interval = 12;
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"R"));
    options.AddReportSection(report, &model, nullptr);
    ASSERT_EQ(report->GetItemCount(), 1);
    auto* table = dynamic_cast<CReportTableData*>(report->GetItem(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTitle().Text(), CStr(6702).Text());
    ASSERT_EQ(table->GetColumnCount(), 3);
    // Index 1 is the second entry: column 0 numbers the lines from 1, column 1 holds the pressure
    // and column 2 the interval.
    EXPECT_EQ(table->GetColumnInfo(0)->column->GetTexts()[1].ToUtf8(), "2");
    EXPECT_EQ(table->GetColumnInfo(2)->column->GetTexts()[1].ToUtf8(), "12");
    EXPECT_NE(table->GetColumnInfo(1)->column->GetTexts()[0].ToUtf8().find("100.0"), std::string::npos);
    // Of the two bits masked by 6, the one worth 4 must be set and the one worth 2 clear.
    EXPECT_EQ(table->GetColumnInfo(1)->flags & 6, 4);
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), before);
}

TEST(Equilibration, ThePageShowsTheEntriesInItsGridAndTheButtonsEditThem)
{
    chemitest::UseResourceTexts();
    chemitest::TestDocument doc({});
    CEquilibrationOptions options = With({100, 300});
    // The page works on the caller's options, so edits made in the grid can be read from the local
    // object at once.
    auto page = std::make_unique<CEquilibrationEditor>(CEquilibrationEditor::TemplateId, nullptr, options, &doc);
    ASSERT_NE(page->GetWnd(), nullptr);
    CChemStatEquilGrid* grid = page->GetGrid();
    EXPECT_EQ(grid->GetDataRowCount(), 2);
    // Follows the same rule as AddAtEnd: 300 + 200 = 500.
    EXPECT_TRUE(grid->AppendRow());
    EXPECT_EQ(grid->GetDataRowCount(), 3);
    EXPECT_EQ(Pressures(options), (std::vector<double>{100, 300, 500}));
    EXPECT_FALSE(grid->CheckCellValue(1, 0, CStr(u"50")));
    EXPECT_TRUE(grid->CheckCellValue(1, 0, CStr(u"250")));
    // Grid column 0 is the pressure and column 1 the interval; the rows count from 0 like the
    // entries.
    grid->OnCellChanged(1, 1, CStr(u"30"));
    EXPECT_EQ(options.GetEntry(1).interval, 30);
    // Deleting all rows still leaves one, as DeleteRow does with the last entry.
    grid->DeleteAllRows();
    EXPECT_EQ(grid->GetDataRowCount(), 1);
    // Goes back to the two entries the page was opened with, undoing the appended row, the new
    // interval and the deletion together.
    page->RevertChanges();
    EXPECT_EQ(Pressures(options), (std::vector<double>{100, 300}));
}

} // namespace equilibration_test
