#include <gtest/gtest.h>

#include "platform/os/TestFolder.h"

#include <cstdio>
#include <string>

#include "forms/CMMViewFrame.h"
#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/window/Frame.h"
#include "platform/window/Window.h"
#include "forms/CTabPanel.h"

namespace tab_panel_test {


plat::MainFrame& TabPanelMain()
{
    static plat::MainFrame* frame = [] {
        auto* f = new plat::MainFrame;
        f->Create(u"Tab panel test", 0, {0, 0, 900, 600});
        f->Show(true);
        return f;
    }();
    return *frame;
}

void PumpTabs()
{
    for (int i = 0; i < 5; ++i)
        plat::Application::ProcessPending();
}

// Counts the pure red pixels of the panel as painted.
int RedPixelsOf(plat::Window& panel)
{
    OsTempFolder tmp;
    const std::string path = tmp.Path("tab_panel_shot.png");
    if (!plat::SaveScreenshot(panel, path))
        return -1;
    plat::Image shot;
    if (!shot.LoadFromFile(path))
        return -1;
    std::remove(path.c_str());
    int red = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            red += shot.Pixel(x, y) == CTabPanel::FlagColour ? 1 : 0;
    return red;
}

// A frame that keeps its window once made.
struct TabPanelFrame : CMMViewFrame {
    bool OnCreated() override { return true; }
};


TEST(TabPanel, CaptionsBreakFromTheirMiddleOn)
{
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"Sample information", u"Sample\ninformation"}, // two words: one each
        {u"abcd efghi jklmnopq", u"abcd efghi\njklmnopq"}, // 4, 5, 8: the second space
        {u"abcdefgh i j k", u"abcdefgh\ni\nj\nk"},       // 8, 1, 1, 1: all three
        {u"Analysis", u"Analysis"},                     // one word
        {u" leading", u" leading"},                     // the first space first: none
        {u"ab\ncd ef gh", u"ab\ncd ef gh"},             // a break of its own
        {u"a b cccccccccc", u"a b cccccccccc"},         // no space beyond the middle
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTabPanel::BreakCaption(c.in), c.out);
}

TEST(TabPanel, FlaggedTabsAreRedAndTabsShareOneSize)
{
    TabPanelMain();
    auto* frame = new TabPanelFrame;
    ASSERT_TRUE(frame->CreateFrame({0, 0, 600, 300}, &TabPanelMain()));
    {
        CTabPanel panel(frame);
        ASSERT_TRUE(panel.Create({0, 0, 560, 80}));
        EXPECT_FALSE(panel.IsVisible()); // the container shows it
        EXPECT_EQ(panel.GetId(), CTabPanel::ControlId);
        EXPECT_EQ(panel.AddTab(nullptr, CStr(u"Sample information")), 0);
        EXPECT_EQ(panel.GetItemText(0), u"Sample\ninformation");
        const int firstWidth = panel.GetTabWidth();
        EXPECT_GT(panel.GetTabHeight(), 0);
        EXPECT_EQ(panel.AddTab(nullptr, CStr(u"Analysis conditions and a very long tail of words")), 1);
        EXPECT_GE(panel.GetTabWidth(), firstWidth);
        EXPECT_EQ(panel.AddTab(nullptr, CStr(u"X")), 2);
        EXPECT_EQ(panel.GetItemRect(0).Width(), panel.GetItemRect(2).Width());

        panel.Show(true);
        PumpTabs();
        EXPECT_EQ(RedPixelsOf(panel), 0);
        panel.SetTabFlag(-1, true); // nothing
        panel.SetTabFlag(1, true);
        EXPECT_TRUE(panel.IsTabFlagged(1));
        PumpTabs();
        EXPECT_GT(RedPixelsOf(panel), 100);
        panel.SetTabFlag(1, false);
        PumpTabs();
        EXPECT_EQ(RedPixelsOf(panel), 0);

        // Spread over the width: every tab alike, something left per tab.
        const int left = panel.FitTabs();
        EXPECT_GT(left, 0);
        EXPECT_LE(left, 2 + 1);
        EXPECT_EQ(panel.GetItemRect(0).Width(), panel.GetTabWidth());

        int selected = -1;
        panel.SetSelectHandler([&](int index) { selected = index; });
        panel.SetCurSel(2);
        panel.OnSelChange();
        EXPECT_EQ(selected, 2);
        EXPECT_EQ(panel.GetCurrentPage(), 2);
    }
    frame->Destroy();
    PumpTabs();
    delete frame; // a plain view frame does not go with its window
}

} // namespace tab_panel_test
