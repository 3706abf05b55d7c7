/*
 * Stores the header texts of a folder's fluid files in one tab-separated text file and reads them
 * back, accepting that file whole or not at all. The writer escapes each text, so raw tabs and
 * line ends only separate fields and lines; the reader splits first and unescapes afterwards. The
 * layout is a version line, a folder line, one line per fluid file and an end line with the count.
 * Writer and reader depend on the same field order and must change together.
 */
#include "calculator/substance/FluidCatalogueCache.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

#include "calculator/shell/Preferences.h"
#include "platform/os/Files.h"

namespace praxol::GeneralCode {

namespace {

constexpr const char* kFirstLine = "praxol fluid catalogue 1";
constexpr size_t kMaxCacheBytes = 4 * 1024 * 1024;

// Tabs, line ends and backslashes of a text written as escapes.
std::string CacheEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        // The backslash is escaped too, so a text holding a backslash and the letter t comes back
        // as those two characters and not as a tab.
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// Reverses CacheEscape. A lone backslash at the end or an unknown escape gives false, and out may
// then hold part of the text.
bool CacheUnescape(std::string_view text, std::string& out)
{
    out.clear();
    if (text.find('\\') == std::string_view::npos) {
        out.assign(text);
        return true;
    }
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '\\') {
            out += text[k];
            continue;
        }
        if (++k >= text.size())
            return false;
        switch (text[k]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

// The tab-separated fields of a line (views into it).
void CacheFields(std::string_view line, std::vector<std::string_view>& fields)
{
    fields.clear();
    size_t from = 0;
    for (;;) {
        // Empty fields are kept, so the caller can rely on the field count: two tabs in a row give
        // an empty field between them, and an empty line gives one empty field.
        const size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
        if (tab == std::string_view::npos)
            return;
        from = tab + 1;
    }
}

// The whole field must be the number: "12x", " 12", an empty field and a value too large for T all
// fail.
template <typename T> bool CacheNumber(std::string_view text, T& value)
{
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && at == end && !text.empty();
}

// The lines of a text as std::getline reads them: a last line without its
// line end counts, nothing after a last line end does.
class CacheLines {
public:
    explicit CacheLines(std::string_view text) : m_text(text) {}
    bool Next(std::string_view& line)
    {
        // After a last line without a line end, m_at stands one past the size, hence >= and not
        // ==.
        if (m_at >= m_text.size())
            return false;
        const size_t end = m_text.find('\n', m_at);
        const size_t stop = end == std::string_view::npos ? m_text.size() : end;
        line = m_text.substr(m_at, stop - m_at);
        m_at = stop + 1;
        return true;
    }

private:
    std::string_view m_text;
    size_t m_at = 0;
};

} // namespace

std::string FluidCatalogueCachePath()
{
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        return {};
    return base + "/praxol/fluids.cache";
}

bool ReadFluidCatalogueCache(const std::string& path, const std::string& folder,
                             std::map<std::string, CachedFluid>& entries)
{
    entries.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    // The size is checked before the buffer is made, so an oversized file is never loaded; tellg
    // gives -1 when it fails.
    if (length < 0 || static_cast<uint64_t>(length) > kMaxCacheBytes)
        return false;
    in.seekg(0);
    std::string bytes(static_cast<size_t>(length), '\0');
    in.read(bytes.data(), length);
    if (in.gcount() != length)
        return false;
    // Text only: the controls a text may hold are written as escapes.
    for (unsigned char c : bytes)
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F)
            return false;
    // The lines and fields below are views into bytes, which must stay alive and unchanged until
    // the last entry is built.
    CacheLines lines(bytes);
    std::string_view line;
    if (!lines.Next(line) || line != kFirstLine)
        return false;
    std::string text;
    // 7 is the length of "folder" and its tab; the rfind test ahead of it keeps substr within the
    // line. The folder is compared as text, so another spelling of the same folder does not match.
    if (!lines.Next(line) || line.rfind("folder\t", 0) != 0 || !CacheUnescape(line.substr(7), text) ||
        text != folder)
        return false;
    // Entries gather here and reach the caller only through the swap at a valid end line, so each
    // failure leaves the caller's map empty.
    std::map<std::string, CachedFluid> read;
    std::vector<std::string_view> f;
    f.reserve(13);
    while (lines.Next(line)) {
        CacheFields(line, f);
        if (f.size() == 2 && f[0] == "end") {
            size_t count = 0;
            // The end line with the count of entries: a cache cut short has none.
            if (!CacheNumber(f[1], count) || count != read.size() || lines.Next(line))
                return false;
            entries.swap(read);
            return true;
        }
        // Thirteen fields: the word "file", name, size, time, the 0 or 1 flag, seven header texts
        // and a closing dot. The dot proves the line complete even when the last text is empty.
        if (f.size() != 13 || f[0] != "file")
            return false;
        CachedFluid e;
        int fluid = 0;
        FluidHeader& h = e.header;
        if (!CacheUnescape(f[1], e.name) || e.name.empty() || !CacheNumber(f[2], e.size) || !CacheNumber(f[3], e.timeNs) ||
            !CacheNumber(f[4], fluid) || (fluid != 0 && fluid != 1) || !CacheUnescape(f[5], h.shortName) ||
            !CacheUnescape(f[6], h.casNumber) || !CacheUnescape(f[7], h.fullName) || !CacheUnescape(f[8], h.formula) ||
            !CacheUnescape(f[9], h.sortFormula) || !CacheUnescape(f[10], h.synonym) || !CacheUnescape(f[11], h.unNumber) ||
            f[12] != ".")
            return false;
        h.fluid = fluid == 1;
        // The key is copied apart because e is moved into the map in the same call. A name that
        // occurs twice rejects the whole cache.
        std::string name = e.name;
        if (!read.emplace(std::move(name), std::move(e)).second)
            return false;
    }
    return false;
}

bool WriteFluidCatalogueCache(const std::string& path, const std::string& folder,
                              const std::vector<CachedFluid>& entries)
{
    if (path.empty())
        return false;
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        // The settings folder and its "praxol" folder, made when missing.
        const std::string dir = path.substr(0, slash);
        // Two levels are made, the parent first: for "/a/.config/praxol/fluids.cache" these are
        // "/a/.config" and then "/a/.config/praxol". The results are not looked at, since the save
        // below decides the outcome.
        const size_t parent = dir.rfind('/');
        if (parent != std::string::npos && parent > 0)
            plat::CreateFolder(dir.substr(0, parent));
        plat::CreateFolder(dir);
    }
    std::string out = std::string(kFirstLine) + "\nfolder\t" + CacheEscape(folder) + "\n";
    // Names must be non-empty and unique here, or the reader refuses the whole cache.
    for (const CachedFluid& e : entries) {
        const FluidHeader& h = e.header;
        out += "file\t" + CacheEscape(e.name) + "\t" + std::to_string(e.size) + "\t" + std::to_string(e.timeNs) + "\t" +
               (h.fluid ? "1" : "0");
        for (const std::string* t : {&h.shortName, &h.casNumber, &h.fullName, &h.formula, &h.sortFormula,
                                     &h.synonym, &h.unNumber})
            out += "\t" + CacheEscape(*t);
        out += "\t.\n";
    }
    out += "end\t" + std::to_string(entries.size()) + "\n";
    return SaveFileReplacing(path, out);
}

} // namespace praxol::GeneralCode
