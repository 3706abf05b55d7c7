#pragma once
// The program's settings object: the program profile, the instrument
// profile (when absent the program profile serves), the program folder, the
// base name of the units' firmware image, the window-placement profile and
// the application's key name in the key store. One per process; the
// start-up points it at the running program, tests at a folder of their own.

#include <memory>

#include "foundation/FilePath.h"
#include "foundation/CIniFile.h"
#include "foundation/CStr.h"

class CProgramSettings {
public:
    static constexpr const char16_t* kDefaultFirmwareBaseName = u"7310";
    static constexpr const char16_t* kDefaultKeyName = u"Ostra 7310 Plus";

    // The settings of the run, made on first use for the running program.
    static CProgramSettings& Get();

    // Points every setting at this program file: its folder, its profile
    // (the program's path with the extension "INI"), the placement profile
    // (the same file); the instrument profile is dropped and the firmware
    // base name read again ("FirmwareName", section "private", default
    // "7310").
    void SetProgramFile(const CFileSpec& programFile);

    const CIniFile& GetProgramProfile() const { return *m_programProfile; }
    // The instrument profile, or the program profile when none is set.
    const CIniFile& GetInstrumentProfileOrProgram() const;
    bool HasInstrumentProfile() const { return m_instrumentProfile != nullptr; }
    void SetInstrumentProfile(const CFileSpec& profile);
    void ClearInstrumentProfile() { m_instrumentProfile.reset(); }

    // The folder the program runs from, with a trailing separator.
    const CFileSpec& GetProgramFolder() const { return m_programFolder; }
    const CStr& GetFirmwareBaseName() const { return m_firmwareBaseName; }
    void SetFirmwareBaseName(const CStr& name) { m_firmwareBaseName = name; }
    const CFileSpec& GetPlacementProfile() const { return m_placementProfile; }
    const CStr& GetKeyName() const { return m_keyName; }

private:
    CProgramSettings();

    CFileSpec m_programFolder;
    std::unique_ptr<CIniFile> m_programProfile;
    std::unique_ptr<CIniFile> m_instrumentProfile;
    CStr m_firmwareBaseName{kDefaultFirmwareBaseName};
    CFileSpec m_placementProfile;
    CStr m_keyName{kDefaultKeyName};
};
