/*
 * Turns axis values into label text. FormatTickLabel derives the power of ten and the number of
 * decimals from the tick step, then either splits the value into mantissa and exponent or hands it
 * to FormatNumberGrouped, which builds the digits one by one with the user's separators.
 */
#include "reports/graph/GraphNumberFormat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <locale>

#include "foundation/ShownNumber.h"
#include "foundation/TFormatter.h"

std::u16string AsciiToU16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::u16string FormatNumberGrouped(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    const char* sign = value < 0 ? "-" : "";
    // Adding half a unit of the last decimal makes the later truncation round: 1234.56 with one
    // decimal becomes 1234.61 and yields the digits 1234 and 6.
    const double v = std::fabs(value) + 0.5 * std::pow(10.0, -decimals);
    // Truncated to a 32-bit unsigned integer as the labels always did;
    // values beyond that range are written with mantissa labels.
    uint32_t i = (v >= 0 && v < 4294967296.0) ? uint32_t(v) : UINT32_MAX;
    // The user's digit grouping (by thousands) and decimal sign, as the
    // numbers in the report's tables show them.
    const auto& punct = std::use_facet<std::numpunct<wchar_t>>(GetFormatterLocale<double>());
    // Only the first grouping value is tested; the loop below cuts groups of three whatever its
    // size.
    const bool grouped = !punct.grouping().empty() && punct.grouping()[0] > 0;
    const char16_t separator = char16_t(punct.thousands_sep());
    std::u16string groups;
    char buf[32];
    while (grouped && i >= 1000) {
        std::snprintf(buf, sizeof buf, "%03lu", static_cast<unsigned long>(i % 1000));
        groups = separator + AsciiToU16(buf) + groups;
        i /= 1000;
    }
    std::snprintf(buf, sizeof buf, "%u", i);
    std::u16string out = AsciiToU16(sign) + AsciiToU16(buf) + groups;
    if (decimals > 0) {
        out += ShownDecimalSign();
        double f = v - std::floor(v);
        for (int k = 0; k < decimals; ++k) {
            int digit = int(f * 10);
            if (digit < 0)
                digit = 0;
            if (digit > 9)
                digit = 9;
            out += char16_t(u'0' + digit);
            f = f * 10 - digit;
        }
    }
    return out;
}

void FormatTickLabel(double value, double step, bool linear, bool exponentLabels, bool mantissaLabels,
                     std::u16string& text, std::u16string& exponent)
{
    text.clear();
    exponent.clear();
    // On a logarithmic axis the step scales with the value's decade: for 300 a step of 1 becomes
    // 100.
    if (!linear && value > 0)
        step = std::min(step, 1.0) * std::pow(10.0, std::floor(std::log10(value)));
    if (!(step > 0)) {
        text = u"????";
        return;
    }
    const int s = int(std::floor(std::log10(step)));
    // Zero has no logarithm, so it keeps the step's exponent and a mantissa of 0.
    int x = s;
    double mantissa = 0;
    if (value != 0) {
        const double l = std::log10(std::fabs(value));
        x = int(std::floor(l));
        mantissa = std::pow(10.0, l - x);
    }
    char buf[64];
    if (exponentLabels) {
        if (mantissaLabels) {
            // Keeps the mantissa as fine as the step: 1500 with step 100 has x 3 and s 2, so one
            // decimal gives 1.5 x 10 with exponent 3.
            const int decimals = std::max(0, x - s);
            text = (value < 0 ? u"-" : u"") + ShownNumber(mantissa, 'f', decimals).Text() + u" x 10";
        } else
            text = u"10";
        std::snprintf(buf, sizeof buf, "%d", x);
        exponent = AsciiToU16(buf);
        return;
    }
    const int decimals = step >= 1 ? 0 : int(std::ceil(std::log10(1.0 / step)));
    text = FormatNumberGrouped(value, decimals);
}
