/*
 * Loads the elevator flag and the cryostat settings from the unit's profile section when the
 * object is built; the base constructor reads its flag first, then the derived one its settings.
 * Later reads come from memory. A change of the flag goes to memory and profile together, while
 * the cryostat settings are written back only when loading had to replace a zero port or ramp
 * rate.
 */
#include "instrument/CCryostatConfig.h"

#include <cstdio>

#include "services/CProgramSettings.h"
#include "foundation/CIniFile.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"

// --- CElevatorDisableConfig ---------------------------------------------------------------

CElevatorDisableConfig::CElevatorDisableConfig(int32_t unitNumber) : m_unitNumber(unitNumber)
{
    int value = 0;
    Profile().GetInt(Section(), CStr(u"DisableElevator"), value, 0);
    m_disabled = value != 0 ? 1 : 0;
}

CElevatorDisableConfig::~CElevatorDisableConfig() = default;

const CIniFile& CElevatorDisableConfig::Profile() const { return CProgramSettings::Get().GetInstrumentProfileOrProgram(); }

CStr CElevatorDisableConfig::Section() const { return CStr(wformat(u"Unit %d") % m_unitNumber); }

void CElevatorDisableConfig::SetElevatorDisabled(bool flag)
{
    // Any nonzero stored value counts as disabled on loading; from here only 0 or 1 is written.
    m_disabled = flag ? 1 : 0;
    Profile().WriteInt(Section(), CStr(u"DisableElevator"), flag ? 1 : 0);
}

// --- CCryostatConfig ----------------------------------------------------------------------

CCryostatConfig::CCryostatConfig(int32_t unitNumber) : CElevatorDisableConfig(unitNumber), m_settings(new Settings)
{
    const CIniFile& profile = Profile();
    const CStr section = Section();
    CStr address;
    profile.GetString(section, CStr(u"CryostatIP"), address, 513, CStr(u"0"));
    int a = 0, b = 0, c = 0, d = 0;
    // A text with fewer than four numbers, such as the default "0", may have filled some of the
    // variables already, so all four are reset and the address becomes 0. The numbers 1, 2, 3, 4
    // pack to 0x04030201.
    if (std::sscanf(address.ToUtf8().c_str(), "%d.%d.%d.%d", &a, &b, &c, &d) != 4)
        a = b = c = d = 0;
    // Numbers outside 0 to 255 are kept as their low byte.
    m_settings->address = (static_cast<uint32_t>(a) & 0xFF) | (static_cast<uint32_t>(b) & 0xFF) << 8 |
                          (static_cast<uint32_t>(c) & 0xFF) << 16 | (static_cast<uint32_t>(d) & 0xFF) << 24;
    int value = 0;
    profile.GetInt(section, CStr(u"CryostatEnable"), value, 0);
    m_settings->enabled = value != 0 ? 1 : 0;
    int port = DefaultPort;
    profile.GetInt(section, CStr(u"CryostatPort"), port, DefaultPort);
    // Zero stands for "not set" here and is replaced by the default, as for the ramp rate below.
    m_settings->port = port == 0 ? DefaultPort : port;
    profile.GetInt(section, CStr(u"CryostatChanIn"), m_settings->inputChannel, 0);
    profile.GetInt(section, CStr(u"CryostatChanOut"), m_settings->outputChannel, 0);
    int ramp = DefaultRampRate;
    profile.GetInt(section, CStr(u"CryostatRampRate"), ramp, DefaultRampRate);
    m_settings->rampRate = ramp == 0 ? DefaultRampRate : ramp;
    // Tests the values as read, because m_settings already holds the replacements. WriteBack
    // stores the whole group, not just the corrected key.
    if (port == 0 || ramp == 0)
        WriteBack();
}

// The settings block belongs to this object alone; copying is deleted in the class, so it is freed
// once.
CCryostatConfig::~CCryostatConfig() { delete m_settings; }

void CCryostatConfig::WriteBack() const
{
    const CIniFile& profile = Profile();
    const CStr section = Section();
    const uint32_t ip = m_settings->address;
    profile.WriteString(section, CStr(u"CryostatIP"),
                        CStr(wformat(u"%d.%d.%d.%d") % (ip & 0xFF) % (ip >> 8 & 0xFF) % (ip >> 16 & 0xFF) % (ip >> 24)));
    profile.WriteInt(section, CStr(u"CryostatEnable"), m_settings->enabled ? 1 : 0);
    profile.WriteInt(section, CStr(u"CryostatPort"), m_settings->port);
    profile.WriteInt(section, CStr(u"CryostatChanIn"), m_settings->inputChannel);
    profile.WriteInt(section, CStr(u"CryostatChanOut"), m_settings->outputChannel);
    profile.WriteInt(section, CStr(u"CryostatRampRate"), m_settings->rampRate);
}

// Disabling takes effect at once. Enabling is refused with an error while the cryostat is enabled,
// and otherwise needs a Yes from the user.
void CCryostatConfig::ToggleElevator()
{
    if (!IsElevatorDisabled()) {
        SetElevatorDisabled(true);
        return;
    }
    if (m_settings->enabled) {
        CUserMessage().ErrorById(CryostatEnabledTextId);
        return;
    }
    if (CUserMessage().AskYesNoById(ElevatorQuestionTextId) == CUserMessage::AnswerYes)
        SetElevatorDisabled(false);
}
