#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sheet/CompoundFile.h"
#include "platform/testing/ChildChecks.h"

namespace sheet_compound_file_test {

using Bytes = std::vector<unsigned char>;

std::string TempPath(const char* name)
{
    const std::string path = ::testing::TempDir() + name;
    std::remove(path.c_str());
    return path;
}

using testing_support::ChildChecks;
using testing_support::IsObjectLoaded;

TEST(CompoundFile, AStreamComesBackByNameOnly)
{
    const std::string path = TempPath("compound_stream.cfb");
    Bytes bytes(5000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    ASSERT_TRUE(plat::WriteCompoundFile(path, "Data", bytes));
    EXPECT_TRUE(plat::CompoundFileLibrary::Shared().IsLoaded());
    EXPECT_EQ(plat::CompoundFileLibrary::Shared().Error(), "");

    Bytes back{1, 2, 3};
    ASSERT_TRUE(plat::ReadCompoundFileStream(path, "Data", back));
    EXPECT_EQ(back, bytes);
    back = {1, 2, 3};
    EXPECT_FALSE(plat::ReadCompoundFileStream(path, "Other", back));
    EXPECT_TRUE(back.empty());

    const std::string empty = TempPath("compound_empty_stream.cfb");
    ASSERT_TRUE(plat::WriteCompoundFile(empty, "Data", {}));
    back = {1};
    ASSERT_TRUE(plat::ReadCompoundFileStream(empty, "Data", back));
    EXPECT_TRUE(back.empty());
    std::remove(path.c_str());
    std::remove(empty.c_str());
}

// A read-only file (mode 0444, the folder writable) keeps what it holds.
TEST(CompoundFile, AReadOnlyFileIsNotWrittenOver)
{
    const std::string path = TempPath("compound_read_only.cfb");
    ASSERT_TRUE(plat::WriteCompoundFile(path, "Data", {1, 2, 3}));
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    EXPECT_FALSE(plat::WriteCompoundFile(path, "Data", {4, 5}));
    Bytes back;
    ASSERT_TRUE(plat::ReadCompoundFileStream(path, "Data", back));
    EXPECT_EQ(back, (Bytes{1, 2, 3}));
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    std::remove(path.c_str());
}

// A library that cannot be loaded, or that is not the compound document
// library, gives no entry points: writing and reading fail, no file is
// made, and the message names the file.
TEST(CompoundFile, WithoutItsLibraryWritingAndReadingFailCleanly)
{
    const std::string good = TempPath("compound_good.cfb");
    ASSERT_TRUE(plat::WriteCompoundFile(good, "Data", {1, 2, 3}));
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"libpalisor-no-such-compound-file.so.1", "libpalisor-no-such-compound-file.so.1"},
        {"libz.so.1", "libz.so.1: no entry point gsf_init"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const plat::CompoundFileLibrary library(c.file);
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_NE(library.Error().find(c.message), std::string::npos) << library.Error();
        const std::string path = TempPath("compound_not_written.cfb");
        EXPECT_FALSE(library.Write(path, "Data", {1, 2, 3}));
        EXPECT_FALSE(std::filesystem::exists(path));
        Bytes back{9};
        EXPECT_FALSE(library.ReadStream(good, "Data", back));
        EXPECT_TRUE(back.empty());
    }
    std::remove(good.c_str());
}

// The program does not link the library: in a process of its own (the test
// program again, running this test only) it is not loaded until the first
// compound document is written, and then it is.
TEST(CompoundFile, ItsLibraryIsLoadedByTheFirstWriteOnly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = TempPath("compound_first_write.cfb");
    EXPECT_EXIT(
        {
            ChildChecks check;
            check(!IsObjectLoaded("libgsf"), "the library was loaded before the first write");
            check(!IsObjectLoaded("libxml2"), "libxml2 was loaded before the first write");
            check(plat::WriteCompoundFile(path, "Data", {1, 2, 3}), "the first write failed");
            check(IsObjectLoaded(plat::CompoundFileLibrary::DefaultFile), "the first write did not load the library");
            check.End();
        },
        ::testing::ExitedWithCode(0), "");
    std::remove(path.c_str());
}

} // namespace sheet_compound_file_test
