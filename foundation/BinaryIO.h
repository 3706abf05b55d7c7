#pragma once
// Little-endian field readers and writers over the standard binary streams.
// Every stored record is written field by field through these.

#include <bit>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <type_traits>

namespace NBinary {

// The bytes a stream buffer holds ready to be read (its get area), reached
// through the buffer's own protected members. Reading them and stepping
// past them is what sgetn does when they suffice, without its virtual call
// and loop.
struct GetArea : std::streambuf {
    static const char* Next(std::streambuf* b) { return (b->*&GetArea::gptr)(); }
    static size_t Left(std::streambuf* b) { return size_t((b->*&GetArea::egptr)() - (b->*&GetArea::gptr)()); }
    static void Skip(std::streambuf* b, size_t n) { (b->*&GetArea::gbump)(int(n)); }
};

// The stream's buffer when the stream is good, has no tied stream and the
// buffer holds at least n bytes ready: reading them from it is what
// istream::read of them would do (but for gcount, which no caller reads
// after a field). Null otherwise.
inline std::streambuf* ReadyBytes(std::istream& in, size_t n)
{
    std::streambuf* buffer = in.rdbuf();
    if (!buffer || !in.good() || in.tie() || GetArea::Left(buffer) < n)
        return nullptr;
    return buffer;
}

// Reads n bytes as istream::read does: true when all were read.
inline bool GetBytes(std::istream& in, char* data, size_t n)
{
    if (std::streambuf* buffer = ReadyBytes(in, n)) {
        if (n)
            std::memcpy(data, GetArea::Next(buffer), n);
        GetArea::Skip(buffer, n);
        return true;
    }
    return bool(in.read(data, std::streamsize(n)));
}

template <class T>
    requires std::is_integral_v<T>
inline void Put(std::ostream& out, T value)
{
    using U = std::make_unsigned_t<T>;
    U u = static_cast<U>(value);
    char bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    out.write(bytes, sizeof(T));
}

// Steps past the next n bytes when they are ready in the buffer of a good,
// untied stream and equal `bytes`; false (the stream untouched) otherwise.
inline bool SkipIfNext(std::istream& in, const char* bytes, size_t n)
{
    std::streambuf* buffer = ReadyBytes(in, n);
    if (!buffer || (n && std::memcmp(GetArea::Next(buffer), bytes, n) != 0))
        return false;
    GetArea::Skip(buffer, n);
    return true;
}

// Reads one field; on a short read the stream fails and the value is 0.
// A good stream with no tied stream is read from its buffer: at once when
// the field's bytes are ready there, else byte by byte. That is what
// istream::read does for it without the per-call sentry and buffer copy
// (only gcount is left as it was: no caller reads it after a field); any
// other stream goes through istream::read.
template <class T>
    requires std::is_integral_v<T>
inline T Get(std::istream& in)
{
    unsigned char bytes[sizeof(T)] = {};
    std::streambuf* buffer = ReadyBytes(in, sizeof(T));
    if (buffer) {
        std::memcpy(bytes, GetArea::Next(buffer), sizeof(T));
        GetArea::Skip(buffer, sizeof(T));
        if constexpr (std::endian::native == std::endian::little) {
            T value;
            std::memcpy(&value, bytes, sizeof(T));
            return value;
        }
    } else if (buffer = in.rdbuf(); !in.good() || !buffer || in.tie()) {
        if (!in.read(reinterpret_cast<char*>(bytes), sizeof(T)))
            return T(0);
    } else {
        std::ios::iostate failed = std::ios::goodbit;
        try {
            for (size_t i = 0; i < sizeof(T); ++i) {
                const int c = buffer->sbumpc();
                if (c == std::char_traits<char>::eof()) {
                    failed = std::ios::eofbit | std::ios::failbit;
                    break;
                }
                bytes[i] = static_cast<unsigned char>(c);
            }
        } catch (...) {
            // As istream::read: a throwing buffer marks the stream bad.
            failed = std::ios::badbit;
        }
        if (failed != std::ios::goodbit) {
            in.setstate(failed);
            return T(0);
        }
    }
    using U = std::make_unsigned_t<T>;
    U u = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        u = static_cast<U>(u | (static_cast<U>(bytes[i]) << (8 * i)));
    return static_cast<T>(u);
}

inline void PutDouble(std::ostream& out, double v)
{
    uint64_t bits;
    static_assert(sizeof bits == sizeof v);
    __builtin_memcpy(&bits, &v, sizeof v);
    Put<uint64_t>(out, bits);
}

inline double GetDouble(std::istream& in)
{
    uint64_t bits = Get<uint64_t>(in);
    double v;
    __builtin_memcpy(&v, &bits, sizeof v);
    return v;
}

// Whether two numbers are stored alike: the same bits (so -0 differs from 0,
// and a NaN equals itself).
inline bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// Reads `count` doubles stored one after the other, as `count` GetDouble
// calls would, in few stream reads: on a short read the stream fails, the
// values read whole are kept and the rest are 0.
inline void GetDoubles(std::istream& in, double* values, size_t count)
{
    constexpr size_t kChunk = 256;
    unsigned char bytes[kChunk * sizeof(double)];
    while (count > 0) {
        const size_t n = count < kChunk ? count : kChunk;
        size_t whole = n;
        if (!GetBytes(in, reinterpret_cast<char*>(bytes), n * sizeof(double)))
            whole = size_t(in.gcount()) / sizeof(double);
        for (size_t i = 0; i < whole; ++i) {
            uint64_t bits = 0;
            if constexpr (std::endian::native == std::endian::little) {
                __builtin_memcpy(&bits, bytes + i * sizeof(double), sizeof bits);
            } else {
                for (size_t b = 0; b < sizeof bits; ++b)
                    bits |= uint64_t(bytes[i * sizeof(double) + b]) << (8 * b);
            }
            __builtin_memcpy(&values[i], &bits, sizeof bits);
        }
        for (size_t i = whole; i < n; ++i)
            values[i] = 0;
        values += n;
        count -= n;
    }
}

} // namespace NBinary
