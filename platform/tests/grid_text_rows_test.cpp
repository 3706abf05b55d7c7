// The grid's compact text rows against a plain table of strings, and a grid
// of many rows: every cell keeps what was written, and a grid of 200 000
// cells costs little more than its texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QTableView>

#include "platform/grid/Grid.h"
#include "platform/grid/TextRows.h"
#include "platform/window/Frame.h"
#include "platform/window/Window.h"

namespace grid_text_rows_test {

using Model = std::vector<std::vector<std::string>>;

void ExpectSame(const plat::TextRows& rows, const Model& model, int cols, int step)
{
    ASSERT_EQ(rows.Rows(), static_cast<int>(model.size())) << "step " << step;
    ASSERT_EQ(rows.Cols(), cols) << "step " << step;
    for (int r = 0; r < rows.Rows(); ++r)
        for (int c = 0; c < cols; ++c)
            ASSERT_EQ(rows.Get(r, c), model[static_cast<size_t>(r)][static_cast<size_t>(c)])
                << "step " << step << " cell " << r << "," << c;
}

TEST(GridTextRows, RandomWritesInsertsAndRemovalsKeepEveryCell)
{
    std::mt19937 random(20261216);
    auto pick = [&random](int n) { return n <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto text = [&] {
        // Empty, short, long enough for a length of two bytes, and beyond ASCII.
        static const std::string pieces[] = {"", "1.5", "-273.15", "Superheated", "\xC2\xB0" "C", std::string(130, 'x')};
        std::string t = pieces[static_cast<size_t>(pick(6))];
        if (pick(3) == 0)
            t += std::to_string(random());
        return t;
    };
    plat::TextRows rows;
    Model model;
    int cols = 0;
    for (int step = 0; step < 20000; ++step) {
        const int op = pick(100);
        const int rowCount = static_cast<int>(model.size());
        if (op < 10 && rowCount > 0 && cols > 0) {
            // A run of cells of one row written left to right, as a table row is.
            const int r = pick(rowCount);
            for (int c = pick(cols); c < cols; c += 1 + pick(2)) {
                const std::string t = text();
                rows.Set(r, c, t);
                model[static_cast<size_t>(r)][static_cast<size_t>(c)] = t;
            }
        } else if (op < 60 && rowCount > 0 && cols > 0) {
            const int r = pick(rowCount), c = pick(cols);
            const std::string t = text();
            rows.Set(r, c, t);
            model[static_cast<size_t>(r)][static_cast<size_t>(c)] = t;
        } else if (op < 70) {
            const int at = pick(rowCount + 1), n = 1 + pick(3);
            rows.InsertRows(at, n);
            model.insert(model.begin() + at, static_cast<size_t>(n), std::vector<std::string>(static_cast<size_t>(cols)));
        } else if (op < 76 && rowCount > 0) {
            const int at = pick(rowCount), n = 1 + pick(2);
            rows.RemoveRows(at, n);
            model.erase(model.begin() + at, model.begin() + std::min(rowCount, at + n));
        } else if (op < 82 && cols < 40) {
            const int at = pick(cols + 1);
            rows.InsertCols(at);
            for (auto& r : model)
                r.insert(r.begin() + at, std::string());
            ++cols;
        } else if (op < 86 && cols > 0) {
            const int at = pick(cols);
            rows.RemoveCols(at);
            for (auto& r : model)
                r.erase(r.begin() + at);
            --cols;
        } else if (op < 90) {
            const int n = pick(30);
            rows.SetRows(n);
            model.resize(static_cast<size_t>(n), std::vector<std::string>(static_cast<size_t>(cols)));
        } else if (op < 93) {
            const int n = pick(12);
            rows.SetCols(n);
            for (auto& r : model)
                r.resize(static_cast<size_t>(n));
            cols = n;
        } else {
            // Reads and writes outside the table change nothing.
            EXPECT_TRUE(rows.Get(rowCount, 0).empty());
            EXPECT_TRUE(rows.Get(0, cols).empty());
            EXPECT_TRUE(rows.Get(-1, -1).empty());
            rows.Set(rowCount, 0, "outside");
            rows.Set(0, cols, "outside");
        }
        if (step % 97 == 0)
            ExpectSame(rows, model, cols, step);
    }
    ExpectSame(rows, model, cols, -1);
}

// Texts of numbers (kept two characters to a byte) beside texts that only
// nearly are, rows fitted as they are written, and cells read back while
// their row is still being written.
TEST(GridTextRows, RandomNumberTextsAndFittedRowsKeepEveryCell)
{
    std::mt19937 random(20261217);
    auto pick = [&random](int n) { return n <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto text = [&] {
        static const std::string numberChars = "0123456789.,-+Ee";
        std::string t;
        switch (pick(6)) {
        case 0:
            return t;
        case 1:  // long enough for a length of two bytes
            for (int k = 0, n = 60 + pick(150); k < n; ++k)
                t += numberChars[static_cast<size_t>(pick(16))];
            return t;
        case 2: {  // a number with one character that is not a number's
            for (int k = 0, n = 1 + pick(20); k < n; ++k)
                t += numberChars[static_cast<size_t>(pick(16))];
            t.insert(static_cast<size_t>(pick(static_cast<int>(t.size()) + 1)), 1,
                     std::string(" x/\x7F\xC2", 5)[static_cast<size_t>(pick(5))]);
            return t;
        }
        case 3:
            return std::string(pick(2) ? "Superheated" : "\xC2\xB0" "C");
        default:  // as tables show numbers: of one to thirty characters
            for (int k = 0, n = 1 + pick(30); k < n; ++k)
                t += numberChars[static_cast<size_t>(pick(16))];
            return t;
        }
    };
    plat::TextRows rows;
    Model model;
    int cols = 0;
    for (int step = 0; step < 40000; ++step) {
        const int op = pick(100);
        const int rowCount = static_cast<int>(model.size());
        if (op < 15 && rowCount > 0 && cols > 0) {
            // A row written left to right and fitted, as a table's row is.
            const int r = pick(rowCount);
            for (int c = 0; c < cols; ++c) {
                const std::string t = text();
                rows.Set(r, c, t);
                model[static_cast<size_t>(r)][static_cast<size_t>(c)] = t;
            }
            if (pick(2))
                rows.FitRow(r);
        } else if (op < 55 && rowCount > 0 && cols > 0) {
            const int r = pick(rowCount), c = pick(cols);
            const std::string t = text();
            const bool changed = t != model[static_cast<size_t>(r)][static_cast<size_t>(c)];
            ASSERT_EQ(rows.Set(r, c, t), changed) << "step " << step;
            model[static_cast<size_t>(r)][static_cast<size_t>(c)] = t;
            // The cell and a neighbour read back at once, from the row being written.
            ASSERT_EQ(rows.Get(r, c), t) << "step " << step;
            const int n = pick(cols);
            ASSERT_EQ(rows.Get(r, n), model[static_cast<size_t>(r)][static_cast<size_t>(n)]) << "step " << step;
        } else if (op < 62 && rowCount > 0) {
            rows.FitRow(pick(rowCount));
        } else if (op < 70) {
            const int at = pick(rowCount + 1), n = 1 + pick(3);
            rows.InsertRows(at, n);
            model.insert(model.begin() + at, static_cast<size_t>(n), std::vector<std::string>(static_cast<size_t>(cols)));
        } else if (op < 76 && rowCount > 0) {
            const int at = pick(rowCount), n = 1 + pick(2);
            rows.RemoveRows(at, n);
            model.erase(model.begin() + at, model.begin() + std::min(rowCount, at + n));
        } else if (op < 81 && cols < 30) {
            const int at = pick(cols + 1), n = 1 + pick(2);
            rows.InsertCols(at, n);
            for (auto& r : model)
                r.insert(r.begin() + at, static_cast<size_t>(n), std::string());
            cols += n;
        } else if (op < 85 && cols > 0) {
            const int at = pick(cols), n = 1 + pick(2);
            rows.RemoveCols(at, n);
            const int removed = std::min(n, cols - at);
            for (auto& r : model)
                r.erase(r.begin() + at, r.begin() + at + removed);
            cols -= removed;
        } else if (op < 89) {
            const int n = pick(40);
            rows.SetRows(n);
            model.resize(static_cast<size_t>(n), std::vector<std::string>(static_cast<size_t>(cols)));
        } else if (op < 92) {
            const int n = pick(16);
            rows.SetCols(n);
            for (auto& r : model)
                r.resize(static_cast<size_t>(n));
            cols = n;
        } else if (rowCount > 0 && cols > 0) {
            const int r = pick(rowCount), c = pick(cols);
            ASSERT_EQ(rows.Get(r, c), model[static_cast<size_t>(r)][static_cast<size_t>(c)]) << "step " << step;
        }
        if (step % 101 == 0)
            ExpectSame(rows, model, cols, step);
    }
    ExpectSame(rows, model, cols, -1);
}

// Numbers as a table's hidden twin keeps them (sixteen digits): two
// characters to a byte, and a table written row by row holds its rows in
// just their room.
TEST(GridTextRows, NumberTextsTakeHalfTheirLength)
{
    plat::TextRows rows;
    constexpr int kRows = 2000, kCols = 20;
    rows.SetCols(kCols);
    rows.SetRows(kRows);
    const size_t empty = rows.Bytes();
    size_t characters = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const std::string t = "-" + std::to_string(r * 1.234567 + c) + "12345E-07";
            characters += t.size();
            rows.Set(r, c, t);
        }
        rows.FitRow(r);
    }
    EXPECT_EQ(rows.Get(kRows - 1, kCols - 1), "-" + std::to_string((kRows - 1) * 1.234567 + kCols - 1) + "12345E-07");
    // Half a byte a character, a byte of length a cell and a heap block's
    // rounding a row.
    EXPECT_LE(rows.Bytes() - empty, characters / 2 + static_cast<size_t>(kRows) * (kCols * 2 + 24));
    EXPECT_GT(rows.Bytes() - empty, characters / 2);
}

// A long table cut back to its heading row (a closed table window) keeps
// no room for the rows it had, in the text rows and in the grid alike.
TEST(GridTextRows, ATableCutShortGivesTheRoomOfItsRowsBack)
{
    constexpr int kRows = 100000;
    plat::TextRows rows;
    rows.SetCols(3);
    rows.SetRows(kRows);
    for (int r = 0; r < kRows; r += 7)
        rows.Set(r, 1, std::to_string(r));
    constexpr int kLast = (kRows - 1) / 7 * 7;
    EXPECT_EQ(rows.Get(kLast, 1), std::to_string(kLast));
    rows.SetRows(1);
    EXPECT_LT(rows.Bytes(), 4096u);

    plat::MainFrame frame;
    ASSERT_TRUE(frame.Create(u"grid", 0));
    plat::Grid grid;
    ASSERT_TRUE(grid.Create(&frame, 1, plat::Rect::FromSize(0, 0, 600, 400)));
    grid.SetColumnCount(4);
    grid.SetRowCount(kRows);
    grid.SetFixedRowCount(1);
    for (int r = 1; r < kRows; r += 3)
        grid.SetItemTextUtf8(r, 2, std::to_string(r * 0.5));
    grid.SetItemItalic(kRows - 1, 3, true);
    EXPECT_GT(grid.CellBytes(), static_cast<size_t>(kRows) * 32);
    grid.SetRowCount(1);
    EXPECT_LT(grid.CellBytes(), 4096u);
}

// Room made ahead for a table's rows stays while the table grows to them
// in steps: the row list is made once.
TEST(GridTextRows, RoomMadeAheadStaysWhileTheTableGrowsToIt)
{
    constexpr int kRows = 100000;
    plat::TextRows rows;
    rows.SetCols(3);
    rows.ReserveRows(kRows);
    const size_t reserved = rows.Bytes();
    EXPECT_GE(reserved, static_cast<size_t>(kRows) * sizeof(std::string));
    for (int r = 1; r <= kRows; r += 4096) {
        rows.SetRows(std::min(kRows, r + 4096));
        EXPECT_EQ(rows.Bytes(), reserved) << r;
    }
    rows.Set(kRows - 1, 2, "12.5");
    EXPECT_EQ(rows.Get(kRows - 1, 2), "12.5");
}

TEST(GridTextRows, AGridOfManyRowsKeepsItsCellsCompactly)
{
    plat::MainFrame frame;
    ASSERT_TRUE(frame.Create(u"grid", 0));
    plat::Grid grid;
    ASSERT_TRUE(grid.Create(&frame, 1, plat::Rect::FromSize(0, 0, 600, 400)));
    constexpr int kRows = 20000, kCols = 10;
    grid.SetColumnCount(kCols + 1);
    grid.SetRowCount(kRows + 1);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 0; c <= kCols; ++c)
            grid.SetItemTextUtf8(r, c, c == 0 ? std::to_string(r) : std::to_string(r * 0.001 + c));
    grid.SetItemItalic(kRows, 3, true);
    EXPECT_EQ(grid.GetItemTextUtf8(kRows, kCols), std::to_string(kRows * 0.001 + kCols));
    EXPECT_EQ(grid.GetItemText(17, 0), u"17");
    EXPECT_TRUE(grid.GetItemItalic(kRows, 3));
    EXPECT_FALSE(grid.GetItemItalic(kRows, 2));
    // About 11 bytes of text a cell and a string a row: well under 100 bytes a cell.
    EXPECT_LT(grid.CellBytes(), static_cast<size_t>(kRows) * (kCols + 1) * 40);
    // A row inserted in the middle moves the rows below it, texts and looks alike.
    EXPECT_EQ(grid.InsertRow(u"new", 5), 5);
    EXPECT_EQ(grid.GetItemText(5, 0), u"new");
    EXPECT_EQ(grid.GetItemTextUtf8(6, 0), "5");
    EXPECT_TRUE(grid.GetItemItalic(kRows + 1, 3));
    EXPECT_TRUE(grid.DeleteRow(5));
    EXPECT_EQ(grid.GetItemTextUtf8(5, 0), "5");
}

TEST(GridTextRows, AWriteTellsWhetherTheCellChangedAndTakesTextsOfItsOwnRow)
{
    plat::TextRows rows;
    rows.SetRows(2);
    rows.SetCols(4);
    EXPECT_TRUE(rows.Set(0, 0, "abcdef"));
    EXPECT_FALSE(rows.Set(0, 0, "abcdef"));
    EXPECT_FALSE(rows.Set(0, 3, ""));  // beyond the row's last cell: empty already
    EXPECT_FALSE(rows.Set(2, 0, "outside"));
    EXPECT_TRUE(rows.Set(0, 2, "x"));
    // A text read from the row itself, written before and after it.
    EXPECT_TRUE(rows.Set(0, 1, rows.Get(0, 0)));
    EXPECT_TRUE(rows.Set(0, 3, rows.Get(0, 1).substr(2)));
    EXPECT_TRUE(rows.Set(0, 0, rows.Get(0, 0).substr(1, 3)));
    EXPECT_EQ(rows.Get(0, 0), "bcd");
    EXPECT_EQ(rows.Get(0, 1), "abcdef");
    EXPECT_EQ(rows.Get(0, 2), "x");
    EXPECT_EQ(rows.Get(0, 3), "cdef");
    // A longer text (a length of two bytes) in place of a short one, and back.
    const std::string longText(200, 'y');
    EXPECT_TRUE(rows.Set(0, 2, longText));
    EXPECT_EQ(rows.Get(0, 2), longText);
    EXPECT_EQ(rows.Get(0, 3), "cdef");
    EXPECT_TRUE(rows.Set(0, 2, ""));
    EXPECT_EQ(rows.Get(0, 2), "");
    EXPECT_EQ(rows.Get(0, 3), "cdef");
}

TEST(GridTextRows, ARowFittedToItsTextsKeepsThemInLessRoom)
{
    plat::TextRows rows;
    rows.SetRows(3);
    rows.SetCols(36);
    const size_t empty = rows.Bytes();
    for (int c = 0; c < 36; ++c)
        rows.Set(1, c, std::to_string(c * 1.0e-3 + 273.15));
    const size_t written = rows.Bytes();
    rows.FitRow(1);
    rows.FitRow(3);  // outside: nothing
    rows.FitRow(-1);
    const size_t fitted = rows.Bytes();
    EXPECT_LT(fitted, written);
    size_t texts = 0;
    for (int c = 0; c < 36; ++c) {
        EXPECT_EQ(rows.Get(1, c), std::to_string(c * 1.0e-3 + 273.15));
        texts += 1 + rows.Get(1, c).size();
    }
    EXPECT_LE(fitted - empty, texts + 32);
    // The fitted row takes further writes.
    EXPECT_TRUE(rows.Set(1, 35, "last"));
    EXPECT_EQ(rows.Get(1, 35), "last");
    EXPECT_EQ(rows.Get(1, 34), std::to_string(34 * 1.0e-3 + 273.15));
}

TEST(GridTextRows, AShownGridHearsOnceOfTheCellsWrittenMeanwhileThatItShows)
{
    plat::MainFrame frame;
    ASSERT_TRUE(frame.Create(u"grid", 0));
    frame.Show();
    plat::Grid grid;
    ASSERT_TRUE(grid.Create(&frame, 1, plat::Rect::FromSize(0, 0, 600, 400)));
    grid.SetColumnCount(8);
    grid.SetRowCount(1000);
    grid.SetFixedRowCount(1);
    for (int c = 0; c < 8; ++c)
        grid.SetColumnWidth(c, 60);
    grid.Show(true);
    QCoreApplication::processEvents();
    auto* view = qobject_cast<QTableView*>(grid.Widget());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    ASSERT_EQ(view->rowAt(0), 0);
    ASSERT_LT(view->rowAt(view->viewport()->height() - 1), 100);
    ASSERT_EQ(view->columnAt(view->viewport()->width() - 1), -1);  // every column in view
    std::vector<std::pair<QModelIndex, QModelIndex>> told;
    QObject::connect(view->model(), &QAbstractItemModel::dataChanged, view,
                     [&told](const QModelIndex& a, const QModelIndex& b) { told.emplace_back(a, b); });
    auto expectTold = [&told](int top, int left, int bottom, int right) {
        SCOPED_TRACE(testing::Message() << "block " << top << "," << left << " to " << bottom << "," << right);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].first.row(), top);
        EXPECT_EQ(told[0].first.column(), left);
        EXPECT_EQ(told[0].second.row(), bottom);
        EXPECT_EQ(told[0].second.column(), right);
        told.clear();
    };
    for (int r = 2; r <= 700; ++r)
        for (int c = 2; c <= 5; ++c)
            grid.SetItemTextUtf8(r, c, std::to_string(r * 10 + c));
    grid.SetItemTextUtf8(2, 2, "22");  // unchanged
    // What is written is there at once; the change is told when the loop runs.
    EXPECT_EQ(grid.GetItemTextUtf8(700, 5), "7005");
    EXPECT_TRUE(told.empty());
    QCoreApplication::processEvents();
    expectTold(2, 2, 700, 5);
    // Nothing written, nothing told; an unchanged text is no change.
    grid.SetItemTextUtf8(2, 2, "22");
    QCoreApplication::processEvents();
    EXPECT_TRUE(told.empty());
    // Rows out of view: their texts are read when they come into view.
    for (int r = 500; r <= 700; ++r)
        grid.SetItemTextUtf8(r, 1, "out of view");
    QCoreApplication::processEvents();
    EXPECT_TRUE(told.empty());
    // The heading row shows whatever the rows scrolled to.
    grid.SetTopRow(600);
    QCoreApplication::processEvents();
    ASSERT_GT(view->rowAt(0), 100);
    grid.SetItemTextUtf8(0, 3, "heading");
    grid.SetItemTextUtf8(10, 3, "above");
    QCoreApplication::processEvents();
    expectTold(0, 3, 10, 3);
    grid.SetItemTextUtf8(10, 4, "above");
    QCoreApplication::processEvents();
    EXPECT_TRUE(told.empty());
    grid.SetItemTextUtf8(view->rowAt(0) + 2, 6, "in view");
    QCoreApplication::processEvents();
    expectTold(view->rowAt(0) + 2, 6, view->rowAt(0) + 2, 6);
    // Rows removed before the change is told: the block ends within the grid.
    grid.SetTopRow(1);
    QCoreApplication::processEvents();
    grid.SetItemTextUtf8(900, 7, "last");
    grid.SetItemTextUtf8(3, 7, "first");
    grid.SetRowCount(500);
    QCoreApplication::processEvents();
    expectTold(3, 7, 499, 7);
    EXPECT_EQ(grid.GetItemTextUtf8(3, 7), "first");
}

} // namespace grid_text_rows_test
