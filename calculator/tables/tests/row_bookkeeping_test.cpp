// A table's rows around the calculations: clearing a calculated row that
// the user changes, appending a numbered row, moving to the next row.
#include <gtest/gtest.h>

#include "calculator/tables/tests/TablesFixture.h"
#include "platform/app/Application.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"

namespace row_bookkeeping_test {

using namespace praxol;
using tables_fixture::TablesTest;

struct RowBookkeeping : TablesTest {
    PropertyGrid* w = nullptr;
    int comment = 0;  // the comment column

    void SetUp() override
    {
        TablesTest::SetUp();
        CommentColumnCount = 1;
        Select({TemperatureCode, PressureCode, DensityCode, EnthalpyCode, CvCode, CommentColumnCode[1]});
        const int16_t slot = OpenTable(3, 0, "State points");
        w = &Window(slot);
        ASSERT_EQ(w->Cols(), 7);
        comment = 6;
        ASSERT_EQ(Tables[static_cast<size_t>(slot)].columnProperty[6], CommentColumnCode[1]);
    }
    // A calculated row: five values, a comment, hidden values and a status.
    void Calculated(int row, const std::string& status = {})
    {
        for (int c = 1; c <= 5; ++c) {
            w->SetText(row, c, std::to_string(c * 10));
            w->grid2.SetText(row, c, std::to_string(c * 10) + ".000001");
            w->grid.SetItemItalic(row, c, !status.empty());
        }
        w->SetText(row, comment, "my note");
        w->grid2.SetText(row, comment, "my note");
        w->grid2.SetText(row, 0, status);
    }
    std::vector<std::string> Texts(int row) const
    {
        std::vector<std::string> out;
        for (int c = 1; c < w->Cols(); ++c)
            out.push_back(w->Text(row, c));
        return out;
    }
};

TEST_F(RowBookkeeping, ChangingAValueOfACalculatedRowEmptiesItsOtherValuesButNotItsComment)
{
    Calculated(2, "Temperature below the triple point");
    Calculated(3);
    w->SetText(2, 1, "250");
    PropertyCode::ClearCalculatedRow(2, 1);
    EXPECT_EQ(Texts(2), (std::vector<std::string>{"250", "", "", "", "", "my note"}));
    for (int c = 2; c <= 5; ++c)
        EXPECT_EQ(w->grid2.Text(2, c), "") << c;
    EXPECT_EQ(w->grid2.Text(2, comment), "my note");
    EXPECT_EQ(w->grid2.Text(2, 0), "");  // calculated again at the next pass
    // Other rows are untouched.
    EXPECT_EQ(Texts(3), (std::vector<std::string>{"10", "20", "30", "40", "50", "my note"}));
}

TEST_F(RowBookkeeping, ARowOfAtMostTwoValuesOrAnEditedCommentKeepsItsCells)
{
    w->SetText(1, 1, "300");
    w->SetText(1, 2, "1");
    w->SetText(1, comment, "a");
    PropertyCode::ClearCalculatedRow(1, 1);
    EXPECT_EQ(Texts(1), (std::vector<std::string>{"300", "1", "", "", "", "a"}));

    Calculated(2, "a warning");
    w->SetText(2, comment, "new note");
    PropertyCode::ClearCalculatedRow(2, comment);
    EXPECT_EQ(Texts(2), (std::vector<std::string>{"10", "20", "30", "40", "50", "new note"}));
    EXPECT_EQ(w->grid2.Text(2, 0), "a warning");
    EXPECT_TRUE(w->grid.GetItemItalic(2, 3));
}

TEST_F(RowBookkeeping, AWarningRowLosesItsItalicsAndAFailedRowKeepsThem)
{
    const struct {
        const char* status;
        bool italic;
    } cases[] = {{"Temperature above the upper limit", false}, {"-1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        Calculated(2, c.status);
        PropertyCode::ClearCalculatedRow(2, 3);
        for (int col = 1; col <= 5; ++col)
            EXPECT_EQ(w->grid.GetItemItalic(2, col), c.italic) << col;
        EXPECT_EQ(w->grid2.Text(2, 0), "");
        EXPECT_EQ(w->Text(2, 3), "30");
        if (!c.italic) {
            // The cursor stays on the edited cell.
            EXPECT_EQ(w->grid.GetFocusRow(), 2);
            EXPECT_EQ(w->grid.GetFocusColumn(), 3);
        }
    }
}

TEST_F(RowBookkeeping, AnAppendedRowIsNumberedAfterTheLastRowAndScrolledIntoView)
{
    const struct {
        const char* last;
        const char* next;
    } cases[] = {{"7", "8"}, {"12 (new isoline)", "13"}, {"", "1"}, {"x", "1"}, {"1e99", "1"}};
    w->SetRows(80);  // more rows than the window shows
    plat::Application::ProcessPending();
    for (const auto& c : cases) {
        w->SetText(w->Rows() - 1, 0, c.last);
        const int rows = w->Rows();
        PropertyCode::AppendTableRow();
        plat::Application::ProcessPending();
        ASSERT_EQ(w->Rows(), rows + 1) << c.last;
        EXPECT_EQ(w->grid2.Rows(), rows + 1);
        EXPECT_EQ(w->Text(rows, 0), c.next) << c.last;
        EXPECT_TRUE(w->grid.IsCellVisible(rows, 1)) << c.last;
        EXPECT_GT(w->grid.GetTopRow(), 1);
    }
}

// Row numbers from 100 000 on are shown whole: their column widens to the
// widest, and never narrows.
TEST_F(RowBookkeeping, LongRowNumbersWidenTheirColumn)
{
    auto fits = [this](const std::string& text) {
        return w->grid.GetColumnWidthTwips(0) >= w->grid.TextWidthTwips(plat::Utf8ToUtf16(text)) + 8 * plat::Grid::TwipsPerPixel;
    };
    ASSERT_TRUE(fits("3"));
    w->SetText(w->Rows() - 1, 0, "99998");
    PropertyCode::AppendTableRows(3);
    ASSERT_EQ(w->Text(w->Rows() - 1, 0), "100001");
    EXPECT_TRUE(fits("100001"));
    const int wide = w->grid.GetColumnWidthTwips(0);
    PropertyCode::AppendTableRows(1);
    w->SetText(w->Rows() - 1, 0, "5");
    EXPECT_EQ(w->grid.GetColumnWidthTwips(0), wide);
    w->SetText(w->Rows() - 1, 0, "123456789012");
    EXPECT_TRUE(fits("123456789012"));
    EXPECT_TRUE(plat::SaveScreenshot(*w, plat::TempFolder() + "row_numbers.png"));
}

TEST_F(RowBookkeeping, TheNextRowStopsAtTheLastRow)
{
    w->grid.SetFocusCell(2, 4);
    PropertyCode::NextTableRow();
    EXPECT_EQ(w->grid.GetFocusRow(), 3);
    EXPECT_EQ(w->grid.GetFocusColumn(), 4);
    PropertyCode::NextTableRow();
    EXPECT_EQ(w->grid.GetFocusRow(), 3);
}

} // namespace row_bookkeeping_test
