#include "app/ScriptSampleCommands.h"

#include <memory>
#include <vector>

#include "app/CExportOptions.h"
#include "app/CMainFrameBase.h"
#include "app/ShellReports.h"
#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "foundation/CLogger.h"
#include "reports/CReportModel.h"
#include "files/CReportDestSubEditor.h"
#include "samples/CSampleBase.h"

namespace script_sample_commands {

constexpr int kScriptsDirectoryKind = 3;
constexpr int kSavedReportsDirectoryKind = 4;
enum { TextListTitle = 2093, TextShowTitle = 2092, TextPrintTitle = 2080, TextSavedReportsTitle = 1590 };

// Runs the file dialog of a command: several script samples of the family
// from the scripts folder. Empty when cancelled.
std::vector<CStr> ChooseScriptSamples(const SScriptFamilyContext& context, int titleId)
{
    FileSelectorSettings settings = GetFileSelectorSettings(3);
    settings.title = CStr(titleId);
    settings.multiSelect = 1;
    settings.fileMask = context.familyMask;
    CFileSpec initial;
    initial.SetFolder(CFileSubsystem::GetDirectoryInfo(kScriptsDirectoryKind).GetBrowseFolder());
    initial.SetFileName(context.familyMask);
    CFileSelector selector(settings, initial.GetFullPath(), nullptr, 0);
    if (!selector.Run())
        return {};
    return selector.SelectedFiles();
}

// The destination of several files: the first file's folder with "*.*",
// then the destination dialog; false (destination unchanged) when cancelled.
bool AskOneDestination(const std::vector<CStr>& chosen, CReportDest& destination)
{
    CFileSpec all(chosen.front());
    all.SetFileName(CStr(u"*.*"));
    destination.SetFileSpec(all);
    CReportDest edited(destination);
    CReportDestDlg dialog(CLogger::MainWindow(), &edited, false, false);
    if (!dialog.RunModal())
        return false;
    destination = edited;
    return true;
}

} // namespace script_sample_commands

void ListScriptSamples(const SScriptFamilyContext& context)
{
    namespace s = script_sample_commands;
    const std::vector<CStr> chosen = s::ChooseScriptSamples(context, s::TextListTitle);
    if (chosen.empty())
        return;
    const CFileSpec first(chosen.front());
    const CStr title(CStr(s::TextListTitle).Text() + u" - " + first.GetFolderPath().Text());
    std::vector<CFileSpec> paths;
    for (const CStr& p : chosen)
        paths.push_back(CFileSpec(p));
    ShowListFilesReport(title, paths, CReportDest());
}

void ShowScriptSampleReports(const SScriptFamilyContext& context)
{
    namespace s = script_sample_commands;
    const std::vector<CStr> chosen = s::ChooseScriptSamples(context, s::TextShowTitle);
    if (chosen.empty())
        return;
    CReportDest destination;
    // One destination for all files; cancelling it ends the command without
    // reports.
    if (chosen.size() > 1 && !s::AskOneDestination(chosen, destination))
        return;
    for (const CStr& path : chosen) {
        const CFileSpec file(path);
        // Made of the file, and made again of it when Options > Units changes.
        CReportModel::Remake make = [generate = context.generateReports, file]() {
            auto model = std::make_shared<CReportModel>();
            if (generate)
                generate(file, *model);
            return model;
        };
        std::shared_ptr<CReportModel> model = make();
        if (destination.GetKind() == CReportDest::Screen)
            model->SetRemake(make);
        NReportSeams::OpenReportFrame(CLogger::MainWindow(), model, destination, file);
    }
}

void PrintScriptSampleReports(const SScriptFamilyContext& context, bool openSavedReports)
{
    namespace s = script_sample_commands;
    if (openSavedReports) {
        FileSelectorSettings settings = GetFileSelectorSettings(1);
        settings.title = CStr(s::TextSavedReportsTitle);
        settings.multiSelect = 1;
        settings.mustExist = 1;
        CFileSpec initial;
        initial.SetFolder(CFileSubsystem::GetDirectoryInfo(s::kSavedReportsDirectoryKind).GetBrowseFolder());
        initial.SetFileName(CStr(u"*.REP"));
        CFileSelector selector(settings, initial.GetFullPath(), nullptr, 0);
        selector.AddFileType(26);
        if (!selector.Run())
            return;
        for (const CStr& path : selector.SelectedFiles())
            if (CMainFrameBase* main = CMainFrameBase::Get())
                main->OpenReportFile(path);
        return;
    }
    FileSelectorSettings settings = GetFileSelectorSettings(3);
    settings.title = CStr(s::TextPrintTitle);
    settings.multiSelect = 1;
    settings.mustExist = 1;
    settings.showDestinationDialog = 0;
    CFileSpec initial;
    initial.SetFolder(CFileSubsystem::GetDirectoryInfo(s::kScriptsDirectoryKind).GetBrowseFolder());
    initial.SetFileName(context.familyMask);
    CFileSelector selector(settings, initial.GetFullPath(), nullptr, 0);
    selector.AddFileTypeFor(context.familyMask);
    if (!selector.Run())
        return;
    const std::vector<CStr> chosen = selector.SelectedFiles();
    if (chosen.empty())
        return;
    CReportDest destination;
    // One destination for all files; a cancelled dialog leaves the default
    // one (the first file's folder, "*.*") and the reports are still made.
    if (chosen.size() > 1)
        s::AskOneDestination(chosen, destination);
    for (const CStr& path : chosen)
        GenerateReportsForFile(CFileSpec(path), &destination, chosen.size() == 1);
}
