#pragma once
// CStr: the one text value of the program. UTF-16 text with null-safe
// construction and comparison, search and replace, a narrow (Windows-1252)
// copy on demand, and the string record of the binary streams:
//   E0, u16 version 1, u32 byte count (0 or (length + 1) * 2), UTF-16LE + NUL.
// Old narrow records (u32 0x05765768, u32 n, n bytes + NUL) are still read.

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

class wformat;

class CStr {
public:
    CStr() = default;
    CStr(const CStr& other) = default;
    CStr(CStr&& other) noexcept = default;
    CStr(const char16_t* text);
    CStr(const char16_t* text, size_t count);
    CStr(std::u16string text) : m_text(std::move(text)) {}
    CStr(std::u16string_view text) : m_text(text) {}
    // The text with this id from the program's text resources; empty when
    // the id has no text.
    explicit CStr(int textId);
    CStr(const wformat& format);
    CStr(const CStr& a, const CStr& b);
    CStr(const CStr& a, const char16_t* text);    // null text: empty result
    CStr(const char16_t* text, const CStr& b);    // null text: empty result
    // UTF-8 conveniences (not the narrow code page).
    CStr(const char* utf8);
    CStr(const std::string& utf8);
    static CStr FromUtf8(std::string_view utf8);
    virtual ~CStr();

    CStr& operator=(const CStr& other) = default;
    CStr& operator=(CStr&& other) noexcept = default;
    CStr& operator=(const char16_t* text) { return AssignText(text); }

    CStr& Assign(const CStr& other);
    CStr& AssignText(const char16_t* text);
    CStr& AssignNarrow(const char* narrow);
    CStr& AssignNarrowString(const std::string& narrow);
    CStr& AssignNarrowCount(const char* narrow, int n);
    CStr& AssignFormat(const wformat& format);

    CStr& Append(const CStr& other);
    CStr& AppendText(const char16_t* begin, const char16_t* end = nullptr);
    CStr& AppendCount(const char16_t* text, int n);
    CStr& AppendChar(char16_t ch);
    CStr& AppendChars(char16_t ch, int n);
    CStr& AppendPart(const CStr& part, const CStr& separator);
    CStr& AppendFormat(const wformat& format);
    void Preallocate(int n);

    // Order by code point up to the first NUL, the same under every locale
    // (the NoCase forms after plat::FoldLower of each character).
    bool Equals(const CStr& other) const;
    bool EqualsText(const char16_t* text) const;        // null: false
    bool DiffersFrom(const CStr& other) const;
    bool DiffersFromText(const char16_t* text) const;   // null: false as well
    bool IsLess(const CStr& other) const;
    int Compare(const CStr& other) const;
    int CompareText(const char16_t* text) const;        // null: -1
    int CompareNoCase(const CStr& other) const;
    int CompareNoCaseText(const char16_t* text) const;  // null: -1

    int GetLength() const { return static_cast<int>(m_text.size()); }
    int GetAllocLength() const { return static_cast<int>(m_text.capacity()); }
    bool IsEmpty() const { return m_text.empty(); }
    bool IsBlank() const;
    char16_t GetAt(int i) const;
    void SetAt(int i, char16_t ch);
    CStr Left(int n) const;
    CStr Right(int n) const;
    CStr Mid(int start, int count) const;
    int CopyTo(char16_t* buffer, int n) const;
    const char* GetNarrow() const;

    // Wide text access: valid until the next change.
    const char16_t* c_str() const { return m_text.c_str(); }
    const std::u16string& Text() const { return m_text; }
    std::string ToUtf8() const;

    int Find(const CStr& other, int start = 0) const;
    int FindText(const char16_t* text, int start = 0) const;
    int FindChar(char16_t ch, int start = 0) const;
    int FindLast(const CStr& other, int start = 0) const;
    int FindLastText(const char16_t* text, int start = 0) const;
    int ReverseFindChar(char16_t ch, int start = 0) const;

    int Delete(int index, int count = 1);
    int RemoveFirst(const CStr& other, int start = 0);
    int RemoveAll(const CStr& other);
    int Insert(int index, const char16_t* text);
    int InsertChar(int index, char16_t ch);
    int ReplaceFrom(const CStr& oldText, const CStr& newText, int start = 0);
    int ReplaceCharFrom(char16_t oldCh, char16_t newCh, int start = 0);
    int ReplaceAll(const CStr& oldText, const CStr& newText);
    int ReplaceAllChar(char16_t oldCh, char16_t newCh);
    CStr& Trim();
    CStr& TrimRight();
    CStr& MakeLower();
    CStr& MakeUpper();
    void Empty();

    void Write(std::ostream& out) const;
    void Read(std::istream& in);
    void ReadNarrow(std::istream& in, int n);
    int GetStreamSize() const { return m_text.empty() ? 7 : 2 * GetLength() + 9; }

    bool operator==(const CStr& other) const { return Equals(other); }
    bool operator<(const CStr& other) const { return IsLess(other); }

    // The largest byte count a string record may claim (a damaged record
    // beyond it is rejected rather than allocated).
    static constexpr uint32_t MaxRecordBytes = 64u * 1024u * 1024u;

private:
    std::u16string m_text;
    mutable std::string m_narrow;
};

CStr operator+(const CStr& a, const CStr& b);

bool IsStringRecord(std::istream& in);
bool IsOldStringRecord(std::istream& in);
void WriteCStrToWStream(std::wostream& out, const CStr& s);

// Where texts by id come from: the program's resource module by default.
// Tests may set another source; nullptr restores the default.
using TextSource = std::function<std::u16string(int id, bool* found)>;
void SetTextSource(TextSource source);
