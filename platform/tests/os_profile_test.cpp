#include <gtest/gtest.h>

#include "platform/os/Profile.h"
#include "platform/os/TestFolder.h"

namespace os_profile_test {

using namespace plat;

TEST(OsProfile, MissingFileSectionOrKeyGivesDefaults)
{
    OsTempFolder tmp;
    std::string ini = tmp.Path("p.ini");
    EXPECT_EQ(GetPrivateProfileInt(u"private", u"X", 17, ini), 17);
    EXPECT_EQ(GetPrivateProfileString(u"private", u"X", u"dflt", 80, ini), u"dflt");
    tmp.Write("p.ini", "[public]\nLogSize=500\n");
    EXPECT_EQ(GetPrivateProfileInt(u"private", u"LogSize", 3, ini), 3);   // other section
    EXPECT_EQ(GetPrivateProfileInt(u"public", u"Other", 4, ini), 4);      // other key
    EXPECT_EQ(GetPrivateProfileInt(u"PUBLIC", u"logsize", 4, ini), 500);  // names ignore case
}

TEST(OsProfile, WriteCreatesFileAndSectionAndReadsBack)
{
    OsTempFolder tmp;
    std::string ini = tmp.Path("new.ini");
    ASSERT_TRUE(WritePrivateProfileString(u"private", u"MainWinPos", u"1 2 3", ini));
    ASSERT_TRUE(WritePrivateProfileString(u"private", u"Count", u"-5", ini));
    ASSERT_TRUE(WritePrivateProfileString(u"public", u"LogSize", u"1000", ini));
    EXPECT_EQ(tmp.Read("new.ini"), "[private]\nMainWinPos=1 2 3\nCount=-5\n\n[public]\nLogSize=1000\n");
    EXPECT_EQ(GetPrivateProfileString(u"private", u"MainWinPos", u"", 80, ini), u"1 2 3");
    EXPECT_EQ(GetPrivateProfileInt(u"private", u"Count", 0, ini), -5);
    EXPECT_EQ(GetPrivateProfileInt(u"public", u"LogSize", 0, ini), 1000);
}

TEST(OsProfile, WriteKeepsOtherKeysSectionsAndComments)
{
    OsTempFolder tmp;
    std::string ini = tmp.Write("k.ini",
        "; settings\r\n[public]\r\nLogSize=400\r\n\r\n[Private]\r\n# note\r\nA=1\r\nB=2\r\n");
    ASSERT_TRUE(WritePrivateProfileString(u"private", u"a", u"9", ini));  // replaces A in place
    ASSERT_TRUE(WritePrivateProfileString(u"private", u"C", u"3", ini));
    ASSERT_TRUE(WritePrivateProfileString(u"public", u"LogSize", nullptr, ini));  // deletes
    EXPECT_EQ(tmp.Read("k.ini"),
              "; settings\r\n[public]\r\n\r\n[Private]\r\n# note\r\na=9\r\nB=2\r\nC=3\r\n");
    EXPECT_EQ(GetPrivateProfileInt(u"public", u"LogSize", 7, ini), 7);
    ASSERT_TRUE(WritePrivateProfileString(u"public", nullptr, nullptr, ini));  // deletes the section
    EXPECT_EQ(tmp.Read("k.ini"), "; settings\r\n[Private]\r\n# note\r\na=9\r\nB=2\r\nC=3\r\n");
}

TEST(OsProfile, TextsAreCutToBufferMinusOne)
{
    OsTempFolder tmp;
    std::string ini = tmp.Write("t.ini", "[s]\nName = \"abcdefgh\"  \nNum=12abc\nBad=x1\n");
    EXPECT_EQ(GetPrivateProfileString(u"s", u"Name", u"", 0, ini), u"abcdefgh");
    EXPECT_EQ(GetPrivateProfileString(u"s", u"Name", u"", 5, ini), u"abcd");
    EXPECT_EQ(GetPrivateProfileString(u"s", u"None", u"longdefault", 5, ini), u"long");
    EXPECT_EQ(GetPrivateProfileInt(u"s", u"Num", 0, ini), 12);
    EXPECT_EQ(GetPrivateProfileInt(u"s", u"Bad", 8, ini), 8);
}

TEST(OsProfile, Utf16FileIsReadAndWrittenBackAsUtf16)
{
    OsTempFolder tmp;
    std::u16string text = u"[private]\r\nName=Gr\u00fc\u00dfe\r\n";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) { bytes += char(c & 0xFF); bytes += char(c >> 8); }
    std::string ini = tmp.Write("w.ini", bytes);
    EXPECT_EQ(GetPrivateProfileString(u"private", u"name", u"", 80, ini), u"Gr\u00fc\u00dfe");
    ASSERT_TRUE(WritePrivateProfileString(u"private", u"Other", u"1", ini));
    std::string after = tmp.Read("w.ini");
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(GetPrivateProfileString(u"private", u"Name", u"", 80, ini), u"Gr\u00fc\u00dfe");
    EXPECT_EQ(GetPrivateProfileInt(u"private", u"Other", 0, ini), 1);
}

TEST(OsProfile, Utf8TextRoundTrips)
{
    OsTempFolder tmp;
    std::string ini = tmp.Path("u.ini");
    ASSERT_TRUE(WritePrivateProfileString(u"s", u"k", u"\u00b5mol \u2013 \u00c5", ini));
    EXPECT_EQ(tmp.Read("u.ini"), "[s]\nk=\xC2\xB5mol \xE2\x80\x93 \xC3\x85\n");
    EXPECT_EQ(GetPrivateProfileString(u"s", u"K", u"", 80, ini), u"\u00b5mol \u2013 \u00c5");
}

namespace {
std::string Utf16Le(std::u16string_view t)
{
    std::string b;
    for (char16_t c : t) {
        b += char(c & 0xFF);
        b += char(c >> 8);
    }
    return b;
}
} // namespace

TEST(OsProfile, ByteOrderMarksAreKeptAndDoNotHideTheFirstSection)
{
    struct Case {
        const char* name;
        std::string before, after;
    };
    const std::string bom8 = "\xEF\xBB\xBF";
    const std::string bom16 = "\xFF\xFE";
    const Case cases[] = {
        {"utf-8, one mark", bom8 + "[public]\nLogSize=400\n", bom8 + "[public]\nLogSize=900\n"},
        {"utf-8, two marks", bom8 + bom8 + "[public]\nLogSize=400\n", bom8 + bom8 + "[public]\nLogSize=900\n"},
        {"utf-16, two marks", bom16 + Utf16Le(u"\uFEFF[public]\r\nLogSize=400\r\n"),
         bom16 + Utf16Le(u"\uFEFF[public]\r\nLogSize=900\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OsTempFolder tmp;
        std::string ini = tmp.Write("m.ini", c.before);
        EXPECT_EQ(GetPrivateProfileInt(u"public", u"LogSize", 0, ini), 400);
        ASSERT_TRUE(WritePrivateProfileString(u"public", u"LogSize", u"900", ini));
        EXPECT_EQ(GetPrivateProfileInt(u"public", u"LogSize", 0, ini), 900);
        EXPECT_EQ(tmp.Read("m.ini"), c.after);
    }
}

} // namespace os_profile_test
