/*
 * Checks that number texts are read by given decimal and group separators, and that a format set
 * by the program replaces the user's own in calls that name none. The set format outlives the call
 * that sets it, so the second test clears it before it ends.
 */
#include <gtest/gtest.h>

#include "platform/text/NumberText.h"

namespace text_number_test {

TEST(LocaleNumbers, TextsReadByTheSeparatorsOfTheFormat)
{
    const plat::NumberFormat period{u'.', u','};
    const plat::NumberFormat comma{u',', u'.'};
    // The same text may be valid under one format only: in 1,5600 the comma cannot be a group
    // separator before four digits, but as a decimal separator it gives 1.56.
    const struct {
        const char16_t* text;
        bool byPeriod;
        double periodValue;
        bool byComma;
        double commaValue;
    } cases[] = {
        {u"1.5", true, 1.5, false, 0},
        {u"1,5", false, 0, true, 1.5},
        {u" -2.5E+3 ", true, -2500, false, 0},
        {u"1,560,560.50", true, 1560560.5, false, 0},
        {u"1.560.560,50", false, 0, true, 1560560.5},
        {u"1,5600", false, 0, true, 1.56},
        {u"+7", true, 7, true, 7},
        {u"2e-3", true, 0.002, true, 0.002},
        {u"", false, 0, false, 0},
        {u"abc", false, 0, false, 0},
        {u"1 000", false, 0, false, 0},
        {u"--1", false, 0, false, 0},
        {u",5", false, 0, true, 0.5},
    };
    for (const auto& c : cases) {
        // No case yields -99, so a refused text can be seen to leave the output untouched.
        double v = -99;
        EXPECT_EQ(plat::ParseLocaleNumber(c.text, period, v), c.byPeriod);
        if (c.byPeriod) {
            EXPECT_DOUBLE_EQ(v, c.periodValue);
        }
        v = -99;
        EXPECT_EQ(plat::ParseLocaleNumber(c.text, comma, v), c.byComma);
        if (c.byComma) {
            EXPECT_DOUBLE_EQ(v, c.commaValue);
        } else {
            EXPECT_EQ(v, -99);
        }
    }
}

TEST(LocaleNumbers, ASetFormatStandsInForTheUsersUntilCleared)
{
    plat::SetUserNumberFormat(plat::NumberFormat{u',', u'.'});
    EXPECT_EQ(plat::UserNumberFormat().decimal, u',');
    double v = 0;
    EXPECT_TRUE(plat::ParseLocaleNumber(u"3,25", v));
    EXPECT_DOUBLE_EQ(v, 3.25);
    plat::SetUserNumberFormat(std::nullopt);
    const plat::NumberFormat user = plat::UserNumberFormat();
    // Equal separators would make a text such as 1,560 ambiguous.
    EXPECT_NE(user.decimal, user.group);
}

} // namespace text_number_test
