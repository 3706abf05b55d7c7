/*
 * Implements the behaviour common to sample documents: the status and header kept in file
 * attributes, saving, sharing with a run, sample numbering and report making. The status lives
 * both in m_status and in attribute 3, and a change goes through SetStatus, which writes the
 * attribute or asks the hub depending on the file state. Saves tell the hub and the registered
 * observers, while requests from other holders of the file arrive in HandleRequest. The sample
 * information and the collected data come from accessors that may answer null, and the small
 * getters and setters then fall back to an empty value or do nothing. The free functions at the
 * end build reports and find unused file names on top of these methods.
 */
#include "samples/CSampleBase.h"

#include <algorithm>
#include <optional>
#include <string>

#include "services/IMainFrame.h"
#include "services/COptionKeyNotify.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "files/GetFileStatusValue.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "reports/CReportFont.h"
#include "reports/CReportModel.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeData.h"
#include "files/CReportDest.h"
#include "reports/OpenReportFrame.h"
#include "samples/CSampleInformationBase.h"
#include "samples/CSampleLog.h"
#include "samples/CollectedDataBase.h"

namespace {
constexpr int kTextCannotCreate = 2060;
constexpr int kTextCannotEdit = 2064;
// The file manager's last error when a holder of the file refused another.
constexpr int32_t kHolderRefused = 1000;
constexpr int kTextNoReportSelected = 2201;
constexpr int kTextNotASample = 2203;
constexpr int kTextSettingsReportTitle = 2436;
constexpr int kTextNoReportMade = 1568;
constexpr int kTextMarker = 2557;
constexpr int kTextReportsOf = 2656;
constexpr int kTextPreliminaryReportsOf = 2657;
constexpr int kTextUnknownProduct = 3020;
constexpr int kTextNoMethodForSample = 1833;
constexpr int kTextIdCounterWrapped = 1812;
// The length passed to GetCompactPath for paths in log lines and report titles.
constexpr int kCompactPathChars = 54;

std::function<uint32_t()>& UserStatusMaskSource()
{
    // A local static is made at its first use, so a source can be set during program start
    // whatever the order in which other statics are built.
    static std::function<uint32_t()> source;
    return source;
}

// The status is stored as decimal text, which OnFileAttached and SetStatus turn back into a number
// with LeadingDecimalValue.
CStr StatusAttributeText(uint16_t status) { return CStr(std::to_string(status)); }

plat::Window* SampleReportsMainWindow() { return IMainFrame::Get(); }

CSampleBase* DefaultSampleDocument(uint16_t type)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    // The cast gives null when the default document of that type is not a sample, so callers have
    // one null test for that and for a missing file subsystem.
    return files ? dynamic_cast<CSampleBase*>(files->GetDefaultDocument(type)) : nullptr;
}

CCoordSubset* DefaultDocumentOfType(uint16_t type)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    return files ? files->GetDefaultDocument(type) : nullptr;
}
} // namespace

// ---- save observers --------------------------------------------------------

std::list<CBaseEvtNotify<CSampleBase>*>& GetSampleEventObservers()
{
    static std::list<CBaseEvtNotify<CSampleBase>*> observers;
    return observers;
}

// An observer is listed for exactly as long as it lives. The list holds bare pointers, so the
// destructor's removal is what keeps WriteToFile from calling a dead object.
CBaseEvtNotify<CSampleBase>::CBaseEvtNotify() { GetSampleEventObservers().push_back(this); }

CBaseEvtNotify<CSampleBase>::~CBaseEvtNotify() { GetSampleEventObservers().remove(this); }

// ---- construction ----------------------------------------------------------

CSampleBase::CSampleBase(Hub* hub, const CFileSpec& fileSpec, int openMode) : CCoordSubset(hub, fileSpec, openMode, 1)
{
    // This is the value for "no refusal by a holder". ReportOpenError gives its own message only
    // for kind 2 and otherwise leaves the matter to the base class.
    m_openRefusal = SStatusCode{5, 0};
    m_idTemplate = std::make_unique<NewSampleIDControl>(this);
    // Opened for a run: every program that opens the file sees the run.
    if (openMode == 5 && GetFileState() == 5)
        if (const CSubsetFile* file = GetRootFile())
            m_runLock = std::make_unique<plat::RunLock>(file->GetNativePath());
    // Only another holder's refusal to share the file is told as such; a
    // file that could not be read has told why itself.
    const CFileManager* manager = dynamic_cast<CFileManager*>(m_hub);
    // A hub that is not a file manager has no last error to look at, so the holders are asked in
    // that case too.
    if (!GetRootFile() && m_hub && (!manager || manager->GetLastError() == kHolderRefused)) {
        int32_t code = 0;
        int16_t detail = 0;
        // The detail picks the later message: 2 leads to the text about creating, 3 to the one
        // about editing. In other modes the code stays 0 and nobody is asked.
        if (openMode == 5 || openMode == 8) {
            code = RequestCreate;
            detail = 2;
        } else if (openMode == 4 || openMode == 10) {
            code = RequestEdit;
            detail = 3;
        }
        if (code != 0) {
            CBaseRequest request(code, 0, CBaseRequest::CarrierPlain);
            // An answer of 0 means that a holder refuses, and only then is the refusal recorded.
            if (m_hub->Ask(this, GetRootFileKey(), &request) == 0)
                m_openRefusal = SStatusCode{2, detail};
        }
    }
}

CSampleBase::~CSampleBase()
{
    // SetStatus writes the attribute before the document is saved. If no save followed, the first
    // status is put back here: stored 4, set to 8 and closed unsaved gives 4 again. A save through
    // WriteTo sets m_savedStatus to 0, which turns this off.
    if (m_savedStatus != 0 && !GetParent())
        if (CSubsetFile* file = GetRootFile())
            file->SetAttributeText(3, StatusAttributeText(m_savedStatus));
    // The log was made with a pointer to this sample, so the sample gives it up while its own
    // members still exist.
    m_log.reset();
}

void CSampleBase::OpenDocument()
{
    CSubsetFile* file = GetRootFile();
    // The registration is refreshed for existing and new files alike. Defaults are for a file that
    // is not on disk yet, since on an existing one they would replace what was read.
    RefreshRegistration();
    if (file && !file->IsOnDisk())
        SetDefaults();
}

bool CSampleBase::CreateSampleLog()
{
    // A log made earlier is replaced. The new one is kept even when it did not open, so m_log
    // being set does not mean that the log is open.
    m_log = std::make_shared<CSampleLog>(this);
    return m_log->IsOpen();
}

// ---- status and header -----------------------------------------------------

void CSampleBase::WriteStatusAttribute(uint16_t status)
{
    if (CSubsetFile* file = GetRootFile())
        file->SetAttributeText(3, StatusAttributeText(status));
}

void CSampleBase::OnFileAttached(CSubsetFile* file)
{
    // No file, or a stored value of 0, counts as "no data", so m_status does not become 0 here.
    // That matters to IsAccessAllowed, where a status of 0 would match no mask.
    const uint32_t value = file ? LeadingDecimalValue(file->GetAttributeText(3)) : 0;
    m_status = value == 0 ? uint16_t(StatusNoData) : uint16_t(value);
}

bool CSampleBase::ReadBody(std::istream&)
{
    // The status comes from the attribute and not from the stream, which is left unread for
    // derived classes.
    OnFileAttached(GetRootFile());
    return true;
}

void CSampleBase::SetDefaults()
{
    m_status = StatusNoData;
    CSubsetFile* file = GetRootFile();
    // Attributes are preset only for a top-level sample in file state 4. A child sample shares its
    // parent's root file and must not overwrite the header there.
    if (!GetParent() && file && GetFileState() == 4) {
        const CSampleInformationBase* info = GetSampleInformation();
        file->SetAttributeText(3, StatusAttributeText(StatusNoData));
        file->SetAttributeText(4, info ? info->GetName() : CStr());
        file->SetAttributeText(1, CStr(u"V01.00"));
        file->SetAttributeText(2, CStr(u"Sample"));
        file->SetAttributeText(9, info ? info->GetMethodText() : CStr());
    }
    if (m_log)
        m_log->SetDefaults();
}

void CSampleBase::SetStatus(uint16_t status)
{
    // The status in memory changes in any case, even when the hub's answer below keeps the file
    // attribute as it is.
    m_status = status;
    const int32_t mode = GetFileState();
    CSubsetFile* file = GetRootFile();
    if (mode == 4 || mode == 10 || mode == 8) {
        if (!GetParent() && file) {
            // Only the status from before the first unsaved change is remembered. With stored 4,
            // then 8, then 16, it stays 4, and the destructor can go back to what the file really
            // held.
            if (m_savedStatus == 0)
                m_savedStatus = uint16_t(LeadingDecimalValue(file->GetAttributeText(3)));
            WriteStatusAttribute(status);
        }
        if (m_hub) {
            // The request lies on the stack and is passed as a number holding its address, so a
            // receiver may use it only during the Notify call.
            CodeRequest changed(0, RequestStatusChanged);
            changed.SetCodes(status, 0, nullptr);
            m_hub->Notify(this, GetRootFileKey(), reinterpret_cast<intptr_t>(&changed));
        }
    } else if (mode == 5) {
        // A run does not decide alone: without a hub nothing is written to the file.
        if (!m_hub)
            return;
        CodeRequest change(0, RequestSetStatus);
        change.SetCodes(status, 0, nullptr);
        const int answer = m_hub->Ask(this, GetRootFileKey(), &change);
        // HandleRequest answers 1 when a holder took the status and 2 when it could not. Both let
        // the run write the attribute; another answer, such as 0, leaves it alone.
        if ((answer == 1 || answer == 2) && !GetParent())
            WriteStatusAttribute(status);
    }
}

void CSampleBase::WriteHeader(CSubsetFile* file)
{
    if (!file)
        return;
    const int32_t mode = GetFileState();
    // A run stores its status only while it is under analysis, states 4 and 10 store it in any
    // case, and other states leave attribute 3 untouched.
    if ((m_status == StatusUnderAnalysis && mode == 5) || mode == 4 || mode == 10)
        file->SetAttributeText(3, StatusAttributeText(m_status));
    const CSampleInformationBase* info = GetSampleInformation();
    file->SetAttributeText(4, info ? info->GetName() : CStr());
    file->SetAttributeText(1, CStr(u"V01.00"));
    file->SetAttributeText(2, CStr(u"Sample"));
    file->SetAttributeText(9, info ? info->GetMethodText() : CStr());
}

// ---- writing ---------------------------------------------------------------

int CSampleBase::WriteToFile(CSubsetFile* file)
{
    if (!file)
        return 0;
    // A child sample has no header of its own. It skips the attributes but still sends the notices
    // below.
    if (!GetParent()) {
        WriteHeader(file);
        file->CommitAttributes();
    }
    if (m_hub) {
        CBaseRequest saved(RequestSaved, 0, CBaseRequest::CarrierPlain);
        m_hub->Notify(this, file->GetFileKey(), reinterpret_cast<intptr_t>(&saved));
    }
    // Both specs are copied before the observers run, so a call that changes the document does not
    // change what the next observer is told.
    const CFileSpec documentSpec = GetFileSpec();
    const CFileSpec fileSpec = file->GetFileSpec();
    // An observer may leave the list while told.
    const std::list<CBaseEvtNotify<CSampleBase>*> observers = GetSampleEventObservers();
    for (CBaseEvtNotify<CSampleBase>* observer : observers) {
        // The loop runs over a copy, and the live list is asked again before each call. An
        // observer that was removed by an earlier one is skipped, and one that joined meanwhile
        // waits for the next save.
        const auto& now = GetSampleEventObservers();
        if (std::find(now.begin(), now.end(), observer) != now.end())
            observer->OnSampleSaved(documentSpec, fileSpec);
    }
    return 1;
}

void CSampleBase::SetSampleTargetAttributes(CSubsetFile* file, bool hasPoints, CStr& statusText, CStr& kindText)
{
    // On this early return both texts stay as the caller passed them. FinishSampleWrite treats an
    // empty text as "leave the attribute alone".
    if (!file || GetParent())
        return;
    CFileManager* manager = GetManager();
    CSubsetFile* own = GetRootFile();
    if (manager && own && manager->IsCompanionProgramType(GetSubsetId())) {
        // Attribute 8 is filled from attribute 0 only once. Later writes pass the first label on,
        // even after attribute 0 has been given another type name by FinishSampleWrite.
        if (own->GetAttributeText(8).IsEmpty())
            own->SetAttributeText(8, own->GetAttributeText(0));
        file->SetAttributeText(8, own->GetAttributeText(8));
    }
    uint16_t status = GetStatus();
    // A sample stored as under analysis that is written by another holder
    // than the run: its run did not reach its end here.
    if (status == StatusUnderAnalysis && GetFileState() != 5 && file == own)
        status = hasPoints ? uint16_t(StatusStopped) : uint16_t(StatusNoData);
    statusText = StatusAttributeText(status);
    file->SetAttributeText(3, statusText);
    kindText = CStr(u"Sample");
    file->SetAttributeText(2, kindText);
}

int CSampleBase::FinishSampleWrite(CSubsetFile* file, bool ok, const CStr& description, bool dirty,
                                   const CStr& statusText, const CStr& kindText)
{
    if (!ok || !file)
        return 0;
    // Whether the sample is top-level is settled once, so the attribute writes before and after
    // the common step apply to the same case.
    const bool root = !GetParent();
    if (root) {
        if (CFileManager* manager = GetManager())
            file->SetAttributeText(0, manager->GetTypeName(GetSubsetId()));
        file->SetAttributeText(4, description);
        if (dirty)
            file->SetAttributeText(7, CStr(u"Dirty"));
    }
    file->CommitAttributes();
    // The qualified call runs the common step alone. A virtual call would start the derived
    // class's WriteToFile, which may be the one that called here.
    const int written = CSampleBase::WriteToFile(file);
    // The common header writes the document's own status and kind; the
    // stored ones are those decided for the target.
    if (root && written) {
        if (!statusText.IsEmpty())
            file->SetAttributeText(3, statusText);
        if (!kindText.IsEmpty())
            file->SetAttributeText(2, kindText);
        file->CommitAttributes();
    }
    return written;
}

bool CSampleBase::WriteTo(const CFileSpec& fileSpec)
{
    if (!IsOpen())
        return false;
    // An empty spec means "save into the document's own file". A named target skips this block and
    // leaves m_savedStatus as it is, since the own file was not saved.
    if (fileSpec.IsEmpty()) {
        m_savedStatus = 0;
        // What another program wrote into the run's file is not written over.
        if (IsRunFileChangedElsewhere())
            return false;
        const int32_t mode = GetFileState();
        CSubsetFile* root = GetRootFile();
        // State 8 writes straight to the root file, state 5 takes the path for runs below, and
        // other states use the base class's way of saving.
        if (mode == 8)
            return root && WriteToFile(root) != 0;
        if (mode == 5) {
            // The run's own writes: the platform lets its holder change the file.
            std::optional<plat::RunLock::HolderWrite> holder;
            if (m_runLock)
                holder.emplace(*m_runLock);
            // The container save is declared after the holder's permission and is therefore
            // destroyed first, so the permission covers the whole save.
            CContainerSave save(root);
            const int wrote = root ? WriteCollectedData(root) : 0;
            if (wrote && !GetParent())
                root->CommitAttributes();
            // The outcome of the data write is handed to End, and the caller gets End's answer,
            // which also covers the closing of the save.
            return save.End(wrote != 0);
        }
    }
    return CCoordSubset::WriteTo(fileSpec);
}

bool CSampleBase::Refresh()
{
    CSubsetFile* file = GetRootFile();
    const int32_t mode = GetFileState();
    if (!IsOpen() || !file || (mode != 4 && mode != 5 && mode != 10))
        return false;
    return file->RewindStream();
}

bool CSampleBase::IsHeldByRun() const
{
    const CFileManager* manager = GetManager();
    const HubKey key = GetRootFileKey();
    // The registrations of this program are searched first, leaving out this document itself. A
    // null key is not searched for, as it names no file.
    if (manager && !key.IsNull())
        for (const HubRegistration& r : manager->Registrations())
            if (r.owner != this && r.mode == 5 && r.key == key)
                return true;
    // A run of another program (on a shared folder, also of another
    // computer) holds its lock on the file.
    const CSubsetFile* file = GetRootFile();
    return file && plat::RunLock::IsHeldByAnyone(file->GetNativePath());
}

bool CSampleBase::IsHeldByOtherProgramsRun() const
{
    const CSubsetFile* file = GetRootFile();
    // Narrower than IsHeldByRun: a run within this same program does not count.
    return file && plat::RunLock::IsHeldByAnotherProcess(file->GetNativePath());
}

bool CSampleBase::IsRunFileChangedElsewhere() const
{
    const CSubsetFile* file = GetRootFile();
    // The answer is true only for a top-level sample that holds a run lock. For other documents it
    // is false even if their file did change.
    return m_runLock && file && !GetParent() && m_runLock->ChangedSinceMarked(file->GetNativePath());
}

bool CSampleBase::MoveRunToFileOfItsOwn()
{
    if (!m_runLock || GetParent() || !GetRootFile())
        return false;
    const CFileSpec former = GetFileSpec();
    CFileSpec own = former;
    const CStr base = former.GetName();
    own.SetName(CStr(base, CStr(u"-run")));
    // For "Mix" the names tried are Mix-run, Mix-run2, Mix-run3 and so on up to Mix-run9999.
    for (int n = 2; own.FileExists() && n < 10000; ++n)
        own.SetName(CStr(wformat(u"%s-run%d") % base % n));
    // The loop ends with a free name or with its numbers used up, and this test tells the two
    // apart.
    if (own.FileExists())
        return false;
    // Until the sample stands in its own file the run keeps its lock, and
    // with it the refusal to write the former one.
    if (!CCoordSubset::WriteTo(own) || !GetFileSpec().IsSamePath(own))
        return false;
    // The new lock is made before the assignment lets go of the old one, so the run is not without
    // a lock in between.
    if (CSubsetFile* file = GetRootFile())
        m_runLock = std::make_unique<plat::RunLock>(file->GetNativePath());
    return true;
}

// ---- hub -------------------------------------------------------------------

int CSampleBase::HandleRequest(const HubKey& key, CBaseRequest* request)
{
    // The base class sees the request first, and its answer is used wherever the cases below have
    // none of their own.
    const int base = CCoordSubset::HandleRequest(key, request);
    if (!request)
        return base;
    const int32_t own = GetFileState();
    switch (request->m_code) {
    case CBaseRequest::CodeRegister: {
        // Here 0 refuses the wanted mode and 1 grants it. For example, a run (5) asking while this
        // document is in state 4 gets 0, but gets 1 once this document is closing; a second run on
        // the same file gets 0.
        const int32_t wanted = request->m_type;
        if (wanted == 4)
            return own == 4 || own == 8 ? 0 : base;
        if (wanted == 5) {
            if (own == 5)
                return 0;
            if (own == 4)
                return IsClosing() ? 1 : 0;
            return 1;
        }
        if (wanted == 8) {
            if (own == 4)
                return IsClosing() ? 1 : 0;
            return own == 8 ? 0 : 1;
        }
        if (wanted == 10)
            return own == 10 || own == 8 ? 0 : base;
        return base;
    }
    case RequestGetStatus: {
        auto* code = dynamic_cast<CodeRequest*>(request);
        // Both the carrier mark and the cast must fit before the request is used as a code
        // request. Only states 4 and 9 speak for the status; others answer 2.
        if (request->m_carrier != CBaseRequest::CarrierCode || !code || (own != 4 && own != 9))
            return 2;
        // The status travels back inside the sender's own request object, and the answer 1 says
        // that it is filled in.
        code->SetCodes(m_status, 0, nullptr);
        return 1;
    }
    case RequestSetStatus: {
        auto* code = dynamic_cast<CodeRequest*>(request);
        if (request->m_carrier != CBaseRequest::CarrierCode || !code || (own != 4 && own != 9))
            return 2;
        // A status set for another holder (a run) is that holder's to save:
        // closing this document unsaved must not take it back.
        const uint16_t savedBefore = m_savedStatus;
        SetStatus(code->m_value);
        // SetStatus may just have noted the old status for going back, and this overrides it. With
        // no unsaved change before, nothing is put back at closing; with one, the status the run
        // set is what closing restores.
        m_savedStatus = savedBefore != 0 ? code->m_value : uint16_t(0);
        return 1;
    }
    default:
        return base;
    }
}

int CSampleBase::ReportOpenError()
{
    // These pairs are the ones the constructor sets after a holder's refusal. The answer 0 follows
    // once the user has been told.
    if (m_openRefusal.kind == 2 && (m_openRefusal.code == 2 || m_openRefusal.code == 3)) {
        const int textId = m_openRefusal.code == 2 ? kTextCannotCreate : kTextCannotEdit;
        CUserMessage().Error(CStr(wformat(CStr(textId)) % GetFileSpec().GetFullPath()));
        return 0;
    }
    return CCoordSubset::ReportOpenError();
}

// ---- access and identity ---------------------------------------------------

void CSampleBase::SetUserStatusMaskSource(std::function<uint32_t()> source)
{
    UserStatusMaskSource() = std::move(source);
}

bool CSampleBase::HasUserStatusMaskSource() { return bool(UserStatusMaskSource()); }

uint32_t CSampleBase::GetUserStatusMask()
{
    // Without a user registry every status is open to the user.
    return UserStatusMaskSource() ? UserStatusMaskSource()() : 0xFFFFFFFFu;
}

bool CSampleBase::IsAccessAllowed() const
{
    const uint32_t mask = GetUserStatusMask();
    // Status values are tested as bits against the mask: status 4 passes a mask of 6, status 8
    // does not. If the one in memory fails, the status derived from the file's type name and
    // attribute 3 gets a second chance.
    if ((m_status & mask) != 0)
        return true;
    CSubsetFile* file = GetRootFile();
    const uint32_t stored =
        file ? FileStatusValueFromAttributes(file->GetAttributeText(0), file->GetAttributeText(3)) : 0;
    return (mask & stored) != 0;
}

bool CSampleBase::MatchesTypeLabel(const CStr& text) const
{
    CSubsetFile* file = GetRootFile();
    // Either label is enough, the type name in attribute 0 or the product label in attribute 8.
    return file && (file->GetAttributeText(0).Equals(text) || file->GetAttributeText(8).Equals(text));
}

bool CSampleBase::CheckProductLabel(CStr& messages) const
{
    CSubsetFile* file = GetRootFile();
    const CStr label = file ? file->GetAttributeText(8) : CStr();
    // Without a file manager no label can be confirmed, so the check fails. The message is
    // appended, which lets a caller gather those of several files in one text.
    CFileManager* manager = CFileManager::GetApp();
    if (manager && manager->IsAcceptedTypeName(label))
        return true;
    messages.Append(CStr(wformat(CStr(kTextUnknownProduct)) % GetFileSpec().GetFullPath() % label));
    messages.AppendText(u"\r\n");
    return false;
}

CStr CSampleBase::GetName() const
{
    const CSampleInformationBase* info = GetSampleInformation();
    return info ? info->GetName() : CStr();
}

void CSampleBase::SetName(const CStr& text)
{
    if (CSampleInformationBase* info = GetSampleInformation())
        info->SetName(text);
}

CStr CSampleBase::GetSecondDescription() const
{
    const CSampleInformationBase* info = GetSampleInformation();
    return info ? info->GetDescriptionAt(2) : CStr();
}

void CSampleBase::SetSecondDescription(const CStr& text)
{
    if (CSampleInformationBase* info = GetSampleInformation())
        info->SetDescriptionAt(2, text);
}

void CSampleBase::SetThirdDescription(const CStr& text)
{
    if (CSampleInformationBase* info = GetSampleInformation())
        info->SetDescriptionAt(3, text);
}

// ---- collected-data header -------------------------------------------------

CTimeStamp CSampleBase::GetStartTime() const
{
    const CollectedDataBase* data = GetCollectedData();
    CTimeStamp t;
    // The cleared time is the answer when there is no collected data.
    t.Clear();
    return data ? data->GetStartTime() : t;
}

CTimeStamp CSampleBase::GetEndTime() const
{
    const CollectedDataBase* data = GetCollectedData();
    CTimeStamp t;
    t.Clear();
    return data ? data->GetEndTime() : t;
}

CStr CSampleBase::GetStartTimeText()
{
    CollectedDataBase* data = GetCollectedData();
    return data ? data->GetStartTimeText() : CStr();
}

CStr CSampleBase::GetEndTimeText()
{
    const CollectedDataBase* data = GetCollectedData();
    return data ? const_cast<CollectedDataBase*>(data)->GetEndTimeText() : CStr();
}

uint16_t CSampleBase::GetUnitNumber() const
{
    const CollectedDataBase* data = GetCollectedData();
    return data ? data->GetUnitNumber() : 0;
}

char CSampleBase::GetInstrumentTypeLetter() const
{
    const CollectedDataBase* data = GetCollectedData();
    // A space stands for "no instrument type" when there is no collected data.
    return data ? data->GetInstrumentTypeLetter() : ' ';
}

CStr CSampleBase::GetSerialNumber() const
{
    const CollectedDataBase* data = GetCollectedData();
    return data ? data->GetSerialNumber() : CStr();
}

int16_t CSampleBase::GetRecordFlag() const
{
    const CollectedDataBase* data = GetCollectedData();
    return data ? data->GetRecordFlag() : 0;
}

void CSampleBase::SetStartTime(int64_t time)
{
    // Without collected data the value is dropped silently, here and in the setters that follow,
    // so the data object must exist before they are used.
    if (CollectedDataBase* data = GetCollectedData())
        data->SetStartTime(time);
}

void CSampleBase::SetEndTime(int64_t time)
{
    if (CollectedDataBase* data = GetCollectedData())
        data->SetEndTime(time);
}

void CSampleBase::SetUnitNumber(uint16_t n)
{
    if (CollectedDataBase* data = GetCollectedData())
        data->SetUnitNumber(n);
}

void CSampleBase::SetInstrumentTypeCode(uint8_t code)
{
    if (CollectedDataBase* data = GetCollectedData())
        data->SetInstrumentTypeCode(code);
}

void CSampleBase::SetSerialNumber(const CStr& text)
{
    if (CollectedDataBase* data = GetCollectedData())
        data->SetSerialNumber(text);
}

void CSampleBase::SetRecordFlag()
{
    if (CollectedDataBase* data = GetCollectedData())
        data->SetRecordFlag(1);
}

// ---- log -------------------------------------------------------------------

void CSampleBase::AddLogEntry(const CTimeStamp& time, const CStr& text)
{
    if (m_log)
        m_log->AddEntry(time, text);
    // With user accounts switched on the entry also goes to the program's log, with the path in
    // front because that log is not tied to one sample. This happens even when the sample has no
    // log.
    if (COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts))
        CUserMessage().Log(CStr(wformat(u"%s: %s") % GetFileSpec().GetCompactPath(kCompactPathChars) % text));
}

// ---- sample IDs and methods ------------------------------------------------

void CSampleBase::ApplySampleId(const CStr& id)
{
    // An empty id asks for one formatted from the sample's own template. The placeholder is then
    // replaced in descriptions 1 to 3.
    const CStr text = id.IsEmpty() ? m_idTemplate->FormatSampleId() : id;
    if (CSampleInformationBase* info = GetSampleInformation())
        for (int i = 1; i <= 3; ++i)
            info->ReplaceIdPlaceholder(i, text);
}

CStr CSampleBase::MakeFileName(bool advance, const CStr& text)
{
    CStr name = m_idTemplate->MakeFileName(advance, text);
    // Advancing changes the counter inside this document, so it is saved at once; otherwise the
    // number would be given out again after reopening.
    if (advance)
        WriteTo(CFileSpec());
    return name;
}

bool CSampleBase::ApplyMethod(const CFileSpec& methodSpec, bool forNewSample)
{
    // The settings are copied first, and if that fails the method text, the template and the ids
    // stay as they were.
    if (!CopySettingsFrom(methodSpec, 0))
        return false;
    CCoordSubset* defaultDocument = DefaultDocumentOfType(GetSubsetId());
    // The default document used as a method means "no method": the text for that case is set and
    // counting goes back to the default document.
    if (defaultDocument && methodSpec.IsSamePath(defaultDocument->GetFileSpec())) {
        ResetMethod();
        ApplySampleId(CStr());
        return true;
    }
    if (CSampleInformationBase* info = GetSampleInformation()) {
        CFileManager* manager = CFileManager::GetApp();
        // Attribute 4 is where WriteHeader stores a document's name, so a method file written that
        // way shows its own name as the method text.
        info->SetMethodText(manager ? manager->GetFileAttribute(methodSpec, 4) : CStr());
    }
    CFileSpec newSpec;
    // A name with an extension marks a new file for ProposeNewSampleId. It is left empty when this
    // sample already counts for the method, so that no further number is taken from it.
    if (forNewSample && !m_idTemplate->HasCounterFor(methodSpec))
        newSpec.SetFileName(CStr(u"*.SMP"));
    if (std::unique_ptr<NewSampleIDControl> made = MakeNewSampleIdTemplate(newSpec, methodSpec))
        m_idTemplate->CopyFrom(*made);
    // A method with its own settings and its own sequence keeps its own counter. Otherwise the id
    // pattern is taken from the default sample and the counter is tied to the default document.
    if (m_idTemplate->HasOwnSettings() && m_idTemplate->HasOwnSequence()) {
        m_idTemplate->SetCounterFor(methodSpec, m_idTemplate->GetCounter());
    } else if (defaultDocument) {
        if (CSampleBase* defaultSample = dynamic_cast<CSampleBase*>(defaultDocument))
            m_idTemplate->SetIdTemplate(defaultSample->GetIdTemplate().GetIdTemplate());
        m_idTemplate->SetCounterFor(defaultDocument->GetFileSpec(), m_idTemplate->GetCounter());
    }
    // The ids are filled in last, because they are formatted from the template chosen just above.
    ApplySampleId(CStr());
    return true;
}

void CSampleBase::ResetMethod()
{
    if (CSampleInformationBase* info = GetSampleInformation())
        info->SetMethodText(CStr(kTextNoMethodForSample));
    if (CCoordSubset* defaultDocument = DefaultDocumentOfType(GetSubsetId()))
        m_idTemplate->SetCounterFor(defaultDocument->GetFileSpec(), m_idTemplate->GetCounter());
}

void CSampleBase::SetSampleIdTemplate(const NewSampleIDControl& other)
{
    // The pattern and the counter value come from the other control, but counting is tied to this
    // sample's own file.
    m_idTemplate->SetIdTemplate(other.GetIdTemplate());
    m_idTemplate->SetCounterFor(GetFileSpec(), other.GetCounter());
}

void CSampleBase::ResetDataFolder() { m_idTemplate->ResetDataFolder(); }

// ---- reports ---------------------------------------------------------------

void CSampleBase::BuildFileReport(void* argument)
{
    const CStr title(wformat(CStr(kTextSettingsReportTitle)) % GetFileSpec().GetFileName());
    auto model = std::make_shared<CReportModel>();
    CReportTypeData* report = model->AddReport(title);
    model->SetTitle(title);
    ReportSettings(report, *model, argument);
    OpenReportFrame(SampleReportsMainWindow(), model, nullptr, GetFileSpec());
}

CStr GetTypeLabel(const CSampleBase& document)
{
    CSubsetFile* file = document.GetRootFile();
    if (!file)
        return CStr();
    // Attribute 8 goes before attribute 0, the type name, which serves only when no label was
    // stored.
    const CStr label = file->GetAttributeText(8);
    return label.IsEmpty() ? file->GetAttributeText(0) : label;
}

CStr RemoveMarkerText(const CStr& text)
{
    // The removal works on a copy, and only the first occurrence of the marker goes.
    CStr copy = text;
    copy.RemoveFirst(CStr(kTextMarker));
    return copy;
}

int GenerateReportsForSample(CSampleBase* sample, const CReportDest* destination, bool askOptions)
{
    // The sample is kept with its report while that is shown: the report
    // is made again of it when Options > Units changes.
    std::shared_ptr<CSampleBase> owned(sample);
    // Ownership has already passed to the shared pointer above, so the sample is released on each
    // early return and the caller must not delete it.
    if (!sample)
        return 0;
    if (askOptions && !sample->EditReportOptions())
        return 0;
    const CFileSpec fspec = sample->GetFileSpec();
    // This is tested after the options dialog, since the user may just have cleared the last
    // report there.
    if (sample->CountSelectedReports() == 0) {
        CUserMessage().Warning(CStr(wformat(CStr(kTextNoReportSelected)) % fspec.GetFileName()));
        return 0;
    }
    bool preliminary = false;
    // Reports are called preliminary only with user accounts switched on. The decision is captured
    // with the title, so a remade report keeps the same wording.
    if (COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts)) {
        CSubsetFile* file = sample->GetRootFile();
        const uint32_t stored =
            file ? FileStatusValueFromAttributes(file->GetAttributeText(0), file->GetAttributeText(3)) : 0;
        preliminary = stored == CSampleBase::StatusUnderAnalysis;
    }
    const CStr title(CStr(preliminary ? kTextPreliminaryReportsOf : kTextReportsOf),
                     fspec.GetCompactPath(kCompactPathChars));
    CReportModel::Remake make = [owned, title, preliminary]() {
        auto made = std::make_shared<CReportModel>();
        made->SetTitle(title);
        if (preliminary)
            made->SetProvisional(true);
        owned->GenerateReports(*made);
        return made;
    };
    // The first report is built by the same function that later remakes it, so both come out of
    // the same steps.
    std::shared_ptr<CReportModel> model = make();
    // Storing the function in the model keeps the sample alive with the shown report. For a
    // printer or a file it is not stored, and the model does not hold the sample that way.
    if (destination == nullptr || destination->GetKind() == CReportDest::Screen)
        model->SetRemake(make);
    // Selected reports may still produce nothing, so the finished model is counted before a frame
    // is opened.
    if (model->GetReportCount() > 0) {
        OpenReportFrame(SampleReportsMainWindow(), model, destination, fspec);
        return 1;
    }
    CUserMessage().Error(CStr(wformat(CStr(kTextNoReportMade)) % fspec.GetFullPath()));
    return 0;
}

void GenerateReportsForFile(const CFileSpec& fileSpec, const CReportDest* destination, bool askOptions)
{
    CCoordSubset* subset = OpenMainSubset(fileSpec, 3, true);
    auto* sample = dynamic_cast<CSampleBase*>(subset);
    if (sample && sample->IsOpen()) {
        GenerateReportsForSample(sample, destination, askOptions);
        // GenerateReportsForSample has taken the sample over, and going on to the delete below
        // would release it twice.
        return;
    }
    // This covers a document of another kind, a sample that did not open and a null pointer, for
    // which delete does nothing.
    delete subset;
    CUserMessage().Warning(CStr(wformat(CStr(kTextNotASample)) % fileSpec.GetFileName()));
}

CReportTextData* AddReportHeading(int textId, CReportTypeData* report, CReportDataItemBase* previous)
{
    if (!report)
        return nullptr;
    CReportTextData* item = report->AddTextItem();
    CReportFont font = item->GetFont();
    // The effective font is copied before the item is switched to a font of its own, so the
    // heading changes only size and weight and keeps the other properties in force.
    font.m_own = font.GetEffective();
    font.SetOwn();
    font.m_own.size = 18;
    font.m_own.style = uint8_t(font.m_own.style | CReportFont::Bold);
    item->SetFont(font);
    item->SetText(CStr(textId));
    item->SetRect(30, 0, 775, 20, true);
    if (previous)
        item->LinkTo(previous, 6);
    else
        item->ClearLinks();
    return item;
}

bool MakeUniqueSampleFileSpec(CFileSpec& fileSpec, CSampleBase* holder, CSampleBase* templateOwner, uint32_t* counter)
{
    if (!holder)
        holder = DefaultSampleDocument(0);
    if (!templateOwner)
        templateOwner = DefaultSampleDocument(0);
    const CStr nameTemplate = templateOwner ? templateOwner->GetIdTemplate().GetFileNameTemplate() : CStr();
    // With no numbering to draw from, the file spec is left as given and the call still answers
    // true, with a counter of 0.
    if (!holder) {
        if (counter)
            *counter = 0;
        return true;
    }
    // One cycle of the counter: every value its '~' places can show.
    const CStr& idTemplate = holder->GetIdTemplate().GetIdTemplate();
    int places = 0;
    for (int i = 0; i < idTemplate.GetLength(); ++i)
        if (idTemplate.GetAt(i) == u'~')
            ++places;
    uint64_t cycle = 1;
    // Three places give 10 x 10 x 10 = 1000 values, and no place gives 1.
    for (int i = 0; i < places && i < 10; ++i)
        cycle *= 10;
    // Ten digits can show more values than a 32-bit counter has, so the cycle is then the
    // counter's own range of 2 to the power of 32.
    if (places >= 10)
        cycle = uint64_t(1) << 32;

    // The first try does not advance the counter, so a name that is free at once uses up no number
    // and saves nothing.
    fileSpec.SetName(holder->MakeFileName(false, nameTemplate));
    CStr previous;
    uint64_t advances = 0;
    bool wrappedLast = false;
    while (fileSpec.FileExists()) {
        // Advancing without getting a new name means that the pattern does not depend on the
        // counter, and further rounds could not find a free name.
        const bool sameAsBefore = !previous.IsEmpty() && fileSpec.GetFullPath().CompareNoCase(previous) == 0;
        if (sameAsBefore || advances >= cycle) {
            // The message is left out when the last advance already made the counter wrap.
            if (!wrappedLast)
                CUserMessage().ErrorById(kTextIdCounterWrapped);
            return false;
        }
        previous = fileSpec.GetFullPath();
        const uint32_t before = holder->GetIdTemplate().GetCounter();
        fileSpec.SetName(holder->MakeFileName(true, nameTemplate));
        // A counter that did not rise has wrapped, for example from 999 to 0 in a template with
        // three places.
        wrappedLast = holder->GetIdTemplate().GetCounter() <= before;
        ++advances;
    }
    if (counter)
        *counter = holder->GetIdTemplate().GetCounter();
    return true;
}

std::unique_ptr<NewSampleIDControl> ProposeNewSampleId(Hub* hub, CFileSpec& newFile, const CFileSpec& source,
                                                       CSampleBase* method, CSampleBase* defaults)
{
    auto result = std::make_unique<NewSampleIDControl>(hub);
    CFileSpec numbered;
    uint32_t number = 0;
    // The next free file name of `holder`'s numbering with the file-name
    // pattern of `pattern`; the counter it took becomes the number. (Every
    // name of the counter's cycle taken: the user was told, and the counter
    // reached is proposed all the same.)
    const auto propose = [&newFile, &number](CSampleBase* holder, CSampleBase* pattern) {
        MakeUniqueSampleFileSpec(newFile, holder, pattern);
        // The counter is read after the search, so it is the number that belongs to the name just
        // found.
        number = holder ? holder->GetIdTemplate().GetCounter() : 0;
    };
    if (source.HasExtensionOf(CStr(u"*.MTH"))) {
        // A method that is missing or did not open gives a control with only its initial values,
        // and the file spec stays unchanged.
        if (!method || !method->IsOpen())
            return result;
        NewSampleIDControl& own = method->GetIdTemplate();
        result->CopyFrom(own);
        newFile.SetFolder(own.HasOwnSettings() && !own.GetDataFolder().IsEmpty() ? own.GetDataFolder()
                                                                                 : NewSampleIDControl::SampleFilesFolder());
        if (own.HasOwnSettings() && own.HasOwnSequence()) {
            const bool forNewFile = !newFile.GetExtension().IsEmpty();
            propose(method, method);
            numbered = source;
            if (forNewFile) {
                // The method goes on to the next number and is saved: if the sample gets 12, the
                // method stores 13 and the next sample starts there. When no new file is meant,
                // the method is left as it is.
                own.SetCounterFor(source, number + 1);
                own.SetCounter(number + 1);
                method->WriteTo(CFileSpec());
            }
        } else if (defaults) {
            result->SetIdTemplate(defaults->GetIdTemplate().GetIdTemplate());
            // Here the numbers come from the default sample while the file-name pattern is still
            // the method's.
            propose(defaults, method);
            numbered = defaults->GetFileSpec();
        }
    } else if (defaults && source.IsSamePath(defaults->GetFileSpec())) {
        newFile.SetFolder(NewSampleIDControl::SampleFilesFolder());
        propose(defaults, defaults);
        // This copy is made after the search so that it includes the advanced counter. In this
        // branch numbered stays empty, and the step below does not set the counter again.
        result->CopyFrom(defaults->GetIdTemplate());
    }
    if (!numbered.IsEmpty())
        result->SetCounterFor(numbered, number);
    return result;
}

void RegisterSampleMetaTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterSampleInformationMeta();
    RegisterCollectedDataBaseMeta();
}
