#pragma once
// Reading the numbers people type, in the formatters' locale. A grouping
// character is taken only between groups of integer digits (the locale's
// group sizes; three where the locale groups none): "0.25" typed under a
// German locale, or "0,5" under an English one, is no number, not one ten or
// a thousand times larger. Blanks before and after the number are dropped.

#include <locale>
#include <optional>
#include <string>

#include "foundation/CStr.h"
#include "foundation/TFormatter.h"
#include "platform/os/Text.h"

namespace NFormatterDetail {
// The text without its grouping characters; nothing when one stands
// anywhere but between groups of integer digits.
std::optional<std::wstring> GroupedDigits(const std::wstring& text, const std::locale& loc);
} // namespace NFormatterDetail

// Why a text that a formatter's Parse refused is no value: 4 when it is no
// number in the formatter type's locale, 2 when it is one that the type
// cannot hold.
template <class T>
int NumberTextFailureKind(const CStr& text)
{
    const std::optional<std::wstring> number =
        NFormatterDetail::NumberText(plat::Utf16ToWide(text.Text()), GetFormatterLocale<T>());
    if (!number)
        return 4;
    const std::wstring& w = *number;
    wchar_t* end = nullptr;
    if constexpr (std::is_same_v<T, double>)
        NFormatterDetail::WcstodPoint(w.c_str(), &end);
    else
        std::wcstol(w.c_str(), &end, 10);
    return end != w.c_str() + w.size() ? 4 : 2;
}
