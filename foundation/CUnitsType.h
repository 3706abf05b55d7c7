#pragma once
// The units system, part one: unit types and their unit tables.
//
// Every physical value is held in one internal unit per quantity. A unit
// type names the quantity and carries the table of units it can be shown in:
// per unit a code, a name text id, an abbreviation text id, a factor and an
// offset (shown = internal * factor + offset). Unit types are process-wide
// singletons reached through Instance(); handles (CUnitsType) are copied
// freely and resolve through the type registry. CUnitsList names the unit
// types of a compound quantity.

#include <cstdint>

#include "foundation/CStr.h"
#include "foundation/MetaMarkers.h"
#include "foundation/TDynamicTable.h"

class CIniFile;

// One unit of a unit table.
struct SUnitRow {
    int16_t code;
    uint16_t nameTextId;
    uint16_t abbrevTextId;
    double factor;
    double offset;
};

namespace NUnitCodes {
constexpr int16_t Fixed = 32765;   // the single row of a fixed type
constexpr int16_t End = 32766;     // ends every unit table
constexpr int16_t None = 32767;    // no unit
constexpr uint16_t NoTextId = 1100;
} // namespace NUnitCodes

// One registry entry per unit type.
struct SUnitsControlEntry {
    uint16_t typeId = 100;
    CStr key;
    uint16_t inLabels = 1;
    uint16_t fixed = 0;
    const SUnitRow* units = nullptr;
};

// The registry of all unit types. Entries are only appended; an index never
// changes during a run and is never stored.
class CUnitsControlTable : public TDynamicTable<SUnitsControlEntry, 0> {
public:
    CUnitsControlTable();
};

// The registry. It is built complete on first use (every unit type of the
// catalogue is entered then, in catalogue order) and lives to the end of the
// process, so handles resolve from static initialisation to exit and the
// registry is read-only once it exists.
const CUnitsControlTable& GetUnitsRegistry();

class CUnitsType {
public:
    // Registering constructor: takes the entry with this typeId, appending
    // {typeId, key, inLabels, fixed, unitTable} when there is none. An entry
    // that exists keeps its values.
    CUnitsType(uint16_t typeId, const SUnitRow* unitTable, const CStr& key, uint16_t inLabels, uint16_t fixed);
    CUnitsType(const CUnitsType& other) = default;
    CUnitsType& operator=(const CUnitsType& other) = default;
    virtual ~CUnitsType();

    bool IsSameType(const CUnitsType& other) const;
    double FromInternal(double value, int16_t code) const;
    double ToInternal(double value, int16_t code) const;
    double GetFactor(int16_t code) const;
    // The abbreviation (true) or the name (false); empty for a code the type lacks.
    CStr GetUnitText(int16_t code, bool abbreviation) const;

    // The registry entry of this type (the default entry for a bad index).
    const SUnitsControlEntry& Entry() const;
    uint16_t GetTypeId() const { return Entry().typeId; }
    uint16_t GetIndex() const { return m_index; }
    bool IsFixed() const { return Entry().fixed != 0; }
    bool IsInLabels() const { return Entry().inLabels != 0; }
    const CStr& GetKey() const { return Entry().key; }
    // The unit row of a code (fixed types: their single row); null when none.
    const SUnitRow* FindRow(int16_t code) const;

    // The stored unit choice in section "private" of the profile: the code
    // of the first row whose name text equals the stored value exactly; the
    // given code when the key is empty or nothing matches.
    uint16_t ReadUnitSetting(const CIniFile& profile, uint16_t currentCode) const;
    // Writes the name text of the code (empty for a code without row).
    void WriteUnitSetting(const CIniFile& profile, uint16_t code) const;

protected:
    explicit CUnitsType(uint16_t index) : m_index(index) {}

private:
    uint16_t m_index = 0;
};

// A unit or meta text by id from the program's texts (empty when missing).
CStr LoadUnitsText(int textId);

#define PALISOR_UNITS_TYPE(Name)                                                                   \
    class Name : public CUnitsType {                                                               \
    public:                                                                                        \
        static Name& Instance();                                                                   \
        ~Name() override = default;                                                                \
                                                                                                   \
    private:                                                                                       \
        Name();                                                                                    \
    };
#include "foundation/units/UnitsTypeList.h"
#undef PALISOR_UNITS_TYPE

// An ordered list of unit types without repeats; Add puts a new type at the front.
class CUnitsList {
public:
    CUnitsList() = default;
    CUnitsList(const CUnitsType& type);
    CUnitsList(const CUnitsList& other);
    CUnitsList& operator=(const CUnitsList& other) { return Assign(other); }
    ~CUnitsList();

    void Add(const CUnitsType& type);
    CUnitsList& Assign(const CUnitsList& other);
    void Clear();
    bool Contains(const CUnitsType& type) const;
    // The element at i (0 = first node); the invalid type when i >= count.
    const CUnitsType& GetAt(uint16_t i) const;
    bool IsSubsetOf(const CUnitsList& other) const;
    bool IsOnly(const CUnitsType& type) const;
    uint16_t GetCount() const { return m_count; }

private:
    struct Node {
        CUnitsType type;
        Node* next;
    };
    Node* m_first = nullptr;
    uint16_t m_count = 0;
};

// b at position 0, a at position 1 (one element when they are the same type).
CUnitsList MakeUnitsListOfTwo(const CUnitsType& a, const CUnitsType& b);
