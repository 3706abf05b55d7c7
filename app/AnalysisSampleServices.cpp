/*
 * Connects the analysis pages to the main window, the file dialog and the file subsystem through
 * function pointers held by the page classes. Installing points these at the functions here, so
 * the pages can choose files, test a family group or get a sample document without including the
 * main window. Without a file subsystem or main frame, the functions that need one answer false or
 * null.
 */
#include "app/AnalysisSampleServices.h"

#include "app/CMainFrameBase.h"
#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "files/FileSelectorSettings.h"
#include "forms/CContainer.h"
#include "files/CCoordSubset.h"
#include "samples/CAnalysisSamplesData.h"
#include "samples/CAnalysisSamplesSubEditor.h"
#include "samples/CSampleBase.h"
#include "samples/CSeqOnePortSubEditor.h"

namespace analysis_sample_services {
constexpr int kSampleFolder = 1;
constexpr int kSelectorOpen = 3;

bool ChooseSampleFiles(const CFileSpec& proposed, uint32_t statusFilter, bool several, std::vector<CFileSpec>& chosen)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    if (!files)
        return false;
    FileSelectorSettings settings = GetFileSelectorSettings(kSelectorOpen);
    settings.showDestinationDialog = 0;
    settings.showExtraColumn1 = 1;
    CFileSelector selector(settings, proposed.GetFullPath(), files->FindDirectoryInfo(kSampleFolder), statusFilter);
    (void)several;
    if (!selector.Run())
        return false;
    // Cleared only after the dialog was confirmed, so a cancelled choice leaves the caller's list
    // as it was.
    chosen.clear();
    for (const CStr& path : selector.SelectedFiles())
        if (!path.IsEmpty())
            chosen.emplace_back(path);
    // Empty paths were skipped above, so a confirmed dialog can still end here with an empty list
    // and answer false.
    return !chosen.empty();
}

bool IsFamilyGroup(const CFileSpec& file, int group)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    return files && !file.IsEmpty() && files->IsFileOfFamilyGroup(file, group);
}
} // namespace analysis_sample_services

CContainer* NewSampleDocument(uint16_t kind)
{
    CMainFrameBase* frame = CMainFrameBase::Get();
    if (!frame)
        return nullptr;
    CCoordSubset* document = frame->CreateNewSampleFile(kind);
    if (!document)
        return nullptr;
    frame->OpenSubsetWindow(document);
    // The container is looked up by the document's file, so the window must have been opened
    // first.
    return frame->FindContainerForFile(document->GetFileSpec());
}

std::unique_ptr<CSampleBase> CreateSampleDocumentFor(const CFileSpec& file)
{
    // Only a new name is accepted; a file already on disk is never replaced by a default sample.
    if (file.IsEmpty() || file.FileExists())
        return nullptr;
    // A name of family group 2 gives kind 300; a name of another group, or no file subsystem,
    // gives 501.
    const uint16_t kind = analysis_sample_services::IsFamilyGroup(file, 2) ? 300 : 501;
    CCoordSubset* made = CreateSubsetById(kind, file, 4, true);
    auto* sample = dynamic_cast<CSampleBase*>(made);
    if (!sample) {
        // Reached when nothing was made, where delete does nothing, or when the subset is not a
        // sample and would otherwise leak.
        delete made;
        return nullptr;
    }
    sample->ResetMethod();
    return std::unique_ptr<CSampleBase>(sample);
}

void InstallAnalysisSampleServices()
{
    CAnalysisSamplesData::Services().chooseFiles = &analysis_sample_services::ChooseSampleFiles;
    CAnalysisSamplesData::Services().isFamilyGroup = &analysis_sample_services::IsFamilyGroup;
    CAnalysisSamplesSubEditor::GetServices().newSampleDocument = &NewSampleDocument;
    CSeqOnePortSubEditor::GetServices().createSampleDocumentFor = &CreateSampleDocumentFor;
}

void RemoveAnalysisSampleServices()
{
    CAnalysisSamplesData::Services().chooseFiles = [](const CFileSpec&, uint32_t, bool, std::vector<CFileSpec>&) {
        return false;
    };
    CAnalysisSamplesData::Services().isFamilyGroup = [](const CFileSpec&, int) { return false; };
    CSeqOnePortSubEditor::GetServices().createSampleDocumentFor = [](const CFileSpec&) {
        return std::unique_ptr<CSampleBase>();
    };
}
