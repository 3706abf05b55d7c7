#include <gtest/gtest.h>

#include <filesystem>

#include "calculator/program/CalculatorApp.h"
#include "platform/app/Application.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/program/OptionsDialogs.h"
#include "calculator/shell/SmallDialogs.h"
#include "calculator/shell/State.h"
#include "calculator/substance/Composition.h"
#include "calculator/substance/FluidInfo.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/shell/Library.h"
#include "calculator/substance/FluidSearch.h"
#include "calculator/substance/FluidSelection.h"
#include "calculator/substance/MixingParameters.h"
#include "calculator/substance/MixtureDefinition.h"
#include "calculator/substance/MixtureInfo.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/RowCalculation.h"
#include "calculator/tables/TableModel.h"
#include "calculator/testing/PeriodNumbers.h"
#include "platform/os/TestFolder.h"
#include "platform/os/Text.h"
#include "platform/window/CheckListBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "platform/window/MessageBox.h"

namespace startup_substance_test {

using namespace praxol;

// The running program with the real library: the Substance menu's
// commands are the main window's.
struct StartupSubstance : ::testing::Test {
    praxol::testing::PeriodNumbers period;  // the tests type "0.5"
    CalculatorApp app;
    std::filesystem::path cwd = std::filesystem::current_path();
    std::vector<std::string> notes;
    std::function<void(plat::Dialog&)> onModal;
    // A program folder of the test's own (the program's files linked in),
    // so that what the program writes beside itself (prefs) stays out of
    // the build's program folder.
    OsTempFolder programFolder;
    void SetUp() override
    {
        for (const char* name : {"fluids", "Mixtures", "help", "libpraxol.so"})
            std::filesystem::create_symlink(std::filesystem::path(PROGRAM_DIR) / name, programFolder.root / name);
        app.SetStartFolder(programFolder.root.string());
        app.SetLibraryModule(programFolder.Path("libpraxol.so"));
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            notes.push_back(plat::Utf16ToUtf8(box.text));
            return plat::MsgAnswer::Ok;
        });
        plat::Dialog::SetModalHook([this](plat::Dialog& d) {
            if (d.TemplateId() == SmallDialogIds::ErrorWindow) {  // a notice (natural gas): OK
                notes.push_back(plat::Utf16ToUtf8(d.GetDlgItem(SmallDialogIds::ErrorLabel)->GetText()));
                d.OnOK();
                return;
            }
            if (onModal)
                onModal(d);
            else
                d.OnCancel();
        });
    }
    // Substance > Predefined Mixture, choosing R410A.
    void ChooseR410A()
    {
        onModal = [](plat::Dialog& d) {
            if (d.TemplateId() != MixtureInfoIds::Predefined) {
                ADD_FAILURE() << d.TemplateId();
                d.OnCancel();
                return;
            }
            auto* list = d.GetDlgItemAs<plat::ListBox>(MixtureInfoIds::PredefinedList);
            for (int i = 0; i < list->GetCount(); ++i)
                if (list->GetText(i) == u"R410A")
                    list->SetCurSel(i);
            d.OnOK();
        };
        EXPECT_TRUE(app.Frame()->OnCommand(MenuId::SubstancePredefinedMixture, plat::Notify::Clicked, nullptr));
    }
    void TearDown() override
    {
        FluidSearchWindow().Hide();
        plat::SetMessageBoxHook(nullptr);
        plat::Dialog::SetModalHook(nullptr);
        std::filesystem::current_path(cwd);
        ResetState();
    }
};

TEST_F(StartupSubstance, PureFluidChoosesNitrogenTheStatusLineDescribesItAndASearchLeavesItInPlace)
{
    ASSERT_TRUE(app.Start());
    plat::MainFrame* frame = app.Frame();
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    onModal = [](plat::Dialog& d) {
        if (d.TemplateId() != FluidSelectionIds::NewFluid) {
            ADD_FAILURE() << d.TemplateId();
            d.OnCancel();
            return;
        }
        auto* list = d.GetDlgItemAs<plat::ListBox>(FluidSelectionIds::PureFluidsList);
        for (int i = 0; i < list->GetCount(); ++i)
            if (FluidFileName[list->GetItemData(i)] == "NITROGEN.FLD")
                list->SetCurSel(i);
        d.OnCommand(FluidSelectionIds::PureFluidsList, plat::Notify::SelChange, list);
        d.OnOK();
    };
    EXPECT_TRUE(frame->OnCommand(MenuId::SubstancePureFluid, plat::Notify::Clicked, nullptr));
    ASSERT_EQ(ComponentCount, 1);
    EXPECT_EQ(SubstanceName, "nitrogen");
    EXPECT_NEAR(CritT, 126.192, 0.01);
    const std::u16string caption = u"PRAXOL (nitrogen) - Fendrel Reference Fluid Properties";
    EXPECT_EQ(frame->GetText(), caption);
    EXPECT_EQ(plat::Utf16ToUtf8(frame->StatusLine()), "Current Fluid: nitrogen    Ref. State: Default");

    // A click on the status line opens the fluid's information.
    std::string infoCaption, critical;
    onModal = [&](plat::Dialog& d) {
        infoCaption = plat::Utf16ToUtf8(d.GetText());
        critical = plat::Utf16ToUtf8(d.GetDlgItem(FluidInfoIds::FirstBox + 5)->GetText());
        d.OnCancel();
    };
    EXPECT_TRUE(frame->ClickStatusLine());
    EXPECT_EQ(infoCaption, "nitrogen - N2 (CAS# 7727-37-9)");
    EXPECT_EQ(critical, "126.19 K");
    EXPECT_EQ(SubstanceName, "nitrogen");

    // The fluid search over the shipped fluids, from the menu.
    onModal = nullptr;
    EXPECT_TRUE(frame->OnCommand(MenuId::CalculateFluidSearch, plat::Notify::Clicked, nullptr));
    plat::Dialog& search = FluidSearchWindow();
    EXPECT_TRUE(search.IsVisible());
    search.GetDlgItemAs<plat::Button>(FluidSearchIds::FirstCriterion)->SetCheck(1);
    search.GetDlgItem(FluidSearchIds::FirstLower)->SetText(u"180");
    search.GetDlgItem(FluidSearchIds::FirstUpper)->SetText(u"200");
    notes.clear();
    search.OnCommand(plat::IDOK, plat::Notify::Clicked, nullptr);
    EXPECT_EQ(notes, std::vector<std::string>{"The following fluid(s) match your criteria:  methane"});
    EXPECT_TRUE(search.IsVisible());  // it stays open
    EXPECT_EQ(SubstanceName, "nitrogen");
    EXPECT_EQ(frame->GetText(), caption);
    // The library holds nitrogen again.
    px_int one = 1;
    double wmm = 0, Ttp = 0, Tnbp = 0, Tc = 0, pc = 0, Dc = 0, Zc = 0, acf = 0, dip = 0, Rgas = 0;
    PX_CALL(PxFluidInfo, &one, &wmm, &Ttp, &Tnbp, &Tc, &pc, &Dc, &Zc, &acf, &dip, &Rgas);
    EXPECT_NEAR(Tc, 126.192, 0.01);
    EXPECT_NEAR(wmm, 28.01348, 0.001);
}

TEST_F(StartupSubstance, TheSubstanceMenuCommandsAreRegistered)
{
    ASSERT_TRUE(app.Start());
    std::vector<int> shown;
    onModal = [&](plat::Dialog& d) {
        shown.push_back(d.TemplateId());
        d.OnCancel();
    };
    for (int id : {MenuId::SubstancePseudoPureFluid, MenuId::SubstanceSpecifyFluidSet})
        EXPECT_TRUE(MainWindowPlacement::RunCommand(id)) << id;
    EXPECT_EQ(shown, (std::vector<int>{FluidSelectionIds::PseudoPure, 2380}));
}

TEST_F(StartupSubstance, PredefinedMixtureChoosesR410AAndTheStatusLineNamesIt)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ChooseR410A();
    EXPECT_TRUE(notes.empty()) << notes[0];
    ASSERT_EQ(ComponentCount, 2);
    EXPECT_EQ(MixtureName, "R410A");
    // The status line names the mixture and its components.
    EXPECT_EQ(plat::Utf16ToUtf8(app.Frame()->StatusLine()).rfind("Current Fluid: R410A    Components: ", 0), 0u);
    EXPECT_GT(MixtureCriticalTemperature, 300);  // from the library's set-up
    EXPECT_LT(MixtureCriticalTemperature, 360);
    // Its information shows the two components.
    std::vector<std::string> rows;
    onModal = [&](plat::Dialog& d) {
        for (int r = 0; r < MixtureGridRows(); ++r)
            rows.push_back(MixtureGridText(r, 0));
        d.OnCancel();
    };
    EXPECT_TRUE(app.Frame()->ClickStatusLine());
    EXPECT_EQ(rows.size(), 2u);
}

// A ten-component natural gas: the status line as shown keeps its reference
// state in view, the long list of components ending early in "…"; the
// status text itself stays whole, and a wider window shows more of it.
TEST_F(StartupSubstance, ATenComponentGasLeavesTheReferenceStateInViewOnTheStatusLine)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    plat::MainFrame& frame = *app.Frame();
    frame.ShowNormal();
    frame.Move(plat::Rect::FromSize(0, 0, 800, 600));
    plat::Application::ProcessPending();
    onModal = [](plat::Dialog& d) {
        auto* list = d.GetDlgItemAs<plat::ListBox>(MixtureInfoIds::PredefinedList);
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (list->GetText(i) == u"Amarillo")
                list->SetCurSel(i);
        d.OnOK();
    };
    EXPECT_TRUE(frame.OnCommand(MenuId::SubstancePredefinedMixture, plat::Notify::Clicked, nullptr));
    ASSERT_EQ(ComponentCount, 10);
    EXPECT_NE(StatusText.find("Components: methane/nitrogen/"), std::string::npos) << StatusText;
    EXPECT_EQ(StatusText.substr(StatusText.size() - 23), "    Ref. State: Default") << StatusText;
    auto shown = [&frame] { return frame.StatusLine(); };
    const int room = frame.GetClientRect().Width();
    ASSERT_GT(frame.StatusLineTextWidth(plat::Utf8ToUtf16(StatusText)), room) << "the whole text fits anyway";
    const std::string narrow = plat::Utf16ToUtf8(shown());
    EXPECT_EQ(narrow.rfind("Current Fluid: Amarillo    Components: methane/", 0), 0u) << narrow;
    EXPECT_NE(narrow.find("\u2026    Ref. State: Default"), std::string::npos) << narrow;
    EXPECT_LE(frame.StatusLineTextWidth(shown()), room) << narrow;
    // Wider: more of the components, the reference state still in view.
    frame.Move(plat::Rect::FromSize(0, 0, 1100, 600));
    plat::Application::ProcessPending();
    const std::string wide = plat::Utf16ToUtf8(shown());
    EXPECT_GT(wide.size(), narrow.size()) << wide;
    EXPECT_LE(frame.StatusLineTextWidth(shown()), frame.GetClientRect().Width()) << wide;
    EXPECT_EQ(wide.substr(wide.size() - 23), "    Ref. State: Default") << wide;
}

TEST_F(StartupSubstance, DefineNewMixtureSetsUpMethaneAndEthane)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    onModal = [](plat::Dialog& d) {
        if (d.TemplateId() == CompositionIds::Window) {
            // The composition: half and half.
            d.GetDlgItem(CompositionIds::FirstBox + 1)->SetText(u"0.5");
            d.GetDlgItem(CompositionIds::FirstBox + 2)->SetText(u"c");
            d.OnOK();
            return;
        }
        if (d.TemplateId() != MixtureDefinitionIds::Window) {
            ADD_FAILURE() << d.TemplateId();
            d.OnCancel();
            return;
        }
        auto* list = d.GetDlgItemAs<plat::ListBox>(MixtureDefinitionIds::PureList);
        for (int i = 0; i < list->GetCount(); ++i) {
            const std::string& file = FluidFileName[list->GetItemData(i)];
            list->SetSel(i, file == "METHANE.FLD" || file == "ETHANE.FLD");
        }
        d.OnCommand(MixtureDefinitionIds::AddButton, plat::Notify::Clicked, nullptr);
        d.OnOK();
    };
    EXPECT_TRUE(app.Frame()->OnCommand(MenuId::SubstanceDefineNewMixture, plat::Notify::Clicked, nullptr));
    ASSERT_EQ(ComponentCount, 2);
    EXPECT_EQ(MixtureName, "ethane/methane");
    EXPECT_DOUBLE_EQ(BulkComposition[0], 0.5);
    EXPECT_EQ(plat::Utf16ToUtf8(app.Frame()->StatusLine()),
              "Components: ethane/methane (0.5/0.5)    Ref. State: Default");
    EXPECT_GT(MixtureCriticalTemperature, 190);  // between the two fluids', from the library
    EXPECT_LT(MixtureCriticalTemperature, 306);

    // Specify Composition changes it to 0.7 and 0.3.
    onModal = [](plat::Dialog& d) {
        if (d.TemplateId() != CompositionIds::Window) {
            ADD_FAILURE() << d.TemplateId();
            d.OnCancel();
            return;
        }
        d.GetDlgItem(CompositionIds::FirstBox + 1)->SetText(u"0.7");
        d.GetDlgItem(CompositionIds::FirstBox + 2)->SetText(u"0.3");
        d.OnOK();
    };
    EXPECT_TRUE(app.Frame()->OnCommand(MenuId::SubstanceSpecifyComposition, plat::Notify::Clicked, nullptr));
    EXPECT_DOUBLE_EQ(BulkComposition[0], 0.7);
    EXPECT_EQ(plat::Utf16ToUtf8(app.Frame()->StatusLine()),
              "Components: ethane/methane (0.7/0.3)    Ref. State: Default");
}

// An older table's substance lent for a row typed in it is never mixed into
// the user's own: after the row, Reference State OK and the model switches
// of the preferences set up the user's nitrogen, not nitrogen with the
// table's second component.
TEST_F(StartupSubstance, OptionsSetUpTheUsersSubstanceNotAnOlderTablesOne)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ChooseR410A();
    ASSERT_EQ(ComponentCount, 2);
    onModal = nullptr;
    EXPECT_TRUE(app.Frame()->OnCommand(MenuId::Calculate1pStatePoints, plat::Notify::Clicked, nullptr));
    const int16_t table = CurrentTable;
    ASSERT_GT(table, 0);
    ASSERT_EQ(Tables[static_cast<size_t>(table)].componentCount, 2);

    int nitrogen = 0;
    for (int k = 1; k <= FluidCount; ++k)
        if (FluidFileName[static_cast<size_t>(k)] == "NITROGEN.FLD")
            nitrogen = k;
    ASSERT_GT(nitrogen, 0);
    ComponentCount = 1;
    ComponentFluid[1] = static_cast<int16_t>(nitrogen);
    BulkComposition = {};
    BulkComposition[0] = 1;
    PropertyCode::PrepareSubstance();
    ASSERT_EQ(ComponentCount, 1);
    const std::string nitrogenFile = FluidFileList;

    auto expectNitrogen = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(ComponentCount, 1);
        EXPECT_EQ(SavedCurrent.componentCount, 1);
        EXPECT_EQ(FluidFileList, nitrogenFile);
        EXPECT_EQ(SubstanceName, "nitrogen");
        EXPECT_DOUBLE_EQ(BulkComposition[0], 1);
        // The library computes nitrogen: its molar mass.
        std::array<double, MaxComponents> z{};
        z[0] = 1;
        double wmm = 0;
        PX_CALL(PxMolarMass, z.data(), &wmm);
        EXPECT_NEAR(wmm, 28.0134, 1e-3);
    };
    // A row typed into the older table is calculated with the table's own
    // substance, which is given back at once.
    auto typeRow = [&] {
        PropertyGrid* w = TableWindow(table);
        ASSERT_NE(w, nullptr);
        const TableState& t = Tables[static_cast<size_t>(table)];
        const int row = w->Rows() - 1;
        int density = 0;
        for (int c = 1; c <= t.columnCount; ++c) {
            const int16_t code = t.columnProperty[static_cast<size_t>(c)];
            if (code == TemperatureCode)
                w->SetText(row, c, "300");
            else if (code == PressureCode)
                w->SetText(row, c, "1");
            else if (code == DensityCode && t.columnPhase[static_cast<size_t>(c)] == 0)
                density = c;
        }
        ASSERT_GT(density, 0);
        CurrentTable = table;
        PropertyCode::CalcTableRow();
        // R410A's density at 300 K and 1 MPa, not nitrogen's (0.40 mol/dm3).
        EXPECT_GT(Library::ParseNumber(w->grid2.Text(row, density)) / UnitSet[kFactorD], 0.45);
    };
    typeRow();
    expectNitrogen("a row of the older table");
    onModal = [](plat::Dialog& d) { d.OnOK(); };
    EXPECT_TRUE(app.Frame()->OnCommand(MenuId::OptionsReference, plat::Notify::Clicked, nullptr));
    expectNitrogen("Reference State OK");

    typeRow();
    onModal = [](plat::Dialog& d) {
        auto* aga8 = d.GetDlgItemAs<plat::Button>(OptionsIds::PrefBox0 + 13);
        aga8->SetCheck(aga8->GetCheck() ? 0 : 1);
        d.OnOK();
    };
    EXPECT_TRUE(app.Frame()->OnCommand(MenuId::OptionsPreferences, plat::Notify::Clicked, nullptr));
    expectNitrogen("the AGA8 switch");
    Aga8Mode = 0;
}

TEST_F(StartupSubstance, ViewMixingParametersOpensOnPairOneTwoAndServesMixturesOnly)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    const auto mixtureCommands = [this] {
        return std::vector<bool>{app.Frame()->IsMenuItemEnabled(MenuId::SubstanceSpecifyComposition),
                                 app.Frame()->IsMenuItemEnabled(MenuId::SubstanceViewMixingParameters)};
    };
    // A pure fluid first: neither mixture command.
    onModal = [](plat::Dialog& d) { d.OnOK(); };
    EXPECT_TRUE(app.Frame()->OnCommand(MenuId::SubstancePureFluid, plat::Notify::Clicked, nullptr));
    ASSERT_EQ(ComponentCount, 1);
    EXPECT_EQ(mixtureCommands(), (std::vector<bool>{false, false}));
    ChooseR410A();
    ASSERT_EQ(ComponentCount, 2);
    EXPECT_EQ(mixtureCommands(), (std::vector<bool>{true, true}));

    std::vector<int> marks;
    std::string rule;
    onModal = [&](plat::Dialog& d) {
        if (d.TemplateId() != MixingParameterIds::Window) {
            ADD_FAILURE() << d.TemplateId();
            d.OnCancel();
            return;
        }
        auto* pairs = d.GetDlgItemAs<plat::CheckListBox>(MixingParameterIds::BinaryPair);
        for (int k = 0; k < pairs->GetCount(); ++k)
            marks.push_back(pairs->GetCheck(k));
        auto* rules = d.GetDlgItemAs<plat::ComboBox>(MixingParameterIds::MixingRule);
        if (rules->GetCurSel() >= 0)
            rule = plat::Utf16ToUtf8(rules->GetLBText(rules->GetCurSel()));
        d.OnOK();
    };
    EXPECT_TRUE(app.Frame()->OnCommand(MenuId::SubstanceViewMixingParameters, plat::Notify::Clicked, nullptr));
    EXPECT_EQ(marks, (std::vector<int>{1, 1}));
    EXPECT_EQ(rule.substr(0, 3), RuleTitle.substr(0, 3));
    EXPECT_FALSE(rule.empty());
}

// R410A with another composition (mass 1 and 3, normalised): the window's
// title, the status line and a new table's title call it by its components,
// not "R410A"; the dialog opened again shows the fractions and their sum
// (not the sum typed before). The same composition as the predefined one
// keeps the name, and so does a name the user types.
TEST_F(StartupSubstance, AChangedCompositionIsNotCalledByThePredefinedMixturesName)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ChooseR410A();
    ASSERT_EQ(MixtureName, "R410A");
    plat::MainFrame* frame = app.Frame();
    // OK once unchanged: the name stays.
    onModal = [](plat::Dialog& d) { d.OnOK(); };
    EXPECT_TRUE(frame->OnCommand(MenuId::SubstanceSpecifyComposition, plat::Notify::Clicked, nullptr));
    EXPECT_EQ(MixtureName, "R410A");

    std::string sumShown;
    std::vector<std::string> boxesShown;
    auto compose = [&](const std::u16string& first, const std::u16string& second, const std::u16string& name) {
        onModal = [&, first, second, name](plat::Dialog& d) {
            ASSERT_EQ(d.TemplateId(), CompositionIds::Window);
            sumShown = plat::Utf16ToUtf8(d.GetDlgItem(CompositionIds::SumBox)->GetText());
            auto* basis = d.GetDlgItemAs<plat::ComboBox>(CompositionIds::FractionChoice);
            basis->SetCurSel(1);  // mass fractions
            d.OnCommand(CompositionIds::FractionChoice, plat::Notify::SelChange, basis);
            boxesShown = {plat::Utf16ToUtf8(d.GetDlgItem(CompositionIds::FirstBox + 1)->GetText()),
                          plat::Utf16ToUtf8(d.GetDlgItem(CompositionIds::FirstBox + 2)->GetText())};
            d.GetDlgItemAs<plat::Button>(CompositionIds::NormalizeButton)->SetCheck(1);
            d.GetDlgItem(CompositionIds::FirstBox + 1)->SetText(first);
            d.GetDlgItem(CompositionIds::FirstBox + 2)->SetText(second);
            if (!name.empty())
                d.GetDlgItem(CompositionIds::NameBox)->SetText(name);
            d.OnOK();
        };
        EXPECT_TRUE(frame->OnCommand(MenuId::SubstanceSpecifyComposition, plat::Notify::Clicked, nullptr));
    };
    compose(u"1", u"3", u"");
    EXPECT_TRUE(notes.empty()) << notes[0];
    EXPECT_EQ(MixtureName, "R32/R125");
    EXPECT_EQ(plat::Utf16ToUtf8(frame->GetText()), "PRAXOL (R32/R125) - Fendrel Reference Fluid Properties");
    EXPECT_EQ(plat::Utf16ToUtf8(frame->StatusLine()).rfind("Components: R32/R125 (", 0), 0u)
        << plat::Utf16ToUtf8(frame->StatusLine());
    PropertySelected.fill(0);
    PropertySelected[TemperatureCode] = PropertySelected[PressureCode] = 1;
    EXPECT_TRUE(frame->OnCommand(MenuId::Calculate1pStatePoints, plat::Notify::Clicked, nullptr));
    const plat::Window* table = frame->ActiveChild();
    ASSERT_NE(table, nullptr);
    const std::string title = plat::Utf16ToUtf8(table->GetText());
    EXPECT_NE(title.find("R32/R125"), std::string::npos) << title;
    EXPECT_EQ(title.find("R410A"), std::string::npos) << title;

    // Opened again: 0.25 and 0.75 by mass, and their sum.
    compose(u"0.25", u"0.75", u"My blend");
    EXPECT_EQ(sumShown, "Sum = " + Library::FormatNumber(1, DefaultDigits));
    ASSERT_EQ(boxesShown.size(), 2u);
    EXPECT_NEAR(Library::ParseNumber(boxesShown[0]), 0.25, 1e-4);
    EXPECT_NEAR(Library::ParseNumber(boxesShown[1]), 0.75, 1e-4);
    EXPECT_EQ(MixtureName, "My blend") << "a name the user gives stays";
}

// Substance > Pure Fluid, a fluid chosen by file name (or, without a file,
// the entry the dialog has in view), with OK; the list key (Sort by) the
// dialog showed, and the entry in view when it came up.
struct PickedFluid {
    int16_t keyShown = -1;
    std::string inView;
};
PickedFluid PickFluid(StartupSubstance& t, const std::string& file, int sortBy = -1, bool cancel = false)
{
    PickedFluid seen;
    t.onModal = [&](plat::Dialog& d) {
        if (d.TemplateId() != FluidSelectionIds::NewFluid) {
            ADD_FAILURE() << d.TemplateId();
            d.OnCancel();
            return;
        }
        for (int i : {0, 1, 2, 3, 5, 6})
            if (d.GetDlgItemAs<plat::Button>(FluidSelectionIds::FirstKeyOption + i)->GetCheck())
                seen.keyShown = static_cast<int16_t>(i);
        auto* list = d.GetDlgItemAs<plat::ListBox>(FluidSelectionIds::PureFluidsList);
        if (list->GetCurSel() >= 0)
            seen.inView = FluidFileName[list->GetItemData(list->GetCurSel())];
        if (sortBy >= 0)
            d.GetDlgItemAs<plat::Button>(FluidSelectionIds::FirstKeyOption + sortBy)->Click();
        if (cancel)
            return d.OnCancel();
        for (int i = 0; !file.empty() && i < list->GetCount(); ++i)
            if (FluidFileName[list->GetItemData(i)] == file)
                list->SetCurSel(i);
        d.OnCommand(FluidSelectionIds::PureFluidsList, plat::Notify::SelChange, list);
        d.OnOK();
    };
    EXPECT_TRUE(t.app.Frame()->OnCommand(MenuId::SubstancePureFluid, plat::Notify::Clicked, nullptr));
    t.onModal = nullptr;
    return seen;
}

// A reference state chosen (ASHRAE) that cannot apply to one fluid (water:
// its triple point lies above -40 C) is refused for it, once, and the fluid
// takes the default; the next fluid (R134a) has the one chosen again: its
// saturated liquid at -40 C has h = 0. The status line names the state the
// fluid has.
TEST_F(StartupSubstance, AReferenceStateThatCannotApplyToOneFluidStaysChosenForTheNext)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    plat::MainFrame* frame = app.Frame();
    onModal = [](plat::Dialog& d) {
        d.GetDlgItemAs<plat::Button>(OptionsIds::RefOption0 + 2)->Click();  // ASHRAE
        d.OnOK();
    };
    EXPECT_TRUE(frame->OnCommand(MenuId::OptionsReference, plat::Notify::Clicked, nullptr));
    ASSERT_EQ(RefStateIndex, 2);
    const std::string refused = "The reference state ASH cannot be applied to this fluid.";
    const struct {
        const char* file;
        bool refused;  // the box; otherwise ASHRAE applies
    } steps[] = {{"WATER.FLD", true}, {"R134A.FLD", false}, {"WATER.FLD", false}, {"NITROGEN.FLD", true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.file);
        notes.clear();
        PickFluid(*this, step.file);
        ASSERT_EQ(FluidFileName[static_cast<size_t>(ComponentFluid[1])], step.file);
        EXPECT_EQ(RefStateIndex, 2) << "the choice stays";
        const std::string file = step.file;
        const bool ashrae = file == "R134A.FLD";
        EXPECT_EQ(notes, step.refused ? std::vector<std::string>{refused} : std::vector<std::string>{});
        const std::string status = plat::Utf16ToUtf8(frame->StatusLine());
        EXPECT_EQ(status.substr(status.find("Ref. State: ")), ashrae ? "Ref. State: ASHRAE" : "Ref. State: Default");
        if (ashrae) {
            double T = 233.15, p = 0, Dl = 0, Dv = 0, h = 1;
            std::array<double, MaxComponents> z{}, x{}, y{};
            z[0] = 1;
            px_int kph = 1, ierr = 0;
            PxText herr(255);
            PX_CALL(PxSaturationT, &T, z.data(), &kph, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr.Buffer(),
                    herr.Length());
            ASSERT_EQ(ierr, 0);
            PX_CALL(PxEnthalpy, &T, &Dl, z.data(), &h);
            EXPECT_NEAR(h, 0, 1e-6);
        }
    }
}

// Cancel in Select Fluid takes back a "Sort by" changed there; the dialog
// comes up again on the current fluid, so that Enter keeps it. A key chosen
// with OK stays.
TEST_F(StartupSubstance, CancelInSelectFluidKeepsTheSortKeyAndTheFluid)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    PickFluid(*this, "NITROGEN.FLD");
    ASSERT_EQ(SubstanceName, "nitrogen");
    const int16_t key = FluidListKey;
    const int other = key == 1 ? 2 : 1;  // "&Full name" or "CAS num&ber"
    PickFluid(*this, "", other, true);
    EXPECT_EQ(FluidListKey, key);
    const PickedFluid again = PickFluid(*this, "");  // Enter on what it shows
    EXPECT_EQ(again.keyShown, key);
    EXPECT_EQ(again.inView, "NITROGEN.FLD");
    EXPECT_EQ(SubstanceName, "nitrogen");
    PickFluid(*this, "NITROGEN.FLD", other);
    EXPECT_EQ(FluidListKey, other);
    EXPECT_EQ(PickFluid(*this, "").inView, "NITROGEN.FLD");
    EXPECT_EQ(SubstanceName, "nitrogen");
}

// A box of Units or Reference State that holds no number ("abc" as the
// barometric pressure, "x9" as the reference pressure) is refused as the
// program refuses one elsewhere: the box is named, the dialog stays, and
// nothing is taken; a number then is.
TEST_F(StartupSubstance, OptionBoxesThatHoldNoNumberAreRefusedNotTakenAsZero)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    plat::MainFrame* frame = app.Frame();
    const struct {
        int menu;
        std::vector<int> clicks;  // to enable the box
        int box;
        const char* name;
        double (*stored)();
        double accepted;  // what "0.5" stores
    } cases[] = {
        {MenuId::OptionsReference, {OptionsIds::RefOption0 + 4}, OptionsIds::RefValue0 + 3, "P",
         [] { return RefP0; }, 500},
        {MenuId::OptionsUnits, {OptionsIds::GaugeBox, OptionsIds::GaugeOptionBP}, OptionsIds::BPbox,
         "Barometric Pressure", [] { return BarometricPressure; }, 500},
    };
    CurrentUnitNames[2] = "MPa";
    GeneralCode::ApplyUnits();
    // (the reference pressure first: the gauge pressure turned on for the
    // barometric one would move it)
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double before = c.stored();
        for (const char* bad : {"abc", "x9", "9x"}) {
            SCOPED_TRACE(bad);
            notes.clear();
            onModal = [&](plat::Dialog& d) {
                for (int id : c.clicks)
                    d.GetDlgItemAs<plat::Button>(id)->Click();
                ASSERT_TRUE(d.GetDlgItem(c.box)->IsEnabled());
                d.GetDlgItem(c.box)->SetText(plat::Utf8ToUtf16(bad));
                d.OnOK();
                d.OnCancel();
            };
            EXPECT_TRUE(frame->OnCommand(c.menu, plat::Notify::Clicked, nullptr));
            EXPECT_EQ(notes, std::vector<std::string>{std::string("Please enter a number in the box ") + c.name + "."});
            EXPECT_EQ(c.stored(), before);
        }
        notes.clear();
        onModal = [&](plat::Dialog& d) {
            for (int id : c.clicks)
                d.GetDlgItemAs<plat::Button>(id)->Click();
            d.GetDlgItem(c.box)->SetText(u"0.5");
            d.OnOK();
        };
        EXPECT_TRUE(frame->OnCommand(c.menu, plat::Notify::Clicked, nullptr));
        EXPECT_TRUE(notes.empty()) << notes.front();
        EXPECT_NEAR(c.stored(), c.accepted, 1e-9);
    }
    onModal = nullptr;
}

} // namespace startup_substance_test
