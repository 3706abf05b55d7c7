// The sample information of a gas-adsorption sample: its record versions
// (marker byte, user parameters, the mass tail of versions 13 to 17), the
// fills from older instruments' records and its XML entries.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>

#include <pugixml.hpp>

#include "foundation/CTimeStamp.h"
#include "foundation/NMeta.h"
#include "gasads/documents/CGasAdsSmpInfo.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/tests/GasAdsTestSupport.h"

namespace gasads_sample_info_test {

using chemitest::TestDocument;
using gasadstest::Record;

namespace {

std::string Bytes(const CDataContainer& object)
{
    std::ostringstream out(std::ios::binary);
    object.Write(out);
    return out.str();
}

// A read counts as complete only when it succeeds and also uses up the stream. A reader that takes
// too few bytes fails here, which is how the tests tell one record layout from another.
bool ReadAll(CDataContainer& object, const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    return object.Read(in) && in.peek() == std::char_traits<char>::eof();
}

// Gives a text field of fixed width: a short text is filled up with zero bytes, and one longer
// than the width would be cut without a closing zero.
std::string Narrow(const char* text, size_t width)
{
    std::string s(text);
    s.resize(width, '\0');
    return s;
}

std::string EmptyText()
{
    // The bytes come from CStr's own Write, so the hand-built records need no knowledge of how an
    // empty text is stored.
    std::ostringstream out(std::ios::binary);
    CStr().Write(out);
    return out.str();
}

// The common body of a version 13 to 14 record (narrow texts), mass 2.5.
Record NarrowBody(uint8_t version)
{
    Record r;
    // The version byte comes first, then the mass of 2.5, which stays in force unless a mass tail
    // follows at the end of the record.
    r.U8(version).F64(2.5).U16(1);
    r.Raw(Narrow("Zeolite 13X", 51)).Raw(Narrow("Lot 7", 41)).Raw(Narrow("", 41));
    r.U16(0).U16(1);
    r.Raw(Narrow("Sample", 21)).Raw(Narrow("Operator", 21)).Raw(Narrow("Batch", 21));
    r.Raw(Narrow("dried", 512));
    r.F64(1.25).U16(0);
    for (int i = 0; i < 676 + 2 + 2; ++i)
        r.Raw(EmptyText());
    r.Raw(std::string(CTimeStamp::StreamSize, '\0'));
    r.U16(1).Raw(Narrow("", 41)).Raw(Narrow("", 21));
    // The three-byte text exists from version 14 on. The version 12 test uses the same body
    // without it.
    if (version >= 14)
        r.Raw(Narrow("ZX", 3));
    return r;
}

std::string UserParameters()
{
    CUserParameterList list;
    list.SetDefaults();
    // Value and flag are moved away from their defaults, so that a list that was read can be told
    // from one that was only reset.
    list.Parameter(2).m_value = 4.5;
    list.Parameter(2).m_flag = 0;
    return Bytes(list);
}

struct SampleInfo : ::testing::Test {
    // The resource texts must be loaded first, because expected labels are looked up by number, as
    // with CStr(1677).
    void SetUp() override { chemitest::UseResourceTexts(); }
    TestDocument document{{}};
};

} // namespace

TEST_F(SampleInfo, VersionFourteenReadsTheMassTailOnlyAfterMarkerTwo)
{
    struct Case {
        uint8_t marker;
        bool tail;
        double mass, second, third;
    };
    // The three masses of the tail all differ from the 2.5 of the body and from the default 1.0,
    // so each result shows where it came from: marker 1 keeps 2.5, 1.0 and 1.0, marker 2 takes
    // 0.75, 0.5 and 1.25.
    for (const Case& c : {Case{1, false, 2.5, 1.0, 1.0}, Case{2, true, 0.75, 0.5, 1.25}}) {
        Record r = NarrowBody(14);
        // The marker byte stands before the parameter list, and the tail, if there is one, after
        // it: a word and three doubles, 26 bytes.
        r.U8(c.marker).Raw(UserParameters());
        if (c.tail)
            r.U16(9).F64(0.75).F64(0.5).F64(1.25);
        CGasAdsSmpInfo info(&document);
        // Set to the other type beforehand, so that MassDirect below can only come from the read.
        // The word 9 of the tail does not become the type either.
        info.GetSampleMass().massType = CSampleMass::MassByDifference;
        ASSERT_TRUE(ReadAll(info, r.bytes)) << int(c.marker);
        const CSampleMass& mass = info.GetSampleMass();
        EXPECT_EQ(mass.mass.GetValue(), c.mass);
        EXPECT_EQ(mass.tare.GetValue(), c.second);
        EXPECT_EQ(mass.total.GetValue(), c.third);
        EXPECT_EQ(mass.massType, CSampleMass::MassDirect);
        EXPECT_EQ(info.GetDescriptionAt(1).Text(), u"Zeolite 13X");
        EXPECT_EQ(info.GetUserParameters().Parameter(2).m_value, 4.5);
        EXPECT_EQ(info.GetUserParameters().Parameter(2).m_flag, 0);
        // Marker 1 followed by a tail leaves bytes unread.
        if (!c.tail) {
            // The same record now has 26 bytes more. Since marker 1 announces no tail, they are
            // left in the stream and ReadAll answers false.
            r.U16(9).F64(0.75).F64(0.5).F64(1.25);
            EXPECT_FALSE(ReadAll(info, r.bytes));
        }
    }
}

TEST_F(SampleInfo, VersionTwelveHasDefaultParametersAndMasses)
{
    Record r = NarrowBody(12);
    CGasAdsSmpInfo info(&document);
    // A value left over from before the read must not survive it: a version 12 record holds no
    // list, so the read has to put the defaults back.
    info.GetUserParameters().Parameter(1).m_value = 3;
    ASSERT_TRUE(ReadAll(info, r.bytes));
    EXPECT_EQ(info.GetUserParameters().GetCount(), 3);
    EXPECT_EQ(info.GetUserParameters().Parameter(1).m_value, 0);
    // A default name is the resource text followed by a space and the parameter's number, counted
    // from 1.
    EXPECT_EQ(info.GetUserParameters().Parameter(3).m_name.Text(), CStr(1677).Text() + u" 3");
    EXPECT_EQ(info.GetSampleMass().mass.GetValue(), 2.5);
    EXPECT_EQ(info.GetSampleMass().tare.GetValue(), 1.0);
    EXPECT_EQ(info.GetSampleMass().total.GetValue(), 1.0);
    EXPECT_EQ(info.GetSampleMass().massType, 0);
}

TEST_F(SampleInfo, CurrentRecordRoundTripsAndEveryTruncationFails)
{
    CGasAdsSmpInfo info(&document);
    info.SetDescriptionAt(1, CStr(u"Alumina"));
    info.SetComment(CStr(u"outgassed 300 C"));
    info.GetSampleMass().mass = DSampleMass(0.1234);
    info.GetUserParameters().Parameter(3).m_value = -2;
    const std::string bytes = Bytes(info);
    // The announced size has to match the bytes really written, and byte 0 holds the version, 19.
    ASSERT_EQ(bytes.size(), info.GetStreamSize());
    ASSERT_EQ(uint8_t(bytes[0]), 19);
    CGasAdsSmpInfo back(&document);
    ASSERT_TRUE(ReadAll(back, bytes));
    EXPECT_EQ(back.GetDescriptionAt(1).Text(), u"Alumina");
    EXPECT_EQ(back.GetSampleMass().mass.GetValue(), 0.1234);
    EXPECT_EQ(back.GetUserParameters().Parameter(3).m_value, -2);
    // Version 19 never reads a mass tail: bytes after the list stay.
    EXPECT_FALSE(ReadAll(back, bytes + std::string(26, '\1')));
    // The cuts start with an empty stream and grow by 7 bytes, always staying shorter than the
    // record. Each one is read into a new object, so no earlier read can influence the result.
    for (size_t n = 0; n < bytes.size(); n += 7) {
        CGasAdsSmpInfo cut(&document);
        EXPECT_FALSE(ReadAll(cut, bytes.substr(0, n))) << n;
    }
    std::string newer = bytes;
    // One above the current version: a record from a newer layout is refused, although the rest of
    // its bytes would fit.
    newer[0] = 20;
    EXPECT_FALSE(ReadAll(back, newer));
}

TEST_F(SampleInfo, ImportedMassesKeepOrDropTheirSign)
{
    std::vector<uint8_t> mgd(19604, 0);
    std::memcpy(&mgd[CGasAdsSmpInfo::MgdDescription1], "MGD sample", 10);
    std::memcpy(&mgd[CGasAdsSmpInfo::MgdDescription2], "second", 6);
    // -2.0 is exact both as a float and as a double, so the masses below can be compared for
    // equality.
    const float negative = -2.0f;
    std::memcpy(&mgd[CGasAdsSmpInfo::MgdMass], &negative, 4);
    std::vector<uint8_t> si(3072, 0);
    si[0] = 4;
    // The texts lie 41 bytes apart, at 1, 42 and 83, but not in the order of their numbers: the
    // third description is at 42 and the second at 83. No closing zero is copied; the zero-filled
    // buffer supplies it.
    std::memcpy(&si[1], "SI sample", 9);
    std::memcpy(&si[42], "third", 5);
    std::memcpy(&si[83], "second", 6);
    std::memcpy(&si[CGasAdsSmpInfo::LegacyMass], &negative, 4);

    CGasAdsSmpInfo info(&document);
    // The MGD fill keeps a third description that is already there and only turns its backslashes
    // into slashes, whereas the SI fill below replaces it.
    info.SetDescriptionAt(3, CStr(u"C:\\data\\runs"));
    info.FillFromMgdRecord(mgd.data(), mgd.size());
    EXPECT_EQ(info.GetDescriptionAt(1).Text(), u"MGD sample");
    EXPECT_EQ(info.GetDescriptionAt(2).Text(), u"second");
    EXPECT_EQ(info.GetDescriptionAt(3).Text(), u"C:/data/runs");
    // The stored -2.0 loses its sign in the MGD and SK fills and keeps it in the SI fill, which is
    // why the same buffer serves for both of the latter.
    EXPECT_EQ(info.GetSampleMass().mass.GetValue(), 2.0);
    EXPECT_EQ(info.GetSelector(), 0);

    info.FillFromSiRecord(si.data(), si.size());
    EXPECT_EQ(info.GetSampleMass().mass.GetValue(), -2.0);
    EXPECT_EQ(info.GetDescriptionAt(3).Text(), u"third");
    EXPECT_EQ(info.GetSelector(), 1);
    info.FillFromSkRecord(si.data(), si.size());
    EXPECT_EQ(info.GetSampleMass().mass.GetValue(), 2.0);
    // A record cut short gives empty texts and no mass, never a read past it.
    info.FillFromSkRecord(si.data(), 50);
    // With 50 bytes given, the text at 83 lies past the end and comes out empty, while the one at
    // 42 still fits in with its closing zero.
    EXPECT_EQ(info.GetDescriptionAt(2).Text(), u"");
    EXPECT_EQ(info.GetDescriptionAt(3).Text(), u"third");
    EXPECT_EQ(info.GetSampleMass().mass.GetValue(), 0);
}

TEST_F(SampleInfo, XmlListsPromptsInUseMassAndTheBlankTubeFreeSpaces)
{
    CGasAdsSmpInfo info(&document);
    // With prompts 2 to 4 off, only prompt1 and description1 are expected in the list of names
    // below.
    info.SetPromptOff(2, true);
    info.SetPromptOff(3, true);
    info.SetPromptOff(4, true);
    CSampleTube tube(&document);
    tube.GetData().warmFreeSpace = DFreespaceVolume(12.5);
    tube.GetData().coldFreeSpace = DFreespaceVolume(40.25);
    info.SetTube(&tube);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("sample");
    // Without a sampleInformation node there is nothing to fill: WriteXml neither creates the node
    // nor fails. The caller has to add it first, as is done before the second call.
    info.WriteXml(root);
    EXPECT_FALSE(root.child("sampleInformation"));
    root.append_child("sampleInformation");
    info.WriteXml(root);
    std::vector<std::string> names;
    for (pugi::xml_node n : root.child("sampleInformation").children())
        names.push_back(n.name());
    // The names are compared as one list, so their order is checked as well as their presence.
    EXPECT_EQ(names, (std::vector<std::string>{"prompt1", "description1", "comment", "mass", "density",
                                               "blankAmbientFreeSpace", "blankAnalysisFreeSpace"}));
    EXPECT_STREQ(root.child("sampleInformation").child("blankAnalysisFreeSpace").child("value").text().get(), "40.25");
}

TEST_F(SampleInfo, MetaDescriptionNumbersTheUserParameters)
{
    // The description must be registered before DescribeObject is asked for it.
    CGasAdsSmpInfo::RegisterMeta();
    CGasAdsSmpInfo info(&document);
    const NMeta::STypeValue tree = NMeta::DescribeObject(&info);
    // The base part as a nested record, then the parameter table.
    ASSERT_EQ(tree.nested.size(), 1u);
    EXPECT_FALSE(tree.nested[0].IsLeaf());
    ASSERT_EQ(tree.members.size(), 1u);
    const NMeta::STypeValue& params = tree.members[0];
    EXPECT_EQ(params.label.Text(), CStr(8652).Text());
    // Nine entries for three parameters: the labels begin with the parameter's number, from "1 "
    // at the first entry to "3 " at the last.
    ASSERT_EQ(params.members.size(), 9u);
    EXPECT_EQ(params.members[0].label.Text().substr(0, 2), u"1 ");
    EXPECT_EQ(params.members[8].label.Text().substr(0, 2), u"3 ");
}

} // namespace gasads_sample_info_test
