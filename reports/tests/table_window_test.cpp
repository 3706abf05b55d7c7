#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "foundation/ShownNumber.h"
#include "foundation/tests/EnglishNumbers.h"
#include "foundation/tests/GermanNumbers.h"
#include <map>
#include "platform/draw/DC.h"
#include "platform/menu/PopupMenu.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "reports/CReportTableWin.h"
#include "reports/CReportTypeWin.h"
#include "reports/tests/ReportsFixture.h"

#include "platform/fontdialog/FontDialog.h"
#include "reports/CRptFontDialog.h"

namespace table_window_test {

namespace {

struct TableHost {
    plat::Window top;
    TableHost() { top.CreateTopLevel(u"host", {0, 0, 900, 700}); }
};

// Clears the test hooks when a test ends.
struct TableHooks {
    ~TableHooks()
    {
        plat::Dialog::SetModalHook(nullptr);
        plat::PopupMenu::SetTrackHandler(nullptr);
        plat::SetMessageBoxHook(nullptr);
    }
};

CDataSetColumn* NumberColumn(CReportModel& model, std::vector<double> values)
{
    CDataSetColumn* c = model.NewColumn();
    c->AddNumbers(values.data(), int(values.size()));
    return c;
}

CDataSetColumn* TextColumn(CReportModel& model, std::vector<const char16_t*> texts)
{
    CDataSetColumn* c = model.NewColumn();
    for (const char16_t* t : texts)
        c->AddText(CStr(t));
    return c;
}

STableColumnInfo* AddInfo(CReportTableData* table, const char16_t* heading, CDataSetColumn* column, int32_t width)
{
    STableColumnInfo* info = table->AddColumn(table->GetColumnCount(), CStr(heading), column);
    info->columnWidth = width;
    return info;
}

std::vector<double> Counting(int n)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i + 1);
    return v;
}

plat::Image ScreenImage()
{
    plat::Image image(1, 1);
    image.SetDpi(96, 96);
    return image;
}

bool Traced(const std::vector<CReportTableWin::SDrawnText>& trace, const std::u16string& text)
{
    return std::any_of(trace.begin(), trace.end(), [&](const auto& d) { return d.text == text; });
}

std::u16string Join(const std::vector<std::u16string>& texts)
{
    std::u16string out;
    for (const std::u16string& t : texts)
        out += t + u" | ";
    return out;
}

// What a reader sees in each cell of a drawn table, by the cell's top left
// corner: its pieces of text from left to right; a piece whose characters
// reach past the cell's edges is cut there and shows as "[cut]".
std::map<std::pair<int, int>, std::u16string> ShownCells(const std::vector<CReportTableWin::SDrawnText>& trace)
{
    std::map<std::pair<int, int>, std::vector<const CReportTableWin::SDrawnText*>> pieces;
    for (const auto& d : trace)
        if (d.cell.Width() > 0)
            pieces[{d.cell.left, d.cell.top}].push_back(&d);
    std::map<std::pair<int, int>, std::u16string> shown;
    for (auto& [at, list] : pieces) {
        // Line by line (a heading may have several), each from left to right.
        std::sort(list.begin(), list.end(), [](auto* a, auto* b) {
            return std::pair(a->box.top, a->ink.left) < std::pair(b->box.top, b->ink.left);
        });
        std::u16string text;
        for (size_t k = 0; k < list.size(); ++k) {
            const auto* d = list[k];
            if (k > 0 && d->box.top != list[k - 1]->box.top)
                text += u' ';
            text += d->ink.left >= d->cell.left && d->ink.right <= d->cell.right ? d->text : u"[cut]";
        }
        shown[at] = text;
    }
    return shown;
}

} // namespace

// A centred number column shows each number whole, with the same digits in
// every locale (only the decimal sign differs), its decimal signs lined up
// under each other, on screen and on a printer's page: a pressure of the
// isotherm table (six decimals in a field of eleven) and a quantity (four
// decimals) in columns of one inch.
TEST(TableWindow, CentredNumbersAreShownWholeAndLinedUpOnTheirDecimalSign)
{
    const std::vector<double> pressures = {5, 12.5, 112.5, 760};
    const std::vector<double> quantities = {0.2848, 1.5, 12.25, 0.0731};
    struct Locale {
        const char* name;
        bool german;
        std::vector<std::u16string> pressures, quantities;
    } locales[] = {
        {"de_DE", true, {u"5,000000", u"12,500000", u"112,500000", u"760,000000"}, {u"0,2848", u"1,5000", u"12,2500", u"0,0731"}},
        {"English", false, {u"5.000000", u"12.500000", u"112.500000", u"760.000000"}, {u"0.2848", u"1.5000", u"12.2500", u"0.0731"}},
    };
    for (const Locale& locale : locales) {
        std::unique_ptr<EnglishNumbers> numbers =
            locale.german ? std::make_unique<GermanNumbers>() : std::make_unique<EnglishNumbers>();
        CReportModel model;
        CReportTableData* table = model.AddReport(CStr(u"R"))->AddTableItem();
        table->SetRect(75, 0, 775, 199, false);
        for (int side = 0; side < 2; ++side) {
            STableColumnInfo* p = AddInfo(table, u"Pressure (mmHg)", NumberColumn(model, pressures), 100);
            p->formatKind = STableColumnInfo::KindFixed;
            p->fieldWidth = 11;
            p->digits = 6;
            p->flags |= STableColumnInfo::AlignCentered;
            STableColumnInfo* q = AddInfo(table, u"Quantity adsorbed", NumberColumn(model, quantities), 100);
            q->formatKind = STableColumnInfo::KindFixed;
            q->fieldWidth = 10;
            q->digits = 4;
            q->flags |= STableColumnInfo::AlignCentered;
            AddInfo(table, u"Time", TextColumn(model, {u"00:00", u"00:01", u"00:02", u"00:03"}), 100)->flags |=
                STableColumnInfo::AlignCentered;
        }
        CReportTableWin win;
        win.AttachTo(table);
        for (int dpi : {96, 600}) {
            const std::string where = std::string(locale.name) + " at " + std::to_string(dpi) + " dpi";
            plat::Image image(8 * dpi, 2 * dpi, 0xFFFFFF);
            image.SetDpi(dpi, dpi);
            plat::DC dc(image);
            win.RecalcLayout(&dc);
            std::vector<CReportTableWin::SDrawnText> trace;
            win.SetDrawTrace(&trace);
            win.DrawTable(dc);
            win.SetDrawTrace(nullptr);
            const auto shown = ShownCells(trace);
            // Column by column (left to right), its heading (a cell too)
            // and then row by row.
            std::vector<std::u16string> texts;
            for (const auto& [at, text] : shown)
                texts.push_back(text);
            std::vector<std::u16string> expected;
            for (int side = 0; side < 2; ++side) {
                expected.push_back(u"Pressure (mmHg)");
                expected.insert(expected.end(), locale.pressures.begin(), locale.pressures.end());
                expected.push_back(u"Quantity adsorbed");
                expected.insert(expected.end(), locale.quantities.begin(), locale.quantities.end());
                expected.push_back(u"Time");
                for (const char16_t* t : {u"00:00", u"00:01", u"00:02", u"00:03"})
                    expected.push_back(t);
            }
            EXPECT_EQ(CStr(Join(texts)).ToUtf8(), CStr(Join(expected)).ToUtf8()) << where;
            // The decimal signs of a column stand under each other.
            const char16_t sign = locale.german ? u',' : u'.';
            std::map<int, std::vector<int>> signs;
            for (const auto& d : trace)
                if (!d.text.empty() && d.text.front() == sign)
                    signs[d.cell.left].push_back(d.ink.left);
            EXPECT_EQ(signs.size(), 4u) << where;
            for (const auto& [column, xs] : signs) {
                EXPECT_EQ(xs.size(), 4u) << where;
                EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), *std::max_element(xs.begin(), xs.end()))
                    << where << ", column at " << column;
            }
        }
    }
}

// A number too wide for its column is shown in a form that fits it, never
// cut or wrapped: with fewer decimals while its whole part fits, else in
// exponent form; the others keep the column's format. Every alignment, in
// English and German, on screen and on a printer's page.
TEST(TableWindow, ANumberTooWideForItsColumnIsShownInAFormThatFits)
{
    const std::vector<double> values = {20, 100, 1234.5, 98765432.125, 2800342040919.2681, -0.000123};
    for (bool german : {false, true}) {
        std::unique_ptr<EnglishNumbers> numbers =
            german ? std::make_unique<GermanNumbers>() : std::make_unique<EnglishNumbers>();
        CReportModel model;
        CReportTableData* table = model.AddReport(CStr(u"R"))->AddTableItem();
        table->SetRect(75, 0, 775, 199, false);
        for (uint8_t align : {uint8_t(0), uint8_t(STableColumnInfo::AlignCentered), uint8_t(STableColumnInfo::AlignRight)}) {
            STableColumnInfo* fixed = AddInfo(table, u"Pressure (mmHg)", NumberColumn(model, values), 80);
            fixed->formatKind = STableColumnInfo::KindFixed;
            fixed->fieldWidth = 11;
            fixed->digits = 6;
            fixed->flags |= align;
        }
        STableColumnInfo* range = AddInfo(table, u"Quantity", NumberColumn(model, values), 70);
        range->SetRangeFormat(6, 1e5, 1e-3, 8);
        range->fieldWidth = 10;
        CReportTableWin win;
        win.AttachTo(table);
        for (int dpi : {96, 600}) {
            const std::string where = std::string(german ? "de_DE" : "English") + " at " + std::to_string(dpi) + " dpi";
            plat::Image image(8 * dpi, 3 * dpi, 0xFFFFFF);
            image.SetDpi(dpi, dpi);
            plat::DC dc(image);
            win.RecalcLayout(&dc);
            std::vector<CReportTableWin::SDrawnText> trace;
            win.SetDrawTrace(&trace);
            win.DrawTable(dc);
            win.SetDrawTrace(nullptr);
            int cells = 0, plain = 0;
            for (const auto& d : trace) {
                if (d.cell.Width() <= 0)
                    continue;
                ++cells;
                EXPECT_FALSE(d.wrapped) << where << ": " << CStr(d.text).ToUtf8();
                EXPECT_GE(d.ink.left, d.cell.left) << where << ": " << CStr(d.text).ToUtf8();
                EXPECT_LE(d.ink.right, d.cell.right) << where << ": " << CStr(d.text).ToUtf8();
                // A number shown plainly (one piece in its cell, not a
                // mantissa and its raised exponent) reads as its value to
                // the digits shown.
                const auto pieces = std::count_if(trace.begin(), trace.end(), [&d](const auto& other) {
                    return other.cell.left == d.cell.left && other.cell.top == d.cell.top;
                });
                double v = 0;
                if (pieces != 1 || !ReadShownNumber(CStr(d.text), v))
                    continue;
                ++plain;
                const size_t sign = d.text.find(ShownDecimalSign());
                const int decimals = sign == std::u16string::npos ? 0 : int(d.text.size() - sign - 1);
                double nearest = 1e300;
                for (double x : values)
                    nearest = std::min(nearest, std::abs(v - x));
                EXPECT_LE(nearest, 0.5 * std::pow(10.0, -decimals) * 1.0000001) << where << ": " << CStr(d.text).ToUtf8();
            }
            EXPECT_GE(cells, int(values.size()) * 4) << where;
            EXPECT_GE(plain, 10) << where;
        }
    }
}

// A text longer than its whole row (a log entry that names a long path)
// goes on in lines of its own within its row: each line drawn whole on one
// line inside the cell, broken after a blank or a path separator where it
// has one (else at the cell's edge), every line that goes on ending in the
// continuation mark, the lines together the whole text; the next row starts
// below the last of them. A log table's layout, on screen and on a
// printer's page, for a path with separators and one without.
TEST(TableWindow, ATextLongerThanItsRowGoesOnInLinesOfItsOwnEachWholeOnOneLine)
{
    std::u16string path = u"/home/lab";
    while (path.size() < 300)
        path += u"/Measurements of campaign " + std::u16string(1, char16_t(u'0' + path.size() % 10)) + u" alumina";
    const std::u16string sentence = u"The analysis of " + path + u"/ALUMINA-3.SMP was stopped on port 1.";
    const std::u16string unbroken = u"/" + std::u16string(300, u'x') + u".SMP";
    const std::u16string mark = u"\u2026";
    CReportModel model;
    CReportTableData* table = model.AddReport(CStr(u"R"))->AddTableItem();
    table->SetRect(75, 0, 775, 199, false);
    AddInfo(table, u"Date", TextColumn(model, {u"18.12.2026", u"18.12.2026", u"18.12.2026"}), 130);
    AddInfo(table, u"Time", TextColumn(model, {u"03:19:23", u"03:19:24", u"03:19:25"}), 130);
    AddInfo(table, u"Entry", TextColumn(model, {sentence.c_str(), unbroken.c_str(), u"Run complete."}), 440);
    CReportTableWin win;
    win.AttachTo(table);
    for (int dpi : {96, 600}) {
        const std::string where = std::to_string(dpi) + " dpi";
        plat::Image image(8 * dpi, 6 * dpi, 0xFFFFFF);
        image.SetDpi(dpi, dpi);
        plat::DC dc(image);
        win.RecalcLayout(&dc);
        std::vector<CReportTableWin::SDrawnText> trace;
        win.SetDrawTrace(&trace);
        win.DrawTable(dc);
        win.SetDrawTrace(nullptr);
        std::map<std::pair<int, int>, std::vector<const CReportTableWin::SDrawnText*>> cells;
        for (const auto& d : trace) {
            if (d.cell.Width() <= 0)
                continue;
            EXPECT_FALSE(d.wrapped) << where << ": " << CStr(d.text).ToUtf8();
            EXPECT_GE(d.ink.left, d.cell.left) << where << ": " << CStr(d.text).ToUtf8();
            EXPECT_LE(d.ink.right, d.cell.right) << where << ": " << CStr(d.text).ToUtf8();
            EXPECT_GE(d.box.top, d.cell.top) << where << ": " << CStr(d.text).ToUtf8();
            EXPECT_LE(d.box.bottom, d.cell.bottom) << where << ": " << CStr(d.text).ToUtf8();
            cells[{d.cell.left, d.cell.top}].push_back(&d);
        }
        // The entries' cells, top to bottom: their lines.
        std::vector<std::vector<std::u16string>> entries;
        std::vector<plat::Rect> entryCells;
        const int entryLeft = std::max_element(cells.begin(), cells.end())->first.first;
        for (auto& [at, lines] : cells) {
            if (at.first != entryLeft || (lines.size() == 1 && lines.front()->text == u"Entry"))
                continue; // (the column's heading, a cell of its own)
            std::sort(lines.begin(), lines.end(), [](auto* a, auto* b) { return a->box.top < b->box.top; });
            std::vector<std::u16string> texts;
            for (size_t k = 0; k < lines.size(); ++k) {
                texts.push_back(lines[k]->text);
                if (k > 0) {
                    EXPECT_GE(lines[k]->box.top, lines[k - 1]->box.bottom) << where;
                }
            }
            entries.push_back(texts);
            entryCells.push_back(lines.front()->cell);
        }
        ASSERT_EQ(entries.size(), 3u) << where;
        for (size_t e = 0; e + 1 < entryCells.size(); ++e)
            EXPECT_LE(entryCells[e].bottom, entryCells[e + 1].top) << where;
        const std::u16string whole[] = {sentence, unbroken};
        int slashBreaks = 0;
        for (size_t e = 0; e < 2; ++e) {
            const std::vector<std::u16string>& lines = entries[e];
            EXPECT_GE(lines.size(), 3u) << where << ": " << CStr(Join(lines)).ToUtf8();
            std::u16string joined;
            for (size_t k = 0; k < lines.size(); ++k) {
                std::u16string line = lines[k];
                if (k + 1 < lines.size()) {
                    ASSERT_TRUE(line.size() > mark.size() && line.ends_with(mark)) << where << ": " << CStr(line).ToUtf8();
                    line.erase(line.size() - mark.size());
                    // Broken after a separator, or at a blank the break took.
                    if (e == 0) {
                        const bool afterSlash = line.back() == u'/';
                        slashBreaks += afterSlash ? 1 : 0;
                        const bool atBlank = whole[e].compare(joined.size() + line.size(), 1, u" ") == 0;
                        EXPECT_TRUE(afterSlash || atBlank) << where << ": " << CStr(line).ToUtf8();
                        if (atBlank)
                            line += u' ';
                    }
                } else {
                    EXPECT_FALSE(line.ends_with(mark)) << where;
                }
                joined += line;
            }
            EXPECT_EQ(CStr(joined).ToUtf8(), CStr(whole[e]).ToUtf8()) << where;
        }
        // The path is broken between its folders rather than inside their
        // names where a folder fills most of a line.
        EXPECT_GE(slashBreaks, 2) << where << ": " << CStr(Join(entries[0])).ToUtf8();
        EXPECT_EQ(entries[2], std::vector<std::u16string>{u"Run complete."}) << where;
    }
    // The text itself is unchanged: the plain text holds it whole.
    std::u16string text;
    win.WriteTabbedData(text);
    EXPECT_NE(text.find(sentence), std::u16string::npos);
}

// A text column too narrow for its widest text takes the room that the
// other columns of its table spare, so that every text shows whole on one
// line; the table keeps its width, and a column gives no more than its own
// widest text leaves. A header's pairs of a label and its value, on screen
// and on a printer's page.
TEST(TableWindow, ATextColumnTooNarrowForItsTextTakesTheRoomTheOthersSpare)
{
    CReportModel model;
    CReportTableData* table = model.AddReport(CStr(u"R"))->AddTableItem();
    table->SetRect(75, 0, 775, 199, false);
    AddInfo(table, u"", TextColumn(model, {u"Started:", u"Sample mass:"}), 135)->flags |= STableColumnInfo::AlignRight;
    AddInfo(table, u"", TextColumn(model, {u"12/18/26 03:32:00", u"0.2500 g"}), 200);
    AddInfo(table, u"", TextColumn(model, {u"Thermal transpiration correction:", u"Analysis temperature:"}), 135)
        ->flags |= STableColumnInfo::AlignRight;
    AddInfo(table, u"", TextColumn(model, {u"Yes", u"308.1 K"}), 200);
    CReportTableWin win;
    win.AttachTo(table);
    for (int dpi : {96, 600}) {
        const std::string where = std::to_string(dpi) + " dpi";
        plat::Image image(8 * dpi, 3 * dpi, 0xFFFFFF);
        image.SetDpi(dpi, dpi);
        plat::DC dc(image);
        win.RecalcLayout(&dc);
        EXPECT_EQ(win.VisibleColumnsWidthForTest(), 2 * (135 * dpi / 100) + 2 * (200 * dpi / 100)) << where;
        std::vector<CReportTableWin::SDrawnText> trace;
        win.SetDrawTrace(&trace);
        win.DrawTable(dc);
        win.SetDrawTrace(nullptr);
        int cells = 0;
        for (const auto& d : trace) {
            if (d.cell.Width() <= 0)
                continue;
            ++cells;
            EXPECT_FALSE(d.wrapped) << where << ": " << CStr(d.text).ToUtf8();
            EXPECT_EQ(d.text.find(u'\u2026'), std::u16string::npos) << where << ": " << CStr(d.text).ToUtf8();
            EXPECT_GE(d.ink.left, d.cell.left) << where << ": " << CStr(d.text).ToUtf8();
            EXPECT_LE(d.ink.right, d.cell.right) << where << ": " << CStr(d.text).ToUtf8();
        }
        EXPECT_EQ(cells, 8) << where;
        // One line a row.
        EXPECT_EQ(win.RowLineHeight(0), win.RowLineHeight(1)) << where;
    }
}

TEST(TableWindow, NarrowTableWrapsIntoCentredBlocks)
{
    CReportModel model;
    CReportTableData* table = model.AddReport(CStr(u"R"))->AddTableItem();
    table->SetRect(0, 0, 199, 99, false); // 2 inches: 192 pixels
    table->SetWrapRows(true);
    AddInfo(table, u"A", NumberColumn(model, Counting(10)), 30);
    AddInfo(table, u"B", NumberColumn(model, Counting(10)), 30); // 0.6 inch in all: 56 pixels
    CReportTableWin win;
    win.AttachTo(table);
    plat::Image image = ScreenImage();
    plat::DC dc(image);
    win.RecalcLayout(&dc);
    EXPECT_EQ(win.GetBlocks(), 3);
    EXPECT_EQ(win.GetBlockGap(), (192 % 56) / 2);
    EXPECT_EQ(win.GetRowsPerBlock(), 4);
    EXPECT_EQ(win.GetLeftMargin(), (192 - 2 * 12 - 56 * 3) / 2);
    EXPECT_FALSE(win.IsVariableRowMode());
    // Without the wrap flag one block holds every row.
    table->SetWrapRows(false);
    win.RecalcLayout(&dc);
    EXPECT_EQ(win.GetBlocks(), 1);
    EXPECT_EQ(win.GetRowsPerBlock(), 10);
    EXPECT_TRUE(win.IsVariableRowMode());
}

// Columns that are wider together than the table narrow in proportion:
// the table, headings and cells, draws within its own rectangle, on screen
// and on a printer's page alike.
TEST(TableWindow, ColumnsWiderThanTheTableNarrowToFitIt)
{
    TableHost host;
    CReportModel model;
    CReportTableData* table = model.AddReport(CStr(u"R"))->AddTableItem();
    table->SetRect(0, 0, 299, 99, false); // 3 inches: 288 pixels
    table->SetShowHeadings(true);
    const char16_t* headings[] = {u"Pressure", u"Quantity", u"Time", u"Elapsed time"};
    for (const char16_t* heading : headings)
        AddInfo(table, heading, TextColumn(model, {u"100.5", u"00:20"}), 100)->flags |= STableColumnInfo::AlignRight;
    CReportTableWin win;
    ASSERT_TRUE(win.CreateItemWindow(table, &host.top));
    EXPECT_GE(win.GetLeftMargin(), 0);
    EXPECT_EQ(win.ColumnAt(0), 0);
    EXPECT_EQ(win.ColumnAt(287), 3);
    std::vector<CReportTableWin::SDrawnText> drawn;
    win.SetDrawTrace(&drawn);
    // Drawn on a wider picture, nothing lands right of the table.
    plat::Image shot(400, 200, 0xFFFFFF);
    shot.SetDpi(96, 96);
    {
        plat::DC dc(shot);
        win.DrawTable(dc);
    }
    win.SetDrawTrace(nullptr);
    // (the heading drawn between its words where its column is narrow)
    ASSERT_TRUE(Traced(drawn, u"Elapsed time") || (Traced(drawn, u"Elapsed") && Traced(drawn, u"time")));
    for (const auto& d : drawn) {
        EXPECT_GE(d.box.left, 0) << CStr(d.text).ToUtf8();
        EXPECT_LE(d.box.right, 288) << CStr(d.text).ToUtf8();
    }
    int outside = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 289; x < shot.Width(); ++x)
            outside += shot.Pixel(x, y) != 0xFFFFFF;
    EXPECT_EQ(outside, 0);
    // At a printer's resolution the columns narrow alike.
    plat::Image page(1, 1);
    page.SetDpi(600, 600);
    plat::DC printer(page);
    win.RecalcLayout(&printer);
    EXPECT_GE(win.GetLeftMargin(), 0);
    EXPECT_EQ(win.ColumnAt(1799), 3);
}

TEST(TableWindow, ExponentFormsAreSplitAndRaised)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    std::u16string m, e;
    struct Case {
        const char16_t* text;
        const char16_t* mantissa;
        const char16_t* exponent;
    } cases[] = {{u"1.5E+10", u"1.5", u"10"}, {u"2.0E+000", u"2.0", u"0"}, {u"3.1e-05", u"3.1", u"-5"}};
    for (const Case& c : cases) {
        CReportTableWin::SplitExponent(c.text, m, e);
        EXPECT_EQ(m, std::u16string(c.mantissa) + u"×10") << std::string(CStr(c.text).ToUtf8());
        EXPECT_EQ(e, c.exponent);
    }

    CReportModel model;
    CReportTableData* table = model.AddReport(CStr(u"R"))->AddTableItem();
    table->SetRect(0, 0, 399, 199, false);
    STableColumnInfo* info = AddInfo(table, u"Value", NumberColumn(model, {2.5e5, 5.2}), 150);
    info->SetRangeFormat(2, 1e5, 1e-3, 1);
    CReportTableWin win;
    win.AttachTo(table);
    std::vector<CReportTableWin::SDrawnText> trace;
    win.SetDrawTrace(&trace);
    plat::Image image(400, 200);
    image.SetDpi(96, 96);
    plat::DC dc(image);
    win.RecalcLayout(&dc);
    EXPECT_FALSE(win.IsVariableRowMode()); // a range column keeps rows fixed
    EXPECT_GT(win.GetExponentAllowance(), 0);
    win.DrawTable(dc);
    auto mantissa = std::find_if(trace.begin(), trace.end(), [](const auto& d) { return d.text == u"2.5×10"; });
    auto exponent = std::find_if(trace.begin(), trace.end(), [](const auto& d) { return d.text == u"5"; });
    ASSERT_NE(mantissa, trace.end());
    ASSERT_NE(exponent, trace.end());
    EXPECT_LT(exponent->at.y, mantissa->at.y); // raised
    EXPECT_GT(exponent->at.x, mantissa->at.x);
    EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [](const auto& d) {
        return d.text.find(u"5.20") != std::u16string::npos && d.text.find(u"×") == std::u16string::npos;
    })); // inside the limits: plain
    EXPECT_GT(image.CountPixelsNot(0xFFFFFF), 0);
}

TEST(TableWindow, HiddenColumnIsOnlyInTheTabbedData)
{
    CReportModel model;
    CReportTableData* table = model.AddReport(CStr(u"R"))->AddTableItem();
    table->SetRect(0, 0, 599, 199, false);
    table->SetTitle(CStr(u"Conditions"));
    AddInfo(table, u"Label", TextColumn(model, {u"Mass:", u"Gas:"}), 150);
    STableColumnInfo* hidden = AddInfo(table, u"Secret", TextColumn(model, {u"h1", u"h2"}), 150);
    hidden->flags &= uint8_t(~STableColumnInfo::Visible);
    AddInfo(table, u"Value", TextColumn(model, {u"0.12", u"N2"}), 150);
    CReportTableWin win;
    win.AttachTo(table);
    plat::Image image(600, 200);
    image.SetDpi(96, 96);
    plat::DC dc(image);
    win.RecalcLayout(&dc);
    std::vector<CReportTableWin::SDrawnText> trace;
    win.SetDrawTrace(&trace);
    win.DrawTable(dc);
    EXPECT_TRUE(Traced(trace, u"Mass:"));
    EXPECT_FALSE(Traced(trace, u"h1"));
    EXPECT_FALSE(Traced(trace, u"Secret"));

    std::u16string text;
    win.WriteText(text);
    EXPECT_EQ(text.find(u"h1"), std::u16string::npos);
    EXPECT_EQ(text.find(u"Secret"), std::u16string::npos);
    EXPECT_NE(text.find(u"Mass:"), std::u16string::npos);
    std::u16string data;
    win.WriteTabbedData(data);
    EXPECT_EQ(data, u"Mass:\th1\t0.12\nGas:\th2\tN2\n");
}

TEST(TableWindow, PlainTextLayout)
{
    CReportModel model;
    CReportTableData* table = model.AddReport(CStr(u"R"))->AddTableItem();
    table->SetRect(0, 0, 599, 199, false);
    table->SetTitle(CStr(u"A title much wider than the columns"));
    AddInfo(table, u"N", TextColumn(model, {u"a", u"bb"}), 100);
    STableColumnInfo* right = AddInfo(table, u"V", TextColumn(model, {u"1", u"22"}), 100);
    right->flags |= STableColumnInfo::AlignRight;
    CReportTableWin win;
    win.AttachTo(table);
    std::u16string text;
    win.WriteText(text);
    // Title: one space, then the title; then an empty line.
    EXPECT_EQ(text.substr(0, 38), u" A title much wider than the columns\r\n");
    const std::u16string expected = u"\r\n"
                                    u"  N     V   \r\n"
                                    u"  --    --  \r\n"
                                    u"  a      1  \r\n"
                                    u"  bb    22  \r\n";
    EXPECT_EQ(text.substr(38), expected);
    // A long column title is broken into lines, bottom-aligned.
    table->SetShowTitle(false);
    table->GetColumnInfo(0)->heading = CStr(u"Relative pressure");
    text.clear();
    win.WriteText(text);
    EXPECT_EQ(text.substr(0, 2), u"\r\n");
    EXPECT_NE(text.find(u"Relative"), std::u16string::npos);
    EXPECT_NE(text.find(u"pressure"), std::u16string::npos);
    EXPECT_EQ(text.find(u"Relative pressure"), std::u16string::npos);
}

TEST(TableWindow, RightOnTheLastColumnWrapsToTheFirstBlock)
{
    TableHost host;
    CReportModel model;
    CReportTableData* table = model.AddReport(CStr(u"R"))->AddTableItem();
    table->SetRect(0, 0, 199, 99, false);
    table->SetWrapRows(true);
    AddInfo(table, u"A", NumberColumn(model, Counting(10)), 30);
    STableColumnInfo* hidden = AddInfo(table, u"H", NumberColumn(model, Counting(10)), 10);
    hidden->flags &= uint8_t(~STableColumnInfo::Visible);
    AddInfo(table, u"B", NumberColumn(model, Counting(10)), 30);
    CReportTableWin win;
    ASSERT_TRUE(win.CreateItemWindow(table, &host.top));
    plat::Image image = ScreenImage();
    plat::DC dc(image);
    win.RecalcLayout(&dc);
    ASSERT_EQ(win.GetBlocks(), 3);
    win.SetFocusCell(2, 2);
    EXPECT_TRUE(win.OnKeyDown(plat::Key::Right, false, false, false));
    EXPECT_EQ(win.GetFocusColumn(), 0);
    EXPECT_EQ(win.GetFocusBlock(), 0);
    win.OnKeyDown(plat::Key::Right, false, false, false); // the hidden column is skipped
    EXPECT_EQ(win.GetFocusColumn(), 2);
    win.OnKeyDown(plat::Key::Left, false, false, false);
    win.OnKeyDown(plat::Key::Left, false, false, false);
    EXPECT_EQ(win.GetFocusColumn(), 2);
    EXPECT_EQ(win.GetFocusBlock(), 2);
    // Hit tests walk blocks and visible columns from the left margin.
    const int left = win.GetLeftMargin();
    EXPECT_EQ(win.ColumnAt(left), 0);
    EXPECT_EQ(win.ColumnAt(left + 28), 2);
    EXPECT_EQ(win.ColumnAt(left - 1), -1);
    EXPECT_EQ(win.BlockAt(left + 56 + win.GetBlockGap()), 1);
    EXPECT_EQ(win.BlockAt(0), 0);
}

TEST(TableWindow, PaginationKeepsRowsWithTheHeadingsAndRepeatsThem)
{
    CReportModel model;
    CReportTableData* table = model.AddReport(CStr(u"R"))->AddTableItem();
    table->SetRect(0, 0, 399, 99, false);
    table->SetTitle(CStr(u"T"));
    AddInfo(table, u"A", TextColumn(model, {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"}), 100);
    CReportTableWin win;
    win.AttachTo(table);
    plat::Image image = ScreenImage();
    plat::DC dc(image);
    win.RecalcLayout(&dc);
    const int th = win.GetTitleHeight(), hh = win.GetHeadingHeight(), rh = win.RowLineHeight(0);
    ASSERT_GT(rh, 0);
    // The page ends just short of title, headings and two rows.
    const plat::Rect A{0, 0, 800, th + hh + 2 * rh - 1};
    const plat::Rect B = A;
    EXPECT_GE(win.Paginate(dc, A, B), 1);
    ASSERT_FALSE(win.GetSlices().empty());
    EXPECT_EQ(win.GetSlices()[0].page, 1);
    EXPECT_EQ(win.GetSlices()[0].rect.top, 0);
    // Enough room for title, headings and three rows per page: 8 rows on 3 pages.
    const plat::Rect A3{0, 0, 800, th + hh + 3 * rh + 1};
    EXPECT_EQ(win.Paginate(dc, A3, A3), 2);
    ASSERT_EQ(win.GetSlices().size(), 3u);
    EXPECT_EQ(win.GetSlices()[0].rowCount, 3);
    EXPECT_EQ(win.GetSlices()[1].firstRow, 3);
    EXPECT_EQ(win.GetSlices()[2].firstRow, 6);
    EXPECT_EQ(win.GetSlices()[2].rowCount, 2);
    std::vector<CReportTableWin::SDrawnText> trace;
    win.SetDrawTrace(&trace);
    plat::Image page(800, A3.bottom);
    page.SetDpi(96, 96);
    plat::DC pdc(page);
    const plat::Rect printed = win.PrintPage(pdc, 2, A3);
    EXPECT_EQ(printed.top, 0);
    EXPECT_TRUE(Traced(trace, u"T")); // the title repeats
    EXPECT_TRUE(Traced(trace, u"A")); // the headings repeat
    EXPECT_TRUE(Traced(trace, u"7"));
    EXPECT_FALSE(Traced(trace, u"1"));
    EXPECT_TRUE(win.PrintPage(pdc, 5, A3).IsEmpty());
}

TEST(TableWindow, ContextMenuListsColumnsAndHidesOne)
{
    TableHooks hooks;
    TableHost host;
    CReportModel model;
    CReportTableData* table = model.AddReport(CStr(u"R"))->AddTableItem();
    table->SetRect(0, 0, 399, 99, false);
    AddInfo(table, u"Pressure\x08(mmHg)", TextColumn(model, {u"1"}), 100);
    AddInfo(table, u"Volume", TextColumn(model, {u"2"}), 100);
    AddInfo(table, u"Time", TextColumn(model, {u"3"}), 100);
    table->GetColumnInfo(2)->flags &= uint8_t(~STableColumnInfo::Visible);
    CReportTableWin win;
    ASSERT_TRUE(win.CreateItemWindow(table, &host.top));
    EXPECT_EQ(table->GetColumnInfo(0)->heading, CStr(u"Pressure\n(mmHg)"));
    win.SetFocusCell(0, 0);
    std::vector<std::u16string> names;
    std::vector<int> ids;
    std::vector<bool> checks;
    bool moveLeftEnabled = true, moveRightEnabled = false, titleEnabled = true;
    plat::PopupMenu::SetTrackHandler([&](plat::MenuHandle menu) {
        plat::MenuHandle columns = menu.SubMenu(6);
        for (int i = 0; i < columns.ItemCount(); ++i) {
            names.push_back(columns.ItemText(i));
            ids.push_back(columns.ItemId(i));
            checks.push_back(columns.IsChecked(i));
        }
        plat::MenuHandle move = menu.SubMenu(3);
        moveLeftEnabled = move.IsEnabled(move.FindItem(CReportTableWin::CmdMoveLeft));
        moveRightEnabled = move.IsEnabled(move.FindItem(CReportTableWin::CmdMoveRight));
        titleEnabled = menu.IsEnabled(11);
        return CReportTableWin::CmdHideColumn + 0;
    });
    table->SetShowTitle(false);
    win.OnKeyDown(plat::Key::F1 + 8, true, false, false);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], u"Pressure ");
    EXPECT_EQ(ids, (std::vector<int>{1244, 1245, 1345 + 2}));
    EXPECT_EQ(checks, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(moveLeftEnabled);
    EXPECT_TRUE(moveRightEnabled);
    EXPECT_FALSE(titleEnabled);
    // The hide command ran: column 0 hidden, the focus on the next visible one.
    EXPECT_FALSE(table->GetColumnInfo(0)->IsVisible());
    EXPECT_EQ(win.GetFocusColumn(), 1);
    // A plain (not interactive) item has no menu.
    table->SetFlag(CReportDataItemBase::FlagInteractive, false);
    names.clear();
    win.OpenContextMenu({0, 0});
    EXPECT_TRUE(names.empty());
}

TEST(TableWindow, ColumnDialogsRenameResizeAndMove)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    TableHooks hooks;
    TableHost host;
    CReportModel model;
    CReportTableData* table = model.AddReport(CStr(u"R"))->AddTableItem();
    table->SetRect(0, 0, 399, 99, false);
    AddInfo(table, u"A", TextColumn(model, {u"1"}), 100);
    AddInfo(table, u"B", TextColumn(model, {u"2"}), 100);
    CReportTableWin win;
    ASSERT_TRUE(win.CreateItemWindow(table, &host.top));
    win.SetFocusCell(0, 0);
    std::u16string shown;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        if (d.TemplateId() == CRSColumnNameDlg::TemplateId) {
            shown = d.GetDlgItem(CRSColumnNameDlg::NameEdit)->GetText();
            d.GetDlgItem(CRSColumnNameDlg::NameEdit)->SetText(u"Renamed");
        } else if (d.TemplateId() == CRSColumnResizeDlg::TemplateId) {
            shown = d.GetDlgItem(CRSColumnResizeDlg::WidthEdit)->GetText();
            d.GetDlgItem(CRSColumnResizeDlg::WidthEdit)->SetText(u"1.257");
        }
        d.OnOK();
    });
    win.OnCommand(CReportTableWin::CmdRename, 0, nullptr);
    EXPECT_EQ(shown, u"A");
    EXPECT_EQ(table->GetColumnInfo(0)->heading, CStr(u"Renamed"));
    win.OnCommand(CReportTableWin::CmdResize, 0, nullptr);
    EXPECT_EQ(shown, u"1");
    EXPECT_EQ(table->GetColumnInfo(0)->columnWidth, 125);
    win.OnCommand(CReportTableWin::CmdMoveRight, 0, nullptr);
    EXPECT_EQ(table->GetColumnInfo(1)->heading, CStr(u"Renamed"));
    EXPECT_EQ(win.GetFocusColumn(), 1);
    win.OnCommand(CReportTableWin::CmdAlignCentre, 0, nullptr);
    EXPECT_EQ(table->GetColumnInfo(1)->flags & 0x06, STableColumnInfo::AlignCentered);
    win.OnCommand(CReportTableWin::CmdAlignRight, 0, nullptr);
    EXPECT_EQ(table->GetColumnInfo(1)->flags & 0x06, STableColumnInfo::AlignRight);
    // A width that is not a number keeps the dialog open with the message.
    int messages = 0;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
        ++messages;
        EXPECT_EQ(r.text, u"Enter a number.");
        return plat::MsgAnswer::Ok;
    });
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        d.GetDlgItem(CRSColumnResizeDlg::WidthEdit)->SetText(u"wide");
        d.OnOK();
        EXPECT_TRUE(d.IsCreated());
        d.EndDialog(plat::IDCANCEL);
    });
    win.OnCommand(CReportTableWin::CmdResize, 0, nullptr);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(table->GetColumnInfo(1)->columnWidth, 125);
    // Copy puts the plain text on the clipboard.
    win.OnCommand(CReportTableWin::CmdCopy, 0, nullptr);
    std::u16string text;
    win.WriteText(text);
    EXPECT_EQ(plat::GetClipboardText(), text);
}

TEST(TableWindow, TypeWindowMakesTableWindowsThatFitTheirContent)
{
    TableHost host;
    CReportModel model;
    CReportTypeData* type = model.AddReport(CStr(u"R"));
    CReportTableData* table = type->AddTableItem();
    table->SetRect(0, 0, 399, 20, false);
    AddInfo(table, u"A", TextColumn(model, {u"1", u"2", u"3"}), 100);
    CReportTypeWin win(1);
    win.AttachTo(type);
    ASSERT_TRUE(win.CreateTypeWindow(CStr(u"body"), {0, 0, 800, 600}, &host.top));
    auto* view = dynamic_cast<CReportTableWin*>(win.FindView(table->GetName()));
    ASSERT_NE(view, nullptr);
    view->FitToContent();
    const int expected = view->GetTitleHeight() + view->GetHeadingHeight() + 3 * view->RowLineHeight(0) +
                         2 * CReportTableWin::FrameSize + 4;
    EXPECT_NEAR(view->GetPixelRect().Height(), expected, 1); // through hundredths of an inch
    plat::Image shot(400, 200);
    plat::DC dc(shot);
    view->OnPaint(dc);
    EXPECT_GT(shot.CountPixelsNot(0xFFFFFF), 0);
}

// A table window outlives its table when the report is read again (its items
// are made anew) or closed: it lets the table go, and a later resize or paint
// lays out and draws nothing.
TEST(TableWindow, AWindowWhoseTableWentDrawsNothingWhenResizedOrPainted)
{
    TableHost host;
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "report closed" : "report read again");
        CReportModel model;
        CReportTypeData* type = model.AddReport(CStr(u"R"));
        CReportTableData* table = type->AddTableItem();
        table->SetTitle(CStr(u"Conditions"));
        table->SetRect(0, 0, 399, 99, false);
        AddInfo(table, u"A", TextColumn(model, {u"1", u"2", u"3"}), 100);
        CReportTableWin view;
        ASSERT_TRUE(view.CreateItemWindow(table, &host.top));
        std::vector<CReportTableWin::SDrawnText> trace;
        view.SetDrawTrace(&trace);
        view.Move({0, 0, 300, 150});
        plat::Image shot(400, 200);
        plat::DC dc(shot);
        view.OnPaint(dc);
        EXPECT_TRUE(Traced(trace, u"Conditions"));
        EXPECT_GT(view.GetRowsPerBlock(), 0);

        if (closed) {
            model.RemoveReport(type);
        } else {
            std::stringstream bytes;
            type->Write(bytes);
            type->Read(bytes);
            ASSERT_EQ(type->GetItemCount(), 1);
        }
        ASSERT_EQ(view.GetTable(), nullptr);
        EXPECT_EQ(view.GetItem(), nullptr);
        trace.clear();
        view.Move({0, 0, 500, 300});
        view.OnPaint(dc);
        EXPECT_TRUE(trace.empty());
        EXPECT_EQ(view.GetRowsPerBlock(), 0);
        std::u16string text;
        view.WriteTabbedData(text);
        EXPECT_TRUE(text.empty());
    }
}


TEST(TableWindow, FontCommandsGoThroughTheReportFontDialog)
{
    TableHooks hooks;
    TableHost host;
    CReportModel model;
    CReportTableData* table = model.AddReport(CStr(u"R"))->AddTableItem();
    table->SetRect(0, 0, 399, 99, false);
    AddInfo(table, u"A", TextColumn(model, {u"1"}), 100);
    CReportFont own;
    own.SetOwn();
    own.m_own.size = 14;
    table->SetCellFont(own);
    CReportTableWin win;
    ASSERT_TRUE(win.CreateItemWindow(table, &host.top));
    int dialogs = 0;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        ++dialogs;
        EXPECT_EQ(d.TemplateId(), CRptFontDialog::TemplateId);
        d.GetDlgItem(plat::FontControl::SizeBox)->SetText(u"20");
        d.OnOK();
    });
    win.OnCommand(CReportTableWin::CmdBodyFont, 0, nullptr);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(table->GetCellFont().m_own.size, SizeFromHeight(-27, 96));
    // Cancelled: nothing changes.
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        ++dialogs;
        d.GetDlgItem(plat::FontControl::SizeBox)->SetText(u"30");
        d.OnCancel();
    });
    win.OnCommand(CReportTableWin::CmdHeadingsFont, 0, nullptr);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(table->GetHeadingFont().m_own.size, CReportFont().m_own.size);
}

} // namespace table_window_test
