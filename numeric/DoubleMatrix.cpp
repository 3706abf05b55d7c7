/*
 * Owns the storage changes and the stream form of a matrix whose row and column counts are kept
 * beside the row arrays. Resize is the one place that brings counts and arrays to a new shape, and
 * copying and the sized read go through it. Read checks the header before it allocates, then picks
 * one of two paths according to whether the stream's remaining length is known.
 */
#include "numeric/DoubleMatrix.h"

DoubleMatrix& DoubleMatrix::operator=(const DoubleMatrix& other)
{
    if (this != &other) {
        Resize(other.m_rows, other.m_columns);
        for (uint32_t r = 0; r < m_rows; ++r)
            m_data[r].Assign(other.m_data[r]);
    }
    return *this;
}

void DoubleMatrix::Resize(uint32_t rows, uint32_t columns)
{
    // Swapping with an empty vector gives the memory back; resize(0) would keep the capacity.
    if (rows == 0) {
        std::vector<DoubleArray>().swap(m_data);
    } else {
        m_data.resize(rows);
    }
    m_rows = rows;
    m_columns = columns;
    for (auto& row : m_data)
        row.Resize(columns);
}

void DoubleMatrix::Free()
{
    std::vector<DoubleArray>().swap(m_data);
    m_rows = m_columns = 0;
}

void DoubleMatrix::Fill(double value)
{
    for (auto& row : m_data)
        row.Fill(value);
}

bool DoubleMatrix::Write(std::ostream& out) const
{
    NBinary::Put<uint32_t>(out, m_rows);
    NBinary::Put<uint32_t>(out, m_columns);
    for (uint32_t r = 0; r < m_rows; ++r)
        for (uint32_t c = 0; c < m_columns; ++c)
            NBinary::PutDouble(out, m_data[r][c]);
    return bool(out);
}

bool DoubleMatrix::Read(std::istream& in)
{
    uint32_t rows = NBinary::Get<uint32_t>(in);
    uint32_t columns = NBinary::Get<uint32_t>(in);
    if (!in)
        return false;
    if (rows > MaxRows || columns > MaxColumns) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // Widened before multiplying: 65536 x 65536 would be 0 in 32 bits and pass the room check.
    uint64_t cells = uint64_t(rows) * columns;
    // An empty row costs no stream bytes; beyond a number that any writer
    // may well have, its count is bounded by the stream's length so that a
    // damaged header cannot allocate at will.
    if (!NStreamRoom::HasRoomFor(in, cells, 8)
        || (columns == 0 && rows > kFreeEmptyRows && !NStreamRoom::HasRoomFor(in, rows, 1)))
        return false;
    if (!NStreamRoom::BytesLeft(in)) {
        // Unknown length: read row by row into a fresh matrix.
        DoubleMatrix fresh;
        fresh.m_rows = fresh.m_columns = 0;
        for (uint32_t r = 0; r < rows && in; ++r) {
            DoubleArray row;
            for (uint32_t c = 0; c < columns && in; ++c)
                row.Append(NBinary::GetDouble(in));
            fresh.m_data.push_back(std::move(row));
        }
        if (!in)
            return false;
        // The counts are set before the assignment because operator= sizes and copies by them.
        // Until then a failed read has touched only fresh.
        fresh.m_rows = rows;
        fresh.m_columns = columns;
        *this = std::move(fresh);
        return true;
    }
    Resize(rows, columns);
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < columns; ++c)
            m_data[r][c] = NBinary::GetDouble(in);
    return bool(in);
}
