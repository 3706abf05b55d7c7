/*
 * Implements a text kept as UTF-16 units in m_text, from conversion and comparison to searching,
 * editing and stream records. Comparisons go through Collate, which sees code points and stops at
 * a NUL, while searching and editing count plain units, so positions and lengths are unit numbers.
 * The replacing methods share ReplacePass, and the searches answer -1 for no match. Write produces
 * one record form; Read takes that form and an older narrow one, telling them apart by their first
 * bytes.
 */
#include "foundation/CStr.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "platform/os/Text.h"
#include "platform/res/Resources.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <optional>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

// The source is a static inside a function, so it exists at the first call, even one made while
// another file's globals are being built.
TextSource& CurrentTextSource()
{
    static TextSource source;
    return source;
}


// The next character of a text, read as the C string functions read it:
// 0 at its end or at an embedded NUL; a surrogate pair gives its code point.
char32_t NextCodePoint(std::u16string_view text, size_t& at)
{
    if (at >= text.size())
        return 0;
    const char16_t c = text[at++];
    // The units D83D DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its partner
    // falls through and counts as its own value.
    if (c >= 0xD800 && c < 0xDC00 && at < text.size() && text[at] >= 0xDC00 && text[at] < 0xE000)
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[at++]) - 0xDC00);
    return c;
}

// Texts (names, keys, file names) are ordered by code point, and the
// case-insensitive forms after the locale-independent case folding: the
// same order and the same matches under every locale.
int Collate(std::u16string_view a, std::u16string_view b, bool noCase)
{
    // Each text has its own position, because a pair takes two units on one side while the other
    // side may take one.
    size_t i = 0, j = 0;
    for (;;) {
        char32_t ca = NextCodePoint(a, i), cb = NextCodePoint(b, j);
        if (noCase) {
            // FoldLower takes a single unit, so characters from 0x10000 up are compared unfolded
            // even when case is ignored.
            if (ca < 0x10000)
                ca = plat::FoldLower(char16_t(ca));
            if (cb < 0x10000)
                cb = plat::FoldLower(char16_t(cb));
        }
        // An ended text gives 0, which is below every other character, so "ab" comes before "abc".
        // Code points matter here: U+10000 sorts after U+FFFD, though its first unit, D800, is the
        // smaller one.
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

// Unlike the comparisons above, iswspace follows the current C locale, so what Trim and IsBlank
// take for a space can change with it.
bool IsSpace(char16_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

// Replaces every occurrence in one pass; answers the number of replacements.
int ReplacePass(std::u16string& text, std::u16string_view oldText, std::u16string_view newText)
{
    int count = 0;
    std::u16string out;
    size_t pos = 0;
    for (;;) {
        size_t hit = text.find(oldText, pos);
        if (hit == std::u16string::npos)
            break;
        out.append(text, pos, hit - pos);
        out.append(newText);
        // The search goes on behind the match in the old text, so inserted text is not searched in
        // this pass: "aaa" with "aa" replaced by "b" gives "ba" and a count of 1. An empty oldText
        // would match at the same place without end; the callers refuse it first.
        pos = hit + oldText.size();
        ++count;
    }
    if (count) {
        out.append(text, pos, std::u16string::npos);
        text.swap(out);
    }
    return count;
}

// Passes after the first are bounded: a replacement that can rebuild the
// old text must not run forever.
constexpr int kMaxReplacePasses = 10000;

} // namespace

// Setting an empty source returns the text-number constructor to the program's resources.
void SetTextSource(TextSource source) { CurrentTextSource() = std::move(source); }

CStr::CStr(const char16_t* text) : m_text(text ? text : u"") {}
CStr::CStr(const char16_t* text, size_t count) : m_text(text ? std::u16string(text, count) : std::u16string()) {}

CStr::CStr(int textId)
{
    m_text = CurrentTextSource() ? CurrentTextSource()(textId, nullptr) : plat::res::String16(textId);
}

CStr::CStr(const wformat& format) : m_text(format.str()) {}
CStr::CStr(const CStr& a, const CStr& b) : m_text(a.m_text + b.m_text) {}
// A null text leaves the whole result empty, a's part included; AppendText, in contrast, ignores a
// null.
CStr::CStr(const CStr& a, const char16_t* text) { if (text) m_text = a.m_text + text; }
CStr::CStr(const char16_t* text, const CStr& b) { if (text) m_text = text + b.m_text; }
CStr::CStr(const char* utf8) : m_text(plat::Utf8ToUtf16(utf8 ? utf8 : "")) {}
CStr::CStr(const std::string& utf8) : m_text(plat::Utf8ToUtf16(utf8)) {}
CStr CStr::FromUtf8(std::string_view utf8) { return CStr(plat::Utf8ToUtf16(utf8)); }

CStr::~CStr()
{
    m_text.clear();
    m_narrow.clear();
}

CStr& CStr::Assign(const CStr& other) { if (this != &other) m_text = other.m_text; return *this; }
CStr& CStr::AssignText(const char16_t* text) { m_text = text ? text : u""; return *this; }
// Narrow text is read here as code page 1252, while the char constructors read UTF-8. The single
// byte E9 is an e with an acute accent here but no complete character there, so the two are not
// interchangeable.
CStr& CStr::AssignNarrow(const char* narrow) { m_text = plat::Cp1252ToUtf16(narrow ? narrow : ""); return *this; }
CStr& CStr::AssignNarrowString(const std::string& narrow) { m_text = plat::Cp1252ToUtf16(narrow); return *this; }

CStr& CStr::AssignNarrowCount(const char* narrow, int n)
{
    if (!narrow || n <= 0) {
        m_text.clear();
        return *this;
    }
    m_text = plat::Cp1252ToUtf16(std::string_view(narrow, static_cast<size_t>(n)));
    return *this;
}

CStr& CStr::AssignFormat(const wformat& format) { m_text = format.str(); return *this; }

CStr& CStr::Append(const CStr& other) { m_text += other.m_text; return *this; }

CStr& CStr::AppendText(const char16_t* begin, const char16_t* end)
{
    if (!begin)
        return *this;
    // Without an end, begin must be NUL-terminated. With one, the range is taken as it stands, and
    // an end at or before begin adds nothing.
    if (!end)
        m_text += begin;
    else if (end > begin)
        m_text.append(begin, static_cast<size_t>(end - begin));
    return *this;
}

CStr& CStr::AppendCount(const char16_t* text, int n)
{
    if (text && n > 0)
        m_text.append(text, static_cast<size_t>(n));
    return *this;
}

CStr& CStr::AppendChar(char16_t ch) { m_text += ch; return *this; }
CStr& CStr::AppendChars(char16_t ch, int n) { if (n > 0) m_text.append(static_cast<size_t>(n), ch); return *this; }

CStr& CStr::AppendPart(const CStr& part, const CStr& separator)
{
    if (part.IsEmpty())
        return *this;
    // The separator goes only between two non-empty parts, so a list can be built in a loop
    // without a leading or doubled separator.
    if (!IsEmpty())
        m_text += separator.m_text;
    m_text += part.m_text;
    return *this;
}

CStr& CStr::AppendFormat(const wformat& format) { m_text += format.str(); return *this; }
void CStr::Preallocate(int n) { if (n > 0) m_text.reserve(static_cast<size_t>(n)); }

bool CStr::Equals(const CStr& other) const { return Compare(other) == 0; }
bool CStr::EqualsText(const char16_t* text) const { return text && Collate(m_text, text, false) == 0; }
bool CStr::DiffersFrom(const CStr& other) const { return Compare(other) != 0; }
// Null counts as neither equal nor different: this and EqualsText both answer false for it, so one
// is not simply the negation of the other.
bool CStr::DiffersFromText(const char16_t* text) const { return text && Collate(m_text, text, false) != 0; }
bool CStr::IsLess(const CStr& other) const { return Compare(other) < 0; }
int CStr::Compare(const CStr& other) const { return Collate(m_text, other.m_text, false); }
int CStr::CompareText(const char16_t* text) const { return text ? Collate(m_text, text, false) : -1; }
int CStr::CompareNoCase(const CStr& other) const { return Collate(m_text, other.m_text, true); }
int CStr::CompareNoCaseText(const char16_t* text) const { return text ? Collate(m_text, text, true) : -1; }

bool CStr::IsBlank() const
{
    // An empty text is blank too, since all_of is true for an empty range.
    return std::all_of(m_text.begin(), m_text.end(), IsSpace);
}

char16_t CStr::GetAt(int i) const { return (i < 0 || i >= GetLength()) ? char16_t(0) : m_text[size_t(i)]; }
void CStr::SetAt(int i, char16_t ch) { if (i >= 0 && i < GetLength()) m_text[size_t(i)] = ch; }

CStr CStr::Left(int n) const
{
    if (n <= 0) return CStr();
    return CStr(m_text.substr(0, size_t(std::min(n, GetLength()))));
}

CStr CStr::Right(int n) const
{
    if (n <= 0) return CStr();
    int len = GetLength();
    if (n >= len) return *this;
    return CStr(m_text.substr(size_t(len - n)));
}

CStr CStr::Mid(int start, int count) const { return Left(start + count).Right(count); }

int CStr::CopyTo(char16_t* buffer, int n) const
{
    if (!buffer)
        return 0;
    int len = GetLength();
    // The closing NUL is not counted in n: with n = 3 and a longer text, four units are written.
    // An n below 1 copies the whole text, so the buffer then needs GetLength() + 1 units.
    int copy = (n < 1 || n > len) ? len : n;
    std::copy_n(m_text.data(), copy, buffer);
    buffer[copy] = 0;
    return copy;
}

const char* CStr::GetNarrow() const
{
    // The pointer leads into m_narrow, which the next GetNarrow on this object refills. It does
    // not follow later changes of the text and ends with the object.
    m_narrow = plat::Utf16ToCp1252(m_text);
    return m_narrow.c_str();
}

std::string CStr::ToUtf8() const { return plat::Utf16ToUtf8(m_text); }

int CStr::Find(const CStr& other, int start) const { return FindText(other.c_str(), start); }

int CStr::FindText(const char16_t* text, int start) const
{
    // A start equal to the length is allowed, and an empty search text is found there; a negative
    // start means 0.
    if (!text || start > GetLength())
        return -1;
    size_t hit = m_text.find(text, size_t(std::max(start, 0)));
    return hit == std::u16string::npos ? -1 : int(hit);
}

int CStr::FindChar(char16_t ch, int start) const
{
    if (start >= GetLength())
        return -1;
    size_t hit = m_text.find(ch, size_t(std::max(start, 0)));
    return hit == std::u16string::npos ? -1 : int(hit);
}

int CStr::FindLast(const CStr& other, int start) const { return FindLastText(other.c_str(), start); }

int CStr::FindLastText(const char16_t* text, int start) const
{
    if (!text || !*text || start >= GetLength())
        return -1;
    int last = -1;
    int hit = FindText(text, start);
    while (hit >= 0) {
        last = hit;
        // Moving on by one unit lets matches overlap: the last "aa" in "aaa" is at 1, not 0.
        hit = FindText(text, hit + 1);
    }
    return last;
}

int CStr::ReverseFindChar(char16_t ch, int start) const
{
    if (start >= GetLength())
        return -1;
    size_t hit = m_text.rfind(ch);
    // rfind gives the last occurrence in the whole text, so if that one lies before start there is
    // none from start on.
    if (hit == std::u16string::npos || int(hit) < start)
        return -1;
    return int(hit);
}

int CStr::Delete(int index, int count)
{
    // erase stops at the end of the text, so a count that is too large deletes the rest.
    if (index >= 0 && index < GetLength() && count > 0)
        m_text.erase(size_t(index), size_t(count));
    return GetLength();
}

int CStr::RemoveFirst(const CStr& other, int start)
{
    if (other.IsEmpty())
        return 0;
    int hit = Find(other, start);
    if (hit < 0)
        return 0;
    m_text.erase(size_t(hit), other.m_text.size());
    return GetLength();
}

int CStr::RemoveAll(const CStr& other)
{
    if (other.IsEmpty())
        return -1;
    int first = Find(other, 0);
    if (first < 0)
        return -1;
    // Each search begins again at 0, so a match formed by the removal goes too: "aabb" without
    // "ab" becomes "ab" and then empty. The answer is the place of the first match, here 1. The
    // text shrinks every time, so the loop ends.
    for (int hit = first; hit >= 0; hit = Find(other, 0))
        m_text.erase(size_t(hit), other.m_text.size());
    return first;
}

int CStr::Insert(int index, const char16_t* text)
{
    if (!text)
        return -1;
    // An index outside the text is moved to the nearer end, so a negative one inserts in front and
    // a large one appends.
    index = std::clamp(index, 0, GetLength());
    m_text.insert(size_t(index), text);
    return GetLength();
}

int CStr::InsertChar(int index, char16_t ch)
{
    index = std::clamp(index, 0, GetLength());
    m_text.insert(size_t(index), 1, ch);
    return GetLength();
}

int CStr::ReplaceFrom(const CStr& oldText, const CStr& newText, int start)
{
    if (IsEmpty() || oldText.IsEmpty() || newText.IsEmpty())
        return -1;
    if (Find(oldText, 0) < 0)
        return -1;
    if (start == 0)
        return ReplacePass(m_text, oldText.m_text, newText.m_text);
    // Only the tail is searched, so a match that begins before start and reaches past it stays.
    CStr head = Left(start);
    CStr tail = Right(GetLength() - start);
    int count = ReplacePass(tail.m_text, oldText.m_text, newText.m_text);
    m_text = head.m_text + tail.m_text;
    // For a start other than 0 the head's length is added to the count: in "xaxa" from 2, "a" to
    // "b" makes one replacement and answers 1 + 2 = 3.
    return count + head.GetLength();
}

int CStr::ReplaceCharFrom(char16_t oldCh, char16_t newCh, int start)
{
    if (IsEmpty() || FindChar(oldCh, 0) < 0)
        return -1;
    int from = std::clamp(start, 0, GetLength());
    int count = 0;
    for (size_t i = size_t(from); i < m_text.size(); ++i)
        if (m_text[i] == oldCh) {
            m_text[i] = newCh;
            ++count;
        }
    // Same convention as ReplaceFrom: the count alone for start 0, otherwise the count plus the
    // clamped start.
    return start == 0 ? count : count + from;
}

int CStr::ReplaceAll(const CStr& oldText, const CStr& newText)
{
    if (IsEmpty() || oldText.IsEmpty() || newText.IsEmpty() || Find(oldText, 0) < 0)
        return -1;
    int first = ReplacePass(m_text, oldText.m_text, newText.m_text);
    // A new text that holds the old one would rebuild it on every pass.
    if (newText.m_text.find(oldText.m_text) != std::u16string::npos)
        return first;
    // Further passes take matches that the replacing itself made: "aaaa" with "aa" to "a" becomes
    // "aa", then "a". The answer stays the first pass's count, here 2.
    for (int pass = 0; pass < kMaxReplacePasses && !IsEmpty() && Find(oldText, 0) >= 0; ++pass)
        ReplacePass(m_text, oldText.m_text, newText.m_text);
    return first;
}

int CStr::ReplaceAllChar(char16_t oldCh, char16_t newCh)
{
    if (IsEmpty() || FindChar(oldCh, 0) < 0)
        return -1;
    int count = 0;
    for (auto& c : m_text)
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    return count;
}

CStr& CStr::Trim()
{
    // With the right end trimmed first, a text of spaces is already empty before the left side is
    // looked at.
    TrimRight();
    size_t b = 0;
    while (b < m_text.size() && IsSpace(m_text[b])) ++b;
    m_text.erase(0, b);
    return *this;
}

CStr& CStr::TrimRight()
{
    size_t e = m_text.size();
    while (e > 0 && IsSpace(m_text[e - 1])) --e;
    m_text.resize(e);
    return *this;
}

// Folding maps one unit to one unit, so the length and all positions in the text stay valid.
CStr& CStr::MakeLower() { for (auto& c : m_text) c = plat::FoldLower(c); return *this; }
CStr& CStr::MakeUpper() { for (auto& c : m_text) c = plat::FoldUpper(c); return *this; }
void CStr::Empty() { m_text.clear(); }

void CStr::Write(std::ostream& out) const
{
    NBinary::Put<uint8_t>(out, 0xE0);
    NBinary::Put<uint16_t>(out, 1);
    // The count is in bytes and includes the closing NUL: "ab" gives 6, and with the 7 bytes
    // before it a record of 13. An empty text has the count 0 and no NUL.
    uint32_t bytes = m_text.empty() ? 0 : uint32_t((m_text.size() + 1) * 2);
    NBinary::Put<uint32_t>(out, bytes);
    if (bytes) {
        for (char16_t c : m_text)
            NBinary::Put<uint16_t>(out, c);
        NBinary::Put<uint16_t>(out, 0);
    }
}

void CStr::Read(std::istream& in)
{
    m_text.clear();
    // A string record whose bytes are all ready in the stream's buffer is
    // taken from there at once: its marker (E0), the u16 that follows, its
    // byte count and its UTF-16LE text, cut at the first NUL. Any other is
    // read field by field below, with the same outcome.
    constexpr size_t kHead = 7;
    if (std::streambuf* buffer = NBinary::ReadyBytes(in, kHead)) {
        const auto* p = reinterpret_cast<const unsigned char*>(NBinary::GetArea::Next(buffer));
        const uint32_t bytes = uint32_t(p[3]) | uint32_t(p[4]) << 8 | uint32_t(p[5]) << 16 | uint32_t(p[6]) << 24;
        // Nothing has been taken from the buffer yet, so when a test fails here the reading below
        // starts at the same first byte.
        if (p[0] == 0xE0 && bytes <= MaxRecordBytes && NBinary::GetArea::Left(buffer) - kHead >= bytes) {
            const unsigned char* text = p + kHead;
            size_t units = bytes / 2;
            for (size_t i = 0; i < units; ++i)
                if (text[2 * i] == 0 && text[2 * i + 1] == 0) {
                    units = i;
                    break;
                }
            m_text.resize(units);
            for (size_t i = 0; i < units; ++i)
                m_text[i] = char16_t(text[2 * i] | (text[2 * i + 1] << 8));
            // The whole stated count is skipped even if the text was cut at a NUL, so the stream
            // stands at the next record.
            NBinary::GetArea::Skip(buffer, kHead + bytes);
            return;
        }
    }
    if (IsStringRecord(in)) {
        NBinary::Get<uint8_t>(in);
        NBinary::Get<uint16_t>(in);
        uint32_t bytes = NBinary::Get<uint32_t>(in);
        if (!in || bytes == 0)
            return;
        if (bytes > MaxRecordBytes) {
            in.setstate(std::ios::failbit);
            return;
        }
        // Read in pieces so that a count beyond the data fails the stream
        // without allocating the whole claimed size first.
        // Short texts (most are) go through a buffer on the stack.
        std::u16string units;
        char small[512];
        std::vector<char> piece;
        uint32_t left = bytes;
        while (left > 0) {
            // The piece size is even, so no unit is split between two pieces: 70000 bytes come as
            // 65536 and 4464. With an odd count the last byte is read and dropped.
            uint32_t n = std::min<uint32_t>(left, 65536);
            char* data = small;
            if (n > sizeof small) {
                piece.resize(n);
                data = piece.data();
            }
            // On missing data the text stays empty, because the units collected so far reach
            // m_text only after the loop.
            if (!NBinary::GetBytes(in, data, n))
                return;
            const size_t at = units.size();
            units.resize(at + n / 2);
            for (uint32_t i = 0; i + 1 < n; i += 2)
                units[at + i / 2] = char16_t(uint8_t(data[i]) | (uint8_t(data[i + 1]) << 8));
            left -= n;
        }
        size_t nul = units.find(u'\0');
        if (nul != std::u16string::npos)
            units.resize(nul);
        m_text = std::move(units);
        return;
    }
    uint32_t marker = NBinary::Get<uint32_t>(in);
    if (!in || marker != 0x05765768u)
        return;
    uint32_t n = NBinary::Get<uint32_t>(in);
    if (!in)
        return;
    // The count leaves out the closing NUL, which is read as well. Refusing n equal to the limit
    // keeps n + 1 within MaxRecordBytes.
    if (n >= MaxRecordBytes) {
        in.setstate(std::ios::failbit);
        return;
    }
    ReadNarrow(in, int(n) + 1);
}

void CStr::ReadNarrow(std::istream& in, int n)
{
    m_text.clear();
    if (n <= 0)
        return;
    // In pieces, as the new form is read: a claimed size beyond the data
    // fails the stream without the whole size being allocated first.
    std::string bytes;
    for (size_t left = size_t(n); left > 0;) {
        size_t k = std::min<size_t>(left, 65536);
        size_t at = bytes.size();
        bytes.resize(at + k);
        in.read(bytes.data() + at, std::streamsize(k));
        size_t got = size_t(in.gcount());
        // Only the bytes that arrived are kept. Unlike the newer form, a narrow text cut short
        // keeps its beginning, while the stream is left failed.
        bytes.resize(at + got);
        if (got < k)
            break;
        left -= k;
    }
    size_t nul = bytes.find('\0');
    if (nul != std::string::npos)
        bytes.resize(nul);
    m_text = plat::Cp1252ToUtf16(bytes);
}

CStr operator+(const CStr& a, const CStr& b) { return CStr(a, b); }

bool IsStringRecord(std::istream& in)
{
    // A byte ready in the buffer of a good, untied stream is what peek
    // answers.
    if (std::streambuf* buffer = NBinary::ReadyBytes(in, 1))
        return uint8_t(*NBinary::GetArea::Next(buffer)) == 0xE0;
    auto c = in.peek();
    if (c == std::char_traits<char>::eof()) {
        // peek sets eofbit at the end of the data; it is taken back so that asking does not change
        // what the caller sees.
        in.clear(in.rdstate() & ~std::ios::eofbit);
        return false;
    }
    return c == 0xE0;
}

bool IsOldStringRecord(std::istream& in)
{
    auto pos = in.tellg();
    char bytes[4];
    bool ok = bool(in.read(bytes, 4));
    // A short read sets failbit, and seekg does nothing on a failed stream, so the state is
    // cleared before going back. This also drops error bits set earlier, and the stream must be
    // seekable.
    in.clear();
    in.seekg(pos);
    return ok && uint8_t(bytes[0]) == 0x68 && uint8_t(bytes[1]) == 0x57 && uint8_t(bytes[2]) == 0x76
        && uint8_t(bytes[3]) == 0x05;
}

void WriteCStrToWStream(std::wostream& out, const CStr& s) { out << plat::Utf16ToWide(s.Text()); }
