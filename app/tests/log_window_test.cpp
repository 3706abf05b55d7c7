/*
 * Checks one log window on its own: lines are added, removed and selected by index, and closing it
 * hides it without destroying it.
 */
#include <gtest/gtest.h>

#include "app/CLogWindow.h"
#include "platform/app/Application.h"

namespace {

TEST(LogWindow, HoldsLinesAndHidesWhenClosed)
{
    CLogWindow window;
    ASSERT_TRUE(window.Make());
    EXPECT_FALSE(window.IsShownFlag());
    EXPECT_EQ(window.GetText(), u"Message Log");
    for (const char16_t* line : {u"one", u"two", u"three"})
        window.AppendLine(CStr(line));
    EXPECT_EQ(window.GetLineCount(), 3);
    // Indexes close up after a removal: "two" becomes 0 and "three" becomes 1.
    window.DeleteLine(0);
    window.SelectLine(1);
    EXPECT_EQ(window.List().GetText(0), u"two");
    EXPECT_EQ(window.List().GetCurSel(), 1);
    window.Show(true);
    EXPECT_TRUE(window.IsShownFlag());
    EXPECT_FALSE(window.OnClose()); // the close box hides it
    EXPECT_FALSE(window.IsShownFlag());
    EXPECT_TRUE(window.IsCreated());
}

} // namespace
