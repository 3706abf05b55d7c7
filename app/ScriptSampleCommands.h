#pragma once
// The file commands of a unit over its script samples: list the chosen
// samples in a report, and open the reports of the chosen samples in
// report windows (one destination for several files).

#include <functional>

#include "foundation/FilePath.h"
#include "foundation/CStr.h"

class CReportModel;

// The unit's script-sample family: its file mask ("*.SVT" or a variant) and
// how a file is opened as a script sample whose reports go into a model
// (false when the file is no script sample; the window then stays empty).
struct SScriptFamilyContext {
    CStr familyMask = CStr(u"*.SVT");
    std::function<bool(const CFileSpec& file, CReportModel& model)> generateReports;
};

void ListScriptSamples(const SScriptFamilyContext& context);
void ShowScriptSampleReports(const SScriptFamilyContext& context);
// The reports of the chosen script samples to one destination (asked for
// when several files are chosen); with openSavedReports, the chosen saved
// report files (*.REP) in report windows instead.
void PrintScriptSampleReports(const SScriptFamilyContext& context, bool openSavedReports);
