#include "instrument/link/LinkFrame.h"

#include <cstring>

using namespace NLinkFrame;

namespace {
// The table of one byte followed by k zero bytes, k = 0..3: four bytes are
// taken in one step (a firmware image's check sum runs over some 50 KB at
// every start of a unit).
struct Crc16Tables {
    uint16_t t[4][256];
    Crc16Tables()
    {
        for (unsigned i = 0; i < 256; ++i) {
            uint16_t value = 0;
            for (int bit = 7; bit >= 0; --bit) {
                unsigned dataBit = (i >> bit) & 1u;
                bool top = ((value >> 15) ^ dataBit) & 1u;
                value = static_cast<uint16_t>(value << 1);
                if (top)
                    value ^= 0x1021;
            }
            t[0][i] = value;
        }
        for (int k = 1; k < 4; ++k)
            for (unsigned i = 0; i < 256; ++i)
                t[k][i] = static_cast<uint16_t>((t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> 8]);
    }
};

const Crc16Tables& Tables()
{
    static const Crc16Tables tables;
    return tables;
}
} // namespace

const uint16_t* Crc16Table() { return Tables().t[0]; }

uint16_t UpdateCrc16(const uint8_t* buffer, size_t length, uint16_t value)
{
    const auto& t = Tables().t;
    size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        const unsigned x = value ^ ((unsigned(buffer[i]) << 8) | buffer[i + 1]);
        value = static_cast<uint16_t>(t[3][x >> 8] ^ t[2][x & 0xFF] ^ t[1][buffer[i + 2]] ^ t[0][buffer[i + 3]]);
    }
    for (; i < length; ++i)
        value = static_cast<uint16_t>((value << 8) ^ t[0][((value >> 8) ^ buffer[i]) & 0xFF]);
    return value;
}

size_t PackLinkPass(const uint8_t* in, size_t n, uint8_t* out, uint8_t* table)
{
    std::memset(table, 0, 256);
    uint8_t h = 0;
    size_t o = 0;
    size_t i = 0;
    while (i < n) {
        size_t flagPos = o++;
        out[flagPos] = 0;
        for (int k = 0; k < 8 && i < n; ++k, ++i) {
            uint8_t c = in[i];
            if (table[h] == c) {
                out[flagPos] = static_cast<uint8_t>(out[flagPos] | (1u << k));
            } else {
                table[h] = c;
                out[o++] = c;
            }
            h = static_cast<uint8_t>((h << 2) ^ c);
        }
    }
    return o;
}

namespace {

// One unpacking pass; false when the output would pass capacity.
bool UnpackPass(const uint8_t* in, size_t m, uint8_t* out, size_t capacity, uint8_t* table, size_t& outLength)
{
    std::memset(table, 0, 256);
    uint8_t h = 0;
    size_t remaining = m;
    size_t pos = 0;
    size_t o = 0;
    outLength = 0;
    if (m == 0)
        return false;
    for (;;) {
        uint8_t flags = in[pos++];
        for (int k = 0; k < 8; ++k) {
            uint8_t c;
            if (flags & (1u << k)) {
                c = table[h];
            } else {
                if (--remaining == 0) {
                    outLength = o;
                    return true;
                }
                c = in[pos++];
                table[h] = c;
            }
            if (o >= capacity)
                return false;
            out[o++] = c;
            h = static_cast<uint8_t>((h << 2) ^ c);
        }
        if (--remaining == 0)
            break;
    }
    outLength = o;
    return true;
}

} // namespace

size_t PackLinkPayload(SLinkPackWork& work, const uint8_t* body, size_t length, uint8_t& passCount,
                       const uint8_t** packed)
{
    return PackLinkPayloadWith(PackLinkPass, work, body, length, passCount, packed);
}

size_t PackLinkPayloadWith(LinkPackPass pass, SLinkPackWork& work, const uint8_t* body, size_t length,
                           uint8_t& passCount, const uint8_t** packed)
{
    if (length > kMaxBody)
        length = kMaxBody;
    if (length != 0 && body != work.a)
        std::memmove(work.a, body, length);
    uint8_t* input = work.a;
    uint8_t* output = work.b;
    size_t n = length;
    int p = 0;
    for (;;) {
        size_t o = pass(input, n, output, work.table);
        if (o >= n)
            break; // keep the input of this pass
        ++p;
        n = o;
        uint8_t* t = input;
        input = output;
        output = t;
        if (p == kMaxPasses)
            break;
    }
    passCount = static_cast<uint8_t>(p);
    *packed = input;
    return n;
}

bool UnpackLinkPayload(SLinkPackWork& work, const uint8_t* packedBody, size_t length, const uint8_t** body,
                       size_t& bodyLength)
{
    *body = nullptr;
    bodyLength = 0;
    if (length < 1 || packedBody[0] >= 16)
        return false;
    int p = packedBody[0];
    const uint8_t* input = packedBody + 1;
    size_t m = length - 1;
    if (p == 0) {
        if (m > kMaxBody)
            return false;
        *body = input;
        bodyLength = m;
        return true;
    }
    uint8_t* output = work.a;
    for (int pass = 0; pass < p; ++pass) {
        size_t o = 0;
        if (!UnpackPass(input, m, output, kWorkBufferSize, work.table, o))
            return false;
        input = output;
        m = o;
        output = output == work.a ? work.b : work.a;
    }
    if (m > kMaxBody)
        return false;
    *body = input;
    bodyLength = m;
    return true;
}
