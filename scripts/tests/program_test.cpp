// Instrument program records: the room rule and every encoder's bytes.

#include <functional>

#include <gtest/gtest.h>

#include "instrument/CScrScript7310.h"
#include "scripts/tests/ScrTestSupport.h"

namespace program_test {

using namespace NScrTest;

// A record goes in only if the write position plus its full size, 8 header bytes included, stays
// below the capacity. A refused record raises the overflow mark and leaves the position and the
// bytes already written as they were.
TEST(ScrProgram, RoomRuleIsStrictAndPerRecord)
{
    CScrScriptBase small(16);
    small.BeginProgram();
    EXPECT_EQ(small.GetWritePosition(), 8u);
    EXPECT_EQ(small.GetOverflow(), 0);
    small.BeginProgram(); // 8 + 8 = 16 is not below 16
    EXPECT_EQ(small.GetOverflow(), 1);
    EXPECT_EQ(small.GetWritePosition(), 8u);
    EXPECT_EQ(small.GetBytes(), Record(0x7FF0, 0));

    // A valve record (144 bytes) fails, a later 0x7FF3 (8 bytes) still fits.
    CScrScriptBase program(100);
    uint16_t words[68] = {};
    // 68 words of 2 bytes make 136 bytes of payload, and the header brings the record to 144,
    // which is over the capacity of 100.
    CScrScript7310::SetValves(program, words);
    EXPECT_EQ(program.GetOverflow(), 1);
    // Nothing of the refused record is left behind, not even its header, so the next record starts
    // at byte 0.
    EXPECT_EQ(program.GetWritePosition(), 0u);
    program.EndRepeat();
    EXPECT_EQ(program.GetBytes(), Record(0x7FF3, 0));
    // A later record that fits does not clear the mark, so one look at the end of a build tells
    // whether anything was dropped.
    EXPECT_EQ(program.GetOverflow(), 1);
}

TEST(ScrProgram, ConversionsToTheUnitsTerms)
{
    EXPECT_EQ(NScrUnit::MinutesToMs(2.5), 150000u);
    // Seconds are cut to whole milliseconds, not rounded: 0.4 ms becomes 0, and 1250.6 ms below
    // becomes 1250 where rounding would give 1251.
    EXPECT_EQ(NScrUnit::SecondsToMs(0.0004), 0u);
    EXPECT_EQ(NScrUnit::SecondsToMs(1.2506), 1250u);
    EXPECT_EQ(NScrUnit::KelvinToCelsiusRounded(300.0), 27);
    // The whole-degree form does round: 373.64 K is about 100.49 and gives 100, while 373.66 K is
    // about 100.51 and gives 101.
    EXPECT_EQ(NScrUnit::KelvinToCelsiusRounded(373.64), 100);
    EXPECT_EQ(NScrUnit::KelvinToCelsiusRounded(373.66), 101);
    // The offset is 273.15 held in single precision and widened to double. With 273.15 as a double
    // the result would be 26.85, about 0.000006 away, far outside the 1e-12 allowed on the next
    // line.
    EXPECT_DOUBLE_EQ(NScrUnit::KelvinToCelsius(300.0), 300.0 - 273.1499938964844);
    EXPECT_NEAR(NScrUnit::KelvinToCelsius(300.0), 26.8500061035156, 1e-12);
}

namespace {
// One row of the encoder table: the name is printed when the row fails, write puts one record into
// a fresh program, and expected is the whole program, header included.
struct SEncoderCase {
    const char* name;
    std::function<void(CScrScriptBase&)> write;
    Bytes expected;
};

// Builds a payload inside an expression, so that each row can stay a single initializer with its
// fields listed in record order.
Bytes Payload(std::function<void(Bytes&)> fill)
{
    Bytes b;
    fill(b);
    return b;
}
} // namespace

// The fields of a record need not follow the order of the encoder's arguments, so each row spells
// out its bytes. Some payloads are filled with zeros to a multiple of 8, but this is no general
// rule: op 7 has 1 payload byte, op 6 has 9 and op 10 has 18.
TEST(ScrProgram, EncodersWriteTheirRecordsByteForByte)
{
    // 0x0102 has two different bytes, so a swapped byte order would show; with small codes alone a
    // swap is harder to spot in the output.
    const uint16_t codes[3] = {5, 0x0102, 19};
    const uint8_t condition[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const SEncoderCase cases[] = {
        {"store 3 codes", [&](CScrScriptBase& p) { p.StoreRecording(4, 3, codes); },
         Cat({Record(0x7FFC, 16), Payload([](Bytes& b) {
                  // The codes start at offset 8 and take 6 bytes; 2 zeros fill 14 up to 16. With
                  // no codes, as in the next row, the payload ends after the first 8 bytes and a
                  // null pointer is accepted.
                  U16(b, 4), U16(b, 3), U32(b, 0), U16(b, 5), U16(b, 0x0102), U16(b, 19), Zeros(b, 2);
              })})},
        {"store 0 codes", [&](CScrScriptBase& p) { p.StoreRecording(1, 0, nullptr); },
         Cat({Record(0x7FFC, 8), Payload([](Bytes& b) { U16(b, 1), U16(b, 0), U32(b, 0); })})},
        {"start recording", [&](CScrScriptBase& p) { p.StartRecording(2, 1500, 3, codes); },
         Cat({Record(0x7FFA, 16), Payload([](Bytes& b) {
                  // The 32-bit time comes first here, ahead of the number and the count, although
                  // it is the second argument.
                  U32(b, 1500), U16(b, 2), U16(b, 3), U16(b, 5), U16(b, 0x0102), U16(b, 19), Zeros(b, 2);
              })})},
        {"marker", [](CScrScriptBase& p) { p.MarkStep(7); },
         Cat({Record(0x7FFD, 8), Payload([](Bytes& b) { U16(b, 7), Zeros(b, 6); })})},
        {"repeat", [](CScrScriptBase& p) { p.BeginRepeat(3); },
         Cat({Record(0x7FF2, 8), Payload([](Bytes& b) { U16(b, 3), Zeros(b, 6); })})},
        {"declare", [](CScrScriptBase& p) { p.DeclareRecordingSets(129); },
         Cat({Record(0x7FF8, 8), Payload([](Bytes& b) { U16(b, 129), Zeros(b, 6); })})},
        {"define", [](CScrScriptBase& p) { p.DefineRecordingSet(2, 6); },
         Cat({Record(0x7FF9, 8), Payload([](Bytes& b) { U16(b, 2), U16(b, 6), U32(b, 0); })})},
        {"repeat condition", [&](CScrScriptBase& p) { CScrScript7310::BeginRepeatCondition(p, 9, condition); },
         Cat({Record(0x7FF5, 24), Payload([&](Bytes& b) {
                  // The 16 condition bytes follow an 8-byte head unchanged; being all different,
                  // they would show a reordering.
                  U16(b, 9), U16(b, 0), U32(b, 0), b.insert(b.end(), condition, condition + 16);
              })})},
        {"do-if inputs", [](CScrScriptBase& p) { CScrScript7310::BeginDoIfInputs(p, {1, 0, 2, 1}); },
         Cat({Record(0x7FF6, 16), Payload([](Bytes& b) {
                  U16(b, 0), U16(b, 0), U32(b, 0), U16(b, 1), U16(b, 0), U16(b, 2), U16(b, 1);
              })})},
        {"do-if 3 bytes padded with zero", [](CScrScriptBase& p) {
             // These bytes live only until the lambda returns, and the program is read after that,
             // so the encoder has to copy them. 3 bytes are filled up with 5 zeros to 8.
             const uint8_t c[3] = {7, 8, 9};
             p.BeginDoIf(1, c, 3);
         },
         Cat({Record(0x7FF6, 16), Payload([](Bytes& b) { U16(b, 1), Zeros(b, 6), b.push_back(7), b.push_back(8),
                                                          b.push_back(9), Zeros(b, 5); })})},
        {"op 0", [](CScrScriptBase& p) { CScrScript7310::PutOp0(p, 1); }, Cat({Record(0, 2), {1, 0}})},
        {"op 1", [](CScrScriptBase& p) { CScrScript7310::PutOp1(p, 0, 2); }, Cat({Record(1, 4), {0, 0, 2, 0}})},
        {"op 5", [](CScrScriptBase& p) { CScrScript7310::SetDegasServo(p, 1, 759, 1, 10.0, 150000); },
         Cat({Record(5, 24), Payload([](Bytes& b) {
                  // 759 is written first though it is the third argument. Three words and 2 zero
                  // bytes put the double at offset 8; the time and 4 more zeros end the record at
                  // 24.
                  U16(b, 759), U16(b, 1), U16(b, 1), Zeros(b, 2), F64(b, 10.0), U32(b, 150000), Zeros(b, 4);
              })})},
        {"op 6", [](CScrScriptBase& p) { CScrScript7310::SetDegasTemperature(p, 1, 150, 2.5f, 1); },
         Cat({Record(6, 9), Payload([](Bytes& b) { b.push_back(1), b.push_back(0), U16(b, 150), F32(b, 2.5f),
                                                   b.push_back(1); })})},
        {"op 7", [](CScrScriptBase& p) { CScrScript7310::StopDegasHeater(p, 2); }, Cat({Record(7, 1), {2}})},
        {"op 8", [](CScrScriptBase& p) { CScrScript7310::SetDegasValve(p, 3, 1); },
         Cat({Record(8, 8), {3, 1, 0, 0, 0, 0, 0, 0}})},
        {"op 9", [](CScrScriptBase& p) { CScrScript7310::MoveElevator(p, 2, 1); },
         Cat({Record(9, 8), {2, 0, 1, 0, 0, 0, 0, 0}})},
        {"op 10", [](CScrScriptBase& p) { CScrScript7310::SetChemiRamp(p, 26.5, 10.0, 1, 0); },
         Cat({Record(10, 18), Payload([](Bytes& b) { F64(b, 26.5), F64(b, 10.0), b.push_back(1), b.push_back(0); })})},
        {"op 11", [](CScrScriptBase& p) { CScrScript7310::SetChemiTemperature(p, -20.0, 5.0, 1); },
         Cat({Record(11, 17), Payload([](Bytes& b) { F64(b, -20.0), F64(b, 5.0), b.push_back(1); })})},
        {"op 13", [](CScrScriptBase& p) { CScrScript7310::PutPressureZero(p, 4); }, Cat({Record(13, 1), {4}})},
        {"op 14", [](CScrScriptBase& p) { CScrScript7310::PutVolumeCalibration(p, 7, 3, 1.5, 2.5); },
         Cat({Record(14, 24), Payload([](Bytes& b) { U16(b, 7), b.push_back(3), Zeros(b, 5), F64(b, 1.5),
                                                    F64(b, 2.5); })})},
        {"op 15", [](CScrScriptBase& p) { CScrScript7310::WaitDuration(p, 150000); },
         Cat({Record(15, 4), Payload([](Bytes& b) { U32(b, 150000); })})},
        {"op 16", [](CScrScriptBase& p) { CScrScript7310::WaitDurations(p, 1, 2, 3); },
         Cat({Record(16, 12), Payload([](Bytes& b) { U32(b, 1), U32(b, 2), U32(b, 3); })})},
        {"op 17", [](CScrScriptBase& p) { CScrScript7310::WaitForUser(p, 0, 2); }, Cat({Record(17, 4), {0, 0, 2, 0}})},
        {"op 18", [](CScrScriptBase& p) { CScrScript7310::WaitForValue(p, 3, 1, 1, 45000, 100.0); },
         Cat({Record(18, 24), Payload([](Bytes& b) {
                  // The value lies at offset 8 and the time at 16, the reverse of their order in
                  // the call.
                  U16(b, 3), U16(b, 1), U16(b, 1), Zeros(b, 2), F64(b, 100.0), U32(b, 45000), Zeros(b, 4);
              })})},
        {"op 19", [](CScrScriptBase& p) { CScrScript7310::WaitForSlope(p, 6, 1, 60000, 0.1); },
         Cat({Record(19, 16), Payload([](Bytes& b) { U16(b, 6), b.push_back(1), b.push_back(0), U32(b, 60000),
                                                    F64(b, 0.1); })})},
        {"op 20", [](CScrScriptBase& p) { CScrScript7310::SelectValve(p, 255); }, Cat({Record(20, 2), {255, 0}})},
    };
    for (const SEncoderCase& c : cases) {
        // A new program for each row keeps a wrong record from shifting the bytes of the next one.
        // The largest record in the table is 32 bytes with its header, so room plays no part here.
        CScrScriptBase program(1024);
        c.write(program);
        EXPECT_EQ(program.GetBytes(), c.expected) << c.name;
        EXPECT_EQ(program.GetOverflow(), 0) << c.name;
    }
}

TEST(ScrProgram, ValveRecordCarriesAllSixtyEightWords)
{
    uint16_t words[68] = {};
    // Non-zero words near the start, in the middle and near the end, at payload bytes 0, 64 and
    // 128, would expose a record that is cut short or shifted.
    words[0] = 3, words[1] = 28, words[32] = 5, words[33] = 28, words[64] = 2;
    CScrScript7310 program(2048);
    CScrScript7310::SetValves(program, words);
    Bytes expected = Record(12, 136);
    for (uint16_t w : words)
        U16(expected, w);
    EXPECT_EQ(program.GetBytes(), expected);
}

TEST(ScrProgram, TakingTheProgramDetachesTheBuffer)
{
    CScrScriptBase program(64);
    program.BeginProgram();
    program.EndRepeat();
    uint32_t size = 0;
    auto buffer = program.TakeProgram(size);
    // The size is what was written, two records of 8 bytes, and not the capacity of 64.
    ASSERT_EQ(size, 16u);
    EXPECT_EQ(Bytes(buffer.get(), buffer.get() + size), Cat({Record(0x7FF0, 0), Record(0x7FF3, 0)}));
    EXPECT_EQ(program.GetWritePosition(), 0u);
    // After the buffer is taken, a record is refused in the same way as when the room runs out:
    // the overflow mark goes up.
    program.BeginProgram(); // no buffer any more
    EXPECT_EQ(program.GetOverflow(), 1);
}

} // namespace program_test
