#pragma once
// Text order by the rules of the user's locale (letters of any case
// together, accents after their base letter), for lists that people read.

#include <string_view>

namespace plat {

// Below 0, 0 or above 0 as a sorts before, with or after b.
int CompareCollated(std::u16string_view a, std::u16string_view b);

} // namespace plat
