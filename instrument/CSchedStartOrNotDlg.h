#pragma once
// Announces a due entry of the diagnostic schedule: the entry's scripts
// with their descriptions and a one-minute countdown; OK or the end of the
// countdown starts the run, Skip re-arms the schedule.

#include <functional>

#include "forms/CMMFormDialog.h"
#include "foundation/CTimeOneShot.h"

class CScheduledDiagnosticsStart;

class CSchedStartOrNotDlg : public CMMFormDialog, public CTimeOneShotEvH {
public:
    static constexpr int TemplateId = 3851;
    enum { ControlMessage = 1007 };
    // Starts the entry's run (the scheduled-diagnostics controller).
    using RunEntry = std::function<void(int index)>;

    CSchedStartOrNotDlg(CScheduledDiagnosticsStart* schedule, int index, RunEntry run,
                        plat::Window* parent = nullptr);
    ~CSchedStartOrNotDlg() override;

    bool OnInitDialog() override;
    bool CanClose() override;
    bool CanCancel() override;
    void OnTimeOut() override;

    const CStr& GetMessageText() const { return m_message; }
    CTimeOneShot& Countdown() { return m_countdown; }
    bool HasRun() const { return m_ran; }

    // The list of an entry's scripts: path, " : ", description, CR LF each.
    static CStr ScriptList(const std::vector<CStr>& scripts);

private:
    void RunNow();

    CStr m_message;
    CScheduledDiagnosticsStart* m_schedule;
    int m_index;
    RunEntry m_run;
    CTimeOneShot m_countdown;
    int32_t m_minutes = 1;
    bool m_ran = false;
};
