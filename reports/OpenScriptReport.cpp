/*
 * Runs a script report type's job and turns its result sets into one report model shown on the
 * screen. Each pass of the loop names a report, fills its header and then lets the type write the
 * set's content into it. The model goes to OpenReportFrame only once the loop is through.
 */
#include "reports/OpenScriptReport.h"

#include <ctime>
#include <memory>

#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/app/Application.h"
#include "platform/os/Process.h"
#include "reports/CReportHeaderData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"
#include "reports/OpenReportFrame.h"
#include "files/CReportDest.h"

// One pass counts the sets sharing the name, those also sharing the kind, and the place of this
// set among the latter. With sets A/table, A/table, A/chart, index 1 gives "A (table 2)" and index
// 2 gives "A (chart)".
CStr ScriptResultReportName(const IScriptReportType& type, int index)
{
    const CStr name = type.GetResultSetName(index);
    const int kind = type.GetResultSetKind(index);
    int sameName = 0, sameKind = 0, position = 0;
    for (int j = 0; j < type.GetResultSetCount(); ++j) {
        if (!type.GetResultSetName(j).Equals(name))
            continue;
        ++sameName;
        if (type.GetResultSetKind(j) == kind) {
            ++sameKind;
            if (j <= index)
                ++position;
        }
    }
    if (sameName <= 1)
        return name;
    if (sameKind == 1)
        return CStr(wformat(u"%s (%s)") % name % type.GetKindText(kind));
    return CStr(wformat(u"%s (%s %d)") % name % type.GetKindText(kind) % position);
}

void OpenScriptReportResults(IMainFrame* mainWindow, IScriptReportType& type)
{
    CFileSpec fspec = type.GetFileSpec();
    // Only this copy gets the report extension; OpenReportFrame is still given the type's own file
    // name as the sample.
    fspec.SetExtension(CStr(u"*.PYRPT"));
    const CReportDest dest(CReportDest::Screen, fspec, 0, 1, CReportDest::Rep);
    plat::WaitCursor wait;
    auto model = std::make_shared<CReportModel>();
    model->SetTitle(CStr(CStr(2656), fspec.GetCompactPath(54)));
    type.SetRunning(true);
    type.ResetJob();
    type.RunJob();
    type.SetRunning(false);
    // A job that did not run still gets one pass, so the type is asked for set 0 even then. A job
    // that ran with no sets skips the loop and ends in the error message.
    const int sets = type.JobRan() ? type.GetResultSetCount() : 1;
    char16_t when[64] = {};
    {
        const std::time_t now = std::time(nullptr);
        char text[64] = {};
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        // Stopping at 63 keeps the last element zero as the terminator.
        for (size_t i = 0; text[i] && i < 63; ++i)
            when[i] = char16_t(text[i]);
    }
    const CStr programName = CFileSpec(CStr::FromUtf8(plat::ProgramPath())).GetName();
    for (int i = 0; i < sets; ++i) {
        CReportTypeData* report = model->AddReport(ScriptResultReportName(type, i));
        CReportHeaderData* header = report ? report->AddHeaderItem() : nullptr;
        if (!header)
            return;
        header->SetHeaderText(type.GetHeaderText());
        header->SetTopTextShown(type.IsHeaderTextShown());
        header->SetImageFile(type.GetLogoFile());
        header->SetLogoShown(type.IsLogoShown());
        header->SetImageSize(type.GetLogoHeight(), type.GetLogoWidth());
        header->SetProgramCell(programName);
        header->SetPageCell(1);
        header->AddInfoPair(CStr(2209), CStr(when));
        type.GenerateResultSet(i, *model, *report);
    }
    if (model->GetReportCount() > 0)
        OpenReportFrame(mainWindow, model, dest, type.GetFileSpec());
    else
        CUserMessage().Error(CStr(wformat(CStr(1568)) % fspec.GetFullPath()));
}
