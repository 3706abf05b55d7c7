#include <gtest/gtest.h>

#include "foundation/tests/ClassicCategory.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "services/CDefaults.h"
#include "foundation/CLogUI.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "platform/os/Process.h"
#include "platform/os/TestFolder.h"
#include "platform/testing/ChildChecks.h"
#include "platform/testing/SmallFileSystem.h"
#include "platform/window/MessageBox.h"

namespace logger_test {

namespace {

// A program in a temporary folder, with boxes answered by the test.
struct LogFixture : ::testing::Test {
    OsTempFolder tmp;
    std::vector<plat::MessageBoxRequest> boxes;
    plat::MsgAnswer answer = plat::MsgAnswer::Yes;

    void SetUp() override
    {
        plat::SetProgramPathForTesting(tmp.Path("palisor"));
        CLogger::Get().Reset();
        SetTextSource([](int id, bool*) {
            switch (id) {
            case 1392: return std::u16string(u"File %s: error %d (%s)");
            case 1408: return std::u16string(u"Unknown file error.");
            case 1413: return std::u16string(u"The file is damaged.");
            case 1447: return std::u16string(u"%s was not written: %s");
            case 1448: return std::u16string(u"%s was not written.");
            case 1565: return std::u16string(u"The log could not be opened (%d).");
            case 3151: return std::u16string(u"Error %d: %s");
            default: return std::u16string();
            }
        });
        CLogUI::SetMessageBoxFunction([this](const plat::MessageBoxRequest& r) {
            boxes.push_back(r);
            return answer;
        });
    }
    void TearDown() override
    {
        CLogger::Get().Reset();
        CLogUI::SetMessageBoxFunction(nullptr);
        CLogUI::SetPostedMessageFactory(nullptr);
        CLogUI::SetLogWindowFactory(nullptr);
        SetTextSource(nullptr);
        plat::SetProgramPathForTesting("");
    }
    std::u16string LogText()
    {
        std::string b = tmp.Read("palisor.LOG");
        std::u16string t;
        t.reserve(b.size() / 2);
        for (size_t i = 0; i + 1 < b.size(); i += 2)
            t += char16_t(uint8_t(b[i]) | (uint8_t(b[i + 1]) << 8));
        return t;
    }
    CLogUI* Service() { return static_cast<CLogUI*>(CLogger::Get().GetWindowService()); }
};

std::string Utf16Bytes(std::u16string_view t)
{
    std::string b;
    for (char16_t c : t) { b += char(c & 0xFF); b += char(c >> 8); }
    return b;
}

} // namespace

TEST_F(LogFixture, EarlyMessagesQueueAndQuestionsAnswerAutomatically)
{
    CUserMessage m;
    EXPECT_EQ(m.AskYesNo(CStr(u"Proceed?")), 1);
    EXPECT_TRUE(m.IsNo());
    EXPECT_EQ(CUserMessage().AskYesNoCancel(CStr(u"Save?")), 2);
    EXPECT_EQ(CUserMessage().AskOkCancel(CStr(u"Ok?")), 2);
    CUserMessage().Error(CStr(u"  Early error  "));
    CUserMessage blank;
    blank.AskYesNo(CStr(u"   "));
    EXPECT_EQ(blank.GetAnswer(), CUserMessage::AnswerNone);
    EXPECT_EQ(CLogger::Get().GetQueue().size(), 4u);
    EXPECT_TRUE(boxes.empty());

    ASSERT_TRUE(CUserMessage::OpenLog());
    // The error is shown once the log opens; the questions are only logged.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Early error");
    EXPECT_EQ(boxes[0].buttons, plat::MsgButtons::Ok);
    EXPECT_EQ(boxes[0].icon, plat::MsgIcon::Exclamation);
    EXPECT_TRUE(CLogger::Get().GetQueue().empty());
    std::u16string log = LogText();
    EXPECT_EQ(log.substr(0, 1), u"\uFEFF");
    EXPECT_NE(log.find(u"  Proceed?\n"), std::u16string::npos);
    EXPECT_NE(log.find(u"  Early error\n"), std::u16string::npos);
}

TEST_F(LogFixture, QuestionsAnswerAsTheBoxesDo)
{
    ASSERT_TRUE(CUserMessage::OpenLog());
    struct Case { plat::MsgAnswer box; int answer; };
    for (auto c : {Case{plat::MsgAnswer::Yes, 0}, Case{plat::MsgAnswer::No, 1}, Case{plat::MsgAnswer::Cancel, 2},
                   Case{plat::MsgAnswer::Ok, 0}}) {
        answer = c.box;
        CUserMessage m;
        EXPECT_EQ(m.AskYesNoCancel(CStr(u"Q")), c.answer);
    }
    EXPECT_EQ(boxes.back().buttons, plat::MsgButtons::YesNoCancel);
    CUserMessage().AskOkCancel(CStr(u"Q"));
    EXPECT_EQ(boxes.back().buttons, plat::MsgButtons::OkCancel);
    EXPECT_EQ(boxes.back().icon, plat::MsgIcon::Question);
    // A box asked while another is open answers 0 without showing.
    size_t before = boxes.size();
    CLogUI::SetMessageBoxFunction([&](const plat::MessageBoxRequest& r) {
        boxes.push_back(r);
        EXPECT_EQ(CUserMessage().AskYesNo(CStr(u"nested")), 0);
        return plat::MsgAnswer::No;
    });
    EXPECT_EQ(CUserMessage().AskYesNo(CStr(u"outer")), 1);
    EXPECT_EQ(boxes.size(), before + 1);
}

TEST_F(LogFixture, NotesOpenPostedMessagesOncePerText)
{
    ASSERT_TRUE(CUserMessage::OpenLog());
    // A message window as the service lists it, kept by the test; like a
    // real one, it leaves the list when it goes.
    struct FakePost : CLogUI::PostedWindow {
        CStr text;
        CLogUI* service = nullptr;
        ~FakePost() override
        {
            if (service)
                service->RemovePostedMessage(this);
        }
        CStr GetShownText() const override { return text; }
        void ShowText(const CStr& t) override { text = t; }
        void CloseForService() override { service = nullptr; }
    };
    std::vector<std::unique_ptr<FakePost>> windows;
    std::vector<int> styles;
    CLogUI::SetPostedMessageFactory([&](const CStr& text, CLogUI& service, int style) {
        windows.push_back(std::make_unique<FakePost>());
        windows.back()->text = text;
        windows.back()->service = &service;
        styles.push_back(style);
        service.RegisterPostedMessage(windows.back().get());
    });
    CUserMessage().Note(CStr(u"Unit 1 ready"), 1);
    CUserMessage().Note(CStr(u"Unit 1 ready"), 1);        // still open: not again
    CUserMessage().Warning(CStr(u"Low gas"), 0);
    CUserMessage().Warning(CStr(u"Low gas"), 0);          // warnings always
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(styles[2], 0);
    Service()->RemovePostedMessage(windows[0].get());
    CUserMessage().Note(CStr(u"Unit 1 ready"), 1);
    EXPECT_EQ(windows.size(), 4u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LogFixture, LogWindowTakesPendingLinesInOrder)
{
    ASSERT_TRUE(CUserMessage::OpenLog());
    for (int i = 0; i < 105; ++i)
        CUserMessage().Log(CStr(std::to_string(i)));
    EXPECT_EQ(Service()->GetPendingLines().size(), 100u);
    struct FakeWindow : CLogUI::LogWindow {
        std::vector<CStr>* lines;
        bool* shown;
        void AddLogLine(const CStr& l) override { lines->push_back(l); }
        void ShowLog(bool s) override { *shown = s; }
    };
    std::vector<CStr> lines;
    bool shown = false;
    CLogUI::SetLogWindowFactory([] { return nullptr; }); // no window can be made: nothing
    CUserMessage::ShowLogWindow(true);
    EXPECT_FALSE(Service()->HasLogWindow());
    EXPECT_EQ(Service()->GetPendingLines().size(), 100u);
    CLogUI::SetLogWindowFactory([&] {
        auto w = std::make_unique<FakeWindow>();
        w->lines = &lines;
        w->shown = &shown;
        return w;
    });
    CUserMessage::ShowLogWindow(true);
    EXPECT_TRUE(shown);
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_NE(lines.front().FindText(u"  5"), -1);
    EXPECT_NE(lines.back().FindText(u"  104"), -1);
    EXPECT_TRUE(Service()->GetPendingLines().empty());
    CUserMessage().Log(CStr(u"next"));                   // straight to the window
    EXPECT_NE(lines.back().FindText(u"next"), -1);
    EXPECT_TRUE(Service()->GetPendingLines().empty());
}

TEST_F(LogFixture, TheProgramsWindowsAreNamedUntilSetAndUsedOnceSet)
{
    // Nothing in this test program registers the program's windows.
    CLogUI::SetProgramLogWindow(nullptr);
    CLogUI::SetProgramPostedMessage(nullptr);
    EXPECT_EQ(CLogUI::UnsetProgramWindows(),
              (std::vector<std::string>{"CLogUI::SetProgramLogWindow", "CLogUI::SetProgramPostedMessage"}));
    ASSERT_TRUE(CUserMessage::OpenLog());
    // Without them the lines wait for a window and a note stays in the log.
    CUserMessage().Log(CStr(u"kept"));
    CUserMessage::ShowLogWindow(true);
    EXPECT_FALSE(Service()->HasLogWindow());
    ASSERT_FALSE(Service()->GetPendingLines().empty());
    EXPECT_NE(Service()->GetPendingLines().back().FindText(u"kept"), -1);
    CUserMessage().Note(CStr(u"Unit 1 ready"), 1);
    EXPECT_TRUE(Service()->GetPostedMessages().empty());
    EXPECT_NE(LogText().find(u"Unit 1 ready"), std::u16string::npos);
    // Once set, the program's makers are used; a test's own stand in for them.
    int logWindows = 0, posts = 0, ownPosts = 0;
    CLogUI::SetProgramLogWindow([&] {
        ++logWindows;
        return nullptr;
    });
    CLogUI::SetProgramPostedMessage([&](const CStr&, CLogUI&, int) { ++posts; });
    EXPECT_TRUE(CLogUI::UnsetProgramWindows().empty());
    CUserMessage::ShowLogWindow(true);
    CUserMessage().Note(CStr(u"Unit 2 ready"), 1);
    EXPECT_EQ(logWindows, 1);
    EXPECT_EQ(posts, 1);
    CLogUI::SetPostedMessageFactory([&](const CStr&, CLogUI&, int) { ++ownPosts; });
    CUserMessage().Note(CStr(u"Unit 3 ready"), 1);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(ownPosts, 1);
    CLogUI::SetProgramLogWindow(nullptr);
    CLogUI::SetProgramPostedMessage(nullptr);
}

TEST_F(LogFixture, LogIsCutBackAtALineBoundary)
{
    tmp.Write("palisor.INI", "[public]\nLogSize=100\n");
    const uint64_t limit = 400 * 1024;
    std::u16string body;
    int n = 0;
    while ((body.size() + 1) * 2 < limit + 50000) {
        body += u"line " + CStr(std::to_string(n++)).Text() + u" of the old log text\n";
    }
    tmp.Write("palisor.LOG", Utf16Bytes(u"\uFEFF" + body));
    ASSERT_GE(tmp.Read("palisor.LOG").size(), limit + 50000);
    ASSERT_TRUE(CUserMessage::OpenLog());
    EXPECT_EQ(Service()->GetLogSizeLimit(), limit);
    std::string bytes = tmp.Read("palisor.LOG");
    EXPECT_LE(bytes.size(), limit + 2);
    std::u16string text = LogText();
    ASSERT_EQ(text[0], u'\uFEFF');
    EXPECT_EQ(text.substr(1, 5), u"line ");
    EXPECT_EQ(text.back(), u'\n');
    // What is kept is the old log's end, unchanged, from a line's start.
    ASSERT_LE(text.size() - 1, body.size());
    const std::size_t cut = body.size() - (text.size() - 1);
    EXPECT_EQ(text.substr(1), body.substr(cut));
    EXPECT_TRUE(cut > 0 && body[cut - 1] == u'\n');
    CUserMessage().Log(CStr(u"after the cut"));
    EXPECT_NE(LogText().find(u"  after the cut\n"), std::u16string::npos);
}

// A log just below the cut, with numbered lines.
std::string LogNearTheCut(uint64_t limit, uint64_t below)
{
    std::string bytes = Utf16Bytes(u"\uFEFF");
    int n = 0;
    while (bytes.size() < limit + CLogger::CutMargin - below)
        bytes += Utf16Bytes(u"old line " + CStr(std::to_string(n++)).Text() + u"\n");
    return bytes;
}

TEST_F(LogFixture, LogIsCutWhileWriting)
{
    const uint64_t limit = 400 * 1024;
    tmp.Write("palisor.LOG", LogNearTheCut(limit, 400));
    ASSERT_TRUE(CUserMessage::OpenLog());
    ASSERT_GT(tmp.Read("palisor.LOG").size(), limit + 40000);   // not cut on opening
    for (int i = 0; i < 20; ++i)
        CUserMessage().Log(CStr(u"new line " + CStr(std::to_string(i)).Text()));
    std::string bytes = tmp.Read("palisor.LOG");
    EXPECT_LE(bytes.size(), limit + 2000);
    std::u16string text = LogText();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0], u'\uFEFF');
    EXPECT_EQ(text.substr(1, 9), u"old line ");   // begins with a whole line
    EXPECT_EQ(text.find(u"\uFEFF", 1), std::u16string::npos);
    EXPECT_NE(text.find(u"  new line 19\n"), std::u16string::npos);
    EXPECT_TRUE(CLogger::Get().IsLogging());
}

TEST_F(LogFixture, CutThatCannotPutItsCopyInPlaceKeepsTheLog)
{
    const uint64_t limit = 400 * 1024;
    std::string old = LogNearTheCut(limit, 0);
    tmp.Write("palisor.LOG", old);
    int tries = 0;
    CLogger::SetFileReplacerForTesting([&](const std::string&, const std::string&) {
        ++tries;
        return false;
    });
    bool opened = CUserMessage::OpenLog();
    CUserMessage().Log(CStr(u"still written"));
    CLogger::SetFileReplacerForTesting(nullptr);
    ASSERT_TRUE(opened);
    EXPECT_GE(tries, 2);   // on opening and again at the line
    std::string bytes = tmp.Read("palisor.LOG");
    ASSERT_GE(bytes.size(), old.size());
    EXPECT_EQ(bytes.substr(0, old.size()), old);
    EXPECT_NE(LogText().find(u"  still written\n"), std::u16string::npos);
    // The next line, with the replacement working again, cuts it.
    CUserMessage().Log(CStr(u"cut now"));
    std::u16string text = LogText();
    EXPECT_LE(tmp.Read("palisor.LOG").size(), limit + 2000);
    EXPECT_EQ(text[0], u'\uFEFF');
    EXPECT_NE(text.find(u"  cut now\n"), std::u16string::npos);
}

TEST_F(LogFixture, RandomLinesAndRestartsKeepTheNewestWholeLines)
{
    // The lines are told apart from their time by the two spaces after it
    // (a locale without AM/PM marks would end the time with a space).
    const ClassicCategory english(LC_TIME);
    // Seeded: lines of random length (some of them beyond ASCII) and now and
    // then the log closed and opened again (a restart), at the smallest
    // limit, so that it is cut many times, while writing and when opened.
    // After each check the file is its mark and then whole lines of what
    // was written: the newest ones, in order, none lost between them, none
    // changed, and no more than the limit, the margin and a line.
    // A profile written an hour ago: one written in the last seconds is read
    // again at every look-up (its time stamp cannot tell a later change).
    const std::string ini = tmp.Write("palisor.INI", "[public]\nLogSize=100\n");
    std::filesystem::last_write_time(ini, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(CUserMessage::OpenLog());
    const uint64_t limit = Service()->GetLogSizeLimit();
    std::mt19937 random(85);
    const std::u16string letters = u"abcdefghij KLMNOP 0123456789 \u00b5\u00e9\u00b0\u0394\u03a9";
    std::vector<std::u16string> written;
    std::size_t longestLine = 0;
    int cutsSeen = 0;
    uint64_t lastSize = 0;
    const auto check = [&](int step) {
        const std::u16string text = LogText();
        const uint64_t size = 2 * text.size();
        ASSERT_LE(size, limit + CLogger::CutMargin + 2 * longestLine + 2) << "step " << step;
        if (size < lastSize)
            ++cutsSeen;
        lastSize = size;
        ASSERT_FALSE(text.empty());
        ASSERT_EQ(text[0], u'\uFEFF') << "step " << step;
        if (written.empty())
            return;
        ASSERT_EQ(text.back(), u'\n') << "step " << step;
        // The lines from the newest back: each the next older message.
        std::size_t end = text.size() - 1;
        std::size_t expected = written.size();
        while (end > 1) {
            const std::size_t begin = text.rfind(u'\n', end - 1);
            const std::size_t from = begin == std::u16string::npos ? 1 : begin + 1;
            const std::u16string line = text.substr(from, end - from);
            const std::size_t gap = line.find(u"  ");
            ASSERT_NE(gap, std::u16string::npos) << "step " << step;
            ASSERT_GT(expected, 0u) << "step " << step;
            --expected;
            ASSERT_EQ(line.substr(gap + 2), written[expected]) << "step " << step;
            if (begin == std::u16string::npos)
                break;
            end = begin;
        }
    };
    for (int step = 0; step < 30000; ++step) {
        if (random() % 64 == 0) {
            CLogger::Get().CloseFile();
            ASSERT_EQ(CLogger::Get().OpenFile(), 0);
            ASSERT_TRUE(CLogger::Get().IsLogging());
            check(step);
            continue;
        }
        std::u16string message = u"m" + CStr(std::to_string(written.size())).Text() + u" ";
        for (std::size_t n = random() % 200; n > 0; --n)
            message += letters[random() % letters.size()];
        while (!message.empty() && message.back() == u' ')
            message.pop_back();
        CUserMessage().Log(CStr(message));
        written.push_back(message);
        longestLine = std::max(longestLine, 2 * (message.size() + 40));
        if (step % 97 == 0)
            check(step);
    }
    check(30000);
    EXPECT_GE(cutsSeen, 10);
}

TEST_F(LogFixture, ReopenedEmptyLogGetsItsMark)
{
    // A log that is there but empty (its writer was cut off before the mark)
    // holds the mark once, before the first line.
    tmp.Write("palisor.LOG", "");
    ASSERT_TRUE(CUserMessage::OpenLog());
    CUserMessage().Log(CStr(u"first"));
    std::u16string text = LogText();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0], u'\uFEFF');
    EXPECT_EQ(text.find(u"\uFEFF", 1), std::u16string::npos);
}

TEST_F(LogFixture, ALineStaysValidUtf16WhateverItsText)
{
    // A name's byte that is no UTF-8 ("caf\xE9" read from a folder) is kept
    // in a text as a lone low surrogate; the log shows it as the windows do,
    // U+FFFD; a whole surrogate pair (a character beyond the BMP) is kept.
    ASSERT_TRUE(CUserMessage::OpenLog());
    CUserMessage().Log(CStr(std::u16string(u"opened /data/caf") + char16_t(0xDCE9) + u".SMP"));
    CUserMessage().Log(CStr(std::u16string(u"half ") + char16_t(0xD83D) + u" pair, whole \U0001F600"));
    const std::u16string text = LogText();
    EXPECT_NE(text.find(u"opened /data/caf\uFFFD.SMP"), std::u16string::npos);
    EXPECT_NE(text.find(u"half \uFFFD pair, whole \U0001F600"), std::u16string::npos);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if ((c & 0xFC00) == 0xD800) {
            ASSERT_LT(i + 1, text.size());
            EXPECT_EQ(text[++i] & 0xFC00, 0xDC00) << i;
        } else {
            EXPECT_NE(c & 0xFC00, 0xDC00) << "a lone low surrogate at " << i;
        }
    }
}

TEST_F(LogFixture, LogJustBelowTheMarginIsKept)
{
    tmp.Write("palisor.INI", "[public]\nLogSize=400\n");
    const uint64_t limit = 400 * 1024;
    std::string bytes = Utf16Bytes(u"\uFEFF");
    while (bytes.size() + 2 <= limit + 50000 - 1)
        bytes += Utf16Bytes(u"x");
    bytes += char('\n');                                 // limit + 49999 bytes
    ASSERT_EQ(bytes.size(), limit + 49999);
    tmp.Write("palisor.LOG", bytes);
    ASSERT_TRUE(CUserMessage::OpenLog());
    EXPECT_EQ(tmp.Read("palisor.LOG").size(), limit + 49999);
}

TEST_F(LogFixture, NarrowLogIsConvertedAndKeepsItsText)
{
    tmp.Write("palisor.LOG", "old line \xE9\nsecond\n");
    ASSERT_TRUE(CUserMessage::OpenLog());
    std::u16string text = LogText();
    EXPECT_EQ(text.substr(0, 19), u"\uFEFFold line \u00e9\nsecond\n");
}

TEST_F(LogFixture, SizeLimitFromTheProfile)
{
    struct Case { const char* ini; uint64_t kb; };
    for (auto c : {Case{"[public]\nLogSize=100\n", 400}, Case{"[public]\nLogSize=1000\n", 1000}, Case{"", 400}}) {
        std::string ini = tmp.Write("p.INI", c.ini);
        CLogUI ui(CFileSpec(CStr::FromUtf8(tmp.Path("p.LOG"))), CFileSpec(CStr::FromUtf8(ini)));
        EXPECT_EQ(ui.GetLogSizeLimit(), c.kb * 1024);
    }
}

TEST_F(LogFixture, FileAndSocketErrors)
{
    const ClassicCategory english(LC_MESSAGES);
    ASSERT_TRUE(CUserMessage::OpenLog());
    EXPECT_NE(CUserMessage().FileError(2, CStr()), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(CUserMessage().FileError(2, CStr(u"/x/a.smp")), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"File /x/a.smp: error 2 (No such file or directory)");
    CUserMessage().FileError(1005, CStr(u"/x/a.smp"));
    EXPECT_EQ(boxes[1].text, u"File /x/a.smp: error 1005 (The file is damaged.)");
    CUserMessage().FileError(1000, CStr(u"/x/a.smp"));
    EXPECT_EQ(boxes[2].text, u"File /x/a.smp: error 1000 (Unknown file error.)");
    // A code past the container's own has no text of its own: unknown.
    CUserMessage().FileError(1010, CStr(u"/x/a.smp"));
    EXPECT_EQ(boxes[3].text, u"File /x/a.smp: error 1010 (Unknown file error.)");

    std::u16string before = LogText();
    CUserMessage().ReportSocketError(0, 3);
    CUserMessage().ReportSocketError(10035, 3);
    CUserMessage().ReportSocketError(10061, 15);
    EXPECT_EQ(LogText(), before);
    CUserMessage().ReportSocketError(10061, 3);
    std::u16string added = LogText().substr(before.size());
    EXPECT_NE(added.find(u"  Connect - Error 10061: Connection refused\n"), std::u16string::npos);
}

// A full disk and no log yet (a new installation, or a log deleted to make
// room): the log cannot be made. That is told once, with the system's
// error, and the program goes on without the log: its later messages show
// as boxes of their own and are not taken for the log's.
TEST_F(LogFixture, ALogThatCannotBeMadeOnAFullDiskIsToldOnceAndTheProgramGoesOn)
{
    const ClassicCategory english(LC_MESSAGES);
    std::filesystem::create_directories(tmp.Path("disk"));
    if (!testing_support::CanMountSmallFileSystem(tmp.Path("disk")))
        GTEST_SKIP() << "this process may not mount a file system (not root, or no right to mount)";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testing_support::ChildChecks check;
            const std::string disk = tmp.Path("disk");
            std::filesystem::create_directories(disk);
            check(testing_support::MountSmallFileSystem(disk, "64k"), "no small file system of its own");
            check(testing_support::FillFileSystem(disk + "/filler"), "the file system did not fill up");
            plat::SetProgramPathForTesting(disk + "/palisor");
            bool logging = true;
            try {
                logging = CUserMessage::OpenLog();
                CUserMessage().Error(CStr(u"A later error"));
                CUserMessage().Error(CStr(u"Another error"));
            } catch (const std::exception& e) {
                check(false, e.what());
            }
            check(!logging, "a log on a full disk counted as open");
            check(boxes.size() == 3, "not one box for the log and one for each later message");
            check(!boxes.empty() && boxes[0].text == u"The log could not be opened (28).",
                  "the first box is not the log's, with the full disk's error");
            check(boxes.size() == 3 && boxes[1].text == u"A later error" && boxes[2].text == u"Another error",
                  "the later messages are not shown as they are");
            check(!CLogger::Get().IsLogging(), "the logger writes to a log that could not be made");
            plat::SetProgramPathForTesting("");
            CLogger::Get().Reset();
            testing_support::LeaveSmallFileSystem(disk, tmp.Path(""));
            check.End();
        },
        ::testing::ExitedWithCode(0), "");
}

// A full disk is told once for its file system: later file errors of a full
// disk there go into the log only, and so does the write's own failure; an
// error of another kind is still told. Once room was made there, a disk
// full again is told again.
TEST_F(LogFixture, AFullDiskIsToldOnceUntilRoomIsMadeThere)
{
    const ClassicCategory english(LC_MESSAGES);
    std::filesystem::create_directories(tmp.Path("disk"));
    if (!testing_support::CanMountSmallFileSystem(tmp.Path("disk")))
        GTEST_SKIP() << "this process may not mount a file system (not root, or no right to mount)";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testing_support::ChildChecks check;
            const std::string disk = tmp.Path("disk");
            std::filesystem::create_directories(disk);
            check(testing_support::MountSmallFileSystem(disk, "4m"), "no small file system of its own");
            auto fill = [&disk](const std::string& name) { return testing_support::FillFileSystem(disk + "/" + name); };
            check(fill("filler"), "the file system did not fill up");
            check(CUserMessage::OpenLog(), "the log (beside the disk) did not open");
            const CStr a = CStr::FromUtf8(disk + "/a.smp");
            const CStr b = CStr::FromUtf8(disk + "/sub/b.smp");
            CUserMessage().FileError(ENOSPC, a);
            CUserMessage().FileError(ENOSPC, b);
            const uint64_t before = CUserMessage::ErrorsReported();
            CUserMessage().WriteFailed(a, ENOSPC, before);
            check(boxes.size() == 1, "a full disk was told more than once");
            CUserMessage().FileError(EACCES, a);
            check(boxes.size() == 2, "another error on that disk was not told");
            CUserMessage().FileError(ENOSPC, CStr::FromUtf8(tmp.Path("elsewhere.smp")));
            check(boxes.size() == 3, "a full disk elsewhere was not told");
            std::filesystem::remove(disk + "/filler");
            CUserMessage().FileError(ENOSPC, a);
            check(boxes.size() == 4, "a disk with room made since was not told");
            check(fill("filler2"), "the file system did not fill up again");
            CUserMessage().FileError(ENOSPC, a);
            check(boxes.size() == 4, "the disk full again was told twice");
            CLogger::Get().Reset();
            testing_support::LeaveSmallFileSystem(disk, tmp.Path(""));
            check.End();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(LogFixture, DefaultsNeedTheProfile)
{
    ASSERT_TRUE(CUserMessage::OpenLog());
    CFileSpec program(CStr::FromUtf8(tmp.Path("palisor")));
    {
        // A missing profile: said so (one box), and the defaults go on in a
        // new, empty one.
        CDefaults missing(program);
        EXPECT_EQ(missing.IsValid(), 1);
        EXPECT_NE(missing.GetProfile(), nullptr);
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(tmp.Path("palisor.INI")));
    }
    // One that cannot be made either: no defaults.
    CDefaults nowhere(CFileSpec(CStr::FromUtf8(tmp.Path("no_such_folder/palisor"))));
    EXPECT_EQ(nowhere.IsValid(), 0);
    EXPECT_EQ(nowhere.GetProfile(), nullptr);
    tmp.Write("palisor.INI", "[private]\nShowSplash=1\n");
    CDefaults found(program);
    EXPECT_EQ(found.IsValid(), 1);
    ASSERT_NE(found.GetProfile(), nullptr);
    int splash = 0;
    found.GetProfile()->GetIntIn(1, CStr(u"ShowSplash"), splash, 0);
    EXPECT_EQ(splash, 1);
    EXPECT_EQ(found.GetProgramFolder().ToUtf8(), tmp.Folder());
}

TEST_F(LogFixture, PlatformMessageBoxesAndResourceTexts)
{
    SetTextSource(nullptr);                              // the program's own texts
    EXPECT_EQ(CStr(2719).Text(), u"File system error: %s");
    EXPECT_TRUE(CStr(999999).IsEmpty());
    CLogUI::SetMessageBoxFunction(nullptr);
    std::vector<std::u16string> shown;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
        shown.push_back(r.text);
        return plat::MsgAnswer::No;
    });
    ASSERT_TRUE(CUserMessage::OpenLog());
    CUserMessage m;
    EXPECT_EQ(m.AskYesNo(CStr(u"Delete the file?")), 1);
    plat::SetMessageBoxHook(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], u"Delete the file?");
}

} // namespace logger_test
