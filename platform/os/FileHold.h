#pragma once
// A file held by one program at a time: an advisory lock of one byte far
// beyond the end of the file, taken for writing on an open description of
// the file of its own. Every process that asks for it, on this computer or
// over a shared folder whose file system carries locks (NFS, SMB), finds
// it held until the holder lets it go or ends however it ends. It does not
// stand in the way of reading or writing the file itself.
//
// A held file is replaced whole (PutInPlace): the new file is held before
// it takes the old one's name, so that the hold never lapses, and a program
// that takes the file checks that the name still stands for the file it
// locked.

#include <string>

namespace plat {

class ReplacementFile;

class FileHold {
public:
    enum class Result { Held, HeldByAnother, Failed };
    FileHold() = default;
    ~FileHold();
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

    // Takes the file at path (it must exist): HeldByAnother when another
    // holder (of this process or another) has it, Failed when the file
    // cannot be opened for writing or its file system keeps no locks.
    Result Take(const std::string& path);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

    // Whether a hold of this process has the file at path (the path it was
    // taken by).
    static bool IsHeldHere(const std::string& path);
    // Puts the replacement in place of its target (ReplacementFile::Commit),
    // which path names. A hold of this process on path moves to the new
    // file before it takes the target's name. False with errno when the replacement could
    // not be held or put in place: the target and its hold are then as they
    // were.
    static bool PutInPlace(ReplacementFile& replacement, const std::string& path);

private:
    int m_fd = -1;
    std::string m_path;
};

} // namespace plat
