// File names kept as bytes through text, and replacements of files: through
// a symbolic link, the link's target is replaced beside itself and the link
// stays; a replacement's temporary is locked while in use and removed by a
// cleanup once its writer is gone.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/os/Files.h"
#include "platform/os/TestFolder.h"
#include "platform/os/Text.h"

namespace os_replace_names_test {

using namespace plat;

TEST(OsNames, AnyBytesGoThroughTextAndBackUnchanged)
{
    const std::string cases[] = {
        "caf\xE9.smp",                  // Latin-1
        "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",  // valid UTF-8
        "\xC0\x80",                     // overlong NUL
        "\xED\xB2\x80",                 // an encoded surrogate
        "\xF4\x90\x80\x80",             // beyond U+10FFFF
        "x\xE2\x82",                    // cut at the end
        "\xE2(\xA1",                    // broken in the middle
        "\xFF\xFE\x80\xBF",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(bytes, Utf16ToUtf8(Utf8ToUtf16(bytes)));
    }
    // Valid UTF-8 reads as its characters; a foreign byte is one code.
    EXPECT_EQ((std::u16string{u'c', u'a', u'f', 0xDCE9, u'.', u's', u'm', u'p'}), Utf8ToUtf16("caf\xE9.smp"));
    EXPECT_EQ(u"caf\u00e9.smp", Utf8ToUtf16("caf\xC3\xA9.smp"));
    // A name that differs in such a byte is another name.
    EXPECT_FALSE(EqualsNoCase(std::string_view("caf\xE9.smp"), std::string_view("caf\xEF\xBF\xBD.smp")));
    std::mt19937 random(17);
    for (int i = 0; i < 20000; ++i) {
        std::string bytes(random() % 12, '\0');
        for (char& c : bytes)
            c = char(random() % 4 == 0 ? 0x20 + random() % 0x60 : 0x80 + random() % 0x80);
        ASSERT_EQ(bytes, Utf16ToUtf8(Utf8ToUtf16(bytes)));
    }
}

TEST(OsReplace, ThroughALinkTheTargetIsReplacedAndTheLinkStays)
{
    OsTempFolder tmp;
    ASSERT_TRUE(CreateFolder(tmp.Path("data")));
    ASSERT_TRUE(CreateFolder(tmp.Path("links")));
    tmp.Write("data/real.txt", "old");
    std::filesystem::create_symlink("../data/real.txt", tmp.Path("links/one.txt"));
    std::filesystem::create_symlink("one.txt", tmp.Path("links/two.txt"));
    // ReplaceFile, through a chain of two links.
    tmp.Write("links/new.txt", "new");
    ASSERT_TRUE(ReplaceFile(tmp.Path("links/new.txt"), tmp.Path("links/two.txt")));
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.Path("links/two.txt")));
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.Path("links/one.txt")));
    EXPECT_EQ("new", tmp.Read("data/real.txt"));
    // WriteFileReplacing: its temporary lies beside the target.
    ASSERT_TRUE(WriteFileReplacing(tmp.Path("links/one.txt"), "newer"));
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.Path("links/one.txt")));
    EXPECT_EQ("newer", tmp.Read("data/real.txt"));
    EXPECT_EQ(2u, ListFolder(tmp.Path("links")).size());
    EXPECT_EQ(1u, ListFolder(tmp.Path("data")).size());
    // A link to a file not there yet: the file is made where it points.
    std::filesystem::create_symlink("../data/later.txt", tmp.Path("links/later.txt"));
    ASSERT_TRUE(WriteFileReplacing(tmp.Path("links/later.txt"), "made"));
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.Path("links/later.txt")));
    EXPECT_EQ("made", tmp.Read("data/later.txt"));
    EXPECT_EQ(tmp.Path("links/../data/real.txt"), ResolveLinks(tmp.Path("links/two.txt")));
    EXPECT_EQ(tmp.Path("data/real.txt"), ResolveLinks(tmp.Path("data/real.txt")));
}

TEST(OsReplace, AReplacementIsLockedWhileInUseAndGoesWhenItsWriterIsGone)
{
    OsTempFolder tmp;
    tmp.Write("doc.smp", "old");
    ::chmod(tmp.Path("doc.smp").c_str(), 0640);
    {
        ReplacementFile r(tmp.Path("doc.smp"));
        ASSERT_TRUE(r.IsReady());
        EXPECT_EQ(tmp.Path("doc.smp"), r.Target());
        EXPECT_EQ(0u, r.Path().rfind(tmp.Folder() + ".doc.smp.", 0)) << r.Path();
        // A cleanup meanwhile keeps it.
        RemoveStaleReplacements(tmp.Folder());
        EXPECT_TRUE(FileExists(r.Path()));
        std::ofstream(r.Path(), std::ios::binary) << "new";
        ASSERT_TRUE(r.Commit());
    }
    EXPECT_EQ("new", tmp.Read("doc.smp"));
    struct stat st {};
    ASSERT_EQ(0, ::stat(tmp.Path("doc.smp").c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777);
    EXPECT_EQ(1u, ListFolder(tmp.Folder()).size());
    // Without a commit the temporary goes and the target stays.
    {
        ReplacementFile r(tmp.Path("doc.smp"));
        ASSERT_TRUE(r.IsReady());
    }
    EXPECT_EQ(1u, ListFolder(tmp.Folder()).size());
    // One a killed writer left is removed by the cleanup.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ReplacementFile r(tmp.Path("doc.smp"));
        ::_exit(r.IsReady() ? 9 : 1);  // no destructor runs: the file stays
    }
    int status = 0;
    ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
    ASSERT_EQ(9, WEXITSTATUS(status));
    EXPECT_EQ(2u, ListFolder(tmp.Folder()).size());
    RemoveStaleReplacements(tmp.Folder());
    EXPECT_EQ(1u, ListFolder(tmp.Folder()).size());
    EXPECT_EQ("new", tmp.Read("doc.smp"));
}

} // namespace os_replace_names_test
