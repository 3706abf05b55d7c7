#pragma once
// The active-metal library as a subset of the material document (subset id
// 507). The metal table itself (its records and editors) belongs to the
// chemisorption sample; until it exists this subset keeps the library's
// metal names: version byte 1, a 16-bit count, then one string record per
// metal.

#include <vector>

#include "foundation/CCoordSubset.h"

class MetalSubset : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 507;
    explicit MetalSubset(CCoordSubset* parent);

    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // The table's editor window; counted here until the editor exists.
    plat::Window* OpenWindow() override;

    const std::vector<CStr>& Metals() const { return m_metals; }
    int OpenWindowCalls() const { return m_openCalls; }

private:
    std::vector<CStr> m_metals;
    int m_openCalls = 0;
};
