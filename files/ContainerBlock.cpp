/*
 * Loads one container block into memory with a single read and lets a data container parse its
 * body from there. ReadBlock checks the offset, reads header and body into one buffer, compares
 * the header with the caller's id and length, and passes the body on through a CMemoryBuf, so the
 * target's reads end at the body's last byte and leave the file stream alone. CStringSinkBuf is
 * the writing side, and StreamSize can supply the file size ReadBlock needs.
 */
#include "files/ContainerBlock.h"

#include <cerrno>
#include <memory>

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
    // The end itself is a valid target, so seeking to the end and asking the position gives the
    // size.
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

std::streamsize CStringSinkBuf::xsputn(const char* data, std::streamsize n)
{
    m_bytes.append(data, size_t(n));
    return n;
}

CStringSinkBuf::int_type CStringSinkBuf::overflow(int_type ch)
{
    // An eof argument appends nothing and still reports success through not_eof.
    if (!traits_type::eq_int_type(ch, traits_type::eof()))
        m_bytes.push_back(traits_type::to_char_type(ch));
    return traits_type::not_eof(ch);
}

int ReadBlock(std::istream& in, uint64_t fileSize, uint16_t id, uint32_t offset, uint32_t length,
              CBaseDataContainer* target, std::string* body, bool positioned)
{
    // The sum is taken in 64 bits: offset 0xFFFFFFFF plus 18 would wrap to 17 in 32 bits and pass.
    if (uint64_t(offset) + kBlockHeaderSize > fileSize || offset < kFileHeaderSize)
        return 1002;
    in.clear();
    if (!positioned)
        in.seekg(std::streamoff(offset));
    if (!in)
        return 1002;
    // The body is read with the header only when the file holds it all.
    bool whole = uint64_t(offset) + kBlockHeaderSize + length <= fileSize;
    // A length that runs past the file never sizes the buffer.
    size_t size = whole ? kBlockHeaderSize + size_t(length) : kBlockHeaderSize;
    auto block = std::make_unique_for_overwrite<char[]>(size);
    errno = 0;
    in.read(block.get(), std::streamsize(size));
    int readError = errno;
    size_t got = size_t(in.gcount());
    if (got < kBlockHeaderSize)
        return 1003;
    SBlockHeader header;
    header.Parse(block.get());
    // Tested before the target, so 1001 also means that the header matched.
    if (uint16_t(header.id) != id || uint32_t(header.length) != length || !whole)
        return 1003;
    if (!target)
        return 1001;
    if (got < size)
        return readError ? readError : EIO;
    CMemoryBuf buf(block.get() + kBlockHeaderSize, length);
    std::istream bodyIn(&buf);
    errno = 0;
    if (!target->Read(bodyIn))
        return errno ? errno : EIO;
    if (body)
        body->assign(block.get() + kBlockHeaderSize, length);
    return 0;
}

} // namespace NContainer
