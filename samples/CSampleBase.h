#pragma once
// CSampleBase: the base of every sample document (chemisorption and
// gas-adsorption samples and methods, script samples). The document is the
// root subset of its sample file: it owns the file while open, holds the
// other subsets as children (sample information, collected data, report
// options, the sample log, the sample-ID template, the kind's own), keeps
// the sample status and the header attributes (1 "V01.00", 2 "Sample",
// 3 the status, 4 the name, 9 the method text), and answers the hub when
// other holders want the same file.
//
// A kind's constructor builds its subsets, calls CreateSampleLog and then
// OpenDocument (which registers the document and, for a file not yet on
// disk, sets the defaults).

#include <cstdint>
#include <list>
#include <memory>

#include "files/CSeqFileSegment.h"
#include "files/CCoordSubset.h"
#include "foundation/CTimeStamp.h"
#include "platform/os/RunLock.h"
#include "samples/NewSampleIDControl.h"

class CSampleInformationBase;
class CollectedDataBase;
class CSampleLog;
class CReportModel;
class CReportTypeData;
class CReportTextData;
class CReportDataItemBase;
class CReportDest;

class CSampleBase;

template <class T>
class CBaseEvtNotify;

// Save observers of sample documents: added to one process-wide list when
// built, removed when destroyed.
template <>
class CBaseEvtNotify<CSampleBase> {
public:
    CBaseEvtNotify();
    CBaseEvtNotify(const CBaseEvtNotify&) = delete;
    CBaseEvtNotify& operator=(const CBaseEvtNotify&) = delete;
    virtual ~CBaseEvtNotify();
    virtual void OnSampleSaved(const CFileSpec& documentSpec, const CFileSpec& fileSpec) = 0;
};

std::list<CBaseEvtNotify<CSampleBase>*>& GetSampleEventObservers();

class CSampleBase : public CCoordSubset {
public:
    // Status values (one bit at a time).
    enum : uint16_t {
        StatusComplete = 1, StatusUnderAnalysis = 2, StatusEnteredByHand = 4, StatusNoData = 8,
        StatusHeldForDegas = 32, StatusDegassed = 64,
        // A run stopped before its end (by the user, or as the program
        // closed): the sample holds the points measured until then.
        StatusStopped = 1024
    };
    // Hub request codes of the documents.
    enum : int32_t {
        RequestCreate = 2, RequestSaved = 3, RequestGetStatus = 4, RequestSetStatus = 5, RequestStatusChanged = 10,
        RequestEdit = 11
    };

    CSampleBase(Hub* hub, const CFileSpec& fileSpec, int openMode);
    ~CSampleBase() override;

    // CCoordSubset
    int HandleRequest(const HubKey& key, CBaseRequest* request) override;
    uint16_t GetSubsetId() const override = 0;
    int ReportOpenError() override;
    bool WriteTo(const CFileSpec& fileSpec) override;
    bool Refresh() override;
    void OnFileAttached(CSubsetFile* file) override;
    int WriteToFile(CSubsetFile* file) override;
    uint16_t Edit(void*) override { return 0; }
    CStr GetName() const override;
    void SetName(const CStr& text) override;

    // Report parts of the kinds.
    virtual int GetReportPartCount() { return 0; }
    virtual CStr GetReportPartName(int) { return CStr(); }
    virtual int GenerateReportPart(int, int) { return 0; }
    virtual int IsFlagSet() const { return 0; }
    virtual void OnSaved() {}
    virtual void GenerateReports(CReportModel& /*model*/) {}
    virtual void WriteXml(void* /*parent*/) {}
    virtual CSampleInformationBase* GetSampleInformation() = 0;
    virtual const CSampleInformationBase* GetSampleInformation() const = 0;
    virtual CollectedDataBase* GetCollectedData() = 0;
    virtual const CollectedDataBase* GetCollectedData() const = 0;
    virtual bool IsAccessAllowed() const;
    virtual uint16_t GetStatus() const { return m_status; }
    virtual CTimeStamp GetStartTime() const;
    virtual CTimeStamp GetEndTime() const;
    virtual CStr GetStartTimeText();
    virtual CStr GetEndTimeText();
    virtual uint16_t GetUnitNumber() const;
    virtual char GetInstrumentTypeLetter() const;
    virtual CStr GetSerialNumber() const;
    virtual int16_t GetRecordFlag() const;
    virtual void SetStatus(uint16_t status);
    virtual void SetStartTime(int64_t time);
    virtual void SetEndTime(int64_t time);
    virtual void SetUnitNumber(uint16_t n);
    virtual void SetInstrumentTypeCode(uint8_t code);
    virtual void SetSerialNumber(const CStr& text);
    virtual void SetRecordFlag();
    // Fills the document from a file of another program; what the user is
    // to be told is appended to the messages. 0: nothing imported.
    virtual int ImportForeignFile(CStr& /*messages*/, const CFileSpec& /*file*/, int /*option*/) { return 0; }
    virtual int CopySettingsFrom(const CFileSpec& /*methodSpec*/, int /*flag*/) { return 0; }
    virtual bool EditReportOptions() { return true; }
    virtual int CountSelectedReports() { return 0; }
    virtual void ReportSettings(CReportTypeData* /*report*/, CReportModel& /*model*/, void* /*argument*/) {}
    virtual void BuildScriptDictionary(void* dictionary) = 0;
    // Mode 5: writes only the collected data, the status and the log.
    virtual int WriteCollectedData(CSubsetFile* file) = 0;
    // The template of a sample made from a method; may change the new file name.
    virtual std::unique_ptr<NewSampleIDControl> MakeNewSampleIdTemplate(CFileSpec& newSpec,
                                                                        const CFileSpec& methodSpec) = 0;

    // Data face: the document has no stored body of its own.
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream&) const override { return true; }
    // The settings report of the document, opened in a report window.
    void BuildFileReport(void* argument);

    bool CreateSampleLog();
    std::shared_ptr<CSampleLog> GetSampleLog() const { return m_log; }
    void AddLogEntry(const CTimeStamp& time, const CStr& text);
    void WriteHeader(CSubsetFile* file);
    // A sample whose file says it is under analysis while no run anywhere
    // holds it was left by a run that was cut off (killed, a crash, a power
    // cut): it is finished as Stop finishes a run, logged and saved. True
    // when it was finished here.
    virtual bool FinishCutOffRun() { return false; }
    // Whether a run holds the sample's file now: a run of this program, or
    // one of any program, here or on another computer, that holds the run's
    // lock on the file (a sample opened for a run holds it while it lives).
    bool IsHeldByRun() const;
    // Whether a run of another program holds it (a write from here would
    // go under that run).
    bool IsHeldByOtherProgramsRun() const;
    // A run's file that a program which keeps no locks wrote (or put
    // another file in its place) since the run last wrote it: the run no
    // longer writes it (WriteTo of its own file fails).
    bool IsRunFileChangedElsewhere() const;
    // The run goes on in a file of its own beside its file, under a name no
    // file has ("<name>-run.SMP", "<name>-run2.SMP", ...): the sample as the
    // run holds it is written there whole, the run's lock moves with it, and
    // the former file is left as the other program wrote it. False when it
    // could not be written (the run keeps to nothing then).
    bool MoveRunToFileOfItsOwn();

    bool IsOpenRefused() const { return !m_openRefusal.IsGood(); }
    SStatusCode GetOpenRefusal() const { return m_openRefusal; }
    uint16_t GetSavedStatus() const { return m_savedStatus; }
    bool MatchesTypeLabel(const CStr& text) const;
    bool CheckProductLabel(CStr& messages) const;
    CStr GetSecondDescription() const;
    void SetSecondDescription(const CStr& text);
    void SetThirdDescription(const CStr& text);

    // Sample IDs, file names and methods.
    NewSampleIDControl& GetIdTemplate() { return *m_idTemplate; }
    bool ApplyMethod(const CFileSpec& methodSpec, bool forNewSample);
    void ResetMethod();
    void ApplySampleId(const CStr& id);
    CStr MakeFileName(bool advance, const CStr& text);
    void SetSampleIdTemplate(const NewSampleIDControl& other);
    void ResetDataFolder();

    // The current user's status mask (held by the main window).
    static void SetUserStatusMaskSource(std::function<uint32_t()> source);
    static bool HasUserStatusMaskSource();
    static uint32_t GetUserStatusMask();

protected:
    // Registers the document under its own key and takes the status from
    // attribute 3; a file not on disk yet gets the defaults.
    void OpenDocument();
    int32_t GetOpenMode() const { return GetFileState(); }
    void WriteStatusAttribute(uint16_t status);
    // The attributes of a sample written to a target that is not a method
    // file: the companion program's label (attribute 8) of a root document,
    // the status to store (a sample under analysis saved to its own file
    // outside file state 5 stores 1 with points, 8 without) and the kind
    // "Sample"; the texts set are given back.
    void SetSampleTargetAttributes(CSubsetFile* file, bool hasPoints, CStr& statusText, CStr& kindText);
    // The end of a sample document's write (0 when ok is false): for a root
    // document the type name, the description and, when asked, "Dirty";
    // the commit, the common header, then the status and kind decided for
    // the target set again.
    int FinishSampleWrite(CSubsetFile* file, bool ok, const CStr& description, bool dirty, const CStr& statusText,
                          const CStr& kindText);

private:
    uint16_t m_status = 0;
    uint16_t m_savedStatus = 0;
    SStatusCode m_openRefusal;
    std::unique_ptr<NewSampleIDControl> m_idTemplate;
    // The run's lock on the file, while the sample is opened for a run.
    std::unique_ptr<plat::RunLock> m_runLock;
    std::shared_ptr<CSampleLog> m_log;
};

// Attribute 8 of the document's file, or attribute 0 when 8 is empty.
CStr GetTypeLabel(const CSampleBase& document);
// The text without its first occurrence of text 2557.
CStr RemoveMarkerText(const CStr& text);

// Runs the selected reports of a sample; takes the sample and deletes it
// on every path. Gives 1 when a report window was opened.
int GenerateReportsForSample(CSampleBase* sample, const CReportDest* destination, bool askOptions);
void GenerateReportsForFile(const CFileSpec& fileSpec, const CReportDest* destination, bool askOptions);
// A report's heading line: size 18, bold, 30..775 by 0..20, linked below
// the previous item (kind 6) when there is one.
CReportTextData* AddReportHeading(int textId, CReportTypeData* report, CReportDataItemBase* previous);

// A free name for a new sample file in the file's folder, from the
// template owner's file-name template and the holder's counter (saving
// the holder after each advance). False (text 1812 shown) when every name
// of one cycle of the counter is taken; the counter used goes to *counter.
bool MakeUniqueSampleFileSpec(CFileSpec& fileSpec, CSampleBase* holder, CSampleBase* templateOwner,
                              uint32_t* counter = nullptr);

// The new-sample-ID template of a sample made from `source` and the
// proposed file's folder and name: a method file ("*.MTH", its document
// `method`, none when it could not be read) numbers by its own template
// when it has one (advancing and saving its counter when the proposed file
// had an extension), else by the default document's; the default
// document's own file numbers by itself.
std::unique_ptr<NewSampleIDControl> ProposeNewSampleId(Hub* hub, CFileSpec& newFile, const CFileSpec& source,
                                                       CSampleBase* method, CSampleBase* defaults);

// Registers the meta descriptions of the common sample objects (sample
// information, sample mass, collected-data head); run once at start-up.
void RegisterSampleMetaTypes();
