#pragma once
// The text conventions of the calculator's own files (sessions, preference
// files, mixture files, "prefs"): single-byte text in the Windows-1252 code
// page with CR LF line ends, written as print statements and read as
// free-format fields.
//
// Writing: a Print item is a number with its sign position and a trailing
// blank (" 5 ", "-2 ", " .5 "), or a text as it stands; items follow each
// other directly or start at the next 14-column print zone. A Str text is a
// number with its sign position and no trailing blank. A quoted text is the
// text in double quotes (a double quote inside it becomes a single one).
//
// Reading: a field skips leading blanks; a quoted field runs to the next
// quote; a number ends at a blank, a comma or the line end; a text field at
// a comma or the line end; a line read takes the rest of the line. A failed
// read is the caller's step to skip. Files that are damaged (bytes that are
// not text, a line longer than any the writer makes) are marked damaged as a
// whole.
//
// The writer keeps every line readable: a text item is cut to kMaxTextChars
// characters, a text line's control characters become blanks, and a quoted
// text's too except its line breaks and tabs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace praxol {

class CalcFileWriter {
public:
    static constexpr size_t kMaxTextChars = 16 * 1024;

    void PrintInt(int64_t v);
    // The shortest text that reads back as v at 7 (single) or 15 (double) digits.
    void PrintReal(double v, bool single = false);
    void PrintText(std::string_view utf8);
    // Moves to the start of the next print zone.
    void NextZone();
    void Str(double v, bool single = false);
    void Quoted(std::string_view utf8);
    void EndLine();

    // The whole text written so far, in the file's code page.
    std::string Bytes() const;
    // How many texts were cut to kMaxTextChars.
    int CutTexts() const { return m_cut; }

    // The number text of a Print item or Str text without sign position and blanks.
    static std::string NumberText(double v, bool single);

private:
    std::string m_out;   // finished lines (UTF-8)
    std::string m_line;  // the line being written (UTF-8)
    size_t m_column = 0; // characters on the current line
    int m_cut = 0;
    void Append(std::string_view utf8);
};

class CalcFileReader {
public:
    // The longest line a session holds: a table row of 301 columns, each two
    // quoted texts of at most kMaxTextChars characters (one byte each in the
    // file's code page, two for a character beyond it).
    static constexpr size_t kMaxLine = 32u << 20;

    // The largest file each kind can be, far above what the writer makes of
    // the most it holds: a mixture file (a name, 20 components and 190
    // pair lines: under 0.2 MB), a preference file (the options block with
    // its 30 unit names, and a mixture: under 2 MB), the start-up flags,
    // and a session (500 tables and 200 plots; see kMaxSessionBytes).
    static constexpr uint64_t kMaxMixtureBytes = 1u << 20;
    static constexpr uint64_t kMaxPreferenceBytes = 8u << 20;
    static constexpr uint64_t kMaxStartPrefsBytes = 64u << 10;
    static constexpr uint64_t kUnlimited = ~uint64_t{0};

    // Reads the file's bytes; a damaged file reads nothing.
    explicit CalcFileReader(std::string_view bytes);
    // A file larger than maxBytes is not read at all (TooLarge); one with
    // bytes that are not text is read only up to them.
    static CalcFileReader FromFile(const std::string& path, bool* opened = nullptr, uint64_t maxBytes = kUnlimited);
    // The same, read as far as the reads go and no further: the file's
    // text is taken chunk by chunk as the fields need it and let go of once
    // read, so that what the reader holds is bounded by the fields, not by
    // the file (bytes that are not text are damage where the reads reach
    // them).
    static CalcFileReader OnDemand(const std::string& path, bool* opened = nullptr, uint64_t maxBytes = kUnlimited);
    CalcFileReader(CalcFileReader&&) noexcept;
    CalcFileReader& operator=(CalcFileReader&&) noexcept;
    // A copy reads on from where the reader stands, through the text read so
    // far (of a file read on demand, no further).
    CalcFileReader(const CalcFileReader& other);
    CalcFileReader& operator=(const CalcFileReader& other);
    ~CalcFileReader();

    bool ReadNumber(double& value);
    bool ReadInt(int32_t& value);  // a number, rounded as a whole number
    bool ReadInt(int16_t& value);
    bool ReadText(std::string& value);  // a free-format text field (UTF-8)
    bool ReadLine(std::string& value);  // the rest of the current line (UTF-8)
    bool AtEnd() { return !Has(m_pos); }
    // At most what is left to read (characters; of a file read on demand,
    // the bytes of the file not yet read count one each).
    size_t Remaining() const;

    bool Damaged() const { return m_damaged; }
    // Refused unread: the file is larger than any of its kind can be.
    bool TooLarge() const { return m_tooLarge; }
    // The file's size in bytes (FromFile).
    uint64_t FileBytes() const { return m_fileBytes; }
    // Nothing but blanks and line ends (or nothing at all).
    bool Blank() const;
    // Nothing but blanks and line ends left to read; otherwise the reader
    // stands on the first line that holds more (Line()), having read no
    // further than that line's chunk of the file.
    bool RestBlank();
    void MarkDamaged(const std::string& reason);
    // The same, naming the line the damage is on.
    void MarkDamaged(const std::string& reason, int line);
    const std::string& DamageReason() const { return m_reason; }
    // The line (from 1) the reader is on, or the damaged line.
    int Line() const { return m_damaged ? m_damageLine : m_lineNumber; }

private:
    struct Source;
    std::string m_text;  // UTF-8 (of a file read on demand, from the first character not yet let go of)
    size_t m_pos = 0;
    std::unique_ptr<Source> m_source;  // the file read on demand
    int m_lineNumber = 1;
    bool m_damaged = false;
    std::string m_reason;
    int m_damageLine = 0;
    bool m_tooLarge = false;
    uint64_t m_fileBytes = 0;

    void SkipBlanks();
    void SkipLineEnd();
    void CountLineEnds(std::string_view text);
    void FinishField();
    bool AtLineEnd();
    // Whether the text holds position `at`, reading on where it does not yet.
    bool Has(size_t at) { return at < m_text.size() || (m_source && MoreUpTo(at)); }
    bool MoreUpTo(size_t at);
    // Reads the next chunk of the file; false at its end or its damage.
    bool More();
    // Lets go of the text already read (positions before m_pos).
    void LetGo();
    // The position of `c` from `from` on (reading on), npos when there is none.
    size_t Find(char c, size_t from);
};

// What a refusal tells the user: "line 6: a mole fraction that is not a
// number", or the size of a file too large to be read.
std::string DamageDetail(const CalcFileReader& in);

// The text of a file's bytes, as UTF-8. The calculator's files are in the
// single-byte code page; one that an editor saved as UTF-8 with a leading
// byte-order mark is read as UTF-8, without the mark.
std::string FileTextToUtf8(std::string_view bytes);

// Cuts a text (UTF-8) longer than the writer's longest to kMaxTextChars
// characters, counted as the writer counts them; true when it was cut.
bool CutToTextLimit(std::string& utf8);

// The leading number of a text ("." as the decimal point), 0 when none.
double LeadingNumber(std::string_view text);

} // namespace praxol
