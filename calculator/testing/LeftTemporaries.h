#pragma once
// Hidden temporaries that killed saves left in a folder, as a save into that
// folder meets them: three of other names (each as large as its file) that
// the save is to remove, one that a running save holds locked, and files
// that only look like temporaries; the last two kinds stay. What it put
// there is removed when it goes.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace praxol::testing {

class LeftTemporaries {
public:
    explicit LeftTemporaries(std::string folder) : m_folder(std::move(folder))
    {
        const std::string half(4096, 'x');
        for (const char* name : kLeft)
            std::ofstream(Path(name), std::ios::binary) << half;
        for (const char* name : kKept)
            std::ofstream(Path(name), std::ios::binary) << half;
        // A save still writing holds its temporary locked.
        m_busy = ::open(Path(kKept[0]).c_str(), O_RDWR | O_CLOEXEC);
        EXPECT_GE(m_busy, 0);
        EXPECT_EQ(::flock(m_busy, LOCK_EX | LOCK_NB), 0);
    }
    ~LeftTemporaries()
    {
        if (m_busy >= 0)
            ::close(m_busy);
        std::error_code ec;
        for (const char* name : kLeft)
            std::filesystem::remove(Path(name), ec);
        for (const char* name : kKept)
            std::filesystem::remove(Path(name), ec);
    }
    LeftTemporaries(const LeftTemporaries&) = delete;
    LeftTemporaries& operator=(const LeftTemporaries&) = delete;

    // After a save into the folder: the left temporaries are gone, the rest stays.
    void ExpectRemoved() const
    {
        for (const char* name : kLeft)
            EXPECT_FALSE(std::filesystem::exists(Path(name))) << "left behind: " << Path(name);
        for (const char* name : kKept)
            EXPECT_TRUE(std::filesystem::exists(Path(name))) << "removed: " << Path(name);
    }

private:
    static constexpr const char* kLeft[] = {".old.pxs.Ab12Cd.tmp", ".table.txt.zZ09aB.tmp", ".gas.mix.111111.tmp"};
    static constexpr const char* kKept[] = {".busy.pxs.Xy12Zw.tmp", ".notes.tmp", "old.pxs.Ab12Cd.tmp",
                                            ".old.pxs.Ab12Cd.tmp.bak"};
    std::string Path(const char* name) const { return m_folder + "/" + name; }

    std::string m_folder;
    int m_busy = -1;
};

} // namespace praxol::testing
