#include "foundation/FilePath.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kTextFileSystemError = 2719;

void LogFileSystemError(const CStr& path)
{
    CUserMessage().Log(CStr(wformat(CStr(kTextFileSystemError)) % path));
}

// Last component of a "/" path (after the last "/").
std::u16string LastComponent(const std::u16string& t)
{
    auto slash = t.rfind(u'/');
    return slash == std::u16string::npos ? t : t.substr(slash + 1);
}

// Stem and extension of one component, as the file-system library splits
// them: "." and ".." and a leading-dot name have no extension.
void SplitComponent(const std::u16string& c, std::u16string& stem, std::u16string& ext)
{
    if (c == u"." || c == u"..") {
        stem = c;
        ext.clear();
        return;
    }
    auto dot = c.rfind(u'.');
    if (dot == std::u16string::npos || dot == 0) {
        stem = c;
        ext.clear();
        return;
    }
    stem = c.substr(0, dot);
    ext = c.substr(dot);
}

bool HasWild(const CStr& s) { return s.FindChar(u'*') >= 0 || s.FindChar(u'?') >= 0; }

// The root name: "//server" of a network path, else empty.
std::u16string RootName(const std::u16string& t)
{
    if (t.size() > 2 && t[0] == u'/' && t[1] == u'/' && t[2] != u'/') {
        auto next = t.find(u'/', 2);
        return t.substr(0, next);
    }
    return {};
}

const CFileSpec& EmptySpec()
{
    static const CFileSpec empty;
    return empty;
}

} // namespace

CFileSpec::CFileSpec(const CStr& path) { SetPath(path); }
CFileSpec::CFileSpec(const char16_t* path) { SetPath(CStr(path)); }
CFileSpec::CFileSpec(const char* utf8Path) { SetPath(CStr(utf8Path)); }
CFileSpec::CFileSpec(const CFileSpec& other)
    : CBaseDataContainer(other), NMeta::IsDataContainer(other) { Assign(other); }

CFileSpec& CFileSpec::Assign(const CFileSpec& other)
{
    if (this == &other)
        return *this;
    // A copy is the file path that its full path makes. One that was made
    // from a path already is that file path: its parts are taken as they are.
    if (!other.m_parsed) {
        SetPath(CStr(other.m_fullPath));
        // When the parts came out as the other's, the other is the file path
        // its full path makes: later copies of it take its parts.
        if (PartTexts() == other.PartTexts())
            other.m_parsed = true;
        return *this;
    }
    Parts() = other.Parts();
    m_parsed = true;
    return *this;
}

CFileSpec& CFileSpec::AssignPath(const CStr& path) { SetPath(path); return *this; }

bool CFileSpec::IsSamePath(const CFileSpec& other) const { return m_fullPath.CompareNoCase(other.m_fullPath) == 0; }
bool CFileSpec::IsLess(const CFileSpec& other) const { return m_fullPath.IsLess(other.m_fullPath); }
bool CFileSpec::IsEmpty() const { return m_fullPath.Equals(EmptySpec().m_fullPath); }
bool CFileSpec::HasSameExtension(const CFileSpec& other) const { return m_extension.CompareNoCase(other.m_extension) == 0; }
bool CFileSpec::HasExtensionOf(const CStr& path) const { return HasSameExtension(CFileSpec(path)); }

CStr CFileSpec::NormalizeSeparators(const CStr& text)
{
    m_network = 0;
    CStr t(text);
    t.Trim();
    t.ReplaceAllChar(u'\\', u'/');
    if (t.GetLength() > 2 && t.Text().compare(0, 2, u"//") == 0)
        m_network = 1;
    return t;
}

void CFileSpec::Clear()
{
    m_fullPath.Empty();
    m_drive.Empty();
    m_folder.Empty();
    m_name.Empty();
    m_extension.Empty();
    m_folderPath.Empty();
    m_fileName.Empty();
    m_network = 0;
    m_parsed = false;
}

void CFileSpec::SetPath(const CStr& text)
{
    Clear();
    if (!text.IsEmpty()) {
        CStr t = NormalizeSeparators(text);
        const std::u16string s = t.Text();
        if (!s.empty() && s.back() != u'/') {
            // Dots and spaces that end a name are not part of it ("a." is
            // "a"); all of them go at once, so that the path made here
            // reads back as itself.
            std::u16string last = LastComponent(s);
            if (last != u"." && last != u"..") {
                const size_t end = last.find_last_not_of(u". ");
                last.resize(end == std::u16string::npos ? 0 : end + 1);
            }
            std::u16string stem, ext;
            SplitComponent(last, stem, ext);
            m_name = CStr(stem);
            m_extension = CStr(ext);
        }
        // The folder is what comes before the last component.
        const size_t slash = s.rfind(u'/');
        t = CStr(slash == std::u16string::npos ? std::u16string() : s.substr(0, slash + 1));
        m_drive = CStr(RootName(t.Text()));
        if (m_network && m_drive.IsEmpty())
            m_drive = CStr(u"//");
        SetFolderFrom(t);
    }
    RebuildPath();
    m_parsed = true;
}

void CFileSpec::SetFolderFrom(CStr t)
{
    int32_t network = m_network;
    t = NormalizeSeparators(t);
    m_network = network;
    m_folder.Empty();
    if (t.IsEmpty())
        return;
    if (HasWild(t)) {
        int slash = t.ReverseFindChar(u'/', 0);
        t = t.Left(slash + 1);
    }
    // The root ("//server") is held apart, also before a folder with
    // wildcards: a path made again from its own text keeps one root.
    if (!m_drive.IsEmpty()) {
        int at = t.Find(m_drive, 0);
        if (at >= 0 && (at == 0 || !HasWild(t)))
            t.Delete(at, m_drive.GetLength());
    }
    if (!t.IsEmpty()) {
        if (t.GetAt(t.GetLength() - 1) != u'/')
            t.AppendChar(u'/');
        m_folder = t;
    }
    if (m_folder.IsEmpty() && !m_drive.IsEmpty())
        m_folder = CStr(u"/");
}

void CFileSpec::RebuildPath()
{
    m_parsed = false;
    while (m_folder.FindText(u"//") >= 0)
        m_folder.ReplaceAll(CStr(u"//"), CStr(u"/"));
    // The three texts are parts of one: assembled once, without the
    // temporaries of a chain of concatenations.
    const std::u16string& drive = m_drive.Text();
    const std::u16string& folder = m_folder.Text();
    std::u16string full;
    full.reserve(drive.size() + folder.size() + m_name.Text().size() + m_extension.Text().size());
    full.append(drive).append(folder);
    const size_t folderEnd = full.size();
    full.append(m_name.Text()).append(m_extension.Text());
    m_fileName = CStr(std::u16string_view(full).substr(folderEnd));
    if (!folder.empty() || drive.empty())
        m_folderPath = CStr(std::u16string_view(full).substr(0, folderEnd));
    else
        m_folderPath = CStr(drive + u"/");
    m_fullPath = CStr(std::move(full));
}

void CFileSpec::SetFolder(const CStr& text)
{
    CStr t = NormalizeSeparators(text);
    m_drive = CStr(RootName(t.Text()));
    if (m_network && m_drive.IsEmpty())
        m_drive = CStr(u"//");
    SetFolderFrom(t);
    RebuildPath();
}

void CFileSpec::SetName(const CStr& text)
{
    CStr t = NormalizeSeparators(text);
    std::u16string stem, ext;
    SplitComponent(LastComponent(t.Text()), stem, ext);
    m_name = CStr(stem);
    RebuildPath();
}

void CFileSpec::SetExtension(const CStr& text)
{
    CStr t = NormalizeSeparators(text);
    if (t.FindChar(u'.') < 0)
        t.InsertChar(0, u'.');
    int dot = t.ReverseFindChar(u'.', 0);
    CStr ext = t.Right(t.GetLength() - dot);
    m_extension = ext.Equals(CStr(u".")) ? CStr() : ext;
    RebuildPath();
}

void CFileSpec::SetFileName(const CStr& text)
{
    CStr t = NormalizeSeparators(text);
    std::u16string stem, ext;
    SplitComponent(LastComponent(t.Text()), stem, ext);
    m_name = CStr(stem);
    m_extension = CStr(ext);
    RebuildPath();
}

CStr CFileSpec::SetFileNameFromPath(const CStr& text)
{
    CStr t(text);
    t.ReplaceAllChar(u'\\', u'/');
    SetFileName(CStr(LastComponent(t.Text())));
    return m_fileName;
}

CStr CFileSpec::SetNameFromPath(const CStr& text)
{
    CStr t = NormalizeSeparators(text);
    m_name = CStr(LastComponent(t.Text()));
    RebuildPath();
    return m_name;
}

void CFileSpec::MakeAbsolute(const CFileSpec& base)
{
    if (m_fullPath.IsEmpty()) {
        SetPath(base.m_fullPath);
        return;
    }
    // A path with a root is already absolute on this platform.
    if (HasRoot())
        return;
    CStr drive = m_drive.IsEmpty() ? base.m_drive : m_drive;
    CStr folder;
    if (m_folder.IsEmpty()) {
        folder = base.m_folder;
    } else if (m_folder.FindText(u"..") < 0) {
        CStr own(m_folder);
        own.RemoveFirst(CStr(u".//"));
        own.RemoveFirst(CStr(u"./"));
        folder = base.m_folder + own;
    } else {
        CStr own(m_folder);
        CStr climbed(base.m_folder);
        for (;;) {
            if (own.FindText(u"../") >= 0)
                own.RemoveFirst(CStr(u"../"));
            else
                own.RemoveFirst(CStr(u".."));
            // Climb one level: drop the last folder component.
            int end = climbed.GetLength() - 1;
            if (end >= 0 && climbed.GetAt(end) == u'/')
                --end;
            int slash = end >= 0 ? climbed.Left(end + 1).ReverseFindChar(u'/', 0) : -1;
            climbed = slash >= 0 ? climbed.Left(slash + 1) : CStr();
            if (climbed.IsEmpty() || own.FindText(u"..") < 0)
                break;
        }
        folder = climbed + own;
    }
    SetPath(drive + folder + m_fileName);
}

bool CFileSpec::MakeTempFile(const CStr& folder, const CStr& prefix)
{
    std::string dir;
    if (folder.IsEmpty()) {
        dir = plat::TempFolder();
        if (dir.empty() || dir.size() > 2048)
            return false;
    } else {
        dir = folder.ToUtf8();
    }
    std::string pre = prefix.IsEmpty() ? std::string("zel") : prefix.ToUtf8();
    // The prefix names a file, never a path.
    std::replace(pre.begin(), pre.end(), '/', '_');
    auto made = plat::MakeTempFile(dir, pre);
    if (!made)
        return false;
    Clear();
    SetPath(CStr::FromUtf8(*made));
    return true;
}

CStr CFileSpec::GetExtensionNoDot() const
{
    return m_extension.GetAt(0) == u'.' ? m_extension.Right(m_extension.GetLength() - 1) : m_extension;
}

CStr CFileSpec::GetCompactPath(int n) const
{
    if (n <= 0 || m_fullPath.GetLength() <= n)
        return m_fullPath;
    const std::u16string dots(u"...");
    std::u16string root = m_drive.Text();
    if (m_folder.GetAt(0) == u'/')
        root += u'/';
    const std::u16string name = m_fileName.Text();
    // The folders between the root and the name.
    std::vector<std::u16string> folders;
    {
        std::u16string rest = m_folder.Text();
        size_t at = 0;
        while (at < rest.size()) {
            size_t slash = rest.find(u'/', at);
            if (slash == std::u16string::npos)
                slash = rest.size();
            if (slash > at)
                folders.push_back(rest.substr(at, slash - at));
            at = slash + 1;
        }
    }
    const size_t room = size_t(n);
    std::u16string tail = u"/" + name;
    if (root.size() + dots.size() + tail.size() > room) {
        const std::u16string shortest = dots + tail;
        if (shortest.size() <= room)
            return CStr(shortest);
        return CStr(name.substr(0, size_t(std::max(0, n - 3))) + dots.substr(0, size_t(std::min(3, n))));
    }
    // An ellipsis takes the place of the middle folders: the first folder
    // stays where it fits (it says where the file lies: "/home/.../name"),
    // then the last folders as many as fit, then more of the first ones.
    std::u16string lead = root;
    size_t first = 0, last = folders.size();
    auto length = [&] { return lead.size() + dots.size() + tail.size(); };
    if (first < last && length() + folders[first].size() + 1 <= room) {
        lead += folders[first] + u"/";
        ++first;
    }
    while (last > first && length() + folders[last - 1].size() + 1 <= room) {
        tail = u"/" + folders[last - 1] + tail;
        --last;
    }
    while (first < last && length() + folders[first].size() + 1 <= room) {
        lead += folders[first] + u"/";
        ++first;
    }
    if (first == last) {
        // Every folder fits after all: no ellipsis.
        std::u16string whole = lead;
        whole += tail.substr(1);
        if (whole.size() <= room)
            return CStr(whole);
    }
    if (lead == root && first < last) {
        // Not even the first folder fits whole: its beginning says it.
        return CStr(lead + folders[first].substr(0, room - length()) + dots + tail);
    }
    if (lead.empty())
        return CStr(dots + tail);
    if (lead.back() == u'/')
        lead.pop_back();
    return CStr(lead + u"/" + dots + tail);
}

bool CFileSpec::HasWildcards() const { return m_fileName.FindChar(u'*') >= 0 || m_fullPath.FindChar(u'?') >= 0; }
bool CFileSpec::HasRoot() const { return m_network || m_folder.GetAt(0) == u'/'; }

bool CFileSpec::DriveExists() const
{
    if (!HasRoot())
        return false;
    if (m_network)
        return true;
    return plat::IsFolder("/");
}

bool CFileSpec::FolderExists() const
{
    if (!HasRoot())
        return false;
    return plat::IsFolder(m_folderPath.ToUtf8());
}

bool CFileSpec::FileExists() const
{
    if (!HasRoot() || m_folder.IsEmpty() || m_name.IsEmpty() || m_extension.IsEmpty() || HasWildcards())
        return false;
    return plat::FileExists(GetNativePath());
}

bool CFileSpec::IsCompleteAbsolute() const
{
    return HasRoot() && !m_folder.IsEmpty() && !m_name.IsEmpty() && !m_extension.IsEmpty() && !HasWildcards();
}

bool CFileSpec::IsWritable(bool tryOpen) const
{
    if (!FolderExists())
        return false;
    std::string path = GetNativePath();
    if (!plat::FileExists(path))
        return true;
    if (plat::IsReadOnly(path))
        return false;
    if (tryOpen) {
        int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return true;
}

int64_t CFileSpec::GetFolderTime() const
{
    if (!FolderExists())
        return 0;
    return plat::LastWriteTime(m_folderPath.ToUtf8()).value_or(0);
}

int64_t CFileSpec::GetLastWriteTime() const
{
    if (FileExists())
        return plat::LastWriteTime(GetNativePath()).value_or(0);
    if (!FolderExists())
        return 0;
    int64_t newest = 0;
    std::string folder = m_folderPath.ToUtf8();
    for (const auto& entry : plat::ListFolder(folder)) {
        CFileSpec e(CStr::FromUtf8(folder + entry));
        if (e.FileExists())
            newest = std::max(newest, plat::LastWriteTime(e.GetNativePath()).value_or(0));
    }
    return newest;
}

bool CFileSpec::CreateFolder() const
{
    if (FolderExists())
        return true;
    if (!plat::CreateFolder(m_folderPath.ToUtf8())) {
        LogFileSystemError(m_folderPath);
        return false;
    }
    return true;
}

bool CFileSpec::DeleteFile() const
{
    if (!FileExists())
        return false;
    if (!plat::RemoveFile(GetNativePath())) {
        LogFileSystemError(m_fullPath);
        return false;
    }
    return true;
}

bool CFileSpec::MatchesPattern(const CFileSpec& pattern) const
{
    return WildcardMatch(m_extension, pattern.m_extension) && WildcardMatch(m_name, pattern.m_name);
}

bool CFileSpec::ReadBody(std::istream& in)
{
    CStr path;
    if (IsStringRecord(in)) {
        NBinary::Get<uint8_t>(in);
        NBinary::Get<uint16_t>(in);
        path.Read(in);
    } else {
        char bytes[OldRecordBytes];
        in.read(bytes, OldRecordBytes);
        path.AssignNarrowCount(bytes, int(std::find(bytes, bytes + in.gcount(), '\0') - bytes));
    }
    SetPath(path);
    return bool(in);
}

bool CFileSpec::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint8_t>(out, 0xE0);
    NBinary::Put<uint16_t>(out, 1);
    m_fullPath.Write(out);
    return bool(out);
}

bool WildcardMatch(const CStr& text, const CStr& pattern)
{
    if (text.IsEmpty() || pattern.IsEmpty())
        return true;
    CStr p(pattern);
    while (p.FindText(u"**") >= 0)
        p.ReplaceAll(CStr(u"**"), CStr(u"*"));
    CStr t(text);
    p.MakeUpper();
    t.MakeUpper();
    if (p.GetAt(0) == u'*')
        return true;
    int star = p.FindChar(u'*');
    if (star < 0)
        return t.Text() == p.Text();
    for (int i = 0; i < star && i < t.GetLength(); ++i)
        if (t.GetAt(i) != p.GetAt(i))
            return false;
    return true;
}
