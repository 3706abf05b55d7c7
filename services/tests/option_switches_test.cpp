/*
 * Tests the process-wide option switches with their observers, and the option tables registered by
 * product name. An observer is told of changes from its construction to its destruction, without a
 * separate call to subscribe. Both the switches and the table registry outlive a test, so each is
 * reset before and after use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/COptionKeyNotify.h"
#include "foundation/CSubsetOptions.h"

namespace option_switches_test {

namespace {

struct Recorder : COptionKeyNotify {
    Recorder(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void OnOptionChanged(int option, bool on) override
    {
        log->push_back(name + ":" + std::to_string(option) + (on ? "+" : "-"));
    }
    std::vector<std::string>* log;
    std::string name;
};

struct OptionSwitches : ::testing::Test {
    // Reset on both sides, so that neither switches left on earlier nor those set here reach
    // another test.
    void SetUp() override { COptionKeyNotify::ResetAllForTesting(); }
    void TearDown() override { COptionKeyNotify::ResetAllForTesting(); }
};

TEST_F(OptionSwitches, AllOffUntilSetAndOutOfRangeIsIgnored)
{
    for (int i = 0; i < COptionKeyNotify::SwitchCount; ++i)
        EXPECT_EQ(COptionKeyNotify::IsOptionSet(i), 0) << i;
    // Setting an index outside the range must neither fail nor make it read as set.
    COptionKeyNotify::SetOption(28);
    COptionKeyNotify::SetOption(-1);
    EXPECT_EQ(COptionKeyNotify::IsOptionSet(28), 0);
    COptionKeyNotify::SetOption(6);
    EXPECT_EQ(COptionKeyNotify::IsOptionSet(6), 1);
    COptionKeyNotify::ClearOption(6);
    EXPECT_EQ(COptionKeyNotify::IsOptionSet(6), 0);
}

TEST_F(OptionSwitches, ObserversHearEveryChangeNewestFirst)
{
    std::vector<std::string> log;
    Recorder a(&log, "a");
    Recorder b(&log, "b");
    {
        // Lives only in this block: it hears the first change, and its destruction takes it off
        // the list before the next ones.
        Recorder c(&log, "c");
        COptionKeyNotify::SetOption(6);
        EXPECT_EQ(log, (std::vector<std::string>{"c:6+", "b:6+", "a:6+"}));
    }
    log.clear();
    COptionKeyNotify::SetOption(6); // already on: told again
    COptionKeyNotify::ClearOption(6);
    EXPECT_EQ(log, (std::vector<std::string>{"b:6+", "a:6+", "b:6-", "a:6-"}));
}

TEST_F(OptionSwitches, ProductOptionTablesOfThisProgramsNames)
{
    // Starts from an empty registry, so that the lookups below find only what
    // RegisterProductOptionTables adds.
    ResetSubsetOptionsRegistry();
    RegisterProductOptionTables();
    auto chemi = GetSubsetOptionsFor(CStr(u"7310Chemi"));
    auto plain = GetSubsetOptionsFor(CStr(u"7310"));
    ASSERT_TRUE(chemi && plain);
    const std::vector<int> plainOn = {7168, 7171, 7172, 7173, 7175, 7177, 7178, 7181, 7183};
    for (int key = 7168; key <= 7184; ++key) {
        // Walks the whole key range, so that an option wrongly on shows as well as one missing:
        // 7178 alone for the first name, nine of the seventeen keys for the second.
        EXPECT_EQ(chemi->GetOption(key), key == 7178 ? 1 : 0) << key;
        const bool on = std::find(plainOn.begin(), plainOn.end(), key) != plainOn.end();
        EXPECT_EQ(plain->GetOption(key), on ? 1 : 0) << key;
    }
    EXPECT_EQ(chemi->GetValue(7185), 0);
    EXPECT_EQ(plain->GetValue(7185), 0);
    // Every name of the fourth table has option 7185.
    for (const char16_t* name : {u"6100", u"6500", u"7560 Vuziv", u"Chemi Reduce"})
        EXPECT_TRUE(IsSubsetOptionsRegistered(CStr(name))) << CStr(name).ToUtf8();
    ResetSubsetOptionsRegistry();
}

} // namespace

} // namespace option_switches_test
