// Item heights of list boxes: measured texts and heights per item.

#include <gtest/gtest.h>

#include <string>

#include "platform/listitems/ListItemHeight.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace listitems_height_test {


class HeightDialog : public plat::Dialog {
public:
    HeightDialog() : plat::Dialog(990831) {}
};

bool LoadHeightTemplate()
{
    std::string error;
    return plat::res::LoadText(R"(
dialog 990831 "Item heights" size 160 100 flags popup sysmenu
  control list 1030 "" 7 7 140 80 flags vscroll tabstop
end
)",
                               &error);
}


TEST(ListItemHeight, ItemsTakeTheHeightOfTheirOwnText)
{
    ASSERT_TRUE(LoadHeightTemplate());
    HeightDialog dlg;
    ASSERT_TRUE(dlg.CreateModeless(nullptr, false));
    plat::ListBox list;
    ASSERT_TRUE(list.Attach(&dlg, 1030));
    list.AddString(u"One line");
    list.AddString(u"Two\nlines");

    const int one = plat::MeasureListItemText(list, u"One line");
    const int two = plat::MeasureListItemText(list, u"Two\nlines");
    EXPECT_GT(one, 0);
    EXPECT_GT(two, one);  // a second line is taller
    EXPECT_EQ(plat::MeasureListItemText(list, u""), one);  // an empty text still has a line

    ASSERT_TRUE(plat::SetListItemHeight(list, 0, one));
    ASSERT_TRUE(plat::SetListItemHeight(list, 1, two));
    EXPECT_EQ(plat::GetListItemHeight(list, 0), one);
    EXPECT_EQ(plat::GetListItemHeight(list, 1), two);

    // Bad indexes and heights are refused.
    EXPECT_FALSE(plat::SetListItemHeight(list, 2, one));
    EXPECT_FALSE(plat::SetListItemHeight(list, -1, one));
    EXPECT_FALSE(plat::SetListItemHeight(list, 0, 0));
    EXPECT_EQ(plat::GetListItemHeight(list, 5), -1);
    dlg.Destroy();
}

} // namespace listitems_height_test
