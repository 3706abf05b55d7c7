#pragma once
// The program's defaults object, one per run: the program file and folder,
// the shared profile accessor, the valid flag and the service-mode flag.
// (Its commands, settings and service mode grow with the shell.)

#include <cstdint>
#include <memory>

#include "foundation/CFileSpec.h"
#include "foundation/CIniFile.h"

class zMenu;
struct zEvent;

class CDefaults {
public:
    // Built for the running program file; when the profile file is missing
    // it shows text 1563 as an error and offers no profile accessor.
    explicit CDefaults(const CFileSpec& programFile);
    ~CDefaults();
    CDefaults(const CDefaults&) = delete;
    CDefaults& operator=(const CDefaults&) = delete;

    // The defaults of the run (made by the application's CreateDefaults).
    static CDefaults* Get();
    static CDefaults* Create(const CFileSpec& programFile);
    static void Destroy();

    int16_t IsValid() const { return m_valid; }
    const CStr& GetProgramFolder() const { return m_programFolder; }
    const CFileSpec& GetProgramFile() const { return m_programFile; }
    // nullptr when the profile was not found.
    CIniFile* GetProfile() const { return m_profile.get(); }
    const CFileSpec& GetProfileSpec() const { return m_profileSpec; }
    int16_t IsServiceMode() const { return m_serviceMode; }
    // The file mask of a file type (300: "*.SMP"); empty for a type
    // without one.
    static CStr GetFileMask(int fileType);

    // Binds commands 1031, 1032 and 1097 and a menu-initialisation handler
    // on the main menu; called once during start-up.
    void BindCommands(zMenu& menu);
    // Writes the unit choices, then the defaults' own settings.
    void SaveSettings();
    // "*.SMP", "*.ANC", "*.RPO", "*.ADP", "*.MTH" or "*.MTP" by subset type.
    static CStr GetFilePatternForType(uint16_t typeId);
    // The default sample file: the program's name with the sample pattern,
    // in the program folder.
    CFileSpec GetDefaultSamplePath() const;
    // Service mode: command 1097 and the 60000 ms tick of timer 12.
    void ToggleServiceMode();
    void OnServiceTimer();
    static constexpr int ServiceTimerId = 12;
    static constexpr int ServiceTimerMs = 60000;
    static constexpr int64_t ServiceModeSeconds = 262800;

private:
    int16_t m_valid = 0;
    CStr m_programFolder;
    CFileSpec m_programFile;
    CFileSpec m_profileSpec;
    std::unique_ptr<CIniFile> m_profile;
    int16_t m_serviceMode = 0;
    int64_t m_serviceStart = 0;
    zMenu* m_menu = nullptr;
    int OnCommand(zEvent* event);
    int OnMenuInit(zEvent* event);
};
