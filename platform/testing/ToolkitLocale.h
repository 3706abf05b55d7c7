#pragma once
// Tests: the toolkit's locale, which its date and time pickers write their
// texts in (their digits too), for the life of the object; the user's comes
// back afterwards. And the digits of such a text made ASCII ones, for tests
// that look at a picker's text under any locale.

#include <string>

namespace plat {

class ToolkitLocale {
public:
    // A locale name such as "ar_EG".
    explicit ToolkitLocale(const std::string& name);
    ~ToolkitLocale();
    ToolkitLocale(const ToolkitLocale&) = delete;
    ToolkitLocale& operator=(const ToolkitLocale&) = delete;
};

// The text with Arabic-Indic and Eastern Arabic-Indic digits made ASCII.
inline std::u16string AsciiDigits(std::u16string text)
{
    for (char16_t& c : text) {
        if (c >= u'\u0660' && c <= u'\u0669')
            c = char16_t(u'0' + (c - u'\u0660'));
        else if (c >= u'\u06F0' && c <= u'\u06F9')
            c = char16_t(u'0' + (c - u'\u06F0'));
    }
    return text;
}

} // namespace plat
