#pragma once
// The crash handler: made by the application's constructor and kept for
// the whole run. (Its reports with a backtrace in "Log/" are the crash
// handler's own; until it exists, installing leaves the system's handling.)

class CCrashHandler {
public:
    virtual ~CCrashHandler() = default;
    void InstallProcessHandlers() { m_process = true; }
    void InstallThreadHandlers() { m_thread = true; }
    bool IsInstalled() const { return m_process && m_thread; }

private:
    bool m_process = false;
    bool m_thread = false;
};
