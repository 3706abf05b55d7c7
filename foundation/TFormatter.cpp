#include "foundation/TFormatter.h"

#include <array>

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

std::wstring RemoveGrouping(const std::wstring& text, const std::locale& loc)
{
    const auto& punct = std::use_facet<std::numpunct<wchar_t>>(loc);
    if (punct.grouping().empty())
        return text;
    const wchar_t sep = punct.thousands_sep();
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text)
        if (c != sep)
            out += c;
    return out;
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
