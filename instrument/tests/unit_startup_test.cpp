// The start of the analyzer units: demo units end to end over the
// in-process link, the serial decisions, the order of the units and the
// initialiser's answer to an analysis still running.

#include <gtest/gtest.h>

#include "foundation/CLogger.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstInit7310.h"
#include "instrument/CInstInitStartup.h"
#include "instrument/CInstrument.h"
#include "instrument/demo/CDemoPhysical7310.h"
#include "instrument/channels/CManualSrc.h"
#include "instrument/tests/UnitTestSupport.h"

namespace unit_startup_test {

namespace {

// Fixture that starts units on a fake clock from a profile written by the test. Questions to the
// user go to a handler that counts them in questions and replies with answer. The unit list, the
// handlers and the log queue are reached through static calls and outlive a test, so SetUp and
// TearDown clear them.
struct UnitStartTest : ::testing::Test {
    FakeClock clock;
    std::unique_ptr<ProgramFolder> program;
    int questions = 0;
    bool answer = true;

    void Use(const std::string& profile)
    {
        // The old folder must go before the new one is made; assigning the result of make_unique
        // alone would build the second while the first still exists.
        program.reset();
        program = std::make_unique<ProgramFolder>(profile);
        // The version text in this image is what the first test reads back as the unit's firmware
        // version.
        program->folder.Write("Hardware/7310.BIN", MakeImage(70000, 100, "Demo Application 2.1"));
    }
    void SetUp() override
    {
        CLogger::Get().Reset();
        // The handler captures this, so TearDown has to remove it before the fixture is destroyed.
        CInstInit7310::SetAskerForTesting([this](const CStr&) {
            ++questions;
            return answer;
        });
    }
    void TearDown() override
    {
        // Units are closed first, while the clock, the program folder and the asker still exist.
        // Closing writes to the log, so the log is reset last.
        CInstInit7310::CloseAllUnits();
        CInstInit7310::SetAskerForTesting(nullptr);
        CInstInit7310::SetHandOverHandler(nullptr);
        CLogger::Get().Reset();
    }
    // The warnings so far, as their texts.
    static std::vector<std::string> Warnings()
    {
        std::vector<std::string> out;
        for (const auto& m : CLogger::Get().GetQueue())
            if (m.kind == 2)
                out.push_back(m.text.ToUtf8());
        return out;
    }
    // Fills the name into the format text with this id, so the tests compare against text ids and
    // not against fixed wording.
    static std::string Text(int id, const char16_t* name)
    {
        return CStr(wformat(CStr(id)) % CStr(name)).ToUtf8();
    }
    // Matches the whole text and, unlike Warnings, looks at entries of every kind.
    static bool Logged(const std::string& text)
    {
        for (const auto& m : CLogger::Get().GetQueue())
            if (m.text.ToUtf8() == text)
                return true;
        return false;
    }
};

std::string OneUnit(const std::string& serial)
{
    return "[private]\nUnits=1\n[Unit 1]\nSerial=" + serial + "\nModel=7310\n";
}

} // namespace

TEST_F(UnitStartTest, DemoUnitStartsFromTheDefaultProfileAndCloses)
{
    Use(OneUnit("DEM7310"));
    std::vector<CInstInit7310*> handed;
    // Set before StartUnit so that no hand-over can be missed; the comparison below then also
    // proves that it happened exactly once.
    CInstInit7310::SetHandOverHandler([&](CInstInit7310* unit) { handed.push_back(unit); });
    StartUnit(1);
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    ASSERT_NE(unit, nullptr);
    EXPECT_NE(dynamic_cast<CDemoPhysical7310*>(unit->GetPhysical()), nullptr);
    ASSERT_TRUE(RunUntil(clock, [&] { return unit->IsHandedOver(); }));
    EXPECT_EQ(handed, std::vector<CInstInit7310*>{unit});
    EXPECT_TRUE(Warnings().empty());
    // The image went over, the session id is stored, the first status came.
    EXPECT_EQ(std::string(unit->GetStartupChannel()->GetFirmwareVersion()), "Demo Application 2.1");
    EXPECT_NE(program->Profile().find("SessionID="), std::string::npos);
    ASSERT_NE(unit->GetUnit(), nullptr);
    EXPECT_TRUE(unit->GetUnit()->IsWatchdogRunning());
    EXPECT_EQ(unit->GetConfiguration()->GetManualSource(), unit->GetUnit()->GetManualSource());
    // The demo's options arrive in the configuration's option flags.
    EXPECT_EQ(unit->GetUnit()->GetManualSource()->GetStatus().has10Torr, 1);
    EXPECT_TRUE(Logged(Text(2532, unit->GetUnitName().c_str())));
    EXPECT_EQ(unit->GetStatusTexts().front(), 2370);

    // The unit keeps answering; closing logs 2533 and removes it.
    for (int i = 0; i < 30; ++i) {
        // Thirty steps of 500 ms make 15 s, well past the roughly 3.5 s of silence after which the
        // watchdog first reports a unit. The drain between steps lets the replies in, so the miss
        // count stays at 0.
        clock.Advance(500);
        Drain(5);
    }
    EXPECT_EQ(unit->GetUnit()->GetMisses(), 0u);
    // Built before closing, because the unit and its name are gone afterwards.
    std::string closed = Text(2533, unit->GetUnitName().c_str());
    CInstInit7310::CloseAllUnits();
    EXPECT_TRUE(Logged(closed));
    EXPECT_TRUE(CInstInit7310::Units().empty());
}

TEST_F(UnitStartTest, TheSerialDecidesDemoNetworkOrFailure)
{
    struct Case {
        const char* serial;
        bool demo;
        bool notUsable; // warning 32442
    };
    // Three letters "dem" in either case are enough for a demo unit, while "DE" falls through to
    // the number rule and has no digits. 3000 is the lowest network serial, and "4100abc" reads as
    // 4100.
    const Case cases[] = {
        {"dem01", true, false}, {"DeM", true, false}, {"DE", false, true}, {"2999", false, true},
        {"", false, true},      {"3000", false, false}, {"4100abc", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        CLogger::Get().Reset();
        Use(OneUnit(c.serial));
        StartUnit(1);
        CInstInit7310* unit = CInstInit7310::FindUnit(1);
        ASSERT_NE(unit, nullptr);
        CStr name = unit->GetUnitName();
        EXPECT_EQ(dynamic_cast<CDemoPhysical7310*>(unit->GetPhysical()) != nullptr, c.demo);
        std::vector<std::string> warnings = Warnings();
        if (c.demo) {
            EXPECT_TRUE(warnings.empty());
            EXPECT_NE(unit->GetMode(), CInstInit7310::ModeFailed);
        } else if (c.notUsable) {
            // The serial reads as its leading digits: 2999 or less is no network unit.
            EXPECT_EQ(warnings, (std::vector<std::string>{Text(32442, name.c_str()), Text(2017, name.c_str())}));
            EXPECT_EQ(unit->GetPhysical(), nullptr);
            EXPECT_EQ(unit->GetMode(), CInstInit7310::ModeFailed);
        } else {
            // Over TCP; with no address configured the layer fails at once (no traffic).
            EXPECT_NE(unit->GetPhysical(), nullptr);
            EXPECT_EQ(unit->GetStatusTexts().back(), CInstInit7310::TextLinkFailed);
            // A network unit that cannot connect gives the general failure 2017 alone, without the
            // 32442 that marks an unusable serial.
            EXPECT_EQ(warnings, std::vector<std::string>{Text(2017, name.c_str())});
        }
        // Unit 1 has to be gone before the next case, which starts and looks up the same number.
        CInstInit7310::CloseAllUnits();
    }
}

TEST_F(UnitStartTest, AFailedUnitIsSkippedAndTheNextStartsTenMillisecondsLater)
{
    Use("[private]\nUnits=2\n[Unit 1]\nSerial=DE\n[Unit 2]\nSerial=DEM02\n");
    StartUnit(1);
    ASSERT_NE(CInstInit7310::FindUnit(1), nullptr);
    EXPECT_EQ(CInstInit7310::FindUnit(2), nullptr);
    // The failed unit stays findable until the delay runs out: at 9 ms nothing has changed, and at
    // 10 ms unit 1 is removed and unit 2 is there. Pointers to unit 1 are dead from then on.
    clock.Advance(9);
    EXPECT_EQ(CInstInit7310::FindUnit(2), nullptr);
    clock.Advance(1);
    EXPECT_EQ(CInstInit7310::FindUnit(1), nullptr);
    CInstInit7310* second = CInstInit7310::FindUnit(2);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(RunUntil(clock, [&] { return second->IsHandedOver(); }));
    // Past the configured count nothing starts.
    StartUnit(3);
    EXPECT_EQ(CInstInit7310::Units().size(), 1u);
}

TEST_F(UnitStartTest, UnitCountIsLimitedToFourAndZeroStartsNothing)
{
    // The count decides, not the sections: unit 1 is described here but is not started.
    Use("[private]\nUnits=0\n[Unit 1]\nSerial=DEM01\n");
    EXPECT_EQ(ConfiguredAnalyzerUnits(), 0);
    StartUnit(1);
    EXPECT_TRUE(CInstInit7310::Units().empty());
    Use("[private]\nUnits=6\n");
    EXPECT_EQ(ConfiguredAnalyzerUnits(), 4);
}

TEST_F(UnitStartTest, FirmwareQuestionOfAProfessionalApplication)
{
    // An unusable serial is enough here, since the question text needs no link. The clock is not
    // advanced, so the failed unit is still there to be asked.
    Use(OneUnit("DE"));
    StartUnit(1);
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    ASSERT_NE(unit, nullptr);
    // The P must follow 7310 directly to give 32432; with a blank between them the ordinary
    // question 2361 is chosen.
    EXPECT_EQ(unit->FirmwareQuestionText("7310P 2.0", "x"), 32432);
    EXPECT_EQ(unit->FirmwareQuestionText("7310P", "x"), 32432);
    EXPECT_EQ(unit->FirmwareQuestionText("7310", "x"), 2361);
    EXPECT_EQ(unit->FirmwareQuestionText("7310 P", "x"), 2361);
}

TEST_F(UnitStartTest, RunStateOfTheFirstReplyDecidesTheQuestion)
{
    struct Case {
        uint8_t runState;
        bool busy;
        bool answer;
        int questions;
        int32_t state;
        bool handedOver;
    };
    // A busy configuration takes precedence over the run state. Otherwise 1 asks first, 2 goes on
    // to end the analysis without asking, and 0 is done at once.
    const Case cases[] = {
        {1, true, true, 0, CInstInitInit7310::StateDone, true},            // busy: at once, no question
        {1, false, true, 1, CInstInitInit7310::StateEndingAnalysis, true}, // yes: the analysis is ended
        {1, false, false, 1, CInstInitInit7310::StateDone, false},         // no: the start-up fails
        {2, false, true, 0, CInstInitInit7310::StateEndingAnalysis, true},
        {0, false, true, 0, CInstInitInit7310::StateDone, true},
        {2, true, true, 0, CInstInitInit7310::StateDone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.runState) << c.busy << c.answer);
        CLogger::Get().Reset();
        Use("[private]\nUnits=1\n[Unit 1]\nSerial=DEM01\n");
        StartUnit(1);
        CInstInit7310* unit = CInstInit7310::FindUnit(1);
        ASSERT_NE(unit, nullptr);
        // Zeroed after StartUnit so that only questions caused by the reply fed in below are
        // counted.
        questions = 0;
        answer = c.answer;
        auto config = unit->GetConfiguration();
        if (c.busy)
            config->SetBusy();
        // A separate initialiser on the started unit, given its replies by direct call, so each
        // run state can be tested without link traffic.
        CInstInitInit7310 init(nullptr, unit, unit->GetSystem(), config);
        uint8_t reply[64] = {c.runState};
        init.OnDeviceStatusReply(reply);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(init.GetState(), c.state);
        // In the cases that end an analysis the unit is handed over already here, before the two
        // idle replies below complete the ending.
        EXPECT_EQ(unit->IsHandedOver(), c.handedOver);
        EXPECT_EQ(unit->GetMode() == CInstInit7310::ModeFailed, !c.handedOver);
        if (c.questions && c.answer) {
            EXPECT_NE(config->IsBusy(), 0);
        }
        if (c.state == CInstInitInit7310::StateEndingAnalysis) {
            // An idle unit is told the end was seen; the next reply clears the flag.
            reply[0] = 0;
            init.OnDeviceStatusReply(reply);
            EXPECT_EQ(init.GetState(), CInstInitInit7310::StateAwaitingUnit);
            init.OnDeviceStatusReply(reply);
            EXPECT_EQ(init.GetState(), CInstInitInit7310::StateDone);
            EXPECT_EQ(config->IsBusy(), 0);
        }
        CInstInit7310::CloseAllUnits();
    }
}

TEST_F(UnitStartTest, LostUnitIsRemovedWithoutStartingAnother)
{
    Use("[private]\nUnits=2\n[Unit 1]\nSerial=DEM01\n[Unit 2]\nSerial=DE\n");
    StartUnit(1);
    CInstInit7310* unit = CInstInit7310::FindUnit(1);
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(RunUntil(clock, [&] { return unit->IsHandedOver(); }));
    // Unit 2 fails and is dropped.
    ASSERT_TRUE(RunUntil(clock, [&] { return CInstInit7310::FindUnit(2) == nullptr; }));
    // The argument is the number of missed answers: 11 is still tolerated, 12 makes the unit lost.
    EXPECT_FALSE(unit->CheckLostUnit(11));
    EXPECT_TRUE(CInstInit7310::FindUnit(1));
    // Copied now, because the unit is removed before the log is checked.
    CStr name = unit->GetUnitName();
    EXPECT_TRUE(unit->CheckLostUnit(12));
    EXPECT_TRUE(unit->IsLost());
    clock.Advance(10);
    // Two units are configured, so an empty list also shows that the removal did not go on to
    // start unit 2, as it does after a failed start.
    EXPECT_TRUE(CInstInit7310::Units().empty());
    EXPECT_TRUE(Logged(Text(1989, name.c_str())));
}

} // namespace unit_startup_test
