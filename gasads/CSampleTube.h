#pragma once
// The sample tube of a gas-adsorption sample, as far as the collected data
// and the sample information read it: the blank tube's free spaces and the
// tube's non-ideality factor. A least stand-in: the tube subset with its
// record, editors and report rows replaces it.

#include <istream>
#include <ostream>

#include "foundation/BinaryIO.h"
#include "gasads/GasAdsQuantities.h"

class CSampleTubeData {
public:
    // The stand-in's record: version byte 1, the two free spaces and the
    // factor (f64 each).
    uint32_t GetStreamSize() const { return 25; }
    bool Read(std::istream& in)
    {
        const uint8_t version = NBinary::Get<uint8_t>(in);
        const double ambient = NBinary::GetDouble(in);
        const double analysis = NBinary::GetDouble(in);
        const double factor = NBinary::GetDouble(in);
        if (!in || version != 1)
            return false;
        ambientFreeSpace = DFreespaceVolume(ambient);
        analysisFreeSpace = DFreespaceVolume(analysis);
        nonIdealityFactor = DNonIdeality(factor);
        return true;
    }
    bool Write(std::ostream& out) const
    {
        NBinary::Put<uint8_t>(out, 1);
        NBinary::PutDouble(out, ambientFreeSpace.GetValue());
        NBinary::PutDouble(out, analysisFreeSpace.GetValue());
        NBinary::PutDouble(out, nonIdealityFactor.GetValue());
        return bool(out);
    }
    void SetDefaults() { *this = CSampleTubeData(); }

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
