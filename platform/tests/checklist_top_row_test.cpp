// The top row of a check list: read after scrolling and restored after the
// list was filled again, as report lists keep their place when refreshed.

#include <gtest/gtest.h>

#include <string>

#include "platform/res/Resources.h"
#include "platform/window/CheckListBox.h"
#include "platform/window/Dialog.h"

namespace checklist_top_row_test {

class ListDialog : public plat::Dialog {
public:
    ListDialog() : plat::Dialog(990832) {}
};

bool LoadTemplate()
{
    std::string error;
    return plat::res::LoadText(R"(
dialog 990832 "Check list" size 160 100 flags popup sysmenu
  control checklist 1031 "" 7 7 140 60 flags vscroll tabstop
end
)",
                               &error);
}

TEST(CheckListTopRow, IsReadAndRestoredAfterTheListIsFilledAgain)
{
    ASSERT_TRUE(LoadTemplate());
    ListDialog dlg;
    ASSERT_TRUE(dlg.CreateModeless(nullptr, true));
    plat::CheckListBox list;
    ASSERT_TRUE(list.Attach(&dlg, 1031));
    list.EnableCheckMarks();
    auto fill = [&list] {
        list.ResetContent();
        for (int i = 0; i < 40; ++i) {
            const std::string number = std::to_string(i);
            list.AddString(u"Report " + std::u16string(number.begin(), number.end()));
        }
    };
    fill();
    EXPECT_EQ(list.GetTopIndex(), 0);
    list.SetTopIndex(12);
    const int top = list.GetTopIndex();
    EXPECT_EQ(top, 12);
    fill();
    list.SetTopIndex(top);
    EXPECT_EQ(list.GetTopIndex(), 12);
    // A row past the end is ignored.
    list.SetTopIndex(99);
    EXPECT_EQ(list.GetTopIndex(), 12);
    dlg.Destroy();
}

} // namespace checklist_top_row_test
