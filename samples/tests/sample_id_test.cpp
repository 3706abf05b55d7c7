/*
 * Checks how a sample ID is formed from a pattern and a counter, how the counter advances, is
 * remembered by file and goes through stored records, and how a free sample file name is found
 * with it. The fixture's control is new for each test, but settings made early in a test still
 * hold further down. Message boxes add up too, so a count of box 1812 is a running total until
 * ClearBoxes. The two search tests use the template inside a TestSample and real files on disk.
 */
#include <fstream>
#include <sstream>

#include "samples/FileNameForType.h"
#include "samples/tests/RecordWriter.h"
#include "samples/tests/SampleFixture.h"

namespace sample_id_test {

using namespace sampletest;

namespace {

struct SampleId : SampleFixture {
    // Declared before id, which is given its address: members are built in this order and
    // destroyed in reverse.
    Hub hub;
    NewSampleIDControl id{&hub};
};

} // namespace

TEST_F(SampleId, FormatsTheLowestDigitsIntoTheTildePlaces)
{
    struct Case {
        const char16_t* pattern;
        uint32_t counter;
        const char16_t* expected;
    };
    // Digits fill the places from the right. 1234567 in six places loses its leading 1 and gives
    // 234-567, while 42 is padded with zeros. Other characters stay where they are, so 5 in "~x~"
    // gives 0x5.
    const Case cases[] = {
        {u"~~~-~~~", 0, u"000-000"},       {u"~~~-~~~", 42, u"000-042"},   {u"~~~-~~~", 1234567, u"234-567"},
        {u"~~~-~~~", 999999, u"999-999"}, {u"AB~~", 7, u"AB07"},          {u"~~", 12345, u"45"},
        {u"plain", 9, u"plain"},          {u"~x~", 5, u"0x5"},
    };
    for (const Case& c : cases) {
        id.SetIdTemplate(CStr(c.pattern));
        id.SetCounter(c.counter);
        EXPECT_EQ(id.FormatSampleId(), CStr(c.expected)) << CStr(c.pattern).ToUtf8() << " " << c.counter;
    }
}

TEST_F(SampleId, AdvancingPastThePlacesShows1812AndRestarts)
{
    // The largest value six places can show. The next advance would need a seventh digit, so the
    // counter goes to 0, the call returns false and one box appears.
    id.SetCounter(999999);
    EXPECT_FALSE(id.NextCounter());
    EXPECT_EQ(id.GetCounter(), 0u);
    EXPECT_EQ(id.FormatSampleId(), CStr(u"000-000"));
    EXPECT_EQ(CountBoxes(1812), 1);

    // Without '~' every advance wraps.
    id.SetIdTemplate(CStr(u"FIXED"));
    EXPECT_FALSE(id.NextCounter());
    EXPECT_FALSE(id.NextCounter());
    EXPECT_EQ(id.GetCounter(), 0u);
    // One box from the six-place pattern plus one for each of the two advances without a place.
    EXPECT_EQ(CountBoxes(1812), 3);

    // Ten places or more: only the 32-bit counter runs over, silently.
    id.SetIdTemplate(CStr(u"~~~~~~~~~~"));
    // The largest 32-bit value has ten digits, so it still fits the pattern. Adding one gives 0 by
    // unsigned arithmetic, and the call reports success without a box.
    id.SetCounter(4294967295u);
    EXPECT_TRUE(id.NextCounter());
    EXPECT_EQ(id.GetCounter(), 0u);
    EXPECT_EQ(CountBoxes(1812), 3);
}

TEST_F(SampleId, ExpandsFileNameTemplates)
{
    id.SetCounter(12);
    // An empty template gives the bare ID, one without '$' gets the ID after a space, and
    // otherwise each '$' is replaced.
    EXPECT_EQ(id.ExpandFileNameTemplate(CStr()), CStr(u"000-012"));
    EXPECT_EQ(id.ExpandFileNameTemplate(CStr(u"Run")), CStr(u"Run 000-012"));
    EXPECT_EQ(id.ExpandFileNameTemplate(CStr(u"A$B$")), CStr(u"A000-012B000-012"));
    // With true the counter advances before the name is made, so 12 gives 013.
    EXPECT_EQ(id.MakeFileName(true, CStr()), CStr(u"000-013"));
}

TEST_F(SampleId, CountersByFileAreRememberedForTheObjectsLife)
{
    const CFileSpec method(CStr(u"/data/method.smp"));
    id.SetCounterFor(method, 5);
    EXPECT_EQ(id.GetCounter(), 5u);
    EXPECT_TRUE(id.HasCounterFor(method));
    id.SetCounter(40);
    id.SetCounterFor(method, 99);  // seen before: the remembered value wins
    EXPECT_EQ(id.GetCounter(), 5u);
    EXPECT_FALSE(id.HasCounterFor(CFileSpec(CStr(u"/data/other.smp"))));

    // The copy takes the current counter but not the counters remembered by file.
    NewSampleIDControl copy(&hub, id);
    EXPECT_EQ(copy.GetCounter(), 5u);
    EXPECT_FALSE(copy.HasCounterFor(method));
    // Copying onto itself must leave the template intact.
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.GetIdTemplate(), CStr(u"~~~-~~~"));
}

TEST_F(SampleId, RecordRoundTripsAndOldVersionsRead)
{
    id.SetCounter(77);
    id.SetIdTemplate(CStr(u"S~~~"));
    id.SetFileNameTemplate(CStr(u"Run $"));
    id.SetOwnSequence(true);
    id.SetOwnSettings(true);
    id.SetDataFolder(CStr(u"/data/new/"));
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(id.Write(out));
    EXPECT_EQ(out.str().size(), id.GetStreamSize());
    NewSampleIDControl back(&hub);
    std::istringstream in(out.str(), std::ios::binary);
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.GetCounter(), 77u);
    EXPECT_EQ(back.GetFileNameTemplate(), CStr(u"Run $"));
    EXPECT_TRUE(back.HasOwnSequence());
    EXPECT_TRUE(back.HasOwnSettings());
    EXPECT_EQ(back.GetDataFolder(), CStr(u"/data/new/"));

    for (uint8_t version : {0, 1}) {
        RecordWriter w;
        w.U8(version).U32(31).Narrow("ID~~~~~~~", 9).Narrow("x", 51).Narrow("y", 41).Narrow("z", 41);
        NewSampleIDControl old(&hub);
        // Set beforehand so that the check below proves Read clears the flag for records that do
        // not hold it.
        old.SetOwnSettings(true);
        std::istringstream oldIn(w.bytes, std::ios::binary);
        ASSERT_TRUE(old.Read(oldIn)) << int(version);
        EXPECT_EQ(old.GetIdTemplate(), CStr(u"ID~~~~~~~"));
        EXPECT_EQ(old.GetCounter(), 31u);
        EXPECT_EQ(old.GetFileNameTemplate(), CStr(u"$"));
        EXPECT_FALSE(old.HasOwnSettings());
        EXPECT_FALSE(old.HasOwnSequence());
    }
    RecordWriter v2;
    v2.U8(2).U32(3).Text(u"~~").Text(u"a").Text(u"b").Text(u"c");
    NewSampleIDControl old2(&hub);
    std::istringstream in2(v2.bytes, std::ios::binary);
    ASSERT_TRUE(old2.Read(in2));
    EXPECT_EQ(old2.GetIdTemplate(), CStr(u"~~"));
    // Nothing may be left over: the three texts after the pattern have to be consumed as well.
    EXPECT_EQ(in2.peek(), std::char_traits<char>::eof());
}

TEST_F(SampleId, FreeNameSearchAdvancesAndSavesTheHolder)
{
    const CFileSpec holderSpec = FileAt("holder.smp");
    TestSample holder(&manager, holderSpec, 4);
    ASSERT_TRUE(holder.IsOpen());
    // 000-001 is tried first and is taken, as is 000-002, so two advances lead to 000-003.
    holder.GetIdTemplate().SetCounter(1);
    std::ofstream(tmp.Path("000-001.SMP")) << "x";
    std::ofstream(tmp.Path("000-002.SMP")) << "x";

    CFileSpec fspec = FileAt("new.SMP");
    uint32_t counter = 0;
    ASSERT_TRUE(MakeUniqueSampleFileSpec(fspec, &holder, &holder, &counter));
    EXPECT_EQ(counter, 3u);
    EXPECT_EQ(fspec.GetFileName(), CStr(u"000-003.SMP"));
    EXPECT_EQ(holder.writes, 2);  // saved after each advance
    EXPECT_TRUE(Boxes().empty());

    // The stored counter is the advanced one.
    TestSample reread(&manager, holderSpec, 3);
    EXPECT_EQ(reread.GetIdTemplate().GetCounter(), 3u);
}

TEST_F(SampleId, FreeNameSearchFailsWhenEveryNameIsTaken)
{
    TestSample holder(&manager, FileAt("holder.smp"), 4);
    holder.GetIdTemplate().SetIdTemplate(CStr(u"~"));
    // One place allows only N0 to N9, and all ten exist. The search has to end after the counter
    // wraps, which the limit on writes checks.
    for (int i = 0; i < 10; ++i)
        std::ofstream(tmp.Path("N" + std::to_string(i) + ".SMP")) << "x";
    holder.GetIdTemplate().SetFileNameTemplate(CStr(u"N$"));
    CFileSpec fspec = FileAt("x.SMP");
    EXPECT_FALSE(MakeUniqueSampleFileSpec(fspec, &holder, &holder));
    EXPECT_GE(CountBoxes(1812), 1);
    EXPECT_LE(holder.writes, 11);

    // A template without '~' never changes the name: one try, then failure.
    ClearBoxes();
    // The ID is now constantly 5, and N5.SMP exists from the loop above.
    holder.GetIdTemplate().SetIdTemplate(CStr(u"5"));
    holder.GetIdTemplate().SetFileNameTemplate(CStr(u"N$"));
    CFileSpec fixed = FileAt("y.SMP");
    EXPECT_FALSE(MakeUniqueSampleFileSpec(fixed, &holder, &holder));
    EXPECT_EQ(CountBoxes(1812), 1);
}

} // namespace sample_id_test
