#include "app/WindowPlacement.h"

#include <cstdio>

#include "foundation/CIniFile.h"
#include "platform/window/Frame.h"

bool WindowPlacement::Restore(const CFileSpec& profile, const CStr& section, const CStr& key, int)
{
    m_profile = profile;
    m_section = section;
    m_key = key;
    m_valid = false;
    CIniFile ini(profile);
    CStr stored;
    ini.GetString(section, key, stored, 96, CStr());
    std::string text = stored.ToUtf8();
    int l, t, r, b, s;
    if (std::sscanf(text.c_str(), "%d %d %d %d %d", &l, &t, &r, &b, &s) == 5 && r - l >= 200 && b - t >= 150 &&
        r - l <= 20000 && b - t <= 20000) {
        m_rect[0] = l, m_rect[1] = t, m_rect[2] = r, m_rect[3] = b;
        m_shown = s;
        m_valid = true;
    }
    return m_valid;
}

void WindowPlacement::Apply(plat::Window& window, int)
{
    if (m_valid)
        window.Move({m_rect[0], m_rect[1], m_rect[2], m_rect[3]});
    auto* frame = dynamic_cast<plat::MainFrame*>(&window);
    if (frame && m_valid && m_shown == 3)
        frame->ShowMaximized();
    else
        window.Show();
}

void WindowPlacement::Save(plat::Window& window, int)
{
    if (m_profile.IsEmpty() || !window.IsCreated())
        return;
    plat::Rect r = window.GetRect();
    auto* frame = dynamic_cast<plat::MainFrame*>(&window);
    int shown = frame && frame->IsMaximized() ? 3 : 1;
    char text[96];
    std::snprintf(text, sizeof text, "%d %d %d %d %d", r.left, r.top, r.right, r.bottom, shown);
    CIniFile ini(m_profile);
    ini.WriteString(m_section, m_key, CStr(text));
}
