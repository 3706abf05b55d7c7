#pragma once
// Network settings of the instrument link. The defaults are the values the
// units use; tests and sites point them elsewhere (loopback, other ports).

#include <cstdint>
#include <string>

class CIniFile;

struct SLinkSettings {
    std::string announceAddress = "255.255.255.255"; // where the announcement goes
    uint16_t announcePort = 7;                        // its port
    uint16_t announceLocalPort = 1234;                // the local port it is sent from
    uint16_t unitPort = 1040;                         // the unit's link port
    uint16_t terminalBasePort = 51000;                // terminal stream: base + channel

    // The process-wide settings.
    static SLinkSettings& Get();
    // Reads keys "LinkAnnounceAddr", "LinkAnnouncePort", "LinkAnnounceLocalPort",
    // "LinkUnitPort" and "LinkTerminalBasePort" of section "private"; a
    // missing or unusable key keeps the default.
    void Load(const CIniFile& profile);
};
