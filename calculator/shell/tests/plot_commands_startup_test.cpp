// The Plot menu in the running program with the real library: a nitrogen
// table plotted through New Plot and its dialog, zoomed with a dragged
// rectangle, labelled through Add Label and copied to the clipboard; the
// window's picture is kept for people to look at.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <cmath>

#include "platform/os/Files.h"
#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/plots/LabelDialog.h"
#include "calculator/plots/PlotSetup.h"
#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/State.h"
#include "calculator/shell/tests/StartupFixture.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/TableCommands.h"
#include "calculator/tables/TableModel.h"
#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/os/Text.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ClipboardPicture.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "platform/window/MouseInput.h"
#include "platform/window/SurfaceLabel.h"

namespace plot_commands_startup_test {

using namespace praxol;

struct PlotCommandsStartup : startup_fixture::StartupTables {
    void TearDown() override
    {
        ResetPlotSetupForm();
        ResetLabelForm();
        StartupTables::TearDown();
    }
    void NitrogenTable() { NitrogenSaturationTable("Nitrogen saturation"); }
};

TEST_F(PlotCommandsStartup, NewPlotZoomLabelAndCopyInTheRunningProgram)
{
    ASSERT_TRUE(app.Start());
    plat::MainFrame* frame = app.Frame();
    NitrogenTable();
    EXPECT_TRUE(frame->IsMenuItemEnabled(MenuId::PlotNewPlot));

    // New Plot: the dialog answered with pressure over temperature, in colour 12 with symbols.
    std::string caption;
    std::vector<std::string> entries;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto* setup = dynamic_cast<PlotSetupDialog*>(&d);
        if (!setup) {
            d.OnCancel();
            return;
        }
        caption = plat::Utf16ToUtf8(setup->GetText());
        const plat::ListBox* x = setup->List(PlotSetupIds::XAxisList);
        for (int k = 0; k < x->GetCount(); ++k)
            entries.push_back(plat::Utf16ToUtf8(x->GetText(k)));
        setup->List(PlotSetupIds::XAxisList)->SetCurSel(0);
        setup->List(PlotSetupIds::YAxisList)->SetCurSel(1);
        setup->OnCommand(PlotSetupIds::YAxisList, plat::Notify::SelChange, setup->List(PlotSetupIds::YAxisList));
        setup->Combo(PlotSetupIds::ColorList)->SetCurSel(12);
        setup->Combo(PlotSetupIds::LineSelect)->SetCurSel(2);
        setup->Combo(PlotSetupIds::SymbolSelect)->SetCurSel(4);
        setup->Btn(PlotSetupIds::XGridBox)->SetCheck(plat::Button::Checked);
        setup->OnOK();
    });
    frame->PostCommand(MenuId::PlotNewPlot);
    plat::Application::ProcessPending();
    EXPECT_EQ(caption, "Create New Plot");
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].substr(0, 12), "Temperature ");
    ASSERT_EQ(PlotSlotCount, 1);
    GraphForm* w = PlotWindow(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(frame->ActiveChild(), w);
    EXPECT_EQ(w->grid.Rows(), 13);
    EXPECT_EQ(PlotXProperty[1], TemperatureCode);
    EXPECT_EQ(PlotYProperty[1], PressureCode);
    EXPECT_NE(plat::Utf16ToUtf8(w->Caption()).find(" vs. Temperature from "), std::string::npos);
    EXPECT_TRUE(frame->IsMenuItemEnabled(MenuId::PlotZoomIn));

    w->Restore();
    w->Move(plat::Rect::FromSize(10, 10, 720, 520));
    plat::Application::ProcessPending();

    // A dragged rectangle zooms to 80 .. 120 K.
    const double pressureTop = PlotYMax[1];
    auto at = [w](double x, double y) {
        return plat::Point{static_cast<int>(std::lround(w->graph.DeviceX(x))),
                           static_cast<int>(std::lround(w->graph.DeviceY(y)))};
    };
    const double y0 = PlotYMin[1] + (PlotYMax[1] - PlotYMin[1]) * 0.02, y1 = PlotYMax[1] * 0.95;
    plat::SendMouse(w->Canvas(), plat::MouseAction::Press, at(80, y0));
    plat::SendMouse(w->Canvas(), plat::MouseAction::Move, at(100, y1));
    plat::SendMouse(w->Canvas(), plat::MouseAction::Move, at(120, y1));
    plat::SendMouse(w->Canvas(), plat::MouseAction::Release, at(120, y1));
    plat::Application::ProcessPending();
    EXPECT_NEAR(PlotXMin[1], 80, 0.5);
    EXPECT_NEAR(PlotXMax[1], 120, 0.5);
    EXPECT_LT(PlotYMax[1], pressureTop);
    EXPECT_DOUBLE_EQ(FullYMax[1], pressureTop);

    // Add Label places a label in the middle of the plot.
    plat::Dialog::SetModalHook([](plat::Dialog& d) {
        auto* label = dynamic_cast<LabelDialog*>(&d);
        if (!label) {
            d.OnCancel();
            return;
        }
        label->SetText(LabelDialogIds::TextBox, "Vapour pressure");
        label->SetText(LabelDialogIds::LabelSize, "14");
        label->GetDlgItemAs<plat::ComboBox>(LabelDialogIds::LabelColor)->SetCurSel(9);
        label->OnOK();
    });
    frame->PostCommand(MenuId::PlotAddLabel);
    plat::Application::ProcessPending();
    ASSERT_EQ(PlotLabelCount[1], 1);
    plat::SurfaceLabel* label = w->graphLabel[1].control.get();
    ASSERT_TRUE(label->IsVisible());

    // Copy Plot: SVG and PNG on the clipboard; the window as it was.
    frame->PostCommand(MenuId::EditCopyPlot);
    plat::Application::ProcessPending();
    const std::string svg = plat::GetClipboardSvg();
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("Vapour pressure"), std::string::npos);
    const plat::Image copied = plat::GetClipboardImage();
    ASSERT_FALSE(copied.IsNull());
    EXPECT_GT(copied.Width(), 720);
    EXPECT_FALSE(w->IsMaximized());
    EXPECT_EQ(w->GetRect().Width(), 720);
    plat::Dialog::SetModalHook(nullptr);

    // The picture: the curve inside the frame, the label's text where it is.
    plat::Application::ProcessPending();
    const std::string png = plat::TempFolder() + "plot_commands.png";
    ASSERT_TRUE(plat::SaveScreenshot(*w->Canvas(), png));
    plat::Image shot;
    ASSERT_TRUE(shot.LoadFromFile(png));
    const plat::Rect frameRect = w->graph.DeviceRect();
    const plat::Color curve = Graphics::ColorFromIndex(12);
    int inside = 0, outside = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            if (shot.Pixel(x, y) == curve)
                ++(frameRect.Contains({x, y}) ? inside : outside);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    const plat::Rect where = label->GetRect();
    EXPECT_TRUE(frameRect.Contains({where.left, where.top}));
    const plat::Color labelColour = Graphics::ColorFromIndex(9);
    int text = 0;
    for (int y = where.top; y < where.bottom; ++y)
        for (int x = where.left; x < where.right; ++x)
            text += shot.Pixel(x, y) == labelColour;
    EXPECT_GT(text, 30);
    EXPECT_GT(where.Width(), 80);
}

TEST_F(PlotCommandsStartup, APointPickedOnAPressureTemperaturePlotIsCalculatedInTheStatePointTable)
{
    ASSERT_TRUE(app.Start());
    plat::MainFrame* frame = app.Frame();
    NitrogenTable();
    plat::Dialog::SetModalHook([](plat::Dialog& d) {
        auto* setup = dynamic_cast<PlotSetupDialog*>(&d);
        if (!setup) {
            d.OnCancel();
            return;
        }
        setup->List(PlotSetupIds::XAxisList)->SetCurSel(0);
        setup->List(PlotSetupIds::YAxisList)->SetCurSel(1);
        setup->OnCommand(PlotSetupIds::YAxisList, plat::Notify::SelChange, setup->List(PlotSetupIds::YAxisList));
        setup->OnOK();
    });
    frame->PostCommand(MenuId::PlotNewPlot);
    plat::Application::ProcessPending();
    plat::Dialog::SetModalHook([](plat::Dialog& d) { d.OnCancel(); });
    ASSERT_EQ(PlotSlotCount, 1);
    GraphForm* w = PlotWindow(1);
    // A state-point table of temperature, pressure and density to pick into.
    OpenStatePointTable(1);
    ASSERT_EQ(CurrentTable, 2);
    PropertyGrid* table = TableWindow(2);
    ASSERT_NE(table, nullptr);
    const int rows = table->Rows();
    w->Activate();
    w->Restore();
    w->Move(plat::Rect::FromSize(10, 10, 720, 520));
    plat::Application::ProcessPending();
    // 100 K and a pressure below the vapour pressure there (0.78 MPa): a vapour state.
    const double T = 100, p = 0.4 * (PlotYMax[1] - PlotYMin[1]) / 3;
    const plat::Point at{static_cast<int>(std::lround(w->graph.DeviceX(T))),
                         static_cast<int>(std::lround(w->graph.DeviceY(p)))};
    plat::SendMouse(w->Canvas(), plat::MouseAction::Press, at, 2);
    plat::SendMouse(w->Canvas(), plat::MouseAction::Release, at, 2);
    plat::Application::ProcessPending();
    EXPECT_EQ(LibErrorNumber, 0);
    // The row was filled and calculated; the table goes on with an empty row.
    const int row = rows - 1;
    int tColumn = 0, pColumn = 0, dColumn = 0;
    for (int c = 1; c < table->Cols(); ++c) {
        const int16_t code = Tables[2].columnProperty[static_cast<size_t>(c)];
        if (code == TemperatureCode)
            tColumn = c;
        else if (code == PressureCode)
            pColumn = c;
        else if (code == DensityCode && dColumn == 0)
            dColumn = c;
    }
    ASSERT_GT(tColumn, 0);
    ASSERT_GT(pColumn, 0);
    ASSERT_GT(dColumn, 0);
    EXPECT_NEAR(Library::ParseNumber(table->Text(row, tColumn)), T, 0.5);
    EXPECT_NEAR(Library::ParseNumber(table->Text(row, pColumn)), p, 0.01 * p);
    EXPECT_GT(Library::ParseNumber(table->Text(row, dColumn)), 0);
    EXPECT_EQ(table->Rows(), rows + 1);
    // The point joined the plot as "Selected Points".
    const int last = w->grid.Rows() - 1;
    EXPECT_NE(w->grid.Text(last, 2).find(";Selected Points"), std::string::npos);
}

} // namespace plot_commands_startup_test

namespace plot_commands_startup_test {

// With a plot in front of its table, the Edit menu offers the plot's
// commands and not the table's (Paste would go into the table behind it
// unseen); with the table in front again, the reverse.
TEST_F(PlotCommandsStartup, TheEditMenuOffersTheCommandsOfTheWindowInFront)
{
    ASSERT_TRUE(app.Start());
    plat::MainFrame* frame = app.Frame();
    NitrogenTable();
    PropertyGrid* table = TableWindow(1);
    ASSERT_NE(table, nullptr);
    Graphics::NewPlotWindow("A plot", 1);
    plat::Application::ProcessPending();
    GraphForm* plot = PlotWindow(1);
    ASSERT_NE(plot, nullptr);
    const int tableOnly[] = {MenuId::EditCopyAllTableData, MenuId::EditCopyTableData, MenuId::EditPaste,
                             MenuId::EditReadData, MenuId::EditSelectAll, MenuId::EditInsertRow, MenuId::EditDeleteRow};
    const int plotOnly[] = {MenuId::EditCopyPlot, MenuId::EditSavePlotData};
    struct Front {
        plat::MdiChild* window;
        bool table;
    } fronts[] = {{plot, false}, {table, true}, {plot, false}};
    for (const Front& f : fronts) {
        f.window->Activate();
        plat::Application::ProcessPending();
        ASSERT_EQ(frame->ActiveChild(), f.window);
        frame->OnInitMenu(frame->MenuBar());  // (as a menu of the bar opens)
        for (int id : tableOnly)
            EXPECT_EQ(frame->IsMenuItemEnabled(id), f.table) << id;
        for (int id : plotOnly)
            EXPECT_EQ(frame->IsMenuItemEnabled(id), !f.table) << id;
        // The Plot menu's commands work from either window.
        EXPECT_TRUE(frame->IsMenuItemEnabled(MenuId::PlotNewPlot));
        EXPECT_TRUE(frame->IsMenuItemEnabled(MenuId::PlotZoomIn));
    }
    // Paste by its shortcut with the plot in front leaves the table behind as it was.
    const int rows = table->Rows();
    const std::string first = table->Text(1, 1);
    plat::SetClipboardText(u"1\t2\r\n3\t4\r\n");
    table->SetCorners(1, 1, 1, 1);
    frame->OnCommand(MenuId::EditPaste, 0, nullptr);
    plat::Application::ProcessPending();
    EXPECT_EQ(table->Rows(), rows);
    EXPECT_EQ(table->Text(1, 1), first);
}

// Every menu of the bar, with tables and plots in the Window menu: no two
// entries of one menu share their underlined letter, nor two menus of the bar.
TEST_F(PlotCommandsStartup, NoTwoEntriesOfAMenuShareTheirMnemonic)
{
    ASSERT_TRUE(app.Start());
    plat::MainFrame* frame = app.Frame();
    NitrogenTable();
    Graphics::NewPlotWindow("A plot", 1);
    plat::Application::ProcessPending();
    const auto mnemonic = [](const std::u16string& text) -> char16_t {
        for (size_t k = 0; k + 1 < text.size(); ++k)
            if (text[k] == u'&') {
                if (text[k + 1] != u'&')
                    return plat::ToLower(text.substr(k + 1, 1))[0];
                ++k;
            }
        return 0;
    };
    int letters = 0;
    std::function<void(const plat::MenuRef&, const std::string&)> check = [&](const plat::MenuRef& menu,
                                                                              const std::string& name) {
        std::map<char16_t, std::string> seen;
        for (int pos = 0; pos < menu.ItemCount(); ++pos) {
            if (menu.IsSeparator(pos))
                continue;
            const std::u16string text = menu.ItemText(pos);
            const std::string shown = plat::Utf16ToUtf8(text);
            if (const char16_t m = mnemonic(text)) {
                ++letters;
                const auto [at, fresh] = seen.emplace(m, shown);
                EXPECT_TRUE(fresh) << name << ": \"" << shown << "\" and \"" << at->second << "\"";
            }
            if (const plat::MenuRef sub = menu.SubMenu(pos); sub.IsValid())
                check(sub, shown);
        }
    };
    const plat::MenuRef bar = frame->MenuBar();
    ASSERT_GT(bar.ItemCount(), 5);
    check(bar, "the menu bar");
    EXPECT_GT(letters, 70);
}

} // namespace plot_commands_startup_test
