/*
 * Runs the start-up conversation with a unit entirely inside one process. A local link has a near
 * and a far endpoint: the start-up under test sits on the near data link, and a demo or scripted
 * unit answers on the far one. Frames move only while the message loop is run, so a test sets up
 * both ends, calls CheckFirmware and then runs the loop until the owner has a result or the unit
 * has seen a certain message. The verdict is read from what the fake owner, the unit and the
 * overridden transfer callbacks recorded.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "instrument/CInstConfig7310.h"
#include "instrument/CInstInitStartup.h"
#include "instrument/demo/CSimulateStartupArm.h"
#include "instrument/link/CCommPhysicalLocal.h"
#include "instrument/tests/UnitTestSupport.h"

namespace startup_test {

using NLinkFrame::GetU32;
using NLinkFrame::PutU32;

namespace {

// Records what reaches one end of the local link.
struct Recorder : CCommPhysicalEvH {
    int received = 0, completed = 0;
    // Must be set before the first frame arrives, because OnFrameReceived uses it without a test.
    CCommPhysical* phys = nullptr;
    void OnSendComplete() override { ++completed; }
    void OnFrameReceived() override
    {
        ++received;
        // The buffer goes back to the endpoint the frame arrived at, which is why each recorder
        // points to its own end of the link.
        phys->ReleaseRxBuffer();
    }
    void OnConnected() override {}
    void OnClosed() override {}
};

TEST(LocalLink, FramesTravelOnlyWhenTheLoopRunsAndCancelledOnesNever)
{
    CCommPhysicalLocal phys;
    Recorder nearRec, farRec;
    nearRec.phys = &phys;
    farRec.phys = &phys.GetFarEndpoint();
    // Take the far endpoint from its data link for this test.
    phys.GetFarEndpoint().SetEventHandler(&farRec);
    phys.SetEventHandler(&nearRec);
    const uint8_t frame[] = {0, 0, 0x20, 0x00, 7};
    // The five bytes go out as two pieces of 2 and 3 bytes with an empty third, and must count as
    // one frame at the far end.
    phys.SendFrame(frame, 2, frame + 2, 3, nullptr, 0);
    // Both counts are still zero here: SendFrame neither delivers nor reports completion from
    // inside the call.
    EXPECT_EQ(farRec.received, 0);
    EXPECT_EQ(nearRec.completed, 0);
    Drain();
    EXPECT_EQ(farRec.received, 1);
    EXPECT_EQ(nearRec.completed, 1);

    phys.SendFrame(frame, 5, nullptr, 0, nullptr, 0);
    // The cancel comes before the loop has run, so the frame is still waiting. Both counts then
    // stay at 1: the sender gets no completion for a cancelled frame either.
    phys.CancelSend();
    Drain();
    EXPECT_EQ(farRec.received, 1);
    EXPECT_EQ(nearRec.completed, 1);
    // The recorders are declared after phys and are destroyed before it, so both handlers are
    // replaced while the recorders still exist.
    phys.GetFarEndpoint().SetEventHandler(&phys.GetFarLink());
    phys.SetEventHandler(nullptr);
}

TEST(LocalLink, EveryEndpointHasItsOwnMessageAndTheTwentyFirstNone)
{
    std::vector<std::unique_ptr<CCommPhysicalLocalBase>> endpoints;
    std::set<unsigned> numbers;
    // One endpoint more than there are slots. The vector keeps them all alive together, so no slot
    // can be used twice by way of a destroyed endpoint.
    for (int i = 0; i < CCommPhysicalLocalBase::kSlots + 1; ++i)
        endpoints.push_back(std::make_unique<CCommPhysicalLocalBase>());
    for (int i = 0; i < CCommPhysicalLocalBase::kSlots; ++i) {
        unsigned m = endpoints[static_cast<size_t>(i)]->GetMessageNumber();
        EXPECT_GE(m, 1524u);
        EXPECT_LE(m, 1543u);
        numbers.insert(m);
    }
    // The range 1524 to 1543 has 1543 - 1524 + 1 = 20 numbers, so 20 different values mean that
    // each is used exactly once.
    EXPECT_EQ(numbers.size(), 20u);
    EXPECT_EQ(endpoints.back()->GetMessageNumber(), CCommPhysicalLocalBase::kNoSlotMessage);
}

TEST(StartupChannel, DottedAddresses)
{
    // The second case fixes two tolerances: a part above 255 keeps its low byte (300 - 256 = 44),
    // and text after the fourth number is ignored. Too few parts or a wrong separator is refused.
    struct Case {
        const char* text;
        bool ok;
        uint8_t bytes[4];
    } cases[] = {{"192.168.1.20", true, {192, 168, 1, 20}},
                 {"300.1.2.3x", true, {44, 1, 2, 3}},
                 {"1.2.3", false, {}},
                 {"1,2.3.4", false, {}},
                 {"", false, {}}};
    for (const Case& c : cases) {
        uint8_t out[4] = {};
        EXPECT_EQ(ParseDottedAddress(c.text, out), c.ok) << c.text;
        // Bytes are compared for accepted text only; what a refused address leaves in the output
        // is not laid down.
        if (c.ok) {
            EXPECT_EQ(std::memcmp(out, c.bytes, 4), 0) << c.text;
        }
    }
}

// The start-up with its transfers recorded.
class RecordingStartup : public CInstInitStartup {
public:
    using CInstInitStartup::CInstInitStartup;
    // Offset and length of each progress call, in the order they came.
    std::vector<std::pair<uint32_t, uint32_t>> blocks;
    int filesStarted = 0;
    void OnFileStarted(const CStr&, uint8_t, uint32_t) override { ++filesStarted; }
    void OnFileProgress(uint32_t offset, uint32_t length) override { blocks.emplace_back(offset, length); }
};

// A demo unit whose application never matches after a start.
class StubbornUnit : public CSimulateStartupArm {
public:
    using CSimulateStartupArm::CSimulateStartupArm;
    void OnMessage(uint8_t id, uint8_t* data, uint32_t size) override
    {
        CSimulateStartupArm::OnMessage(id, data, size);
        // The base class has handled the start by now, so this value is the one left in the
        // record. The start-up then reads a checksum that differs from the image's.
        if (id == MsgStart)
            PutU32(GetRecord() + 8, 0xBEEF);
    }
};

// A unit whose side of channel 0 the test scripts message by message.
class ScriptedUnit : public CCommStartupBase {
public:
    using CCommStartupBase::CCommStartupBase;
    std::vector<uint8_t> ids;
    void Send(uint8_t id, const Bytes& body)
    {
        // The body is copied into m_keep and stays there as long as the unit, so the pointer given
        // to SendMessage remains valid after the caller's temporary is gone. Adding at the end of
        // a deque does not move the earlier bodies.
        m_keep.push_back(body);
        SendMessage(id, m_keep.back().data(), static_cast<uint32_t>(body.size()));
    }
    bool Got(uint8_t id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

protected:
    // All messages share one buffer, which is enough because OnMessage keeps only the id. A null
    // return turns down a message that does not fit.
    uint8_t* GetReceiveBuffer(uint8_t, uint32_t size) override { return size <= sizeof m_buffer ? m_buffer : nullptr; }
    void OnMessage(uint8_t id, uint8_t*, uint32_t) override { ids.push_back(id); }

private:
    uint8_t m_buffer[70000];
    std::deque<Bytes> m_keep;
};

// Members are built in this order, so the program folder exists before the configuration is
// created and is removed after it.
struct StartupTest : ::testing::Test {
    FakeClock clock;
    ProgramFolder program;
    FakeOwner owner;
    std::shared_ptr<CInstConfig7310> config = std::make_shared<CInstConfig7310>(1, 1);
    std::string image = MakeImage(70000, 100, "Demo Application 2.1");

    void WriteImage() { program.folder.Write("Hardware/7310.BIN", image); }
    bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
};

TEST_F(StartupTest, DemoUnitTakesTheImageAndStarts)
{
    WriteImage();
    CCommPhysicalLocal phys;
    CCommDataLink link(&phys);
    CSimulateStartupArm unit(&phys.GetFarLink(), 0);
    RecordingStartup startup(&link, &owner, config, nullptr);
    // Version and checksum are compared before the loop has run: CheckFirmware reads the image
    // during the call itself.
    startup.CheckFirmware(false);
    EXPECT_EQ(std::string(startup.GetFirmwareVersion()), "Demo Application 2.1");
    EXPECT_EQ(startup.GetFirmwareCrc(), UpdateCrc16(reinterpret_cast<const uint8_t*>(image.data()), image.size(), 0));
    ASSERT_TRUE(RunUntil(clock, [&] { return owner.finished >= 0; }));
    EXPECT_EQ(owner.finished, 1);
    EXPECT_TRUE(owner.messages.empty());
    // The 70000 bytes arrive as two full blocks and a rest: 2 * 31744 = 63488, and 70000 - 63488 =
    // 6512.
    EXPECT_EQ(startup.blocks, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 31744}, {31744, 31744}, {63488, 6512}}));
    // The unit's record holds the checksum of its application in the low 16 bits at offset 8.
    EXPECT_EQ(GetU32(unit.GetRecord() + 8) & 0xFFFF, startup.GetFirmwareCrc());
    for (int t : {2375, 2374, 2373, 2376})
        EXPECT_TRUE(Has(owner.statusTexts, t)) << t;
    EXPECT_EQ(config->GetBootVersion().ToUtf8(), "Demo Boot Block");
    EXPECT_NE(program.Profile().find(std::string("SessionID=") + std::to_string(startup.GetTime())), std::string::npos);
}

TEST_F(StartupTest, StillDifferentAfterAnUpdateFailsWithoutASecondOne)
{
    WriteImage();
    CCommPhysicalLocal phys;
    CCommDataLink link(&phys);
    StubbornUnit unit(&phys.GetFarLink(), 0);
    RecordingStartup startup(&link, &owner, config, nullptr);
    startup.CheckFirmware(false);
    ASSERT_TRUE(RunUntil(clock, [&] { return owner.finished >= 0; }));
    EXPECT_EQ(owner.finished, 0);
    EXPECT_EQ(owner.messages, std::vector<int>{2355});
    // One transfer and no question: a mismatch after an update ends the start-up with 2355 instead
    // of starting another round.
    EXPECT_EQ(startup.filesStarted, 1);
    EXPECT_EQ(owner.questions, 0);
}

TEST_F(StartupTest, AnOutdatedApplicationIsUpdatedOnlyWithConsent)
{
    WriteImage();
    // Each answer gets its own owner, link and unit, so a record changed by one run cannot
    // influence the other. The question is asked once in both; only the consent decides whether a
    // file is sent.
    for (bool yes : {false, true}) {
        FakeOwner o;
        o.answerYes = yes;
        CCommPhysicalLocal phys;
        CCommDataLink link(&phys);
        CSimulateStartupArm unit(&phys.GetFarLink(), 0);
        PutU32(unit.GetRecord() + 4, 1);      // the application runs
        PutU32(unit.GetRecord() + 8, 0x1234); // but it is another one
        RecordingStartup startup(&link, &o, config, nullptr);
        startup.CheckFirmware(false);
        ASSERT_TRUE(RunUntil(clock, [&] { return o.finished >= 0; }));
        EXPECT_EQ(o.questions, 1);
        EXPECT_EQ(o.finished, yes ? 1 : 0);
        EXPECT_EQ(startup.filesStarted, yes ? 1 : 0);
        EXPECT_EQ(Has(o.statusTexts, 2372), yes);
    }
}

TEST_F(StartupTest, MissingImageFailsWith2351)
{
    CCommPhysicalLocal phys;
    CCommDataLink link(&phys);
    ScriptedUnit unit(&phys.GetFarLink());
    RecordingStartup startup(&link, &owner, config, nullptr);
    startup.CheckFirmware(false);
    // The failure is already reported when CheckFirmware returns; the loop has not run yet.
    EXPECT_EQ(owner.messages, std::vector<int>{2351});
    EXPECT_EQ(owner.finished, 0);
    // A transfer of a file that cannot be opened reports result 2 and sends
    // no message 6.
    FakeOwner o2;
    RecordingStartup second(&link, &o2, config, nullptr);
    second.SendFile(CStr(u"/no/such/file.BIN"), 1);
    Drain();
    EXPECT_EQ(o2.messages, std::vector<int>{2351});
    EXPECT_EQ(o2.finished, 0);
    EXPECT_FALSE(unit.Got(CCommStartupBase::MsgFileHeader));
}

TEST_F(StartupTest, ImageFoundWithoutRegardToCase)
{
    // The extension is in lower case here, while WriteImage uses upper case.
    program.folder.Write("Hardware/7310.bin", image);
    CCommPhysicalLocal phys;
    CCommDataLink link(&phys);
    RecordingStartup startup(&link, &owner, config, nullptr);
    startup.CheckFirmware(false);
    EXPECT_TRUE(owner.messages.empty());
    EXPECT_EQ(std::string(startup.GetFirmwareVersion()), "Demo Application 2.1");
}

struct ScriptedStartup : StartupTest {
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    ScriptedUnit unit{&phys.GetFarLink()};
    std::unique_ptr<RecordingStartup> startup;

    void Start(const char16_t* serial)
    {
        WriteImage();
        config->WriteUnitString(CStr(u"Serial"), CStr(serial));
        // The configuration is created anew after the serial has been written, so that the new
        // object starts from the stored value.
        config = std::make_shared<CInstConfig7310>(1, 1);
        startup = std::make_unique<RecordingStartup>(&link, &owner, config, nullptr);
        startup->CheckFirmware(false);
        ASSERT_TRUE(RunUntil(clock, [&] { return unit.Got(CCommStartupBase::MsgAskRecord); }));
        // Forgets the messages of the opening phase, so that later checks see only the answers to
        // what the test sends.
        unit.ids.clear();
    }
    Bytes Record(size_t size, size_t lineOffset, const char* serial)
    {
        Bytes r(size, 0);
        // The serial stands 28 bytes into the line. No terminator is copied; the zeros that fill
        // the record end the text.
        std::memcpy(r.data() + lineOffset + 28, serial, std::strlen(serial));
        return r;
    }
};

TEST_F(ScriptedStartup, AZeroReportSendsNoMessage13ButTheTime)
{
    Start(u"3001");
    unit.Send(CCommStartupBase::MsgReport, Bytes(19, 0));
    ASSERT_TRUE(RunUntil(clock, [&] { return unit.Got(CCommStartupBase::MsgTime); }));
    EXPECT_FALSE(unit.Got(CCommStartupBase::MsgReportLogged));
    Bytes report(19, 0);
    // A single non-zero byte is enough to make the report count, and message 13 must then come
    // before the time.
    report[14] = 1;
    unit.ids.clear();
    unit.Send(CCommStartupBase::MsgReport, report);
    ASSERT_TRUE(RunUntil(clock, [&] { return unit.Got(CCommStartupBase::MsgTime); }));
    EXPECT_EQ(unit.ids, (std::vector<uint8_t>{CCommStartupBase::MsgReportLogged, CCommStartupBase::MsgTime}));
}

TEST_F(ScriptedStartup, TheSerialIsCheckedInMessages5And16ButNot14)
{
    struct Case {
        uint8_t id;
        size_t size;
        size_t line;
        const char* serial;
        bool mismatch;
    } cases[] = {
        {CCommStartupBase::MsgUnitRecord, 2137, 89, "9999", true},
        {CCommStartupBase::MsgUnitRecord, 2137, 89, "3001", false},
        {CCommStartupBase::MsgLongRecord, 2132, 84, "9999", true},
        {CCommStartupBase::MsgLongRecord, 2132, 84, "3001", false},
        {CCommStartupBase::MsgStartRecord, 84, 0, "", false},
    };
    // The trailing blank is deliberate: a unit that reports "3001" must still match.
    Start(u"3001 ");
    for (const Case& c : cases) {
        // The owner is shared by all cases, so its result is put back to the state before any
        // answer.
        owner.messages.clear();
        owner.finished = -1;
        Bytes r = Record(c.size, c.line, c.serial);
        unit.Send(c.id, r);
        for (int i = 0; i < 5; ++i) {
            Drain();
            clock.Advance(100);
        }
        EXPECT_EQ(owner.messages == std::vector<int>{2364}, c.mismatch) << int(c.id) << " " << c.serial;
    }
}

TEST_F(ScriptedStartup, AMessageLargerThanItsAreaIsRefused)
{
    Start(u"3001");
    // A start record of 100 bytes (the area holds 84), then a report of 40
    // (the area holds 19): neither is taken.
    Bytes record(100, 0xFF);
    unit.Send(CCommStartupBase::MsgStartRecord, record);
    // A report that was taken would be answered with the time, as the zero report shows, so the
    // missing MsgTime below proves the refusal.
    unit.Send(CCommStartupBase::MsgReport, Bytes(40, 1));
    for (int i = 0; i < 20; ++i) {
        Drain();
        clock.Advance(100);
    }
    EXPECT_TRUE(owner.messages.empty());
    EXPECT_TRUE(owner.statusTexts.back() == 2375); // nothing after asking for the record
    EXPECT_FALSE(unit.Got(CCommStartupBase::MsgTime));
    // The record sent was filled with 0xFF, so a zero here shows that not even its first byte was
    // stored.
    EXPECT_EQ(startup->GetStartRecord()[0], 0);
}

} // namespace

namespace {

TEST(StartupChannel, HasNoTerminalStreamOnANetworkLink)
{
    FakeClock clock;
    FakePhysical phys;
    // Makes the link count as a network link. An ordinary channel on the same link still has its
    // terminal stream, so the lack of one belongs to the start-up channel.
    phys.local = false;
    CCommDataLink link(&phys);
    struct Startup : CCommStartupFE {
        using CCommStartupFE::CCommStartupFE;
        void OnSessionId(uint32_t) override {}
    } startup(&link);
    CCommTransport other(&link, 1, false);
    EXPECT_EQ(startup.GetTerminal(), nullptr);
    EXPECT_NE(other.GetTerminal(), nullptr);
}

} // namespace

} // namespace startup_test
