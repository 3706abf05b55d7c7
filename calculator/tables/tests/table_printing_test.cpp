// Tables and plots printed page by page, read back from the recorded
// pictures of the pages.
#include <gtest/gtest.h>

#include <memory>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/tables/SaveTables.h"
#include "calculator/shell/TableHeadings.h"
#include "calculator/tables/TableTexts.h"
#include "calculator/tables/tests/TablesFixture.h"
#include "platform/draw/DrawRecord.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"
#include "platform/print/Printing.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"

namespace table_printing_test {

using namespace praxol;
using tables_fixture::TablesTest;

struct TablePrinting : TablesTest {
    // The pages as printed: a picture at 150 dpi of a letter page, each page recorded.
    plat::Image image{1275, 1650};
    // The device context writes through a raw pointer to the current record. Holding the records
    // by unique_ptr keeps that address fixed when push_back makes the vector grow.
    std::vector<std::unique_ptr<plat::DrawRecord>> pages;

    void SetUp() override
    {
        TablesTest::SetUp();
        // At 150 dots an inch, 1275 by 1650 pixels make 8.5 by 11 inches.
        image.SetDpi(150, 150);
        HeadingsFromWindows();
        IncludeColumnHeadings = 1;
        IncludeRowNumbers = 1;
        PrintIncludeHeader = 1;
        PrintFontSize = 10;
    }
    // Prints the windows whose tag values are given, in that order, and returns the page count
    // from PrintOnDC. The first record is attached before printing starts and the callback adds
    // one for a further page, so a print of one page leaves exactly one record. The records of an
    // earlier print are dropped here.
    int Print(const std::vector<int>& indexes)
    {
        plat::DC dc(image);
        pages.clear();
        pages.push_back(std::make_unique<plat::DrawRecord>());
        dc.SetRecord(pages.back().get());
        return SaveTables::PrintOnDC(dc, image.Width(), image.Height(), indexes, [&] {
            pages.push_back(std::make_unique<plat::DrawRecord>());
            dc.SetRecord(pages.back().get());
        });
    }
    static std::vector<std::string> Texts(const plat::DrawRecord& page)
    {
        std::vector<std::string> out;
        for (const auto& t : page.Texts())
            out.push_back(plat::Utf16ToUtf8(t));
        return out;
    }
    // Gives the first text drawn that equals the whole string, or null when the page has none, so
    // tests assert on the result before they read its font or place.
    static const plat::DrawOp* Find(const plat::DrawRecord& page, const std::string& text)
    {
        for (const plat::DrawOp* op : page.OfKind(plat::DrawOp::Text))
            if (plat::Utf16ToUtf8(op->text) == text)
                return op;
        return nullptr;
    }
    // Whole texts are compared, so "1" does not match "10" or "Page 1".
    static int Count(const plat::DrawRecord& page, const std::string& text)
    {
        int n = 0;
        for (const std::string& t : Texts(page))
            n += t == text;
        return n;
    }
    static int16_t Table(std::vector<int16_t> codes, int rows) { return FixedTable(std::move(codes), rows, 1); }
};

TEST_F(TablePrinting, PageOneCarriesTheHeaderTheBoldCaptionAndTheHeadings)
{
    const int16_t t = Table({TemperatureCode, PressureCode}, 3);
    PropertyGrid& w = Window(t);
    ASSERT_EQ(Print({static_cast<int>(w.TagValue())}), 1);
    ASSERT_EQ(pages.size(), 1u);
    const plat::DrawRecord& page = *pages[0];
    const plat::DrawOp* version = Find(page, "PRAXOL Version 8.0");
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(version->font.m_bold);
    const plat::DrawOp* caption = Find(page, plat::Utf16ToUtf8(w.Caption()));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->font.m_bold);
    // Tops grow downwards, so this and the two later comparisons of tops fix the reading order:
    // version line, caption, headings, cells.
    EXPECT_GT(caption->rect.top, version->rect.top);
    const plat::DrawOp* heading = Find(page, "Temperature");
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->font.m_bold);
    EXPECT_GT(heading->rect.top, caption->rect.top);
    const plat::DrawOp* cell = Find(page, w.Text(1, 1));
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->font.m_bold);
    EXPECT_GT(cell->rect.top, heading->rect.top);
    // The row number at the left margin, the cells centred at their pitch to the right.
    const plat::DrawOp* number = Find(page, "1");
    ASSERT_NE(number, nullptr);
    EXPECT_LT(number->rect.left, cell->rect.left);
    EXPECT_EQ(Count(page, "Page 2"), 0);
}

TEST_F(TablePrinting, ALongTableGoesOnToPageTwoAndAWideOneInColumnBlocks)
{
    const int16_t t = Table({TemperatureCode, PressureCode, DensityCode, VolumeCode, EnergyCode, EnthalpyCode,
                             EntropyCode, QualityCode},
                            120);
    PropertyGrid& w = Window(t);
    const int printed = Print({static_cast<int>(w.TagValue())});
    // The exact page count depends on the text height, so a lower bound is asked for. It also
    // guards the access to pages[1] below.
    ASSERT_GE(printed, 3);
    EXPECT_EQ(static_cast<int>(pages.size()), printed);
    EXPECT_EQ(Count(*pages[1], "Page 2"), 1);
    EXPECT_EQ(Count(*pages[0], "Page 2"), 0);
    // Every row number is printed once per column block; each block has its headings.
    int blocks = 0, ones = 0;
    for (const auto& p : pages) {
        // Both headings are looked for on all pages. A sum of 2 therefore also shows that they are
        // not repeated where a block runs on to a further page.
        blocks += Count(*p, "Temperature") + Count(*p, "Quality");
        // Row 1 gives one match per column block. Cells are texts too, so the count holds as long
        // as no cell of the table reads exactly "1".
        ones += Count(*p, "1");
    }
    EXPECT_EQ(ones, 2) << "two column blocks";
    EXPECT_EQ(blocks, 2) << "the first block begins with temperature, the second holds quality";
    // The sums above do not tell on which page a heading stands, so page one is checked by itself
    // for the column that belongs to the second block.
    bool qualityOnFirstBlockPage = false;
    for (const std::string& text : Texts(*pages[0]))
        qualityOnFirstBlockPage |= text == "Quality";
    EXPECT_FALSE(qualityOnFirstBlockPage);
}

TEST_F(TablePrinting, APlotAfterATableStartsANewPage)
{
    const int16_t t = Table({TemperatureCode, PressureCode}, 3);
    Graphics::NewPlotWindow("Printed plot", 1);
    const auto p = static_cast<size_t>(CurrentPlot);
    PlotXMin[p] = 0, PlotXMax[p] = 10, PlotXStep[p] = 2;
    PlotYMin[p] = 0, PlotYMax[p] = 10, PlotYStep[p] = 2;
    PlotNotes[p] = "Notes of the plot";
    GraphForm* plot = PlotWindow(CurrentPlot);
    ASSERT_NE(plot, nullptr);
    // Tables and plots go into the same list of tag values. The negative sign checked next sets a
    // plot's value apart.
    const int plotIndex = static_cast<int>(plot->TagValue());
    ASSERT_LT(plotIndex, 0);
    EXPECT_EQ(Print({static_cast<int>(Window(t).TagValue()), plotIndex}), 2);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Count(*pages[0], plat::Utf16ToUtf8(plot->Caption())), 0);
    EXPECT_EQ(Count(*pages[1], plat::Utf16ToUtf8(plot->Caption())), 1);
    EXPECT_EQ(Count(*pages[1], "Page 2"), 1);
    EXPECT_EQ(Count(*pages[1], "Notes of the plot"), 1);
    // A lower bound, since the number of strokes depends on how the axes are drawn.
    EXPECT_GT(pages[1]->Count(plat::DrawOp::Line) + pages[1]->Count(plat::DrawOp::Polyline), 10u) << "axes drawn";
    // A table after a plot begins a fresh page with its header.
    EXPECT_EQ(Print({plotIndex, static_cast<int>(Window(t).TagValue())}), 2);
    // Print has replaced the records, so pages[1] now holds the table that follows the plot.
    EXPECT_EQ(Count(*pages[1], "Page 2"), 1);
    EXPECT_EQ(Count(*pages[1], plat::Utf16ToUtf8(Window(t).Caption())), 1);
}

TEST_F(TablePrinting, PrintSetupCancelledShowsNothingAndChangesNothing)
{
    int boxes = 0;
    // Counts message boxes and answers them, so that an unexpected one shows up in the count and
    // does not hold up the test.
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest&) {
        ++boxes;
        return plat::MsgAnswer::Ok;
    });
    int shown = 0;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        ++shown;
        EXPECT_EQ(d.TemplateId(), SaveTablesIds::PrintSetupDialog);
        // Landscape is checked before cancelling; without a changed button the test could not tell
        // whether Cancel discards the choice.
        d.GetDlgItemAs<plat::Button>(plat::PrintDialog::LandscapeId)->SetCheck(1);
        d.OnCancel();
    });
    PrinterOrientation = 1;
    SaveTables::PrintSetupCommand();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(PrinterOrientation, 1);
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        // Both buttons are set, so exactly one is checked when OK reads them. The orientation then
        // goes from 1 to 2.
        d.GetDlgItemAs<plat::Button>(plat::PrintDialog::PortraitId)->SetCheck(0);
        d.GetDlgItemAs<plat::Button>(plat::PrintDialog::LandscapeId)->SetCheck(1);
        EXPECT_TRUE(plat::SaveScreenshot(d, plat::TempFolder() + "print_setup.png"));
        d.OnOK();
    });
    SaveTables::PrintSetupCommand();
    EXPECT_EQ(PrinterOrientation, 2);
    // The hooks capture locals of this test by reference, so they have to go before it returns.
    plat::Dialog::SetModalHook(nullptr);
    plat::SetMessageBoxHook(nullptr);
}

} // namespace table_printing_test
