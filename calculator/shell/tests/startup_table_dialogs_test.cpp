// The running praxol with the real library: the Calculate menu's table
// dialogs driven from the menu to the table window.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "calculator/shell/Banner.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/SmallDialogs.h"
#include "calculator/shell/tests/StartupFixture.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/substance/Composition.h"
#include "calculator/tables/GeneratorSteps.h"
#include "calculator/tables/TableGenerators.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/tables/TableDialogs.h"
#include "calculator/tables/TableModel.h"
#include "platform/app/Application.h"
#include "platform/thread/UiThread.h"
#include "platform/window/Controls.h"
#include "platform/window/Input.h"

namespace startup_table_dialogs_test {

using namespace praxol;
using namespace praxol::TableDialogIds;
using startup_fixture::StartupTables;

struct StartupTableDialogs : StartupTables {
    void SetUp() override
    {
        StartupTables::SetUp();
        // "Do you want to create a table with the data already calculated?" is answered Yes.
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest& box) {
            return box.buttons == plat::MsgButtons::YesNo ? plat::MsgAnswer::Yes : plat::MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        IsoProperty2Window().Hide();
        StartupTables::TearDown();
    }
    // The notices shown on the way (the error window's text), closed with OK.
    std::vector<std::string> notices;
    void Other(plat::Dialog& d)
    {
        const plat::Window* label = d.GetDlgItem(SmallDialogIds::ErrorLabel);
        notices.push_back(plat::Utf16ToUtf8(label ? label->GetText() : d.GetText()));
        d.OnOK();
    }
    void Started()
    {
        ASSERT_TRUE(app.Start());
        FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
        CurrentUnitNames[1] = "K";
        CurrentUnitNames[2] = "kPa";
        CurrentUnitNames[4] = "g; mol";
        MassBasis = 0;
        GeneralCode::ApplyUnits();
        PropertySelected.fill(0);
        for (int16_t c : {TemperatureCode, PressureCode, DensityCode, QualityCode})
            PropertySelected[static_cast<size_t>(c)] = 1;
    }
    // The natural gas: methane 0.85, ethane 0.07, propane 0.03, nitrogen 0.03, carbon dioxide 0.02.
    static bool ChooseNaturalGas()
    {
        ChooseMixture({"METHANE.FLD", "ETHANE.FLD", "PROPANE.FLD", "NITROGEN.FLD", "CO2.FLD"},
                      {0.85, 0.07, 0.03, 0.03, 0.02});
        GeneralCode::UpdateMainCaption();
        return ComponentCount == 5;
    }
    // Makes the mixture of these fluid files in these mole fractions the current substance.
    static void ChooseMixture(const std::vector<std::string>& files, const std::vector<double>& fractions)
    {
        ComponentCount = static_cast<int16_t>(files.size());
        BulkComposition = {};
        for (size_t j = 0; j < files.size(); ++j) {
            BulkComposition[j] = fractions[j];
            for (int k = 1; k <= FluidCount; ++k)
                if (plat::EqualsNoCase(FluidFileName[static_cast<size_t>(k)], files[j]))
                    ComponentFluid[j + 1] = static_cast<int16_t>(k);
        }
        PropertyCode::PrepareSubstance();
    }
    // Calculate > Saturation tables, its first dialog (of this template)
    // answered with these buttons and OK: the range dialog.
    plat::Dialog& SaturationTable(int templateId, std::vector<int> buttons)
    {
        plat::Dialog::SetModalHook([this, templateId, buttons](plat::Dialog& d) {
            if (d.TemplateId() != templateId)
                return Other(d);
            for (int id : buttons)
                d.GetDlgItemAs<plat::Button>(id)->Click();
            d.OnOK();
        });
        Menu(MenuId::CalculateSaturationTables);
        return IsoProperty2Window();
    }
    // Asks for a pure fluid's saturation table by temperature and returns its range dialog.
    plat::Dialog& PureSaturationByTemperature()
    {
        PureSatType = 1;
        PureSatVary = 1;
        return SaturationTable(SatPureTable, {FirstPureVary});  // "&Temperature"
    }
    // The saturation range by temperature a dialog that never saw another
    // substance or unit offers now, as its boxes show it.
    static std::vector<std::string> FreshSaturationRange()
    {
        std::vector<std::string> offered;
        double saved[4];
        std::copy(PureSatRanges[1][1], PureSatRanges[1][1] + 4, saved);
        GeneralCode::SetDefaultRanges(1);
        for (int k = 1; k <= 3; ++k)
            offered.push_back(Library::FormatNumberTrimmed(PureSatRanges[1][1][k], DefaultDigits));
        std::copy(saved, saved + 4, PureSatRanges[1][1]);
        return offered;
    }
    // Asks for a same-composition saturation table by pressure and returns its range dialog.
    plat::Dialog& SameCompositionByPressure()
    {
        MixSatType = 1;
        MixSatVary = 2;
        // same composition (bubble points), by pressure
        return SaturationTable(SatMixTable, {FirstMixType, FirstMixVary + 1});
    }
    // The saturation table's first dialog answered with bubble points over a
    // composition that varies at a fixed temperature; any other dialog on
    // the way as Other.
    void BubblePointsOverComposition(plat::Dialog& d)
    {
        if (d.TemplateId() != SatMixTable)
            return Other(d);
        d.GetDlgItemAs<plat::Button>(FirstMixType + 1)->Click();  // bubble point
        d.GetDlgItemAs<plat::Button>(FirstMixVary + 4)->Click();  // composition at fixed T
        d.OnOK();
    }
    static void Type(int k, double value)
    {
        IsoProperty2Window().GetDlgItem(FirstProperty + k)->SetText(
            plat::Utf8ToUtf16(Library::FormatNumberTrimmed(value, 10)));
    }
    void Menu(int id)
    {
        app.Frame()->PostCommand(id);
        plat::Application::ProcessPending();
    }
    static double Cell(int table, int row, int col) { return Library::ParseNumber(TableWindow(table)->Text(row, col)); }
};

TEST_F(StartupTableDialogs, SaturationAndIsopropertyTablesFromTheCalculateMenu)
{
    Started();
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    PureSatType = 1;
    PureSatVary = 2;
    plat::Dialog::SetModalHook([this](plat::Dialog& d) {
        if (d.TemplateId() != SatPureTable)
            return Other(d);
        d.GetDlgItemAs<plat::Button>(FirstPureVary)->Click();  // "&Temperature"
        d.OnOK();
    });
    Menu(MenuId::CalculateSaturationTables);
    plat::Dialog& range = IsoProperty2Window();
    ASSERT_TRUE(range.IsShownFlag());
    Type(1, 70);
    Type(2, 10);
    Type(3, 100);
    range.OnOK();
    ASSERT_EQ(TableSlotCount, 1);
    PropertyGrid* table = TableWindow(1);
    ASSERT_TRUE(table->IsVisible());
    EXPECT_EQ(table->Rows(), 5);  // 70, 80, 90 and 100 K
    for (int r = 1; r <= 4; ++r) {
        EXPECT_NEAR(Cell(1, r, 1), 60 + 10 * r, 1e-6) << r;
        EXPECT_GT(Cell(1, r, 2), 0) << r;  // the vapour pressure
    }
    EXPECT_TRUE(notices.empty()) << notices.front();
    EXPECT_NE(WindowList.at(0).caption.find("V/L sat. T=70.0 to 100.0 K"), std::string::npos)
        << WindowList.at(0).caption;

    // The natural gas along an isotherm in pressure.
    ASSERT_TRUE(ChooseNaturalGas());
    plat::Dialog::SetModalHook([this](plat::Dialog& d) {
        if (d.TemplateId() != IsoProperty1)
            return Other(d);
        d.GetDlgItemAs<plat::Button>(FirstConstant)->Click();  // "&Temperature" held
        d.GetDlgItemAs<plat::Button>(FirstVary + 1)->Click();  // "P&ressure" varied
        d.OnOK();
    });
    Menu(MenuId::CalculateIsopropertyTables);
    ASSERT_TRUE(range.IsShownFlag());
    Type(0, 300);
    Type(1, 1000);
    Type(2, 1000);
    Type(3, 5000);
    range.OnOK();
    ASSERT_EQ(TableSlotCount, 2);
    table = TableWindow(2);
    ASSERT_EQ(table->Rows(), 6);  // above the gas's cricondentherm: five points, no boundary
    for (int r = 1; r <= 5; ++r) {
        EXPECT_NEAR(Cell(2, r, 1), 300, 1e-6) << r;
        EXPECT_NEAR(Cell(2, r, 2), 1000.0 * r, 1e-3) << r;
        EXPECT_GT(Cell(2, r, 3), 0) << r;
    }
}

// The range dialog of a fresh table offers the current substance's ranges:
// water's, and after a change of fluid R134a's (with the preference to reset
// bounds off, as it starts).
TEST_F(StartupTableDialogs, AFreshRangeDialogOffersTheCurrentSubstancesRanges)
{
    Started();
    ASSERT_EQ(ResetBounds, 0);
    plat::Dialog& range = IsoProperty2Window();
    const struct {
        const char* file;
        double first, last;  // the triple point's and the critical temperature's (K) round values
    } fluids[] = {{"WATER.FLD", 274, 640}, {"R134A.FLD", 170, 370}, {"R1234ZEE.FLD", 169, 380}};
    for (const auto& f : fluids) {
        SCOPED_TRACE(f.file);
        ASSERT_TRUE(ChooseFluid(f.file));
        PureSaturationByTemperature();
        ASSERT_TRUE(range.IsShownFlag());
        auto box = [&](int k) { return Library::ParseNumber(plat::Utf16ToUtf8(range.GetDlgItem(FirstProperty + k)->GetText())); };
        EXPECT_NEAR(box(1), f.first, 1e-9);
        EXPECT_NEAR(box(2), 5, 1e-9);
        EXPECT_NEAR(box(3), f.last, 1e-9);
        range.OnCancel();
    }
    EXPECT_TRUE(notices.empty()) << notices.front();
}

// Every fluid of the catalogue, in every temperature unit: the default
// saturation range starts at or above the triple point and the equation's
// lowest temperature, and by pressure at or above the triple point's
// pressure, so that the first row of a table made as offered has a
// saturation state; the range still starts within one unit of it. It ends
// above its start at or below the critical point, in steps no wider than
// the range: helium's 2.2 K to 5.2 K gives -270 C to -268 C, not -270 C to
// -270 C.
TEST_F(StartupTableDialogs, EveryFluidsDefaultSaturationRangeSpansItsLiquidRangeFromItsTriplePoint)
{
    Started();
    ASSERT_GT(FluidCount, 100);
    int checked = 0;
    for (int k = 1; k <= FluidCount; ++k) {
        const std::string file = FluidFileName[static_cast<size_t>(k)];
        SCOPED_TRACE(file);
        ASSERT_TRUE(ChooseFluid(file));
        px_int icomp = 1;
        double wmm = 0, Ttp = 0, Tnbp = 0, Tc = 0, pc = 0, Dc = 0, Zc = 0, acf = 0, dip = 0, R = 0;
        PX_CALL(PxFluidInfo, &icomp, &wmm, &Ttp, &Tnbp, &Tc, &pc, &Dc, &Zc, &acf, &dip, &R);
        for (const char* unit : {"K", "C", "F", "R"}) {
            SCOPED_TRACE(unit);
            CurrentUnitNames[1] = unit;
            CurrentUnitNames[2] = "kPa";
            GeneralCode::ApplyUnits();
            GeneralCode::SetDefaultRanges(1);
            const double first = PureSatRanges[1][1][1];
            // (a start shown as the triple point is the triple point, as the table takes it)
            const double T = Generator::ToKelvin(first);
            const double lowest = std::max(Ttp, LimitTmin);
            EXPECT_GE(T, lowest * (1 - 1e-12)) << first;
            EXPECT_LT(T - lowest, 1 / UnitSet[kFactorT] + 1e-9) << first;
            // The first row's saturation state, as the table asks for it.
            double p = 0, Dl = 0, Dv = 0, Tk = T;
            std::array<double, MaxComponents> z = BulkComposition, x{}, y{};
            px_int kph = 1, ierr = 0;
            PxText herr(255);
            PX_CALL(PxSaturationT, &Tk, z.data(), &kph, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr.Buffer(),
                    herr.Length());
            EXPECT_LE(ierr, 0) << first << " " << herr.Text();
            // By pressure: at or above the pressure of the triple point.
            double Tt = Ttp, ptp = 0;
            z = BulkComposition;
            PX_CALL(PxSaturationT, &Tt, z.data(), &kph, &ptp, &Dl, &Dv, x.data(), y.data(), &ierr, herr.Buffer(),
                    herr.Length());
            if (ierr <= 0 && ptp > 0) {
                EXPECT_GE(PureSatRanges[1][2][1], ptp) << ptp;
            }
            // The end: above the start, not above the critical point (the
            // program's own, of the fluid's equation).
            const double last = PureSatRanges[1][1][3], step = PureSatRanges[1][1][2];
            EXPECT_GT(last, first);
            EXPECT_LE(Generator::ToKelvin(last), CritT * (1 + 1e-12)) << last;
            EXPECT_GT(step, 0);
            EXPECT_LE(step, last - first + 1e-9) << first << " to " << last;
            if (file == "HELIUM.FLD" && std::string(unit) == "C") {
                EXPECT_DOUBLE_EQ(first, -270);
                EXPECT_DOUBLE_EQ(last, -268);
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 4 * FluidCount);
    EXPECT_TRUE(notices.empty()) << notices.front();
}

// A range typed for nitrogen in kelvin (80 K to 110 K by 2 K) is offered for
// nitrogen again after a change to Celsius, in Celsius (-193.15 C to
// -163.15 C by 2), and in Fahrenheit, and in kelvin once more as typed.
TEST_F(StartupTableDialogs, ARangeTypedForAFluidIsOfferedForItInTheUnitsChosenSince)
{
    Started();
    ASSERT_EQ(ResetBounds, 0);
    plat::Dialog& range = IsoProperty2Window();
    auto shown = [&] {
        std::vector<double> values;
        for (int k = 1; k <= 3; ++k)
            values.push_back(Library::ParseNumber(plat::Utf16ToUtf8(range.GetDlgItem(FirstProperty + k)->GetText())));
        return values;
    };
    auto open = [&](const char* unit) {
        CurrentUnitNames[1] = unit;
        GeneralCode::ApplyUnits();
        PureSaturationByTemperature();
        ASSERT_TRUE(range.IsShownFlag());
    };
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    open("K");
    Type(1, 80);
    Type(2, 2);
    Type(3, 110);
    range.OnOK();
    ASSERT_EQ(TableSlotCount, 1);
    const struct {
        const char* unit;
        double first, step, last;
    } cases[] = {
        {"C", -193.15, 2, -163.15},
        {"F", -315.67, 3.6, -261.67},
        {"K", 80, 2, 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        open(c.unit);
        const std::vector<double> values = shown();
        EXPECT_NEAR(values[0], c.first, 1e-9);
        EXPECT_NEAR(values[1], c.step, 1e-9);
        EXPECT_NEAR(values[2], c.last, 1e-9);
        range.OnCancel();
    }
}

// A fluid's own triple point, typed in a unit whose conversion to kelvin
// lands a rounding error below it (0.01 C is 273.15999999999997 K), starts a
// saturation table and a state-point row: it is the triple point, not a
// temperature below it.
TEST_F(StartupTableDialogs, AFluidsOwnTriplePointIsAcceptedInEveryUnit)
{
    Started();
    ASSERT_TRUE(ChooseFluid("WATER.FLD"));
    double Ttp = 0;
    {
        px_int icomp = 1;
        double wmm = 0, Tnbp = 0, Tc = 0, pc = 0, Dc = 0, Zc = 0, acf = 0, dip = 0, R = 0;
        PX_CALL(PxFluidInfo, &icomp, &wmm, &Ttp, &Tnbp, &Tc, &pc, &Dc, &Zc, &acf, &dip, &R);
    }
    ASSERT_DOUBLE_EQ(Ttp, 273.16);
    // The library's own saturation at the triple point (kPa).
    double ptp = 0;
    {
        double T = Ttp, Dl = 0, Dv = 0;
        std::array<double, MaxComponents> z{}, x{}, y{};
        z[0] = 1;
        px_int phase = 1, ierr = 0;
        PxText herr(255);
        PX_CALL(PxSaturationT, &T, z.data(), &phase, &ptp, &Dl, &Dv, x.data(), y.data(), &ierr, herr.Buffer(),
                herr.Length());
        ASSERT_EQ(ierr, 0) << herr.Text();
    }
    const struct {
        const char* unit;
        double triple, step;
    } cases[] = {{"C", 0.01, 10}, {"F", 32.018, 18}};
    int tables = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        CurrentUnitNames[1] = c.unit;
        GeneralCode::ApplyUnits();
        plat::Dialog& range = PureSaturationByTemperature();
        ASSERT_TRUE(range.IsShownFlag());
        Type(1, c.triple);
        Type(2, c.step);
        Type(3, c.triple + 2 * c.step);
        range.OnOK();
        ASSERT_EQ(TableSlotCount, ++tables);
        PropertyGrid* table = TableWindow(tables);
        ASSERT_EQ(table->Rows(), 4);
        EXPECT_EQ(table->grid2.Text(1, 0), "");
        EXPECT_NEAR(Cell(tables, 1, 1), c.triple, 1e-9);
        EXPECT_NEAR(Cell(tables, 1, 2), ptp, 1e-4 * ptp);
        EXPECT_TRUE(notices.empty()) << notices.front();
        notices.clear();
    }
    // A state-point row of the saturated liquid there, typed in Celsius.
    CurrentUnitNames[1] = "C";
    GeneralCode::ApplyUnits();
    ASSERT_LT((0.01 + UnitSet[kOffsetT]) / UnitSet[kFactorT], Ttp);  // the conversion's rounding
    PropertySelected.fill(0);
    for (int16_t k : {TemperatureCode, PressureCode})
        PropertySelected[static_cast<size_t>(k)] = 1;
    PhaseColumns = 0;
    Menu(MenuId::Calculate1pStatePoints);
    ASSERT_EQ(TableSlotCount, ++tables);
    PropertyGrid* points = TableWindow(tables);
    points->grid.SetFocusCell(1, 1);
    plat::TypeText(&points->grid, u"0");
    plat::TypeText(&points->textEdt, u".01L");
    plat::SendKey(&points->textEdt, plat::Key::Return);
    plat::Application::ProcessPending();
    EXPECT_EQ(points->grid2.Text(1, 0), "");
    EXPECT_NEAR(Cell(tables, 1, 2), ptp, 1e-4 * ptp);
    EXPECT_TRUE(notices.empty()) << notices.front();
}

// The range dialog offers the current substance's ranges in the current
// units at each opening, for every box the user did not type: after a table
// of water made with what was offered, R32 gets its own ranges; after a table
// of hydrogen in kelvin and a switch to Celsius, hydrogen's ranges in
// Celsius; with two digits shown, what the boxes showed rounded is still
// what was offered. A value the user typed stays, the others of its range
// follow the substance.
TEST_F(StartupTableDialogs, EntriesTheUserDidNotTypeFollowTheSubstanceAndTheUnits)
{
    Started();
    ASSERT_EQ(ResetBounds, 0);
    plat::Dialog& range = IsoProperty2Window();
    auto boxes = [&] {
        std::vector<std::string> shown;
        for (int k = 1; k <= 3; ++k)
            shown.push_back(plat::Utf16ToUtf8(range.GetDlgItem(FirstProperty + k)->GetText()));
        return shown;
    };
    auto open = [&] {
        PureSaturationByTemperature();
        ASSERT_TRUE(range.IsShownFlag());
    };
    const struct {
        const char *first, *second;  // fluid files
        const char *unit, *secondUnit;
        int16_t digits;  // of the numbers shown
    } cases[] = {{"WATER.FLD", "R32.FLD", "C", "C", 5},
                 {"HYDROGEN.FLD", "HYDROGEN.FLD", "K", "C", 5},
                 {"R32.FLD", "WATER.FLD", "K", "K", 2}};
    int tables = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        DefaultDigits = c.digits;
        CurrentUnitNames[1] = c.unit;
        GeneralCode::ApplyUnits();
        ASSERT_TRUE(ChooseFluid(c.first));
        open();
        EXPECT_EQ(boxes(), FreshSaturationRange());
        range.OnOK();  // a table made with what was offered
        ASSERT_EQ(TableSlotCount, ++tables);
        ASSERT_TRUE(ChooseFluid(c.second));
        CurrentUnitNames[1] = c.secondUnit;
        GeneralCode::ApplyUnits();
        open();
        EXPECT_EQ(boxes(), FreshSaturationRange());
        range.OnCancel();
    }
    DefaultDigits = 5;
    // The first temperature the user typed for water stays with R32; the
    // increment and the final temperature offered with it follow R32.
    CurrentUnitNames[1] = "C";
    GeneralCode::ApplyUnits();
    ASSERT_TRUE(ChooseFluid("WATER.FLD"));
    open();
    Type(1, 0.01);
    range.OnOK();
    ASSERT_EQ(TableSlotCount, ++tables);
    ASSERT_TRUE(ChooseFluid("R32.FLD"));
    open();
    const std::vector<std::string> shown = boxes(), offered = FreshSaturationRange();
    EXPECT_DOUBLE_EQ(Library::ParseNumber(shown[0]), 0.01);
    EXPECT_EQ(shown[1], offered[1]);
    EXPECT_EQ(shown[2], offered[2]);
    EXPECT_NE(shown[2], "370.0");
    range.OnCancel();
}

// A range typed for water (0.01 to 100 C) is offered for R134a, inside
// whose range it lies; for helium, whose critical point lies far below it,
// helium's own range, which makes a table without an error; and for water
// again the range typed for it.
TEST_F(StartupTableDialogs, ARangeTypedForOneFluidIsOfferedAgainForItAndElsewhereOnlyWhereItFits)
{
    Started();
    ASSERT_EQ(ResetBounds, 0);
    CurrentUnitNames[1] = "C";
    GeneralCode::ApplyUnits();
    plat::Dialog& range = IsoProperty2Window();
    auto shown = [&] {
        std::vector<double> values;
        for (int k = 1; k <= 3; ++k)
            values.push_back(Library::ParseNumber(plat::Utf16ToUtf8(range.GetDlgItem(FirstProperty + k)->GetText())));
        return values;
    };
    // The range a dialog that never saw another substance offers.
    auto own = [] {
        std::vector<double> offered;
        for (const std::string& text : FreshSaturationRange())
            offered.push_back(Library::ParseNumber(text));
        return offered;
    };
    auto open = [&] {
        PureSaturationByTemperature();
        ASSERT_TRUE(range.IsShownFlag());
    };
    ASSERT_TRUE(ChooseFluid("WATER.FLD"));
    open();
    Type(1, 0.01);
    Type(3, 100);
    range.OnOK();
    ASSERT_EQ(TableSlotCount, 1);

    ASSERT_TRUE(ChooseFluid("R134A.FLD"));
    open();
    std::vector<double> r134a = shown();
    EXPECT_DOUBLE_EQ(r134a[0], 0.01);
    EXPECT_DOUBLE_EQ(r134a[2], 100);
    range.OnCancel();

    ASSERT_TRUE(ChooseFluid("HELIUM.FLD"));
    open();
    const std::vector<double> helium = shown();
    EXPECT_EQ(helium, own());
    EXPECT_LT(helium[2], -260);
    notices.clear();
    range.OnOK();
    ASSERT_EQ(TableSlotCount, 2);
    EXPECT_TRUE(notices.empty()) << notices[0];
    EXPECT_GE(TableWindow(2)->Rows(), 2);

    ASSERT_TRUE(ChooseFluid("WATER.FLD"));
    open();
    const std::vector<double> water = shown();
    EXPECT_DOUBLE_EQ(water[0], 0.01);
    EXPECT_DOUBLE_EQ(water[2], 100);
    range.OnCancel();

    // Helium's range was made as offered: helium keeps being offered its own.
    ASSERT_TRUE(ChooseFluid("HELIUM.FLD"));
    open();
    EXPECT_EQ(shown(), own());
    range.OnCancel();
}

// An increment of 0, and one that leads away from the final value, are
// refused naming the box; the dialog stays open and nothing is calculated.
TEST_F(StartupTableDialogs, AnIncrementOfZeroOrOfTheWrongSignIsRefused)
{
    Started();
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    std::vector<std::string> said;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& box) {
        said.push_back(plat::Utf16ToUtf8(box.text));
        return plat::MsgAnswer::Ok;
    });
    plat::Dialog& range = IsoProperty2Window();
    const std::string zero = "The value in the Increment box cannot be 0.";
    const std::string awayT = "The value in the Increment box must step from the Initial Temperature towards the "
                              "Final Temperature.";
    const std::string awayP = "The value in the Increment box must step from the Initial Pressure towards the "
                              "Final Pressure.";
    const struct {
        bool iso;  // an isotherm in pressure, else a saturation table in temperature
        double first, step, last;
        const std::string* refusal;  // nullptr: accepted
    } cases[] = {
        {false, 70, 0, 100, &zero},   {false, 70, -10, 100, &awayT}, {false, 100, 10, 70, &awayT},
        {true, 100, 0, 1000, &zero},  {true, 1000, 100, 100, &awayP}, {false, 100, -10, 70, nullptr},
        {true, 100, 300, 1000, nullptr},
    };
    int tables = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.step) + " " + std::to_string(c.last));
        said.clear();
        if (c.iso) {
            IsoConstant = 1;
            IsoVary = 2;
            plat::Dialog::SetModalHook([this](plat::Dialog& d) {
                if (d.TemplateId() != IsoProperty1)
                    return Other(d);
                d.OnOK();
            });
            Menu(MenuId::CalculateIsopropertyTables);
            Type(0, 300);
        } else {
            PureSaturationByTemperature();
        }
        ASSERT_TRUE(range.IsShownFlag());
        Type(1, c.first);
        Type(2, c.step);
        Type(3, c.last);
        range.OnOK();
        if (c.refusal) {
            EXPECT_EQ(said, std::vector<std::string>{*c.refusal});
            EXPECT_TRUE(range.IsShownFlag());
            EXPECT_EQ(TableSlotCount, tables);
            range.OnCancel();
        } else {
            EXPECT_TRUE(said.empty()) << said.front();
            EXPECT_EQ(TableSlotCount, ++tables);
        }
    }
    EXPECT_TRUE(notices.empty()) << notices.front();
}

// Bubble points of the natural gas by pressure, 6 and 7 MPa: the first lies
// below the critical pressure and is calculated; the second lies above the
// mixture's cricondenbar and says so, naming it, instead of reporting a
// calculation that did not converge.
TEST_F(StartupTableDialogs, ASaturationPointAboveTheCricondenbarSaysSo)
{
    Started();
    ASSERT_TRUE(ChooseNaturalGas());
    plat::Dialog& range = SameCompositionByPressure();
    ASSERT_TRUE(range.IsShownFlag());
    Type(1, 6000);
    Type(2, 1000);
    Type(3, 7000);
    range.OnOK();
    ASSERT_FALSE(notices.empty());
    const std::string& note = notices.front();
    const std::string lead = "The pressure ";
    ASSERT_EQ(note.rfind(lead, 0), 0u) << note;
    EXPECT_NE(note.find("is above the cricondenbar of this mixture ("), std::string::npos) << note;
    EXPECT_EQ(note.find("converge"), std::string::npos) << note;
    // The pressure named first is the table's last, the cricondenbar (kPa)
    // lies between the critical pressure and it.
    auto number = [&](size_t from) { return Library::ParseNumber(note.substr(from, note.find(' ', from) - from)); };
    const double failed = number(lead.size());
    const double top = number(note.find('(') + 1);
    EXPECT_GT(top, CritP);
    EXPECT_LT(top, failed);
    EXPECT_EQ(failed, 7000);
    // The bubble point at 6 MPa is the table's one row.
    ASSERT_EQ(TableSlotCount, 1);
    const PropertyGrid* table = TableWindow(1);
    ASSERT_EQ(table->Rows(), 2);
    int pressure = 0;
    for (int c = 1; c < table->Cols() && pressure == 0; ++c)
        if (table->Text(0, c).find("Pressure") != std::string::npos)
            pressure = c;
    ASSERT_GT(pressure, 0);
    EXPECT_NEAR(Cell(1, 1, pressure), 6000, 1e-6);
}

// A natural gas (Amarillo) by pressure, same composition, 5 to 7 MPa: up to
// its critical pressure (6.03 MPa) each row has its bubble and its dew point;
// at 6.5 MPa, between that and the cricondenbar (6.74 MPa), no bubble point
// exists but two dew points do, on either side of the cricondenbar: a row for
// each, the vapour side the dew point (the vapour at 6.5 MPa, in equilibrium
// with its incipient liquid), the liquid side empty, and the row's message
// saying so; 7 MPa, above the cricondenbar, is refused.
TEST_F(StartupTableDialogs, ANaturalGasByPressureShowsItsDewPointsWhereItHasNoBubblePoint)
{
    Started();
    CurrentUnitNames[1] = "C";
    CurrentUnitNames[2] = "MPa";
    GeneralCode::ApplyUnits();
    std::vector<std::string> files;
    std::vector<double> fractions;
    ASSERT_TRUE(startup_fixture::ReadMixtureFile(std::string(PROGRAM_DIR) + "/Mixtures/Amarillo.mix", files, fractions));
    ASSERT_EQ(files.size(), 10u);
    ChooseMixture(files, fractions);
    ASSERT_EQ(ComponentCount, 10);
    std::vector<std::string> boxes;
    plat::SetMessageBoxHook([&boxes](const plat::MessageBoxRequest& box) {
        boxes.push_back(plat::Utf16ToUtf8(box.text));
        return box.buttons == plat::MsgButtons::YesNo ? plat::MsgAnswer::Yes : plat::MsgAnswer::Ok;
    });
    plat::Dialog& range = SameCompositionByPressure();
    ASSERT_TRUE(range.IsShownFlag());
    Type(1, 5);
    Type(2, 0.5);
    Type(3, 7);
    range.OnOK();
    ASSERT_EQ(TableSlotCount, 1);
    const PropertyGrid* table = TableWindow(1);
    // the columns: liquid then vapour temperature, pressure, density
    std::vector<int> temperature, pressure, density;
    for (int c = 1; c < table->Cols(); ++c) {
        const std::string h = table->Text(0, c);
        if (h.find("Temperature") != std::string::npos)
            temperature.push_back(c);
        else if (h.find("Pressure") != std::string::npos)
            pressure.push_back(c);
        else if (h.find("Density") != std::string::npos)
            density.push_back(c);
    }
    ASSERT_EQ(temperature.size(), 2u);
    ASSERT_EQ(pressure.size(), 2u);
    ASSERT_EQ(density.size(), 2u);
    // 5, 5.5, 6 MPa with both points, 6.5 MPa twice, nothing at 7 MPa
    ASSERT_EQ(table->Rows(), 6);
    const double shown[] = {5, 5.5, 6, 6.5, 6.5};
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(Cell(1, r, pressure[1]), shown[r - 1], 1e-9);
        if (r <= 3) {
            EXPECT_NEAR(Cell(1, r, pressure[0]), shown[r - 1], 1e-9);
            EXPECT_LT(Cell(1, r, temperature[0]), Cell(1, r, temperature[1]));  // bubble below dew
            EXPECT_EQ(table->grid2.Text(r, 0), "");
            continue;
        }
        for (int c : {temperature[0], pressure[0], density[0]})
            EXPECT_EQ(table->Text(r, c), "") << c;
        const std::string message = table->grid2.Text(r, 0);
        EXPECT_EQ(message.rfind("No bubble point exists at 6.5 MPa: the pressure lies above the critical pressure of "
                                "this mixture (6.03",
                                0),
                  0u)
            << message;
        // the dew point: the vapour at 6.5 MPa in equilibrium with its incipient liquid
        const double T = Cell(1, r, temperature[1]) + 273.15, Dv = Cell(1, r, density[1]) / UnitSet[kFactorD];
        std::array<double, MaxComponents> z = BulkComposition;
        double Tk = T, D = Dv, p = 0;
        PX_CALL(PxPressure, &Tk, &D, z.data(), &p);
        EXPECT_NEAR(p, 6500, 2);  // to the density's five digits
    }
    const double upper = Cell(1, 4, temperature[1]), lower = Cell(1, 5, temperature[1]);
    EXPECT_NEAR(upper, -44.15, 0.01);
    EXPECT_NEAR(lower, -61.4, 0.05);
    // each is the envelope's dew point at its own vapour density: the
    // library's saturation by density gives 6.5 MPa there
    for (int r : {4, 5}) {
        std::array<double, MaxComponents> z = BulkComposition, x{}, y{};
        double D = Cell(1, r, density[1]) / UnitSet[kFactorD], T = 0, p = 0, Dl = 0, Dv = 0;
        px_int kph = 2, kr = 0, ierr = 0;
        PxText herr(255);
        PX_CALL(PxSaturationD, &D, z.data(), &kph, &kr, &T, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr.Buffer(),
                herr.Length());
        ASSERT_EQ(ierr, 0) << herr.Text();
        EXPECT_EQ(kr, 2);
        EXPECT_NEAR(T - 273.15, Cell(1, r, temperature[1]), 0.05) << r;
        EXPECT_NEAR(p, 6500, 2) << r;
    }
    // 7 MPa above the cricondenbar; the rows in italics
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("above the cricondenbar"), std::string::npos) << notices[0];
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("italics"), std::string::npos) << boxes[0];
}

TEST_F(StartupTableDialogs, CancelDuringALongIsothermKeepsTheRowsFinished)
{
    Started();
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    plat::Dialog::SetModalHook([this](plat::Dialog& d) {
        if (d.TemplateId() != IsoProperty1)
            return Other(d);
        d.OnOK();
    });
    IsoConstant = 1;
    IsoVary = 2;
    Menu(MenuId::CalculateIsopropertyTables);
    plat::Dialog& range = IsoProperty2Window();
    ASSERT_TRUE(range.IsShownFlag());
    Type(0, 300);
    Type(1, 1);
    Type(2, 1);
    Type(3, 1000000);
    // The user presses Cancel in the progress window once rows are being made.
    std::atomic<bool> pressed{false};
    std::thread user([&] {
        while (!CalcRun::Active())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        while (ProgressCount.load() < 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        plat::CallOnUiThread([&] {
            if (plat::Window* progress = ProgressWindow(); progress && progress->IsVisible()) {
                progress->GetDlgItemAs<plat::Button>(2)->Click();
                pressed = true;
            }
        });
    });
    range.OnOK();
    user.join();
    ASSERT_TRUE(pressed);
    ASSERT_EQ(TableSlotCount, 1);
    const int rows = TableWindow(1)->Rows() - 1;
    EXPECT_GE(rows, 50);
    EXPECT_LT(rows, 1000000);
    // The rows kept are whole and in order: 1, 2, 3 ... kPa.
    for (int r = 1; r <= rows; r += std::max(1, rows / 20)) {
        EXPECT_NEAR(Cell(1, r, 2), r, 1e-6) << r;
        EXPECT_GT(Cell(1, r, 3), 0) << r;
    }
}

// A bubble-point table of the natural gas whose composition moves from the
// gas to pure methane, its end compositions typed into the composition dialog.
TEST_F(StartupTableDialogs, AVaryingCompositionTableTakesItsEndsFromTheCompositionDialog)
{
    Started();
    ASSERT_TRUE(ChooseNaturalGas());
    const auto gas = BulkComposition;
    plat::Dialog::SetModalHook([this](plat::Dialog& d) {
        if (d.TemplateId() != CompositionIds::Window)
            return BubblePointsOverComposition(d);
        const char16_t* initial[] = {u"0.85", u"0.07", u"0.03", u"0.03", u"0.02"};
        for (int k = 1; k <= 5; ++k) {
            d.GetDlgItem(CompositionIds::FirstBox + k)->SetText(initial[k - 1]);
            d.GetDlgItem(CompositionIds::FirstBox + 5 + k)->SetText(k == 1 ? u"1" : u"0");
        }
        d.GetDlgItem(CompositionIds::InputBox)->SetText(u"150");
        d.GetDlgItem(CompositionIds::PointsBox)->SetText(u"3");
        d.OnOK();
    });
    Menu(MenuId::CalculateSaturationTables);
    EXPECT_FALSE(IsoProperty2Window().IsShownFlag());
    ASSERT_EQ(TableSlotCount, 1);
    EXPECT_EQ(TableWindow(1)->Rows(), 4);
    EXPECT_DOUBLE_EQ(InitialComposition[0], 0.85);
    EXPECT_DOUBLE_EQ(FinalComposition[0], 1);
    EXPECT_EQ(MixSatRanges[2][5][0], 150);
    EXPECT_EQ(BulkComposition, gas);  // the mixture as it was
    // The bubble pressure moves from the gas's (its nitrogen makes it higher) to methane's
    // vapour pressure at 150 K, about 1040 kPa.
    EXPECT_GT(Cell(1, 1, 2), Cell(1, 2, 2));
    EXPECT_GT(Cell(1, 2, 2), Cell(1, 3, 2));
    EXPECT_NEAR(Cell(1, 3, 2), 1040, 15);
    EXPECT_NE(WindowList.at(0).caption.find("Bubble Point. T=150.0 K: vary composition"), std::string::npos)
        << WindowList.at(0).caption;
}

// The fixed temperature and the number of points of a varying-composition
// table are read as whole numbers: a text that only begins like one ("0abc",
// ".5x") is refused as any other that is no number, the dialog stays and no
// table is made (such a text once gave a table at 0 K).
TEST_F(StartupTableDialogs, AVaryingCompositionTableRefusesAFixedValueThatIsNoNumber)
{
    Started();
    ASSERT_TRUE(ChooseNaturalGas());
    std::vector<std::string> said;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& box) {
        said.push_back(plat::Utf16ToUtf8(box.text));
        return plat::MsgAnswer::Ok;
    });
    const double fixedBefore = MixSatRanges[2][5][0];
    const struct {
        const char16_t *fixed, *points;
    } cases[] = {{u"0abc", u"3"}, {u".5x", u"3"}, {u"150", u"3x"}, {u"x9", u"3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(plat::Utf16ToUtf8(c.fixed) + " " + plat::Utf16ToUtf8(c.points));
        said.clear();
        bool stayed = false;
        const int16_t tables = TableSlotCount;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            if (d.TemplateId() != CompositionIds::Window)
                return BubblePointsOverComposition(d);
            for (int k = 1; k <= 5; ++k) {
                d.GetDlgItem(CompositionIds::FirstBox + k)->SetText(k == 1 ? u"0.9" : u"0.025");
                d.GetDlgItem(CompositionIds::FirstBox + 5 + k)->SetText(k == 1 ? u"1" : u"0");
            }
            d.GetDlgItem(CompositionIds::InputBox)->SetText(c.fixed);
            d.GetDlgItem(CompositionIds::PointsBox)->SetText(c.points);
            d.OnOK();
            stayed = d.Result() == 0;
            d.OnCancel();
        });
        Menu(MenuId::CalculateSaturationTables);
        EXPECT_EQ(said, std::vector<std::string>{"The fixed temperature or pressure and the number of points (at "
                                                 "least 1) must be numbers"});
        EXPECT_TRUE(stayed);
        EXPECT_EQ(TableSlotCount, tables);
        EXPECT_EQ(MixSatRanges[2][5][0], fixedBefore);
    }
    EXPECT_TRUE(notices.empty()) << notices.front();
}

// A pressure range typed for a natural gas (0.5 to 12 MPa, most of it above
// the gas's cricondenbar) is not offered for a refrigerant blend, whose
// two-phase region ends at some 4.9 MPa: the dialog offers the blend's own
// range, 0.1 to 5 MPa (it once offered the typed one, the equation's limit being 60 MPa,
// and the table had a refusal for every row above). A range typed that fits
// the blend (0.5 to 3 MPa) is offered for it.
TEST_F(StartupTableDialogs, APressureRangeTypedForANaturalGasIsOfferedOnlyWhereItFitsTheMixture)
{
    Started();
    auto shown = [] {
        std::vector<double> values;
        for (int k = 1; k <= 3; ++k)
            values.push_back(Library::ParseNumber(
                plat::Utf16ToUtf8(IsoProperty2Window().GetDlgItem(FirstProperty + k)->GetText())));
        return values;
    };
    auto chooseR410A = [] { ChooseMixture({"R32.FLD", "R125.FLD"}, {0.697614, 0.302386}); };
    for (const double last : {12000.0, 3000.0}) {
        SCOPED_TRACE(last);
        ASSERT_TRUE(ChooseNaturalGas());
        plat::Dialog& range = SameCompositionByPressure();
        ASSERT_TRUE(range.IsShownFlag());
        Type(1, 500);
        Type(2, 500);
        Type(3, last);
        range.OnOK();  // the gas's table
        chooseR410A();
        ASSERT_EQ(ComponentCount, 2);
        SameCompositionByPressure();
        ASSERT_TRUE(range.IsShownFlag());
        const std::vector<double> offered = shown();
        range.OnCancel();
        if (last > 5000) {
            // (its own defaults: 100 to 5000 kPa)
            EXPECT_NE(offered[2], last);
            EXPECT_LE(offered[2], 5000) << offered[0] << " to " << offered[2];
        } else {
            EXPECT_EQ(offered, (std::vector<double>{500, 500, 3000}));
        }
    }
}

} // namespace startup_table_dialogs_test

namespace startup_table_dialogs_test {

// A saturation table whose rows lie beyond a bound of the saturation line
// tells that bound once, naming it, and leaves those rows out; a table of
// which no row could be calculated says that no table has been generated.
// Next to a mixture's critical point the refusal does not say that the rows
// beyond are left out: dew points follow there.
TEST_F(StartupTableDialogs, RowsBeyondABoundOfTheSaturationLineAreToldOnceAndNoRowAtAllIsSaid)
{
    Started();
    std::vector<std::string> boxes;
    plat::SetMessageBoxHook([&boxes](const plat::MessageBoxRequest& box) {
        if (box.buttons == plat::MsgButtons::YesNo)
            return plat::MsgAnswer::Yes;
        boxes.push_back(plat::Utf16ToUtf8(box.text));
        return plat::MsgAnswer::Ok;
    });
    const std::string leftOut = " The rows beyond it are left out of the table.";
    const std::string noTable = "All calculations were either out of range or failed to converge.  No table has been generated.";
    const struct {
        const char* substance;  // a fluid file, or a mixture file of the data folder
        double first, step, last;
        std::vector<std::string> told;  // the refusals shown, in order (a prefix of each)
        int rows;                       // of the new table; 0: none made, and the box says so
        double lastRow;                 // the last row's temperature or pressure
    } cases[] = {
        {"NITROGEN.FLD", 200, 10, 300, {"Temperature is above the critical temperature (126.19 K)." + leftOut}, 0, 0},
        {"NONANE.FLD", 100, 5, 250, {"Temperature is below the triple point temperature (219.7 K)." + leftOut}, 7, 250},
        {"GulfCoast.mix", 1000, 500, 7000,
         {"No bubble point was found at this pressure: it lies next to the critical point of this mixture (200.31 K, "
          "5503.9 kPa), where its saturation line was not found.",
          "The pressure 7000.0 kPa is above the cricondenbar of this mixture (6724.3 kPa): the mixture has no saturation "
          "point at this pressure." + leftOut},
         13, 6500},
        {"R401B.mix", 4600, 100, 4800,
         {"No bubble point was found at this pressure: it lies next to the critical point of this mixture (379.69 K, "
          "4737.5 kPa), where its saturation line was not found.",
          "The pressure 4800.0 kPa is above the cricondenbar of this mixture (4737.5 kPa): the mixture has no saturation "
          "point at this pressure." + leftOut},
         0, 0},
    };
    plat::Dialog& range = IsoProperty2Window();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.substance);
        const std::string file = c.substance;
        const bool mixture = file.find(".mix") != std::string::npos;
        if (mixture) {
            std::vector<std::string> files;
            std::vector<double> fractions;
            ASSERT_TRUE(startup_fixture::ReadMixtureFile(std::string(PROGRAM_DIR) + "/Mixtures/" + file, files, fractions));
            ChooseMixture(files, fractions);
            SameCompositionByPressure();
        } else {
            ASSERT_TRUE(ChooseFluid(file));
            PureSaturationByTemperature();
        }
        ASSERT_TRUE(range.IsShownFlag());
        notices.clear();
        boxes.clear();
        const int tablesBefore = TableSlotCount;
        Type(1, c.first);
        Type(2, c.step);
        Type(3, c.last);
        range.OnOK();
        std::vector<std::string> told;
        for (const std::string& n : notices)
            if (n.find("GERG") == std::string::npos)  // the natural gas's notice of its model
                told.push_back(n.substr(0, n.find("\n\n")));
        ASSERT_EQ(told.size(), c.told.size()) << (told.empty() ? "" : told.back());
        for (size_t k = 0; k < told.size(); ++k) {
            EXPECT_EQ(told[k].rfind(c.told[k], 0), 0u) << told[k];
            // only where the rows beyond are all left out does it say so
            EXPECT_EQ(told[k].find(leftOut) != std::string::npos, c.told[k].find(leftOut) != std::string::npos)
                << told[k];
        }
        if (c.rows == 0) {
            EXPECT_EQ(TableSlotCount, tablesBefore);
            EXPECT_EQ(boxes, std::vector<std::string>{noTable});
            continue;
        }
        ASSERT_EQ(TableSlotCount, tablesBefore + 1);
        const PropertyGrid* table = TableWindow(TableSlotCount);
        ASSERT_EQ(table->Rows(), c.rows + 1);
        const int column = mixture ? 4 : 1;  // the vapour's pressure, the temperature
        EXPECT_NEAR(Cell(TableSlotCount, c.rows, column), c.lastRow, 1e-6) << table->Text(0, column);
        EXPECT_TRUE(std::none_of(boxes.begin(), boxes.end(), [&](const std::string& b) { return b == noTable; }));
    }
}

// The sublimation line is offered over its own range, where the library
// gives it and the vapour's properties (carbon dioxide from 175 K to its
// triple point at 216.59 K, water up to its own): a table made as offered,
// by temperature or by pressure, has a row for every value and no box.
TEST_F(StartupTableDialogs, TheSublimationLineIsOfferedOverItsOwnRange)
{
    Started();
    plat::Dialog& range = IsoProperty2Window();
    const struct {
        const char* file;
        double Ttp;
    } fluids[] = {{"CO2.FLD", 216.592}, {"WATER.FLD", 273.16}};
    for (const auto& f : fluids)
        for (int16_t vary : {1, 2}) {
            SCOPED_TRACE(std::string(f.file) + (vary == 1 ? " by temperature" : " by pressure"));
            ASSERT_TRUE(ChooseFluid(f.file));
            PureSatType = 3;
            PureSatVary = vary;
            SaturationTable(SatPureTable, {FirstPureType + 2, FirstPureVary + vary - 1});
            ASSERT_TRUE(range.IsShownFlag());
            auto box = [&](int k) {
                return Library::ParseNumber(plat::Utf16ToUtf8(range.GetDlgItem(FirstProperty + k)->GetText()));
            };
            const double first = box(1), step = box(2), last = box(3);
            ASSERT_GT(step, 0);
            ASSERT_GT(last, first);
            if (vary == 1) {
                EXPECT_LE(last, f.Ttp);
                EXPECT_GE(first, 0.8 * LimitTmin - 1e-9);
            }
            notices.clear();
            const int tablesBefore = TableSlotCount;
            range.OnOK();
            EXPECT_TRUE(notices.empty()) << notices.front();
            ASSERT_EQ(TableSlotCount, tablesBefore + 1);
            EXPECT_EQ(TableWindow(TableSlotCount)->Rows(),
                      static_cast<int>(std::floor((last - first) / step + 1e-6)) + 2);
        }
}

} // namespace startup_table_dialogs_test
