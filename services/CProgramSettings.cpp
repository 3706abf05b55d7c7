#include "services/CProgramSettings.h"

#include "platform/os/Process.h"

CProgramSettings& CProgramSettings::Get()
{
    static CProgramSettings settings;
    return settings;
}

CProgramSettings::CProgramSettings() { SetProgramFile(CFileSpec(plat::ProgramPath().c_str())); }

void CProgramSettings::SetProgramFile(const CFileSpec& programFile)
{
    m_programFolder = CFileSpec();
    m_programFolder.SetFolder(programFile.GetFolderPath());
    CFileSpec profile(programFile);
    profile.SetExtension(CStr(u"INI"));
    m_programProfile = std::make_unique<CIniFile>(profile);
    m_placementProfile = profile;
    m_instrumentProfile.reset();
    CStr name;
    m_programProfile->GetStringIn(1, CStr(u"FirmwareName"), name, 80, CStr(kDefaultFirmwareBaseName));
    name.Trim();
    m_firmwareBaseName = name.IsEmpty() ? CStr(kDefaultFirmwareBaseName) : name;
}

const CIniFile& CProgramSettings::GetInstrumentProfileOrProgram() const
{
    return m_instrumentProfile ? *m_instrumentProfile : *m_programProfile;
}

void CProgramSettings::SetInstrumentProfile(const CFileSpec& profile)
{
    m_instrumentProfile = std::make_unique<CIniFile>(profile);
}
