// The metals library of the running program, opened from its menu (Options >
// Active metals library): a density typed into its grid and a stoichiometry
// factor set in its stoichiometry dialog are saved into the library file
// (GASDATA.MDB in the program folder) and read back by the next start of the
// program; a save that cannot be written says why and leaves the file as it
// was, its window still holding the changes.

#include "app/tests/RunningProgramFixture.h"

#include <sys/resource.h>

#include <csignal>
#include <cstring>

#include "adsorptives/ChemiQuantities.h"
#include "app/CMaterial.h"
#include "chemisorption/documents/Metal.h"
#include "chemisorption/documents/MetalSubset.h"
#include "chemisorption/editors/MetalTableEditor.h"
#include "chemisorption/editors/StoParamEditor.h"
#include "forms/CContainer.h"
#include "forms/CMMGridField.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Input.h"

namespace metals_library_startup_test {

const std::u16string kPalladium = u"Palladium";
const std::u16string kCarbonMonoxide = u"Carbon Monoxide";

struct MetalsLibrary : RunningProgramFixture {
    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        RunningProgramFixture::TearDown();
    }

    std::string LibraryFile() const { return tmp.Path("GASDATA.MDB"); }

    // Options > Active metals library: the library's window.
    CContainer* OpenLibrary()
    {
        EXPECT_EQ(app->GetMenu()->FireEvent(frame, EventMenuCommand, CMaterial::OpenCommand), 1);
        plat::Application::ProcessPending();
        CMaterial* database = GetMaterialDatabase();
        return database ? database->Metals().GetWindow() : nullptr;
    }
    static MetalTableEditor* Page(CContainer& window) { return dynamic_cast<MetalTableEditor*>(window.GetCurrentView()); }
    static MetalTable& Table() { return GetMaterialDatabase()->Metals().GetTable(); }
    static int PalladiumRow()
    {
        const uint16_t row = Table().FindMetalByName(CStr(kPalladium));
        return row == MetalTable::NotFound ? -1 : int(row);
    }
    static double CarbonMonoxideFactor(const Metal& metal)
    {
        double factor = 0;
        return metal.GetStoichiometryFactor(CStr(kCarbonMonoxide), CStr(u"CO"), factor) ? factor : -1;
    }

    // A value as this locale writes it (the form the grid shows).
    template <class Quantity>
    static std::u16string Typed(const Quantity& value)
    {
        CStr text = value.GetValueText();
        return text.Trim().Text();
    }

    // A cell of the grid chosen, the text typed and the edit ended with Return.
    static void TypeIntoCell(MetalTableEditor& page, int row, int column, const std::u16string& text)
    {
        CMMGridField& grid = *page.GetGrid()->GetGrid();
        grid.SetFocusCell(grid.GetFixedRowCount() + row, grid.GetFixedColumnCount() + column);
        grid.SetFocus();
        plat::TypeText(&grid, text);
        plat::SendKey(&grid, plat::Key::Return);
        plat::Application::ProcessPending();
    }

    // The metal's row chosen (its name cell clicked), the stoichiometry button;
    // in its dialog the factor of carbon monoxide is typed over and OK
    // pressed. False when the dialog was not the metal's or did not show that
    // gas.
    static bool TypeCarbonMonoxideFactor(MetalTableEditor& page, int row, const std::u16string& factor)
    {
        CMMGridField& grid = *page.GetGrid()->GetGrid();
        grid.SetFocusCell(grid.GetFixedRowCount() + row, grid.GetFixedColumnCount());
        plat::Application::ProcessPending();
        const std::u16string metal = Table().GetRow(uint16_t(row)).GetName().Text();
        bool typed = false;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            auto* dialog = dynamic_cast<StoParamEditor*>(&d);
            if (!dialog || dialog->GetSelectedName().Text() != metal) {
                d.OnCancel();
                return;
            }
            for (int i = 0; i < StoParameters::EntryCount && !typed; ++i) {
                if (dialog->WorkingGas(i).GetDescription().Text() != kCarbonMonoxide)
                    continue;
                plat::Window* edit = dialog->GetDlgItem(int(StoParamEditor::FirstFactor) + i);
                if (!edit)
                    break;
                edit->SetFocus();
                plat::SendKey(edit, 'A', false, true);
                plat::TypeText(edit, factor);
                typed = true;
            }
            if (auto* ok = dynamic_cast<plat::Button*>(dialog->GetDlgItem(1)); ok && typed)
                ok->Click();
            else
                dialog->OnCancel();
        });
        auto* button = dynamic_cast<plat::Button*>(page.GetDlgItem(int(MetalTableEditor::StoichiometryButton)));
        if (button)
            button->Click();
        plat::Application::ProcessPending();
        plat::Dialog::SetModalHook(nullptr);
        return button && typed;
    }

    // File > Save with the library's window in front.
    void SaveFromTheMenu(CContainer& window)
    {
        window.Activate();
        plat::Application::ProcessPending();
        frame->OnInitMenu(frame->MenuBar());
        frame->OnCommand(1002, 0, nullptr);
        plat::Application::ProcessPending();
    }

    // The program ended (every window closed) and started again over the
    // same program folder.
    void Restart()
    {
        frame->CloseAllWindows(0);
        plat::Application::ProcessPending();
        app->ExitInstance();
        app.reset();
        frame = nullptr;
        StartProgram();
    }
};

TEST_F(MetalsLibrary, AFactorAndADensitySavedInTheLibraryAreThereAfterARestart)
{
    StartProgram();
    CContainer* window = OpenLibrary();
    ASSERT_NE(window, nullptr);
    MetalTableEditor* page = Page(*window);
    ASSERT_NE(page, nullptr);
    const int row = PalladiumRow();
    ASSERT_GE(row, 0);
    ASSERT_EQ(CarbonMonoxideFactor(Table().GetRow(uint16_t(row))), 1.0);
    const std::string before = tmp.Read("GASDATA.MDB");
    ASSERT_FALSE(before.empty());

    TypeIntoCell(*page, row, 3, Typed(DMetalDensity(12.03)));
    ASSERT_TRUE(TypeCarbonMonoxideFactor(*page, row, u"2"));
    EXPECT_EQ(Table().GetRow(uint16_t(row)).GetDensity().GetValue(), 12.03);
    EXPECT_EQ(CarbonMonoxideFactor(Table().GetRow(uint16_t(row))), 2.0);
    ASSERT_TRUE(window->IsModified());

    boxes.clear();
    SaveFromTheMenu(*window);
    EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
    EXPECT_FALSE(window->IsModified());
    EXPECT_TRUE(tmp.Read("GASDATA.MDB") != before);
    // Closing asks nothing: the changes are saved.
    ASSERT_TRUE(window->Close());
    plat::Application::ProcessPending();
    EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();

    // The next start reads them from the file: in the table and in the grid.
    Restart();
    window = OpenLibrary();
    ASSERT_NE(window, nullptr);
    page = Page(*window);
    ASSERT_NE(page, nullptr);
    const int again = PalladiumRow();
    ASSERT_GE(again, 0);
    EXPECT_EQ(Table().GetRow(uint16_t(again)).GetDensity().GetValue(), 12.03);
    EXPECT_EQ(CarbonMonoxideFactor(Table().GetRow(uint16_t(again))), 2.0);
    CStr shown = page->GetGrid()->GetCellText(again, 3);
    EXPECT_EQ(shown.Trim().Text(), Typed(DMetalDensity(12.03)));
    EXPECT_FALSE(window->IsModified());
}

TEST_F(MetalsLibrary, ASaveThatCannotBeWrittenSaysWhyAndLeavesTheFileAsItWas)
{
    StartProgram();
    CContainer* window = OpenLibrary();
    ASSERT_NE(window, nullptr);
    MetalTableEditor* page = Page(*window);
    ASSERT_NE(page, nullptr);
    const int row = PalladiumRow();
    ASSERT_GE(row, 0);
    const std::string before = tmp.Read("GASDATA.MDB");
    TypeIntoCell(*page, row, 3, Typed(DMetalDensity(12.03)));
    ASSERT_TRUE(window->IsModified());

    boxes.clear();
    {
        // The file may not grow: the new blocks find no room, as on a full disk.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
        rlimit tight = old;
        tight.rlim_cur = before.size();
        ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &tight));
        SaveFromTheMenu(*window);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
    }
    // Told once, naming the file and the cause.
    ASSERT_EQ(boxes.size(), 1u);
    const std::string told = CStr(boxes[0]).ToUtf8();
    EXPECT_NE(told.find(LibraryFile()), std::string::npos) << told;
    EXPECT_NE(told.find(std::strerror(EFBIG)), std::string::npos) << told;
    // The file is whole as it was; the window keeps the change.
    EXPECT_TRUE(tmp.Read("GASDATA.MDB") == before);
    EXPECT_TRUE(window->IsModified());
    EXPECT_EQ(Table().GetRow(uint16_t(row)).GetDensity().GetValue(), 12.03);

    // The next save writes it.
    boxes.clear();
    SaveFromTheMenu(*window);
    EXPECT_TRUE(boxes.empty()) << CStr(boxes.front()).ToUtf8();
    EXPECT_FALSE(window->IsModified());
    Restart();
    ASSERT_NE(OpenLibrary(), nullptr);
    EXPECT_EQ(Table().GetRow(uint16_t(PalladiumRow())).GetDensity().GetValue(), 12.03);
}

} // namespace metals_library_startup_test
