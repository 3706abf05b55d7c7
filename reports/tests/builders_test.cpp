/*
 * Builds parameter tables and column tables over a fresh model and checks the table, column infos
 * and cells that result. A builder takes its report, title and horizontal span first, then
 * options, headings and rows, and the tests read the outcome back through its table. The column
 * infos of a parameter table do not exist until its first row, so width and alignment options are
 * set before that row. The previous pointer carries the last item from one builder to the next,
 * which links the tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <string>

#include "foundation/TFormatter.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportParamTable.h"
#include "reports/tests/ReportsFixture.h"

namespace builders_test {

namespace {

struct Widths {
    int32_t label;
    int32_t value;
};

// setUp is a plain function pointer, so only lambdas without captures can be passed. It runs
// between Init and AddRow, since the first row creates the column infos with their widths. The
// numbers are copied out because the model ends with this function.
Widths FirstRowWidths(void (*setUp)(CReportParamTable&))
{
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"R"));
    CReportParamTable builder;
    builder.Init(report, CStr(u"Sample"), 75, 775, model);
    setUp(builder);
    builder.AddRow(CStr(u"Mass:"), CStr(u"1 g"));
    CReportTableData* table = builder.GetTable();
    EXPECT_EQ(table->GetColumnCount(), 2);
    return {table->GetColumnInfo(0)->columnWidth, table->GetColumnInfo(1)->columnWidth};
}

} // namespace

TEST(ReportBuilders, ParameterTableColumnWidths)
{
    Widths plain = FirstRowWidths([](CReportParamTable&) {});
    EXPECT_EQ(plain.label, 350);
    EXPECT_EQ(plain.value, 350);
    Widths split = FirstRowWidths([](CReportParamTable& b) { b.SetSplit(0.4); });
    EXPECT_EQ(split.label, 280);
    EXPECT_EQ(split.value, 420);
    // Narrow labels give 43 and 656, which add up to 699 and not to the full 700, so the column
    // widths need not sum to the exact span.
    Widths narrow = FirstRowWidths([](CReportParamTable& b) { b.SetNarrowLabels(true); });
    EXPECT_EQ(narrow.label, 43);
    EXPECT_EQ(narrow.value, 656);
}

TEST(ReportBuilders, ParameterTableShape)
{
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"R"));
    CReportParamTable builder;
    builder.Init(report, CStr(u"Sample"), 75, 775, model);
    CReportTableData* table = builder.GetTable();
    EXPECT_EQ(report->GetItem(0), table);
    EXPECT_EQ(table->GetRect(), (SReportRect{75, 0, 775, 50}));
    EXPECT_EQ(table->GetTableFlags(), CReportTableData::ShowTitle);
    EXPECT_EQ(table->GetTitle().Text(), u"Sample");
    EXPECT_EQ(builder.GetWidth(), 700);
    EXPECT_EQ(table->GetColumnCount(), 0); // no infos before the first row
    EXPECT_LT(builder.GetLabelColumn()->GetId(), builder.GetValueColumn()->GetId());

    builder.SetCenteredValues(true);
    builder.AddRow(CStr(u"Mass:"), CStr(u"1 g"));
    builder.AddBlankRow();
    const STableColumnInfo* label = table->GetColumnInfo(0);
    const STableColumnInfo* value = table->GetColumnInfo(1);
    // The mask 0x06 leaves just the alignment bits, so other flags in the info do not disturb the
    // comparison.
    EXPECT_EQ(label->flags & 0x06, STableColumnInfo::AlignRight);
    EXPECT_EQ(value->flags & 0x06, STableColumnInfo::AlignCentered);
    EXPECT_EQ(builder.GetLabelColumn()->GetTexts()[1].Text(), u"  ");
    EXPECT_EQ(builder.GetValueColumn()->GetCount(), 2);
    EXPECT_TRUE(table->IsOptionTable());
    builder.SetInteractive(false);
    EXPECT_FALSE(table->IsInteractive());
    builder.HideTitle();
    EXPECT_FALSE(table->IsTitleShown());
    builder.ClearColumns();
    EXPECT_EQ(builder.GetLabelColumn()->GetCount(), 0);
    builder.Release();
    EXPECT_EQ(builder.GetTable(), nullptr);
}

TEST(ReportBuilders, RowTexts)
{
    CReportModel model;
    CReportParamTable builder;
    builder.Init(nullptr, CStr(u"Free"), 0, 700, model);
    // Declared after the model, the table is destroyed before it and so before the columns it was
    // built over.
    std::unique_ptr<CReportTableData> owned(builder.GetTable()); // a free table is the caller's
    const CStr mg(u"mg");
    builder.AddIntRow(3402, 5);
    builder.AddIntRow(3402, 5, &mg);
    builder.AddYesNoRow(3402, true);
    builder.AddYesNoRow(3402, false);
    builder.AddNumberRow(3402, 2, 1.5, &mg);
    builder.AddValueRow(3402, 1, 2.25, 0.5, &mg);
    builder.AddRowIds(3400, 3401);
    const auto& values = builder.GetValueColumn()->GetTexts();
    ASSERT_EQ(values.size(), 7u);
    EXPECT_EQ(values[0].Text(), u"5");
    EXPECT_EQ(values[1].Text(), u"5 mg");
    EXPECT_EQ(values[2].Text(), CStr(1480).Text());
    EXPECT_EQ(values[3].Text(), CStr(1481).Text());
    // Numbers as the user's locale writes them.
    const auto inLocale = [](std::u16string text) {
        // A locale with a decimal comma turns the expected 1.50 mg into 1,50 mg.
        const wchar_t point = std::use_facet<std::numpunct<wchar_t>>(GetFormatterLocale<double>()).decimal_point();
        std::replace(text.begin(), text.end(), u'.', static_cast<char16_t>(point));
        return text;
    };
    EXPECT_EQ(values[4].Text(), inLocale(u"1.50 mg"));
    // 2.25 is an exact tie in binary, and at one decimal the expected result is 2.2, the even
    // neighbour, not 2.3.
    EXPECT_EQ(values[5].Text(), inLocale(u"2.2 \u00B1 0.5 mg"));
    EXPECT_EQ(values[6].Text(), CStr(3401).Text());
    EXPECT_EQ(builder.GetLabelColumn()->GetTexts()[0].Text(), CStr(3402).Text());
    // If the lookup by number gave empty text, the comparisons above could hold without showing
    // anything.
    EXPECT_FALSE(CStr(3402).IsEmpty());
}

TEST(ReportBuilders, HiddenLabelsAndChaining)
{
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"R"));
    CReportDataItemBase* previous = nullptr;
    CReportParamTable first, second;
    // previous is read and then replaced: null on the first call leaves the table without links,
    // and the second call links to the first table at a spacing of 12.
    CReportParamTable::Create(first, true, report, previous, CStr(u"One"), 75, 775, model);
    EXPECT_EQ(previous, first.GetTable());
    EXPECT_TRUE(first.GetTable()->HasNoLinks());
    CReportParamTable::Create(second, false, report, previous, CStr(u"Two"), 75, 775, model);
    EXPECT_EQ(previous, second.GetTable());
    EXPECT_EQ(second.GetTable()->GetLink(0).id, first.GetTable()->GetId());
    EXPECT_EQ(second.GetTable()->GetLink(0).spacing, 12);
    EXPECT_FALSE(second.GetTable()->IsTitleShown());
    second.AddRow(CStr(u"Mass:"), CStr(u"1 g"));
    second.AddRowId(3402, CStr(u"x"));
    // With hidden labels the given label, text or number, is replaced by the text of 1926 in each
    // row.
    for (const CStr& label : second.GetLabelColumn()->GetTexts())
        EXPECT_EQ(label.Text(), CStr(1926).Text());

    CReportColumnTable columns;
    columns.Create(report, previous, CStr(u"Data"), 3, 75, 775, model);
    EXPECT_EQ(columns.GetTable()->GetLink(0).id, second.GetTable()->GetId());
    EXPECT_EQ(previous, columns.GetTable());
}

TEST(ReportBuilders, ColumnTableWidthsHeadingsAndCells)
{
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"R"));
    CReportColumnTable four;
    four.Init(report, CStr(u"Four"), 4, 0, 700, model);
    for (int i = 0; i < 4; ++i)
        four.SetHeading(i, CStr(u"h"));
    // An even share of 700 would be 175, yet four columns get 100 each, while ten columns get 700
    // / 10 = 70. The nominal width stays 700 although the four columns fill 400.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(four.GetColumnInfo(i)->columnWidth, 100);
    EXPECT_EQ(four.GetTable()->GetNominalWidth(), 700);
    EXPECT_TRUE(four.GetTable()->IsHeadingsShown());

    CReportColumnTable ten;
    ten.Init(report, CStr(u"Ten"), 10, 0, 700, model);
    for (int i = 0; i < 10; ++i)
        ten.SetHeading(i, CStr(u"h"));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ten.GetColumnInfo(i)->columnWidth, 70);
        EXPECT_EQ(ten.GetColumnInfo(i)->position, i);
    }

    four.AddText(0, CStr(u"a"));
    four.AddNumber(1, 2.5);
    // Columns may differ in length, and the empty row does not level them: column 0 goes to two
    // cells, column 1 gets NaN as its second number, and the untouched column 2 gets its first
    // cell, a single space.
    four.AddEmptyRow();
    EXPECT_EQ(four.GetColumn(0)->GetCount(), 2);
    EXPECT_TRUE(std::isnan(four.GetColumn(1)->GetNumbers()[1]));
    EXPECT_EQ(four.GetColumn(2)->GetTexts()[0].Text(), u" ");
    // Only columns 0 to 3 exist, so index 9 stores nothing and its info is null.
    four.AddText(9, CStr(u"ignored"));
    EXPECT_EQ(four.GetColumnInfo(9), nullptr);
    four.ClearColumn(0);
    EXPECT_EQ(four.GetColumn(0)->GetCount(), 0);
    four.HideHeadings();
    EXPECT_FALSE(four.GetTable()->IsHeadingsShown());
    four.Release();
    EXPECT_EQ(four.GetColumn(0), nullptr);
}

TEST(ReportBuilders, UntitledColumnTable)
{
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"R"));
    CReportDataItemBase* previous = nullptr;
    CReportColumnTable t;
    t.CreateTitled(false, report, previous, CStr(u"Hidden"), 2, 75, 775, model);
    t.SetHeading(0, CStr(u"P"));
    t.SetHeading(1, CStr(u"V"));
    EXPECT_TRUE(t.IsUntitled());
    EXPECT_EQ(t.GetTable()->GetTitle().Text(), u" ");
    EXPECT_FALSE(t.GetTable()->IsHeadingsShown());
    EXPECT_EQ(t.GetColumnInfo(0)->heading.Text(), u" ");
    EXPECT_EQ(t.GetColumnInfo(1)->heading.Text(), u" ");
    EXPECT_EQ(previous, t.GetTable());
}

} // namespace builders_test
