// The number boxes of the program's dialogs in the running program with the
// real library: OK with a box that holds no number names the box, keeps the
// dialog open with the focus on that box, and takes nothing from it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/LabelDialog.h"
#include "calculator/plots/PlotSetup.h"
#include "calculator/program/OptionsDialogs.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/State.h"
#include "calculator/shell/tests/StartupFixture.h"
#include "calculator/substance/FluidSearch.h"
#include "calculator/substance/MixingParameters.h"
#include "calculator/substance/MixtureInfo.h"
#include "calculator/tables/TableDialogs.h"
#include "calculator/tables/TableModel.h"
#include "calculator/tables/TableTexts.h"
#include "platform/app/Application.h"
#include "platform/os/Text.h"
#include "platform/window/CheckListBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Navigation.h"

namespace number_boxes_startup_test {

using namespace praxol;

struct NumberBoxesStartup : startup_fixture::StartupTables {
    std::vector<std::string> said;
    void SetUp() override
    {
        StartupTables::SetUp();
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            said.push_back(plat::Utf16ToUtf8(box.text));
            return plat::MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        IsoProperty2Window().Hide();
        FluidSearchWindow().Hide();
        ResetPlotSetupForm();
        ResetLabelForm();
        StartupTables::TearDown();
    }
    void Post(int command)
    {
        app.Frame()->PostCommand(command);
        plat::Application::ProcessPending();
    }
    // New Plot of the front table's pressure over its temperature.
    static void PressureOverTemperature(plat::Dialog& d)
    {
        auto& setup = dynamic_cast<PlotSetupDialog&>(d);
        setup.List(PlotSetupIds::XAxisList)->SetCurSel(0);
        setup.List(PlotSetupIds::YAxisList)->SetCurSel(1);
        setup.OnCommand(PlotSetupIds::YAxisList, plat::Notify::SelChange, setup.List(PlotSetupIds::YAxisList));
    }
};

TEST_F(NumberBoxesStartup, ABoxThatHoldsNoNumberIsRefusedByNameAndNothingIsTaken)
{
    ASSERT_TRUE(app.Start());
    // A nitrogen table and a plot of it, for the table's and the plot's dialogs.
    NitrogenSaturationTable("Nitrogen saturation");
    PropertyGrid* table = TableWindow(1);
    ASSERT_NE(table, nullptr);
    plat::Dialog::SetModalHook([](plat::Dialog& d) {
        if (d.TemplateId() != PlotSetupIds::Dialog)
            return d.OnCancel();
        PressureOverTemperature(d);
        d.OnOK();
    });
    Post(MenuId::PlotNewPlot);
    ASSERT_EQ(PlotSlotCount, 1);
    said.clear();

    using namespace OptionsIds;
    using namespace TableDialogIds;
    const auto number = [](double v) { return Library::FormatNumber(v, 10); };
    const auto tickFirst = [](int id) {
        return [id](plat::Dialog& d) {
            // (ticked by a click unless a window kept from before has it ticked)
            if (auto* b = d.GetDlgItemAs<plat::Button>(id); b->GetCheck() != plat::Button::Checked)
                b->Click();
        };
    };
    // The dialogs on the way: a pure fluid's saturation table by temperature;
    // the predefined mixture R410A.
    const auto byTemperature = [](plat::Dialog& d) {
        if (d.TemplateId() != SatPureTable)
            return d.OnCancel();
        d.GetDlgItemAs<plat::Button>(FirstPureVary)->Click();
        d.OnOK();
    };
    const auto r410a = [](plat::Dialog& d) {
        auto* list = d.GetDlgItemAs<plat::ListBox>(MixtureInfoIds::PredefinedList);
        if (d.TemplateId() != MixtureInfoIds::Predefined || !list)
            return d.OnCancel();
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetText(i) == u"R410A")
                list->SetCurSel(i);
        d.OnOK();
    };
    const struct Case {
        const char* dialog;
        int templateId;
        std::function<void()> open;
        std::function<void(plat::Dialog&)> prepare;  // what makes the box count
        int box;
        const char* bad;
        std::string name;
        std::function<std::string()> kept;  // what the program holds of the box
        int button = plat::IDOK;             // what takes the boxes
        int nameLabel = 0;                   // the label that names the box, where the dialog sets it
        std::function<void(plat::Dialog&)> onTheWay = nullptr;  // answers the dialogs before it (others: Cancel)
    } cases[] = {
        {"Preferences", Preferences, [&] { Post(MenuId::OptionsPreferences); }, nullptr, DigitsBox, "x9",
         "Number of digits", [] { return std::to_string(DefaultDigits); }},
        {"Preferences", Preferences, [&] { Post(MenuId::OptionsPreferences); }, nullptr, FontSizeBox, "abc",
         "Table font size", [] { return std::to_string(TableFontSize); }},
        {"Preferences", Preferences, [&] { Post(MenuId::OptionsPreferences); }, nullptr, LabelSizeBox, "1,,2",
         "Label font size", [&] { return number(LabelFontSize); }},
        {"Preferences", Preferences, [&] { Post(MenuId::OptionsPreferences); }, tickFirst(PrefBox0 + 4), NofColumns,
         "x9", "Number of columns", [] { return std::to_string(CommentColumnCount); }},
        {"Input Property Range", IsoProperty2,
         [&] { Post(MenuId::CalculateSaturationTables); }, nullptr, FirstProperty + 1, "abc", "Initial Temperature",
         [&] { return std::to_string(TableSlotCount) + " " + number(PureSatRanges[1][1][1]); }, plat::IDOK, 0,
         byTemperature},
        {"Input Property Range", IsoProperty2,
         [&] { Post(MenuId::CalculateSaturationTables); }, nullptr, FirstProperty + 2, "x9", "Increment",
         [&] { return std::to_string(TableSlotCount) + " " + number(PureSatRanges[1][1][2]); }, plat::IDOK, 0,
         byTemperature},
        {"Create New Plot", PlotSetupIds::Dialog, [&] { Post(MenuId::PlotNewPlot); }, PressureOverTemperature,
         PlotSetupIds::XRange0, "abc", "X-Axis Minimum", [] { return std::to_string(PlotSlotCount); }},
        {"Create New Plot", PlotSetupIds::Dialog, [&] { Post(MenuId::PlotNewPlot); }, PressureOverTemperature,
         PlotSetupIds::YRange0 + 2, "9x", "Y-Axis Interval", [] { return std::to_string(PlotSlotCount); }},
        {"Create New Plot", PlotSetupIds::Dialog, [&] { Post(MenuId::PlotNewPlot); }, PressureOverTemperature,
         PlotSetupIds::AxisFontSize, "x9", "Axis label font size", [] { return std::to_string(PlotSlotCount); }},
        {"Plot Label", LabelDialogIds::Dialog,
         [&] {
             if (GraphForm* plot = PlotWindow(1))
                 plot->Activate();
             Post(MenuId::PlotAddLabel);
         },
         nullptr, LabelDialogIds::LabelSize, "abc", "Size", [] { return std::to_string(PlotLabelCount[1]); }},
        {"Column Options", ColumnFormatIds::Dialog,
         [&] {
             table->Activate();
             plat::Application::ProcessPending();
             table->grid.SendCellClick(0, 2, 2);  // the heading of the pressure column, right button
             plat::Application::ProcessPending();
         },
         nullptr, ColumnFormatIds::DigitsBox, "x9", "Digits", [&] { return table->grid2.Text(0, 2); }},
        {"Fluid Search", FluidSearchIds::Window,
         [&] {
             ShowFluidSearch();
             plat::Application::ProcessPending();
         },
         tickFirst(FluidSearchIds::FirstCriterion), FluidSearchIds::FirstUpper, "abc", "Critical temperature",
         [] { return std::string(); }},
        {"Mixing Parameters", MixingParameterIds::Window,
         [&] {
             Post(MenuId::SubstancePredefinedMixture);
             ASSERT_EQ(ComponentCount, 2);
             Post(MenuId::SubstanceViewMixingParameters);
         },
         nullptr, MixingParameterIds::FirstBox, "x9", "",
         [] {
             std::string held = std::to_string(PairModified[1][2]);
             for (double v : PairParameters[1][2])
                 held += " " + Library::FormatNumber(v, 10);
             return held;
         },
         MixingParameterIds::ApplyButton, MixingParameterIds::FirstLabel, r410a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + ": " + c.name + " \"" + c.bad + "\"");
        said.clear();
        const std::string before = c.kept();
        bool tried = false, stayed = false, focused = false;
        std::string name = c.name;
        const auto attempt = [&](plat::Dialog& d) {
            tried = true;
            plat::ActivateTopLevel(&d);  // the user works in it
            plat::Application::ProcessPending();
            if (c.prepare)
                c.prepare(d);
            plat::Window* box = d.GetDlgItem(c.box);
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->IsEnabled());
            if (c.nameLabel)
                name = plat::Utf16ToUtf8(d.GetDlgItem(c.nameLabel)->GetText());
            box->SetText(plat::Utf8ToUtf16(c.bad));
            plat::Window* button = d.GetDlgItem(c.button);
            ASSERT_NE(button, nullptr);
            button->SetFocus();  // pressed
            if (c.button == plat::IDOK)
                d.OnOK();
            else
                d.GetDlgItemAs<plat::Button>(c.button)->Click();
            stayed = d.Result() == 0;
            focused = plat::Window::GetFocus() == box;
        };
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            if (d.TemplateId() != c.templateId)
                return c.onTheWay ? c.onTheWay(d) : d.OnCancel();
            // (on the screen, as its modal run shows it, for the focus)
            d.Show();
            plat::Application::ProcessPending();
            attempt(d);
            d.OnCancel();
        });
        c.open();
        plat::Dialog* modeless = c.templateId == TableDialogIds::IsoProperty2 ? &IsoProperty2Window()
                                 : c.templateId == FluidSearchIds::Window      ? &FluidSearchWindow()
                                                                               : nullptr;
        if (modeless) {
            ASSERT_FALSE(tried);
            ASSERT_TRUE(modeless->IsShownFlag());
            attempt(*modeless);
            stayed = modeless->IsShownFlag();
            modeless->Hide();
        }
        ASSERT_TRUE(tried);
        EXPECT_EQ(said, std::vector<std::string>{"Please enter a number in the box " + name + "."});
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(focused);
        EXPECT_EQ(c.kept(), before);
    }
}

} // namespace number_boxes_startup_test
