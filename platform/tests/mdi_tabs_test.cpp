// MDI stacking, cancel mode for a window tree, the system icon height, and
// the tab strip's per-tab images, display area and equal widths.

#include <gtest/gtest.h>


#include "platform/app/Application.h"
#include "platform/mdi/MdiOrder.h"
#include "platform/tabs/TabControl.h"
#include "platform/window/Frame.h"

namespace mdi_tabs_test {

namespace {

// Counts the cancel-mode messages that reach it. Every message gets the answer 0 and goes no
// further, as the override does not call the base handler.
struct Counting : plat::Window {
    int cancels = 0;
    intptr_t OnMessage(unsigned msg, uintptr_t, intptr_t) override
    {
        if (msg == plat::WM_CANCELMODE_MSG)
            ++cancels;
        return 0;
    }
};

plat::MainFrame& Main()
{
    // Made and shown on the first call, then returned again by each later one. It is not deleted
    // here, so it outlives the child windows that tests keep on their stack.
    static plat::MainFrame* frame = [] {
        auto* f = new plat::MainFrame;
        f->Create(u"Mdi test", 0, {0, 0, 800, 600});
        f->Show(true);
        return f;
    }();
    return *frame;
}

} // namespace

TEST(MdiOrder, RaiseAndPlaceBehindChangeTheStackingOrder)
{
    plat::MdiChild a, b, c;
    for (plat::MdiChild* m : {&a, &b, &c}) {
        ASSERT_TRUE(m->Create(&Main(), u"child"));
        m->Show(true);
    }
    plat::RaiseMdiChild(a);
    EXPECT_EQ(Main().ChildrenInZOrder().front(), &a);
    plat::PlaceMdiChildBehind(a, c);
    // The result c, a, b depends on c standing above b beforehand: from b, c, a this raise would
    // give c, b, a.
    plat::RaiseMdiChild(c);
    std::vector<plat::MdiChild*> order = Main().ChildrenInZOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &c);
    EXPECT_EQ(order[1], &a);
    // The frame is shared and outlives these local children, so they are taken out of it before
    // they go.
    for (plat::MdiChild* m : {&a, &b, &c})
        m->Destroy();
}

TEST(MdiOrder, CancelModeReachesEveryDescendant)
{
    plat::Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"top", {0, 0, 100, 100}));
    Counting child, grandchild, other;
    ASSERT_TRUE(child.CreateChild(&top, 1, {0, 0, 50, 50}));
    ASSERT_TRUE(grandchild.CreateChild(&child, 2, {0, 0, 10, 10}));
    ASSERT_TRUE(other.CreateTopLevel(u"other", {0, 0, 10, 10}));
    // The return value is checked only as a lower bound, while the counters show one message for
    // each descendant. The window outside the tree gets none.
    EXPECT_GE(plat::SendCancelModeToDescendants(top), 2);
    EXPECT_EQ(child.cancels, 1);
    EXPECT_EQ(grandchild.cancels, 1);
    EXPECT_EQ(other.cancels, 0);
    EXPECT_GT(plat::SystemIconHeight(), 0);
}

TEST(TabImages, ImagesFollowTheirTabsAndWidthsCanBeEqual)
{
    plat::Window host;
    ASSERT_TRUE(host.CreateTopLevel(u"tabs", {0, 0, 400, 100}));
    host.Show(true);
    plat::TabControl tabs;
    ASSERT_TRUE(tabs.CreateTabs(&host, 5, {0, 0, 400, 30}));
    tabs.InsertItem(0, u"A", 0);
    tabs.InsertItem(1, u"Much longer", 0);
    tabs.InsertItem(2, u"C", 0);
    EXPECT_TRUE(tabs.SetItemImage(1, 1));
    EXPECT_FALSE(tabs.SetItemImage(7, 1));
    EXPECT_EQ(tabs.GetItemImage(0), -1);
    EXPECT_EQ(tabs.GetItemImage(1), 1);
    // The tab with image 1 moves from index 1 to 0; the insertion below pushes it back to 1.
    tabs.DeleteItem(0);
    EXPECT_EQ(tabs.GetItemImage(0), 1); // the image went with its tab
    tabs.InsertItem(0, u"New", 0);
    EXPECT_EQ(tabs.GetItemImage(0), -1);
    EXPECT_EQ(tabs.GetItemImage(1), 1);

    const plat::Rect item{10, 2, 60, 24};
    const plat::Rect inner = tabs.AdjustRect(false, item);
    EXPECT_LT(inner.Width(), item.Width());
    // With true the call undoes what false did, so the outer rectangle comes back exactly.
    EXPECT_EQ(tabs.AdjustRect(true, inner), item);

    EXPECT_NE(tabs.GetItemRect(0).Width(), tabs.GetItemRect(1).Width());
    tabs.SetFixedItemWidth(120);
    // The widths are read again only once the pending messages have been handled.
    plat::Application::ProcessPending();
    EXPECT_EQ(tabs.GetItemRect(0).Width(), tabs.GetItemRect(1).Width());
    EXPECT_EQ(tabs.GetItemRect(1).Width(), tabs.GetItemRect(2).Width());
}

} // namespace mdi_tabs_test
