// Locale collation of texts people read.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/Collation.h"

namespace text_collation_test {

TEST(TextCollation, CaseAndAccentsStayWithTheirLetter)
{
    // Sorted by code units, Repeat, End and Zero would come before comment, and Élevator (U+00C9)
    // would end up last. Collation sets case and accent aside first, so Élevator falls between
    // degas and End, because l sorts before n.
    std::vector<std::u16string> names = {u"wait", u"Repeat", u"comment", u"Élevator", u"End", u"degas", u"Zero"};
    std::sort(names.begin(), names.end(),
              [](const std::u16string& a, const std::u16string& b) { return plat::CompareCollated(a, b) < 0; });
    const std::vector<std::u16string> expected = {u"comment", u"degas", u"Élevator", u"End", u"Repeat", u"wait", u"Zero"};
    EXPECT_EQ(names, expected);
    // A strict order: equal only for the same text.
    EXPECT_EQ(plat::CompareCollated(u"a", u"a"), 0);
    EXPECT_NE(plat::CompareCollated(u"a", u"A"), 0);
    // Swapping the arguments has to flip the sign, or std::sort would not have the strict ordering
    // it requires.
    EXPECT_EQ(plat::CompareCollated(u"a", u"A") < 0, plat::CompareCollated(u"A", u"a") > 0);
}

} // namespace text_collation_test
