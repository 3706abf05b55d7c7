#pragma once
// The gas-adsorption sample document: the root of a gas-adsorption sample
// file ("*.SMP", subset 300) and, as CGasAdsMethod, of a method file
// ("*.MTH", subset 338). Its members, in the order they are made, read and
// written: sample information (301), sample tube (1021), degas conditions
// (725), analysis conditions (302, which hold the adsorptive 320), report
// options (304) and the collected data (303), then the sample log (705).
// The document's own record is a version byte (1) and no body.
//
// A method carries the settings only: the collected data and log it
// writes are those of the default sample, and it writes its new-sample-ID
// template first.

#include <functional>
#include <memory>
#include <ostream>

#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/documents/CGasAdsSmpInfo.h"
#include "samples/CSampleBase.h"

class CAdsorptiveDataSubset;
class CDegasCond;
class CGasAdsAnalysisCond;
class CGasAdsReportOpt;
class CSampleTube;

class CGasAdsSample : public CSampleBase {
public:
    static constexpr uint16_t SampleId = 300;
    static constexpr uint16_t MethodId = 338;
    static constexpr uint16_t SubsetId = SampleId;
    // Forms of the simple sample and method pages, the default information
    // dialog of a method and the switch-14 report page.
    static constexpr int SampleForm = 5431;
    static constexpr int MethodForm = 5541;
    static constexpr int DefaultInformationForm = 5540;
    static constexpr int ReportPageForm = 5465;
    // Subset options.
    static constexpr int32_t OptionUpgrades = 1031;
    static constexpr int32_t OptionShowTube = 1036;
    static constexpr int32_t OptionKeepOptionCount = 1049;
    // The isotherm report type.
    static constexpr uint16_t IsothermReportId = 102;

    CGasAdsSample(Hub* hub, const CFileSpec& file, int mode);
    ~CGasAdsSample() override;
    CGasAdsSample(const CGasAdsSample&) = delete;
    CGasAdsSample& operator=(const CGasAdsSample&) = delete;

    // The post-creation step of both creators: attach (and read the own
    // record when read is set), the fix-ups by the producer of the file,
    // the offer of "N2" to the adsorptive and the collected data's property
    // data.
    void FinishCreation(bool read);

    // CCoordSubset
    uint16_t GetSubsetId() const override { return SampleId; }
    int HandleRequest(const HubKey& key, CBaseRequest* request) override;
    bool WriteTo(const CFileSpec& target) override;
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    uint16_t Edit(void* container) override;
    uint16_t OpenEditor(void* container) override;
    int GetReportItemCount() override;
    CStr GetReportItemName(int n) override;
    uint16_t OpenReportEditor(void* container, int n) override;
    bool MakeDerivedFile(const CFileSpec& target) override;
    void RegisterDerivedFileTypes() override;

    // CSampleBase
    CGasAdsSmpInfo* GetSampleInformation() override;
    const CGasAdsSmpInfo* GetSampleInformation() const override;
    CGasAdsCollectedData* GetCollectedData() override;
    const CGasAdsCollectedData* GetCollectedData() const override;
    bool IsAccessAllowed() const override;
    void SetStatus(uint16_t status) override;
    int ImportForeignFile(CStr& messages, const CFileSpec& file, int option) override;
    int CopySettingsFrom(const CFileSpec& file, int force) override;
    bool EditReportOptions() override;
    int CountSelectedReports() override;
    void ReportSettings(CReportTypeData* report, CReportModel& model, void* argument) override;
    void GenerateReports(CReportModel& model) override;
    void WriteXml(void* stream) override;
    void BuildScriptDictionary(void* dictionary) override;
    int WriteCollectedData(CSubsetFile* file) override;
    std::unique_ptr<NewSampleIDControl> MakeNewSampleIdTemplate(CFileSpec& newFile, const CFileSpec& source) override;

    // Data face
    void SetDefaults() override;
    int AddToReport(void* item, void* model, void* exportOptions, int row) override;

    // With flag bit 4 or 8: the collected data back to their defaults, with
    // bit 4 also the pressure table to one zero row.
    void ResetCollectedData(int flags);
    // Exports: the XML text to a stream, or to a file (written in place of
    // the old one; a failure is shown with the path and answers false);
    // the alpha-s reference lines (true also when there was nothing to
    // write, false when the file could not be written).
    bool WriteXml(std::ostream& out);
    bool ExportXml(const CFileSpec& target);
    bool WriteAlphaSFile(const CFileSpec& target);
    // The import of one foreign file; the messages collect what the user is
    // to be told.
    int ImportForeignFile(CStr& messages, const CFileSpec& file);

    // Members (null while the document is not open).
    CGasAdsSmpInfo* GetInfo() const { return m_info.get(); }
    CSampleTube* GetSampleTube() const { return m_tube.get(); }
    CDegasCond* GetDegasConditions() const { return m_degas.get(); }
    CGasAdsAnalysisCond* GetAnalysisConditions() const { return m_conditions.get(); }
    CAdsorptiveDataSubset* GetAdsorptive() const { return m_adsorptive; }
    CGasAdsReportOpt* GetReportOptions() const { return m_reportOptions.get(); }
    CGasAdsCollectedData* GetData() const { return m_data.get(); }
    // The collected pressure table's row count.
    uint16_t GetPointCount() const;
    // The producer of the file: attribute 0 or 8 equal to the text.
    bool HasProducer(const CStr& text) const { return MatchesTypeLabel(text); }

    // What the editors of the document are (their code installs them):
    // the simple form (5431 or 5541) on a container, and the modal
    // information editor (the template: the sample's, or 5540 for a method).
    using FormOpener = std::function<uint16_t(CGasAdsSample&, int formId, void* container)>;
    using InformationEditor = std::function<uint16_t(CGasAdsSample&, int formId, void* container)>;
    static void SetFormOpener(FormOpener opener);
    static void SetInformationEditor(InformationEditor editor);

    // The meta description of the document (repeated calls do nothing).
    static void RegisterMeta();

protected:
    virtual bool IsMethodDocument() const { return false; }
    // The sample's read and write after a method's template.
    uint16_t ReadSampleSubsets(CSubsetFile* file);
    int WriteSampleSubsets(CSubsetFile* file);
    bool IsOptionSet(int32_t key) const;

private:
    // The collected data's analysis inputs (construction step 5).
    void GiveAnalysisInputs();
    void LinkMembers();
    void RenameProducer(const CStr& producer);
    int ImportMgd(CStr& messages, const CFileSpec& file);
    // The import of the file's kind; the points are not yet checked.
    int ImportKnownKind(CStr& messages, const CFileSpec& file);
    int ImportHish(CStr& messages, const CFileSpec& file);
    int ImportLegacy(CStr& messages, const CFileSpec& file, char kind);
    void FinishImport();

    std::unique_ptr<CGasAdsSmpInfo> m_info;
    std::unique_ptr<CSampleTube> m_tube;
    std::unique_ptr<CDegasCond> m_degas;
    std::unique_ptr<CGasAdsAnalysisCond> m_conditions;
    CAdsorptiveDataSubset* m_adsorptive = nullptr; // held by the conditions
    std::unique_ptr<CGasAdsReportOpt> m_reportOptions;
    std::unique_ptr<CGasAdsCollectedData> m_data;
};

class CGasAdsMethod : public CGasAdsSample {
public:
    CGasAdsMethod(Hub* hub, const CFileSpec& file, int mode) : CGasAdsSample(hub, file, mode) {}
    uint16_t GetSubsetId() const override { return MethodId; }
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    uint16_t Edit(void* container) override;
    uint16_t OpenEditor(void* container) override;

protected:
    bool IsMethodDocument() const override { return true; }
};

// Opens a gas-adsorption sample on the program's file manager and reads
// it; a document whose file did not open is returned not open.
std::unique_ptr<CGasAdsSample> CreateGasAdsSample(const CFileSpec& file, int mode);
// The same for a method; with read set the whole method is read again
// from its file after creation.
std::unique_ptr<CGasAdsMethod> CreateGasAdsMethod(const CFileSpec& file, int mode, bool read);

// Start-up: the creators of 300 and 338, the documents' meta description,
// the report run's opener of overlay samples and the surface-area
// selector's reader of the active sample.
void RegisterGasAdsSampleDocuments();
void InstallGasAdsSurfaceAreaLoader();
