#pragma once
// The mass-spectrometer gas list held by the adsorptive data: the masses
// (amu) watched for the gas, each with a name.
//   version 1: u16 count, then per entry: name (string record), mass f64
// A count larger than the bytes that follow can hold fails the read.

#include <cstdint>
#include <vector>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

class CMassSpecList : public CDataContainer {
public:
    struct SEntry {
        CStr name;
        double mass = 0;
        bool operator==(const SEntry& o) const { return name.Equals(o.name) && mass == o.mass; }
    };

    CMassSpecList() = default;
    CMassSpecList(const CMassSpecList& other) : CDataContainer(other), m_entries(other.m_entries) {}
    CMassSpecList& operator=(const CMassSpecList& other);

    void SetDefaults() override { Clear(); }
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 1; }

    void Clear() { m_entries.clear(); }
    void Add(const CStr& name, double mass) { m_entries.push_back({name, mass}); }
    const std::vector<SEntry>& GetEntries() const { return m_entries; }
    bool operator==(const CMassSpecList& o) const { return m_entries == o.m_entries; }

    static void RegisterMeta();

private:
    std::vector<SEntry> m_entries;
};
