/*
 * Checks the data installed with the program: the default profile has to describe one demo unit,
 * and that unit has to start on the shipped image. The first test only reads the profile. The
 * second copies both files into a program folder and runs the startup channel over a data link and
 * the demo's physical layer, on a fake clock, until the owner is told the result.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "instrument/CInstConfig7310.h"
#include "instrument/CInstInitStartup.h"
#include "instrument/demo/CDemoPhysical7310.h"
#include "instrument/demo/CSimulateStartupArm.h"
#include "instrument/tests/UnitTestSupport.h"
#include "platform/os/Profile.h"

namespace demo_data_test {

namespace {

// The repository root is three folders above the tests' data folder.
const std::filesystem::path kRoot = std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path().parent_path();
const std::string kDemoData = (kRoot / "demodata").string();
// The default profile installed beside the program.
const std::string kDefaultProfile = (kRoot / "app" / "program" / "palisor.INI").string();

TEST(DemoData, TheDefaultProfileConfiguresOneDemoUnit)
{
    std::string profile = kDefaultProfile;
    EXPECT_EQ(plat::GetPrivateProfileInt(u"private", u"Units", 0, profile), 1);
    std::u16string serial = plat::GetPrivateProfileString(u"Unit 1", u"Serial", u"", 81, profile);
    EXPECT_TRUE(CInstConfigBase::IsDemoSerialText(CStr(serial)));
    EXPECT_EQ(plat::GetPrivateProfileString(u"Unit 1", u"Model", u"", 81, profile), u"7310");
}

TEST(DemoData, TheShippedUnitStartsOnTheShippedImage)
{
    FakeClock clock;
    ProgramFolder program;
    // The program folder already holds a profile, and copy_file fails on an existing target unless
    // told to overwrite it.
    std::filesystem::copy_file(kDefaultProfile, program.folder.Path("palisor.INI"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(kDemoData + "/Hardware/7310.BIN", program.folder.Path("Hardware/7310.BIN"));
    CProgramSettings::Get().SetProgramFile(CFileSpec(program.folder.Path("palisor").c_str()));
    auto config = std::make_shared<CInstConfig7310>(1, 1);
    ASSERT_TRUE(config->IsDemoSerial());
    // Each object is handed to a later one by address, so this order also makes the startup
    // channel go first and the owner last.
    FakeOwner owner;
    CDemoPhysical7310 demo(config);
    CCommDataLink link(&demo);
    CInstInitStartup startup(&link, &owner, config, nullptr);
    startup.CheckFirmware(false);
    EXPECT_EQ(std::string(startup.GetFirmwareVersion()), "Demo Application");
    // Any value from 0 up ends the wait, so a start that fails is reported by the next line and
    // not as a time-out.
    ASSERT_TRUE(RunUntil(clock, [&] { return owner.finished >= 0; }));
    EXPECT_EQ(owner.finished, 1);
    EXPECT_TRUE(owner.messages.empty());
}

} // namespace

} // namespace demo_data_test
