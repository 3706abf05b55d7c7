// The document commands of the main frame's File menu: Open, Save As,
// Import, List files, Audit trail, Batch reports, Reports of files and Open
// report. Each lets the user choose files in the program's file selector and
// then works file by file; failures are told through CUserMessage.

#include "app/CMainFrameBase.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "services/CAccountInfo.h"
#include "services/COptionKeyNotify.h"
#include "app/CReportLogDlg.h"
#include "app/ShellReports.h"
#include "files/CFileManager.h"
#include "files/CFileSelector.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "files/CFileTypeData.h"
#include "files/CSubsetFile.h"
#include "forms/CContainer.h"
#include "forms/CMMFormDialog.h"
#include "files/CCoordSubset.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "foundation/QuestionDefault.h"
#include "platform/os/Files.h"
#include "platform/os/RunLock.h"
#include "platform/os/Text.h"
#include "reports/CReportFrame.h"
#include "reports/CReportModel.h"
#include "files/CReportDest.h"
#include "samples/CSampleBase.h"
#include "samples/FileNameForType.h"

namespace main_frame_documents {

enum {
    TextNoWindow = 1397, TextModelMismatch = 1400, TextUnderAnalysisElsewhere = 2737, TextNoRegisteredType = 1406,
    TextReplaceImport = 1502, TextNoReport = 1568, TextDamagedReport = 1569, TextReportTitle = 1590, TextBatchTitle = 1602,
    TextBatchOk = 2427, TextListTitle = 1603, TextListOk = 2425, TextOpenTitle = 1613, TextReportsTitle = 1618,
    TextReportsOk = 2245, TextSampleFilter = 1330, TextAllFiles = 1378, TextInUse = 1711, TextOpenElsewhere = 1772,
    TextImported = 1790, TextImportNamed = 1792, TextImportWarning = 1793, TextNotImported = 1794, TextCannotRead = 6638, TextFileFailed = 2719,
    TextNotWritable = 2647, TextHeldByRun = 2648, TextNotAllowed = 3661, TextListFilesTitle = 1676, TextTextFile = 2723
};
// Numbers of the directory records that the commands ask the file subsystem for.
constexpr int kSampleFolder = 1, kListFolder = 7, kReportFolder = 10, kImportFolder = 15;
constexpr unsigned kWmClose = 16;

CStr Format1(int textId, const CStr& a) { return CStr(wformat(CStr(textId)) % a); }
CStr Format2(int textId, const CStr& a, const CStr& b) { return CStr(wformat(CStr(textId)) % a % b); }

// Changes only the letters a to z, whatever the locale, so "smp" and "Smp" both compare equal to
// "SMP" while other letters stay as typed.
std::u16string Upper(std::u16string s)
{
    for (char16_t& c : s)
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
    return s;
}

// The extension of a path or pattern, upper case, without the dot.
std::u16string ExtOf(const CStr& path) { return Upper(CFileTypeList::ExtensionOf(path)); }

CStr SampleFolder() { return CFileSubsystem::GetDirectoryInfo(kSampleFolder).GetBrowseFolder(); }

// The name may also be a pattern: the selectors below start from a folder joined with "*.SMP" or
// the like.
CFileSpec InFolder(const CStr& folder, const CStr& name)
{
    CFileSpec file;
    file.SetFolder(folder);
    file.SetFileName(name);
    return file;
}

// Adds a file-type filter for a pattern: the file-type table's entry when
// it has one, else the pattern itself.
void AddTypeFilter(CFileSelector& selector, const CStr& pattern)
{
    // Code 0 means that the table has no entry for the pattern. The pattern is then listed itself,
    // without a label, and only once even when several registered types share it.
    const int32_t code = CFileTypeData::FindByFile(pattern).code;
    selector.AddFileType(code);
    if (code == 0 && !selector.GetTypeList().Contains(CStr(), pattern))
        selector.TypeList().Add(CStr(), pattern);
}

// The settings of a selector kind with its title, OK label and attribute
// columns.
FileSelectorSettings SelectorSettings(int kind, int titleId, int okId, bool secondColumn)
{
    // Starts from the stock settings of the kind and overrides only the title, the OK label and
    // the two columns; a caller may change more before it builds the selector.
    FileSelectorSettings settings = GetFileSelectorSettings(kind);
    settings.title = CStr(titleId);
    settings.okLabel = CStr(okId);
    settings.showExtraColumn1 = 1;
    settings.showExtraColumn2 = secondColumn ? 1 : 0;
    return settings;
}

// Null without a file subsystem, which spares the callers a test of their own before they hand the
// record to a selector.
CFileSelectorInfo* SampleFolderRecord(CFileSubsystem* files)
{
    return files ? files->FindDirectoryInfo(kSampleFolder) : nullptr;
}

std::vector<CFileSpec> ChosenFiles(CFileSelector& selector)
{
    std::vector<CFileSpec> files;
    for (const CStr& path : selector.SelectedFiles())
        if (!path.IsEmpty())
            files.emplace_back(path);
    return files;
}

// Why a file does not open as a container: its error code read alone,
// without telling the user (0 when it opens).
int ContainerError(const CFileSpec& file)
{
    // The order of these three matters: locals are destroyed in reverse, so the probe goes before
    // the hub it is attached to, and errors stay quiet until both are gone. The hub is a separate
    // one, so the probe does not join the program's own.
    CQuietFileErrors quiet;
    Hub alone;
    CSubsetFile probe(&alone, file, HubKey(), 1);
    return probe.IsOpen() ? 0 : probe.GetLastError();
}

// Null for a null document as well as for one that is no sample, so callers pass a document on
// unchecked.
CSampleBase* AsSample(CCoordSubset* subset) { return dynamic_cast<CSampleBase*>(subset); }

constexpr const char16_t* XmlPattern = u"*.XML";

// A sample's XML export in place of the target; a failure is told with the
// path and its cause.
bool WriteSampleXml(CSampleBase& sample, const CFileSpec& target)
{
    std::ostringstream text;
    sample.WriteXml(&text);
    // Taken before the write, so that WriteFailed can tell whether an error was already reported
    // during it. Clearing errno keeps an older failure from being named as the cause; when the
    // write sets none, or the export text is empty, EIO stands in.
    const uint64_t errorsBefore = CUserMessage::ErrorsReported();
    errno = 0;
    if (text && !text.str().empty() && plat::WriteFileReplacing(target.GetNativePath(), text.str()))
        return true;
    CUserMessage().WriteFailed(target.GetFullPath(), errno ? errno : EIO, errorsBefore);
    return false;
}

} // namespace main_frame_documents

namespace d = main_frame_documents;

// --- registries -------------------------------------------------------------------------

const CStr* CMainFrameBase::GetTypePattern(uint16_t type) const
{
    // The pointer leads into the map's own entry, so it holds only as long as that type stays
    // registered. Null means that the type is not registered.
    auto it = m_fileTypes.find(type);
    return it == m_fileTypes.end() ? nullptr : &it->second.pattern;
}

// Finds the registered type for a file's extension, 0 when there is none. Without a document the
// first type in map order with that extension wins. With one, the type must also be the document's
// own, one it matches or one of its children, and the search goes on past types that fail this; so
// two types sharing an extension are told apart by the document being saved.
uint16_t CMainFrameBase::FindFileType(const CFileSpec& file, CCoordSubset* document) const
{
    const std::u16string ext = d::ExtOf(file.GetFullPath());
    if (ext.empty())
        return 0;
    for (const auto& [type, info] : m_fileTypes) {
        if (d::ExtOf(info.pattern) != ext)
            continue;
        if (!document || document->GetSubsetId() == type || document->MatchesSubsetId(type) ||
            document->FindChild(type))
            return type;
    }
    return 0;
}

// Translates the file's attribute 0 into a group number by looking for the same text in the family
// list. 0 stands for no file subsystem and for a text the list does not have; the batch command
// looks up its handler by this number.
int32_t CMainFrameBase::GetFamilyGroupOf(const CFileSpec& file) const
{
    CFileSubsystem* files = CFileSubsystem::Get();
    if (!files)
        return 0;
    CFileManager& manager = files->GetFileManager();
    const CStr family = manager.GetFileAttribute(file, 0);
    for (const FileAttrValue& entry : manager.GetFamilyList())
        if (entry.text == family)
            return entry.group;
    return 0;
}

// The key is the full path as text, so the file must be given with the spelling under which it was
// cached.
void CMainFrameBase::DropCachedAttributes(const CFileSpec& file) { m_attributeCache.erase(file.GetFullPath().Text()); }

// Goes by the extension alone: true when a pattern of some report group has the same one. The file
// is not opened, and the group's status mask plays no part.
bool CMainFrameBase::IsStatusFileType(const CFileSpec& file) const
{
    const std::u16string ext = d::ExtOf(file.GetFullPath());
    for (const auto& [group, mask] : m_reportGroups) {
        auto patterns = m_groupPatterns.find(group);
        if (patterns == m_groupPatterns.end())
            continue;
        for (const auto& [pattern, type] : patterns->second)
            if (d::ExtOf(CStr(pattern)) == ext)
                return true;
    }
    return false;
}

// One handler per group: a second call for the same group replaces the first. As long as no group
// has one, the batch command returns at once.
void CMainFrameBase::SetBatchReportHandler(uint16_t group, BatchReportHandler handler)
{
    m_batchActions[group] = std::move(handler);
}

// --- Open (1035) --------------------------------------------------------------------------

void CMainFrameBase::OpenDocuments()
{
    CFileSubsystem* files = CFileSubsystem::Get();
    if (!files)
        return;
    // 1. The proposal: the sample folder and "*.SMP". (An Open dialog lists
    // existing files only; a new sample's name, which no file has yet, would
    // leave its Open button grey. New sample makes new samples.)
    CFileSpec proposal = d::InFolder(d::SampleFolder(), CStr(u"*.SMP"));
    // A pattern is enough here, since only the extension is compared. The type is used further
    // down to find the default sample document, whose model is held against each opened file.
    const uint16_t smpType = FindFileType(proposal);
    // 2. The selector of kind 3.
    FileSelectorSettings settings = GetFileSelectorSettings(3);
    settings.title = CStr(d::TextOpenTitle);
    settings.showExtraColumn1 = 1;
    settings.showExtraColumn2 = 1;
    settings.showDestinationDialog = 0;
    CFileSelector selector(settings, proposal.GetFullPath(), files->FindDirectoryInfo(d::kSampleFolder), 0);
    // A type that the table does not know (code 0) is offered too; only known entries of docKind 9
    // are left out.
    for (const auto& [type, info] : m_fileTypes)
        if (const SFileTypeEntry& entry = CFileTypeData::FindByFile(info.pattern); entry.code == 0 || entry.docKind != 9)
            d::AddTypeFilter(selector, info.pattern);
    if (d::ExtOf(proposal.GetFullPath()) == u"SMP") {
        selector.TypeList().Add(CStr(d::TextSampleFilter), CStr(u"*.SMP"));
        selector.AddAllFilesType();
    }
    if (!selector.Run())
        return;
    const std::vector<CFileSpec> chosen = d::ChosenFiles(selector);
    CFileManager& manager = files->GetFileManager();
    // 3. Each chosen file in turn.
    for (const CFileSpec& file : chosen) {
        // A file that already has a window is brought to the front, so it does not get a second
        // subset and window.
        if (CContainer* shown = FindContainerForFile(file)) {
            shown->Activate();
            continue;
        }
        CCoordSubset* subset = nullptr;
        const bool exists = file.FileExists();
        // A file of a type with a default document opens that document's window and not one of its
        // own, and the loop goes on to the next file.
        if (exists && files->FindDefaultDocumentType(file)) {
            if (CCoordSubset* doc = files->GetDefaultDocument(files->FindDefaultDocumentType(file)))
                doc->OpenWindow();
            continue;
        }
        if (exists) {
            {
                // Told once below, with what kept the file from opening.
                CQuietFileErrors quiet;
                subset = OpenMainSubset(file, 4, true);
            }
            // The subset can be null or present but not open. Its error must be read before it is
            // deleted; when it gives none, the file is probed a second time just to learn the
            // cause.
            if (!subset || !subset->IsOpen()) {
                int error = subset ? subset->GetFileError() : 0;
                if (error == 0)
                    error = d::ContainerError(file);
                delete subset;
                // Three messages, tried in this order: a header error in a file that is plain text
                // says so; a code from 1000 up, or a positive one other than ErrNoFile, is told as
                // that file error; what is left, such as 0 or ErrNoFile, gets the general message.
                if (error == CSubsetFile::ErrHeader && IsTextFile(file))
                    CUserMessage().Error(d::Format1(d::TextTextFile, file.GetCompactPath(54)));
                else if (error >= 1000 || (error > 0 && error != CSubsetFile::ErrNoFile))
                    CUserMessage().FileError(error, file.GetCompactPath(54));
                else
                    CUserMessage().Error(d::Format1(d::TextFileFailed, file.GetCompactPath(54)));
                continue;
            }
            // Files other than samples whose attribute 3 reads as 0 get "8" there. atoi also gives
            // 0 for a text that does not begin with a number, so a blank attribute is filled in
            // the same way. The refresh comes after the commit so that the subset shows the new
            // value.
            if (CSubsetFile* root = subset->GetRootFile())
                if (std::atoi(root->GetAttributeText(3).ToUtf8().c_str()) == 0 && d::ExtOf(file.GetFullPath()) != u"SMP") {
                    root->SetAttributeText(3, CStr(u"8"));
                    root->CommitAttributes();
                    subset->Refresh();
                }
        } else {
            // The selector let through a name that no file has. The user is asked for its type,
            // and a cancelled question or type 0 skips just this file.
            bool accepted = false;
            const uint16_t type = ChooseFileType(file, 0, &accepted);
            if (!accepted || !type)
                continue;
            subset = CreateSubsetById(type, file, 4, true);
            if (!subset)
                continue;
            if (!subset->IsOpen()) {
                delete subset;
                continue;
            }
            CacheFileAttributes(file, subset->GetFileLabel());
        }
        // Attribute 0 of the default sample document, or an empty text when there is no such
        // document or it has no root file; the model comparison below then does not apply.
        const CStr defaultModel = [&] {
            if (CCoordSubset* def = files->GetDefaultDocument(smpType))
                if (CSubsetFile* f = def->GetRootFile())
                    return f->GetAttributeText(0);
            return CStr();
        }();
        // Without a window nothing else takes the subset over, so it is deleted here. After a
        // successful call it must be left alone.
        plat::Window* window = subset->OpenWindow();
        if (!window) {
            CUserMessage().Error(d::Format1(d::TextNoWindow, file.GetName()));
            delete subset;
            continue;
        }
        // A run of another palisor analyses the file: what this window shows
        // is a copy of the run's file as it stood.
        if (const CSampleBase* sample = d::AsSample(subset); sample && sample->IsHeldByOtherProgramsRun())
            CUserMessage().Warning(d::Format1(d::TextUnderAnalysisElsewhere, file.GetFullPath()));
        // The text is read before the change, so the comparison below still works with the old
        // model. That makes no difference to it, as neither "7490" nor "7460" is among the models
        // it looks for.
        const CStr model = manager.GetFileAttribute(file, 0);
        if (model.Equals(CStr(u"7490")))
            manager.SetFileAttribute(file, 0, CStr(u"7460"));
        // Only a message: the window opened above stays open. A default of 7640 with a file of
        // 7310 is told, the same default with a 7460 file is not.
        if ((defaultModel.Equals(CStr(u"7640")) || defaultModel.Equals(CStr(u"7470"))) &&
            (model.Equals(CStr(u"7310")) || model.Equals(CStr(u"7180"))))
            CUserMessage().Error(d::Format1(d::TextModelMismatch, defaultModel));
    }
}

// --- Save As (1000) ---------------------------------------------------------------------

void CMainFrameBase::RunSaveAs()
{
    CContainer* active = GetActiveContainer(0, false);
    if (!active)
        return;
    CCoordSubset* document = active->GetSubset();
    // Checked ahead of the selector, so the user is not asked for a name while a field still holds
    // something that could not be saved.
    if (active->HasInvalidField()) {
        CUserMessage().ErrorById(d::TextInUse);
        return;
    }
    // A document that is not new must have a registered type already. A new one is let through,
    // because its name may not carry a registered extension yet.
    if (document && !FindFileType(document->GetFileSpec()) && !active->IsNewDocument()) {
        CUserMessage().Error(d::Format1(d::TextNoRegisteredType, document->GetFileSpec().GetFileName()));
        return;
    }
    CContainer* top = active->GetTopContainer();
    // The result is 0 when nothing was saved, 1 when the window goes on with the file written, 2
    // when another file was written and 3 when a derived file or XML export was made. Only 2 makes
    // this window obsolete.
    const int result = SaveDocumentAs(top ? top : active, true);
    if (result == 2) {
        CContainer* old = top ? top : active;
        // The contents are in the new file by now, so the old window is marked unchanged before it
        // is told to close. The close is posted, which lets this command finish before the window
        // goes.
        old->SetModified(false);
        old->Post(d::kWmClose);
        Invalidate();
    }
}

// Asks for the target of Save As and returns an empty spec when there is no document or the user
// cancels, which SaveDocumentAs recognises by the empty file name. It only chooses; nothing is
// written here.
CFileSpec CMainFrameBase::ChooseSaveAsFile(CCoordSubset* document)
{
    if (!document)
        return CFileSpec();
    const uint16_t ownType = document->GetSubsetId();
    const CStr* ownPattern = GetTypePattern(ownType);
    CFileSpec start = document->GetFileSpec();
    // The proposal keeps the document's folder and name but takes the extension of its registered
    // pattern: "*.SMP" gives ".SMP".
    if (ownPattern)
        start.SetExtension(CStr(u"." + CFileTypeList::ExtensionOf(*ownPattern)));
    CContainer* active = GetActiveContainer(0, true);
    const bool isNew = active && active->IsNewDocument();
    // Kind 16 is the normal case. A new document with a registered file name gets kind 15 together
    // with the sample folder's record; an MTH document gets kind 15 without a record.
    int kind = 16;
    CFileSelectorInfo* folderRecord = nullptr;
    CFileSubsystem* files = CFileSubsystem::Get();
    if (IsRegisteredFileName(start) && isNew) {
        kind = 15;
        if (files)
            folderRecord = files->FindDirectoryInfo(d::kSampleFolder);
    } else if (d::ExtOf(start.GetFullPath()) == u"MTH") {
        kind = 15;
    }
    FileSelectorSettings settings = GetFileSelectorSettings(kind);
    settings.showExtraColumn1 = 1;
    settings.showExtraColumn2 = 1;
    settings.showDestinationDialog = 0;
    // One target only, and it may be a file that does not exist yet.
    settings.multiSelect = 0;
    settings.mustExist = 0;
    CFileSelector selector(settings, start.GetFullPath(), folderRecord, 0);
    // The same three conditions as in FindFileType, so a target typed with one of these extensions
    // also finds its type when the document is written.
    for (const auto& [type, info] : m_fileTypes)
        if (type == ownType || document->MatchesSubsetId(type) || document->FindChild(type))
            d::AddTypeFilter(selector, info.pattern);
    // The files the document makes from itself.
    for (const auto& [code, mask] : document->GetDerivedFileTypes())
        d::AddTypeFilter(selector, mask);
    if (d::AsSample(document))
        d::AddTypeFilter(selector, CStr(d::XmlPattern));
    if (!selector.Run())
        return CFileSpec();
    return CFileSpec(selector.GetFirstSelectedFile());
}

// Checks the target in a fixed order, writes it and then settles which window shows what. With
// convert set, the written file is opened in a window of its own; without it the caller has to do
// that. The early returns of 0 leave the target untouched.
int CMainFrameBase::SaveDocumentAs(CContainer* window, bool convert)
{
    if (!window)
        return 0;
    // Must come before the choice of the target: ChooseSaveAsFile looks at the active container to
    // learn whether the document is new.
    window->Activate();
    CCoordSubset* document = window->GetSubset();
    if (!document || !m_fileTypes.count(document->GetSubsetId()))
        return 0;
    // 2. The target.
    const CFileSpec target = ChooseSaveAsFile(document);
    if (target.GetFileName().IsEmpty())
        return 0;
    CFileSubsystem* files = CFileSubsystem::Get();
    // 3. Users without full rights save only gas-adsorption samples.
    if (COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts) && !IsFullRightsUser() &&
        FindFileType(target) != 300) {
        // This stands ahead of the derived files and the XML export, so the limit covers them too:
        // their extensions have to lead to type 300 like the others.
        CUserMessage().Error(d::Format2(d::TextNotAllowed, target.GetFileName(), GetUserLevelText()));
        return 0;
    }
    const CFileSpec own = document->GetFileSpec();
    // Upper and lower case count as equal, so "/data/A.SMP" and "/data/a.smp" are one file here
    // and the write is treated as a plain save.
    const bool sameFile = own.GetFullPath().CompareNoCase(target.GetFullPath()) == 0;
    // 4. A file another holder has open.
    if (!sameFile && files && files->GetFileManager().IsFileOpen(target)) {
        CUserMessage().Error(d::Format1(d::TextOpenElsewhere, target.GetFileName()));
        return 0;
    }
    // 5. A file the document writes itself.
    if (document->IsDerivedFileType(target))
        return document->MakeDerivedFile(target) ? 3 : 0;
    if (CSampleBase* sample = d::AsSample(document); sample && d::ExtOf(target.GetFullPath()) == u"XML")
        return d::WriteSampleXml(*sample, target) ? 3 : 0;
    // 6.-7. The target's type and the subset written to it.
    const uint16_t type = FindFileType(target, document);
    // The document is passed along, so an extension that is registered but belongs to a type this
    // document cannot supply is refused as well.
    if (!type) {
        CUserMessage().Error(d::Format1(d::TextNoRegisteredType, target.GetFileName()));
        return 0;
    }
    // The document writes itself when it matches the type; otherwise the child of that type is
    // written and the document stays on its own file.
    CCoordSubset* subset = document;
    if (!document->MatchesSubsetId(type)) {
        subset = document->FindChild(type);
        if (!subset)
            return 0;
    }
    // 8. The write: another file is replaced whole, only once the new one
    // is written, and keeps its contents when the write fails (the
    // document's own file is written in place, in one step, as Save does).
    const int32_t ownState = document->GetFileState();
    // State, error count, last error and errno are all taken or cleared before the write. What is
    // found afterwards then belongs to this write and not to an earlier one.
    const uint64_t errorsBefore = CUserMessage::ErrorsReported();
    if (files)
        files->GetFileManager().SetLastError(0);
    errno = 0;
    if (!subset->WriteTo(target)) {
        // The cause is picked in order: the file manager's last error, then the subset's own, and
        // errno only when both are 0. errno is copied first, before the calls that follow can
        // change it.
        int code = errno;
        if (files && files->GetFileManager().GetLastError())
            code = files->GetFileManager().GetLastError();
        else if (subset->GetFileError())
            code = subset->GetFileError();
        // The document goes back to its own file.
        if (subset == document && document->GetFileSpec().GetFullPath().CompareNoCase(own.GetFullPath()) != 0)
            document->MoveToFile(own, ownState ? ownState : 4);
        // Said once, with the cause: nothing more when the write told it.
        if (!code && !target.IsWritable(false))
            code = EACCES;
        CUserMessage().WriteFailed(target.GetFullPath(), code, errorsBefore);
        return 0;
    }
    // 9. Written.
    DropCachedAttributes(target);
    // The cached attributes of the target are gone by this point, so the reads below do not get
    // those of the file it replaced.
    CFileManager* manager = files ? &files->GetFileManager() : nullptr;
    // True when the write has carried the document itself over to the target. A child written out
    // does not count, as the window would still show the parent's file.
    const bool moved = subset == document &&
                       document->GetFileSpec().GetFullPath().CompareNoCase(target.GetFullPath()) == 0;
    const CStr typeName = manager ? manager->GetTypeName(type) : CStr();
    if (sameFile || moved) {
        // The window shows the file written: it keeps showing it.
        if (CSubsetFile* root = document->GetRootFile()) {
            // Attribute 0 holds the type's name and is set only where it differs; an empty type
            // name never overwrites it.
            if (!typeName.IsEmpty() && !root->GetAttributeText(0).Equals(typeName))
                root->SetAttributeText(0, typeName);
            root->CommitAttributes();
        }
        window->UpdateAllViews();
        window->SetNewDocument(false);
        window->SetModified(false);
        return 1;
    }
    // 11. A new window on the file written, in place of the old one.
    if (manager && !typeName.IsEmpty() && !manager->GetFileAttribute(target, 0).Equals(typeName))
        manager->SetFileAttribute(target, 0, typeName);
    if (!convert)
        return 2;
    CCoordSubset* written = OpenMainSubset(target, 4, true);
    // From here on the result is 2 even when the new file cannot be opened or shown: it has been
    // written, and the caller closes the old window on that account.
    if (!written || !written->IsOpen()) {
        delete written;
        return 2;
    }
    if (!written->OpenWindow())
        delete written;
    return 2;
}

// --- Import (1017) ------------------------------------------------------------------------

void CMainFrameBase::ImportFiles()
{
    CFileSubsystem* files = CFileSubsystem::Get();
    if (!files)
        return;
    CFileSelectorInfo* importFolder = files->FindDirectoryInfo(d::kImportFolder);
    // The import folder's record may keep a pattern from earlier use; without one the selector
    // starts with "*.MGD".
    const CStr firstPattern = importFolder && !importFolder->folder.GetFileName().IsEmpty()
                                  ? importFolder->folder.GetFileName()
                                  : CStr(u"*.MGD");
    const CFileSpec start = d::InFolder(importFolder ? importFolder->GetBrowseFolder() : CStr(), firstPattern);
    CFileSelector selector(GetFileSelectorSettings(10), start.GetFullPath(), importFolder, 0, CStr(d::TextImportNamed));
    if (!selector.Run())
        return;
    const std::vector<CFileSpec> chosen = d::ChosenFiles(selector);
    if (chosen.empty())
        return;
    // The first chosen file decides which folder is remembered for the next import.
    if (importFolder)
        importFolder->SetFolderUnlessLibrary(chosen.front().GetFolderPath());
    if (CFileSelectorInfo* samples = files->FindDirectoryInfo(d::kSampleFolder))
        samples->Save();
    // 3. The targets: sample files of the same name in the sample folder.
    std::vector<std::pair<CFileSpec, CFileSpec>> queue;
    for (const CFileSpec& source : chosen) {
        // A source "run1.MGD" is meant for "run1.SMP" in the sample folder, wherever the source
        // lies.
        CFileSpec target = d::InFolder(d::SampleFolder(), source.GetName());
        target.SetExtension(CStr(u".SMP"));
        // A window on the target has to go before its file can be replaced. When it refuses to
        // close, this source is left out and the rest go on.
        if (CContainer* shown = FindContainerForFile(target))
            if (!shown->Close())
                continue;
        // A sample a run of another palisor holds is not replaced by an import.
        if (plat::RunLock::IsHeldByAnotherProcess(target.GetNativePath())) {
            CUserMessage().Error(d::Format1(d::TextHeldByRun, target.GetFullPath()));
            continue;
        }
        if (target.FileExists()) {
            // Enter keeps the sample there.
            const CNoByDefault keep;
            // No skips one file. Cancel ends the questions, but the files queued before it are
            // still imported; those after it are not.
            const int answer = CUserMessage().AskYesNoCancel(d::Format1(d::TextReplaceImport, target.GetFullPath()));
            if (answer == CUserMessage::AnswerCancel)
                break;
            if (answer == CUserMessage::AnswerNo)
                continue;
        }
        queue.emplace_back(source, target);
    }
    // 4. Each import into a new gas-adsorption sample. A file the import
    // refuses gets its line with the reason the import gave.
    std::u16string lines;
    bool warning = false;
    // Adds one line for a source that failed. Line ends and blanks at the end of the reason are
    // cut so that it stays on that line, and an empty reason is replaced by a general text. The
    // flag set here turns the closing report into a warning.
    auto refused = [&](const CFileSpec& source, const CStr& reason) {
        std::u16string why = reason.Text();
        while (!why.empty() && (why.back() == u'\n' || why.back() == u'\r' || why.back() == u' '))
            why.pop_back();
        if (why.empty())
            why = d::Format1(d::TextCannotRead, source.GetCompactPath(54)).Text();
        lines += d::Format1(d::TextNotImported, source.GetCompactPath(54)).Text() + u" " + why + u"\r\n";
        warning = true;
    };
    for (const auto& [source, target] : queue) {
        // An import never mixes into a sample there: it is made in a new
        // file of its own and then takes the old one's place whole.
        std::optional<CFileSpec> fresh;
        // Looked up again at this point, because the disk may have changed since the questions
        // were asked.
        if (target.FileExists()) {
            // Only the unique name is wanted: the file made with it is removed again, and the last
            // four characters of the name give way to ".SMP". When no name can be made, fresh
            // stays empty and the import is refused below.
            const std::optional<std::string> made = plat::MakeTempFile(target.GetFolderPath().ToUtf8(), ".import-");
            if (made) {
                plat::RemoveFile(*made);
                fresh = CFileSpec(CStr::FromUtf8(made->substr(0, made->size() - 4) + ".SMP"));
            }
        }
        // Call this only after the subset has been reset, as the paths below do: the subset works
        // on the file that is removed here. Without a fresh file it does nothing.
        const auto dropFresh = [&fresh] {
            if (fresh && fresh->FileExists())
                plat::RemoveFile(fresh->GetNativePath());
        };
        // The unique_ptr owns the subset through every way out of the loop body. The sample
        // pointer below is just a view of it and must not be used after the reset.
        std::unique_ptr<CCoordSubset> subset(CreateSubsetById(300, fresh ? *fresh : target, 4, true));
        CSampleBase* sample = d::AsSample(subset.get());
        // The last condition guards the old sample: if the target exists and there is no separate
        // file to import into, the source is refused.
        if (!sample || !sample->IsOpen() || (target.FileExists() && !fresh)) {
            subset.reset();
            dropFresh();
            refused(source, d::Format1(d::TextNotWritable, target.GetFullPath()));
            continue;
        }
        CStr messages;
        // The text can be filled on success too; it then goes into the report as a warning, and on
        // failure it is the reason given.
        if (!sample->ImportForeignFile(messages, source, selector.GetDestination().GetFileType())) {
            subset.reset();
            dropFresh();
            refused(source, messages);
            continue;
        }
        // A sample that the import left unnamed gets one made from a text, whose first "$" is
        // replaced by the source's file name. A text without "$" is used as it stands.
        if (sample->GetName().IsEmpty()) {
            std::u16string name = CStr(d::TextImportNamed).Text();
            const size_t dollar = name.find(u'$');
            if (dollar != std::u16string::npos)
                name.replace(dollar, 1, source.GetFileName().Text());
            sample->SetName(CStr(name));
        }
        // The sample is first written with an empty spec, which names no other target, and only
        // when that worked over the old file. A failure in the first step thus leaves the old
        // sample as it was.
        const bool written = sample->WriteTo(CFileSpec()) && (!fresh || sample->WriteTo(target));
        subset.reset();
        dropFresh();
        if (!written) {
            refused(source, d::Format1(d::TextNotWritable, target.GetFullPath()));
            continue;
        }
        if (messages.IsEmpty()) {
            lines += d::Format2(d::TextImported, source.GetCompactPath(54), target.GetCompactPath(54)).Text() + u"\r\n";
        } else {
            lines += d::Format2(d::TextImportWarning, source.GetCompactPath(54), target.GetCompactPath(54)).Text() +
                     messages.Text() + u"\r\n";
            warning = true;
        }
    }
    if (!lines.empty()) {
        // One box reports all files together. It is modeless and outlives this function, so it is
        // deleted here only when it could not be created.
        auto* dialog = new CMMPostErrorDlg(this, CStr(lines), !warning, false);
        if (!dialog->CreateModeless(this))
            delete dialog;
    }
}

// --- List files (1011) and Audit trail (1295) ------------------------------------------

void CMainFrameBase::ListFiles()
{
    CFileSubsystem* files = CFileSubsystem::Get();
    CFileSpec start = d::InFolder(d::SampleFolder(), CStr(u"*.SMP"));
    // An open SMP document is proposed in place of the pattern, which also makes its folder the
    // starting one.
    if (CContainer* active = GetActiveContainer(0, true))
        if (CCoordSubset* s = active->GetSubset(); s && d::ExtOf(s->GetFileSpec().GetFullPath()) == u"SMP")
            start = s->GetFileSpec();
    CFileSelector selector(d::SelectorSettings(7, d::TextListTitle, d::TextListOk, true), start.GetFullPath(),
                           d::SampleFolderRecord(files), 0);
    for (const auto& [type, info] : m_fileTypes)
        d::AddTypeFilter(selector, info.pattern);
    // Set before the selector runs, so that the list has a proposed name the user can change
    // there.
    selector.GetDestination().SetFileSpec(d::InFolder(start.GetFolderPath(), CStr(u"LIST.LST")));
    if (!selector.Run())
        return;
    const std::vector<CFileSpec> chosen = d::ChosenFiles(selector);
    if (chosen.empty())
        return;
    CReportDest destination = selector.GetDestination();
    CFileSpec folder = destination.GetFileSpec();
    // The user may have left the destination without a file name; the list then goes beside the
    // first chosen file.
    if (folder.GetFileName().IsEmpty())
        folder = d::InFolder(chosen.front().GetFolderPath(), CStr(u"LIST.LST"));
    destination.SetFileSpec(folder);
    ShowListFilesReport(CStr(u"List Files"), chosen, destination);
}

void CMainFrameBase::RunAuditTrail() { RunAuditTrailCommand(this); }

// --- Batch reports (1016) and Reports of files (1018) ---------------------------------

void CMainFrameBase::RunBatchReports()
{
    if (m_batchActions.empty())
        return;
    CFileSubsystem* files = CFileSubsystem::Get();
    CFileSpec start = d::InFolder(d::SampleFolder(), CStr(u"*.SMP"));
    // The active sample is proposed only when its status is not 0.
    if (CContainer* active = GetActiveContainer(0, true))
        if (CSampleBase* s = d::AsSample(active->GetSubset()); s && s->GetStatus())
            start = s->GetFileSpec();
    FileSelectorSettings settings = d::SelectorSettings(3, d::TextBatchTitle, d::TextBatchOk, false);
    settings.showDestinationDialog = 0;
    CFileSelector selector(settings, start.GetFullPath(), d::SampleFolderRecord(files), 0);
    for (const auto& [type, info] : m_fileTypes)
        d::AddTypeFilter(selector, info.pattern);
    selector.TypeList().Add(CStr(d::TextSampleFilter), CStr(u"*.SMP"));
    selector.AddAllFilesType();
    if (!selector.Run())
        return;
    // Handlers work on whole groups, so the files are sorted by group first. A file whose group
    // has no handler drops out without a message. The map runs the groups in ascending number, and
    // inside a group the files keep the order of the selection.
    std::map<int32_t, std::vector<CFileSpec>> groups;
    for (const CFileSpec& file : d::ChosenFiles(selector)) {
        const int32_t group = GetFamilyGroupOf(file);
        if (m_batchActions.count(uint16_t(group)))
            groups[group].push_back(file);
    }
    for (auto& [group, list] : groups) {
        // Made new for each group, so what one handler changes in it does not carry over to the
        // next. A handler that returns false stops the groups still to come.
        CReportDest destination(CReportDest::Screen, CFileSpec(), 1, 1, 0, 1);
        if (!m_batchActions[uint16_t(group)](list, destination))
            break;
    }
}

void CMainFrameBase::RunReportsOfFiles()
{
    CFileSubsystem* files = CFileSubsystem::Get();
    CFileSpec start = d::InFolder(d::SampleFolder(), CStr(u"*.SMP"));
    // The active sample is proposed when its status shares at least one bit with a group's mask:
    // status 6 and mask 4 do, status 2 and mask 4 do not. The first group that fits is enough.
    if (CContainer* active = GetActiveContainer(0, true))
        if (CSampleBase* s = d::AsSample(active->GetSubset()))
            for (const auto& [group, mask] : m_reportGroups)
                if (FindFileType(s->GetFileSpec()) && (s->GetStatus() & mask)) {
                    start = s->GetFileSpec();
                    break;
                }
    CFileSelector selector(d::SelectorSettings(5, d::TextReportsTitle, d::TextReportsOk, true), start.GetFullPath(),
                           d::SampleFolderRecord(files), m_groupStatusMask);
    // Only the first pattern of the first report group becomes a filter; the loop is left after
    // one entry and simply copes with an empty list.
    if (!m_reportGroups.empty())
        if (auto patterns = m_groupPatterns.find(m_reportGroups.begin()->first); patterns != m_groupPatterns.end())
            for (const auto& [pattern, type] : patterns->second) {
                d::AddTypeFilter(selector, CStr(pattern));
                break;
            }
    // The report is proposed under the start file's name: "run1.SMP" gives "run1.RPT".
    CFileSpec report = start;
    report.SetExtension(CStr(u".RPT"));
    selector.GetDestination().SetFileSpec(report);
    if (!selector.Run())
        return;
    const std::vector<CFileSpec> chosen = d::ChosenFiles(selector);
    // One destination serves all the chosen files, and each call gets a pointer to this local
    // copy.
    const CReportDest destination = selector.GetDestination();
    for (const CFileSpec& file : chosen)
        GenerateReportsForFile(file, &destination, false);
}

// --- Open report (1030) -------------------------------------------------------------------

void CMainFrameBase::OpenReports()
{
    CFileSubsystem* files = CFileSubsystem::Get();
    CFileSelectorInfo* folder = files ? files->FindDirectoryInfo(d::kReportFolder) : nullptr;
    FileSelectorSettings settings = GetFileSelectorSettings(1);
    settings.title = CStr(d::TextReportTitle);
    settings.mustExist = 1;
    const CFileSpec start = d::InFolder(folder ? folder->GetBrowseFolder() : CStr(), CStr(u"*.REP"));
    CFileSelector selector(settings, start.GetFullPath(), folder, 0);
    selector.AddFileTypeFor(CStr(u"*.REP"));
    if (!selector.Run())
        return;
    // Each report is opened by itself; one that fails has told its error and does not keep the
    // others from opening.
    for (const CFileSpec& file : d::ChosenFiles(selector))
        OpenReportFile(file.GetFullPath());
}

// Reads the file into a model and shows it in a new frame; false when there is nothing to show or
// the frame cannot load it. A file that is missing or cannot be opened leaves the model empty and
// counts as whole, so it ends in the message for a file without a report.
bool CMainFrameBase::OpenReportFile(const CStr& path)
{
    auto model = std::make_shared<CReportModel>();
    const CFileSpec file(path);
    bool whole = true;
    if (file.FileExists()) {
        std::ifstream in(file.GetNativePath(), std::ios::binary);
        if (in)
            whole = model->ReadReportFile(in);
    }
    // Items are counted over all reports, because a report without items gives nothing to show.
    int items = 0;
    for (int i = 0; i < model->GetReportCount(); ++i)
        if (const CReportTypeData* report = model->GetReport(i))
            items += report->GetItemCount();
    // A damaged file is refused as a whole rather than shown in part as if
    // nothing were missing; a file without any report says so.
    if (!whole && (items > 0 || !model->GetColumns().empty())) {
        // Reached only when something was read before the damage. A damaged file that yielded
        // neither items nor columns falls through to the next message.
        CUserMessage().Error(d::Format1(d::TextDamagedReport, CStr(plat::ShownText(path.Text()))));
        return false;
    }
    if (items == 0) {
        CUserMessage().Error(d::Format1(d::TextNoReport, CStr(plat::ShownText(path.Text()))));
        return false;
    }
    auto* frame = new CReportFrame;
    if (!frame->LoadReport(this, model, 0))
        return false;
    frame->SetFilePath(path);
    // Shown, it comes in front of the windows already open and is the
    // active one (the workspace activates a child it shows).
    frame->ShowNormal();
    frame->Layout();
    return true;
}
