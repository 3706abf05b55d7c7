/*
 * Checks the size and read calls of RegularFile.h against one 1234-byte file, a FIFO, a folder, a
 * missing path and an empty one, all made in a per-process scratch folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/Files.h"
#include "platform/os/RegularFile.h"

namespace os_regular_file_test {

namespace {
std::string Folder()
{
    // The process id keeps test processes running at the same time out of each other's folder.
    std::string f = plat::TempFolder() + "regfile_" + std::to_string(::getpid()) + "/";
    plat::CreateFolder(f);
    return f;
}
} // namespace

TEST(RegularFile, AnswersSizeOnlyForRegularFiles)
{
    std::string folder = Folder();
    std::string file = folder + "a.bin";
    { std::ofstream(file, std::ios::binary) << std::string(1234, 'x'); }
    std::string fifo = folder + "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // The temporary stream closed at the end of its statement, so all 1234 bytes are flushed
    // before they are counted.
    EXPECT_EQ(plat::RegularFileSize(file), std::optional<uint64_t>(1234));
    EXPECT_FALSE(plat::RegularFileSize(folder).has_value());
    EXPECT_FALSE(plat::RegularFileSize(fifo).has_value());
    EXPECT_FALSE(plat::RegularFileSize(folder + "missing").has_value());
    EXPECT_FALSE(plat::RegularFileSize("").has_value());

    // Reading: the cap holds, a FIFO is refused without waiting for a writer.
    auto all = plat::ReadRegularFile(file, 1234);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), 1234u);
    // One byte under the size gives no value, not the first 1233 bytes.
    EXPECT_FALSE(plat::ReadRegularFile(file, 1233).has_value());
    EXPECT_FALSE(plat::ReadRegularFile(fifo, 1 << 20).has_value());
    auto head = plat::ReadRegularFileHead(file, 14);
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->size(), 14u);
    EXPECT_FALSE(plat::ReadRegularFileHead(fifo, 14).has_value());

    // rmdir removes only an empty folder, so both entries go first.
    plat::RemoveFile(file);
    plat::RemoveFile(fifo);
    ::rmdir(folder.c_str());
}

} // namespace os_regular_file_test
