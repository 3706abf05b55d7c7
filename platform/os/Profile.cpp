#include "platform/os/Profile.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"

#include <sys/stat.h>

#include <atomic>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <unordered_map>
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

std::u16string_view TrimView(std::u16string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::u16string Trim(std::u16string_view s) { return std::u16string(TrimView(s)); }

// The file's bytes; nullopt when it cannot be opened (missing, a folder) or
// read whole, and when it is larger than any profile (tooLarge, when given,
// says so; nothing of it is read then).
std::atomic<uint64_t> g_filesRead{0};

std::optional<std::string> ReadBytes(const std::string& path, bool* tooLarge = nullptr)
{
    if (tooLarge)
        *tooLarge = false;
    if (IsFolder(path))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size < 0 || !in)
        return std::nullopt;
    if (static_cast<uint64_t>(size) > kMaxProfileBytes) {
        if (tooLarge)
            *tooLarge = true;
        return std::nullopt;
    }
    ++g_filesRead;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), size);
    if (in.gcount() != size)
        return std::nullopt;
    // (a file that grew meanwhile: the rest, up to the limit)
    char more[4096];
    while (in.read(more, sizeof more), in.gcount() > 0) {
        bytes.append(more, static_cast<size_t>(in.gcount()));
        if (bytes.size() > kMaxProfileBytes) {
            if (tooLarge)
                *tooLarge = true;
            return std::nullopt;
        }
    }
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::atomic<uint64_t> g_filesParsed{0};

// The file's text without its byte-order marks, which go to p.marks (and
// p.utf16 tells the encoding). A byte that is no UTF-8 becomes a lone
// surrogate, and so does a lone surrogate of a UTF-16 file; a last odd byte
// of a UTF-16 file is dropped (oddByte tells).
std::u16string Decode(const std::string& bytes, ProfileText& p, bool* oddByte = nullptr)
{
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
        if (oddByte)
            *oddByte = (bytes.size() - skip) % 2 != 0;
    } else {
        while (isMark8(skip))
            skip += 3;
        p.marks = bytes.substr(0, skip);
        text = Utf8ToUtf16(std::string_view(bytes).substr(skip));
        if (oddByte)
            *oddByte = false;
    }
    return text;
}

// The text's lines without their ends into p.lines (p.crlf tells "\r\n").
void SplitLines(const std::u16string& text, ProfileText& p)
{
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
}

ProfileText Parse(const std::string& bytes)
{
    ++g_filesParsed;
    ProfileText p;
    p.existed = true;
    SplitLines(Decode(bytes, p), p);
    return p;
}

void ForgetProfile(const std::string& path);

// The file's bytes for the lines, in the encoding they were read in.
std::string Encode(const ProfileText& p)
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
    return bytes;
}

// The whole file goes to a temporary beside it and replaces it in one step,
// so that a write cut short leaves the old profile as it was.
bool Save(const std::string& path, const ProfileText& p)
{
    const bool written = WriteFileReplacing(path, Encode(p));
    // The next read takes the file as it now is.
    ForgetProfile(path);
    return written;
}

// The section name of a "[name]" line.
std::optional<std::u16string_view> SectionNameIn(std::u16string_view line)
{
    const std::u16string_view t = TrimView(line);
    if (t.size() < 2 || t.front() != u'[')
        return std::nullopt;
    auto close = t.find(u']');
    if (close == std::u16string_view::npos)
        return std::nullopt;
    return TrimView(t.substr(1, close - 1));
}

std::optional<std::u16string> SectionOf(const std::u16string& line)
{
    auto name = SectionNameIn(line);
    return name ? std::optional<std::u16string>(std::u16string(*name)) : std::nullopt;
}

bool IsComment(std::u16string_view line)
{
    const std::u16string_view t = TrimView(line);
    return !t.empty() && (t[0] == u';' || t[0] == u'#');
}

std::u16string EndMarkLine() { return Utf8ToUtf16(kProfileEndMark); }

bool IsEndMark(std::u16string_view line) { return TrimView(line) == EndMarkLine(); }

// Takes the end mark lines out of the text; whether there was one.
bool DropEndMarks(ProfileText& p)
{
    const size_t before = p.lines.size();
    std::erase_if(p.lines, [](const std::u16string& line) { return IsEndMark(line); });
    return p.lines.size() != before;
}

// The key of a "key=value" line.
std::optional<std::u16string_view> KeyNameIn(std::u16string_view line)
{
    if (IsComment(line))
        return std::nullopt;
    auto eq = line.find(u'=');
    if (eq == std::u16string_view::npos)
        return std::nullopt;
    return TrimView(line.substr(0, eq));
}

std::optional<std::u16string> KeyOf(const std::u16string& line)
{
    auto name = KeyNameIn(line);
    return name ? std::optional<std::u16string>(std::u16string(*name)) : std::nullopt;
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

// A name as the look-ups compare it: letter case folded.
std::u16string Folded(std::u16string_view name)
{
    std::u16string out(name);
    for (char16_t& c : out)
        c = FoldLower(c);
    return out;
}

// A profile as read, with an index of its sections and keys (names folded)
// so that a look-up finds its line without comparing the names of the lines
// before it. Only the first section of a name counts, and in it the first
// line of a key, as a scan from the top finds them.
struct ParsedProfile {
    struct Section {
        size_t end = 0; // the line after the section's last
        std::unordered_map<std::u16string, size_t> keys;
    };
    ProfileText text;
    std::unordered_map<std::u16string, Section> sections;

    // The line of the key in the section; nullopt for no such section or
    // key, with the section's own state told by sectionFound.
    std::optional<size_t> Find(std::u16string_view section, std::u16string_view key, bool* sectionFound) const
    {
        auto s = sections.find(Folded(TrimView(section)));
        if (sectionFound)
            *sectionFound = s != sections.end();
        if (s == sections.end())
            return std::nullopt;
        auto k = s->second.keys.find(Folded(TrimView(key)));
        if (k == s->second.keys.end())
            return std::nullopt;
        return k->second;
    }
};

std::shared_ptr<const ParsedProfile> MakeParsed(ProfileText text)
{
    auto parsed = std::make_shared<ParsedProfile>();
    ParsedProfile::Section* current = nullptr; // a later section of a name seen before is skipped
    for (size_t i = 0; i < text.lines.size(); ++i) {
        const std::u16string& line = text.lines[i];
        if (auto section = SectionNameIn(line)) {
            if (current)
                current->end = i;
            auto [it, added] = parsed->sections.try_emplace(Folded(*section));
            current = added ? &it->second : nullptr;
        } else if (current) {
            if (auto key = KeyNameIn(line))
                current->keys.try_emplace(Folded(*key), i);
        }
    }
    if (current)
        current->end = text.lines.size();
    parsed->text = std::move(text);
    return parsed;
}

bool ReadsWhole(const std::string& bytes);

// What a file is, judged from what ReadBytes gave for it.
ProfileState StateOf(const std::string& path, const std::optional<std::string>& bytes, bool tooLarge)
{
    if (tooLarge)
        return ProfileState::TooLarge;
    if (!bytes)
        return FileExists(path) && !IsFolder(path) ? ProfileState::Damaged : ProfileState::Missing;
    return ReadsWhole(*bytes) ? ProfileState::Usable : ProfileState::Damaged;
}

int64_t Nanoseconds(const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

// What tells one version of a file from another without reading it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modified = 0;
    int64_t changed = 0;
    bool operator==(const FileStamp&) const = default;
};

// The profiles read so far, each kept with the bytes and the stamp it was
// read with. A program reads its profile key by key (hundreds of keys at
// start-up); while the file stays as it was, every read after the first is
// answered from memory. A file whose stamp differs is read again; so is one
// modified so shortly before it was read that a change within the same
// clock tick of the file system could have left its stamp as it was: its
// bytes are compared with those kept, and it is taken apart again only when
// they differ. (A modification time set back by hand changes the change
// time, which is part of the stamp.)
class ProfileCache {
public:
    static ProfileCache& Get()
    {
        // Never destroyed: profiles are read and written at exit too.
        static ProfileCache* cache = new ProfileCache;
        return *cache;
    }

    // The profile at path; a text that did not exist (existed == false) for
    // a file that cannot be opened. With state, also what the file is
    // (CheckProfile), judged from the same bytes: the start-up that judges
    // its profile and then reads it reads the file once.
    std::shared_ptr<const ParsedProfile> Read(const std::string& path, ProfileState* state = nullptr)
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const int64_t checked = Nanoseconds(now);
        struct stat st {};
        std::lock_guard lock(m_mutex);
        bool tooLarge = false;
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            m_entries.erase(path);
            auto bytes = ReadBytes(path, &tooLarge);
            if (state)
                *state = StateOf(path, bytes, tooLarge);
            return MakeParsed(bytes ? Parse(*bytes) : ProfileText());
        }
        const FileStamp stamp{st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
        auto it = m_entries.find(path);
        if (it != m_entries.end() && it->second.stamp == stamp && stamp.modified < it->second.checked - kSettledNs) {
            if (state)
                *state = StateOf(path, it->second.bytes, false);
            return it->second.parsed;
        }
        // A file larger than any profile is not read: it reads as one that
        // cannot be read (defaults), and no write replaces it.
        auto bytes = ReadBytes(path, &tooLarge);
        if (state)
            *state = StateOf(path, bytes, tooLarge);
        if (!bytes) {
            m_entries.erase(path);
            return MakeParsed(ProfileText());
        }
        if (it != m_entries.end() && it->second.bytes == *bytes) {
            it->second.stamp = stamp;
            it->second.checked = checked;
            return it->second.parsed;
        }
        if (it == m_entries.end() && m_entries.size() >= kMaxFiles)
            m_entries.clear();
        auto parsed = MakeParsed(Parse(*bytes));
        m_entries[path] = Entry{stamp, checked, std::move(*bytes), parsed};
        return parsed;
    }

    void Forget(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        m_entries.erase(path);
    }

private:
    // A stamp is trusted once the file has been left alone this long before
    // it was checked (coarser than any file system's clock tick).
    static constexpr int64_t kSettledNs = 2'000'000'000;
    static constexpr size_t kMaxFiles = 32;

    struct Entry {
        FileStamp stamp;
        int64_t checked = 0;
        std::string bytes;
        std::shared_ptr<const ParsedProfile> parsed;
    };
    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
};

void ForgetProfile(const std::string& path) { ProfileCache::Get().Forget(path); }

std::optional<std::u16string> ReadValue(std::u16string_view section, std::u16string_view key,
                                        const std::string& path)
{
    const auto parsed = ProfileCache::Get().Read(path);
    const auto at = parsed->Find(section, key, nullptr);
    if (!at)
        return std::nullopt;
    const std::u16string& l = parsed->text.lines[*at];
    std::u16string_view v = TrimView(std::u16string_view(l).substr(l.find(u'=') + 1));
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::u16string(v);
}

// Whether the write would leave every line as it is (found in the index of
// the lines, without copying them): the same value already there, or a key
// or section to delete that is not there.
bool ChangesNothing(const ParsedProfile& parsed, const char16_t* section, const char16_t* key, const char16_t* value)
{
    bool sectionFound = false;
    const auto at = parsed.Find(section, key ? std::u16string_view(key) : std::u16string_view(), &sectionFound);
    if (!sectionFound)
        return !key || !value;
    if (!key)
        return false;
    if (!at)
        return !value;
    if (!value)
        return false;
    const std::u16string_view line = parsed.text.lines[*at];
    const std::u16string_view wantKey = TrimView(key);
    const std::u16string_view wantValue = value;
    return line.size() == wantKey.size() + 1 + wantValue.size() && line.substr(0, wantKey.size()) == wantKey
           && line[wantKey.size()] == u'=' && line.substr(wantKey.size() + 1) == wantValue;
}

} // namespace

uint64_t ProfileFilesParsed() { return g_filesParsed.load(); }

uint64_t ProfileFilesRead() { return g_filesRead.load(); }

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
    const auto parsed = ProfileCache::Get().Read(path);
    if (parsed->text.existed && ChangesNothing(*parsed, section, key, value))
        return true;
    ProfileText p = parsed->text;
    // A profile that is there but cannot be read is never replaced by one
    // holding only this key.
    if (!p.existed && FileExists(path))
        return false;
    // A write that changes no line leaves the file as it is: a program that
    // stores its settings key by key at exit does not replace (and sync) its
    // profile once for every key it finds unchanged.
    const std::vector<std::u16string> before = p.existed ? p.lines : std::vector<std::u16string>();
    // The end mark is taken out while the lines change and put back last.
    const bool marked = DropEndMarks(p);
    auto SaveChanged = [&] {
        if (marked)
            p.lines.push_back(EndMarkLine());
        return p.existed && p.lines == before ? true : Save(path, p);
    };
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
        return SaveChanged();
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

namespace {
// Whether the text reads whole as a profile: every line a section, a key
// with its value, a comment or blank, text throughout (no control character
// but the tab, nothing that is no UTF-8 or UTF-16), at least one section
// when it holds anything, and the last line ended, as every profile the
// program writes ends: a file cut short stops inside a line.
bool ReadsWhole(const std::string& bytes)
{
    ProfileText p;
    bool oddByte = false;
    const std::u16string text = Decode(bytes, p, &oddByte);
    if (oddByte)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00) {
            if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
                ++i;
                continue;
            }
            return false;
        }
        if (c >= 0xDC00 && c < 0xE000)
            return false;
        if (c < 0x20 && c != u'\t' && c != u'\n' && !(c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n'))
            return false;
    }
    if (!text.empty() && text.back() != u'\n')
        return false;
    bool section = false, content = false;
    size_t start = 0;
    while (start < text.size()) {
        const size_t nl = text.find(u'\n', start);
        const std::u16string_view line = TrimView(std::u16string_view(text).substr(start, nl - start));
        start = nl + 1;
        if (line.empty() || IsComment(line))
            continue;
        content = true;
        if (line.front() == u'[') {
            if (line.find(u']') == std::u16string_view::npos)
                return false;
            section = true;
            continue;
        }
        const auto key = KeyNameIn(line);
        if (!key || key->empty())
            return false;
    }
    return section || !content;
}
} // namespace

namespace {
// Whether a line (without its end) is text throughout: no control character
// but the tab, and no surrogate out of its pair (a byte that is no UTF-8).
bool IsTextLine(std::u16string_view line)
{
    for (size_t i = 0; i < line.size(); ++i) {
        const char16_t c = line[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < line.size() && line[i + 1] >= 0xDC00 && line[i + 1] < 0xE000) {
            ++i;
            continue;
        }
        if ((c >= 0xD800 && c < 0xE000) || (c < 0x20 && c != u'\t'))
            return false;
    }
    return true;
}
} // namespace

std::vector<ProfileSection> ProfileSections(const std::string& bytes)
{
    std::vector<ProfileSection> sections;
    ProfileText p;
    SplitLines(Decode(bytes, p), p);
    for (const std::u16string& line : p.lines) {
        if (auto name = SectionNameIn(line))
            sections.push_back({std::u16string(*name), {}});
        else if (auto key = KeyNameIn(line); key && !sections.empty())
            sections.back().keys.emplace_back(*key, TrimView(std::u16string_view(line).substr(line.find(u'=') + 1)));
    }
    return sections;
}

SalvagedProfile SalvageProfile(const std::string& bytes)
{
    SalvagedProfile salvaged;
    ProfileText kept, read;
    const std::u16string text = Decode(bytes, kept);
    SplitLines(text, read);
    kept.crlf = read.crlf;
    const bool lastEnded = text.empty() || text.back() == u'\n';
    bool inSection = false;
    for (size_t i = 0; i < read.lines.size(); ++i) {
        const std::u16string& line = read.lines[i];
        const bool cut = i + 1 == read.lines.size() && !lastEnded;
        bool keep = false;
        if (!cut && IsTextLine(line)) {
            if (TrimView(line).empty() || IsComment(line)) {
                keep = true;
            } else if (SectionNameIn(line)) {
                keep = inSection = true;
            } else if (auto key = KeyNameIn(line)) {
                keep = inSection && !key->empty();
            }
        }
        if (keep)
            kept.lines.push_back(line);
        else
            salvaged.dropped.push_back(i + 1);
    }
    salvaged.bytes = Encode(kept);
    return salvaged;
}

bool EndsWithEndMark(const std::string& bytes)
{
    ProfileText p;
    const std::u16string text = Decode(bytes, p);
    if (text.empty() || text.back() != u'\n')
        return false;
    SplitLines(text, p);
    return !p.lines.empty() && IsEndMark(p.lines.back());
}

std::string WithEndMark(const std::string& bytes)
{
    ProfileText p;
    SplitLines(Decode(bytes, p), p);
    DropEndMarks(p);
    p.lines.push_back(EndMarkLine());
    return Encode(p);
}

ProfileState CheckProfile(const std::string& path)
{
    ProfileState state = ProfileState::Missing;
    ProfileCache::Get().Read(path, &state);
    return state;
}

bool IsUsableProfile(const std::string& path) { return CheckProfile(path) == ProfileState::Usable; }

} // namespace plat
