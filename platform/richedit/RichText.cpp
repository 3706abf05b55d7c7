#include "platform/richedit/RichText.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <map>
#include <optional>

#include "platform/os/Text.h"
#include "platform/os/AsciiCase.h"

namespace plat {

namespace {

// Converts through a one-byte view, so 0x93 becomes U+201C. front() needs the conversion to give
// at least one unit.
char16_t FromCp1252(unsigned char b)
{
    const char narrow = static_cast<char>(b);
    return Cp1252ToUtf16(std::string_view(&narrow, 1)).front();
}

// Groups deeper than this keep the state of the deepest kept level (the
// text is still read; only formatting changes inside are merged).
constexpr size_t kMaxDepth = 200;

enum class Dest { Text, FontTable, ColorTable, Skip };

// An opening brace copies the top state and a closing brace drops the copy, so bold set in {\b x}
// ends with the group. The destination is copied too, which is how a skipped group silences the
// groups inside it.
struct State {
    Dest dest = Dest::Text;
    // Negative numbers are never stored in m_fonts, so -1 finds no face and the run keeps the
    // default one.
    int font = -1;
    int32_t halfPoints = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    int color = 0;
    int ucSkip = 1;
    ParaAlign align = ParaAlign::Left;
};

class Reader {
public:
    Reader(const std::string& s, RichText& out) : m_s(s), m_out(out) {}

    // Starts with one paragraph, so even empty input leaves one in the result. Each branch moves
    // m_pos forward, so malformed input cannot stall the loop.
    void Run()
    {
        m_out.paragraphs.assign(1, RichParagraph{});
        // The base state is never popped, so St() stays valid and text after a surplus '}' is
        // still read.
        m_stack.push_back(State{});
        size_t depth = 0; // groups open beyond the kept stack
        while (m_pos < m_s.size()) {
            char c = m_s[m_pos];
            if (c == '{') {
                ++m_pos;
                // With 200 states on the stack, three more '{' only raise depth to 3; the next
                // three '}' lower it again before a state is popped, so the levels stay matched.
                if (m_stack.size() < kMaxDepth)
                    m_stack.push_back(m_stack.back());
                else
                    ++depth;
                m_groupStart = true;
            } else if (c == '}') {
                ++m_pos;
                FlushFontName();
                if (depth > 0)
                    --depth;
                else if (m_stack.size() > 1)
                    m_stack.pop_back();
                m_groupStart = false;
            } else if (c == '\\') {
                ControlWord();
                m_groupStart = false;
            } else if (c == '\r' || c == '\n') {
                // Raw line breaks are no text. They leave m_groupStart set, so a destination word
                // on the next line still counts as first.
                ++m_pos;
            } else {
                ++m_pos;
                m_groupStart = false;
                Char(static_cast<unsigned char>(c));
            }
        }
        FlushFontName();
        // The writer never ends the text with \par; a reader that meets one
        // keeps the empty paragraph after it as it is.
    }

private:
    State& St() { return m_stack.back(); }

    void Char(char16_t ch)
    {
        State& st = St();
        switch (st.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            if (ch == u';')
                FlushFontName();
            else if (m_fontNumber >= 0)
                m_fontName.push_back(ch);
            return;
        case Dest::ColorTable:
            if (ch == u';') {
                // An entry with no colour set is stored empty and means automatic. In
                // {\colortbl;\red255;} the first ';' makes entry 0 empty and the second makes
                // entry 1 red.
                m_colors.push_back(m_colorSet ? std::optional<Color>(m_color) : std::nullopt);
                m_color = 0;
                m_colorSet = false;
            }
            return;
        case Dest::Text:
            break;
        }
        Emit(std::u16string(1, ch));
    }

    // Joins the text to the last run when the format is the same; without this each character read
    // would become its own run.
    void Emit(const std::u16string& text)
    {
        const State& st = St();
        RichParagraph& para = m_out.paragraphs.back();
        para.align = st.align;
        RichRun run;
        auto f = m_fonts.find(st.font);
        if (f != m_fonts.end())
            run.face = f->second;
        // A half point is 10 twips: \fs24 gives 240, which is 12 points.
        run.heightTwips = st.halfPoints * 10;
        run.bold = st.bold;
        run.italic = st.italic;
        run.underline = st.underline;
        run.strikeOut = st.strike;
        // Index 0, an index past the table and an empty entry all leave the run on automatic
        // colour.
        if (st.color > 0 && size_t(st.color) < m_colors.size() && m_colors[size_t(st.color)]) {
            run.autoColor = false;
            run.color = *m_colors[size_t(st.color)];
        }
        if (!para.runs.empty() && para.runs.back().SameFormat(run))
            para.runs.back().text += text;
        else {
            run.text = text;
            para.runs.push_back(std::move(run));
        }
    }

    // Stores the open font entry and closes it. A ';', a '}', the next \f and the end of the text
    // all call it; after the first call the number is -1, so in "Arial;}" the brace stores nothing
    // more.
    void FlushFontName()
    {
        if (m_fontNumber >= 0) {
            std::u16string name = m_fontName;
            while (!name.empty() && name.back() == u' ')
                name.pop_back();
            if (name.size() > 32)
                name.resize(32);
            m_fonts[m_fontNumber] = name;
        }
        m_fontNumber = -1;
        m_fontName.clear();
    }

    static bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // Leaves m_pos behind the escape or word, including its number and closing space, so Run goes
    // on with what follows.
    void ControlWord()
    {
        ++m_pos; // backslash
        if (m_pos >= m_s.size())
            return;
        char c = m_s[m_pos];
        if (!IsAlpha(c)) {
            ++m_pos;
            switch (c) {
            case '\\': case '{': case '}':
                Char(char16_t(c));
                break;
            case '~':
                Char(u'\u00A0');
                break;
            case '-':
                break;
            case '_':
                Char(u'\u2011');
                break;
            case '*':
                St().dest = Dest::Skip;
                break;
            case '\'': {
                int v = 0;
                int n = 0;
                while (n < 2 && m_pos < m_s.size() && std::isxdigit(static_cast<unsigned char>(m_s[m_pos]))) {
                    char h = m_s[m_pos++];
                    // Two digits at most: \'e9 gives 14 * 16 + 9 = 233. One digit is accepted,
                    // none gives no character.
                    v = v * 16 + (IsDigit(h) ? h - '0' : (plat::AsciiLower(h) - 'a' + 10));
                    ++n;
                }
                if (n > 0)
                    AnsiChar(static_cast<unsigned char>(v));
                break;
            }
            // A backslash before a line break counts as \par. For "\r\n" the '\r' is taken here
            // and Run skips the '\n', so one paragraph break results.
            case '\r': case '\n':
                Paragraph();
                break;
            default:
                break;
            }
            return;
        }
        std::string word;
        while (m_pos < m_s.size() && IsAlpha(m_s[m_pos]) && word.size() < 32)
            word.push_back(m_s[m_pos++]);
        while (m_pos < m_s.size() && IsAlpha(m_s[m_pos]))
            ++m_pos; // an overlong word is cut
        bool hasParam = false;
        bool negative = false;
        int64_t param = 0;
        // A '-' is a sign only before a digit; in \b-x it stays in the text.
        if (m_pos < m_s.size() && m_s[m_pos] == '-' && m_pos + 1 < m_s.size() && IsDigit(m_s[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_s.size() && IsDigit(m_s[m_pos])) {
            hasParam = true;
            // The test keeps the value below 1000000000 however many digits follow; further digits
            // are passed over, and the clamp below limits it to 100000000.
            if (param < 100000000)
                param = param * 10 + (m_s[m_pos] - '0');
            ++m_pos;
        }
        if (negative)
            param = -param;
        // One space belongs to the control word as its end; a second one is text.
        if (m_pos < m_s.size() && m_s[m_pos] == ' ')
            ++m_pos;
        Apply(word, hasParam, static_cast<int32_t>(std::clamp<int64_t>(param, -100000000, 100000000)));
    }

    void AnsiChar(unsigned char b)
    {
        if (m_ucPending > 0) {
            --m_ucPending;
            return;
        }
        Char(FromCp1252(b));
    }

    // The paragraph being ended takes the alignment in force now, even if its text was read under
    // another one, and the next paragraph starts with the same.
    void Paragraph()
    {
        if (St().dest != Dest::Text)
            return;
        m_out.paragraphs.back().align = St().align;
        RichParagraph next;
        next.align = St().align;
        m_out.paragraphs.push_back(std::move(next));
    }

    // Changes touch the top state only, so they end with the group. A missing number has its own
    // meaning per word: \b switches on like \b1, \fs gives 24 half points.
    void Apply(const std::string& w, bool has, int32_t p)
    {
        State& st = St();
        const bool on = !has || p != 0;
        if (w == "fonttbl")
            st.dest = Dest::FontTable;
        else if (w == "colortbl") {
            st.dest = Dest::ColorTable;
            m_colors.clear();
        } else if (w == "info" || w == "stylesheet" || w == "pict" || w == "object" || w == "header" ||
                   w == "footer" || w == "footnote" || w == "fldinst" || w == "themedata" ||
                   w == "colorschememapping" || w == "latentstyles" || w == "datastore" || w == "xmlnstbl" ||
                   w == "listtable" || w == "listoverridetable" || w == "rsidtbl" || w == "generator" ||
                   w == "filetbl" || w == "revtbl" || w == "pntext" || w == "pntxta" || w == "pntxtb")
            st.dest = Dest::Skip;
        else if (w == "f") {
            if (st.dest == Dest::FontTable) {
                FlushFontName();
                m_fontNumber = has ? p : 0;
            } else
                st.font = has ? p : 0;
        } else if (w == "red" || w == "green" || w == "blue") {
            if (st.dest == Dest::ColorTable) {
                int v = std::clamp<int32_t>(has ? p : 0, 0, 255);
                int shift = w == "red" ? 0 : (w == "green" ? 8 : 16);
                // Clears one byte of the colour and fills it: green 128 sets 0x8000 and leaves red
                // and blue as they were.
                m_color = (m_color & ~(0xFFu << shift)) | (Color(v) << shift);
                m_colorSet = true;
            }
        } else if (w == "fs")
            st.halfPoints = has ? std::clamp<int32_t>(p, 0, 3276) : 24;
        else if (w == "b")
            st.bold = on;
        else if (w == "i")
            st.italic = on;
        else if (w == "ul")
            st.underline = on;
        else if (w == "ulnone")
            st.underline = false;
        else if (w == "strike")
            st.strike = on;
        else if (w == "cf")
            st.color = has ? p : 0;
        else if (w == "plain") {
            st.font = -1;
            st.halfPoints = 0;
            st.bold = st.italic = st.underline = st.strike = false;
            st.color = 0;
        } else if (w == "pard" || w == "ql" || w == "qc" || w == "qr" || w == "qj") {
            st.align = w == "qc" ? ParaAlign::Center
                       : w == "qr" ? ParaAlign::Right
                       : w == "qj" ? ParaAlign::Justify
                                   : ParaAlign::Left;
            // Paragraph properties belong to the paragraph being read.
            if (st.dest == Dest::Text)
                m_out.paragraphs.back().align = st.align;
        } else if (w == "par")
            Paragraph();
        else if (w == "line")
            Char(u'\u2028');
        else if (w == "tab")
            Char(u'\t');
        else if (w == "emdash")
            Char(u'\u2014');
        else if (w == "endash")
            Char(u'\u2013');
        else if (w == "bullet")
            Char(u'\u2022');
        else if (w == "lquote")
            Char(u'\u2018');
        else if (w == "rquote")
            Char(u'\u2019');
        else if (w == "ldblquote")
            Char(u'\u201C');
        else if (w == "rdblquote")
            Char(u'\u201D');
        else if (w == "uc")
            st.ucSkip = std::clamp<int32_t>(has ? p : 1, 0, 8);
        else if (w == "u" && has) {
            int32_t v = p < 0 ? p + 65536 : p;
            if (v >= 0 && v <= 0xFFFF)
                Char(char16_t(v));
            SkipFallback(st.ucSkip);
        } else if (m_groupStart && st.dest == Dest::Text && w != "rtf" && w != "ansi" && w != "deff" &&
                   w != "ansicpg" && w != "viewkind" && w != "uc" && IsDestinationWord(w))
            st.dest = Dest::Skip;
        // Every other control word is skipped.
    }

    // Groups that carry no text of ours.
    static bool IsDestinationWord(const std::string& w)
    {
        static const char* const kWords[] = {"author", "title", "subject", "operator", "company",
                                             "bkmkstart", "bkmkend", "field", "shp", "nonshppict"};
        for (const char* k : kWords)
            if (w == k)
                return true;
        return false;
    }

    // Skips the fallback characters after \uN: plain characters or \'hh
    // each count one; a group or another control word ends the skipping.
    void SkipFallback(int count)
    {
        while (count > 0 && m_pos < m_s.size()) {
            char c = m_s[m_pos];
            if (c == '{' || c == '}')
                return;
            if (c == '\r' || c == '\n') {
                ++m_pos;
                continue;
            }
            if (c == '\\') {
                if (m_pos + 1 < m_s.size() && m_s[m_pos + 1] == '\'') {
                    m_pos += 2;
                    for (int n = 0; n < 2 && m_pos < m_s.size() &&
                                    std::isxdigit(static_cast<unsigned char>(m_s[m_pos]));
                         ++n)
                        ++m_pos;
                    --count;
                    continue;
                }
                return;
            }
            ++m_pos;
            --count;
        }
    }

    const std::string& m_s;
    RichText& m_out;
    size_t m_pos = 0;
    std::vector<State> m_stack;
    std::map<int, std::u16string> m_fonts;
    int m_fontNumber = -1;
    std::u16string m_fontName;
    std::vector<std::optional<Color>> m_colors;
    Color m_color = 0;
    bool m_colorSet = false;
    int m_ucPending = 0;
    bool m_groupStart = false;
};

// The Reader gets the same characters back, save that '\n' and '\r' return as U+2028. The space
// after \tab and \line ends the word and is not read as text.
void Escape(std::string& out, const std::u16string& text)
{
    for (char16_t ch : text) {
        if (ch == u'\\' || ch == u'{' || ch == u'}') {
            out.push_back('\\');
            out.push_back(char(ch));
        } else if (ch == u'\t')
            out += "\\tab ";
        else if (ch == u'\u2028' || ch == u'\n' || ch == u'\r')
            out += "\\line ";
        else if (ch >= 0x20 && ch < 0x7F)
            out.push_back(char(ch));
        else {
            char buf[24];
            std::snprintf(buf, sizeof buf, "\\u%d?", int(int16_t(ch)));
            out += buf;
        }
    }
}

} // namespace

// Empty runs are dropped before joining, so a bold "a", an empty run and a bold "b" become one
// bold "ab". Paragraphs without text stay, with no runs.
void RichText::Normalize()
{
    for (RichParagraph& p : paragraphs) {
        std::vector<RichRun> runs;
        for (RichRun& r : p.runs) {
            if (r.text.empty())
                continue;
            if (r.autoColor)
                r.color = 0;
            if (!runs.empty() && runs.back().SameFormat(r))
                runs.back().text += r.text;
            else
                runs.push_back(r);
        }
        p.runs = std::move(runs);
    }
}

std::u16string RichText::PlainText(const std::u16string& paragraphBreak) const
{
    std::u16string s;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i)
            s += paragraphBreak;
        for (const RichRun& r : paragraphs[i].runs)
            s += r.text;
    }
    return s;
}

// The text is read whatever its start; the answer only reports whether "{\rtf" follows the leading
// white space.
bool ReadRtf(const std::string& rtf, RichText& out)
{
    out = RichText{};
    size_t start = 0;
    while (start < rtf.size() && (rtf[start] == ' ' || rtf[start] == '\r' || rtf[start] == '\n' || rtf[start] == '\t'))
        ++start;
    const bool looksRtf = rtf.compare(start, 5, "{\\rtf") == 0;
    Reader reader(rtf, out);
    reader.Run();
    return looksRtf;
}

// Faces and colours are numbered in the order they are first met, so a face used by ten runs takes
// one table entry.
std::string WriteRtf(const RichText& text)
{
    std::vector<std::u16string> faces;
    std::vector<Color> colors;
    auto fontIndex = [&](const std::u16string& face) {
        auto it = std::find(faces.begin(), faces.end(), face);
        if (it != faces.end())
            return int(it - faces.begin());
        faces.push_back(face);
        return int(faces.size() - 1);
    };
    auto colorIndex = [&](Color c) {
        auto it = std::find(colors.begin(), colors.end(), c);
        // One is added because the written table opens with a lone ';', the empty entry 0 that
        // means automatic.
        if (it != colors.end())
            return int(it - colors.begin()) + 1;
        colors.push_back(c);
        return int(colors.size());
    };
    // Gives the empty face number 0, which the body never writes: \plain alone brings the Reader
    // back to the default face.
    fontIndex(u"");
    for (const RichParagraph& p : text.paragraphs)
        for (const RichRun& r : p.runs) {
            fontIndex(r.face);
            if (!r.autoColor)
                colorIndex(r.color);
        }

    std::string body;
    for (size_t i = 0; i < text.paragraphs.size(); ++i) {
        const RichParagraph& p = text.paragraphs[i];
        // Alignment is set outside the runs' groups, so it is still in force when the Reader meets
        // \par.
        body += "\\pard";
        switch (p.align) {
        case ParaAlign::Center: body += "\\qc"; break;
        case ParaAlign::Right: body += "\\qr"; break;
        case ParaAlign::Justify: body += "\\qj"; break;
        default: break;
        }
        body += ' ';
        for (const RichRun& r : p.runs) {
            if (r.text.empty())
                continue;
            char buf[64];
            // Each run has its own group and starts from \plain, so no format carries over into
            // the next run.
            body += "{\\plain";
            int f = fontIndex(r.face);
            if (f > 0) {
                std::snprintf(buf, sizeof buf, "\\f%d", f);
                body += buf;
            }
            if (r.heightTwips > 0) {
                // Rounds to half points: 240 gives 24, and 195 gives 20, which reads back as 200.
                std::snprintf(buf, sizeof buf, "\\fs%d", (r.heightTwips + 5) / 10);
                body += buf;
            }
            if (r.bold) body += "\\b";
            if (r.italic) body += "\\i";
            if (r.underline) body += "\\ul";
            if (r.strikeOut) body += "\\strike";
            if (!r.autoColor) {
                std::snprintf(buf, sizeof buf, "\\cf%d", colorIndex(r.color));
                body += buf;
            }
            // Ends the last control word; without it the text "5" after \b would read as \b5.
            body += ' ';
            Escape(body, r.text);
            body += '}';
        }
        // The last paragraph gets no \par, since the Reader would add an empty paragraph after it.
        if (i + 1 < text.paragraphs.size())
            body += "\\par\r\n";
    }

    std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (size_t i = 0; i < faces.size(); ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "{\\f%d ", int(i));
        out += buf;
        Escape(out, faces[i]);
        out += ";}";
    }
    out += "}{\\colortbl;";
    for (Color c : colors) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "\\red%d\\green%d\\blue%d;", RedOf(c), GreenOf(c), BlueOf(c));
        out += buf;
    }
    out += "}\r\n";
    out += body;
    out += "}";
    return out;
}

} // namespace plat
