#include <gtest/gtest.h>

#include <optional>

#include "foundation/tests/EnglishNumbers.h"
#include "foundation/tests/GermanNumbers.h"
#include "foundation/CBaseUnits.h"
#include "instrument/CInstConfig7310.h"
#include "adsorptives/InstQuantities.h"
#include "instrument/tests/UnitTestSupport.h"
#include "instrument/channels/CManualSrc.h"
#include "instrument/InstScriptFamilies.h"
#include "scripts/CScrFamily.h"

#include "forms/CEventServer.h"

namespace config_test {

namespace {

struct ConfigTest : ::testing::Test {
    ProgramFolder program{"[private]\nUnits=2\n[Unit 1]\nSerial=3001\nModel=7310\nBackColor=10 20\n"
                          "[Unit 2]\nSerial=DEM02\nModel=7310\nSessionID=77\n"};
};

TEST_F(ConfigTest, IdentityFilesAndCommandsFromTheProfile)
{
    CInstConfig7310 one(1, 1), two(2, 1);
    EXPECT_EQ(one.GetSerial().ToUtf8(), "3001");
    EXPECT_EQ(one.GetSectionName().ToUtf8(), "Unit 1");
    EXPECT_EQ(one.GetMenuCommandBase(), 4000);
    EXPECT_EQ(two.GetMenuCommandBase(), 4100);
    EXPECT_EQ(one.GetConfigDialogCommand(), 4003);
    EXPECT_EQ(two.GetConfigDialogCommand(), 4103);
    // A colour with two numbers keeps the default of the third.
    EXPECT_EQ(one.GetBackColor(), 10u + 20u * 256u + 255u * 65536u);
    EXPECT_EQ(one.GetForeColor(), 0u);
    std::string hw = program.folder.Folder() + "Hardware/";
    EXPECT_EQ(one.GetFile(CInstConfigBase::FileFirmware).GetNativePath(), hw + "7310.BIN");
    EXPECT_EQ(one.GetSstFile().GetNativePath(), hw + "3001.sst");
    EXPECT_EQ(one.GetFile(CInstConfigBase::FileCalibration).GetNativePath(), hw + "cal3001.dat");
    EXPECT_EQ(one.GetFile(CInstConfigBase::FileSchedule).GetNativePath(), hw + "scheddiagtests3001.dat");
    EXPECT_EQ(one.GetInfoFile().GetNativePath(), hw + "info3001.dat");
    CInstConfig7310 service(CInstConfigBase::kServiceUnit, 1);
    EXPECT_EQ(service.GetSerial().ToUtf8(), "service");
    EXPECT_EQ(service.GetSectionName().ToUtf8(), "Diagnostic Unit");
}

TEST_F(ConfigTest, DemoSerials)
{
    struct Case {
        const char16_t* serial;
        bool demo;
    } cases[] = {{u"DEM", true}, {u"dem01", true}, {u"DeMx", true}, {u"DE", false}, {u"XDEM", false},
                 {u"3001", false}, {u"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CInstConfigBase::IsDemoSerialText(CStr(c.serial)), c.demo) << CStr(c.serial).ToUtf8();
}

TEST_F(ConfigTest, SessionIdMarksARestart)
{
    CInstConfig7310 two(2, 1);
    two.UpdateUnitStartId(77);
    EXPECT_EQ(two.IsUnitRestarted(), 0);
    two.UpdateUnitStartId(78);
    EXPECT_EQ(two.IsUnitRestarted(), 1);
    EXPECT_NE(program.Profile().find("SessionID=78"), std::string::npos);
    // A stored text that is no number counts as 0.
    two.WriteUnitString(CStr(u"SessionID"), CStr(u"x12"));
    two.UpdateUnitStartId(0);
    EXPECT_EQ(two.IsUnitRestarted(), 0);
}

// A status line's tokens: the quantities in the user's units and numbers,
// the numbered decimals with the same decimal sign (never both signs side
// by side), the gas of a port, two-digit minutes.
TEST_F(ConfigTest, ItemTextTokens)
{
    for (const bool german : {false, true}) {
        std::optional<EnglishNumbers> english;
        std::optional<GermanNumbers> comma;
        if (german)
            comma.emplace();
        else
            english.emplace();
        const std::string point = german ? "," : ".";
        CInstConfig7310 config(1, 1);
        config.SetFirstGasName(0, CStr(u"H2"));
        CStr units = DPressure2().GetUnitsText();
        CStr pressure = DPressure2(12.345).GetFieldText();
        ASSERT_FALSE(units.IsEmpty());
        EXPECT_EQ(pressure.ToUtf8(), "12" + point + "35"); // two decimals
        struct Case {
            const char16_t* text;
            std::vector<float> values;
            std::string expected;
        } cases[] = {
            {u"[1] [PR2] [PR-U]", {1.0f, 12.345f}, "1" + point + "0 12" + point + "35 " + units.ToUtf8()},
            {u"a [XY] b [0]", {7.6f}, "a [XY] b 8"}, // unknown token stays, takes no value
            {u"[G]", {16.0f}, CStr(8235).ToUtf8()},   // port above 15
            {u"[G]", {-1.0f}, CStr(8235).ToUtf8()},
            {u"[G]/[G]", {2.0f, 0.0f}, "H2/" + CStr(8234).ToUtf8()},
            {u"[MIN]:[2]", {5.0f, 3.14159f}, "05:3" + point + "14"},
            {u"x", {}, "x"},                          // one character
            {u"[3]z", {1.0f}, "1" + point + "000z"},  // one character after the last token
            {u"[2] [2]", {1.0f}, "1" + point + "00 [2]"}, // no value left: the token stays
            {u"open [1", {2.0f}, "open 2" + point + "0"}, // a token without its bracket runs to the end
        };
        for (const Case& c : cases)
            EXPECT_EQ(
                config.FormatItemText(CStr(c.text), static_cast<uint32_t>(c.values.size()), c.values.data()).ToUtf8(),
                c.expected)
                << CStr(c.text).ToUtf8() << (german ? " German" : " English");
    }
}

TEST_F(ConfigTest, ItemTextsByRange)
{
    static const SItemRange ranges[] = {{10, 20, 32740}, {20, 30, 0}};
    CInstConfig7310 config(1, 1);
    config.SetItemRanges(2, ranges);
    EXPECT_EQ(config.GetItemText(11, 0, nullptr).ToUtf8(), CStr(32741).ToUtf8());
    EXPECT_TRUE(config.GetItemText(25, 0, nullptr).IsEmpty()); // text id 0
    EXPECT_TRUE(config.GetItemText(30, 0, nullptr).IsEmpty()); // in no range
}

TEST_F(ConfigTest, GasPorts)
{
    CInstConfig7310 config(1, 1);
    config.SetFirstGasName(0, CStr(u"H2"));
    config.SetFirstGasName(3, CStr(u"He"));
    config.SetSecondGasName(1, CStr(u"h2"));
    EXPECT_EQ(config.FindGasPort(CStr(u"he"), true), 15);
    EXPECT_EQ(config.FindGasPort(CStr(u"he"), false), 5);
    EXPECT_EQ(config.FindGasPort(CStr(u"H2"), false), 9); // the second set is searched first
    EXPECT_EQ(config.FindGasPort(CStr(u""), true), 0);
    EXPECT_EQ(config.FindGasPort(CStr(u"Ar"), true), 0);
    EXPECT_EQ(config.GetPortGasName(2).ToUtf8(), "H2");
    EXPECT_EQ(config.GetPortGasName(9).ToUtf8(), "h2");
    EXPECT_EQ(config.GetPortGasName(15).ToUtf8(), CStr(32422).ToUtf8());
    EXPECT_EQ(config.GetPortGasName(99).ToUtf8(), CStr(32422).ToUtf8()); // unchanged
    CInstConfig7310 variant0(1, 0);
    variant0.SetSecondGasName(0, CStr(u"N2"));
    EXPECT_EQ(variant0.FindGasPort(CStr(u"N2"), false), 0);
}

TEST_F(ConfigTest, HardwareLevelAndManualItems)
{
    CInstConfig7310 config(1, 1);
    EXPECT_EQ(config.GetHardwareLevel(), 4);
    config.SetOptionFlag(0, 1);
    EXPECT_EQ(config.GetHardwareLevel(), 6);
    config.SetOptionFlag(1, 1);
    EXPECT_EQ(config.GetHardwareLevel(), 7);
    config.SetOptionFlag(2, 1);
    EXPECT_EQ(config.GetHardwareLevel(), 9);
    EXPECT_EQ(config.GetManualItemName(27).ToUtf8(), CStr(32767).ToUtf8());
    EXPECT_TRUE(config.GetManualItemName(28).IsEmpty());
}

TEST_F(ConfigTest, ScriptConditionsFromTheManualRecord)
{
    CInstConfig7310 config(1, 1);
    config.RegisterScriptConditions();
    ASSERT_GE(GetScriptFamily(0).GetConditionInputs().size(), 4u);
    // The inputs are named in index order, not in the order they were added.
    EXPECT_EQ(GetConditionInputName(0, 1).ToUtf8(), CStr(32605).ToUtf8());
    EXPECT_EQ(GetConditionInputName(0, 2).ToUtf8(), CStr(32603).ToUtf8());
    uint8_t bytes[SManualStatus::kSize] = {};
    bytes[65] = 3;
    bytes[75] = 1;
    SManualStatus record;
    record.Read(bytes);
    CManualSrc source(record, {}, nullptr);
    config.UpdateScriptConditions(); // no source yet: nothing
    EXPECT_TRUE(config.GetScriptConditionValues().empty());
    config.SetManualSource(&source);
    config.UpdateScriptConditions();
    auto v = config.GetScriptConditionValues();
    EXPECT_EQ(v[0], 1u);
    EXPECT_EQ(v[1], 0u);
    EXPECT_EQ(v[2], 0u);
    EXPECT_EQ(v[3], 1u);
}

TEST_F(ConfigTest, BusyAndDependents)
{
    auto config = std::make_shared<CInstConfig7310>(1, 1);
    struct Dependent : CInstConfigData {
        std::vector<bool> calls;
        void OnBusyChanged(bool busy) override { calls.push_back(busy); }
    } d;
    d.SetConfig(config);
    d.Register(); // twice: still one entry
    config->ClearBusy();
    EXPECT_TRUE(d.calls.empty());
    config->SetBusy();
    config->ClearBusy();
    EXPECT_EQ(d.calls, (std::vector<bool>{true, false}));
}

TEST_F(ConfigTest, InstallationFolderFromTheKeyStore)
{
    {
        CInstConfig7310 config(1, 1);
        EXPECT_TRUE(config.GetAltCalibrationFile().IsEmpty());
    }
    ASSERT_TRUE(plat::keystore::WriteString(plat::keystore::Root::LocalMachine,
                                            CInstConfig7310::InstallationKey(1).Text(), u"Path", u"/opt/ostra"));
    CInstConfig7310 config(1, 1);
    EXPECT_EQ(config.GetAltCalibrationFile().GetNativePath(), "/opt/ostra/hardware/cal3001.dat");
    EXPECT_EQ(config.GetAltSettingsFile().GetNativePath(), "/opt/ostra/hardware/3001.sst");
}

TEST_F(ConfigTest, LogItemTexts)
{
    CInstConfig7310 config(1, 1);
    CScrLogMonitor monitor;
    monitor.SetListText(4, CStr(u"listed"));
    // kind 0, flags 1|4: the list text, then the timed entry.
    uint8_t r[20] = {20, 0, 0, 0, 9, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 4, 0, 0, 0};
    LogItemText7310({r, sizeof r}, monitor, &config);
    ASSERT_EQ(monitor.GetOutput().size(), 2u);
    EXPECT_EQ(monitor.GetOutput()[0].text.ToUtf8(), "listed");
    EXPECT_EQ(monitor.GetOutput()[1].kind, 2);
    EXPECT_EQ(monitor.GetOutput()[1].time, 9u);
    // A record whose length runs past what is there reads only what is there.
    uint8_t shortRecord[16] = {200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0};
    LogItemText7310({shortRecord, sizeof shortRecord}, monitor, &config);
    EXPECT_EQ(monitor.GetOutput().size(), 3u);
}

} // namespace


namespace {

struct DialogCounting : CInstConfig7310 {
    using CInstConfig7310::CInstConfig7310;
    int opened = 0;
    void OpenConfigDialog() override { ++opened; }
};

TEST_F(ConfigTest, TheConfigurationCommandOnTheMainMenu)
{
    zMenu menu;
    CInstConfigBase::SetMenuServer(&menu);
    {
        DialogCounting one(1, 1), two(2, 1);
        EXPECT_EQ(menu.FireEvent(nullptr, EventMenuCommand, 4103), 1);
        EXPECT_EQ(two.opened, 1);
        EXPECT_EQ(one.opened, 0);
        EXPECT_EQ(menu.FireEvent(nullptr, EventMenuCommand, 4003), 1);
        EXPECT_EQ(one.opened, 1);
    }
    // Gone with the configurations.
    EXPECT_EQ(menu.FireEvent(nullptr, EventMenuCommand, 4003), 0);
    CInstConfigBase::SetMenuServer(nullptr);
}

} // namespace

TEST_F(ConfigTest, ScriptFamilyFollowsTheInstrumentSystem)
{
    OnInstrumentManagerStart();
    EXPECT_EQ(GetScriptFamily(0).GetKindCount(), 17);
    EXPECT_NE(GetScriptFamily(0).GetPrototype(0), nullptr);
    OnInstrumentSystemShutDown();
    EXPECT_EQ(GetScriptFamily(0).GetKindCount(), 0);
    EXPECT_EQ(GetScriptFamily(0).GetPrototype(0), nullptr);
    OnInstrumentManagerStart();
    EXPECT_EQ(GetScriptFamily(0).GetKindCount(), 17);
}

} // namespace config_test
