/*
 * Checks the sample information: its defaults, its stored record in versions 0 to 19, the rules
 * for its four descriptions and prompts, and what it gives to reports and to the type description.
 * Old records are built byte by byte by two helpers, NarrowForm for versions 0 to 14 and
 * CountedForm for 15 to 18, and read into the fixture's information object. The current version is
 * checked by writing and reading back. Because that object is reused within a test, values from an
 * earlier read remain unless SetDefaults or the next read replaces them.
 */
#include <sstream>

#include "reports/CReportColumnTable.h"
#include "reports/CReportTableData.h"
#include "samples/tests/RecordWriter.h"
#include "samples/tests/SampleFixture.h"

namespace sample_info_test {

using namespace sampletest;

namespace {

struct SampleInfo : SampleFixture {
    // The cast selects the constructor that takes a subset pointer, here with no subset.
    TestInfo info{static_cast<CCoordSubset*>(nullptr)};
    void SetUp() override
    {
        SampleFixture::SetUp();
        info.SetDefaults();
    }
    // Reads into the shared object and not into a new one, so a test can set values first and see
    // whether the record replaces them.
    bool ReadRecord(const std::string& bytes)
    {
        std::istringstream in(bytes, std::ios::binary);
        return info.Read(in);
    }
};

// The body of a version 15 to 18 record with the given texts.
RecordWriter CountedForm(uint8_t version, double mass, double density)
{
    RecordWriter w;
    w.U8(version).Double(mass).U16(1);
    w.Text(u"Name").Text(u"D2").Text(u"D3").Text(u"D4");
    // The off flags of prompts 2, 3 and 4, so only prompt 3 is off. Prompt 1 has no flag because
    // it cannot be turned off.
    w.U16(0).U16(1).U16(0);
    w.Text(u"P1").Text(u"P2").Text(u"P3").Text(u"P4");
    w.Text(u"Note");
    w.Double(density).U16(77);
    w.Texts(680).Time(120);
    w.Text(u"AB");
    // The method text was added at the end with version 17, so shorter records stop at the short
    // code.
    if (version >= 17)
        w.Text(u"Method X");
    return w;
}

// A version 0 to 14 record.
RecordWriter NarrowForm(uint8_t version, double density)
{
    RecordWriter w;
    w.U8(version).Double(2.5).U16(0);
    // The two oldest versions use one width of 40 for all six texts. Later ones use 51 for the
    // first description, 41 for the others and 21 for prompts.
    if (version <= 1) {
        w.Narrow("Name", 40).Narrow("D2", 40).Narrow("D3", 40).U16(1).U16(0);
        w.Narrow("P1", 40).Narrow("P2", 40).Narrow("P3", 40);
    } else {
        w.Narrow("Name", 51).Narrow("D2", 41).Narrow("D3", 41).U16(1).U16(0);
        w.Narrow("P1", 21).Narrow("P2", 21).Narrow("P3", 21);
        // Versions 2 and 3 have no comment at all, version 4 has one of 255 bytes and later ones
        // 512.
        if (version == 4)
            w.Narrow("Comment \xe9", 255);
        else if (version >= 5)
            w.Narrow("Comment \xe9", 512);
    }
    // From here on each block is added to those before it, so a version 14 record holds them all.
    // The order is the order in the stream and must not change.
    if (version >= 6)
        w.Double(density).U16(5);
    if (version >= 9)
        w.Texts(676);
    if (version >= 10)
        w.Texts(2);
    if (version >= 11)
        w.Texts(2).Time(99);
    // The fourth prompt's off flag, description and caption come after everything older, not
    // beside the first three.
    if (version >= 12)
        w.U16(0).Narrow("D4", 41).Narrow("P4", 21);
    if (version >= 14)
        w.Narrow("XY", 3);
    return w;
}

} // namespace

TEST_F(SampleInfo, NewInformationHasItsDefaults)
{
    EXPECT_EQ(info.GetDescriptionAt(1), CStr(u"$"));
    // Prompt 4 is the only one that starts turned off, which also makes its description refuse
    // text until it is turned on.
    EXPECT_EQ(info.IsPromptOff(4), 1);
    EXPECT_EQ(info.IsPromptOff(2), 0);
    EXPECT_EQ(info.IsPromptOff(3), 0);
    EXPECT_EQ(info.GetMethodText(), CStr(1833));
    EXPECT_EQ(info.GetPrompt(1), CStr(1678));
    EXPECT_DOUBLE_EQ(info.GetSampleMass().total.GetValue(), 2.0);
}

TEST_F(SampleInfo, Version19RoundTripsEveryFieldAndItsSize)
{
    info.SetCollectedDataType(1);
    // Stops at 3 because prompt 4 is still off here and would refuse a description.
    for (int i = 1; i <= 3; ++i)
        info.SetDescriptionAt(i, CStr(std::u16string(u"desc ") + char16_t(u'0' + i)));
    info.SetPromptOff(2, true);
    info.SetPromptOff(4, false);
    info.SetPrompt(4, CStr(u"Fourth"));
    info.SetComment(CStr(u"A comment\r\nwith two lines"));
    info.SetShortCode(CStr(u"QZ"));
    info.SetMethodText(CStr(u"Method 7"));
    info.SetOptionWord(0xBEEF);
    // Type, mass, tare and density. The total is not passed but worked out as 0.25 + 12.5, the
    // 12.75 expected below.
    info.GetSampleMass() = CSampleMass(1, 0.25, 12.5, 2.75);

    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(info.Write(out));
    const std::string bytes = out.str();
    // The announced size has to match the bytes written exactly.
    EXPECT_EQ(bytes.size(), info.GetStreamSize());
    EXPECT_EQ(uint8_t(bytes[0]), 19);

    // Starts from the defaults, which differ from the values set above, so a field that Read
    // skipped would show up.
    TestInfo back{static_cast<CCoordSubset*>(nullptr)};
    back.SetDefaults();
    std::istringstream in(bytes, std::ios::binary);
    ASSERT_TRUE(back.Read(in));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(back.GetDescriptionAt(i), info.GetDescriptionAt(i)) << i;
        EXPECT_EQ(back.GetPrompt(i), info.GetPrompt(i)) << i;
        EXPECT_EQ(back.IsPromptOff(i), info.IsPromptOff(i)) << i;
    }
    EXPECT_EQ(back.GetCollectedDataType(), 1);
    EXPECT_EQ(back.GetComment(), info.GetComment());
    EXPECT_EQ(back.GetShortCode(), CStr(u"QZ"));
    EXPECT_EQ(back.GetMethodText(), CStr(u"Method 7"));
    EXPECT_EQ(back.GetOptionWord(), 0xBEEF);
    EXPECT_EQ(back.GetSampleMass().massType, 1);
    EXPECT_DOUBLE_EQ(back.GetSampleMass().mass.GetValue(), 0.25);
    EXPECT_DOUBLE_EQ(back.GetSampleMass().tare.GetValue(), 12.5);
    EXPECT_DOUBLE_EQ(back.GetSampleMass().total.GetValue(), 12.75);
    EXPECT_DOUBLE_EQ(back.GetSampleMass().density.GetValue(), 2.75);
}

TEST_F(SampleInfo, CountedFormsReadDoublesAndTheMethodTextByVersion)
{
    struct Case {
        uint8_t version;
        const char16_t* method;
    };
    // Version 18 is read like 15 to 17: separate doubles, no mass record.
    for (const Case& c : {Case{15, u""}, Case{16, u""}, Case{17, u"Method X"}, Case{18, u"Method X"}}) {
        // Puts the default method text back. Versions 15 and 16 store none and must leave it
        // empty, not at that default.
        info.SetDefaults();
        ASSERT_TRUE(ReadRecord(CountedForm(c.version, 3.5, 600).bytes)) << int(c.version);
        EXPECT_EQ(info.GetMethodText(), CStr(c.method)) << int(c.version);
        EXPECT_DOUBLE_EQ(info.GetSampleMass().mass.GetValue(), 3.5);
        // Taken as stored, even outside the range the old forms accept.
        EXPECT_DOUBLE_EQ(info.GetSampleMass().density.GetValue(), 600);
        EXPECT_EQ(info.GetDescriptionAt(1), CStr(u"Name"));
        EXPECT_EQ(info.GetDescriptionAt(4), CStr(u"D4"));
        EXPECT_EQ(info.IsPromptOff(3), 1);
        EXPECT_EQ(info.GetPrompt(4), CStr(u"P4"));
        EXPECT_EQ(info.GetComment(), CStr(u"Note"));
        EXPECT_EQ(info.GetOptionWord(), 77);
        EXPECT_EQ(info.GetShortCode(), CStr(u"AB"));
    }
}

TEST_F(SampleInfo, NarrowFormsTakeOnlyAPlausibleDensity)
{
    struct Case {
        uint8_t version;
        double stored;
        double expected;
    };
    // 0, 0.0005 and 600 are out of range and become 1.0, while 2.5 and 500 are kept. Version 5 has
    // no density in its record, so the 7 is never written and the default of 1.0 stands.
    const Case cases[] = {{6, 0, 1.0}, {6, 600, 1.0}, {6, 0.0005, 1.0}, {6, 2.5, 2.5}, {14, 500, 500}, {5, 7, 1.0}};
    for (const Case& c : cases) {
        info.SetDefaults();
        ASSERT_TRUE(ReadRecord(NarrowForm(c.version, c.stored).bytes)) << int(c.version);
        EXPECT_DOUBLE_EQ(info.GetSampleMass().density.GetValue(), c.expected) << int(c.version) << " " << c.stored;
        // The option word is stored beside the density, so it too exists only from version 6 on.
        EXPECT_EQ(info.GetOptionWord(), c.version >= 6 ? 5 : 0);
    }
}

TEST_F(SampleInfo, NarrowFormsByVersion)
{
    // Version 11 turns prompt 4 off and empties it, whatever was held.
    info.SetPromptOff(4, false);
    info.SetPrompt(4, CStr(u"held"));
    ASSERT_TRUE(ReadRecord(NarrowForm(11, 1.0).bytes));
    EXPECT_EQ(info.IsPromptOff(4), 1);
    EXPECT_TRUE(info.GetDescriptionAt(4).IsEmpty());
    EXPECT_TRUE(info.GetPrompt(4).IsEmpty());
    EXPECT_EQ(info.GetDescriptionAt(1), CStr(u"Name"));
    EXPECT_EQ(info.GetComment(), CStr(u"Comment \u00e9"));  // code page 1252
    EXPECT_TRUE(info.GetShortCode().IsEmpty());

    // Read without SetDefaults in between: the record's own flag has to turn prompt 4 on again
    // after version 11 turned it off.
    ASSERT_TRUE(ReadRecord(NarrowForm(14, 1.0).bytes));
    EXPECT_EQ(info.IsPromptOff(4), 0);
    EXPECT_EQ(info.GetDescriptionAt(4), CStr(u"D4"));
    EXPECT_EQ(info.GetPrompt(4), CStr(u"P4"));
    EXPECT_EQ(info.GetShortCode(), CStr(u"XY"));

    ASSERT_TRUE(ReadRecord(NarrowForm(0, 1.0).bytes));
    EXPECT_EQ(info.GetDescriptionAt(3), CStr(u"D3"));
    EXPECT_EQ(info.GetPrompt(3), CStr(u"P3"));
    EXPECT_EQ(info.IsPromptOff(2), 1);
    EXPECT_DOUBLE_EQ(info.GetSampleMass().mass.GetValue(), 2.5);

    // A record cut short fails.
    std::string cut = NarrowForm(14, 1.0).bytes;
    // The short code is the last field and three bytes wide, so it is left incomplete.
    cut.resize(cut.size() - 2);
    EXPECT_FALSE(ReadRecord(cut));
}

TEST_F(SampleInfo, IndexRules)
{
    info.SetDescriptionAt(4, CStr(u"kept"));  // refused
    // Returns 1 because prompt 4 is off by default, and -3 below for an index outside 1 to 4.
    EXPECT_EQ(info.SetDescriptionAt(4, CStr(u"x")), 1);
    EXPECT_EQ(info.SetDescriptionAt(0, CStr(u"x")), -3);
    EXPECT_TRUE(info.GetDescriptionAt(4).IsEmpty());
    EXPECT_TRUE(info.GetDescriptionAt(0).IsEmpty());
    EXPECT_TRUE(info.GetDescriptionAt(5).IsEmpty());
    // Indexes outside 1 to 4 count as turned off and, as above, read as empty text.
    EXPECT_EQ(info.IsPromptOff(0), 1);
    EXPECT_EQ(info.IsPromptOff(5), 1);
    // Prompt 1 ignores the request and stays on.
    info.SetPromptOff(1, true);
    EXPECT_EQ(info.IsPromptOff(1), 0);

    info.SetDescriptionAt(1, CStr(u"$-A-$"));
    info.SetDescriptionAt(3, CStr(u"no id"));
    // Returns 0 when the description may be changed and 1 for a prompt that is off. Both '$' are
    // replaced, and text without one stays as it is.
    EXPECT_EQ(info.ReplaceIdPlaceholder(1, CStr(u"007")), 0);
    EXPECT_EQ(info.ReplaceIdPlaceholder(4, CStr(u"007")), 1);
    info.ReplaceIdPlaceholder(3, CStr(u"007"));
    EXPECT_EQ(info.GetDescriptionAt(1), CStr(u"007-A-007"));
    EXPECT_EQ(info.GetDescriptionAt(3), CStr(u"no id"));
}

TEST_F(SampleInfo, ReportShowsTareAndTotalOnlyForMassType1)
{
    for (int32_t type : {0, 1}) {
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"R"));
        info.SetMethodText(CStr(u"M"));
        info.GetSampleMass().massType = type;
        CReportDataItemBase* table = info.AddInfoReport(report, model, true, nullptr);
        ASSERT_NE(table, nullptr);
        // The label column is the first column the table made.
        std::vector<CStr> labels = model.GetColumns()[model.GetColumns().size() - 2]->GetTexts();
        // Looks for the text of a resource id among the labels, so the checks do not depend on the
        // order of rows.
        auto has = [&](int id) {
            for (const CStr& l : labels)
                if (l == CStr(id))
                    return true;
            return false;
        };
        EXPECT_TRUE(has(3090));
        EXPECT_TRUE(has(3091));
        // Labels 3096 and 3095 appear only with mass type 1, where the mass comes from a tare and
        // a total.
        EXPECT_EQ(has(3096), type == 1);
        EXPECT_EQ(has(3095), type == 1);
        EXPECT_TRUE(has(1829));
        EXPECT_FALSE(has(1832));  // no type label without a file
    }
}

TEST_F(SampleInfo, MetaDescriptionNamesSeventeenMembers)
{
    NMeta::STypeValue tree = NMeta::BuildTypeValue(static_cast<const CSampleInformationBase*>(&info));
    // The test kind is not registered: its tree is empty.
    EXPECT_TRUE(tree.IsLeaf());
    const NMeta::SMemberEntry& entry = NMeta::FindMetaType(typeid(CSampleInformationBase));
    ASSERT_TRUE(entry.visit);
    // The description works on an untyped pointer, so its address has to be that of the base part
    // named by the type beside it.
    CSampleInformationBase& base = info;
    NMeta::STypeValue described = NMeta::DescribeObject(static_cast<const void*>(&base), typeid(CSampleInformationBase));
    // Simple members and nested objects are kept in separate lists, so only their sum is the
    // number of members described.
    EXPECT_EQ(described.members.size() + described.nested.size(), 17u);
}

} // namespace sample_info_test
