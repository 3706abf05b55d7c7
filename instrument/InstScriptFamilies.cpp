/*
 * Forwards three instrument events to functions that other code registers, so the instrument needs
 * no include of the script families. Each setter must run before its matching call, because the
 * calls go straight to their slot without testing it.
 */
#include "instrument/InstScriptFamilies.h"

#include <utility>

#include "services/Registration.h"

namespace inst_script_families_cpp {
// Each slot carries its setter's name.
CRegistration<void()> g_setUp("SetScriptFamilySetUp");
CRegistration<void()> g_release("SetScriptFamilyRelease");
CRegistration<void(uint16_t, uint32_t)> g_addConditionInput("SetScriptConditionInputAdder");
} // namespace inst_script_families_cpp
using namespace inst_script_families_cpp;

void OnInstrumentManagerStart() { g_setUp(); }

void OnInstrumentSystemShutDown() { g_release(); }

void AddScriptConditionInput(uint16_t input, uint32_t textId) { g_addConditionInput(input, textId); }

void SetScriptFamilySetUp(std::function<void()> setUp) { g_setUp.Set(std::move(setUp)); }

void SetScriptFamilyRelease(std::function<void()> release) { g_release.Set(std::move(release)); }

void SetScriptConditionInputAdder(std::function<void(uint16_t input, uint32_t textId)> add)
{
    g_addConditionInput.Set(std::move(add));
}
