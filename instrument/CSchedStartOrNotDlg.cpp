/*
 * Announces a due schedule entry and starts its run unless the user skips it. OK and the end of
 * the countdown both lead to RunNow, which calls the run callback at most once; cancelling stops
 * the countdown and re-arms the schedule instead.
 */
#include "instrument/CSchedStartOrNotDlg.h"

#include "files/CFileManager.h"
#include "files/CFileSubsystem.h"
#include "foundation/FilePath.h"
#include "foundation/Format.h"
#include "instrument/CScheduledDiagnosticsStart.h"

namespace sched_start_or_not {
enum { TextAnnouncement = 2810, TextFirstEntryName = 2800 };
} // namespace sched_start_or_not

CSchedStartOrNotDlg::CSchedStartOrNotDlg(CScheduledDiagnosticsStart* schedule, int index, RunEntry run,
                                         plat::Window* parent)
    : CMMFormDialog(parent, TemplateId, ApplicationName()), m_schedule(schedule), m_index(index), m_run(std::move(run))
{
    std::vector<CStr> scripts;
    // With no schedule, or an index outside 0 to 3, the script list in the message stays empty.
    if (schedule && schedule->GetSchedule() && index >= 0 && index < 4)
        scripts = schedule->GetSchedule()->entries[size_t(index)].scripts;
    m_message = CStr(wformat(CStr(sched_start_or_not::TextAnnouncement))
                     % CStr(sched_start_or_not::TextFirstEntryName + index) % ScriptList(scripts) % m_minutes);
    m_countdown.SetHandler(this);
}

CSchedStartOrNotDlg::~CSchedStartOrNotDlg()
{
    m_countdown.Stop();
    m_countdown.SetHandler(nullptr);
}

CStr CSchedStartOrNotDlg::ScriptList(const std::vector<CStr>& scripts)
{
    std::u16string text;
    CFileManager* manager = CFileSubsystem::AppFileManager();
    for (const CStr& path : scripts) {
        // Without a file manager the description is empty, but the path and separator are still
        // listed.
        const CStr description = manager ? manager->GetFileAttribute(CFileSpec(path), 4) : CStr();
        text += path.Text() + u" : " + description.Text() + u"\r\n";
    }
    return CStr(text);
}

bool CSchedStartOrNotDlg::OnInitDialog()
{
    const bool result = CMMFormDialog::OnInitDialog();
    if (plat::Window* text = GetDlgItem(ControlMessage))
        text->SetText(m_message.Text());
    // Uses the same m_minutes as the message, so text and timer agree: 1 gives 60000 ms.
    m_countdown.Start(m_minutes * 60000);
    return result;
}

void CSchedStartOrNotDlg::RunNow()
{
    m_countdown.Stop();
    if (m_ran)
        return;
    // Set before the callback, so a second call made while the run is starting returns early.
    m_ran = true;
    if (m_run)
        m_run(m_index);
}

bool CSchedStartOrNotDlg::CanClose()
{
    RunNow();
    return true;
}

bool CSchedStartOrNotDlg::CanCancel()
{
    m_countdown.Stop();
    if (m_schedule)
        m_schedule->ArmSchedule();
    return true;
}

void CSchedStartOrNotDlg::OnTimeOut()
{
    RunNow();
    CloseWith(plat::IDOK);
}
