#pragma once
// The running program: its file and folder, the single-instance lock and the
// environment. Paths are native UTF-8.

#include <string>

namespace plat {

// Full path of the running program file (from /proc/self/exe), or where a
// test program is taken to be installed (SetTestProgramFolder).
std::string ProgramPath();
// The same whatever a test pretends (SetProgramPathForTesting,
// SetTestProgramFolder): where the build put the program, and the files it
// builds beside it.
std::string RealProgramPath();
// Folder of the running program file, ending with "/".
std::string ProgramFolder();
// Tests: pretend the program file is this path ("" restores the one the
// program runs as).
void SetProgramPathForTesting(const std::string& path);
// Test programs: the folder they are installed in, a temporary one of their
// own that the test main makes. The program file is taken to lie there under
// its own name, so that what the program keeps beside itself (its log, its
// profile, its crash reports) goes there and not beside the build's test
// programs. Empty: where the build put it.
void SetTestProgramFolder(const std::string& folder);

// A lock that keeps a second copy of the program out. The lock is a file
// held with flock: for a name beginning with "Global\" in the machine's
// temporary folder /tmp that every user shares, whatever the user's $TMPDIR
// (machine-wide: a second user's copy is kept out too; $PALISOR_LOCK_DIR
// names another folder), otherwise under the user's runtime folder
// ($XDG_RUNTIME_DIR, else the temporary folder). The name may hold any characters
// ("Global\Name:x"): everything but letters, digits, '.', '-' and '_'
// becomes '_'. Never waits.
class InstanceLock {
public:
    enum class Result { Acquired, AlreadyRunning, Failed };
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Result Acquire(const std::string& name);
    // Frees the lock and removes its file.
    void Release();
    bool IsHeld() const { return m_fd >= 0; }
    // The lock file's path for a name (for tests and messages).
    static std::string LockPath(const std::string& name);
    static bool IsGlobalLockName(const std::string& name);

private:
    int m_fd = -1;
    std::string m_path;
};

// Environment variables. GetEnv answers false when the variable is not set.
bool GetEnv(const std::string& name, std::string* value);
bool SetEnv(const std::string& name, const std::string& value);
bool UnsetEnv(const std::string& name);

} // namespace plat
