/*
 * Keeps the program's file settings in one place: a folder record per directory kind, a few
 * menu-driven options, four destination codes, the default documents and the report lists. A
 * subsystem is constructed with empty folder records, published through Set, and filled by
 * InitDirectories, which builds the records from a fixed table and reads the stored values over
 * them. Menu commands change the options and write them to the profile at once, and the destructor
 * writes the full state again. Lookups by kind, file code or document kind end in the same record
 * map and fall back to a shared record when nothing matches. The destination codes and the current
 * subsystem are globals of this unit, so they are shared by all instances.
 */
#include "files/CFileSubsystem.h"

#include <set>
#include <string>

#include "services/IApp.h"
#include "services/CDefaults.h"
#include "services/IMainFrame.h"
#include "files/COptionsPassword.h"
#include "files/CFileTypeData.h"
#include "files/CSubsetFile.h"
#include "forms/CEventServer.h"
#include "foundation/CIniFile.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "files/filedialog/CDialogEventHandler.h"
#include "platform/os/Files.h"
#include "platform/os/RunLock.h"
#include "platform/window/Frame.h"

namespace {
// Not owned: Set stores it, and the destructor clears it only when it still points at the dying
// object.
CFileSubsystem* g_subsystem = nullptr;
const CStr kOptionsPrivate(u"private");

// One directory kind as InitDirectories hands it to CFileSelectorInfo. The name is also the
// record's profile section, so renaming a row loses the folder, status and sort order users have
// stored under it. missingTextId is the message EnsureFolder shows when the stored folder cannot
// be used.
struct DirectoryRow {
    int kind;
    const char16_t* name;
    const char16_t* mask;
    const char16_t* subfolder;
    int32_t missingTextId;
    int32_t status;
};

// The array size comes from DirectoryKindCount: raising the count without adding a row leaves a
// row of null texts, from which InitDirectories would build a string. An empty subfolder stands
// for the data root itself, and no folder is created for it.
constexpr DirectoryRow kDirectoryRows[CFileSubsystem::DirectoryKindCount] = {
    {1, u"SampleDirectoryInfo", u"*.SMP", u"data", 1944, 0},
    {2, u"MethodDirectoryInfo", u"*.MTH", u"param", 1944, 0},
    {3, u"ScriptDirectoryInfo", u"*.SVT", u"service", 2063, 0},
    {4, u"ScriptUserDiagDirectoryInfo", u"*.SVT", u"service\\userdiag", 2063, 0},
    {5, u"ScriptTemplateDirectoryInfo", u"*.SVT", u"service\\template", 2063, 0},
    {6, u"TemplateDirectoryInfo", u"*.*", u"service\\template", 1944, 0},
    {7, u"ParamDirectoryInfo", u"*.*", u"param", 1945, 0},
    {8, u"ZTableDirectoryInfo", u"*.*", u"", 1951, 0},
    {9, u"LibraryDirectoryInfo", u"*.*", u"Libraries", 1943, 0},
    {10, u"StartDirectoryInfo", u"*.REP", u"data", 1947, 0},
    {11, u"ReferenceDirectoryInfo", u"*.REF", u"referenc", 1949, 0},
    {12, u"DeveloperDirectoryInfo", u"*.*", u"param", 1945, 0},
    {13, u"ImportDirectoryInfo", u"*.*", u"data", 1945, 0},
    {14, u"ExportDirectoryInfo", u"*.*", u"data", 1945, 0},
    {15, u"ConvertDirectoryInfo", u"*.MGD", u"data", 1952, 0},
    {16, u"UserPythonScriptDirectoryInfo", u"*.PY", u"scripts", 1941, 0},
    {17, u"ProbDiagDirectoryInfo", u"*.zip", u"", 1940, 0},
    {18, u"MassSpecDirectoryInfo", u"", u"", 3317, 0},
    {19, u"RepositoryDirectoryInfo", u"*.*", u"", 1945, 0},
    {20, u"BasicModeExportDataDirInfo", u"*.*", u"", 1950, 0},
};

constexpr int kTextOptionsPasswordNotCleared = 1983;
// The two orders are disjoint and together name kinds 1 to 20, so each record is read and saved
// once. A new kind must go into one of them, or its folder is never loaded or kept.
constexpr int kLoadOrder[] = {1, 15, 2, 3, 4, 5, 10, 18, 12};
constexpr int kProgramProfileLoadOrder[] = {7, 11, 6, 13, 14, 19, 20, 8, 9, 16, 17};

CIniFile* OptionsProfile() { return CDefaults::Get() ? CDefaults::Get()->GetProfile() : nullptr; }

// The value starts as def, so the default also holds when there is no profile to ask.
int ReadOptionInt(const char16_t* key, int def)
{
    int value = def;
    if (CIniFile* ini = OptionsProfile())
        ini->GetInt(kOptionsPrivate, CStr(key), value, def);
    return value;
}

void WriteOptionInt(const char16_t* key, int value)
{
    if (CIniFile* ini = OptionsProfile())
        ini->WriteInt(kOptionsPrivate, CStr(key), value);
}

// The accessors below return references to these, so callers change them in place. ReadOptions
// limits them to 0..2, but an assignment through a reference is not checked until the next read.
uint16_t g_reportDest = 0, g_printDest = 0, g_listDest = 0, g_exportDest = 2;
} // namespace

uint16_t& CFileSubsystem::ReportDest() { return g_reportDest; }
uint16_t& CFileSubsystem::PrintDest() { return g_printDest; }
uint16_t& CFileSubsystem::ListDest() { return g_listDest; }
uint16_t& CFileSubsystem::ExportDest() { return g_exportDest; }

CFileSubsystem::CFileSubsystem(const CStr& family) : m_family(family), m_manager(family, 0)
{
    // A queue is made for each of the ids 2, 4 and 8; the destructor drops them before anything
    // else.
    for (int32_t id : {2, 4, 8})
        m_idleQueues.push_back(std::make_unique<IdleTaskQueue>(id));
    // The empty records reserve the keys, because InitDirectories replaces only kinds it finds in
    // the map. Until then a lookup by kind yields an empty record, not the fallback.
    for (int kind = 1; kind <= DirectoryKindCount; ++kind)
        m_folderRecords[kind] = std::make_shared<CFileSelectorInfo>();
}

// The order matters: options are written while the folder records still exist, and the raw default
// pointers are dropped before m_documents destroys the documents they point to.
CFileSubsystem::~CFileSubsystem()
{
    m_idleQueues.clear();
    if (m_initialised || !m_folderRecords.empty())
        WriteOptions();
    // The stored pointer is only used when it is still the application's menu; a menu that was
    // replaced or destroyed earlier is not touched.
    if (m_menu && m_menu == GetAppMenu()) {
        m_menu->RemoveHandler(this, &CFileSubsystem::OnMenuInit, EventMenuInit, 0);
        m_menu->RemoveHandler(this, &CFileSubsystem::OnFileCommand, EventMenuCommand, 0);
    }
    // Every list is told of the exit before the first one is destroyed.
    for (auto& [id, list] : m_reportLists)
        list->OnFileSubsystemExit();
    m_reportLists.clear();
    m_defaultDocuments.clear();
    m_defaultDocument = nullptr;
    m_documents.clear();
    // Both globals are released only if they still refer to this object, so a subsystem set later
    // stays in force.
    if (CFileManager::GetApp() == &m_manager)
        CFileManager::SetApp(nullptr);
    if (g_subsystem == this)
        g_subsystem = nullptr;
}

CFileSubsystem* CFileSubsystem::Get() { return g_subsystem; }

// The manager registered as the application's wins; the current subsystem's own is the second
// choice. Null when neither exists.
CFileManager* CFileSubsystem::AppFileManager()
{
    if (CFileManager* manager = CFileManager::GetApp())
        return manager;
    return g_subsystem ? &g_subsystem->GetFileManager() : nullptr;
}

void CFileSubsystem::Set(CFileSubsystem* subsystem)
{
    g_subsystem = subsystem;
    if (subsystem)
        CFileManager::SetApp(&subsystem->m_manager);
    // The platform refuses every change of a file a run holds; it says why
    // in the program's words.
    plat::RunLock::SetRefusalText([](const std::string& path) { return CDialogEventHandler::RunRefusal(CStr::FromUtf8(path)).Text(); });
}

// Runs in a fixed order: create folders, build records, read the profile, then recover saves.
// Reading checks each stored folder and reports a missing one, so the folders must exist first;
// recovery needs the folders that reading has settled. The records are replaced here, so a pointer
// taken from FindDirectoryInfo beforehand must not be kept.
void CFileSubsystem::InitDirectories()
{
    // The data folders that come with the program are made when missing, so
    // that a new program folder starts without a message per folder.
    const CStr root = GetDataRoot();
    if (!root.IsEmpty())
        for (const DirectoryRow& row : kDirectoryRows) {
            std::u16string sub = row.subfolder;
            if (sub.empty())
                continue;
            for (char16_t& c : sub)
                if (c == u'\\')
                    c = u'/';
            plat::CreateFolder(CStr(root, CStr(sub)).ToUtf8());
        }
    for (const DirectoryRow& row : kDirectoryRows) {
        auto it = m_folderRecords.find(row.kind);
        if (it == m_folderRecords.end())
            continue;
        it->second = std::make_shared<CFileSelectorInfo>(CStr(row.name), CStr(row.subfolder), CStr(row.mask),
                                                         row.status, row.missingTextId);
    }
    // Drops records with neither name nor folder, which are those that no table row replaced;
    // later lookups of such a kind then give the fallback.
    for (auto it = m_folderRecords.begin(); it != m_folderRecords.end();)
        it = it->second->IsEmpty() ? m_folderRecords.erase(it) : std::next(it);
    ReadOptions();
    // Saves that a killed program left unfinished in the data folders.
    std::set<std::string> folders;
    for (const auto& [kind, info] : m_folderRecords)
        if (info && !info->GetBrowseFolder().IsEmpty())
            folders.insert(info->GetBrowseFolder().ToUtf8());
    // Several kinds share a folder such as "data"; the set makes sure each one is scanned once.
    for (const std::string& folder : folders)
        RecoverInterruptedSaves(folder);
    m_initialised = 1;
}

// The folder text must not be empty, since its last character is read to decide on the separator;
// InitDirectories leaves empty ones out.
void RecoverInterruptedSaves(const std::string& folder)
{
    if (!plat::IsFolder(folder))
        return;
    // A new file written beside the one it was to replace: the old one is
    // whole, the new one is not.
    plat::RemoveStaleReplacements(folder);
    // A copy ".<name>~XXXXXX.tmp" that earlier versions kept of a sample
    // while they wrote over it holds the whole old file: it goes back.
    constexpr std::string_view kEnd = ".tmp";
    constexpr size_t kUnique = 6;
    const std::string dir = folder.back() == '/' ? folder : folder + "/";
    for (const std::string& entry : plat::ListFolder(dir)) {
        // The shortest match has 13 characters: the dot, one character of the name, the tilde, six
        // unique characters and ".tmp".
        if (entry.size() < 2 + 1 + kUnique + kEnd.size() || entry[0] != '.'
            || entry.compare(entry.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
            continue;
        // Counted from the end, so a tilde inside the name does no harm. For ".a.SMP~AbC123.tmp"
        // the length is 17, the tilde is at 17 - 4 - 6 - 1 = 6, and the name is the 5 characters
        // from index 1, "a.SMP".
        const size_t tilde = entry.size() - kEnd.size() - kUnique - 1;
        if (entry[tilde] != '~')
            continue;
        const std::string name = entry.substr(1, tilde - 1);
        if (name.empty() || plat::IsFolder(dir + name))
            continue;
        // The copy takes the place of a file already there, as that one may be half written. Only
        // a successful replacement is logged.
        if (plat::ReplaceFile(dir + entry, dir + name))
            CUserMessage().Log(CStr(u"Restored after an interrupted save: ") + CStr::FromUtf8(dir + name));
    }
}

void CFileSubsystem::ReadOptions()
{
    // Any stored value other than 1 counts as user type 0.
    m_userType = ReadOptionInt(u"UserType", 0) == 1 ? 1 : 0;
    m_restrictUser = ReadOptionInt(u"RestrictUser", 0) != 0;
    m_showDegasConditions = ReadOptionInt(u"ShowDegasConditions", 1) != 0;
    m_warnIfNoShield = ReadOptionInt(u"WarnIfNoShield", 1) != 0;
    m_alwaysOpenEditView = ReadOptionInt(u"AlwaysOpenEditView", 0) != 0;
    for (int kind : kLoadOrder)
        if (CFileSelectorInfo* info = FindDirectoryInfo(kind))
            info->Load();
    for (int kind : kProgramProfileLoadOrder)
        if (CFileSelectorInfo* info = FindDirectoryInfo(kind))
            info->LoadFromProgramProfile();
    ReportDest() = uint16_t(ReadOptionInt(u"ReportDest", 0));
    ListDest() = uint16_t(ReadOptionInt(u"ListDest", 0));
    PrintDest() = uint16_t(ReadOptionInt(u"PrintDest", 0));
    ExportDest() = uint16_t(ReadOptionInt(u"ExportDest", 2));
    // An unknown code falls back to 0, also for the export destination, whose default for a
    // missing key is 2. A stored -1 turns into 65535 in the cast and so ends as 0 too.
    for (uint16_t* dest : {&ReportDest(), &ListDest(), &PrintDest(), &ExportDest()})
        if (*dest > 2)
            *dest = 0;
}

// Without a kept profile nothing is saved, the folder records included. ShowSplash is not written
// here because it has no member: it is read from and written to the profile directly.
void CFileSubsystem::WriteOptions()
{
    if (!OptionsProfile())
        return;
    WriteOptionInt(u"UserType", m_userType);
    WriteOptionInt(u"RestrictUser", m_restrictUser);
    WriteOptionInt(u"ShowDegasConditions", m_showDegasConditions);
    WriteOptionInt(u"WarnIfNoShield", m_warnIfNoShield);
    WriteOptionInt(u"AlwaysOpenEditView", m_alwaysOpenEditView);
    for (int kind : kLoadOrder)
        if (CFileSelectorInfo* info = FindDirectoryInfo(kind))
            info->Save();
    for (int kind : kProgramProfileLoadOrder)
        if (CFileSelectorInfo* info = FindDirectoryInfo(kind))
            info->Save();
    WriteOptionInt(u"ReportDest", ReportDest());
    WriteOptionInt(u"PrintDest", PrintDest());
    WriteOptionInt(u"ListDest", ListDest());
    WriteOptionInt(u"ExportDest", ExportDest());
}

// The record stays owned by the map. Null for an unknown kind, which callers must check.
CFileSelectorInfo* CFileSubsystem::FindDirectoryInfo(int kind)
{
    auto it = m_folderRecords.find(kind);
    return it == m_folderRecords.end() || !it->second ? nullptr : it->second.get();
}

const CFileSelectorInfo& CFileSubsystem::GetDirectoryInfo(int kind)
{
    if (CFileSubsystem* files = Get())
        if (CFileSelectorInfo* info = files->FindDirectoryInfo(kind))
            return *info;
    return FallbackSelectorInfo();
}

// 0 means no kind. Since kinds start at 1, the record lookup then misses and gives the fallback.
// Code 47, for example, gives kind 11, the "*.REF" record.
int CFileSubsystem::DirectoryKindForCode(int32_t code)
{
    switch (code) {
    case 1: return 1;
    case 2: return 2;
    case 4: case 5: case 6: case 7: case 8: case 11: case 12: case 41: return 7;
    case 13: case 24: case 25: case 26: case 27: case 28: return 10;
    case 15: case 16: case 17: case 20: case 21: case 22: return 3;
    case 31: case 32: return 16;
    case 47: return 11;
    case 51: case 52: case 53: case 54: case 55: return 18;
    default: return 0;
    }
}

const CFileSelectorInfo& CFileSubsystem::GetDirectoryInfoForCode(int32_t code) const
{
    auto it = m_folderRecords.find(DirectoryKindForCode(code));
    return it == m_folderRecords.end() || !it->second ? FallbackSelectorInfo() : *it->second;
}

const CFileSelectorInfo& CFileSubsystem::GetDirectoryInfoForDocKind(int32_t docKind) const
{
    // No shell libraries here: the file-type table leads to the record.
    return GetDirectoryInfoForCode(CFileTypeData::FindByDocKind(docKind).code);
}

CStr CFileSubsystem::GetDirectoryForDocKind(int32_t docKind) const
{
    return GetDirectoryInfoForDocKind(docKind).GetBrowseFolder();
}

CReportListBase* CFileSubsystem::GetReportList(uint16_t subsetId) const
{
    auto it = m_reportLists.find(subsetId);
    return it == m_reportLists.end() ? nullptr : it->second->AsReportList();
}

// Ownership passes only when this returns true. With a null list or a subset id already taken, the
// first list stays and the caller keeps its own.
bool CFileSubsystem::AddReportList(uint16_t subsetId, CKeptReportList* list)
{
    if (!list || m_reportLists.count(subsetId))
        return false;
    m_reportLists[subsetId].reset(list);
    return true;
}

// False when the application makes no default sample or when a document did not open. In the
// second case the documents before the failing one remain owned and registered: if the second of
// three is not open, the first stays and the other two are destroyed.
bool CFileSubsystem::LoadDefaults(IApp& app)
{
    const CFileSpec fileSpec = CDefaults::Get() ? CDefaults::Get()->GetDefaultSamplePath() : CFileSpec();
    std::vector<std::unique_ptr<CCoordSubset>> collected;
    CCoordSubset* first = app.CreateDefaultSample(&m_manager, fileSpec, 4);
    if (!first)
        return false;
    collected.emplace_back(first);
    while (CCoordSubset* more = app.CreateExtraDefaultDocument(&m_manager, fileSpec, 4))
        collected.emplace_back(more);
    // Open documents without a file on disk are written before any is registered as a default.
    for (auto& doc : collected)
        if (doc->IsOpen() && !doc->GetFileSpec().FileExists())
            doc->WriteTo(CFileSpec());
    for (size_t i = 0; i < collected.size(); ++i) {
        CCoordSubset* doc = collected[i].get();
        if (!doc->IsOpen()) {
            // This one and every one after it are dropped.
            collected.resize(i);
            for (auto& kept : collected)
                m_documents.push_back(std::move(kept));
            return false;
        }
        m_manager.SetDefaultFile(doc->GetFileSpec(), doc->GetSubsetId());
        // These are plain pointers; they stay valid when ownership moves to m_documents below,
        // because only the unique_ptr moves. With a repeated subset id the later document takes
        // the entry.
        m_defaultDocuments[doc->GetSubsetId()] = doc;
        // The first document ever registered becomes the general default.
        if (!m_defaultDocument)
            m_defaultDocument = doc;
    }
    for (auto& doc : collected)
        m_documents.push_back(std::move(doc));
    return true;
}

bool CFileSubsystem::IsSplashEnabled() const { return ReadOptionInt(u"ShowSplash", 0) == 1; }

// Id 0 and ids without an entry both give the general default, which is null until LoadDefaults
// has registered a document.
CCoordSubset* CFileSubsystem::GetDefaultDocument(uint16_t subsetId) const
{
    if (subsetId == 0)
        return m_defaultDocument;
    auto it = m_defaultDocuments.find(subsetId);
    return it == m_defaultDocuments.end() ? m_defaultDocument : it->second;
}

// Compares full paths without regard to case. The 0 for no match is also the id by which
// GetDefaultDocument gives the general default, so check it before passing it on.
uint16_t CFileSubsystem::GetDefaultDocumentId(const CFileSpec& file) const
{
    for (const auto& [id, doc] : m_defaultDocuments)
        if (doc->GetFileSpec().GetFullPath().CompareNoCase(file.GetFullPath()) == 0)
            return id;
    return 0;
}

// True only if one family entry has both the group and a text equal to the file's attribute 0.
bool CFileSubsystem::IsFileOfFamilyGroup(const CFileSpec& file, int32_t group)
{
    const CStr type = m_manager.GetFileAttribute(file, 0);
    for (const FileAttrValue& family : m_manager.GetFamilyList())
        if (family.group == group && family.text == type)
            return true;
    return false;
}

void CFileSubsystem::InitMenus(zMenu& menu)
{
    m_menu = &menu;
    // Each id here needs its case in OnOptionCommand, where all of them arrive through
    // OnFileCommand.
    for (uint32_t id : {1092u, 1093u, 1094u, 1095u, 1096u, 1183u, 1184u, 1102u, uint32_t(CmdClearOptionsPassword)})
        menu.SubscribeMenuCommand(this, &CFileSubsystem::OnFileCommand, id);
    menu.SubscribeMenuInit(this, &CFileSubsystem::OnMenuInit);
}

void CFileSubsystem::MarkMenuItem(int id, bool on)
{
    // Does nothing when the main window is missing or is not a plat::MainFrame.
    if (auto* frame = dynamic_cast<plat::MainFrame*>(CLogger::MainWindow()))
        frame->CheckMenuItem(id, on);
}

// Derives the marks afresh from the options each time. Unrestricted with user type 1 marks 1092
// and 1095, and with type 0 only 1094. While restricted, 1093 is marked, and 1092 as well if the
// type is 1.
int CFileSubsystem::OnMenuInit(zEvent*)
{
    MarkMenuItem(1092, m_userType == 1);
    MarkMenuItem(1093, m_restrictUser != 0);
    MarkMenuItem(1094, !m_restrictUser && !m_userType);
    MarkMenuItem(1095, !m_restrictUser && m_userType == 1);
    MarkMenuItem(1096, IsSplashEnabled());
    MarkMenuItem(1183, m_showDegasConditions != 0);
    MarkMenuItem(1184, m_warnIfNoShield != 0);
    MarkMenuItem(1102, m_alwaysOpenEditView != 0);
    if (IMainFrame* frame = IMainFrame::Get()) {
        frame->UpdateRestrictedItems();
        frame->UpdateDocumentItems(false);
    }
    return 0;
}

int CFileSubsystem::OnFileCommand(zEvent* event)
{
    OnOptionCommand(int(event->id));
    return 1;
}

bool CFileSubsystem::AskOptionsPassword(int32_t mode)
{
    COptionsPassword dlg(CLogger::MainWindow(), mode);
    dlg.RunModal();
    return dlg.GetResult() == 1;
}

void CFileSubsystem::WriteUserType()
{
    WriteOptionInt(u"UserType", m_userType);
    WriteOptionInt(u"RestrictUser", m_restrictUser);
}

// Options are changed only after the password dialog has succeeded, and a refusal returns with
// nothing written. The restriction level and user type are saved together, so the profile holds a
// matching pair.
void CFileSubsystem::OnOptionCommand(int command)
{
    const bool restricted = m_restrictUser != 0;
    auto refused = [this](int commanded) {
        // The marks follow the options again when the menu next opens.
        MarkMenuItem(1093, true);
        MarkMenuItem(commanded, true);
    };
    switch (command) {
    // Switches the user type and leaves the restriction as it is; the password is needed only
    // while restricted.
    case 1092:
        if (restricted && !AskOptionsPassword(COptionsPassword::VerifyMode)) {
            refused(1092);
            return;
        }
        m_userType = m_userType ? 0 : 1;
        WriteUserType();
        return;
    // Entering the restricted level asks for a password to be set. Choosing it again while
    // restricted asks nothing, but still resets the user type to 0.
    case 1093:
        if (!restricted && !AskOptionsPassword(COptionsPassword::SetMode)) {
            refused(m_userType == 1 ? 1092 : 1094);
            return;
        }
        m_userType = 0;
        m_restrictUser = 1;
        WriteUserType();
        return;
    // Both commands lift the restriction, so they need the password while it is in force; they
    // differ only in the user type they leave.
    case 1094:
    case 1095:
        if (restricted && !AskOptionsPassword(COptionsPassword::VerifyMode)) {
            refused(command);
            return;
        }
        m_userType = command == 1095 ? 1 : 0;
        m_restrictUser = 0;
        WriteUserType();
        return;
    case CmdClearOptionsPassword:
        // Only who knows the kept password may forget it; the option level
        // stays as it is.
        if (COptionsPassword::IsSet() && !AskOptionsPassword(COptionsPassword::VerifyMode))
            return;
        if (!COptionsPassword::Clear())
            CUserMessage().ErrorById(kTextOptionsPasswordNotCleared);
        return;
    // Any stored value but 1 counts as off, so the first switch from a missing or odd value writes
    // 1.
    case 1096: WriteOptionInt(u"ShowSplash", ReadOptionInt(u"ShowSplash", 0) != 1 ? 1 : 0); return;
    case 1183:
        m_showDegasConditions = !m_showDegasConditions;
        MarkMenuItem(1183, m_showDegasConditions != 0);
        WriteOptionInt(u"ShowDegasConditions", m_showDegasConditions);
        return;
    case 1184:
        m_warnIfNoShield = !m_warnIfNoShield;
        MarkMenuItem(1184, m_warnIfNoShield != 0);
        WriteOptionInt(u"WarnIfNoShield", m_warnIfNoShield);
        return;
    case 1102:
        m_alwaysOpenEditView = !m_alwaysOpenEditView;
        WriteOptionInt(u"AlwaysOpenEditView", m_alwaysOpenEditView);
        return;
    default: return;
    }
}
