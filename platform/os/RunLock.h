#pragma once
// The lock a run holds on the file it works on, seen by every process that
// opens the file, on this computer or, over a shared folder whose file
// system carries locks (NFS, SMB), on another. It is an advisory lock of one
// byte far beyond the end of any such file, taken on an open description of
// the file of its own: it stays while the object lives (whatever else the
// process opens and closes of the file), goes when the object goes or the
// process ends however it ends, and does not stand in the way of reading or
// writing the file.

#include <string>

namespace plat {

class RunLock {
public:
    RunLock() = default;
    // Takes the lock on the file at path; IsHeld tells whether it was had
    // (not when another run holds it, the file cannot be opened or its file
    // system keeps no locks).
    explicit RunLock(const std::string& path);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    bool IsHeld() const { return m_fd >= 0; }

    // Whether a run (an object of this class, in any process) holds the
    // file at path: false also when it cannot be told (no file, a file
    // system without locks).
    static bool IsHeldByAnyone(const std::string& path);

private:
    int m_fd = -1;
};

} // namespace plat
