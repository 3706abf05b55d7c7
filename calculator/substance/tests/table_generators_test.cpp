// The table generators: their call sequences against the recording fake,
// and whole tables of the real library.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/shell/Banner.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/substance/PropertyEvaluation.h"
#include "calculator/tables/GeneratorSteps.h"
#include "calculator/tables/TableGenerators.h"
#include "calculator/tables/tests/TablesFixture.h"

namespace table_generators_test {

using namespace praxol;
using tables_fixture::TablesTest;

constexpr double kSuperheated = 9999998, kSubcooled = -9999998;

struct Generators : TablesTest {
    void SetUp() override
    {
        TablesTest::SetUp();
        CurrentUnitNames[1] = "K";
        CurrentUnitNames[2] = "kPa";
        CurrentUnitNames[4] = "g; mol";
        MassBasis = 0;
        GeneralCode::ApplyUnits();
        Select({TemperatureCode, PressureCode, DensityCode, QualityCode});
        ShowSatBoundaries = 1;
    }
    void TearDown() override
    {
        EndProgressWindow();
        TablesTest::TearDown();
    }
    // Runs a generator as the dialogs do; the rows it left.
    static int32_t Run(void (*generator)())
    {
        NewRowCount = 0;
        EXPECT_TRUE(PropertyCode::RunTableGenerator(generator));
        return NewRowCount;
    }
    // A table's kind and what it varies, and its range as typed: first, step, last.
    static void Table(int16_t& kindOf, int16_t& variedOf, int16_t kind, int16_t varied, double* in, double first,
                      double step, double last)
    {
        kindOf = kind;
        variedOf = varied;
        in[1] = first;
        in[2] = step;
        in[3] = last;
    }
    static void Iso(int16_t constant, int16_t vary, double value, double first, double step, double last)
    {
        Table(IsoConstant, IsoVary, constant, vary, IsoRanges[constant][vary], first, step, last);
        IsoRanges[constant][vary][0] = value;
    }
    // A pure fluid's saturation table of this type by this property.
    static void PureSat(int16_t type, int16_t vary, double first, double step, double last)
    {
        Table(PureSatType, PureSatVary, type, vary, PureSatRanges[type][vary], first, step, last);
    }
    // A mixture saturation table of this type by this property.
    static void MixSat(int16_t type, int16_t vary, double first, double step, double last)
    {
        Table(MixSatType, MixSatVary, type, vary, MixSatRanges[type][vary], first, step, last);
    }
    // The caption of table window n as the Window menu lists it.
    static std::string Caption(int n) { return WindowList.at(static_cast<size_t>(n - 1)).caption; }
    static double Value(int row, int16_t code, int phase = 0)
    {
        return RowValues.Value(row, phase, code);
    }
    // The value of argument k of each recorded call of an entry point.
    std::vector<double> Reals(const std::string& entry, size_t k) const
    {
        std::vector<double> v;
        for (const PxCall* c : fake->CallsOf(entry))
            v.push_back(c->args.at(k).d);
        return v;
    }
    // The fake's saturation answers: bubble pressure pb and dew pressure pd.
    void Saturation(double pb, double pd)
    {
        fake->SetAnswer("PxSaturationT", [pb, pd](const PxCall& c) {
            c.SetReal(3, c.args[2].i == 1 ? pb : pd);
            c.SetReal(4, 20);
            c.SetReal(5, 1);
        });
        fake->SetAnswer("PxDensity", [](const PxCall& c) { c.SetReal(5, 2); });
    }
};

// ------------------------------------------------------------ the recording fake

TEST_F(Generators, AnIsothermAboveTheCriticalTemperatureMakesNoSaturationCallAndIsSuperheated)
{
    Saturation(2000, 1000);
    Iso(1, 2, 200, 500, 500, 4000);  // above Tc 190.564 K, below pc
    ASSERT_EQ(Run(PropertyCode::CalcIsopropertyTable), 8);
    EXPECT_TRUE(fake->CallsOf("PxSaturationT").empty());
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(Value(r, QualityCode), kSuperheated) << r;
    ASSERT_EQ(TableSlotCount, 1);
    EXPECT_NE(Caption(1).find("T = 200.0 K"), std::string::npos) << Caption(1);
}

TEST_F(Generators, AnAga8MixtureIsothermEndsAtTheDewPoint)
{
    ComponentCount = 2;
    BulkComposition = {};
    BulkComposition[0] = 0.9;
    BulkComposition[1] = 0.1;
    Aga8Mode = 1;
    Saturation(2000, 1100);
    // 200 .. 3000 kPa: the points up to the dew pressure, then the dew row ends the table.
    Iso(1, 2, 150, 200, 200, 3000);
    ASSERT_EQ(Run(PropertyCode::CalcIsopropertyTable), 6);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(Value(r, QualityCode), kSuperheated) << r;
    EXPECT_EQ(Value(6, QualityCode, 2), 1);  // the saturated vapour of the dew row
    // Without boundary rows the first point beyond the dew point is dropped and the table ends.
    ShowSatBoundaries = 0;
    ASSERT_EQ(Run(PropertyCode::CalcIsopropertyTable), 5);
}

TEST_F(Generators, AnIsochoreOutsideTheSaturatedDensitiesTakesItsSaturationAtTheLowestTemperature)
{
    fake->SetAnswer("PxSaturationD", [](const PxCall& c) { c.SetInt(10, 2); });
    Saturation(50, 50);
    Iso(3, 1, 35, 100, 10, 120);
    Run(PropertyCode::CalcIsopropertyTable);
    const auto satD = fake->CallsOf("PxSaturationD");
    ASSERT_EQ(satD.size(), 1u);
    const auto satT = fake->CallsOf("PxSaturationT");
    ASSERT_GE(satT.size(), 1u);
    EXPECT_DOUBLE_EQ(satT[0]->args[0].d, 90.6941);  // the equation's Tmin
    EXPECT_EQ(satT[0]->args[2].i, satD[0]->args[0].d > 10.139 ? 1 : 2);
}

TEST_F(Generators, TheSweepIncludesItsLastValueAndAStepOfZeroActsAsOne)
{
    Saturation(2000, 1000);
    fake->SetAnswer("PxSaturationP", [](const PxCall& c) { c.SetReal(3, 80); });
    struct Case {
        double first, step, last;
        std::vector<double> temperatures;
    } cases[] = {
        {10, 10, 100, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {-50, 10, -10, {-50, -40, -30, -20, -10}},
        {300, 0, 303, {300, 301, 302, 303}},
    };
    CurrentUnitNames[1] = "C";
    GeneralCode::ApplyUnits();
    for (const Case& c : cases) {
        Iso(2, 1, 100, c.first, c.step, c.last);  // an isobar swept in temperature
        const int32_t rows = Run(PropertyCode::CalcIsopropertyTable);
        std::vector<double> shown;
        for (int r = 1; r <= rows; ++r)
            shown.push_back(std::round(Value(r, TemperatureCode) * 1e9) / 1e9);
        EXPECT_EQ(shown, c.temperatures) << c.first << " by " << c.step;
    }
}

// Every generator meets its last value, rising or falling, whatever rounding
// error the sum of steps carries.
TEST_F(Generators, EveryGeneratorKeepsItsLastRowRisingOrFalling)
{
    Saturation(2000, 1000);
    fake->SetAnswer("PxSaturationP", [](const PxCall& c) { c.SetReal(3, 80); });
    fake->SetAnswer("PxFlashTQ", [](const PxCall& c) { c.SetReal(4, 1500); });
    enum Kind { PureByT, PureByP, PureQuality, MixtureByP, MixtureQuality, Isobar };
    const struct Case {
        Kind kind;
        const char* unit;  // the unit of the varied value
        double first, step, last;
        int rows;
    } cases[] = {
        {PureByT, "K", 90, -2.5, 80, 5},
        {PureByT, "K", 80, 2.5, 90, 5},
        {PureByP, "psia", 100, -12.5, 50, 5},
        {PureQuality, "", 1, -0.1, 0, 11},
        {PureQuality, "", 0, 0.1, 1, 11},
        {MixtureByP, "MPa", 0.1, 0.1, 0.7, 7},
        {MixtureByP, "MPa", 0.7, -0.1, 0.1, 7},
        {MixtureByP, "psia", 14.7, 14.5038, 87.219, 6},
        {MixtureQuality, "", 1, -0.1, 0, 11},
        {Isobar, "C", -0.3, 0.1, 0, 4},
        {Isobar, "C", 0.3, -0.1, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << ": " << c.first << " by " << c.step << " to " << c.last << " "
                                          << c.unit);
        CurrentUnitNames[1] = c.kind == Isobar ? "C" : "K";
        CurrentUnitNames[2] = c.kind == PureByP || c.kind == MixtureByP ? c.unit : "kPa";
        GeneralCode::ApplyUnits();
        int16_t code = TemperatureCode;
        int phase = 1;
        int32_t rows = 0;
        switch (c.kind) {
        case PureByT:
        case PureByP:
        case PureQuality: {
            PureSatType = 1;
            PureSatVary = c.kind == PureByT ? 1 : c.kind == PureByP ? 2 : 3;
            double* in = PureSatRanges[1][PureSatVary];
            in[0] = 100;
            in[1] = c.first;
            in[2] = c.step;
            in[3] = c.last;
            rows = Run(PropertyCode::CalcPureSaturationTable);
            code = c.kind == PureByT ? TemperatureCode : c.kind == PureByP ? PressureCode : QualityCode;
            break;
        }
        case MixtureByP:
        case MixtureQuality: {
            MixSatType = 1;
            MixSatVary = c.kind == MixtureByP ? 2 : 3;
            double* in = MixSatRanges[1][MixSatVary];
            in[0] = 100;
            in[1] = c.first;
            in[2] = c.step;
            in[3] = c.last;
            rows = Run(PropertyCode::CalcMixtureSaturationTable);
            code = c.kind == MixtureByP ? PressureCode : QualityCode;
            break;
        }
        case Isobar:
            Iso(2, 1, 100, c.first, c.step, c.last);
            rows = Run(PropertyCode::CalcIsopropertyTable);
            phase = 0;
            break;
        }
        ASSERT_EQ(rows, c.rows);
        // The last row holds the last value (a quality exactly).
        if (code == QualityCode)
            EXPECT_EQ(Value(rows, code, 0), c.last);
        else
            EXPECT_NEAR(Value(rows, code, phase), c.last, 1e-9 * std::max(1.0, std::fabs(c.last)));
    }
}

TEST_F(Generators, AVaryingCompositionTableStepsFromTheInitialToTheFinalComposition)
{
    ComponentCount = 2;
    BulkComposition = {};
    BulkComposition[0] = 0.3;
    BulkComposition[1] = 0.7;
    Saturation(1000, 500);
    InitialComposition = {};
    FinalComposition = {};
    InitialComposition[0] = 1;
    FinalComposition[1] = 1;
    MixSatType = 2;
    MixSatVary = 5;
    MixSatRanges[2][5][0] = 250;
    MixSatRanges[2][5][2] = 11;
    ASSERT_EQ(Run(PropertyCode::CalcMixtureSaturationTable), 11);
    const auto z = Reals("PxSaturationT", 1);  // the first fraction of each point's composition
    ASSERT_EQ(z.size(), 11u);
    for (int i = 0; i <= 10; ++i)
        EXPECT_NEAR(z[static_cast<size_t>(i)], 1 - 0.1 * i, 1e-12) << i;
    EXPECT_EQ(BulkComposition[0], 0.3);
    EXPECT_EQ(BulkComposition[1], 0.7);
    EXPECT_NE(Caption(1).find("Bubble Point. T=250.0 K: vary composition"), std::string::npos) << Caption(1);
    // One point gives the one row at the initial composition.
    fake->ClearCalls();
    MixSatRanges[2][5][2] = 1;
    ASSERT_EQ(Run(PropertyCode::CalcMixtureSaturationTable), 1);
    EXPECT_EQ(Reals("PxSaturationT", 1), std::vector<double>{1});
    // End compositions that sum to 0 make no table and leave the composition alone.
    InitialComposition = {};
    FinalComposition = {};
    MixSatRanges[2][5][2] = 3;
    const int16_t tables = TableSlotCount;
    Run(PropertyCode::CalcMixtureSaturationTable);
    EXPECT_EQ(TableSlotCount, tables);
    EXPECT_EQ(BulkComposition[0], 0.3);
}

TEST_F(Generators, AStepLeadingAwayFromTheLastValueMakesNoTable)
{
    Saturation(1000, 1000);
    PureSat(1, 1, 100, -1, 110);
    EXPECT_EQ(Run(PropertyCode::CalcPureSaturationTable), 0);
    EXPECT_EQ(TableSlotCount, 0);
    EXPECT_TRUE(fake->CallsOf("PxSaturationT").empty());
}

// ------------------------------------------------------------ the real library

// A same-composition row by pressure seeks its bubble and its dew point at
// the pressure given, whatever the liquid phase's evaluation found.
TEST_F(Generators, ASameCompositionRowByPressureSeeksBothPointsAtTheGivenPressure)
{
    ComponentCount = 2;
    BulkComposition = {};
    BulkComposition[0] = 0.5;
    BulkComposition[1] = 0.5;
    fake->SetAnswer("PxSaturationP", [](const PxCall& c) {
        c.SetReal(3, 150);
        c.SetReal(4, 20);
        c.SetReal(5, 1);
    });
    fake->SetAnswer("PxStateExtended", [](const PxCall& c) { c.SetReal(3, 777); });
    MixSat(1, 2, 1000, 500, 2000);
    ASSERT_EQ(Run(PropertyCode::CalcMixtureSaturationTable), 3);
    const auto p = Reals("PxSaturationP", 0);
    ASSERT_EQ(p.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(p[i], 1000 + 500 * static_cast<double>(i / 2)) << i;
}

// Where the equation's pressure is below 0.001 kPa a saturation row by
// temperature shows each phase's own saturation pressure, not one an
// earlier row or table left.
TEST_F(Generators, ASaturationRowByTemperatureKeepsItsOwnPressureWhereTheEquationsVanishes)
{
    ComponentCount = 2;
    BulkComposition = {};
    BulkComposition[0] = 0.5;
    BulkComposition[1] = 0.5;
    Saturation(2000, 1000);
    fake->SetAnswer("PxStateExtended", [](const PxCall& c) { c.SetReal(3, 1e-4); });
    StateP = 12345;  // what an earlier calculation left
    MixSat(1, 1, 150, 10, 170);
    ASSERT_EQ(Run(PropertyCode::CalcMixtureSaturationTable), 3);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(Value(r, PressureCode, 1), 2000) << r;
        EXPECT_EQ(Value(r, PressureCode, 2), 1000) << r;
    }
}

// The critical flow factor of a saturation row does not hang on the quality
// a two-phase state before it left.
TEST_F(Generators, ASaturationTableAfterATwoPhaseStateHasItsCriticalFlowFactor)
{
    Select({TemperatureCode, PressureCode, DensityCode, QualityCode, CriticalFlowFactorCode});
    Saturation(2000, 2000);
    fake->SetAnswer("PxStateExtended", [](const PxCall& c) { c.SetReal(3, 2000); });
    fake->SetAnswer("PxCriticalFlowFactor", [](const PxCall& c) { c.SetReal(4, 0.7); });
    StateQ = 0.5;  // what an earlier two-phase flash left
    PureSat(1, 1, 100, 10, 120);
    ASSERT_EQ(Run(PropertyCode::CalcPureSaturationTable), 3);
    for (int r = 1; r <= 3; ++r)
        for (int phase : {1, 2})
            EXPECT_EQ(Value(r, CriticalFlowFactorCode, phase), 0.7) << r << " " << phase;
}

struct RealTables : Generators {
    void SetUp() override
    {
        Generators::SetUp();
        fake.reset();
        FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    }
    // (a predefined mixture whose pair parameters are estimated sets up with
    // that warning, -117)
    static void SetUpFluids(const std::vector<std::string>& files, const std::vector<double>& z,
                            px_int warning = 0)
    {
        const std::string folder = std::string(PROGRAM_DIR) + "/fluids/";
        std::string list;
        for (const auto& f : files)
            list += (list.empty() ? "" : "|") + folder + f;
        px_int count = static_cast<px_int>(files.size()), ierr = -1;
        PxText fileList(10000, list);
        PxText mixing(255, folder + "MIXPARAM.DAT");
        PxText reference(3, "DEF");
        PxText herr(255);
        PX_CALL(PxSetup, &count, fileList.Buffer(), mixing.Buffer(), reference.Buffer(), &ierr, herr.Buffer(),
                fileList.Length(), mixing.Length(), reference.Length(), herr.Length());
        if (ierr != warning) {
            ASSERT_EQ(ierr, 0) << herr.Text();
        }
        ComponentCount = static_cast<int16_t>(files.size());
        BulkComposition = {};
        for (size_t k = 0; k < z.size(); ++k)
            BulkComposition[k] = z[k];
    }
    // The natural gas of the Amarillo field, ten components.
    static void SetUpNaturalGas()
    {
        SetUpFluids({"METHANE.FLD", "NITROGEN.FLD", "CO2.FLD", "ETHANE.FLD", "PROPANE.FLD", "ISOBUTAN.FLD",
                     "BUTANE.FLD", "IPENTANE.FLD", "PENTANE.FLD", "HEXANE.FLD"},
                    {0.906724, 0.031284, 0.004676, 0.045279, 0.00828, 0.001037, 0.001563, 0.000321, 0.000443,
                     0.000393});
    }
    // The pressure of the table's composition at this temperature (K) and
    // the density a row shows, as the library gives it.
    static double PressureAt(double T, double shownDensity)
    {
        std::array<double, MaxComponents> z = BulkComposition;
        double D = shownDensity / UnitSet[kFactorD], p = 0;
        PX_CALL(PxPressure, &T, &D, z.data(), &p);
        return p;
    }
    static double SaturationPressure(double T)
    {
        double p = 0, Dl = 0, Dv = 0;
        std::array<double, MaxComponents> x{}, y{}, z = BulkComposition;
        px_int kph = 1, ierr = 0;
        PxText herr(255);
        PX_CALL(PxSaturationT, &T, z.data(), &kph, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr.Buffer(),
                herr.Length());
        return p;
    }
};

TEST_F(RealTables, ANitrogenIsothermGetsItsSaturatedVapourAndLiquidRowsBetweenThePhases)
{
    SetUpFluids({"NITROGEN.FLD"}, {1});
    const double ps = SaturationPressure(100);
    ASSERT_GT(ps, 700);
    ASSERT_LT(ps, 800);
    Iso(1, 2, 100, 100, 100, 1000);
    ASSERT_EQ(Run(PropertyCode::CalcIsopropertyTable), 12);
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(Value(r, QualityCode), kSuperheated) << r;
    // The saturated vapour, then the saturated liquid, both at the vapour pressure.
    EXPECT_EQ(Value(8, QualityCode), 1);
    EXPECT_EQ(Value(9, QualityCode), 0);
    EXPECT_NEAR(Value(8, PressureCode, 2), ps, 1e-6 * ps);
    EXPECT_NEAR(Value(9, PressureCode, 1), ps, 1e-6 * ps);
    EXPECT_LT(Value(8, DensityCode), Value(9, DensityCode));
    for (int r = 10; r <= 12; ++r)
        EXPECT_EQ(Value(r, QualityCode), kSubcooled) << r;
    // Without boundaries: only the ten points; a falling sweep gets no boundary rows either.
    ShowSatBoundaries = 0;
    EXPECT_EQ(Run(PropertyCode::CalcIsopropertyTable), 10);
    ShowSatBoundaries = 1;
    Iso(1, 2, 100, 1000, -100, 100);
    EXPECT_EQ(Run(PropertyCode::CalcIsopropertyTable), 10);
    EXPECT_NEAR(Value(1, PressureCode), 1000, 1e-6);
}

// An isobar typed as 0.101325 MPa, half a unit of its fifth digit: every
// row of the table shows the one rounding of that value, whatever rounding
// error the equation's pressure at each state found carries; so do the rows
// of an isotherm by pressure at their own swept pressures, the saturation
// rows between keeping theirs, and those of a saturation table by pressure.
TEST_F(RealTables, AnIsobarShowsTheTypedPressureTheSameWayInEveryRow)
{
    CurrentUnitNames[2] = "MPa";
    GeneralCode::ApplyUnits();
    Select({TemperatureCode, PressureCode, DensityCode});
    for (const char* file : {"NITROGEN.FLD", "WATER.FLD", "CO2.FLD"}) {
        SCOPED_TRACE(file);
        SetUpFluids({file}, {1});
        ResetTables();
        Iso(2, 1, 0.101325, 200, 10, 600);
        const int rows = Run(PropertyCode::CalcIsopropertyTable);
        ASSERT_GE(rows, 30);
        const PropertyGrid& table = Window(CurrentTable);
        int pressure = 0;
        for (int c = 1; c < table.Cols() && pressure == 0; ++c)
            if (table.Text(0, c).find("Pressure") != std::string::npos)
                pressure = c;
        ASSERT_GT(pressure, 0);
        const std::string first = table.Text(1, pressure);
        EXPECT_FALSE(first.empty());
        for (int r = 1; r < table.Rows(); ++r) {
            if (!table.Text(r, 1).empty()) {
                EXPECT_EQ(table.Text(r, pressure), first) << r;
            }
        }
    }
    // A saturation table of nitrogen by pressure: both phases at each pressure as typed.
    SetUpFluids({"NITROGEN.FLD"}, {1});
    PureSat(1, 2, 0.101325, 0.2, 2.101325);
    ASSERT_EQ(Run(PropertyCode::CalcPureSaturationTable), 11);
    for (int r = 1; r <= 11; ++r)
        for (int phase : {1, 2})
            EXPECT_EQ(Value(r, PressureCode, phase), 0.101325 + 0.2 * (r - 1)) << r << " " << phase;
    // An isotherm of nitrogen at 100 K by pressure through its vapour pressure.
    SetUpFluids({"NITROGEN.FLD"}, {1});
    ResetTables();
    Iso(1, 2, 100, 0.101325, 0.2, 2.101325);
    ASSERT_EQ(Run(PropertyCode::CalcIsopropertyTable), 13);
    for (int r = 1; r <= 13; ++r) {
        const double p = Value(r, PressureCode);
        if (r == 5 || r == 6)
            EXPECT_GT(std::fabs(p - (0.101325 + 0.2 * 4)), 1e-3) << r;  // the saturation rows
        else
            EXPECT_EQ(p, 0.101325 + 0.2 * (r < 5 ? r - 1 : r - 3)) << r;
    }
}

// A dew-point table of a natural gas (Amarillo) by pressure: below its
// critical pressure (6.03 MPa) one dew point a pressure; between that and its
// cricondenbar (6.74 MPa) two, on either side of the cricondenbar, a row for
// each, the vapour at the table's composition and the pressure given.
TEST_F(RealTables, ADewPointTableByPressureHasBothDewPointsAboveTheCriticalPressure)
{
    SetUpNaturalGas();
    MixSat(3, 2, 6000, 500, 6500);
    ASSERT_EQ(Run(PropertyCode::CalcMixtureSaturationTable), 3);
    const double pressures[] = {6000, 6500, 6500};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(Value(r, PressureCode, 2), pressures[r - 1]) << r;  // as typed
        // the vapour at the table's composition is at that pressure
        const double p = PressureAt(Value(r, TemperatureCode, 2), Value(r, DensityCode, 2));
        EXPECT_NEAR(p, pressures[r - 1], 1e-6 * p) << r;
        EXPECT_GT(Value(r, DensityCode, 1), Value(r, DensityCode, 2)) << r;
    }
    EXPECT_NEAR(Value(2, TemperatureCode, 2) - 273.15, -44.15, 0.01);
    EXPECT_NEAR(Value(3, TemperatureCode, 2) - 273.15, -61.4, 0.05);
}

// A same-composition table of a natural gas (Amarillo) by temperature: below
// its critical temperature (204.9 K) a bubble and a dew point; at 229 K,
// between that and its cricondentherm, no bubble point but two dew points
// (some 0.73 and 6.5 MPa): a row for each, the liquid side empty, the row's
// message saying so.
TEST_F(RealTables, ASameCompositionRowByTemperatureShowsTheDewPointsWhereNoBubblePointExists)
{
    SetUpNaturalGas();
    MixSat(1, 1, 200, 29, 229);
    const int rows = Run(PropertyCode::CalcMixtureSaturationTable);
    ASSERT_EQ(rows, 3);
    EXPECT_GT(Value(1, PressureCode, 1), Value(1, PressureCode, 2));  // bubble above dew
    EXPECT_TRUE(RowMessages[1].empty()) << RowMessages[1];
    const double low[] = {700, 6400}, high[] = {800, 6600};
    for (int r = 2; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Value(r, TemperatureCode, 2), 229);
        const double p = Value(r, PressureCode, 2);
        EXPECT_GT(p, low[r - 2]);
        EXPECT_LT(p, high[r - 2]);
        EXPECT_EQ(Value(r, TemperatureCode, 1), 9999996);  // empty
        EXPECT_EQ(Value(r, PressureCode, 1), 9999996);
        EXPECT_EQ(RowMessages[static_cast<size_t>(r)].rfind("No bubble point exists at 229.0 K: the temperature lies "
                                                            "above the critical temperature of this mixture (204.87 K)",
                                                            0),
                  0u)
            << RowMessages[static_cast<size_t>(r)];
        // the vapour of the table's composition at the row's pressure
        EXPECT_NEAR(PressureAt(229, Value(r, DensityCode, 2)), p, 1e-6 * p);
    }
}

// A mixture's isotherm between its critical temperature and its
// cricondentherm passes through its two-phase region, between its two dew
// points: each row there is two phases, as the flash at the row's state finds
// them, and the rows beyond are the vapour. (Every row was "Superheated", the
// homogeneous fluid, some 8 % off in density inside.) The natural gas of the
// Amarillo field at 229 K (critical point 204.9 K, dew points some 0.73 and
// 6.5 MPa), by pressure and by density, and a rich gas of fourteen components
// at 250 K (critical point 214.8 K, cricondentherm 310.8 K).
TEST_F(RealTables, AMixturesIsothermAboveItsCriticalTemperatureHasTwoPhaseRowsBetweenItsDewPoints)
{
    struct Case {
        const char* what;
        bool amarillo;
        double T;
        int16_t vary;
        double first, step, last;
        int twoPhase;  // rows inside the two-phase region
    };
    const Case cases[] = {
        {"Amarillo by pressure", true, 229, 2, 250, 500, 7750, 12},
        {"Amarillo by density", true, 229, 3, 100, 400, 5700, 13},
        {"rich gas by pressure", false, 250, 2, 1000, 2000, 13000, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.amarillo)
            SetUpNaturalGas();
        else
            SetUpFluids({"METHANE.FLD", "NITROGEN.FLD", "CO2.FLD", "ETHANE.FLD", "PROPANE.FLD", "ISOBUTAN.FLD",
                         "BUTANE.FLD", "IPENTANE.FLD", "PENTANE.FLD", "HEXANE.FLD", "HEPTANE.FLD", "OCTANE.FLD",
                         "NONANE.FLD", "DECANE.FLD"},
                        {0.82737602383572129, 0.065899362550259064, 0.027275806367607763, 0.025776233198871238,
                         0.031948449239634386, 0.0031545224993063605, 0.013704290032759768, 0.0011602817388809768,
                         0.0012590431864861217, 0.0010597077037327871, 0.00094621698437336141,
                         0.00017993937212494124, 0.00015057811423645334, 0.0001095451760055096});
        ResetTables();
        Iso(1, c.vary, c.T, c.first, c.step, c.last);
        const int rows = Run(PropertyCode::CalcIsopropertyTable);
        ASSERT_EQ(rows, static_cast<int>(std::lround((c.last - c.first) / c.step)) + 1);
        int inside = 0;
        for (int r = 1; r <= rows; ++r) {
            SCOPED_TRACE(r);
            // the library's flash at the row's state
            std::array<double, MaxComponents> z = BulkComposition, x{}, y{};
            double T = c.T, p = Value(r, PressureCode), D = Value(r, DensityCode) / UnitSet[kFactorD];
            double Dl = 0, Dv = 0, q = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0, Dq = 0;
            px_int ierr = 0;
            PxText herr(255);
            if (c.vary == 2) {
                PX_CALL(PxFlashTP, &T, &p, z.data(), &Dq, &Dl, &Dv, x.data(), y.data(), &q, &e, &h, &s, &cv, &cp,
                        &w, &ierr, herr.Buffer(), herr.Length());
            } else {
                PX_CALL(PxFlashTD, &T, &D, z.data(), &Dq, &Dl, &Dv, x.data(), y.data(), &q, &e, &h, &s, &cv, &cp,
                        &w, &ierr, herr.Buffer(), herr.Length());
            }
            ASSERT_EQ(ierr, 0) << herr.Text();
            const double shown = Value(r, QualityCode);
            if (q > 0 && q < 1) {
                ++inside;
                EXPECT_NEAR(shown, q, 1e-9);
                if (c.vary == 2) {
                    EXPECT_NEAR(Value(r, DensityCode) / UnitSet[kFactorD], Dq, 1e-9 * Dq);
                }
            } else {
                EXPECT_GT(shown, 1);  // one phase (supercritical)
            }
        }
        EXPECT_EQ(inside, c.twoPhase);
    }
}

TEST_F(RealTables, PureSaturationTablesCountTheirRowsExactly)
{
    SetUpFluids({"NITROGEN.FLD"}, {1});
    PureSat(1, 1, 80, 2.5, 90);
    ASSERT_EQ(Run(PropertyCode::CalcPureSaturationTable), 5);
    for (int r = 1; r <= 5; ++r) {
        EXPECT_NEAR(Value(r, TemperatureCode, 1), 80 + 2.5 * (r - 1), 1e-9) << r;
        EXPECT_GT(Value(r, DensityCode, 1), Value(r, DensityCode, 2)) << r;
    }
    EXPECT_NE(Caption(1).find("V/L sat. T=80.0 to 90.0 K"), std::string::npos) << Caption(1);
    // A quality table from 0 to 1 by 0.1: 11 rows from exactly 0 to exactly 1.
    PureSat(1, 3, 0, 0.1, 1);
    PureSatRanges[1][3][0] = 100;  // K
    ASSERT_EQ(Run(PropertyCode::CalcPureSaturationTable), 11);
    EXPECT_EQ(Value(1, QualityCode), 0);
    EXPECT_EQ(Value(11, QualityCode), 1);
    EXPECT_NE(Caption(2).find("V/L sat. T=100.0 K, q=0 to 1"), std::string::npos) << Caption(2);
}

// The derived properties agree with the library's own: Z at (T, rho) in a
// saturation table made after another table is p / (rho R T) with the
// fluid's gas constant; a mixture's (Z - 1)/rho and ideal-gas density take
// the mixture's gas constant, as its compressibility factor does.
TEST_F(RealTables, DerivedPropertiesAgreeWithTheLibrarysCompressibilityFactor)
{
    Select({TemperatureCode, PressureCode, DensityCode, QualityCode, CompFactorCode, ZTRhoCode, ZMinusOneCode,
            IdealGasDensityCode, VolumeExpansivityCode, CpCode});
    SetUpFluids({"NITROGEN.FLD"}, {1});
    Iso(1, 2, 300, 1000, 1000, 5000);  // an isotherm first: its state stays behind
    ASSERT_EQ(Run(PropertyCode::CalcIsopropertyTable), 5);
    px_int one = 1;
    double wmm = 0, Ttp = 0, Tnbp = 0, Tc = 0, pc = 0, Dc = 0, Zc = 0, acf = 0, dip = 0, R = 0;
    PX_CALL(PxFluidInfo, &one, &wmm, &Ttp, &Tnbp, &Tc, &pc, &Dc, &Zc, &acf, &dip, &R);
    ASSERT_GT(R, 8.3);
    PureSat(1, 1, 80, 5, 110);
    ASSERT_EQ(Run(PropertyCode::CalcPureSaturationTable), 7);
    for (int r = 1; r <= 7; ++r) {
        double T = 80 + 5 * (r - 1);
        std::array<double, MaxComponents> z{}, xl{}, xv{};
        z[0] = 1;
        double p = 0, Dl = 0, Dv = 0;
        px_int kph = 1, ierr = 0;
        PxText herr(255);
        PX_CALL(PxSaturationT, &T, z.data(), &kph, &p, &Dl, &Dv, xl.data(), xv.data(), &ierr, herr.Buffer(),
                herr.Length());
        ASSERT_EQ(ierr, 0) << herr.Text();
        const double Zl = p / (Dl * R * T), Zv = p / (Dv * R * T);
        EXPECT_NEAR(Value(r, ZTRhoCode, 1), Zl, 1e-6 * Zl) << T;
        EXPECT_NEAR(Value(r, ZTRhoCode, 2), Zv, 1e-6 * Zv) << T;
        EXPECT_NEAR(Value(r, ZTRhoCode, 2), Value(r, CompFactorCode, 2), 1e-9) << T;
    }

    SetUpFluids({"METHANE.FLD", "ETHANE.FLD"}, {0.5, 0.5});
    Iso(1, 2, 300, 1000, 1000, 3000);
    ASSERT_EQ(Run(PropertyCode::CalcIsopropertyTable), 3);
    for (int r = 1; r <= 3; ++r) {
        const double D = Value(r, DensityCode), Z = Value(r, CompFactorCode);
        ASSERT_GT(D, 0);
        EXPECT_NEAR(Value(r, ZMinusOneCode), (Z - 1) / D, 1e-9 * std::fabs((Z - 1) / D)) << r;
        EXPECT_NEAR(Value(r, ZTRhoCode), Z, 1e-9) << r;
        EXPECT_NEAR(Value(r, IdealGasDensityCode), D * Z, 1e-9 * D) << r;
    }

    // At zero density in Fahrenheit the expansivity keeps its "not calculated"
    // mark; at nitrogen's critical point cp is infinite.
    SetUpFluids({"NITROGEN.FLD"}, {1});
    CurrentUnitNames[1] = "F";
    GeneralCode::ApplyUnits();
    std::array<double, MaxComponents> zero{};
    zero[0] = 1;
    double T0 = 300, D0 = 0, q0 = 9999998;
    int32_t first = 1;
    EnsureRowBuffer(first);
    PropertyCode::EvaluateProperties(Generator::FlashedState(T0, D0, zero, q0), 0, first, 0, 0);
    EXPECT_NEAR(Value(1, TemperatureCode), 80.33, 1e-9);
    EXPECT_NE(Library::SpecialValueCode(Value(1, VolumeExpansivityCode)), 0) << Value(1, VolumeExpansivityCode);
    std::array<double, MaxComponents> z{};
    z[0] = 1;
    // The critical point as the "CR" keyword takes it (the fluid's file).
    double T = Tc, D = Dc, q = 9999998;
    int32_t row = 1;
    EnsureRowBuffer(row);
    PropertyCode::EvaluateProperties(Generator::FlashedState(T, D, z, q), 0, row, 0, 0);
    EXPECT_EQ(Value(1, CpCode), 9999991);
}

// A pure fluid's quality table takes the state's bulk density, as the
// library's flash at that quality gives it, for its (T, rho) properties.
TEST_F(RealTables, AQualityTablesTemperatureDensityPropertiesTakeTheBulkDensity)
{
    Select({TemperatureCode, PressureCode, DensityCode, QualityCode, ZTRhoCode, PTRhoCode});
    SetUpFluids({"NITROGEN.FLD"}, {1});
    px_int one = 1;
    double wmm = 0, Ttp = 0, Tnbp = 0, Tc = 0, pc = 0, Dc = 0, Zc = 0, acf = 0, dip = 0, R = 0;
    PX_CALL(PxFluidInfo, &one, &wmm, &Ttp, &Tnbp, &Tc, &pc, &Dc, &Zc, &acf, &dip, &R);
    PureSat(1, 3, 0.2, 0.3, 0.8);
    PureSatRanges[1][3][0] = 100;  // K
    ASSERT_EQ(Run(PropertyCode::CalcPureSaturationTable), 3);
    for (int r = 1; r <= 3; ++r) {
        double T = 100, q = 0.2 + 0.3 * (r - 1), p = 0, D = 0, Dl = 0, Dv = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0,
               w = 0;
        std::array<double, MaxComponents> z{}, x{}, y{};
        z[0] = 1;
        px_int kq = 1, ierr = 0;
        PxText herr(255);
        PX_CALL(PxFlashTQ, &T, &q, z.data(), &kq, &p, &D, &Dl, &Dv, x.data(), y.data(), &e, &h, &s, &cv, &cp, &w,
                &ierr, herr.Buffer(), herr.Length());
        ASSERT_EQ(ierr, 0) << herr.Text();
        double peos = 0, jt = 0;
        PX_CALL(PxState, &T, &D, z.data(), &peos, &e, &h, &s, &cv, &cp, &w, &jt);
        for (int phase : {1, 2}) {
            EXPECT_NEAR(Value(r, PTRhoCode, phase), peos, 1e-9 * std::fabs(peos)) << r << " " << phase;
            EXPECT_NEAR(Value(r, ZTRhoCode, phase), peos / (D * R * T), 1e-9) << r << " " << phase;
        }
    }
}

// The two-phase points of an isentrope take their own bulk density for their
// (T, rho) properties, not the density a point or table before them left.
TEST_F(RealTables, AnIsentropesTwoPhasePointsTakeTheirOwnBulkDensity)
{
    Select({TemperatureCode, PressureCode, DensityCode, QualityCode, PTRhoCode});
    SetUpFluids({"NITROGEN.FLD"}, {1});
    // An entropy halfway between the saturated liquid's and vapour's at 90 K.
    double T90 = 90, p90 = 0, Dl = 0, Dv = 0;
    std::array<double, MaxComponents> z1{}, xl{}, xv{};
    z1[0] = 1;
    px_int kph = 1, ierr = 0;
    PxText herr(255);
    PX_CALL(PxSaturationT, &T90, z1.data(), &kph, &p90, &Dl, &Dv, xl.data(), xv.data(), &ierr, herr.Buffer(),
            herr.Length());
    double sl = 0, sv = 0, e = 0, h = 0, cv = 0, cp = 0, w = 0, jt = 0, pp = 0;
    PX_CALL(PxState, &T90, &Dl, z1.data(), &pp, &e, &h, &sl, &cv, &cp, &w, &jt);
    PX_CALL(PxState, &T90, &Dv, z1.data(), &pp, &e, &h, &sv, &cv, &cp, &w, &jt);
    StateD = 20;  // what an earlier calculation left
    Iso(6, 1, (sl + sv) / 2 * UnitSet[kFactorS], 85, 5, 95);
    ASSERT_EQ(Run(PropertyCode::CalcIsopropertyTable), 3);
    int twoPhase = 0;
    for (int r = 1; r <= 3; ++r) {
        const double q = Value(r, QualityCode);
        if (!(q > 0 && q < 1))
            continue;
        ++twoPhase;
        // The library's bulk density at the row's temperature and quality.
        double T = Value(r, TemperatureCode), p = 0, D = 0, Dlq = 0, Dvq = 0, s = 0;
        std::array<double, MaxComponents> z{}, x{}, y{};
        z[0] = 1;
        px_int kq = 1;
        double qq = q;
        PX_CALL(PxFlashTQ, &T, &qq, z.data(), &kq, &p, &D, &Dlq, &Dvq, x.data(), y.data(), &e, &h, &s, &cv, &cp, &w,
                &ierr, herr.Buffer(), herr.Length());
        ASSERT_EQ(ierr, 0) << herr.Text();
        PX_CALL(PxState, &T, &D, z.data(), &p, &e, &h, &s, &cv, &cp, &w, &jt);
        EXPECT_NEAR(Value(r, PTRhoCode, 1), p, 1e-6 * std::fabs(p)) << r;
    }
    EXPECT_EQ(twoPhase, 3);
}

TEST_F(RealTables, WatersMeltingLineHasTwoRowsAtEveryTemperatureUpToItsTriplePoint)
{
    SetUpFluids({"WATER.FLD"}, {1});
    ComponentFluid[1] = 1;
    FluidShortName[1] = "water";
    PureSat(2, 1, 255, 5, 275);
    // 255 to 270 K twice each (ice Ih and a high-pressure ice), 275 K once.
    ASSERT_EQ(Run(PropertyCode::CalcPureSaturationTable), 9);
    const double temperatures[] = {255, 255, 260, 260, 265, 265, 270, 270, 275};
    for (int r = 1; r <= 9; ++r)
        EXPECT_NEAR(Value(r, TemperatureCode), temperatures[r - 1], 1e-9) << r;
    EXPECT_NE(Value(1, PressureCode), Value(2, PressureCode));
    EXPECT_EQ(Value(1, QualityCode), kSubcooled);
}

// R513A (an azeotropic blend of R1234yf and R134a) along isobars swept in
// temperature: compressed liquid up to its bubble point, the bubble and dew
// rows, then vapour. (Its envelope, traced from the dew line, once turned to
// the bubble line where the two touch, at some 280 K and 0.43 MPa: at 1 MPa
// no saturation point was found, the rows at 290-310 K were a vapour and the
// liquid rows were labelled superheated.)
TEST_F(RealTables, AnR513AIsobarShowsLiquidRowsTheBubbleAndDewRowsThenVapour)
{
    SetUpFluids({"R1234YF.FLD", "R134A.FLD"}, {0.5324257559, 0.4675742441});
    Iso(2, 1, 1000, 250, 10, 400);
    ASSERT_EQ(Run(PropertyCode::CalcIsopropertyTable), 18);
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(Value(r, QualityCode), kSubcooled) << r;
        EXPECT_TRUE(RowMessages[static_cast<size_t>(r)].empty()) << r << ": " << RowMessages[static_cast<size_t>(r)];
    }
    // the compressed liquid at 290, 300 and 310 K (mol/dm3)
    auto molar = [](int r) { return Value(r, DensityCode) / UnitSet[kFactorD]; };
    EXPECT_NEAR(molar(5), 10.761, 0.001);
    EXPECT_NEAR(molar(6), 10.414, 0.001);
    EXPECT_NEAR(molar(7), 10.032, 0.001);
    // the bubble row, then the dew row: 310.7 K and a few hundredths above
    EXPECT_EQ(Value(8, QualityCode), 0);
    EXPECT_EQ(Value(9, QualityCode), 1);
    const double bubble = Value(8, TemperatureCode, 1), dew = Value(9, TemperatureCode, 2);
    EXPECT_NEAR(bubble, 310.667, 0.002);
    EXPECT_GE(dew, bubble);
    EXPECT_LT(dew, bubble + 0.5);
    EXPECT_NEAR(Value(8, PressureCode, 1), 1000, 1e-6);
    EXPECT_NEAR(SaturationPressure(bubble), 1000, 1e-5 * 1000);
    for (int r = 10; r <= 18; ++r) {
        EXPECT_EQ(Value(r, QualityCode), kSuperheated) << r;
        EXPECT_LT(molar(r), 0.6) << r;
    }
    // at 2 MPa the liquid at 330 K, 1001.8 kg/m3; the bubble and dew rows
    // below 340 K, the vapour there
    Iso(2, 1, 2000, 320, 10, 340);
    ASSERT_EQ(Run(PropertyCode::CalcIsopropertyTable), 5);
    EXPECT_EQ(Value(2, QualityCode), kSubcooled);
    EXPECT_NEAR(molar(2) * 108.426, 1001.8, 0.1);
    EXPECT_EQ(Value(3, QualityCode), 0);
    EXPECT_EQ(Value(4, QualityCode), 1);
    EXPECT_EQ(Value(5, QualityCode), kSuperheated);
}

// The natural gas next to its critical point (204.87 K), by temperature:
// below it a bubble and a dew point; beyond it no bubble point, but both dew
// points, the upper one next to the critical pressure, up to where the dew
// line turns back; above the cricondentherm (some 241 K) the row is refused
// with a text that names it. (Rows at 205-206 K once showed bubble points
// beyond the critical point, and those at 206.5-208 K the lower dew point
// only.)
TEST_F(RealTables, ANaturalGasByTemperatureNextToItsCriticalPointHasNoBubblePointBeyondIt)
{
    SetUpNaturalGas();
    MixSat(1, 1, 204.5, 0.5, 208);
    ASSERT_EQ(Run(PropertyCode::CalcMixtureSaturationTable), 15);
    // 204.5 K: the bubble and the dew point
    EXPECT_NEAR(Value(1, PressureCode, 1), 5998.2, 0.5);
    EXPECT_NEAR(Value(1, PressureCode, 2), 71.33, 0.05);
    EXPECT_TRUE(RowMessages[1].empty()) << RowMessages[1];
    // beyond the critical point (204.87 K): the dew points alone, two at
    // each temperature up to the cricondentherm (the upper one's pressure
    // rising with the temperature; at 205.0 K once only the lower one)
    const double temperatures[] = {205.0, 205.0, 205.5, 205.5, 206.0, 206.0, 206.5,
                                   206.5, 207.0, 207.0, 207.5, 207.5, 208.0, 208.0};
    double upper = 0;
    for (int r = 2; r <= 15; ++r) {
        SCOPED_TRACE(r);
        const double T = temperatures[r - 2];
        EXPECT_EQ(Value(r, TemperatureCode, 2), T);
        EXPECT_EQ(Value(r, TemperatureCode, 1), 9999996);  // empty
        EXPECT_EQ(RowMessages[static_cast<size_t>(r)].rfind("No bubble point exists at", 0), 0u)
            << RowMessages[static_cast<size_t>(r)];
        const double p = Value(r, PressureCode, 2);
        const bool upperRow = r % 2 == 1;
        if (upperRow) {
            EXPECT_GT(p, upper);
            EXPECT_LT(p, 6300.0);
            upper = p;
        } else {
            EXPECT_LT(p, 110.0);
        }
        EXPECT_NEAR(PressureAt(T, Value(r, DensityCode, 2)), p, 1e-6 * p);
    }
    EXPECT_GT(upper, 6250.0);
}

// A natural gas by temperature through its cricondentherm (241.1 K): the
// rows above it fail for one reason, which the library names; the error box
// says it once, answered Yes, and those rows are left out without a further
// box (each once brought a box of its own). A second table tells it again.
TEST_F(RealTables, ANaturalGasTableAboveItsCricondenthermSaysWhyOnceAndLeavesThoseRowsOut)
{
    SetUpNaturalGas();
    MixSat(1, 1, 200, 2.5, 260);
    const int32_t rows = Run(PropertyCode::CalcMixtureSaturationTable);
    // the refusal, then the note on the rows in italics (the dew points
    // alone between the critical point and the cricondentherm)
    ASSERT_EQ(boxes.size(), 2u) << boxes.back();
    EXPECT_EQ(boxes[0].rfind("No bubble point exists at this temperature: it lies above the cricondentherm of this "
                             "mixture (241.13 K), above which it has neither bubble nor dew points.",
                             0),
              0u)
        << boxes[0];
    EXPECT_EQ(boxes[1].rfind("Rows shown in italics have warnings.", 0), 0u) << boxes[1];
    // the table window: its rows end at 240 K, the last below the cricondentherm
    PropertyGrid* w = TableWindow(CurrentTable);
    ASSERT_NE(w, nullptr);
    EXPECT_GT(rows, 17);
    double last = 0;
    for (int r = 1; r <= rows; ++r)
        last = std::max(last, Value(r, TemperatureCode, 2));
    EXPECT_EQ(last, 240.0);
    // the temperatures the window shows (a row's liquid or vapour one)
    std::vector<int> columns;
    for (int c = 0; c < w->Cols(); ++c)
        if (w->Text(0, c).find("Temperature") != std::string::npos)
            columns.push_back(c);
    ASSERT_FALSE(columns.empty());
    std::vector<std::string> shown;
    for (int r = 1; r < w->Rows(); ++r)
        for (int c : columns)
            if (!w->Text(r, c).empty()) {
                shown.push_back(w->Text(r, c));
                break;
            }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().rfind("200", 0), 0u) << shown.front();
    EXPECT_EQ(shown.back().rfind("240", 0), 0u) << shown.back();
    // a new calculation, all of it above: said again, once, and no row (which it says)
    MixSat(1, 1, 242.5, 2.5, 250);
    boxes.clear();
    EXPECT_EQ(Run(PropertyCode::CalcMixtureSaturationTable), 0);
    ASSERT_EQ(boxes.size(), 2u) << boxes.back();
    EXPECT_EQ(boxes[1], "All calculations were either out of range or failed to converge.  No table has been generated.");
    EXPECT_EQ(boxes[0].rfind("No bubble point exists at this temperature: it lies above the cricondentherm", 0), 0u)
        << boxes[0];
}

// A pseudo-pure blend's "Saturation Points (bubble and dew points at same
// composition)": the bubble point on the bubble line of its file, the dew
// point on its dew line, the vapour's density the dew point's (R407C at
// 290 K: 949.16 and 800.08 kPa, 0.3956 mol/dm3, where one pressure, 874.60
// kPa, once served both phases; at 1 MPa 291.84 and 297.47 K); an isobar
// through the glide: liquid, the bubble row, two phases, the dew row, vapour.
TEST_F(RealTables, APseudoPureBlendHasItsGlide)
{
    SetUpFluids({"R407C.PPF"}, {1.0});
    PseudoPureSubstance = 1;
    MixSat(1, 1, 290, 10, 290);
    ASSERT_EQ(Run(PropertyCode::CalcMixtureSaturationTable), 1);
    EXPECT_NEAR(Value(1, PressureCode, 1), 949.16, 0.01);
    EXPECT_NEAR(Value(1, PressureCode, 2), 800.08, 0.01);
    EXPECT_NEAR(Value(1, DensityCode, 2) / UnitSet[kFactorD], 0.3956, 1e-4);
    MixSat(1, 2, 1000, 100, 1000);
    ASSERT_EQ(Run(PropertyCode::CalcMixtureSaturationTable), 1);
    EXPECT_NEAR(Value(1, TemperatureCode, 1), 291.84, 0.005);
    EXPECT_NEAR(Value(1, TemperatureCode, 2), 297.47, 0.005);
    Iso(2, 1, 1000, 280, 5, 310);
    ASSERT_EQ(Run(PropertyCode::CalcIsopropertyTable), 9);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(Value(r, QualityCode), kSubcooled) << r;
    EXPECT_EQ(Value(4, QualityCode), 0);
    EXPECT_NEAR(Value(4, TemperatureCode, 1), 291.84, 0.005);
    EXPECT_GT(Value(5, QualityCode), 0);
    EXPECT_LT(Value(5, QualityCode), 1);
    EXPECT_EQ(Value(6, QualityCode), 1);
    EXPECT_NEAR(Value(6, TemperatureCode, 2), 297.47, 0.005);
    for (int r = 7; r <= 9; ++r)
        EXPECT_EQ(Value(r, QualityCode), kSuperheated) << r;
    PseudoPureSubstance = 0;
}

// Every predefined mixture beyond its two-phase range: by temperature far
// above its critical point and by pressure far above its critical pressure,
// three rows each, the refusal names the bound (its cricondentherm, its
// critical temperature or its cricondenbar) once per table and says that the
// rows beyond it are left out. (18 refrigerant blends, R509A among them, once
// answered "Bubble point calculation did not converge."; by pressure every
// row had a box of its own.)
TEST_F(RealTables, EveryPredefinedMixtureBeyondItsTwoPhaseRangeSaysWhyOnce)
{
    const std::string folder = std::string(PROGRAM_DIR) + "/Mixtures/";
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".mix")
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_GE(names.size(), 100u);
    const std::string leftOut = "The rows beyond it are left out of the table.";
    int unnamed = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::ifstream in(folder + name);
        std::string title, title2, constants;
        std::getline(in, title);
        std::getline(in, title2);
        std::getline(in, constants);
        double M = 0, Tc = 0, pc = 0, Dc = 0;
        std::istringstream(constants) >> M >> Tc >> pc >> Dc;
        int n = 0;
        in >> n;
        ASSERT_GE(n, 1);
        std::vector<std::string> files(static_cast<size_t>(n));
        std::vector<double> z(static_cast<size_t>(n));
        for (auto& f : files)
            in >> f;
        for (auto& x : z)
            in >> x;
        ASSERT_TRUE(in);
        SetUpFluids(files, z, -117);
        for (const bool byT : {true, false}) {
            SCOPED_TRACE(byT ? "by temperature" : "by pressure");
            // (above the highest critical temperature of the components, above
            // three times the mixture's critical pressure)
            if (byT)
                MixSat(1, 1, std::round(1.6 * Tc), 10, std::round(1.6 * Tc) + 20);
            else
                MixSat(1, 2, std::round(3 * pc), 100, std::round(3 * pc) + 200);
            boxes.clear();
            EXPECT_EQ(Run(PropertyCode::CalcMixtureSaturationTable), 0);
            ASSERT_FALSE(boxes.empty());
            // the refusal, and the word that no table was made
            ASSERT_EQ(boxes.size(), 2u) << boxes.back();
            EXPECT_EQ(boxes[1], "All calculations were either out of range or failed to converge.  No table has been "
                                "generated.");
            const std::string& box = boxes[0];
            EXPECT_EQ(box.find("converge"), std::string::npos) << box;
            const bool named = box.find(byT ? " K)" : " kPa)") != std::string::npos;
            EXPECT_TRUE(named) << box;
            unnamed += named ? 0 : 1;
            EXPECT_NE(box.find(leftOut), std::string::npos) << box;
        }
    }
    EXPECT_EQ(unnamed, 0);
}

// Next to its critical point, where the library does not find the saturation
// line of a blend whose envelope is not traced round it (R401B, critical
// point 379.69 K and 4737.5 kPa; found up to some 376.5 K by temperature),
// and where it does not find a natural gas's bubble point just below its
// critical pressure (GulfCoast, 5503.9 kPa, at 5.5 MPa): one box per table
// names the critical point, without saying that the rows beyond it are left
// out (a natural gas has dew points beyond it); a bound met after it (R401B
// above its critical temperature) is told in a box of its own, once, which
// does say so.
// (Each row there once had a box of its own, "Bubble point calculation did
// not converge." or "Saturation temperature calculation did not
// converge.": 6 by temperature over 374-384 K, 7 by pressure over 4.6-4.8
// MPa before the box of the cricondenbar.)
TEST_F(RealTables, NextToItsCriticalPointABlendSaysWhyOnce)
{
    struct Case {
        const char* mixture;
        bool byT;
        double first, step, last;
        const char* bound;
    };
    for (const Case& c : {Case{"R401B", true, 374, 0.5, 384, "(379.69 K, 4737.5 kPa)"},
                          Case{"R401B", false, 4600, 20, 4800, "(379.69 K, 4737.5 kPa)"},
                          Case{"GulfCoast", false, 5400, 20, 5600, "(200.31 K, 5503.9 kPa)"}}) {
        SCOPED_TRACE(std::string(c.mixture) + (c.byT ? " by temperature" : " by pressure"));
        std::vector<std::string> files;
        std::vector<double> z;
        {
            std::ifstream in(std::string(PROGRAM_DIR) + "/Mixtures/" + c.mixture + ".mix");
            std::string line;
            for (int k = 0; k < 3; ++k)
                std::getline(in, line);
            int n = 0;
            in >> n;
            ASSERT_GE(n, 2);
            files.resize(static_cast<size_t>(n));
            z.resize(static_cast<size_t>(n));
            for (auto& f : files)
                in >> f;
            for (auto& x : z)
                in >> x;
            ASSERT_TRUE(in);
        }
        SetUpFluids(files, z, -117);
        MixSat(1, c.byT ? 1 : 2, c.first, c.step, c.last);
        boxes.clear();
        Run(PropertyCode::CalcMixtureSaturationTable);
        std::vector<std::string> refusals;
        for (const std::string& b : boxes)
            if (b.rfind("Rows shown in italics", 0) != 0)
                refusals.push_back(b);
        ASSERT_FALSE(refusals.empty());
        ASSERT_LE(refusals.size(), 3u) << ::testing::PrintToString(refusals);
        if (refusals.back().rfind("All calculations were either out of range", 0) == 0)
            refusals.pop_back();  // no row at all (R401B by pressure)
        ASSERT_FALSE(refusals.empty());
        EXPECT_NE(refusals[0].find("next to the critical point of this mixture " + std::string(c.bound)),
                  std::string::npos)
            << refusals[0];
        const std::string leftOut = "The rows beyond it are left out of the table.";
        EXPECT_EQ(refusals[0].find(leftOut), std::string::npos) << refusals[0];
        for (size_t k = 1; k < refusals.size(); ++k) {
            EXPECT_EQ(refusals[k].find("next to the critical point"), std::string::npos) << refusals[k];
            EXPECT_NE(refusals[k].find(leftOut), std::string::npos) << refusals[k];
        }
        for (const std::string& r : refusals)
            EXPECT_EQ(r.find("converge"), std::string::npos) << r;
    }
}

TEST_F(RealTables, ASameCompositionMixtureRowShowsTheBubbleAndDewPressures)
{
    SetUpFluids({"METHANE.FLD", "ETHANE.FLD"}, {0.5, 0.5});
    MixSat(1, 1, 150, 10, 170);
    ASSERT_EQ(Run(PropertyCode::CalcMixtureSaturationTable), 3);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(Value(r, TemperatureCode, 1), Value(r, TemperatureCode, 2)) << r;
        EXPECT_GT(Value(r, PressureCode, 1), 1.2 * Value(r, PressureCode, 2)) << r;  // bubble above dew
    }
    EXPECT_EQ(Tables[1].sharedTP, TemperatureCode);
}

} // namespace table_generators_test
