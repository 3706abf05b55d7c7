#include "instrument/CInstConfigBase.h"

#include <algorithm>
#include <cstdio>

#include "services/CProgramSettings.h"
#include "forms/CEventServer.h"
#include "foundation/CIniFile.h"
#include "foundation/Format.h"

namespace {
constexpr int kTextDisplayName = 1991;
constexpr int kTextDisplayNameWithModel = 3359;
constexpr int kMaxProfileText = 81; // buffer size: at most 80 characters

zMenu*& MenuServer()
{
    static zMenu* menu = nullptr;
    return menu;
}

// "%d %d %d" into red, green, blue; missing parts keep their defaults.
uint32_t ParseColour(const CStr& text, int r, int g, int b)
{
    std::sscanf(text.ToUtf8().c_str(), "%d %d %d", &r, &g, &b);
    return static_cast<uint32_t>(r & 0xFF) + static_cast<uint32_t>(g & 0xFF) * 256u +
           static_cast<uint32_t>(b & 0xFF) * 65536u;
}
} // namespace

// ---- CInstConfigData ----

CInstConfigData::CInstConfigData(std::shared_ptr<CInstConfigBase> config) : m_config(std::move(config)) {}

CInstConfigData::~CInstConfigData() { Unregister(); }

void CInstConfigData::SetConfig(std::shared_ptr<CInstConfigBase> config)
{
    Unregister();
    m_config = std::move(config);
    Register();
}

void CInstConfigData::Register()
{
    if (!m_config)
        return;
    m_config->AddDependent(this);
    m_registered = 1;
}

void CInstConfigData::Unregister()
{
    if (m_registered && m_config)
        m_config->RemoveDependent(this);
    m_registered = 0;
}

// ---- CInstConfigNotify ----

CInstConfigNotify::CInstConfigNotify(std::shared_ptr<CInstConfigBase> config) : m_config(std::move(config))
{
    if (m_config)
        m_config->AddObserver(this);
}

CInstConfigNotify::~CInstConfigNotify()
{
    if (m_config)
        m_config->RemoveObserver(this);
}

// ---- CInstConfigBase ----

void CInstConfigBase::SetMenuServer(zMenu* menu) { MenuServer() = menu; }
zMenu* CInstConfigBase::GetMenuServer() { return MenuServer(); }

CInstConfigBase::CInstConfigBase(uint16_t unitNumber, const CStr& subFolder, const CStr& sectionFormat,
                                 int32_t menuBase)
    : m_unitNumber(unitNumber), m_menuBase(menuBase == 0 ? 4000 : menuBase)
{
    const CProgramSettings& settings = CProgramSettings::Get();
    m_keyName = settings.GetKeyName();
    if (unitNumber == kServiceUnit) {
        m_serial = CStr(u"service");
        m_sectionName = CStr(u"Diagnostic Unit");
    } else {
        m_sectionName = CStr(wformat(sectionFormat) % unitNumber);
        const CIniFile& profile = settings.GetInstrumentProfileOrProgram();
        if (m_serial.IsEmpty())
            profile.GetString(m_sectionName, CStr(u"Serial"), m_serial, kMaxProfileText, CStr());
        if (m_model.IsEmpty())
            profile.GetString(m_sectionName, CStr(u"Model"), m_model, kMaxProfileText, CStr());
        profile.GetString(m_sectionName, CStr(u"Port"), m_port, kMaxProfileText, CStr());
        profile.GetString(m_sectionName, CStr(u"XAPIToken"), m_serviceToken, kMaxProfileText, CStr());
        CStr colour;
        profile.GetString(m_sectionName, CStr(u"BackColor"), colour, kMaxProfileText, CStr(u"255 255 255"));
        m_backColor = ParseColour(colour, 255, 255, 255);
        profile.GetString(m_sectionName, CStr(u"ForeColor"), colour, kMaxProfileText, CStr(u"0 0 0"));
        m_foreColor = ParseColour(colour, 0, 0, 0);
    }

    // The hardware folder and the files in it.
    CStr programFolder = settings.GetProgramFolder().GetFolderPath();
    CStr hardware = subFolder.IsEmpty() ? CStr(wformat(u"%sHardware/") % programFolder)
                                        : CStr(wformat(u"%s%s") % programFolder % subFolder);
    if (!hardware.IsEmpty() && hardware.GetAt(hardware.GetLength() - 1) != u'/')
        hardware.AppendChar(u'/');
    auto inHardware = [&](const CStr& name, const char16_t* extension) {
        CFileSpec f;
        f.SetFolder(hardware);
        if (!name.IsEmpty()) {
            f.SetName(name);
            f.SetExtension(CStr(extension));
        }
        return f;
    };
    m_files[FileHardware] = inHardware(CStr(), u"");
    m_files[FileFirmware] = inHardware(subFolder.IsEmpty() ? settings.GetFirmwareBaseName() : subFolder, u"BIN");
    m_files[FileSettings] = inHardware(m_serial, u"sst");
    m_files[FileCalibration] = inHardware(CStr(wformat(u"cal%s") % m_serial), u"dat");
    m_files[FileCalibration].SetFolder(m_files[FileSettings].GetFolderPath());
    m_files[FileHardware2] = CFileSpec();
    m_files[FileHardware2].SetFolder(CStr(programFolder + CStr(u"Hardware/")));
    m_files[FileCalibration2] = inHardware(CStr(wformat(u"cal%s") % m_serial), u"dat");
    m_files[FileCalibration2].SetFolder(m_files[FileHardware2].GetFolderPath());
    m_files[FileConfig] = inHardware(m_serial, u"cfg");
    m_files[FileSchedule] = inHardware(CStr(wformat(u"scheddiagtests%s") % m_serial), u"dat");
    m_files[FileProblemDiag] = inHardware(CStr(wformat(u"probdiag%s") % m_serial), u"dat");

    // The configuration dialog's command on the main frame's menu.
    m_menu = MenuServer();
    if (m_menu)
        m_menu->SubscribeMenuCommand(this, &CInstConfigBase::OnConfigCommand,
                                     static_cast<uint32_t>(GetConfigDialogCommand()));
}

CInstConfigBase::~CInstConfigBase()
{
    if (m_menu && m_menu == MenuServer())
        m_menu->RemoveHandler(this, &CInstConfigBase::OnConfigCommand, EventMenuCommand,
                              static_cast<uint32_t>(GetConfigDialogCommand()));
    // Dependents and observers outlive nothing of ours: forget them.
    m_dependents.clear();
    m_observers.clear();
}

int CInstConfigBase::OnConfigCommand(zEvent*)
{
    OpenConfigDialog();
    return 1;
}

const CStr& CInstConfigBase::GetDisplayName()
{
    unsigned number = m_unitNumber == kServiceUnit ? 0u : m_unitNumber;
    if (m_displayWithModel)
        m_displayName = CStr(wformat(CStr(kTextDisplayNameWithModel)) % number % m_model % m_serial);
    else
        m_displayName = CStr(wformat(CStr(kTextDisplayName)) % number % m_serial);
    if (!m_displaySuffix.IsEmpty())
        m_displayName.Append(CStr(wformat(u" - %s") % m_displaySuffix));
    return m_displayName;
}

void CInstConfigBase::SetBusy()
{
    m_busy = 1;
    std::vector<CInstConfigData*> list = m_dependents;
    for (CInstConfigData* d : list)
        d->OnBusyChanged(IsBusy() != 0);
}

void CInstConfigBase::ClearBusy()
{
    if (!m_busy)
        return;
    m_busy = 0;
    std::vector<CInstConfigData*> list = m_dependents;
    for (CInstConfigData* d : list)
        d->OnBusyChanged(IsBusy() != 0);
}

CFileSpec CInstConfigBase::GetInfoFile() const
{
    CFileSpec f(m_files[FileHardware]);
    f.SetFileName(CStr(wformat(u"info%s.dat") % m_serial));
    return f;
}

CFileSpec CInstConfigBase::GetPlacementProfile() const { return CProgramSettings::Get().GetPlacementProfile(); }

bool CInstConfigBase::IsDemoSerialText(const CStr& serial)
{
    if (serial.GetLength() < 3)
        return false;
    static const char16_t demo[] = u"DEM";
    for (int i = 0; i < 3; ++i) {
        char16_t c = serial.GetAt(i);
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        if (c != demo[i])
            return false;
    }
    return true;
}

bool CInstConfigBase::IsDemoSerial() const { return IsDemoSerialText(m_serial); }

void CInstConfigBase::ReadUnitString(const CStr& key, CStr& target, const CStr& def, const CIniFile* profile,
                                     int keepEmpty) const
{
    const CIniFile& p = profile ? *profile : CProgramSettings::Get().GetProgramProfile();
    p.GetString(m_sectionName, key, target, kMaxProfileText, def);
    if (!keepEmpty && target.IsEmpty())
        target = def;
}

void CInstConfigBase::WriteUnitString(const CStr& key, const CStr& value) const
{
    CProgramSettings::Get().GetProgramProfile().WriteString(m_sectionName, key, value);
}

void CInstConfigBase::UpdateUnitStartId(uint32_t number)
{
    CStr text;
    CProgramSettings::Get().GetProgramProfile().GetString(m_sectionName, CStr(u"SessionID"), text,
                                                          kMaxProfileText, CStr(u"0"));
    uint32_t stored = 0;
    std::string narrow = text.ToUtf8();
    bool number_ok = !narrow.empty() && narrow.size() <= 10 &&
                     std::all_of(narrow.begin(), narrow.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number_ok) {
        unsigned long long v = std::stoull(narrow);
        stored = v <= 0xFFFFFFFFull ? static_cast<uint32_t>(v) : 0;
    }
    m_unitRestarted = stored != number ? 1 : 0;
    CProgramSettings::Get().GetProgramProfile().WriteString(m_sectionName, CStr(u"SessionID"),
                                                            CStr(wformat(u"%u") % number));
}

void CInstConfigBase::SetManualControl(uint16_t flag)
{
    m_manualControl = flag;
    std::vector<CInstConfigNotify*> list = m_observers;
    for (CInstConfigNotify* o : list)
        o->OnManualControlChanged(flag);
}

void CInstConfigBase::AddDependent(CInstConfigData* dependent)
{
    if (dependent && std::find(m_dependents.begin(), m_dependents.end(), dependent) == m_dependents.end())
        m_dependents.push_back(dependent);
}

void CInstConfigBase::RemoveDependent(CInstConfigData* dependent)
{
    m_dependents.erase(std::remove(m_dependents.begin(), m_dependents.end(), dependent), m_dependents.end());
}

void CInstConfigBase::AddObserver(CInstConfigNotify* observer)
{
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CInstConfigBase::RemoveObserver(CInstConfigNotify* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void CInstConfigBase::NotifyDialogOpened(CMMFormDialog* dialog)
{
    std::vector<CInstConfigData*> list = m_dependents;
    for (CInstConfigData* d : list)
        d->AddToConfigDialog(dialog);
}

void CInstConfigBase::NotifyDialogOk()
{
    std::vector<CInstConfigData*> list = m_dependents;
    for (CInstConfigData* d : list)
        d->OnConfigDialogOk();
}

void CInstConfigBase::NotifyDialogCancel()
{
    std::vector<CInstConfigData*> list = m_dependents;
    for (CInstConfigData* d : list)
        d->OnConfigDialogCancel();
}
