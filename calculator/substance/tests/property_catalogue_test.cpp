#include <cmath>
#include <map>

#include "calculator/plots/Graphics.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/UnitsScreen.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/testing/CalculatorTest.h"

namespace property_catalogue_test {

using namespace praxol;
using praxol::testing::CalculatorTest;

struct PropertyCatalogue : CalculatorTest {};

TEST_F(PropertyCatalogue, CodesCarryTheirCaptionClassDimensionAndTab)
{
    // The two equal numbers make Composition the last code. Loops over the catalogue therefore run
    // from 1 up to and including PropertyCodeCount.
    EXPECT_EQ(PropertyCodeCount, 85);
    EXPECT_EQ(CompositionCode, 85);
    // The last column holds the named constant, which is compared with the row's number. A
    // renumbered constant fails here even if the tables were moved along with it.
    const struct {
        int code;
        const char* caption;
        int phaseClass, dimension, tab;
        int16_t named;
    } cases[] = {
        {1, "&Temperature", 1, 1, 1, TemperatureCode},
        {3, "&Density", 2, 3, 1, DensityCode},
        {16, "&Quality", 4, 12, 1, QualityCode},
        {21, "Heat of Vapor.", -3, 6, 1, HeatOfVaporizationCode},
        {24, "K value", -3, 13, 1, KValueCode},
        {26, "&Therm. Cond.", 0, 10, 2, ThermalConductivityCode},
        {31, "Sur&f. Tension", -3, 11, 2, SurfaceTensionCode},
        {33, "Isothrm. Co&mpress.", 0, 16, 3, IsothermalCompressibilityCode},
        {43, "&d\u00B2p/d(rho)\u00B2 [T]", 0, 19, 3, D2pDrho2Code},
        {55, "dh/dp [rho]", 0, 25, 3, DhDprhoCode},
        {56, "-1/&T", 1, 15, 4, InverseTemperatureCode},
        {74, "Ideal Gas Helmholt&z", -3, 6, 4, IdealGasHelmholtzCode},
        {75, "Comment", 3, -13, 1, CommentColumnCode[1]},
        {76, "Comment #2", 3, -13, 1, CommentColumnCode[2]},
        {84, "Comment #10", 3, -13, 1, CommentColumnCode[10]},
        {85, "Co&mposition", 1, 13, 1, CompositionCode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(PropertyCaption[c.code], c.caption);
        EXPECT_EQ(PropertyPhaseClass[c.code], c.phaseClass);
        EXPECT_EQ(PropertyDimension[c.code], c.dimension);
        EXPECT_EQ(PropertyGroup[c.code], c.tab);
        EXPECT_EQ(c.named, c.code);
    }
    const std::map<int, int> named = {{TemperatureCode, 1}, {PressureCode, 2},   {DensityCode, 3},
                                      {VolumeCode, 4},      {EnergyCode, 5},     {EnthalpyCode, 6},
                                      {EntropyCode, 7},     {QualityCode, 16},   {HelmholtzCode, 19},
                                      {GibbsCode, 20},      {FugacityCode, 22},  {FugacityCoefficientCode, 23},
                                      {KValueCode, 24},     {InverseTemperatureCode, 56}};
    for (const auto& [code, expected] : named)
        EXPECT_EQ(code, expected);
    // Every property has a unit dimension of the catalogue and a tab; only
    // comment columns are negative.
    for (int c = 1; c <= PropertyCodeCount; ++c) {
        // Codes 75 to 84 are the ten comment columns. Comparing two truth values tests both
        // directions: a comment column without -13 fails, and so does a property that has -13.
        const bool comment = c >= 75 && c <= 84;
        EXPECT_EQ(PropertyDimension[c] == -13, comment) << c;
        if (!comment) {
            EXPECT_GE(PropertyDimension[c], 1) << c;
            EXPECT_LE(PropertyDimension[c], 25) << c;
        }
        EXPECT_GE(PropertyGroup[c], 1);
        EXPECT_LE(PropertyGroup[c], 4);
        EXPECT_FALSE(PropertyCaption[c].empty());
    }
    // Slot 86 lies just past the last code, so the table must be longer than the catalogue and
    // leave that slot blank.
    EXPECT_TRUE(PropertyCaption[86].empty());
}

TEST_F(PropertyCatalogue, CaptionsFollowTheSymbolPreference)
{
    PlainSymbols = 1;
    PropertyCode::BuildPropertyNames();
    EXPECT_EQ(PropertyCaption[43], "&d^2p/d(rho)^2 [T]");
}

TEST_F(PropertyCatalogue, UnitListsAndColumnUnits)
{
    // Entry 0 is a filler, because dimensions count from 1. In each list slot 0 is the caption,
    // the units follow from slot 1 and a blank slot ends them: dimension 1 has units in slots 1 to
    // 5 and slot 6 is empty.
    const int counts[] = {0, 5, 9, 8, 3, 6, 5, 9, 8, 4};
    for (int d = 1; d <= UnitDimensions; ++d) {
        EXPECT_EQ(UnitCount[d], counts[d]) << d;
        EXPECT_FALSE(UnitNames[d][counts[d]].empty());
        EXPECT_TRUE(UnitNames[d][counts[d] + 1].empty());
        // A preset stores a slot number for each dimension. 0 would pick the caption and a number
        // above the count a blank name, hence both bounds.
        for (int p = 0; p < UnitPresetCount; ++p) {
            EXPECT_GE(UnitPresets[p][d], 1);
            EXPECT_LE(UnitPresets[p][d], UnitCount[d]);
        }
    }
    EXPECT_EQ(UnitNames[1][0], "&Temperature");
    EXPECT_EQ(UnitNames[8][0], "T&hermal Conductivity");
    EXPECT_EQ(UnitNames[4][2], "kg; kmol");
    // Dimensions 3 and 4 share the code D, although list 4 holds volumes such as dm^3/mol. The
    // code alone does not tell the two apart.
    const char* codes[] = {"", "T", "P", "D", "D", "H", "S", "W", "U", "K", "N"};
    for (int c = 1; c <= ColumnDimensions; ++c)
        EXPECT_EQ(ColumnUnitCodes[c], codes[c]);
    EXPECT_EQ(ColumnUnitNames[2][15], "P/Pc");
    EXPECT_EQ(ColumnUnitNames[4][1], "dm^3/mol");
}

// Every unit a column can be converted into is one the conversion knows:
// converting a value there and back gives it again, and into the
// dimension's first unit does not leave an unknown name's factor of 1 where
// the unit differs.
TEST_F(PropertyCatalogue, EveryColumnUnitConvertsThereAndBack)
{
    // Reduced units such as P/Pc depend on the substance, so a fluid must be set before anything
    // is converted.
    UseFluid();
    for (int c = 1; c <= ColumnDimensions; ++c) {
        const std::string& base = ColumnUnitNames[c][1];
        for (int s = 1; s < UnitListSlots && !ColumnUnitNames[c][s].empty(); ++s) {
            const std::string& unit = ColumnUnitNames[c][s];
            SCOPED_TRACE(ColumnUnitCodes[c] + " " + unit);
            const double there = GeneralCode::ConvertUnit(2.5, ColumnUnitCodes[c], base, unit);
            EXPECT_NEAR(GeneralCode::ConvertUnit(there, ColumnUnitCodes[c], unit, base), 2.5, 1e-9);
            // Some units differ from others in name only: mol/L and kmol/m^3 give the same number.
            // They are left out of the check below, which needs a changed value to show that the
            // name was recognised. The round trip alone cannot show that, since a factor of 1 both
            // ways also returns 2.5.
            const bool sameAsBase = s == 1 || unit == "mol/L" || unit == "kmol/m^3" || unit == "L/mol" ||
                                    unit == "m^3/kmol" || unit == "kJ/kmol" || unit == "kJ/kmol-K" ||
                                    unit == "kg/m-s" || unit == "kJ/kg" || unit == "J/g" || unit == "kg/m^3" ||
                                    unit == "g/L" || unit == "g/dm^3" || unit == "m^3/kg" || unit == "dm^3/g" ||
                                    unit == "J/g-K" || unit == "kJ/kg-K";
            if (!sameAsBase) {
                EXPECT_GT(std::fabs(there - 2.5), 1e-6);
            }
        }
    }
}

// Box i stands for dimension i + 1, so box 6 shows CurrentUnitNames[7]. A selection of -2 means
// the box was never touched, -1 that it was cleared or no item matched, and 0 or more is the index
// of the chosen item.
struct RecordingUnitsScreen : UnitsScreen {
    std::string labels[9];
    std::vector<std::string> items[9];
    int selected[9] = {-2, -2, -2, -2, -2, -2, -2, -2, -2};
    void SetUnitLabel(int i, const std::string& caption) override { labels[i] = caption; }
    void ClearUnitBox(int i) override
    {
        items[i].clear();
        selected[i] = -1;
    }
    void AddUnitBoxItem(int i, const std::string& text) override { items[i].push_back(text); }
    bool SelectUnitBoxText(int i, const std::string& text) override
    {
        for (size_t k = 0; k < items[i].size(); ++k)
            if (items[i][k] == text) {
                selected[i] = static_cast<int>(k);
                return true;
            }
        selected[i] = -1;
        return false;
    }
};

TEST_F(PropertyCatalogue, TheUnitsDialogListsDisplayNamesAndAbsolutePressures)
{
    RecordingUnitsScreen screen;
    UnitsScreen::Register(&screen);
    GaugePressure = 1;
    CurrentUnitNames[2] = "kPa_g";
    CurrentUnitNames[7] = "uPa-s";  // a plain name takes the display form
    CurrentUnitNames[9] = "furlong";
    PropertyCode::FillUnitBoxes();
    // The registered pointer refers to a local object, so it is withdrawn as soon as the boxes are
    // filled. The second fill below runs without a screen and must still convert the current
    // names.
    UnitsScreen::Register(nullptr);

    EXPECT_EQ(screen.labels[0], "&Temperature");
    EXPECT_EQ(screen.labels[8], "Sur&face Tension");
    const std::vector<std::string> pressures = {"Pa", "kPa", "MPa", "bar", "atm", "mmHg", "inHg", "psia", "P/Pc"};
    EXPECT_EQ(screen.items[1], pressures);
    EXPECT_EQ(screen.items[2][0], "m\u00B3");
    EXPECT_EQ(screen.items[6][2], "\u00B5Pa-s");
    EXPECT_EQ(screen.selected[0], 0);
    EXPECT_EQ(screen.selected[1], -1);  // "kPa_g" is never listed
    EXPECT_EQ(CurrentUnitNames[7], "\u00B5Pa-s");
    EXPECT_EQ(screen.selected[6], 2);
    EXPECT_EQ(screen.selected[8], -1);

    // The symbol preference turned off: names go back to their plain form.
    PlainSymbols = 1;
    CurrentUnitNames[1] = "\u00B0C";
    PropertyCode::FillUnitBoxes();
    EXPECT_EQ(CurrentUnitNames[1], "C");
    EXPECT_EQ(CurrentUnitNames[3], "m^3");
}

} // namespace property_catalogue_test
