/*
 * Checks the stacking order of sibling windows and that moving several in one call sets their
 * places but not that order.
 */
#include <gtest/gtest.h>

#include "platform/winstack/WindowStack.h"
#include "platform/window/Window.h"

namespace window_stack_test {

using namespace plat;

TEST(WindowStack, RaiseAndMoveSeveralTogether)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"stack", {0, 0, 300, 200}));
    Window a, b, c;
    ASSERT_TRUE(a.CreateChild(&top, 1, {0, 0, 10, 10}));
    ASSERT_TRUE(b.CreateChild(&top, 2, {0, 0, 10, 10}));
    ASSERT_TRUE(c.CreateChild(&top, 3, {0, 0, 10, 10}));
    // Of two siblings the one made later starts on top.
    EXPECT_TRUE(IsAbove(&b, &a));
    RaiseAmongSiblings(&a);
    EXPECT_TRUE(IsAbove(&a, &b));
    EXPECT_TRUE(IsAbove(&a, &c));
    // The entry with a null window is skipped and does not stop the others from moving.
    MoveWindowsTogether({{&b, {10, 20, 110, 70}}, {&c, {5, 5, 6, 6}}, {nullptr, {0, 0, 1, 1}}});
    EXPECT_EQ(b.GetRect(), (Rect{10, 20, 110, 70}));
    EXPECT_EQ(c.GetRect(), (Rect{5, 5, 6, 6}));
    // The order of siblings is unchanged by moving.
    EXPECT_TRUE(IsAbove(&a, &b));
    EXPECT_TRUE(IsAbove(&c, &b));
}

} // namespace window_stack_test
