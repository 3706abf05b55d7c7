/*
 * Looks up texts by id, fills in their placeholders and shows them in message boxes, converting
 * UTF-8 to UTF-16 for the platform. Both yes/no questions go through AskYesNoWith and differ in
 * the default button they pass.
 */
#include "calculator/shell/Messages.h"

#include "platform/os/Text.h"
#include "platform/res/Resources.h"
#include "platform/text/NumberText.h"
#include "platform/window/MessageBox.h"

namespace praxol {

std::string Message(int id)
{
    // An id without a text gives an empty string, so callers need no null check.
    const std::string* s = plat::res::String(id);
    return s ? *s : std::string();
}

std::string Format(std::string text, std::string_view a, std::string_view b)
{
    size_t from = 0;
    for (std::string_view arg : {a, b}) {
        const auto at = text.find("%s", from);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, arg);
        // The search goes on behind the inserted text, so a "%s" inside an argument is not filled:
        // "%s of %s" with "%s" and "B" gives "%s of B".
        from = at + arg.size();
    }
    return text;
}

std::string LocaleDecimal(std::string text)
{
    const std::string sep = plat::Utf16ToUtf8(std::u16string(1, plat::UserNumberFormat().decimal));
    // Replaces only the first "."; the text should hold one number.
    if (auto at = text.find('.'); at != std::string::npos && sep != ".")
        text.replace(at, 1, sep);
    return text;
}

void ShowNote(const std::string& text, const std::string& caption)
{
    plat::MessageBoxRequest box;
    box.text = plat::Utf8ToUtf16(text);
    box.caption = plat::Utf8ToUtf16(caption);
    box.buttons = plat::MsgButtons::Ok;
    plat::ShowMessageBox(box);
}

namespace {
bool AskYesNoWith(const std::string& text, const std::string& caption, plat::MsgAnswer defaultButton)
{
    plat::MessageBoxRequest box;
    box.text = plat::Utf8ToUtf16(text);
    box.caption = plat::Utf8ToUtf16(caption);
    box.buttons = plat::MsgButtons::YesNo;
    box.icon = plat::MsgIcon::Question;
    box.defaultButton = defaultButton;
    return plat::ShowMessageBox(box) == plat::MsgAnswer::Yes;
}
} // namespace

bool AskYesNo(const std::string& text, const std::string& caption)
{
    return AskYesNoWith(text, caption, plat::MsgAnswer::Ok);
}

bool AskYesNoDefaultNo(const std::string& text, const std::string& caption)
{
    return AskYesNoWith(text, caption, plat::MsgAnswer::No);
}

} // namespace praxol
