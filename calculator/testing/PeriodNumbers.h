#pragma once
// Tests that type and read numbers as an English user does ("0.5"): the
// user's number format is the period-decimal one while the object lives,
// whatever the locale the tests run under; the user's own comes back
// afterwards.

#include <optional>

#include "platform/text/NumberText.h"

namespace praxol::testing {

struct PeriodNumbers {
    PeriodNumbers() { plat::SetUserNumberFormat(plat::NumberFormat{u'.', u','}); }
    ~PeriodNumbers() { plat::SetUserNumberFormat(std::nullopt); }
    PeriodNumbers(const PeriodNumbers&) = delete;
    PeriodNumbers& operator=(const PeriodNumbers&) = delete;
};

} // namespace praxol::testing
