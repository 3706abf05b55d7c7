/*
 * Checks the check sum, the payload packing and the control word as plain functions, without a
 * link. Packing repeats a pass as long as it shrinks the body, up to fifteen times, and unpacking
 * undoes as many passes as the count says. Pack puts that count in front of the data, which is the
 * form Unpack takes, so the two together make a round trip. The pass loop is also tested by itself
 * with a replacement pass, steered through global counters that have to be set before each call.
 */
#include <gtest/gtest.h>

#include <random>

#include "instrument/link/LinkFrame.h"

namespace link_frame_test {

using Bytes = std::vector<uint8_t>;

TEST(LinkFrame, CrcOfTheNineDigitsAndTableEntries)
{
    const char* digits = "123456789";
    EXPECT_EQ(UpdateCrc16(reinterpret_cast<const uint8_t*>(digits), 9, 0), 0x31C3);
    EXPECT_EQ(Crc16Table()[1], 0x1021);
    EXPECT_EQ(Crc16Table()[255], 0x1EF0);
    // No bytes leave the start value as it is, and the pointer may then be null.
    EXPECT_EQ(UpdateCrc16(nullptr, 0, 0x1234), 0x1234);
    // Continuing over two pieces equals one pass over the whole.
    uint16_t part = UpdateCrc16(reinterpret_cast<const uint8_t*>(digits), 4, 0);
    EXPECT_EQ(UpdateCrc16(reinterpret_cast<const uint8_t*>(digits) + 4, 5, part), 0x31C3);
}

// The check sum of random buffers of every length up to a few words, from
// every start value, equals the bit-by-bit definition (polynomial 0x1021,
// highest bit first), whole and in two pieces.
TEST(LinkFrame, CrcMatchesTheBitwiseDefinition)
{
    // The reference for the table version. Byte 1 from start value 0 gives 0x0100; seven shifts
    // make it 0x8000, and the eighth pushes the top bit out and leaves 0x1021, which is table
    // entry 1.
    auto bitwise = [](const uint8_t* p, size_t n, uint16_t crc) {
        for (size_t i = 0; i < n; ++i) {
            crc = static_cast<uint16_t>(crc ^ (p[i] << 8));
            for (int bit = 0; bit < 8; ++bit)
                crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        }
        return crc;
    };
    // A fixed seed, so a failing round comes back in the next run.
    std::mt19937 rng(1021);
    for (int round = 0; round < 2000; ++round) {
        Bytes data(rng() % 40);
        for (auto& b : data)
            b = uint8_t(rng());
        const uint16_t start = uint16_t(rng());
        // The cut may fall on either end, so that one of the two pieces is empty.
        const size_t cut = data.empty() ? 0 : rng() % (data.size() + 1);
        const uint16_t want = bitwise(data.data(), data.size(), start);
        ASSERT_EQ(UpdateCrc16(data.data(), data.size(), start), want) << "round " << round;
        ASSERT_EQ(UpdateCrc16(data.data() + cut, data.size() - cut, UpdateCrc16(data.data(), cut, start)), want)
            << "round " << round;
    }
}

// The work area is shared by all calls, so the packed bytes are copied out before the next call
// can overwrite them.
static Bytes Pack(const Bytes& body)
{
    static SLinkPackWork work;
    uint8_t passes = 0;
    const uint8_t* packed = nullptr;
    size_t n = PackLinkPayload(work, body.data(), body.size(), passes, &packed);
    Bytes out(1 + n);
    out[0] = passes;
    std::copy(packed, packed + n, out.begin() + 1);
    return out;
}

// On refusal the caller's body keeps its former content.
static bool Unpack(const Bytes& packed, Bytes& body)
{
    static SLinkPackWork work;
    const uint8_t* p = nullptr;
    size_t n = 0;
    if (!UnpackLinkPayload(work, packed.data(), packed.size(), &p, n))
        return false;
    body.assign(p, p + n);
    return true;
}

TEST(LinkFrame, SixteenZerosPackInOnePass)
{
    // Each flag byte stands for eight bytes, and a set bit for a predicted one that is left out.
    // Sixteen predicted zeros leave two flag bytes of 0xFF and no literals.
    EXPECT_EQ(Pack(Bytes(16, 0)), (Bytes{0x01, 0xFF, 0xFF}));
}

// Nine bytes need two flag bytes, so a pass that predicts none of them would give eleven. Such a
// result is discarded and the body goes out as it was, behind a count of 0.
TEST(LinkFrame, BodyThatDoesNotShrinkIsSentWithPassCountZero)
{
    Bytes body{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'};
    Bytes expected{0};
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(Pack(body), expected);
}

TEST(LinkFrame, EveryBodyLengthRoundTrips)
{
    std::mt19937 rng(7);
    for (size_t len = 0; len <= 1029; ++len) {
        // Three kinds of body: zeros, which pack best, random bytes, which hardly pack, and a text
        // of 21 characters repeated, its values raised by one every 200 bytes.
        Bytes kinds[3] = {Bytes(len, 0), Bytes(len), Bytes(len)};
        for (size_t i = 0; i < len; ++i) {
            kinds[1][i] = static_cast<uint8_t>(rng());
            kinds[2][i] = static_cast<uint8_t>("pressure 101.325 kPa "[i % 21] + (i / 200));
        }
        for (const Bytes& body : kinds) {
            Bytes packed = Pack(body);
            // The count byte is the most that packing may add.
            ASSERT_LE(packed.size(), body.size() + 1) << len;
            ASSERT_LE(packed[0], 15) << len;
            Bytes back;
            ASSERT_TRUE(Unpack(packed, back)) << len;
            ASSERT_EQ(back, body) << len;
        }
    }
}

// A stand-in pass that drops the last byte while it has shrinks left, and
// copies its input otherwise: the pass loop alone decides the count.
int shrinksLeft = 0;
int passesRun = 0;
size_t DropLastByte(const uint8_t* in, size_t n, uint8_t* out, uint8_t*)
{
    ++passesRun;
    std::copy(in, in + n, out);
    // Returning the full length tells the pass loop that nothing was gained, which ends it.
    if (shrinksLeft == 0 || n == 0)
        return n;
    --shrinksLeft;
    return n - 1;
}

// Packs with flag bytes of zero only: every byte a literal. The result is
// longer than its input but unpacks like a predictor pass.
Bytes LiteralOnlyPass(const Bytes& in)
{
    Bytes out;
    // A zero flag byte goes before each group of up to eight bytes: 17 bytes form groups of 8, 8
    // and 1 and become 20.
    for (size_t i = 0; i < in.size(); i += 8) {
        out.push_back(0);
        out.insert(out.end(), in.begin() + i, in.begin() + std::min(in.size(), i + 8));
    }
    return out;
}

TEST(LinkFrame, PassLoopStopsAtFifteenShrinkingPasses)
{
    // With 14 shrinks a fifteenth pass is run, gains nothing and is not counted. With 15 the limit
    // ends the loop without a further trial, and with 16 one shrink is left unused.
    struct Case {
        int shrinks;
        int passes; // counted in the packed body
        int run;    // passes run, the last one not shrinking unless capped
    } cases[] = {{0, 0, 1}, {1, 1, 2}, {14, 14, 15}, {15, 15, 15}, {16, 15, 15}, {1000, 15, 15}};
    Bytes body(100);
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<uint8_t>(i);
    for (const Case& c : cases) {
        // Both counters are global, and a capped case leaves shrinks over, 985 of 1000, so each
        // case has to set them again.
        shrinksLeft = c.shrinks;
        passesRun = 0;
        static SLinkPackWork work;
        // Starts at a value no case expects, so a count that is never written is noticed, also
        // where 0 is right.
        uint8_t passes = 0xEE;
        const uint8_t* packed = nullptr;
        size_t n = PackLinkPayloadWith(DropLastByte, work, body.data(), body.size(), passes, &packed);
        EXPECT_EQ(passes, c.passes) << c.shrinks;
        EXPECT_EQ(passesRun, c.run) << c.shrinks;
        // Each counted pass took one byte off the end, so the result has to be the front part of
        // the body.
        ASSERT_EQ(n, body.size() - c.passes) << c.shrinks;
        EXPECT_TRUE(std::equal(packed, packed + n, body.begin())) << c.shrinks;
    }
}

TEST(LinkFrame, FifteenPackingLevelsUnpackAndSixteenAreRefused)
{
    Bytes body{'T', 'P', '1', ' ', '7', '6', '0', '.', '0', ' ', 'T', 'o', 'r', 'r', 0, 0x7F, 0xFF};
    Bytes level = body;
    for (int i = 0; i < 15; ++i)
        level = LiteralOnlyPass(level);
    Bytes packed{15};
    packed.insert(packed.end(), level.begin(), level.end());
    Bytes back;
    ASSERT_TRUE(Unpack(packed, back));
    EXPECT_EQ(back, body);
    Bytes sixteen{16};
    // The sixteenth level is well formed like the others, so it is the count that gets the body
    // refused and not damaged data.
    Bytes more = LiteralOnlyPass(level);
    sixteen.insert(sixteen.end(), more.begin(), more.end());
    EXPECT_FALSE(Unpack(sixteen, back));
}

TEST(LinkFrame, BodyOfSixShrinkingPassesRoundTrips)
{
    Bytes body{0x38, 0xe0, 0xe0, 0x38, 0xe0, 0xe0, 0x38, 0xe0, 0x4c, 0x38, 0x40, 0x40, 0xd0, 0x38};
    Bytes packed = Pack(body);
    EXPECT_EQ(packed[0], 6);
    // Six passes take six bytes off the fourteen, so each saves just one; with the count byte the
    // result is 9 bytes long.
    EXPECT_EQ(packed.size(), 1u + body.size() - 6);
    Bytes back;
    ASSERT_TRUE(Unpack(packed, back));
    EXPECT_EQ(back, body);
}

TEST(LinkFrame, UnpackRefusesBadBodies)
{
    Bytes body;
    struct Case {
        const char* what;
        Bytes packed;
    } cases[] = {
        {"empty", {}},
        {"pass count 16", {0x10, 1, 2, 3}},
        {"pass count 0xF1", {0xF1, 0xFF}},
        {"passes without data", {0x03}},
        {"more than a body", Bytes(1, 1)},
    };
    // One pass of these would give 1600 bytes, more than a body may hold, so unpacking has to stop
    // at the limit of its buffer.
    cases[4].packed.insert(cases[4].packed.end(), 200, 0xFF); // 200 x 8 predicted bytes
    for (const auto& c : cases)
        EXPECT_FALSE(Unpack(c.packed, body)) << c.what;
}

TEST(LinkFrame, ControlWordFields)
{
    uint16_t cw = NLinkFrame::MakeControl(1, 0, 30);
    // Channel 1 is 0x0400 and acknowledgement 30 is 0x1E in the low bits; sequence 0 adds nothing.
    EXPECT_EQ(cw, 0x041E);
    EXPECT_EQ(NLinkFrame::ChannelOf(cw), 1u);
    EXPECT_EQ(NLinkFrame::SequenceOf(NLinkFrame::kResetRequest), 31u);
    EXPECT_EQ(NLinkFrame::AckOf(NLinkFrame::kResetAnswer), 31u);
    EXPECT_EQ(NLinkFrame::AckOf(NLinkFrame::kPoll), 30u);
}

} // namespace link_frame_test
