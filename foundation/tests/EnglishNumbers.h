#pragma once
// The numbers of the formatters in the classic locale (a full stop, no
// grouping) while the object lives, for tests that type and read numbers
// as an English user does: the user's locale (a German user's "7,5") is
// put back afterwards. What the program shows then also writes the full
// stop (ShownNumber.h follows the formatters).

#include <locale>

#include "foundation/TFormatter.h"

class EnglishNumbers {
public:
    EnglishNumbers() { SetAllFormatterLocales(std::locale::classic()); }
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
