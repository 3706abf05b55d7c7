#include "calculator/shell/NumberBoxes.h"

#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "platform/os/Text.h"
#include "platform/text/NumberText.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace praxol::NumberBoxes {

namespace {
constexpr int kEnterANumber = 2709;  // "Please enter a number in the box %s."
}

bool BlankOrNumber(const std::string& text)
{
    if (text.find_first_not_of(' ') == std::string::npos || Library::IsNumber(text))
        return true;
    double value = 0;
    return plat::ParseLocaleNumber(plat::Utf8ToUtf16(text), value);
}

bool Refuse(plat::Window& box, const std::string& message)
{
    // The focus on the box before the message too, so that it comes back
    // there when the message is closed.
    box.SetFocus();
    ShowNote(message);
    box.SetFocus();
    if (auto* e = dynamic_cast<plat::Edit*>(&box))
        e->SetSel(0, -1);
    return false;
}

bool Check(plat::Dialog& dialog, const std::vector<Box>& boxes)
{
    for (const Box& box : boxes) {
        plat::Window* w = dialog.GetDlgItem(box.id);
        if (!w || !w->IsEnabled() || !w->IsShownFlag() || BlankOrNumber(plat::Utf16ToUtf8(w->GetText())))
            continue;
        return Refuse(*w, Format(Message(kEnterANumber), box.name));
    }
    return true;
}

} // namespace praxol::NumberBoxes
