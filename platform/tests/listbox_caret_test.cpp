#include <gtest/gtest.h>

#include <memory>

#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace listbox_caret_test {

using namespace plat;

TEST(ListBoxCaret, TheCurrentEntryMovesWithoutChangingTheSelectionOfAnExtendedList)
{
    auto t = std::make_shared<res::DialogTemplate>();
    t->caption = "Lists";
    t->cx = 120;
    t->cy = 100;
    t->flags = {"popup"};
    res::ControlTemplate list;
    list.kind = "list";
    list.id = 100;
    list.cx = 100;
    list.cy = 80;
    list.flags = {"extendedsel", "tabstop"};
    t->controls.push_back(list);
    Dialog d;
    d.SetOwnTemplate(t);
    ASSERT_TRUE(d.Load());
    auto* l = d.GetDlgItemAs<ListBox>(100);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->IsMultiSel());
    for (const char16_t* s : {u"a", u"b", u"c", u"d"})
        l->InsertString(-1, s);
    l->SetSel(0, true);
    l->SetSel(2, true);
    l->SetCaretIndex(3);
    EXPECT_EQ(l->GetCaretIndex(), 3);
    EXPECT_EQ(l->GetCurSel(), 3);
    EXPECT_EQ(l->GetSelCount(), 2);
    EXPECT_TRUE(l->GetSel(0));
    EXPECT_TRUE(l->GetSel(2));
    EXPECT_FALSE(l->GetSel(3));
    l->SetCaretIndex(-1);
    EXPECT_EQ(l->GetCaretIndex(), -1);
    EXPECT_EQ(l->GetSelCount(), 2);
    l->SetCaretIndex(9);  // beyond the entries: none
    EXPECT_EQ(l->GetCaretIndex(), -1);
}

} // namespace listbox_caret_test
