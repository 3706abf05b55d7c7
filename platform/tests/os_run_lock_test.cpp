#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <cerrno>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/os/Files.h"
#include "platform/os/RunLock.h"
#include "platform/os/TestFolder.h"

namespace os_run_lock_test {

// A run's lock is seen by every process that opens the file: the holding
// process itself through another open of the file, and a process of its
// own; it goes with the object, and with a process that is killed. The file
// itself reads and writes as ever while it is held.
TEST(OsRunLock, IsSeenByEveryProcessAndGoesWithItsHolder)
{
    OsTempFolder tmp;
    const std::string file = tmp.Write("sample.SMP", "contents");
    EXPECT_FALSE(plat::RunLock::IsHeldByAnyone(file));
    EXPECT_FALSE(plat::RunLock::IsHeldByAnyone(tmp.Path("missing.SMP")));
    EXPECT_FALSE(plat::RunLock(tmp.Path("missing.SMP")).IsHeld());

    // Held here: seen here and by another process.
    auto held = std::make_unique<plat::RunLock>(file);
    ASSERT_TRUE(held->IsHeld());
    EXPECT_TRUE(plat::RunLock::IsHeldByAnyone(file));
    const pid_t looker = ::fork();
    if (looker == 0)
        ::_exit(plat::RunLock::IsHeldByAnyone(file) ? 0 : 1);
    int status = -1;
    ASSERT_EQ(::waitpid(looker, &status, 0), looker);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process did not see the lock";
    std::ofstream(file, std::ios::binary | std::ios::app) << " and more";
    EXPECT_EQ(tmp.Read("sample.SMP"), "contents and more");
    held.reset();
    EXPECT_FALSE(plat::RunLock::IsHeldByAnyone(file));

    // Held by another process, which is killed: the lock goes with it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(ready[0]);
        const plat::RunLock lock(file);
        const char answer = lock.IsHeld() ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(answer, 'y');
    EXPECT_TRUE(plat::RunLock::IsHeldByAnyone(file));
    ::kill(holder, SIGKILL);
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_FALSE(plat::RunLock::IsHeldByAnyone(file));
}

// The holding process is not another one; a write of its own keeps the
// holder's marks, while a write of a program without locks, in place or by
// another file put in its place, is seen until the holder marks again, even
// after a write of the holding process that follows it.
TEST(OsRunLock, TellsAnotherProcessAndAChangeByAProgramWithoutLocks)
{
    OsTempFolder tmp;
    const std::string file = tmp.Write("sample.SMP", "contents");
    plat::RunLock held(file);
    ASSERT_TRUE(held.IsHeld());
    // (a program of its own sees another's run: app_tests RunHeldElsewhere)
    EXPECT_TRUE(plat::RunLock::IsHeldByAnyone(file));
    EXPECT_FALSE(plat::RunLock::IsHeldByAnotherProcess(file));

    const auto writeHere = [&](const char* text) {
        return plat::RunLock::WriteHereKeepsMarks(file, [&] {
            std::ofstream(file, std::ios::binary | std::ios::app) << text;
            return true;
        });
    };
    EXPECT_FALSE(held.ChangedSinceMarked(file));
    ASSERT_TRUE(writeHere(" mine"));
    EXPECT_FALSE(held.ChangedSinceMarked(file));
    // In place, then a write of the holding process: still seen.
    std::ofstream(file, std::ios::binary | std::ios::app) << " theirs";
    EXPECT_TRUE(held.ChangedSinceMarked(file));
    ASSERT_TRUE(writeHere(" mine again"));
    EXPECT_TRUE(held.ChangedSinceMarked(file));
    held.Mark();
    EXPECT_FALSE(held.ChangedSinceMarked(file));
    // Another file put in its place: seen, and no longer held.
    const std::string other = tmp.Write("other.SMP", "contents");
    ASSERT_EQ(std::rename(other.c_str(), file.c_str()), 0);
    EXPECT_TRUE(held.ChangedSinceMarked(file));
    EXPECT_FALSE(plat::RunLock::IsHeldByAnyone(file));
}

} // namespace os_run_lock_test

namespace os_run_lock_test {

// The platform's one writer refuses a file a run holds, whoever asks: this
// process and a process of its own, by replacing it (directly, through a
// link, by a whole-file write or a replacement put in place), removing it,
// renaming it away or moving it; the cause is the errno of a file held by a
// run and the file stays byte for byte. Only the holder's own write, while
// it says so, passes; once the run is over every change passes again.
TEST(OsRunLock, TheFileARunHoldsIsReplacedRemovedAndRenamedOnlyByItsHolder)
{
    OsTempFolder tmp;
    const std::string file = tmp.Write("RUN1.SMP", "the run's points");
    const std::string link = tmp.Path("link.SMP");
    ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
    const std::string elsewhere = tmp.Path("elsewhere.SMP");
    auto run = std::make_unique<plat::RunLock>(file);
    ASSERT_TRUE(run->IsHeld());

    // Each change answers whether it went through.
    const std::vector<std::pair<const char*, std::function<bool()>>> changes = {
        {"ReplaceFile", [&] { return plat::ReplaceFile(tmp.Write("new.pdf", "%PDF"), file); }},
        {"ReplaceFile through a link", [&] { return plat::ReplaceFile(tmp.Write("new.pdf", "%PDF"), link); }},
        {"ReplaceFile taking it away", [&] { return plat::ReplaceFile(file, elsewhere); }},
        {"WriteFileReplacing", [&] { return plat::WriteFileReplacing(file, "%PDF"); }},
        {"ReplacementFile", [&] {
             plat::ReplacementFile replacement(file);
             std::ofstream(replacement.Path(), std::ios::binary) << "%PDF";
             return replacement.IsReady() && replacement.Commit();
         }},
        {"RemoveFile", [&] { return plat::RemoveFile(file); }},
        {"RenameFile away", [&] { return plat::RenameFile(file, elsewhere); }},
        {"RenameFile over it", [&] { return plat::RenameFile(tmp.Write("new.pdf", "%PDF"), file); }},
        {"MoveFile", [&] { return plat::MoveFile(file, elsewhere); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        errno = 0;
        EXPECT_FALSE(change());
        EXPECT_EQ(errno, plat::kErrorHeldByRun);
        EXPECT_EQ(tmp.Read("RUN1.SMP"), "the run's points");
        EXPECT_FALSE(plat::FileExists(elsewhere));
        // A process of its own is refused alike.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(!change() && errno == plat::kErrorHeldByRun ? 0 : 1);
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(tmp.Read("RUN1.SMP"), "the run's points");
        EXPECT_TRUE(plat::RunLock::IsHeldByAnyone(file));
    }
    // Removing the link takes only the link.
    EXPECT_TRUE(plat::RemoveFile(link));
    EXPECT_EQ(tmp.Read("RUN1.SMP"), "the run's points");

    // The holder's own write passes while it says so, and only then.
    {
        const plat::RunLock::HolderWrite own(*run);
        EXPECT_FALSE(plat::RunLock::RefusesChange(file));
        EXPECT_TRUE(plat::WriteFileReplacing(file, "the run's points and more"));
    }
    EXPECT_EQ(tmp.Read("RUN1.SMP"), "the run's points and more");
    // (the new file is no longer the one the run locked)
    run = std::make_unique<plat::RunLock>(file);
    ASSERT_TRUE(run->IsHeld());
    EXPECT_TRUE(plat::RunLock::RefusesChange(file));
    run.reset();
    EXPECT_FALSE(plat::RunLock::RefusesChange(file));
    // A writer's temporary, which it locks while it writes, is no run's.
    {
        plat::ReplacementFile replacement(file);
        ASSERT_TRUE(replacement.IsReady());
        EXPECT_FALSE(plat::RunLock::IsHeldByAnyone(replacement.Path()));
        std::ofstream(replacement.Path(), std::ios::binary) << "%PDF";
        EXPECT_TRUE(replacement.Commit());
    }
    EXPECT_EQ(tmp.Read("RUN1.SMP"), "%PDF");
    EXPECT_TRUE(plat::RemoveFile(file));
}

} // namespace os_run_lock_test
