#include <gtest/gtest.h>

#include "app/CLogUI.h"
#include "app/CLogWindow.h"
#include "platform/app/Application.h"
#include "platform/os/TestFolder.h"

namespace {

TEST(LogUI, SizeLimitIsAtLeast400KiB)
{
    OsTempFolder tmp;
    struct Case {
        const char* ini;
        uint64_t kb;
    };
    const Case cases[] = {{"", 400},
                          {"[public]\nLogSize=0\n", 400},
                          {"[public]\nLogSize=400\n", 400},
                          {"[public]\nLogSize=401\n", 401},
                          {"[public]\nLogSize=1000\n", 1000}};
    for (const Case& c : cases) {
        const std::string ini = tmp.Write("p.INI", c.ini);
        CLogUI ui(CFileSpec(CStr::FromUtf8(tmp.Path("p.LOG"))), CFileSpec(CStr::FromUtf8(ini)));
        EXPECT_EQ(ui.GetSizeLimit(), c.kb * 1024) << c.ini;
        EXPECT_EQ(ui.GetLogFileSpec().GetNativePath(), tmp.Path("p.LOG"));
    }
}

struct LogUIWindow : ::testing::Test {
    OsTempFolder tmp;
    CLogWindow* window = nullptr;
    void SetUp() override
    {
        CLogUI::SetLogWindowFactory([this]() -> std::unique_ptr<CLogUI::LogWindow> {
            auto w = std::make_unique<CLogWindow>();
            if (!w->Make())
                return nullptr;
            window = w.get();
            return w;
        });
    }
    void TearDown() override { CLogUI::SetLogWindowFactory(nullptr); }
};

TEST_F(LogUIWindow, LinesBeforeTheWindowLeaveTheLastHundredAndTheWindowKeepsThem)
{
    CLogUI ui(CFileSpec(CStr::FromUtf8(tmp.Path("p.LOG"))), CFileSpec(CStr::FromUtf8(tmp.Path("p.INI"))));
    for (int i = 0; i < 150; ++i)
        ui.AddLine(CStr(std::to_string(i)));
    EXPECT_EQ(ui.GetPendingLines().size(), 100u);
    ui.ShowLogWindow(true);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ui.GetPendingLines().empty());
    ASSERT_EQ(window->GetLineCount(), 100);
    EXPECT_EQ(window->List().GetText(0), u"50");
    EXPECT_EQ(window->List().GetText(99), u"149");
    // More lines: the window shows the last 100 or 101, the newest selected.
    for (int i = 150; i < 160; ++i)
        ui.AddLine(CStr(std::to_string(i)));
    EXPECT_LE(window->GetLineCount(), 101);
    EXPECT_GE(window->GetLineCount(), 100);
    EXPECT_EQ(window->List().GetText(window->GetLineCount() - 1), u"159");
    EXPECT_EQ(window->List().GetCurSel(), window->GetLineCount() - 1);
    // Closing hides; showing again shows the same window with its lines.
    CLogWindow* first = window;
    EXPECT_FALSE(window->OnClose());
    ui.ShowLogWindow(true);
    EXPECT_EQ(window, first);
    EXPECT_EQ(window->List().GetText(window->GetLineCount() - 1), u"159");
}

TEST_F(LogUIWindow, PostedMessagesAreListedOnceAndUpdated)
{
    CLogUI ui(CFileSpec(CStr::FromUtf8(tmp.Path("p.LOG"))), CFileSpec(CStr::FromUtf8(tmp.Path("p.INI"))));
    int posted = 0;
    CLogUI::SetPostedMessageFactory([&](const CStr& text, CLogUI& service, int) {
        ++posted;
        service.RegisterPostedMessage(text);
    });
    plat::Window main;
    ASSERT_TRUE(main.CreateTopLevel(u"main", {0, 0, 200, 100}));
    EXPECT_EQ(ui.ShowMessage(CStr(u"Note"), 1, &main, 1), 0);
    EXPECT_EQ(ui.ShowMessage(CStr(u"Note"), 1, &main, 1), 0);
    EXPECT_EQ(posted, 1);
    // A warning of the same text is shown again.
    ui.ShowMessage(CStr(u"Note"), 2, &main, 0);
    EXPECT_EQ(posted, 2);
    EXPECT_TRUE(ui.UpdateMessage(CStr(u"Note"), CStr(u"Changed")));
    EXPECT_TRUE(ui.IsPostedMessageOpen(CStr(u"Changed")));
    EXPECT_FALSE(ui.UpdateMessage(CStr(u"Nothing"), CStr(u"x")));
    // Without a parent and a main window nothing is shown.
    EXPECT_EQ(ui.ShowMessage(CStr(u"Other"), 1, nullptr, 1), 0);
    EXPECT_EQ(posted, 2);
    CLogUI::SetPostedMessageFactory(nullptr);
}

} // namespace
