#pragma once
// The advisory lock of one byte that a file's holders take on an open file
// description of their own: seen by every process that asks, on this
// computer or over a shared folder whose file system carries locks, and
// gone with the description (when its holder closes it or ends however it
// ends). The byte lies far beyond the end of the file, so that a file system
// that enforces byte-range locks on reads and writes still lets every
// process read and write the file itself.

#include <cerrno>

#include <fcntl.h>

namespace plat::detail {

inline struct flock ByteLockRecord(short type, off_t byte)
{
    struct flock record {};
    record.l_type = type;
    record.l_whence = SEEK_SET;
    record.l_start = byte;
    record.l_len = 1;
    record.l_pid = 0; // (open file description locks take 0)
    return record;
}

// Takes the byte's lock on the description, shared or exclusive, without
// waiting: 0, else the error number (EAGAIN or EACCES when another
// description holds it).
inline int LockByte(int fd, bool exclusive, off_t byte)
{
    struct flock record = ByteLockRecord(exclusive ? F_WRLCK : F_RDLCK, byte);
    return ::fcntl(fd, F_OFD_SETLK, &record) == 0 ? 0 : errno;
}

// Whether another description holds a lock of the byte that an exclusive
// one would meet.
inline bool ByteIsLocked(int fd, off_t byte)
{
    struct flock record = ByteLockRecord(F_WRLCK, byte);
    return ::fcntl(fd, F_OFD_GETLK, &record) == 0 && record.l_type != F_UNLCK;
}

} // namespace plat::detail
