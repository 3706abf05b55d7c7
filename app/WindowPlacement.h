#pragma once
// The main window's placement in the profile ("MainWinPos" in section
// "private"): "left top right bottom shown-state" in pixels.

#include "foundation/CFileSpec.h"

namespace plat { class Window; }

class WindowPlacement {
public:
    // Reads the stored placement; false when there is none (or it is bad).
    bool Restore(const CFileSpec& profile, const CStr& section, const CStr& key, int flag);
    // Places and shows the window (the default place without a stored one).
    void Apply(plat::Window& window, int flag);
    void Save(plat::Window& window, int flag);

private:
    CFileSpec m_profile;
    CStr m_section;
    CStr m_key;
    bool m_valid = false;
    int m_rect[4] = {0, 0, 0, 0};
    int m_shown = 1;
};
