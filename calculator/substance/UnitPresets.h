#pragma once
// The unit presets of the units dialog, by the key its buttons ask for.

#include <string>
#include <string_view>

#include "calculator/shell/State.h"

namespace praxol {

// "SI", "SI with Celsius", "Molar SI", "mks", "cgs", "Mixed", "English",
// "Unitless": the order of UnitPresets.
inline constexpr std::string_view UnitPresetKeys[UnitPresetCount] = {"SI",  "SIC",   "SI2", "mks",
                                                                     "cgs", "Mixed", "E",   "NOU"};
// The preset's index for a key; -1 for an unknown key.
int UnitPresetIndex(std::string_view key);
// The plain unit name a preset selects for dimension 1..9.
std::string PresetUnitName(int preset, int dimension);

} // namespace praxol
