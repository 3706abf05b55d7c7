#include "foundation/CBaseFormatter.h"

#include <clocale>
#include <cmath>
#include <cwctype>
#include <iomanip>
#include <string>

#include "foundation/CBaseUnits.h"
#include "foundation/TFormatter.h"

namespace {
// 10 to a whole power. Up to 10^22 every product is exact, so the answer is
// the one pow gives, without the general power function (its code and
// tables would otherwise be paged in for the few formats a start-up
// builds).
double PowerOfTen(int n)
{
    if (n < 0 || n > 22)
        return std::pow(10.0, n);
    double p = 1.0;
    for (int i = 0; i < n; ++i)
        p *= 10.0;
    return p;
}
} // namespace

CStr CBaseFormatter::GetUnitsLabel() const { return GetBaseUnits().BuildUnitsLabel(m_units, true); }

SNumberFormat CBaseFormatter::AdjustFormatToUnits(const SNumberFormat& format) const
{
    if (format.mode != 0 || m_units.GetCount() == 0)
        return format;
    const int integerDigits = format.width - format.precision - (format.precision > 0 ? 1 : 0);
    const double largest = PowerOfTen(integerDigits) - 1.0;
    const double f = GetBaseUnits().GetCompoundFactor(m_units);
    const double lf = f == 0 ? 0.0 : std::log10(std::fabs(f));
    const double product = std::fabs(largest) * f;
    const int neededDigits = product == 0 ? 0 : int(std::ceil(std::log10(product)));
    const double step = 1.0 - std::log10(7.0);
    const int shift = lf < 0 ? int(std::ceil(lf - step)) : int(std::floor(lf + step));
    int newPrecision = std::max(format.precision - shift, 0);
    int newWidth = format.width;
    if (format.width > 0) {
        newPrecision = std::min(newPrecision, format.width - 2);
        newWidth = neededDigits + newPrecision + (newPrecision > 0 ? 1 : 0);
    }
    SNumberFormat result;
    result.width = newWidth;
    result.precision = newPrecision;
    result.mode = 0;
    return result;
}

std::wostream& SetStreamNumberFormat(std::wostream& stream, const SNumberFormat& format)
{
    switch (format.mode) {
    case 0:
        stream.setf(std::ios::fixed, std::ios::floatfield);
        break;
    case 1:
        stream.setf(std::ios::scientific, std::ios::floatfield);
        break;
    case 2:
        stream.unsetf(std::ios::floatfield);
        break;
    default:
        break;
    }
    stream.width(format.width);
    stream.precision(format.precision);
    return stream;
}

namespace {

std::wstring RealNumberSet()
{
    // The separators of the formatters' locale, which the fields read with;
    // the signs of the C runtime's.
    const auto& punct = std::use_facet<std::numpunct<wchar_t>>(GetFormatterLocale<double>());
    std::wstring set{punct.decimal_point()};
    if (!punct.grouping().empty())
        set += punct.thousands_sep();
    if (const lconv* lc = std::localeconv()) {
        for (const char* s : {lc->positive_sign, lc->negative_sign}) {
            if (!s)
                continue;
            wchar_t w[8] = {};
            std::mbstate_t state{};
            const char* src = s;
            size_t n = std::mbsrtowcs(w, &src, 7, &state);
            if (n != size_t(-1))
                set.append(w, n);
        }
    }
    set += L"+eEdD";
    return set;
}

// What a number may be written with in any locale, beside the digits: both
// decimal signs, both signs and blanks. The filter lets them through, so that
// the number reading decides and marks a text it refuses: dropping them
// would turn "0,15" typed under a full-stop locale into 15, or "-5" into 5.
const std::wstring& NumberWritingSet()
{
    static const std::wstring s = L".,+- \u00A0";
    return s;
}

bool IsNumberWritingChar(wchar_t ch)
{
    const auto& punct = std::use_facet<std::numpunct<wchar_t>>(GetFormatterLocale<double>());
    return std::iswdigit(ch) || NumberWritingSet().find(ch) != std::wstring::npos || ch == punct.decimal_point() ||
           ch == punct.thousands_sep();
}

bool In(const std::wstring& set, wchar_t ch) { return set.find(ch) != std::wstring::npos; }

const std::wstring& PathSet()
{
    static const std::wstring s = L".\\/:_-+=$'{}~!#&^[]%(),";
    return s;
}
const std::wstring& FileNameSet()
{
    static const std::wstring s = L":_-+=$'{}~!#&^[]%(),";
    return s;
}

} // namespace

bool IsAllowedInputChar(char16_t ch16, uint32_t flags)
{
    if (flags == 0)
        return true;
    if (ch16 == u'"')
        return false;
    const wchar_t ch = wchar_t(ch16);
    using namespace NInputFlags;
    if (flags & Text)
        return std::iswalpha(ch) || std::iswspace(ch) || std::iswpunct(ch);
    if (flags & (SignedInt | UnsignedInt))
        return IsNumberWritingChar(ch);
    if (flags & Real)
        return IsNumberWritingChar(ch) || In(RealNumberSet(), ch);
    if (flags & RealExp)
        return IsNumberWritingChar(ch) || In(RealNumberSet(), ch) || ch == L'e' || ch == L'E';
    if (flags & Hex)
        return std::iswxdigit(ch);
    if (flags & Printable)
        return ch > 0xFF || std::iswprint(ch);
    if (flags & MultiLine)
        return (std::iswprint(ch) || In(L"\n\r\t", ch)) && !In(L"{}", ch);
    if (flags & Path)
        return std::iswalnum(ch) || std::iswspace(ch) || In(PathSet(), ch);
    if (flags & PathPattern)
        return std::iswalnum(ch) || std::iswspace(ch) || In(PathSet(), ch) || ch == L'*' || ch == L'?';
    if (flags & FileName)
        return std::iswalnum(ch) || std::iswspace(ch) || In(FileNameSet(), ch);
    return false;
}
