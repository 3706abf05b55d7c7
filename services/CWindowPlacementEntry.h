#pragma once
// A window's placement kept in a profile file under a key of its own:
// read when the entry is set up, applied when a window is attached, written
// back when the window is shown, detached, or the entry goes away.
//
// Stored form: "shown flags showCmd minX minY maxX maxY left top right
// bottom" (eleven integers).

#include <cstdint>

#include "foundation/FilePath.h"
#include "platform/placement/WindowPlacement.h"

namespace plat { class Window; }

class CWindowPlacementEntry {
public:
    CWindowPlacementEntry() = default;
    CWindowPlacementEntry(const CFileSpec& profile, const CStr& section, const CStr& key, int16_t defaultShown);
    ~CWindowPlacementEntry();
    CWindowPlacementEntry(const CWindowPlacementEntry&) = delete;
    CWindowPlacementEntry& operator=(const CWindowPlacementEntry&) = delete;

    void Init(const CFileSpec& profile, const CStr& section, const CStr& key, int16_t defaultShown);
    void Read();
    // Attaches the window and places it; with show, shows it and writes the
    // placement at once.
    void Restore(plat::Window& window, bool show);
    // Without keepShown the shown flag is cleared before the placement is
    // written; the window is let go.
    void Detach(bool keepShown);
    void Save();

    int16_t IsValid() const { return m_valid; }
    int16_t GetShown() const { return m_shown; }
    const plat::WindowPlacementRecord& GetPlacement() const { return m_placement; }
    plat::Window* GetWindow() const { return m_window; }

private:
    int16_t m_valid = 0;
    int16_t m_shown = 0;
    plat::WindowPlacementRecord m_placement;
    plat::Window* m_window = nullptr;
    CFileSpec m_profile;
    CStr m_section;
    CStr m_key;
};
