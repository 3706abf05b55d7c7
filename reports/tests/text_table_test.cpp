/*
 * Checks the text and table items of a report: their formatting, the view hints their setters
 * send, their binary records, and their XML and sheet export. Most tests build an item in memory,
 * attach a RecordingView where change hints matter, call setters, and compare state with the exact
 * hint list in call order. Record tests write an item to a string stream and read it into a
 * second, fresh item, so a value that survives must have come through the bytes. Table columns
 * point at CDataSetColumn objects owned by a model or by the test, and these have to outlive every
 * call that formats or exports the cells.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <pugixml.hpp>

#include "foundation/tests/EnglishNumbers.h"
#include "foundation/CBaseFormatter.h"
#include "reports/CSheetBuilder.h"
#include "reports/tests/ReportsFixture.h"

namespace text_table_test {

TEST(TextItem, HeightForLines)
{
    struct Case {
        int32_t size;
        uint16_t lines;
        int32_t height;
    };
    // Height grows with the lines (size 13 gives 26 for one and 52 for two) but is not a fixed
    // multiple of the size: 16 gives 28 for one line, not 32.
    const Case cases[] = {{13, 1, 26}, {13, 2, 52}, {16, 1, 28}, {10, 3, 68}, {20, 2, 66}};
    for (const Case& c : cases) {
        CReportTextData item;
        // The right edge counts as part of the item: 5 to 104 is a width of 100, which must stay
        // the same when the height changes.
        item.SetRect(5, 10, 104, 10, false);
        item.GetFontForEdit().m_own.size = c.size;
        RecordingView<CReportDataItemBase> view;
        // Attached after the rectangle and the font size are set, so the list holds just the one
        // hint that SetHeightForLines sends.
        view.AttachTo(&item);
        item.SetHeightForLines(c.lines);
        EXPECT_EQ(item.GetHeight(), c.height) << "size " << c.size << " lines " << c.lines;
        EXPECT_EQ(item.GetWidth(), 100);
        EXPECT_EQ(view.hints, (std::vector<unsigned long>{2}));
    }
}

TEST(TextItem, NewTextAndAlignment)
{
    CReportTextData item;
    EXPECT_EQ(item.GetOptions(), CReportTextData::AutoVScroll | CReportTextData::AutoHScroll);
    EXPECT_EQ(item.GetTextPending(), 1);
    EXPECT_EQ(item.GetFont().m_shared, 1);
    EXPECT_EQ(item.GetFont().m_index, 1);
    RecordingView<CReportDataItemBase> view;
    view.AttachTo(&item);
    // Each alignment replaces the one before it. Right after centered leaves AlignRight alone
    // under the mask, and left is the state with no align bit set.
    item.SetCentered();
    item.SetRight();
    EXPECT_EQ(item.GetOptions() & CReportTextData::AlignMask, CReportTextData::AlignRight);
    item.SetLeft();
    EXPECT_EQ(item.GetOptions() & CReportTextData::AlignMask, 0);
    // Cleared by hand first, so that the 1 seen after SetText shows that new text marks itself as
    // pending again.
    item.SetTextPending(0);
    item.SetText(CStr(u"abc"));
    EXPECT_EQ(item.GetTextPending(), 1);
    item.SetFitHeight(true);
    item.SetSingleFormat(true);
    // Seven setters ran but six hints arrive, in call order: 8 for the three alignments, 6 for the
    // text and 9 for the two format switches. Clearing the pending mark is silent.
    EXPECT_EQ(view.hints, (std::vector<unsigned long>{8, 8, 8, 6, 9, 9}));
}

TEST(TextItem, RecordReadsBack)
{
    CReportTextData item;
    item.SetText(CStr(u"Line one\nLine two µ"));
    item.SetCentered();
    item.SetFitHeight(true);
    // A new item starts with 1 here, so the 0 expected after reading differs from the default of
    // the item that is read into.
    item.SetTextPending(0);
    CReportFont font;
    font.SetOwn();
    font.m_own.red = 51;
    font.m_own.green = 102;
    font.m_own.blue = 153;
    font.m_own.style = CReportFont::Italic;
    item.SetFont(font);
    std::ostringstream out;
    item.Write(out);
    std::string b = out.str();

    // The common part has no fixed length to rely on, so it is written once more on its own. Its
    // size is the offset at which the text item's own part begins.
    std::ostringstream common;
    item.WriteCommon(common);
    size_t at = common.str().size();
    EXPECT_EQ(U16At(b, at), 0x1D03);
    EXPECT_EQ(U16At(b, at + 2), 16);
    EXPECT_EQ(uint8_t(b[at + 4]), item.GetOptions());
    // After the common part come 4 bytes of tag and version, 1 of options, 4 more, the text with
    // its own stream size, and 51 for the font. A new field in the record changes this sum.
    EXPECT_EQ(b.size(), at + 4 + 1 + 4 + size_t(item.GetText().GetStreamSize()) + 51);

    CReportTextData back;
    std::istringstream in(b);
    back.Read(in);
    EXPECT_EQ(back.GetOptions(), item.GetOptions());
    EXPECT_EQ(back.GetTextPending(), 0);
    EXPECT_EQ(back.GetText().Text(), item.GetText().Text());
    // Red sits in the lowest byte and blue in the third: 51, 102 and 153 are 0x33, 0x66 and 0x99,
    // which together give 0x996633.
    EXPECT_EQ(back.GetFont().GetColor(), 51u | (102u << 8) | (153u << 16));
    EXPECT_EQ(back.GetFont().m_shared, 0);
    EXPECT_EQ(back.GetVersionRead(), 16);
    EXPECT_EQ(back.GetId(), item.GetId());
}

namespace {

struct NumberCase {
    double value;
    const char* text;
};

// Adds the values one by one, so the row of a value is its place in the list. The caller owns the
// column and must keep it alive while an info is bound to it.
std::unique_ptr<CDataSetColumn> Numbers(std::initializer_list<double> values)
{
    auto c = std::make_unique<CDataSetColumn>(0);
    for (double v : values)
        c->AddNumbers(&v, 1);
    return c;
}

} // namespace

TEST(TableItem, FormatCellByKind)
{
    // The numbers shown are read as an English user writes them.
    EnglishNumbers english;
    auto column = Numbers({1234.5, 0.0005, 12.5, 0.0, std::numeric_limits<double>::quiet_NaN(), 1000, 0.001});
    STableColumnInfo info;
    info.Bind(column.get());
    info.fieldWidth = 10;
    // Two decimals inside the limits, three in exponent form outside. 12.5 becomes 12.50 and
    // 1234.5 becomes 1.234e+03, each padded on the left to 10 characters. NaN gives an empty text
    // without padding.
    info.SetRangeFormat(2, 1000, 0.001, 3);
    EXPECT_EQ(info.FormatCell(0).Text(), u" 1.234e+03");
    EXPECT_EQ(info.FormatCell(1).Text(), u" 5.000e-04");
    EXPECT_EQ(info.FormatCell(2).Text(), u"     12.50");
    EXPECT_EQ(info.FormatCell(3).Text(), u"      0.00"); // 0 is always fixed
    EXPECT_EQ(info.FormatCell(4).Text(), u"");
    EXPECT_EQ(info.FormatCell(5).Text(), u" 1.000e+03"); // at the limits: outside
    EXPECT_EQ(info.FormatCell(6).Text(), u" 1.000e-03");
    EXPECT_TRUE(info.IsOutsideLimits(0));
    EXPECT_FALSE(info.IsOutsideLimits(2));
    EXPECT_FALSE(info.IsOutsideLimits(3));
    // FormatCell also leaves its result in cellText. It still holds row 6, the last one formatted,
    // because the IsOutsideLimits calls in between do not touch it.
    EXPECT_EQ(info.cellText.Text(), u" 1.000e-03");

    // Width 0 means no padding. The digits are decimals for the exponent and fixed kinds but
    // significant digits for the general kind, so 1234.5 with 3 becomes 1.23e+03.
    info.fieldWidth = 0;
    info.digits = 3;
    info.formatKind = STableColumnInfo::KindExponent;
    EXPECT_EQ(info.FormatCell(2).Text(), u"1.250e+01");
    info.formatKind = STableColumnInfo::KindGeneral;
    EXPECT_EQ(info.FormatCell(0).Text(), u"1.23e+03");
    info.formatKind = STableColumnInfo::KindFixed;
    EXPECT_EQ(info.FormatCell(2).Text(), u"12.500");
    // A kind that is not known falls back to six decimals and ignores the 3 digits set above.
    info.formatKind = 9;
    EXPECT_EQ(info.FormatCell(2).Text(), u"12.500000");
    // Wide formats need no fixed buffer.
    info.formatKind = STableColumnInfo::KindFixed;
    info.fieldWidth = 40;
    info.digits = 40;
    // The width is a minimum and never cuts: 1234.5 with 40 decimals needs 4 digits, the point and
    // 40 more, which is 45 characters despite a width of 40.
    EXPECT_EQ(info.FormatCell(0).GetLength(), 45);
    info.digits = 2;
    auto huge = Numbers({1e300});
    info.Bind(huge.get());
    EXPECT_EQ(info.FormatCell(0).GetLength(), 304); // 301 digits, the point and two decimals
    EXPECT_EQ(info.FormatCell(0).Left(2).Text(), u"10");
    // A text column gives its cells; beyond the cells the text is empty.
    CDataSetColumn text(3);
    text.AddText(CStr(u"He"));
    info.Bind(&text);
    EXPECT_EQ(info.FormatCell(0).Text(), u"He");
    EXPECT_EQ(info.FormatCell(1).Text(), u"");
    // Writes through to the bound column, so the change is visible in the data itself and not just
    // in this info.
    info.SetCellText(0, CStr(u"N2"));
    EXPECT_EQ(text.GetTexts()[0].Text(), u"N2");
}

// A unit reports its pressures as floats: a cell shows the float's value as
// it was meant (78.4 with six decimals is "78.400000", not "78.400002");
// values a float does not hold keep every digit they have.
TEST(TableItem, AFloatReadingIsShownWithoutTheNoiseOfItsLastBits)
{
    EnglishNumbers english;
    // As a double, 78.4f is about 78.4000015259, which plain rounding to six decimals would show
    // as 78.400002. The fourth value, 78.4000015, is close to it but equals no float, so it is
    // rounded as it stands.
    auto column = Numbers({double(78.4f), double(137.2f), double(0.98f * 50.0f), 78.4000015, 1.0 / 3.0, 5.0});
    STableColumnInfo info;
    info.Bind(column.get());
    info.fieldWidth = 11;
    info.digits = 6;
    info.formatKind = STableColumnInfo::KindFixed;
    EXPECT_EQ(info.FormatCell(0).Text(), u"  78.400000");
    EXPECT_EQ(info.FormatCell(1).Text(), u" 137.200000");
    EXPECT_EQ(info.FormatCell(2).Text(), u"  49.000000");
    EXPECT_EQ(info.FormatCell(3).Text(), u"  78.400002"); // a double's own digits
    EXPECT_EQ(info.FormatCell(4).Text(), u"   0.333333");
    EXPECT_EQ(info.FormatCell(5).Text(), u"   5.000000");
    EXPECT_EQ(info.FormatDataCell(0).Text(), u"  78.400000");
}

TEST(TableItem, NumberFormatChoice)
{
    STableColumnInfo info;
    SNumberFormat f;
    f.width = 8;
    f.precision = 4;
    f.mode = 1;
    SetTableColumnFormat(info, f);
    EXPECT_EQ(info.formatKind, STableColumnInfo::KindExponent);
    EXPECT_EQ(info.fieldWidth, 8);
    EXPECT_EQ(info.digits, 4);
    // Mode 3 takes both limits and uses sciPrecision for the digits outside them, while mode 1
    // above needs just width and precision.
    f.mode = 3;
    f.fixedUpper = 100;
    f.fixedLower = 0.01;
    f.sciPrecision = 2;
    SetTableColumnFormat(info, f);
    EXPECT_EQ(info.formatKind, STableColumnInfo::KindRange);
    EXPECT_EQ(info.upperLimit, 100);
    EXPECT_EQ(info.lowerLimit, 0.01);
    EXPECT_EQ(info.digitsOutside, 2);
    // Mode 7 leaves the column at the range kind, and the new width of 3 is still taken over.
    f.mode = 7;
    f.width = 3;
    SetTableColumnFormat(info, f);
    EXPECT_EQ(info.formatKind, STableColumnInfo::KindRange);
    EXPECT_EQ(info.fieldWidth, 3);
}

TEST(TableItem, ColumnsAddMoveAndResize)
{
    CReportModel model;
    CReportTableData table;
    RecordingView<CReportDataItemBase> view;
    view.AttachTo(&table);
    CDataSetColumn* a = model.NewColumn();
    CDataSetColumn* b = model.NewColumn();
    CDataSetColumn* c = model.NewColumn();
    table.AddColumn(0, CStr(u"A"), a);
    table.AddColumn(1, CStr(u"B"), b);
    table.AddColumn(0, CStr(u"C"), c); // in front of A
    // Reads the headings in table order and checks on the way that each stored position equals the
    // index, so every call also proves that an insert or move renumbered the columns.
    auto headings = [&table] {
        std::u16string h;
        for (int i = 0; i < table.GetColumnCount(); ++i) {
            h += table.GetColumnInfo(i)->heading.Text();
            EXPECT_EQ(table.GetColumnInfo(i)->position, i);
        }
        return h;
    };
    EXPECT_EQ(headings(), u"CAB");
    EXPECT_EQ(table.FindColumnInfo(b->GetId())->heading.Text(), u"B");
    EXPECT_EQ(table.FindColumnInfo(99), nullptr);
    // The target is the index the column has afterwards: moving C from 0 to 2 turns CAB into ABC,
    // and moving it from 2 to 0 undoes that.
    table.MoveColumn(0, 2);
    EXPECT_EQ(headings(), u"ABC");
    table.MoveColumn(2, 0);
    EXPECT_EQ(headings(), u"CAB");
    table.MoveColumn(0, 10); // past the end: behind the last
    EXPECT_EQ(headings(), u"ABC");
    // A source index past the end and a move onto itself both leave the order alone.
    table.MoveColumn(5, 0);
    table.MoveColumn(1, 1);
    EXPECT_EQ(headings(), u"ABC");

    // Dropped here so that the list below counts width changes alone. Of the three calls one takes
    // effect: the column without the Resizable flag keeps its 100, and index 9 does not exist.
    view.hints.clear();
    table.SetColumnWidth(1, 250);
    EXPECT_EQ(table.GetColumnInfo(1)->columnWidth, 250);
    table.GetColumnInfo(2)->flags &= uint8_t(~STableColumnInfo::Resizable);
    table.SetColumnWidth(2, 250);
    EXPECT_EQ(table.GetColumnInfo(2)->columnWidth, 100);
    table.SetColumnWidth(9, 250);
    EXPECT_EQ(view.hints, (std::vector<unsigned long>{9}));

    table.BindAllModelColumns(model.GetColumns());
    EXPECT_EQ(table.GetColumnCount(), 3);
    EXPECT_EQ(table.GetColumnInfo(2)->column, c);
    table.RemoveAllColumns();
    EXPECT_EQ(table.GetColumnCount(), 0);
}

TEST(TableItem, FlagsSendHintsOnlyOnChange)
{
    CReportTableData table;
    EXPECT_EQ(table.GetTableFlags(), 0x0B);
    EXPECT_EQ(table.GetNominalWidth(), 700);
    EXPECT_EQ(table.GetKeepTogetherRows(), 2);
    EXPECT_EQ(table.GetTitleFont().m_index, 4);
    EXPECT_EQ(table.GetHeadingFont().m_index, 3);
    EXPECT_EQ(table.GetCellFont().m_index, 2);
    EXPECT_TRUE(table.GetCellFont().m_own.style & CReportFont::Bold);
    RecordingView<CReportDataItemBase> view;
    view.AttachTo(&table);
    // Headings are already shown on a new table, so this call sends nothing and five calls give
    // four hints.
    table.SetShowHeadings(true);
    table.SetShowTitle(false);
    table.SetFlag2(true);
    table.SetNominalWidth(500);
    table.SetTitleFace(CStr(u"Verdana"), 16, 0);
    EXPECT_EQ(view.hints, (std::vector<unsigned long>{10, 10, 11, 10}));
    // Setting a face gives the title a font of its own, so it no longer uses the shared one.
    EXPECT_EQ(table.GetTitleFont().m_shared, 0);
    EXPECT_EQ(table.GetTitleFont().m_own.face.Text(), u"Verdana");
}

TEST(TableItem, RecordReadsBackAndClampsWidths)
{
    CReportModel model;
    CReportTypeData* report = FillSampleReport(model, CStr(u"R"));
    auto* table = static_cast<CReportTableData*>(report->GetItem(2));
    table->GetColumnInfo(0)->formatKind = STableColumnInfo::KindGeneral;
    // Values out of range come back limited after the round trip: 1000000 becomes 40 and -5
    // becomes 0, while the 12 of the second column is kept.
    table->GetColumnInfo(0)->fieldWidth = 1000000;
    table->GetColumnInfo(0)->digits = -5;
    table->GetColumnInfo(1)->fieldWidth = 12;
    table->GetColumnInfo(1)->columnWidth = 321;
    std::ostringstream out;
    table->Write(out);

    CReportTableData back;
    RecordingView<CReportDataItemBase> view;
    view.AttachTo(&back);
    std::istringstream in(out.str());
    back.Read(in);
    // Reading must end exactly at the end of the record. A byte left over would mean that Write
    // and Read disagree on the layout.
    EXPECT_EQ(in.peek(), EOF);
    EXPECT_EQ(view.hints, (std::vector<unsigned long>{8}));
    EXPECT_EQ(back.GetTitle().Text(), u"Conditions");
    EXPECT_EQ(back.IsTitleSet(), 1);
    ASSERT_EQ(back.GetColumnCount(), 2);
    EXPECT_EQ(back.GetColumnInfo(0)->fieldWidth, 40);
    EXPECT_EQ(back.GetColumnInfo(0)->digits, 0);
    const STableColumnInfo* v = back.GetColumnInfo(1);
    EXPECT_EQ(v->formatKind, STableColumnInfo::KindRange);
    EXPECT_EQ(v->upperLimit, 1000);
    EXPECT_EQ(v->lowerLimit, 0.001);
    EXPECT_EQ(v->digitsOutside, 2);
    EXPECT_EQ(v->fieldWidth, 12);
    EXPECT_EQ(v->columnWidth, 321);
    EXPECT_EQ(v->heading.Text(), u"Value");
    EXPECT_EQ(v->columnName.Text(), u"values");
    // The record holds the heading and the column name but no data pointer, so a table just read
    // has to be bound to the model's columns again.
    EXPECT_EQ(v->column, nullptr);
}

namespace {

// A version-16 table record: no title fields; an older info of kind 3.
std::string Version16Table(CReportTableData& made)
{
    std::ostringstream out;
    made.WriteCommon(out);
    NBinary::Put<uint16_t>(out, 0x1D04);
    NBinary::Put<uint16_t>(out, 16);
    NBinary::Put<int32_t>(out, 3);
    NBinary::Put<uint8_t>(out, 0x09);
    made.GetTitleFont().WriteFont(out);
    made.GetHeadingFont().WriteFont(out);
    made.GetCellFont().WriteFont(out);
    NBinary::Put<int32_t>(out, 650);
    NBinary::Put<int32_t>(out, 1);
    CStr(u"h").Write(out);
    CStr(u"n").Write(out);
    NBinary::Put<int32_t>(out, 4);
    NBinary::Put<uint8_t>(out, 0x09);
    NBinary::Put<int32_t>(out, 3);
    NBinary::Put<int32_t>(out, 2);
    // This older form has a single limit, the upper one. The reader is expected to set the lower
    // limit to 0.
    NBinary::PutDouble(out, 500.0);
    NBinary::Put<int32_t>(out, 1);
    NBinary::Put<int32_t>(out, 9);
    NBinary::Put<int32_t>(out, 120);
    return out.str();
}

} // namespace

TEST(TableItem, OlderRecordsTakeTheNameAsTitleAndTheOldRangeKind)
{
    CReportTableData made;
    CReportTableData back;
    std::istringstream in(Version16Table(made));
    back.Read(in);
    EXPECT_EQ(in.peek(), EOF);
    EXPECT_EQ(back.GetVersionRead(), 16);
    // The old record has no title, so the item's name takes its place and counts as a title that
    // was set.
    EXPECT_EQ(back.GetTitle().Text(), made.GetName().Text());
    EXPECT_EQ(back.IsTitleSet(), 1);
    EXPECT_EQ(back.GetKeepTogetherRows(), 3);
    EXPECT_EQ(back.GetNominalWidth(), 650);
    const STableColumnInfo* info = back.GetColumnInfo(0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->formatKind, STableColumnInfo::KindRange);
    EXPECT_EQ(info->upperLimit, 500.0);
    EXPECT_EQ(info->lowerLimit, 0.0);
    EXPECT_EQ(info->digitsOutside, 1);
    EXPECT_EQ(info->fieldWidth, 9);
    EXPECT_EQ(info->columnWidth, 120);
    EXPECT_EQ(info->columnId, 4);
}

TEST(TableItem, OptionTableAndItsXml)
{
    CReportModel model;
    CDataSetColumn* labels = model.NewColumn();
    CDataSetColumn* values = model.NewColumn();
    labels->AddText(CStr(u"  Sample mass: "));
    labels->AddText(CStr(u"Gas"));
    // The third label has no value beside it and yields no parameter, so three labels give two
    // entries.
    labels->AddText(CStr(u"extra"));
    values->AddText(CStr(u"  0.1234 g  "));
    values->AddText(CStr(u"N2"));
    CReportTableData table;
    table.SetTitle(CStr(u"Sample"));
    table.SetShowHeadings(false);
    table.AddColumn(0, CStr(), labels);
    table.AddColumn(1, CStr(), values);
    EXPECT_TRUE(table.IsOptionTable());

    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("r");
    table.WriteXml(root);
    pugi::xml_node t = root.child("option_table");
    ASSERT_TRUE(t);
    EXPECT_STREQ(t.child_value("title"), "Sample");
    pugi::xml_node p = t.child("parameter");
    // The name loses its outer spaces and the closing colon, and the value loses its outer spaces.
    EXPECT_STREQ(p.attribute("name").value(), "Sample mass");
    EXPECT_STREQ(p.child_value(), "0.1234 g");
    auto parameters = t.children("parameter");
    EXPECT_EQ(std::distance(parameters.begin(), parameters.end()), 2);

    table.SetShowHeadings(true);
    EXPECT_FALSE(table.IsOptionTable());
    table.SetShowHeadings(false);
    // With headings hidden again, numbers in the value column are enough to stop this from being
    // an option table.
    const double d = 1;
    values->SetNumbers(&d, 1);
    EXPECT_FALSE(table.IsOptionTable());
}

TEST(TableItem, TableXmlHasVisibleColumnsAndTheirCells)
{
    CReportModel model;
    CDataSetColumn* names = model.NewColumn();
    CDataSetColumn* numbers = model.NewColumn();
    CDataSetColumn* hidden = model.NewColumn();
    names->AddText(CStr(u"a"));
    const double v[] = {0.1234567, 1234567.0, std::numeric_limits<double>::quiet_NaN()};
    numbers->AddNumbers(v, 3);
    hidden->AddText(CStr(u"secret"));
    CReportTableData table;
    table.SetTitle(CStr(u"T"));
    table.AddColumn(0, CStr(u"Name"), names);
    // The control character comes out as a space. A hex escape takes in every hex digit that
    // follows, so a letter from a to f straight after \x08 would become part of it; the bracket
    // ends it here.
    table.AddColumn(1, CStr(u"P\x08(kPa)"), numbers);
    table.AddColumn(2, CStr(u"H"), hidden)->flags &= uint8_t(~STableColumnInfo::Visible);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("r");
    table.WriteXml(root);
    pugi::xml_node t = root.child("table");
    ASSERT_TRUE(t);
    std::vector<pugi::xml_node> cols;
    for (pugi::xml_node c : t.children("tablecolumn"))
        cols.push_back(c);
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_STREQ(cols[1].attribute("column").value(), "1");
    EXPECT_STREQ(cols[1].child_value("title"), "P (kPa)");
    std::vector<std::string> cells;
    // The cells are the siblings after the title. Numbers are written with six significant digits,
    // so 1234567 becomes 1.23457e+06, and NaN becomes an empty string element to keep its row.
    for (pugi::xml_node c = cols[1].child("title").next_sibling(); c; c = c.next_sibling())
        cells.push_back(std::string(c.name()) + "=" + c.child_value());
    EXPECT_EQ(cells, (std::vector<std::string>{"number=0.123457", "number=1.23457e+06", "string="}));
    EXPECT_STREQ(cols[0].child_value("string"), "a");
}

TEST(TableItem, SheetExportWritesTitleHeadingsAndRows)
{
    CReportModel model;
    CDataSetColumn* names = model.NewColumn();
    CDataSetColumn* numbers = model.NewColumn();
    for (const char16_t* n : {u"a", u"b", u"c"})
        names->AddText(CStr(n));
    const double v[] = {1, std::numeric_limits<double>::quiet_NaN(), 3};
    numbers->AddNumbers(v, 3);
    CReportTableData table;
    table.SetTitle(CStr(u"T"));
    table.AddColumn(0, CStr(u"Name"), names);
    table.AddColumn(1, CStr(u"P\x08kPa"), numbers);

    auto book = std::make_unique<plat::MemoryWorkbook>();
    // Kept before the workbook moves into the sheet builder, which owns it from then on. The
    // pointer is good just as long as the builder keeps the book.
    plat::MemoryWorkbook* cells = book.get();
    CSheetBuilder sheet(CStr(u"/tmp/t.xls"), std::move(book));
    uint64_t rows = 0, columns = 0;
    table.ExportToSheet(sheet, 0, 0, rows, columns);
    // The title is in row 0, the headings are in row 2 and the data in rows 3 to 5; with two more
    // rows at the end that makes 8.
    EXPECT_EQ(rows, 8u);
    EXPECT_EQ(columns, 2u);
    // Gives "?" for a cell that is missing or not text, so a wrong position fails the comparison
    // instead of reading through a null pointer.
    auto text = [cells](uint32_t r, uint32_t c) {
        const auto* cell = cells->Find(r, c);
        return cell && std::holds_alternative<std::u16string>(*cell) ? std::get<std::u16string>(*cell) : u"?";
    };
    EXPECT_EQ(text(0, 0), u"T");
    EXPECT_EQ(text(2, 1), u"P kPa");
    EXPECT_EQ(text(5, 0), u"c");
    EXPECT_EQ(std::get<double>(*cells->Find(3, 1)), 1.0);
    EXPECT_EQ(cells->Find(4, 1), nullptr); // NaN: no cell
    // One title, two headings, three names and two numbers; the empty rows and the NaN add no
    // cells.
    EXPECT_EQ(cells->GetCells().size(), 8u);

    // Without title and headings the rows start at the origin row.
    table.SetShowTitle(false);
    table.SetShowHeadings(false);
    table.ExportToSheet(sheet, 20, 3, rows, columns);
    // Three data rows and the two at the end. The counts are set anew by each export, not added to
    // the 8 from before.
    EXPECT_EQ(rows, 5u);
    EXPECT_EQ(text(20, 3), u"a");
    sheet.Finish();
}

} // namespace text_table_test
