// File attributes: the current and the two older stored forms, the table
// operations, the condition test and the summary reader.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/CFAttrSubset.h"
#include "files/ContainerBlock.h"
#include "files/tests/ContainerFixture.h"
#include "foundation/BinaryIO.h"

namespace attributes_test {

namespace {

// Low byte first, as the stored forms hold 16-bit values: 0x0102 becomes the bytes 02 01.
std::string Put16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }

// As a block body comes from a file: in memory.
bool ReadSubset100(const std::string& body, CFAttrSubset& subset)
{
    NContainer::CMemoryBuf buf(body.data(), body.size());
    std::istream in(&buf);
    return subset.Read(in);
}

TEST(Attributes, CurrentFormRoundTripsAndDropsDuplicates)
{
    // Id 4 goes in twice with different texts. After the round trip two entries remain, in the
    // order 4, 0, and id 4 has "first": the earlier entry wins.
    CFAttrSubset written(nullptr);
    written.Table().Append(CFAttrDesc(4, CStr(u"first")));
    written.Table().Append(CFAttrDesc(0, CStr(u"7310Chemi")));
    written.Table().Append(CFAttrDesc(4, CStr(u"second")));
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(written.Write(out));
    std::string bytes = out.str();
    // The announced size must be exact, because CSubsetFile refuses a subset that writes more or
    // fewer bytes than it announces.
    EXPECT_EQ(written.GetStreamSize(), bytes.size());
    EXPECT_EQ(2, bytes[0]);
    // In the older form with the same version byte 2, the first descriptor's id lies here; 0xFFFF
    // marks the current form.
    EXPECT_EQ(Put16(0xFFFF), bytes.substr(1, 2));
    EXPECT_EQ(1, bytes[3]);  // table version
    CFAttrSubset read(nullptr);
    ASSERT_TRUE(ReadSubset100(bytes, read));
    ASSERT_EQ(2, read.Table().Count());
    EXPECT_EQ(4, read.Table().IdAt(0));
    EXPECT_EQ(CStr(u"first").Text(), read.Table().TextAt(0).Text());
    EXPECT_EQ(0, read.Table().IdAt(1));
    // Lookups that find nothing answer with a marker: IdAt gives 0x7FFF for a position past the
    // end, IndexOf gives 0xFFFF for an absent id.
    EXPECT_EQ(0x7FFF, read.Table().IdAt(5));
    EXPECT_EQ(0xFFFF, read.Table().IndexOf(9));
}

TEST(Attributes, CountBeyondTheBodyIsRefused)
{
    CFAttrSubset written(nullptr);
    written.Table().SetText(4, CStr(u"x"));
    std::ostringstream out(std::ios::binary);
    written.Write(out);
    std::string bytes = out.str();
    // The count follows the version byte, the 0xFFFF mark and the table version (1 + 2 + 1 bytes),
    // so it lies at bytes 4 and 5.
    bytes[4] = char(0xFF);
    bytes[5] = char(0xFF);  // 65535 attributes claimed
    CFAttrSubset read(nullptr);
    EXPECT_FALSE(ReadSubset100(bytes, read));
    // A refused read leaves the table empty, not partly filled.
    EXPECT_EQ(0, read.Table().Count());
}

// The body is laid out by hand: version byte 2, twelve descriptors of 6 bytes (id, length,
// offset), a 128-byte text pool and two closing 16-bit values.
TEST(Attributes, FormAStopsAtTheFirstEmptyDescriptor)
{
    std::string body(1, char(2));
    // Three descriptors in use, the second of length 0.
    body += Put16(4) + Put16(3) + Put16(0);
    // Id 9 with length 0 ends the list. Id 1 behind it is not taken, although its text "de" is in
    // the pool at offset 3.
    body += Put16(9) + Put16(0) + Put16(3);
    body += Put16(1) + Put16(2) + Put16(3);
    body += std::string(9 * 6, '\0');
    std::string pool = "abcde";
    pool.resize(128, '\0');
    body += pool + Put16(0) + Put16(3);
    CFAttrSubset s(nullptr);
    ASSERT_TRUE(ReadSubset100(body, s));
    ASSERT_EQ(1, s.Table().Count());
    EXPECT_EQ(CStr(u"abc").Text(), s.Table().GetText(4).Text());

    std::string bad = body;
    // Byte 3 is the low byte of the first length, after the version byte and the id in bytes 1 and
    // 2. 200 is more than the 128 bytes of the pool.
    bad[3] = char(200);  // length beyond the pool
    CFAttrSubset t(nullptr);
    EXPECT_FALSE(ReadSubset100(bad, t));
    EXPECT_EQ(0, t.Table().Count());
}

// Version byte 1 has the same twelve descriptors, but 64 bytes of UTF-16 text and no closing
// values. Lengths count characters: length 2 yields "ab", which takes four bytes.
TEST(Attributes, FormBStopsAtTheFirstEmptyText)
{
    std::string body(1, char(1));
    body += Put16(4) + Put16(2) + Put16(0);
    body += Put16(5) + Put16(0) + Put16(2);
    body += Put16(6) + Put16(2) + Put16(2);  // text after the empty one
    body += std::string(9 * 6, '\0');
    for (char16_t c : std::u16string(u"abcd"))
        body += Put16(c);
    // "abcd" fills 8 of the 64 text bytes; the zeros bring the body to its full 1 + 72 + 64 = 137
    // bytes.
    body += std::string(64 - 8, '\0');
    CFAttrSubset s(nullptr);
    ASSERT_TRUE(ReadSubset100(body, s));
    ASSERT_EQ(1, s.Table().Count());
    EXPECT_EQ(CStr(u"ab").Text(), s.Table().GetText(4).Text());
}

TEST(Attributes, ConditionTest)
{
    // Id 3 is not compared as plain text: a stored "16" matches the condition "256" but not "16".
    // For id 4 equal text matches, case counts, and an empty condition text matches since the
    // attribute is present; the absent id 8 does not match.
    CFAttrTable table;
    table.SetText(0, CStr(u"9000"));
    table.SetText(3, CStr(u"16"));
    table.SetText(4, CStr(u"name"));
    struct Case {
        uint16_t id;
        const char16_t* text;
        bool matches;
    } cases[] = {
        {3, u"256", true}, {3, u"16", false}, {4, u"", true}, {8, u"", false},
        {4, u"name", true}, {4, u"NAME", false},
    };
    // With a single condition MatchesNone is just the negation of that condition, hence the `!`.
    for (const auto& c : cases)
        EXPECT_EQ(!c.matches, table.MatchesNone({{c.id, CStr(c.text), 0}}, false)) << c.id;
    // The same condition on id 3 counts as a match when the last argument is false and is passed
    // over when it is true.
    EXPECT_TRUE(table.MatchesNone({{3, CStr(u"256"), 0}}, true));
    EXPECT_TRUE(table.MatchesNone({}, false));
    CFAttrTable plain;
    plain.SetText(3, CStr(u"x7"));
    EXPECT_FALSE(plain.MatchesNone({{3, CStr(u"0"), 0}}, false));
}

TEST(Attributes, SummaryReaderTakesTheAttributesOfAFile)
{
    ContainerTest t;
    CFileSpec fileSpec(t.PathOf("a.smp"));
    {
        // The inner scope closes the file before it is read again, first as a plain stream and
        // then through a second CSubsetFile.
        CSubsetFile f(&t.manager, fileSpec, HubKey(), 2);
        f.SetAttributeText(0, CStr(u"7310Chemi"));
        f.SetStatusAttribute(16);
        ASSERT_EQ(1, f.WriteSubset(f.GetAttributes()));
    }
    std::ifstream in(t.folder.Path("a.smp"), std::ios::binary);
    SFileSummary summary;
    ReadFileSummary(in, summary);
    EXPECT_TRUE(summary.ok);
    // SetStatusAttribute(16) ends up as the decimal text "16" under id 3, where the summary finds
    // it.
    EXPECT_EQ(CStr(u"16").Text(), summary.attributes.m_table.GetText(3).Text());
    CSubsetFile g(&t.manager, fileSpec, HubKey(), 1);
    EXPECT_EQ(CStr(u"7310Chemi").Text(), g.GetAttributeText(0).Text());
    EXPECT_TRUE(g.HasAttributeText(3));
    EXPECT_FALSE(g.HasAttributeText(4));
}

TEST(Attributes, CommitWritesOnlyAFileThatIsOnDiskAndWritable)
{
    ContainerTest t;
    CFileSpec fileSpec(t.PathOf("a.smp"));
    {
        CSubsetFile f(&t.manager, fileSpec, HubKey(), 2);
        ASSERT_TRUE(f.IsOpen());
        f.SetAttributeText(4, CStr(u"Alumina 5% Pt"));
        // The text set here is not lost: it stays in memory and is found in the file once a subset
        // has been written.
        f.CommitAttributes();
        // Never saved: the file is not created by its attributes.
        EXPECT_FALSE(f.IsOnDisk());
        EXPECT_FALSE(std::filesystem::exists(t.folder.Path("a.smp")));
        RawSubset s(&t.manager, 300, Body(20));
        ASSERT_EQ(1, f.WriteSubset(&s));
        f.SetAttributeText(0, CStr(u"7310Chemi"));
        f.CommitAttributes();
    }
    // Taken after `f` is gone, so that the bytes include anything written while closing.
    std::string saved = t.Bytes("a.smp");
    {
        CSubsetFile g(&t.manager, fileSpec, HubKey(), 1);
        EXPECT_EQ(CStr(u"Alumina 5% Pt").Text(), g.GetAttributeText(4).Text());
        EXPECT_EQ(CStr(u"7310Chemi").Text(), g.GetAttributeText(0).Text());
        // Read-only: nothing is written.
        g.SetAttributeText(4, CStr(u"changed"));
        g.CommitAttributes();
    }
    // Compared after `g` is gone too: neither the commit nor the closing of a file opened in mode
    // 1 may change a byte.
    EXPECT_EQ(saved, t.Bytes("a.smp"));
}

} // namespace

} // namespace attributes_test
