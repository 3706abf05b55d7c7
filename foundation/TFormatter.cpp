#include "foundation/TFormatter.h"
#include "foundation/NumberReading.h"

#include <array>
#include <climits>
#include <cwctype>

#include <locale.h>
#include <wchar.h>

namespace NFormatterDetail {

namespace {
std::locale UserLocale()
{
    try {
        return std::locale("");
    } catch (...) {
        return std::locale::classic();
    }
}
} // namespace

std::locale& LocaleSlot(int typeIndex)
{
    // The user's locale is looked up once; each type's slot starts as a
    // copy of it.
    static std::array<std::locale, 3> locales = [] {
        const std::locale user = UserLocale();
        return std::array<std::locale, 3>{user, user, user};
    }();
    return locales[std::clamp(typeIndex, 0, 2)];
}

namespace {
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The size of the group at position index from the right (0: the group
// just left of the decimal sign) by the locale's grouping; 0 when the
// digits further left are not grouped.
int GroupSize(const std::string& grouping, size_t index)
{
    if (grouping.empty())
        return 0;
    const char g = grouping[std::min(index, grouping.size() - 1)];
    return g <= 0 || g == CHAR_MAX ? 0 : int(g);
}
} // namespace

std::optional<std::wstring> GroupedDigits(const std::wstring& text, const std::locale& loc)
{
    const auto& punct = std::use_facet<std::numpunct<wchar_t>>(loc);
    const wchar_t sep = punct.thousands_sep();
    if (text.find(sep) == std::wstring::npos)
        return text;
    if (sep == punct.decimal_point())
        return std::nullopt;
    // A locale that groups no digits when it writes them still reads its
    // grouping character between groups of three, as every other does.
    const std::string grouping = punct.grouping().empty() ? std::string("\3") : punct.grouping();
    // The integer digits: after blanks and a sign, up to the first
    // character that is neither a digit nor the separator.
    size_t begin = 0;
    while (begin < text.size() && std::iswspace(static_cast<wint_t>(text[begin])))
        ++begin;
    if (begin < text.size() && (text[begin] == L'+' || text[begin] == L'-'))
        ++begin;
    size_t end = begin;
    while (end < text.size() && (IsDigit(text[end]) || text[end] == sep))
        ++end;
    // A separator anywhere else (after the decimal sign, in an exponent,
    // before the digits) makes the text no number.
    if (text.find(sep, end) != std::wstring::npos)
        return std::nullopt;
    // From the right: every group that a separator closes on its left has
    // the locale's size; the leftmost group has one digit at least and no
    // more than its size.
    size_t index = 0;
    int digits = 0;
    for (size_t i = end; i > begin; --i) {
        const wchar_t c = text[i - 1];
        if (c != sep) {
            ++digits;
            continue;
        }
        const int size = GroupSize(grouping, index);
        if (size == 0 || digits != size)
            return std::nullopt;
        digits = 0;
        ++index;
    }
    const int size = GroupSize(grouping, index);
    if (digits == 0 || (size != 0 && digits > size))
        return std::nullopt;
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (i < begin || i >= end || text[i] != sep)
            out += text[i];
    return out;
}

namespace {
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\u00A0' || c == L'\u202F'; }
} // namespace

std::optional<std::wstring> NumberText(const std::wstring& text, const std::locale& loc)
{
    // Blanks after the number count as little as those before it.
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    const std::optional<std::wstring> digits = GroupedDigits(text.substr(begin, end - begin), loc);
    if (!digits)
        return std::nullopt;
    std::wstring w = PointDecimal(*digits, loc);
    // Only what a typed number is made of: the C runtime's reading would
    // also take "inf", "nan" or a hexadecimal number.
    if (w.find_first_not_of(L"0123456789.+-eE") != std::wstring::npos)
        return std::nullopt;
    return w;
}

std::wstring PointDecimal(std::wstring text, const std::locale& loc)
{
    const wchar_t point = std::use_facet<std::numpunct<wchar_t>>(loc).decimal_point();
    if (point != L'.')
        std::replace(text.begin(), text.end(), point, L'.');
    return text;
}

double WcstodPoint(const wchar_t* text, wchar_t** end)
{
    static const locale_t c = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return c ? ::wcstod_l(text, end, c) : std::wcstod(text, end);
}

} // namespace NFormatterDetail

void SetAllFormatterLocales(const std::locale& loc)
{
    SetFormatterLocale<double>(loc);
    SetFormatterLocale<short>(loc);
    SetFormatterLocale<unsigned short>(loc);
}

SNumberFormat ResolveFormatForValue(const SNumberFormat& f, double value)
{
    const double a = std::fabs(value);
    SNumberFormat r;
    r.width = f.width;
    if (f.mode == 3) {
        if (a == 0 || (f.fixedLower < a && a < f.fixedUpper)) {
            r.precision = f.precision;
            r.mode = 0;
        } else {
            r.precision = f.sciPrecision;
            r.mode = 1;
        }
        return r;
    }
    if (f.mode == 2) {
        const int p = f.precision;
        const double t = std::pow(10.0, -(p + 1));
        const int e = a < 10 ? 0 : int(std::floor(std::log10(a + t)));
        r.precision = std::max(0, std::min(f.width - 2, p) - e);
        r.mode = 0;
        return r;
    }
    return f;
}
