#pragma once
// The gas-adsorption sample document as the heat-of-adsorption report reads
// it: a root subset (300) on the sample file whose collected data (subset
// 303) is read with it. The full document, with its sample information,
// tube, conditions and report options, takes this class's place.

#include <memory>

#include "foundation/CCoordSubset.h"

class CGasAdsCollectedData;

class CGasAdsSample : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 300;

    CGasAdsSample(Hub* hub, const CFileSpec& file, int mode);
    ~CGasAdsSample() override;

    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }

    CGasAdsCollectedData* GetCollectedData() const { return m_data.get(); }

private:
    std::unique_ptr<CGasAdsCollectedData> m_data;
};

// Opens a gas-adsorption sample through the program's file manager (none:
// a sample that is not open). The caller deletes it.
std::unique_ptr<CGasAdsSample> CreateGasAdsSample(const CFileSpec& file, int mode);
