#include <gtest/gtest.h>

#include <random>

#include "instrument/link/LinkFrame.h"

using Bytes = std::vector<uint8_t>;

TEST(LinkFrame, CrcOfTheNineDigitsAndTableEntries)
{
    const char* digits = "123456789";
    EXPECT_EQ(UpdateCrc16(reinterpret_cast<const uint8_t*>(digits), 9, 0), 0x31C3);
    EXPECT_EQ(Crc16Table()[1], 0x1021);
    EXPECT_EQ(Crc16Table()[255], 0x1EF0);
    EXPECT_EQ(UpdateCrc16(nullptr, 0, 0x1234), 0x1234);
    // Continuing over two pieces equals one pass over the whole.
    uint16_t part = UpdateCrc16(reinterpret_cast<const uint8_t*>(digits), 4, 0);
    EXPECT_EQ(UpdateCrc16(reinterpret_cast<const uint8_t*>(digits) + 4, 5, part), 0x31C3);
}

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
    EXPECT_EQ(Pack(Bytes(16, 0)), (Bytes{0x01, 0xFF, 0xFF}));
}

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
        Bytes kinds[3] = {Bytes(len, 0), Bytes(len), Bytes(len)};
        for (size_t i = 0; i < len; ++i) {
            kinds[1][i] = static_cast<uint8_t>(rng());
            kinds[2][i] = static_cast<uint8_t>("pressure 101.325 kPa "[i % 21] + (i / 200));
        }
        for (const Bytes& body : kinds) {
            Bytes packed = Pack(body);
            ASSERT_LE(packed.size(), body.size() + 1) << len;
            ASSERT_LE(packed[0], 15) << len;
            Bytes back;
            ASSERT_TRUE(Unpack(packed, back)) << len;
            ASSERT_EQ(back, body) << len;
        }
    }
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
    cases[4].packed.insert(cases[4].packed.end(), 200, 0xFF); // 200 x 8 predicted bytes
    for (const auto& c : cases)
        EXPECT_FALSE(Unpack(c.packed, body)) << c.what;
}

TEST(LinkFrame, ControlWordFields)
{
    uint16_t cw = NLinkFrame::MakeControl(1, 0, 30);
    EXPECT_EQ(cw, 0x041E);
    EXPECT_EQ(NLinkFrame::ChannelOf(cw), 1u);
    EXPECT_EQ(NLinkFrame::SequenceOf(NLinkFrame::kResetRequest), 31u);
    EXPECT_EQ(NLinkFrame::AckOf(NLinkFrame::kResetAnswer), 31u);
    EXPECT_EQ(NLinkFrame::AckOf(NLinkFrame::kPoll), 30u);
}
