// The elevator flag and the cryostat settings of a unit's profile section.

#include <gtest/gtest.h>

#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "instrument/CCryostatConfig.h"
#include "instrument/tests/UnitTestSupport.h"
#include "platform/window/MessageBox.h"

namespace cryostat_test {

// A section without any cryostat key is left as it is. One such key is enough to have the whole
// set written, as the next test shows.
TEST(Cryostat, NoKeysGiveTheDefaultsAndWriteNothing)
{
    ProgramFolder program("[Unit 1]\nSerial=DEM01\n");
    // Taken before the config is constructed, because the constructor is what reads the settings
    // and may write them back.
    const std::string before = program.Profile();
    CCryostatConfig config(1);
    EXPECT_FALSE(config.IsElevatorDisabled());
    const CCryostatConfig::Settings& s = config.GetSettings();
    EXPECT_EQ(s.enabled, 0);
    EXPECT_EQ(s.address, 0u);
    EXPECT_EQ(s.port, 7777);
    EXPECT_EQ(s.inputChannel, 0);
    EXPECT_EQ(s.outputChannel, 0);
    EXPECT_EQ(s.rampRate, 100);
    EXPECT_EQ(program.Profile(), before);
}

TEST(Cryostat, StoredPortZeroBecomes7777AndEveryKeyIsWrittenBack)
{
    ProgramFolder program("[Unit 2]\nCryostatPort=0\nCryostatIP=10.1.2.3\nCryostatChanIn=4\n");
    CCryostatConfig config(2);
    EXPECT_EQ(config.GetSettings().port, 7777);
    EXPECT_EQ(config.GetSettings().address, 10u | 1u << 8 | 2u << 16 | 3u << 24);
    const std::string profile = program.Profile();
    // Three of these keys were in the profile; the other three appear with their defaults.
    for (const char* line : {"CryostatPort=7777", "CryostatIP=10.1.2.3", "CryostatEnable=0", "CryostatChanIn=4",
                             "CryostatChanOut=0", "CryostatRampRate=100"})
        EXPECT_NE(profile.find(line), std::string::npos) << line;
    // From here on this folder's profile is the current one, though the first folder is still in
    // scope.
    ProgramFolder missing("[Unit 3]\nCryostatRampRate=0\n");
    CCryostatConfig third(3);
    EXPECT_NE(missing.Profile().find("CryostatIP=0.0.0.0"), std::string::npos);
    // An address of three parts counts as none at all: the result is 0, not the parts that could
    // be read.
    ProgramFolder shortAddress("[Unit 1]\nCryostatIP=10.1.2\n");
    EXPECT_EQ(CCryostatConfig(1).GetSettings().address, 0u);
}

TEST(Cryostat, ToggleDisablesAtOnceAndAsksBeforeEnabling)
{
    ASSERT_TRUE(CUserMessage::OpenLog());
    std::vector<std::u16string> asked;
    // Answers Yes to every question, so the outcome below depends on the config alone, and keeps
    // the text to tell which question was put.
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
        asked.push_back(r.text);
        return plat::MsgAnswer::Yes;
    });
    {
        ProgramFolder program("[Unit 1]\n");
        CCryostatConfig config(1);
        config.ToggleElevator();
        EXPECT_TRUE(config.IsElevatorDisabled());
        EXPECT_NE(program.Profile().find("DisableElevator=1"), std::string::npos);
        // Only the question of the second toggle, the one that enables the elevator, is to be
        // counted.
        asked.clear();
        config.ToggleElevator();
        EXPECT_FALSE(config.IsElevatorDisabled());
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], CStr(8313).Text());
    }
    {
        // With the cryostat enabled the elevator stays disabled even though the hook answers Yes,
        // and the text shown is another one.
        ProgramFolder program("[Unit 1]\nDisableElevator=1\nCryostatEnable=1\n");
        CCryostatConfig config(1);
        asked.clear();
        config.ToggleElevator();
        EXPECT_TRUE(config.IsElevatorDisabled());
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], CStr(8314).Text());
    }
    // The hook holds a reference to the local vector, so it has to be removed before the function
    // returns.
    plat::SetMessageBoxHook(nullptr);
    CLogger::Get().Reset();
}

} // namespace cryostat_test
