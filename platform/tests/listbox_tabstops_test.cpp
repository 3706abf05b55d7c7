// Tab stops of list boxes: given in dialog units of the list's font, held
// in pixels, cleared by an empty list.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QScrollBar>

#include "platform/app/Application.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace listbox_tabstops_test {

class StopsDialog : public plat::Dialog {
public:
    StopsDialog() : plat::Dialog(990857) {}
};

TEST(ListBoxTabStops, StopsInDialogUnitsBecomePixelsOfTheListsFont)
{
    std::string error;
    ASSERT_TRUE(plat::res::LoadText(R"(
dialog 990857 "Tab stops" size 200 100 flags popup sysmenu
  control list 1030 "" 7 7 180 80 flags vscroll tabstop
end
)",
                                    &error))
        << error;
    StopsDialog dlg;
    ASSERT_TRUE(dlg.CreateModeless(nullptr, false));
    plat::ListBox list;
    ASSERT_TRUE(list.Attach(&dlg, 1030));
    EXPECT_TRUE(list.GetTabStopPixels().empty());
    list.AddString(u"1\tEvac\tHe\t300");
    list.SetTabStops({24, 44, 72, 100, 132});
    const std::vector<int> px = list.GetTabStopPixels();
    ASSERT_EQ(px.size(), 5u);
    // Four dialog units to the average character: the stops keep their proportions.
    EXPECT_GT(px[0], 0);
    for (size_t i = 1; i < px.size(); ++i)
        EXPECT_GT(px[i], px[i - 1]);
    EXPECT_NEAR(double(px[4]) / px[0], 132.0 / 24.0, 0.3);
    EXPECT_EQ(list.GetText(0), u"1\tEvac\tHe\t300");  // the text keeps its tabs
    list.SetTabStops({});
    EXPECT_TRUE(list.GetTabStopPixels().empty());
    dlg.Destroy();
}

class HeadedDialog : public plat::Dialog {
public:
    HeadedDialog() : plat::Dialog(990858) {}
};

// Headings over a list's columns (the task list of the preparation page):
// when the list is scrolled across, each heading moves with its column, and
// one that would stand left of the list is hidden until it comes back.
TEST(ListBoxTabStops, HeadingsOverTheColumnsScrollWithTheList)
{
    std::string error;
    ASSERT_TRUE(plat::res::LoadText(R"(
dialog 990858 "Headings" size 200 110 flags popup sysmenu
  control static 101 "No." 9 7 20 8
  control static 102 "Task" 40 7 40 8
  control static 103 "Temperature" 120 7 60 8
  control list 1030 "" 7 17 120 80 flags vscroll tabstop
end
)",
                                    &error))
        << error;
    HeadedDialog dlg;
    ASSERT_TRUE(dlg.CreateModeless(nullptr, false));
    dlg.Show(true);
    plat::ListBox list;
    ASSERT_TRUE(list.Attach(&dlg, 1030));
    list.AddString(u"1\tEvacuation with a long description of its own\t350 °C and a long note after it");
    std::vector<const plat::Window*> headings;
    for (int id : {101, 102, 103})
        headings.push_back(dlg.GetDlgItem(id));
    list.SetTabStopsUnder(headings);
    plat::Application::ProcessPending();
    std::vector<int> before;
    for (const plat::Window* h : headings)
        before.push_back(h->GetRect().left);
    auto* view = qobject_cast<QAbstractItemView*>(list.Widget());
    ASSERT_NE(view, nullptr);
    QScrollBar* bar = view->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 30) << "the row is wider than the list";
    bar->setValue(30);
    for (size_t i = 0; i < headings.size(); ++i)
        EXPECT_EQ(headings[i]->GetRect().left, before[i] - 30) << i;
    // "No." now stands left of the list: hidden; the others stay shown.
    EXPECT_FALSE(headings[0]->IsShownFlag());
    EXPECT_TRUE(headings[1]->IsShownFlag());
    bar->setValue(0);
    for (size_t i = 0; i < headings.size(); ++i) {
        EXPECT_EQ(headings[i]->GetRect().left, before[i]) << i;
        EXPECT_TRUE(headings[i]->IsShownFlag()) << i;
    }
    dlg.Destroy();
}

} // namespace listbox_tabstops_test
