// Step lists: stored form, families, the recording-set registry, event
// numbering and compilation.

#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "foundation/tests/GermanNumbers.h"
#include "scripts/CScrAnlCommentStep.h"
#include "scripts/CScrAnlDegasSetServoStep.h"
#include "scripts/CScrAnlDegasSetTempStep.h"
#include "scripts/CScrAnlMoveElevatorStep.h"
#include "scripts/CScrAnlScript.h"
#include "scripts/CScrAnlSetChemiRampStep.h"
#include "scripts/CScrAnlSetChemiTempStep.h"
#include "scripts/CScrAnlWaitStep.h"
#include "scripts/CScrFamily.h"
#include "instrument/CScrScript7310.h"
#include "scripts/tests/ScrTestSupport.h"

namespace steplist_test {

using namespace NScrTest;

namespace {
class ScrStepList : public ::testing::Test {
protected:
    void SetUp() override { Register7310Family(); }
};

std::unique_ptr<CScrAnlStep> Comment(const char* text)
{
    auto step = std::make_unique<CScrAnlCommentStep>();
    step->m_text = CStr(text);
    return step;
}

std::unique_ptr<CScrAnlStep> Wait(uint16_t mode)
{
    auto step = std::make_unique<CScrAnlWaitStep>();
    step->m_mode = mode;
    return step;
}

// A stored list: version, name field, revision, count, then the steps.
Bytes StoredList(uint8_t version, const std::string& name, uint16_t revision,
                 const std::vector<std::pair<uint16_t, Bytes>>& steps)
{
    Bytes b{version};
    if (version == 1)
        Narrow(b, name, 32);
    else
        Str(b, CStr(name.c_str()));
    U16(b, revision);
    U16(b, uint16_t(steps.size()));
    for (const auto& [kind, record] : steps) {
        U16(b, kind);
        b.insert(b.end(), record.begin(), record.end());
    }
    return b;
}

Bytes CommentRecord(const char* text)
{
    Bytes b{2};
    Str(b, CStr(text));
    return b;
}
} // namespace

TEST_F(ScrStepList, FamilyZeroIsSetUpOnce)
{
    const CScrFamily& family = GetScriptFamily(0);
    EXPECT_EQ(family.GetName().ToUtf8(), "7310");
    EXPECT_EQ(family.GetRevision(), 1);
    EXPECT_EQ(family.GetKindCount(), 17);
    EXPECT_EQ(family.GetChannelCount(), 20);
    // Every slot holds a prototype of its own kind.
    for (uint16_t kind = 0; kind < 17; ++kind) {
        ASSERT_NE(family.GetPrototype(kind), nullptr) << kind;
        EXPECT_EQ(family.GetPrototype(kind)->GetStepKind(), kind);
    }
    EXPECT_EQ(FindDoIfPrototype(0), family.GetPrototype(14));
    EXPECT_EQ(static_cast<const CScrAnlMoveElevatorStep*>(family.GetPrototype(10))->m_position, 2);
    EXPECT_EQ(static_cast<const CScrAnlMoveElevatorStep*>(family.GetPrototype(10))->m_flag, 0);
    EXPECT_EQ(CStr(static_cast<const CScrAnlCommentStep*>(family.GetPrototype(12))->m_text).ToUtf8(),
              CStr(32574).ToUtf8());
    EXPECT_EQ(FindDoIfPrototype(1), nullptr);
    EXPECT_EQ(GetScriptFamily(1).GetKindCount(), 0);
    EXPECT_EQ(GetScriptFamily(7).GetIndex(), 0u);

    EXPECT_EQ(GetScriptSampleFilter(1).ToUtf8(), "*.SVT-093");
    EXPECT_EQ(GetScriptConditionsFilter(0).ToUtf8(), "*.SAC");
    EXPECT_EQ(GetScriptReportOptionsFilter(1).ToUtf8(), "*.SRO-093");
    EXPECT_EQ(GetScriptSampleFileKind(1), 1620u);
}

// A channel's value in its own format (width, decimals, exponent form) with
// the decimal sign of the user's numbers.
TEST_F(ScrStepList, ChannelValuesShowTheUsersDecimalSign)
{
    struct Case {
        uint16_t channel;
        double value;
        const char16_t* english;
        const char16_t* german;
    } cases[] = {
        {0, 3.14159, u"    3.14", u"    3,14"},
        {18, 1234.5, u"1.23e+03", u"1,23e+03"},
        {20, 1.0, u"", u""}, // outside the family's table
    };
    for (const bool german : {false, true}) {
        std::optional<EnglishNumbers> english;
        std::optional<GermanNumbers> comma;
        if (german)
            comma.emplace();
        else
            english.emplace();
        for (const Case& c : cases)
            EXPECT_EQ(FormatChannelValue(c.channel, 0, c.value).Text(), german ? c.german : c.english)
                << c.channel << (german ? " German" : " English");
    }
}

TEST_F(ScrStepList, ConditionInputsAreNamedInIndexOrder)
{
    CScrFamily& family = GetScriptFamily(0);
    AddConditionInput(family, 0, 32602);
    AddConditionInput(family, 2, 32603);
    AddConditionInput(family, 1, 32605);
    AddConditionInput(family, 3, 32610);
    AddConditionInput(family, 1, 99); // the first text stays
    EXPECT_EQ(GetConditionInputName(0, 1).ToUtf8(), CStr(32605).ToUtf8());
    EXPECT_EQ(GetConditionInputName(0, 2).ToUtf8(), CStr(32603).ToUtf8());
    EXPECT_TRUE(GetConditionInputName(0, 4).IsEmpty());
    EXPECT_TRUE(GetConditionInputName(1, 0).IsEmpty());
}

TEST_F(ScrStepList, ReleasedFamilyRefusesEveryStoredStep)
{
    ReleaseScriptFamilies();
    EXPECT_EQ(GetScriptFamily(0).GetKindCount(), 0);
    CScrAnlScript list(0);
    EXPECT_FALSE(ReadFrom(list, StoredList(2, "7310", 1, {{12, CommentRecord("x")}})));
    Register7310Family();
    EXPECT_TRUE(ReadFrom(list, StoredList(2, "7310", 1, {{12, CommentRecord("x")}})));
}

TEST_F(ScrStepList, ReadsVersionOneNameAndRefusesWhatItCannotRun)
{
    CScrAnlScript list(0);
    ASSERT_TRUE(ReadFrom(list, StoredList(1, "7310", 1, {{12, CommentRecord("hello")}})));
    ASSERT_EQ(list.GetStepCount(), 1);
    EXPECT_EQ(list.GetStep(0)->GetEventText(0).ToUtf8(), "hello");

    // Refusals before any step is read leave the list as it was.
    struct SCase {
        const char* name;
        Bytes stored;
    } refused[] = {
        {"newer revision", StoredList(2, "7310", 2, {})},
        {"foreign family", StoredList(2, "7311", 1, {})},
        {"name case", StoredList(1, "7310x", 1, {})},
        {"newer list version", Cat({{3}, StoredList(2, "7310", 1, {})})},
    };
    for (const SCase& c : refused) {
        EXPECT_FALSE(ReadFrom(list, c.stored)) << c.name;
        EXPECT_EQ(list.GetStepCount(), 1) << c.name;
    }
    EXPECT_TRUE(ReadFrom(list, StoredList(2, "7310", 0, {})));
    EXPECT_EQ(list.GetStepCount(), 0);

    // A failure among the steps deletes the steps read before it.
    struct SStepCase {
        const char* name;
        Bytes stored;
    } failing[] = {
        {"kind 17", StoredList(2, "7310", 1, {{12, CommentRecord("a")}, {17, CommentRecord("b")}})},
        {"empty slot 1", StoredList(2, "7310", 1, {{12, CommentRecord("a")}, {1, {1}}})},
        {"step version 3", StoredList(2, "7310", 1, {{12, CommentRecord("a")}, {12, {3, 0}}})},
        {"truncated", StoredList(2, "7310", 1, {{12, CommentRecord("a")}, {10, {2, 1}}})},
    };
    for (const SStepCase& c : failing) {
        list.InsertStep(Comment("kept?"), 0);
        EXPECT_FALSE(ReadFrom(list, c.stored)) << c.name;
        EXPECT_EQ(list.GetStepCount(), 0) << c.name;
    }
    // A count beyond the bytes that are there is refused before reading.
    Bytes huge = StoredList(2, "7310", 1, {{12, CommentRecord("a")}});
    huge[huge.size() - CommentRecord("a").size() - 4] = 0xFF;
    huge[huge.size() - CommentRecord("a").size() - 3] = 0xFF;
    EXPECT_FALSE(ReadFrom(list, huge));
    EXPECT_EQ(list.GetStepCount(), 0);
}

TEST_F(ScrStepList, WritesVersionTwoWithTheExactStreamSize)
{
    CScrAnlScript list(0);
    list.InsertStep(Wait(4), 0);
    list.InsertStep(Comment("c"), 1);
    list.InsertStep(std::make_unique<CScrAnlDegasSetServoStep>(), 2);
    list.InsertStep(std::make_unique<CScrAnlDegasSetTempStep>(), 3);
    list.InsertStep(std::make_unique<CScrAnlMoveElevatorStep>(), 4);
    list.InsertStep(std::make_unique<CScrAnlSetChemiRampStep>(), 5);
    list.InsertStep(std::make_unique<CScrAnlSetChemiTempStep>(), 6);
    Bytes stored = Written(list);
    EXPECT_EQ(stored.size(), list.GetStreamSize());
    Bytes head{2};
    Str(head, CStr("7310"));
    U16(head, 1);
    U16(head, 7);
    U16(head, 0);
    head.push_back(5);
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + long(head.size())), head);

    CScrAnlScript copy(0);
    ASSERT_TRUE(ReadFrom(copy, stored));
    ASSERT_EQ(copy.GetStepCount(), 7);
    const uint16_t kinds[7] = {0, 12, 6, 7, 10, 11, 16};
    for (uint16_t i = 0; i < 7; ++i)
        EXPECT_EQ(copy.GetStep(i)->GetStepKind(), kinds[i]);
    EXPECT_EQ(Written(copy), stored);
}

TEST_F(ScrStepList, InsertRemoveAndCapacity)
{
    CScrAnlScript list(0);
    EXPECT_EQ(list.GetCapacity(), 0);
    for (int i = 0; i < 10; ++i)
        list.InsertStep(Comment("x"), list.GetStepCount());
    EXPECT_EQ(list.GetCapacity(), 10);
    list.InsertStep(Comment("y"), 11); // above the count: ignored
    EXPECT_EQ(list.GetStepCount(), 10);
    list.InsertStep(Comment("first"), 0);
    EXPECT_EQ(list.GetCapacity(), 20);
    EXPECT_EQ(list.GetStep(0)->GetEventText(0).ToUtf8(), "first");
    EXPECT_EQ(list.GetStep(11), nullptr);
    list.RemoveStep(0);
    EXPECT_EQ(list.GetStep(10), nullptr);
    EXPECT_EQ(list.GetStepCount(), 10);

    EXPECT_EQ(list.GetNumberedStepText(1).ToUtf8(), "2. " + list.GetStep(1)->GetDescription().ToUtf8());
    EXPECT_EQ(list.GetNumberedStepText(40).ToUtf8(), "41. ");
}

TEST_F(ScrStepList, EventsAreNumberedAcrossTheList)
{
    CScrAnlScript list(0);
    list.InsertStep(Wait(0), 0);
    list.InsertStep(std::make_unique<CScrAnlMoveElevatorStep>(), 1);
    list.InsertStep(Comment("note"), 2);
    static_cast<CScrAnlWaitStep*>(list.GetStep(0))->m_message = CStr("press on");
    EXPECT_EQ(list.GetEventText(0).ToUtf8(), "press on");
    EXPECT_EQ(list.GetEventText(1).ToUtf8(), "note");
    EXPECT_EQ(&list.GetEventText(2), &GetScrEmptyText());

    EXPECT_TRUE(list.HasWaitTime(0));
    static_cast<CScrAnlWaitStep*>(list.GetStep(0))->m_minutes = 0;
    EXPECT_FALSE(list.HasWaitTime(0));
    EXPECT_FALSE(list.HasWaitTime(1));
    EXPECT_FALSE(list.HasWaitTime(3));

    SScrStepTable table = list.GetStepTable();
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[2].first.ToUtf8(), "3");
    CScrAnlScript empty(0);
    ASSERT_EQ(empty.GetStepTable().rows.size(), 1u);
    EXPECT_TRUE(empty.GetStepTable().rows[0].second.IsEmpty());
}

TEST(ScrRecordingSets, SortedByCodeUnitAndCounted)
{
    CScrRecordingSets sets(0);
    sets.Add(CStr("a"));
    sets.Add(CStr("B"));
    sets.Add(CStr("A"));
    EXPECT_EQ(sets.GetAt(0)->GetName().ToUtf8(), "A");
    EXPECT_EQ(sets.GetAt(1)->GetName().ToUtf8(), "B");
    EXPECT_EQ(sets.IndexOf(CStr("a")), 2);
    EXPECT_EQ(sets.IndexOf(CStr("none")), 0);

    CScrRecordingSet* a = sets.Find(CStr("A"));
    ASSERT_NE(a, nullptr);
    a->AddUse();
    a->GetChannels() = {1, 4};
    EXPECT_TRUE(sets.IsConsistent(CStr("A"), {1, 4}));
    EXPECT_FALSE(sets.IsConsistent(CStr("A"), {1}));
    EXPECT_TRUE(sets.IsConsistent(CStr("new"), {7}));
    a->Release();
    EXPECT_EQ(sets.Find(CStr("A")), a);
    a->Release();
    EXPECT_EQ(sets.Find(CStr("A")), nullptr);
    EXPECT_EQ(sets.GetCount(), 2);
}

TEST_F(ScrStepList, CompilesMarkersAndEventsInStepOrder)
{
    CScrAnlScript empty(0);
    CScrScriptBase program0(1024000);
    EXPECT_EQ(empty.Compile(program0), 0);
    EXPECT_EQ(program0.GetBytes(), Record(0x7FF0, 0));

    CScrAnlScript list(0);
    list.InsertStep(Comment("c"), 0);
    list.InsertStep(Wait(0), 1);
    list.InsertStep(Wait(4), 2);
    CScrScriptBase program(1024000);
    EXPECT_EQ(list.Compile(program), 0);
    auto marker = [](uint16_t i) {
        Bytes b = Record(0x7FFD, 8);
        U16(b, i);
        Zeros(b, 6);
        return b;
    };
    Bytes wait0 = Record(15, 4);
    U32(wait0, 60000);
    EXPECT_EQ(program.GetBytes(), Cat({Record(0x7FF0, 0), marker(0), marker(1), wait0, marker(2),
                                       Cat({Record(17, 4), {0, 0, 2, 0}})}));
    EXPECT_EQ(program.GetTooManySets(), 0);
}

TEST_F(ScrStepList, MoreThan128RecordingSetsSetTheFlag)
{
    for (int n : {128, 129}) {
        CScrAnlScript list(0);
        for (int i = 0; i < n; ++i)
            list.GetRecordingSets().Add(CStr(std::to_string(i)));
        list.GetRecordingSets().Find(CStr("0"))->AddUse(); // the same name again counts once
        CScrScriptBase program(1024000);
        EXPECT_EQ(list.Compile(program), n);
        EXPECT_EQ(program.GetTooManySets(), n > 128 ? 1 : 0) << n;
    }
}

// Random inserts, removals and round trips against a list of kinds.
TEST_F(ScrStepList, SeededStressAgainstAModel)
{
    std::mt19937 rng(20261214);
    CScrAnlScript list(0);
    std::vector<std::pair<uint16_t, int>> model; // kind, tag
    const uint16_t kinds[] = {0, 6, 7, 10, 11, 12, 16};
    auto tagOf = [](const CScrAnlStep* step) -> int {
        switch (step->GetStepKind()) {
        case 0: return int(static_cast<const CScrAnlWaitStep*>(step)->m_gauge);
        case 10: return int(static_cast<const CScrAnlMoveElevatorStep*>(step)->m_position);
        case 12: return std::stoi(static_cast<const CScrAnlCommentStep*>(step)->m_text.ToUtf8());
        default: return 0;
        }
    };
    for (int op = 0; op < 30000; ++op) {
        int what = int(rng() % 10);
        if (what < 5 && model.size() < 300) {
            uint16_t kind = kinds[rng() % 7];
            int tag = int(rng() % 7);
            std::unique_ptr<CScrAnlStep> step = GetScriptFamily(0).GetPrototype(kind)->Clone();
            if (kind == 0)
                static_cast<CScrAnlWaitStep*>(step.get())->m_gauge = uint16_t(tag);
            else if (kind == 10)
                static_cast<CScrAnlMoveElevatorStep*>(step.get())->m_position = uint16_t(tag);
            else if (kind == 12)
                static_cast<CScrAnlCommentStep*>(step.get())->m_text = CStr(std::to_string(tag));
            else
                tag = 0;
            uint16_t at = uint16_t(rng() % (model.size() + 2));
            list.InsertStep(std::move(step), at);
            if (at <= model.size())
                model.insert(model.begin() + at, {kind, tag});
        } else if (what < 9) {
            uint16_t at = uint16_t(rng() % (model.size() + 2));
            list.RemoveStep(at);
            if (at < model.size())
                model.erase(model.begin() + at);
        } else if (op % 50 == 9) {
            CScrAnlScript copy(0);
            ASSERT_TRUE(ReadFrom(copy, Written(list)));
            ASSERT_EQ(Written(copy), Written(list));
        }
        ASSERT_EQ(list.GetStepCount(), model.size());
        ASSERT_EQ(list.GetStep(uint16_t(model.size())), nullptr);
        if (!model.empty()) {
            size_t i = rng() % model.size();
            ASSERT_EQ(list.GetStep(uint16_t(i))->GetStepKind(), model[i].first);
            ASSERT_EQ(tagOf(list.GetStep(uint16_t(i))), model[i].second);
        }
    }
}

} // namespace steplist_test
