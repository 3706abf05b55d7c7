/*
 * Builds a complete script sample in code: steps that record in a loop and then wait, and a report
 * with one statistic. WriteInto creates and fills the sample, while Write directs it to a
 * temporary file and swaps that in on success. The storing step and the report are tied together
 * by the recording name, so both take it from the same constant.
 */
#include "servicetests/ScrTemplateScript.h"

#include <filesystem>
#include <memory>

#include "platform/os/Files.h"

#include "scripts/CScrAnalysisCond.h"
#include "scripts/CScrAnlRepeatStart.h"
#include "scripts/CScrAnlScript.h"
#include "scripts/CScrAnlWaitStep.h"
#include "scripts/CScrSample.h"
#include "scripts/CScrReportOpt.h"
#include "scripts/CScrRpt.h"
#include "servicetests/CScrRpt1DStat.h"
#include "scripts/CScrSampleInfo.h"

namespace NScrTemplateScript {

namespace {

// The sample is a local object, so it has been destroyed by the time Write replaces the target
// file.
bool WriteInto(const CFileSpec& file, Hub* hub)
{
    CScrSample sample(0, hub, file, 8, 1);
    if (!sample.IsOpen())
        return false;
    if (CScrSampleInfo* info = sample.GetScriptInformation()) {
        info->SetDescriptionAt(1, CStr(u"Pressure check"));
        info->SetShortCode(CStr(u"CK"));
    }
    CScrAnlScript& steps = sample.GetConditions()->GetStepList();
    auto repeat = std::make_unique<CScrAnlRepeatStart>();
    repeat->m_count = Rows;
    // The block end is made from its start while repeat still owns it; after the std::move below
    // the pointer is null.
    std::unique_ptr<CScrAnlStep> end = repeat->MakeBlockEnd();
    auto store = std::make_unique<CScrAnlStoreRecording>();
    store->m_selection.m_name = CStr(RecordingName);
    // Channels 0 and 1 get 1 and the rest 0, whatever the size of the selection.
    for (size_t c = 0; c < store->m_selection.m_selection.size(); ++c)
        store->m_selection.m_selection[c] = c < 2 ? 1 : 0;
    // Has to come before store is moved into the step list.
    store->RegisterRecording(steps.GetRecordingSets());
    auto wait = std::make_unique<CScrAnlWaitStep>();
    wait->m_mode = 1; // seconds
    wait->m_seconds = 2;
    // The positions give start, store, end, wait. As the wait stands behind the block end, it is
    // not repeated with the rows.
    steps.InsertStep(std::move(repeat), 0);
    steps.InsertStep(std::move(store), 1);
    steps.InsertStep(std::move(end), 2);
    steps.InsertStep(std::move(wait), 3);

    auto report = std::make_unique<CScrRptData>(0);
    report->m_name = CStr(u"Pressure statistics");
    report->m_recordingName = CStr(RecordingName);
    auto stat = std::make_unique<CScrRpt1DStat>(0);
    stat->m_name = CStr(u"Channel 1");
    stat->m_variable.m_channel = 0;
    for (int s = 0; s < 3; ++s) // mean, standard deviation, minimum
        stat->m_enabled[s] = 1;
    report->InsertItemAt(std::move(stat), 0);
    sample.GetReportOptions()->GetList().InsertAt(std::move(report), 0);
    return sample.WriteTo(CFileSpec());
}

} // namespace

bool Write(const CFileSpec& file, Hub* hub)
{
    // The template is made anew beside the file and put in its place only
    // when whole: steps and reports are never added to a template already there.
    const std::string target = file.GetFullPath().ToUtf8();
    const std::string fresh = target + ".new";
    std::error_code ec;
    // Clears what an interrupted earlier run may have left. The error_code form does not throw
    // when the file can't be removed.
    std::filesystem::remove(fresh, ec);
    // The || stops at the first failure, so the target is not touched unless the new file was
    // written in full.
    if (!WriteInto(CFileSpec(CStr::FromUtf8(fresh)), hub) || !plat::ReplaceFile(fresh, target)) {
        std::filesystem::remove(fresh, ec);
        return false;
    }
    return true;
}

} // namespace NScrTemplateScript
