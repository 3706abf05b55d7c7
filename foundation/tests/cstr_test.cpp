#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <cwctype>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "foundation/CStr.h"
#include "foundation/Format.h"
#include "foundation/tests/EnglishNumbers.h"
#include "foundation/tests/TrickleStream.h"

namespace cstr_test {

namespace {
std::string Bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int x : b) s += char(x);
    return s;
}
std::string Written(const CStr& s)
{
    std::ostringstream out;
    s.Write(out);
    return out.str();
}
} // namespace

TEST(CStr, WritesStringRecordsByteForByte)
{
    EXPECT_EQ(Written(CStr()), Bytes({0xE0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Written(CStr(u"ab")), Bytes({0xE0, 1, 0, 6, 0, 0, 0, 0x61, 0, 0x62, 0, 0, 0}));
    EXPECT_EQ(CStr().GetStreamSize(), 7);
    EXPECT_EQ(CStr(u"ab").GetStreamSize(), 13);
    CStr euro(u"\u20ac");
    EXPECT_EQ(Written(euro), Bytes({0xE0, 1, 0, 4, 0, 0, 0, 0xAC, 0x20, 0, 0}));
}

TEST(CStr, ReadsCurrentOldAndForeignRecords)
{
    struct Case { std::string bytes; std::u16string text; std::streamoff consumed; bool good; };
    const Case cases[] = {
        {Bytes({0xE0, 1, 0, 0, 0, 0, 0, 0x55}), u"", 7, true},
        {Bytes({0xE0, 2, 0, 6, 0, 0, 0, 0x61, 0, 0x62, 0, 0, 0}), u"ab", 13, true},            // version 2
        {Bytes({0x68, 0x57, 0x76, 0x05, 2, 0, 0, 0, 0x61, 0x62, 0, 0x55}), u"ab", 11, true},  // old narrow
        {Bytes({0x68, 0x57, 0x76, 0x05, 1, 0, 0, 0, 0x80, 0}), u"\u20ac", 10, true},          // code page
        {Bytes({1, 2, 3, 4, 5, 6}), u"", 4, true},                                              // neither
        {Bytes({0xE0, 1, 0, 4, 0, 0, 0, 0x61, 0, 0x62, 0}), u"ab", 11, true},                  // no NUL
        {Bytes({0xE0, 1, 0, 5, 0, 0, 0, 0x61, 0, 0x62, 0, 0x63}), u"ab", 12, true},            // odd count
        {Bytes({0xE0, 1, 0, 6, 0, 0, 0, 0x61, 0, 0, 0, 0x62, 0}), u"a", 13, true},             // NUL inside
    };
    for (const auto& c : cases) {
        std::istringstream in(c.bytes);
        CStr s(u"old");
        s.Read(in);
        EXPECT_EQ(s.Text(), c.text);
        EXPECT_EQ(bool(in), c.good);
        EXPECT_EQ(in.tellg(), c.consumed);
    }
}

TEST(CStr, DamagedRecordsFailTheStream)
{
    std::istringstream shortData(Bytes({0xE0, 1, 0, 0x10, 0, 0, 0, 0x61, 0}));
    CStr s;
    s.Read(shortData);
    EXPECT_TRUE(shortData.fail());
    std::istringstream huge(Bytes({0xE0, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F}));
    s.Read(huge);
    EXPECT_TRUE(huge.fail());
    EXPECT_TRUE(s.IsEmpty());
}

// A record reads the same whether its bytes are all ready in the stream's
// buffer or come one at a time: text, state and position, whole or cut
// anywhere.
TEST(CStr, RecordsReadTheSameReadyOrTrickling)
{
    for (const std::string& whole : {Written(CStr(u"Hydrogen \u20ac")), Written(CStr()),
                                     Bytes({0xE0, 1, 0, 5, 0, 0, 0, 0x61, 0, 0, 0, 0x63})}) {
        for (size_t cut = 0; cut <= whole.size(); ++cut) {
            const std::string bytes = whole.substr(0, cut) + "xy";
            std::istringstream ready(bytes);
            TrickleBuffer source(bytes);
            std::istream trickling(&source);
            CStr a(u"old"), b(u"old");
            a.Read(ready);
            b.Read(trickling);
            EXPECT_EQ(a.Text(), b.Text()) << cut;
            EXPECT_EQ(ready.rdstate(), trickling.rdstate()) << cut;
            ready.clear();
            trickling.clear();
            EXPECT_EQ(ready.get(), trickling.get()) << cut;
        }
    }
}

TEST(CStr, AnOldNarrowRecordIsReadInPieces)
{
    // A record that claims nearly 64 MB and holds a few bytes: the stream
    // fails, what came is kept, and no read asks for more than a piece.
    struct Counting : std::stringbuf {
        using std::stringbuf::stringbuf;
        std::streamsize largest = 0;
        std::streamsize xsgetn(char* s, std::streamsize n) override
        {
            largest = std::max(largest, n);
            return std::stringbuf::xsgetn(s, n);
        }
    } buffer(Bytes({0x68, 0x57, 0x76, 0x05, 0xF0, 0xFF, 0xFF, 0x03, 0x61, 0x62}));
    std::istream in(&buffer);
    CStr s;
    s.Read(in);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(s.Text(), u"ab");
    EXPECT_LE(buffer.largest, 65536);
    // A record larger than a piece reads whole.
    std::string big = Bytes({0x68, 0x57, 0x76, 0x05, 0x9F, 0x86, 0x01, 0x00});  // 99999
    big += std::string(99999, 'x') + std::string(1, '\0');
    std::istringstream whole(big);
    s.Read(whole);
    EXPECT_TRUE(bool(whole));
    EXPECT_EQ(s.Text().size(), 99999u);
}

TEST(CStr, RecordPeeksKeepThePosition)
{
    std::istringstream in(Bytes({0x68, 0x57, 0x76, 0x05, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(IsStringRecord(in));
    EXPECT_TRUE(IsOldStringRecord(in));
    EXPECT_EQ(in.tellg(), 0);
    std::istringstream cur(Bytes({0xE0}));
    EXPECT_TRUE(IsStringRecord(cur));
    EXPECT_FALSE(IsOldStringRecord(cur));
    EXPECT_EQ(cur.tellg(), 0);
}

TEST(CStr, NullTextsAndComparisons)
{
    const char16_t* null = nullptr;
    EXPECT_TRUE(CStr(null).IsEmpty());
    EXPECT_TRUE(CStr(CStr(u"a"), null).IsEmpty());
    EXPECT_TRUE(CStr(null, CStr(u"b")).IsEmpty());
    EXPECT_EQ(CStr(CStr(u"a"), u"b").Text(), u"ab");
    CStr a(u"abc");
    EXPECT_FALSE(a.EqualsText(null));
    EXPECT_FALSE(a.DiffersFromText(null));
    EXPECT_EQ(a.CompareText(null), -1);
    EXPECT_EQ(a.CompareNoCaseText(null), -1);
    EXPECT_TRUE(a.EqualsText(u"abc"));
    EXPECT_TRUE(a.DiffersFromText(u"abd"));
    EXPECT_LT(a.Compare(CStr(u"abd")), 0);
    EXPECT_NE(a.Compare(CStr(u"ABC")), 0);
    EXPECT_EQ(a.CompareNoCase(CStr(u"ABC")), 0);
    EXPECT_TRUE(CStr(u"a").IsLess(CStr(u"b")));
}

// Comparisons of names do not change with the locale: whatever the
// locale, they answer what the C library's built-in UTF-8 locale answers
// (code point order; case folded by its mapping for the NoCase forms), for
// texts of every kind (ASCII, case apart, non-ASCII, the letters i and I,
// embedded NUL, prefixes).
TEST(CStr, ComparisonsAreTheSameUnderEveryLocale)
{
    const std::string saved = std::setlocale(LC_COLLATE, nullptr);
    const std::string savedType = std::setlocale(LC_CTYPE, nullptr);
    auto reference = [](const std::u16string& a, const std::u16string& b, bool noCase) {
        std::wstring wa(a.begin(), a.end()), wb(b.begin(), b.end());
        // The dotted capital I stays itself: no letter beyond ASCII folds
        // into ASCII.
        auto fold = [](wchar_t c) {
            const wchar_t lower = wchar_t(std::towlower(wint_t(c)));
            return c >= 0x80 && lower < 0x80 ? c : lower;
        };
        if (noCase) {
            for (auto& c : wa) c = fold(c);
            for (auto& c : wb) c = fold(c);
        }
        const int r = std::wcscoll(wa.c_str(), wb.c_str());
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    };
    const char16_t alphabet[] = {u'a', u'B', u'b', u'A', u'z', u'Z', u'0', u'_', u' ', u'~', u'.', u'\x7f',
                                 u'i', u'I', u'\xe9', u'\xc9', u'\0', u'\x100', u'\x101', u'\x130', u'\x131'};
    struct Pair {
        std::u16string a, b;
        int compare, compareNoCase;
    };
    std::vector<Pair> pairs;
    std::mt19937 random(85);
    ASSERT_NE(std::setlocale(LC_COLLATE, "C.UTF-8"), nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    for (int i = 0; i < 20000; ++i) {
        std::u16string a, b;
        const bool plain = random() % 2 == 0; // ASCII without NUL only
        const size_t letters = plain ? 14 : std::size(alphabet);
        for (size_t k = random() % 6; k > 0; --k)
            a += alphabet[random() % letters];
        b = random() % 3 == 0 ? a : a.substr(0, random() % (a.size() + 1));
        for (size_t k = random() % 4; k > 0; --k)
            b += alphabet[random() % letters];
        pairs.push_back({a, b, reference(a, b, false), reference(a, b, true)});
    }
    for (const char* locale : {"C", "POSIX", "C.UTF-8", "de_DE.UTF-8", "tr_TR.UTF-8"}) {
        if (!std::setlocale(LC_COLLATE, locale) || !std::setlocale(LC_CTYPE, locale)) {
            ADD_FAILURE() << "locale " << locale << " is not installed";
            continue;
        }
        for (size_t i = 0; i < pairs.size(); ++i) {
            const Pair& p = pairs[i];
            const CStr x(p.a), y(p.b);
            ASSERT_EQ(x.Compare(y), p.compare) << locale << " " << i;
            ASSERT_EQ(x.CompareNoCase(y), p.compareNoCase) << locale << " " << i;
            ASSERT_EQ(x.Equals(y), p.compare == 0);
            ASSERT_EQ(x.IsLess(y), p.compare < 0);
        }
    }
    std::setlocale(LC_COLLATE, saved.c_str());
    std::setlocale(LC_CTYPE, savedType.c_str());
}

// Under a Turkish locale the ASCII letters i and I still pair with each
// other, in comparisons and in case changes; names sort the same.
TEST(CStr, NamesWithAnIMatchUnderATurkishLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr) << "the Turkish locale is not installed";
    EXPECT_EQ(CStr(u"Nitrogen").CompareNoCase(CStr(u"NITROGEN")), 0);
    EXPECT_EQ(CStr(u"kernel.dft").CompareNoCaseText(u"KERNEL.DFT"), 0);
    EXPECT_EQ(CStr(u"nitrogen").MakeUpper().Text(), u"NITROGEN");
    EXPECT_EQ(CStr(u"IMPORTED.SMP").MakeLower().Text(), u"imported.smp");
    EXPECT_LT(CStr(u"Carbon Dioxide").Compare(CStr(u"Carbon Monoxide")), 0);
    EXPECT_LT(CStr(u"Carbon Monoxide").Compare(CStr(u"CarbonDioxide")), 0);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(CStr, ExtractionAndSearch)
{
    CStr s(u"abcdef");
    EXPECT_EQ(s.Mid(1, 2).Text(), u"bc");
    EXPECT_EQ(s.Mid(4, 5).Text(), u"bcdef");
    EXPECT_EQ(s.Left(10).Text(), u"abcdef");
    EXPECT_EQ(s.Left(-1).Text(), u"");
    EXPECT_EQ(s.Right(2).Text(), u"ef");
    EXPECT_EQ(s.GetAt(-1), 0);
    EXPECT_EQ(s.GetAt(6), 0);
    char16_t buf[8];
    EXPECT_EQ(s.CopyTo(buf, 3), 3);
    EXPECT_EQ(std::u16string(buf), u"abc");
    EXPECT_EQ(s.CopyTo(buf, 0), 6);
    EXPECT_EQ(s.CopyTo(nullptr, 3), 0);

    CStr x(u"aXbXc");
    EXPECT_EQ(x.FindLastText(u"X", 0), 3);
    EXPECT_EQ(x.FindLastText(u"X", 4), -1);
    EXPECT_EQ(x.FindLastText(nullptr, 0), -1);
    EXPECT_EQ(CStr(u"aaa").FindLastText(u"aa", 0), 1);
    EXPECT_EQ(x.FindText(nullptr), -1);
    EXPECT_EQ(x.FindChar(u'X', 2), 3);
    EXPECT_EQ(x.ReverseFindChar(u'X', 2), 3);
    EXPECT_EQ(x.ReverseFindChar(u'X', 4), -1);
    EXPECT_EQ(x.ReverseFindChar(u'a', 1), -1);
}

TEST(CStr, ReplaceAndRemove)
{
    CStr a(u"a,b,,c");
    EXPECT_EQ(a.ReplaceFrom(CStr(u","), CStr(u";"), 2), 4);
    EXPECT_EQ(a.Text(), u"a,b;;c");
    CStr b(u"a,b,,c");
    EXPECT_EQ(b.ReplaceFrom(CStr(u","), CStr(u";"), 0), 3);
    EXPECT_EQ(b.Text(), u"a;b;;c");
    EXPECT_EQ(b.ReplaceFrom(CStr(u","), CStr(u";"), 0), -1);   // no longer occurs
    CStr c(u"a,b,,c");
    EXPECT_EQ(c.ReplaceCharFrom(u',', u';', 2), 4);
    EXPECT_EQ(c.Text(), u"a,b;;c");

    CStr blanks(u"x    y");
    EXPECT_EQ(blanks.ReplaceAll(CStr(u"  "), CStr(u" ")), 2);
    EXPECT_EQ(blanks.Text(), u"x y");
    CStr grow(u"a");
    EXPECT_EQ(grow.ReplaceAll(CStr(u"a"), CStr(u"aa")), 1);     // ends
    EXPECT_EQ(grow.Text(), u"aa");
    CStr same(u"aba");
    EXPECT_EQ(same.ReplaceAllChar(u'a', u'a'), 2);
    EXPECT_EQ(same.ReplaceAll(CStr(u"q"), CStr(u"r")), -1);

    CStr r(u"abXXcXXXd");
    EXPECT_EQ(r.RemoveAll(CStr(u"XX")), 2);
    EXPECT_EQ(r.Text(), u"abcXd");
    CStr formed(u"aXXbb");
    EXPECT_EQ(formed.RemoveAll(CStr(u"Xb")), 2);
    EXPECT_EQ(formed.Text(), u"a");             // occurrences formed by a deletion go too
    CStr f(u"abcabc");
    EXPECT_EQ(f.RemoveFirst(CStr(u"bc"), 2), 4);
    EXPECT_EQ(f.Text(), u"abca");
    EXPECT_EQ(f.RemoveFirst(CStr(u"zz")), 0);
    EXPECT_EQ(f.Insert(1, nullptr), -1);
    EXPECT_EQ(f.Insert(1, u"__"), 6);
    EXPECT_EQ(f.Text(), u"a__bca");
}

TEST(CStr, BlankTrimAppendPart)
{
    EXPECT_TRUE(CStr(u"  ").IsBlank());
    EXPECT_FALSE(CStr(u"  ").IsEmpty());
    EXPECT_EQ(CStr(u" \t x y \n").Trim().Text(), u"x y");
    CStr e;
    EXPECT_EQ(e.AppendPart(CStr(u"x"), CStr(u", ")).Text(), u"x");
    CStr a(u"a");
    EXPECT_EQ(a.AppendPart(CStr(u"x"), CStr(u", ")).Text(), u"a, x");
    EXPECT_EQ(a.AppendPart(CStr(), CStr(u", ")).Text(), u"a, x");
    CStr t(u"abc");
    t.AppendText(u"defg", nullptr).AppendText(nullptr).AppendCount(u"xyz", 2).AppendChars(u'-', 2);
    EXPECT_EQ(t.Text(), u"abcdefgxy--");
}

TEST(CStr, NarrowCopyUsesTheCodePage)
{
    CStr s(u"\u20ac5 \u00e9\u4e00");
    EXPECT_STREQ(s.GetNarrow(), "\x80" "5 \xE9?");
    CStr n;
    n.AssignNarrowCount("\x80\x41\x42", 2);
    EXPECT_EQ(n.Text(), u"\u20acA");
    std::istringstream in("abc");
    n.ReadNarrow(in, 0);
    EXPECT_TRUE(n.IsEmpty());
    EXPECT_EQ(in.tellg(), 0);
}

TEST(CStr, TextsByIdComeFromTheTextSource)
{
    SetTextSource([](int id, bool* found) {
        if (found) *found = id == 1000;
        return id == 1000 ? std::u16string(u"already running") : std::u16string();
    });
    EXPECT_EQ(CStr(1000).Text(), u"already running");
    EXPECT_TRUE(CStr(999).IsEmpty());
    SetTextSource(nullptr);
}

TEST(Format, PrintfAndPositionalForms)
{
    EnglishNumbers english;
    struct Case { std::u16string out; std::u16string want; };
    const Case cases[] = {
        {(wformat(u"%s  %s") % CStr(u"03/05/14 01:07:09 PM") % u"text").str(), u"03/05/14 01:07:09 PM  text"},
        {(wformat(u"%d|%5d|%-4d|%05.1f|%x|%%") % 42 % -7 % 3 % 2.25 % 255u).str(), u"42|   -7|3   |002.2|ff|%"},
        {(wformat(u"%1% and %2%, %1%") % "a" % 'b').str(), u"a and 98, a"},
        {(wformat(u"%s missing %s") % 1).str(), u"1 missing "},
        {(wformat(u"%s") % 1 % 2).str(), u"1"},
        {(wformat(u"%ls %S %.2s") % u"w" % u"x" % u"abc").str(), u"w x ab"},
        {(wformat(u"%lu / %g") % 10000ul % 0.003).str(), u"10000 / 0.003"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, c.want);
}

} // namespace cstr_test
