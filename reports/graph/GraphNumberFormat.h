#pragma once
// Number texts of report graphs: tick labels (plain numbers with digit
// grouping, or a mantissa and a power of ten) and grouped numbers.

#include <string>

// "1,234.5": the value rounded to the decimals, thousands separated by ","
// and the decimal point ".", whatever the locale.
std::u16string FormatNumberGrouped(double value, int decimals);

// A tick label: text and exponent text (the power of ten drawn as a
// superscript; empty for plain numbers). A step of 0 or less gives "????".
void FormatTickLabel(double value, double step, bool linear, bool exponentLabels, bool mantissaLabels,
                     std::u16string& text, std::u16string& exponent);

// Narrow text to UTF-16 (the number texts are ASCII).
std::u16string AsciiToU16(const std::string& s);
