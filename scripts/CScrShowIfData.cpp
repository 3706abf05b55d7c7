#include "scripts/CScrShowIfData.h"

#include <cstring>

#include "foundation/BinaryIO.h"
#include "reports/CReportParamTable.h"
#include "scripts/CScrAnlStep.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrRecordingSets.h"

namespace NScrShowIfHistory {
std::map<uint32_t, std::vector<uint32_t>>& Lists()
{
    static std::map<uint32_t, std::vector<uint32_t>> lists{{0, {}}, {1, {}}};
    return lists;
}
uint32_t CurrentCount(uint32_t family)
{
    const std::vector<uint32_t>& h = GetShowIfHistory(family);
    return h.empty() ? 0 : h.back();
}
} // namespace NScrShowIfHistory

void SetShowIfHistory(uint32_t family, const std::vector<uint32_t>& counts)
{
    NScrShowIfHistory::Lists()[family] = counts;
}

const std::vector<uint32_t>& GetShowIfHistory(uint32_t family) { return NScrShowIfHistory::Lists()[family]; }

// --- CScrShowIfData -------------------------------------------------------------------

CScrShowIfData::CScrShowIfData(uint32_t family)
    : m_values(NScrShowIfHistory::CurrentCount(family), NotTested), m_family(family)
{
}

CScrShowIfData& CScrShowIfData::operator=(const CScrShowIfData& other)
{
    if (this != &other) {
        CDataContainer::operator=(other);
        m_always = other.m_always;
        m_values = other.m_values;
        m_family = other.m_family;
    }
    return *this;
}

void CScrShowIfData::SetDefaults()
{
    m_always = 1;
    for (int32_t& v : m_values)
        v = NotTested;
}

uint8_t CScrShowIfData::GetVersion() const
{
    const std::vector<uint32_t>& h = GetShowIfHistory(m_family);
    return h.empty() ? 0 : uint8_t(h.size() - 1);
}

bool CScrShowIfData::Read(std::istream& in)
{
    char byte = 0;
    in.read(&byte, 1);
    m_version = uint8_t(byte);
    if (in && m_version <= GetVersion() && ReadBody(in))
        return true;
    SetDefaults();
    return false;
}

bool CScrShowIfData::ReadBody(std::istream& in)
{
    m_always = NBinary::Get<uint16_t>(in);
    // Every value the record's version holds is read (the data after it
    // starts behind them); the pattern keeps as many as the family's current
    // version has, the inputs the record does not hold not tested.
    const std::vector<uint32_t>& h = GetShowIfHistory(m_family);
    const size_t stored = m_version < h.size() ? h[m_version] : 0;
    m_values.assign(NScrShowIfHistory::CurrentCount(m_family), NotTested);
    for (size_t i = 0; i < stored; ++i) {
        const int32_t value = NBinary::Get<int16_t>(in);
        if (i < m_values.size())
            m_values[i] = value;
    }
    return bool(in);
}

uint32_t CScrShowIfData::GetStreamSize() const { return 3 + 2 * NScrShowIfHistory::CurrentCount(m_family); }

// A record holds as many values as its version says, whatever the pattern
// holds: one made before its family's history was known has none, and its
// inputs are written as not tested.
bool CScrShowIfData::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, m_always);
    const size_t count = NScrShowIfHistory::CurrentCount(m_family);
    for (size_t i = 0; i < count; ++i)
        NBinary::Put<uint16_t>(out, uint16_t(i < m_values.size() ? m_values[i] : int32_t(NotTested)));
    return bool(out);
}

// --- CScrShowIfBase ----------------------------------------------------------------------

CScrShowIfBase::CScrShowIfBase(uint32_t family) : m_showIf(family), m_showIfFamily(family) { m_showIf.SetDefaults(); }

void CScrShowIfBase::GetConditionCodes(uint16_t* codes, uint32_t n) const
{
    std::memset(codes, 0, 8);
    const std::vector<int32_t>& values = m_showIf.GetConditionValues();
    for (uint32_t i = 0; i < n; ++i) {
        const int32_t v = i < values.size() ? values[i] : int32_t(CScrShowIfData::NotTested);
        if (m_showIf.GetAlwaysFlag())
            codes[i] = 2;
        else
            codes[i] = v == 0 ? 0 : v == 1 ? 1 : 2;
    }
}

bool CScrShowIfBase::IsShown(const ScrConditionResults* results) const
{
    if (m_showIf.GetAlwaysFlag())
        return true;
    const std::vector<int32_t>& values = m_showIf.GetConditionValues();
    bool shown = true;
    for (uint32_t i = 0; shown && i < values.size(); ++i) {
        if (!results || values[i] == CScrShowIfData::NotTested)
            continue;
        auto it = results->find(i);
        const int32_t result = it == results->end() ? 0 : it->second;
        if (values[i] == CScrShowIfData::MustBeTrue && result == 0)
            shown = false;
        else if (values[i] == CScrShowIfData::MustBeFalse && result != 0)
            shown = false;
    }
    return shown;
}

void CScrShowIfBase::DescribeConditions(CStr& trueList, CStr& falseList) const
{
    if (m_showIf.GetAlwaysFlag())
        return;
    const std::vector<int32_t>& values = m_showIf.GetConditionValues();
    for (uint32_t i = 0; i < values.size(); ++i) {
        CStr* list = values[i] == 0 ? &trueList : values[i] == 1 ? &falseList : nullptr;
        if (!list)
            continue;
        if (!list->IsEmpty())
            list->Append(CStr(u","));
        list->Append(GetConditionInputName(m_showIfFamily, i));
    }
}

std::vector<std::pair<int, CStr>> CScrShowIfBase::GetConditionRows() const
{
    CStr trueList;
    CStr falseList;
    DescribeConditions(trueList, falseList);
    std::vector<std::pair<int, CStr>> rows;
    if (trueList.IsEmpty() && falseList.IsEmpty()) {
        rows.emplace_back(2709, CStr());
        return rows;
    }
    if (!trueList.IsEmpty())
        rows.emplace_back(2708, trueList);
    if (!falseList.IsEmpty())
        rows.emplace_back(2707, falseList);
    return rows;
}

void CScrShowIfBase::AddConditionRows(CReportParamTable& table) const
{
    for (const auto& [label, value] : GetConditionRows())
        table.AddRowId(label, value);
}

bool CScrShowIfBase::EditCondition(plat::Window* parent)
{
    auto* prototypeStep = const_cast<CScrAnlStep*>(FindDoIfPrototype(m_showIfFamily));
    auto* prototype = dynamic_cast<CScrShowIfBase*>(prototypeStep);
    if (!prototype)
        return false;
    const CScrShowIfData kept = prototype->m_showIf;
    if (prototype != this) {
        prototype->m_showIf.GetAlwaysFlag() = m_showIf.GetAlwaysFlag();
        prototype->m_showIf.GetConditionValues() = m_showIf.GetConditionValues();
    }
    CScrRecordingSets noSets(m_showIfFamily);
    const bool accepted = prototypeStep->Edit(parent, true, noSets, false);
    if (accepted && prototype != this) {
        m_showIf.GetAlwaysFlag() = prototype->m_showIf.GetAlwaysFlag();
        m_showIf.GetConditionValues() = prototype->m_showIf.GetConditionValues();
    }
    prototype->m_showIf = kept;
    return accepted;
}
