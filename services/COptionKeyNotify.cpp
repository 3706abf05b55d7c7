#include "services/COptionKeyNotify.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "foundation/CSubsetOptions.h"

namespace {

std::array<uint8_t, COptionKeyNotify::SwitchCount>& Switches()
{
    static std::array<uint8_t, COptionKeyNotify::SwitchCount> switches{};
    return switches;
}

COptionKeyNotify*& Head()
{
    static COptionKeyNotify* head = nullptr;
    return head;
}

bool InRange(int option) { return option >= 0 && option < COptionKeyNotify::SwitchCount; }

} // namespace

COptionKeyNotify::COptionKeyNotify() : m_next(Head()) { Head() = this; }

COptionKeyNotify::~COptionKeyNotify()
{
    for (COptionKeyNotify** p = &Head(); *p; p = &(*p)->m_next)
        if (*p == this) {
            *p = m_next;
            break;
        }
}

uint8_t COptionKeyNotify::IsOptionSet(int option) { return InRange(option) ? Switches()[size_t(option)] : 0; }

void COptionKeyNotify::Notify(int option, bool on)
{
    for (COptionKeyNotify* o = Head(); o;) {
        COptionKeyNotify* next = o->m_next;
        o->OnOptionChanged(option, on);
        o = next;
    }
}

void COptionKeyNotify::SetOption(int option)
{
    if (!InRange(option))
        return;
    Switches()[size_t(option)] = 1;
    Notify(option, true);
}

void COptionKeyNotify::ClearOption(int option)
{
    if (!InRange(option))
        return;
    Switches()[size_t(option)] = 0;
    Notify(option, false);
}

void COptionKeyNotify::ResetAllForTesting() { Switches().fill(0); }

// --- product option tables ----------------------------------------------------

namespace {

// One row of a table: the option key and its value in each product column.
template <class T, size_t N> struct SOptionRow {
    int32_t key;
    std::array<T, N> values;
};

// One option table per column, shared by every name of that column.
template <class T, size_t N>
std::vector<CSubsetOptionsPtr> ColumnsToOptions(const std::vector<SOptionRow<T, N>>& rows)
{
    std::vector<CSubsetOptionsPtr> out;
    for (size_t c = 0; c < N; ++c) {
        auto table = std::make_shared<CSubsetOptions>();
        for (const auto& row : rows) {
            if constexpr (sizeof(T) == 1)
                table->SetOption(row.key, row.values[c]);
            else
                table->SetValue(row.key, row.values[c]);
        }
        out.push_back(table);
    }
    return out;
}

struct SNameColumn {
    const char16_t* name;
    size_t column;
};

// A column's table goes to the registry itself with the last name of that
// column (the registry copies it for the others).
void RegisterColumns(std::vector<CSubsetOptionsPtr> columns, std::initializer_list<SNameColumn> names)
{
    std::vector<size_t> lastUse(columns.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        if (names.begin()[i].column < columns.size())
            lastUse[names.begin()[i].column] = i;
    for (size_t i = 0; i < names.size(); ++i) {
        const SNameColumn& n = names.begin()[i];
        if (n.column >= columns.size())
            continue;
        if (lastUse[n.column] == i)
            RegisterSubsetOptions(CStr(n.name), std::move(columns[n.column]));
        else
            RegisterSubsetOptions(CStr(n.name), columns[n.column]);
    }
}

// Keys 7168 .. 7184, in row order.
constexpr int32_t kFirstKey = 7168;

// Table 1: the gas-adsorption analyzers and their editions (12 columns, 10 used).
const std::vector<SOptionRow<uint8_t, 12>>& Table1()
{
    static const std::vector<SOptionRow<uint8_t, 12>> rows = {
        {7168, {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0}},
        {7169, {0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {7170, {0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}},
        {7171, {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0}},
        {7172, {1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0}},
        {7173, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
        {7174, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {7175, {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0}},
        {7176, {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}},
        {7177, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
        {7178, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
        {7179, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {7180, {0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0}},
        {7181, {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0}},
        {7182, {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}},
        {7183, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
        {7184, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
    };
    return rows;
}

// Table 2: the chemisorption products (4 columns).
const std::vector<SOptionRow<uint8_t, 4>>& Table2()
{
    static const std::vector<SOptionRow<uint8_t, 4>> rows = {
        {7168, {0, 0, 0, 1}}, {7169, {0, 0, 0, 0}}, {7170, {0, 0, 0, 0}}, {7171, {0, 0, 0, 1}},
        {7172, {0, 0, 0, 0}}, {7173, {1, 0, 0, 1}}, {7174, {0, 0, 0, 0}}, {7175, {0, 0, 0, 1}},
        {7176, {0, 0, 0, 0}}, {7177, {1, 0, 0, 1}}, {7178, {1, 1, 1, 1}}, {7179, {0, 0, 1, 0}},
        {7180, {0, 0, 0, 0}}, {7181, {0, 0, 0, 1}}, {7182, {0, 0, 0, 0}}, {7183, {1, 0, 0, 1}},
        {7184, {0, 0, 1, 0}},
    };
    return rows;
}

// Table 3: the density, porosimetry and particle products (8 columns).
const std::vector<SOptionRow<uint8_t, 8>>& Table3()
{
    static const std::vector<SOptionRow<uint8_t, 8>> rows = {
        {7168, {0, 0, 0, 0, 0, 0, 0, 0}}, {7169, {0, 0, 0, 0, 0, 0, 0, 0}}, {7170, {0, 0, 0, 0, 0, 0, 0, 0}},
        {7171, {0, 0, 0, 0, 0, 0, 0, 0}}, {7172, {0, 0, 0, 0, 0, 0, 0, 0}}, {7173, {1, 1, 1, 1, 1, 1, 1, 1}},
        {7174, {1, 1, 0, 0, 0, 0, 1, 0}}, {7175, {0, 0, 0, 0, 0, 0, 0, 0}}, {7176, {0, 0, 0, 0, 0, 0, 0, 0}},
        {7177, {1, 1, 1, 1, 1, 1, 1, 1}}, {7178, {0, 0, 0, 0, 0, 0, 0, 0}}, {7179, {0, 0, 1, 1, 0, 0, 0, 0}},
        {7180, {0, 0, 0, 0, 0, 0, 0, 0}}, {7181, {0, 0, 0, 0, 0, 0, 0, 0}}, {7182, {0, 0, 0, 0, 1, 1, 0, 0}},
        {7183, {1, 1, 1, 1, 1, 1, 1, 1}}, {7184, {0, 0, 0, 0, 0, 0, 0, 1}},
    };
    return rows;
}

// Table 4: option 7185, an int per product (17 columns).
const std::vector<SOptionRow<int32_t, 17>>& Table4()
{
    static const std::vector<SOptionRow<int32_t, 17>> rows = {
        {7185, {0, 0, 0, 0, 3, 3, 3, 6, 6, 6, 0, 3, 6, 0, 3, 6, 0}},
    };
    return rows;
}

} // namespace

void RegisterProductOptionTables()
{
    static_assert(kFirstKey == 7168);
    auto t1 = ColumnsToOptions(Table1());
    RegisterColumns(std::move(t1), {{u"7300", 0}, {u"7310", 1}, {u"7320", 2}, {u"7330", 3}, {u"7340", 4},
                         {u"7350", 5}, {u"7300 Plus", 6}, {u"7320 Plus", 7}, {u"7330 Plus", 8},
                         {u"7360", 9}, {u"7310 Service", 1}, {u"7300 Service", 0},
                         {u"7370", 9}, {u"7380", 4}, {u"7390", 6}, {u"7395", 7}});
    auto t2 = ColumnsToOptions(Table2());
    RegisterColumns(std::move(t2), {{u"7180Chemi", 0}, {u"7310Chemi", 1}, {u"7460", 2}, {u"7490", 2},
                         {u"7560 Vuziv", 3}, {u"Chemi Reduce", 0}});
    auto t3 = ColumnsToOptions(Table3());
    RegisterColumns(std::move(t3), {{u"6100", 0}, {u"6110", 1}, {u"6200", 2}, {u"6210", 3}, {u"6300", 4},
                         {u"6310", 5}, {u"6400", 6}, {u"6500", 7}, {u"6510", 7}, {u"6600", 6},
                         {u"6700", 2}});
    auto t4 = ColumnsToOptions(Table4());
    RegisterColumns(std::move(t4), {{u"7300", 0}, {u"7310", 1}, {u"7310Chemi", 2}, {u"7320", 3}, {u"7330", 0},
                         {u"7340", 3}, {u"7350", 0}, {u"7300 Plus", 3}, {u"7320 Plus", 0},
                         {u"7330 Plus", 3}, {u"7360", 0}, {u"7310 Service", 1}, {u"7300 Service", 0},
                         {u"7370", 0}, {u"7380", 3}, {u"7390", 0}, {u"7395", 3}, {u"7180Chemi", 2},
                         {u"7460", 2}, {u"7490", 2}, {u"7560 Vuziv", 10}, {u"Chemi Reduce", 2},
                         {u"6100", 4}, {u"6110", 5}, {u"6200", 6}, {u"6210", 7}, {u"6300", 8},
                         {u"6310", 9}, {u"6400", 11}, {u"6500", 12}});
}
