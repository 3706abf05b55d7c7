#include <gtest/gtest.h>

#include <zip.h>

#include <fstream>
#include <vector>

#include "platform/os/TestFolder.h"
#include "platform/zip/ZipWriter.h"

namespace zip_writer_test {

namespace {

// Entry names and contents of an archive, in order.
std::vector<std::pair<std::string, std::string>> ReadArchive(const std::string& path)
{
    std::vector<std::pair<std::string, std::string>> entries;
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!z)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        std::string bytes(size_t(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        entries.push_back({st.name, bytes});
        EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    }
    zip_close(z);
    return entries;
}

TEST(ZipWriter, FilesAndBytesAreStoredInOrderUnderTheirNames)
{
    OsTempFolder tmp;
    tmp.Write("a.txt", std::string(5000, 'a'));
    plat::ZipWriter zip;
    ASSERT_TRUE(zip.Create(tmp.Path("out.zip")));
    EXPECT_TRUE(zip.AddFile(tmp.Path("a.txt"), "first.txt"));
    EXPECT_FALSE(zip.AddFile(tmp.Path("missing.txt"), "missing.txt"));
    EXPECT_TRUE(zip.AddBytes("hello", "second.txt"));
    ASSERT_TRUE(zip.Close());
    const auto entries = ReadArchive(tmp.Path("out.zip"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "first.txt");
    EXPECT_EQ(entries[0].second, std::string(5000, 'a'));
    EXPECT_EQ(entries[1], (std::pair<std::string, std::string>{"second.txt", "hello"}));
}

TEST(ZipWriter, EmptyFilesAndBytesAreStoredAsEmptyEntries)
{
    // (The sanitizer run also sees that nothing of them is left allocated.)
    OsTempFolder tmp;
    tmp.Write("empty.txt", "");
    plat::ZipWriter zip;
    ASSERT_TRUE(zip.Create(tmp.Path("out.zip")));
    EXPECT_TRUE(zip.AddFile(tmp.Path("empty.txt"), "file.txt"));
    EXPECT_TRUE(zip.AddBytes("", "bytes.txt"));
    EXPECT_TRUE(zip.AddBytes("x", "last.txt"));
    ASSERT_TRUE(zip.Close());
    const auto entries = ReadArchive(tmp.Path("out.zip"));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string>{"file.txt", ""}));
    EXPECT_EQ(entries[1], (std::pair<std::string, std::string>{"bytes.txt", ""}));
    EXPECT_EQ(entries[2], (std::pair<std::string, std::string>{"last.txt", "x"}));
}

TEST(ZipWriter, AnArchiveInAMissingFolderReportsFailureOnClose)
{
    plat::ZipWriter zip;
    zip.Create("/nonexistent-folder/x/out.zip"); // the archive is written on close
    zip.AddBytes("x", "x.txt");
    EXPECT_FALSE(zip.Close());
    EXPECT_FALSE(zip.IsOpen());
    EXPECT_FALSE(zip.AddBytes("x", "x.txt"));
}

} // namespace

} // namespace zip_writer_test
