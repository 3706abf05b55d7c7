#pragma once
// The chemisorption sample document: the root of every static
// chemisorption sample file ("*.SMP", subset 501), method file ("*.MTH",
// subset 341) and of the program's default chemisorption settings. Its
// children, in the order they are made: sample information (500), degas
// conditions (725), analysis conditions (502), collected data (504), report
// options (503) and the sample log (705). The document decides their order
// of reading, writing, editing and reporting, what a method keeps, how a
// sample takes the settings of a method, and the XML export.

#include <memory>
#include <ostream>

#include "samples/CSampleBase.h"

class CChemStatSampleInfo;
class CAnalysisConditions;
class CollectedData;
class CChemStatReportOptions;
class CReportListBase;
class CFileManager;

class CChemStatSample : public CSampleBase {
public:
    static constexpr uint16_t SampleId = 501;
    static constexpr uint16_t MethodId = 341;

    CChemStatSample(Hub* hub, const CFileSpec& file, int mode);
    ~CChemStatSample() override;

    // Called by every creator right after construction.
    void FinishConstruction(bool asSample);
    void SyncDerivedData();

    // CCoordSubset
    uint16_t GetSubsetId() const override { return SampleId; }
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    uint16_t Edit(void* container) override;
    uint16_t OpenEditor(void* container) override;
    int GetReportItemCount() override;
    CStr GetReportItemName(int n) override;
    uint16_t OpenReportEditor(void* container, int n) override;

    // CSampleBase
    CSampleInformationBase* GetSampleInformation() override;
    const CSampleInformationBase* GetSampleInformation() const override;
    CollectedDataBase* GetCollectedData() override;
    const CollectedDataBase* GetCollectedData() const override;
    void GenerateReports(CReportModel& model) override;
    void WriteXml(void* stream) override;
    int CopySettingsFrom(const CFileSpec& methodSpec, int flag) override;
    bool EditReportOptions() override;
    int CountSelectedReports() override;
    void BuildScriptDictionary(void*) override {}
    int WriteCollectedData(CSubsetFile* file) override;
    std::unique_ptr<NewSampleIDControl> MakeNewSampleIdTemplate(CFileSpec& newSpec,
                                                                const CFileSpec& source) override;
    void ReportSettings(CReportTypeData* report, CReportModel& model, void* argument) override;
    bool FinishCutOffRun() override;
    // The same, giving the text it logged.
    bool FinishCutOffRun(CStr& logged);
    // Ends the run that left this sample under analysis as Stop ends one:
    // the points kept and the sample stopped, or without points back to no
    // data; the end in its log. Returns that log text. Not written here.
    CStr FinishAsStopped(const CTimeStamp& now);
    // A sample left by a cut-off run is finished before its window shows it.
    plat::Window* OpenWindow() override;

    // Data face
    void SetDefaults() override;
    int AddToReport(void* item, void* model, void* exportOptions, int row) override;

    // With flag 4 or 8: the collected data back to their defaults.
    void ResetCollectedData(int flags);
    // The XML export (UTF-8 with declaration, one tab a level).
    bool WriteXml(std::ostream& out);
    void AddExperimentEvent(int16_t task, int16_t kind, int16_t time, const CStr& gasSymbol,
                            double firstTemperature, double temperature, int16_t duration, double pressure);
    CReportDataItemBase* AddOptionsLog(CReportTypeData* report, CReportModel& model, CReportDataItemBase* after);

    CChemStatSampleInfo* GetInfo() const { return m_info.get(); }
    // The degas conditions (gas adsorption's, made through its link).
    CCoordSubset* GetDegasConditions() const { return m_degas.get(); }
    CAnalysisConditions* GetConditions() const { return m_conditions.get(); }
    CollectedData* GetData() const { return m_data.get(); }
    CChemStatReportOptions* GetReportOptions() const { return m_reportOptions.get(); }
    // The information editor's template of the kind.
    virtual int GetInfoEditorTemplate() const { return 13042; }

protected:
    bool IsOptionSet(int32_t key) const;
    // The sample's own reading after the template subset.
    uint16_t ReadSampleSubsets(CSubsetFile* file);
    int WriteSampleSubsets(CSubsetFile* file);
    virtual bool IsMethodDocument() const { return false; }
    virtual bool IsDefaultDocument() const { return false; }

private:
    std::unique_ptr<CChemStatSampleInfo> m_info;
    std::unique_ptr<CCoordSubset> m_degas;
    std::unique_ptr<CAnalysisConditions> m_conditions;
    std::unique_ptr<CollectedData> m_data;
    std::unique_ptr<CChemStatReportOptions> m_reportOptions;
};

class CChemStatMethod : public CChemStatSample {
public:
    CChemStatMethod(Hub* hub, const CFileSpec& file, int mode) : CChemStatSample(hub, file, mode) {}
    uint16_t GetSubsetId() const override { return MethodId; }
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    uint16_t OpenEditor(void* container) override;
    int GetInfoEditorTemplate() const override { return 13046; }

protected:
    bool IsMethodDocument() const override { return true; }
};

// The report list of file type 501 (empty before the file subsystem is up).
const CReportListBase& ChemStatReportList();

// Creators of the subset factory and of the application.
CCoordSubset* NewChemStatSample(const CFileSpec& file, int mode);
CCoordSubset* NewChemStatMethod(const CFileSpec& file, int mode);
CChemStatMethod* NewChemStatMethodForFile(const CFileSpec& file, int mode, bool read);
// Registers the creators of 501, 341, 725, 502, 320 and 503.
void RegisterChemisorptionSubsets();
