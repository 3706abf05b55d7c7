/*
 * Checks unit conversion along its two paths. GeneralCode::ConvertUnit takes one value from a
 * named unit to another within a dimension, passing through that dimension's reference unit, and
 * UnitKnown tells whether a name is listed there. GeneralCode::ApplyUnits instead turns the chosen
 * CurrentUnitNames and the basis, gauge and fluid settings into the UnitSet factors and offsets
 * and the UnitLabels. All of these settings are globals, so a test sets them first and then calls
 * ApplyUnits, or InitUnitConstants for the calorie, before it reads a result.
 */
#include <cctype>
#include <cmath>

#include "calculator/plots/Graphics.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/State.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/testing/CalculatorTest.h"
#include "calculator/testing/LocaleScope.h"

namespace unit_conversion_test {

using namespace praxol;
using praxol::testing::CalculatorTest;
using praxol::testing::FluidValues;

// The tests change globals such as MassBasis, SteamBtuCal and GaugePressure and do not put them
// back, so each counts on the base fixture for its starting state.
struct UnitConversion : CalculatorTest {};

TEST_F(UnitConversion, NamedUnitsConvertByTheirStandardDefinitions)
{
    // Gauge and vacuum rows use 101.325 kPa as the atmosphere: 20 kPa of vacuum is 101.325 - 20 =
    // 81.325 kPa. A density of zero has no reciprocal, so its volume is the finite 1e50. The
    // reference pressure unit is MPa, which explains the furlong row: the unknown name leaves 5,
    // that counts as 5 MPa, and the way out to kPa makes it 5000. With the unknown dimension X
    // neither step scales, and 5 stays 5.
    const struct {
        double value;
        const char* dim;
        const char* from;
        const char* to;
        double expected;
    } cases[] = {
        {25, "T", "C", "F", 77},
        {77, "T", "F", "K", 298.15},
        {0, "T", "C", "R", 491.67},
        {300, "T", "K", "K", 300},
        {1, "P", "atm", "psia", 14.695948775513449},
        {0, "P", "kPa_g", "kPa", 101.325},
        {100, "P", "kPa", "kPa_g", -1.325},
        {0, "P", "psig", "kPa", 101.325},
        {1, "P", "bar gauge", "bar", 2.01325},
        {20, "P", "kPa vacm", "kPa", 81.325},
        {760, "P", "torr", "atm", 1},
        {1, "P", "inHg", "mmHg", 25.4},
        {10, "D", "mol/dm^3", "dm^3/mol", 0.1},
        {0, "D", "mol/dm^3", "dm^3/mol", 1e50},
        {2, "D", "mol/L", "mol/cm^3", 0.002},
        {1, "D", "lbmol/ft^3", "mol/L", 16.018463373960138},
        {1, "E", "Btu", "J", 1054.3503},
        {1, "E", "cal", "J", 4.184},
        {1, "S", "cal/mol-K", "J/mol-K", 4.184},
        {1, "H", "kJ/mol", "J/mol", 1000},
        {1, "W", "knot", "m/s", 0.51444444},
        {1, "U", "cPoise", "uPa-s", 1000},
        {1, "K", "W/m-K", "mW/m-K", 1000},
        {1, "N", "lbf/ft", "N/m", 14.593902937206364},
        {1, "JT", "K/kPa", "K/MPa", 1000},
        {1, "L", "mile", "ft", 5280},
        {1, "A", "acre", "ft^2", 43560},
        {1, "V", "gallon", "in^3", 231},
        {1, "M", "slug", "lbm", 32.174048556430449},
        {1, "F", "lbf", "N", 4.4482216152605},
        {1, "Q", "hp", "W", 745.69987158227022},
        // Case, blanks and the display form do not matter.
        {1, " p ", " mpa ", "KPA", 1000},
        {25, "t", "\u00B0C", "K", 298.15},
        {1, "V", "m\u00B3", "dm^3", 1000},
        // Names a dimension does not list, and unknown dimensions, leave the value.
        {5, "P", "furlong", "kPa", 5000},
        {5, "X", "kPa", "MPa", 5},
        // A speed squared: the root on the way in, the square on the way out.
        {100, "W", "m^2/s^2", "m/s", 10},
        {10, "W", "m/s", "m^2/s^2", 100},
        {49, "W", "m^2/s^2", "m^2/s^2", 49},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " " << c.from << " -> " << c.to);
        // The tolerance is relative because the expected values run from 0.002 to 1e50 and some
        // are rounded, such as the knot. Without fabs the row expecting -1.325 would get a
        // negative tolerance and could not pass.
        EXPECT_NEAR(GeneralCode::ConvertUnit(c.value, c.dim, c.from, c.to), c.expected,
                    std::fabs(c.expected) * 1e-7);
    }
}

// In a Turkish locale the C library maps "i" to a dotted capital I (and "I"
// to a dotless small i): unit names are folded in ASCII, so the names with
// an i convert as anywhere, and so does every name the dialogs offer.
TEST_F(UnitConversion, NamesWithAnIConvertInATurkishLocale)
{
    // The locale has to stay in force for the conversions and for BuildUnitNames below, so the
    // scope object lives to the end of the test.
    praxol::testing::LocaleScope turkish("tr_TR.UTF-8");
    if (!turkish.Loaded())
        GTEST_SKIP() << "the locale tr_TR.UTF-8 is not installed (tools/install-deps.sh makes it)";
    // Proves that the locale really folds differently. If 'i' still became 'I', everything below
    // would pass without testing anything.
    ASSERT_NE(std::toupper(static_cast<unsigned char>('i')), 'I') << "the locale maps i as Turkish does";
    const struct {
        double value;
        const char* dim;
        const char* from;
        const char* to;
        double expected;
    } cases[] = {
        {14.7, "P", "psia", "MPa", 0.101352932},
        {1, "P", "atm", "psia", 14.695948775513449},
        {0, "P", "psig", "kPa", 101.325},
        {1, "P", "inHg", "mmHg", 25.4},
        {1, "U", "Poise", "mPa-s", 100},
        {1, "U", "cPoise", "uPa-s", 1000},
        {1, "U", "micropoise", "uPa-s", 0.1},
        {1, "L", "mile", "ft", 5280},
        {1, "V", "gallon", "in^3", 231},
        {1, "W", "in/s", "m/s", 0.0254},
        {1, "W", "mile/h", "km/h", 1.609344},
        {1, "D", "lbmol/ft^3", "mol/L", 16.018463373960138},
        {1, "T", "K", "K", 1},
        {1, "P", "PSIA", "psi", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " " << c.from << " -> " << c.to);
        // The value alone would not show a failed lookup in every row: with PSIA and psi both
        // unknown, 1 would still come out as the expected 1.
        EXPECT_TRUE(GeneralCode::UnitKnown(c.dim, c.from));
        EXPECT_NEAR(GeneralCode::ConvertUnit(c.value, c.dim, c.from, c.to), c.expected, std::fabs(c.expected) * 1e-7);
    }
    // Built while the Turkish locale is active, so that both the making of the offered names and
    // their lookup are covered.
    PropertyCode::BuildUnitNames();
    for (int c = 1; c <= ColumnDimensions; ++c)
        for (const std::string& name : ColumnUnitNames[c]) {
            if (!name.empty()) {
                EXPECT_TRUE(GeneralCode::UnitKnown(ColumnUnitCodes[c], name)) << ColumnUnitCodes[c] << " " << name;
            }
        }
}

// Every name the Units dialog and the column conversion offer is one the
// conversion knows: an unknown name would convert with factor 1 and show
// every value in the wrong unit.
TEST_F(UnitConversion, EveryOfferedUnitConverts)
{
    PropertyCode::BuildUnitNames();
    // The dimensions of the dialog's boxes 1..9 (4, mass and amount, is read by
    // the display units themselves).
    const char* dialogDimension[] = {"", "T", "P", "V", "", "E", "W", "U", "K", "N"};
    // Counts the names of both loops. Empty lists would let the loops pass without a single check,
    // and the minimum at the end catches that.
    int offered = 0;
    for (int d = 1; d <= UnitDimensions; ++d) {
        for (int s = 1; s <= UnitCount[d]; ++s) {
            const std::string name = UnitNames[d][s];
            SCOPED_TRACE(::testing::Message() << "dialog dimension " << d << " unit " << name);
            ++offered;
            // The volume box offers this reduced unit, but the conversion lists it under density,
            // where a volume is handled as the reciprocal.
            if (d == 3 && name == "V/Vc") {
                EXPECT_TRUE(GeneralCode::UnitKnown("D", name));
            } else if (d == 4) {
                // These names are pairs, a mass unit and an amount unit, and not single units that
                // UnitKnown could look up.
                EXPECT_TRUE(name == "g; mol" || name == "kg; kmol" || name == "lbm; lbmol");
            } else if (d == 5 && name == "/RTc") {
                // Offered in the energy box, but looked up under H, the dimension of energy per
                // amount or mass.
                EXPECT_TRUE(GeneralCode::UnitKnown("H", name));
            } else if (d == 9) {
                // Surface tension is checked as a force over a length: "lbf/ft" gives "lbf" for F
                // and "ft" for L. The assertion must come before the split, since both substr
                // calls need a real position.
                const auto slash = name.find('/');
                ASSERT_NE(slash, std::string::npos);
                EXPECT_TRUE(GeneralCode::UnitKnown("F", name.substr(0, slash)));
                EXPECT_TRUE(GeneralCode::UnitKnown("L", name.substr(slash + 1)));
            } else {
                EXPECT_TRUE(GeneralCode::UnitKnown(dialogDimension[d], name));
            }
        }
    }
    for (int c = 1; c <= ColumnDimensions; ++c)
        for (const std::string& name : ColumnUnitNames[c]) {
            if (name.empty())
                continue;
            ++offered;
            EXPECT_TRUE(GeneralCode::UnitKnown(ColumnUnitCodes[c], name))
                << ColumnUnitCodes[c] << " " << name;
        }
    EXPECT_GT(offered, 150);
    // Negative checks: a UnitKnown that accepted every name would pass all of the loops above.
    EXPECT_FALSE(GeneralCode::UnitKnown("V", "furlong"));
    EXPECT_FALSE(GeneralCode::UnitKnown("P", "furlong"));
}

// A density under "mol/L" is the density under "mol/dm^3".
TEST_F(UnitConversion, TheLitreIsACubicDecimetre)
{
    EXPECT_NEAR(GeneralCode::ConvertUnit(1, "V", "L", "m^3"), 1e-3, 1e-18);
    for (const char* mass : {"g; mol", "kg; kmol"}) {
        CurrentUnitNames[4] = mass;
        CurrentUnitNames[3] = "dm^3";
        GeneralCode::ApplyUnits();
        // Kept in a local because the next ApplyUnits overwrites UnitSet.
        const double perCubicDecimetre = UnitSet[kFactorD];
        CurrentUnitNames[3] = "L";
        GeneralCode::ApplyUnits();
        EXPECT_DOUBLE_EQ(UnitSet[kFactorD], perCubicDecimetre) << mass;
    }
}

TEST_F(UnitConversion, TheSteamCalorieReplacesTheThermochemicalOne)
{
    EXPECT_NEAR(GeneralCode::ConvertUnit(1, "S", "cal/g-K", "J/g-K"), 4.184, 1e-12);
    SteamBtuCal = 1;
    // Rebuilds the conversion constants after the flag is set; the calorie then goes from 4.184 to
    // 4.1868 J, and the Btu from 1054.3503 to 1055.05585262 J.
    GeneralCode::InitUnitConstants();
    EXPECT_NEAR(GeneralCode::ConvertUnit(1, "S", "cal/g-K", "J/g-K"), 4.1868, 1e-12);
    EXPECT_NEAR(GeneralCode::ConvertUnit(1, "E", "Btu", "kJ"), 1.05505585262, 1e-9);
}

TEST_F(UnitConversion, MassBasedUnitsUseTheTableMolarMassWhileAColumnIsConverted)
{
    // Outside a column conversion the molar mass in effect here is 1 g/mol, so 10 J/mol is 10 J/g,
    // which is 10 kJ/kg. With the flag set and 28 g/mol, 28 J/mol becomes 1 kJ/kg, and 1 mol/dm^3
    // becomes 28 kg/m^3.
    EXPECT_NEAR(GeneralCode::ConvertUnit(10, "H", "J/mol", "kJ/kg"), 10, 1e-12);
    ConvertingTableColumn = 1;
    TableMolarMass = 28.0;
    EXPECT_NEAR(GeneralCode::ConvertUnit(28, "H", "J/mol", "kJ/kg"), 1, 1e-12);
    EXPECT_NEAR(GeneralCode::ConvertUnit(1, "D", "mol/dm^3", "kg/m^3"), 28, 1e-9);
}

TEST_F(UnitConversion, ReducedUnitsConvertThereAndBackAndAskForTheCriticalPointEachTime)
{
    UseFluid();
    // V/Vc appears with a volume and with a density as its partner, so the round trip also covers
    // the reciprocal.
    const struct {
        const char* dim;
        const char* reduced;
        const char* absolute;
    } cases[] = {
        {"T", "T/Tc", "K"},   {"P", "P/Pc", "kPa"}, {"D", "D/Dc", "mol/L"},   {"D", "V/Vc", "L/mol"},
        {"D", "V/Vc", "mol/L"}, {"S", "/R", "J/mol-K"}, {"S", "CP/R", "kJ/kg-K"}, {"H", "/RTc", "J/mol"},
        {"H", "/RTc", "Btu/lbm"},
    };
    for (const auto& c : cases) {
        for (double x : {0.25, 1.0, 3.5}) {
            SCOPED_TRACE(::testing::Message() << x << " " << c.reduced << " via " << c.absolute);
            const double there = GeneralCode::ConvertUnit(x, c.dim, c.reduced, c.absolute);
            EXPECT_NEAR(GeneralCode::ConvertUnit(there, c.dim, c.absolute, c.reduced), x, 1e-12 * x);
            const double back = GeneralCode::ConvertUnit(x, c.dim, c.absolute, c.reduced);
            EXPECT_NEAR(GeneralCode::ConvertUnit(back, c.dim, c.reduced, c.absolute), x, 1e-12 * x);
        }
    }
    // Default values, the same that UseFluid() without an argument gives the fake library.
    const FluidValues v;
    EXPECT_NEAR(GeneralCode::ConvertUnit(1, "T", "T/Tc", "K"), v.Tc, 1e-9);
    EXPECT_NEAR(GeneralCode::ConvertUnit(v.pc, "P", "kPa", "P/Pc"), 1, 1e-12);
    EXPECT_NEAR(GeneralCode::ConvertUnit(2, "D", "mol/L", "D/Dc"), 2 / v.Dc, 1e-12);
    // From the reference unit a reduced entropy or energy is scaled by 1000,
    // which the display units divide out again.
    EXPECT_NEAR(GeneralCode::ConvertUnit(1, "S", "J/mol-K", "/R"), 1000 / 8.314472, 1e-9);
    EXPECT_NEAR(GeneralCode::ConvertUnit(1, "H", "J/mol", "/RTc"), 1000 / (8.314472 * v.Tc), 1e-12);
    // Drops the calls recorded by the conversions above. Converting T/Tc to itself then asks for
    // the critical point twice, once on the way in and once on the way out, so nothing is
    // remembered between them. K to C needs no critical point and leaves the count at 2.
    fake->ClearCalls();
    GeneralCode::ConvertUnit(1, "T", "T/Tc", "T/Tc");
    EXPECT_EQ(fake->CallsOf("PxCriticalPoint").size(), 2u);
    GeneralCode::ConvertUnit(1, "T", "K", "C");
    EXPECT_EQ(fake->CallsOf("PxCriticalPoint").size(), 2u);
}

TEST_F(UnitConversion, AReducedUnitWithAZeroCriticalValueLeavesTheValue)
{
    // Scaling by a critical value of zero would give zero or infinity; the reduced step is skipped
    // instead.
    FluidValues zero;
    zero.Tc = zero.pc = zero.Dc = 0;
    UseFluid(zero);
    EXPECT_EQ(GeneralCode::ConvertUnit(7, "T", "K", "T/Tc"), 7);
    EXPECT_EQ(GeneralCode::ConvertUnit(7, "P", "P/Pc", "kPa"), 7000);  // reduced leaves it, kPa scales MPa
    EXPECT_EQ(GeneralCode::ConvertUnit(7, "H", "/RTc", "J/mol"), 7);
    // Without a fluid the library is not asked at all.
    ComponentCount = 0;
    fake->ClearCalls();
    EXPECT_EQ(GeneralCode::ConvertUnit(7, "T", "T/Tc", "K"), 7);
    EXPECT_TRUE(fake->Calls().empty());
}

TEST_F(UnitConversion, StartUpUnitsShowSIValuesAndLabels)
{
    // Read without a call of ApplyUnits, since the start-up state itself is under test. The
    // library's pressures are in kPa, hence 0.001 for MPa; mol/dm^3 equals kmol/m^3 and J/mol
    // equals kJ/kmol, hence the factors of 1.
    EXPECT_DOUBLE_EQ(UnitSet[kFactorT], 1);
    EXPECT_DOUBLE_EQ(UnitSet[kOffsetT], 0);
    EXPECT_DOUBLE_EQ(UnitSet[kFactorP], 0.001);
    EXPECT_DOUBLE_EQ(UnitSet[kOffsetP], 0);
    EXPECT_DOUBLE_EQ(UnitSet[kFactorD], 1);
    EXPECT_DOUBLE_EQ(UnitSet[kFactorE], 1);
    EXPECT_DOUBLE_EQ(UnitSet[kFactorS], 1);
    EXPECT_DOUBLE_EQ(UnitSet[kFactorW], 1);
    EXPECT_DOUBLE_EQ(UnitSet[kFactorEta], 1);
    EXPECT_DOUBLE_EQ(UnitSet[kFactorTcx], 1000);
    EXPECT_DOUBLE_EQ(UnitSet[kFactorSigma], 1000);
    EXPECT_DOUBLE_EQ(UnitSet[kFactorArea], 1);
    EXPECT_EQ(CurrentUnitNames[0], "kmol");
    const char* labels[UnitLabelCount] = {
        "kg/kmol", "K", "MPa", "kmol/m\u00B3", "m\u00B3/kmol", "(m\u00B3/kmol)\u00B2", "kJ/kmol", "kJ/kmol-K",
        "m/s", "\u00B5Pa-s", "mW/m-K", "mN/m", "kmol/kmol", "-", "K/MPa", "1/K", "1/MPa", "cm\u00B2/s",
        "MPa/(kmol/m\u00B3)", "MPa/(kmol/m\u00B3)\u00B2", "MPa/K", "kmol/m\u00B3-K", "kmol/m\u00B3-MPa",
        "m\u00B3/kmol-K", "(kJ/kmol)/(kmol/m\u00B3)", "(kJ/kmol)/MPa"};
    for (int i = 0; i < UnitLabelCount; ++i)
        EXPECT_EQ(UnitLabels[i], labels[i]) << i;
}

TEST_F(UnitConversion, EnglishUnitsOnAMassBasis)
{
    // The index is the number of the dialog's box. Entry 0 stays out of the loop because
    // ApplyUnits fills that name itself, here with the mass half of "lbm; lbmol".
    const char* english[] = {"", "F", "psia", "ft^3", "lbm; lbmol", "Btu", "ft/s", "lbm/ft-s", "Btu/h-ft-F",
                             "lbf/ft"};
    for (int d = 1; d <= 9; ++d)
        CurrentUnitNames[d] = english[d];
    MassBasis = 1;
    GeneralCode::ApplyUnits();
    EXPECT_DOUBLE_EQ(UnitSet[kOffsetT], 459.67);
    EXPECT_NEAR(UnitSet[kFactorT], 1.8, 1e-12);
    // A shown value is the library value times the factor, minus the offset: 300 K gives 540 -
    // 459.67 = 80.33 F.
    EXPECT_NEAR(300 * UnitSet[kFactorT] - UnitSet[kOffsetT], 80.33, 1e-9);
    EXPECT_NEAR(UnitSet[kFactorP], 0.14503773773020923, 1e-12);
    EXPECT_EQ(CurrentUnitNames[0], "lbm");
    EXPECT_EQ(UnitLabels[0], "lbm/lbmol");
    EXPECT_EQ(UnitLabels[3], "lbm/ft\u00B3");
    // Entropy is per degree of temperature difference, so the label names the absolute scale
    // although temperatures are shown in F.
    EXPECT_EQ(UnitLabels[7], "Btu/lbm-\u00B0R");
    EXPECT_EQ(UnitLabels[15], "1/R");  // only a whole "R" or a final "-R" takes the sign
    EXPECT_EQ(UnitLabels[17], "ft\u00B2/s");
    EXPECT_NEAR(UnitSet[kFactorArea], std::pow(0.01 / 0.3048, 2), 1e-15);
    // 1 mol/dm3 of a 16 g/mol gas is 16 kg/m3 = 0.99885 lbm/ft3 (density factor x molar mass).
    EXPECT_NEAR(UnitSet[kFactorD] * 16, 0.998847, 1e-6);
    // 1 J/mol of a 1 g/mol gas is 1 kJ/kg = 0.43021 Btu/lbm (thermochemical Btu).
    EXPECT_NEAR(UnitSet[kFactorE], 0.430210, 1e-6);
}

TEST_F(UnitConversion, GaugePressuresShowTheBarometricReference)
{
    CurrentUnitNames[2] = "psia";
    GaugePressure = 1;
    GaugeReference = 1;
    Elevation = 1609;
    GeneralCode::ApplyUnits();
    const double psiPerKPa = 1 / 6.894757293168361;
    EXPECT_NEAR(UnitSet[kFactorP], psiPerKPa, 1e-12);
    // The standard atmosphere, as the Units dialog takes it from the elevation.
    EXPECT_NEAR(UnitSet[kOffsetP], 101.325 * std::pow((293 - 10.4585) / 293, 5.26) * psiPerKPa, 1e-9);
    EXPECT_DOUBLE_EQ(UnitSet[kOffsetP], GeneralCode::BarometricPressureAt(1609) * psiPerKPa);
    EXPECT_EQ(UnitLabels[2], "psig");

    // Here 0.0065 x 50000 = 325 exceeds 293, and the power of a negative number would not be real.
    // ApplyUnits falls back to 101.325 kPa and sets the global Elevation to 0.
    Elevation = 50000;  // above the model's atmosphere
    GeneralCode::ApplyUnits();
    EXPECT_NEAR(UnitSet[kOffsetP], 101.325 * psiPerKPa, 1e-12);
    EXPECT_EQ(Elevation, 0);

    CurrentUnitNames[2] = "kPa_g";
    // With GaugeReference 0 the entered BarometricPressure is the offset, and the elevation plays
    // no part. GaugePressure is still 1 from above.
    GaugeReference = 0;
    BarometricPressure = 99.5;
    GeneralCode::ApplyUnits();
    EXPECT_DOUBLE_EQ(UnitSet[kFactorP], 1);
    EXPECT_DOUBLE_EQ(UnitSet[kOffsetP], 99.5);
    EXPECT_EQ(UnitLabels[2], "kPa_g");
}

TEST_F(UnitConversion, ReducedDisplayUnitsDivideOutTheirScale)
{
    // The fluid has to be chosen before ApplyUnits, which needs its critical point for the scales.
    UseFluid();
    const FluidValues v;
    CurrentUnitNames[1] = "T/Tc";
    CurrentUnitNames[2] = "P/Pc";
    CurrentUnitNames[3] = "V/Vc";
    CurrentUnitNames[5] = "/RTc";
    MassBasis = 1;
    GeneralCode::ApplyUnits();
    // Each check shows a value equal to its own scale, so the result must be 1. On a mass basis
    // MassFactor multiplies the density but divides energy and entropy.
    EXPECT_NEAR(v.Tc * UnitSet[kFactorT], 1, 1e-12);
    EXPECT_NEAR(v.pc * UnitSet[kFactorP], 1, 1e-12);
    // Shown density = library density x factor x mass factor.
    EXPECT_NEAR(v.Dc * UnitSet[kFactorD] * MassFactor, 1, 1e-12);
    EXPECT_NEAR(8.314472 * v.Tc * UnitSet[kFactorE] / MassFactor, 1, 1e-12);
    EXPECT_NEAR(8.314472 * UnitSet[kFactorS] / MassFactor, 1, 1e-12);
    EXPECT_EQ(UnitLabels[3], "D/Dc");
    EXPECT_EQ(UnitLabels[4], "V/Vc");
    EXPECT_EQ(UnitLabels[6], "/RTc");
    // No entropy unit was chosen: "/R" follows from "/RTc" in the energy box, just as "D/Dc" for
    // density follows from "V/Vc" in the volume box.
    EXPECT_EQ(UnitLabels[7], "/R");
}

} // namespace unit_conversion_test
