/*
 * Saves workbooks with Biff8Workbook and checks the files with a small record reader written here,
 * so that writer and reader cannot share a mistake in the record layout. The platform code only
 * extracts the Workbook stream from the compound file. That stream is split into records, the
 * shared strings are collected first, and the sheet's cells are then resolved against them into a
 * map. The tests compare this map with the cells they set.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "platform/sheet/Biff8Workbook.h"

namespace sheet_biff8_test {


using Bytes = std::vector<unsigned char>;

// The offset is that of the record's header in the stream, because the workbook refers to its
// sheet by stream position.
struct BiffRec {
    unsigned type = 0;
    Bytes body;
    size_t offset = 0;
};

// Little-endian reads through at(), which throws on a record that is too short instead of reading
// past its end.
unsigned Le16(const Bytes& b, size_t at) { return unsigned(b.at(at)) | unsigned(b.at(at + 1)) << 8; }
uint32_t Le32(const Bytes& b, size_t at) { return uint32_t(Le16(b, at)) | uint32_t(Le16(b, at + 2)) << 16; }

std::vector<BiffRec> SplitRecords(const Bytes& stream)
{
    std::vector<BiffRec> out;
    size_t at = 0;
    // Each record has a 4-byte header, type then body length, so a 10-byte body puts the next
    // record 14 bytes further on.
    while (at + 4 <= stream.size()) {
        BiffRec r;
        r.offset = at;
        r.type = Le16(stream, at);
        const unsigned len = Le16(stream, at + 2);
        EXPECT_LE(len, 8224u);
        EXPECT_LE(at + 4 + len, stream.size());
        // EXPECT_LE does not stop the test, so the end is clamped here to keep the copy inside the
        // stream when a length is wrong.
        r.body.assign(stream.begin() + long(at + 4), stream.begin() + long(std::min(stream.size(), at + 4 + len)));
        out.push_back(std::move(r));
        at += 4 + len;
    }
    // Fails on one to three stray bytes at the end as well as on a last record that claims too
    // much.
    EXPECT_EQ(at, stream.size());
    return out;
}

// The shared strings of an SST record and its CONTINUE records, read as a
// reader does: a string's characters may go on in the next record, which
// then starts with the option byte again.
std::vector<std::u16string> ReadSharedStrings(const std::vector<const Bytes*>& parts)
{
    std::vector<std::u16string> out;
    // Skips two 4-byte counts; the second one, at 4, says how many strings follow.
    size_t part = 0, at = 8;
    const uint32_t count = Le32(*parts[0], 4);
    for (uint32_t i = 0; i < count; ++i) {
        // A string that begins exactly at a record boundary has its normal header there, with no
        // additional option byte before it.
        if (at >= parts[part]->size()) {
            ++part;
            at = 0;
        }
        const unsigned length = Le16(*parts[part], at);
        unsigned flags = parts[part]->at(at + 2);
        at += 3;
        std::u16string s;
        while (s.size() < length) {
            if (at >= parts[part]->size()) {
                ++part;
                at = 0;
                // The width can change in the middle of a string, so bit 0 is taken anew from each
                // continuation. A two-byte character must not be split over two records: Le16
                // would then throw.
                flags = parts[part]->at(at);
                at += 1;
            }
            if (flags & 1) {
                s += char16_t(Le16(*parts[part], at));
                at += 2;
            } else {
                s += char16_t(parts[part]->at(at));
                at += 1;
            }
        }
        out.push_back(s);
    }
    return out;
}

using Cell = std::variant<std::u16string, double>;
using CellMap = std::map<std::pair<uint32_t, uint32_t>, Cell>;

// ok becomes true only when the sheet's closing record is reached. After an early return the other
// fields may be partly filled, so tests check ok first.
struct ReadBack {
    bool ok = false;
    CellMap cells;
    uint32_t dimRows = 0, dimColumns = 0;
    std::u16string sheetName;
    size_t stringCount = 0;
};

ReadBack ReadWorkbookFile(const std::string& path)
{
    ReadBack r;
    Bytes stream;
    if (!plat::ReadCompoundFileStream(path, "Workbook", stream))
        return r;
    const std::vector<BiffRec> recs = SplitRecords(stream);
    if (recs.empty() || recs[0].type != 0x0809 || Le16(recs[0].body, 0) != 0x0600 || Le16(recs[0].body, 2) != 5)
        return r;
    std::vector<std::u16string> strings;
    uint32_t sheetAt = 0;
    for (size_t i = 0; i < recs.size(); ++i) {
        // Gives the stream offset of the sheet and its name, whose length is at 6 and whose
        // two-byte characters start at 8. One sheet is expected, since a second such record would
        // replace the offset and extend the name.
        if (recs[i].type == 0x0085) {
            sheetAt = Le32(recs[i].body, 0);
            const unsigned n = recs[i].body.at(6);
            for (unsigned k = 0; k < n; ++k)
                r.sheetName += char16_t(Le16(recs[i].body, 8 + 2 * k));
        }
        if (recs[i].type == 0x00FC) {
            std::vector<const Bytes*> parts{&recs[i].body};
            // Only the CONTINUE records that directly follow belong to the string table. The
            // pointers stay valid because recs is not changed.
            for (size_t j = i + 1; j < recs.size() && recs[j].type == 0x003C; ++j)
                parts.push_back(&recs[j].body);
            strings = ReadSharedStrings(parts);
            r.stringCount = strings.size();
        }
    }
    size_t first = 0;
    // The stored offset has to match the start of a record exactly; otherwise the search runs to
    // the end and the file is rejected.
    while (first < recs.size() && recs[first].offset != sheetAt)
        ++first;
    if (first == recs.size() || recs[first].type != 0x0809 || Le16(recs[first].body, 2) != 0x10)
        return r;
    for (size_t i = first + 1; i < recs.size(); ++i) {
        const Bytes& b = recs[i].body;
        if (recs[i].type == 0x0200) {
            r.dimRows = Le32(b, 4);
            r.dimColumns = Le16(b, 10);
        } else if (recs[i].type == 0x00FD) {
            // The cell holds an index into the shared strings, and at() throws if the table has no
            // such entry.
            r.cells[{Le16(b, 0), Le16(b, 2)}] = strings.at(Le32(b, 6));
        } else if (recs[i].type == 0x0203) {
            // The number's 64 bits are joined from two halves, low half first, and copied
            // unchanged, so the comparison with the value set can be exact.
            uint64_t bits = uint64_t(Le32(b, 6)) | uint64_t(Le32(b, 10)) << 32;
            double v;
            std::memcpy(&v, &bits, sizeof v);
            r.cells[{Le16(b, 0), Le16(b, 2)}] = v;
        } else if (recs[i].type == 0x000A) {
            r.ok = true;
            break;
        }
    }
    return r;
}

// Removes any file left by an earlier run, so that a save that wrote nothing cannot be hidden by
// old content.
std::string TempWorkbook(const char* name)
{
    const std::string path = ::testing::TempDir() + name;
    std::remove(path.c_str());
    return path;
}


TEST(Biff8Workbook, CellsComeBackFromTheCompoundDocument)
{
    const std::string path = TempWorkbook("biff8_cells.xls");
    plat::Biff8Workbook book;
    const std::u16string longText(5000, u'x'); // 10000 bytes: goes on in CONTINUE records
    book.SetText(0, 0, u"Title");
    book.SetText(0, 1, u"Title");                      // one shared string for both
    book.SetText(1, 0, u"Pressure (mmHg) \u00b5 \u0101"); // beyond 8 bits
    book.SetNumber(1, 1, 0.1234);
    book.SetNumber(2, 3, -1e300);
    book.SetText(3, 0, longText);
    book.SetText(65535, 255, u"corner");
    ASSERT_TRUE(book.Save(path));

    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::memcmp(magic, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), 0);

    const ReadBack back = ReadWorkbookFile(path);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.sheetName, u"Report");
    // Five text cells share four strings, because "Title" is used twice.
    EXPECT_EQ(back.stringCount, 4u);
    // The bounds are one past the last used cell: row 65535 and column 255 give 65536 and 256.
    EXPECT_EQ(back.dimRows, 65536u);
    EXPECT_EQ(back.dimColumns, 256u);
    // Copied into the map type of the reader above, so that both sides can be compared directly.
    CellMap expected;
    for (const auto& [at, cell] : book.GetCells())
        expected[at] = cell;
    EXPECT_EQ(back.cells, expected);
    // The platform's own reader must agree too, and must report failure for a file that does not
    // exist.
    plat::MemoryWorkbook::Cells cells;
    ASSERT_TRUE(plat::Biff8Workbook::ReadCells(path, cells));
    EXPECT_EQ(cells, book.GetCells());
    EXPECT_FALSE(plat::Biff8Workbook::ReadCells(::testing::TempDir() + "no_such_folder/x.xls", cells));
    std::remove(path.c_str());
}

TEST(Biff8Workbook, EmptySheetAndUnwritableFile)
{
    const std::string path = TempWorkbook("biff8_empty.xls");
    plat::Biff8Workbook empty;
    ASSERT_TRUE(empty.Save(path));
    const ReadBack back = ReadWorkbookFile(path);
    EXPECT_TRUE(back.ok);
    // An empty map alone would prove nothing, as a failed read gives one too; it counts together
    // with ok.
    EXPECT_TRUE(back.cells.empty());
    EXPECT_EQ(back.dimRows, 0u);
    EXPECT_FALSE(empty.Save(::testing::TempDir() + "no_such_folder/x.xls"));
    Bytes none;
    EXPECT_FALSE(plat::ReadCompoundFileStream(::testing::TempDir() + "no_such_folder/x.xls", "Workbook", none));
    std::remove(path.c_str());
}

TEST(Biff8Workbook, RandomCellsMatchAModelAfterReadingBack)
{
    // Seeded: texts of every length around the record boundaries, numbers,
    // overwrites of either kind, then one file read back against a map.
    std::mt19937 rng(3417);
    plat::Biff8Workbook book;
    CellMap model;
    for (int op = 0; op < 30000; ++op) {
        // 30000 writes go to at most 12000 cells, so many are overwritten, also by the other kind.
        const uint32_t row = rng() % 400, column = rng() % 30;
        if (rng() % 3 == 0) {
            // Dividing by 7 gives mostly fractions with no exact binary form, which use the full
            // precision of a double.
            const double v = double(int(rng() % 200000) - 100000) / 7.0;
            book.SetNumber(row, column, v);
            model[{row, column}] = v;
        } else {
            // Lengths run from 0 to 39, so empty texts occur, and they must come back as cells
            // rather than vanish.
            std::u16string s(rng() % 40, u'a');
            // Mixes a to z with characters from 0x100 to 0x5FF, so both strings that fit in 8 bits
            // and strings that do not occur.
            for (char16_t& c : s)
                c = char16_t(rng() % 2 ? u'a' + rng() % 26 : 0x100 + rng() % 0x500);
            book.SetText(row, column, s);
            model[{row, column}] = s;
        }
    }
    const std::string path = TempWorkbook("biff8_random.xls");
    ASSERT_TRUE(book.Save(path));
    const ReadBack back = ReadWorkbookFile(path);
    ASSERT_TRUE(back.ok);
    // Comparing whole maps also catches missing and surplus cells.
    EXPECT_EQ(back.cells, model);
    std::remove(path.c_str());
}

} // namespace sheet_biff8_test
