#include "platform/os/Profile.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

namespace plat {

namespace {

struct ProfileText {
    std::vector<std::u16string> lines;
    bool utf16 = false;
    bool crlf = false;
    bool existed = false;
    // The byte-order marks the file begins with, as they were: written back
    // unchanged, and never taken as part of the first line.
    std::string marks;
};

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; }

std::u16string Trim(std::u16string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return std::u16string(s.substr(b, e - b));
}

ProfileText Load(const std::string& path)
{
    ProfileText p;
    if (IsFolder(path))
        return p;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return p;
    p.existed = true;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::u16string text;
    auto isMark16 = [&](size_t i) {
        return i + 1 < bytes.size() && uint8_t(bytes[i]) == 0xFF && uint8_t(bytes[i + 1]) == 0xFE;
    };
    auto isMark8 = [&](size_t i) {
        return i + 2 < bytes.size() && uint8_t(bytes[i]) == 0xEF && uint8_t(bytes[i + 1]) == 0xBB
               && uint8_t(bytes[i + 2]) == 0xBF;
    };
    size_t skip = 0;
    if (isMark16(0)) {
        p.utf16 = true;
        while (isMark16(skip))
            skip += 2;
        p.marks = bytes.substr(0, skip);
        for (size_t i = skip; i + 1 < bytes.size(); i += 2)
            text += char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
    } else {
        while (isMark8(skip))
            skip += 3;
        p.marks = bytes.substr(0, skip);
        text = Utf8ToUtf16(std::string_view(bytes).substr(skip));
    }
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find(u'\n', start);
        std::u16string line = text.substr(start, nl == std::u16string::npos ? std::u16string::npos : nl - start);
        if (!line.empty() && line.back() == u'\r') {
            line.pop_back();
            p.crlf = true;
        }
        if (nl == std::u16string::npos) {
            if (!line.empty())
                p.lines.push_back(line);
            break;
        }
        p.lines.push_back(line);
        start = nl + 1;
    }
    return p;
}

// The whole file goes to a temporary beside it and replaces it in one step,
// so that a write cut short leaves the old profile as it was.
bool Save(const std::string& path, const ProfileText& p)
{
    std::u16string text;
    for (const auto& l : p.lines) {
        text += l;
        text += p.crlf ? u"\r\n" : u"\n";
    }
    std::string bytes;
    if (p.utf16) {
        bytes = p.marks.empty() ? std::string("\xFF\xFE") : p.marks;
        bytes.reserve(bytes.size() + 2 * text.size());
        for (char16_t c : text) {
            bytes += char(c & 0xFF);
            bytes += char(c >> 8);
        }
    } else {
        bytes = p.marks + Utf16ToUtf8(text);
    }
    return WriteFileReplacing(path, bytes);
}

// The section name of a "[name]" line.
std::optional<std::u16string> SectionOf(const std::u16string& line)
{
    std::u16string t = Trim(line);
    if (t.size() < 2 || t.front() != u'[')
        return std::nullopt;
    auto close = t.find(u']');
    if (close == std::u16string::npos)
        return std::nullopt;
    return Trim(std::u16string_view(t).substr(1, close - 1));
}

bool IsComment(const std::u16string& line)
{
    std::u16string t = Trim(line);
    return !t.empty() && (t[0] == u';' || t[0] == u'#');
}

// The key of a "key=value" line.
std::optional<std::u16string> KeyOf(const std::u16string& line)
{
    if (IsComment(line))
        return std::nullopt;
    auto eq = line.find(u'=');
    if (eq == std::u16string::npos)
        return std::nullopt;
    return Trim(std::u16string_view(line).substr(0, eq));
}

// Line range [begin, end) of the section's body; nullopt when absent.
std::optional<std::pair<size_t, size_t>> FindSection(const ProfileText& p, std::u16string_view section)
{
    std::u16string want = Trim(section);
    for (size_t i = 0; i < p.lines.size(); ++i) {
        auto s = SectionOf(p.lines[i]);
        if (s && EqualsNoCase(*s, want)) {
            size_t end = i + 1;
            while (end < p.lines.size() && !SectionOf(p.lines[end]))
                ++end;
            return std::make_pair(i + 1, end);
        }
    }
    return std::nullopt;
}

std::optional<size_t> FindKey(const ProfileText& p, std::pair<size_t, size_t> range, std::u16string_view key)
{
    std::u16string want = Trim(key);
    for (size_t i = range.first; i < range.second; ++i) {
        auto k = KeyOf(p.lines[i]);
        if (k && EqualsNoCase(*k, want))
            return i;
    }
    return std::nullopt;
}

std::optional<std::u16string> ReadValue(std::u16string_view section, std::u16string_view key,
                                        const std::string& path)
{
    ProfileText p = Load(path);
    auto range = FindSection(p, section);
    if (!range)
        return std::nullopt;
    auto line = FindKey(p, *range, key);
    if (!line)
        return std::nullopt;
    const std::u16string& l = p.lines[*line];
    std::u16string v = Trim(std::u16string_view(l).substr(l.find(u'=') + 1));
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

} // namespace

int GetPrivateProfileInt(std::u16string_view section, std::u16string_view key, int def,
                         const std::string& path)
{
    auto v = ReadValue(section, key, path);
    if (!v)
        return def;
    size_t i = 0;
    bool negative = false;
    if (i < v->size() && ((*v)[i] == u'-' || (*v)[i] == u'+'))
        negative = (*v)[i++] == u'-';
    if (i >= v->size() || (*v)[i] < u'0' || (*v)[i] > u'9')
        return def;
    long long n = 0;
    for (; i < v->size() && (*v)[i] >= u'0' && (*v)[i] <= u'9'; ++i) {
        n = n * 10 + ((*v)[i] - u'0');
        if (n > 0xFFFFFFFFLL)
            n = 0xFFFFFFFFLL;
    }
    // Values wrap to 32 bits as the platform's unsigned answer does.
    return static_cast<int>(static_cast<uint32_t>(negative ? -n : n));
}

std::u16string GetPrivateProfileString(std::u16string_view section, std::u16string_view key,
                                       std::u16string_view def, int bufferSize,
                                       const std::string& path)
{
    auto v = ReadValue(section, key, path);
    std::u16string r = v ? *v : std::u16string(def);
    if (bufferSize > 0 && r.size() > size_t(bufferSize - 1))
        r.resize(size_t(bufferSize - 1));
    return r;
}

bool WritePrivateProfileString(const char16_t* section, const char16_t* key, const char16_t* value,
                               const std::string& path)
{
    if (!section || path.empty())
        return false;
    ProfileText p = Load(path);
    // A profile that is there but cannot be read is never replaced by one
    // holding only this key.
    if (!p.existed && FileExists(path))
        return false;
    // A write that changes no line leaves the file as it is: a program that
    // stores its settings key by key at exit does not replace (and sync) its
    // profile once for every key it finds unchanged.
    const std::vector<std::u16string> before = p.existed ? p.lines : std::vector<std::u16string>();
    auto SaveChanged = [&] { return p.existed && p.lines == before ? true : Save(path, p); };
    auto range = FindSection(p, section);
    if (!key) {
        if (range)
            p.lines.erase(p.lines.begin() + long(range->first) - 1, p.lines.begin() + long(range->second));
        return SaveChanged();
    }
    std::u16string line = Trim(key) + u"=" + (value ? std::u16string(value) : std::u16string());
    if (!range) {
        if (!value)
            return p.existed ? true : Save(path, p);
        if (!p.lines.empty() && !Trim(p.lines.back()).empty())
            p.lines.push_back(u"");
        p.lines.push_back(u"[" + Trim(section) + u"]");
        p.lines.push_back(line);
        return Save(path, p);
    }
    auto at = FindKey(p, *range, key);
    if (at) {
        if (value)
            p.lines[*at] = line;
        else
            p.lines.erase(p.lines.begin() + long(*at));
    } else if (value) {
        // After the section's last non-blank line.
        size_t pos = range->second;
        while (pos > range->first && Trim(p.lines[pos - 1]).empty())
            --pos;
        p.lines.insert(p.lines.begin() + long(pos), line);
    }
    return SaveChanged();
}

bool IsUsableProfile(const std::string& path)
{
    ProfileText p = Load(path);
    if (!p.existed)
        return false;
    bool any = false;
    for (const auto& line : p.lines) {
        if (SectionOf(line))
            return true;
        if (IsComment(line))
            continue;
        // Text control characters other than tab are no profile's.
        for (char16_t c : line)
            if (c < 0x20 && c != u'\t')
                return false;
        any = any || !Trim(line).empty();
    }
    return !any;
}

} // namespace plat
