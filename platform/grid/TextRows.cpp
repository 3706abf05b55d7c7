#include "platform/grid/TextRows.h"

#include <algorithm>
#include <array>

namespace plat {

namespace {

// The characters of texts kept two to a byte (a nibble each).
constexpr char kPacked[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.', ',', '-', '+', 'E', 'e'};

constexpr std::array<signed char, 256> PackedCodes()
{
    std::array<signed char, 256> codes{};
    for (auto& c : codes)
        c = -1;
    for (int k = 0; k < 16; ++k)
        codes[static_cast<unsigned char>(kPacked[k])] = static_cast<signed char>(k);
    return codes;
}
constexpr std::array<signed char, 256> kPackedCode = PackedCodes();

// The two characters of each byte of a packed text.
constexpr std::array<std::array<char, 2>, 256> PackedPairs()
{
    std::array<std::array<char, 2>, 256> pairs{};
    for (int b = 0; b < 256; ++b)
        pairs[static_cast<size_t>(b)] = {kPacked[b & 0x0F], kPacked[b >> 4]};
    return pairs;
}
constexpr std::array<std::array<char, 2>, 256> kPackedPair = PackedPairs();

// A number as base-128 digits, low bits first (at most 10 bytes; answers
// how many were written).
size_t PutVarint(char* out, size_t n)
{
    size_t k = 0;
    while (n >= 0x80) {
        out[k++] = static_cast<char>(0x80 | (n & 0x7F));
        n >>= 7;
    }
    out[k++] = static_cast<char>(n);
    return k;
}

size_t GetVarint(const std::string& row, size_t& at)
{
    size_t n = 0;
    for (int shift = 0; at < row.size() && shift < 64; shift += 7) {
        const auto b = static_cast<unsigned char>(row[at++]);
        n |= static_cast<size_t>(b & 0x7F) << shift;
        if (!(b & 0x80))
            break;
    }
    return n;
}

// A cell is its header (the text's length times two, plus one when the text
// is packed), then its bytes: the text, or its characters' codes two to a
// byte, the first in the low half.
struct Cell {
    size_t length = 0;  // of the text
    bool packed = false;
    size_t Bytes() const { return packed ? (length + 1) / 2 : length; }
};

Cell ReadHeader(const std::string& row, size_t& at)
{
    const size_t h = GetVarint(row, at);
    return {h >> 1, (h & 1) != 0};
}

// The start of cell `col` (its header's first byte) and the cell count
// walked; the row's end when it holds fewer cells. The walk starts at the
// row's first cell, or at cell `from` known to start at `at`.
size_t CellStart(const std::string& row, int col, int& walked, size_t at = 0, int from = 0)
{
    walked = from;
    while (walked < col && at < row.size()) {
        at += ReadHeader(row, at).Bytes();
        ++walked;
    }
    return std::min(at, row.size());
}

// The stored form of a text (header and bytes) into `out`.
void Encode(std::string_view text, std::string& out)
{
    bool packed = text.size() >= 2;
    for (size_t i = 0; packed && i < text.size(); ++i)
        packed = kPackedCode[static_cast<unsigned char>(text[i])] >= 0;
    char header[10];
    out.assign(header, PutVarint(header, text.size() * 2 + (packed ? 1 : 0)));
    if (!packed) {
        out.append(text);
        return;
    }
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned byte = static_cast<unsigned>(kPackedCode[static_cast<unsigned char>(text[i])]);
        if (i + 1 < text.size())
            byte |= static_cast<unsigned>(kPackedCode[static_cast<unsigned char>(text[i + 1])]) << 4;
        out.push_back(static_cast<char>(byte));
    }
}

} // namespace

std::string& TextRows::Open(int row)
{
    if (m_open == row)
        return m_buffer;
    Close();
    std::string& stored = m_rows[static_cast<size_t>(row)];
    m_buffer.assign(stored);
    std::string().swap(stored);
    m_open = row;
    return m_buffer;
}

void TextRows::Close()
{
    if (m_open < 0)
        return;
    // A string made from a view takes just the room of its text.
    m_rows[static_cast<size_t>(m_open)] = std::string(m_buffer.data(), m_buffer.size());
    m_open = -1;
    m_buffer.clear();
    if (m_buffer.capacity() > 65536)
        std::string().swap(m_buffer);
}

void TextRows::SetRows(int rows)
{
    Close();
    m_next = {};
    const auto n = static_cast<size_t>(std::max(0, rows));
    const bool cut = n < m_rows.size();
    m_rows.resize(n);
    // A table cut short gives its row list's room back.
    if (cut && m_rows.capacity() > 2 * n + 64)
        m_rows.shrink_to_fit();
}

void TextRows::ReserveRows(int rows)
{
    if (rows > 0)
        m_rows.reserve(static_cast<size_t>(rows));
}

void TextRows::SetCols(int cols)
{
    cols = std::max(0, cols);
    Close();
    m_next = {};
    if (cols < m_cols)
        RemoveCols(cols, m_cols - cols);
    m_cols = cols;
}

std::string TextRows::Get(int row, int col) const
{
    if (row < 0 || col < 0 || row >= Rows() || col >= m_cols)
        return {};
    const std::string& r = Row(row);
    int walked = 0;
    size_t at = CellStart(r, col, walked);
    if (walked < col || at >= r.size())
        return {};
    const Cell cell = ReadHeader(r, at);
    const size_t bytes = std::min(cell.Bytes(), r.size() - at);
    if (!cell.packed)
        return r.substr(at, bytes);
    // (a damaged row reads as far as it goes)
    std::string text(std::min(cell.length, 2 * bytes), '\0');
    char* out = text.data();
    const size_t whole = text.size() / 2;
    for (size_t k = 0; k < whole; ++k, out += 2) {
        const auto& pair = kPackedPair[static_cast<unsigned char>(r[at + k])];
        out[0] = pair[0];
        out[1] = pair[1];
    }
    if (text.size() % 2)
        *out = kPackedPair[static_cast<unsigned char>(r[at + whole])][0];
    return text;
}

bool TextRows::Set(int row, int col, std::string_view text)
{
    if (row < 0 || col < 0 || row >= Rows() || col >= m_cols)
        return false;
    std::string cell;
    Encode(text, cell);
    // The cell's place, found in the row as it is stored.
    const std::string& stored = Row(row);
    int walked = 0;
    size_t at = row == m_next.row && col >= m_next.col ? CellStart(stored, col, walked, m_next.at, m_next.col)
                                                       : CellStart(stored, col, walked);
    size_t end = at;
    if (walked < col || at >= stored.size()) {
        if (text.empty())
            return false;  // a cell beyond the row's end is empty already
    } else {
        size_t payload = at;
        const Cell old = ReadHeader(stored, payload);
        end = std::min(stored.size(), payload + old.Bytes());
        if (std::string_view(stored).substr(at, end - at) == cell)
            return false;
    }
    std::string& r = Open(row);
    if (walked < col) {
        r.append(static_cast<size_t>(col - walked), '\0');  // the empty cells before it
        at = end = r.size();
    }
    r.replace(at, end - at, cell);
    m_next = {row, col + 1, at + cell.size()};
    return true;
}

void TextRows::InsertRows(int before, int count)
{
    Close();
    m_next = {};
    before = std::clamp(before, 0, Rows());
    if (count > 0)
        m_rows.insert(m_rows.begin() + before, static_cast<size_t>(count), std::string());
}

void TextRows::RemoveRows(int first, int count)
{
    Close();
    m_next = {};
    if (first < 0 || first >= Rows() || count <= 0)
        return;
    const int last = std::min(Rows(), first + count);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + last);
}

void TextRows::InsertCols(int before, int count)
{
    Close();
    m_next = {};
    if (count <= 0)
        return;
    before = std::clamp(before, 0, m_cols);
    for (std::string& r : m_rows) {
        int walked = 0;
        const size_t at = CellStart(r, before, walked);
        if (walked == before && at < r.size())
            r.insert(at, static_cast<size_t>(count), '\0');
    }
    m_cols += count;
}

void TextRows::RemoveCols(int first, int count)
{
    Close();
    m_next = {};
    if (first < 0 || first >= m_cols || count <= 0)
        return;
    count = std::min(count, m_cols - first);
    for (std::string& r : m_rows) {
        int walked = 0;
        const size_t at = CellStart(r, first, walked);
        if (walked < first)
            continue;
        const size_t end = CellStart(r, first + count, walked);
        r.erase(at, end - at);
    }
    m_cols -= count;
}

void TextRows::FitRow(int row)
{
    if (row < 0 || row >= Rows())
        return;
    if (row == m_open)
        Close();
    else
        m_rows[static_cast<size_t>(row)].shrink_to_fit();
}

size_t TextRows::Bytes() const
{
    size_t bytes = m_rows.capacity() * sizeof(std::string);
    for (const std::string& r : m_rows)
        if (r.capacity() > 15)
            bytes += r.capacity() + 1;
    if (m_open >= 0 && m_buffer.capacity() > 15)
        bytes += m_buffer.capacity() + 1;
    return bytes;
}

} // namespace plat
