#pragma once
// A table of texts kept compactly for tables of many rows: each row holds
// its cells one after another in one string (a length, then the text), so
// that a row costs one allocation whatever its number of columns, and a row
// that was never written costs none. Texts made only of digits, signs,
// decimal separators and exponent letters (numbers as tables show them) are
// kept two characters to a byte. Cells beyond the table read as empty;
// writes outside it are dropped.
//
// The row being written is built in a buffer of its own and takes an
// allocation of just its size when it is fitted or another row is written:
// a table written row by row leaves no gaps in the heap.

#include <string>
#include <string_view>
#include <vector>

namespace plat {

class TextRows {
public:
    int Rows() const { return static_cast<int>(m_rows.size()); }
    int Cols() const { return m_cols; }
    void SetRows(int rows);
    // Room for `rows` rows made at once (a table that grows to them in
    // steps then moves none of its rows).
    void ReserveRows(int rows);
    void SetCols(int cols);
    std::string Get(int row, int col) const;
    // Whether the cell changed (a write outside the table changes nothing).
    bool Set(int row, int col, std::string_view text);
    // Empty rows or columns before `before` (at the end when it is the count).
    void InsertRows(int before, int count = 1);
    void RemoveRows(int first, int count = 1);
    void InsertCols(int before, int count = 1);
    void RemoveCols(int first, int count = 1);
    // Keeps a row's texts in just the room they take (a row written whole,
    // cell by cell, was built in the buffer of the row being written).
    void FitRow(int row);
    // The bytes the rows hold, their own strings' allocations and the
    // buffer of the row being written included (between rows the buffer
    // keeps at most 64 KB for the next one).
    size_t Bytes() const;

private:
    // The row's stored cells (the buffer while it is the row being written).
    const std::string& Row(int row) const
    {
        return row == m_open ? m_buffer : m_rows[static_cast<size_t>(row)];
    }
    // Makes `row` the row being written (its cells moved into the buffer).
    std::string& Open(int row);
    // The row being written back into its own allocation of just its size.
    void Close();
    // Where the cell after the last one written starts: a row written cell
    // by cell, left to right, is walked once.
    struct NextCell {
        int row = -1, col = 0;
        size_t at = 0;
    };
    int m_cols = 0;
    std::vector<std::string> m_rows;
    std::string m_buffer;  // the cells of row m_open
    int m_open = -1;
    NextCell m_next;
};

} // namespace plat
