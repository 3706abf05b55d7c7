#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/Files.h"
#include "platform/os/Text.h"
#include "platform/os/TestFolder.h"

namespace os_files_test {

using namespace plat;

TEST(OsFiles, ExistsFolderReadOnlyAndWriteTime)
{
    OsTempFolder tmp;
    std::string f = tmp.Write("a.txt", "x");
    EXPECT_TRUE(FileExists(f));
    EXPECT_FALSE(IsFolder(f));
    EXPECT_TRUE(IsFolder(tmp.Folder()));
    EXPECT_FALSE(FileExists(tmp.Path("missing")));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(IsReadOnly(f));
    chmod(f.c_str(), 0444);
    EXPECT_TRUE(IsReadOnly(f));
    utimbuf times{1000000000, 1234567890};
    utime(f.c_str(), &times);
    EXPECT_EQ(LastWriteTime(f).value_or(0), 1234567890);
    EXPECT_FALSE(LastWriteTime(tmp.Path("missing")).has_value());
}

TEST(OsFiles, SizeAndWriteTimeAreReadTogether)
{
    OsTempFolder tmp;
    const std::string f = tmp.Write("b.txt", "12345");
    const timespec times[2] = {{1000000000, 0}, {1234567890, 123456789}};
    ASSERT_EQ(utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
    const auto both = SizeAndLastWriteTimeNs(f);
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(both->size, 5u);
    EXPECT_EQ(both->timeNs, 1234567890123456789LL);
    EXPECT_EQ(both->timeNs, LastWriteTimeNs(f).value_or(0));
    EXPECT_FALSE(SizeAndLastWriteTimeNs(tmp.Path("missing")).has_value());
    EXPECT_FALSE(SizeAndLastWriteTimeNs("").has_value());
}

TEST(OsFiles, TempFilesAreUniqueAndEmpty)
{
    OsTempFolder tmp;
    auto a = MakeTempFile(tmp.Folder(), "zel");
    auto b = MakeTempFile(tmp.Folder(), "zel");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(a->rfind(tmp.Folder() + "zel", 0), 0u);
    EXPECT_TRUE(FileExists(*a));
    EXPECT_EQ(tmp.Read(a->substr(tmp.Folder().size())), "");
    EXPECT_FALSE(MakeTempFile(tmp.Path("nofolder"), "zel").has_value());
    EXPECT_EQ(TempFolder().back(), '/');
}

TEST(OsFiles, NamesMatchWithoutRegardToCase)
{
    OsTempFolder tmp;
    tmp.Write("1234.log", "");
    tmp.Write("Run.SMP", "");
    EXPECT_EQ(FindNameNoCase(tmp.Folder(), "1234.LOG").value_or(""), "1234.log");
    EXPECT_EQ(FindNameNoCase(tmp.Folder(), "run.smp").value_or(""), "Run.SMP");
    EXPECT_FALSE(FindNameNoCase(tmp.Folder(), "other.smp").has_value());
    EXPECT_EQ(ResolvePathNoCase(tmp.Path("1234.LOG")), tmp.Path("1234.log"));
    EXPECT_EQ(ResolvePathNoCase(tmp.Path("none.LOG")), tmp.Path("none.LOG"));

    struct { const char* path; const char* ext; bool match; } cases[] = {
        {"/a/run.smp", ".SMP", true}, {"/a/run.SMP", "smp", true}, {"/a.b/run", ".b", false},
        {"/a/run.smpx", ".smp", false}, {"/a/run", "", true}, {"x.Tar.GZ", ".gz", true}};
    for (auto& c : cases)
        EXPECT_EQ(HasExtensionNoCase(c.path, c.ext), c.match) << c.path << " " << c.ext;
}

TEST(OsText, ConversionsKeepText)
{
    EXPECT_EQ(Utf8ToUtf16("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), u"a\u00e9\u20ac\U0001F600");
    EXPECT_EQ(Utf16ToUtf8(u"a\u00e9\u20ac\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToUtf16("ab\xE2\x82"), (std::u16string{u'a', u'b', 0xDCE2, 0xDC82})); // cut sequence: its bytes kept
    EXPECT_EQ(Cp1252ToUtf16("\x80\xE9\x41"), u"\u20ac\u00e9A");
    EXPECT_EQ(Utf16ToCp1252(u"\u20ac\u00e9A\u4e00"), "\x80\xE9" "A?");
    EXPECT_TRUE(EqualsNoCase(std::u16string_view(u"Private"), std::u16string_view(u"PRIVATE")));
    EXPECT_FALSE(EqualsNoCase(std::u16string_view(u"Private"), std::u16string_view(u"Privat")));
}

TEST(OsFiles, ReplaceFilePutsTheNewFileInPlaceOrChangesNothing)
{
    OsTempFolder tmp;
    std::string to = tmp.Write("log.txt", "old");
    std::string from = tmp.Write("new.tmp", "new contents");
    ASSERT_TRUE(plat::ReplaceFile(from, to));
    EXPECT_EQ(tmp.Read("log.txt"), "new contents");
    EXPECT_FALSE(plat::FileExists(from));
    // A replacement that is not there leaves the target as it was.
    EXPECT_FALSE(plat::ReplaceFile(tmp.Path("missing.tmp"), to));
    EXPECT_EQ(tmp.Read("log.txt"), "new contents");
    EXPECT_EQ(plat::ListFolder(tmp.Path("")).size(), 1u);
}

namespace {
std::vector<std::pair<FileCall, std::string>> g_calls;
void RecordCall(FileCall call, const std::string& path) { g_calls.emplace_back(call, path); }
struct CallRecording {
    CallRecording()
    {
        g_calls.clear();
        SetFileCallRecorder(&RecordCall);
    }
    ~CallRecording() { SetFileCallRecorder(nullptr); }
};
} // namespace

// The new contents are on disk before the rename puts them in place, and the
// folder (the rename itself) after it.
TEST(OsFiles, AReplacementIsSyncedBeforeItsRenameAndItsFolderAfter)
{
    OsTempFolder tmp;
    const std::string target = tmp.Write("settings.ini", "old");
    CallRecording recording;
    ASSERT_TRUE(WriteFileReplacing(target, "new"));
    ASSERT_EQ(g_calls.size(), 4u);
    const std::string temp = g_calls[0].second;
    EXPECT_NE(temp, target);
    EXPECT_EQ(g_calls[0], std::make_pair(FileCall::Write, temp));
    EXPECT_EQ(g_calls[1], std::make_pair(FileCall::SyncFile, temp));
    EXPECT_EQ(g_calls[2], std::make_pair(FileCall::Rename, target));
    EXPECT_EQ(g_calls[3].first, FileCall::SyncFolder);
    EXPECT_EQ(g_calls[3].second, tmp.Path(""));
    EXPECT_EQ(tmp.Read("settings.ini"), "new");

    // ReplaceFile alone: the rename, then its folder.
    g_calls.clear();
    const std::string from = tmp.Write("new.tmp", "newer");
    ASSERT_TRUE(ReplaceFile(from, target));
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0], std::make_pair(FileCall::Rename, target));
    EXPECT_EQ(g_calls[1].first, FileCall::SyncFolder);
    EXPECT_TRUE(SyncFile(target));
    EXPECT_TRUE(SyncFolder(tmp.Path("")));
    EXPECT_FALSE(SyncFile(tmp.Path("missing")));
}

// Names up to the system's limit (255 bytes) are written, in ASCII and in
// three-byte characters; the temporary leaves nothing behind.
TEST(OsFiles, LongFileNamesAreWrittenInPlace)
{
    OsTempFolder tmp;
    std::string cjk;
    for (int i = 0; i < 84; ++i)
        cjk += "\xE6\xB8\xAC"; // 252 bytes
    for (const std::string& name : {std::string(255, 'a'), std::string(244, 'b') + ".csv", cjk + ".x",
                                    std::string(243, 'c')}) {
        SCOPED_TRACE(name.size());
        const std::string path = tmp.Path(name);
        ASSERT_TRUE(WriteFileReplacing(path, "first")) << errno;
        ASSERT_TRUE(WriteFileReplacing(path, "second")) << errno;
        EXPECT_EQ(tmp.Read(name), "second");
        EXPECT_EQ(ListFolder(tmp.Path("")).size(), 1u);
        RemoveFile(path);
    }
    // Beyond the limit the write fails and leaves nothing.
    EXPECT_FALSE(WriteFileReplacing(tmp.Path(std::string(256, 'd')), "x"));
    EXPECT_TRUE(ListFolder(tmp.Path("")).empty());
}

// A read-only file (mode 0444 in a writable folder) is refused as a full
// disk is: false, EACCES, the file and the folder as they were. Also with
// the rights of the superuser, who could write it anyway.
TEST(OsFiles, AReadOnlyFileIsNotWrittenOver)
{
    OsTempFolder tmp;
    const std::string target = tmp.Write("session.pxs", "old");
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    EXPECT_TRUE(IsWriteProtected(target));
    errno = 0;
    EXPECT_FALSE(WriteFileReplacing(target, "new"));
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(tmp.Read("session.pxs"), "old");
    EXPECT_EQ(ListFolder(tmp.Path("")), std::vector<std::string>{"session.pxs"});
    ASSERT_EQ(chmod(target.c_str(), 0644), 0);
    EXPECT_FALSE(IsWriteProtected(target));
    EXPECT_FALSE(IsWriteProtected(tmp.Path("new.pxs")));
    EXPECT_TRUE(WriteFileReplacing(target, "new"));
    EXPECT_EQ(tmp.Read("session.pxs"), "new");
}

// A killed write leaves its hidden temporary: the next write to the same
// file removes it, but not the temporary of a write still running (it holds
// its lock), nor those of other files or other names.
TEST(OsFiles, AWriteRemovesTheTemporariesAKilledWriteLeft)
{
    OsTempFolder tmp;
    const std::string target = tmp.Write("a.pxs", "old");
    const std::vector<std::string> left = {".a.pxs.Xy12Zq.tmp", ".a.pxs.000000.tmp"};
    for (const std::string& name : left)
        tmp.Write(name, std::string(1000, 'x'));
    const std::string running = tmp.Write(".a.pxs.Run123.tmp", "half");
    const int held = ::open(running.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const std::vector<std::string> kept = {".b.pxs.Xy12Zq.tmp", ".a.pxs.Xy12Z.tmp", "a.pxs.Xy12Zq.tmp",
                                           ".a.pxs.Xy12Zq.tmp.bak"};
    for (const std::string& name : kept)
        tmp.Write(name, "other");
    ASSERT_TRUE(WriteFileReplacing(target, "new"));
    ::close(held);
    EXPECT_EQ(tmp.Read("a.pxs"), "new");
    std::vector<std::string> names = ListFolder(tmp.Path(""));
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = kept;
    expected.push_back("a.pxs");
    expected.push_back(".a.pxs.Run123.tmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

} // namespace os_files_test
