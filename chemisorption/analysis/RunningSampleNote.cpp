/*
 * Keeps the path of the sample under analysis in a small file and uses it at the next start to
 * finish a run that was cut off. Note writes the path and Clear removes it; FinishLeftSample reads
 * it back through Noted, finishes the sample if it can and clears the note. A unit without a
 * settings file has no place for a note, and the functions then do nothing.
 */
#include "chemisorption/analysis/RunningSampleNote.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CollectedData.h"
#include "foundation/CTimeStamp.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfigBase.h"
#include "platform/os/Files.h"
#include "samples/CSampleLog.h"
#include "services/CInstLog.h"

namespace running_sample {

namespace {
constexpr int kTextFinishedWithPoints = 32679;
constexpr int kTextFinishedWithoutPoints = 32680;
} // namespace

// The suffix goes after the whole name and does not replace the extension: a.sst becomes
// a.sst.run.
CFileSpec NoteFile(const CInstConfigBase& config)
{
    const CFileSpec settings = config.GetSstFile();
    if (settings.IsEmpty() || settings.GetFileName().IsEmpty())
        return CFileSpec();
    return CFileSpec(CStr(settings.GetFullPath(), CStr(u".run")));
}

bool Note(const CInstConfigBase& config, const CFileSpec& sample)
{
    const CFileSpec file = NoteFile(config);
    if (file.IsEmpty() || sample.IsEmpty())
        return false;
    return plat::WriteFileReplacing(file.GetFullPath().ToUtf8(), sample.GetFullPath().ToUtf8());
}

void Clear(const CInstConfigBase& config)
{
    const CFileSpec file = NoteFile(config);
    if (file.IsEmpty())
        return;
    plat::RemoveFile(file.GetFullPath().ToUtf8());
}

CFileSpec Noted(const CInstConfigBase& config)
{
    const CFileSpec file = NoteFile(config);
    if (file.IsEmpty())
        return CFileSpec();
    std::ifstream in(std::filesystem::u8path(file.GetFullPath().ToUtf8()), std::ios::binary);
    if (!in)
        return CFileSpec();
    // The whole content is taken as the path, so a line end or a further field in the note would
    // become part of the file name.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.empty())
        return CFileSpec();
    return CFileSpec(CStr::FromUtf8(text));
}

bool FinishLeftSample(const CInstConfigBase& config, Hub* hub, CInstLog* log)
{
    const CFileSpec sample = Noted(config);
    if (sample.IsEmpty())
        return false;
    bool finished = false;
    if (sample.FileExists()) {
        CChemStatSample left(hub, sample, 4);
        left.FinishConstruction(true);
        CStr logged;
        if (left.IsOpen() && left.FinishCutOffRun(logged)) {
            finished = true;
            if (log)
                log->LogAnalysis(CTimeStamp(), logged);
            // Said once: the note that named the sample goes below.
            const CollectedData* data = left.GetData();
            // First and repeat points are added, so 12 and 5 are reported as 17; missing data
            // count as 0 and select the text without a number.
            const int points = data ? int(data->GetFirstCount()) + int(data->GetRepeatCount()) : 0;
            CUserMessage().Warning(points > 0 ? CStr(wformat(CStr(kTextFinishedWithPoints)) % sample.GetFullPath() % points)
                                              : CStr(wformat(CStr(kTextFinishedWithoutPoints)) % sample.GetFullPath()));
        }
    }
    // Reached also when the sample file is gone or could not be finished, so the same note is not
    // tried again at the next start. The sample object has been destroyed by then.
    Clear(config);
    return finished;
}

} // namespace running_sample
