// The diagram dialog's default ranges and family values from the substance,
// and the stored numbers carried into new units.
#include "calculator/diagrams/DiagramAxes.h"
#include "calculator/diagrams/tests/DiagramsFixture.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"

namespace diagram_ranges_test {

using namespace praxol;
using namespace praxol::DiagramIds;
using namespace praxol::DiagramFamilies;
using diagrams_fixture::DiagramsTest;

struct DiagramRanges : DiagramsTest {
    Diagrams::Tables& t = Diagrams::DialogTables();
    // Recomputes for the fluid with the axis codes given.
    void Compute(const std::string& y = "p", const std::string& x = "h")
    {
        DiagramYCode = y;
        DiagramXCode = x;
        UseFluid(fluid);
        GeneralCode::SetDefaultRanges(0);  // the critical point and limits of the fluid
        ASSERT_TRUE(Diagrams::RecomputeDefaults());
    }
    double YMax(const std::string& code) { return t.yMax[static_cast<size_t>(DiagramAxes::YIndex(code))]; }
    double YMin(const std::string& code) { return t.yMin[static_cast<size_t>(DiagramAxes::YIndex(code))]; }
    double XMax(const std::string& code) { return t.xMax[static_cast<size_t>(DiagramAxes::XIndex(code))]; }
    double XMin(const std::string& code) { return t.xMin[static_cast<size_t>(DiagramAxes::XIndex(code))]; }
    void SetUnits(const std::string& T, const std::string& p)
    {
        CurrentUnitNames[1] = T;
        CurrentUnitNames[2] = p;
        GeneralCode::ApplyUnits();
    }
    // The units changed in the units dialog, whose OK drops the diagram's presets.
    void ChangeUnits(const std::string& T, const std::string& p)
    {
        SetUnits(T, p);
        DiagramPresetXCode.clear();
        DiagramPresetYCode.clear();
    }
    // A p-h diagram's pressure range typed, its isotherms from 100 in steps of 20, and OK.
    void TypePressureRangeAndIsotherms(const char* from, const char* to)
    {
        Open("p", "h", [&](plat::Dialog& d) {
            SetText(d, YRangeFrom, from);
            SetText(d, YRangeTo, to);
            SetText(d, PropBox(1, 0), "100");
            SetText(d, PropBox(1, 2), "20");
            d.OnOK();
        });
    }
};

TEST_F(DiagramRanges, RoundingModes)
{
    struct Case { double x, down, up, tenUp; } cases[] = {
        {347, 300, 400, 350}, {300, 300, 400, 310}, {-182.45, -200, -100, -100}, {0.0035, 0.003, 0.004, 0.004},
        {53.5, 50, 60, 60}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Diagrams::Down(c.x), c.down) << c.x;
        EXPECT_DOUBLE_EQ(Diagrams::Up(c.x), c.up) << c.x;
        EXPECT_DOUBLE_EQ(Diagrams::TenUp(c.x), c.tenUp) << c.x;
    }
    EXPECT_EQ(Diagrams::BoxText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(Diagrams::BoxText(25.5), "25.5");
    EXPECT_EQ(Diagrams::BoxText(-1e-5), "-1e-05");
}

TEST_F(DiagramRanges, TemperatureStepsFollowTheUnitAndTheRange)
{
    // A helium-like fluid: low temperature 3 K, T high 7 K.
    fluid = {5.1953, 227.6, 17.3837, 2.1768, 1500, 50, 1000000, 4.0026};
    Compute();
    EXPECT_DOUBLE_EQ(t.lowTemperatureShown, 3);
    EXPECT_EQ(t.familyValues[Temperature][Step], "1");
    // The near-critical liquid lies 0.1 K below Tc.
    ASSERT_FALSE(fake->CallsOf("PxSaturationT").empty());
    EXPECT_DOUBLE_EQ(fake->CallsOf("PxSaturationT")[0]->args[0].d, fluid.Tc - 0.1);
    // In Celsius the same fluid never gets the step 1 or 0.1.
    SetUnits("C", "MPa");
    Compute();
    EXPECT_EQ(t.familyValues[Temperature][Step], "10");
    // T high is at most 1000 in the current unit.
    SetUnits("K", "MPa");
    fluid = {1500, 5000, 5, 300, 3000, 20, 1000000, 100};
    Compute();
    EXPECT_DOUBLE_EQ(XMax("t"), 1000);
    EXPECT_EQ(t.familyValues[Temperature][To], "1000");
    EXPECT_EQ(t.familyValues[Temperature][Step], "25");
}

TEST_F(DiagramRanges, PressureFamilyRules)
{
    // up(2 pc) is 20 MPa: 5, 20, 5 reads 1, 20, 1.
    fluid.pc = 9000;
    Compute();
    EXPECT_EQ(t.familyValues[Pressure][From], "1");
    EXPECT_EQ(t.familyValues[Pressure][To], "20");
    EXPECT_EQ(t.familyValues[Pressure][Step], "1");
    fluid.pc = 3395.8;  // nitrogen: up(6.79) = 7, half decade 0.5
    for (const char* heat : {"cv", "cp", "w"}) {
        Compute(heat, "t");
        EXPECT_EQ(t.familyValues[Pressure][From], "0") << heat;
        EXPECT_EQ(t.familyValues[Pressure][To], "7") << heat;
        EXPECT_EQ(t.familyValues[Pressure][Step], "0.5") << heat;
    }
    Compute("t", "s");
    EXPECT_EQ(t.familyValues[Pressure][From], "0.5");
    // The diagram ranges and the family table of the shell agree.
    EXPECT_DOUBLE_EQ(praxol::DiagramRanges[Pressure][From], 0.5);
    // The "-1/t" range starts at the end nearer to zero, "itc" positive to negative.
    EXPECT_GT(XMin("-1/t"), XMax("-1/t"));
    EXPECT_GT(YMin("itc"), 0);
    EXPECT_LE(YMax("itc"), 0);
    // The x density end rounds up, the y one down.
    EXPECT_GT(XMax("d"), YMax("d"));
}

TEST_F(DiagramRanges, TransportErrorsAndMissingEquations)
{
    transportError = 5;
    Compute();
    EXPECT_DOUBLE_EQ(YMin("vis"), 1000);  // 1000 uPa-s, rounded down
    EXPECT_NE(YMax("vis"), Diagrams::kNoTransportEquation);
    Open("vis", "t", [&](plat::Dialog& d) { EXPECT_EQ(Text(d, YRangeFrom), "1000"); });
    EXPECT_TRUE(boxes.empty());
    // Only a mark returned without an error is a missing equation.
    transportError = 0;
    conductivity = -Diagrams::kNoTransportEquation;
    Compute();
    EXPECT_EQ(YMax("tcx"), Diagrams::kNoTransportEquation);
    EXPECT_EQ(YMax("td"), Diagrams::kNoTransportEquation);
    EXPECT_EQ(YMax("pr"), Diagrams::kNoTransportEquation);
    EXPECT_NE(YMax("vis"), Diagrams::kNoTransportEquation);
}

// With "Reset bo&unds when units or fluid are changed" off, numbers stored
// in K and MPa come back in degrees Celsius and bar as the same states.
TEST_F(DiagramRanges, StoredRangesFollowAChangeOfUnits)
{
    ResetBounds = 0;
    std::string from, step;
    TypePressureRangeAndIsotherms("0.5", "80");
    ChangeUnits("C", "bar");
    Open("p", "h", [&](plat::Dialog& d) {
        EXPECT_EQ(Text(d, YUnits), "bar");
        EXPECT_DOUBLE_EQ(Library::ParseNumber(Text(d, YRangeFrom)), 5);
        EXPECT_DOUBLE_EQ(Library::ParseNumber(Text(d, YRangeTo)), 800);
        EXPECT_NEAR(Library::ParseNumber(Text(d, PropBox(1, 0))), 100 - 273.15, 1e-9);
        EXPECT_DOUBLE_EQ(Library::ParseNumber(Text(d, PropBox(1, 2))), 20);  // a step has no offset
        EXPECT_NE(Text(d, PropCheck + 1).find("C)"), std::string::npos);
    });
    // Without a change of units nothing is converted again.
    Open("p", "h", [&](plat::Dialog& d) { EXPECT_DOUBLE_EQ(Library::ParseNumber(Text(d, YRangeTo)), 800); });
}

// Entries the user left alone are offered anew in new units, from the
// substance, not converted: the low temperature of 63.151 K rounds up to
// 70 K, and in degrees Celsius up to -200, not to 70 K's -203.15.
TEST_F(DiagramRanges, UntouchedEntriesAreOfferedAnewInNewUnits)
{
    ResetBounds = 0;
    Open("p", "h", [&](plat::Dialog& d) {
        EXPECT_EQ(Text(d, PropBox(1, 0)), "70");
        d.OnOK();
    });
    ChangeUnits("C", "MPa");
    Open("p", "h", [&](plat::Dialog& d) { EXPECT_EQ(Text(d, PropBox(1, 0)), "-200"); });
}

// Each kind of diagram keeps its own axis ranges: pressures typed for a p-h
// diagram are offered again for p-h, not for p-T (which shares its y axis),
// and the p-T dialog offers what a fresh one offers. The family values and
// ranges typed in K and MPa come back in degrees Celsius and kPa written as
// the user would write them (-173.15, not -173.14999999999998).
TEST_F(DiagramRanges, EachDiagramKeepsItsOwnRangesAndConvertedNumbersAreWrittenPlainly)
{
    ResetBounds = 0;
    std::vector<std::string> fresh;
    Open("p", "t", [&](plat::Dialog& d) {
        for (int id : {XRangeFrom, XRangeTo, YRangeFrom, YRangeTo})
            fresh.push_back(Text(d, id));
    });
    TypePressureRangeAndIsotherms("0.37", "7.7");
    Open("p", "t", [&](plat::Dialog& d) {
        std::vector<std::string> shown;
        for (int id : {XRangeFrom, XRangeTo, YRangeFrom, YRangeTo})
            shown.push_back(Text(d, id));
        EXPECT_EQ(shown, fresh);
        d.OnOK();
    });
    Open("p", "h", [&](plat::Dialog& d) {
        EXPECT_EQ(Text(d, YRangeFrom), "0.37");
        EXPECT_EQ(Text(d, YRangeTo), "7.7");
    });
    ChangeUnits("C", "kPa");
    Open("p", "h", [&](plat::Dialog& d) {
        EXPECT_EQ(Text(d, YRangeFrom), "370");
        EXPECT_EQ(Text(d, YRangeTo), "7700");
        EXPECT_EQ(Text(d, PropBox(1, 0)), "-173.15");
        EXPECT_EQ(Text(d, PropBox(1, 2)), "20");
    });
}

} // namespace diagram_ranges_test
