#pragma once
// Reading one block of a container: shared by the open container and the
// summary reader. Every offset and length is checked against the size of
// the file before it is used.

#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

class CBaseDataContainer;

namespace NContainer {

// A read-only stream buffer over bytes in memory, with seeking.
class CMemoryBuf : public std::streambuf {
public:
    CMemoryBuf(const char* data, size_t size);

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
};

// A write-only stream buffer that appends to a string: the bytes of a
// record go straight into the buffer that is then written to the file.
class CStringSinkBuf : public std::streambuf {
public:
    explicit CStringSinkBuf(std::string& bytes) : m_bytes(bytes) {}

protected:
    std::streamsize xsputn(const char* data, std::streamsize n) override;
    int_type overflow(int_type ch) override;

private:
    std::string& m_bytes;
};

// The size of the stream's data (its end position); the read position is
// left undefined.
uint64_t StreamSize(std::istream& in);

// Reads the block of `id` at offset (expected body length `length`) into
// `target`: header and body in one read, the body parsed from memory.
// Answers 0, or the failure code: 1001 no target, 1002 the offset lies
// outside the file or cannot be reached, 1003 the block header differs or
// the body runs past the end of the file, an error number when the body
// cannot be read. `body`, when given, receives the body's bytes.
// `positioned`: the stream is known to stand at the offset already (a
// read that follows the block before it), so it is not positioned again.
int ReadBlock(std::istream& in, uint64_t fileSize, uint16_t id, uint32_t offset, uint32_t length,
              CBaseDataContainer* target, std::string* body = nullptr, bool positioned = false);

} // namespace NContainer
