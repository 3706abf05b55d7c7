#pragma once
// The shell's shared procedures on the calculator's working state: unit
// conversion, the display units and the default input ranges.

#include <cstdint>
#include <string>
#include <string_view>

namespace praxol::GeneralCode {

// Sets the conversion constants (the calorie follows SteamBtuCal).
void InitUnitConstants();
// `value` converted from one unit name to another of a dimension ("T", "P",
// "D", "S", "H", "W", "U", "K", "JT", "L", "A", "V", "M", "F", "E", "Q",
// "N"); names and code are compared trimmed, in plain form, upper case. A
// name the dimension does not list, or an unknown dimension, leaves the
// value unchanged.
double ConvertUnit(double value, std::string_view dimension, std::string_view fromUnit, std::string_view toUnit);
// Recomputes the constants, the display factors and offsets (UnitSet) and the
// unit labels from the chosen units, then the default input ranges.
void ApplyUnits();

// The default ranges of the table and diagram dialogs from the critical
// point and limits of the current substance; with reset 0 only the critical
// point and limits are fetched.
void SetDefaultRanges(int16_t reset);
// x rounded to a round number by mode 1..6 (others as 4); 0 for x = 0.
double RoundNice(double x, int16_t mode);
// Half the power of ten at or below |x|; 0 for x = 0.
double HalfDecade(double x);

} // namespace praxol::GeneralCode
