/*
 * Appends the fields of a record to one growing byte string, integers low byte first whatever the
 * host's own order. Each method returns the writer, so a record is written as one chain of calls
 * in field order. Nothing is aligned, padded or checked between fields: the chain must follow the
 * layout its reader expects.
 */
#pragma once
// Builds old stored records byte by byte for the reading tests.

#include <cstdint>
#include <string>

#include "foundation/BinaryIO.h"
#include "foundation/CStr.h"

namespace sampletest {

struct RecordWriter {
    std::string bytes;
    RecordWriter& U8(uint8_t v)
    {
        bytes.push_back(char(v));
        return *this;
    }
    RecordWriter& U16(uint16_t v)
    {
        bytes.push_back(char(v & 0xFF));
        bytes.push_back(char(v >> 8));
        return *this;
    }
    RecordWriter& U32(uint32_t v)
    {
        // Lowest byte first: 0x01020304 becomes 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(char((v >> (8 * i)) & 0xFF));
        return *this;
    }
    RecordWriter& U64(uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            bytes.push_back(char((v >> (8 * i)) & 0xFF));
        return *this;
    }
    RecordWriter& Double(double d)
    {
        uint64_t bits;
        // Copies the bit pattern, so the value is stored exactly and U64 alone decides the byte
        // order.
        __builtin_memcpy(&bits, &d, 8);
        return U64(bits);
    }
    // n bytes of narrow text, NUL padded.
    RecordWriter& Narrow(const std::string& text, size_t n)
    {
        // Text of n bytes or more is cut and gets no closing NUL; "abc" with n = 5 becomes abc and
        // two NULs.
        std::string field = text.substr(0, n);
        field.resize(n, '\0');
        bytes += field;
        return *this;
    }
    RecordWriter& Text(const char16_t* text)
    {
        const std::u16string t(text);
        // The length counts bytes and includes the closing NUL: u"AB" gives E0, 01 00, 06 00 00
        // 00, then three 16-bit units. Empty text has length 0 and no NUL, seven bytes in all.
        U8(0xE0).U16(1).U32(t.empty() ? 0 : uint32_t((t.size() + 1) * 2));
        if (!t.empty()) {
            for (char16_t c : t)
                U16(uint16_t(c));
            U16(0);
        }
        return *this;
    }
    RecordWriter& Texts(int count)
    {
        for (int i = 0; i < count; ++i)
            Text(u"");
        return *this;
    }
    RecordWriter& Zeros(size_t n)
    {
        bytes.append(n, '\0');
        return *this;
    }
    // A time stamp whose year field is `year` and minutes `minutes`.
    RecordWriter& Time(int16_t year, int16_t minutes = 0)
    {
        // Nine 16-bit words, 18 bytes: minutes are the second word, the year the sixth.
        U16(0).U16(uint16_t(minutes)).U16(0).U16(1).U16(0).U16(uint16_t(year)).U16(0).U16(0).U16(0);
        return *this;
    }
};

} // namespace sampletest
