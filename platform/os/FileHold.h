#pragma once
// A file held by one program at a time: an advisory lock of one byte far
// beyond the end of the file, taken for writing on an open description of
// the file of its own. Every process that asks for it, on this computer or
// over a shared folder whose file system carries locks (NFS, SMB), finds
// it held until the holder lets it go or ends however it ends. It does not
// stand in the way of reading or writing the file itself, and it stays
// while the file is written in place.

#include <string>

namespace plat {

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

private:
    int m_fd = -1;
};

} // namespace plat
