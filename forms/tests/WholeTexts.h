#pragma once
// Checks that a dialog shows its texts whole: its labels inside their
// controls and its title inside its title bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/DialogTitle.h"
#include "foundation/CStr.h"
#include "platform/window/Controls.h"
#include "platform/window/Navigation.h"
#include "platform/window/Screen.h"

namespace formstest {

// The labels of a dialog that show cut: every shown static whose text is
// wider than the control, with its id and text.
inline std::vector<std::string> CutLabels(plat::Window& dialog)
{
    std::vector<std::string> cut;
    for (plat::Window* child : dialog.Children()) {
        if (!dynamic_cast<plat::Static*>(child) || !child->IsShownFlag())
            continue;
        CStr text(child->GetText());
        text.RemoveAll(u"&");
        if (plat::MeasureText(*child, text.Text()).cx > child->GetClientRect().Width())
            cut.push_back(std::to_string(child->GetId()) + " \"" + text.ToUtf8() + "\"");
    }
    return cut;
}

// The dialog's title shows whole in its title bar.
inline void ExpectWholeTitle(plat::Window& dialog)
{
    const CStr title(dialog.GetText());
    const int room = std::min(DialogTitleRoom(title), plat::ScreenWorkArea().Width());
    EXPECT_GE(dialog.GetRect().Width(), room) << title.ToUtf8();
}

} // namespace formstest
