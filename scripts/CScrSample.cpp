/*
 * Implements the sample document that holds information, analysis conditions, report options,
 * collected data and a log in one file. The constructor asks the hub for permission, builds these
 * parts one after another and then opens the document. Reading, writing and resetting visit the
 * parts in that same order, and a read or write stops at the first part that fails. Around the
 * document stand the search for a free file name, the registration of the sample types and the
 * dialog that opens chosen samples. The family number selects file patterns, type names and
 * creator function.
 */
#include "scripts/CScrSample.h"

#include <array>
#include <cstdio>
#include <new>
#include <string>

#include "files/CFileListSelector.h"
#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "samples/CSampleLog.h"
#include "scripts/CScrAnalysisCond.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrReportOpt.h"
#include "scripts/CScrSampleInfo.h"

namespace ScrSampleTexts {
constexpr int kCannotCreate = 2060;
constexpr int kCannotOpen = 2061;
constexpr int kNumbersWrapped = 2392;
constexpr int kNoFreeName = 2393;
constexpr int kDiagnosticsFolderKind = 4;
constexpr int kServiceFolderKind = 3;
constexpr int kOpenTitle = 2080;
constexpr int kSampleFilesSelector = 3;
constexpr uint32_t kExistingFilesMode = 11;
// The type name of the degas-accessory family's samples.
constexpr char16_t kFamily1TypeName[] = u"Smart Dorvel";
} // namespace ScrSampleTexts

namespace {
// One list per family, built on first use, so names can be registered at any point of the
// start-up.
std::array<std::vector<CStr>, 2>& ScrSampleFamilyTypeNames()
{
    static std::array<std::vector<CStr>, 2> names;
    return names;
}

// short code + at most four characters of the prefix + five digits + ".SVT"
CStr ScrSampleFileName(const CStr& shortCode, const CStr& prefix, uint16_t n)
{
    // A 16-bit number has at most five digits, which fit with the terminator. Short code "AB",
    // prefix "Degas01" and number 42 give "ABDega00042.SVT".
    char digits[8];
    std::snprintf(digits, sizeof digits, "%05u", unsigned(n));
    return shortCode + prefix.Left(4) + CStr::FromUtf8(digits) + CStr(u".SVT");
}
} // namespace

// In these three patterns family 1 has its own extensions; any other number gets those of family
// 0.
CStr CScrSample::SamplePattern(uint32_t family) { return CStr(family == 1 ? u"*.SVT-093" : u"*.SVT"); }
CStr CScrSample::ConditionsPattern(uint32_t family) { return CStr(family == 1 ? u"*.SAC-093" : u"*.SAC"); }
CStr CScrSample::ReportOptionsPattern(uint32_t family) { return CStr(family == 1 ? u"*.SRO-093" : u"*.SRO"); }

CScrSample::CScrSample(uint32_t family, Hub* hub, const CFileSpec& fileSpec, int openMode, uint16_t reportFlag)
    : CSampleBase(hub, fileSpec, openMode), m_family(family)
{
    bool refused = IsOpenRefused();
    CSubsetFile* root = GetRootFile();
    if (!refused && root && m_hub) {
        int32_t code = 0;
        // Modes 5 and 8 ask the hub for leave to create, 4 and 10 for leave to edit. Any other
        // mode goes ahead without asking.
        if (openMode == 5 || openMode == 8)
            code = RequestCreate;
        else if (openMode == 4 || openMode == 10)
            code = RequestEdit;
        if (code != 0) {
            CBaseRequest request(code, 0, CBaseRequest::CarrierPlain);
            // An answer of 0 is a refusal.
            refused = m_hub->Ask(this, GetRootFileKey(), &request) == 0;
        }
    }
    // The status is kept so that ReportOpenError can tell a refusal from a file error. The parts
    // are then not created and their pointers stay null, which is why other methods test them.
    if (refused)
        m_ownRefusal = SStatusCode{2, 2};
    else
        CreateChildren();
    // The parts must exist by now, because ReadFromFile fails when one of them is missing.
    OpenDocument();
    if (IsOpen() || (reportFlag == 0 && root)) {
        // Data blocks and step-list segments live at and above this id.
        if (root)
            root->SetSegmentThreshold(SegmentThreshold);
    }
    // With reportFlag 1 a failed opening is shown to the user here. With 0 nothing is shown, and
    // the threshold above is set even though the document is not open, provided there is a root
    // file.
    if (!IsOpen() && reportFlag == 1)
        ReportOpenError();
}

void CScrSample::CreateChildren()
{
    // Each part is made only if the one before it opened, so after a failure all later pointers
    // are null.
    m_info = std::make_unique<CScrSampleInfo>(m_family, this);
    if (!m_info->IsOpen())
        return;
    m_conditions = std::make_unique<CScrAnalysisCond>(m_family, this);
    if (!m_conditions->IsOpen())
        return;
    m_reportOptions = std::make_unique<CScrReportOpt>(m_family, this);
    if (!m_reportOptions->IsOpen())
        return;
    m_data = std::make_unique<CScrCollectedData>(this);
    m_data->AttachAndRead();
    if (!m_data->IsOpen())
        return;
    if (CreateSampleLog()) {
        m_info->SetSampleLog(GetSampleLog());
        // The report options now refer to recording sets that live inside the conditions, so the
        // conditions must outlive them.
        m_reportOptions->SetRecordingSets(&m_conditions->GetStepList().GetRecordingSets());
    }
}

CScrSample::~CScrSample()
{
    // Reverse order of creation; above all, the report options go before the conditions they refer
    // to.
    m_data.reset();
    m_reportOptions.reset();
    m_conditions.reset();
    m_info.reset();
}

int CScrSample::ReportOpenError()
{
    if (IsOpen())
        return 0;
    // A refusal by the hub comes before any file error, since no file error would explain it. The
    // return value is 0 in every case.
    if (!m_ownRefusal.IsGood()) {
        if (m_ownRefusal.code == 2)
            CUserMessage().Error(CStr(wformat(CStr(ScrSampleTexts::kCannotCreate)) % GetFileSpec().GetFullPath()));
        return 0;
    }
    const int error = GetFileError();
    CUserMessage().Error(CStr(wformat(CStr(ScrSampleTexts::kCannotOpen)) % GetFileSpec().GetFullPath() % error));
    return 0;
}

uint16_t CScrSample::ReadFromFile(CSubsetFile* file)
{
    // The order is fixed, and the first part that is missing or fails ends the chain.
    const bool ok = CCoordSubset::ReadFromFile(file) && m_info && m_info->ReadFromFile(file) && m_conditions &&
                    m_conditions->ReadFromFile(file) && m_reportOptions && m_reportOptions->ReadFromFile(file) &&
                    m_data && m_data->ReadFromFile(file) && GetSampleLog() && GetSampleLog()->ReadFromFile(file);
    if (!ok) {
        // Resets the parts already read too, so a failed read does not leave a mix of file
        // contents and defaults.
        SetDefaults();
        return 0;
    }
    return 1;
}

int CScrSample::WriteToFile(CSubsetFile* file)
{
    // Set before any part writes, because the parts may allocate segments while writing.
    if (file)
        file->SetSegmentThreshold(SegmentThreshold);
    // The conditions write their step list to a new segment and remove the
    // old one only once their record names the new one; nothing is
    // released ahead of the write.
    if (!m_conditions || !m_reportOptions)
        return 0;
    // Every subset of the sample reaches the file in one switch.
    CContainerSave save(file);
    const bool ok = file && CCoordSubset::WriteToFile(file) && m_info && m_info->WriteToFile(file) &&
                    m_conditions->WriteToFile(file) && m_reportOptions->WriteToFile(file) && m_data &&
                    m_data->WriteToFile(file) && GetSampleLog() && GetSampleLog()->WriteToFile(file);
    // Only a sample without a parent carries the type name, as attribute text 0 of its file.
    if (file && !GetParent())
        if (CFileManager* manager = GetManager())
            file->SetAttributeText(0, manager->GetTypeName(GetSubsetId()));
    if (!ok)
        return 0;
    // The base class writes last, after every part has succeeded, and its result decides whether
    // the save ends as a success.
    const int written = CSampleBase::WriteToFile(file);
    return save.End(written != 0) ? written : 0;
}

bool CScrSample::WriteTo(const CFileSpec& fileSpec)
{
    if (!IsOpen())
        return false;
    // An empty file spec means the sample's own file. In modes 8 and 10 everything is written; in
    // mode 5 only the collected data and the log, so the stored settings stay untouched. Other
    // modes are left to the base class.
    if (fileSpec.IsEmpty()) {
        const int32_t mode = GetFileState();
        CSubsetFile* root = GetRootFile();
        if (mode == 8 || mode == 10)
            return root && WriteToFile(root) != 0;
        if (mode == 5) {
            // One save spans both writes, so that data and log change in the file together.
            CContainerSave save(root);
            const bool wrote = root && m_data && m_data->WriteToFile(root) && GetSampleLog() &&
                               GetSampleLog()->WriteToFile(root);
            if (wrote && !GetParent())
                root->CommitAttributes();
            return save.End(wrote);
        }
    }
    return CSampleBase::WriteTo(fileSpec);
}

void CScrSample::SetDefaults()
{
    // Also runs after a failed read, when some parts may not exist, hence the tests.
    CSampleBase::SetDefaults();
    if (m_info)
        m_info->SetDefaults();
    if (m_conditions)
        m_conditions->SetDefaults();
    if (m_reportOptions)
        m_reportOptions->SetDefaults();
    if (m_data)
        m_data->SetDefaults();
    if (GetSampleLog())
        GetSampleLog()->SetDefaults();
}

CSampleInformationBase* CScrSample::GetSampleInformation() { return m_info.get(); }
const CSampleInformationBase* CScrSample::GetSampleInformation() const { return m_info.get(); }
CollectedDataBase* CScrSample::GetCollectedData() { return m_data.get(); }
const CollectedDataBase* CScrSample::GetCollectedData() const { return m_data.get(); }

int CScrSample::CopySettingsFrom(const CFileSpec& fspec, int)
{
    // Settings can be replaced only while the sample has no data, so they are not exchanged
    // underneath data already collected.
    if (GetStatus() != StatusNoData || !m_info || !m_conditions || !m_reportOptions)
        return 0;
    // Stops at the first part that cannot be read; the parts copied before it keep their new
    // settings.
    return m_info->ReadFrom(fspec, 3) && m_conditions->ReadFrom(fspec, 3) && m_reportOptions->ReadFrom(fspec, 3) ? 1
                                                                                                              : 0;
}

bool CScrSample::EditReportOptions()
{
    return m_reportOptions && m_reportOptions->SelectReports(nullptr);
}

int CScrSample::CountSelectedReports()
{
    return m_reportOptions ? m_reportOptions->CountSelected() : 0;
}

int CScrSample::WriteCollectedData(CSubsetFile* file)
{
    return m_data ? m_data->WriteToFile(file) : 0;
}

std::unique_ptr<NewSampleIDControl> CScrSample::MakeNewSampleIdTemplate(CFileSpec&, const CFileSpec&)
{
    return std::make_unique<NewSampleIDControl>(GetHub());
}

bool CScrSample::MakeNewFileName(CFileSpec& fileSpec, uint16_t& n, const CStr& prefix, const CStr& folder) const
{
    // Tests against the real disk; the other overload takes the test as an argument.
    return MakeNewFileName(fileSpec, n, prefix, folder, [](const CFileSpec& fspec) { return fspec.FileExists(); });
}

bool CScrSample::MakeNewFileName(CFileSpec& fileSpec, uint16_t& n, const CStr& prefix, const CStr& folder,
                                 const FileExistsTest& exists) const
{
    // Without a given folder the diagnostics folder is used. If there is no file subsystem either,
    // the name stays without a folder.
    CStr folderText = folder;
    if (folderText.IsEmpty())
        if (CFileSubsystem* files = CFileSubsystem::Get())
            folderText = files->GetDirectoryForDocKind(ScrSampleTexts::kDiagnosticsFolderKind);
    // Either kind of slash counts as a separator. The empty test must come first, as back() needs
    // at least one character.
    if (!folderText.IsEmpty() && folderText.Text().back() != u'/' && folderText.Text().back() != u'\\')
        folderText = folderText + CStr(u"/");
    const CStr shortCode = m_info ? m_info->GetShortCode() : CStr();
    auto nameFor = [&](uint16_t number) { return CFileSpec(folderText + ScrSampleFileName(shortCode, prefix, number)); };

    // From n up to the limit, then (after telling the user the numbers
    // wrapped) from 0 up to where the search began.
    const uint16_t start = n;
    for (uint32_t number = start; number < SequenceLimit; ++number) {
        CFileSpec candidate = nameFor(uint16_t(number));
        if (!exists(candidate)) {
            n = uint16_t(number);
            fileSpec = candidate;
            return true;
        }
    }
    // Shown before the second search, whatever that search finds. Starting at 5, the first loop
    // tries 5 up to the limit and the second tries 0 to 4; starting at 0, the second has nothing
    // left to try.
    CUserMessage().Error(CStr(wformat(CStr(ScrSampleTexts::kNumbersWrapped)) % nameFor(0).GetFullPath()));
    // A start beyond the limit skips the first loop, and this cap makes the second one cover the
    // whole range.
    const uint32_t end = start < SequenceLimit ? start : SequenceLimit;
    for (uint32_t number = 0; number < end; ++number) {
        CFileSpec candidate = nameFor(uint16_t(number));
        if (!exists(candidate)) {
            n = uint16_t(number);
            fileSpec = candidate;
            return true;
        }
    }
    // Even on failure the caller gets a number and a name, but that name is already taken, so the
    // result must be checked before writing to it.
    n = 0;
    fileSpec = nameFor(0);
    CUserMessage().Error(CStr(wformat(CStr(ScrSampleTexts::kNoFreeName)) % folderText));
    return false;
}

void CScrSample::RegisterFamilyTypeName(uint32_t family, const CStr& text)
{
    // Keeps the index inside the two lists; other families are ignored.
    if (family > 1)
        return;
    auto& names = ScrSampleFamilyTypeNames()[family];
    // Names are compared exactly, and a repeated registration adds nothing.
    for (const CStr& name : names)
        if (name.Text() == text.Text())
            return;
    names.push_back(text);
}

const std::vector<CStr>& CScrSample::GetFamilyTypeNames(uint32_t family)
{
    // A shared empty list allows a reference to be returned for unknown families as well.
    static const std::vector<CStr> none;
    return family > 1 ? none : ScrSampleFamilyTypeNames()[family];
}

namespace {
CCoordSubset* CreateScriptSampleOfFamily(uint32_t family, const CFileSpec& fileSpec, int openMode)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    Hub* hub = files ? &files->GetFileManager() : nullptr;
    // The sample is returned even when it did not open, having reported its own error, so callers
    // must test IsOpen. Null means the object itself could not be allocated.
    return new (std::nothrow) CScrSample(family, hub, fileSpec, openMode, 1);
}
} // namespace

// A registered creator receives only the file and the mode, so each family needs a function of its
// own.
CCoordSubset* CreateScriptSample0(const CFileSpec& fileSpec, int openMode)
{
    return CreateScriptSampleOfFamily(0, fileSpec, openMode);
}

CCoordSubset* CreateScriptSample1(const CFileSpec& fileSpec, int openMode)
{
    return CreateScriptSampleOfFamily(1, fileSpec, openMode);
}

void RegisterScriptSampleKinds(uint32_t family)
{
    if (family == 0)
        RegisterSubsetType(1050, CreateScriptSample0, 3);
    else if (family == 1)
        RegisterSubsetType(1620, CreateScriptSample1, 3);
}

namespace {
ScriptSampleWindowOpener& ScrSampleWindowOpener()
{
    static ScriptSampleWindowOpener opener;
    return opener;
}
} // namespace

// Replaces the earlier opener; an empty one brings back the sample's own OpenWindow.
void SetScriptSampleWindowOpener(ScriptSampleWindowOpener opener) { ScrSampleWindowOpener() = std::move(opener); }

std::vector<plat::Window*> OpenScriptSamples(uint32_t family)
{
    std::vector<plat::Window*> windows;
    CFileSubsystem* files = CFileSubsystem::Get();
    Hub* hub = files ? &files->GetFileManager() : nullptr;
    const CStr pattern = CScrSample::SamplePattern(family);

    FileSelectorSettings settings = GetFileSelectorSettings(ScrSampleTexts::kSampleFilesSelector);
    settings.LoadTitle(ScrSampleTexts::kOpenTitle);
    settings.SetFileMask(pattern);
    settings.SetMultiSelect(true);
    settings.SetMustExist(true);
    settings.SetInitialPath(pattern);
    const CFileSpec folder(files ? files->GetDirectoryForDocKind(ScrSampleTexts::kServiceFolderKind) : CStr());
    std::vector<CStr> chosen;
    // The selector puts the picked paths into chosen, which is declared before it and so outlives
    // it.
    CFileListSelector selector(settings, chosen, ScrSampleTexts::kExistingFilesMode, folder, nullptr, -1);
    for (const CStr& name : CScrSample::GetFamilyTypeNames(family))
        selector.AddAcceptedTypeName(name);
    selector.Run();
    if (selector.IsCancelled())
        return windows;

    for (const CStr& path : chosen) {
        // Mode 4 makes the constructor ask the hub for leave to edit.
        auto* sample = new (std::nothrow) CScrSample(family, hub, CFileSpec(path), 4, 1);
        if (!sample)
            continue;
        // A document that did not open has reported its error itself.
        if (!sample->IsOpen()) {
            // One file that fails does not stop the others, so the result may hold fewer windows
            // than files were chosen.
            delete sample;
            continue;
        }
        // Family 1 files get their type name stamped on opening, before a window shows the sample.
        if (family == 1)
            if (CSubsetFile* root = sample->GetRootFile())
                root->SetAttributeText(0, CStr(ScrSampleTexts::kFamily1TypeName));
        plat::Window* window =
            ScrSampleWindowOpener() ? ScrSampleWindowOpener()(*sample) : sample->OpenWindow();
        // Without a window nothing else would keep the sample, so it is deleted here. Once a
        // window exists, this function no longer frees it.
        if (!window) {
            delete sample;
            continue;
        }
        windows.push_back(window);
    }
    return windows;
}
