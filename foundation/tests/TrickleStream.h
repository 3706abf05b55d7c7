#pragma once
// A stream buffer that hands out one byte per underflow: no field of a
// record is ever ready in it whole, so a reader takes the slow way through
// it that a buffered stream lets it skip.

#include <streambuf>
#include <string>
#include <utility>

struct TrickleBuffer : std::streambuf {
    explicit TrickleBuffer(std::string bytes) : bytes(std::move(bytes)) {}
    int_type underflow() override
    {
        if (at >= bytes.size())
            return traits_type::eof();
        one = bytes[at++];
        setg(&one, &one, &one + 1);
        return traits_type::to_int_type(one);
    }
    std::string bytes;
    size_t at = 0;
    char one = 0;
};
