#include "files/ContainerBlock.h"

#include <cerrno>

#include "files/SFileHeader.h"
#include "foundation/CDataContainer.h"

namespace NContainer {

CMemoryBuf::CMemoryBuf(const char* data, size_t size)
{
    char* p = const_cast<char*>(data);
    setg(p, p, p + size);
}

CMemoryBuf::pos_type CMemoryBuf::seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which)
{
    if (!(which & std::ios_base::in))
        return pos_type(off_type(-1));
    off_type base = dir == std::ios_base::beg ? 0 : dir == std::ios_base::cur ? gptr() - eback() : egptr() - eback();
    off_type target = base + off;
    if (target < 0 || target > egptr() - eback())
        return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

CMemoryBuf::pos_type CMemoryBuf::seekpos(pos_type pos, std::ios_base::openmode which)
{
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

uint64_t StreamSize(std::istream& in)
{
    in.clear();
    in.seekg(0, std::ios::end);
    auto end = in.tellg();
    in.clear();
    return end < 0 ? 0 : uint64_t(end);
}

int ReadBlock(std::istream& in, uint64_t fileSize, uint16_t id, uint32_t offset, uint32_t length,
              CBaseDataContainer* target)
{
    if (uint64_t(offset) + kBlockHeaderSize > fileSize || offset < kFileHeaderSize)
        return 1002;
    in.clear();
    in.seekg(std::streamoff(offset));
    if (!in || in.tellg() != std::streamoff(offset))
        return 1002;
    SBlockHeader header;
    if (!header.Read(in) || uint16_t(header.id) != id || uint32_t(header.length) != length)
        return 1003;
    if (uint64_t(offset) + kBlockHeaderSize + length > fileSize)
        return 1003;
    if (!target)
        return 1001;
    std::vector<char> body(length);
    errno = 0;
    if (length && !in.read(body.data(), std::streamsize(length)))
        return errno ? errno : EIO;
    CMemoryBuf buf(body.data(), body.size());
    std::istream bodyIn(&buf);
    errno = 0;
    if (!target->Read(bodyIn))
        return errno ? errno : EIO;
    return 0;
}

} // namespace NContainer
