#pragma once
// The running program with the real fluid library: message boxes answered
// OK, modal dialogs cancelled, and the user's fluid chosen by file name.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calculator/shell/CalculatorApp.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/State.h"
#include "calculator/substance/PropertyCode.h"
#include "platform/os/Text.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"

namespace startup_fixture {

using namespace praxol;

struct StartupTables : ::testing::Test {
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
    // The user's fluid, set up in the real library.
    static bool ChooseFluid(const std::string& file)
    {
        for (int k = 1; k <= FluidCount; ++k)
            if (plat::EqualsNoCase(FluidFileName[static_cast<size_t>(k)], file)) {
                ComponentCount = 1;
                ComponentFluid[1] = static_cast<int16_t>(k);
                MoleFractions = {};
                MoleFractions[0] = 1;
                PropertyCode::PrepareSubstance();
                GeneralCode::UpdateMainCaption();
                return ComponentCount == 1;
            }
        return false;
    }
};

} // namespace startup_fixture
