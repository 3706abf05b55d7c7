/*
 * Writes and reads the calculator's text files of numbers and quoted texts. The writer collects
 * UTF-8 lines in memory, counting columns for its print zones, and turns the whole into code page
 * bytes at the end. The reader holds its text as UTF-8 with a position in it: either all at once,
 * or loaded by More in chunks that are first scanned for damage and then converted. The field
 * methods let go of text already read, take one field and pass its separator. The first damage
 * found is kept and moves the position to the end of the loaded text.
 */
#include "calculator/shell/CalcFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/os/SizeText.h"
#include "platform/os/Text.h"

namespace praxol {

namespace {

constexpr size_t kZone = 14;

// Counts characters by leaving out UTF-8 continuation bytes, so a two-byte letter counts once.
size_t CharacterCount(std::string_view utf8)
{
    size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// The whole text as a number; an overflow reads as infinity (which the
// caller refuses), an underflow as 0.
bool ParseWhole(std::string_view text, double& value)
{
    if (text.empty())
        return false;
    // std::from_chars takes a minus sign but no plus sign.
    if (text.front() == '+')
        text.remove_prefix(1);
    double v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // Anything left after the number refuses the whole text, so "12abc" is no number.
    if (ptr != text.data() + text.size())
        return false;
    if (ec == std::errc::result_out_of_range) {
        // Too large (infinity) or too small (0): a negative exponent tells.
        const size_t e = text.find_first_of("eE");
        const bool small = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        // std::from_chars leaves v unchanged when out of range, so the value is made here:
        // "1e-400" becomes 0 and "-1e400" minus infinity.
        v = std::copysign(small ? 0.0 : HUGE_VAL, text.front() == '-' ? -1.0 : 1.0);
    } else if (ec != std::errc()) {
        return false;
    }
    value = v;
    return true;
}

} // namespace

// ---------------------------------------------------------------- writer

std::string CalcFileWriter::NumberText(double v, bool single)
{
    // Infinity and NaN have no text the reader would accept, so they are written as 0.
    if (!std::isfinite(v))
        v = 0;
    const int precision = single ? 7 : 15;
    // The text is made without a sign; the callers put a minus or a blank before it.
    const double a = std::fabs(v);
    if (a == 0)
        return "0";
    // Written and read back with a full stop, whatever the user's locale.
    const auto scientific = [a](int digits) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, digits - 1);
        return std::string(buf, r.ptr);
    };
    const auto back = [](const std::string& text) {
        double v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        return v;
    };
    // The value as the item's precision holds it, then its shortest text.
    const double held = single ? static_cast<double>(static_cast<float>(a)) : back(scientific(precision));
    // Tries one digit, then two and so on, until the text reads back as the held value. For a
    // double that is the value rounded to 15 digits: 0.1 + 0.2 is held as 0.3, so one digit is
    // enough.
    int digits = 1;
    for (; digits < precision; ++digits) {
        const double v = back(scientific(digits));
        if (single ? static_cast<float>(v) == static_cast<float>(a) : v == held)
            break;
    }
    const std::string s = scientific(digits);
    const auto e = s.find('e');
    std::string mantissa = s.substr(0, e);
    const int exponent = std::atoi(s.c_str() + e + 1);
    // Only the digits are kept, without point or trailing zeros; the exponent alone now says where
    // the point goes.
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    // Plain notation serves exponents from -3 up to one below the precision. Digits 123 with
    // exponent -3 give ".00123", 15 with exponent 3 gives "1500", and 125 with exponent 1 gives
    // "12.5".
    if (exponent >= -3 && exponent < precision) {
        std::string plain;
        if (exponent < 0) {
            plain = "." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
        } else if (static_cast<size_t>(exponent) + 1 >= mantissa.size()) {
            plain = mantissa + std::string(static_cast<size_t>(exponent) + 1 - mantissa.size(), '0');
        } else {
            plain = mantissa.substr(0, static_cast<size_t>(exponent) + 1) + "." +
                    mantissa.substr(static_cast<size_t>(exponent) + 1);
        }
        return plain;
    }
    std::string sci = mantissa.substr(0, 1);
    if (mantissa.size() > 1)
        sci += "." + mantissa.substr(1);
    char ex[16];
    // Other values get a signed exponent of at least two digits, such as "1.5E-04", or "1.5E+07"
    // for a single.
    std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return sci + ex;
}

void CalcFileWriter::Append(std::string_view utf8)
{
    // The line grows in bytes but the column in characters, so that zones line up after accented
    // letters too.
    m_line += utf8;
    m_column += CharacterCount(utf8);
}

void CalcFileWriter::PrintInt(int64_t v)
{
    Append(v < 0 ? "-" : " ");
    // The sign is taken off in unsigned arithmetic, because the smallest int64_t has no positive
    // counterpart and negating it as signed would overflow.
    Append(std::to_string(v < 0 ? -static_cast<uint64_t>(v) : static_cast<uint64_t>(v)));
    Append(" ");
}

void CalcFileWriter::PrintReal(double v, bool single)
{
    // A number takes a sign or a blank before it and a blank after it; Str leaves out the one
    // after.
    Append(v < 0 ? "-" : " ");
    Append(NumberText(v, single));
    Append(" ");
}

namespace {

// The text cut to the writer's longest text, its control characters blanks
// (line breaks and tabs kept when `breaks`). A character beyond the basic
// plane counts twice, as the code page writes it.
std::string Writable(std::string_view utf8, bool breaks, int& cut)
{
    std::string text;
    size_t chars = 0;
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        // The limit is tested at the first byte of a character, so a cut falls between characters.
        // The counter goes up once for each text cut, not for each character lost.
        if ((c & 0xC0) != 0x80 && (chars += c >= 0xF0 ? 2 : 1) > CalcFileWriter::kMaxTextChars) {
            ++cut;
            break;
        }
        const bool kept = breaks && (c == '\r' || c == '\n' || c == '\t');
        text += (c < 0x20 || c == 0x7F) && !kept ? ' ' : ch;
    }
    return text;
}

} // namespace

// Line breaks become blanks here, so a printed text cannot end its line.
void CalcFileWriter::PrintText(std::string_view utf8) { Append(Writable(utf8, false, m_cut)); }

void CalcFileWriter::NextZone()
{
    // Moves on by at least one blank: from column 5 to 14, but from column 14 to 28.
    const size_t next = (m_column / kZone + 1) * kZone;
    Append(std::string(next - m_column, ' '));
}

void CalcFileWriter::Str(double v, bool single)
{
    Append(v < 0 ? "-" : " ");
    Append(NumberText(v, single));
}

// Line breaks and tabs stay in a quoted text, since the reader follows one over line ends up to
// its closing quote.
void CalcFileWriter::Quoted(std::string_view utf8)
{
    // A double quote inside would end the text early: it is written as a single one.
    std::string text = Writable(utf8, true, m_cut);
    std::replace(text.begin(), text.end(), '"', '\'');
    Append("\"");
    Append(text);
    Append("\"");
}

void CalcFileWriter::EndLine()
{
    m_out += m_line;
    m_out += "\r\n";
    m_line.clear();
    // The zones count from the start of each line.
    m_column = 0;
}

std::string CalcFileWriter::Bytes() const
{
    // A line not yet ended is included, and the writer can go on afterwards.
    return plat::Utf16ToCp1252(plat::Utf8ToUtf16(m_out + m_line));
}

// ---------------------------------------------------------------- reader

namespace {

// Plain ASCII: the same text in the code page and in UTF-8.
bool PlainAscii(std::string_view bytes)
{
    // A plain char may be signed, so without the cast the bytes from 0x80 up would compare as
    // negative and pass.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Text that is not plain ASCII in UTF-8: after a byte-order mark as it
// stands where it is UTF-8 throughout, else (other bytes after a mark too)
// the code page's.
std::string CodePageTextToUtf8(std::string_view bytes)
{
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kMark.size()) == kMark) {
        bytes.remove_prefix(kMark.size());
        // Bytes that are UTF-8 come back unchanged from the trip through UTF-16. If they differ,
        // the text after the mark is read in the code page.
        if (plat::Utf16ToUtf8(plat::Utf8ToUtf16(bytes)) == bytes)
            return std::string(bytes);
    }
    return plat::Utf16ToUtf8(plat::Cp1252ToUtf16(bytes));
}

} // namespace

namespace calc_file_scan {

// Looks at a file's bytes in order, chunk by chunk: the first byte that is
// not text, or a line longer than any the writer makes, is the damage. It
// notes on the way whether every byte was plain ASCII.
struct TextScan {
    int line = 1;
    uint64_t lineLength = 0;
    // Kept between calls, so that a CR LF pair split between two chunks counts as one line end.
    bool pendingCr = false;
    // The top bit stays set once any byte had it, which is all that Ascii has to test.
    unsigned char high = 0;  // every byte taken, or-ed
    std::string reason;

    bool Ascii() const { return high < 0x80; }

    // False at the damage (reason tells it).
    bool Take(std::string_view bytes)
    {
        for (size_t k = 0; k < bytes.size(); ++k) {
            const unsigned char c = static_cast<unsigned char>(bytes[k]);
            high |= c;
            if (pendingCr) {
                pendingCr = false;
                if (c == '\n')
                    continue;
            }
            if (c == '\n' || c == '\r') {
                pendingCr = c == '\r';
                lineLength = 0;
                ++line;
                continue;
            }
            // Of the control characters only tab, CR and LF are text; bytes from 0x80 up pass, as
            // both encodings use them.
            if ((c < 0x20 && c != '\t') || c == 0x7F) {
                reason = "bytes that are not text";
                return false;
            }
            // A line of exactly kMaxLine bytes passes; the next byte on it is the damage. Line
            // ends are not counted.
            if (lineLength++ >= CalcFileReader::kMaxLine) {
                reason = "a line longer than any the program writes";
                return false;
            }
        }
        return true;
    }
};

} // namespace calc_file_scan

using calc_file_scan::TextScan;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// One mebibyte: the size of a read, and also how much text must have been read before LetGo drops
// it.
constexpr size_t kChunk = 1u << 20;

// Whether the rest of the stream is UTF-8 throughout, looked at chunk by
// chunk (a character cut by a chunk's end goes with the next chunk).
bool Utf8Throughout(std::istream& in)
{
    std::string carry, chunk(kChunk, '\0');
    for (;;) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<size_t>(in.gcount());
        std::string piece = carry + chunk.substr(0, got);
        carry.clear();
        // Only a full chunk can have cut a character that goes on; after a short read there is
        // nothing more to come.
        if (got == chunk.size()) {
            // Back to the start of the last character; keep it when cut.
            size_t lead = piece.size();
            while (lead > 0 && piece.size() - lead < 4 && (static_cast<unsigned char>(piece[lead - 1]) & 0xC0) == 0x80)
                --lead;
            if (lead > 0) {
                const auto c = static_cast<unsigned char>(piece[lead - 1]);
                const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
                // A chunk ending in the first two bytes of a three-byte character has 2 < 3, so
                // those two are carried to the front of the next piece.
                if (piece.size() - (lead - 1) < length) {
                    carry = piece.substr(lead - 1);
                    piece.resize(lead - 1);
                }
            }
        }
        // A character cut off by the file's end fails here too, since its carried bytes are part
        // of the last piece.
        if (plat::Utf16ToUtf8(plat::Utf8ToUtf16(piece)) != piece)
            return false;
        if (got < chunk.size())
            return carry.empty();
    }
}

} // namespace

// The state of a file being read on demand. A reader made from bytes, or one read whole, has none.
struct CalcFileReader::Source {
    std::ifstream in;
    uint64_t expected = 0;  // the file's size when it was opened
    uint64_t taken = 0;     // bytes read so far
    TextScan scan;
    bool utf8 = false;      // after a byte-order mark, UTF-8 throughout
    bool ended = false;
};

// Defined here and not in the class because Source is a complete type only from this point on.
CalcFileReader::CalcFileReader(CalcFileReader&&) noexcept = default;
CalcFileReader& CalcFileReader::operator=(CalcFileReader&&) noexcept = default;
CalcFileReader::~CalcFileReader() = default;

// The open file is not copied: a copy holds the text loaded so far and cannot load more.
CalcFileReader::CalcFileReader(const CalcFileReader& other)
    : m_text(other.m_text), m_pos(other.m_pos), m_lineNumber(other.m_lineNumber), m_damaged(other.m_damaged),
      m_reason(other.m_reason), m_damageLine(other.m_damageLine), m_tooLarge(other.m_tooLarge),
      m_fileBytes(other.m_fileBytes)
{
}

CalcFileReader& CalcFileReader::operator=(const CalcFileReader& other)
{
    if (this != &other)
        *this = CalcFileReader(other);
    return *this;
}

CalcFileReader::CalcFileReader(std::string_view bytes)
{
    TextScan scan;
    if (!scan.Take(bytes)) {
        // The line is set first, because MarkDamaged would otherwise put in the reader's own line,
        // which is still at the start.
        m_damageLine = scan.line;
        MarkDamaged(scan.reason);
    }
    if (!m_damaged)
        m_text = scan.Ascii() ? std::string(bytes) : CodePageTextToUtf8(bytes);
}

CalcFileReader CalcFileReader::OnDemand(const std::string& path, bool* opened, uint64_t maxBytes)
{
    auto source = std::make_unique<Source>();
    source->in.open(path, std::ios::binary);
    if (opened)
        *opened = static_cast<bool>(source->in);
    // A file that cannot be opened gives an empty reader that is not damaged; only the opened flag
    // tells the difference.
    if (!source->in)
        return CalcFileReader(std::string_view());
    source->in.seekg(0, std::ios::end);
    const std::streamoff size = source->in.tellg();
    source->in.seekg(0);
    // Refused before a byte is read: nothing of its kind is that large.
    if (size > 0 && static_cast<uint64_t>(size) > maxBytes) {
        CalcFileReader refused{std::string_view()};
        refused.m_fileBytes = static_cast<uint64_t>(size);
        refused.m_tooLarge = true;
        refused.m_damageLine = 0;
        refused.m_damaged = true;
        refused.m_reason = plat::SizeText(refused.m_fileBytes) + ", larger than any such file";
        return refused;
    }
    // If the size cannot be told it counts as 0, and More then reads full chunks until the end of
    // the file.
    source->expected = size > 0 ? static_cast<uint64_t>(size) : 0;
    // After a byte-order mark the text is UTF-8 where the whole file is.
    char mark[3] = {};
    source->in.read(mark, 3);
    if (source->in.gcount() == 3 && std::string_view(mark, 3) == kByteOrderMark) {
        // This reads the file through once before any field is taken, so the encoding is settled
        // for the first chunk.
        source->utf8 = Utf8Throughout(source->in);
        // Reading up to the end leaves the stream in a failed state, which must be cleared before
        // it can go back to the start.
        source->in.clear();
    } else {
        source->in.clear();
    }
    source->in.seekg(0);
    CalcFileReader reader{std::string_view()};
    reader.m_fileBytes = source->expected;
    reader.m_source = std::move(source);
    return reader;
}

CalcFileReader CalcFileReader::FromFile(const std::string& path, bool* opened, uint64_t maxBytes)
{
    CalcFileReader reader = OnDemand(path, opened, maxBytes);
    // No source means the file was not opened or was refused for its size; either way there is
    // nothing to load.
    if (!reader.m_source)
        return reader;
    // Read whole: a damaged file reads nothing.
    while (reader.More()) {
    }
    // The chunks before the damage were already loaded, so they are dropped here.
    if (reader.m_damaged)
        reader.m_text.clear(), reader.m_pos = 0;
    // The file may have grown or shrunk since it was opened; what was really read counts.
    if (!reader.m_damaged)
        reader.m_fileBytes = reader.m_source->taken;
    reader.m_source.reset();
    return reader;
}

// Loads the next chunk onto the end of the text, and returns false at the end of the file or at
// damage. Positions in the text stay valid, since nothing before them moves.
bool CalcFileReader::More()
{
    if (!m_source || m_source->ended || m_damaged)
        return false;
    Source& s = *m_source;
    // Past the size the file had, only where it grew since.
    if (s.taken >= s.expected && s.in.peek() == std::ifstream::traits_type::eof()) {
        s.ended = true;
        return false;
    }
    // Up to the size known at opening just what is left is asked for, so a short read shows that
    // the file shrank. Beyond it, full chunks are read.
    const size_t want = s.taken < s.expected ? static_cast<size_t>(std::min<uint64_t>(kChunk, s.expected - s.taken)) : kChunk;
    std::string bytes(want, '\0');
    s.in.read(bytes.data(), static_cast<std::streamsize>(want));
    const auto got = static_cast<size_t>(s.in.gcount());
    bytes.resize(got);
    if (got < want)
        s.ended = true;  // it ended early (it shrank since)
    if (!s.scan.Take(bytes)) {
        s.ended = true;
        m_damageLine = s.scan.line;
        MarkDamaged(s.scan.reason);
        return false;
    }
    std::string_view text = bytes;
    if (s.utf8) {
        // The mark went through the scan with the first chunk and is taken off only here. A
        // character cut by the chunk's end needs no care, as its bytes join up again in the text.
        if (s.taken == 0)
            text.remove_prefix(kByteOrderMark.size());
        m_text += text;
    } else {
        // In the code page each byte is a character of its own, so a chunk can be converted
        // without its neighbours.
        m_text += PlainAscii(text) ? std::string(text) : plat::Utf16ToUtf8(plat::Cp1252ToUtf16(text));
    }
    s.taken += got;
    return got > 0;
}

bool CalcFileReader::MoreUpTo(size_t at)
{
    while (at >= m_text.size())
        if (!More())
            return false;
    return true;
}

// Drops the text before the position, which makes every other position held in the text wrong. It
// must therefore run before a field's start is noted, not while the field is being read.
void CalcFileReader::LetGo()
{
    // Only text read on demand, and only once there is a good deal of it.
    if (!m_source || m_pos < kChunk)
        return;
    m_text.erase(0, m_pos);
    m_pos = 0;
}

// The search goes on from where the loaded text ended, so no part is searched twice.
size_t CalcFileReader::Find(char c, size_t from)
{
    for (;;) {
        const size_t at = m_text.find(c, from);
        if (at != std::string::npos)
            return at;
        from = m_text.size();
        if (!More())
            return std::string::npos;
    }
}

// Adds up the loaded text not yet read and the file's bytes not yet loaded. The first is counted
// in UTF-8, so it can exceed the file's own bytes where code page letters became two or more.
size_t CalcFileReader::Remaining() const
{
    size_t left = m_pos < m_text.size() ? m_text.size() - m_pos : 0;
    if (m_source && !m_damaged && m_source->taken < m_source->expected)
        left += static_cast<size_t>(m_source->expected - m_source->taken);
    return left;
}

bool CalcFileReader::Blank() const
{
    return m_text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The blanks and line ends looked at are used up, even when the answer is false; the position then
// stands at the first other character.
bool CalcFileReader::RestBlank()
{
    for (;;) {
        LetGo();
        SkipBlanks();
        if (!Has(m_pos))
            return true;
        if (!AtLineEnd())
            return false;
        SkipLineEnd();
    }
}

std::string DamageDetail(const CalcFileReader& in)
{
    if (in.TooLarge() || in.Line() <= 0)
        return in.DamageReason();
    return "line " + std::to_string(in.Line()) + (in.DamageReason().empty() ? "" : ": " + in.DamageReason());
}

void CalcFileReader::MarkDamaged(const std::string& reason)
{
    // The first damage wins; later ones would mostly follow from it.
    if (m_damaged)
        return;
    m_damaged = true;
    m_reason = reason;
    if (m_damageLine == 0)
        m_damageLine = m_lineNumber;
    // With the position at the end and More refusing a damaged reader, no further field is taken.
    m_pos = m_text.size();
}

void CalcFileReader::MarkDamaged(const std::string& reason, int line)
{
    if (!m_damaged && m_damageLine == 0)
        m_damageLine = line;
    MarkDamaged(reason);
}

// The end of the text counts as a line end, so loops that stop here also stop there.
bool CalcFileReader::AtLineEnd() { return !Has(m_pos) || m_text[m_pos] == '\r' || m_text[m_pos] == '\n'; }

// A quoted text may run over line ends: the line count follows them.
void CalcFileReader::CountLineEnds(std::string_view text)
{
    for (size_t k = 0; k < text.size(); ++k)
        if (text[k] == '\n' || (text[k] == '\r' && (k + 1 >= text.size() || text[k + 1] != '\n')))
            ++m_lineNumber;
}

void CalcFileReader::SkipBlanks()
{
    while (Has(m_pos) && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
        ++m_pos;
}

void CalcFileReader::SkipLineEnd()
{
    if (!Has(m_pos))
        return;
    if (m_text[m_pos] == '\r') {
        ++m_pos;
        if (Has(m_pos) && m_text[m_pos] == '\n')
            ++m_pos;
    } else if (m_text[m_pos] == '\n') {
        ++m_pos;
    } else {
        return;
    }
    ++m_lineNumber;
}

// After a field: the blanks, then a comma or the line end.
void CalcFileReader::FinishField()
{
    // Only one comma is taken, so two in a row leave an empty field between them. Where another
    // field follows after blanks alone, nothing more is passed: "1 2" reads as two numbers.
    SkipBlanks();
    if (Has(m_pos) && m_text[m_pos] == ',')
        ++m_pos;
    else if (AtLineEnd())
        SkipLineEnd();
}

// On failure the value is left as it was. A field that is not a number is still passed over, but
// only one that is not finite marks the file damaged.
bool CalcFileReader::ReadNumber(double& value)
{
    // A number field may start on a later line.
    LetGo();
    for (;;) {
        SkipBlanks();
        if (!Has(m_pos))
            return false;
        if (!AtLineEnd())
            break;
        SkipLineEnd();
    }
    std::string field;
    if (m_text[m_pos] == '"') {
        const size_t close = Find('"', m_pos + 1);
        // The size is asked for after Find, which may have loaded more text. A quote left open
        // takes everything up to the end.
        const size_t end = close == std::string::npos ? m_text.size() : close;
        field = m_text.substr(m_pos + 1, end - m_pos - 1);
        CountLineEnds(field);
        m_pos = close == std::string::npos ? end : close + 1;
    } else {
        const size_t start = m_pos;
        while (Has(m_pos) && !AtLineEnd() && m_text[m_pos] != ' ' && m_text[m_pos] != '\t' &&
               m_text[m_pos] != ',')
            ++m_pos;
        field = m_text.substr(start, m_pos - start);
    }
    FinishField();
    double v = 0;
    if (!ParseWhole(field, v))
        return false;
    if (!std::isfinite(v)) {
        MarkDamaged("a number that is not finite");
        return false;
    }
    value = v;
    return true;
}

bool CalcFileReader::ReadInt(int32_t& value)
{
    double v = 0;
    if (!ReadNumber(v))
        return false;
    // In the default rounding mode halves go to the even neighbour: 2.5 reads as 2 and 3.5 as 4.
    const double r = std::nearbyint(v);
    // Tested while still a double, since converting a value outside the range is undefined.
    if (r < INT32_MIN || r > INT32_MAX)
        return false;
    value = static_cast<int32_t>(r);
    return true;
}

bool CalcFileReader::ReadInt(int16_t& value)
{
    int32_t v = 0;
    // Read as 32 bits first, so that 40000 is refused and not wrapped to a negative number.
    if (!ReadInt(v) || v < INT16_MIN || v > INT16_MAX)
        return false;
    value = static_cast<int16_t>(v);
    return true;
}

bool CalcFileReader::ReadText(std::string& value)
{
    LetGo();
    // Unlike a number, a text does not look on later lines: an empty line reads as an empty text
    // and returns true. False means that nothing was left.
    if (!Has(m_pos))
        return false;
    SkipBlanks();
    if (Has(m_pos) && m_text[m_pos] == '"') {
        const size_t close = Find('"', m_pos + 1);
        const size_t end = close == std::string::npos ? m_text.size() : close;
        value = m_text.substr(m_pos + 1, end - m_pos - 1);
        CountLineEnds(value);
        m_pos = close == std::string::npos ? end : close + 1;
        FinishField();
        return true;
    }
    const size_t start = m_pos;
    while (Has(m_pos) && !AtLineEnd() && m_text[m_pos] != ',')
        ++m_pos;
    std::string field = m_text.substr(start, m_pos - start);
    // Blanks inside an unquoted text stay and those at its end go, so "a b , c" gives "a b".
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t'))
        field.pop_back();
    value = field;
    FinishField();
    return true;
}

// Takes the line as it stands, with its commas, quotes and blanks. A last line without a line end
// is read as well.
bool CalcFileReader::ReadLine(std::string& value)
{
    LetGo();
    if (!Has(m_pos))
        return false;
    const size_t start = m_pos;
    while (!AtLineEnd())
        ++m_pos;
    value = m_text.substr(start, m_pos - start);
    SkipLineEnd();
    return true;
}

std::string FileTextToUtf8(std::string_view bytes)
{
    // Plain ASCII is the same text in either.
    return PlainAscii(bytes) ? std::string(bytes) : CodePageTextToUtf8(bytes);
}

bool CutToTextLimit(std::string& utf8)
{
    size_t chars = 0;
    for (size_t k = 0; k < utf8.size(); ++k) {
        const auto c = static_cast<unsigned char>(utf8[k]);
        // Counts as the writer does, so a text shortened here is not cut again when it is written.
        if ((c & 0xC0) != 0x80 && (chars += c >= 0xF0 ? 2 : 1) > CalcFileWriter::kMaxTextChars) {
            utf8.resize(k);
            return true;
        }
    }
    return false;
}

// Reads the number a text begins with and ignores the rest, so "12.5 kPa" gives 12.5. Text without
// a digit, or a number too large for a double, gives 0.
double LeadingNumber(std::string_view text)
{
    size_t k = 0;
    while (k < text.size() && (text[k] == ' ' || text[k] == '\t'))
        ++k;
    std::string digits;
    if (k < text.size() && (text[k] == '-' || text[k] == '+'))
        digits += text[k++];
    bool point = false, any = false;
    for (; k < text.size(); ++k) {
        const char c = text[k];
        if (c >= '0' && c <= '9') {
            digits += c;
            any = true;
        } else if (c == '.' && !point) {
            digits += c;
            point = true;
        } else {
            break;
        }
    }
    if (any && k < text.size() && (text[k] == 'E' || text[k] == 'e')) {
        std::string ex = "e";
        size_t m = k + 1;
        if (m < text.size() && (text[m] == '-' || text[m] == '+'))
            ex += text[m++];
        bool expDigits = false;
        while (m < text.size() && text[m] >= '0' && text[m] <= '9') {
            ex += text[m++];
            expDigits = true;
        }
        // The exponent is taken only if it has digits; "3eV" is therefore 3 and does not fail as a
        // whole.
        if (expDigits)
            digits += ex;
    }
    if (!any)
        return 0;
    double v = 0;
    if (!ParseWhole(digits, v) || !std::isfinite(v))
        return 0;
    return v;
}

} // namespace praxol
