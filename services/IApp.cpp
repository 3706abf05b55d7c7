#include "services/IApp.h"

namespace {
IApp* g_app = nullptr;
zMenu* g_menu = nullptr;

CStr& HelpPath()
{
    static CStr path;
    return path;
}

CStr& ProfilePath()
{
    static CStr path;
    return path;
}
} // namespace

IApp::~IApp()
{
    if (g_app == this)
        g_app = nullptr;
}

IApp* IApp::Get() { return g_app; }

zMenu* GetAppMenu() { return g_menu; }

void IApp::SetAppMenu(zMenu* menu) { g_menu = menu; }

void IApp::SetApp(IApp* app) { g_app = app; }

const CStr& IApp::GetHelpPath() { return HelpPath(); }
const CStr& IApp::GetProfilePath() { return ProfilePath(); }

void IApp::SetPaths(const CStr& help, const CStr& profile)
{
    HelpPath() = help;
    ProfilePath() = profile;
}
