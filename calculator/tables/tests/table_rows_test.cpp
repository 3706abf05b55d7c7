/*
 * Checks how a table gets its columns from the selected properties and how its rows are written to
 * the grid and read back. The tests work through global state: a selection and row values are set,
 * a table is opened, and PropertyCode::FillTableRow acts on the table that CurrentTable names. Its
 * first argument chooses the work: -1 counts the selection's columns, 1 writes a row, 2 reads one
 * into RowValues. A window has two grids, the visible one and a hidden grid2 with full values, row
 * messages and the digits of the columns.
 */
#include <gtest/gtest.h>

#include "calculator/shell/Library.h"
#include "calculator/substance/PropertyEvaluation.h"
#include "calculator/tables/tests/TablesFixture.h"

namespace table_rows_test {

using namespace praxol;
using tables_fixture::TablesTest;

struct TableColumns : TablesTest {
    // The table's columns as (code, phase, phase label) from column 1.
    static std::vector<std::tuple<int, int, int>> Columns(int16_t slot)
    {
        std::vector<std::tuple<int, int, int>> out;
        const TableState& t = Tables[static_cast<size_t>(slot)];
        // Property columns count from 1 up to and including columnCount, because column 0 of the
        // grid holds the row numbers.
        for (int c = 1; c <= t.columnCount; ++c)
            out.emplace_back(t.columnProperty[static_cast<size_t>(c)], t.columnPhase[static_cast<size_t>(c)],
                             ColumnPhaseLabel[static_cast<size_t>(c)]);
        return out;
    }
    // Sets up equal shares, 1/3 each for three components, so that they add up to 1. Component and
    // name tables count from 1, while BulkComposition counts from 0. Call it before the columns
    // are counted or a table is opened, since the component count decides how many columns a
    // property gets.
    void UseMixture(int components)
    {
        ComponentCount = static_cast<int16_t>(components);
        FluidCount = static_cast<int16_t>(components);
        for (int k = 1; k <= components; ++k) {
            ComponentFluid[static_cast<size_t>(k)] = static_cast<int16_t>(k);
            FluidShortName[static_cast<size_t>(k)] = "fluid" + std::to_string(k);
            BulkComposition[static_cast<size_t>(k - 1)] = 1.0 / components;
        }
    }
};

TEST_F(TableColumns, AMixtureGetsOneCompositionColumnPerComponent)
{
    UseMixture(3);
    Select({TemperatureCode, PressureCode, CompositionCode});
    CurrentTable = 0;
    PropertyCode::FillTableRow(-1, 0, 0);
    // Temperature and pressure take one column each and the composition three, one per component:
    // 1 + 1 + 3 = 5.
    EXPECT_EQ(SelectionColumnCount, 5);
    const int16_t t = OpenTable(1, 0);
    // The first component keeps CompositionCode. The later ones get codes past the end of the
    // catalogue, so component 3 in column 5 has PropertyCodeCount + 2.
    const std::vector<std::tuple<int, int, int>> want = {{TemperatureCode, 0, 0},
                                                         {PressureCode, 0, 0},
                                                         {CompositionCode, 0, 0},
                                                         {PropertyCodeCount + 1, 0, 0},
                                                         {PropertyCodeCount + 2, 0, 0}};
    EXPECT_EQ(Columns(t), want);
    // The derived codes take over the composition's catalogue entries.
    EXPECT_EQ(PropertyCaption[static_cast<size_t>(PropertyCodeCount + 2)], PropertyCaption[CompositionCode]);
    EXPECT_EQ(PropertyPosition[static_cast<size_t>(PropertyCodeCount + 1)], PropertyPosition[CompositionCode]);
    // Headings: caption, unit, and the component's short name.
    // (fractions have no unit line)
    EXPECT_EQ(Window(t).Text(0, 5), "Mole Frac.\r\n(fluid3)");
    EXPECT_EQ(Window(t).Text(0, 1), "Temperature\r\n(" + UnitLabels[1] + ")");
    // Row 0 of the hidden grid holds the column's digits as text, and a new table starts with the
    // default.
    EXPECT_EQ(Window(t).grid2.Text(0, 1), std::to_string(DefaultDigits));
}

TEST_F(TableColumns, APureFluidHasNoCompositionNorKValueButItsHeatOfVaporization)
{
    Select({TemperatureCode, KValueCode, CompositionCode, HeatOfVaporizationCode});
    const int16_t t = OpenTable(1, 0);
    // The two dropped properties leave no gap: heat of vaporization moves up to column 2.
    const std::vector<std::tuple<int, int, int>> want = {{TemperatureCode, 0, 0}, {HeatOfVaporizationCode, 0, 0}};
    EXPECT_EQ(Columns(t), want);
    // The selection stays as it was and is counted again for two components. Heat of vaporization
    // now falls out, and the other two properties come in.
    UseMixture(2);
    CurrentTable = t;
    PropertyCode::FillTableRow(-1, 0, 0);
    EXPECT_EQ(SelectionColumnCount, 1 + 2 + 2);  // T, two K values, two compositions
}

TEST_F(TableColumns, PhaseColumnsFollowTheTableKind)
{
    Select({TemperatureCode, PressureCode, DensityCode, QualityCode});
    // Saturation table, temperature and pressure shared.
    NewRowCount = 1;
    PropertyCode::NewTableWindow(1, 0, -1, 0, 1, "sat");
    // Temperature and pressure belong to phase 1 but carry label 0, so they get no phase heading.
    // Density is split into liquid and vapour, and the selected quality gets no column.
    const std::vector<std::tuple<int, int, int>> sat = {
        {TemperatureCode, 1, 0}, {PressureCode, 1, 0}, {DensityCode, 1, 1}, {DensityCode, 2, 2}};
    EXPECT_EQ(Columns(CurrentTable), sat);
    PropertyGrid& s = Window(CurrentTable);
    // The dimension number may carry a sign, so its absolute value is taken as the index of the
    // unit label.
    EXPECT_EQ(s.Text(0, 3), "Liquid\r\nDensity\r\n(" + UnitLabels[static_cast<size_t>(std::abs(PropertyDimension[DensityCode]))] + ")");
    // With position 0 given, rfind looks at the start of the text alone, which makes this a test
    // for a leading line break.
    EXPECT_EQ(s.Text(0, 1).rfind("\r\n", 0), 0u);  // no phase line: an empty first line
    const int satHeight = s.grid.GetRowHeight(0);
    // A single-state table with bulk, liquid and vapour columns.
    NewRowCount = 1;
    PropertyCode::NewTableWindow(0, 1, -1, 0, 1, "both");
    const std::vector<std::tuple<int, int, int>> both = {{TemperatureCode, 0, 0}, {PressureCode, 0, 0},
                                                         {DensityCode, 0, 0},     {DensityCode, 1, 1},
                                                         {DensityCode, 2, 2},     {QualityCode, 0, 0}};
    EXPECT_EQ(Columns(CurrentTable), both);
    // Bulk only: a heading row three lines high, against four.
    NewRowCount = 1;
    PropertyCode::NewTableWindow(0, 0, -1, 0, 1, "bulk");
    // Multiplying crosswise compares the ratio 3 to 4 without a division that would round: heights
    // of 45 and 60 both give 180.
    EXPECT_EQ(Window(CurrentTable).grid.GetRowHeight(0) * 4, satHeight * 3);
}

TEST_F(TableColumns, ARowIsWrittenWithItsMessageInItalicsAndItsFullValueHidden)
{
    Select({TemperatureCode, PressureCode});
    // Has more digits than the visible cell shows, so the visible and the hidden text can be told
    // apart below.
    SetRow(1, TemperatureCode, 300.123456789);
    SetRow(2, TemperatureCode, 310);
    // The message has to be there before OpenTable, which writes the rows.
    RowMessages[1] = "close to the limit";
    const int16_t t = OpenTable(2);
    PropertyGrid& w = Window(t);
    EXPECT_EQ(w.Text(1, 0), "1");
    EXPECT_EQ(w.Text(2, 0), "2");
    EXPECT_EQ(w.Text(1, 1), Library::FormatNumber(300.123456789, DefaultDigits));
    EXPECT_EQ(w.grid2.Text(1, 1), Library::FormatNumber(300.123456789, 16));
    // Column 0 of the hidden grid, behind the row number, holds the row's message.
    EXPECT_EQ(w.grid2.Text(1, 0), "close to the limit");
    EXPECT_TRUE(w.grid.GetItemItalic(1, 1));
    EXPECT_TRUE(w.grid.GetItemItalic(1, 2));
    EXPECT_FALSE(w.grid.GetItemItalic(2, 1));
    // Writing the row again without a message keeps its italics.
    RowMessages[1].clear();
    PropertyCode::FillTableRow(1, 1, 1);
    EXPECT_TRUE(w.grid.GetItemItalic(1, 1));
    EXPECT_EQ(w.grid2.Text(1, 0), "");
    // A long text widens its column.
    const int before = w.grid.GetColumnWidthTwips(2);
    SetRow(2, PressureCode, 123456789012.0);
    // Twelve digits match the length of 123456789012, which gives the cell a long text.
    DefaultDigits = 12;
    PropertyCode::FillTableRow(1, 2, 2);
    EXPECT_GE(w.grid.GetColumnWidthTwips(2), before);
    // The column must hold the text plus a fifth: a text of 1000 twips asks for 1200, less one
    // pixel allowed for rounding.
    EXPECT_GE(w.grid.GetColumnWidthTwips(2),
              w.grid.TextWidthTwips(plat::Utf8ToUtf16(w.Text(2, 2))) * 12 / 10 - plat::Grid::TwipsPerPixel);
}

TEST_F(TableColumns, ReadingARowFindsStateLettersAndNumbers)
{
    Select({TemperatureCode, PressureCode, DensityCode});
    const int16_t t = OpenTable(1, 0);
    PropertyGrid& w = Window(t);
    // The states run L 1, v 2, m 3, cr 4, tr or trl 5, trv 6, in capitals or small letters; the
    // root hint is 1 for > and 2 for <. "300 L" loses its letter and reads as 300 with the blank
    // left. "<3 v" sets both hints but loses just the v, and the < that stays makes it read as 0.
    const struct {
        const char* text;
        double value;
        int16_t state, root;
        const char* left;
    } cases[] = {
        // The two- and three-letter states stay in the text, which then reads as 0.
        {"300 L", 300, 1, 0, "300 "},  {"TRV", 0, 6, 0, "TRV"},      {"12 trl", 0, 5, 0, "12 trl"},
        {"5 cr", 0, 4, 0, "5 cr"},     {"7 tr", 0, 5, 0, "7 tr"},      {">2.5", 2.5, 0, 1, "2.5"},
        // Of several one-letter marks only the last found goes.
        {"<3 v", 0, 2, 2, "<3 "},      {"4m", 4, 3, 0, "4"},           {"abc", 0, 0, 0, "abc"},
        // In a word a letter is no mark: the text stays whole.
        {"Subcooled", 0, 0, 0, "Subcooled"}, {"Superheated", 0, 0, 0, "Superheated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Hints and flags from the case before would otherwise still be set and could hide a mark
        // that was not found.
        ClearEnteredFlags();
        w.SetText(1, 1, c.text);
        w.SetText(1, 2, "");
        w.SetText(1, 3, "");
        // Reads grid row 1 into row 7 of RowValues; the different numbers show that the two rows
        // are chosen separately.
        PropertyCode::FillTableRow(2, 1, 7);
        EXPECT_DOUBLE_EQ(RowValues.Value(7, 0, TemperatureCode), c.value);
        EXPECT_EQ(EnteredStateHint, c.state);
        EXPECT_EQ(EnteredRootHint, c.root);
        EXPECT_EQ(w.Text(1, 1), c.left);
        // A cell with text counts as entered even when it reads as 0, as with "abc"; the emptied
        // pressure cell does not.
        EXPECT_EQ(EnteredTemperature[0], 1);
        EXPECT_EQ(EnteredPressure[0], 0);
    }
}

TEST_F(TableColumns, CellTextsOfSpecialValues)
{
    Select({TemperatureCode, EnthalpyCode, PressureCode});
    OpenTable(1, 0);
    DefaultDigits = 5;
    // The sign matters for some codes: 9999998 and -9999998 have different words, and -9999999 is
    // an ordinary number although 9999999 is not. For others, such as -9999991, it makes no
    // difference. Tiny enthalpies are shown as 0: 5e-8 is, 5e-7 is not, and a pressure of 5e-8
    // keeps its value.
    const struct {
        double value;
        int16_t code;
        std::string text;
    } cases[] = {
        {9999998, PressureCode, "Superheated"},       {-9999998, PressureCode, "Subcooled"},
        {9999999, PressureCode, "Undefined"},         {9999997, PressureCode, "Saturated"},
        {9999996, PressureCode, ""},                  {9999992, PressureCode, "Metastable"},
        {-9999991, PressureCode, "Infinite"},         {-9999990, PressureCode, "Not calculated"},
        {9999910, PressureCode, "No equation"},       {-9999999, PressureCode, Library::FormatNumber(-9999999, 5)},
        {5e-8, EnthalpyCode, Library::FormatNumber(0, 5)}, {5e-7, EnthalpyCode, Library::FormatNumber(5e-7, 5)},
        {5e-8, PressureCode, Library::FormatNumber(5e-8, 5)},
        // Within the rounding to 15 digits of a code.
        {9999991.999999999, PressureCode, "Metastable"}, {-9999909.999999999, PressureCode, "No equation"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PropertyCode::CellText(c.value, c.code, 2), c.text) << c.value;
    // A column's own format from the hidden heading.
    Window(CurrentTable).grid2.SetText(0, 3, "258");
    // The heading's number is handed to FormatNumber whole, in place of the default of 5.
    EXPECT_EQ(PropertyCode::CellText(1.23456, PressureCode, 3), Library::FormatNumber(1.23456, 258));

    // Some special codes in the first argument win over the second, but not all: 9999992 gives way
    // to 12.3. An ordinary first value gives way too, as when 300 K has been converted to 26.85
    // degrees Celsius.
    EXPECT_EQ(PropertyCode::KeepSpecialValue(9999990, 12.3), 9999990);
    EXPECT_EQ(PropertyCode::KeepSpecialValue(9999992, 12.3), 12.3);
    EXPECT_EQ(PropertyCode::KeepSpecialValue(-9999998, 12.3), -9999998);
    EXPECT_EQ(PropertyCode::KeepSpecialValue(300, 26.85), 26.85);
}

// Each row written takes its columns' digits from the headings as they are
// then: a heading changed between rows, another table's headings, the
// default digits behind an empty heading.
TEST_F(TableColumns, RowsTakeTheDigitsTheirHeadingsHoldWhenWritten)
{
    Select({TemperatureCode, PressureCode});
    // Both rows hold the same value, so a difference between their texts can come from the digits
    // alone.
    SetRow(1, PressureCode, 1.23456789);
    SetRow(2, PressureCode, 1.23456789);
    const int16_t first = OpenTable(2, 0);
    PropertyGrid& w = Window(first);
    DefaultDigits = 5;
    w.grid2.SetText(0, 2, "3");
    PropertyCode::FillTableRow(1, 1, 1);
    EXPECT_EQ(w.Text(1, 2), Library::FormatNumber(1.23456789, 3));
    w.grid2.SetText(0, 2, "7");
    PropertyCode::FillTableRow(1, 2, 2);
    EXPECT_EQ(w.Text(2, 2), Library::FormatNumber(1.23456789, 7));
    w.grid2.SetText(0, 2, "");
    PropertyCode::FillTableRow(1, 1, 1);
    EXPECT_EQ(w.Text(1, 2), Library::FormatNumber(1.23456789, 5));
    // The heading stays empty and just the default changes, so digits remembered from the last
    // write would show here as 5.
    DefaultDigits = 6;
    PropertyCode::FillTableRow(1, 1, 1);
    EXPECT_EQ(w.Text(1, 2), Library::FormatNumber(1.23456789, 6));
    // Another table, its own headings.
    const int16_t second = OpenTable(2, 0);
    ASSERT_NE(second, first);
    Window(second).grid2.SetText(0, 2, "4");
    // Opening the second table made it the current one, so this writes there and uses its 4
    // digits.
    PropertyCode::FillTableRow(1, 1, 1);
    EXPECT_EQ(Window(second).Text(1, 2), Library::FormatNumber(1.23456789, 4));
    // Back to the first table with a new heading: neither the other table's 4 digits nor the 7
    // used earlier for this row may come back.
    CurrentTable = first;
    w.grid2.SetText(0, 2, "2");
    PropertyCode::FillTableRow(1, 2, 2);
    EXPECT_EQ(w.Text(2, 2), Library::FormatNumber(1.23456789, 2));
}

} // namespace table_rows_test
