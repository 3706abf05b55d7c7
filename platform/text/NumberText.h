#pragma once
// Numbers as the user's locale writes them: the decimal separator and the
// digit grouping of the user's number format, and the conversion of a text
// that a user typed into a number.

#include <optional>
#include <string_view>

namespace plat {

struct NumberFormat {
    char16_t decimal = u'.';
    char16_t group = u',';
};

// The user's number format (the system locale), or the one set below.
NumberFormat UserNumberFormat();
// Puts a number format in place of the user's (tests and unattended runs);
// std::nullopt goes back to the user's.
void SetUserNumberFormat(std::optional<NumberFormat> format);

// Reads a number written in `format`: blanks around it, a sign, digit
// grouping in the integer part, the decimal separator and an exponent
// ("1,234.5", " -2.5E+3 "). Answers false, leaving value alone, when the
// whole text is not one number.
bool ParseLocaleNumber(std::u16string_view text, const NumberFormat& format, double& value);
inline bool ParseLocaleNumber(std::u16string_view text, double& value)
{
    return ParseLocaleNumber(text, UserNumberFormat(), value);
}

} // namespace plat
