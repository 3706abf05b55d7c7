#include "foundation/ShownNumber.h"

#include <cmath>
#include <cstdio>
#include <locale>

#include <locale.h>

#include "foundation/CStr.h"
#include "foundation/NumberReading.h"
#include "foundation/TFormatter.h"

char16_t ShownDecimalSign()
{
    const wchar_t point = std::use_facet<std::numpunct<wchar_t>>(GetFormatterLocale<double>()).decimal_point();
    return point > 0 && point < 0x10000 ? char16_t(point) : u'.';
}

std::string ClassicPrintf(const std::string& format, double value)
{
    // The conversion runs in the C locale on this thread only, whatever
    // locale the process has.
    static const locale_t classic = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t before = classic ? ::uselocale(classic) : static_cast<locale_t>(nullptr);
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    std::string text;
    if (n >= 0 && size_t(n) < sizeof buffer) {
        text.assign(buffer, size_t(n));
    } else if (n >= 0) {
        text.resize(size_t(n) + 1);
        std::snprintf(text.data(), text.size(), format.c_str(), value);
        text.resize(size_t(n));
    }
    if (before)
        ::uselocale(before);
    return text;
}

std::u16string ShownPrintf(const std::string& format, double value)
{
    const std::string text = ClassicPrintf(format, value);
    const char16_t sign = ShownDecimalSign();
    std::u16string out;
    out.reserve(text.size());
    for (char c : text)
        out += c == '.' ? sign : char16_t(static_cast<unsigned char>(c));
    return out;
}

CStr ShownNumber(double value, char conversion, int precision, int width)
{
    std::string format = "%";
    if (width > 0)
        format += std::to_string(width);
    if (precision >= 0)
        format += "." + std::to_string(precision);
    format += conversion;
    return CStr(ShownPrintf(format, value));
}

bool ReadShownNumber(const CStr& text, double& value)
{
    const std::optional<std::wstring> number =
        NFormatterDetail::NumberText(plat::Utf16ToWide(text.Text()), GetFormatterLocale<double>());
    if (!number)
        return false;
    const std::wstring& w = *number;
    wchar_t* end = nullptr;
    const double v = NFormatterDetail::WcstodPoint(w.c_str(), &end);
    if (w.empty() || end == w.c_str() || end != w.c_str() + w.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}
