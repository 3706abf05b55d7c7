#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <filesystem>

#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "platform/os/Library.h"
#include "platform/os/Process.h"
#include "platform/os/TestFolder.h"

namespace os_process_test {

using namespace plat;

TEST(OsProcess, ProgramPathAndFolder)
{
    EXPECT_FALSE(ProgramPath().empty());
    EXPECT_EQ(ProgramFolder().back(), '/');
    EXPECT_EQ(ProgramPath().rfind(ProgramFolder(), 0), 0u);
    SetProgramPathForTesting("/opt/x/palisor");
    EXPECT_EQ(ProgramPath(), "/opt/x/palisor");
    EXPECT_EQ(ProgramFolder(), "/opt/x/");
    SetProgramPathForTesting("");
    EXPECT_NE(ProgramPath(), "/opt/x/palisor");
}

// A test program is installed in a program folder of its own inside its
// temporary folder (the test main's): what the program keeps beside itself
// goes there; what the build put beside it is still found through the real
// path. A pretended path wins, and going back from it ends in that folder.
TEST(OsProcess, ATestProgramRunsInstalledInAFolderOfItsOwn)
{
    const std::string name = std::filesystem::path(RealProgramPath()).filename().string();
    EXPECT_EQ(ProgramFolder(), TempFolder() + "program/");
    EXPECT_EQ(ProgramPath(), ProgramFolder() + name);
    EXPECT_NE(std::filesystem::path(RealProgramPath()).parent_path(), std::filesystem::path(ProgramPath()).parent_path());
    const std::string installed = ProgramFolder();
    SetTestProgramFolder("/opt/y");
    EXPECT_EQ(ProgramPath(), "/opt/y/" + name);
    SetProgramPathForTesting("/opt/x/palisor");
    EXPECT_EQ(ProgramPath(), "/opt/x/palisor");
    SetProgramPathForTesting("");
    EXPECT_EQ(ProgramFolder(), "/opt/y/");
    SetTestProgramFolder("");
    EXPECT_EQ(ProgramPath(), RealProgramPath());
    SetTestProgramFolder(installed);
    EXPECT_EQ(ProgramFolder(), installed);
}

// Sets an environment variable (unsets it for nullptr) for its lifetime.
struct EnvSetting {
    std::string name, old;
    bool had;
    EnvSetting(const std::string& n, const char* value) : name(n), had(GetEnv(n, &old))
    {
        if (value)
            SetEnv(name, value);
        else
            UnsetEnv(name);
    }
    ~EnvSetting()
    {
        if (had)
            SetEnv(name, old);
        else
            UnsetEnv(name);
    }
};

TEST(OsProcess, SecondLockReportsAlreadyRunning)
{
    OsTempFolder tmp;
    EnvSetting lockFolder("PALISOR_LOCK_DIR", tmp.root.c_str());
    const std::string name = "Global\\Corp:palisor/../x";
    EXPECT_EQ(InstanceLock::LockPath(name), tmp.Folder() + "Global_Corp_palisor_.._x.lock");
    {
        InstanceLock first, second;
        EXPECT_EQ(first.Acquire(name), InstanceLock::Result::Acquired);
        EXPECT_EQ(second.Acquire(name), InstanceLock::Result::AlreadyRunning);
        EXPECT_FALSE(second.IsHeld());
        first.Release();
        EXPECT_EQ(second.Acquire(name), InstanceLock::Result::Acquired);
    }
    InstanceLock again;
    EXPECT_EQ(again.Acquire(name), InstanceLock::Result::Acquired);   // freed by the destructor
    again.Release();
}

// The machine-wide lock lies in the one folder every user of the machine
// shares, /tmp, whatever temporary folder the user's session names (a login
// module may give every user a private one); a session's lock follows the
// session's folders.
TEST(OsProcess, AGlobalLockLiesInTheMachinesTemporaryFolderWhateverTheUsersOwn)
{
    EnvSetting lockFolder("PALISOR_LOCK_DIR", nullptr);
    OsTempFolder mine, theirs;
    for (const std::string& temporary : {mine.root.string(), theirs.root.string(), std::string("/tmp")}) {
        SCOPED_TRACE(temporary);
        EnvSetting tmpdir("TMPDIR", temporary.c_str());
        EnvSetting runtime("XDG_RUNTIME_DIR", nullptr);
        EXPECT_EQ(InstanceLock::LockPath("Global\\Corp:palisor"), "/tmp/Global_Corp_palisor.lock");
        EXPECT_EQ(InstanceLock::LockPath("palisor"), TempFolder() + "palisor.lock");
    }
}

// A second user's copy is kept out as well, though each user has a private
// temporary folder of their own that the other cannot enter: the global
// lock's file lies where both look for it, and every user can open and lock
// it. It is gone once freed.
TEST(OsProcess, AGlobalLockKeepsOutAnotherUsersCopy)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "taking another user's identity needs root";
    EnvSetting lockFolder("PALISOR_LOCK_DIR", nullptr);
    OsTempFolder mine, theirs;
    std::filesystem::permissions(mine.root, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    std::filesystem::permissions(theirs.root, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    ASSERT_EQ(::chown(theirs.root.c_str(), 65534, 65534), 0);
    EnvSetting tmpdir("TMPDIR", mine.root.c_str());
    // A name of this run's own: another run's lock is not in the way.
    const std::string name = "Global\\Corp:second-user-" + std::to_string(getpid());
    InstanceLock first;
    ASSERT_EQ(first.Acquire(name), InstanceLock::Result::Acquired);
    const pid_t child = fork();
    if (child == 0) {
        // The other user (nobody) starting the same program in a session of
        // their own.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        SetEnv("TMPDIR", theirs.root.string());
        InstanceLock second;
        const InstanceLock::Result r = second.Acquire(name);
        _exit(r == InstanceLock::Result::AlreadyRunning ? 0 : r == InstanceLock::Result::Acquired ? 1 : 2);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the second user took the lock too, 2: could not open it";
    const std::string path = InstanceLock::LockPath(name);
    first.Release();
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
    EXPECT_TRUE(std::filesystem::is_empty(theirs.root));
}

TEST(OsProcess, ALockLeavesNoFileOnceFreedAndTakesOverALeftoverFile)
{
    OsTempFolder tmp;
    std::string old;
    bool had = GetEnv("XDG_RUNTIME_DIR", &old);
    SetEnv("XDG_RUNTIME_DIR", tmp.root.string());
    const std::string path = InstanceLock::LockPath("program");
    {
        InstanceLock lock;
        ASSERT_EQ(lock.Acquire("program"), InstanceLock::Result::Acquired);
        EXPECT_TRUE(std::filesystem::exists(path));
        lock.Release();
        EXPECT_FALSE(std::filesystem::exists(path));
        ASSERT_EQ(lock.Acquire("program"), InstanceLock::Result::Acquired);
    } // the destructor frees it too
    EXPECT_FALSE(std::filesystem::exists(path));
    // A file left by a program that ended without freeing it is no lock.
    tmp.Write("program.lock", "");
    InstanceLock lock, other;
    EXPECT_EQ(lock.Acquire("program"), InstanceLock::Result::Acquired);
    EXPECT_EQ(other.Acquire("program"), InstanceLock::Result::AlreadyRunning);
    // A file opened before the holder removed it is no longer the lock:
    // locking it holds nothing, and the path's new file is the lock.
    const int stale = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(stale, 0);
    lock.Release();
    EXPECT_EQ(::flock(stale, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(other.Acquire("program"), InstanceLock::Result::Acquired);
    InstanceLock third;
    EXPECT_EQ(third.Acquire("program"), InstanceLock::Result::AlreadyRunning);
    ::close(stale);
    other.Release();
    if (had) SetEnv("XDG_RUNTIME_DIR", old); else UnsetEnv("XDG_RUNTIME_DIR");
}

TEST(OsProcess, Environment)
{
    EXPECT_TRUE(SetEnv("PALISOR_OS_TEST", "v1"));
    std::string v;
    EXPECT_TRUE(GetEnv("PALISOR_OS_TEST", &v));
    EXPECT_EQ(v, "v1");
    EXPECT_TRUE(UnsetEnv("PALISOR_OS_TEST"));
    EXPECT_FALSE(GetEnv("PALISOR_OS_TEST", &v));
}

TEST(OsLibrary, ModuleNameLoadsFromProgramFolder)
{
    OsTempFolder tmp;
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&std::cos)), &info), 0);
    std::filesystem::create_symlink(info.dli_fname, tmp.root / "libmathx.so");
    SetProgramPathForTesting(tmp.Path("palisor"));
    EXPECT_EQ(Library::PathForModule("mathx.dll"), tmp.Folder() + "libmathx.so");
    EXPECT_EQ(Library::PathForModule("MATHX.DLL"), tmp.Folder() + "libmathx.so");
    Library lib;
    ASSERT_TRUE(lib.Load("mathx.dll")) << lib.LastError();
    auto cosine = lib.Entry<double (*)(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(lib.Symbol("no_such_entry"), nullptr);
    Library missing;
    EXPECT_FALSE(missing.Load("absent.dll"));
    EXPECT_FALSE(missing.LastError().empty());
    SetProgramPathForTesting("");
}

// A library of the system loads by its file name; only a global one serves
// the libraries loaded after it. SQLite stands in for such a library: the
// platform does not link it.
TEST(OsLibrary, SystemLibraryLoadsByFileNameLocallyOrForEveryLaterLibrary)
{
    const char* file = "libsqlite3.so.0";
    if (void* already = dlopen(file, RTLD_NOW | RTLD_NOLOAD)) {
        dlclose(already);
        GTEST_SKIP() << file << " is loaded already";
    }
    {
        Library local;
        ASSERT_TRUE(local.LoadSystem(file, Library::Scope::Local)) << local.LastError();
        auto version = local.Entry<const char* (*)()>("sqlite3_libversion");
        ASSERT_NE(version, nullptr);
        EXPECT_FALSE(std::string(version()).empty());
        EXPECT_EQ(dlsym(RTLD_DEFAULT, "sqlite3_libversion"), nullptr);
    }
    Library global;
    ASSERT_TRUE(global.LoadSystem(file, Library::Scope::Global)) << global.LastError();
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "sqlite3_libversion"), global.Symbol("sqlite3_libversion"));
    Library missing;
    EXPECT_FALSE(missing.LoadSystem("libnosuch.so.7", Library::Scope::Global));
    EXPECT_NE(missing.LastError().find("libnosuch.so.7"), std::string::npos) << missing.LastError();
    EXPECT_FALSE(missing.IsLoaded());
}

TEST(OsClock, TicksAreMonotonicAndWrap)
{
    uint64_t a = TickCount64();
    uint64_t b = TickCount64();
    EXPECT_LE(a, b);
    SetTickSourceForTesting([] { return uint64_t(0x1FFFFFF00ull); });
    EXPECT_EQ(TickCount(), 0xFFFFFF00u);
    EXPECT_EQ(TickCount64(), 0x1FFFFFF00ull);
    SetTickSourceForTesting(nullptr);
    EXPECT_GE(TickCount64(), b);
}

TEST(OsClock, LocaleDateAndTimeAreNotEmpty)
{
    std::tm t{};
    t.tm_year = 114; t.tm_mon = 2; t.tm_mday = 5; t.tm_hour = 13; t.tm_min = 7; t.tm_sec = 9;
    // The user's locale as the environment names it, pinned to C here.
    std::string old;
    const bool had = GetEnv("LC_ALL", &old);
    SetEnv("LC_ALL", "C");
    EXPECT_EQ(FormatLocaleShortDate(t), u"03/05/14");
    EXPECT_EQ(FormatLocaleTime(t), u"13:07:09");
    if (had) SetEnv("LC_ALL", old); else UnsetEnv("LC_ALL");
}

} // namespace os_process_test
