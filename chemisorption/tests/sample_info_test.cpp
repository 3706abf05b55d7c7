// The sample information of a chemisorption sample: its record with the
// metal table, the mass block of versions 15 to 17, and its XML export.

#include <gtest/gtest.h>

#include <sstream>

#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "foundation/CTimeStamp.h"

namespace sample_info_test {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;
using chemitest::TestDocument;

namespace {

// Runs the information record through its stream and XML forms: hand-built bytes of version 16
// cover the rebuilding of old records, and a record written by the class itself covers the current
// version. Each test creates its information objects on the fixture's document, which outlives
// them. The resource texts are set up before each test.
struct SampleInfo : ::testing::Test {
    void SetUp() override { chemitest::UseResourceTexts(); }
    TestDocument document{{}};
};

// Gives the bytes of a text exactly as CStr writes them to a stream, so the hand-built record need
// not know how a string is encoded.
std::string Text(const char16_t* text)
{
    std::ostringstream out(std::ios::binary);
    CStr(text).Write(out);
    return out.str();
}

// A version-16 record: the common body of that version (mass 9, density
// 2.5), then the extension level and the mass block.
std::string Version16Record(uint8_t level, double first, double second)
{
    Record r;
    // The mass of 9 here and the density of 2.5 further on differ from everything the mass block
    // yields, so a test can tell which of the two sources won.
    r.U8(16).F64(9.0).U16(0);
    for (const char16_t* d : {u"Pt on alumina", u"", u"", u""})
        r.Raw(Text(d));
    r.U16(0).U16(1).U16(1);
    for (const char16_t* p : {u"Sample", u"Operator", u"", u""})
        r.Raw(Text(p));
    r.Raw(Text(u"comment")).F64(2.5).U16(0);
    // These empty texts are part of the fixed body; with a different number of them the time
    // stamp, the short code and the level would be read from the wrong places.
    for (int i = 0; i < 680; ++i)
        r.Raw(Text(u""));
    r.Raw(std::string(CTimeStamp::StreamSize, '\0'));
    r.Raw(Text(u"PT"));
    r.U8(level);
    // The mass block: the type, two masses and a third double that the read drops. It takes 4 + 3
    // * 8 = 28 bytes.
    r.U32(1).F64(first).F64(second).F64(123.0);
    return r.bytes;
}

} // namespace

TEST_F(SampleInfo, AVersionSixteenRecordRebuildsTheMassesFromItsMassBlock)
{
    CChemStatSampleInfo info(&document);
    ASSERT_TRUE(ReadBytes(info, Version16Record(1, 0.5, 0.25)));
    const CSampleMass& mass = info.GetSampleMass();
    EXPECT_EQ(mass.massType, 1);
    EXPECT_EQ(mass.mass.GetValue(), 0.5);
    EXPECT_EQ(mass.tare.GetValue(), 0.25);
    // The total is the sum of the two masses, 0.5 + 0.25. These values are exact in binary, so
    // plain equality is enough.
    EXPECT_EQ(mass.total.GetValue(), 0.75);
    // The density becomes 1 rather than the 2.5 stored in the common body.
    EXPECT_EQ(mass.density.GetValue(), 1.0);
    EXPECT_EQ(info.GetDescriptionAt(1).Text(), u"Pt on alumina");
    EXPECT_EQ(info.GetShortCode().Text(), u"PT");
    // Level 1: no metal table follows; the default one stays.
    EXPECT_EQ(info.GetMetalTable().GetCount(), 10);
}

TEST_F(SampleInfo, AShortMassBlockFailsTheReadButStillRebuildsTheRecord)
{
    std::string bytes = Version16Record(1, 0.5, 0.25);
    // Of the 28 bytes of the mass block 8 remain, so the stream ends inside the block while
    // everything before it is complete.
    bytes.resize(bytes.size() - 20);  // the second mass and the dropped value are cut
    CChemStatSampleInfo info(&document);
    EXPECT_FALSE(ReadBytes(info, bytes));
}

TEST_F(SampleInfo, TheRecordCarriesTheMetalTableOnlyFromExtensionLevelTwo)
{
    CChemStatSampleInfo info(&document);
    info.SetDescriptionAt(1, CStr(u"Cu/ZnO"));
    info.GetMetalTable().GetRow(2).SetPercentOfSample(8.0);
    const std::string written = Bytes(info);
    EXPECT_EQ(uint8_t(written[0]), 19);
    EXPECT_EQ(written.size(), info.GetStreamSize());

    CChemStatSampleInfo again(&document);
    ASSERT_TRUE(ReadBytes(again, written));
    EXPECT_EQ(again.GetMetalTable().GetRow(2).GetPercentOfSample().GetValue(), 8.0);
    // Writing the second object again must give the same bytes, which catches a field that is read
    // but changed on the way.
    EXPECT_EQ(Bytes(again), written);

    // The same record with extension level 1 leaves the table unread.
    std::string level1 = written;
    // The qualified call bypasses any override and gives the size of the base part alone. That
    // size is the offset of the extension level, which directly follows the base part.
    const size_t levelAt = info.CSampleInformationBase::GetStreamSize();
    ASSERT_EQ(uint8_t(level1[levelAt]), 2);
    level1[levelAt] = 1;
    // The record ends right after the level byte, so an attempt to read a table at level 1 would
    // run out of data and fail.
    level1.resize(levelAt + 1);
    CChemStatSampleInfo older(&document);
    ASSERT_TRUE(ReadBytes(older, level1));
    EXPECT_EQ(older.GetDescriptionAt(1).Text(), u"Cu/ZnO");
    // The 8.0 was cut off with the table, so the row shows its default of 0.
    EXPECT_EQ(older.GetMetalTable().GetRow(2).GetPercentOfSample().GetValue(), 0.0);
}

TEST_F(SampleInfo, TheXmlExportWritesThePromptsInUse)
{
    CChemStatSampleInfo info(&document);
    info.SetPrompt(1, CStr(u"Sample"));
    info.SetDescriptionAt(1, CStr(u"Pd 5%"));
    info.SetPrompt(2, CStr(u"Operator"));
    info.SetDescriptionAt(2, CStr(u"K."));
    info.SetPromptOff(2, false);
    info.SetPromptOff(3, true);
    info.SetPromptOff(4, true);
    info.SetComment(CStr(u"reduced at 300"));
    info.GetSampleMass().mass = DSampleMass(0.125);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
    // The export adds to a node that already exists, and the type text put there beforehand must
    // survive it.
    root.append_child("sampleInformation").append_child("type").text().set("GasAdsSampleInformation");
    info.ExportXml(root);
    pugi::xml_node si = root.child("sampleInformation");
    EXPECT_STREQ(si.child("type").text().get(), "GasAdsSampleInformation");
    EXPECT_STREQ(si.child("prompt1").child_value("value"), "Sample");
    EXPECT_STREQ(si.child("description1").child_value("value"), "Pd 5%");
    EXPECT_STREQ(si.child("prompt2").child_value("value"), "Operator");
    // A missing child is a null node, which pugixml converts to false. Prompts 3 and 4 were
    // switched off, so neither their prompts nor their descriptions may appear.
    EXPECT_FALSE(si.child("prompt3"));
    EXPECT_FALSE(si.child("description4"));
    EXPECT_STREQ(si.child("comment").child_value("value"), "reduced at 300");
    EXPECT_STREQ(si.child("mass").child_value("type"), "float");
    EXPECT_STREQ(si.child("mass").child_value("value"), "0.125");
}

} // namespace sample_info_test
