#include <gtest/gtest.h>

#include <random>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calculator/shell/CalcFile.h"
#include "platform/os/TestFolder.h"
#include "platform/testing/CommaNumbers.h"

namespace calc_file_test {

using praxol::CalcFileReader;
using praxol::CalcFileWriter;

TEST(CalcFileTexts, PrintItemsStrTextsAndZones)
{
    CalcFileWriter w;
    w.PrintInt(5);
    w.PrintReal(0.5);
    w.PrintInt(-2);
    w.EndLine();
    w.Str(0.5);
    w.Str(-1234.5);
    w.Str(1e20);
    w.Str(1.5e-5);
    w.EndLine();
    w.PrintText("ab");
    w.NextZone();
    w.PrintText("c");
    w.NextZone();
    w.Quoted("kg/m^3");
    w.EndLine();
    w.PrintReal(0.1f, true);
    w.PrintReal(0.1 + 0.2);
    w.PrintReal(123456789012345.0);
    w.PrintReal(0);
    w.EndLine();
    EXPECT_EQ(w.Bytes(), " 5  .5 -2 \r\n"
                         " .5-1234.5 1E+20 1.5E-05\r\n"
                         "ab            c             \"kg/m^3\"\r\n"
                         " .1  .3  123456789012345  0 \r\n");
}

TEST(CalcFileTexts, TextIsWrittenInTheSingleByteCodePage)
{
    CalcFileWriter w;
    w.PrintText("\u00B5Pa-s \u00BF");
    w.EndLine();
    EXPECT_EQ(w.Bytes(), "\xB5Pa-s \xBF\r\n");
    CalcFileReader r(w.Bytes());
    std::string line;
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, "\u00B5Pa-s \u00BF");
}

TEST(CalcFileTexts, FreeFormatFieldsAndLineReads)
{
    CalcFileReader r(" 5  .5 -2 ,7\r\n\"a, b\" next,x\rrest of line\n 1E+3\n");
    double v = 0;
    ASSERT_TRUE(r.ReadNumber(v));
    EXPECT_EQ(v, 5);
    ASSERT_TRUE(r.ReadNumber(v));
    EXPECT_EQ(v, 0.5);
    ASSERT_TRUE(r.ReadNumber(v));
    EXPECT_EQ(v, -2);
    ASSERT_TRUE(r.ReadNumber(v));
    EXPECT_EQ(v, 7);
    std::string t;
    ASSERT_TRUE(r.ReadText(t));
    EXPECT_EQ(t, "a, b");
    ASSERT_TRUE(r.ReadText(t));
    EXPECT_EQ(t, "next");
    EXPECT_FALSE(r.ReadNumber(v));  // "x" is no number; the step fails, reading goes on
    EXPECT_EQ(v, 7);
    ASSERT_TRUE(r.ReadLine(t));
    EXPECT_EQ(t, "rest of line");
    ASSERT_TRUE(r.ReadNumber(v));
    EXPECT_EQ(v, 1000);
    EXPECT_FALSE(r.ReadNumber(v));
    EXPECT_FALSE(r.ReadLine(t));
    EXPECT_FALSE(r.Damaged());
}

// A quoted text keeps the fields after it: a double quote inside it is
// written as a single one, and a quoted text over two lines counts both in
// the line numbers.
TEST(CalcFileTexts, QuotedTextsNeverEndEarly)
{
    CalcFileWriter w;
    w.Quoted("say \"hi\"");
    w.PrintText(" ");
    w.Quoted("two\r\nlines");
    w.PrintInt(5);
    w.EndLine();
    w.PrintInt(6);
    w.EndLine();
    CalcFileReader r(w.Bytes());
    std::string t;
    ASSERT_TRUE(r.ReadText(t));
    EXPECT_EQ(t, "say 'hi'");
    ASSERT_TRUE(r.ReadText(t));
    EXPECT_EQ(t, "two\r\nlines");
    double v = 0;
    ASSERT_TRUE(r.ReadNumber(v));
    EXPECT_EQ(v, 5);
    EXPECT_EQ(r.Line(), 3);
    ASSERT_TRUE(r.ReadNumber(v));
    EXPECT_EQ(v, 6);
}

TEST(CalcFileTexts, WrittenNumbersReadBackAtTheirPrecision)
{
    const double values[] = {0.5, -0.25, 1e-5, 123.456, 6.02214076e23, -1.5e-300, 8.314472, 1.0 / 3, 2.5e15};
    for (double x : values) {
        CalcFileWriter w;
        w.PrintReal(x);
        w.Str(x);
        w.PrintText(" ");  // a Str text runs into a following minus otherwise
        w.PrintReal(x, true);
        w.EndLine();
        CalcFileReader r(w.Bytes());
        double a = 0, b = 0, c = 0;
        ASSERT_TRUE(r.ReadNumber(a)) << w.Bytes();
        EXPECT_NEAR(a, x, std::fabs(x) * 1e-14) << w.Bytes();
        // A Str text follows a Print item's blank; it ends at the next blank.
        ASSERT_TRUE(r.ReadNumber(b)) << w.Bytes();
        EXPECT_NEAR(b, x, std::fabs(x) * 1e-14);
        if (std::fabs(x) > 1e-30 && std::fabs(x) < 1e30) {
            ASSERT_TRUE(r.ReadNumber(c));
            EXPECT_NEAR(c, x, std::fabs(x) * 5e-7);  // seven digits
        }
    }
}

// A German user's C runtime writes "3,315e+02" for 331.5: the files keep
// the full stop whatever the locale, and read back what they wrote.
TEST(CalcFileTexts, NumbersKeepTheFullStopInACommaLocale)
{
    CommaNumbers comma;
    ASSERT_TRUE(comma.Loaded());
    CalcFileWriter w;
    w.Str(331.5);
    w.PrintReal(0.1f, true);
    w.PrintReal(-1.25e-7);
    w.Str(8.314472);
    w.EndLine();
    EXPECT_EQ(w.Bytes(), " 331.5 .1 -1.25E-07  8.314472\r\n");
    CalcFileReader r(w.Bytes());
    for (double x : {331.5, 0.1, -1.25e-7, 8.314472}) {
        double v = 0;
        ASSERT_TRUE(r.ReadNumber(v));
        EXPECT_NEAR(v, x, std::fabs(x) * 1e-7);
    }
    EXPECT_DOUBLE_EQ(praxol::LeadingNumber(" .5"), 0.5);
}

TEST(CalcFileTexts, DamagedFilesAreRefusedWhole)
{
    const std::string longLine(CalcFileReader::kMaxLine + 1, 'x');
    const struct {
        std::string bytes;
        int line;
    } cases[] = {
        {std::string("8.0\r\nab\x01" "c\r\n", 10), 2},
        {std::string("ok\n\0\n", 5), 2},
        {"a\r\n" + longLine + "\r\n", 2},
    };
    for (const auto& c : cases) {
        CalcFileReader r(c.bytes);
        EXPECT_TRUE(r.Damaged());
        EXPECT_EQ(r.Line(), c.line);
        std::string t;
        EXPECT_FALSE(r.ReadLine(t));
    }
    CalcFileReader inf(" 1E+999 \r\n");
    double v = 0;
    EXPECT_FALSE(inf.ReadNumber(v));
    EXPECT_TRUE(inf.Damaged());
}

// A file is read in chunks of a megabyte: read from the disk it says what
// the same bytes say in memory, whatever lies across a chunk's edge (a line
// break, the only byte beyond ASCII, the damage) and however the size falls.
TEST(CalcFileTexts, AFileOfManyChunksReadsAsItsBytesDo)
{
    constexpr size_t kMb = 1u << 20;
    auto lines = [](size_t size) {
        std::string text;
        for (int n = 1; text.size() < size; ++n)
            text += " " + std::to_string(n) + "  line of a file\r\n";
        text.resize(size);
        return text;
    };
    auto at = [](std::string text, size_t where, std::string_view put) {
        return text.replace(where, put.size(), put);
    };
    const struct {
        const char* name;
        std::string bytes;
        std::string shown;  // what a line of it reads as
    } cases[] = {
        {"empty", "", ""},
        {"one chunk exactly", lines(kMb), " 2  line of a file"},
        {"plain ASCII", lines(2 * kMb + 12345), " 2  line of a file"},
        // (the damage after it lies on the line the break counted)
        {"a line break across the edge", at(at(lines(2 * kMb + 7), kMb - 1, "\r\n"), kMb + 300, "\x02"), ""},
        {"the code page past the first chunk", at(lines(2 * kMb + 99), kMb + 10, "caf\xE9"), "caf\xC3\xA9"},
        {"a mark and UTF-8 past the first chunk", "\xEF\xBB\xBF" + at(lines(kMb + 5000), kMb + 20, "\xC2\xB5g"),
         "\xC2\xB5g"},
        {"damage in the second chunk", at(lines(2 * kMb), kMb + 500, "\x01"), ""},
        {"damage at the edge", at(lines(kMb + 100), kMb, "\x7F"), ""},
    };
    OsTempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalcFileReader inMemory(c.bytes);
        bool opened = false;
        CalcFileReader fromFile = CalcFileReader::FromFile(folder.Write("f.txt", c.bytes), &opened);
        ASSERT_TRUE(opened);
        EXPECT_EQ(fromFile.Damaged(), inMemory.Damaged());
        EXPECT_EQ(fromFile.Line(), inMemory.Line());
        EXPECT_EQ(fromFile.DamageReason(), inMemory.DamageReason());
        EXPECT_EQ(fromFile.FileBytes(), c.bytes.size());
        std::vector<std::string> fileLines, memoryLines;
        for (std::string line; fromFile.ReadLine(line);)
            fileLines.push_back(line);
        for (std::string line; inMemory.ReadLine(line);)
            memoryLines.push_back(line);
        EXPECT_EQ(fileLines.size(), memoryLines.size());
        EXPECT_TRUE(fileLines == memoryLines);
        if (!c.shown.empty()) {
            ASSERT_FALSE(fileLines.empty());
            EXPECT_EQ(fileLines[0].rfind(" 1  line", 0), 0u) << "no mark is read";
            EXPECT_NE(std::find_if(fileLines.begin(), fileLines.end(),
                                   [&](const std::string& l) { return l.find(c.shown) != std::string::npos; }),
                      fileLines.end());
        }
    }
}

TEST(CalcFileTexts, LeadingNumbersReadLikeTheBasicVal)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {{" .5", 0.5}, {"-.25abc", -0.25}, {"1.5E-3x", 0.0015}, {"abc", 0}, {"", 0}, {" 7 8", 7}, {"1e", 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(praxol::LeadingNumber(c.text), c.value) << c.text;
}

// A file read on demand reads, field by field, what the same bytes read in
// memory: seeded random files of every kind of field (numbers, texts, quoted
// texts over line ends and chunk edges, blank lines, bytes beyond ASCII,
// after a mark or not, and damage somewhere), read by random sequences of
// reads, give the same values, lines and damage, and what is left to read is
// never said to be less than it is.
TEST(CalcFileTexts, AFileReadOnDemandReadsAsItsBytesDo)
{
    std::mt19937 random(20261218);
    OsTempFolder folder;
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        std::string bytes = round % 4 == 1 ? "\xEF\xBB\xBF" : "";
        const size_t size = (round % 3 == 0 ? 3u : 1u) * (1u << 20) + static_cast<size_t>(pick(4000));
        while (bytes.size() < size) {
            switch (pick(9)) {
            case 0: bytes += " " + std::to_string(pick(100000)) + " "; break;
            case 1: bytes += "-" + std::to_string(pick(1000)) + ".25,"; break;
            case 2: bytes += "\"quoted\r\ntext " + std::string(static_cast<size_t>(pick(3000)), 'q') + "\" "; break;
            case 3: bytes += "\r\n"; break;
            case 4: bytes += "\r\n \r\n\r\n"; break;
            case 5: bytes += round % 4 == 1 ? "\xC2\xB5g " : "caf\xE9 "; break;
            case 6: bytes += "a text, another\r\n"; break;
            case 7: bytes += std::string(static_cast<size_t>(pick(5000)), ' '); break;
            default: bytes += "word\t"; break;
            }
        }
        if (round % 8 == 5)
            bytes += "\xFF";  // a mark, but not UTF-8 throughout
        // Damage: read on demand, the file reads as its bytes without it up
        // to the chunk that holds it, then it is damaged on the damage's line.
        size_t damage = std::string::npos;
        std::string written = bytes;
        if (round % 5 == 2) {
            damage = bytes.size() / 2 + static_cast<size_t>(pick(1000));
            written[damage] = '\x01';
            bytes[damage] = 'x';
        }
        bool opened = false;
        CalcFileReader inMemory(bytes);
        CalcFileReader onDemand = CalcFileReader::OnDemand(folder.Write("f.txt", written), &opened);
        ASSERT_TRUE(opened);
        for (int step = 0; step < 40000 && !inMemory.AtEnd(); ++step) {
            const int kind = pick(5);
            bool a = false, b = false;
            std::string ta, tb;
            double va = 0, vb = 0;
            if (kind == 0) {
                a = inMemory.ReadNumber(va);
                b = onDemand.ReadNumber(vb);
            } else if (kind == 1 || kind == 2) {
                a = inMemory.ReadText(ta);
                b = onDemand.ReadText(tb);
            } else if (kind == 3) {
                a = inMemory.ReadLine(ta);
                b = onDemand.ReadLine(tb);
            } else {
                a = inMemory.RestBlank();
                b = onDemand.RestBlank();
            }
            if (onDemand.Damaged())
                break;
            ASSERT_EQ(a, b) << "step " << step << " kind " << kind;
            ASSERT_EQ(ta, tb) << "step " << step;
            ASSERT_EQ(va, vb) << "step " << step;
            ASSERT_EQ(inMemory.Line(), onDemand.Line()) << "step " << step;
            ASSERT_LE(onDemand.Remaining(), inMemory.Remaining()) << "step " << step;
        }
        if (damage == std::string::npos) {
            EXPECT_TRUE(onDemand.AtEnd());
            EXPECT_FALSE(onDemand.Damaged());
            continue;
        }
        while (!onDemand.Damaged() && !onDemand.AtEnd()) {
            std::string line;
            onDemand.ReadLine(line);
        }
        ASSERT_TRUE(onDemand.Damaged());
        EXPECT_EQ(onDemand.DamageReason(), "bytes that are not text");
        EXPECT_EQ(onDemand.Line(), CalcFileReader(written).Line());
    }
}

} // namespace calc_file_test
