#include "services/CDefaults.h"
#include "services/COptionKeyNotify.h"
#include "services/Registration.h"
#include "services/ShippedProfile.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/app/Application.h"
#include "platform/os/Files.h"
#include "platform/os/Profile.h"
#include "platform/password/PasswordHash.h"
#include "platform/os/SizeText.h"
#include "platform/window/Frame.h"
#include "platform/window/Window.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

namespace {
constexpr int kTextProfileMissing = 1563;
constexpr int kTextProfileDamaged = 1564;
constexpr int kTextProfileTooLarge = 1567;
constexpr int kTextProfileRestored = 1574;
constexpr int kTextProfileLinesDropped = 1575;
constexpr int kTextProfileCut = 1576;
constexpr int kTextTooLargeProfileRestored = 1577;
constexpr int kTextUnitsFromInstallation = 1578;
// The profile a start without one writes, and the one a damaged profile
// leaves when nothing of it reads whole: the default settings, which hold
// no unit (never an empty file, which counts as damaged).
constexpr std::string_view kDefaultProfile = "[private]\nUnits=0\n";
const CStr kDefaultsSection(u"private");

std::unique_ptr<CDefaults>& DefaultsInstance()
{
    static std::unique_ptr<CDefaults> instance;
    return instance;
}

CDefaults::Clock& DefaultsClock()
{
    static CDefaults::Clock clock;
    return clock;
}

// Reads "%i %i ..." into count numbers; false unless all were there.
bool ReadGridNumbers(const CIniFile& profile, const char16_t* key, int* out, int count)
{
    CStr text;
    profile.GetString(kDefaultsSection, CStr(key), text, 128, CStr());
    const std::string utf8 = text.ToUtf8();
    int n[4] = {0, 0, 0, 0};
    const int got = std::sscanf(utf8.c_str(), "%i %i %i %i", &n[0], &n[1], &n[2], &n[3]);
    if (got < count)
        return false;
    for (int i = 0; i < count; ++i)
        out[i] = n[i];
    return true;
}

CRegistration<bool(plat::Window*, const CStr&)> g_servicePasswordPrompt("CDefaults::SetServicePasswordPrompt");

std::u16string Lower(std::u16string_view text)
{
    std::u16string lower(text);
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    return lower;
}

const plat::ProfileSection* FindSection(const std::vector<plat::ProfileSection>& sections, std::u16string_view name)
{
    for (const plat::ProfileSection& section : sections)
        if (Lower(section.name) == Lower(name))
            return &section;
    return nullptr;
}

const std::u16string* FindValue(const plat::ProfileSection& section, std::u16string_view key)
{
    for (const auto& [name, value] : section.keys)
        if (Lower(name) == Lower(key))
            return &value;
    return nullptr;
}

// The unit number of a "Unit <n>" section, or 0.
int UnitNumberOf(const std::u16string& section)
{
    const std::u16string lower = Lower(section);
    if (lower.rfind(u"unit ", 0) != 0 || lower.size() == 5 || lower.size() > 8)
        return 0;
    int number = 0;
    for (size_t i = 5; i < lower.size(); ++i) {
        if (lower[i] < u'0' || lower[i] > u'9')
            return 0;
        number = number * 10 + (lower[i] - u'0');
    }
    return number;
}

// Whether a profile that reads whole line by line is yet no whole profile
// of the program: empty, or cut at a line end before what it names. The
// program's profile holds "[public]", then "[private]" with the number of
// units ("Units"), then a section for each unit with its serial number, and
// what the program adds later after them; a file cut at a line end ends
// in the sections before the last unit's "Serial=" line. What older
// profiles may lack ("[public]", a section for a unit not configured, the
// unit count where the file goes on after "[private]") does not count.
bool EndsBeforeItsUnits(const std::string& bytes)
{
    const std::vector<plat::ProfileSection> sections = plat::ProfileSections(bytes);
    if (sections.empty())
        return true;
    const plat::ProfileSection& last = sections.back();
    const bool lastIsPublic = Lower(last.name) == u"public", lastIsPrivate = Lower(last.name) == u"private";
    const plat::ProfileSection* settings = FindSection(sections, u"private");
    const std::u16string* count = settings ? FindValue(*settings, u"Units") : nullptr;
    if (!count)
        return lastIsPublic || (lastIsPrivate && last.keys.empty());
    const int units = std::atoi(CStr(*count).ToUtf8().c_str());
    if (units <= 0)
        return false;
    const plat::ProfileSection* lastUnit = FindSection(sections, CStr(wformat(u"Unit %d") % units).Text());
    if (lastUnit)
        return lastUnit == &last && !FindValue(last, u"Serial");
    const int lastNumber = UnitNumberOf(last.name);
    return lastIsPublic || lastIsPrivate || (lastNumber > 0 && lastNumber < units);
}

// Whether a profile without the end mark (an older profile, or one cut at a
// line end) ends inside the section of the installation's unit before keys
// the installation's profile gives it after its serial number: a cut after
// the unit's "Serial=" line. A unit the installation's profile does not know
// (another serial number), or a unit section followed by others, reads as
// the older profile it is.
bool EndsInsideItsUnit(const std::string& bytes)
{
    if (plat::EndsWithEndMark(bytes))
        return false;
    const std::vector<plat::ProfileSection> sections = plat::ProfileSections(bytes);
    if (sections.empty() || UnitNumberOf(sections.back().name) <= 0)
        return false;
    const plat::ProfileSection& last = sections.back();
    const std::vector<plat::ProfileSection> shipped = plat::ProfileSections(std::string(ShippedProfile()));
    const plat::ProfileSection* installed = FindSection(shipped, last.name);
    const std::u16string* serial = FindValue(last, u"Serial");
    const std::u16string* installedSerial = installed ? FindValue(*installed, u"Serial") : nullptr;
    if (!serial || !installedSerial || *serial != *installedSerial)
        return false;
    for (const auto& [key, value] : installed->keys)
        if (!FindValue(last, key))
            return true;
    return false;
}

std::optional<std::string> ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// Whether a profile's bytes are a whole profile of the program.
bool IsWholeProfile(const std::string& path, const std::optional<std::string>& bytes)
{
    return bytes && plat::CheckProfile(path) == plat::ProfileState::Usable && !EndsBeforeItsUnits(*bytes) &&
           !EndsInsideItsUnit(*bytes);
}

// The first name beside the profile for a damaged one that no file has:
// "<profile>.damaged", then "<profile>.damaged-2" and on, so that a later
// damage never replaces what an earlier one kept.
std::string FreeDamagedName(const std::string& profilePath)
{
    std::string name = profilePath + ".damaged";
    for (int n = 2; plat::FileExists(name); ++n)
        name = profilePath + ".damaged-" + std::to_string(n);
    return name;
}

// An options password kept in clear (written by hand, or by an older version)
// is replaced by its salted hash before anything reads the profile, and the
// copy of the last good start follows, so that no copy holds it in clear (a
// damaged profile kept aside is hashed the same way, where it reads).
void HashClearOptionsPassword(const std::string& profilePath)
{
    const std::u16string stored =
        plat::GetPrivateProfileString(u"private", u"OptionPresentationPassword", u"", 201, profilePath);
    const std::string clear = CStr(stored).ToUtf8();
    if (clear.empty() || plat::IsPasswordHash(clear))
        return;
    const std::string hash = plat::HashPassword(clear);
    if (hash.empty()
        || !plat::WritePrivateProfileString(u"private", u"OptionPresentationPassword", CStr::FromUtf8(hash).Text().c_str(),
                                            profilePath))
        return;
    const std::string copyPath = profilePath + ".last-good";
    if (const std::optional<std::string> bytes = ReadWhole(profilePath); bytes && plat::FileExists(copyPath))
        plat::WriteFileReplacing(copyPath, *bytes);
}

// "3, 7, 12" (the first twenty numbers, then "…").
CStr LineNumbersText(const std::vector<size_t>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size() && i < 20; ++i)
        text += (i ? ", " : "") + std::to_string(lines[i]);
    if (lines.size() > 20)
        text += ", \u2026";
    return CStr::FromUtf8(text);
}
// The units a profile lost, given back from the profile the installation
// ships: its unit count when the profile has none, and every key of its
// unit sections that the profile lacks. True when something was given back
// (false too when the profile could not be written).
bool RestoreShippedUnits(const std::string& profilePath, const std::string& bytes)
{
    const std::vector<plat::ProfileSection> shipped = plat::ProfileSections(std::string(ShippedProfile()));
    const std::vector<plat::ProfileSection> now = plat::ProfileSections(bytes);
    bool restored = false;
    for (const plat::ProfileSection& section : shipped) {
        const bool settings = Lower(section.name) == u"private";
        if (!settings && UnitNumberOf(section.name) <= 0)
            continue;
        const plat::ProfileSection* mine = FindSection(now, section.name);
        for (const auto& [key, value] : section.keys) {
            if ((settings && Lower(key) != u"units") || (mine && FindValue(*mine, key)))
                continue;
            if (!plat::WritePrivateProfileString(section.name.c_str(), key.c_str(), value.c_str(), profilePath))
                return false;
            restored = true;
        }
    }
    return restored;
}

// Makes sure the profile the start reads is whole (see the comments inside);
// false when no profile could be put in place.
bool MendProfile(const CFileSpec& profileSpec)
{
    const std::string profilePath = profileSpec.GetNativePath();
    // The copy of the last profile a start read whole, kept beside it.
    const std::string copyPath = profilePath + ".last-good";
    const plat::ProfileState state = plat::CheckProfile(profilePath);
    const std::optional<std::string> bytes =
        state == plat::ProfileState::TooLarge ? std::nullopt : ReadWhole(profilePath);
    std::optional<std::string> copy = ReadWhole(copyPath);
    if (!IsWholeProfile(copyPath, copy))
        copy.reset();
    // Once the last good profile ends with the end mark the program writes,
    // a profile without it was cut at a line end; before that (a copy of an
    // older program, or none) the lines it holds tell.
    const bool marked = copy && plat::EndsWithEndMark(*copy);
    const bool whole =
        IsWholeProfile(profilePath, bytes) && (!marked || plat::EndsWithEndMark(*bytes));
    // The profile as the copy holds it is whole: the user has been told of
    // what it lacks. Only a whole profile becomes the copy, with the end
    // mark that tells the next start whether it is whole.
    if (bytes && ((copy && *bytes == *copy) || whole)) {
        std::string good = *bytes;
        if (!plat::EndsWithEndMark(good) && plat::WriteFileReplacing(profilePath, plat::WithEndMark(good)))
            good = plat::WithEndMark(good);
        if (!copy || good != *copy)
            plat::WriteFileReplacing(copyPath, good);
        return true;
    }
    // A profile that does not read whole (cut short, damaged anywhere, empty,
    // cut before its units) or is far too large to be one (refused unread)
    // is kept aside for the user to look at, under a name of its own, and a
    // whole profile takes its place before the user is told: the copy of
    // the last good start, else what reads whole of it.
    const std::string kept = FreeDamagedName(profilePath);
    const std::optional<plat::FileSizeAndTime> size = plat::SizeAndLastWriteTimeNs(profilePath);
    if (!plat::RenameFile(profilePath, kept))
        return false;
    HashClearOptionsPassword(kept);
    const CStr profile = profileSpec.GetFullPath(), keptName = CStr::FromUtf8(kept);
    const CStr sizeText = CStr::FromUtf8(plat::SizeText(size ? size->size : 0));
    if (copy) {
        if (!plat::WriteFileReplacing(profilePath, *copy))
            return false;
        if (state == plat::ProfileState::TooLarge)
            CUserMessage().Error(CStr(wformat(CStr(kTextTooLargeProfileRestored)) % profile % sizeText % keptName));
        else
            CUserMessage().Error(CStr(wformat(CStr(kTextProfileRestored)) % profile % keptName));
        return true;
    }
    plat::SalvagedProfile salvaged;
    if (bytes)
        salvaged = plat::SalvageProfile(*bytes);
    // Nothing of it reads whole: the installation's profile takes its place
    // (the default settings where it holds nothing).
    bool fromInstallation = false;
    if (plat::ProfileSections(salvaged.bytes).empty()) {
        salvaged.bytes = ShippedProfile();
        fromInstallation = !plat::ProfileSections(salvaged.bytes).empty() && !EndsBeforeItsUnits(salvaged.bytes);
        if (!fromInstallation)
            salvaged.bytes = kDefaultProfile;
    }
    const bool lostUnitKeys = EndsBeforeItsUnits(salvaged.bytes) || EndsInsideItsUnit(salvaged.bytes);
    salvaged.bytes = plat::WithEndMark(salvaged.bytes);
    if (!plat::WriteFileReplacing(profilePath, salvaged.bytes))
        return false;
    // A unit cut off, or cut after its serial number, takes what the
    // installation's profile holds of it; one it does not hold is gone: the
    // unit count names the units still whole, so that the next start takes
    // the profile as it is now.
    if (lostUnitKeys && RestoreShippedUnits(profilePath, salvaged.bytes)) {
        fromInstallation = true;
        if (const std::optional<std::string> now = ReadWhole(profilePath))
            salvaged.bytes = *now;
    }
    if (EndsBeforeItsUnits(salvaged.bytes)) {
        const std::vector<plat::ProfileSection> sections = plat::ProfileSections(salvaged.bytes);
        const plat::ProfileSection* settings = FindSection(sections, u"private");
        const std::u16string* count = settings ? FindValue(*settings, u"Units") : nullptr;
        int units = count ? std::atoi(CStr(*count).ToUtf8().c_str()) : 0;
        for (; units > 0; --units)
            if (const plat::ProfileSection* unit = FindSection(sections, CStr(wformat(u"Unit %d") % units).Text());
                unit && FindValue(*unit, u"Serial"))
                break;
        if (!plat::WritePrivateProfileString(u"private", u"Units", CStr(wformat(u"%d") % units).Text().c_str(),
                                             profilePath))
            return false;
    }
    CStr told;
    if (state == plat::ProfileState::TooLarge)
        told = CStr(wformat(CStr(kTextProfileTooLarge)) % profile % sizeText % keptName);
    else if (!bytes || salvaged.dropped.empty())
        told = CStr(wformat(CStr(kTextProfileCut)) % profile % keptName);
    else
        told = CStr(wformat(CStr(kTextProfileLinesDropped)) % profile % keptName % LineNumbersText(salvaged.dropped));
    if (fromInstallation)
        told = CStr(told.Text() + u" " + CStr(kTextUnitsFromInstallation).Text());
    CUserMessage().Error(told);
    return true;
}

} // namespace

CDefaults::CDefaults(const CFileSpec& programFile)
    : m_programFolder(programFile.GetFolderPath()), m_programFile(programFile), m_profileSpec(programFile)
{
    m_profileSpec.SetExtension(CStr(u"INI"));
    const std::string profilePath = m_profileSpec.GetNativePath();
    if (!m_profileSpec.FileExists()) {
        // The program carries on with its defaults in a new profile; when
        // none can be made the start ends (text 1558).
        if (!plat::WriteFileReplacing(profilePath, plat::WithEndMark(std::string(kDefaultProfile))))
            return;
        CUserMessage().ErrorById(kTextProfileMissing);
    } else if (!MendProfile(m_profileSpec)) {
        return;
    }
    HashClearOptionsPassword(profilePath);
    m_profile = std::make_unique<CIniFile>(m_profileSpec);
    m_secondProfileSpec = m_profileSpec;
    m_secondProfile = std::make_unique<CIniFile>(m_secondProfileSpec);
    if (m_secondProfileSpec.FileExists()) {
        ReadSettings();
        m_profileFound = 1;
    }
}

void CDefaults::ReadSettings()
{
    GetBaseUnits().ReadFromProfile(m_profileSpec);
    const CIniFile& ini = *m_secondProfile;
    int horz[4], vert[4], styles[2];
    const bool horzOk = ReadGridNumbers(ini, u"GridHorz", horz, 4);
    if (horzOk)
        for (int i = 0; i < 4; ++i)
            m_grid[HorzLinMajor + i] = horz[i] == 1;
    const bool vertOk = ReadGridNumbers(ini, u"GridVert", vert, 4);
    if (vertOk)
        for (int i = 0; i < 4; ++i)
            m_grid[VertLinMajor + i] = vert[i] == 1;
    const bool stylesOk = ReadGridNumbers(ini, u"GridLineStyle", styles, 2);
    if (stylesOk) {
        m_majorStyle = styles[0];
        m_minorStyle = styles[1];
    }
    if (!horzOk || !vertOk || !stylesOk) {
        // The older keys replace all three.
        std::fill(std::begin(m_grid), std::end(m_grid), uint8_t(0));
        int mode = 3, style = 1;
        ini.GetInt(kDefaultsSection, CStr(u"GridMode"), mode, 3);
        ini.GetInt(kDefaultsSection, CStr(u"GridStyle"), style, 1);
        if (mode == 1 || mode == 3)
            m_grid[VertLinMajor] = m_grid[VertLogMajor] = 1;
        if (mode == 2 || mode == 3)
            m_grid[HorzLinMajor] = m_grid[HorzLogMajor] = 1;
        m_majorStyle = m_minorStyle = style == 0 ? Solid : Dotted;
    }
    int value = 0;
    ini.GetInt(kDefaultsSection, CStr(u"FillHist"), value, 0);
    m_fillHist = value != 0;
    ini.GetInt(kDefaultsSection, CStr(u"TarvexCompatable"), value, 0);
    m_tarvexCompatable = value != 0;
    // "StartServiceMode" is not honoured: service mode is only ever granted
    // through the service password.
}

void CDefaults::Save()
{
    if (!m_profile)
        return;
    GetBaseUnits().WriteToProfile(m_profileSpec);
    char text[64];
    m_profile->WriteInt(kDefaultsSection, CStr(u"FillHist"), m_fillHist);
    std::snprintf(text, sizeof text, "%i %i %i %i", m_grid[0], m_grid[1], m_grid[2], m_grid[3]);
    m_profile->WriteString(kDefaultsSection, CStr(u"GridHorz"), CStr(text));
    std::snprintf(text, sizeof text, "%i %i %i %i", m_grid[4], m_grid[5], m_grid[6], m_grid[7]);
    m_profile->WriteString(kDefaultsSection, CStr(u"GridVert"), CStr(text));
    std::snprintf(text, sizeof text, "%i %i", int(m_majorStyle), int(m_minorStyle));
    m_profile->WriteString(kDefaultsSection, CStr(u"GridLineStyle"), CStr(text));
}

CDefaults::GridModes CDefaults::HorzGrid(bool linear) const
{
    const uint8_t major = m_majorStyle ? 2 : 1, minor = m_minorStyle ? 2 : 1;
    const int base = linear ? HorzLinMajor : HorzLogMajor;
    return {m_grid[base] ? major : uint8_t(0), m_grid[base + 1] ? minor : uint8_t(0)};
}

CDefaults::GridModes CDefaults::VertGrid(bool linear, bool never) const
{
    const uint8_t major = m_majorStyle ? 2 : 1, minor = m_minorStyle ? 2 : 1;
    const int base = linear ? VertLinMajor : VertLogMajor;
    return {!never && m_grid[base] ? major : uint8_t(0), !never && m_grid[base + 1] ? minor : uint8_t(0)};
}

CStr CDefaults::GetFilePatternForType(uint16_t typeId)
{
    switch (typeId) {
    case 300: case 501: case 551: case 625: case 700: case 706: case 901: case 1300: case 1401: case 1451:
        return CStr(u"*.SMP");
    case 302: case 502: case 552: case 627: case 701: case 903: case 1303: case 1403: case 1453:
        return CStr(u"*.ANC");
    case 304: case 503: case 554: case 629: case 702: case 1304: case 1404: case 1454: return CStr(u"*.RPO");
    case 320: return CStr(u"*.ADP");
    case 338: case 341: case 635: case 900: return CStr(u"*.MTH");
    case 553: case 634: case 1302: return CStr(u"*.MTP");
    case 628: return CStr(u"*.PEN");
    case 725: return CStr(u"*.DEG");
    case 1021: return CStr(u"*.STB");
    case 1050: return CStr(u"*.SVT");
    case 1620: return CStr(u"*.SVT-093");
    default: return CStr(u"*.$$$");
    }
}

CFileSpec CDefaults::GetDefaultSampleSpec() const
{
    CFileSpec fileSpec(m_programFile);
    fileSpec.SetName(m_programFile.GetName());
    fileSpec.SetExtension(CStr(u"*.SMP"));
    return fileSpec;
}

CFileSpec CDefaults::GetDefaultSamplePath() const
{
    CFileSpec fileSpec(m_programFile);
    fileSpec.SetExtension(CStr(u"SMP"));
    return fileSpec;
}

int64_t CDefaults::Now() { return DefaultsClock() ? DefaultsClock()() : int64_t(std::time(nullptr)); }

void CDefaults::SetClockForTesting(Clock clock) { DefaultsClock() = std::move(clock); }

void CDefaults::ToggleServiceMode()
{
    plat::Window* main = CLogger::MainWindow();
    if (m_serviceMode) {
        m_serviceMode = 0;
        COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
        if (main && m_serviceTimer)
            main->KillTimer(m_serviceTimer);
        m_serviceTimer = 0;
        return;
    }
    // Only the service password grants service mode (no profile entry does).
    plat::Application* app = plat::Application::Instance();
    const bool granted = g_servicePasswordPrompt(main, app ? CStr::FromUtf8(app->Name()) : CStr());
    m_serviceMode = granted ? 1 : 0;
    if (!granted) {
        COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
        return;
    }
    if (main && main->SetTimer(ServiceTimerId, ServiceTimerMs))
        m_serviceTimer = ServiceTimerId;
    COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode);
    m_serviceStart = Now();
}

void CDefaults::CheckServiceModeExpiry()
{
    if (m_serviceMode) {
        const int64_t elapsed = Now() - m_serviceStart;
        if (elapsed < ServiceModeSeconds) // also a clock set back
            return;
    }
    m_serviceMode = 0;
    COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
    if (plat::Window* main = CLogger::MainWindow(); main && m_serviceTimer)
        main->KillTimer(m_serviceTimer);
    m_serviceTimer = 0;
}

CDefaults::~CDefaults() = default;

void CDefaults::SetServicePasswordPrompt(PasswordPrompt prompt) { g_servicePasswordPrompt.Set(std::move(prompt)); }

CDefaults* CDefaults::Get() { return DefaultsInstance().get(); }

CDefaults* CDefaults::Create(const CFileSpec& programFile)
{
    DefaultsInstance() = std::make_unique<CDefaults>(programFile);
    return DefaultsInstance().get();
}

void CDefaults::Destroy() { DefaultsInstance().reset(); }
