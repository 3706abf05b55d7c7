#pragma once
// The sample tube of a gas-adsorption sample, as far as the collected data
// and the sample information read it: the blank tube's free spaces and the
// tube's non-ideality factor. A least stand-in: the tube subset with its
// record, editors and report rows replaces it.

#include "gasads/GasAdsQuantities.h"

class CSampleTubeData {
public:
    DFreespaceVolume ambientFreeSpace{0.0};
    DFreespaceVolume analysisFreeSpace{0.0};
    DNonIdeality nonIdealityFactor;
};

class CSampleTube {
public:
    virtual ~CSampleTube() = default;
    CSampleTubeData& GetData() { return m_data; }
    const CSampleTubeData& GetData() const { return m_data; }

private:
    CSampleTubeData m_data;
};
