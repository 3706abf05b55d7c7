#include "userreports/SetPythonHome.h"

namespace {
CStr& Home()
{
    static CStr home;
    return home;
}
bool g_set = false;
} // namespace

void SetPythonHome(const CStr& folder)
{
    if (g_set)
        return;
    Home() = folder;
    g_set = true;
}

const CStr& GetPythonHome() { return Home(); }
