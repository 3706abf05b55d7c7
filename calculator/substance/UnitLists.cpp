// The unit-name lists of the units dialog and of the column conversion, and
// the unit presets.
#include <algorithm>
#include <vector>

#include "calculator/shell/UnitText.h"
#include "calculator/shell/State.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/substance/UnitPresets.h"

namespace praxol {

namespace {

struct Dimension {
    const char* caption;
    std::vector<const char*> units;
};

// Row d - 1 belongs to dimension d. A unit's place in its row, counted from 1, is the number
// stored in UnitPresets, so reordering a row changes what a stored unit number means.
const Dimension kDimensions[UnitDimensions] = {
    {"&Temperature", {"K", "C", "F", "R", "T/Tc"}},
    {"&Pressure", {"Pa", "kPa", "MPa", "bar", "atm", "mmHg", "inHg", "psia", "P/Pc"}},
    {"&Volume", {"m^3", "cm^3", "dm^3", "L", "in^3", "ft^3", "gal", "V/Vc"}},
    {"M&ass/Mole", {"g; mol", "kg; kmol", "lbm; lbmol"}},
    {"E&nergy", {"J", "kJ", "cal", "kcal", "Btu", "/RTc"}},
    {"Soun&d Speed", {"m/s", "cm/s", "in/s", "ft/s", "mph"}},
    {"Viscosit&y", {"Pa-s", "mPa-s", "uPa-s", "g/cm-s", "Poise", "cPoise", "lbm/ft-s", "lbm/ft-h", "lbf-s/ft^2"}},
    {"T&hermal Conductivity",
     {"W/m-K", "mW/m-K", "g-cm/s^3-K", "cal/s-cm-K", "lbm-ft/s^3-F", "lbf/s-F", "Btu/h-ft-F", "Btu-in/h-ft^2-F"}},
    {"Sur&face Tension", {"N/m", "mN/m", "dyn/cm", "lbf/ft"}},
};

// The unit of each dimension 1..9 per preset, in the order of UnitPresetKeys.
const char* const kPresetUnits[UnitPresetCount][UnitDimensions] = {
    {"K", "MPa", "m^3", "kg; kmol", "kJ", "m/s", "uPa-s", "mW/m-K", "mN/m"},        // SI
    {"C", "MPa", "m^3", "kg; kmol", "kJ", "m/s", "uPa-s", "mW/m-K", "mN/m"},        // SI with Celsius
    {"K", "MPa", "dm^3", "g; mol", "J", "m/s", "uPa-s", "mW/m-K", "mN/m"},          // molar SI
    {"K", "kPa", "m^3", "kg; kmol", "kJ", "m/s", "uPa-s", "W/m-K", "mN/m"},         // mks
    {"K", "MPa", "cm^3", "g; mol", "J", "cm/s", "uPa-s", "mW/m-K", "dyn/cm"},       // cgs
    {"K", "psia", "cm^3", "g; mol", "J", "m/s", "uPa-s", "mW/m-K", "mN/m"},         // mixed
    {"F", "psia", "ft^3", "lbm; lbmol", "Btu", "ft/s", "lbm/ft-s", "Btu/h-ft-F", "lbf/ft"},  // English
    {"T/Tc", "P/Pc", "V/Vc", "kg; kmol", "/RTc", "m/s", "uPa-s", "mW/m-K", "mN/m"},  // unitless
};

struct ColumnDimension {
    const char* code;
    std::vector<const char*> units;
};

// The order differs from the dialog's lists: F is unit 3 of the dialog's temperatures but unit 4
// here, so a number from one list cannot be used in the other. Code D stands on two rows, 3 for
// amount per volume and 4 for volume per amount; the code alone does not tell them apart.
const ColumnDimension kColumnDimensions[ColumnDimensions] = {
    {"T", {"K", "C", "R", "F", "T/Tc"}},
    {"P", {"Pa", "kPa", "MPa", "GPa", "bar", "kbar", "atm", "kg/cm^2", "psia", "lbf/ft^2", "mmHg", "torr", "inHg",
           "inH2O", "P/Pc"}},
    {"D", {"mol/dm^3", "mol/L", "kmol/m^3", "mol/cm^3", "mol/cc", "mol/m^3", "kg/m^3", "kg/dm^3", "kg/L", "g/dm^3",
           "g/L", "g/cc", "g/cm^3", "g/ml", "lbm/ft^3", "lbmol/ft^3", "D/Dc"}},
    {"D", {"dm^3/mol", "L/mol", "m^3/kmol", "cm^3/mol", "cc/mol", "ml/mol", "m^3/mol", "m^3/kg", "dm^3/kg", "L/kg",
           "cc/g", "cm^3/g", "dm^3/g", "ml/g", "ft^3/lbm", "ft^3/lbmol", "V/Vc"}},
    {"H", {"J/mol", "kJ/kmol", "kJ/mol", "MJ/mol", "kJ/kg", "J/g", "m^2/s^2", "ft^2/s^2", "cal/mol", "kcal/kmol",
           "cal/g", "kcal/kg", "Btu/lbm", "Btu/lbmol", "/RTc"}},
    {"S", {"J/mol-K", "kJ/kmol-K", "kJ/mol-K", "kJ/kg-K", "J/g-K", "J/kg-K", "Btu/lbm-F", "Btu/lbmol-F", "cal/g-K",
           "kcal/kg-K", "cal/mol-K", "ft-lbf/lbmol-F", "/R"}},
    {"W", {"m/s", "cm/s", "km/h", "ft/s", "in/s", "mph", "knot", "mach"}},
    {"U", {"Pa-s", "mPa-s", "uPa-s", "kg/m-s", "g/cm-s", "Poise", "cPoise", "mPoise", "uPoise", "lbm/ft-s",
           "lbf-s/ft^2", "lbm/ft-h"}},
    {"K", {"mW/m-K", "W/m-K", "g-cm/s^3-K", "kg-m/s^3-K", "cal/s-cm-K", "kcal/hr-m-K", "lbm-ft/s^3-F", "lbf/s-F",
           "Btu/h-ft-F"}},
    {"N", {"N/m", "mN/m", "dyn/cm", "lbf/ft"}},
};

} // namespace

// The match is exact, including case: "SIC" gives 1, "si" gives -1. PresetUnitName accepts that -1
// and answers with an empty name.
int UnitPresetIndex(std::string_view key)
{
    for (int i = 0; i < UnitPresetCount; ++i)
        if (UnitPresetKeys[i] == key)
            return i;
    return -1;
}

// Reads UnitNames and UnitPresets, so BuildUnitNames has to fill both first. Presets count from 0
// and dimensions from 1; anything outside those ranges gives an empty string.
std::string PresetUnitName(int preset, int dimension)
{
    if (preset < 0 || preset >= UnitPresetCount || dimension < 1 || dimension > UnitDimensions)
        return {};
    return UnitNames[dimension][UnitPresets[preset][dimension]];
}

namespace PropertyCode {

// Fills the shared unit tables from the constant lists. It can run again, because each row is
// emptied before it is refilled, but doing so also puts CurrentUnitNames back to the first preset.
void BuildUnitNames()
{
    for (int d = 1; d <= UnitDimensions; ++d) {
        const Dimension& dim = kDimensions[d - 1];
        UnitNames[d] = {};
        // Slot 0 holds the caption, which is why units start at slot 1 and the search below skips
        // the first element.
        UnitNames[d][0] = dim.caption;
        UnitCount[d] = static_cast<int16_t>(dim.units.size());
        for (size_t s = 0; s < dim.units.size(); ++s)
            UnitNames[d][s + 1] = dim.units[s];
        for (int p = 0; p < UnitPresetCount; ++p) {
            const auto& names = UnitNames[d];
            // The preset's unit is looked up by its spelling: "MPa" is third among the pressures,
            // so the SI preset gets 3. A name absent from the list would yield UnitCount[d] + 1,
            // one past the last unit, so kPresetUnits has to spell its names exactly as
            // kDimensions does.
            auto at = std::find(names.begin() + 1, names.begin() + 1 + UnitCount[d], kPresetUnits[p][d - 1]);
            UnitPresets[p][d] = static_cast<int16_t>(at - names.begin());
        }
    }
    // Column lists have no caption; slot 0 stays empty so that units count from 1 here too.
    for (int c = 1; c <= ColumnDimensions; ++c) {
        const ColumnDimension& dim = kColumnDimensions[c - 1];
        ColumnUnitNames[c] = {};
        ColumnUnitCodes[c] = dim.code;
        for (size_t s = 0; s < dim.units.size(); ++s)
            ColumnUnitNames[c][s + 1] = dim.units[s];
    }
    // Has to follow the first loop, since PresetUnitName reads what that loop stored. Preset 0 is
    // SI, so dimension 2 starts as MPa.
    for (int d = 1; d <= UnitDimensions; ++d)
        CurrentUnitNames[d] = Graphics::DisplayUnitText(PresetUnitName(0, d));
}

} // namespace PropertyCode
} // namespace praxol
