// Column Options: the format codes, the fills, the unit conversion and the
// move of a column, on real table windows; and the dialog itself.
#include <gtest/gtest.h>

#include <cmath>

#include "calculator/shell/Library.h"
#include "calculator/tables/ColumnFormat.h"
#include "calculator/tables/ReadData.h"
#include "calculator/tables/TableTexts.h"
#include "calculator/tables/tests/TablesFixture.h"
#include "platform/draw/DC.h"
#include "platform/os/Files.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace column_options_test {

using namespace praxol;
using namespace praxol::ColumnFormatIds;
using tables_fixture::TablesTest;

// Screenshots go to the temporary folder (viewed when the dialogs change).
std::string Shot(const std::string& name) { return plat::TempFolder() + name; }

// The fixture's modal hook answers each dialog with OK after `act` has run, so a test can call
// Show() without blocking. Tests that call the ColumnOptions functions directly leave `act` empty.
struct ColumnOptionsTest : tables_fixture::DialogTest {
    // With the default step of 10, row r of the k-th code (k from 0) holds 300 + 10 (r - 1) + 0.5
    // k, so column 1 reads 300, 310, 320 and column 2 starts at 300.5. The expected numbers below
    // rest on this.
    static int16_t Fixed(std::vector<int16_t> codes, int rows) { return FixedTable(std::move(codes), rows); }
    // Collects the shown texts, not the stored values of grid2. Row 0 is skipped because it holds
    // the heading.
    static std::vector<std::string> Column(const PropertyGrid& w, int c)
    {
        std::vector<std::string> out;
        for (int r = 1; r < w.Rows(); ++r)
            out.push_back(w.Text(r, c));
        return out;
    }
};

TEST_F(ColumnOptionsTest, StoredCodesOpenAsTheirStyleAndDigits)
{
    // A code above 256 is fixed decimal with 256 added to the digits: 261 gives 5. A negative code
    // is scientific with the sign dropped, and a small positive one is a plain digit count. 0 and
    // 255 are the edges: 0 opens as scientific with no digits, 255 as fixed decimal with 255.
    struct Case {
        int16_t code;
        int style, digits;
    } cases[] = {{261, ColumnOptions::FixedDecimal, 5}, {-4, ColumnOptions::Scientific, 4},
                 {0, ColumnOptions::Scientific, 0}, {6, ColumnOptions::FixedDigits, 6}, {255, ColumnOptions::FixedDecimal, 255}};
    for (const Case& c : cases) {
        int style = -1, digits = -1;
        ColumnOptions::StyleOfCode(c.code, style, digits);
        EXPECT_EQ(style, c.style) << c.code;
        EXPECT_EQ(digits, c.digits) << c.code;
    }
    // The way back is not an exact inverse, since the digits are limited first: "0", "-3" and "x"
    // all become 1, and "25" becomes 16. "99999999" does not fit an int16_t, so the limit has to
    // apply before the value is narrowed. A stored 0 therefore cannot be rebuilt from its own
    // style and digits.
    struct Back {
        int style;
        const char* digits;
        int16_t code;
    } back[] = {{ColumnOptions::FixedDecimal, "3", 259}, {ColumnOptions::Scientific, "0", -1},
                {ColumnOptions::FixedDigits, "0", 1},    {ColumnOptions::FixedDigits, "25", 16},
                {ColumnOptions::FixedDigits, "-3", 1},   {ColumnOptions::Scientific, "x", -1},
                {ColumnOptions::FixedDigits, "99999999", 16}};
    for (const Back& b : back)
        EXPECT_EQ(ColumnOptions::FormatCode(b.style, b.digits), b.code) << b.digits;
    EXPECT_EQ(ColumnOptions::PreviewCaption(ColumnOptions::FixedDecimal, "2"),
              "Format: " + Library::FormatNumber(9999.12345678901, 258));
}

TEST_F(ColumnOptionsTest, TheFormatStepStoresTheCodeAndShowsTheCellsAnew)
{
    const int16_t t = Fixed({TemperatureCode, PressureCode}, 3);
    PropertyGrid& w = Window(t);
    // An undefined result lives in two places: grid2 keeps the number 9999999, the window shows
    // the word. A test has to set both, or the two grids disagree.
    w.grid2.SetText(2, 1, "9999999");  // "Undefined"
    w.SetText(2, 1, "Undefined");
    ColumnOptions::ApplyFormat(1, 259);
    // Row 0 of grid2 holds the column's format code, under the heading that the window shows in
    // its own row 0.
    EXPECT_EQ(w.grid2.Text(0, 1), "259");
    EXPECT_EQ(w.Text(1, 1), Library::FormatNumber(300, 259));
    // The marker must not be formatted like a result, or the cell would show 9999999 with three
    // decimals.
    EXPECT_EQ(w.Text(2, 1), "Undefined");
    EXPECT_EQ(w.Text(3, 1), Library::FormatNumber(320, 259));
}

TEST_F(ColumnOptionsTest, TheFormatStepLeavesTheTextsOfACommentColumn)
{
    const int16_t t = Fixed({TemperatureCode, PressureCode}, 2);
    PropertyGrid& w = Window(t);
    // Column 2 becomes a comment column holding a note.
    CommentColumnCount = 1;
    // Entries count from 1, like the columns. Listing the property code of column 2 here is what
    // makes that column a comment column.
    CommentColumnCode[1] = Tables[static_cast<size_t>(t)].columnProperty[2];
    w.SetText(1, 2, "checked twice");
    w.grid2.SetText(1, 2, "checked twice");
    ColumnOptions::ApplyFormat(2, 259);
    EXPECT_EQ(w.grid2.Text(0, 2), "259");
    EXPECT_EQ(w.Text(1, 2), "checked twice") << "a note is not shown as the number 0";
}

TEST_F(ColumnOptionsTest, FillsOfTheSeries)
{
    // The texts are given as typed into the boxes; mode 1 adds the step, mode 2 multiplies by it.
    // An empty step is derived from the rows: 1 to 1000 over rows 1 to 4 has three intervals, so
    // the factor is 10. A first value of 0 cannot be multiplied, so the step itself comes next: 0,
    // 2, 4, 8, and 16 would pass 10. With a single row there is no interval, and only the first
    // value is written.
    struct Case {
        const char *first, *last, *step, *start, *lastRow;
        int16_t mode;
        std::vector<double> values;
    } cases[] = {
        {"300", "340", "10", "1", "", 1, {300, 310, 320, 330, 340}},
        {"300", "", "10", "1", "4", 1, {300, 310, 320, 330}},
        {"1", "1000", "", "1", "4", 2, {1, 10, 100, 1000}},
        {"5", "", "", "1", "3", 1, {5, 5, 5}},
        {"0.3", "-0.2", "-0.1", "1", "", 1, {0.3, 0.2, 0.1, 0, -0.1, -0.2}},
        {"2", "100", "3", "1", "", 2, {2, 6, 18, 54}},
        {"0", "10", "2", "1", "", 2, {0, 2, 4, 8}},
        {"7", "9", "", "1", "1", 1, {7}},
    };
    for (const Case& c : cases) {
        ResetTables();
        const int16_t t = StatePoints();
        PropertyGrid& w = Window(t);
        ColumnOptions::FillInput in{c.first, c.last, c.step, c.start, c.lastRow, c.mode};
        ASSERT_TRUE(ColumnOptions::Fill(in, 1)) << c.first;
        // Rows() counts the heading row too: five values give six data rows and Rows() of 7.
        ASSERT_EQ(w.Rows() - 1, static_cast<int>(c.values.size()) + 1) << c.first << ": one empty row stays below";
        for (size_t k = 0; k < c.values.size(); ++k) {
            const double v = Library::ParseNumber(w.grid2.Text(static_cast<int>(k) + 1, 1));
            // The tolerance is relative but never below 1e-9, so that an expected 0 can still be
            // compared.
            EXPECT_NEAR(v, c.values[k], 1e-9 * std::max(1.0, std::fabs(c.values[k]))) << c.first << " row " << k + 1;
            EXPECT_EQ(w.Text(static_cast<int>(k) + 1, 1), Library::FormatNumber(v, DefaultDigits));
        }
        EXPECT_TRUE(w.Text(w.Rows() - 1, 1).empty());
        // Adding -0.1 three times to 0.3 in doubles leaves a tiny remainder, which would be shown
        // as an odd small number. The stored text is compared because the tolerance above would
        // let that remainder pass.
        if (std::string(c.first) == "0.3") {
            EXPECT_EQ(w.grid2.Text(4, 1), "0") << "an exact zero, not a remainder";
        }
    }
}

TEST_F(ColumnOptionsTest, SaturationMarksAndTheRowNumberColumn)
{
    const int16_t t = StatePoints();
    PropertyGrid& w = Window(t);
    // The two flags after the mode are the saturated liquid and vapor marks. They add "l", "v" or
    // both to the end of the shown text.
    ColumnOptions::FillInput liquid{"300", "", "10", "1", "3", 1, true, false};
    ASSERT_TRUE(ColumnOptions::Fill(liquid, 1));
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(w.Text(r, 1).back(), 'l') << r;
    ColumnOptions::FillInput both{"1", "", "1", "1", "2", 1, true, true};
    ASSERT_TRUE(ColumnOptions::Fill(both, 2));
    EXPECT_EQ(w.Text(1, 2).substr(w.Text(1, 2).size() - 2), "lv");
    // Renumbering: whole numbers without decimals, up to the last row.
    ColumnOptions::FillInput numbers{"1", "", "1", "1", std::to_string(w.Rows() - 1), 1};
    // Every number is overwritten first, so a row that the fill missed would still read "x".
    for (int r = 1; r < w.Rows(); ++r)
        w.SetText(r, 0, "x");
    ASSERT_TRUE(ColumnOptions::Fill(numbers, 0));
    for (int r = 1; r < w.Rows(); ++r)
        EXPECT_EQ(w.Text(r, 0), std::to_string(r));
}

TEST_F(ColumnOptionsTest, AMultiplierBelowOneFillsDownToTheLastValue)
{
    // With the last row left empty, the last value alone ends the series: 100 halves down to
    // 1.5625, as 0.78125 would pass 1. 1000 times 0.1 must still count as reaching 1 despite
    // rounding, and -8 rises towards -1, so the direction cannot be taken from the multiplier
    // alone.
    struct Case {
        const char *first, *last, *step;
        std::vector<double> values;
    } cases[] = {
        {"100", "1", "0.5", {100, 50, 25, 12.5, 6.25, 3.125, 1.5625}},
        {"1000", "1", "0.1", {1000, 100, 10, 1}},
        {"-8", "-1", "0.5", {-8, -4, -2, -1}},
        {"5", "5", "0.5", {5}},
    };
    for (const Case& c : cases) {
        ResetTables();
        PropertyGrid& w = Window(StatePoints());
        ColumnOptions::FillInput in{c.first, c.last, c.step, "1", "", 2};
        ASSERT_TRUE(ColumnOptions::Fill(in, 1)) << c.first;
        ASSERT_EQ(w.Rows() - 1, static_cast<int>(c.values.size()) + 1) << c.first;
        for (size_t k = 0; k < c.values.size(); ++k)
            EXPECT_NEAR(Library::ParseNumber(w.grid2.Text(static_cast<int>(k) + 1, 1)), c.values[k],
                        1e-9 * std::fabs(c.values[k]))
                << c.first << " row " << k + 1;
    }
    // The list is not cleared between the cases, so this covers all four of them.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ColumnOptionsTest, ASeriesThatCannotReachItsLastValueIsRefusedWithAMessage)
{
    struct Case {
        const char *first, *last, *step;
        int16_t mode;
    } cases[] = {
        {"1", "100", "0.5", 2},  // shrinking away from a larger last value
        {"100", "1", "2", 2},    // growing away from a smaller one
        {"5", "-5", "2", 2},     // the sign never changes
        {"1", "10", "1", 2},     // a multiplier of 1 stays
        {"1", "10", "-2", 2},    // a negative multiplier swings
        {"10", "1", "1", 1},     // an increment away from the last value
    };
    for (const Case& c : cases) {
        ResetTables();
        boxes.clear();
        PropertyGrid& w = Window(StatePoints());
        // No last row is given, so only the last value could end the series. One that never
        // reaches it would have no end, which is why it is refused before anything is written.
        ColumnOptions::FillInput in{c.first, c.last, c.step, "1", "", c.mode};
        EXPECT_FALSE(ColumnOptions::Fill(in, 1)) << c.first << " " << c.step;
        // Two rows are the heading and the one empty row the table opened with.
        EXPECT_EQ(w.Rows(), 2) << c.first << " " << c.step << ": nothing is written";
        EXPECT_TRUE(w.Text(1, 1).empty());
        ASSERT_EQ(boxes.size(), 1u) << c.first << " " << c.step;
        EXPECT_NE(boxes[0].find(c.last), std::string::npos) << boxes[0];
    }
}

TEST_F(ColumnOptionsTest, AFixedTablesPropertyColumnIsNeverFilled)
{
    const int16_t t = Fixed({TemperatureCode, PressureCode}, 2);
    PropertyGrid& w = Window(t);
    const auto before = Column(w, 1);
    ColumnOptions::FillInput in{"1", "", "1", "1", "2", 1};
    // Fill still returns true here: having nothing to fill is not a failure, unlike a refused
    // series.
    ASSERT_TRUE(ColumnOptions::Fill(in, 1));
    EXPECT_EQ(Column(w, 1), before);
    // The last flag says whether the fill frame was shown. It defaults to true, as the shorter
    // initializers elsewhere do fill; when it is false, values left in the boxes are ignored.
    ColumnOptions::FillInput hidden{"1", "", "1", "1", "2", 1, false, false, false};
    ResetTables();
    const int16_t s = StatePoints();
    ASSERT_TRUE(ColumnOptions::Fill(hidden, 1));
    EXPECT_TRUE(Window(s).Text(1, 1).empty()) << "the frame was hidden for this column";
}

TEST_F(ColumnOptionsTest, MovingAColumnTakesEverythingOfItAlong)
{
    const int16_t t = Fixed({TemperatureCode, PressureCode, DensityCode, VolumeCode, EnthalpyCode, EntropyCode}, 2);
    PropertyGrid& w = Window(t);
    ASSERT_EQ(w.Cols(), 7);
    // Recovers each column's original number from its first stored value: 300.5 gives (300.5 -
    // 300) * 2 + 1 = 2. It reads grid2, so the digits shown do not matter.
    auto order = [&] {
        std::vector<int> out;
        for (int c = 1; c < w.Cols(); ++c)
            out.push_back(static_cast<int>(std::lround((Library::ParseNumber(w.grid2.Text(1, c)) - 300) * 2)) + 1);
        return out;
    };
    // Gives every column its own format code and width, so that a part left behind by a move can
    // be told apart: column 2 has code 2 and width 52.
    for (int c = 1; c <= 6; ++c) {
        w.grid2.SetText(0, c, std::to_string(c));
        w.grid.SetColumnWidth(c, 50 + c);
    }
    const auto headings = [&] {
        std::vector<std::string> h;
        for (int c = 1; c < w.Cols(); ++c)
            h.push_back(w.Text(0, c));
        return h;
    }();
    ReadDataTable = t;
    // Columns 3 to 5 each shift one place left to make room; this is not a swap of 2 and 5.
    EXPECT_EQ(ColumnOptions::MoveColumn(2, "5"), 5);
    EXPECT_EQ(order(), (std::vector<int>{1, 3, 4, 5, 2, 6}));
    EXPECT_EQ(w.Text(0, 5), headings[1]);
    EXPECT_EQ(w.grid2.Text(0, 5), "2");
    EXPECT_EQ(w.grid.GetColumnWidth(5), 52);
    EXPECT_EQ(Tables[static_cast<size_t>(t)].columnProperty[5], PressureCode);
    // A move changes what the column numbers mean, so the table remembered for reading data is
    // forgotten.
    EXPECT_EQ(ReadDataTable, 0);
    EXPECT_EQ(ColumnOptions::MoveColumn(5, "2"), 2);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ColumnOptions::MoveColumn(5, "2"), 2);
    EXPECT_EQ(order(), (std::vector<int>{1, 5, 2, 3, 4, 6}));
    // Valid targets are 1 to 6 here, so 0 and 7 lie just outside. A refused move returns the
    // column's present place and changes nothing.
    for (const char* bad : {"0", "7", "x", "99999"}) {
        const auto before = order();
        EXPECT_EQ(ColumnOptions::MoveColumn(3, bad), 3) << bad;
        EXPECT_EQ(order(), before) << bad;
    }
}

TEST_F(ColumnOptionsTest, ConvertingATemperatureColumnFromKelvinToCelsius)
{
    const int16_t t = Fixed({TemperatureCode, PressureCode}, 3);
    PropertyGrid& w = Window(t);
    w.grid2.SetText(2, 1, "9999999");
    w.SetText(2, 1, "Undefined");
    const std::string unit = ColumnOptions::HeadingUnit(w.Text(0, 1));
    ASSERT_EQ(unit, "K");
    const int d = ColumnOptions::UnitDimension(unit);
    // The dimension is used as an index in the next step, so the test stops here if the unit was
    // not recognized.
    ASSERT_GT(d, 0);
    ColumnOptions::ConvertColumn(1, ColumnUnitCodes[static_cast<size_t>(d)], "K", "C");
    EXPECT_NEAR(Library::ParseNumber(w.grid2.Text(1, 1)), 26.85, 1e-9);
    EXPECT_EQ(w.Text(1, 1), Library::FormatNumber(26.85, DefaultDigits));
    EXPECT_EQ(w.Text(2, 1), "Undefined");
    // The marker has to skip the conversion: 9999999 - 273.15 would no longer be recognized as
    // undefined.
    EXPECT_EQ(w.grid2.Text(2, 1), "9999999");
    EXPECT_EQ(ColumnOptions::HeadingUnit(w.Text(0, 1)), "C");
    EXPECT_EQ(w.Text(0, 1).substr(w.Text(0, 1).rfind('\n') + 1), "(C)");
    // The unit it already has changes nothing.
    const std::string before = w.grid2.Text(1, 1);
    ColumnOptions::ConvertColumn(1, ColumnUnitCodes[static_cast<size_t>(d)], "C", "C");
    EXPECT_EQ(w.grid2.Text(1, 1), before);
    // The unit is the text in parentheses on the heading's last line, also when a component's name
    // stands between and the lines end in \r\n.
    EXPECT_EQ(ColumnOptions::HeadingUnit("Fugacity\r\nmethane\r\n(MPa)"), "MPa");
}

// ---- the dialog ----------------------------------------------------------------

struct ColumnDialog : ColumnOptionsTest {
    static std::string Text(plat::Dialog& d, int id) { return plat::Utf16ToUtf8(d.GetDlgItem(id)->GetText()); }
    static void Type(plat::Dialog& d, int id, const std::string& t) { d.GetDlgItem(id)->SetText(plat::Utf8ToUtf16(t)); }
};

TEST_F(ColumnDialog, OpensWithTheStoredFormatAndStoresTheChosenOne)
{
    const int16_t t = Fixed({TemperatureCode, PressureCode}, 2);
    PropertyGrid& w = Window(t);
    w.grid2.SetText(0, 1, "261");
    // The dialog works on the column selected in the current table, so this must be set before
    // Show().
    SelectedColumn = 1;
    act = [&](plat::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemAs<plat::ComboBox>(StyleList)->GetCurSel(), ColumnOptions::FixedDecimal);
        EXPECT_EQ(Text(d, DigitsBox), "5");
        EXPECT_EQ(Text(d, MoveToBox), "1");
        EXPECT_FALSE(d.GetDlgItem(Frame2)->IsShownFlag()) << "a fixed table is not filled";
        EXPECT_TRUE(d.GetDlgItem(ConvertUnits)->IsShownFlag()) << "a fixed table converts units";
        Type(d, DigitsBox, "3");
        // The caption follows the typing at once, before OK; 259 is 256 + 3 decimals.
        EXPECT_EQ(Text(d, Frame1), "Format: " + Library::FormatNumber(9999.12345678901, 259));
        EXPECT_TRUE(plat::SaveScreenshot(d, Shot("column_options_fixed.png")));
    };
    ASSERT_EQ(ColumnOptions::Show(), plat::IDOK);
    EXPECT_EQ(w.grid2.Text(0, 1), "259");
    EXPECT_EQ(w.Text(1, 1), Library::FormatNumber(300, 259));
}

// Rebuilding the code from scientific and "0" would give -1, so OK has to keep the stored code
// when style and digits were not changed.
TEST_F(ColumnDialog, ACodeOfZeroStaysWhenNothingIsTouched)
{
    const int16_t t = Fixed({TemperatureCode, PressureCode}, 2);
    PropertyGrid& w = Window(t);
    w.grid2.SetText(0, 2, "0");
    const std::string shown = w.Text(1, 2);
    SelectedColumn = 2;
    act = [&](plat::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemAs<plat::ComboBox>(StyleList)->GetCurSel(), ColumnOptions::Scientific);
        EXPECT_EQ(Text(d, DigitsBox), "0");
    };
    ASSERT_EQ(ColumnOptions::Show(), plat::IDOK);
    EXPECT_EQ(w.grid2.Text(0, 2), "0");
    EXPECT_EQ(w.Text(1, 2), shown);
}

TEST_F(ColumnDialog, TheRowNumberColumnOffersClearAndFillOnly)
{
    const int16_t t = StatePoints();
    PropertyGrid& w = Window(t);
    SelectedColumn = 0;
    act = [&](plat::Dialog& d) {
        for (int id : {StyleList, DigitsBox, MoveToBox, Frame1})
            EXPECT_FALSE(d.GetDlgItem(id)->IsEnabled()) << id;
        EXPECT_FALSE(d.GetDlgItem(ConvertUnits)->IsShownFlag());
        EXPECT_FALSE(d.GetDlgItem(SatLiq)->IsShownFlag());
        EXPECT_TRUE(d.GetDlgItem(Frame2)->IsShownFlag());
        EXPECT_TRUE(d.GetDlgItem(ClearButton)->IsEnabled());
        // The boxes are preset to number the rows from 1 by 1 to the last row, so OK alone
        // renumbers the table.
        EXPECT_EQ(Text(d, Range0), "1");
        EXPECT_EQ(Text(d, Range2), "1");
        EXPECT_EQ(Text(d, Range4), std::to_string(w.Rows() - 1));
    };
    ASSERT_EQ(ColumnOptions::Show(), plat::IDOK);
}

TEST_F(ColumnDialog, AFillFromTheDialogThenAMove)
{
    const int16_t t = StatePoints();
    PropertyGrid& w = Window(t);
    SelectedColumn = 1;
    act = [&](plat::Dialog& d) {
        EXPECT_TRUE(d.GetDlgItem(Frame2)->IsShownFlag());
        EXPECT_FALSE(d.GetDlgItem(ConvertUnits)->IsShownFlag()) << "no conversion in a state-point table";
        // The blanks around the number are deliberate: they must not keep it from being read.
        Type(d, Range0, " 300 ");
        Type(d, Range2, "10");
        Type(d, Range1, "320");
        // Clearing the last row lets the final value 320 end the series, which gives 300, 310 and
        // 320 in rows 1 to 3.
        Type(d, Range4, "");
        Type(d, MoveToBox, "2");
        EXPECT_TRUE(plat::SaveScreenshot(d, Shot("column_options_state_points.png")));
    };
    ASSERT_EQ(ColumnOptions::Show(), plat::IDOK);
    EXPECT_EQ(Tables[static_cast<size_t>(t)].columnProperty[2], TemperatureCode);
    // One OK does both steps: the values filled into column 1 must travel with the temperature
    // column to place 2, so its third row is looked up there.
    EXPECT_EQ(Library::ParseNumber(w.grid2.Text(3, 2)), 320);
}

} // namespace column_options_test
