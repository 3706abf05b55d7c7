#pragma once
// The hidden twin of a table window's visible grid: the same rows and
// columns, holding what the display text cannot (each column's number
// format in row 0, each row's message in column 0, the values with full
// precision in the cells). Plain data; every row or column operation on the
// visible grid is done here alike.

#include <string>
#include <vector>

namespace praxol {

class Grid2 {
public:
    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    void SetRows(int rows);
    void SetCols(int cols);
    // Empty outside the grid; writes outside it are dropped.
    const std::string& Text(int row, int col) const;
    void SetText(int row, int col, const std::string& text);
    // An empty row before `before` (at the end when before is Rows()).
    void InsertRow(int before);
    void DeleteRow(int row);
    // The current cell.
    int row = 0, col = 0;

private:
    int m_rows = 0, m_cols = 0;
    std::vector<std::vector<std::string>> m_cells;  // by row
};

} // namespace praxol
