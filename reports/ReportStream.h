#pragma once
// Reading report records safely: report files come from outside, so every
// count a record claims is checked against the bytes that are left in the
// stream before anything is allocated or read for it.

#include <cstdint>
#include <istream>

namespace NReportStream {

// The bytes from the read position to the end of the stream; -1 when the
// stream cannot tell (not seekable) or has failed.
inline int64_t BytesLeft(std::istream& in)
{
    if (!in)
        return -1;
    std::istream::pos_type here = in.tellg();
    if (here == std::istream::pos_type(-1))
        return -1;
    in.seekg(0, std::ios::end);
    std::istream::pos_type end = in.tellg();
    in.seekg(here);
    if (end == std::istream::pos_type(-1) || !in) {
        in.clear(in.rdstate() & ~std::ios::failbit);
        in.seekg(here);
        return -1;
    }
    return static_cast<int64_t>(end - here);
}

// Whether count entries of at least minBytes each can still be in the
// stream. A negative count, or one the bytes left cannot hold, fails the
// stream so that the rest of the record is not read from a wrong place.
inline bool CheckCount(std::istream& in, int64_t count, int64_t minBytes)
{
    if (!in || count < 0) {
        in.setstate(std::ios::failbit);
        return false;
    }
    int64_t left = BytesLeft(in);
    if (left < 0 || (minBytes > 0 && count > left / minBytes)) {
        in.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

} // namespace NReportStream
