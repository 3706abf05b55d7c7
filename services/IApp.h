#pragma once
// The application as the lower floors see it: its title, main window and
// menu, the paths of its help and profile, and the documents it makes when
// the program starts. app/'s CBaseApp is the implementation; it makes itself
// the application of the run while it lives.

#include "foundation/CStr.h"

class CCoordSubset;
class CFileManager;
class CFileSpec;
class IMainFrame;
class zMenu;

class IApp {
public:
    // The application of the run (null outside its life).
    static IApp* Get();

    virtual ~IApp();

    // The program's title (from its version block).
    virtual const CStr& GetTitle() const = 0;
    // The main window (null before it is made and after it is gone).
    virtual IMainFrame* GetMainWindow() const = 0;
    // The application's menu (null before it is made).
    virtual zMenu* GetMenu() const = 0;

    // The default documents the program opens at start: the default sample,
    // then any number of further documents (until null).
    virtual CCoordSubset* CreateDefaultSample(CFileManager* manager, const CFileSpec& file, int mode) = 0;
    virtual CCoordSubset* CreateExtraDefaultDocument(CFileManager*, const CFileSpec&, int) { return nullptr; }

    // The help file and the program's profile, beside the program (empty
    // before the start has set them).
    static const CStr& GetHelpPath();
    static const CStr& GetProfilePath();

protected:
    IApp() = default;
    // The application of the run from now on (null: none).
    static void SetApp(IApp* app);
    static void SetPaths(const CStr& help, const CStr& profile);
    static void SetAppMenu(zMenu* menu);
};

// The application's menu, while the program runs (null outside).
zMenu* GetAppMenu();
