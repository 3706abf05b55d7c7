// Tab stops of list boxes: given in dialog units of the list's font, held
// in pixels, cleared by an empty list.

#include <gtest/gtest.h>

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

} // namespace listbox_tabstops_test
