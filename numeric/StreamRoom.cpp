#include "numeric/StreamRoom.h"

namespace NStreamRoom {

std::optional<uint64_t> BytesLeft(std::istream& in)
{
    if (!in)
        return uint64_t(0);
    std::streampos here = in.tellg();
    if (here == std::streampos(-1))
        return std::nullopt;
    in.seekg(0, std::ios::end);
    std::streampos end = in.tellg();
    in.seekg(here);
    if (!in || end == std::streampos(-1)) {
        in.clear();
        in.seekg(here);
        return std::nullopt;
    }
    return end > here ? uint64_t(std::streamoff(end - here)) : uint64_t(0);
}

bool HasRoomFor(std::istream& in, uint64_t count, uint64_t itemSize)
{
    if (!in)
        return false;
    // Bytes the stream buffer holds already are bytes the stream has: no
    // need to seek to its end for them.
    if (std::streambuf* buffer = in.rdbuf())
        if (const std::streamsize held = buffer->in_avail(); held > 0 && count <= uint64_t(held) / (itemSize ? itemSize : 1))
            return true;
    auto left = BytesLeft(in);
    if (left && count > *left / (itemSize ? itemSize : 1)) {
        in.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

} // namespace NStreamRoom
