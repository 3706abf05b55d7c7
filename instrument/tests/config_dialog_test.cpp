// The unit configuration window with its dependents: one window per unit,
// the hardware letter and options list, the gas button and its edit dialog,
// and the warning of a gas configuration taken over from another
// installation.

#include <gtest/gtest.h>

#include <filesystem>

#include "files/CFileManager.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMListBoxBase.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CLogger.h"
#include "foundation/Format.h"
#include "instrument/CConfigDlg.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstGasConfig.h"
#include "operation/CInstrumentSystem7310.h"
#include "instrument/tests/UnitTestSupport.h"
#include "platform/window/Dialog.h"
#include "platform/window/Navigation.h"
#include "adsorptives/CGasDescriptionComboBox.h"

namespace config_dialog_test {


struct ConfigDialogTest : ::testing::Test {
    void SetUp() override
    {
        CFileManager::SetApp(&manager);
        CLogger::Get().Reset();
        plat::ActivateTopLevel(&formstest::MainFrame());
    }
    void TearDown() override
    {
        plat::Dialog::SetModalHook(nullptr);
        system.reset();
        config.reset();
        formstest::Pump();
        CFileManager::SetApp(nullptr);
        CLogger::Get().Reset();
    }
    CConfigDlg* Dialog() const
    {
        auto* owner = config->GetConfigDialogOwner();
        return owner ? dynamic_cast<CConfigDlg*>(owner->GetDialog()) : nullptr;
    }
    std::vector<std::string> Options() const
    {
        std::vector<std::string> lines;
        CMMListBoxField* list = Dialog()->GetOptionsField();
        for (int i = 0; i < list->GetCount(); ++i)
            lines.push_back(list->GetItemText(i).ToUtf8());
        return lines;
    }

    ProgramFolder program{"[private]\nUnits=2\n[Unit 1]\nSerial=3001\nModel=7310\n[Unit 2]\nSerial=3002\nModel=7310\n"};
    CFileManager manager{CStr(u"7310Chemi"), 1};
    std::shared_ptr<CInstConfig7310> config;
    std::unique_ptr<CInstrumentSystem7310> system;
};

// Unit 2's gas file of another installation, changed at the time given.
CFileSpec OtherInstallationFile(CFileManager& manager, int64_t time)
{
    auto other = std::make_shared<CInstConfig7310>(2, 1);
    CInstGasConfig gases(&manager, other);
    gases.Start(CFileSpec());
    gases.SetSecondGas(4, CStr(u"Ne"));
    CTimeStamp stamp;
    stamp.SetFromTime64(time);
    gases.SetChangeTime(stamp);
    EXPECT_TRUE(gases.WriteTo(CFileSpec()));
    return other->GetFile(CInstConfigBase::FileConfig);
}


TEST(ConfigDialogTables, HardwareLetterFollowsTheHighestOption)
{
    ProgramFolder program;
    const struct {
        std::initializer_list<int> flags;
        const char* letter;
    } cases[] = {{{}, "E"}, {{0}, "G"}, {{1}, "H"}, {{0, 1}, "H"}, {{2}, "J"}, {{0, 1, 2}, "J"}, {{0, 2}, "J"}};
    for (const auto& c : cases) {
        CInstConfig7310 config(1, 1);
        for (int flag : c.flags)
            config.SetOptionFlag(flag, 1);
        EXPECT_EQ(CConfigDlg::HardwareLetter(config.GetHardwareLevel()).ToUtf8(), c.letter);
    }
}

TEST_F(ConfigDialogTest, OneWindowPerUnitShowingItsIdentityAndOptions)
{
    config = std::make_shared<CInstConfig7310>(1, 1);
    config->SetOptionFlag(2, 1);
    config->SetOptionFlag(5, 1); // no line of its own
    config->SetBootVersion(CStr(u"Boot 1.0"));
    system = std::make_unique<CInstrumentSystem7310>();
    system->SetConfig(config, &manager);

    config->OpenConfigDialog();
    CConfigDlg* first = Dialog();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->IsCreated());
    EXPECT_EQ(first->GetShownText(CConfigDlg::HardwareControl).ToUtf8(), "J");
    EXPECT_EQ(first->GetShownText(CConfigDlg::SerialControl).ToUtf8(), "3001");
    EXPECT_EQ(first->GetShownText(CConfigDlg::BootVersionControl).ToUtf8(), "Boot 1.0");
    EXPECT_EQ(first->GetDialogTitle().ToUtf8(), CStr(wformat(CStr(2666)) % config->GetDisplayName()).ToUtf8());
    EXPECT_EQ(Options(), std::vector<std::string>{CStr(32428).ToUtf8()});
    // The dependents added their buttons: the gas button and a hidden one.
    ASSERT_NE(first->FindField(CInstGasConfig::GasButtonControl), nullptr);
    EXPECT_TRUE(first->FindField(CInstGasConfig::GasButtonControl)->IsEnabled());
    ASSERT_NE(first->FindField(CInstrumentSystem7310::ConfigDialogHiddenButton), nullptr);
    EXPECT_FALSE(first->FindField(CInstrumentSystem7310::ConfigDialogHiddenButton)->IsVisible());

    // The command again raises the same window.
    config->OpenConfigDialog();
    EXPECT_EQ(Dialog(), first);

    // Closed, the next command makes a new one.
    first->Destroy();
    formstest::Pump();
    config->OpenConfigDialog();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->IsCreated());
}

TEST_F(ConfigDialogTest, TheSaturationPressureLineFollowsItsUnit)
{
    config = std::make_shared<CInstConfig7310>(1, 1);
    config->SetOptionFlag(6, 1);
    config->OpenConfigDialog();
    ASSERT_NE(Dialog(), nullptr);
    const uint16_t unit = GetBaseUnits().GetCurrentUnit(GasPressureSym_T::Instance());
    const auto line = [] {
        return CStr(wformat(CStr(32431)) % GetBaseUnits().GetUnitsLabel(CUnitsList(GasPo_T::Instance()), false)).ToUtf8();
    };
    EXPECT_EQ(Options(), std::vector<std::string>{line()});
    const std::string before = line();
    GetBaseUnits().SetCurrentUnit(GasPressureSym_T::Instance(), unit == 38 ? 39 : 38);
    CBaseUnitsNotify::NotifyUnitsChanged();
    EXPECT_NE(line(), before);
    EXPECT_EQ(Options(), std::vector<std::string>{line()});
    GetBaseUnits().SetCurrentUnit(GasPressureSym_T::Instance(), unit);
    CBaseUnitsNotify::NotifyUnitsChanged();
}

TEST_F(ConfigDialogTest, BusyUnitGreysTheGasButton)
{
    config = std::make_shared<CInstConfig7310>(1, 1);
    system = std::make_unique<CInstrumentSystem7310>();
    system->SetConfig(config, &manager);
    config->SetBusy();
    config->OpenConfigDialog();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->FindField(CInstGasConfig::GasButtonControl)->IsEnabled());
    config->ClearBusy();
}

TEST_F(ConfigDialogTest, EditedGasesAreStoredOnOkAndCancelLeavesEverything)
{
    config = std::make_shared<CInstConfig7310>(1, 1);
    system = std::make_unique<CInstrumentSystem7310>();
    system->SetConfig(config, &manager);
    CInstGasConfig& gases = *system->GetGasConfig();
    config->OpenConfigDialog();
    ASSERT_NE(Dialog(), nullptr);

    // Port 3 (picker 1001) gets the entry "CO2"; cancelled, nothing changes.
    bool cancel = true;
    int runs = 0;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        ++runs;
        auto* form = dynamic_cast<CMMFormDialog*>(&d);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->GetDialogTitle().ToUtf8(), CStr(wformat(CStr(32425)) % config->GetDisplayName()).ToUtf8());
        EXPECT_NE(form->FindField(1011), nullptr); // both sets of ports
        auto* picker = dynamic_cast<CGasMnemonicComboBox*>(form->FindField(1001));
        ASSERT_NE(picker, nullptr);
        const int index = picker->FindStringExact(CStr(u"He"));
        picker->SetCurSel(index, true);
        picker->OnReflect(plat::Notify::SelChange);
        if (cancel)
            form->OnCancel();
        else
            form->OnOK();
    });
    const CTimeStamp before = gases.GetChangeTime();
    // The configuration window's gas button opens the edit dialog.
    auto* button = dynamic_cast<CMMButtonField*>(Dialog()->FindField(CInstGasConfig::GasButtonControl));
    ASSERT_NE(button, nullptr);
    button->OnClicked();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(gases.GetFirstGas(1).ToUtf8(), "Ar");
    EXPECT_EQ(config->GetFirstGasName(1).ToUtf8(), "Ar");
    EXPECT_FALSE(gases.GetChangeTime().DiffersFrom(before));

    cancel = false;
    EXPECT_EQ(gases.EditGases(), 1);
    EXPECT_EQ(gases.GetFirstGas(1).ToUtf8(), "He");
    EXPECT_EQ(config->GetFirstGasName(1).ToUtf8(), "He");
    EXPECT_FALSE(gases.GetChangeTime().IsEmpty());
    // Stored: a new start reads it back.
    CInstGasConfig again(&manager, config);
    again.Start(CFileSpec());
    EXPECT_EQ(again.GetFirstGas(1).ToUtf8(), "He");
}

TEST(GasPorts, GasesAStartWouldRefuseAreNamedWithTheirPorts)
{
    auto lines = [](std::vector<const char16_t*> names, bool needsHydrogen) {
        std::vector<CStr> ports;
        for (const char16_t* n : names)
            ports.emplace_back(n);
        return CInstGasConfig::GasProblems(ports, needsHydrogen).ToUtf8();
    };
    const std::string same = CStr(wformat(CStr(32403)) % CStr(u"co2") % CStr(u"3, 4, 9")).ToUtf8() + "\n";
    const std::string noHydrogen = CStr(32404).ToUtf8() + "\n";
    // Ports are numbered from 2; names match ignoring case; empty ports are no gas.
    EXPECT_EQ(lines({u"N2", u"co2", u"CO2", u"", u"", u"", u"H2", u"CO2"}, true), same);
    EXPECT_EQ(lines({u"N2", u"Ar", u"", u"", u"h2"}, true), "");
    EXPECT_EQ(lines({u"N2", u"Ar", u"CO2", u"Kr", u"", u""}, true), noHydrogen);
    EXPECT_EQ(lines({u"N2", u"Ar", u"CO2", u"Kr", u"", u""}, false), "");
    EXPECT_EQ(lines({u"N2", u"N2"}, false), CStr(wformat(CStr(32403)) % CStr(u"N2") % CStr(u"2, 3")).ToUtf8() + "\n");
}

// OK in the gas dialog with one gas on two ports says so and asks; the
// answer No (the answer of a queued question) keeps the dialog open and
// stores nothing.
TEST_F(ConfigDialogTest, OkWithOneGasOnTwoPortsAsksAndNoKeepsTheDialog)
{
    config = std::make_shared<CInstConfig7310>(1, 1);
    system = std::make_unique<CInstrumentSystem7310>();
    system->SetConfig(config, &manager);
    CInstGasConfig& gases = *system->GetGasConfig();
    bool stayedOpen = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto* form = dynamic_cast<CMMFormDialog*>(&d);
        ASSERT_NE(form, nullptr);
        auto* picker = dynamic_cast<CGasMnemonicComboBox*>(form->FindField(1001));
        ASSERT_NE(picker, nullptr);
        picker->SetCurSel(picker->FindStringExact(CStr(u"CO2")), true);
        picker->OnReflect(plat::Notify::SelChange);
        CLogger::Get().Reset();
        form->OnOK();
        stayedOpen = form->IsCancelled(); // OK did not close it
        const auto& queue = CLogger::Get().GetQueue();
        ASSERT_EQ(queue.size(), 1u);
        EXPECT_EQ(queue[0].text.ToUtf8(), CStr(wformat(CStr(32403)) % CStr(u"CO2") % CStr(u"3, 4")).ToUtf8() + "\n\n"
                                              + CStr(32405).ToUtf8());
        form->OnCancel();
    });
    gases.EditGases();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(gases.GetFirstGas(1).ToUtf8(), "Ar");
    EXPECT_TRUE(gases.GetChangeTime().IsEmpty());
}

TEST_F(ConfigDialogTest, ALaterGasFileOfAnotherInstallationIsTakenOverWithWarning32401)
{
    const CFileSpec candidate = OtherInstallationFile(manager, 1741305600);
    CLogger::Get().Reset();
    struct Case {
        int64_t own;        // change time of unit 1's own file (0: no file)
        bool imported;
    } cases[] = {{0, true}, {1741305600, false}, {1741305599, true}, {1741305601, false}};
    for (const Case& c : cases) {
        auto unit = std::make_shared<CInstConfig7310>(1, 1);
        std::filesystem::remove(unit->GetFile(CInstConfigBase::FileConfig).GetNativePath());
        if (c.own) {
            CInstGasConfig own(&manager, unit);
            own.Start(CFileSpec());
            CTimeStamp stamp;
            stamp.SetFromTime64(c.own);
            own.SetChangeTime(stamp);
            ASSERT_TRUE(own.WriteTo(CFileSpec()));
        }
        CLogger::Get().Reset();
        CInstGasConfig gases(&manager, unit);
        gases.Start(candidate);
        EXPECT_EQ(gases.WasImported(), c.imported) << c.own;
        EXPECT_EQ(unit->GetSecondGasName(4).ToUtf8(), c.imported ? "Ne" : "") << c.own;
        const auto& queue = CLogger::Get().GetQueue();
        if (c.imported) {
            ASSERT_EQ(queue.size(), 1u) << c.own;
            EXPECT_EQ(queue[0].text.ToUtf8(), CStr(wformat(CStr(32401)) % unit->GetDisplayName()).ToUtf8());
        } else {
            EXPECT_TRUE(queue.empty()) << c.own;
        }
    }
}

struct CountingDependent : CInstConfigData {
    using CInstConfigData::CInstConfigData;
    int opened = 0, ok = 0, cancelled = 0;
    void AddToConfigDialog(CMMFormDialog*) override { ++opened; }
    void OnConfigDialogOk() override { ++ok; }
    void OnConfigDialogCancel() override { ++cancelled; }
};

TEST_F(ConfigDialogTest, DependentsHearOpeningOkAndCancelAndNoOptionsGiveAnEmptyList)
{
    config = std::make_shared<CInstConfig7310>(1, 1);
    CountingDependent dependent(config);
    dependent.Register();
    config->OpenConfigDialog();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(dependent.opened, 1);
    EXPECT_TRUE(Options().empty());
    EXPECT_EQ(Dialog()->GetShownText(CConfigDlg::HardwareControl).ToUtf8(), "E");
    Dialog()->OnOK();
    formstest::Pump();
    EXPECT_EQ(dependent.ok, 1);
    EXPECT_EQ(dependent.cancelled, 0);
    config->OpenConfigDialog();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(dependent.opened, 2);
    Dialog()->OnCancel();
    formstest::Pump();
    EXPECT_EQ(dependent.cancelled, 1);
    dependent.Unregister();
}

} // namespace config_dialog_test
