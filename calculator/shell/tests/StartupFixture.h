#pragma once
// The running program with the real fluid library: message boxes answered
// OK, modal dialogs cancelled, and the user's fluid chosen by file name.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>
#include <string>

#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/Banner.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/RangeDefaults.h"
#include "calculator/shell/State.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/TableModel.h"
#include "calculator/testing/PeriodNumbers.h"
#include "platform/app/Application.h"
#include "platform/os/Text.h"
#include "platform/window/Frame.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"

namespace startup_fixture {

using namespace praxol;

// The next isoproperty table: the isotherm at T, pressures from first by
// step to last (in the units of the moment).
inline void IsothermInPressure(double T, double first, double step, double last)
{
    IsoConstant = 1;
    IsoVary = 2;
    double* iso = IsoRanges[1][2];
    iso[TableRanges::Constant] = T;
    iso[TableRanges::First] = first;
    iso[TableRanges::Step] = step;
    iso[TableRanges::Last] = last;
}

// A mixture file as the data folder ships it (name, name, constants, count,
// fluid files, mole fractions): its files and fractions.
inline bool ReadMixtureFile(const std::string& path, std::vector<std::string>& files, std::vector<double>& fractions)
{
    std::ifstream in(path);
    std::string line;
    for (int k = 0; k < 3; ++k)
        std::getline(in, line);
    int count = 0;
    in >> count;
    if (!in || count < 1 || count > MaxComponents)
        return false;
    files.resize(static_cast<size_t>(count));
    fractions.resize(static_cast<size_t>(count));
    for (auto& f : files)
        in >> f;
    for (auto& x : fractions)
        in >> x;
    return static_cast<bool>(in);
}

struct StartupTables : ::testing::Test {
    praxol::testing::PeriodNumbers period;  // the tests type "0.5"
    CalculatorApp app;
    std::filesystem::path cwd = std::filesystem::current_path();
    void SetUp() override
    {
        app.SetStartFolder(PROGRAM_DIR);
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Ok; });
        plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnCancel(); });
    }
    void TearDown() override
    {
        plat::SetMessageBoxHook(nullptr);
        plat::Dialog::SetModalHook(nullptr);
        std::filesystem::current_path(cwd);
        ResetState();
    }
    // The program started on the real fluid library, its About box hidden,
    // temperatures in K and pressures in the unit given.
    bool StartedInKelvinAnd(const std::string& pressureUnit)
    {
        if (!app.Start())
            return false;
        FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
        if (AboutWindow* banner = TheBanner())
            banner->Hide();
        CurrentUnitNames[1] = "K";
        CurrentUnitNames[2] = pressureUnit;
        GeneralCode::ApplyUnits();
        return true;
    }
    // The user's fluid, set up in the real library.
    static bool ChooseFluid(const std::string& file)
    {
        for (int k = 1; k <= FluidCount; ++k)
            if (plat::EqualsNoCase(FluidFileName[static_cast<size_t>(k)], file)) {
                ComponentCount = 1;
                ComponentFluid[1] = static_cast<int16_t>(k);
                BulkComposition = {};
                BulkComposition[0] = 1;
                PropertyCode::PrepareSubstance();
                GeneralCode::UpdateMainCaption();
                return ComponentCount == 1;
            }
        return false;
    }
    // Row i of the next new table: the pure fluid's saturation at T by the
    // library (on the calculation thread), temperature, pressure and the two
    // phases' densities in the current units.
    // A new table of state points from the Calculate menu, of the
    // properties given in bulk columns only: the window in front.
    PropertyGrid* StatePointTable(std::initializer_list<int16_t> codes)
    {
        PropertySelected.fill(0);
        for (int16_t c : codes)
            PropertySelected[static_cast<size_t>(c)] = 1;
        PhaseColumns = 0;
        app.Frame()->OnCommand(MenuId::Calculate1pStatePoints, 0, nullptr);
        plat::Application::ProcessPending();
        return dynamic_cast<PropertyGrid*>(app.Frame()->ActiveChild());
    }
    static void SaturationRow(int i, double T)
    {
        double p = 0, Dl = 0, Dv = 0;
        std::array<double, MaxComponents> z{}, x{}, y{};
        z[0] = 1;
        px_int phase = 1, ierr = 0;
        PxText herr(255);
        PX_CALL(PxSaturationT, &T, z.data(), &phase, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr.Buffer(),
                herr.Length());
        EnsureRowBuffer(i);
        for (int ph : {1, 2}) {
            RowValues.At(i, ph, TemperatureCode) = T * UnitSet[kFactorT] - UnitSet[kOffsetT];
            RowValues.At(i, ph, PressureCode) = p * UnitSet[kFactorP] - UnitSet[kOffsetP];
        }
        RowValues.At(i, 1, DensityCode) = Dl * UnitSet[kFactorD];
        RowValues.At(i, 2, DensityCode) = Dv * UnitSet[kFactorD];
    }

    // A fixed table of nitrogen's saturation states from 70 K to 125 K by the
    // real library: temperature, pressure, liquid and vapour density.
    void NitrogenSaturationTable(const std::string& title)
    {
        FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
        ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
        PropertySelected.fill(0);
        for (int16_t c : {TemperatureCode, PressureCode, DensityCode})
            PropertySelected[static_cast<size_t>(c)] = 1;
        const int points = 12;
        ASSERT_TRUE(CalcRun::Execute([&] {
            PropertyCode::UseCurrentSubstance();
            for (int i = 1; i <= points; ++i) {
                SaturationRow(i, 65.0 + 5.0 * i);
            }
            NewRowCount = points;
            PropertyCode::NewTableWindow(1, 0, -1, 1, 1, title);
        }));
        ASSERT_EQ(CurrentTable, 1);
    }
};

} // namespace startup_fixture
