/*
 * Carries the form framework's calls to the file subsystem and to the open documents. Questions
 * about the program go to the CFileSubsystem singleton, looked up anew on each call and answered
 * with a neutral default when there is none. Questions about a document are passed to the
 * CCoordSubset given, and those about its root file allow for a document without one.
 * InstallFileLinks registers the one object that does this, and has to run before the framework
 * can reach it.
 */
#include "files/FileLinks.h"

#include "files/CCoordSubset.h"
#include "files/CFAttrSubset.h"
#include "files/CFileManager.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "files/CSubsetFile.h"
#include "forms/ContainerFiles.h"

namespace file_links_cpp {
// Holds no data of its own, so one shared instance serves all containers and documents.
class CContainerFiles final : public IContainerFiles {
public:
    Hub* GetHub() override
    {
        // The application's own manager comes first; the subsystem's is asked when GetApp gives
        // none. The answer is null when neither exists, so callers have to test it.
        if (CFileManager* manager = CFileManager::GetApp())
            return manager;
        CFileSubsystem* files = CFileSubsystem::Get();
        return files ? static_cast<Hub*>(&files->GetFileManager()) : nullptr;
    }
    bool IsRestrictedUser() override
    {
        CFileSubsystem* files = CFileSubsystem::Get();
        return files && files->IsRestrictedUser();
    }
    bool AlwaysOpenEditView() override
    {
        CFileSubsystem* files = CFileSubsystem::Get();
        return files && files->AlwaysOpenEditView();
    }
    int GetUserType() override
    {
        CFileSubsystem* files = CFileSubsystem::Get();
        return files ? files->GetUserType() : 0;
    }
    uint32_t NextUnnamedCount() override
    {
        CFileSubsystem* files = CFileSubsystem::Get();
        // Without a subsystem there is no counter to advance: the answer is 1 on each call.
        return files ? files->NextUnnamedCount() : 1;
    }
    void SetSelectorFolder(int kind, const CStr& folder) override
    {
        // Does nothing when there is no subsystem or when the kind has no directory info.
        if (CFileSubsystem* files = CFileSubsystem::Get())
            if (CFileSelectorInfo* info = files->FindDirectoryInfo(kind))
                info->SetFolderUnlessLibrary(folder);
    }
    bool IsCompanionProgramType(uint16_t subsetId) override
    {
        CFileSubsystem* files = CFileSubsystem::Get();
        return files && files->GetFileManager().IsCompanionProgramType(subsetId);
    }
    CStr GetTypeName(uint16_t subsetId) override
    {
        CFileSubsystem* files = CFileSubsystem::Get();
        return files ? files->GetFileManager().GetTypeName(subsetId) : CStr();
    }
    int GetFamilyGroup(const CStr& label) override
    {
        // The first family whose text equals the label decides. The answer is -1 both for an
        // unknown label and for a missing subsystem.
        if (CFileSubsystem* files = CFileSubsystem::Get())
            for (const FileAttrValue& family : files->GetFileManager().GetFamilyList())
                if (family.text.Equals(label))
                    return family.group;
        return -1;
    }

    // The weak pointer lets a holder find out that the document has gone without keeping it alive.
    // That matters because Delete below ends a document whoever else still refers to it.
    std::weak_ptr<const void> GetLifetime(CCoordSubset& document) override { return document.GetLifetime(); }
    // A null document is allowed, as delete ignores it. The reference that the other methods take
    // must not be used for this document afterwards.
    void Delete(CCoordSubset* document) override { delete document; }
    void SetWindowWord(CCoordSubset& document, int32_t value) override { document.SetWindowWord(value); }
    void SetClosing(CCoordSubset& document, bool on) override { document.SetClosing(on); }
    uint16_t GetSubsetId(CCoordSubset& document) override { return document.GetSubsetId(); }
    bool IsDefaultDocumentFile(CCoordSubset& document) override { return document.IsDefaultDocumentFile(); }
    CFileSpec GetFileSpec(CCoordSubset& document) override { return document.GetFileSpec(); }
    HubKey GetRootFileKey(CCoordSubset& document) override { return document.GetRootFileKey(); }
    int GetReportItemCount(CCoordSubset& document) override { return document.GetReportItemCount(); }
    CStr GetReportItemName(CCoordSubset& document, int n) override { return document.GetReportItemName(n); }
    uint16_t OpenEditor(CCoordSubset& document, void* container) override { return document.OpenEditor(container); }
    uint16_t Edit(CCoordSubset& document, void* container) override { return document.Edit(container); }
    uint16_t OpenReportEditor(CCoordSubset& document, void* container, int part) override
    {
        return document.OpenReportEditor(container, part);
    }
    bool ReadFrom(CCoordSubset& document, const CFileSpec& file, int mode) override
    {
        return document.ReadFrom(file, mode);
    }
    bool WriteTo(CCoordSubset& document, const CFileSpec& file) override { return document.WriteTo(file); }
    bool Refresh(CCoordSubset& document) override { return document.Refresh(); }
    void OnChanged(CCoordSubset& document, void* source, int flags) override { document.OnChanged(source, flags); }
    bool HasRootFile(CCoordSubset& document) override { return document.GetRootFile() != nullptr; }
    bool IsChangedOnDisk(CCoordSubset& document) override
    {
        const CSubsetFile* file = document.GetRootFile();
        // A document without a root file counts as unchanged.
        return file && file->IsChangedOnDisk();
    }
    CStr GetRootAttributeText(CCoordSubset& document, uint16_t index) override
    {
        const CSubsetFile* file = document.GetRootFile();
        return file ? file->GetAttributeText(index) : CStr();
    }
    void SetRootAttributeText(CCoordSubset& document, uint16_t index, const CStr& text) override
    {
        // Without a root file the text is dropped silently. Setting a text and committing it are
        // separate calls, so several attributes can be set before one CommitRootAttributes.
        if (CSubsetFile* file = document.GetRootFile())
            file->SetAttributeText(index, text);
    }
    void CommitRootAttributes(CCoordSubset& document) override
    {
        if (CSubsetFile* file = document.GetRootFile())
            file->CommitAttributes();
    }
};
} // namespace file_links_cpp
using namespace file_links_cpp;

void InstallFileLinks()
{
    // A static object, because the framework is given a reference and uses it long after this
    // function has returned. A second call registers the same object again.
    static CContainerFiles files;
    SetContainerFiles(files);
}
