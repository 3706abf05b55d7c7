#pragma once
// The calibration data as older program versions kept them: subset 1070
// (the calibration block in one of three layouts, the reference volume and
// six calibration dates) and subset 1079 (four further block words). Both
// only read; the calibration data fall back on them when a file holds no
// subset of their own.

#include <cstdint>

#include "files/CCoordSubset.h"
#include "foundation/CTimeStamp.h"
#include "operation/SCalBlock.h"

// The calibration subsets let each other onto the unit's calibration file
// while they hold it.
inline int ShareCalibrationFile(CCoordSubset& subset, const HubKey& key, CBaseRequest* request)
{
    if (request && request->m_code == CBaseRequest::CodeRegister)
        return 1;
    return subset.CCoordSubset::HandleRequest(key, request);
}

// The read of the calibration subsets, whose oldest streams carry the
// version byte 0: the version byte, then the body of any version from 0 up
// to the subset's own (or one it accepts); the defaults when that fails.
template <class Subset>
bool ReadFromVersion0(Subset& subset, std::istream& in)
{
    char byte = 0;
    in.read(&byte, 1);
    subset.SetStoredVersion(static_cast<uint8_t>(byte));
    const uint8_t v = static_cast<uint8_t>(byte);
    if (in && (subset.GetVersion() >= v || subset.AcceptsVersion(v)) && subset.ReadBody(in))
        return true;
    subset.SetDefaults();
    return false;
}

class CCalDataSS1 : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 1070;

    // Root subset on the calibration file; fills block, dates (six) and
    // reference volume with the defaults.
    CCalDataSS1(Hub* hub, const CFileSpec& calibrationFile, bool has100mTorrTransducer, SCalBlock& block,
                CTimeStamp* dates, double& referenceVolume);

    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    uint8_t GetVersion() const override { return 2; }
    bool AcceptsVersion(uint8_t stored) const override { return stored == 3; }
    uint32_t GetStreamSize() const override { return 227; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream&) const override { return false; }
    bool Read(std::istream& in) override { return ReadFromVersion0(*this, in); }
    void SetStoredVersion(uint8_t v) { m_version = v; }
    int HandleRequest(const HubKey& key, CBaseRequest* request) override { return ShareCalibrationFile(*this, key, request); }

private:
    uint8_t m_has100mTorr;
    SCalBlock& m_block;
    CTimeStamp* m_dates;
    double& m_referenceVolume;
};

class CCalDataSS2 : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 1079;

    CCalDataSS2(Hub* hub, const CFileSpec& calibrationFile, SCalBlock& block);

    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    uint8_t GetVersion() const override { return 2; }
    uint32_t GetStreamSize() const override { return 33; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream&) const override { return false; }
    bool Read(std::istream& in) override { return ReadFromVersion0(*this, in); }
    void SetStoredVersion(uint8_t v) { m_version = v; }
    int HandleRequest(const HubKey& key, CBaseRequest* request) override { return ShareCalibrationFile(*this, key, request); }

private:
    SCalBlock& m_block;
};

// Reads both older subsets of fileToRead (the calibration file when the
// two are the same) and copies what they hold: block words 0 to 119, the
// revision, words 144 to 159, the reference volume and dates 0 to 5 (the
// defaults of a subset the file lacks). False, with nothing copied, when
// either subset cannot be opened, or when another file is missing or holds
// neither subset.
bool ImportOlderCalibration(Hub* hub, const CFileSpec& calibrationFile, const CFileSpec& fileToRead,
                            bool has100mTorrTransducer, SCalBlock& block, double& referenceVolume,
                            CTimeStamp* dates);
