// The running praxol with the real library: a session of a nitrogen
// saturation table, a natural-gas isotherm and a plot with two labels is
// saved with File Save, closed with File Close and reopened with File Open;
// the Options menu's Units dialog changes the next table's units.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/program/OptionsDialogs.h"
#include "calculator/program/SessionFile.h"
#include "platform/window/Clipboard.h"
#include "calculator/shell/tests/StartupFixture.h"
#include "calculator/tables/TableGenerators.h"
#include "calculator/shell/RangeDefaults.h"
#include "calculator/tables/TableModel.h"
#include "platform/app/Application.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/os/TestFolder.h"
#include "platform/window/Controls.h"
#include "platform/window/Frame.h"

namespace session_startup_test {

using namespace praxol;

struct SessionStartup : startup_fixture::StartupTables {
    OsTempFolder folder;
    int asked = 0;
    plat::MsgAnswer answer = plat::MsgAnswer::No;
    std::string chosen;

    void SetUp() override
    {
        StartupTables::SetUp();
        app.SetLibraryModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
        // The volatility question Yes; the save question as the test says.
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            if (box.buttons == plat::MsgButtons::YesNoCancel) {
                ++asked;
                return answer;
            }
            return box.buttons == plat::MsgButtons::YesNo ? plat::MsgAnswer::Yes : plat::MsgAnswer::Ok;
        });
        plat::FileDialog::SetShowHook([this](plat::FileDialog& dialog) {
            dialog.SetFolder(plat::Utf8ToUtf16(folder.root.string()));
            dialog.TypeFileName(plat::Utf8ToUtf16(chosen));
            dialog.PressOk();
        });
    }
    void TearDown() override
    {
        plat::FileDialog::SetShowHook(nullptr);
        StartupTables::TearDown();
    }
    void Command(int id)
    {
        app.Frame()->PostCommand(id);
        plat::Application::ProcessPending();
    }
    // The saturation table of the pure fluid by temperature, from first to last.
    static void SaturationRange(double first, double step, double last)
    {
        PureSatType = 1;
        PureSatVary = 1;
        double* sat = PureSatRanges[1][1];
        sat[TableRanges::First] = first;
        sat[TableRanges::Step] = step;
        sat[TableRanges::Last] = last;
    }
    static void Select(std::initializer_list<int16_t> codes)
    {
        PropertySelected.fill(0);
        for (int16_t c : codes)
            PropertySelected[static_cast<size_t>(c)] = 1;
    }
    // The natural gas the data folder ships, as the current substance.
    static bool NaturalGas()
    {
        std::vector<std::string> files;
        std::vector<double> fractions;
        if (!startup_fixture::ReadMixtureFile(std::string(PROGRAM_DIR) + "/Mixtures/GulfCoast.mix", files, fractions))
            return false;
        const int count = static_cast<int>(files.size());
        ComponentCount = static_cast<int16_t>(count);
        BulkComposition = {};
        for (int i = 0; i < count; ++i) {
            BulkComposition[static_cast<size_t>(i)] = fractions[static_cast<size_t>(i)];
            for (int k = 1; k <= FluidCount; ++k)
                if (plat::EqualsNoCase(FluidFileName[static_cast<size_t>(k)], files[static_cast<size_t>(i)]))
                    ComponentFluid[static_cast<size_t>(i + 1)] = static_cast<int16_t>(k);
        }
        MixtureName = "Gulf Coast";
        PropertyCode::PrepareSubstance();
        return ComponentCount == count;
    }
    static std::vector<std::vector<std::string>> Cells(int slot)
    {
        std::vector<std::vector<std::string>> cells;
        const PropertyGrid* w = TableWindow(slot);
        for (int r = 0; r < w->Rows(); ++r) {
            cells.emplace_back();
            for (int c = 0; c < w->Cols(); ++c)
                cells.back().push_back(w->Text(r, c) + "|" + w->grid2.Text(r, c));
        }
        return cells;
    }
    static std::vector<std::string> Points(int slot)
    {
        std::vector<std::string> points;
        const GraphForm* w = PlotWindow(slot);
        for (int r = 0; r < w->grid.Rows(); ++r)
            for (int c = 0; c < w->grid.Cols(); ++c)
                points.push_back(w->grid.Text(r, c));
        return points;
    }
};

TEST_F(SessionStartup, FileSaveCloseAndOpenBringTheSessionBack)
{
    ASSERT_TRUE(app.Start());
    // 1. Nitrogen, saturated liquid and vapour from 70 K to 120 K.
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    Select({TemperatureCode, PressureCode, DensityCode});
    SaturationRange(70, 5, 120);
    ASSERT_TRUE(PropertyCode::RunTableGenerator(PropertyCode::CalcPureSaturationTable));
    ASSERT_EQ(TableSlotCount, 1);
    // 2. The natural gas along the isotherm 300 K from 1 to 10 MPa.
    ASSERT_TRUE(NaturalGas());
    startup_fixture::IsothermInPressure(300, 1, 1, 10);
    ASSERT_TRUE(PropertyCode::RunTableGenerator(PropertyCode::CalcIsopropertyTable));
    ASSERT_EQ(TableSlotCount, 2);
    ASSERT_GE(TableWindow(2)->Rows(), 10);
    // 3. The nitrogen densities over temperature, with two labels.
    Graphics::NewPlotWindow("Nitrogen densities", 1);
    ASSERT_EQ(CurrentPlot, 1);
    {
        const PropertyGrid* t = TableWindow(1);
        std::vector<double> T{0}, liquid{0}, vapour{0};
        for (int r = 1; r < t->Rows(); ++r) {
            if (t->Text(r, 1).empty())
                continue;
            T.push_back(Library::ParseNumber(t->Text(r, 1)));
            liquid.push_back(Library::ParseNumber(t->Text(r, 3)));
            vapour.push_back(Library::ParseNumber(t->Text(r, 4)));
        }
        PlotXMin[1] = 60;
        PlotXMax[1] = 130;
        PlotXStep[1] = 10;
        PlotYMin[1] = 0;
        PlotYMax[1] = 35;
        PlotYStep[1] = 5;
        PlotXDigits[1] = PlotYDigits[1] = 3;
        PlotXTitle[1] = "Temperature (K)";
        PlotYTitle[1] = "Density\r\n(mol/L)";
        PlotNotes[1] = "Saturated \"liquid\" and vapour";
        RedrawDataSets = 1;
        int16_t result = 0;
        Graphics::RedrawPlot(result);
        const auto n = static_cast<int16_t>(T.size() - 1);
        CurveLineWidth = 2;
        CurveColor = 3;
        Graphics::AddDataSet("Liquid", n, T, liquid);
        CurveColor = 6;
        Graphics::AddDataSet("Vapour", n, T, vapour);
        Graphics::StoreFullFrame();
        GraphForm* w = PlotWindow(1);
        w->AddTextLabel("liquid", "3;80;30");
        w->AddTextLabel("vapour", "6;110;4");
        PlotLabelCount[1] = 2;
        Graphics::RedrawPlot(result);
        Graphics::DrawDataSets();
    }
    const auto nitrogen = Cells(1), gas = Cells(2);
    const auto points = Points(1);
    const auto fractions = BulkComposition;
    const auto fluids = ComponentFluid;
    const int16_t components = ComponentCount;
    DefaultDigits = 6;
    const auto units = CurrentUnitNames;

    // File Save.
    chosen = "work.pxs";
    Command(MenuId::FileSaveSession);
    ASSERT_TRUE(std::filesystem::exists(folder.Path("work.pxs")));
    EXPECT_NE(plat::Utf16ToUtf8(app.Frame()->GetText()).find("work.pxs"), std::string::npos);

    // File Close right after the save has nothing to ask and closes everything.
    answer = plat::MsgAnswer::No;
    Command(MenuId::FileCloseSession);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(TableSlotCount, 0);
    EXPECT_EQ(PlotSlotCount, 0);
    // Another substance and options meanwhile.
    ASSERT_TRUE(ChooseFluid("ARGON.FLD"));
    DefaultDigits = 3;

    // File Open brings everything back.
    Command(MenuId::FileOpenSession);
    EXPECT_EQ(asked, 0);  // nothing open: nothing asked
    ASSERT_EQ(TableSlotCount, 2);
    ASSERT_EQ(PlotSlotCount, 1);
    EXPECT_EQ(Cells(1), nitrogen);
    EXPECT_EQ(Cells(2), gas);
    EXPECT_EQ(Points(1), points);
    EXPECT_EQ(ComponentCount, components);
    EXPECT_EQ(ComponentFluid, fluids);
    for (size_t i = 0; i < MaxComponents; ++i)
        EXPECT_NEAR(BulkComposition[i], fractions[i], 1e-12);
    EXPECT_EQ(DefaultDigits, 6);
    EXPECT_EQ(CurrentUnitNames, units);
    EXPECT_EQ(PlotNotes[1], "Saturated \"liquid\" and vapour");
    EXPECT_EQ(PlotYTitle[1], "Density\r\n(mol/L)");
    GraphForm* w = PlotWindow(1);
    ASSERT_EQ(PlotLabelCount[1], 2);
    EXPECT_EQ(plat::Utf16ToUtf8(w->graphLabel[1].control->Caption()), "liquid");
    EXPECT_EQ(w->graphLabel[2].tag, "6;110;4");
    EXPECT_TRUE(w->Shown());
    EXPECT_EQ(ChosenFileName, "work.pxs");
    // The reopened plot, its curves inside the frame.
    plat::Application::ProcessPending();
    EXPECT_TRUE(plat::SaveScreenshot(*w, folder.Path("reopened_plot.png")));
}

// A state-point table holding pasted rows that could not be calculated (a
// quality text among the values, too many values, a text that is no number)
// is saved with File Save and read back whole by File Open.
TEST_F(SessionStartup, PastedRowsThatWereNotCalculatedAreReadBackWhole)
{
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    plat::MainFrame* frame = app.Frame();
    PropertyGrid* table = StatePointTable({TemperatureCode, PressureCode, DensityCode, QualityCode});
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Cols(), 5);
    // A row as a calculated table copies it, one with three values and its
    // quality, one with a value that is no number, and one that calculates.
    plat::SetClipboardText(u"77\t0.1\t28.8\tSubcooled\r\n100\t0.1\t30\tSubcooled\r\n90\tx9\r\n"
                           u"300\t1\t\tSuperheated\r\n300\t1\r\n77\t\t\tSubcooled\r\n300\t\t\tSubcooled\r\n\t0.1\t\tSubcooled\r\n"
                           u"77\t0.1\t\tSubcooled\r\n\t\t28.8\tSubcooled\r\n77\t\t28.8\tSubcooled\r\n");
    table->SetCorners(1, 1, 1, 1);
    frame->OnCommand(MenuId::EditPaste, 0, nullptr);
    plat::Application::ProcessPending();
    ASSERT_GE(table->Rows(), 6);
    // (a letter inside a text is no hint: the text stays as pasted)
    for (int r : {1, 2, 6, 7})
        EXPECT_EQ(table->Text(r, 4), "Subcooled") << r;
    const auto cells = Cells(1);
    chosen = "pasted.pxs";
    Command(MenuId::FileSaveSession);
    ASSERT_TRUE(std::filesystem::exists(folder.Path("pasted.pxs")));
    Command(MenuId::FileCloseSession);
    ASSERT_EQ(TableSlotCount, 0);
    std::string error;
    std::ifstream in(folder.Path("pasted.pxs"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(GeneralCode::LoadSession(bytes, "pasted.pxs", &error)) << error;
    ASSERT_EQ(TableSlotCount, 1);
    EXPECT_EQ(Cells(1), cells);
}

// Exit with the default preferences: a session with a table that was never
// saved asks (Cancel keeps the program); once saved, Exit asks nothing. The
// status bar stays one line however often the windows are switched.
TEST_F(SessionStartup, ExitAsksWhenTheSessionChangedSinceItsSave)
{
    ASSERT_TRUE(app.Start());
    ASSERT_EQ(PromptSaveSession, 0);
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    Select({TemperatureCode, PressureCode, DensityCode});
    SaturationRange(70, 10, 120);
    plat::MainFrame* frame = app.Frame();
    const int line = frame->StatusLineHeight();
    for (int k = 0; k < 13; ++k) {
        if (k == 6) {
            ASSERT_TRUE(ChooseFluid("ARGON.FLD"));
            SaturationRange(90, 10, 140);
        }
        ASSERT_TRUE(PropertyCode::RunTableGenerator(PropertyCode::CalcPureSaturationTable));
        for (int slot = 1; slot <= TableSlotCount; slot += 2) {
            TableWindow(slot)->Activate();
            plat::Application::ProcessPending();
        }
    }
    ASSERT_EQ(TableSlotCount, 13);
    EXPECT_EQ(frame->StatusLineHeight(), line);
    EXPECT_LT(frame->StatusLine().size(), 120u) << plat::Utf16ToUtf8(frame->StatusLine());
    EXPECT_EQ(Tables[1].substanceText, "nitrogen");
    EXPECT_EQ(Tables[13].substanceText, "argon");
    EXPECT_TRUE(plat::SaveScreenshot(*frame, folder.Path("thirteen_tables.png")));

    answer = plat::MsgAnswer::Cancel;
    EXPECT_FALSE(frame->OnClose());
    EXPECT_EQ(asked, 1);
    chosen = "thirteen.pxs";
    Command(MenuId::FileSaveSession);
    ASSERT_TRUE(std::filesystem::exists(folder.Path("thirteen.pxs")));
    EXPECT_TRUE(frame->OnClose());
    EXPECT_EQ(asked, 1) << "saved: nothing to ask";
    // File Close and Open read the session back whole.
    Command(MenuId::FileCloseSession);
    EXPECT_EQ(TableSlotCount, 0);
    EXPECT_EQ(frame->StatusLineHeight(), line);
    Command(MenuId::FileOpenSession);
    EXPECT_EQ(TableSlotCount, 13);
    EXPECT_EQ(asked, 1);
}

// Options Units from the menu with "English": the next table is in F and psia.
TEST_F(SessionStartup, UnitsFromTheMenuGiveTheNextTableItsUnits)
{
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    Select({TemperatureCode, PressureCode, DensityCode});
    plat::Dialog::SetModalHook([](plat::Dialog& d) {
        if (d.TemplateId() == OptionsIds::Units) {
            d.GetDlgItemAs<plat::Button>(OptionsIds::ButtonEnglish)->Click();
            d.OnOK();
        } else {
            d.OnCancel();
        }
    });
    Command(MenuId::OptionsUnits);
    EXPECT_EQ(Library::AbsoluteUnitName(CurrentUnitNames[2]), "psia");
    SaturationRange(-320, 10, -250);
    ASSERT_TRUE(PropertyCode::RunTableGenerator(PropertyCode::CalcPureSaturationTable));
    ASSERT_EQ(TableSlotCount, 1);
    const PropertyGrid* t = TableWindow(1);
    EXPECT_NE(t->Text(0, 1).find("F)"), std::string::npos) << t->Text(0, 1);
    EXPECT_NE(t->Text(0, 2).find("(psia)"), std::string::npos) << t->Text(0, 2);
    // -320 F is about 77.6 K: nitrogen boils there at about 14.7 psia.
    EXPECT_NEAR(Library::ParseNumber(t->Text(1, 2)), 14.7, 1.5);
}

} // namespace session_startup_test
