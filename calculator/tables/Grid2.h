#pragma once
// The hidden twin of a table window's visible grid: the same rows and
// columns, holding what the display text cannot (each column's number
// format in row 0, each row's message in column 0, the values with full
// precision in the cells). Plain data, kept compactly for tables of many
// rows; every row or column operation on the visible grid is done here
// alike.

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/grid/TextRows.h"

namespace praxol {

class Grid2 {
public:
    int Rows() const { return m_cells.Rows(); }
    int Cols() const { return m_cells.Cols(); }
    void SetRows(int rows)
    {
        m_cells.SetRows(rows);
        Changed();
    }
    void SetCols(int cols)
    {
        m_cells.SetCols(cols);
        Changed();
    }
    void ReserveRows(int rows) { m_cells.ReserveRows(rows); }
    // Empty outside the grid; writes outside it are dropped.
    std::string Text(int row, int col) const { return m_cells.Get(row, col); }
    void SetText(int row, int col, const std::string& text)
    {
        m_cells.Set(row, col, text);
        if (row == 0)
            Changed();
    }
    // An empty row before `before` (at the end when before is Rows()).
    void InsertRow(int before)
    {
        m_cells.InsertRows(before);
        Changed();
    }
    void DeleteRow(int row)
    {
        m_cells.RemoveRows(row);
        Changed();
    }
    // Keeps a row written whole in just the room its texts take.
    void FitRow(int row) { m_cells.FitRow(row); }
    // The bytes the cells take.
    size_t Bytes() const { return m_cells.Bytes(); }
    // Changes whenever the heading row (the columns' number formats) may
    // have changed; no two states of any twins share one.
    uint64_t HeadingVersion() const { return m_headingVersion; }
    // The current cell.
    int row = 0, col = 0;

private:
    void Changed() { m_headingVersion = NextVersion(); }
    static uint64_t NextVersion()
    {
        static std::atomic<uint64_t> last{0};
        return ++last;
    }

    plat::TextRows m_cells;
    uint64_t m_headingVersion = NextVersion();
};

} // namespace praxol
