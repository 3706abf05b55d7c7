#pragma once
// The demo unit of the default profile with its degas accessory, as the
// program's tests start it in a program folder of their own.

#include <filesystem>
#include <string>

#include "instrument/CInstInit7310.h"
#include "instrument/tests/UnitTestSupport.h"
#include "operation/CInstrumentSystem7310.h"
#include "operation/CMCControls7310.h"
#include "operation/CQuellonChemi.h"

// Puts the demo unit's firmware image into the program folder's Hardware/,
// where the unit's start-up checks it.
inline void ProvideDemoFirmware(const std::string& hardwareFolder)
{
    std::filesystem::create_directories(hardwareFolder);
    std::filesystem::copy_file(std::filesystem::path(TEST_DATA_DIR) / ".." / ".." / ".." / "demodata" /
                                   "Hardware" / "7310.BIN",
                               std::filesystem::path(hardwareFolder) / "7310.BIN");
}

// While alive, the schematic valves' guard reads this tick instead of the
// clock (a test steps it past the guard before each operation).
struct ValveGuardTicks {
    static inline uint32_t tick = 1000;
    ValveGuardTicks() { CMCCtrlValve7310::SetTickSource([] { return tick; }); }
    ~ValveGuardTicks() { CMCCtrlValve7310::SetTickSource(nullptr); }
    ValveGuardTicks(const ValveGuardTicks&) = delete;
    ValveGuardTicks& operator=(const ValveGuardTicks&) = delete;
};

// Waits until unit 1 of the started program is handed over; nullptr when
// it does not happen.
inline CInstInit7310* WaitForDemoUnit(FakeClock& clock)
{
    if (!RunUntil(clock, [] { return CInstInit7310::FindUnit(1) != nullptr; }, 50))
        return nullptr;
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    if (!RunUntil(clock, [unit] { return unit->IsHandedOver(); }))
        return nullptr;
    return unit;
}

// Waits until unit 1 of the started program is handed over and its degas
// accessory reports itself present; nullptr when either does not happen.
inline CQuellonChemi* WaitForDemoDegasAccessory(FakeClock& clock, CInstrumentSystem7310** systemOut = nullptr)
{
    CInstInit7310* unit = WaitForDemoUnit(clock);
    if (!unit)
        return nullptr;
    auto* system = dynamic_cast<CInstrumentSystem7310*>(unit->GetSystem());
    if (!system)
        return nullptr;
    if (systemOut)
        *systemOut = system;
    CQuellonChemi* degas = system->GetDegasAccessory();
    if (!degas || !RunUntil(clock, [degas] { return degas->IsPresent(); }, 50))
        return nullptr;
    return degas;
}
