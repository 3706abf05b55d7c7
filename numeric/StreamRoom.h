#pragma once
// How many bytes a binary stream still holds, so that a count read from it
// is checked against what is really there before anything is allocated.

#include <cstdint>
#include <istream>
#include <optional>

namespace NStreamRoom {

// Bytes from the read position to the end; none when the stream cannot seek.
std::optional<uint64_t> BytesLeft(std::istream& in);

// False (and the stream failed) when the stream is known to hold fewer than
// count items of itemSize bytes. An unknown length passes: the caller then
// reads in bounded chunks.
bool HasRoomFor(std::istream& in, uint64_t count, uint64_t itemSize);

} // namespace NStreamRoom
