#pragma once
// The application: brings the program up in a fixed order (instance lock,
// log, defaults, program settings, main frame and menu, file subsystem,
// file types, default documents, splash, deferred instrument start,
// window placement), runs the message loop with idle-time work and a
// last-resort handler, and takes everything down again. CBaseApp holds
// what does not depend on the instrument family; the program's own class
// fills the hooks.

#include <memory>

#include "foundation/FilePath.h"
#include "services/IApp.h"

class CCoordSubset;
class CCrashHandler;
class CDefaults;
class CDefaultsCommands;
class CFileManager;
class CFileSubsystem;
class CMainFrameBase;
class zMenu;
namespace plat { class InstanceLock; }

class CBaseApp : public IApp {
public:
    CBaseApp();
    ~CBaseApp() override;
    CBaseApp(const CBaseApp&) = delete;
    CBaseApp& operator=(const CBaseApp&) = delete;

    static CBaseApp* Get();

    // Hooks, in their order.
    virtual void InitProgramSettings() = 0;
    virtual CDefaults* CreateDefaults();
    virtual CMainFrameBase* CreateMainFrame() = 0;
    virtual CFileSubsystem* CreateFileSubsystem() = 0;
    virtual bool BuildReportLists(CFileSubsystem&) { return true; }
    virtual void InitFileTypes(CMainFrameBase& frame) = 0;
    virtual void ScheduleInstrumentStart() = 0;
    virtual bool UsesUserAccounts() { return false; }

    // Start-up; false ends the program (ExitInstance still runs).
    virtual bool InitInstance();
    // Whether the start ended because a request to end came from outside
    // while it ran (a signal while a box of the start was shown): the
    // program ends in order, not as a failed start.
    bool StartEndedByRequest() const { return m_startEndedByRequest; }
    // The message loop; answers the exit code (non-zero after an exception
    // reached the loop).
    virtual int Run();
    virtual bool OnIdle(long count);
    virtual int ExitInstance();

    CMainFrameBase* GetMainFrame() const { return m_frame.get(); }
    IMainFrame* GetMainWindow() const override;
    zMenu* GetMenu() const override { return m_menu.get(); }
    bool HoldsInstanceLock() const;
    const CStr& GetTitle() const override { return m_title; }
    CCrashHandler* GetCrashHandler() const { return m_crashHandler; }

    // Forgets the help and profile paths of an earlier start (tests start
    // the program many times in one process).
    static void ResetPathsForTesting();
    // The lock's name for the program file: "Global\TorvaneCorporation%sApplicationRuning".
    static std::string InstanceLockName();

protected:
    std::unique_ptr<CMainFrameBase> m_frame;

private:
    void ReleaseLock();
    CCrashHandler* m_crashHandler = nullptr;
    std::unique_ptr<zMenu> m_menu;
    // Declared after the menu: its handlers leave the menu first.
    std::unique_ptr<CDefaultsCommands> m_defaultsCommands;
    std::unique_ptr<plat::InstanceLock> m_lock;
    CStr m_title;
    bool m_startEndedByRequest = false;
};

// The application's menu (null before start-up made it and after exit).
