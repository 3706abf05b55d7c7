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

// 10^k: exact from a table where a double holds it exactly (as pow gives
// it there), else from pow.
double PowerOfTen(int k)
{
    static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return k >= 0 && k <= 22 ? kExact[k] : std::pow(10.0, k);
}

// x written with exactly d decimals, halves rounded away from zero, with at
// least one integer digit and the separator even when d is 0. Tables write
// two of these per cell: the text is put together in one piece.
std::string Fixed(double x, int d)
{
    const double scaled = std::round(std::fabs(x) * PowerOfTen(d));
    if (d >= 0 && d <= 30 && std::isfinite(scaled)) {
        // The scaled value is whole: below 2^64 it is written as an integer.
        char buf[400];
        const auto r = scaled < 18446744073709551616.0
                           ? std::to_chars(buf, buf + sizeof buf, static_cast<unsigned long long>(scaled))
                           : std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::fixed, 0);
        const size_t n = static_cast<size_t>(r.ptr - buf), decimals = static_cast<size_t>(d);
        const bool negative = x < 0 && scaled != 0;
        std::string out;
        out.reserve(n + decimals + 3);
        if (negative)
            out += '-';
        if (n <= decimals) {
            // Below 1: "0." and the digits, zeros in front up to the decimals.
            out += "0.";
            out.append(decimals - n, '0');
            out.append(buf, n);
        } else {
            out.append(buf, n - decimals);
            out += '.';
            out.append(buf + (n - decimals), decimals);
        }
        return out;
    }
    std::string digits;
    char buf[700];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, std::clamp(d, 0, 300));
    digits.assign(buf, r.ptr);
    if (d == 0)
        digits += '.';
    if (x < 0)
        digits.insert(0, "-");
    return digits;
}

std::string Scientific(double x, int k)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, std::clamp(k - 1, 0, 350));
    const std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
    const size_t e = s.find('e');
    std::string_view mantissa = s.substr(0, e);
    int exponent = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    const bool point = mantissa.find('.') != std::string_view::npos;
    if (point)
        while (mantissa.back() == '0')
            mantissa.remove_suffix(1);
    char exponentDigits[8];
    const auto er = std::to_chars(exponentDigits, exponentDigits + sizeof exponentDigits, exponent < 0 ? -exponent : exponent);
    std::string out;
    out.reserve(mantissa.size() + 3 + static_cast<size_t>(er.ptr - exponentDigits));
    out.append(mantissa);
    if (!point)
        out += '.';
    out += exponent < 0 ? "E-" : "E+";
    out.append(exponentDigits, er.ptr);
    return out;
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
    v = 0;
    const std::u16string wide = FlipCommas ? plat::Utf8ToUtf16(SwapSeparators(text)) : plat::Utf8ToUtf16(text);
    return plat::ParseLocaleNumber(wide, v) && std::isfinite(v);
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
            i = static_cast<int>(std::floor(std::log(ax + 0.5 / PowerOfTen(j)) / 2.30258509299405)) + 1;
            j = n - i;
            double y = x;
            if (i > n) {
                const double p = PowerOfTen(i - n);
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
    if (value == 9999999 || value == 9999993)  // undefined, and a supercritical state's quality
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
