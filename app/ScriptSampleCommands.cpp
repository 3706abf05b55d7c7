#include "app/ScriptSampleCommands.h"

#include <memory>
#include <vector>

#include "app/CExportOptions.h"
#include "app/ShellReports.h"
#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "foundation/CLogger.h"
#include "reports/CReportModel.h"
#include "samples/CReportDestSubEditor.h"

namespace script_sample_commands {

constexpr int kScriptsDirectoryKind = 3;
enum { TextListTitle = 2093, TextShowTitle = 2092 };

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
    if (chosen.size() > 1) {
        CFileSpec all(chosen.front());
        all.SetFileName(CStr(u"*.*"));
        destination.SetFileSpec(all);
        // One destination for all files; cancelling it ends the command
        // without reports.
        CReportDestDlg dialog(CLogger::MainWindow(), &destination, false, false);
        if (!dialog.RunModal())
            return;
    }
    for (const CStr& path : chosen) {
        auto model = std::make_shared<CReportModel>();
        const CFileSpec file(path);
        if (context.generateReports)
            context.generateReports(file, *model);
        NReportSeams::OpenReportFrame(CLogger::MainWindow(), model, destination, file);
    }
}
