// The diagnostic schedule (its record, due test and done flags, its dialog),
// the sample information of a script sample, and the script progress strip.
// The time zone is pinned; timers run on the platform's tick.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "foundation/BinaryIO.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/tests/LinkTestSupport.h"
#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/os/LocalTime.h"
#include "platform/timepicker/TimePicker.h"
#include "platform/window/Dialog.h"
#include "platform/window/ListView.h"
#include "platform/testing/ToolkitLocale.h"
#include "reports/CReportModel.h"
#include "scripts/CScrAnlScript.h"
#include "scripts/CScrAnlWaitStep.h"
#include "scripts/CScrAnlRepeatStart.h"
#include "platform/draw/DrawRecord.h"
#include "platform/os/Files.h"
#include "forms/DialogFont.h"
#include "services/COptionKeyNotify.h"
#include "scripts/CScrAnlCommentStep.h"
#include "scripts/CScrSample.h"
#include "scripts/CScrSampleInfo.h"
#include "servicetests/CScrSchedDiagDlg.h"
#include "servicetests/CScrScheduleDiagnosticData.h"
#include "servicetests/CScrWndStatus.h"
#include "servicetests/tests/ServiceTestSupport.h"

namespace schedule_status_test {

// A fixed zone without daylight saving: times of day are what they say.
struct PinnedZone {
    std::string old;
    bool had = false;
    PinnedZone()
    {
        if (const char* tz = std::getenv("TZ")) {
            had = true;
            old = tz;
        }
        plat::SetTimeZone("UTC0");
    }
    ~PinnedZone() { plat::SetTimeZone(had ? old.c_str() : nullptr); }
};

int64_t At(int year, int month, int day, int hour, int minute)
{
    return plat::CalendarTimeOf(year, month, day, hour, minute, 0);
}

struct Schedule : NServiceTest::ReportFixture {
    PinnedZone zone;
    std::shared_ptr<CInstConfig7310> unit = std::make_shared<CInstConfig7310>(1, 1);
    std::unique_ptr<CScrScheduleDiagnosticData> schedule;
    void SetUp() override
    {
        ReportFixture::SetUp();
        schedule = std::make_unique<CScrScheduleDiagnosticData>(&manager, unit);
    }
    void TearDown() override
    {
        schedule.reset();
        ReportFixture::TearDown();
    }
    void Window(int index, int fromHour, int toHour)
    {
        auto& e = schedule->Entry(index);
        e.start = At(1971, 1, 1, fromHour, 0);
        e.end = At(1971, 1, 1, toHour, 0);
        e.scripts = {CFileSpec(CStr(u"/t/leak.SVT"))};
    }
    std::string Bytes() const
    {
        std::ostringstream out;
        schedule->Write(out);
        return out.str();
    }
};

TEST_F(Schedule, TheRecordIsWrittenFieldByFieldAndReadBack)
{
    Window(1, 8, 9);
    schedule->Entry(1).scripts.push_back(CFileSpec(CStr(u"/t/b.SVT")));
    schedule->Entry(1).prompt = 1;
    schedule->Entry(1).promptMinutes = 45;
    schedule->Entry(3).done = 1;
    schedule->m_selected = 2;
    schedule->m_weekday = 6;
    schedule->m_monthDay = 30;
    const std::string bytes = Bytes();
    ASSERT_EQ(bytes.size(), schedule->GetStreamSize());
    uint32_t scriptBytes = 0;
    for (const CFileSpec& f : schedule->Entry(1).scripts)
        scriptBytes += f.GetStreamSize();
    EXPECT_EQ(bytes.size(), 1 + 4 * 26 + scriptBytes + 8);
    EXPECT_EQ(uint8_t(bytes[0]), 1);
    // Entry 0: start, end, count 0, prompt 0, minutes 15, done 0.
    std::istringstream in(bytes);
    in.get();
    EXPECT_EQ(NBinary::Get<int64_t>(in), CScrScheduleDiagnosticData::DefaultWindowTime());
    EXPECT_EQ(NBinary::Get<int64_t>(in), CScrScheduleDiagnosticData::DefaultWindowTime());
    EXPECT_EQ(NBinary::Get<int32_t>(in), 0);
    EXPECT_EQ(NBinary::Get<uint16_t>(in), 0);
    EXPECT_EQ(NBinary::Get<uint16_t>(in), 15);
    EXPECT_EQ(NBinary::Get<uint16_t>(in), 0);
    // The tail: selected 2, weekday 6, day 30.
    EXPECT_EQ(bytes.substr(bytes.size() - 8), std::string("\x02\0\0\0\x06\0\x1e\0", 8));

    CScrScheduleDiagnosticData back(&manager, unit);
    std::istringstream again(bytes);
    ASSERT_TRUE(back.Read(again));
    EXPECT_EQ(back.ScriptCount(1), 2);
    EXPECT_EQ(back.Entry(1).scripts[1].GetFullPath(), CStr(u"/t/b.SVT"));
    EXPECT_EQ(back.Entry(1).promptMinutes, 45);
    EXPECT_EQ(back.Entry(3).done, 1);
    EXPECT_EQ(back.m_selected, 2);
    EXPECT_EQ(back.m_weekday, 6);
    EXPECT_EQ(back.m_monthDay, 30);
}

TEST_F(Schedule, DamagedFieldsKeepTheDefaultsWithNote1419)
{
    Window(2, 8, 9);
    const std::string good = Bytes();
    // Offsets: the count of entry 0 at 17; the tail's frequency, weekday, day.
    struct Case {
        const char* name;
        size_t offset;
        std::string bytes;
    };
    const size_t tail = good.size() - 8;
    const Case cases[] = {
        {"negative count", 17, std::string("\xff\xff\xff\xff", 4)},
        {"huge count", 17, std::string("\xff\xff\xff\x7f", 4)},
        {"frequency 4", tail, std::string("\x04\0\0\0", 4)},
        {"weekday 7", tail + 4, std::string("\x07\0", 2)},
        {"day 31", tail + 6, std::string("\x1f\0", 2)},
        {"minutes 16", 23, std::string("\x10\0", 2)},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Written as a file of its own: the file's subset is the damaged record.
        const CFileSpec file = FileAt("sched_" + std::to_string(++n) + ".DAT");
        {
            CScrScheduleDiagnosticData writer(&manager, file, unit);
            ASSERT_TRUE(writer.Open()); // a new file
        }
        // Replace the record inside the file by the damaged one: read the
        // file, find the good default record and swap.
        CScrScheduleDiagnosticData defaults(&manager, unit);
        std::ostringstream d;
        defaults.Write(d);
        std::ifstream in(file.GetFullPath().ToUtf8(), std::ios::binary);
        std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const size_t at = whole.find(d.str());
        ASSERT_NE(at, std::string::npos) << c.name;
        // The damaged record of the same length as the defaults' (no script).
        std::string damaged = d.str();
        const size_t off = c.offset >= tail ? damaged.size() - (good.size() - c.offset) : c.offset;
        damaged.replace(off, c.bytes.size(), c.bytes);
        whole.replace(at, damaged.size(), damaged);
        std::ofstream(file.GetFullPath().ToUtf8(), std::ios::binary | std::ios::trunc) << whole;

        ClearBoxes();
        CScrScheduleDiagnosticData read(&manager, file, unit);
        read.Entry(2).scripts = {CFileSpec(CStr(u"/x.SVT"))};
        EXPECT_FALSE(read.Open()) << c.name;
        EXPECT_TRUE(read.IsEmpty()) << c.name;
        EXPECT_EQ(read.m_selected, 0) << c.name;
        // The container reports its failed read; the schedule adds note 1419.
        const std::u16string note = CStr(wformat(CStr(1419)) % file.GetCompactPath(54)).Text();
        const std::vector<std::u16string> boxes = Boxes();
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), note), 1) << c.name;
    }
}

TEST_F(Schedule, AScheduleThatCannotBeWrittenIsShownAndLogged)
{
    std::filesystem::create_directories(tmp.Path("unitdata"));
    const CFileSpec file = FileAt("unitdata/SCHED.DAT");
    auto owned = std::make_unique<CScrScheduleDiagnosticData>(&manager, file, unit);
    CScrScheduleDiagnosticData& data = *owned;
    ASSERT_TRUE(data.Open());
    ClearBoxes();
    data.Entry(1).promptMinutes = 45;
    ASSERT_TRUE(data.Save());
    EXPECT_TRUE(Boxes().empty());
    data.Entry(1).promptMinutes = 60;
    {
        NServiceTest::NoFileWrites failing;
        EXPECT_FALSE(data.Save());
    }
    const std::u16string shown = CStr(2062).Text() + u" " + file.GetCompactPath(54).Text();
    const std::vector<std::u16string> boxes = Boxes();
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), shown), 1);
    // Logged as an error, not only shown.
    bool logged = false;
    for (const auto& m : CLogger::Get().GetQueue())
        logged = logged || (m.text.Text() == shown && m.kind == CUserMessage::KindError);
    EXPECT_TRUE(logged);
    // The failed write left the file as it was.
    owned.reset();
    CScrScheduleDiagnosticData back(&manager, file, unit);
    ASSERT_TRUE(back.Open());
    EXPECT_EQ(back.Entry(1).promptMinutes, 45);
}

TEST_F(Schedule, AWindowAcrossMidnightFiresAt2330AndNotAgainThatNight)
{
    Window(CScrScheduleDiagnosticData::Daily, 22, 2);
    struct Case {
        int day, hour, minute;
        bool due;
    };
    for (const Case& c : {Case{10, 23, 30, true}, Case{11, 1, 0, true}, Case{10, 12, 0, false},
                          Case{11, 2, 1, false}}) {
        EXPECT_EQ(schedule->IsDue(2, At(2025, 3, c.day, c.hour, c.minute)), c.due) << c.hour << ":" << c.minute;
    }
    // The start of the instrument system fires it at 23:30 ...
    CScheduledDiagnosticsStart start;
    auto shared = std::make_shared<SDiagSchedule>(schedule->ToStartSchedule());
    start.SetSchedule(shared);
    int64_t now = At(2025, 3, 10, 23, 30);
    start.SetClock([&now] { return now; });
    int fired = 0;
    start.SetAnnouncer([&fired](int) { ++fired; });
    start.SetScheduleWriter([&] { schedule->TakeDoneFlags(*shared); });
    start.ArmSchedule();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(schedule->Entry(2).done, 1);
    // ... and every later check that night leaves it done (the rule that
    // cleared a flag once the window's end lay before now fired it again).
    for (auto [day, hour, minute] : {std::tuple{10, 23, 45}, std::tuple{11, 0, 30}, std::tuple{11, 1, 59}}) {
        now = At(2025, 3, day, hour, minute);
        schedule->ClearPastDoneFlags(now);
        EXPECT_EQ(schedule->Entry(2).done, 1) << hour << ":" << minute;
        start.ArmSchedule();
        EXPECT_EQ(fired, 1) << hour << ":" << minute;
    }
    // Past the window the flag goes, and the next night it fires again.
    now = At(2025, 3, 11, 2, 1);
    schedule->ClearPastDoneFlags(now);
    EXPECT_EQ(schedule->Entry(2).done, 0);
    start.ArmSchedule(); // the instrument system's next check
    EXPECT_EQ(shared->entries[2].pending, 0);
    now = At(2025, 3, 11, 22, 0);
    start.ArmSchedule();
    EXPECT_EQ(fired, 2);
    start.Timer().Stop();
}

TEST_F(Schedule, MonthlyDay30NeverFiresInFebruaryAndWeeklyOnlyOnItsDay)
{
    Window(CScrScheduleDiagnosticData::Monthly, 0, 23);
    schedule->m_monthDay = 29; // day 30
    for (int day = 1; day <= 28; ++day) {
        for (int year : {2024, 2025})
            EXPECT_FALSE(schedule->IsDue(0, At(year, 2, day, 12, 0))) << year << "-02-" << day;
    }
    EXPECT_FALSE(schedule->IsDue(0, At(2024, 2, 29, 12, 0)));
    EXPECT_TRUE(schedule->IsDue(0, At(2025, 3, 30, 12, 0)));
    EXPECT_FALSE(schedule->IsDue(0, At(2025, 3, 30, 23, 30)));
    Window(CScrScheduleDiagnosticData::Weekly, 8, 9);
    schedule->m_weekday = 3; // Wednesday
    EXPECT_TRUE(schedule->IsDue(1, At(2025, 3, 12, 8, 30)));
    EXPECT_FALSE(schedule->IsDue(1, At(2025, 3, 13, 8, 30)));
    // A done monthly entry is cleared once its day is over.
    schedule->Entry(0).done = 1;
    schedule->ClearPastDoneFlags(At(2025, 3, 30, 12, 0));
    EXPECT_EQ(schedule->Entry(0).done, 1);
    schedule->ClearPastDoneFlags(At(2025, 3, 31, 12, 0));
    EXPECT_EQ(schedule->Entry(0).done, 0);
}

TEST_F(Schedule, TheDialogEditsEachFrequencysEntryAndOkClearsTheDoneFlags)
{
    // Two template scripts, the second asks to be confirmed.
    ASSERT_TRUE(std::filesystem::create_directories(tmp.Path("tpl")));
    auto writeScript = [&](const char* name, uint16_t confirm, uint16_t number) {
        CScrSample s(0, &manager, FileAt(std::string("tpl/") + name), 8, 1);
        ASSERT_TRUE(s.IsOpen());
        s.GetScriptInformation()->m_confirm = confirm;
        s.GetScriptInformation()->m_number = number;
        ASSERT_TRUE(s.WriteTo(CFileSpec()));
    };
    writeScript("A.SVT", 0, 7);
    writeScript("B.SVT", 1, 8);
    Window(0, 1, 2);
    schedule->Entry(0).scripts.clear();
    schedule->Entry(1).done = 1;
    schedule->Entry(3).done = 1;
    bool ran = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        auto* shown = dynamic_cast<CScrSchedDiagDlg*>(&d);
        if (!shown)
            return;
        CScrSchedDiagDlg& dialog = *shown;
        ran = true;
        EXPECT_EQ(dialog.GetShownEntry(), 0);
        // The dialog says that the program keeps the schedule but runs
        // nothing by it, above the buttons and inside the dialog.
        plat::Window* note = dialog.GetDlgItem(2350);
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->IsShownFlag());
        EXPECT_NE(CStr(note->GetText()).ToUtf8().find("does not run it"), std::string::npos);
        EXPECT_LE(note->GetRect().bottom, dialog.GetDlgItem(1)->GetRect().top);
        EXPECT_LE(note->GetRect().right, dialog.GetClientRect().right);
        // The weekday combo shows only for weekly, the day for monthly.
        EXPECT_TRUE(dialog.GetDlgItem(2339)->IsShownFlag());
        EXPECT_FALSE(dialog.GetDlgItem(2338)->IsShownFlag());
        EXPECT_EQ(plat::AsciiDigits(dialog.GetStartPicker()->GetEditText()), u"01:00:00"); // the user's digits
        // Files of the template folder are offered; here from the test folder.
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 1); // the empty last row
        dialog.SelectFrequency(CScrScheduleDiagnosticData::Weekly);
        EXPECT_TRUE(dialog.GetDlgItem(2338)->IsShownFlag());
        EXPECT_FALSE(dialog.GetDlgItem(2339)->IsShownFlag());
        dialog.SetWindow(22 * 3600, 2 * 3600 + 30);
        dialog.SetPrompt(true, 3);
        schedule->Entry(1).scripts = {FileAt("tpl/A.SVT"), FileAt("tpl/B.SVT")};
        dialog.SelectFrequency(CScrScheduleDiagnosticData::Weekly); // shows the rows again
        ASSERT_EQ(dialog.GetList()->GetItemCount(), 3);
        EXPECT_EQ(dialog.GetList()->GetItemText(0, 1), u"7");
        EXPECT_EQ(dialog.GetList()->GetItemText(0, 2), u"");
        EXPECT_EQ(dialog.GetList()->GetItemText(1, 1), u"8");
        EXPECT_EQ(dialog.GetList()->GetItemText(1, 2), std::u16string(1, char16_t(0x2714)));
        // Remove the first row; the remove button goes grey on the empty row.
        dialog.SelectRow(0);
        dialog.Remove();
        EXPECT_EQ(schedule->ScriptCount(1), 1);
        dialog.SelectRow(1);
        EXPECT_FALSE(dialog.GetDlgItem(2344)->IsEnabled());
        d.OnOK();
    });
    EXPECT_TRUE(schedule->Edit(nullptr));
    plat::Dialog::SetModalHook(nullptr);
    EXPECT_TRUE(ran);
    EXPECT_EQ(schedule->m_selected, 1);
    EXPECT_EQ(plat::TimeOfDaySeconds(schedule->Entry(1).start), 22 * 3600);
    EXPECT_EQ(plat::TimeOfDaySeconds(schedule->Entry(1).end), 2 * 3600 + 30);
    EXPECT_EQ(schedule->Entry(1).prompt, 1);
    EXPECT_EQ(schedule->Entry(1).promptMinutes, 60);
    ASSERT_EQ(schedule->ScriptCount(1), 1);
    EXPECT_EQ(schedule->Entry(1).scripts[0].GetFileName(), CStr(u"B.SVT"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(schedule->Entry(i).done, 0) << i;
}

// --- the sample information -----------------------------------------------------------

struct SampleInfo : NServiceTest::ReportFixture {};

TEST_F(SampleInfo, ABaseVersion15RecordReadsConfirm0AndNumber60AndIsWrittenWithBoth)
{
    CScrSample sample(0, &manager, FileAt("a.SVT"), 8, 1);
    ASSERT_TRUE(sample.IsOpen());
    CScrSampleInfo& info = *sample.GetScriptInformation();
    EXPECT_EQ(info.GetPrompt(1), CStr(u"Test"));
    EXPECT_EQ(info.GetPrompt(2), CStr(u"Operator"));
    EXPECT_EQ(info.IsPromptOff(2), 0);
    EXPECT_EQ(info.IsPromptOff(3), 1);
    EXPECT_EQ(info.m_number, 60);

    // The current record: base fields, marker 1, confirm, number.
    info.m_confirm = 1;
    info.m_number = 4321;
    std::ostringstream out;
    ASSERT_TRUE(info.Write(out));
    const std::string bytes = out.str();
    ASSERT_EQ(bytes.size(), info.GetStreamSize());
    EXPECT_EQ(bytes.substr(bytes.size() - 5), std::string("\x01\x01\x00\xe1\x10", 5));

    // A version-15 record (the base's counted-text form) has no own fields.
    info.m_confirm = 1;
    info.m_number = 7;
    std::string v15;
    {
        // The base writes version 19; build the version-15 form from the
        // base's own reader: texts as string records, mass and density.
        std::ostringstream o;
        NBinary::Put<uint8_t>(o, 15);
        NBinary::PutDouble(o, 0.5);   // mass
        NBinary::Put<uint16_t>(o, 0); // data type
        for (int i = 0; i < 4; ++i)
            CStr(i == 0 ? u"Leak" : u"").Write(o);
        for (int i = 0; i < 3; ++i)
            NBinary::Put<uint16_t>(o, i == 2 ? 1 : 0);
        for (int i = 0; i < 4; ++i)
            CStr(i == 0 ? u"Test" : u"P").Write(o);
        CStr().Write(o); // comment
        v15 = o.str();
    }
    std::istringstream in(v15 + std::string(64, '\0'));
    info.Read(in);
    EXPECT_EQ(info.GetStoredVersion(), 15);
    EXPECT_EQ(info.m_confirm, 0);
    EXPECT_EQ(info.m_number, 60);
    std::ostringstream rewritten;
    ASSERT_TRUE(info.Write(rewritten));
    EXPECT_EQ(rewritten.str().substr(rewritten.str().size() - 5), std::string("\x01\x00\x00\x3c\x00", 5));
}

TEST_F(SampleInfo, TheReportTableHasTestAndOperatorOnlyWhilePrompt2IsUsed)
{
    CScrSample sample(0, &manager, FileAt("b.SVT"), 8, 1);
    CScrSampleInfo& info = *sample.GetScriptInformation();
    info.SetDescriptionAt(1, CStr(u"Leak rate"));
    info.SetDescriptionAt(2, CStr(u"Kim"));
    for (bool used : {true, false}) {
        info.SetPromptOff(2, !used);
        CReportModel model;
        CReportTypeData* report = model.AddReport(CStr(u"r"));
        ASSERT_NE(info.AddInfoTable(report, nullptr, model), nullptr);
        const auto tables = NServiceTest::TablesOf(report);
        ASSERT_EQ(tables.size(), 1u);
        std::vector<std::u16string> expected{u"Test|Leak rate"};
        if (used)
            expected.push_back(u"Operator|Kim");
        EXPECT_EQ(tables[0].rows, expected);
    }
}

// --- the progress strip ---------------------------------------------------------------

struct Status : NServiceTest::ReportFixture {
    FakeClock clock;
    CScrAnlScript steps{0};
    void SetUp() override
    {
        ReportFixture::SetUp();
        for (int i = 0; i < 10; ++i) {
            auto wait = std::make_unique<CScrAnlWaitStep>();
            wait->m_mode = i == 4 ? 1 : 0; // step 5 waits 90 s
            wait->m_seconds = 90;
            wait->m_minutes = i == 4 ? 0 : 0;
            steps.InsertStep(std::move(wait), uint16_t(i));
        }
    }
};

TEST_F(Status, TenStepsAtIndex3Show30PercentAndPausedTheBarIsRedAndTheTimeStops)
{
    COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode);
    CScrWndStatus status(nullptr, nullptr);
    status.OnStateValue(10);
    status.OnRunState(1);
    status.SetStatus(CStr(u"LEAK00001.SVT"), &steps);
    status.OnStepPosition(3, 0);
    status.OnStatusEnd();
    EXPECT_EQ(status.GetPercent(), 30);
    EXPECT_EQ(status.GetProgressText(), CStr(u"30% of Steps Complete"));
    EXPECT_EQ(status.GetLine(0).value, CStr(u"LEAK00001.SVT"));

    // The timed step: 90 s; the time runs on the tick, stops while paused
    // and never passes 90.
    status.OnStepPosition(4, 0);
    status.OnStatusEnd();
    EXPECT_EQ(status.GetDurationMs(), 90000u);
    clock.Advance(20000);
    EXPECT_EQ(status.GetLine(1).value, CStr(wformat(CStr(2750)) % 5 % 20 % 90));
    status.OnPauseFlag(true);
    clock.Advance(30000);
    EXPECT_EQ(status.ElapsedMs(), 20000u);
    EXPECT_EQ(status.GetLine(1).value, CStr(wformat(CStr(2750)) % 5 % 20 % 90));

    // Drawn paused: the bar is RGB(192, 0, 0) up to 40 percent.
    plat::Image image(600, 120, 0xFFFFFF);
    {
        plat::DC dc(image);
        CScrStatusView::Paint(dc, plat::Rect{0, 0, 600, 120}, &status, 0, 0xFFFFFF);
    }
    int red = 0;
    for (int x = 0; x < 600; ++x)
        for (int y = 0; y < 120; ++y)
            if (image.Pixel(x, y) == plat::Rgb(192, 0, 0))
                ++red;
    EXPECT_GT(red, 100);
    status.OnPauseFlag(false);
    clock.Advance(200000);
    EXPECT_EQ(status.GetLine(1).value, CStr(wformat(CStr(2750)) % 5 % 90 % 90));
    {
        plat::Image running(600, 120, 0xFFFFFF);
        plat::DC dc(running);
        CScrStatusView::Paint(dc, plat::Rect{0, 0, 600, 120}, &status, 0, 0xFFFFFF);
        int stillRed = 0;
        for (int x = 0; x < 600; ++x)
            for (int y = 0; y < 120; ++y)
                if (running.Pixel(x, y) == plat::Rgb(192, 0, 0))
                    ++stillRed;
        EXPECT_EQ(stillRed, 0);
    }

    // The unit on step 10 of 10: complete, and progress stops.
    status.OnStepPosition(10, 0);
    status.OnStatusEnd();
    EXPECT_EQ(status.GetPercent(), 100);
    EXPECT_EQ(status.GetProgressText(), CStr(u"100% of Steps Complete"));
    EXPECT_EQ(status.GetRunState(), 2);
    status.OnStepPosition(2, 0);
    status.OnStatusEnd();
    EXPECT_EQ(status.GetPercent(), 0);
    EXPECT_TRUE(status.GetProgressText().IsEmpty());
}

// A repeated block takes the unit back to its first step on every pass; the
// bar keeps the share of steps the run has reached (the unit reports the
// highest step it has seen beside the current one).
TEST_F(Status, ARepeatedBlockDoesNotTakeTheBarBack)
{
    CScrWndStatus status(nullptr, nullptr);
    status.OnStateValue(4); // repeat start, record, repeat end, wait
    status.OnRunState(1);
    status.SetStatus(CStr(u"CHECK00001.SVT"), &steps);
    struct Position {
        uint16_t index, highest;
        int percent;
    };
    const Position run[] = {{0, 0, 0},  {1, 1, 25}, {2, 2, 50}, {1, 2, 50},
                            {2, 2, 50}, {1, 2, 50}, {2, 2, 50}, {3, 3, 75}};
    for (const Position& p : run) {
        status.OnStepPosition(p.index, p.highest);
        status.OnStatusEnd();
        EXPECT_EQ(status.GetPercent(), p.percent) << p.index << "/" << p.highest;
        EXPECT_EQ(status.GetStepIndex(), p.index); // the step's own text follows the current step
    }
    // The next program starts from nothing.
    status.OnStateValue(4);
    status.OnStepPosition(1, 1);
    status.OnStatusEnd();
    EXPECT_EQ(status.GetPercent(), 25);
}

// A counted repeat block (the installed template's: repeat 20 times, record,
// block end, wait 2 s): while the unit goes round the block the bar stands
// still, so the step line says which pass of how many the unit is on; past
// the block it names the step alone.
TEST_F(Status, TheStepLineCountsThePassesOfARepeatedBlock)
{
    CScrAnlScript block{0};
    auto repeat = std::make_unique<CScrAnlRepeatStart>();
    repeat->m_count = 20;
    std::unique_ptr<CScrAnlStep> end = repeat->MakeBlockEnd();
    const CStr repeatText = repeat->GetDescription();
    block.InsertStep(std::move(repeat), 0);
    block.InsertStep(std::make_unique<CScrAnlCommentStep>(), 1);
    block.InsertStep(std::move(end), 2);
    auto wait = std::make_unique<CScrAnlWaitStep>();
    wait->m_mode = 1;
    wait->m_seconds = 2;
    block.InsertStep(std::move(wait), 3);
    const CStr inside = block.GetStep(1)->GetDescription();

    CScrWndStatus status(nullptr, nullptr);
    status.OnStateValue(4);
    status.OnRunState(1);
    status.SetStatus(CStr(u"CHECK00001.SVT"), &block);
    struct Position {
        uint16_t index, highest;
        int pass;
    };
    const Position run[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {1, 2, 2}, {2, 2, 2},
                            {1, 2, 3}, {2, 2, 3}, {1, 2, 4}, {3, 3, 0}};
    for (const Position& p : run) {
        status.OnStepPosition(p.index, p.highest);
        status.OnStatusEnd();
        SCOPED_TRACE(std::to_string(p.index) + " pass " + std::to_string(p.pass));
        EXPECT_EQ(status.GetPass(), p.pass);
        if (p.index == 1) {
            EXPECT_EQ(status.GetLine(1).value,
                      p.pass ? CStr(wformat(CStr(2758)) % inside % p.pass % 20) : inside);
        }
    }
    // Past the block: the timed wait's own timing.
    EXPECT_EQ(status.GetLine(1).value, CStr(wformat(CStr(2750)) % 4 % 0 % 2));
    EXPECT_FALSE(repeatText.IsEmpty());
}

// The strip's row, as drawn with service mode off and on: the caption and
// value of the sample file and the step line lie side by side, none over
// another, and the step line shows in both modes (its caption only in
// service mode).
TEST_F(Status, TheStripsTextsLieSideBySideAndTheStepLineShowsInBothModes)
{
    CScrWndStatus status(nullptr, nullptr);
    status.OnStateValue(10);
    status.OnRunState(1);
    status.SetStatus(CStr(u"/home/user/service/result/LEAK00001.SVT"), &steps);
    status.OnStepPosition(4, 4);
    status.OnStatusEnd();
    const std::u16string step = status.GetLine(1).value.Text();
    ASSERT_FALSE(step.empty());
    for (bool service : {false, true}) {
        SCOPED_TRACE(service ? "service mode" : "user mode");
        if (service)
            COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode);
        else
            COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
        for (int width : {420, 600, 900}) {
            plat::Image image(width, 120, 0xFFFFFF);
            plat::DrawRecord record;
            plat::DC dc(image);
            dc.SetRecord(&record);
            CScrStatusView::Paint(dc, plat::Rect{0, 0, width, 120}, &status, 0, 0xFFFFFF);
            dc.SetRecord(nullptr);
            if (width == 600)
                image.SavePng(plat::TempFolder() + (service ? "script_strip_service.png" : "script_strip_user.png"));
            dc.SetFont(GetDialogFont());
            // The texts of the row above the bar, left to right.
            std::vector<const plat::DrawOp*> row;
            for (const plat::DrawOp* op : record.OfKind(plat::DrawOp::Text))
                if (!op->text.empty() && op->text.find(u"Steps Complete") == std::u16string::npos)
                    row.push_back(op);
            std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->rect.left < b->rect.left; });
            bool stepShown = false;
            for (size_t i = 0; i < row.size(); ++i) {
                stepShown = stepShown || row[i]->text == step;
                EXPECT_LE(row[i]->rect.right, width) << CStr(row[i]->text).ToUtf8();
                if (i + 1 < row.size()) {
                    // A text ends before the next one's cell begins.
                    const int drawn = std::min(row[i]->rect.right,
                                               row[i]->rect.left + dc.GetTextExtent(row[i]->text).cx);
                    EXPECT_LE(drawn, row[i + 1]->rect.left)
                        << width << ": " << CStr(row[i]->text).ToUtf8() << " / " << CStr(row[i + 1]->text).ToUtf8();
                    // A caption is drawn whole.
                    if (row[i]->text == CStr(2183).Text() || row[i]->text == CStr(2184).Text()) {
                        EXPECT_GE(row[i]->rect.Width(), dc.GetTextExtent(row[i]->text).cx) << width;
                    }
                }
            }
            EXPECT_TRUE(stepShown) << width;
            bool captionShown = false;
            for (const plat::DrawOp* op : row)
                captionShown = captionShown || op->text == CStr(2184).Text();
            EXPECT_EQ(captionShown, service) << width;
        }
    }
    COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
}

} // namespace schedule_status_test
