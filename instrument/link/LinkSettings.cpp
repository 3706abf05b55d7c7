#include "instrument/link/LinkSettings.h"

#include "foundation/CIniFile.h"

SLinkSettings& SLinkSettings::Get()
{
    static SLinkSettings settings;
    return settings;
}

namespace {
void ReadPort(const CIniFile& profile, const char16_t* key, uint16_t& port)
{
    int value = 0;
    profile.GetIntIn(1, CStr(key), value, port);
    if (value >= 0 && value <= 65535)
        port = static_cast<uint16_t>(value);
}
} // namespace

void SLinkSettings::Load(const CIniFile& profile)
{
    CStr address;
    profile.GetStringIn(1, CStr(u"LinkAnnounceAddr"), address, 32, CStr(announceAddress));
    if (!address.IsEmpty())
        announceAddress = address.ToUtf8();
    ReadPort(profile, u"LinkAnnouncePort", announcePort);
    ReadPort(profile, u"LinkAnnounceLocalPort", announceLocalPort);
    ReadPort(profile, u"LinkUnitPort", unitPort);
    ReadPort(profile, u"LinkTerminalBasePort", terminalBasePort);
}
