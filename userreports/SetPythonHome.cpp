/*
 * Holds one folder for the whole process behind a mutex; the first call settles it, even with an
 * empty folder, and "/opt/py" is kept as "/opt/py/".
 */
#include "userreports/SetPythonHome.h"

#include <mutex>

namespace {
std::mutex g_homeMutex;
CStr g_home;
bool g_set = false;
} // namespace

void SetPythonHome(const CStr& folder)
{
    std::lock_guard lock(g_homeMutex);
    if (g_set)
        return;
    g_home = folder;
    if (!g_home.IsEmpty() && !g_home.Text().ends_with(u'/'))
        g_home.Append(CStr(u"/"));
    g_set = true;
}

const CStr& GetPythonHome()
{
    std::lock_guard lock(g_homeMutex);
    return g_home;
}
