#pragma once
// Reading and writing the numbers of the calculator's windows: the digit
// code of a column or dialog decides how a number is written; typed numbers
// are read by the user's locale. The only setting read is FlipCommas.
//
// Digit code: 1..254 significant digits (0 takes that branch with none),
// -k scientific notation with k significant digits, 255 and above fixed
// notation with (code AND 255) decimals.

#include <cstdint>
#include <string>
#include <string_view>

namespace praxol::Library {

// The number in a typed or read text; 0 for any text that is not a number.
double ParseNumber(std::string_view text);
// Whether the text reads as a number (as ParseNumber reads it).
bool IsNumber(std::string_view text);
// The text of x by the digit code; the empty text for x above 1e20. A
// significant-digit code writes a magnitude of 1e15 or more (digits a double
// does not hold) in the exponent form with that many significant digits.
std::string FormatNumber(double x, int16_t code);
// FormatNumber without trailing zeros after the separator (not in E notation).
std::string FormatNumberTrimmed(double x, int16_t code);
// 8, -8, 9, 7, 6, 1 or 11 for the special cell values, else 0.
int16_t SpecialValueCode(double value);
// The unit without its gauge marking: the text before "_", "psig" as "psia".
std::string AbsoluteUnitName(std::string_view unit);

// Exchanges "," and "." (through "~", so a typed "~" also ends as ".").
std::string SwapSeparators(std::string_view text);

} // namespace praxol::Library
