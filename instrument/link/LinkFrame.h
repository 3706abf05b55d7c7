#pragma once
// The link frame: sizes, the control word, the control frames, the CRC-16
// (polynomial 0x1021, initial value 0, no reflection, no final XOR) and the
// predictor packing of long frame bodies.
//
// TCP frame:  u16 total length (prefix included), then the link frame.
// Link frame: u16 CRC over bytes 2.., u16 control word, body.
// Control word: bits 0-4 acknowledgement, 5-9 sequence (31: control frame),
// 10-14 channel, 15 packed.

#include <cstddef>
#include <cstdint>

namespace NLinkFrame {

constexpr size_t kMaxHeader = 5;
constexpr size_t kMaxPayload = 1024;
constexpr size_t kMaxBody = 1029;
constexpr size_t kMaxLinkFrame = 1034;
constexpr size_t kMaxTcpFrame = 1036;
constexpr size_t kRxBufferSize = 1036;   // bytes of link frame a receive buffer holds
constexpr size_t kMinLinkFrame = 4;
constexpr size_t kWorkBufferSize = 1159; // 1029 + 129 + 1
constexpr size_t kPackThreshold = 128;   // payloads above this are packed
constexpr int kMaxPasses = 15;

constexpr uint16_t kResetRequest = 0x03E0;
// A reset request (sequence 31, acknowledgement 0) sent in answer to the far
// end's: its channel field 1 tells the far end to answer it only, never
// with a request of its own, so that two links never ask each other on.
constexpr uint16_t kResetConfirm = 0x07E0;
constexpr uint16_t kResetAnswer = 0x03FF;
constexpr uint16_t kPoll = 0x03FE;
constexpr unsigned kControlSequence = 31;
constexpr unsigned kSequenceModulo = 31;

inline unsigned AckOf(uint16_t cw) { return cw & 31u; }
inline unsigned SequenceOf(uint16_t cw) { return (cw >> 5) & 31u; }
inline unsigned ChannelOf(uint16_t cw) { return (cw >> 10) & 31u; }
inline bool IsPacked(uint16_t cw) { return (cw & 0x8000u) != 0; }
inline uint16_t MakeControl(unsigned channel, unsigned sequence, unsigned ack, bool packed = false)
{
    return static_cast<uint16_t>(((channel & 31u) << 10) | ((sequence & 31u) << 5) | (ack & 31u) |
                                 (packed ? 0x8000u : 0u));
}

inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline void PutU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline uint32_t GetU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void PutU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace NLinkFrame

// The 256-entry CRC table (built once, on first use).
const uint16_t* Crc16Table();
// The CRC after the bytes, continuing from value.
uint16_t UpdateCrc16(const uint8_t* buffer, size_t length, uint16_t value);

// The work space of packing and unpacking: two work buffers and the
// prediction table.
struct SLinkPackWork {
    uint8_t a[NLinkFrame::kWorkBufferSize];
    uint8_t b[NLinkFrame::kWorkBufferSize];
    uint8_t table[256];
};

// Packs a body (at most kMaxBody bytes). The packed body is the pass count
// (out) followed by the bytes at *packed (inside work), of the answered
// length.
size_t PackLinkPayload(SLinkPackWork& work, const uint8_t* body, size_t length, uint8_t& passCount,
                       const uint8_t** packed);

// One packing pass: writes the packed form of in[0, n) to out, using table
// as its 256-byte prediction table, and answers the packed length.
using LinkPackPass = size_t (*)(const uint8_t* in, size_t n, uint8_t* out, uint8_t* table);

// The predictor pass of the link.
size_t PackLinkPass(const uint8_t* in, size_t n, uint8_t* out, uint8_t* table);

// The pass loop of PackLinkPayload over the given pass: passes are repeated
// while each one shrinks its input, at most NLinkFrame::kMaxPasses times.
size_t PackLinkPayloadWith(LinkPackPass pass, SLinkPackWork& work, const uint8_t* body, size_t length,
                           uint8_t& passCount, const uint8_t** packed);

// Unpacks a packed body (pass count byte first). False for a body that is
// empty, has a pass count above 15, has no data for its passes, or unpacks
// to more than kMaxBody bytes; *body then is null.
bool UnpackLinkPayload(SLinkPackWork& work, const uint8_t* packedBody, size_t length, const uint8_t** body,
                       size_t& bodyLength);
