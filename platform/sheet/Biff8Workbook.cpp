/*
 * Turns the cell map into a stream of BIFF8 records and back. BuildWorkbookStream first collects
 * the distinct texts, then writes the globals (fonts, formats, sheet entry, string table) and
 * after them the sheet, whose text cells hold only indexes into that table. ReadCells splits a
 * stream into records, rebuilds the string table and resolves the cells against it, up to the end
 * of the first worksheet. Save hands the finished stream to the compound document writer.
 */
#include "platform/sheet/Biff8Workbook.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace plat {

namespace {

// Little-endian record writing into a byte vector.
struct BiffBytes {
    std::vector<unsigned char> data;
    void U8(unsigned v) { data.push_back(static_cast<unsigned char>(v & 0xFF)); }
    // Low byte first. U8 keeps eight bits, so whatever lies above bit 15 of v is dropped.
    void U16(unsigned v)
    {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // Writes the bits of the double unchanged, low half first: 1.0 (0x3FF0000000000000) becomes
    // six zero bytes, then F0 3F.
    void F64(double v)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U32(uint32_t(bits & 0xFFFFFFFFu));
        U32(uint32_t(bits >> 32));
    }
    void Chars16(const std::u16string& s)
    {
        for (char16_t c : s)
            U16(c);
    }
    void Append(const std::vector<unsigned char>& more) { data.insert(data.end(), more.begin(), more.end()); }
};

// The most data bytes one record holds; longer data goes on in CONTINUE records.
constexpr size_t BiffMaxRecordData = 8224;

enum : unsigned {
    BiffBof = 0x0809, BiffEof = 0x000A, BiffCodePage = 0x0042, BiffWindow1 = 0x003D, BiffFont = 0x0031,
    BiffXf = 0x00E0, BiffStyle = 0x0293, BiffBoundSheet = 0x0085, BiffSst = 0x00FC, BiffContinue = 0x003C,
    BiffDimensions = 0x0200, BiffWindow2 = 0x023E, BiffLabelSst = 0x00FD, BiffNumber = 0x0203
};

// A record is a four-byte header, the type and then the body size, followed by the body. The size
// field has 16 bits and nothing is split here, so a caller with a long body must divide it first,
// as BiffSharedStrings does.
void BiffRecord(BiffBytes& out, unsigned type, const std::vector<unsigned char>& body)
{
    out.U16(type);
    out.U16(unsigned(body.size()));
    out.Append(body);
}

// The substream type is the second 16-bit field of the body; ReadCells looks for it there to tell
// a worksheet (0x10) from the globals (0x05).
void BiffBeginOfFile(BiffBytes& out, unsigned substreamType)
{
    BiffBytes b;
    b.U16(0x0600); // BIFF8
    b.U16(substreamType);
    b.U16(0x0DBB); // build
    b.U16(0x07CC); // year
    b.U32(0);      // history flags
    b.U32(0x06);   // lowest version
    BiffRecord(out, BiffBof, b.data);
}

// Writes the part of the globals that does not depend on the cells. The order of the format
// records matters, since cells refer to a format by its position.
void BiffGlobalsHead(BiffBytes& out)
{
    BiffBeginOfFile(out, 0x0005);
    BiffBytes cp;
    cp.U16(1200); // UTF-16
    BiffRecord(out, BiffCodePage, cp.data);
    BiffBytes w1;
    w1.U16(0);
    w1.U16(0);
    w1.U16(0x4000);
    w1.U16(0x2000);
    w1.U16(0x0038);
    w1.U16(0); // active sheet
    w1.U16(0); // first visible tab
    w1.U16(1); // selected tabs
    w1.U16(0x0258);
    BiffRecord(out, BiffWindow1, w1.data);
    // Five fonts (index 4 is never used by readers, so all five are alike).
    for (int i = 0; i < 5; ++i) {
        BiffBytes f;
        f.U16(200);    // 10 point
        f.U16(0);      // attributes
        f.U16(0x7FFF); // automatic colour
        f.U16(400);    // normal weight
        f.U16(0);      // no super/subscript
        f.U8(0);       // no underline
        f.U8(0);       // family
        f.U8(0);       // character set
        f.U8(0);
        const char* face = "Arial";
        // The length, then an option byte of 0, because the face is written one byte per
        // character, unlike the sheet name and the shared strings.
        f.U8(unsigned(std::strlen(face)));
        f.U8(0); // 8-bit characters
        for (const char* c = face; *c; ++c)
            f.U8(unsigned(*c));
        BiffRecord(out, BiffFont, f.data);
    }
    // Fifteen style formats and the one cell format (index 15) the cells use.
    for (int i = 0; i < 16; ++i) {
        BiffBytes x;
        x.U16(0);                        // font
        x.U16(0);                        // number format "General"
        x.U16(i < 15 ? 0xFFF5 : 0x0001); // style, or a locked cell of parent 0
        x.U8(0x20);                      // bottom aligned
        x.U8(0);
        x.U8(0);
        x.U8(i < 15 ? 0xF4 : 0xF8);
        x.U32(0);
        x.U32(0);
        x.U16(0x20C0);
        BiffRecord(out, BiffXf, x.data);
    }
    BiffBytes style;
    style.U16(0x8000); // built-in, format 0
    style.U8(0);       // "Normal"
    style.U8(0xFF);
    BiffRecord(out, BiffStyle, style.data);
}

// The shared string table: the strings in order, continued over records of
// at most 8224 data bytes. A string's header never splits; when its
// characters split, the continuation starts with the option byte again.
void BiffSharedStrings(BiffBytes& out, const std::vector<std::u16string>& strings, uint32_t totalUses)
{
    // Starts with one empty record, so the table goes out with its two counts even when there are
    // no texts.
    std::vector<std::vector<unsigned char>> records(1);
    auto room = [&] { return BiffMaxRecordData - records.back().size(); };
    auto put8 = [&](unsigned v) { records.back().push_back(static_cast<unsigned char>(v & 0xFF)); };
    auto put16 = [&](unsigned v) {
        put8(v);
        put8(v >> 8);
    };
    // All uses come first, the distinct strings second, each as 32 bits with the low half first:
    // the texts a, b, a give 3 and 2.
    put16(totalUses & 0xFFFF);
    put16(totalUses >> 16);
    put16(unsigned(strings.size()) & 0xFFFF);
    put16(unsigned(strings.size() >> 16));
    for (const std::u16string& s : strings) {
        if (room() < 5) // the header and one character
            records.emplace_back();
        put16(unsigned(s.size()));
        put8(0x01); // 16-bit characters
        for (char16_t c : s) {
            // A character is never cut in half. If the first string has 5000 characters, 8224 - 8
            // - 3 leaves 8213 bytes: 4106 characters fit, one byte stays unused, and the other 894
            // follow the repeated option byte in the next record.
            if (room() < 2) {
                records.emplace_back();
                put8(0x01);
            }
            put16(c);
        }
    }
    BiffRecord(out, BiffSst, records.front());
    // The continuations must follow the table directly, since ReadCells stops joining at the first
    // record of another type.
    for (size_t i = 1; i < records.size(); ++i)
        BiffRecord(out, BiffContinue, records[i]);
}

void BiffSheet(BiffBytes& out, const MemoryWorkbook::Cells& cells, const std::map<std::u16string, uint32_t>& index)
{
    BiffBeginOfFile(out, 0x0010);
    uint32_t lastRow = 0, lastColumn = 0;
    for (const auto& [at, cell] : cells) {
        // One past the last used row and column: cells at (0, 5) and (9, 3) give 10 and 6.
        lastRow = std::max(lastRow, at.first + 1);
        lastColumn = std::max(lastColumn, at.second + 1);
    }
    BiffBytes dim;
    dim.U32(0);
    dim.U32(cells.empty() ? 0 : lastRow);
    dim.U16(0);
    dim.U16(cells.empty() ? 0 : lastColumn);
    dim.U16(0);
    BiffRecord(out, BiffDimensions, dim.data);
    BiffBytes w2;
    w2.U16(0x06B6);
    w2.U16(0);
    w2.U16(0);
    w2.U32(0x40);
    w2.U16(0);
    w2.U16(0);
    w2.U32(0);
    BiffRecord(out, BiffWindow2, w2.data);
    for (const auto& [at, cell] : cells) {
        BiffBytes c;
        c.U16(at.first);
        c.U16(at.second);
        // The position of the cell format that BiffGlobalsHead writes last.
        c.U16(15);
        if (const auto* text = std::get_if<std::u16string>(&cell)) {
            // Must cut the text exactly as BuildWorkbookStream did for its keys; otherwise at()
            // would throw for a long text.
            c.U32(index.at(text->substr(0, Biff8Workbook::MaxTextLength)));
            BiffRecord(out, BiffLabelSst, c.data);
        } else {
            c.F64(std::get<double>(cell));
            BiffRecord(out, BiffNumber, c.data);
        }
    }
    BiffRecord(out, BiffEof, {});
}

} // namespace

std::vector<unsigned char> Biff8Workbook::BuildWorkbookStream(const Cells& cells)
{
    std::vector<std::u16string> strings;
    std::map<std::u16string, uint32_t> index;
    uint32_t uses = 0;
    for (const auto& [at, cell] : cells)
        if (const auto* text = std::get_if<std::u16string>(&cell)) {
            ++uses;
            const std::u16string kept = text->substr(0, MaxTextLength);
            // The size before the push is the new text's position in the table. A repeated text is
            // not inserted and keeps its first number: a, b, a gives a = 0 and b = 1.
            if (index.emplace(kept, uint32_t(strings.size())).second)
                strings.push_back(kept);
        }

    BiffBytes globals;
    BiffGlobalsHead(globals);
    // The sheet entry names the sheet's offset, known once the globals end.
    const std::u16string name = SheetName;
    const size_t sheetEntryAt = globals.data.size();
    BiffBytes sheetEntry;
    sheetEntry.U32(0);
    sheetEntry.U16(0); // visible worksheet
    sheetEntry.U8(unsigned(name.size()));
    sheetEntry.U8(0x01);
    sheetEntry.Chars16(name);
    BiffRecord(globals, BiffBoundSheet, sheetEntry.data);
    BiffSharedStrings(globals, strings, uses);
    BiffRecord(globals, BiffEof, {});

    const uint32_t sheetAt = uint32_t(globals.data.size());
    // Overwrites the zero offset written above, low byte first; the 4 skips the record's type and
    // size. The field keeps its width, so sheetAt stays right.
    for (int i = 0; i < 4; ++i)
        globals.data[sheetEntryAt + 4 + size_t(i)] = static_cast<unsigned char>((sheetAt >> (8 * i)) & 0xFF);
    BiffSheet(globals, cells, index);
    return globals.data;
}

// Lists the records first, then interprets them in order. After a false answer, cells may still
// hold what was read before the failure.
bool Biff8Workbook::ReadCells(const std::string& pathUtf8, Cells& cells)
{
    cells.clear();
    std::vector<unsigned char> stream;
    if (!ReadCompoundFileStream(pathUtf8, "Workbook", stream))
        return false;
    // Answers 0 for a position past the end instead of reading there.
    auto u16 = [&](size_t at) { return at + 1 < stream.size() ? unsigned(stream[at]) | unsigned(stream[at + 1]) << 8 : 0u; };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    // The records, each checked against the bytes that are there.
    struct Rec {
        unsigned type;
        size_t body, size;
    };
    std::vector<Rec> recs;
    for (size_t at = 0; at + 4 <= stream.size();) {
        const size_t size = u16(at + 2);
        // A body running past the end fails the whole read, so the code below can index inside a
        // listed record freely. One to three leftover bytes at the end are ignored.
        if (at + 4 + size > stream.size())
            return false;
        recs.push_back({u16(at), at + 4, size});
        at += 4 + size;
    }
    std::vector<std::u16string> strings;
    bool inSheet = false;
    for (size_t i = 0; i < recs.size(); ++i) {
        const Rec& r = recs[i];
        if (r.type == BiffBof && r.size >= 4)
            inSheet = u16(r.body + 2) == 0x10;
        else if (r.type == BiffSst && r.size >= 8) {
            // The string parts in order, continued records joined.
            size_t part = i, at = r.body + 8;
            auto partEnd = [&] { return recs[part].body + recs[part].size; };
            auto nextPart = [&] {
                if (part + 1 >= recs.size() || recs[part + 1].type != BiffContinue)
                    return false;
                ++part;
                at = recs[part].body;
                return true;
            };
            const uint32_t count = u32(r.body + 4);
            for (uint32_t n = 0; n < count; ++n) {
                // A string may begin exactly where a record ends; its header is then at the start
                // of the continuation, without a repeated option byte.
                if (at >= partEnd() && !nextPart())
                    return false;
                if (at + 3 > partEnd())
                    return false;
                const unsigned length = u16(at);
                unsigned flags = stream[at + 2];
                at += 3;
                std::u16string text;
                while (text.size() < length) {
                    if (at >= partEnd()) {
                        if (!nextPart() || at >= partEnd())
                            return false;
                        // The repeated option byte applies from here on, so the character width
                        // may change in the middle of a string.
                        flags = stream[at++];
                    }
                    if (flags & 1) {
                        if (at + 2 > partEnd())
                            return false;
                        text += char16_t(u16(at));
                        at += 2;
                    } else {
                        text += char16_t(stream[at++]);
                    }
                }
                strings.push_back(std::move(text));
            }
        } else if (inSheet && r.type == BiffLabelSst && r.size >= 10) {
            const uint32_t index = u32(r.body + 6);
            // The table has to come before the cells that use it; an index it does not hold fails
            // the read.
            if (index >= strings.size())
                return false;
            cells[{u16(r.body), u16(r.body + 2)}] = strings[index];
        } else if (inSheet && r.type == BiffNumber && r.size >= 14) {
            const uint64_t bits = uint64_t(u32(r.body + 6)) | uint64_t(u32(r.body + 10)) << 32;
            double v = 0;
            std::memcpy(&v, &bits, sizeof v);
            cells[{u16(r.body), u16(r.body + 2)}] = v;
        } else if (inSheet && r.type == BiffEof) {
            // The end record of the globals is passed over, as inSheet is still false there. Later
            // worksheets are not read.
            return true;
        }
    }
    return false;
}

bool Biff8Workbook::Save(const std::string& pathUtf8)
{
    // Records the path and the save count. Its answer is not used: the result is that of the file
    // write alone.
    MemoryWorkbook::Save(pathUtf8);
    return WriteCompoundFile(pathUtf8, "Workbook", BuildWorkbookStream(GetCells()));
}

} // namespace plat
