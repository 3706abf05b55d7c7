#include "calculator/tables/Grid2.h"

#include <algorithm>

namespace praxol {

void Grid2::SetRows(int rows)
{
    m_rows = std::max(0, rows);
    m_cells.resize(static_cast<size_t>(m_rows), std::vector<std::string>(static_cast<size_t>(m_cols)));
}

void Grid2::SetCols(int cols)
{
    m_cols = std::max(0, cols);
    for (auto& r : m_cells)
        r.resize(static_cast<size_t>(m_cols));
}

const std::string& Grid2::Text(int row, int col) const
{
    static const std::string empty;
    if (row < 0 || col < 0 || row >= m_rows || col >= m_cols)
        return empty;
    return m_cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void Grid2::SetText(int row, int col, const std::string& text)
{
    if (row < 0 || col < 0 || row >= m_rows || col >= m_cols)
        return;
    m_cells[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
}

void Grid2::InsertRow(int before)
{
    before = std::clamp(before, 0, m_rows);
    m_cells.insert(m_cells.begin() + before, std::vector<std::string>(static_cast<size_t>(m_cols)));
    ++m_rows;
}

void Grid2::DeleteRow(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    m_cells.erase(m_cells.begin() + row);
    --m_rows;
}

} // namespace praxol
