#include <gtest/gtest.h>

#include "calculator/plots/Graphics.h"
#include "calculator/shell/CalculatorApp.h"
#include "calculator/shell/State.h"
#include "calculator/substance/UnitPresets.h"
#include "platform/window/Frame.h"

namespace startup_test {

using namespace praxol;

struct Startup : ::testing::Test {
    CalculatorApp app;
    void TearDown() override { ResetState(); }
};

// The plain forms of the current units, dimensions 1..9.
std::vector<std::string> CurrentPlainUnits()
{
    std::vector<std::string> units;
    for (int d = 1; d <= UnitDimensions; ++d)
        units.push_back(Graphics::PlainUnitText(CurrentUnitNames[d]));
    return units;
}

TEST_F(Startup, TheProgramStartsWithItsCatalogueAndTheSIUnits)
{
    ASSERT_TRUE(app.Start());
    ASSERT_NE(app.Frame(), nullptr);
    EXPECT_TRUE(app.Frame()->IsVisible());

    EXPECT_EQ(PropertyCodeCount, 85);
    EXPECT_EQ(CompositionCode, 85);
    EXPECT_EQ(CommentColumnCode[10], 84);
    EXPECT_EQ(PropertyCaption[84], "Comment #10");
    for (int c = 1; c <= PropertyCodeCount; ++c) {
        EXPECT_EQ(PropertySelected[c], c <= 3 ? 1 : 0) << c;
        EXPECT_EQ(PropertyPosition[c], c) << c;
    }
    const std::vector<std::string> si = {"K", "MPa", "m^3", "kg; kmol", "kJ", "m/s", "uPa-s", "mW/m-K", "mN/m"};
    EXPECT_EQ(CurrentPlainUnits(), si);
    // The display units follow at once: SI factors and labels are in place.
    EXPECT_DOUBLE_EQ(UnitFactorP, 0.001);
    EXPECT_EQ(UnitLabels[2], "MPa");
    EXPECT_EQ(DefaultDigits, 5);
}

TEST_F(Startup, ThePresetsSelectTheirUnits)
{
    ASSERT_TRUE(app.Start());
    const struct {
        const char* key;
        std::vector<std::string> units;
    } cases[] = {
        {"SI", {"K", "MPa", "m^3", "kg; kmol", "kJ", "m/s", "uPa-s", "mW/m-K", "mN/m"}},
        {"SIC", {"C", "MPa", "m^3", "kg; kmol", "kJ", "m/s", "uPa-s", "mW/m-K", "mN/m"}},
        {"SI2", {"K", "MPa", "dm^3", "g; mol", "J", "m/s", "uPa-s", "mW/m-K", "mN/m"}},
        {"mks", {"K", "kPa", "m^3", "kg; kmol", "kJ", "m/s", "uPa-s", "W/m-K", "mN/m"}},
        {"cgs", {"K", "MPa", "cm^3", "g; mol", "J", "cm/s", "uPa-s", "mW/m-K", "dyn/cm"}},
        {"Mixed", {"K", "psia", "cm^3", "g; mol", "J", "m/s", "uPa-s", "mW/m-K", "mN/m"}},
        {"E", {"F", "psia", "ft^3", "lbm; lbmol", "Btu", "ft/s", "lbm/ft-s", "Btu/h-ft-F", "lbf/ft"}},
        {"NOU", {"T/Tc", "P/Pc", "V/Vc", "kg; kmol", "/RTc", "m/s", "uPa-s", "mW/m-K", "mN/m"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int preset = UnitPresetIndex(c.key);
        ASSERT_GE(preset, 0);
        std::vector<std::string> units;
        for (int d = 1; d <= UnitDimensions; ++d)
            units.push_back(PresetUnitName(preset, d));
        EXPECT_EQ(units, c.units);
    }
    EXPECT_EQ(UnitPresets[UnitPresetIndex("SIC")][1], 2);
    EXPECT_EQ(UnitPresetIndex("nope"), -1);
}

} // namespace startup_test
