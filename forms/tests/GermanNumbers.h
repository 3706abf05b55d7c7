#pragma once
// The numbers of the formatters as a German user's locale writes them (","
// before the decimals, "." between groups of three digits) while the object
// lives, whatever locale the test program runs under; the locale before is
// put back afterwards. What the program shows follows them (ShownNumber.h).

#include <locale>
#include <string>

#include "foundation/TFormatter.h"
#include "foundation/tests/EnglishNumbers.h"

class GermanNumbers : public EnglishNumbers {
public:
    GermanNumbers()
    {
        struct CommaPunct : std::numpunct<wchar_t> {
            wchar_t do_decimal_point() const override { return L','; }
            wchar_t do_thousands_sep() const override { return L'.'; }
            std::string do_grouping() const override { return "\3"; }
        };
        SetAllFormatterLocales(std::locale(std::locale::classic(), new CommaPunct));
    }
};
