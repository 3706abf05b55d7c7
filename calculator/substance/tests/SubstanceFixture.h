#pragma once
// A start folder of our own for the fluid-choosing windows: the fluid
// files named copied from this folder's test data into Fluids/, the
// catalogue built over them, and modal windows driven by the test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "calculator/shell/State.h"
#include "calculator/substance/FluidCatalogue.h"
#include "calculator/testing/CalculatorTest.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Window.h"

namespace praxol::testing {

class SubstanceTest : public CalculatorTest {
protected:
    OsTempFolder folder;
    // What a modal run of a window other than the notice window does; the
    // notice window is recorded and closed with OK (ticking its box when
    // tickNotice is set).
    std::function<void(plat::Dialog&)> onModal;
    bool tickNotice = false;
    std::filesystem::path cwd = std::filesystem::current_path();  // the file dialogs move it

    void SetUp() override
    {
        CalculatorTest::SetUp();
        std::filesystem::create_directory(folder.Path("Fluids"));
        StartDir = folder.root.string();
        plat::Dialog::SetModalHook([this](plat::Dialog& d) {
            if (d.TemplateId() == SmallDialogIds::ErrorWindow) {
                const plat::Window* label = d.GetDlgItem(SmallDialogIds::ErrorLabel);
                boxes.push_back(plat::Utf16ToUtf8(label ? label->GetText() : d.GetText()));
                if (tickNotice)
                    if (auto* box = d.GetDlgItemAs<plat::Button>(SmallDialogIds::ShowMessage))
                        box->SetCheck(1);
                d.OnOK();
                return;
            }
            if (onModal) {
                auto run = onModal;
                run(d);
            } else {
                d.OnCancel();
            }
        });
    }
    void TearDown() override
    {
        onModal = nullptr;
        std::filesystem::current_path(cwd);
        CalculatorTest::TearDown();
    }
    // Copies test fluid files (or the shipped ones when shipped is set) and builds the catalogue.
    void AddFluids(std::initializer_list<const char*> names, bool shipped = false)
    {
        const std::string from = shipped ? std::string(PROGRAM_DIR) + "/fluids/" : std::string(TEST_DATA_DIR) + "/";
        for (const char* name : names)
            std::filesystem::copy_file(from + name, folder.Path(std::string("Fluids/") + name),
                                       std::filesystem::copy_options::overwrite_existing);
        GeneralCode::BuildFluidCatalogue(0);
    }
    static int Catalogue(const std::string& file)
    {
        for (int k = 1; k <= FluidCount; ++k)
            if (FluidFileName[static_cast<size_t>(k)] == file)
                return k;
        return 0;
    }
    // A picture of a window (kept in $PRAXOL_SHOTS when set, to look at).
    void Shot(const plat::Window& w, const std::string& name)
    {
        const char* keep = std::getenv("PRAXOL_SHOTS");
        const std::string path = (keep ? std::string(keep) + "/" : folder.Folder()) + name + ".png";
        ASSERT_TRUE(plat::SaveScreenshot(w, path));
        EXPECT_GT(std::filesystem::file_size(path), 0u);
    }
};

} // namespace praxol::testing
