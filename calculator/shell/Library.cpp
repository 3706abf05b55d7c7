#include "calculator/shell/Library.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "calculator/shell/State.h"
#include "platform/os/Text.h"
#include "platform/text/NumberText.h"

namespace praxol::Library {

namespace {

std::string DecimalSeparator()
{
    return plat::Utf16ToUtf8(std::u16string(1, plat::UserNumberFormat().decimal));
}

// x written with exactly d decimals, halves rounded away from zero, with at
// least one integer digit and the separator even when d is 0.
std::string Fixed(double x, int d)
{
    std::string digits;
    bool negative = false;
    const double scale = std::pow(10.0, d);
    const double scaled = std::round(std::fabs(x) * scale);
    if (d <= 30 && std::isfinite(scaled)) {
        // The scaled value is whole: below 2^64 it is written as an integer.
        char buf[400];
        const auto r = scaled < 18446744073709551616.0
                           ? std::to_chars(buf, buf + sizeof buf, static_cast<unsigned long long>(scaled))
                           : std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::fixed, 0);
        digits.assign(buf, r.ptr);
        if (digits.size() <= static_cast<size_t>(d))
            digits.insert(0, static_cast<size_t>(d) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<size_t>(d), ".");
        negative = x < 0 && scaled != 0;
    } else {
        char buf[700];
        const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, std::min(d, 300));
        digits.assign(buf, r.ptr);
        if (d == 0)
            digits += '.';
        negative = x < 0;
    }
    if (negative)
        digits.insert(0, "-");
    return digits;
}

std::string Scientific(double x, int k)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, std::clamp(k - 1, 0, 350));
    const std::string s(buf, r.ptr);
    const auto e = s.find('e');
    std::string mantissa = s.substr(0, e);
    const int exponent = std::atoi(s.c_str() + e + 1);
    if (mantissa.find('.') == std::string::npos)
        mantissa += '.';
    while (mantissa.back() == '0')
        mantissa.pop_back();
    return mantissa + (exponent < 0 ? "E-" : "E+") + std::to_string(std::abs(exponent));
}

} // namespace

// The magnitude from which significant-digit codes write an exponent.
constexpr double kLargestFixed = 1e15;

std::string SwapSeparators(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c == ',')
            c = '~';
    for (char& c : s)
        if (c == '.')
            c = ',';
    for (char& c : s)
        if (c == '~')
            c = '.';
    return s;
}

namespace {

bool Parse(std::string_view text, double& v)
{
    const std::string s = FlipCommas ? SwapSeparators(text) : std::string(text);
    v = 0;
    return plat::ParseLocaleNumber(plat::Utf8ToUtf16(s), v) && std::isfinite(v);
}

} // namespace

double ParseNumber(std::string_view text)
{
    double v = 0;
    return Parse(text, v) ? v : 0;
}

bool IsNumber(std::string_view text)
{
    double v = 0;
    return Parse(text, v);
}

std::string FormatNumber(double x, int16_t code)
{
    if (std::fabs(x) < 1e-22)
        x = 0;
    // No number (NaN, either infinity) shows as the too-large one: empty.
    if (x > 1e20 || !std::isfinite(x))
        return {};
    std::string s;
    if (code >= 255) {
        s = Fixed(x, code & 255);
    } else if (code >= 0 && std::fabs(x) >= kLargestFixed) {
        // Beyond the digits a double holds the plain form would write digits
        // that mean nothing: the exponent form with the significant digits.
        s = Scientific(x, std::max<int>(code, 1));
    } else if (code >= 0) {
        const int n = code;
        if (x == 0) {
            s = "0." + std::string(static_cast<size_t>(n), '0');
        } else {
            const double ax = std::fabs(x);
            int i = static_cast<int>(std::floor(std::log(ax) / 2.302585092)) + 1;
            int j = n - i;
            i = static_cast<int>(std::floor(std::log(ax + 0.5 / std::pow(10.0, j)) / 2.30258509299405)) + 1;
            j = n - i;
            double y = x;
            if (i > n) {
                const double p = std::pow(10.0, i - n);
                const double z = y / p;
                if (std::fabs(z) < 2e9)
                    y = p * std::nearbyint(z);  // halves to even
            }
            if (j < 0)
                j = 0;
            s = Fixed(y, j);
        }
    } else {
        s = Scientific(x, -code);
    }
    if (plat::UserNumberFormat().decimal != u'.') {
        if (auto at = s.find('.'); at != std::string::npos)
            s.replace(at, 1, DecimalSeparator());
    }
    if (FlipCommas)
        s = SwapSeparators(s);
    return s;
}

std::string FormatNumberTrimmed(double x, int16_t code)
{
    std::string s = FormatNumber(x, code);
    if (s.find('E') != std::string::npos)
        return s;
    if (s.find('.') != std::string::npos || s.find(',') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
    }
    if (!s.empty() && s.back() == '.')
        s += '0';
    return s;
}

int16_t SpecialValueCode(double value)
{
    if (value == 9999998)
        return 8;
    if (value == -9999998)
        return -8;
    if (value == 9999999)
        return 9;
    if (value == 9999997)
        return 7;
    if (value == 9999996)
        return 6;
    if (std::fabs(value) == 9999910 || std::fabs(value) == 9999991)
        return 1;
    if (std::fabs(value) == 9999990)
        return 11;
    return 0;
}

std::string AbsoluteUnitName(std::string_view unit)
{
    std::string s(unit.substr(0, unit.find('_')));
    if (s == "psig")
        s = "psia";
    return s;
}

} // namespace praxol::Library
