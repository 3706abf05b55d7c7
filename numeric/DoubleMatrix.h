#pragma once
// A matrix of doubles held as rows of DoubleArray. Stream form: u32 rows,
// u32 columns, then rows x columns doubles row by row.

#include <cstdint>
#include <istream>
#include <ostream>
#include <utility>
#include <vector>

#include "numeric/TNumArray.h"

class DoubleMatrix {
public:
    static constexpr uint32_t MaxRows = 357'913'941;
    static constexpr uint32_t MaxColumns = 536'870'911;
    // Rows without columns read whatever follows them in the stream.
    static constexpr uint32_t kFreeEmptyRows = 65536;

    DoubleMatrix() = default;
    DoubleMatrix(uint32_t rows, uint32_t columns) { Resize(rows, columns); }
    DoubleMatrix(const DoubleMatrix& other) = default;
    DoubleMatrix& operator=(const DoubleMatrix& other);

    // Gives every row exactly columns elements; added values are 0.
    void Resize(uint32_t rows, uint32_t columns);
    void Free();
    void Swap(DoubleMatrix& other) noexcept
    {
        std::swap(m_rows, other.m_rows);
        std::swap(m_columns, other.m_columns);
        m_data.swap(other.m_data);
    }
    uint32_t GetRows() const { return m_rows; }
    uint32_t GetColumns() const { return m_columns; }
    DoubleArray& operator[](uint32_t row) { return m_data[row]; }
    const DoubleArray& operator[](uint32_t row) const { return m_data[row]; }
    double& At(uint32_t row, uint32_t column) { return m_data[row][column]; }
    double At(uint32_t row, uint32_t column) const { return m_data[row][column]; }
    void Fill(double value);

    uint32_t GetStreamSize() const { return 8 + 8 * m_rows * m_columns; }
    bool Write(std::ostream& out) const;
    // Rows or columns above their limits, or more values than the stream
    // holds, fail the stream and leave the matrix as it was.
    bool Read(std::istream& in);

private:
    uint32_t m_rows = 0;
    uint32_t m_columns = 0;
    std::vector<DoubleArray> m_data;
};
