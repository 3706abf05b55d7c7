// The simple step kinds: stored records old and new, emission and texts.

#include <gtest/gtest.h>

#include "foundation/Format.h"
#include "scripts/CScrAnlCommentStep.h"
#include "scripts/CScrAnlDegasSetServoStep.h"
#include "scripts/CScrAnlDegasSetTempStep.h"
#include "scripts/CScrAnlMoveElevatorStep.h"
#include "scripts/CScrAnlSetChemiRampStep.h"
#include "scripts/CScrAnlSetChemiTempStep.h"
#include "scripts/CScrAnlWaitStep.h"
#include "instrument/CScrScript7310.h"
#include "scripts/tests/ScrTestSupport.h"

namespace steps_test {

using namespace NScrTest;

namespace {
// A wait record of version 2 or 3 (narrow 128-byte message).
Bytes OldWait(uint8_t version, uint16_t mode, uint32_t gauge, const double (&minutes)[4])
{
    // The version byte comes first, then the fields in stored order. A version 2 record takes 191
    // bytes and a version 3 record 257: version 3 narrows the gauge from four bytes to two but
    // appends two direction words and two groups of four doubles.
    Bytes b{version};
    U16(b, mode);
    F64(b, 2.0);  // seconds
    F64(b, 3.0);  // minutes
    F64(b, 4.0);  // pressure time limit
    F64(b, 5.0);  // slope time limit
    F64(b, 100.0);
    F64(b, 200.0);
    if (version == 2)
        U32(b, gauge);
    else
        U16(b, uint16_t(gauge));
    F64(b, 0.5);
    Narrow(b, "old text", 128);
    if (version == 3) {
        U16(b, 1);
        U16(b, 0);
        for (double m : minutes)
            F64(b, m);
        // The seconds run 10, 11, 12, 13, all different, so a reader that drops the wrong position
        // is caught by value.
        for (int i = 0; i < 4; ++i)
            F64(b, 10.0 + i);
    }
    return b;
}
} // namespace

TEST(ScrWaitStep, OldRecordsConvertModesAndGauges)
{
    const double four[4] = {1.5, 2.5, 3.5, 4.5};
    // Version 2 modes from 2 up move by two (2 to 4, 3 to 5, 6 to 8), while 0 and 1 stay; version
    // 3 modes stay as stored. Gauges are renumbered in both versions, for example 3 to 2. The wide
    // version 2 gauge 0x10004 ends as 4, its low 16 bits, and version 3 gauge 9 ends as 0.
    struct SCase {
        uint8_t version;
        uint16_t mode;
        uint32_t gauge;
        uint16_t wantMode;
        uint16_t wantGauge;
    } cases[] = {
        {2, 3, 3, 5, 2}, {2, 2, 2, 4, 1}, {2, 6, 0x10004, 8, 4}, {2, 1, 1, 1, 1}, {2, 0, 0, 0, 0},
        {3, 3, 5, 3, 4}, {3, 7, 9, 7, 0}, {3, 2, 3, 2, 2},       {3, 8, 7, 8, 6},
    };
    for (const SCase& c : cases) {
        CScrAnlWaitStep step;
        ASSERT_TRUE(ReadFrom(step, OldWait(c.version, c.mode, c.gauge, four))) << int(c.version) << " " << c.mode;
        EXPECT_EQ(step.m_mode, c.wantMode) << int(c.version) << " " << c.mode;
        EXPECT_EQ(step.m_gauge, c.wantGauge) << int(c.version) << " " << c.gauge;
        EXPECT_EQ(step.m_message.ToUtf8(), "old text");
        EXPECT_EQ(step.m_limitedPressure.GetValue(), 200.0);
    }
    CScrAnlWaitStep v3;
    ASSERT_TRUE(ReadFrom(v3, OldWait(3, 2, 0, four)));
    // Stored position 2 is dropped.
    EXPECT_EQ(v3.m_threeMinutes[0], 1.5);
    EXPECT_EQ(v3.m_threeMinutes[1], 2.5);
    EXPECT_EQ(v3.m_threeMinutes[2], 4.5);
    EXPECT_EQ(v3.m_threeSeconds[2], 13.0);
    // The first of the two words after the message is 1 and the second 0, so this also checks
    // which of them is the direction.
    EXPECT_EQ(v3.m_direction, 1);
}

TEST(ScrWaitStep, VersionOneReadsSixtyFourBytesOfMessage)
{
    Bytes b{1};
    U16(b, 2);
    F64(b, 2.0);
    F64(b, 3.0);
    Narrow(b, "caf\xe9", 64);
    b.push_back(0x5A); // the next record's byte stays unread
    CScrAnlWaitStep step;
    // Version 1 stores no pressure. The odd value 5.0 set beforehand shows that reading puts the
    // default 760.0 back instead of leaving what the step held.
    step.m_pressure = DScr7310WaitPressure(5.0);
    auto in = Stream(b);
    ASSERT_TRUE(step.Read(in));
    EXPECT_EQ(in.get(), 0x5A);
    EXPECT_EQ(step.m_message.ToUtf8(), "caf\xc3\xa9"); // Windows-1252
    EXPECT_EQ(step.m_mode, 4);
    EXPECT_EQ(step.m_pressure.GetValue(), 760.0);
    EXPECT_EQ(step.m_slope.GetValue(), 0.1);
}

TEST(ScrWaitStep, RecordLayoutAndSize)
{
    CScrAnlWaitStep step;
    // An empty message keeps the expected bytes independent of the step's default text.
    step.m_message = CStr();
    EXPECT_EQ(step.GetStreamSize(), 120u);
    step.m_mode = 7;
    step.m_gauge = 3;
    step.m_direction = 1;
    step.m_threeSeconds[2] = 9.5;
    // The current record starts with version 5. It holds three minutes and then three seconds, not
    // the four of each in version 3, so the changed 9.5 must come out as the very last double.
    Bytes expected{5};
    U16(expected, 7);
    F64(expected, 1.0), F64(expected, 1.0), F64(expected, 1.0), F64(expected, 1.0);
    F64(expected, 760.0), F64(expected, 760.0);
    U16(expected, 3);
    F64(expected, 0.1);
    Str(expected, CStr());
    U16(expected, 1), U16(expected, 0);
    for (double d : {1.0, 1.0, 1.0, 1.0, 1.0, 9.5})
        F64(expected, d);
    EXPECT_EQ(Written(step), expected);
    // Reading the record into a fresh step and writing it again must give the same bytes, which
    // covers the fields that are not compared one by one.
    CScrAnlWaitStep copy;
    ASSERT_TRUE(ReadFrom(copy, expected));
    EXPECT_EQ(Written(copy), expected);
}

TEST(ScrWaitStep, EmitsOneOperationPerMode)
{
    CScrAnlWaitStep step;
    step.m_minutes = 2.5;
    step.m_seconds = 1.2506;
    step.m_threeMinutes[0] = 1.5, step.m_threeMinutes[1] = 0.25, step.m_threeMinutes[2] = 2.5;
    step.m_gauge = 3;
    step.m_direction = 0;
    step.m_limitedDirection = 1;
    step.m_pressureLimit = 0.75;
    step.m_slopeLimit = 1.0;
    step.m_pressure = DScr7310WaitPressure(100.0);
    step.m_limitedPressure = DScr7310WaitPressure(250.0);
    // Times go out as whole milliseconds: 2.5 minutes is 150000, or F0 49 02 00 with the low byte
    // first, and 1.2506 seconds is cut to 1250, or E2 04. Modes 5 and 7 share operation 18, and 6
    // and 8 share 19; the limited modes 7 and 8 fill in the time limit (0.75 minutes is 45000)
    // where 5 and 6 write 0.
    struct SCase {
        uint16_t mode;
        Bytes expected;
    } cases[] = {
        {0, Cat({Record(15, 4), {0xF0, 0x49, 0x02, 0x00}})},
        {1, Cat({Record(15, 4), {0xE2, 0x04, 0, 0}})},
        {2, [] { Bytes b = Record(16, 12); U32(b, 90000), U32(b, 15000), U32(b, 150000); return b; }()},
        {4, Cat({Record(17, 4), {0, 0, 2, 0}})},
        {5, [] { Bytes b = Record(18, 24); U16(b, 3), U16(b, 0), U16(b, 0), Zeros(b, 2), F64(b, 100.0),
                 U32(b, 0), Zeros(b, 4); return b; }()},
        {6, [] { Bytes b = Record(19, 16); U16(b, 3), b.push_back(0), b.push_back(0), U32(b, 0), F64(b, 0.1);
                 return b; }()},
        {7, [] { Bytes b = Record(18, 24); U16(b, 3), U16(b, 1), U16(b, 1), Zeros(b, 2), F64(b, 250.0),
                 U32(b, 45000), Zeros(b, 4); return b; }()},
        {8, [] { Bytes b = Record(19, 16); U16(b, 3), b.push_back(1), b.push_back(0), U32(b, 60000), F64(b, 0.1);
                 return b; }()},
        {9, {}},
    };
    for (const SCase& c : cases) {
        step.m_mode = c.mode;
        EXPECT_EQ(Emitted(step, 2), c.expected) << c.mode;
    }
    // An unknown mode is harmless to the caller: it emits no bytes and describes itself with an
    // empty text.
    step.m_mode = 9;
    EXPECT_TRUE(step.GetDescription().IsEmpty());

    double v = 0;
    step.m_mode = 2;
    EXPECT_TRUE(step.GetWaitMinutes(v));
    EXPECT_EQ(v, 2.5);
    EXPECT_FALSE(step.GetWaitSeconds(v));
    // A limited wait reports its limit as the wait time, here the 0.75 of m_pressureLimit. Mode 4
    // has no time to report, so the call answers false.
    step.m_mode = 7;
    EXPECT_TRUE(step.GetWaitMinutes(v));
    EXPECT_EQ(v, 0.75);
    step.m_mode = 4;
    EXPECT_FALSE(step.GetWaitMinutes(v));
    EXPECT_EQ(step.CountEvents(), 1);
}

TEST(ScrCommentStep, RecordsAndTexts)
{
    Bytes v1{1};
    Narrow(v1, "first line", 64);
    v1.push_back(0x77);
    CScrAnlCommentStep step;
    auto in = Stream(v1);
    ASSERT_TRUE(step.Read(in));
    EXPECT_EQ(in.get(), 0x77); // exactly 64 bytes after the version byte
    EXPECT_EQ(step.GetEventText(0).ToUtf8(), "first line");
    EXPECT_EQ(step.GetDescription().ToUtf8(), CStr(wformat(CStr(32575)) % CStr("first line")).ToUtf8());
    EXPECT_TRUE(Emitted(step).empty());

    // Writing uses the version 2 form even though the step was read from a version 1 record.
    Bytes v2{2};
    Str(v2, CStr("first line"));
    EXPECT_EQ(Written(step), v2);
    EXPECT_EQ(step.GetStreamSize(), v2.size());
    EXPECT_EQ(CScrAnlCommentStep().m_text.ToUtf8(), CStr(32574).ToUtf8());
}

TEST(ScrElevatorStep, RecordsEmissionAndTexts)
{
    CScrAnlMoveElevatorStep step;
    // Record makes the eight-byte header from the operation number and the payload size; the
    // payload follows it. The untouched step gives position 2 and flag 0 in both the operation and
    // the stored record.
    EXPECT_EQ(Emitted(step), Cat({Record(9, 8), {2, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(Written(step), (Bytes{2, 2, 0, 0, 0}));

    Bytes v1{1};
    // 65538 is 0x10002, that is low word 2 and high word 1, and the step ends with position 2 and
    // flag 1.
    U32(v1, 65538);
    ASSERT_TRUE(ReadFrom(step, v1));
    EXPECT_EQ(step.m_position, 2);
    EXPECT_EQ(step.m_flag, 1);
    EXPECT_EQ(step.GetDetailText().ToUtf8(),
              CStr(wformat(CStr(32569)) % CStr(32598) % CStr(32600)).ToUtf8());

    // Position 3 has no text, yet it is still emitted unchanged, together with the flag left over
    // from the record read above.
    step.m_position = 3;
    EXPECT_TRUE(step.GetDetailText().IsEmpty());
    EXPECT_EQ(Emitted(step), Cat({Record(9, 8), {3, 0, 1, 0, 0, 0, 0, 0}}));
}

TEST(ScrFurnaceSteps, EmissionCopiesAndOldRecords)
{
    CScrAnlSetChemiRampStep ramp;
    ramp.m_target = DFurnaceTarget(573.15);
    ramp.m_ramp = DFurnaceRamp(10.0);
    ramp.m_flag = 1;
    Bytes expected = Record(10, 18);
    // Kelvin becomes Celsius with 273.15 rounded to single precision, so 573.15 gives about
    // 300.0000061 and not 300. Using the exact 273.15 would change the emitted bytes.
    F64(expected, 573.15 - 273.1499938964844);
    F64(expected, 10.0);
    expected.push_back(1), expected.push_back(1);
    EXPECT_EQ(Emitted(ramp), expected);
    EXPECT_NEAR(573.15 - 273.1499938964844, 300.0000061, 1e-7);
    ramp.m_mode = 1;
    // Index 24 is the byte after the header (8) and the two doubles (16). It is the reverse of the
    // mode: 1 for mode 0 and 0 for mode 1.
    expected[8 + 16] = 0;
    EXPECT_EQ(Emitted(ramp), expected);

    // A copy starts with its flag clear.
    auto copy = ramp.Clone();
    EXPECT_EQ(static_cast<CScrAnlSetChemiRampStep&>(*copy).m_flag, 0);
    EXPECT_EQ(static_cast<CScrAnlSetChemiRampStep&>(*copy).m_mode, 1);
    EXPECT_EQ(static_cast<CScrAnlSetChemiRampStep&>(*copy).m_target.GetValue(), 573.15);

    // Mode 1: header, the mode text and two more blanks.
    CStr modeText(32590);
    EXPECT_EQ(ramp.GetDetailText().ToUtf8(),
              (CStr(wformat(CStr(32573)) % modeText) + CStr(" ") + modeText + CStr("  ")).ToUtf8());

    // Version 1 holds just the target and the ramp, so reading it must also clear the mode and
    // flag that this step still has set.
    Bytes v1{1};
    F64(v1, 400.0);
    F64(v1, 5.0);
    ASSERT_TRUE(ReadFrom(ramp, v1));
    EXPECT_EQ(ramp.m_mode, 0);
    EXPECT_EQ(ramp.m_flag, 0);
    EXPECT_EQ(ramp.m_target.GetValue(), 400.0);
    EXPECT_EQ(Written(ramp).size(), 21u);

    CScrAnlSetChemiTempStep temp;
    temp.m_target = DFurnaceTarget(300.0);
    temp.m_ramp = DFurnaceRamp(2.0);
    temp.m_flag = 1;
    // Operation 11 is one byte shorter than operation 10 because it has no mode byte: two doubles
    // and the flag make 17.
    Bytes op11 = Record(11, 17);
    F64(op11, 26.850006103515625);
    F64(op11, 2.0);
    op11.push_back(1);
    EXPECT_EQ(Emitted(temp), op11);
    EXPECT_EQ(static_cast<CScrAnlSetChemiTempStep&>(*temp.Clone()).m_flag, 0);
    EXPECT_EQ(Written(temp).size(), 19u);
    // The limit carries the same single-precision offset: 273.1499938964844 less 200.
    EXPECT_EQ(GetFurnaceTargetFormatter().GetMinValue(), 73.14999389648438);
}

TEST(ScrDegasSteps, HeaterEmission)
{
    CScrAnlDegasSetTempStep heater;
    heater.m_target[0] = DHeaterTarget(423.15);
    heater.m_rate[0] = DHeaterRate(2.5);
    heater.m_portMode[1] = 0;
    heater.m_flag = 1;
    // Port 1 heats, with 423.15 K sent as 150 whole degrees and the rate as a float. Port 2 has
    // mode 0 and therefore gets operation 7, whose payload is just the port number.
    Bytes expected = Record(6, 9);
    expected.push_back(1), expected.push_back(0), U16(expected, 150), F32(expected, 2.5f), expected.push_back(1);
    expected = Cat({expected, Record(7, 1), {2}});
    EXPECT_EQ(Emitted(heater), expected);

    heater.m_portMode[1] = 1;
    heater.m_target[1] = DHeaterTarget(373.64);
    // With port 1 off, a single heating record of 8 + 9 bytes remains. Byte 8 is the port and byte
    // 10 the low byte of the temperature, which is rounded to nearest: 100.49 gives 100 and 100.51
    // gives 101.
    heater.m_portOn[0] = 0;
    Bytes rounded = Emitted(heater);
    ASSERT_EQ(rounded.size(), 17u);
    EXPECT_EQ(rounded[8], 2);
    EXPECT_EQ(rounded[10], 100);
    heater.m_target[1] = DHeaterTarget(373.66);
    EXPECT_EQ(Emitted(heater)[10], 101);

    heater.m_portOn[1] = 0;
    EXPECT_TRUE(Emitted(heater).empty());
}

TEST(ScrDegasSteps, HeaterRecordsAndText)
{
    CScrAnlDegasSetTempStep heater;
    EXPECT_EQ(Written(heater).size(), 43u);
    heater.m_portMode[1] = 0;
    CStr flagLine(wformat(CStr(32599)) % CStr(32592));
    CStr text = heater.GetDetailText();
    CStr port2(wformat(CStr(32563)) % 2);
    // Just the end of the text is compared: the line for port 2, a line break and the flag line.
    // The 1 in the offset stands for that line break.
    EXPECT_EQ(text.ToUtf8().substr(text.ToUtf8().size() - flagLine.ToUtf8().size() - port2.ToUtf8().size() - 1),
              port2.ToUtf8() + "\n" + flagLine.ToUtf8());

    Bytes v1{1};
    U16(v1, 1), U16(v1, 0);
    // Version 1 stores the port modes in 32 bits, and the low 16 count: 0x10001 is read as 1.
    U32(v1, 0x10001), U32(v1, 7);
    for (double d : {400.0, 3.0, 380.0, 4.0})
        F64(v1, d);
    ASSERT_TRUE(ReadFrom(heater, v1));
    EXPECT_EQ(heater.m_portOn[1], 0);
    EXPECT_EQ(heater.m_portMode[0], 1);
    EXPECT_EQ(heater.m_portMode[1], 7);
    EXPECT_EQ(heater.m_rate[1].GetValue(), 4.0);
    EXPECT_EQ(heater.m_flag, 0);
}

TEST(ScrDegasSteps, ServoEmissionAndOldRecords)
{
    CScrAnlDegasSetServoStep servo;
    // The servo target is cut, not rounded as the heater's is: 759.8 is sent as 759.
    servo.m_target = DServoTarget(759.8);
    servo.m_rateOn = 1;
    servo.m_rate = DServoTargetRate(10.0);
    servo.m_time = 2.5;
    Bytes expected = Record(5, 24);
    U16(expected, 759), U16(expected, 1), U16(expected, 1), Zeros(expected, 2), F64(expected, 10.0);
    U32(expected, 150000), Zeros(expected, 4);
    EXPECT_EQ(Emitted(servo), expected);
    servo.m_mode = 1;
    // Byte 10 is the low byte of the second payload word, which is the reverse of the mode: 1 for
    // mode 0, 0 for mode 1.
    expected[10] = 0;
    EXPECT_EQ(Emitted(servo), expected);
    EXPECT_EQ(Written(servo).size(), 29u);

    // The version 1 byte has the opposite sense to the mode: 0 gives mode 1 and any other tested
    // value gives mode 0. The rate switch and the time, changed above, must return to their
    // defaults.
    for (auto [byte, mode] : {std::pair{0, 1}, {1, 0}, {9, 0}}) {
        Bytes v1{1, uint8_t(byte)};
        F64(v1, 500.0);
        ASSERT_TRUE(ReadFrom(servo, v1));
        EXPECT_EQ(servo.m_mode, mode) << byte;
        EXPECT_EQ(servo.m_target.GetValue(), 500.0);
        EXPECT_EQ(servo.m_rateOn, 0);
        EXPECT_EQ(servo.m_time, 1.0);
    }
}

} // namespace steps_test
