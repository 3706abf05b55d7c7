#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/os/FileHold.h"
#include "platform/os/Files.h"
#include "platform/os/TestFolder.h"

namespace os_file_hold_test {
namespace {

// The whole file of save number seq: a line that names it and its length,
// then bytes of its own; a file cut or mixed from two saves does not match.
std::string SaveContent(uint64_t seq)
{
    const size_t length = size_t(seq * 7919 % 6000);
    std::string bytes = "save " + std::to_string(seq) + " " + std::to_string(length) + "\n";
    for (size_t i = 0; i < length; ++i)
        bytes += char('a' + (seq + i * 31) % 26);
    return bytes;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// The save number of a whole file, else -1.
int64_t WholeSave(const std::string& bytes)
{
    uint64_t seq = 0;
    if (std::sscanf(bytes.c_str(), "save %lu", &seq) != 1)
        return -1;
    return SaveContent(seq) == bytes ? int64_t(seq) : -1;
}

// A save of the held file: its new content in a replacement beside it, put
// in place with the hold.
bool Save(const std::string& path, uint64_t seq)
{
    plat::ReplacementFile replacement(path);
    if (!replacement.IsReady())
        return false;
    std::ofstream(replacement.Path(), std::ios::binary | std::ios::trunc) << SaveContent(seq);
    return plat::FileHold::PutInPlace(replacement, path);
}

// Whether another process can take the file now (its exit code tells).
plat::FileHold::Result TakenByAnotherProcess(const std::string& path)
{
    const pid_t child = ::fork();
    if (child == 0) {
        plat::FileHold hold;
        ::_exit(int(hold.Take(path)));
    }
    int status = -1;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return plat::FileHold::Result::Failed;
    return plat::FileHold::Result(WEXITSTATUS(status));
}

} // namespace

// A held file replaced whole stays held, by this program and for every
// other: the hold moves to the new file before it takes the old one's name.
// A reader that opened the file before reads the old file whole; one that
// opens it after reads the new one.
TEST(OsFileHold, AHeldFileReplacedWholeStaysHeldForEveryOtherHolder)
{
    OsTempFolder tmp;
    const std::string path = tmp.Write("UNIT.sst", SaveContent(1));
    plat::FileHold first, second;
    ASSERT_EQ(first.Take(path), plat::FileHold::Result::Held);
    EXPECT_TRUE(plat::FileHold::IsHeldHere(path));
    EXPECT_EQ(second.Take(path), plat::FileHold::Result::HeldByAnother);
    EXPECT_EQ(TakenByAnotherProcess(path), plat::FileHold::Result::HeldByAnother);

    std::ifstream before(path, std::ios::binary);
    for (uint64_t seq = 2; seq < 5; ++seq) {
        SCOPED_TRACE(seq);
        ASSERT_TRUE(Save(path, seq));
        EXPECT_EQ(ReadAll(path), SaveContent(seq));
        EXPECT_EQ(second.Take(path), plat::FileHold::Result::HeldByAnother);
        EXPECT_EQ(TakenByAnotherProcess(path), plat::FileHold::Result::HeldByAnother);
    }
    std::ostringstream old;
    old << before.rdbuf();
    EXPECT_EQ(old.str(), SaveContent(1));
    // Nothing is left beside the file.
    EXPECT_EQ(plat::ListFolder(tmp.Path()).size(), 1u);

    first.Release();
    EXPECT_FALSE(plat::FileHold::IsHeldHere(path));
    EXPECT_EQ(TakenByAnotherProcess(path), plat::FileHold::Result::Held);
    ASSERT_EQ(second.Take(path), plat::FileHold::Result::Held);
    EXPECT_EQ(first.Take(path), plat::FileHold::Result::HeldByAnother);
    // A replacement of a file held by no hold of this program is put in
    // place as any other.
    second.Release();
    ASSERT_TRUE(Save(path, 9));
    EXPECT_EQ(ReadAll(path), SaveContent(9));
}

// Two holders in one program take, save and let go in a random order: at
// most one holds at a time, exactly as a simple model says, and the file
// always reads as the last whole save.
TEST(OsFileHold, TwoHoldersOfOneProgramInARandomOrderMatchAModel)
{
    OsTempFolder tmp;
    const std::string path = tmp.Write("UNIT.sst", SaveContent(0));
    std::mt19937 random(147);
    plat::FileHold holds[2];
    int holder = -1; // the model: which holds, and the last save
    uint64_t saved = 0;
    for (int op = 0; op < 20000; ++op) {
        const int who = int(random() % 2);
        const unsigned what = random() % 100;
        if (what < 40) {
            const auto result = holds[who].Take(path);
            if (holder == -1 || holder == who) {
                ASSERT_EQ(result, plat::FileHold::Result::Held) << op;
                holder = who;
            } else {
                ASSERT_EQ(result, plat::FileHold::Result::HeldByAnother) << op;
            }
        } else if (what < 60) {
            holds[who].Release();
            if (holder == who)
                holder = -1;
        } else if (what < 70 && holder == who) {
            ASSERT_TRUE(Save(path, ++saved)) << op;
        }
        ASSERT_EQ(holds[0].IsHeld(), holder == 0) << op;
        ASSERT_EQ(holds[1].IsHeld(), holder == 1) << op;
        ASSERT_EQ(plat::FileHold::IsHeldHere(path), holder != -1) << op;
        ASSERT_EQ(WholeSave(ReadAll(path)), int64_t(saved)) << op;
    }
    EXPECT_GT(saved, 500u);
}

// Two programs take, save and let go of one file in a random order, each
// in its own process (at least 10 000 operations each): never do both hold it, a program that takes it finds
// the last whole save, and a reader at any moment reads a whole save.
TEST(OsFileHold, TwoProgramsInARandomOrderNeverBothHoldAndReadOnlyWholeSaves)
{
    OsTempFolder tmp;
    const std::string path = tmp.Write("UNIT.sst", SaveContent(0));
    struct Shared {
        std::atomic<int> holder;     // 0 none, else 1 or 2
        std::atomic<uint64_t> saved; // the last save put in place
        std::atomic<int> faults;
        std::atomic<int> takes;
        char fault[200];
    };
    void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* shared = new (memory) Shared{};
    auto fault = [shared](const std::string& what) {
        if (shared->faults++ == 0)
            std::snprintf(shared->fault, sizeof shared->fault, "%s", what.c_str());
    };
    auto run = [&](int me, unsigned seed) {
        std::mt19937 random(seed);
        plat::FileHold hold;
        // (each goes on until it has taken and saved a number of times of
        // its own, however the two met)
        int takes = 0, saves = 0;
        for (int op = 0; (op < 10000 || takes < 50 || saves < 60) && op < 2000000 && shared->faults == 0; ++op) {
            const unsigned what = random() % 100;
            if (!hold.IsHeld() && what < 30) {
                const auto result = hold.Take(path);
                if (result == plat::FileHold::Result::Held) {
                    int none = 0;
                    if (!shared->holder.compare_exchange_strong(none, me))
                        fault("both hold, at op " + std::to_string(op));
                    ++shared->takes;
                    ++takes;
                    if (WholeSave(ReadAll(path)) != int64_t(shared->saved.load()))
                        fault("the holder did not find the last save, at op " + std::to_string(op));
                } else if (result != plat::FileHold::Result::HeldByAnother) {
                    fault("taking failed, at op " + std::to_string(op));
                }
            } else if (hold.IsHeld() && what < 45) {
                shared->holder = 0; // (before the lock goes: the other may take it at once)
                hold.Release();
            } else if (hold.IsHeld() && what < 70) {
                const uint64_t seq = shared->saved + 1;
                if (!Save(path, seq))
                    fault("a save failed, at op " + std::to_string(op));
                shared->saved = seq;
                ++saves;
            } else if (WholeSave(ReadAll(path)) < 0) {
                fault("a reader met a file that is no whole save, at op " + std::to_string(op));
            }
        }
        if (hold.IsHeld())
            shared->holder = 0;
    };
    const pid_t child = ::fork();
    if (child == 0) {
        run(2, 2002);
        ::_exit(0);
    }
    run(1, 1001);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(shared->faults.load(), 0) << shared->fault;
    EXPECT_GE(shared->takes.load(), 100);
    EXPECT_GE(shared->saved.load(), 120u);
    EXPECT_EQ(WholeSave(ReadAll(path)), int64_t(shared->saved.load()));
    ::munmap(memory, sizeof(Shared));
}

} // namespace os_file_hold_test
