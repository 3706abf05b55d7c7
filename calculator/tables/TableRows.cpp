// The one walk over a table's columns: counting, laying out, writing and
// reading a row; the texts of cell values.
#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/AsciiCase.h"
#include "calculator/shell/Library.h"
#include "calculator/tables/RowCalculation.h"
#include "calculator/tables/TableModel.h"
#include "platform/os/Text.h"

namespace praxol::PropertyCode {

namespace {

enum Mode : int16_t { Count = -1, Layout = 0, Write = 1, Read = 2 };

TableState& Current()
{
    return Tables[static_cast<size_t>(CurrentTable >= 1 && CurrentTable <= MaxTables ? CurrentTable : 0)];
}

bool Valid(int code) { return code >= 0 && code <= MaxPropertyCodes; }

double BufferValue(int32_t row, int phase, int code)
{
    return RowValues.Value(row, phase, code);
}

void SetBufferValue(int32_t row, int phase, int code, double v)
{
    if (row < 0 || phase < 0 || phase > 2 || !Valid(code))
        return;
    EnsureRowBuffer(row);
    RowValues.At(row, phase, code) = v;
}

const std::string& BufferMessage(int32_t row)
{
    static const std::string none;
    return row >= 0 && static_cast<size_t>(row) < RowMessages.size() ? RowMessages[static_cast<size_t>(row)] : none;
}

std::string Upper(std::string s) { return Ascii::Upper(std::move(s)); }

// The entered flags of a row being read.
void MarkEntered(int code, int phase)
{
    const auto p = static_cast<size_t>(phase);
    if (code == TemperatureCode)
        EnteredTemperature[p] = 1;
    else if (code == PressureCode)
        EnteredPressure[p] = 1;
    else if (code == DensityCode)
        EnteredDensity[p] = 1;
    else if (code == VolumeCode)
        EnteredVolume[p] = 1;
    else if (code == EnthalpyCode)
        EnteredEnthalpy[p] = 1;
    else if (code == EnergyCode)
        EnteredEnergy[p] = 1;
    else if (code == EntropyCode)
        EnteredEntropy[p] = 1;
    else if (code == QualityCode)
        EnteredQuality[p] = 1;
    if (code >= CompositionCode)
        ++EnteredCompositionCount[p];
}

// A row read from its texts as taken from the grid earlier: the cells'
// texts (by column) and, once read, the texts the row's cells are to show.
struct RowTexts {
    const std::vector<std::string>* texts = nullptr;
    std::vector<std::pair<int, std::string>>* shown = nullptr;
};
thread_local RowTexts* g_rowTexts = nullptr;

// Reads one cell into the buffer (comment columns are left alone).
void ReadCell(PropertyGrid& w, TableState& t, int32_t gridRow, int32_t bufferRow, int column)
{
    const int code = t.columnProperty[static_cast<size_t>(column)];
    const int phase = t.columnPhase[static_cast<size_t>(column)];
    if (GeneralCode::IsCommentColumn(static_cast<int16_t>(code)))
        return;
    const RowTexts* source = g_rowTexts;
    std::string text;
    if (!source)
        text = w.Text(gridRow, column);
    else if (column >= 0 && static_cast<size_t>(column) < source->texts->size())
        text = (*source->texts)[static_cast<size_t>(column)];
    const std::string upper = Upper(text);
    // A triple-point or critical-point keyword keeps its cell's text.
    const bool keyword = upper.find("TR") != std::string::npos || upper.find("CR") != std::string::npos;
    if (upper.find("TRV") != std::string::npos) {
        EnteredStateHint = 6;
    } else if (upper.find("TRL") != std::string::npos) {
        EnteredStateHint = 5;
    } else if (upper.find("CR") != std::string::npos) {
        EnteredStateHint = 4;
    } else if (upper.find("TR") != std::string::npos) {
        EnteredStateHint = 5;
    } else {
        size_t last = std::string::npos;
        const struct {
            char ch;
            int16_t* hint;
            int16_t value;
        } letters[] = {{'<', &EnteredRootHint, 2}, {'>', &EnteredRootHint, 1}, {'L', &EnteredStateHint, 1},
                       {'V', &EnteredStateHint, 2}, {'M', &EnteredStateHint, 3}};
        int16_t root = EnteredRootHint, state = EnteredStateHint;
        for (const auto& l : letters)
            if (const size_t at = upper.find(l.ch); at != std::string::npos) {
                *(l.hint == &EnteredRootHint ? &root : &state) = l.value;
                last = at;
            }
        // The marks stand beside a number (or alone); in a word ("Subcooled")
        // a letter is part of the text, which stays as it was.
        if (last != std::string::npos) {
            std::string rest;
            for (const char ch : upper)
                if (std::string_view("<>LVM ").find(ch) == std::string_view::npos)
                    rest += ch;
            if (!rest.empty() && !Library::IsNumber(rest))
                last = std::string::npos;
        }
        if (last != std::string::npos) {
            EnteredRootHint = root;
            EnteredStateHint = state;
            text.erase(last, 1);
            if (source)
                source->shown->emplace_back(column, text);
            else
                w.SetText(gridRow, column, text);
        }
    }
    SetBufferValue(bufferRow, phase, code, text.empty() ? 0 : Library::ParseNumber(text));
    if (!text.empty())
        MarkEntered(code, phase);
    // Text that is not a number is no value.
    if (!keyword && text.find_first_not_of(' ') != std::string::npos && !Library::IsNumber(text)) {
        if (EnteredInvalidNumber == 0)
            EnteredInvalidColumn = static_cast<int16_t>(column);
        EnteredInvalidNumber = 1;
    }
}

int16_t ColumnDigits(int column);
template <typename Digits> std::string ValueText(double value, int16_t code, Digits digits);

// The width a column needs for a text, as the grid measures it: texts of one
// shape need one width, so each shape is measured once. The grid's font
// gives every digit one width mostly, and then the digits 1 to 9 of a shape
// are 0s. A grid (or font) other than the one measured starts anew.
class NeededWidths {
public:
    int Twips(const plat::Grid& grid, int column, const std::string& text)
    {
        if (column < 0 || column >= static_cast<int>(m_last.size()))
            return Measure(grid, text);
        Last& last = m_last[static_cast<size_t>(column)];
        if (last.twips >= 0 && SameShape(text, last.shape))
            return last.twips;
        last.shape = Shape(text);
        if (const auto it = m_twips.find(last.shape); it != m_twips.end()) {
            last.twips = it->second;
            return last.twips;
        }
        if (m_twips.size() > 4096)
            m_twips.clear();
        last.twips = Measure(grid, text);
        m_twips.emplace(last.shape, last.twips);
        return last.twips;
    }

    // Before a row of `grid` is written: what was measured holds while the
    // grid and its font are the same.
    void Begin(const plat::Grid& grid)
    {
        const int probe = grid.TextWidthTwips(u"0123456789.,-+EeSsUuNnIiMmCcdlt ()");
        if (&grid == m_grid && probe == m_probe)
            return;
        m_grid = &grid;
        m_probe = probe;
        m_twips.clear();
        for (Last& l : m_last)
            l.twips = -1;
        const int zero = grid.TextWidthTwips(u"0");
        m_sameDigits = true;
        for (char16_t d = u'1'; d <= u'9'; ++d)
            m_sameDigits = m_sameDigits && grid.TextWidthTwips(std::u16string(1, d)) == zero;
    }

private:
    struct Last {
        std::string shape;
        int twips = -1;
    };

    static int Measure(const plat::Grid& grid, const std::string& text)
    {
        return static_cast<int>(std::lround(grid.TextWidthTwips(plat::Utf8ToUtf16(text)) * 1.2)) +
               8 * plat::Grid::TwipsPerPixel;
    }
    char ShapeOf(char ch) const { return m_sameDigits && ch >= '1' && ch <= '9' ? '0' : ch; }
    bool SameShape(const std::string& text, const std::string& shape) const
    {
        if (text.size() != shape.size())
            return false;
        for (size_t i = 0; i < text.size(); ++i)
            if (ShapeOf(text[i]) != shape[i])
                return false;
        return true;
    }
    std::string Shape(std::string text) const
    {
        for (char& ch : text)
            ch = ShapeOf(ch);
        return text;
    }

    const plat::Grid* m_grid = nullptr;
    int m_probe = -1;
    bool m_sameDigits = false;
    std::unordered_map<std::string, int> m_twips;
    std::array<Last, MaxPropertyCodes + 1> m_last{};
};

NeededWidths& Widths()
{
    thread_local NeededWidths widths;
    return widths;
}

void WriteCell(PropertyGrid& w, TableState& t, int32_t gridRow, int32_t bufferRow, int column)
{
    const int code = t.columnProperty[static_cast<size_t>(column)];
    const double v = BufferValue(bufferRow, t.columnPhase[static_cast<size_t>(column)], code);
    const std::string text = ValueText(v, static_cast<int16_t>(code), [column] { return ColumnDigits(column); });
    const int needed = Widths().Twips(w.grid, column, text);
    if (needed > w.grid.GetColumnWidthTwips(column))
        w.grid.SetColumnWidthTwips(column, needed);
    if (v != 9999996)
        w.SetText(gridRow, column, text);
    if (GeneralCode::IsCommentColumn(static_cast<int16_t>(code)))
        w.grid2.SetText(gridRow, column, w.Text(gridRow, column));
    else
        w.grid2.SetText(gridRow, column, Library::FormatNumber(v, 16));
    if (!BufferMessage(bufferRow).empty())
        w.grid.SetItemItalic(gridRow, column, true);
}

// One property in one phase: its `count` columns.
void FillRowCells(int16_t mode, int32_t gridRow, int32_t bufferRow, int code, int& column, int split, int count,
                  int kind, int phase)
{
    TableState& t = Current();
    PropertyGrid* w = TableWindow(CurrentTable);
    for (int k = 1; k <= count; ++k) {
        if (column >= MaxPropertyCodes)
            return;  // no table has more than 300 columns
        ++column;
        const auto col = static_cast<size_t>(column);
        switch (mode) {
        case Layout: {
            ColumnComponent[col] = static_cast<int16_t>(k);
            int derived = code;
            if (k >= 2) {
                derived = PropertyCodeCount + (k - 1) + kind * (ComponentCount - 1);
                if (!Valid(derived))
                    derived = code;
                const auto d = static_cast<size_t>(derived), c = static_cast<size_t>(code);
                PropertyCaption[d] = PropertyCaption[c];
                PropertyDimension[d] = PropertyDimension[c];
                PropertyPhaseClass[d] = PropertyPhaseClass[c];
                PropertyPosition[d] = PropertyPosition[c];
            }
            t.columnProperty[col] = static_cast<int16_t>(derived);
            t.columnPhase[col] = static_cast<int16_t>(phase);
            ColumnPhaseLabel[col] = static_cast<int16_t>(split != 0 ? phase : 0);
            break;
        }
        case Write:
            if (w)
                WriteCell(*w, t, gridRow, bufferRow, column);
            break;
        case Read:
            if (w)
                ReadCell(*w, t, gridRow, bufferRow, column);
            break;
        default:
            break;
        }
    }
}

double RoundSignificant(double v, int digits)
{
    if (v == 0 || !std::isfinite(v))
        return v;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
    return std::strtod(buf, nullptr);
}

// The property codes 1..PropertyCodeCount in the order of their positions
// (1..PropertyCodeCount; codes of the same position by code), found anew
// when the positions changed.
const std::vector<int16_t>& CodesByPosition()
{
    static std::vector<int16_t> order;
    static std::array<int16_t, MaxPropertyCodes + 1> positions{};
    static int count = -1;
    const int n = std::min<int>(PropertyCodeCount, MaxPropertyCodes);
    const auto used = static_cast<std::ptrdiff_t>(n) + 1;
    if (n == count && std::equal(positions.begin(), positions.begin() + used, PropertyPosition.begin()))
        return order;
    count = n;
    std::copy(PropertyPosition.begin(), PropertyPosition.begin() + used, positions.begin());
    order.clear();
    for (int c = 1; c <= n; ++c)
        if (const int p = PropertyPosition[static_cast<size_t>(c)]; p >= 1 && p <= n)
            order.push_back(static_cast<int16_t>(c));
    std::stable_sort(order.begin(), order.end(), [](int16_t a, int16_t b) {
        return PropertyPosition[static_cast<size_t>(a)] < PropertyPosition[static_cast<size_t>(b)];
    });
    return order;
}

} // namespace

void FillTableRow(int16_t mode, int32_t gridRow, int32_t bufferRow)
{
    TableState& t = Current();
    PropertyGrid* w = TableWindow(CurrentTable);
    if (mode != Count && w && !(mode == Read && g_rowTexts))
        w->grid2.SetText(gridRow, 0, BufferMessage(bufferRow));
    if (mode == Write && w)
        Widths().Begin(w->grid);
    int column = 0;
    const bool pure = ComponentCount == 1;
    for (const int c : CodesByPosition()) {
        if (pure && c == CompositionCode)
            continue;
        if ((c == KValueCode && pure) || (c == HeatOfVaporizationCode && !pure))
            continue;
        const auto cc = static_cast<size_t>(c);
        if (mode == Layout)
            t.selectedProperties[cc] = PropertySelected[cc];
        const bool shown = mode == Count ? PropertySelected[cc] == 1 : t.selectedProperties[cc] == 1;
        if (!shown)
            continue;
        int count = 1, kind = 0;
        if (c == CompositionCode) {
            count = ComponentCount;
        } else if (c == KValueCode) {
            count = ComponentCount;
            kind = 1;
        } else if (c == FugacityCode) {
            count = ComponentCount;
            kind = 2;
        } else if (c == FugacityCoefficientCode) {
            count = ComponentCount;
            kind = 3;
        }
        const int phaseClass = PropertyPhaseClass[cc];
        int split = 1;
        if (t.sharedTP == -1 && (c == TemperatureCode || c == PressureCode || c == InverseTemperatureCode))
            split = 0;
        if (GeneralCode::IsCommentColumn(static_cast<int16_t>(c)))
            split = 0;
        if ((phaseClass == 3 || phaseClass == -3) && pure)
            split = 0;
        if (t.singleSatColumns == 1 && phaseClass == -3)
            split = 0;
        if (phaseClass == 4)
            split = 0;
        if (t.bothPhases == 0 && phaseClass == 4)
            split = 2;
        if (t.saturation == 0)
            FillRowCells(mode, gridRow, bufferRow, c, column, split, count, kind, 0);
        if ((t.saturation == 1 && split != 2) || (t.bothPhases == 1 && split == 1))
            FillRowCells(mode, gridRow, bufferRow, c, column, split, count, kind, 1);
        if ((t.saturation == 1 || t.bothPhases == 1) && split == 1)
            FillRowCells(mode, gridRow, bufferRow, c, column, split, count, kind, 2);
    }
    if (mode == Write && w) {
        w->grid.FitRowTexts(gridRow);
        w->grid2.FitRow(gridRow);
    }
    if (mode == Count)
        SelectionColumnCount = static_cast<int16_t>(column);
    else if (mode == Layout)
        t.columnCount = static_cast<int16_t>(column);
}

void ReadTableRowTexts(int32_t gridRow, int32_t bufferRow, const std::vector<std::string>& texts,
                       std::vector<std::pair<int, std::string>>& shown)
{
    RowTexts source{&texts, &shown};
    g_rowTexts = &source;
    FillTableRow(Read, gridRow, bufferRow);
    g_rowTexts = nullptr;
}

namespace {

// A heading's hidden number: mostly a plain whole number, read as such.
double HeadingNumber(std::string_view text)
{
    long long whole = 0;
    const char* end = text.data() + text.size();
    if (const auto r = std::from_chars(text.data(), end, whole); !text.empty() && r.ec == std::errc() && r.ptr == end)
        return static_cast<double>(whole);
    return Library::ParseNumber(text);
}

// A heading's hidden number as digits (0: none).
int16_t HeadingDigits(const Grid2& g, int column)
{
    return static_cast<int16_t>(std::clamp<double>(std::round(HeadingNumber(g.Text(0, column))), -32768, 32767));
}

// The headings' digits of one table, each read once while its headings stay
// as they are.
struct HeadingDigitsCache {
    const Grid2* grid = nullptr;
    uint64_t version = 0;
    std::array<int16_t, MaxPropertyCodes + 1> digits{};
    std::bitset<MaxPropertyCodes + 1> known;
};

// The digits of a column's values: its heading's hidden number, else the default.
int16_t ColumnDigits(int column)
{
    const PropertyGrid* w = TableWindow(CurrentTable);
    if (!w)
        return DefaultDigits;
    int16_t digits = 0;
    if (column < 0 || column > MaxPropertyCodes) {
        digits = HeadingDigits(w->grid2, column);
    } else {
        thread_local HeadingDigitsCache cache;
        if (cache.grid != &w->grid2 || cache.version != w->grid2.HeadingVersion()) {
            cache.grid = &w->grid2;
            cache.version = w->grid2.HeadingVersion();
            cache.known.reset();
        }
        const auto c = static_cast<size_t>(column);
        if (!cache.known[c]) {
            cache.digits[c] = HeadingDigits(w->grid2, column);
            cache.known[c] = true;
        }
        digits = cache.digits[c];
    }
    return digits == 0 ? DefaultDigits : digits;
}

// The texts of the special values; `digits` is asked only for a number.
template <typename Digits> std::string ValueText(double value, int16_t code, Digits digits)
{
    if (value == 9999998)
        return "Superheated";
    if (value == -9999998)
        return "Subcooled";
    if (value == 9999999)
        return "Undefined";
    if (value == 9999993)
        return "Supercritical";
    if (value == 9999997)
        return "Saturated";
    if (value == 9999996)
        return {};
    // Only a value near the codes below can round to one of them.
    if (const double a = std::fabs(value); a > 9999000 && a < 10000000) {
        const double r = std::fabs(RoundSignificant(value, 15));
        if (r == 9999992)
            return "Metastable";
        if (r == 9999991)
            return "Infinite";
        if (r == 9999990)
            return "Not calculated";
        if (r == 9999910)
            return "No equation";
    }
    if (code == TemperatureCode || code == EnthalpyCode || code == EntropyCode || code == EnergyCode ||
        code == HelmholtzCode || code == GibbsCode) {
        const int d = std::abs(static_cast<int>(DefaultDigits)) & 0xFF;
        if (std::fabs(value) < std::pow(10.0, -(d + 2)))
            return Library::FormatNumber(0, DefaultDigits);
    }
    return Library::FormatNumber(value, digits());
}

} // namespace

std::string CellText(double value, int16_t code, int column)
{
    return ValueText(value, code, [column] { return ColumnDigits(column); });
}

} // namespace praxol::PropertyCode
