#pragma once
// Named pore-size distributions that come from outside the analysis, kept
// in a list of at most 25 with the sample's report options.

#include <vector>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "numeric/CPoreDistribution.h"

class CImportedPoreDataSet : public CImportedPoreDistribution, public CDataContainer {
public:
    CImportedPoreDataSet() = default;
    CImportedPoreDataSet(const CImportedPoreDataSet&) = default;
    CImportedPoreDataSet& operator=(const CImportedPoreDataSet&) = default;

    void SetDefaults() override { Name.Empty(); }
    bool ReadBody(std::istream& in) override { return ReadData(in); }
    bool ReadData(std::istream& in);
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }
    uint32_t GetStreamSize() const override;

    CStr Name;
};

class CImportedPoreDataSetList : public CDataContainer, public NMeta::IsIterable {
public:
    static constexpr uint32_t MaxSets = 25;

    void SetDefaults() override { m_sets.clear(); }
    bool ReadBody(std::istream& in) override { return ReadData(in); }
    bool ReadData(std::istream& in);
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 1; }
    uint32_t GetStreamSize() const override;

    auto begin() { return m_sets.begin(); }
    auto end() { return m_sets.end(); }
    auto begin() const { return m_sets.begin(); }
    auto end() const { return m_sets.end(); }
    size_t size() const { return m_sets.size(); }
    CImportedPoreDataSet& operator[](size_t i) { return m_sets[i]; }
    // Sets enter a list by reading or copying; tests build lists with this.
    void Append(const CImportedPoreDataSet& set) { m_sets.push_back(set); }

private:
    std::vector<CImportedPoreDataSet> m_sets;
};
