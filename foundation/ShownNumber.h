#pragma once
// Numbers written for people: one path for every number the program shows
// that is not a formatted quantity (TFormatter). The digits come from the C
// library's printf conversions, always made in the C locale, and the decimal
// sign is then that of the formatters' locale (the user's), so a window or a
// report never shows two decimal signs side by side. Files and the texts the
// programs exchange are not written this way: they keep the full stop.

#include <string>

class CStr;

// The decimal sign of the numbers shown (the formatters' locale for double).
char16_t ShownDecimalSign();

// The C locale's text of one printf conversion: the format is "%", flags, width,
// precision and one of e, E, f, F, g, G (no '*', no other text).
std::string ClassicPrintf(const std::string& format, double value);

// ClassicPrintf with the shown decimal sign.
std::u16string ShownPrintf(const std::string& format, double value);

// The value by printf conversion conversion (e, f or g) with precision
// decimals (significant digits for g; below 0: printf's default) and at
// least width characters, with the shown decimal sign.
CStr ShownNumber(double value, char conversion = 'g', int precision = -1, int width = 0);

// Reads a number as the user types it: the shown decimal sign, grouping
// only between groups of integer digits, nothing but blanks after the
// number. False
// (value untouched) for any other text.
bool ReadShownNumber(const CStr& text, double& value);
