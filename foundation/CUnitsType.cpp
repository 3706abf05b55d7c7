#include "foundation/CUnitsType.h"

#include <cmath>
#include <mutex>

#include "foundation/FilePath.h"
#include "foundation/CIniFile.h"

namespace {

struct SCatalogueEntry {
    uint16_t typeId;
    const char16_t* key;
    uint16_t inLabels;
    uint16_t fixed;
    const SUnitRow* units;
};

#include "foundation/units/UnitsCatalogue.inc"

CUnitsControlTable* BuildUnitsRegistry()
{
    // The computed rows (logarithms, square roots, a reciprocal) are written
    // before any table can be reached.
    CompleteComputedTables();
    auto* registry = new CUnitsControlTable;
    for (const auto& c : kCatalogue) {
        SUnitsControlEntry entry;
        entry.typeId = c.typeId;
        entry.key = CStr(c.key);
        entry.inLabels = c.inLabels;
        entry.fixed = c.fixed;
        entry.units = c.units;
        registry->Append(entry);
    }
    return registry;
}

std::mutex& RegistryMutex()
{
    static std::mutex m;
    return m;
}

CUnitsControlTable& Registry()
{
    // Never destroyed: handles held by static objects resolve up to exit.
    static CUnitsControlTable* registry = BuildUnitsRegistry();
    return *registry;
}

} // namespace

CUnitsControlTable::CUnitsControlTable()
{
    SUnitsControlEntry def;
    def.typeId = 100;
    def.inLabels = 1;
    def.fixed = 0;
    def.units = gInvalidUnits_TUnits;
    SetDefaultItem(def);
}

const CUnitsControlTable& GetUnitsRegistry() { return Registry(); }

CStr LoadUnitsText(int textId) { return CStr(textId); }

CUnitsType::CUnitsType(uint16_t typeId, const SUnitRow* unitTable, const CStr& key, uint16_t inLabels,
                       uint16_t fixed)
{
    CUnitsControlTable& registry = Registry();
    std::lock_guard<std::mutex> lock(RegistryMutex());
    for (uint16_t i = 0; i < registry.GetCount(); ++i) {
        if (registry[i].typeId == typeId) {
            m_index = i;
            return;
        }
    }
    SUnitsControlEntry entry;
    entry.typeId = typeId;
    entry.key = key;
    entry.inLabels = inLabels;
    entry.fixed = fixed;
    entry.units = unitTable;
    m_index = registry.GetCount();
    registry.Append(entry);
}

CUnitsType::~CUnitsType() = default;

const SUnitsControlEntry& CUnitsType::Entry() const { return Registry().ItemAt(m_index); }

bool CUnitsType::IsSameType(const CUnitsType& other) const { return GetTypeId() == other.GetTypeId(); }

const SUnitRow* CUnitsType::FindRow(int16_t code) const
{
    const SUnitsControlEntry& entry = Entry();
    if (!entry.units)
        return nullptr;
    if (entry.fixed)
        return &entry.units[0];
    for (const SUnitRow* row = entry.units; row->code != NUnitCodes::End; ++row)
        if (row->code == code)
            return row;
    return nullptr;
}

double CUnitsType::FromInternal(double value, int16_t code) const
{
    const SUnitRow* row = FindRow(code);
    return row ? value * row->factor + row->offset : value;
}

double CUnitsType::ToInternal(double value, int16_t code) const
{
    const SUnitRow* row = FindRow(code);
    return row ? (value - row->offset) / row->factor : value;
}

double CUnitsType::GetFactor(int16_t code) const
{
    const SUnitRow* row = FindRow(code);
    return row ? row->factor : 1.0;
}

CStr CUnitsType::GetUnitText(int16_t code, bool abbreviation) const
{
    const SUnitRow* row = FindRow(code);
    if (!row)
        return CStr();
    return LoadUnitsText(abbreviation ? row->abbrevTextId : row->nameTextId);
}

uint16_t CUnitsType::ReadUnitSetting(const CIniFile& profile, uint16_t currentCode) const
{
    const SUnitsControlEntry& entry = Entry();
    if (entry.key.IsEmpty() || !entry.units)
        return currentCode;
    CStr value;
    profile.GetStringIn(1, entry.key, value, 160, GetUnitText(int16_t(currentCode), false));
    for (const SUnitRow* row = entry.units; row->code != NUnitCodes::End; ++row)
        if (LoadUnitsText(row->nameTextId).Text() == value.Text())
            return uint16_t(row->code);
    return currentCode;
}

void CUnitsType::WriteUnitSetting(const CIniFile& profile, uint16_t code) const
{
    if (GetKey().IsEmpty())
        return;
    profile.WriteStringIn(1, GetKey(), GetUnitText(int16_t(code), false));
}

// --- CUnitsList -------------------------------------------------------------

namespace {
const CUnitsType& InvalidType() { return InvalidUnits_T::Instance(); }
} // namespace

CUnitsList::CUnitsList(const CUnitsType& type) { Add(type); }

CUnitsList::CUnitsList(const CUnitsList& other) { Assign(other); }

CUnitsList::~CUnitsList() { Clear(); }

void CUnitsList::Add(const CUnitsType& type)
{
    if (Contains(type))
        return;
    m_first = new Node{type, m_first};
    ++m_count;
}

CUnitsList& CUnitsList::Assign(const CUnitsList& other)
{
    if (&other == this)
        return *this;
    Clear();
    Node** tail = &m_first;
    for (Node* n = other.m_first; n; n = n->next) {
        *tail = new Node{n->type, nullptr};
        tail = &(*tail)->next;
        ++m_count;
    }
    return *this;
}

void CUnitsList::Clear()
{
    while (m_first) {
        Node* next = m_first->next;
        delete m_first;
        m_first = next;
    }
    m_count = 0;
}

bool CUnitsList::Contains(const CUnitsType& type) const
{
    for (Node* n = m_first; n; n = n->next)
        if (n->type.IsSameType(type))
            return true;
    return false;
}

const CUnitsType& CUnitsList::GetAt(uint16_t i) const
{
    Node* n = m_first;
    for (uint16_t k = 0; n && k < i; ++k)
        n = n->next;
    return n ? n->type : InvalidType();
}

bool CUnitsList::IsSubsetOf(const CUnitsList& other) const
{
    if (m_count == 0)
        return other.m_count == 0;
    for (Node* n = m_first; n; n = n->next)
        if (!other.Contains(n->type))
            return false;
    return true;
}

bool CUnitsList::IsOnly(const CUnitsType& type) const
{
    return m_count == 1 && m_first->type.IsSameType(type);
}

CUnitsList MakeUnitsListOfTwo(const CUnitsType& a, const CUnitsType& b)
{
    CUnitsList list;
    list.Add(a);
    list.Add(b);
    return list;
}

// --- the unit-type classes ----------------------------------------------------

#include "foundation/units/UnitsClasses.inc"
