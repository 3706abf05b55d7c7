#pragma once
// Mass-spectrometer fragmentation patterns: for each gas up to ten mass
// numbers with the relative intensity of the signal at each.
//
// CMassSpecList is a list of patterns (the adsorptive data and the pressure
// tables keep one); CMassSpecTable is the process-wide table of the gases
// the program knows, kept in "MS-GAS.DAT" beside the program and filled
// from "MS-GAS.DEF" when that file holds none.
//
// List record, version 1: u16 count, then per entry its name (string
// record), u32 count + intensities (f64), u32 count + masses (f64).

#include <cstdint>
#include <memory>
#include <vector>

#include "files/CCoordSubset.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

struct SMassSpecTableEntry {
    static constexpr size_t Positions = 10;

    CStr name;
    std::vector<double> intensities = std::vector<double>(Positions, 0.0);
    std::vector<double> masses = std::vector<double>(Positions, 0.0);

    // A name, and no intensity at a mass of 0.
    bool IsValid() const;
    bool operator==(const SMassSpecTableEntry& o) const
    {
        return name.Equals(o.name) && intensities == o.intensities && masses == o.masses;
    }
    // Orders the positions by intensity, largest first (stable).
    void SortByIntensity();
    // The share of the pattern at a mass.
    double GetFraction(double mass) const;
};

// The entry every lookup that finds nothing answers.
const SMassSpecTableEntry& GetEmptyMassSpecEntry();

class CMassSpecList : public CDataContainer {
public:
    using SEntry = SMassSpecTableEntry;

    CMassSpecList() = default;
    CMassSpecList(const CMassSpecList& other) : CDataContainer(other), m_entries(other.m_entries) {}
    CMassSpecList& operator=(const CMassSpecList& other);

    void SetDefaults() override { Clear(); }
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 1; }
    // One copy, not a stack: a push replaces the earlier copy.
    void PushSnapshot() override;

    int GetCount() const { return int(m_entries.size()); }
    const SEntry& GetAt(int index) const;
    int IndexOf(const SEntry& entry) const;
    const SEntry& FindByName(const CStr& name) const;
    // Appends a copy; an invalid entry is refused.
    bool Append(const SEntry& entry);
    // The definition of a gas: replaces a first entry of its name, else
    // becomes the new first entry; sorted by intensity. Invalid: refused.
    bool AddDefinition(const SEntry& entry);
    bool Remove(const SEntry& entry);
    void Clear() { m_entries.clear(); }
    // Copies the other list's entries, stopping at the first invalid one.
    void AssignFrom(const CMassSpecList& other);
    // Keeps the list in step with a gas mixture (entries named after its
    // gases): entries of other gases go, the table's patterns of the
    // mixture's gases come (a pattern with a first intensity above 0 that
    // the list does not hold yet).
    void SyncWithMixture(const CMassSpecList& mixture, const CMassSpecList& table);

    // A gas seen at one mass (intensity 100).
    void Add(const CStr& name, double mass);
    const std::vector<SEntry>& GetEntries() const { return m_entries; }
    bool operator==(const CMassSpecList& o) const { return m_entries == o.m_entries; }

    static void RegisterMeta();

private:
    std::vector<SEntry> m_entries;
};

// The table subset (id 1490) of "MS-GAS.DAT".
class CMassSpecTable : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 1490;

    CMassSpecTable(Hub* hub, const CFileSpec& file, int mode);
    uint16_t GetSubsetId() const override { return SubsetId; }
    // Loads the definitions of "MS-GAS.DEF" beside the table's file.
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return m_list.GetStreamSize() + 1; }
    bool ReadBody(std::istream& in) override { return m_list.Read(in); }
    bool WriteBody(std::ostream& out) const override { return m_list.Write(out); }
    void PushSnapshot() override { m_list.PushSnapshot(); }
    void RestoreSnapshot() override { m_list.RestoreSnapshot(); }
    bool HasSnapshot() const override { return m_list.HasSnapshot(); }
    void DropSnapshot() override { m_list.DropSnapshot(); }

    CMassSpecList& GetList() { return m_list; }
    const CMassSpecList& GetList() const { return m_list; }
    int GetCount() const { return m_list.GetCount(); }
    const SMassSpecTableEntry& GetAt(int index) const { return m_list.GetAt(index); }
    const SMassSpecTableEntry& FindByName(const CStr& name) const { return m_list.FindByName(name); }

    // Fills a list from the text of a definitions file.
    static void LoadDefinitions(std::istream& text, CMassSpecList& list);

    // The file name of a definitions file beside a table file.
    static CFileSpec DefinitionsFileFor(const CFileSpec& tableFile);

private:
    CMassSpecList m_list;
};

// The process-wide table, made on first use from "MS-GAS.DAT" in the
// program folder (written there when it was built from the definitions).
CMassSpecTable& GetMassSpecTable();
// Tests: the table is made again on the next use.
void ResetMassSpecTableForTesting();
