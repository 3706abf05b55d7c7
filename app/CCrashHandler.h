#pragma once
// The crash handler: made by the application's constructor and kept for
// the whole run. Its two installers set the process handlers (fatal
// signals, terminate, failed allocation): a failure writes a report with a
// backtrace into "Log/" beside the program, texts 3030 to 3034 go to the
// program log (no box is shown from a handler), and the process ends with
// exit code 1.

class CCrashHandler {
public:
    virtual ~CCrashHandler() = default;
    void InstallProcessHandlers();
    void InstallThreadHandlers();
    bool IsInstalled() const { return m_process && m_thread; }

    // The report type named by "ZEL_MINI_DUMP_TYPE" (2 when it names none).
    static int GetCrashDumpType();

private:
    bool m_process = false;
    bool m_thread = false;
};
