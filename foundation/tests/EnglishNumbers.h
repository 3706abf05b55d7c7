#pragma once
// The numbers of the formatters in the classic locale (a full stop, no
// grouping) while the object lives, for tests that type and read numbers
// as an English user does: the user's locale (a German user's "7,5") is
// put back afterwards. What the program shows then also writes the full
// stop (ShownNumber.h follows the formatters).

#include <locale>
#include <string>

#include "foundation/TFormatter.h"

class EnglishNumbers {
public:
    // grouped: an English user's grouping too ("," between thousands).
    explicit EnglishNumbers(bool grouped = false)
    {
        struct GroupedPunct : std::numpunct<wchar_t> {
            wchar_t do_decimal_point() const override { return L'.'; }
            wchar_t do_thousands_sep() const override { return L','; }
            std::string do_grouping() const override { return "\3"; }
        };
        SetAllFormatterLocales(grouped ? std::locale(std::locale::classic(), new GroupedPunct)
                                       : std::locale::classic());
    }
    ~EnglishNumbers()
    {
        SetFormatterLocale<double>(m_double);
        SetFormatterLocale<short>(m_short);
        SetFormatterLocale<unsigned short>(m_unsigned);
    }
    EnglishNumbers(const EnglishNumbers&) = delete;
    EnglishNumbers& operator=(const EnglishNumbers&) = delete;

private:
    std::locale m_double = GetFormatterLocale<double>(), m_short = GetFormatterLocale<short>(),
                m_unsigned = GetFormatterLocale<unsigned short>();
};
