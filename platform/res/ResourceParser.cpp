#include "platform/res/ResourceParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>

namespace plat::res {

namespace {

constexpr std::array kControlKinds = {
    "static", "group", "edit", "button", "check", "radio", "list", "combo", "checklist",
    "listview", "tab", "progress", "date", "grid", "custom", "picture", "spin", "slider", "tree",
};

// Met inside a block, a top-level keyword means that the block's "end" is missing.
bool IsTopLevelKeyword(std::string_view w)
{
    return ResourceParser::IsTopLevelKeyword(w);
}

// A reason for refusing a line.
struct ParseError {
    std::string reason;
};

// Checks that a line is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        // Plain ASCII, eight bytes at a time.
        while (i + 8 <= s.size()) {
            uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            if (w & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= s.size()) break;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int n = 0;
        char32_t cp = 0, min = 0;
        if ((c & 0xE0) == 0xC0) { n = 1; cp = c & 0x1F; min = 0x80; }
        else if ((c & 0xF0) == 0xE0) { n = 2; cp = c & 0x0F; min = 0x800; }
        else if ((c & 0xF8) == 0xF0) { n = 3; cp = c & 0x07; min = 0x10000; }
        else return false;
        for (int k = 1; k <= n; ++k) {
            if (i + k >= s.size()) return false;
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// A word, or a quoted text without its quotes and with its escapes resolved.
// The text is a view of the line, or of the tokenizer's storage for a text
// that holds escapes; either lasts until the next line is split.
struct Token {
    bool quoted = false;
    std::string_view text;
};

// Splits a line into words and quoted texts; "#" at the start of a token
// begins a comment. Keeps its storage from line to line, and needs none of
// its own for a line of a few tokens.
class Tokenizer {
public:
    std::span<const Token> Split(std::string_view line)
    {
        n_ = 0;
        more_.clear();
        used_ = 0;
        std::size_t i = 0;
        const auto space = [](char c) { return c == ' ' || c == '\t'; };
        while (true) {
            while (i < line.size() && space(line[i])) ++i;
            if (i >= line.size() || line[i] == '#') break;
            Token t;
            if (line[i] == '"') {
                t.quoted = true;
                t.text = Quoted(line, ++i);
                if (i < line.size() && !space(line[i]))
                    throw ParseError{"a text must be followed by a space"};
            } else {
                const std::size_t b = i;
                while (i < line.size() && !space(line[i])) ++i;
                t.text = line.substr(b, i - b);
                if (t.text.find('"') != std::string_view::npos) throw ParseError{"a quote inside a word"};
            }
            if (n_ < inline_.size() && more_.empty()) {
                inline_[n_++] = t;
            } else {
                if (more_.empty()) more_.assign(inline_.begin(), inline_.end());
                more_.push_back(t);
            }
        }
        if (more_.empty()) return {inline_.data(), n_};
        return more_;
    }

private:
    // Where the text from i ends, or a backslash in it comes first.
    static std::size_t QuoteOrEscape(std::string_view line, std::size_t i)
    {
        while (i < line.size() && line[i] != '"' && line[i] != '\\') ++i;
        return i;
    }

    // The text from i (after its opening quote) to its closing quote; i ends
    // after the closing quote.
    std::string_view Quoted(std::string_view line, std::size_t& i)
    {
        const std::size_t b = i;
        std::size_t e = QuoteOrEscape(line, i);
        if (e < line.size() && line[e] == '"') {
            i = e + 1;
            return line.substr(b, e - b); // no escapes: a view of the line
        }
        std::string& out = Storage();
        while (e < line.size()) {
            out.append(line.data() + i, e - i);
            i = e + 1;
            if (line[e] == '"') return out;
            if (i >= line.size()) break;
            switch (char c = line[i++]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: throw ParseError{std::string("unknown escape \\") + c + " (use \\n \\t \\\" or \\\\)"};
            }
            e = QuoteOrEscape(line, i);
        }
        throw ParseError{"text without its closing quote"};
    }

    // A string for the unescaped text of one token of the line.
    std::string& Storage()
    {
        if (used_ == storage_.size()) storage_.push_back(std::make_unique<std::string>());
        std::string& s = *storage_[used_++];
        s.clear();
        return s;
    }

    std::array<Token, 16> inline_;
    std::size_t n_ = 0;
    std::vector<Token> more_;                         // all the tokens of a longer line
    std::vector<std::unique_ptr<std::string>> storage_; // the strings stay in place as it grows
    std::size_t used_ = 0;
};

// Walks the tokens of one statement.
class Cursor {
public:
    explicit Cursor(std::span<const Token> tokens) : t_(tokens) {}

    bool AtEnd() const { return i_ >= t_.size(); }
    bool PeekWord(std::string_view w) const { return !AtEnd() && !t_[i_].quoted && t_[i_].text == w; }

    std::string_view Word(std::string_view what)
    {
        if (AtEnd()) throw ParseError{"missing " + std::string(what)};
        if (t_[i_].quoted) throw ParseError{std::string(what) + " expected, found a quoted text"};
        return t_[i_++].text;
    }
    std::string_view Text(std::string_view what)
    {
        if (AtEnd()) throw ParseError{"missing " + std::string(what) + " (a quoted text)"};
        if (!t_[i_].quoted)
            throw ParseError{std::string(what) + " must be a quoted text, found " + std::string(t_[i_].text)};
        return t_[i_++].text;
    }
    // A decimal or 0x-hexadecimal number within [lo, hi].
    long long Number(std::string_view what, long long lo, long long hi)
    {
        const std::string_view w = Word(what);
        std::string_view s = w;
        bool neg = false;
        if (!s.empty() && s[0] == '-') {
            neg = true;
            s.remove_prefix(1);
        }
        const auto read = ResourceParser::ReadUnsigned(s);
        if (!read)
            throw ParseError{std::string(what) + " must be a number, found " + std::string(w)};
        const unsigned long long v = *read;
        if (v > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            throw ParseError{std::string(what) + " out of range: " + std::string(w)};
        const long long n = neg ? -static_cast<long long>(v) : static_cast<long long>(v);
        if (n < lo || n > hi)
            throw ParseError{std::string(what) + " out of range: " + std::string(w)};
        return n;
    }
    int Id(std::string_view what) { return static_cast<int>(Number(what, 0, std::numeric_limits<int>::max())); }
    int Int(std::string_view what)
    {
        return static_cast<int>(Number(what, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    void Finish()
    {
        if (!AtEnd())
            throw ParseError{"unexpected " + std::string(t_[i_].quoted ? "text" : "word") + " \""
                             + std::string(t_[i_].text) + "\""};
    }

    // "flags a b c": names up to the next clause keyword or the line's end.
    std::vector<std::string> Flags(std::initializer_list<std::string_view> clauses)
    {
        std::vector<std::string> flags;
        while (!AtEnd() && !t_[i_].quoted
               && std::find(clauses.begin(), clauses.end(), t_[i_].text) == clauses.end()) {
            const std::string_view f = t_[i_++].text;
            const bool ok = !f.empty() && f[0] >= 'a' && f[0] <= 'z'
                && std::all_of(f.begin(), f.end(), [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
                   });
            if (!ok) throw ParseError{"bad flag name \"" + std::string(f) + "\" (lower-case letters, digits, - and _)"};
            if (std::find(flags.begin(), flags.end(), f) == flags.end()) flags.emplace_back(f);
        }
        if (flags.empty()) throw ParseError{"\"flags\" without any flag"};
        return flags;
    }

private:
    std::span<const Token> t_;
    std::size_t i_ = 0;
};

// Reads optional clauses, each keyword at most once, in any order.
template <class F>
void Clauses(Cursor& c, std::initializer_list<std::string_view> keywords, F&& onClause)
{
    uint64_t seen = 0; // the keywords given, by their place in the list
    while (!c.AtEnd()) {
        const std::string_view k = c.Word("a clause");
        const auto at = std::find(keywords.begin(), keywords.end(), k);
        if (at == keywords.end()) {
            std::string list;
            for (auto kw : keywords) list += (list.empty() ? "" : ", ") + std::string(kw);
            throw ParseError{"unexpected \"" + std::string(k) + "\" (expected " + list + ")"};
        }
        const uint64_t bit = uint64_t(1) << (at - keywords.begin());
        if (seen & bit) throw ParseError{"\"" + std::string(k) + "\" given twice"};
        seen |= bit;
        onClause(k);
    }
}

class Parser {
public:
    Parser(std::string_view file, ResourceParser::Result& r) : file_(file), r_(r) {}

    void Line(int lineNo, std::string_view line)
    {
        line_ = lineNo;
        try {
            if (!IsUtf8(line)) throw ParseError{"not valid UTF-8"};
            const std::span<const Token> tokens = tokenizer_.Split(line);
            if (tokens.empty()) return;
            if (skipDepth_ > 0) {
                Skip(tokens, lineNo, line);
                return;
            }
            if (tokens[0].quoted) throw ParseError{"a statement begins with a keyword, not a text"};
            const std::string_view kw = tokens[0].text; // a word: a view of the line
            if (block_ != Block::None && IsTopLevelKeyword(kw)) {
                CloseUnfinished();
                Line(lineNo, line);
                return;
            }
            Cursor c(tokens);
            c.Word("keyword");
            switch (block_) {
            case Block::None: TopLevel(kw, c); break;
            case Block::Menu: InMenu(kw, c); break;
            case Block::Dialog: InDialog(kw, c); break;
            }
        } catch (const ParseError& e) {
            Error(lineNo, e.reason);
            const auto w = FirstWord(line);
            if (block_ != Block::None) {
                // The resource being built is left out; skip to its "end",
                // counting the popups still open (and one the failed line opened).
                skipDepth_ = block_ == Block::Dialog ? 1 : static_cast<int>(menuStack_.size());
                skipDepth_ += (w == "popup" ? 1 : 0) - (w == "end" ? 1 : 0);
                Error(blockLine_, std::string(blockKind_) + " " + std::to_string(blockId_)
                                      + " left out because of the error at line " + std::to_string(lineNo));
                ResetBlock();
            } else {
                // An opening line that failed: its body follows, skip it too.
                if (w == "menu" || w == "dialog") skipDepth_ = 1;
            }
        }
    }

    void Finish()
    {
        if (block_ != Block::None) CloseUnfinished();
    }

private:
    enum class Block { None, Menu, Dialog };

    static std::string_view FirstWord(std::string_view line)
    {
        auto b = line.find_first_not_of(" \t");
        if (b == std::string_view::npos) return {};
        auto e = line.find_first_of(" \t#\"", b);
        return line.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b);
    }

    void Skip(std::span<const Token> tokens, int lineNo, std::string_view line)
    {
        const std::string_view w = tokens[0].quoted ? std::string_view() : tokens[0].text;
        if (IsTopLevelKeyword(w)) {
            skipDepth_ = 0;
            Line(lineNo, line);
        } else if (w == "popup") {
            ++skipDepth_;
        } else if (w == "end") {
            --skipDepth_;
        }
    }

    void Error(int lineNo, const std::string& reason)
    {
        r_.errors.push_back(std::string(file_) + ":" + std::to_string(lineNo) + ": " + reason);
    }

    void CloseUnfinished()
    {
        Error(blockLine_, std::string(blockKind_) + " " + std::to_string(blockId_)
                              + " has no \"end\"; it is left out");
        ResetBlock();
    }

    void ResetBlock()
    {
        block_ = Block::None;
        menu_.reset();
        dialog_.reset();
        menuStack_.clear();
    }

    ResourceParser::Origin Here() const { return {file_, line_}; }

    void TopLevel(std::string_view kw, Cursor& c)
    {
        if (kw == "string") {
            int id = c.Id("string id");
            const std::string_view text = c.Text("string text");
            c.Finish();
            r_.strings.push_back({id, std::string(text), Here()});
        } else if (kw == "image" || kw == "icon" || kw == "cursor") {
            int id = c.Id(std::string(kw) + " id");
            std::string path(c.Text("file path"));
            c.Finish();
            if (path.empty()) throw ParseError{"empty file path"};
            r_.pictures.push_back({id, {std::move(path), kw == "icon", kw == "cursor"}, Here()});
        } else if (kw == "menu") {
            int id = c.Id("menu id");
            c.Finish();
            menu_ = std::make_unique<Menu>();
            menu_->id = id;
            menuStack_ = {&menu_->items};
            Open(Block::Menu, "menu", id);
        } else if (kw == "dialog") {
            auto d = std::make_unique<DialogTemplate>();
            d->id = c.Id("dialog id");
            d->caption = c.Text("dialog caption");
            bool sized = false;
            Clauses(c, {"font", "size", "flags"}, [&](std::string_view k) {
                if (k == "font") {
                    d->fontFace = c.Text("font face");
                    d->fontPoints = static_cast<int>(c.Number("font size", 1, 200));
                } else if (k == "size") {
                    d->cx = static_cast<int>(c.Number("dialog width", 0, 32767));
                    d->cy = static_cast<int>(c.Number("dialog height", 0, 32767));
                    sized = true;
                } else {
                    d->flags = c.Flags({"font", "size", "flags"});
                }
            });
            if (!sized) throw ParseError{"dialog " + std::to_string(d->id) + " needs \"size <width> <height>\""};
            dialog_ = std::move(d);
            Open(Block::Dialog, "dialog", dialog_->id);
        } else if (kw == "end") {
            throw ParseError{"\"end\" without an open menu, popup or dialog"};
        } else if (kw == "popup" || kw == "item" || kw == "separator" || kw == "control") {
            throw ParseError{"\"" + std::string(kw) + "\" outside a " + (kw == "control" ? "dialog" : "menu")};
        } else {
            throw ParseError{"unknown statement \"" + std::string(kw) + "\" (string, menu, dialog, image or icon)"};
        }
    }

    void Open(Block b, const char* kind, int id)
    {
        block_ = b;
        blockKind_ = kind;
        blockId_ = id;
        blockLine_ = line_;
    }

    static void ItemFlags(Cursor& c, MenuItem& item, bool allowChecked)
    {
        Clauses(c, {"flags"}, [&](std::string_view) {
            for (const auto& f : c.Flags({"flags"})) {
                if (f == "grayed") item.grayed = true;
                else if (f == "checked" && allowChecked) item.checked = true;
                else throw ParseError{"unknown menu flag \"" + f + "\" (" + (allowChecked ? "grayed, checked" : "grayed") + ")"};
            }
        });
    }

    void InMenu(std::string_view kw, Cursor& c)
    {
        auto& items = *menuStack_.back();
        if (kw == "item") {
            MenuItem item;
            item.id = c.Id("command id");
            item.text = c.Text("item text");
            ItemFlags(c, item, true);
            items.push_back(std::move(item));
        } else if (kw == "separator") {
            c.Finish();
            MenuItem item;
            item.separator = true;
            items.push_back(std::move(item));
        } else if (kw == "popup") {
            MenuItem item;
            item.popup = true;
            item.text = c.Text("popup text");
            ItemFlags(c, item, false);
            items.push_back(std::move(item));
            menuStack_.push_back(&items.back().items);
        } else if (kw == "end") {
            c.Finish();
            menuStack_.pop_back();
            if (menuStack_.empty()) {
                r_.menus.push_back({menu_->id, std::move(*menu_), {file_, blockLine_}});
                ResetBlock();
            }
        } else {
            throw ParseError{"unexpected \"" + std::string(kw) + "\" in a menu (popup, item, separator or end)"};
        }
    }

    void InDialog(std::string_view kw, Cursor& c)
    {
        if (kw == "end") {
            c.Finish();
            r_.dialogs.push_back({dialog_->id, std::move(*dialog_), {file_, blockLine_}});
            ResetBlock();
            return;
        }
        if (kw != "control") throw ParseError{"unexpected \"" + std::string(kw) + "\" in a dialog (control or end)"};
        ControlTemplate ct;
        ct.kind = c.Word("control kind");
        if (!ResourceParser::IsControlKind(ct.kind)) throw ParseError{"unknown control kind \"" + ct.kind + "\""};
        ct.id = c.Int("control id");
        ct.text = c.Text("control text");
        ct.x = static_cast<int>(c.Number("x", -32768, 32767));
        ct.y = static_cast<int>(c.Number("y", -32768, 32767));
        ct.cx = static_cast<int>(c.Number("width", 0, 32767));
        ct.cy = static_cast<int>(c.Number("height", 0, 32767));
        Clauses(c, {"flags", "style", "class"}, [&](std::string_view k) {
            if (k == "flags") ct.flags = c.Flags({"flags", "style", "class"});
            else if (k == "style") ct.style = static_cast<uint32_t>(c.Number("style", 0, 0xFFFFFFFFll));
            else ct.className = c.Text("class name");
        });
        if (ct.id != -1 && dialog_->Control(ct.id))
            throw ParseError{"control id " + std::to_string(ct.id) + " used twice in dialog " + std::to_string(dialog_->id)};
        dialog_->controls.push_back(std::move(ct));
    }

    std::string_view file_;
    ResourceParser::Result& r_;
    Tokenizer tokenizer_;
    int line_ = 0;
    Block block_ = Block::None;
    const char* blockKind_ = "";
    int blockId_ = 0;
    int blockLine_ = 0;
    int skipDepth_ = 0;
    std::unique_ptr<Menu> menu_;
    std::unique_ptr<DialogTemplate> dialog_;
    std::vector<std::vector<MenuItem>*> menuStack_;
};

} // namespace

std::optional<unsigned long long> ResourceParser::ReadUnsigned(std::string_view word)
{
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base = 16;
        word.remove_prefix(2);
    }
    unsigned long long v = 0;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v, base);
    if (word.empty() || ec != std::errc() || p != word.data() + word.size())
        return std::nullopt;
    return v;
}

bool ResourceParser::IsTopLevelKeyword(std::string_view w)
{
    return w == "string" || w == "menu" || w == "dialog" || w == "image" || w == "icon" || w == "cursor";
}

bool ResourceParser::IsControlKind(std::string_view kind)
{
    return std::find(kControlKinds.begin(), kControlKinds.end(), kind) != kControlKinds.end();
}

ResourceParser::Result ResourceParser::Parse(std::string_view text, std::string_view fileName, int firstLine)
{
    Result r;
    Parser p(fileName, r);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNo = firstLine - 1;
    while (!text.empty()) {
        ++lineNo;
        auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        p.Line(lineNo, line);
    }
    p.Finish();
    return r;
}

} // namespace plat::res
