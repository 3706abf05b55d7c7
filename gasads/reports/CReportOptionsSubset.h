#pragma once
// The report options of gas-adsorption samples and methods (subset 304,
// record "ROpts"; also the root of its own "*.RPO" file): the common report
// options with the inside diameter of the sample tube and the thermal
// transpiration switch, which the collected data use when they reduce the
// data, and the imported pore-size distributions.
//
// Record, version 4: the common body, then (when that was read) f64
// insideDiameterOfTube and i16 useThermTransCorrection, then the imported
// distributions record. Versions 2 and 3 end before the distributions;
// version 1 is the older layout: u16 count and 30 u16 ids, description (41
// narrow bytes), header text (51 narrow bytes), the diameter and the
// switch, two u16, the overlay list record and an obsolete overlay block.

#include <cstdint>

#include <pugixml.hpp>

#include "numeric/CImportedPoreDataSet.h"
#include "samples/CReportOptionsBase.h"

class CAdsorptiveDataSubset;
class CLegacyRecordView;
class HIshFileData;

class CReportOptionsSubset : public CReportOptionsBase {
public:
    static constexpr uint16_t SubsetId = 304;
    static constexpr uint8_t CurrentVersion = 4;
    static constexpr uint16_t SampleFileType = 300;
    static constexpr double DefaultInsideDiameter = 9.53;
    // A version-1 record holds room for this many report ids.
    static constexpr uint16_t LegacyIds = 30;

    // A child of a sample or method; its report list is made from the given
    // one (the report list of the sample file type when none is given).
    explicit CReportOptionsSubset(const CReportListBase* reports = nullptr, CCoordSubset* parent = nullptr);
    // The root of a report-options file.
    CReportOptionsSubset(Hub* hub, const CFileSpec& file, int mode, const CReportListBase* reports = nullptr);
    ~CReportOptionsSubset() override;

    uint16_t GetSubsetId() const override { return SubsetId; }
    int WriteToFile(CSubsetFile* file) override;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }

    double GetInsideDiameterOfTube() const { return insideDiameterOfTube; }
    // Takes a diameter of 1 to 12 and answers 1; keeps the old one else.
    int SetInsideDiameterOfTube(double diameter);
    int16_t GetUseThermTransCorrection() const { return useThermTransCorrection; }
    void SetUseThermTransCorrection(int16_t flag) { useThermTransCorrection = flag; }
    bool IsSmoothingOn() const { return IsReductionFlagSet(); }
    CImportedPoreDataSetList& GetImportedPoreDistributions() { return importedPoreDistributions; }

    // Called when the sample goes under analysis; the report types that keep
    // per-adsorptive settings are not part of this program.
    void RefreshFromAdsorptive(const CAdsorptiveDataSubset& adsorptive);
    void WriteXml(pugi::xml_document& document, int context) const;

    void ImportMgd(const CLegacyRecordView& record);
    void ImportSm(const CLegacyRecordView& record, const CStr& title);
    void ImportSiSk(const CLegacyRecordView& record, const CStr& title);
    void ImportHiHe(const HIshFileData& data);

    static void RegisterMeta();

protected:
    double insideDiameterOfTube = DefaultInsideDiameter;
    int16_t useThermTransCorrection = 0;
    CImportedPoreDataSetList importedPoreDistributions;

private:
    void Construct(const CReportListBase* reports);
    bool ReadLegacy(std::istream& in);
    void SetRootAttributes(CSubsetFile* file) const;
};
