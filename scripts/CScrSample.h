#pragma once
// CScrSample: the script sample, the document one run of an instrument
// script produces and keeps. Its children: the sample information, the
// script conditions (the script that runs), the report options and the
// script collected data, plus the sample log. Family 0 is the 7310
// family, family 1 the degas-accessory family; the family decides the
// subset ids and the file patterns.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "samples/CSampleBase.h"

namespace plat { class Window; }
class CReportModel;
class CReportTypeData;
class CReportDataItemBase;
class CReportHeaderData;
struct SScrReportEntry;
class CScrSampleInfo;
class CScrAnalysisCond;
class CScrReportOpt;
class CScrCollectedData;

class CScrSample : public CSampleBase {
public:
    // Script data blocks and step-list segments start at this id.
    static constexpr uint16_t SegmentThreshold = 3100;
    // Sequence numbers of new file names run from 0 below this.
    static constexpr uint16_t SequenceLimit = 60000;

    // Builds the document over the file; with report flag 1 it reports its
    // own open error, with 0 it leaves that to the caller.
    CScrSample(uint32_t family, Hub* hub, const CFileSpec& fileSpec, int openMode, uint16_t reportFlag);
    ~CScrSample() override;

    static uint16_t DocumentId(uint32_t family) { return family == 1 ? 1620 : 1050; }
    static uint16_t ConditionsId(uint32_t family) { return family == 1 ? 1621 : 1052; }
    static uint16_t ReportOptionsId(uint32_t family) { return family == 1 ? 1622 : 1053; }
    static CStr SamplePattern(uint32_t family);
    static CStr ConditionsPattern(uint32_t family);
    static CStr ReportOptionsPattern(uint32_t family);

    // CCoordSubset
    uint16_t GetSubsetId() const override { return DocumentId(m_family); }
    int ReportOpenError() override;
    bool WriteTo(const CFileSpec& fileSpec) override;
    uint16_t ReadFromFile(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;

    // CSampleBase
    CSampleInformationBase* GetSampleInformation() override;
    const CSampleInformationBase* GetSampleInformation() const override;
    CollectedDataBase* GetCollectedData() override;
    const CollectedDataBase* GetCollectedData() const override;
    int CopySettingsFrom(const CFileSpec& fspec, int flag) override;
    bool EditReportOptions() override;
    int CountSelectedReports() override;
    void BuildScriptDictionary(void*) override {}
    int WriteCollectedData(CSubsetFile* file) override;
    std::unique_ptr<NewSampleIDControl> MakeNewSampleIdTemplate(CFileSpec& newSpec,
                                                                const CFileSpec& methodSpec) override;
    void SetDefaults() override;

    // ---- Reports -------------------------------------------------------
    // The check summary, then each selected report that can be made from
    // the collected data, titled "name - n" with n its place in the list.
    void GenerateReports(CReportModel& model) override;
    // The header of a script report; the note line (the sample's comment)
    // only with the flag.
    void BuildReportHeader(CReportTypeData* report, bool withNote);
    // The log's line for a test its user stopped (where: the step and pass),
    // and the header's word for a stopped test.
    static CStr StopNote(const CStr& where);
    CStr StopText() const;
    // The summary of the limit checks of the selected reports, when any
    // of them tested something.
    void BuildCheckSummary(CReportModel& model);
    // The report of what the file holds: information, conditions, report
    // options, collected data (for a sample with data) and log.
    void AddFileReport(CReportModel& model);
    // The file report's header and rows into an existing report, after the
    // item given; gives the last item added.
    CReportDataItemBase* AddToReport(CReportTypeData* report, CReportModel& model, void* exportOptions,
                                     CReportDataItemBase* previous);
    // The same for the batch reports (item: the report, model: the report
    // model); answers the row given plus one when something was added.
    int AddToReport(void* item, void* model, void* exportOptions, int row) override;

    // The name of a new script sample file in the folder (the service
    // diagnostics folder when empty): short code, at most four characters
    // of the prefix, the sequence number n (five digits), ".SVT". Takes the
    // first free number from n on; past 59999 it wraps to 0 (text 2392)
    // and looks on. False (reported) when every number is taken; no file
    // is ever deleted.
    bool MakeNewFileName(CFileSpec& fileSpec, uint16_t& n, const CStr& prefix, const CStr& folder) const;
    // The same search with the existence test supplied by the caller.
    using FileExistsTest = std::function<bool(const CFileSpec&)>;
    bool MakeNewFileName(CFileSpec& fileSpec, uint16_t& n, const CStr& prefix, const CStr& folder,
                         const FileExistsTest& exists) const;

    uint32_t GetFamily() const { return m_family; }
    SStatusCode GetOwnOpenRefusal() const { return m_ownRefusal; }
    CScrSampleInfo* GetScriptInformation() const { return m_info.get(); }
    CScrAnalysisCond* GetConditions() const { return m_conditions.get(); }
    CScrReportOpt* GetReportOptions() const { return m_reportOptions.get(); }
    CScrCollectedData* GetScriptData() const { return m_data.get(); }

    // The type names a family's samples may carry in file attribute 0.
    static void RegisterFamilyTypeName(uint32_t family, const CStr& text);
    static const std::vector<CStr>& GetFamilyTypeNames(uint32_t family);

private:
    void CreateChildren();
    // The file report's header (the sample cell labelled as given) and the
    // rows of the parts after it.
    CReportDataItemBase* AddFileReportParts(CReportTypeData* report, CReportModel& model, const CStr& sampleLabel,
                                            CReportDataItemBase* previous);
    // The entries of the report list as the report planning sees them.
    std::vector<SScrReportEntry> GetReportEntries() const;

    uint32_t m_family;
    std::unique_ptr<CScrSampleInfo> m_info;
    std::unique_ptr<CScrAnalysisCond> m_conditions;
    std::unique_ptr<CScrReportOpt> m_reportOptions;
    std::unique_ptr<CScrCollectedData> m_data;
    SStatusCode m_ownRefusal{5, 0};

    // --- the editors (CScrSimpleSampleEditor.cpp) ---
public:
    // The simple editor in the editor container; 0 when its template cannot be made.
    uint16_t OpenEditor(void* container) override;
    // The full editor: the information's, the conditions' and the report
    // options' pages; 1 when all three were made.
    uint16_t Edit(void* container) override;
};

// The creators of script samples for subset ids 1050 and 1620 (report
// flag 1, the file subsystem's hub); null when none could be made.
CCoordSubset* CreateScriptSample0(const CFileSpec& fileSpec, int openMode);
CCoordSubset* CreateScriptSample1(const CFileSpec& fileSpec, int openMode);
// Registers the family's creator with the subset-creator registry
// (families 0 and 1; others register nothing).
void RegisterScriptSampleKinds(uint32_t family);

// Lets the user pick script sample files of the family (title text 2080,
// several files, each must exist, on the service folder) and opens an
// editor window for each that opens; family-1 samples are marked with
// their type name in file attribute 0. Answers the windows opened (each
// owns its document).
std::vector<plat::Window*> OpenScriptSamples(uint32_t family);
// What opens the editor window of an opened sample (its OpenWindow unless
// replaced; tests replace it). A null window leaves the sample to the caller.
using ScriptSampleWindowOpener = std::function<plat::Window*(CScrSample& sample)>;
void SetScriptSampleWindowOpener(ScriptSampleWindowOpener opener);
