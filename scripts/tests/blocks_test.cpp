// Block steps, show-if patterns, repeat and recording steps, valve steps.

#include <gtest/gtest.h>

#include <sstream>

#include "scripts/CScrAnlCommentStep.h"
#include "scripts/CScrAnlDoIfStart.h"
#include "scripts/CScrAnlRepeatStart.h"
#include "scripts/CScrAnlScript.h"
#include "scripts/CScrAnlWaitStep.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrShowIfData.h"
#include "scripts/NScrSetValves.h"
#include "scripts/tests/ScrTestSupport.h"

#include "scripts/CScrCheckSummary.h"
#include "scripts/CScrRptItem.h"

namespace blocks_test {

using namespace NScrTest;

namespace {
// Registers the family and its four condition inputs before each test. The default pattern of four
// values and the input names in the report rows depend on this.
class ScrBlocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        Register7310Family();
        // The inputs the unit configuration registers.
        CScrFamily& family = GetScriptFamily(0);
        AddConditionInput(family, 0, 32602);
        AddConditionInput(family, 1, 32605);
        AddConditionInput(family, 2, 32603);
        AddConditionInput(family, 3, 32610);
    }
};

// Gives only the head of a program record. The length is that of the body, which the caller
// appends, so a head with 16 must be followed by 16 bytes.
Bytes RecordHeader(uint32_t opcode, uint32_t length) { return Record(opcode, length); }

// Makes a start step with the given pattern. There is one value per input: 0 and 1 are the two
// tested states, and 2 stands for an input that is not tested.
CScrAnlDoIfStart7310 DoIf(uint16_t always, std::vector<int32_t> values)
{
    CScrAnlDoIfStart7310 step;
    step.GetShowIf().GetAlwaysFlag() = always;
    step.GetShowIf().GetConditionValues() = std::move(values);
    return step;
}
} // namespace

TEST_F(ScrBlocks, DoIfTextsNameTheTestedInputs)
{
    // Inputs 1 and 3 are tested. The short description names only the first of them, while the
    // detail text lists both, each with the text of its state.
    CScrAnlDoIfStart7310 step = DoIf(0, {2, 1, 2, 0});
    const std::string input1 = CStr(32626).ToUtf8();
    const std::string input3 = CStr(32628).ToUtf8();
    EXPECT_EQ(step.GetDescription().ToUtf8(), CStr(3085).ToUtf8() + " " + input1 + " " + CStr(3087).ToUtf8());
    EXPECT_EQ(step.GetDetailText().ToUtf8(), CStr(3085).ToUtf8() + " - " + input1 + ":" + CStr(3087).ToUtf8() +
                                                 ", " + input3 + ":" + CStr(3086).ToUtf8());
    // The flag outranks the values, which are still set but no longer appear in either text.
    step.GetShowIf().GetAlwaysFlag() = 1;
    EXPECT_EQ(step.GetDescription().ToUtf8(), CStr(3089).ToUtf8());
    EXPECT_EQ(step.GetDetailText().ToUtf8(), CStr(3089).ToUtf8());
}

TEST_F(ScrBlocks, DoIfEmitsConditionCodes)
{
    struct {
        uint16_t always;
        std::vector<int32_t> values;
        std::vector<uint16_t> codes;
    } cases[] = {
        {1, {0, 1, 0, 1}, {2, 2, 2, 2}},
        {0, {0, 1, 2, 5}, {0, 1, 2, 2}},
        {0, {5, 0, 0, 1}, {2, 0, 0, 1}},
    };
    for (auto& c : cases) {
        CScrAnlDoIfStart7310 step = DoIf(c.always, c.values);
        Bytes expected = RecordHeader(0x7FF6, 16);
        // Eight zero bytes and four codes of two bytes make up the 16 bytes announced in the head.
        Zeros(expected, 8);
        for (uint16_t code : c.codes)
            U16(expected, code);
        EXPECT_EQ(Emitted(step), expected);
    }
    // The stop steps send a head with no body.
    EXPECT_EQ(Emitted(*MakeDoIfStop(15)), RecordHeader(0x7FF7, 0));
    EXPECT_EQ(Emitted(*MakeRepeatStop(2)), RecordHeader(0x7FF3, 0));
    EXPECT_EQ(Emitted(*MakeRecordStop(4)), RecordHeader(0x7FFB, 0));
}

TEST_F(ScrBlocks, DoIfRecordsOldAndNew)
{
    // Version 4: the pattern's own record (version 1: flag and four values).
    CScrAnlDoIfStart7310 step = DoIf(0, {0, 1, 2, 0});
    // The step's version comes first, then the version of the pattern record nested in it. With
    // the flag and four values that makes 12 bytes.
    Bytes expected{4, 1};
    for (uint16_t v : {0, 0, 1, 2, 0})
        U16(expected, v);
    EXPECT_EQ(Written(step), expected);
    EXPECT_EQ(step.GetStreamSize(), expected.size());
    CScrAnlDoIfStart7310 back;
    ASSERT_TRUE(ReadFrom(back, expected));
    EXPECT_EQ(back.GetShowIf().GetConditionValues(), (std::vector<int32_t>{0, 1, 2, 0}));

    // Version 1: four values mapped, always cleared, input 1 not tested.
    Bytes v1{1};
    // The stored 0 for input 1 is replaced by 2, and the unknown value 7 also becomes 2, which
    // gives {1, 2, 2, 0}.
    for (uint16_t v : {1, 0, 7, 0})
        U16(v1, v);
    CScrAnlDoIfStart7310 old;
    ASSERT_TRUE(ReadFrom(old, v1));
    EXPECT_EQ(old.GetShowIf().GetAlwaysFlag(), 0);
    EXPECT_EQ(old.GetShowIf().GetConditionValues(), (std::vector<int32_t>{1, 2, 2, 0}));

    // Versions 2 and 3: a byte and a word skipped; version 2 drops input 1;
    // the always flag keeps the prototype's value.
    for (uint8_t version : {2, 3}) {
        // The 9 and the 0xFFFF are the skipped byte and word. Odd values are used so that a reader
        // that took them for data would fail.
        Bytes b{version, 9};
        for (uint16_t v : {0xFFFF, 0, 0, 1, 0})
            U16(b, v);
        CScrAnlDoIfStart7310 s;
        ASSERT_TRUE(ReadFrom(s, b));
        EXPECT_EQ(s.GetShowIf().GetAlwaysFlag(), 1);
        // The stored value for input 1 is 0 in both records. Version 2 turns it into 2, version 3
        // keeps it.
        const int32_t second = version == 2 ? 2 : 0;
        EXPECT_EQ(s.GetShowIf().GetConditionValues(), (std::vector<int32_t>{0, second, 1, 0}));
    }
}

TEST_F(ScrBlocks, BlocksOfOneKindDoNotNest)
{
    CScrAnlDoIfStart7310 doIf;
    CScrAnlRecordStart record;
    CScrAnlRepeatStart repeat;
    CScrAnlWaitStep wait;
    auto doIfStop = MakeDoIfStop(15);
    auto recordStop = MakeRecordStop(4);
    // Three blocks are started here and none is ended. In the second list the do-if and the
    // recording are closed by their stops before the end.
    CScrAnlStep* open[] = {&doIf, &record, &repeat, &wait};
    CScrAnlStep* closed[] = {&doIf, &record, &wait, doIfStop.get(), recordStop.get(), &repeat};
    EXPECT_FALSE(doIf.CanInsertAt(4, open, 4));
    EXPECT_FALSE(record.CanInsertAt(4, open, 4));
    // A repeat start is accepted although another repeat is open, unlike the two other kinds.
    EXPECT_TRUE(repeat.CanInsertAt(4, open, 4));
    // At position 0 no block has been started yet, so the same open list does not matter.
    EXPECT_TRUE(doIf.CanInsertAt(4, open, 0));
    EXPECT_TRUE(doIf.CanInsertAt(6, closed, 6));
    EXPECT_TRUE(record.CanInsertAt(6, closed, 6));
    // A stop step cannot be inserted by itself.
    EXPECT_FALSE(doIfStop->CanInsertAt(6, closed, 6));
    EXPECT_FALSE(doIfStop->IsEditable());
    // A stop step stores nothing but its version byte.
    EXPECT_EQ(Written(*doIfStop), Bytes{1});
}

TEST_F(ScrBlocks, ShowIfPatternRecordsAndEvaluation)
{
    CScrShowIfBase pattern(0);
    EXPECT_EQ(pattern.GetShowIf().GetAlwaysFlag(), 1);
    EXPECT_EQ(pattern.GetShowIf().GetConditionValues(), (std::vector<int32_t>{2, 2, 2, 2}));
    // Version 1, the flag, then four values of 2, all words in little-endian order: 11 bytes.
    EXPECT_EQ(Written(pattern.GetShowIf()), (Bytes{1, 1, 0, 2, 0, 2, 0, 2, 0, 2, 0}));

    // A version-0 record holds only the flag.
    CScrShowIfData data(0);
    // Sets other values first, so that the check shows the read putting 2 in their place and not
    // just leaving the defaults alone.
    data.GetConditionValues() = {0, 0, 0, 0};
    ASSERT_TRUE(ReadFrom(data, Bytes{0, 0, 0}));
    EXPECT_EQ(data.GetAlwaysFlag(), 0);
    EXPECT_EQ(data.GetConditionValues(), (std::vector<int32_t>{2, 2, 2, 2}));
    // A newer version is refused and gives the defaults.
    EXPECT_FALSE(ReadFrom(data, Bytes{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.GetAlwaysFlag(), 1);

    // Family 1 has no inputs: a 3-byte record of version 0.
    CScrShowIfBase family1(1);
    EXPECT_TRUE(family1.GetShowIf().GetConditionValues().empty());
    EXPECT_EQ(Written(family1.GetShowIf()), (Bytes{0, 1, 0}));

    pattern.GetShowIf().GetAlwaysFlag() = 0;
    // Input 0 must match state 0 and input 2 state 1. The results 1 and 0 satisfy this, while a
    // result of 5 for input 2 hides the item. Inputs 1 and 3 are not tested, so they need no
    // result.
    pattern.GetShowIf().GetConditionValues() = {0, 2, 1, 2};
    const ScrConditionResults shown{{0, 1}, {2, 0}};
    const ScrConditionResults hidden{{0, 1}, {2, 5}};
    const ScrConditionResults empty;
    EXPECT_TRUE(pattern.IsShown(&shown));
    EXPECT_FALSE(pattern.IsShown(&hidden));
    // No results at all show the item, but a set of results that lacks a tested input hides it.
    EXPECT_TRUE(pattern.IsShown(nullptr));
    EXPECT_FALSE(pattern.IsShown(&empty));
}

// A pattern made before its family's history is known (a report item made
// before the family registers) writes a record of the family's current
// version that reads back, its inputs not tested; and it reads a record of
// that version whole, so that what follows the record reads as it was
// written.
TEST_F(ScrBlocks, AShowIfPatternMadeBeforeItsFamilyIsKnownWritesWhatReadsBack)
{
    const uint32_t family = 9;
    // Clears the history of family 9 on every way out, including a failed ASSERT, which returns
    // early. The history is shared by the whole program and would otherwise reach later tests.
    struct History {
        ~History() { SetShowIfHistory(9, {}); }
    } history;
    SetShowIfHistory(family, {});
    CScrShowIfData early(family);
    early.GetAlwaysFlag() = 0;
    EXPECT_TRUE(early.GetConditionValues().empty());
    // Each entry is the number of values in the record of that version: none in version 0, two in
    // version 1 and four in version 2, the current one.
    SetShowIfHistory(family, {0, 2, 4});

    // Appends a mark behind the record. A reader that takes too many or too few bytes does not
    // find 0x5A next. The size check comes before the mark, which is not part of the record.
    const auto writeThenMark = [](const CScrShowIfData& data) {
        std::ostringstream out(std::ios::binary);
        EXPECT_TRUE(data.Write(out));
        EXPECT_EQ(out.str().size(), data.GetStreamSize());
        out.put('\x5A');
        return out.str();
    };
    // Written early, read by a pattern made now.
    {
        // The early pattern holds no values, yet it has to write four, all 2, because the reader
        // expects the full record of version 2.
        std::istringstream in(writeThenMark(early), std::ios::binary);
        CScrShowIfData now(family);
        ASSERT_TRUE(now.Read(in));
        EXPECT_EQ(now.GetAlwaysFlag(), 0);
        EXPECT_EQ(now.GetConditionValues(), (std::vector<int32_t>{2, 2, 2, 2}));
        EXPECT_EQ(in.get(), 0x5A);
    }
    // Written now, read by the early pattern.
    {
        CScrShowIfData now(family);
        now.GetAlwaysFlag() = 0;
        now.GetConditionValues() = {0, 1, 2, 1};
        std::istringstream in(writeThenMark(now), std::ios::binary);
        // The early pattern has to grow to four values here. If it read only as many as it held,
        // the mark would not come next.
        ASSERT_TRUE(early.Read(in));
        EXPECT_EQ(early.GetConditionValues(), (std::vector<int32_t>{0, 1, 2, 1}));
        EXPECT_EQ(in.get(), 0x5A);
    }
    // A record of an older version: its two values, the others not tested.
    {
        // The length is given because the text contains zero bytes, which would end it early. The
        // bytes are version 1, a flag of 0, the values 1 and 0, and the mark.
        std::istringstream in(std::string("\x01\x00\x00\x01\x00\x00\x00\x5A", 8), std::ios::binary);
        CScrShowIfData now(family);
        ASSERT_TRUE(now.Read(in));
        EXPECT_EQ(now.GetConditionValues(), (std::vector<int32_t>{1, 0, 2, 2}));
        EXPECT_EQ(in.get(), 0x5A);
    }
}

TEST_F(ScrBlocks, ShowIfReportRows)
{
    CScrShowIfBase pattern(0);
    auto rows = pattern.GetConditionRows();
    ASSERT_EQ(rows.size(), 1u);
    // With the flag set there is one row, 2709, whatever the inputs are.
    EXPECT_EQ(rows[0].first, 2709);
    pattern.GetShowIf().GetAlwaysFlag() = 0;
    // Inputs 0 and 2 have value 0 and share row 2708, input 1 has value 1 and fills row 2707, and
    // input 3 is not tested and appears nowhere.
    pattern.GetShowIf().GetConditionValues() = {0, 1, 0, 2};
    rows = pattern.GetConditionRows();
    ASSERT_EQ(rows.size(), 2u);
    // Without registered names the comparisons below would pass on empty texts.
    ASSERT_FALSE(GetConditionInputName(0, 0).IsEmpty());
    EXPECT_EQ(rows[0].first, 2708);
    EXPECT_EQ(rows[0].second.ToUtf8(), GetConditionInputName(0, 0).ToUtf8() + "," + GetConditionInputName(0, 2).ToUtf8());
    EXPECT_EQ(rows[1].first, 2707);
    EXPECT_EQ(rows[1].second.ToUtf8(), GetConditionInputName(0, 1).ToUtf8());
}

TEST_F(ScrBlocks, RecordingSelectionEmitsRegisteredSets)
{
    CScrAnlStoreRecording store;
    store.m_selection.m_selection[0] = 1;
    store.m_selection.m_selection[3] = 1;
    // Code 0xFFFF: a channel this kind cannot record (counted in the set, not sent).
    static const uint16_t codes[4] = {0, 1, 3, 0xFFFF};
    CScrAnlRecordData selection(0, 4, codes, CStr(u"Store"));
    // Selects the first channel, which has code 0, and the last, which cannot be recorded.
    selection.m_selection = {1, 0, 0, 1};
    CScrScriptBase program(4096);
    CScrRecordingSets sets(0);
    // The set must be registered before the program is emitted, as the records refer to it by its
    // position among the sets.
    selection.Register(sets);
    selection.EmitStoreRecording(program, sets);
    // One set in all, then set 0 with 2 channels, then the store record for set 0 with 1 channel,
    // code 0. The 2 and the 1 differ because the channel with code 0xFFFF is counted but not sent.
    Bytes expected = Cat({RecordHeader(0x7FF8, 8), {1, 0}, Bytes(6, 0), RecordHeader(0x7FF9, 8), {0, 0, 2, 0},
                          Bytes(4, 0), RecordHeader(0x7FFC, 16), {0, 0, 1, 0}, Bytes(4, 0), {0, 0}, Bytes(6, 0)});
    EXPECT_EQ(program.GetBytes(), expected);

    // Same name: consistent only with the same channels; registering counts uses.
    CScrAnlRecordData other = selection;
    // The copy keeps the name, so a different choice of channels conflicts with the registered
    // set.
    other.m_selection = {1, 1, 0, 0};
    EXPECT_FALSE(other.IsConsistent(sets));
    other.m_selection = {1, 0, 0, 1};
    EXPECT_TRUE(other.IsConsistent(sets));
    other.Register(sets);
    EXPECT_EQ(sets.Find(CStr(u"Store"))->GetUseCount(), 2);
    // Each user has to unregister. The set goes away with its last use, which is why the count is
    // 0 only after both calls.
    other.Unregister(sets);
    selection.Unregister(sets);
    EXPECT_EQ(sets.GetCount(), 0);
}

TEST_F(ScrBlocks, RepeatStartEmission)
{
    CScrAnlRepeatStart step;
    // Mode 1 repeats by pressure, mode 2 by vacuum and mode 0 a fixed number of times. Fields of
    // the other modes may be set but are not sent.
    step.m_mode = 1;
    step.m_pressureGauge = 2;
    step.m_pressureLimitCount = 50;
    step.m_vacuumLimitCount = 7;
    step.m_pressureSlope = DScr7310PressSlope(0.02);
    step.m_pressureTestTime = 5;
    step.m_pressureTestCount = 20;
    Bytes expected = RecordHeader(0x7FF5, 24);
    // The body holds the limit count, 6 bytes of zeros, the slope as a double, the gauge, the test
    // time and the test count: 2 + 6 + 8 + 4 + 2 + 2 = 24 bytes.
    U16(expected, 50), U16(expected, 0), Zeros(expected, 4);
    F64(expected, 0.02), U32(expected, 2), U16(expected, 5), U16(expected, 20);
    EXPECT_EQ(Emitted(step), expected);

    step.m_mode = 2;
    step.m_vacuumGauge = 1;
    step.m_vacuumSlope = DScr7310VacSlope(0.005);
    expected = RecordHeader(0x7FF5, 24);
    U16(expected, 7), U16(expected, 0), Zeros(expected, 4);
    // Vacuum gauge 1 is sent as 5, whereas pressure gauge 2 above was sent as 2. The time 1 and
    // the count 11 were not set here, so they are the step's defaults.
    F64(expected, 0.005), U32(expected, 5), U16(expected, 1), U16(expected, 11);
    EXPECT_EQ(Emitted(step), expected);

    step.m_mode = 0;
    step.m_count = 3;
    EXPECT_EQ(Emitted(step), Cat({RecordHeader(0x7FF2, 8), {3, 0}, Bytes(6, 0)}));
    // An unknown mode, or a gauge outside the range as below, sends nothing at all instead of a
    // partly filled record.
    step.m_mode = 3;
    EXPECT_TRUE(Emitted(step).empty());
    step.m_mode = 1;
    step.m_pressureGauge = 4;
    EXPECT_TRUE(Emitted(step).empty());

    // The stored form does not depend on whether the step can be sent: it keeps all fields,
    // including the gauge value 4.
    EXPECT_EQ(Written(step).size(), 37u);
    CScrAnlRepeatStart back;
    ASSERT_TRUE(ReadFrom(back, Written(step)));
    EXPECT_EQ(Written(back), Written(step));
    // Version 1 holds only the count.
    ASSERT_TRUE(ReadFrom(back, Bytes{1, 9, 0}));
    EXPECT_EQ(back.m_count, 9);
    EXPECT_EQ(back.m_mode, 0);
    EXPECT_EQ(back.m_pressureTestCount, 11);
}

TEST_F(ScrBlocks, OldRecordStartsMapTheirChannels)
{
    // Version 5: 16 flags, all set; the 16th has no channel. A comment follows.
    Bytes b{5};
    Narrow(b, "Old", 64);
    F64(b, 2.5);
    for (int i = 0; i < 16; ++i)
        U16(b, 1);
    // 1 + 64 + 8 + 16 * 2 = 105 bytes. The comment step behind them shows whether the reader stops
    // at the right place.
    const size_t stepEnd = b.size();
    CScrAnlCommentStep comment;
    Bytes tail = Written(comment);
    b.insert(b.end(), tail.begin(), tail.end());
    auto in = Stream(b);
    CScrAnlRecordStart step;
    ASSERT_TRUE(step.Read(in));
    EXPECT_EQ(size_t(in.tellg()), stepEnd);
    // The old flags skip channels 3, 7, 12 and 16, so 16 flags yield these 15 channels.
    EXPECT_EQ(step.m_selection.GetSelectedChannels(),
              (std::vector<uint16_t>{0, 1, 2, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 17, 18}));
    EXPECT_EQ(step.m_selection.m_name.ToUtf8(), "Old");
    EXPECT_DOUBLE_EQ(step.m_interval, 2.5);
    CScrAnlCommentStep next;
    EXPECT_TRUE(next.Read(in));

    // Version 6: today's order; channel 2 always ends unselected.
    Bytes v6{6};
    Narrow(v6, "Six", 64);
    F64(v6, 1.0);
    for (int i = 0; i < 19; ++i)
        U16(v6, i < 4 ? 1 : 0);
    // Reads into the step used above, so the channels of the old record must be replaced and not
    // added to.
    ASSERT_TRUE(ReadFrom(step, v6));
    EXPECT_EQ(step.m_selection.GetSelectedChannels(), (std::vector<uint16_t>{0, 1, 3}));

    // Store recording version 3: positions 15 and 16 set channels 17 and 18 again.
    Bytes s3{3};
    Narrow(s3, "S", 64);
    // Later flags win. Position 13 selects channel 17, and position 15 clears it again with its 0.
    // Positions 14 and 16 both select channel 18, so eleven set flags give nine channels.
    const uint16_t flags[18] = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 1};
    for (uint16_t f : flags)
        U16(s3, f);
    for (const char* n : {"a", "b", "c"})
        Narrow(s3, n, 128);
    CScrAnlStoreRecording store;
    ASSERT_TRUE(ReadFrom(store, s3));
    EXPECT_EQ(store.m_selection.GetSelectedChannels(), (std::vector<uint16_t>{0, 2, 5, 8, 10, 13, 15, 18, 19}));
    EXPECT_EQ(store.m_channelNames[2].ToUtf8(), "c");
    // The prompt text for channel 18 is the second of the three stored names, not the third.
    EXPECT_EQ(store.GetDataPromptText(18).ToUtf8(), "b");
}

TEST_F(ScrBlocks, RecordStartEmitsAndRoundTrips)
{
    CScrAnlRecordStart step;
    step.m_selection.m_selection[2] = 1; // code 3
    step.m_selection.m_selection[4] = 1; // code 2
    step.m_interval = 0.5;
    CScrScriptBase program(4096);
    CScrRecordingSets sets(0);
    // As with the store step, registration comes first, so that the emitted records can name the
    // set.
    step.RegisterRecording(sets);
    step.EmitProgram(program, 0, sets);
    // The interval of 0.5 is sent as 500, the bytes F4 01. Then come set 0 with 2 channels and
    // their codes 3 and 2, in channel order and not sorted by code.
    Bytes expected = Cat({RecordHeader(0x7FF8, 8), {1, 0}, Bytes(6, 0), RecordHeader(0x7FF9, 8), {0, 0, 2, 0},
                          Bytes(4, 0), RecordHeader(0x7FFA, 16), {0xF4, 1, 0, 0}, {0, 0, 2, 0}, {3, 0, 2, 0},
                          Bytes(4, 0)});
    EXPECT_EQ(program.GetBytes(), expected);
    const Bytes stored = Written(step);
    EXPECT_EQ(stored.size(), step.GetStreamSize());
    CScrAnlRecordStart back;
    ASSERT_TRUE(ReadFrom(back, stored));
    EXPECT_EQ(Written(back), stored);
}

TEST_F(ScrBlocks, SetValvesEmission)
{
    const CScrFamily& family = GetScriptFamily(0);
    // Works on a clone, because the prototype belongs to the family and is shared by all tests.
    auto unit = family.GetPrototype(9)->Clone();
    auto& valves = dynamic_cast<NScrSetValves::CStep&>(*unit);
    valves.m_states[2] = 0;
    valves.m_states[13] = 0;
    valves.m_states[0] = 1;
    valves.m_extra = 1;
    Bytes expected = RecordHeader(12, 136);
    std::vector<uint16_t> words(68, 0);
    // Two lists of valve numbers, each ended by 28, which is one more than the last valve index.
    // The list from word 0 names the valves with state 0 (2 and 13), the one from word 32 those
    // with state 1 (valve 0). Word 64 carries the extra item, where 1 is sent as 0.
    words[0] = 2, words[1] = 13, words[2] = 28, words[32] = 0, words[33] = 28, words[64] = 0;
    for (uint16_t w : words)
        U16(expected, w);
    EXPECT_EQ(Emitted(valves), expected);
    // One version byte, 28 states of two bytes and the extra item: 1 + 56 + 2 = 59.
    EXPECT_EQ(Written(valves).size(), 59u);

    auto unchanged = family.GetPrototype(9)->Clone();
    expected = RecordHeader(12, 136);
    words.assign(68, 0);
    // With no valve changed both lists consist of the end mark alone, and the extra item is sent
    // as 2.
    words[0] = 28, words[32] = 28, words[64] = 2;
    for (uint16_t w : words)
        U16(expected, w);
    EXPECT_EQ(Emitted(*unchanged), expected);

    auto degas = family.GetPrototype(8)->Clone();
    auto& degasValves = dynamic_cast<NScrSetValves::CStep&>(*degas);
    EXPECT_EQ(degasValves.m_extra, NScrSetValves::NoItem);
    degasValves.m_states[1] = 0; // D2 open
    degasValves.m_states[3] = 1; // D6 closed
    // This kind sends one record for each changed valve, with the valve's number and then 1 for
    // open or 0 for closed. The stored states are the other way round, 0 for open and 1 for
    // closed.
    EXPECT_EQ(Emitted(degasValves), Cat({RecordHeader(8, 8), {2, 1}, Bytes(6, 0), RecordHeader(8, 8), {6, 0},
                                         Bytes(6, 0)}));
    // A version byte and five states of two bytes. There is no word for the extra item, which this
    // kind does not have.
    EXPECT_EQ(Written(degasValves).size(), 11u);
    const std::string detail = degasValves.GetDetailText().ToUtf8();
    EXPECT_NE(detail.find("D2"), std::string::npos);
    EXPECT_EQ(detail.find(CStr(3017).ToUtf8()), std::string::npos);
}

TEST_F(ScrBlocks, SetValvesOldRecordsSwapOpenAndClosed)
{
    auto step = GetScriptFamily(0).GetPrototype(9)->Clone();
    auto& valves = dynamic_cast<NScrSetValves::CStep&>(*step);
    Bytes v2{2};
    for (int i = 0; i < 28; ++i)
        U16(v2, uint16_t(i < 3 ? i : 2));
    U16(v2, 0);
    ASSERT_TRUE(ReadFrom(valves, v2));
    EXPECT_EQ(valves.m_states[0], 1);
    EXPECT_EQ(valves.m_states[1], 0);
    EXPECT_EQ(valves.m_states[2], 2);
    EXPECT_EQ(valves.m_extra, 1);
    Bytes v1{1};
    for (int i = 0; i < 28; ++i)
        U16(v1, 1);
    ASSERT_TRUE(ReadFrom(valves, v1));
    EXPECT_EQ(valves.m_states[5], 0);
    // A version 1 record ends after the valves, so the extra item gets the value 2, for unchanged.
    EXPECT_EQ(valves.m_extra, 2);
}

TEST_F(ScrBlocks, SetValvesEditorSeesThePreviousPictureOfItsKind)
{
    const CScrFamily& family = GetScriptFamily(0);
    auto first = family.GetPrototype(9)->Clone();
    dynamic_cast<NScrSetValves::CStep&>(*first).m_states[4] = 0;
    auto degas = family.GetPrototype(8)->Clone();
    auto second = family.GetPrototype(9)->Clone();
    // The step of the other kind stands between the two on purpose. The search for the previous
    // picture has to pass over it and find the first step.
    CScrAnlStep* steps[] = {first.get(), degas.get(), second.get()};
    std::shared_ptr<NScrSetValves::SScrState> seen;
    // The hook stands in for the editor window and only notes which earlier picture it is given.
    NScrSetValves::SetEditorHook([&seen](plat::Window*, bool, const NScrSetValves::CConfig&, std::vector<uint16_t>&,
                                         uint16_t&, std::shared_ptr<NScrSetValves::SScrState> previous) {
        seen = previous;
        return true;
    });
    CScrRecordingSets sets(0);
    EXPECT_TRUE(second->EditInList(nullptr, true, sets, false, steps, 2));
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->states[4], 0);
    EXPECT_TRUE(first->EditInList(nullptr, true, sets, false, steps, 0));
    // The first step has nothing before it, so the hook gets a null pointer, which also replaces
    // the picture noted before.
    EXPECT_EQ(seen, nullptr);
    // The hook refers to a local variable of this test and must be removed before that variable
    // goes away.
    NScrSetValves::SetEditorHook(nullptr);
}

TEST_F(ScrBlocks, SelectValveEmissionAndRecord)
{
    auto step = GetScriptFamily(0).GetPrototype(13)->Clone();
    auto& select = dynamic_cast<NScrSelectValve::CStep&>(*step);
    EXPECT_EQ(Emitted(select), Cat({RecordHeader(20, 2), {0, 0}}));
    select.m_flag = 1;
    EXPECT_EQ(Emitted(select), Cat({RecordHeader(20, 2), {1, 0}}));
    select.m_offered[3] = 1;
    const Bytes stored = Written(select);
    // The stored form is the prompt, 28 words for the valves on offer, and 3 more bytes.
    EXPECT_EQ(stored.size(), size_t(select.m_prompt.GetStreamSize()) + 2 * 28 + 3);
    auto copy = GetScriptFamily(0).GetPrototype(13)->Clone();
    ASSERT_TRUE(ReadFrom(*copy, stored));
    // Comparing the written bytes covers all stored fields at once, including the offered valve 3.
    EXPECT_EQ(Written(*copy), stored);
}

// --- report items and the check summary --------------------------------------------------


TEST_F(ScrBlocks, ReportItemFactory)
{
    CScrRptHistogram histogram(0);
    EXPECT_EQ(histogram.GetItemKind(), 4);
    EXPECT_EQ(histogram.GetShowIf().GetAlwaysFlag(), 1);
    EXPECT_EQ(histogram.GetShowIf().GetConditionValues(), (std::vector<int32_t>{2, 2, 2, 2}));
    histogram.m_title = CStr(u"Pressure");
    histogram.m_channels[0] = 7;
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(WriteScriptReportItem(out, &histogram));
    EXPECT_EQ(out.str().size(), ScriptReportItemSize(histogram));
    // A null item is refused, and the caller sees this from the return value.
    EXPECT_FALSE(WriteScriptReportItem(out, nullptr));

    std::istringstream in(out.str(), std::ios::binary);
    std::unique_ptr<CScrRptItem> item;
    ASSERT_TRUE(ReadScriptReportItem(0, in, item));
    auto* back = dynamic_cast<CScrRptHistogram*>(item.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_title.ToUtf8(), "Pressure");
    EXPECT_EQ(back->m_channels[0], 7);

    // A stored kind 5 stops the list and makes nothing.
    std::istringstream unknown(std::string("\\x05\\x00\\x01", 3), std::ios::binary);
    std::unique_ptr<CScrRptItem> none;
    EXPECT_FALSE(ReadScriptReportItem(0, unknown, none));
    EXPECT_EQ(none, nullptr);

    const std::vector<uint16_t> set = {2, 7, 11};
    EXPECT_EQ(FindChannelInSet(7, set), 1);
    // A channel that is not in the set gives the size of the set, here 3, so callers must compare
    // with the size before using the result as an index.
    EXPECT_EQ(FindChannelInSet(8, set), 3);
}

TEST_F(ScrBlocks, CheckSummaryAndReportPlan)
{
    auto element = [](const char* name, uint8_t p, uint8_t f1, uint8_t f2, uint8_t nv) {
        return SScrCheckElement{CStr(name), p, f1, f2, nv};
    };
    // Value texts, first matching line wins.
    struct {
        SScrCheckElement e;
        int text;
    } texts[] = {
        {element("a", 1, 0, 0, 0), 2713}, {element("b", 1, 1, 1, 1), 2716}, {element("c", 0, 1, 0, 1), 2714},
        {element("d", 0, 0, 1, 0), 2715}, {element("e", 0, 0, 0, 1), 2717}, {element("f", 0, 0, 0, 0), 0},
    };
    for (auto& t : texts)
        EXPECT_EQ(ScrCheckValueText(t.e), t.text) << t.e.name.ToUtf8();

    // Only passed flags: one narrow table with the "all within" row.
    std::vector<SScrCheckResult> clean = {{CStr(u"One"), {element("x", 1, 0, 0, 0)}},
                                          {CStr(u"Two"), {element("y", 1, 0, 0, 0)}}};
    auto tables = PlanScrCheckSummary(clean);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].title.ToUtf8(), CStr(2711).ToUtf8());
    EXPECT_TRUE(tables[0].narrow);
    ASSERT_EQ(tables[0].rows.size(), 1u);
    EXPECT_EQ(tables[0].rows[0].second.ToUtf8(), CStr(2712).ToUtf8());

    // Failed 1 and 2: the empty table 2711, then the report's own table.
    std::vector<SScrCheckResult> failed = {
        {CStr(u"Leak"), {element("Rate", 0, 1, 1, 0), element("Unflagged", 0, 0, 0, 0)}},
        {CStr(u"Untested"), {element("z", 0, 0, 0, 0)}}};
    tables = PlanScrCheckSummary(failed);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_TRUE(tables[0].rows.empty());
    EXPECT_EQ(tables[1].title.ToUtf8(), "Leak");
    ASSERT_EQ(tables[1].rows.size(), 1u);
    EXPECT_EQ(tables[1].rows[0].first.ToUtf8(), "Rate:");
    EXPECT_EQ(tables[1].rows[0].second.ToUtf8(), CStr(2716).ToUtf8());
    // Where nothing was checked, even the leading table 2711 is left out.
    EXPECT_TRUE(PlanScrCheckSummary({failed[1]}).empty());

    // Reports 1 and 3 selected keep their numbers; only entry 0 has the note.
    std::vector<SScrReportEntry> entries = {{CStr(u"A"), true}, {CStr(u"B"), false}, {CStr(u"C"), true}};
    auto reports = PlanScrReports(entries);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].title.ToUtf8(), "A - 1");
    // The number comes from the position in the full list, so C stays number 3 although B is not
    // reported.
    EXPECT_EQ(reports[1].title.ToUtf8(), "C - 3");
    EXPECT_TRUE(reports[0].withNote);
    EXPECT_FALSE(reports[1].withNote);
    // The note belongs to entry 0 and does not pass to the next report when that entry is left
    // out.
    entries[0].canReport = false;
    reports = PlanScrReports(entries);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].withNote);
    EXPECT_TRUE(PlanScrReports({{CStr(u"A"), false}}).empty());
}

} // namespace blocks_test
