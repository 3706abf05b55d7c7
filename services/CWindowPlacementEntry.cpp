#include "services/CWindowPlacementEntry.h"

#include <cstdio>

#include "foundation/CIniFile.h"
#include "foundation/CLogger.h"
#include "platform/window/Window.h"

namespace {
void RepaintMainWindowAfterPlacement()
{
    if (plat::Window* main = CLogger::MainWindow())
        main->Invalidate();
}
} // namespace

CWindowPlacementEntry::CWindowPlacementEntry(const CFileSpec& profile, const CStr& section, const CStr& key,
                                             int16_t defaultShown)
{
    Init(profile, section, key, defaultShown);
}

CWindowPlacementEntry::~CWindowPlacementEntry()
{
    if (m_window)
        Save();
}

void CWindowPlacementEntry::Init(const CFileSpec& profile, const CStr& section, const CStr& key, int16_t defaultShown)
{
    m_valid = 0;
    m_shown = defaultShown;
    m_window = nullptr;
    m_profile = profile;
    m_section = section;
    m_key = key;
    Read();
}

void CWindowPlacementEntry::Read()
{
    CIniFile ini(m_profile);
    CStr stored;
    ini.GetString(m_section, m_key, stored, 512, CStr());
    m_valid = stored.IsEmpty() ? 0 : 1;
    if (!m_valid)
        return;
    m_placement.length = plat::WindowPlacementRecord::RecordLength;
    int n[11];
    const std::string text = stored.ToUtf8();
    const int got = std::sscanf(text.c_str(), "%i %i %i %i %i %i %i %i %i %i %i", &n[0], &n[1], &n[2], &n[3], &n[4],
                                &n[5], &n[6], &n[7], &n[8], &n[9], &n[10]);
    // Numbers missing at the end leave their fields as they were.
    int32_t* fields[11] = {nullptr,          &m_placement.flags,       &m_placement.showCmd,     &m_placement.minX,
                           &m_placement.minY, &m_placement.maxX,       &m_placement.maxY,        &m_placement.normal.left,
                           &m_placement.normal.top, &m_placement.normal.right, &m_placement.normal.bottom};
    for (int i = 0; i < got && i < 11; ++i) {
        if (i == 0)
            m_shown = int16_t(n[0]);
        else
            *fields[i] = n[i];
    }
}

void CWindowPlacementEntry::Restore(plat::Window& window, bool show)
{
    m_shown = 1;
    m_window = &window;
    if (m_valid) {
        plat::WindowPlacementRecord copy = m_placement;
        copy.showCmd = show ? m_placement.showCmd : plat::ShowCmd::Hide;
        plat::SetWindowPlacement(window, copy);
        if (show) {
            plat::ShowWindowWith(window, m_placement.showCmd);
            RepaintMainWindowAfterPlacement();
        }
    } else if (show) {
        plat::ShowWindowWith(window, plat::ShowCmd::Normal);
        RepaintMainWindowAfterPlacement();
    }
    if (show)
        Save();
}

void CWindowPlacementEntry::Detach(bool keepShown)
{
    if (!keepShown)
        m_shown = 0;
    if (!m_window)
        return;
    Save();
    m_window = nullptr;
    RepaintMainWindowAfterPlacement();
}

void CWindowPlacementEntry::Save()
{
    if (!m_window)
        return;
    plat::WindowPlacementRecord current;
    current.length = plat::WindowPlacementRecord::RecordLength;
    if (!plat::GetWindowPlacement(*m_window, current))
        return;
    m_placement = current;
    char text[160];
    std::snprintf(text, sizeof text, "%i %i %i %i %i %i %i %i %i %i %i", int(m_shown), int(current.flags),
                  int(current.showCmd), int(current.minX), int(current.minY), int(current.maxX), int(current.maxY),
                  int(current.normal.left), int(current.normal.top), int(current.normal.right),
                  int(current.normal.bottom));
    CIniFile ini(m_profile);
    ini.WriteString(m_section, m_key, CStr(text));
    m_valid = 1;
}
