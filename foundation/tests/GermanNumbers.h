#pragma once
// The numbers of the formatters as a German user's environment gives them
// (de_DE.UTF-8: "," before the decimals, "." between groups of thousands)
// while the object lives; the user's locale is put back afterwards. The C
// runtime's numbers stay as they are ("C", as the programs keep them), so
// what is shown and what is written to files can be told apart. Where the
// system has no de_DE.UTF-8 the same punctuation is built in.

#include <locale>
#include <string>

#include "foundation/TFormatter.h"
#include "foundation/tests/EnglishNumbers.h"

class GermanNumbers : public EnglishNumbers {
public:
    GermanNumbers() { SetAllFormatterLocales(Locale()); }

    static std::locale Locale()
    {
        try {
            return std::locale("de_DE.UTF-8");
        } catch (...) {
            struct CommaPunct : std::numpunct<wchar_t> {
                wchar_t do_decimal_point() const override { return L','; }
                wchar_t do_thousands_sep() const override { return L'.'; }
                std::string do_grouping() const override { return "\3"; }
            };
            return std::locale(std::locale::classic(), new CommaPunct);
        }
    }
};

// Whether a text holds the sign between two digits (a number written with
// it as its decimal sign).
inline bool HoldsNumberWith(char16_t sign, const std::u16string& text)
{
    auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    for (size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == sign && digit(text[i - 1]) && digit(text[i + 1]))
            return true;
    return false;
}

inline bool HoldsPointNumber(const std::u16string& text) { return HoldsNumberWith(u'.', text); }
inline bool HoldsCommaNumber(const std::u16string& text) { return HoldsNumberWith(u',', text); }
