/*
 * Lets a test spell out expected bytes by hand and compare them with what an object writes or a
 * step emits, or feed them to an object's Read. The builders append to the vector they are given,
 * so the order of calls is the order of the fields.
 */
#pragma once
// Helpers of the scripts tests: byte builders and stream round trips.

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/CStr.h"
#include "scripts/CScrRecordingSets.h"
#include "instrument/CScrScriptBase.h"

namespace NScrTest {

using Bytes = std::vector<uint8_t>;

// Low byte first, whatever the host's byte order: 0x1234 appends 34 12.
inline void U16(Bytes& b, uint16_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void U32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}
inline void F32(Bytes& b, float v) { U32(b, std::bit_cast<uint32_t>(v)); }
inline void F64(Bytes& b, double v)
{
    uint64_t bits = std::bit_cast<uint64_t>(v);
    U32(b, uint32_t(bits));
    U32(b, uint32_t(bits >> 32));
}
inline void Zeros(Bytes& b, size_t n) { b.insert(b.end(), n, 0); }
// The text must not be longer than field, since the copy does not check it. A text of exactly that
// length leaves no terminating zero.
inline void Narrow(Bytes& b, const std::string& text, size_t field)
{
    Bytes f(field, 0);
    std::copy(text.begin(), text.end(), f.begin());
    b.insert(b.end(), f.begin(), f.end());
}
// Uses the string's own Write, so a test built on it does not check that encoding independently.
inline void Str(Bytes& b, const CStr& text)
{
    std::ostringstream out(std::ios::binary);
    text.Write(out);
    std::string s = out.str();
    b.insert(b.end(), s.begin(), s.end());
}
// A record header.
inline Bytes Record(uint32_t opcode, uint32_t length)
{
    Bytes b;
    U32(b, opcode);
    U32(b, length);
    return b;
}
inline Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline std::istringstream Stream(const Bytes& b)
{
    return std::istringstream(std::string(b.begin(), b.end()), std::ios::binary);
}

template <class T>
Bytes Written(const T& object)
{
    std::ostringstream out(std::ios::binary);
    object.Write(out);
    std::string s = out.str();
    return Bytes(s.begin(), s.end());
}

// Returns just what Read reports; bytes left over after it go unnoticed.
template <class T>
bool ReadFrom(T& object, const Bytes& b)
{
    auto in = Stream(b);
    return object.Read(in);
}

// The records a step appends to an empty program.
template <class Step>
Bytes Emitted(Step& step, uint16_t firstEvent = 0)
{
    // A new program and new recording sets for each call keep one emission from affecting the
    // next.
    CScrScriptBase program(4096);
    CScrRecordingSets sets(0);
    step.EmitProgram(program, firstEvent, sets);
    return program.GetBytes();
}

} // namespace NScrTest
