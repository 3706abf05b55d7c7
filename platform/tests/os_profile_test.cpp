#include <gtest/gtest.h>

#include "platform/os/Files.h"
#include "platform/os/Profile.h"
#include "platform/os/TestFolder.h"
#include "platform/os/Text.h"
#include "platform/testing/FileSizeLimit.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>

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

// A profile that ends with the end mark keeps it last through every write
// (a key added to the last section, a section added, one deleted), in its
// own line ends and encoding; a file without it is written without it.
TEST(OsProfile, TheEndMarkStaysTheLastLineThroughWrites)
{
    OsTempFolder tmp;
    const std::string mark(kProfileEndMark);
    std::string ini = tmp.Write("m.ini", "[private]\r\nA=1\r\n\r\n[Unit 1]\r\nSerial=X\r\n" + mark + "\r\n");
    EXPECT_TRUE(EndsWithEndMark(tmp.Read("m.ini")));
    ASSERT_TRUE(WritePrivateProfileString(u"Unit 1", u"Model", u"7310", ini));
    ASSERT_TRUE(WritePrivateProfileString(u"Graph", u"Log", u"1", ini));
    ASSERT_TRUE(WritePrivateProfileString(u"private", u"A", nullptr, ini));
    EXPECT_EQ(tmp.Read("m.ini"),
              "[private]\r\n\r\n[Unit 1]\r\nSerial=X\r\nModel=7310\r\n\r\n[Graph]\r\nLog=1\r\n" + mark + "\r\n");
    ASSERT_TRUE(WritePrivateProfileString(u"Graph", nullptr, nullptr, ini));
    EXPECT_EQ(tmp.Read("m.ini"), "[private]\r\n\r\n[Unit 1]\r\nSerial=X\r\nModel=7310\r\n\r\n" + mark + "\r\n");
    EXPECT_TRUE(EndsWithEndMark(tmp.Read("m.ini")));

    const std::string plain = tmp.Write("p.ini", "[private]\nA=1\n");
    ASSERT_TRUE(WritePrivateProfileString(u"Unit 1", u"Serial", u"X", plain));
    EXPECT_EQ(tmp.Read("p.ini"), "[private]\nA=1\n\n[Unit 1]\nSerial=X\n");
    EXPECT_FALSE(EndsWithEndMark(tmp.Read("p.ini")));

    // Cut anywhere, the mark is gone or its line unended.
    const std::string whole = tmp.Read("m.ini");
    for (size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_FALSE(EndsWithEndMark(whole.substr(0, cut))) << cut;
    // Put last (and only there) in the file's encoding.
    std::string utf16("\xFF\xFE", 2);
    for (char c : std::string("[s]\nA=1\n") + mark + "\n[t]\nB=2\n")
        utf16 += std::string{c, '\0'};
    const std::string marked = WithEndMark(utf16);
    EXPECT_TRUE(EndsWithEndMark(marked));
    std::string expected("\xFF\xFE", 2);
    for (char c : std::string("[s]\nA=1\n[t]\nB=2\n") + mark + "\n")
        expected += std::string{c, '\0'};
    EXPECT_EQ(marked, expected);
}

// A write that changes nothing (the same value, a key or section to delete
// that is not there) leaves the file alone: no replacement and no sync.
// Any change is still written.
TEST(OsProfile, AWriteThatChangesNothingLeavesTheFileAlone)
{
    OsTempFolder tmp;
    const std::string ini = tmp.Write("p.ini", "[private]\nMainWinPos=1 2 3\nCount=4\n");
    static std::vector<FileCall> calls;
    calls.clear();
    SetFileCallRecorder([](FileCall call, const std::string&) { calls.push_back(call); });
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
        bool writes;
    };
    const Case cases[] = {
        {u"private", u"MainWinPos", u"1 2 3", false},
        {u"PRIVATE", u"count", nullptr, true},     // a deletion
        {u"private", u"Count", nullptr, false},    // deleted already
        {u"public", u"Gone", nullptr, false},      // no such section
        {u"public", nullptr, nullptr, false},
        {u"private", u"MainWinPos", u"1 2 4", true},
        {u"private", u"MainWinPos", u"1 2 4", false},
    };
    for (const Case& c : cases) {
        calls.clear();
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, ini));
        EXPECT_EQ(!calls.empty(), c.writes) << std::string(c.key ? "key" : "section") << " " << calls.size();
    }
    SetFileCallRecorder(nullptr);
    EXPECT_EQ(tmp.Read("p.ini"), "[private]\nMainWinPos=1 2 4\n");
}

// Random profiles with names in every letter case, blanks around names,
// sections and keys given twice, comments and keys before any section: each
// look-up answers what a scan from the top finds (the first section of the
// name, in it the first line of the key), and a write finds the same line.
TEST(OsProfile, LookUpsMatchAScanFromTheTop)
{
    OsTempFolder tmp;
    const std::string ini = tmp.Path("scan.ini");
    const std::vector<std::u16string> sections = {u"Main", u"main", u" MAIN ", u"Other", u"\u00c4rger", u"x"};
    const std::vector<std::u16string> keys = {u"Pos", u"pos", u" POS ", u"Count", u"\u00e4", u"\u00c4", u"n"};
    auto fold = [](std::u16string_view s) {
        size_t b = 0, e = s.size();
        while (b < e && (s[b] == u' ' || s[b] == u'\t')) ++b;
        while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t')) --e;
        std::u16string out(s.substr(b, e - b));
        for (char16_t& c : out)
            c = FoldLower(c);
        return out;
    };
    // The section a line opens (folded), or nothing.
    auto sectionOf = [&](const std::u16string& line) -> std::optional<std::u16string> {
        const std::u16string t = fold(line);
        if (t.size() < 2 || t[0] != u'[' || t.find(u']') == std::u16string::npos)
            return std::nullopt;
        return fold(std::u16string_view(t).substr(1, t.find(u']') - 1));
    };
    std::mt19937 rng(6151);
    auto pick = [&](const std::vector<std::u16string>& from) { return from[rng() % from.size()]; };
    for (int round = 0; round < 300; ++round) {
        std::vector<std::u16string> lines;
        const int count = 1 + int(rng() % 24);
        for (int i = 0; i < count; ++i) {
            const std::u16string value = u"v" + std::u16string(1, char16_t(u'0' + rng() % 10));
            switch (rng() % 8) {
            case 0: case 1: lines.push_back(u"[" + pick(sections) + u"]"); break;
            case 2: lines.push_back(u";" + pick(keys) + u"=" + value); break;
            case 3: lines.push_back(rng() % 2 ? u"" : u"no key here"); break;
            case 4: lines.push_back(pick(keys) + u"=\"" + value + u"\""); break;
            default: lines.push_back(pick(keys) + u"=" + value); break;
            }
        }
        std::string bytes;
        for (const auto& l : lines)
            bytes += Utf16ToUtf8(l) + "\n";
        tmp.Write("scan.ini", bytes);
        // The scan: the line of the key in the first section of the name.
        auto scan = [&](const std::u16string& section, const std::u16string& key) -> std::optional<size_t> {
            size_t i = 0;
            while (i < lines.size() && sectionOf(lines[i]) != fold(section))
                ++i;
            for (++i; i < lines.size() && !sectionOf(lines[i]); ++i) {
                const std::u16string t = fold(lines[i]);
                if (t.empty() || t[0] == u';' || t[0] == u'#' || lines[i].find(u'=') == std::u16string::npos)
                    continue;
                if (fold(std::u16string_view(lines[i]).substr(0, lines[i].find(u'='))) == fold(key))
                    return i;
            }
            return std::nullopt;
        };
        for (const auto& section : sections)
            for (const auto& key : keys) {
                const auto at = scan(section, key);
                std::u16string want = u"-";
                if (at) {
                    want = lines[*at].substr(lines[*at].find(u'=') + 1);
                    if (want.size() >= 2 && want.front() == u'"' && want.back() == u'"')
                        want = want.substr(1, want.size() - 2);
                }
                ASSERT_EQ(GetPrivateProfileString(section, key, u"-", 100, ini), want)
                    << "round " << round << " [" << Utf16ToUtf8(section) << "] " << Utf16ToUtf8(key) << "\n"
                    << bytes;
            }
        // A write of the value found leaves the file alone when its line is
        // already "key=value" as written; any write is read back.
        const std::u16string section = pick(sections), key = pick(keys);
        const auto at = scan(section, key);
        const std::u16string value = at ? lines[*at].substr(lines[*at].find(u'=') + 1) : u"new";
        const std::u16string trimmedKey = fold(key).size() == key.size() ? key : key.substr(1, key.size() - 2);
        const bool same = at && lines[*at] == trimmedKey + u"=" + value;
        ASSERT_TRUE(WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), ini));
        if (same) {
            ASSERT_EQ(tmp.Read("scan.ini"), bytes) << "round " << round;
        }
        std::u16string readBack = value;
        if (readBack.size() >= 2 && readBack.front() == u'"' && readBack.back() == u'"')
            readBack = readBack.substr(1, readBack.size() - 2);
        ASSERT_EQ(GetPrivateProfileString(section, key, u"-", 100, ini), readBack) << "round " << round;
    }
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

// Whether a profile reads whole: what the program writes and what an editor
// keeps of it does; a file cut short inside a line, a good profile with
// other bytes after it, bytes that are no text and lines that are no
// profile's do not.
TEST(OsProfile, AProfileIsUsableOnlyWhenItReadsWhole)
{
    const std::string shipped = "[public]\nLogSize=400\n\n[private]\nUnits=1\nShowSplash=0\nCommTimeout=10\n"
                                "LogDlgSizeError=0\n\n[Unit 1]\nSerial=DEM7310\nModel=7310\n";
    struct Case {
        const char* name;
        std::string bytes;
        ProfileState state;
    };
    std::mt19937 random(141);
    std::string noise;
    for (int i = 0; i < 300; ++i)
        noise += char(random() & 0xFF);
    const Case cases[] = {
        {"empty", "", ProfileState::Usable},
        {"the shipped profile", shipped, ProfileState::Usable},
        {"line ends of two bytes", "[public]\r\nLogSize=400\r\n", ProfileState::Usable},
        {"comments, blank lines, a tab, a key before the first section",
         "; settings\nFirst=1\n\n[private]\n# more\nName=a\tb\n", ProfileState::Usable},
        {"utf-8 text and mark", "\xEF\xBB\xBF[s]\nk=\xC2\xB5mol\n", ProfileState::Usable},
        {"utf-16", "\xFF\xFE" + Utf16Le(u"[private]\r\nName=Gr\u00fc\u00dfe \U0001F600\r\n"), ProfileState::Usable},
        {"comments alone", "; nothing set yet\n", ProfileState::Usable},
        {"the shipped profile and random bytes", shipped + noise, ProfileState::Damaged},
        {"binary", std::string("\x7f\x45\x4c\x46\x02\x01\0\0garbage\n", 16), ProfileState::Damaged},
        {"a line that is no key", "[private]\nUnits=1\nComm\n", ProfileState::Damaged},
        {"a section not closed", "[private]\nUnits=1\n[Unit 1\n", ProfileState::Damaged},
        {"keys without a section", "Units=1\n", ProfileState::Damaged},
        {"a key without a name", "[s]\n=1\n", ProfileState::Damaged},
        {"a zero byte", std::string("[s]\nk=1\0\n", 9), ProfileState::Damaged},
        {"a carriage return inside a line", "[s]\nk=1\rj=2\n", ProfileState::Damaged},
        {"bytes that are no utf-8", "[s]\nk=\xC3\x28\n", ProfileState::Damaged},
        {"utf-16 cut inside a character", "\xFF\xFE" + Utf16Le(u"[s]\r\nk=1\r\n") + "x", ProfileState::Damaged},
        {"utf-16 with half a surrogate pair", "\xFF\xFE" + Utf16Le(u"[s]\r\nk=\xD83D\r\n"), ProfileState::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OsTempFolder tmp;
        EXPECT_EQ(CheckProfile(tmp.Write("p.ini", c.bytes)), c.state);
    }
    // Cut short at every byte: a cut inside a line is damage; one that
    // falls on a line's end leaves a whole profile of fewer lines.
    for (size_t length = 1; length < shipped.size(); ++length) {
        SCOPED_TRACE(length);
        OsTempFolder tmp;
        const std::string cut = shipped.substr(0, length);
        EXPECT_EQ(CheckProfile(tmp.Write("p.ini", cut)),
                  cut.back() == '\n' ? ProfileState::Usable : ProfileState::Damaged);
    }
    OsTempFolder tmp;
    EXPECT_EQ(CheckProfile(tmp.Path("missing.ini")), ProfileState::Missing);
    std::filesystem::create_directory(tmp.Path("folder.ini"));
    EXPECT_EQ(CheckProfile(tmp.Path("folder.ini")), ProfileState::Missing);
}

// A file far larger than any profile (a good profile followed by 200 MB) is
// refused before a byte of it is read: its keys read as defaults, no write
// replaces it. One of the largest size still read is judged by its bytes.
TEST(OsProfile, AProfileFarLargerThanAnyIsRefusedUnread)
{
    OsTempFolder tmp;
    const std::string ini = tmp.Write("big.ini", "[public]\nLogSize=400\n");
    std::filesystem::resize_file(ini, 200u << 20);
    const uint64_t parsed = ProfileFilesParsed();
    EXPECT_EQ(CheckProfile(ini), ProfileState::TooLarge);
    EXPECT_EQ(GetPrivateProfileInt(u"public", u"LogSize", 7, ini), 7);
    EXPECT_FALSE(WritePrivateProfileString(u"public", u"LogSize", u"900", ini));
    EXPECT_EQ(std::filesystem::file_size(ini), 200u << 20);
    EXPECT_EQ(ProfileFilesParsed(), parsed);

    const std::string largest = tmp.Write("largest.ini", "[public]\nLogSize=400\n");
    std::filesystem::resize_file(largest, kMaxProfileBytes);
    EXPECT_EQ(CheckProfile(largest), ProfileState::Damaged); // zero bytes after the keys
    EXPECT_EQ(GetPrivateProfileInt(u"public", u"LogSize", 7, largest), 400);
}

// The start-up judges its profile and then reads its keys: a profile left
// alone for a while is read from the disk once for both, and a judging
// after the file changed (in place, to the same size) judges the new bytes.
TEST(OsProfile, JudgingAndReadingAProfileShareOneRead)
{
    OsTempFolder tmp;
    const std::string ini = tmp.Write("p.ini", "[public]\nLogSize=400\n\n[private]\nUnits=1\n");
    const auto settled = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10);
    std::filesystem::last_write_time(ini, settled);
    const uint64_t read = ProfileFilesRead();
    EXPECT_EQ(CheckProfile(ini), ProfileState::Usable);
    EXPECT_EQ(GetPrivateProfileInt(u"public", u"LogSize", 7, ini), 400);
    EXPECT_EQ(GetPrivateProfileInt(u"private", u"Units", 7, ini), 1);
    EXPECT_EQ(CheckProfile(ini), ProfileState::Usable);
    EXPECT_EQ(ProfileFilesRead() - read, 1u);

    // The same size, damaged: a zero byte inside a line.
    tmp.Write("p.ini", std::string("[public]\nLogSize=4\0\0\n\n[private]\nUnits=1\n", 40));
    std::filesystem::last_write_time(ini, settled);
    EXPECT_EQ(CheckProfile(ini), ProfileState::Damaged);
    EXPECT_EQ(ProfileFilesRead() - read, 2u);
    tmp.Write("p.ini", "[public]\nLogSize=401\n\n[private]\nUnits=1\n");
    EXPECT_EQ(CheckProfile(ini), ProfileState::Usable);
    EXPECT_EQ(GetPrivateProfileInt(u"public", u"LogSize", 7, ini), 401);
}

// A write cut short (here the disk is full past the old size) answers
// failure and leaves every key of the old profile readable; no temporary
// is left beside it.
TEST(OsProfile, FailedWriteKeepsTheOldFile)
{
    OsTempFolder tmp;
    std::string before = "[Units]\nUnit1=DEM7310\nAddress1=10.0.0.5\n\n[Options]\nPasswordHash=abc\n";
    std::string ini = tmp.Write("palisor.INI", before);
    {
        testing_support::FileSizeLimit limit(before.size() / 2);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_FALSE(WritePrivateProfileString(u"Units", u"Unit2", u"1234", ini));
    }
    EXPECT_EQ(tmp.Read("palisor.INI"), before);
    EXPECT_EQ(GetPrivateProfileString(u"Options", u"PasswordHash", u"", 80, ini), u"abc");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.root), {}), 1);
    // A profile that is there but cannot be read is not replaced.
    std::filesystem::create_directory(tmp.Path("folder.ini"));
    EXPECT_FALSE(WritePrivateProfileString(u"s", u"k", u"v", tmp.Path("folder.ini")));
    EXPECT_TRUE(std::filesystem::is_directory(tmp.Path("folder.ini")));
}

// Random writes and deletions against a map of what the file holds; some
// run with the disk full, and those must change nothing.
TEST(OsProfile, RandomWritesWithFailuresMatchAModel)
{
    OsTempFolder tmp;
    std::string ini = tmp.Path("stress.ini");
    std::map<std::pair<int, int>, std::u16string> model;
    std::mt19937 rng(4211);
    auto name = [](const char16_t* prefix, int i) { return std::u16string(prefix) + char16_t(u'0' + i); };
    // Each write is flushed to the disk, so the run is kept short.
    for (int op = 0; op < 2000; ++op) {
        int section = int(rng() % 4), key = int(rng() % 6), kind = int(rng() % 10);
        std::u16string value = u"v" + std::u16string(rng() % 40, char16_t(u'a' + rng() % 26));
        bool full = rng() % 5 == 0;
        std::string old = tmp.Read("stress.ini");
        bool ok;
        {
            std::optional<testing_support::FileSizeLimit> limit;
            if (full)
                limit.emplace(old.size() / 2);
            std::u16string sec = name(u"S", section), k = name(u"K", key);
            if (kind == 0)
                ok = WritePrivateProfileString(sec.c_str(), nullptr, nullptr, ini);
            else if (kind < 3)
                ok = WritePrivateProfileString(sec.c_str(), k.c_str(), nullptr, ini);
            else
                ok = WritePrivateProfileString(sec.c_str(), k.c_str(), value.c_str(), ini);
        }
        if (full) {
            // Nothing to grow (a deletion) may still succeed; otherwise the
            // old bytes stay.
            if (!ok) {
                ASSERT_EQ(tmp.Read("stress.ini"), old) << "op " << op;
            }
        } else {
            ASSERT_TRUE(ok) << "op " << op;
        }
        if (ok) {
            if (kind == 0)
                std::erase_if(model, [&](const auto& e) { return e.first.first == section; });
            else if (kind < 3)
                model.erase({section, key});
            else
                model[{section, key}] = value;
        }
        if (op % 16 == 0 || full) {
            for (int s = 0; s < 4; ++s)
                for (int k = 0; k < 6; ++k) {
                    auto it = model.find({s, k});
                    ASSERT_EQ(GetPrivateProfileString(name(u"S", s), name(u"K", k), u"-", 200, ini),
                              it == model.end() ? u"-" : it->second)
                        << "op " << op;
                }
        }
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.root), {}), 1);
}

// A profile is read key by key: the file is taken apart once and the reads
// after it are answered from memory while it stays as it was. Every kind of
// change behind the reader's back is seen at the next read, also one made
// in place within the same clock tick that keeps the file's size.
TEST(OsProfile, ReadsAreAnsweredFromMemoryUntilTheFileChanges)
{
    OsTempFolder tmp;
    const std::string ini = tmp.Write("p.ini", "[s]\nA=1\nB=2\n");
    // Left alone for a while, as a program's profile is when it starts.
    const auto settled = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10);
    std::filesystem::last_write_time(ini, settled);
    EXPECT_EQ(GetPrivateProfileInt(u"s", u"A", 0, ini), 1);
    const uint64_t parsed = ProfileFilesParsed();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(GetPrivateProfileInt(u"S", u"a", 0, ini), 1);
        EXPECT_EQ(GetPrivateProfileString(u"s", u"B", u"", 10, ini), u"2");
        EXPECT_EQ(GetPrivateProfileInt(u"s", u"C", 7, ini), 7);
    }
    EXPECT_EQ(ProfileFilesParsed(), parsed);

    struct Change {
        const char* what;
        std::function<void()> make;
        int a; // A afterwards (0: missing)
    };
    const Change changes[] = {
        {"rewritten in place, same size", [&] { tmp.Write("p.ini", "[s]\nA=3\nB=2\n"); }, 3},
        {"rewritten in place, same size again", [&] { tmp.Write("p.ini", "[s]\nA=4\nB=2\n"); }, 4},
        {"replaced by a rename", [&] {
             tmp.Write("q.ini", "[s]\nA=5\n");
             std::filesystem::rename(tmp.Path("q.ini"), ini);
         }, 5},
        {"written through the profile", [&] { WritePrivateProfileString(u"s", u"A", u"6", ini); }, 6},
        {"removed", [&] { std::filesystem::remove(ini); }, 0},
        {"made again", [&] { tmp.Write("p.ini", "[s]\nA=8\n"); }, 8},
        {"made a folder", [&] {
             std::filesystem::remove(ini);
             std::filesystem::create_directory(ini);
         }, 0},
    };
    for (const Change& change : changes) {
        change.make();
        EXPECT_EQ(GetPrivateProfileInt(u"s", u"A", 0, ini), change.a) << change.what;
    }
}

// Reads through the profile between changes made by other means (in place,
// by rename, through the profile; many keep the file's size) always see the
// file as it is, also after it was left alone long enough for its stamp to
// be trusted.
TEST(OsProfile, RandomChangesBehindTheReadersBackAreAlwaysSeen)
{
    OsTempFolder tmp;
    const std::string ini = tmp.Path("r.ini");
    std::map<int, int> model; // key number -> value
    std::mt19937 rng(977);
    auto text = [&] {
        std::string t = "[s]\n";
        for (auto [k, v] : model)
            t += "K" + std::to_string(k) + "=" + std::to_string(v) + "\n";
        return t;
    };
    for (int op = 0; op < 4000; ++op) {
        const int kind = int(rng() % 10);
        const int key = int(rng() % 5);
        const int value = int(rng() % 10); // one digit: rewrites often keep the size
        if (kind < 4) {
            model[key] = value;
            tmp.Write("r.ini", text());
        } else if (kind == 4) {
            model[key] = value;
            tmp.Write("n.ini", text());
            std::filesystem::rename(tmp.Path("n.ini"), ini);
        } else if (kind == 5 && op % 20 == 5) {
            // Each write through the profile is flushed to the disk: a few.
            std::u16string k = u"K" + std::u16string(1, char16_t(u'0' + key));
            std::u16string v(1, char16_t(u'0' + value));
            ASSERT_TRUE(WritePrivateProfileString(u"s", k.c_str(), v.c_str(), ini));
            model[key] = value;
        } else if (kind == 6 && std::filesystem::exists(ini)) {
            // Left alone for a while: the reads after it trust its stamp.
            std::filesystem::last_write_time(
                ini, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10));
        }
        for (int k = 0; k < 5; ++k) {
            std::u16string name = u"K" + std::u16string(1, char16_t(u'0' + k));
            auto it = model.find(k);
            ASSERT_EQ(GetPrivateProfileInt(u"s", name, -1, ini), it == model.end() ? -1 : it->second)
                << "op " << op << " key " << k;
        }
    }
}

} // namespace os_profile_test
