// The menu bar as the units use it (pop-ups from menu resources inserted
// and removed by position, counted with a maximised child's window menu)
// and MDI children placed with a client size and a large icon.

#include <gtest/gtest.h>


#include "platform/app/Application.h"
#include "platform/mdibar/MdiBar.h"
#include "platform/res/Resources.h"
#include "platform/window/Frame.h"
#include "platform/window/StatusBar.h"

namespace mdi_bar_test {


struct CommandFrame : plat::MainFrame {
    std::vector<int> commands;
    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        commands.push_back(id);
        return plat::MainFrame::OnCommand(id, code, ctrl);
    }
};

void LoadMenus()
{
    static bool loaded = [] {
        std::string error;
        const bool ok = plat::res::LoadText("menu 930401\n"
                                            "  item 930402 \"Frame only\"\n"
                                            "end\n"
                                            "menu 930410\n"
                                            "  popup \"&Unit\"\n"
                                            "    item 4000 \"&Manual\" flags checked\n"
                                            "    separator\n"
                                            "    item 4090 \"&Load\" flags grayed\n"
                                            "    popup \"Ser&vice\"\n"
                                            "      item 4007 \"Tests\"\n"
                                            "    end\n"
                                            "  end\n"
                                            "end\n"
                                            "menu 930420\n"
                                            "  popup \"&File\"\n"
                                            "    item 930421 \"&Open\"\n"
                                            "  end\n"
                                            "  popup \"&Window\"\n"
                                            "    item 930422 \"&Tile\"\n"
                                            "  end\n"
                                            "end\n"
                                            "icon 930430 \"images/frame201.png\"\n",
                                            &error, "palisor/mdibartest.rc");
        EXPECT_TRUE(ok) << error;
        return ok;
    }();
    (void)loaded;
}

struct MdiBar : ::testing::Test {
    std::unique_ptr<CommandFrame> frame;
    void SetUp() override
    {
        LoadMenus();
        frame = std::make_unique<CommandFrame>();
        ASSERT_TRUE(frame->Create(u"Bar test", 930420, {0, 0, 900, 600}));
        frame->Show(true);
        plat::Application::ProcessPending();
    }
    std::vector<std::u16string> Bar() const
    {
        std::vector<std::u16string> out;
        for (int i = 0; i < frame->MenuBar().ItemCount(); ++i)
            out.push_back(frame->MenuBar().ItemText(i));
        return out;
    }
};


TEST_F(MdiBar, UnitPopupsAreInsertedAndRemovedByPosition)
{
    using plat::mdibar::InsertResourcePopup;
    const int redraws = plat::mdibar::MenuBarRedrawCount();
    plat::MenuRef one = InsertResourcePopup(*frame, 1, 930410, u"Unit &1");
    ASSERT_TRUE(one.IsValid());
    ASSERT_TRUE(InsertResourcePopup(*frame, 2, 930410, u"Unit &3").IsValid());
    plat::mdibar::RedrawMenuBar(*frame);
    EXPECT_EQ(plat::mdibar::MenuBarRedrawCount(), redraws + 1);
    EXPECT_EQ(Bar(), (std::vector<std::u16string>{u"&File", u"Unit &1", u"Unit &3", u"&Window"}));
    // The resource's first popup gives the items, with their states and
    // nested popups; the commands reach the frame.
    EXPECT_EQ(one.ItemCount(), 4);
    EXPECT_EQ(one.ItemId(0), 4000);
    EXPECT_TRUE(one.IsSeparator(1));
    EXPECT_TRUE(one.SubMenu(3).IsValid());
    EXPECT_EQ(one.SubMenu(3).ItemId(0), 4007);
    EXPECT_TRUE(frame->IsMenuItemChecked(4000));
    EXPECT_EQ(plat::mdibar::MenuItemState(*frame, 4090), 0);
    EXPECT_EQ(plat::mdibar::MenuItemState(*frame, 4007), 1);
    EXPECT_EQ(plat::mdibar::MenuItemState(*frame, 12345), -1);
    ASSERT_TRUE(frame->PostCommand(4007));
    plat::Application::ProcessPending();
    EXPECT_EQ(frame->commands, std::vector<int>{4007});
    // A resource without popups gives its top level; a missing resource or
    // a position past the bar gives nothing.
    EXPECT_EQ(InsertResourcePopup(*frame, 4, 930401, u"Plain").ItemId(0), 930402);
    EXPECT_FALSE(InsertResourcePopup(*frame, 1, 930499, u"None").IsValid());
    EXPECT_FALSE(InsertResourcePopup(*frame, 9, 930410, u"Far").IsValid());
    EXPECT_TRUE(plat::mdibar::RemoveBarItem(*frame, 4));

    EXPECT_TRUE(plat::mdibar::RemoveBarItem(*frame, 1));
    EXPECT_EQ(Bar(), (std::vector<std::u16string>{u"&File", u"Unit &3", u"&Window"}));
    EXPECT_FALSE(plat::mdibar::RemoveBarItem(*frame, 7));
}

TEST_F(MdiBar, AMaximisedChildTakesTheFirstPlace)
{
    plat::MdiChild child;
    ASSERT_TRUE(child.Create(frame.get(), u"Doc", {100, 80}));
    child.Show();
    child.Activate();
    plat::Application::ProcessPending();
    EXPECT_FALSE(plat::mdibar::IsActiveChildMaximized(*frame));
    child.ShowMaximized();
    plat::Application::ProcessPending();
    ASSERT_TRUE(plat::mdibar::IsActiveChildMaximized(*frame));
    // Positions count the child's window menu as place 0.
    EXPECT_EQ(plat::mdibar::BarItemCount(*frame), 3);
    EXPECT_EQ(plat::mdibar::BarItemText(*frame, 1), u"&File");
    ASSERT_TRUE(plat::mdibar::InsertResourcePopup(*frame, 2, 930410, u"Unit &1").IsValid());
    EXPECT_EQ(Bar(), (std::vector<std::u16string>{u"&File", u"Unit &1", u"&Window"}));
    EXPECT_TRUE(plat::mdibar::RemoveBarItem(*frame, 2));
    EXPECT_EQ(Bar(), (std::vector<std::u16string>{u"&File", u"&Window"}));
    child.Restore();
    plat::Application::ProcessPending();
    EXPECT_FALSE(plat::mdibar::IsActiveChildMaximized(*frame));
}

TEST_F(MdiBar, ChildrenArePlacedWithTheirClientSizeAndIcon)
{
    plat::MdiChild child;
    ASSERT_TRUE(child.Create(frame.get(), u"Unit window"));
    child.Show();
    child.ShowMinimized();
    plat::Application::ProcessPending();
    plat::mdibar::PlaceChild(child, {50, 5}, {321, 123});
    plat::Application::ProcessPending();
    EXPECT_FALSE(child.IsMinimized());
    EXPECT_EQ(plat::mdibar::ChildPosition(child), (plat::Point{50, 5}));
    EXPECT_EQ(plat::mdibar::ChildClientSize(child).cx, 321);
    EXPECT_EQ(plat::mdibar::ChildClientSize(child).cy, 123);
    EXPECT_EQ(plat::mdibar::ChildIconId(child), 0);
    EXPECT_TRUE(plat::mdibar::SetChildIcon(child, 930430));
    EXPECT_EQ(plat::mdibar::ChildIconId(child), 930430);
    EXPECT_FALSE(plat::mdibar::SetChildIcon(child, 930499));
    EXPECT_EQ(plat::mdibar::ChildIconId(child), 930430);
    // A status bar along the child's bottom, in simple mode with its text.
    EXPECT_GT(plat::mdibar::StatusBarHeight(*frame), 0);
    plat::StatusBar status;
    ASSERT_TRUE(status.Create(child.Client(), plat::Rect::FromSize(0, 100, 321, 23)));
    status.SetSimple(true);
    status.SetSimpleText(u"Ready");
    EXPECT_EQ(status.GetSimpleText(), u"Ready");
}

} // namespace mdi_bar_test
