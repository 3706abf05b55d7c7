#pragma once
// What a gas-adsorption analysis collected (subset 303): the run's header,
// the collected pressure table, the collected Po and temperature, the
// collected free space, the free-space factor and non-ideality correction
// in force, the adsorptive's property file name, the spectra of a
// mass-spectrometer channel list and the adsorptive's compressibility data.
// It is also the hub of the sample's data reduction: the derived values of
// every point (relative and corrected pressure, quantity adsorbed, gas
// composition) are computed here and written back into the points.
//
// Record, version 13: the collected-data header, the pressure table, Po
// and T, free space, free-space factor f64, non-ideality correction f64,
// property file name (string record), spectra (u32 rows, u32 columns,
// values row by row), spectra masses (u32 count, values), compressibility
// record. Versions 0 to 12 are read (0 to 2 in the first layout).

#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "gasads/documents/CGasCollFreespace.h"
#include "gasads/documents/CGasCollPoAndT.h"
#include "gasads/documents/CGasCollPressTable.h"
#include "numeric/CCompressibilityDataContainer.h"
#include "numeric/DoubleMatrix.h"
#include "samples/CollectedDataBase.h"

class CAdsorptiveDataSubset;
class CFendrelPraxolCompressibility;
class CGasAdsReportOpt;
class CGasAdsSmpInfo;
class CGasCompressibilityBase;
class CIniFile;
class CReportDataItemBase;
class CReportModel;
class CReportTypeData;
class CSampleTube;
class GAD;
class CLegacyRecordView;
class HIshFileData;

// A record's date and time texts (at most 9 and 8 characters: "mm/dd/yy" or
// "dd/mm/yy", or "Mon dd yy"; "hh:mm:ss") as local time without daylight
// saving; a two-digit year below 80 is of the 2000s; 0 for a time before
// 1970.
int64_t ParseLegacyDateTime(const std::string& date, const std::string& time, bool dayFirst);

// The free-space factor and non-ideality correction of the profile, read
// once per run ("Testing": "DisableFSFactor", "OverrideFSFactor";
// "Private": "FSFactor", "NonidealityCorrection").
namespace NGasAdsProfile {
double ProfileFreeSpaceFactor();
double ProfileNonidealityCorrection();
// The stored value, or the profile's when "OverrideFSFactor" is on.
double EffectiveFreeSpaceFactor(double stored);
double EffectiveNonidealityCorrection(double stored);
// Reads the keys again from the given profile (null: the program's) on
// their next use.
void ReloadFrom(const CIniFile* profile);
} // namespace NGasAdsProfile

// The switches of the collected data's report block.
struct SCollectedReportSwitches {
    bool header = true;
    bool analysis = true;
    bool title = true;
};

class CGasAdsCollectedData : public CollectedDataBase {
public:
    static constexpr uint16_t SubsetId = 303;
    static constexpr uint8_t CurrentVersion = 13;
    static constexpr uint16_t SampleFileType = 300;
    static constexpr uint16_t LegacyCompressibilityId = 1600;
    static constexpr int32_t OptionSimpleQuantities = 1031;
    static constexpr int32_t OptionFullFpi = 7179;
    static constexpr int32_t OptionCurrentModelLabels = 7180;
    static constexpr int32_t OptionNonIdealQuantities = 7181;
    static constexpr int32_t OptionPortVolume = 7182;
    static constexpr double DefaultFreeSpaceFactor = 0.0075;
    static constexpr double FirstLayoutFreeSpaceFactor = 0.003;
    // Components a point can hold (values 5 to 9).
    static constexpr int MaxComponents = 5;
    static constexpr double ThermalTranspirationThreshold = 0.99;
    // Result codes of Recompute.
    enum : int { RecomputeDone = 0, NegativeTemperature = 1, SmoothingFailed = 2, RelativePressureFailed = 3 };

    // A child of the sample; the points refer to the report list of the
    // sample file type (or the one given).
    explicit CGasAdsCollectedData(CCoordSubset* parent, const CReportListBase* reportList = nullptr);
    CGasAdsCollectedData(Hub* hub, const CFileSpec& fileSpec, int mode);
    ~CGasAdsCollectedData() override;

    // Subset face
    uint16_t GetSubsetId() const override { return SubsetId; }
    void OnNotify(const HubKey& key, intptr_t argument) override;
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    int WriteMergedToFile(CSubsetFile* file) override;

    // Data face
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return CurrentVersion; }
    bool IsEditable() const override { return false; }

    // Wiring by the sample document.
    void AttachSampleInformation(CGasAdsSmpInfo* info) { m_info = info; }
    void AttachTube(CSampleTube* tube);
    void AttachAdsorptive(CAdsorptiveDataSubset* adsorptive);
    void AttachReportOptions(CGasAdsReportOpt* options) { m_reportOptions = options; }
    CGasCollPressTable& AttachAnalysisSettings(const PoAndTDC& poAndT, uint16_t freeSpaceType, double ambient,
                                               double analysis, double portVolume);
    void SetFpiAndCompressibility(const CStr& name, const CCompressibilityDataContainer& data);
    void MakeFluidCompressibility(CAdsorptiveDataSubset& adsorptive);

    // Queries
    CGasCollPressTable& GetPressureTable() { return m_pressTable; }
    const CGasCollPressTable& GetPressureTable() const { return m_pressTable; }
    CGasCollPoAndT& GetPoAndTPart() { return m_poAndT; }
    CGasCollFreespace& GetFreeSpacePart() { return m_freeSpace; }
    const CGasCollFreespace& GetFreeSpacePart() const { return m_freeSpace; }
    const CStr& GetFpiFileName() const { return m_fpiFileName; }
    uint16_t GetPointCount() const { return m_pressTable.GetPointCount(); }
    uint16_t GetAdsorptionPointCount() const { return m_pressTable.GetAdsorptionPoints(); }
    bool HasNoData() const { return !(GetAdsorptionPointCount() != 0 && GetPointCount() >= 1); }
    bool IsCurrentModel() const;
    bool UsesCurrentModelLabels() const;
    CGasCompressibilityBase* GetCompressibilitySource();
    CGasCompressibilityTable& GetCompressibilityTable() { return m_compressibility->record; }
    CCompressibilityDataContainer& GetCompressibilityData() { return *m_compressibility; }
    double GetNonidealityFactor() const;
    double GetPoValue() const;
    double GetTemperature() const;
    std::shared_ptr<CFreeSpace> MakeFreeSpace() const;
    void GetFreeSpaceValues(int n, double& ambient, double& analysis) const;
    double GetStoredFreeSpaceFactor() const { return m_freeSpaceFactor; }
    double GetStoredNonidealityCorrection() const { return m_nonidealityCorrection; }
    void SetStoredFactors(double factor, double correction)
    {
        m_freeSpaceFactor = factor;
        m_nonidealityCorrection = correction;
    }
    DoubleArray& GetSpectraMasses() { return m_spectraX; }
    DoubleMatrix& GetSpectra() { return m_spectra; }
    CAdsorptiveDataSubset* GetAdsorptive() const { return m_adsorptive; }
    CCollPsatAdsorptiveData& GetCollectedAdsorptive() { return *m_collectedAdsorptive; }

    // Derived values of the points.
    int Recompute(bool thermalTranspiration);
    void RecomputeWithReportOptions();
    int ComputeRelativePressures(const DoubleArray& pressures, const std::vector<uint32_t>& times,
                                 const CPoAndT* source, uint16_t temperatureType, bool thermalTranspiration,
                                 double tubeDiameter, double hardSphereDiameter, DoubleArray& corrected,
                                 DoubleArray& relative, bool& success) const;
    void ComputeQuantities(const DoubleArray& pressures, const DoubleArray& dosed,
                           const std::vector<uint32_t>& times, const CPoAndT* source, DoubleArray& adsorbed);
    int SmoothCorrectedPressures(DoubleArray& corrected, const DoubleArray& adsorbed) const;
    void DecomposeSpectra();
    CStr CheckSpectra() const;
    void RebuildDosedQuantities(CPressureTable& table, double mass);
    void FixUpBeforeVersion5();
    void FixUpBeforeVersion7();

    // Imports of earlier instruments' records (the imported file's name and
    // the record): the header of the run, the parts of the same record kind
    // and the points.
    // Every imported point's pressures, dose and amount, and the Po and
    // temperature, are numbers (a damaged record gives NaN or infinities).
    bool HasOnlyFinitePoints() const;
    void ImportMgdRecord(const CStr& fileName, const CLegacyRecordView& record);
    void ImportHishRecord(const CStr& fileName, const HIshFileData& data);
    void ImportSiRecord(const CStr& fileName, const CLegacyRecordView& record);
    void ImportSiEnteredRecord(const CStr& fileName, const CLegacyRecordView& record);
    void ImportSkRecord(const CStr& fileName, const CLegacyRecordView& record);
    void ImportSmRecord(const CStr& fileName, const CLegacyRecordView& record);
    void ImportSmEnteredRecord(const CStr& fileName, const CLegacyRecordView& record);

    // The isotherm record of the reports.
    int FillIsotherm(GAD& record);

    // Reports and exports.
    CReportDataItemBase* AddToReport(CReportTypeData* report, CReportModel& model,
                                     const SCollectedReportSwitches& switches, CReportDataItemBase* previous);
    CReportDataItemBase* AddFreeSpaceReport(CReportTypeData* report, CReportModel& model, bool titleShown,
                                            CReportDataItemBase* previous) const;
    void WriteXml(pugi::xml_node node) const;
    CStr GetPressureCaption(int kind) const;

    static void RegisterMeta();

private:
    void Construct(const CReportListBase* reportList);
    void SetImportedHeader(const CStr& model, const CStr& serial, uint16_t port, uint8_t typeCode, uint16_t unit);
    void SetImportedTimes(const CLegacyRecordView& record, size_t startTime, size_t startDate, size_t endTime,
                          size_t endDate, bool dayFirst);
    bool OptionSet(int32_t key) const;
    bool ReadFirstLayout(std::istream& in, uint8_t version);
    void ReadTimesAndValues(DoubleArray& p, DoubleArray& q, std::vector<uint32_t>& t, int pValue) const;
    double SampleMass() const;
    double SampleDensity() const;

    CStr m_fpiFileName;
    CGasCollPressTable m_pressTable;
    std::unique_ptr<CCollPsatAdsorptiveData> m_collectedAdsorptive;
    CGasCollPoAndT m_poAndT;
    CGasCollFreespace m_freeSpace;
    CGasAdsSmpInfo* m_info = nullptr;
    CSampleTube* m_tube = nullptr;
    CAdsorptiveDataSubset* m_adsorptive = nullptr;
    CGasAdsReportOpt* m_reportOptions = nullptr;
    std::unique_ptr<CFendrelPraxolCompressibility> m_fluidCompressibility;
    double m_freeSpaceFactor = DefaultFreeSpaceFactor;
    double m_nonidealityCorrection = 0;
    DoubleArray m_spectraX;
    DoubleMatrix m_spectra;
    std::unique_ptr<CCompressibilityDataContainer> m_compressibility;
};
