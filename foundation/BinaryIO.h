#pragma once
// Little-endian field readers and writers over the standard binary streams.
// Every stored record is written field by field through these.

#include <cstdint>
#include <istream>
#include <ostream>
#include <type_traits>

namespace NBinary {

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

// Reads one field; on a short read the stream fails and the value is 0.
template <class T>
    requires std::is_integral_v<T>
inline T Get(std::istream& in)
{
    unsigned char bytes[sizeof(T)] = {};
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof(T)))
        return T(0);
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

} // namespace NBinary
