#pragma once
// The collected data of a chemisorption sample (subset 504): the first and
// the repeat isotherm, the free space, the analysis temperature, the
// experiment log and the leak-test results, and the gas with its
// compressibility data. The analysis run fills it; the sample reads and
// writes it; the reduction turns dosed amounts into amounts adsorbed.
//
// Record, version 9, after the version byte: the collected-data head, the
// free space, analysis temperature f64, leak-test results, experiment log,
// first and repeat isotherm, gas record, gas-property file name (string
// record), compressibility record. Versions 1 to 8 are read.

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "chemisorption/documents/CChemStatCollFreespace.h"
#include "chemisorption/conditions/CChemStatPressureTable.h"
#include "chemisorption/documents/CExperimentLog.h"
#include "numeric/CCompressibilityDataContainer.h"
#include "numeric/CPoAndT.h"
#include "samples/CollectedDataBase.h"
#include "adsorptives/GasDescription.h"

class CAnalysisConditions;
class CChemStatSampleInfo;
class CChemStatReportOptions;
class CGasCompressibilityTable;
class CReportColumnTable;
class CReportTypeData;
class CReportModel;
class CReportDataItemBase;
class CAD;

class CollectedData;

// Told after each change of the collected data (once per update bracket).
class CollectedDataListener {
public:
    virtual ~CollectedDataListener() = default;
    virtual void CollectedDataChanged(CollectedData& data) = 0;
};

// The switches of the report section (none given: all on).
struct SCollectedReportOptions {
    bool passThrough = true;
    bool identification = true;
    bool quantityAdsorbed = true;
    bool quantityDosed = true;
};

class CollectedData : public CollectedDataBase {
public:
    static constexpr uint16_t SubsetId = 504;
    static constexpr uint8_t Version = 9;
    static constexpr int32_t FreeSpaceRequest = 8;
    // Temperatures are kept for this many points of each isotherm.
    static constexpr int TemperaturePoints = CChemStatPressureTable::PointCount;

    CollectedData(CCoordSubset* parent, CAnalysisConditions* conditions);
    // A stand-alone copy of the collected data of a file.
    CollectedData(Hub* hub, const CFileSpec& file, int mode);
    ~CollectedData() override;

    // CCoordSubset
    uint16_t GetSubsetId() const override { return SubsetId; }
    int HandleRequest(const HubKey& key, CBaseRequest* request) override;
    void OnNotify(const HubKey& key, intptr_t argument) override;
    int WriteMergedToFile(CSubsetFile* file) override;
    bool IsEditable() const override { return false; }

    // Data face
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return Version; }

    // Links
    void SetSampleInformation(CChemStatSampleInfo* info) { m_info = info; }
    CChemStatSampleInfo* GetSampleInformation() const { return m_info; }
    CAnalysisConditions* GetConditions() const { return m_conditions; }
    void InitialiseFromConditions(double correctionBase, double correctionAmount, double correctionLimit,
                                  const CCompressibilityDataContainer& compressibility);

    // Data of a run. A point beyond the temperature arrays is kept without
    // its temperatures: the answer is then false (and the log says so once).
    bool AddFirstIsothermPoint(double pressure, double quantityDosed, int16_t elapsedTime, double firstTemperature,
                               double secondTemperature);
    bool AddRepeatIsothermPoint(double pressure, double quantityDosed, int16_t elapsedTime, double firstTemperature,
                                double secondTemperature);
    void AddExperimentEvent(const CExperimentEvent& event);
    void AddLeakTestResult(int16_t elapsedTime, double rate1, double rate2, int16_t result);
    int16_t SetMeasuredFreeSpace(double value, int16_t code);
    void SetAnalysisTemperature(double value) { m_analysisTemperature = value; }
    double GetAnalysisTemperature() const { return m_analysisTemperature; }
    CChemStatCollFreespace& GetCollectedFreeSpace() { return m_freeSpace; }
    const CChemStatCollFreespace& GetCollectedFreeSpace() const { return m_freeSpace; }

    // Listeners
    void AddListener(CollectedDataListener* listener);
    void RemoveListener(CollectedDataListener* listener);
    void BeginUpdate() { ++m_updateDepth; }
    void EndUpdate();

    // Reduction
    bool RecalculateTable(CChemStatPressureTable& table, bool useCorrection, double tubeDiameter);
    int16_t RecalculateIsotherms();
    int16_t RecalculateIsothermsWithCorrection(CChemStatPressureTable& first, CChemStatPressureTable& repeat,
                                               bool useCorrection);
    int16_t RecalculateTables(CChemStatPressureTable& first, CChemStatPressureTable& repeat, bool useCorrection,
                              double tubeDiameter);
    void ConvertLegacyReportSelections(CChemStatReportOptions& reportOptions);

    // Reports
    CReportDataItemBase* AddToReport(CReportTypeData* report, CReportModel& model,
                                     const SCollectedReportOptions* options, CReportDataItemBase* previous);
    int AddToReport(void* item, void* model, void* exportOptions, int row) override;
    CReportDataItemBase* AddLogTables(CReportTypeData* report, CReportModel& model, CReportDataItemBase* previous);
    void FillLogReportTable(CReportColumnTable& table) const;
    static void SetUpLogReportColumns(CReportColumnTable& table);
    // Sets the CAD's file name and environment and loads both isotherms
    // into it: 0, 2 (smoothing failed) or 3 (quantities not computed).
    int FillCAD(CAD& cad);
    // The quantities of both tables: 0, or 3 when either fails.
    int ComputeQuantities(CChemStatPressureTable& first, CChemStatPressureTable& repeat, bool thermalTranspiration,
                          double fillerRodDiameter)
    {
        return RecalculateTables(first, repeat, thermalTranspiration, fillerRodDiameter);
    }
    static CStr DescribeReportRecordError(int code);
    void ExportXml(pugi::xml_node root) const;

    // Gas data
    CGasCompressibilityTable* GetCompressibilityTable();
    double GetNonIdealityValue() const;
    int LoadCompressibilityFromFile(const CFileSpec& file);
    int SaveCompressibilityToFile(const CFileSpec& file);
    GasDescription& GetGasDescription() { return m_gas; }
    const CStr& GetGasPropertyFileName() const { return m_gasPropertyFile; }
    CCompressibilityDataContainer& GetCompressibilityData() { return m_compressibility; }

    // Tables
    CChemStatPressureTable& GetFirstIsotherm() { return m_first; }
    CChemStatPressureTable& GetRepeatIsotherm() { return m_repeat; }
    const CChemStatPressureTable& GetFirstIsotherm() const { return m_first; }
    const CChemStatPressureTable& GetRepeatIsotherm() const { return m_repeat; }
    uint16_t GetFirstCount() const { return m_first.GetCount(); }
    uint16_t GetRepeatCount() const { return m_repeat.GetCount(); }
    uint16_t GetEventCount() const { return m_events.GetCount(); }
    uint16_t GetLeakTestCount() const { return m_leaks.GetCount(); }
    CExperimentLog& GetExperimentLog() { return m_events; }
    CLeakTestResults& GetLeakTestResults() { return m_leaks; }
    const CExperimentLog& GetExperimentLog() const { return m_events; }
    const CLeakTestResults& GetLeakTestResults() const { return m_leaks; }

    // Import of isotherm points from text: a header line naming the pressure
    // and the quantity unit, then a point a line; a second header starts the
    // repeat isotherm. Both isotherms are replaced only when the text parses.
    // Always 1 (the caller refreshes); an error is shown to the user.
    int ImportIsotherms(bool fromClipboard);
    // 0, or 1 (10000 points or more), 2 (no clipboard text), 3 (no header, or
    // repeat units differ), 4 (no point), 5 and 6 (a section unreadable).
    int16_t ParseIsothermText(std::istream& in);
    static CStr DescribeImportError(int code);
    // Finds the first header line (and a second with the same units); the
    // unit codes follow the last line that named a unit. The stream is left
    // at the first start when found.
    static bool FindIsothermHeaders(std::istream& in, int16_t& pressureUnit, int16_t& quantityUnit,
                                    std::streamoff& firstStart, std::streamoff& firstEnd,
                                    std::streamoff& secondStart);
    // Where the import's file and clipboard text come from (empty: the
    // program's file dialog and the clipboard).
    using ImportFileChooser = std::function<bool(CFileSpec& chosen)>;
    using ImportTextSource = std::function<bool(std::string& text)>;
    static void SetImportFileChooser(ImportFileChooser chooser);
    static void SetImportClipboardSource(ImportTextSource source);

    // Brings in what another holder of the file wrote.
    void MergeFromFile(CSubsetFile* file);

private:
    void Construct();
    bool IsOptionSet(int32_t key) const;
    bool AddPoint(CChemStatPressureTable& table, double pressure, double dosed, int16_t time, double t1, double t2);
    void Changed();
    void ApplyReadFixUps(uint8_t version);
    bool ReadOldGasPropertyData(std::istream& in);
    uint16_t GetSampleStatus() const;

    std::vector<CollectedDataListener*> m_listeners;
    int16_t m_updateDepth = 0;
    CLeakTestResults m_leaks;
    CExperimentLog m_events;
    CChemStatPressureTable m_first;
    CChemStatPressureTable m_repeat;
    CAnalysisConditions* m_conditions = nullptr;
    double m_analysisTemperature = 0;
    CChemStatCollFreespace m_freeSpace;
    CChemStatSampleInfo* m_info = nullptr;
    GasDescription m_gas;
    CCompressibilityDataContainer m_compressibility;
    CStr m_gasPropertyFile;
    bool m_reportedFullArrays = false;
};
