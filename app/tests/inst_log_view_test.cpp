/*
 * Drives the log window and its report dialog as a user would, with real windows but with message
 * boxes, the report frame and, in one test, the report dialog replaced by hooks. Events reach the
 * list in two ways: read from the log file when the view is made, or live through the log, which
 * the view observes. Stored settings decide what is listed, so a test stores them before it calls
 * MakeView. The report tests go from the typed date and copies to the destination and the start
 * time kept for the unit.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <span>
#include <sstream>

#include "services/CInstLog.h"
#include "instrument/CInstLogFile.h"
#include "app/CInstLogView.h"
#include "reports/CReportTypeData.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportHeaderData.h"
#include "app/CReportLogDlg.h"
#include "app/CExportOptions.h"
#include "files/CFileManager.h"
#include "foundation/BinaryIO.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/tests/UnitTestSupport.h"
#include "foundation/CLogger.h"
#include "platform/app/Application.h"
#include "platform/os/Process.h"
#include "platform/window/Controls.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
#include "platform/testing/ToolkitLocale.h"
#include "reports/CReportModel.h"
#include "forms/CMMNumericEditField.h"
#include "foundation/tests/GermanNumbers.h"

namespace inst_log_view_test {

using namespace NInstLog;

namespace {

CTimeStamp StampAt(int64_t t)
{
    CTimeStamp s;
    s.SetFromTime64(t);
    return s;
}

// Builds one unit with its configuration, log file and log inside a program folder of its own. The
// view is left to each test, because settings and factory switches have to be in place before it
// is made.
struct InstLogView : ::testing::Test {
    ProgramFolder program{"[private]\nUnits=1\n[Unit 1]\nSerial=1234\nModel=7310\n"};
    CFileManager manager{CStr(u"7310Chemi"), 1};
    std::shared_ptr<CInstConfig7310> unit;
    std::shared_ptr<CInstLog> log;
    std::shared_ptr<CInstLogConfig> config;
    plat::Window frame;
    std::vector<std::u16string> boxes;
    // Read once per test, so that offsets such as now - 100 keep their distance from each other
    // even if the clock moves on during the test.
    const int64_t now = CTimeStamp().GetTime64();

    void SetUp() override
    {
        ResetEventDescRegistryForTesting();
        plat::SetProgramPathForTesting(program.folder.Path("palisor"));
        CLogger::Get().Reset();
        CLogger::Get().Open();
        CFileManager::SetApp(&manager);
        unit = std::make_shared<CInstConfig7310>(1, 1);
        config = std::make_shared<CInstLogConfig>(unit);
        // The file is built from the configuration and then handed back to it, so this has to
        // follow the line above and come before the log is made from the configuration.
        config->SetLogData(std::make_shared<CInstLogFile>(config));
        log = std::make_shared<CInstLog>(config);
        ASSERT_TRUE(frame.CreateTopLevel(u"Unit 1", {0, 0, 900, 500}));
        frame.Show(true);
        // Answers each box with OK, so no test waits for a user, and keeps the text for the test
        // to look at.
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return plat::MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        // The hooks capture the fixture or locals of a test by reference, so they are taken out
        // before those go away.
        plat::SetMessageBoxHook(nullptr);
        CInstLogView::SetReportDialogRunnerForTesting(nullptr);
        NReportSeams::SetReportFrameOpener(nullptr);
        // The log goes first, while the file manager is still set; the manager itself is a member
        // and outlives this method.
        log.reset();
        CFileManager::SetApp(nullptr);
        CLogger::Get().Reset();
        plat::SetProgramPathForTesting("");
        ResetEventDescRegistryForTesting();
    }
    // The factory comes from the configuration, so a switch set on GetLogViewFactory() before this
    // call shapes the new view. The caller owns the view and has to drop it before TearDown
    // releases the log it refers to.
    std::unique_ptr<CInstLogView> MakeView()
    {
        auto factory = config->GetLogViewFactory();
        auto view = std::make_unique<CInstLogView>(*log, *factory);
        EXPECT_TRUE(view->Make(&frame, {0, 0, 880, 480}));
        return view;
    }
    std::vector<std::string> Lines(CInstLogView& view)
    {
        std::vector<std::string> out;
        for (int i = 0; i < view.List().GetCount(); ++i)
            out.push_back(CStr(view.List().GetText(i)).ToUtf8());
        return out;
    }
    // The event text is the last tab-separated part of a line.
    static std::string TextOf(const std::string& line) { return line.substr(line.rfind('\t') + 1); }
    // Makes a message number known as a category of its own. Category 12, for example, gets 1012
    // as its first field and text 2241, which the list shows as the category name.
    void Register(int category, int kind = 0)
    {
        RegisterEventDesc(std::make_shared<const SEventDesc>(1000 + category, category, 1, 2241, nullptr, 0,
                                                             std::vector<SParamDesc>{}, kind));
    }
};

// Each comma-separated part becomes an anchored group, so 12 does not match 112, and a star
// becomes \".*\". Blanks are dropped, which turns \"1 2\" into 12. One range anywhere empties the
// whole pattern: \"7,5-6\" does not even keep the 7. Text after \"regex:\" is passed on as it
// stands.
TEST(InstLogViewPattern, NumberFilterTextBecomesAPattern)
{
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
    };
    const Case cases[] = {
        {u"12,15", u"(^12$)|(^15$)"},  {u"1 2", u"(^12$)"},          {u"5-9", u""},
        {u"12, 3*", u"(^12$)|(^3.*$)"}, {u"regex:^1[0-9]$", u"^1[0-9]$"}, {u"", u""},
        {u"7,5-6", u""},                {u",", u""},                  {u"3*", u"(^3.*$)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CInstLogView::NumberFilterPattern(CStr(c.text)), CStr(c.pattern)) << CStr(c.text).ToUtf8();
}

TEST(InstLogViewPattern, OlderSettingsReadWithTheMissingFlagsOff)
{
    // Version 2: the destination record, then four flags; no text.
    std::ostringstream out(std::ios::binary);
    // The stream starts with one byte for the version; the flags after the destination record are
    // 16-bit values.
    out.put(char(2));
    CReportDest dest(1, CFileSpec(u"/tmp/x.rep"), 1, 3, 0, 1);
    dest.Write(out);
    for (int16_t f : {1, 0, 1, 1})
        NBinary::Put<int16_t>(out, f);
    std::istringstream in(out.str(), std::ios::binary);
    CInstLogViewSettings settings;
    // Filled beforehand, so that the check for an empty text shows that Read clears what an older
    // stream does not carry.
    settings.numberText = CStr(u"left over");
    ASSERT_TRUE(settings.Read(in));
    const std::array<int16_t, 6> want{1, 0, 1, 1, 0, 0};
    EXPECT_EQ(settings.flags, want);
    EXPECT_TRUE(settings.numberText.IsEmpty());
    // The 3 copies come from the destination record, which shows that the record was read as well
    // as the flags behind it.
    EXPECT_EQ(settings.destination.GetCopies(), 3);

    // Version 4 round trip; a version above 4 gives the defaults.
    settings.flags = {0, 1, 0, 1, 0, 1};
    settings.numberText = CStr(u"12,15");
    std::ostringstream again(std::ios::binary);
    settings.Write(again);
    // GetStreamSize has to agree with Write byte for byte, including the variable filter text.
    EXPECT_EQ(again.str().size(), settings.GetStreamSize());
    CInstLogViewSettings back;
    std::istringstream in4(again.str(), std::ios::binary);
    ASSERT_TRUE(back.Read(in4));
    EXPECT_EQ(back.flags, settings.flags);
    EXPECT_EQ(back.numberText, CStr(u"12,15"));
    std::string newer = again.str();
    // Only the version byte differs from the stream that was just read without trouble, so the
    // refusal comes from the version alone.
    newer[0] = 5;
    std::istringstream in5(newer, std::ios::binary);
    EXPECT_FALSE(back.Read(in5));
    EXPECT_EQ(back.flags[1], 1);
}

TEST_F(InstLogView, OnlyTheEnabledCategoriesAreOfferedAndStored)
{
    // Stored flags 3 to 5 of 1 become 0.
    {
        CInstLogViewSettings stored(unit->GetSstFile());
        stored.flags = {1, 1, 1, 1, 1, 1};
        ASSERT_TRUE(stored.Store());
    }
    auto view = MakeView();
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(view->CheckBox(c).IsVisible(), c <= 2) << c;
    EXPECT_FALSE(view->NumberFilterEdit().IsVisible());
    EXPECT_EQ(view->GetFlag(3), 0);
    EXPECT_EQ(view->GetFlag(5), 0);
    // The view is gone before the settings are read again, so the flags compared below are those
    // in the unit's file and not those in the window.
    view.reset();
    CInstLogViewSettings reread(unit->GetSstFile());
    const std::array<int16_t, 6> want{1, 1, 1, 0, 0, 0};
    EXPECT_EQ(reread.flags, want);
}

TEST_F(InstLogView, ARegexFilterAloneDecidesWhichMessagesShow)
{
    config->GetLogViewFactory()->SetCategoryEnabled(5, true);
    // Categories below 5 already have a meaning, so the 0 in the list registers 99 instead and
    // category 0 keeps its own description.
    for (int c : {0, 9, 10, 15, 19, 20, 110})
        Register(c >= 5 ? c : 99); // descriptions of the message numbers
    for (int c : {0, 9, 10, 15, 19, 20, 110})
        log->Write(c, StampAt(now - 100 + c % 50), CStr(std::to_string(c)), 0);
    {
        CInstLogViewSettings stored(unit->GetSstFile());
        // Flag 0 is on as well, yet the record \"0\" must not show: with a regex the pattern
        // decides alone. Of the numbers written, 10, 15 and 19 match; 9 and 20 do not, and 110
        // fails on the anchors.
        stored.flags = {1, 0, 0, 0, 0, 1};
        stored.numberText = CStr(u"regex:^1[0-9]$");
        ASSERT_TRUE(stored.Store());
    }
    auto view = MakeView();
    std::vector<std::string> texts;
    for (const auto& l : Lines(*view))
        texts.push_back(TextOf(l));
    // Sorted as text, so the comparison does not depend on the order of the lines in the list.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"10", "15", "19"}));

    // A range in the filter: no number filter, so category 0 only.
    view->NumberFilterEdit().SetText(u"5-9");
    // Return applies the typed text. The range gives an empty pattern, so the check boxes decide
    // again, and the text is still kept in the settings as it was typed.
    view->NumberFilterEdit().OnKeyDown(plat::Key::Return, false, false, false);
    ASSERT_EQ(view->List().GetCount(), 1);
    EXPECT_EQ(TextOf(Lines(*view)[0]), "0");
    EXPECT_EQ(view->Settings().numberText, CStr(u"5-9"));

    // A pattern that does not compile: text 3364, then no number filter.
    view->NumberFilterEdit().SetText(u"regex:(");
    view->NumberFilterEdit().OnKeyDown(plat::Key::Return, false, false, false);
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(CStr(boxes.back()).ToUtf8().find("number filter"), std::string::npos);
    EXPECT_EQ(view->List().GetCount(), 1);
}

TEST_F(InstLogView, LiveEventsAndTheirPlace)
{
    Register(9);
    {
        CInstLogViewSettings stored(unit->GetSstFile());
        // Only category 0 is on, so the live event of category 9 below must not reach the list.
        stored.flags = {1, 0, 0, 0, 0, 0};
        ASSERT_TRUE(stored.Store());
    }
    auto view = MakeView();
    log->Write(0, StampAt(now), CStr(u"first"), 0);
    log->Write(9, StampAt(now), CStr(u"nine"), 0);
    ASSERT_EQ(view->List().GetCount(), 1);
    EXPECT_EQ(TextOf(Lines(*view)[0]), "first");
    // Messages on: category 9 is listed and a live one goes to the top.
    view->CheckBox(2).SetCheck(1);
    view->OnCommand(CInstLogView::IdCheckFirst + 2, plat::Notify::Clicked, &view->CheckBox(2));
    EXPECT_TRUE(view->GetFilter().HasCategory(9));
    log->Write(9, StampAt(now + 1), CStr(u"nine again"), 0);
    EXPECT_EQ(TextOf(Lines(*view)[0]), "nine again");
    // The line: short date and time, category name, text.
    EXPECT_NE(Lines(*view)[0].find(CStr(2241).ToUtf8()), std::string::npos);

    // Adding a message writes category 2 through the log.
    view->MessageEdit().SetText(u"operator note");
    view->OnCommand(CInstLogView::IdMessage, plat::Notify::Change, &view->MessageEdit());
    EXPECT_TRUE(view->AddMessageButton().IsEnabled());
    view->OnCommand(CInstLogView::IdAddMessage, plat::Notify::Clicked, &view->AddMessageButton());
    EXPECT_TRUE(view->MessageEdit().GetText().empty());
    EXPECT_FALSE(view->AddMessageButton().IsEnabled());
    EXPECT_EQ(TextOf(Lines(*view)[0]), "operator note");
}

TEST_F(InstLogView, TheListHoldsAtMostAThousandLines)
{
    CInstLogFile file(config);
    {
        // Written straight to the file, past the log, so that the view finds 1001 records when it
        // is made. They run from \"0\" at now - 2000 to \"1000\" at now - 1000; the limit leaves
        // out the oldest, \"0\".
        std::ofstream out(file.GetLogFile().GetNativePath(), std::ios::binary);
        for (int i = 0; i < 1001; ++i)
            CInstLogFile::WriteRecord(out, CStr(std::to_string(i)), 0, StampAt(now - 2000 + i));
    }
    auto view = MakeView();
    ASSERT_EQ(view->List().GetCount(), 1000);
    EXPECT_EQ(TextOf(Lines(*view).front()), "1000"); // newest first
    EXPECT_EQ(TextOf(Lines(*view).back()), "1");
    // Filling stops at 1000.
    for (int i = 0; i < 3; ++i)
        view->AddLine(0, CStr(u"more"), StampAt(now), true);
    EXPECT_EQ(view->List().GetCount(), 1000);
    EXPECT_EQ(TextOf(Lines(*view).back()), "1");
    // A new event drops the bottom line.
    log->Write(0, StampAt(now), CStr(u"new"), 0);
    EXPECT_EQ(view->List().GetCount(), 1000);
    EXPECT_EQ(TextOf(Lines(*view).front()), "new");
    EXPECT_EQ(TextOf(Lines(*view).back()), "2");
}

TEST_F(InstLogView, TheReportTakesTheEventsFromTheStartTime)
{
    config->GetLogViewFactory()->SetShowNumbers(true);
    Register(12);
    log->Write(0, StampAt(now - 5000), CStr(u"old"), 0);
    log->Write(0, StampAt(now - 50), CStr(u"recent"), 0);
    log->Write(12, StampAt(now - 40), CStr(u"twelve"), 0);
    auto view = MakeView();
    // Receives the model that would have gone to the report frame, so the test can look into it
    // without opening one.
    std::shared_ptr<CReportModel> shown;
    NReportSeams::SetReportFrameOpener(
        [&](plat::Window*, std::shared_ptr<CReportModel> m, const CReportDest&, const CFileSpec&) { shown = m; });
    // Stands in for the dialog: it sets the start time and returns true, as if the user had
    // pressed OK.
    CInstLogView::SetReportDialogRunnerForTesting([&](CInstLogView&, int64_t& start) {
        start = now - 100;
        return true;
    });
    view->OnCommand(CInstLogView::IdReport, plat::Notify::Clicked, &view->ReportButton());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetTitle(), CStr(2260));
    // The header names the program once, and the unit.
    ASSERT_GT(shown->GetReportCount(), 0);
    CReportHeaderData* header = nullptr;
    CReportTypeData* report = shown->GetReport(0);
    for (int i = 0; i < report->GetItemCount() && !header; ++i)
        header = dynamic_cast<CReportHeaderData*>(report->GetItem(i));
    ASSERT_NE(header, nullptr);
    const std::u16string program = CStr::FromUtf8(plat::Application::Instance()->Name()).Text();
    // An empty name would be found at every position of every text, and the count below would mean
    // nothing.
    ASSERT_FALSE(program.empty());
    int named = 0;
    std::u16string all;
    // Header columns that do not exist come back as null and are skipped. The bar after each text
    // keeps neighbours apart, so the serial number cannot be found across the seam of two texts.
    // The inner search moves on by one character, so a name that appears twice within one text is
    // counted twice.
    for (int n = 0; n < 8; ++n)
        if (CDataSetColumn* column = header->GetHeaderColumn(n))
            for (const CStr& text : column->GetTexts()) {
                all += text.Text() + u"|";
                for (size_t at = text.Text().find(program); at != std::u16string::npos;
                     at = text.Text().find(program, at + 1))
                    ++named;
            }
    EXPECT_EQ(named, 1) << CStr(all).ToUtf8();
    EXPECT_NE(all.find(unit->GetSerial().Text()), std::u16string::npos) << CStr(all).ToUtf8();
}

TEST_F(InstLogView, StartDatesThatDoNotExistAreRefused)
{
    struct Case {
        int year, month, day;
        bool ok;
    };
    // A day the month does not have is refused instead of being carried over, as mktime would turn
    // 30 February 2021 into 2 March. 29 February passes in 2024, a leap year, and fails in 2023.
    const Case cases[] = {{2021, 3, 2, true},  {2021, 2, 30, false}, {2021, 13, 1, false}, {2021, 0, 10, false},
                          {2021, 3, 32, false}, {1899, 3, 2, false}, {2021, 3, 0, false},  {2024, 2, 29, true},
                          {2023, 2, 29, false}};
    for (const Case& c : cases) {
        int64_t t = 0;
        EXPECT_EQ(CReportLogDlg::StartOfDay(c.year, c.month, c.day, t), c.ok)
            << c.year << "-" << c.month << "-" << c.day;
    }
    // The result has to be midnight in local time, so it is taken apart again with localtime_r and
    // not as UTC.
    int64_t t = 0;
    ASSERT_TRUE(CReportLogDlg::StartOfDay(2021, 3, 2, t));
    std::time_t tt = std::time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    EXPECT_EQ(local.tm_hour, 0);
    EXPECT_EQ(local.tm_mday, 2);
}

TEST_F(InstLogView, TheReportDialogKeepsItselfOpenOnAnImpossibleDate)
{
    CReportDest dest(0, CFileSpec(), 1, 1, 0, 1);
    // The dialog is made with new and never deleted here: DestroyLater asks for its end and
    // ProcessPending carries it out.
    auto* dlg = new CReportLogDlg(&frame, 1267, dest, unit);
    ASSERT_TRUE(dlg->CreateModeless(&frame));
    ASSERT_TRUE(dlg->Picker().IsCreated());
    int y = 0, m = 0, d = 0;
    ASSERT_TRUE(dlg->Picker().GetDate(y, m, d)); // 31 days back by default
    dlg->Picker().SetEditText(u"02/30/2021");
    const size_t before = boxes.size();
    // CanClose does the work of OK: it refuses the date, shows one box and leaves the start time
    // at -1, which means that none was taken.
    EXPECT_FALSE(dlg->CanClose());
    EXPECT_EQ(boxes.size(), before + 1);
    EXPECT_EQ(dlg->GetStartTime(), -1);

    dlg->Picker().SetDate(2021, 3, 2);
    EXPECT_TRUE(dlg->CanClose());
    int64_t want = 0;
    CReportLogDlg::StartOfDay(2021, 3, 2, want);
    EXPECT_EQ(dlg->GetStartTime(), want);
    CStr stored;
    // Accepting a date also stores it for the unit, as the seconds of the start time written in
    // decimal.
    unit->ReadUnitString(CStr(u"LogStartDate"), stored, CStr(), nullptr, 1);
    EXPECT_EQ(stored, CStr(std::to_string(want)));
    dlg->DestroyLater();
    plat::Application::ProcessPending();

    // The next dialog starts from the stored date.
    auto* again = new CReportLogDlg(&frame, 1267, dest, unit);
    ASSERT_TRUE(again->CreateModeless(&frame));
    ASSERT_TRUE(again->Picker().GetDate(y, m, d));
    EXPECT_EQ(y * 10000 + m * 100 + d, 20210302);
    // Cancel puts the destination back.
    dest.SetKind(1);
    EXPECT_TRUE(again->CanCancel());
    EXPECT_EQ(dest.GetKind(), 0);
    again->DestroyLater();
    plat::Application::ProcessPending();
}

// The copies box takes a number as every number field does, by one rule in
// every locale: typed key by key, a number of 1 to 9 with blanks before or
// after it is taken on OK; "1,5" or a number outside 1 to 9 ("1.000" under
// German numbers is a thousand; "12abc" is 12, the letters dropped as they
// are typed, as in every number field) is refused, the box marked and the OK
// button disabled, the dialog left open and the destination's copies as they
// were. (The box was read with atoi: "1,5" gave one copy, "12abc" closed the
// dialog with the copies unchanged.)
TEST_F(InstLogView, TheReportDialogReadsTypedCopiesByTheOneNumberRule)
{
    struct Case {
        const char16_t* typed;
        const char16_t* shown;
        int copies;  // taken on OK; 0: refused
        int reading; // the box's reading: 0 a number of 1 to 9, 2 one outside, 4 no number
        int read;    // the number read (reading 0 or 2)
    };
    // \"1,000\" is read as a thousand and is out of range, while \"1,5\" is no number at all,
    // since the comma does not stand before three digits. \"1.5\" is no number of copies either,
    // and neither is \"2 5\", with its blank between the digits.
    const Case english[] = {{u"3 ", u"3 ", 3, 0, 3},       {u" 4", u" 4", 4, 0, 4},     {u"7", u"7", 7, 0, 7},
                            {u"1,5", u"1,5", 0, 4, 0},     {u"1.5", u"1.5", 0, 4, 0},   {u"12abc", u"12", 0, 2, 12},
                            {u"1,000", u"1,000", 0, 2, 1000}, {u"0", u"0", 0, 2, 0},   {u"2 5", u"2 5", 0, 4, 0}};
    // Here the point separates thousands: \"1.000\" is out of range and \"1.5\" is no number. 10
    // is the first whole number above the limit.
    const Case german[] = {{u"3 ", u"3 ", 3, 0, 3},     {u" 4", u" 4", 4, 0, 4},         {u"1,5", u"1,5", 0, 4, 0},
                           {u"1.5", u"1.5", 0, 4, 0},   {u"1.000", u"1.000", 0, 2, 1000}, {u"10", u"10", 0, 2, 10}};
    // Tells whether the dialog has ended. After an accepted OK its pointer may no longer be used,
    // so the dialog itself cannot be asked.
    struct Gone : CMMFormDialog::IObserver {
        bool gone = false;
        void OnDialogGone() override { gone = true; }
    };
    constexpr plat::Color Red = plat::Rgb(255, 0, 0);
    for (const bool isGerman : {false, true}) {
        // Only one of the two is filled in a pass, and it goes at the end of that pass, so the
        // number formats of the two languages never overlap.
        std::optional<EnglishNumbers> englishNumbers;
        std::optional<GermanNumbers> germanNumbers;
        if (isGerman)
            germanNumbers.emplace();
        else
            englishNumbers.emplace(true);
        for (const Case& c : isGerman ? std::span<const Case>(german) : std::span<const Case>(english)) {
            SCOPED_TRACE((isGerman ? "de_DE: \"" : "English: \"") + CStr(c.typed).ToUtf8() + "\"");
            // Made anew for each case. No accepted case types a 2, so copies that were left as
            // they were cannot pass for copies that were taken.
            CReportDest dest(1, CFileSpec(), 1, 2, 0, 1); // the printer, two copies
            auto* dlg = new CReportLogDlg(&frame, 1267, dest, unit);
            Gone gone;
            dlg->AddObserver(&gone);
            ASSERT_TRUE(dlg->CreateModeless(&frame));
            auto* box = dlg->GetDlgItemAs<plat::Edit>(CReportLogDlg::IdCopies);
            auto* ok = dlg->GetDlgItemAs<plat::Button>(plat::IDOK);
            ASSERT_NE(box, nullptr);
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(box->GetText(), u"2");
            box->SetFocus();
            plat::Application::ProcessPending();
            // Selects the whole text so that typing replaces the 2 shown at the start instead of
            // adding to it.
            box->SetSel(0, -1);
            plat::TypeText(box, c.typed);
            EXPECT_EQ(box->GetText(), c.shown);
            // What an accepted OK leaves behind (the dialog itself is gone
            // then): the start it took, kept for the unit.
            int y = 0, m = 0, d = 0;
            int64_t start = 0;
            ASSERT_TRUE(dlg->Picker().GetDate(y, m, d));
            ASSERT_TRUE(CReportLogDlg::StartOfDay(y, m, d, start));
            // The unit is shared by all cases, so the stored start is cleared; what is found after
            // the click must come from this OK.
            unit->WriteUnitString(CStr(u"LogStartDate"), CStr());
            ok->Click();
            plat::Application::ProcessPending();
            if (c.copies) {
                EXPECT_TRUE(gone.gone) << "the dialog stays open";
                EXPECT_EQ(dest.GetCopies(), c.copies);
                CStr stored;
                unit->ReadUnitString(CStr(u"LogStartDate"), stored, CStr(), nullptr, 1);
                EXPECT_EQ(stored, CStr(std::to_string(start)));
                // If the dialog wrongly stayed open, it still has to be ended here so that the
                // next case starts without it.
                if (!gone.gone)
                    dlg->DestroyLater();
            } else {
                // Has to stop the test: the checks below use the dialog and its controls, which
                // are gone once the dialog has closed.
                ASSERT_FALSE(gone.gone) << "the dialog closed with copies " << dest.GetCopies();
                EXPECT_EQ(box->GetBackground(), Red);
                EXPECT_FALSE(ok->IsEnabled());
                EXPECT_EQ(dest.GetCopies(), 2);
                EXPECT_EQ(dlg->GetStartTime(), -1);
                // The copies box is a numeric field behind a plain edit, and the cast gives access
                // to its reading. A number out of range is still handed over, so \"12abc\" gives
                // 12 with reading 2; \"1,5\" leaves 0 with reading 4.
                auto* field = dynamic_cast<CMMNumericEditField<unsigned short>*>(box);
                ASSERT_NE(field, nullptr);
                unsigned short read = 0;
                EXPECT_EQ(field->GetValue(read), c.reading);
                EXPECT_EQ(read, c.read);
                // Taken off first, so that ending the dialog from here is not reported as a close
                // by OK.
                dlg->RemoveObserver(&gone);
                dlg->DestroyLater();
            }
            // Carries out the requested end of the dialog while the destination and the observer
            // of this case still exist.
            plat::Application::ProcessPending();
        }
    }
}

// Under an Arabic locale the picker shows the date in Arabic-Indic digits:
// the dialog takes the date the picker holds, and the report is made from
// it (the dialog once read the text as ASCII digits and refused every date).
TEST_F(InstLogView, TheReportDialogTakesThePickersDateUnderAnArabicLocale)
{
    // Set before the dialog is made and kept to the end of the test, so the picker both shows and
    // returns its date under this locale.
    plat::ToolkitLocale arabic("ar_EG");
    CReportDest dest(0, CFileSpec(), 1, 1, 0, 1);
    auto* dlg = new CReportLogDlg(&frame, 1267, dest, unit);
    ASSERT_TRUE(dlg->CreateModeless(&frame));
    ASSERT_TRUE(dlg->Picker().SetDate(2021, 3, 2));
    const std::u16string shown = dlg->Picker().GetEditText();
    // U+0662 is the Arabic-Indic digit two, which the day and the year 2021 both contain. Finding
    // it proves that the text is not in ASCII digits, so the checks below cover the intended case.
    EXPECT_NE(shown.find(u'\u0662'), std::u16string::npos) << CStr(shown).ToUtf8();
    const size_t before = boxes.size();
    EXPECT_TRUE(dlg->CanClose());
    EXPECT_EQ(boxes.size(), before); // no "bad start date" box
    int64_t want = 0;
    ASSERT_TRUE(CReportLogDlg::StartOfDay(2021, 3, 2, want));
    EXPECT_EQ(dlg->GetStartTime(), want);
    dlg->DestroyLater();
    plat::Application::ProcessPending();
}

} // namespace

} // namespace inst_log_view_test
