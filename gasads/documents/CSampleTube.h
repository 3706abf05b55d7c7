#pragma once
// The sample tube of a gas-adsorption sample or method (subset 1021, record
// "SampTube"; also the root of a tube file "*.STB"): the kind of tube, its
// stem size and seal, the tube volume, the blank tube's free spaces with the
// non-ideality factor, and the system volumes by stem size, from which the
// cold- and warm-zone volumes follow.
//
// Records (little-endian):
//   subset            version byte 1, the tube data record
//   CSampleTubeData   version 5: name (string record), stemSize u16,
//                     tubeVolume f64, extraOption u16, omitAuxVolumes u16,
//                     hasSystemData u16, system data record, tubeType u16,
//                     warmFreeSpace, coldFreeSpace, nonIdealityFactor (f64),
//                     sealType u16 (150 bytes plus the name's record).
//                     Versions 1 to 4 hold the name as 51 narrow bytes;
//                     version 1 ends after the system data, version 3 holds a
//                     port volume (f64) before the non-ideality factor.
//   system data       version 2: commonWarmVolume, then per stem size the
//                     warm, cold, auxiliary warm and auxiliary cold volume
//                     (f64, 105 bytes); version 1 has no cold volumes.

#include <cstdint>
#include <functional>

#include "adsorptives/CLinkSubsetOptions.h"
#include "files/CCoordSubset.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "gasads/conditions/GasAdsQuantities.h"

class CReportDataItemBase;
class CReportModel;
class CReportTypeData;

enum ESampleTubeStemSize : uint16_t { StemSmall = 0, StemMedium = 1, StemLarge = 2 };
CStr StemSizeText(long long value);

class CSampleTubeSystemData : public CDataContainer {
public:
    static constexpr uint8_t CurrentVersion = 2;
    static constexpr int StemSizes = 3;

    CSampleTubeSystemData() { SetDefaults(); }
    CSampleTubeSystemData(const CSampleTubeSystemData& other) : CDataContainer() { CopyValues(other); }
    CSampleTubeSystemData& operator=(const CSampleTubeSystemData& other)
    {
        CopyValues(other);
        return *this;
    }

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 105; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    // The common volume row and the table of volumes by stem size.
    CReportDataItemBase* AddToReport(CReportTypeData* report, CReportModel& model,
                                     CReportDataItemBase* previous) const;

    DSampleTubeVolume commonWarmVolume;
    DSampleTubeVolume warmVolumes[StemSizes];
    DSampleTubeVolume coldVolumes[StemSizes];
    DSampleTubeVolume auxWarmVolumes[StemSizes];
    DSampleTubeVolume auxColdVolumes[StemSizes];

private:
    void CopyValues(const CSampleTubeSystemData& other);
};

class CSampleTubeData : public CDataContainer, public CLinkSubsetOptions {
public:
    enum ESampleTubeType : uint16_t { Tube7600 = 0, Tube7310 = 1, Tube7640 = 2 };
    enum ESealType : uint16_t { SealNone = 0, SealFrit = 1, SealStopper = 2 };

    static constexpr uint8_t CurrentVersion = 5;
    // The tube type every tube read as type 0 ends with.
    static constexpr uint16_t DefaultTubeType = Tube7640;
    static constexpr int NarrowNameBytes = 51;
    static constexpr int DefaultNameText = 6961;

    explicit CSampleTubeData(CCoordSubset* owner = nullptr);
    CSampleTubeData(const CSampleTubeData& other);
    // Every member, the system data included; the link and the version byte
    // stay.
    CSampleTubeData& operator=(const CSampleTubeData& other);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    // The volume of the cold zone (cold volume of the stem size and the tube
    // volume) and of the warm zone (warm volume of the stem size and the
    // common volume), each with its auxiliary volume unless left out.
    double GetColdZoneVolume() const;
    double GetWarmZoneVolume() const;
    DSampleTubeVolume GetTubeVolume() const { return tubeVolume; }
    DFreespaceVolume GetWarmFreeSpace() const { return warmFreeSpace; }
    DFreespaceVolume GetColdFreeSpace() const { return coldFreeSpace; }
    DNonIdeality GetNonIdeality() const { return nonIdealityFactor; }
    void SetTubeType(uint16_t value) { tubeType = value; }

    // The tube data's table (title 6961) and, in service mode with system
    // data, the system volumes.
    CReportDataItemBase* AddToReport(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous,
                                     const uint8_t* exportOptions = nullptr) const;

    static CStr TubeTypeText(long long value);
    static CStr SealTypeText(long long value);

    CStr name;
    uint16_t tubeType = DefaultTubeType;
    uint16_t extraOption = 0;
    uint16_t omitAuxVolumes = 0;
    uint16_t stemSize = StemMedium;
    DSampleTubeVolume tubeVolume;
    uint16_t hasSystemData = 0;
    CSampleTubeSystemData systemData;
    DFreespaceVolume warmFreeSpace;
    DFreespaceVolume coldFreeSpace;
    DNonIdeality nonIdealityFactor;
    uint16_t sealType = SealNone;

private:
    void CopyValues(const CSampleTubeData& other);
    uint16_t StemIndex() const { return stemSize < CSampleTubeSystemData::StemSizes ? stemSize : 0; }
};

class CSampleTube : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 1021;
    static constexpr uint8_t CurrentVersion = 1;
    static constexpr int32_t OptionCurrentModel = 7180;

    // A child of a sample or method document: read from the parent's file.
    explicit CSampleTube(CCoordSubset* parent);
    // The root of a tube file.
    CSampleTube(Hub* hub, const CFileSpec& file, int mode);

    uint16_t GetSubsetId() const override { return SubsetId; }
    int WriteToFile(CSubsetFile* file) override;
    CStr GetName() const override { return m_data.name; }
    void SetName(const CStr& text) override { m_data.name = text; }

    // The data part: the tube data's whole record after the subset's own
    // version byte.
    void SetDefaults() override { m_data.SetDefaults(); }
    uint32_t GetStreamSize() const override { return 1 + m_data.GetStreamSize(); }
    bool ReadBody(std::istream& in) override { return m_data.Read(in); }
    bool WriteBody(std::ostream& out) const override { return m_data.Write(out); }
    uint8_t GetVersion() const override { return CurrentVersion; }

    // The tube editor's template for the tube type: 5240, 5320, else 5322
    // with option 7180 and 5323 without.
    int GetEditorTemplate() const;
    // Opens the tube editor when its template exists (message 1771 when it
    // does not); answers whether it exists. The editors come with their own
    // code, which installs the opener.
    uint16_t Edit(void* container) override;
    using EditorOpener = std::function<void(CSampleTube&, int templateId, void* container)>;
    static void SetEditorOpener(EditorOpener opener);
    void* AddReportSection(void* report, void* model, void* previous) override;
    // The subset's parameter table (no title), chained after previous.
    CReportDataItemBase* AddToReport(CReportTypeData* report, CReportModel& model,
                                     CReportDataItemBase* previous) const;

    CSampleTubeData& GetData() { return m_data; }
    const CSampleTubeData& GetData() const { return m_data; }

private:
    friend void RegisterSampleTubeMeta();
    CSampleTubeData m_data;
};

// The subset factory's creator of id 1021: the tube of a tube file.
CCoordSubset* CreateSampleTubeFile(Hub* hub, const CFileSpec& file, int mode);
// The member descriptions of the tube, its data and its system data
// (repeated calls do nothing).
void RegisterSampleTubeMeta();

// Start-up: the creators of the tube files (1021) and of the gas-adsorption
// report-options files (304), and the member descriptions of the tube, the
// collected Po and free space and the report options.
void RegisterGasAdsSampleParts();
