// The degas accessory system: its menu before and after the accessory
// answers, the start of a degas from the port files and the chosen samples,
// the end of a degas through the accessory's state and event reports, the
// events in the sample and instrument logs, and a restart of the program
// during a degas; the port sample references and their stream.

#include "operation/tests/QuellonTestSupport.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "chemisorption/documents/CChemStatSample.h"
#include "foundation/Format.h"
#include "gasads/conditions/GasAdsQuantities.h"
#include <algorithm>
#include "instrument/CInstConfig7310.h"
#include "operation/CQuellonStart.h"
#include "operation/CQuellonStatusController.h"
#include "instrument/channels/RecordBytes.h"
#include "samples/CSampleLog.h"
#include "foundation/BinaryIO.h"
#include "services/COptionKeyNotify.h"

namespace quellon_system_test {

using namespace quelltest;
using namespace NRecordBytes;

std::vector<std::string> LogOf(const CFileSpec& file)
{
    std::unique_ptr<CChemStatSample> sample(dynamic_cast<CChemStatSample*>(NewChemStatSample(file, 3)));
    std::vector<std::string> texts;
    if (sample && sample->GetSampleLog())
        for (const CSampleLogItem& e : sample->GetSampleLog()->GetEntries())
            texts.push_back(e.m_text.ToUtf8());
    return texts;
}

// The last start record the accessory got.
Bytes StartRecord(const std::vector<std::pair<uint8_t, Bytes>>& got)
{
    for (auto it = got.rbegin(); it != got.rend(); ++it)
        if (it->first == Q::MsgStartDegas)
            return it->second;
    return {};
}

struct QuellonSystem : QuellonFixture {};

TEST_F(QuellonSystem, ASilentAccessoryGraysEveryCommandAndStartsNothing)
{
    Make();
    bool dialogShown = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        dialogShown = true;
        d.OnCancel();
    });
    for (int command = CQuellonSystem::CmdStart; command <= CQuellonSystem::CmdServo; ++command) {
        EXPECT_FALSE(system->IsCommandEnabled(command)) << command;
        system->RunCommand(command);
    }
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(system->GetStatusController(), nullptr);
    EXPECT_EQ(system->GetPressZero(), nullptr);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(std::filesystem::exists(system->GetDegasFile(1).GetFullPath().ToUtf8()));
}

TEST_F(QuellonSystem, ThePresentAccessoryOffersItsCommandsAsItsStateAllows)
{
    Make();
    Answer();
    ASSERT_TRUE(system->IsPresent());
    EXPECT_EQ(system->GetBootVersionText().ToUtf8(), "Boot v2");
    EXPECT_TRUE(config->IsAccessoryPresent());
    ASSERT_NE(system->GetStatusController(), nullptr);
    ASSERT_NE(system->GetManualController(), nullptr);
    const struct {
        const char* name;
        bool busy;
        bool accounts; // user accounts on, without full rights
        bool start;
    } cases[] = {
        {"idle", false, false, true},
        {"busy", true, false, false},
        {"idle, no full rights", false, true, true},
    };
    for (const auto& c : cases) {
        config->SetAccessoryBusy(c.busy);
        if (c.accounts)
            COptionKeyNotify::SetOption(COptionKeyNotify::SwitchUserAccounts);
        else
            COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchUserAccounts);
        EXPECT_EQ(system->IsCommandEnabled(CQuellonSystem::CmdStart), c.start) << c.name;
        // The readings are set in service mode only.
        EXPECT_FALSE(system->IsCommandEnabled(CQuellonSystem::CmdPressure)) << c.name;
        EXPECT_FALSE(system->IsCommandEnabled(CQuellonSystem::CmdVacuum)) << c.name;
        EXPECT_TRUE(system->IsCommandEnabled(CQuellonSystem::CmdStatusWindow)) << c.name;
        EXPECT_TRUE(system->IsCommandEnabled(CQuellonSystem::CmdManualWindow)) << c.name;
        // Both calibrations follow the busy mark and the rights.
        EXPECT_EQ(system->GetPressZero()->Wizard()->IsMenuItemGrayed(), c.busy || c.accounts) << c.name;
        EXPECT_EQ(system->GetServo()->Wizard()->IsMenuItemGrayed(), c.busy || c.accounts) << c.name;
    }
    COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchUserAccounts);
    config->SetAccessoryBusy(false);
    // Manual control: checked, and the endpoint tells its listeners.
    system->RunCommand(CQuellonSystem::CmdManual);
    EXPECT_TRUE(system->IsCommandChecked(CQuellonSystem::CmdManual));
    EXPECT_EQ(system->GetComm()->GetManualControl(), 1);
}

TEST_F(QuellonSystem, WithPort1BusyOnlyPort2IsOfferedAndTheRecordHoldsPort2)
{
    const CFileSpec s2 = SampleFile("two.SMP", CQuellonSample::StatusNoData);
    Make();
    SetPort(1, 12);
    Answer();
    Sent(); // the abort of the unknown degas on port 1
    StartWith({s2}, [](CQuellonStart& start) {
        EXPECT_EQ(start.GetSample(1), nullptr);
        EXPECT_EQ(start.GetConditions(1), nullptr);
        EXPECT_NE(start.GetSample(2), nullptr);
        EXPECT_NE(start.GetConditions(2), nullptr);
    });
    const Bytes degas = StartRecord(accessory.got);
    ASSERT_EQ(degas.size(), Q::kDegasRecordSize);
    EXPECT_EQ(degas[0], 1);
    EXPECT_EQ(degas[8], 2);
    EXPECT_EQ(Sent(), std::vector<std::string>{"15:1"});
    ASSERT_NE(system->GetSamples().Get(2), nullptr);
    EXPECT_EQ(system->GetSamples().Get(1), nullptr);
    EXPECT_TRUE(config->IsAccessoryBusy());
    EXPECT_EQ(StatusOf(s2), CQuellonSample::StatusHeld);
    EXPECT_EQ(system->GetComm()->GetPortSample(2).ToUtf8(), s2.GetCompactPath(54).ToUtf8());
    const std::vector<std::string> log = LogOf(s2);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), CStr(wformat(CStr(32659)) % config->GetDisplayName() % 2).ToUtf8());
}

TEST_F(QuellonSystem, APreparationRampRateAboveTheRangeGoesOutClampedWithOneNote)
{
    // The conditions sent are those of the chosen samples.
    const CFileSpec s1 = SampleFile("one.SMP", CQuellonSample::StatusNoData, 15.0);
    const CFileSpec s2 = SampleFile("two.SMP", CQuellonSample::StatusDegassed, 15.0);
    Make();
    Answer();
    StartWith({s1, s2});
    const Bytes degas = StartRecord(accessory.got);
    ASSERT_EQ(degas.size(), Q::kDegasRecordSize);
    ASSERT_EQ(degas[0], 2);
    for (size_t entry : {size_t(8), size_t(40)})
        EXPECT_EQ(LeF32(degas.data() + entry + 20), 10.0f);
    const CStr clamped(wformat(CStr(8621)) % FormatValueAndUnit(DQDRampRate(15.0)) %
                       FormatValueAndUnit(DQDRampRate(10.0)));
    const std::vector<std::string> shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), clamped.ToUtf8()), 1);
    // The sample keeps its own conditions.
    std::unique_ptr<CChemStatSample> sample(dynamic_cast<CChemStatSample*>(NewChemStatSample(s1, 3)));
    ASSERT_TRUE(sample && sample->GetDegasConditions());
    EXPECT_EQ(static_cast<CDegasCond*>(sample->GetDegasConditions())->m_heatRampRate.GetValue(), 15.0);

    // The clamp alone: a rate inside the range leaves no note.
    SDegasValues inside;
    inside.prepRampRate = 5.0;
    CStr note;
    EXPECT_FALSE(CQuellonSystem::ClampPrepRampRate(inside, &note));
    EXPECT_EQ(inside.prepRampRate, 5.0);
    SDegasValues low;
    low.prepRampRate = 0.01;
    EXPECT_TRUE(CQuellonSystem::ClampPrepRampRate(low, &note));
    EXPECT_EQ(low.prepRampRate, 0.1);
}

TEST_F(QuellonSystem, AnAbortWithAnEventPendingEndsOnlyOnceTheEventIsCleared)
{
    const CFileSpec s1 = SampleFile("one.SMP", CQuellonSample::StatusNoData);
    Make();
    Answer();
    StartWith({s1});
    Sent();
    // State 2 with event 5 pending: the event is logged and acknowledged;
    // nothing ends.
    SetPort(1, 2, 5);
    Send();
    EXPECT_EQ(Sent(), std::vector<std::string>{"14:1"});
    EXPECT_EQ(system->GetSamples().GetEndFlag(1), 0);
    EXPECT_EQ(StatusOf(s1), CQuellonSample::StatusHeld);
    // The event cleared: the sample ends aborted and the end is acknowledged.
    SetPort(1, 2, 0);
    Send();
    EXPECT_EQ(Sent(), std::vector<std::string>{"12:1"});
    EXPECT_EQ(system->GetSamples().GetEndFlag(1), 1);
    EXPECT_EQ(StatusOf(s1), CQuellonSample::StatusDegassed);
    EXPECT_EQ(LogOf(s1).back(), CStr(32660).ToUtf8());
    // The port idle again: the sample is closed, the note shown, the
    // accessory free.
    SetPort(1, 0);
    Send();
    EXPECT_EQ(system->GetSamples().Get(1), nullptr);
    EXPECT_FALSE(config->IsAccessoryBusy());
    EXPECT_EQ(system->GetComm()->GetPortSample(1).ToUtf8(), "");
    const CStr message(wformat(CStr(32666)) % s1.GetFullPath());
    EXPECT_EQ(Shown().back(),
              CStr(wformat(CStr(32338)) % config->GetDisplayName() % 1 % message).ToUtf8());
}

TEST_F(QuellonSystem, EventsBelow13ReachTheSampleLogOnlyAndFrom13AlsoTheInstrumentLog)
{
    const CFileSpec s1 = SampleFile("one.SMP", CQuellonSample::StatusNoData);
    Make();
    Answer();
    StartWith({s1});
    CLogger::Get().Reset();
    log->entries.clear();
    const struct {
        int8_t event;
        bool instrumentLog;
    } cases[] = {{12, false}, {13, true}};
    for (const auto& c : cases) {
        SetPort(1, 12, c.event);
        Send();
        const float values[3] = {};
        const std::string text = config->GetItemText(uint16_t(1100 + c.event), 3, values).ToUtf8();
        EXPECT_EQ(LogOf(s1).back(), text) << int(c.event);
        EXPECT_EQ(log->entries.size(), c.instrumentLog ? 1u : 0u) << int(c.event);
        EXPECT_EQ(Shown().size(), c.instrumentLog ? 1u : 0u) << int(c.event);
        SetPort(1, 12, 0);
        Send();
    }
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].category, 2);
}

TEST_F(QuellonSystem, ARestartFindsTheDegasAgain)
{
    const CFileSpec s1 = SampleFile("one.SMP", CQuellonSample::StatusNoData);
    const CFileSpec s2 = SampleFile("two.SMP", CQuellonSample::StatusNoData);
    Make();
    Answer();
    StartWith({s1, s2});
    ASSERT_NE(system->GetSamples().Get(2), nullptr);
    system.reset(); // the program goes; the accessory degasses on
    config->SetAccessoryBusy(false);
    accessory.got.clear();

    // Port 1 still degasses with event 7 pending; port 2 ended meanwhile.
    SetPort(1, 12, 7);
    SetPort(2, 0);
    Make();
    Answer();
    // Port 1: reconnected, its event re-delivered (logged, acknowledged).
    ASSERT_NE(system->GetSamples().Get(1), nullptr);
    EXPECT_TRUE(config->IsAccessoryBusy());
    const float values[3] = {};
    EXPECT_EQ(LogOf(s1).back(), config->GetItemText(1107, 3, values).ToUtf8());
    EXPECT_EQ(Sent(), std::vector<std::string>{"14:1"});
    EXPECT_EQ(system->GetComm()->GetPortSample(1).ToUtf8(), s1.GetCompactPath(54).ToUtf8());
    // The status window opens at once and shows the sample.
    CQuellonStatusController* status = system->GetStatusController();
    ASSERT_NE(status, nullptr);
    ASSERT_NE(status->GetView(), nullptr);
    EXPECT_EQ(status->GetView()->GetSampleText(1).ToUtf8(), s1.GetCompactPath(54).ToUtf8());
    // Port 2: closed at once.
    EXPECT_EQ(system->GetSamples().Get(2), nullptr);
    EXPECT_EQ(StatusOf(s2), CQuellonSample::StatusDegassed);
    system.reset();

    // A degas the program does not know is aborted.
    CFileSpec(config->GetSstFile()).DeleteFile();
    SetPort(1, 0);
    SetPort(2, 12);
    Make();
    Answer();
    EXPECT_EQ(Sent(), std::vector<std::string>{"11:2"});
    system.reset();

    // A state file that cannot be read leaves both ports empty.
    {
        std::ofstream damaged(config->GetSstFile().GetFullPath().ToUtf8(), std::ios::binary | std::ios::trunc);
        damaged << "not a container";
    }
    Make();
    EXPECT_EQ(system->GetSamples().Get(1), nullptr);
    EXPECT_EQ(system->GetSamples().Get(2), nullptr);
}

// ---- the port sample references ---------------------------------------------------------------

TEST_F(QuellonSystem, ASampleIsChosenOnceAndOnlyWithoutDataOrDegassed)
{
    const CFileSpec s1 = SampleFile("one.SMP", CQuellonSample::StatusNoData);
    const CFileSpec done = SampleFile("done.SMP", 1);
    const CFileSpec s2 = SampleFile("two.SMP", CQuellonSample::StatusDegassed);
    CQuellonSampleChemi first, second;
    CQuellonStart dialog(nullptr, nullptr, nullptr, &first, &second, 1, CStr(u"Unit 1"));
    picks = {s1};
    EXPECT_TRUE(first.SelectSampleFile(&dialog, 1));
    // The file of the other port: nothing changes, nothing is shown.
    picks = {s1};
    EXPECT_FALSE(second.SelectSampleFile(&dialog, 1));
    EXPECT_FALSE(second.HasSample());
    // A complete sample: error 32662, the previous choice stays.
    picks = {s2};
    EXPECT_TRUE(second.SelectSampleFile(&dialog, 1));
    CLogger::Get().Reset();
    picks = {done};
    EXPECT_TRUE(second.SelectSampleFile(&dialog, 1));
    EXPECT_EQ(second.GetFullPath().ToUtf8(), s2.GetFullPath().ToUtf8());
    EXPECT_EQ(Shown(), std::vector<std::string>{CStr(32662).ToUtf8()});
    // Cancelled: nothing changes.
    picks.clear();
    EXPECT_TRUE(second.SelectSampleFile(&dialog, 1));
    EXPECT_EQ(second.GetFullPath().ToUtf8(), s2.GetFullPath().ToUtf8());
}

TEST_F(QuellonSystem, AReferenceStreamsItsStartTimeAndPath)
{
    // An 11-character path: 1 + 4 + 3 + 7 + 24 bytes.
    CQuellonSampleChemi empty;
    empty.SetStartTime(77);
    std::ostringstream none;
    ASSERT_TRUE(empty.Write(none));
    EXPECT_EQ(none.str().size(), empty.GetStreamSize());
    CQuellonSampleChemi back;
    std::istringstream in(none.str());
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.GetStartTime(), 77u);
    EXPECT_FALSE(back.HasSample());

    std::ostringstream path;
    NBinary::Put<uint8_t>(path, 1);
    NBinary::Put<uint32_t>(path, 5);
    CFileSpec(CStr(u"/tmp/ab.SMP")).Write(path);
    EXPECT_EQ(path.str().size(), 39u);
    // The file is gone: the reference reads back without a sample (and
    // makes no file).
    std::ostringstream stored;
    NBinary::Put<uint8_t>(stored, 1);
    NBinary::Put<uint32_t>(stored, 5);
    const CFileSpec goneFile = FileAt("gone.SMP");
    goneFile.Write(stored);
    std::istringstream gone(stored.str());
    ASSERT_TRUE(back.Read(gone));
    EXPECT_EQ(back.GetStartTime(), 5u);
    EXPECT_FALSE(back.HasSample());
    EXPECT_FALSE(goneFile.FileExists());

    // With a sample: its path, and reading it back reopens it as held.
    const CFileSpec s1 = SampleFile("one.SMP", CQuellonSample::StatusNoData);
    CQuellonSampleChemi held;
    picks = {s1};
    ASSERT_TRUE(held.SelectSampleFile(nullptr, 1));
    std::ostringstream out;
    ASSERT_TRUE(held.Write(out));
    EXPECT_EQ(out.str().size(), held.GetStreamSize());
    held.Release();
    CQuellonSampleChemi again;
    std::istringstream in2(out.str());
    ASSERT_TRUE(again.Read(in2));
    ASSERT_TRUE(again.HasSample());
    EXPECT_EQ(again.GetFullPath().ToUtf8(), s1.GetFullPath().ToUtf8());
    again.Release();
    EXPECT_EQ(StatusOf(s1), CQuellonSample::StatusHeld);
}

} // namespace quellon_system_test
