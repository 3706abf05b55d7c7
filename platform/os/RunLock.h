#pragma once
// The lock a run holds on the file it works on, seen by every process that
// opens the file, on this computer or, over a shared folder whose file
// system carries locks (NFS, SMB), on another. It is an advisory lock of one
// byte far beyond the end of any such file, taken on an open description of
// the file of its own: it stays while the object lives (whatever else the
// process opens and closes of the file), goes when the object goes or the
// process ends however it ends, and does not stand in the way of reading or
// writing the file.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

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
    // Whether a run of another process holds it: held, and by no object of
    // this process (whose own holders share the file otherwise).
    static bool IsHeldByAnotherProcess(const std::string& path);
    // Whether an object of this process holds the file of that device and
    // inode (wherever it stands now).
    static bool IsHeldHere(uint64_t device, uint64_t inode);

    // Whether the file at path is no longer the file as the holder last
    // marked it: another file stands at the path (renamed over it, or made
    // anew), or it was written since (its size or times differ). A program
    // that keeps no locks may write a held file; the holder asks before it
    // writes, and marks after each of its own writes. False when not held.
    bool ChangedSinceMarked(const std::string& path) const;
    void Mark();
    // A write of this process to the file at path (write answers whether it
    // went well): the objects here that hold the file mark it after, when
    // it was as they marked it before, since a writer of the holding
    // process is no other program.
    static bool WriteHereKeepsMarks(const std::string& path, const std::function<bool()>& write);

    // The platform's replacement, removal and renaming of files (Files.h)
    // refuse a file that a run holds, whoever asks, this process too; only
    // the holder's own writes pass, while it keeps one of these open on its
    // lock.
    class HolderWrite {
    public:
        explicit HolderWrite(const RunLock& lock);
        ~HolderWrite();
        HolderWrite(const HolderWrite&) = delete;
        HolderWrite& operator=(const HolderWrite&) = delete;

    private:
        std::pair<uint64_t, uint64_t> m_identity;
        bool m_open = false;
    };
    // Whether the file at path is not to be replaced, removed or renamed: a
    // run holds it (in any process) and no HolderWrite of its holder here is
    // open. A symbolic link at path counts as the file it names.
    static bool RefusesChange(const std::string& path);
    // The text that tells why a change of the file at path is refused: the
    // program's own (SetRefusalText), else a plain one.
    static std::u16string RefusalText(const std::string& path);
    static void SetRefusalText(std::function<std::u16string(const std::string& path)> text);

private:
    struct Stamp {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modified = 0, changed = 0;
        bool operator==(const Stamp&) const = default;
    };
    int m_fd = -1;
    Stamp m_marked;
};

} // namespace plat
