/*
 * Checks the sheet builder, which places cells in a workbook, tracks the furthest row and column
 * used and saves once at the end. The fixture hands it a workbook held in memory and keeps a
 * pointer to it, so the tests can read back what was written. Cells go in first; Finish then saves
 * and reports a sheet that was too small or a file that could not be written. Messages arrive in
 * the shared logger, which is emptied around each test.
 */
#include <gtest/gtest.h>

#include "foundation/CLogger.h"
#include "foundation/Format.h"
#include "reports/CSheetBuilder.h"
#include "reports/tests/ReportsFixture.h"

namespace sheet_test {

namespace {

struct SheetFixture : ::testing::Test {
    // Not owned: the builder holds the workbook, so this pointer is valid only while the builder
    // lives. The tests read it after Finish, which does not release the workbook.
    plat::MemoryWorkbook* book = nullptr;
    std::unique_ptr<CSheetBuilder> sheet;

    void SetUp() override
    {
        CLogger::Get().Reset();
        auto b = std::make_unique<plat::MemoryWorkbook>();
        book = b.get();
        sheet = std::make_unique<CSheetBuilder>(CStr(u"/tmp/out.xls"), std::move(b));
    }
    void TearDown() override { CLogger::Get().Reset(); }
    std::vector<CStr> Errors()
    {
        std::vector<CStr> errors;
        // Only messages of kind 3 count as errors; they are returned in queue order, so a test can
        // expect none or exactly one.
        for (const auto& m : CLogger::Get().GetQueue())
            if (m.kind == 3)
                errors.push_back(m.text);
        return errors;
    }
    std::u16string TextAt(uint32_t r, uint32_t c)
    {
        const auto* cell = book->Find(r, c);
        // Gives "?" for a cell that was never written and for one that holds a number, so neither
        // passes for an empty text.
        return cell && std::holds_alternative<std::u16string>(*cell) ? std::get<std::u16string>(*cell) : u"?";
    }
};

} // namespace

TEST_F(SheetFixture, OriginMovesEveryCell)
{
    sheet->SetOrigin(0, 10);
    sheet->SetText(2, 3, CStr(u"t"));
    sheet->SetNumber(4, 0, 1.25);
    EXPECT_EQ(TextAt(2, 13), u"t");
    EXPECT_EQ(std::get<double>(*book->Find(4, 10)), 1.25);
    // Row and column maxima are kept separately and include the origin: row 4 comes from the
    // number, column 13 from the text at 10 + 3.
    EXPECT_EQ(sheet->GetLastRow(), 4u);
    EXPECT_EQ(sheet->GetLastColumn(), 13u);
    EXPECT_TRUE(sheet->Finish());
    EXPECT_EQ(book->GetSavedPath(), "/tmp/out.xls");
    EXPECT_TRUE(Errors().empty());
}

namespace {
// Counts its saves where the test can read them after the builder is gone.
struct CountingWorkbook : plat::MemoryWorkbook {
    // The workbook dies with its builder, so the count lives in the test and is reached through
    // this pointer.
    int* saves;
    explicit CountingWorkbook(int* counter) : saves(counter) {}
    bool Save(const std::string& path) override
    {
        ++*saves;
        return MemoryWorkbook::Save(path);
    }
};
} // namespace

TEST_F(SheetFixture, AnEmptyExportSavesAnEmptySheetWithoutMessage)
{
    EXPECT_TRUE(sheet->Finish());
    EXPECT_EQ(book->GetSaveCount(), 1);
    EXPECT_TRUE(book->GetCells().empty());
    EXPECT_TRUE(Errors().empty());

    // A builder that ends early still writes its workbook, once.
    int saves = 0;
    {
        // Leaves scope without Finish, so the one save counted here comes from the destructor.
        CSheetBuilder early(CStr(u"/tmp/early.xls"), std::make_unique<CountingWorkbook>(&saves));
        early.SetText(0, 0, CStr(u"x"));
    }
    EXPECT_EQ(saves, 1);
    {
        // Finish saves and the destructor must not save again: the count goes from 1 to 2, not 3.
        CSheetBuilder finished(CStr(u"/tmp/early.xls"), std::make_unique<CountingWorkbook>(&saves));
        finished.Finish();
    }
    EXPECT_EQ(saves, 2);
}

TEST_F(SheetFixture, ThreeHundredColumnsWriteTheFirst256AndSaySo)
{
    CReportModel model;
    CReportTableData table;
    table.SetShowTitle(false);
    table.SetShowHeadings(false);
    // Column i holds the single number i, so a cell's value tells which table column landed there.
    for (int i = 0; i < 300; ++i) {
        CDataSetColumn* c = model.NewColumn();
        double v = i;
        c->AddNumbers(&v, 1);
        table.AddColumn(i, CStr(), c);
    }
    uint64_t rows = 0, columns = 0;
    table.ExportToSheet(*sheet, 0, 0, rows, columns);
    EXPECT_EQ(columns, 300u);
    EXPECT_EQ(book->GetCells().size(), 256u);
    EXPECT_EQ(std::get<double>(*book->Find(0, 255)), 255.0);
    // Columns past the edge are still counted: 256 cells exist, yet the last column is 299, the
    // figure the message needs.
    EXPECT_EQ(sheet->GetLastColumn(), 299u);
    uint64_t lastRow = sheet->GetLastRow();
    EXPECT_TRUE(sheet->Finish());

    // Filled with the last row and column asked for, then the highest row and column a sheet has,
    // 65535 and 255.
    CStr expected(wformat(CStr(3329)) % lastRow % 299 % 65535 % 255);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].Text(), CStr(expected).Trim().Text());
    EXPECT_NE(expected.Find(CStr(u"299")), -1);
    EXPECT_NE(expected.Find(CStr(u"65535")), -1);
    // The message also goes into the sheet, two rows below the last row. The cell holds the text
    // untrimmed, while the logged copy is trimmed.
    EXPECT_EQ(TextAt(uint32_t(lastRow + 2), 0), expected.Text());
    EXPECT_EQ(book->GetSaveCount(), 1);
}

TEST_F(SheetFixture, RowsBeyondTheSheetAreCountedNotWrittenOver)
{
    sheet->SetText(65535, 0, CStr(u"last"));
    sheet->SetText(65536, 0, CStr(u"beyond"));
    // 65536 and 131072 both become 0 when cut to 16 bits, so an empty cell (0, 0) proves that rows
    // do not wrap round.
    sheet->SetText(65536 + 65536, 0, CStr(u"far beyond"));
    EXPECT_EQ(TextAt(65535, 0), u"last");
    EXPECT_EQ(TextAt(0, 0), u"?");
    EXPECT_EQ(sheet->GetLastRow(), 131072u);
    sheet->Finish();
    // Only rows too many: the message, and no extra cell.
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(book->GetCells().size(), 1u);
}

TEST_F(SheetFixture, AWorkbookThatCannotBeSavedIsReported)
{
    book->SetSaveResult(false);
    sheet->SetText(0, 0, CStr(u"x"));
    EXPECT_FALSE(sheet->Finish());
    ASSERT_EQ(Errors().size(), 1u);
    // Not that the file is read-only: that it could not be written.
    EXPECT_EQ(Errors()[0].Text(), CStr(CStr(wformat(CStr(1448)) % CStr(u"/tmp/out.xls"))).Trim().Text());
    EXPECT_NE(Errors()[0].Find(CStr(u"/tmp/out.xls")), -1);
}

TEST_F(SheetFixture, AReportExportsItsItemsOneBelowTheOther)
{
    CReportModel model;
    CReportTypeData* report = FillSampleReport(model, CStr(u"R"));
    uint64_t rows = 0, columns = 0;
    // The header exports its sub-items first; the rest follows below them.
    uint64_t h = 0, hc = 0;
    {
        // A trial export into a throwaway workbook measures the header's height h, from which the
        // rows expected below are counted.
        CSheetBuilder scratch(CStr(u"scratch.xls"), std::make_unique<plat::MemoryWorkbook>());
        report->GetHeader()->ExportToSheet(scratch, 0, 0, h, hc);
    }
    ASSERT_GT(h, 0u);
    report->ExportToSheet(*sheet, rows, columns);
    // text 1 row, table: title, blank, headings, 2 rows + 2, graph: titles and 2 more
    EXPECT_EQ(rows, h + 1u + 7u + 4u);
    EXPECT_EQ(columns, std::max<uint64_t>(2u, hc));
    EXPECT_EQ(TextAt(h + 0, 0), u"Remarks: none");
    EXPECT_EQ(TextAt(h + 1, 0), u"Conditions");
    // The table title is at h + 1 and a blank row follows, so headings stand at h + 3 and data at
    // h + 4 and h + 5.
    EXPECT_EQ(TextAt(h + 3, 1), u"Value");
    EXPECT_EQ(TextAt(h + 5, 0), u"Gas:");
    EXPECT_EQ(std::get<double>(*book->Find(h + 4, 1)), 0.1234);
}

} // namespace sheet_test
