#include <gtest/gtest.h>

#include "platform/datepicker/DatePicker.h"
#include "platform/testing/ToolkitLocale.h"

namespace date_picker_test {

namespace {

TEST(DatePicker, ShowsAndGivesItsDateInTheFormat)
{
    plat::Window host;
    ASSERT_TRUE(host.CreateTopLevel(u"host", {0, 0, 300, 100}));
    plat::DatePicker picker;
    ASSERT_TRUE(picker.CreatePicker(&host, 1000, {10, 10, 150, 30}));
    EXPECT_EQ(picker.GetFormat(), "MM/dd/yyyy");
    ASSERT_TRUE(picker.SetDate(2021, 3, 2));
    // In the digits of the user's locale.
    EXPECT_EQ(plat::AsciiDigits(picker.GetEditText()), u"03/02/2021");
    int y = 0, m = 0, d = 0;
    ASSERT_TRUE(picker.GetDate(y, m, d));
    EXPECT_EQ(y * 10000 + m * 100 + d, 20210302);
    EXPECT_FALSE(picker.SetDate(2021, 2, 30));
    // Text put in unchecked stays as given until a date is chosen; while it
    // is no date the picker gives none.
    picker.SetEditText(u"02/30/2021");
    picker.SetFormat("MM/dd/yyyy");
    EXPECT_EQ(picker.GetEditText(), u"02/30/2021");
    EXPECT_FALSE(picker.GetDate(y, m, d));
    picker.SetDate(2022, 1, 5);
    EXPECT_EQ(plat::AsciiDigits(picker.GetEditText()), u"01/05/2022");
    picker.SetFormat("yyyy-MM-dd");
    EXPECT_EQ(plat::AsciiDigits(picker.GetEditText()), u"2022-01-05");
}

// Under an Arabic locale the picker shows Arabic-Indic digits; its date is
// the same.
TEST(DatePicker, GivesItsDateWhateverDigitsItShows)
{
    plat::ToolkitLocale arabic("ar_EG");
    plat::Window host;
    ASSERT_TRUE(host.CreateTopLevel(u"host", {0, 0, 300, 100}));
    plat::DatePicker picker;
    ASSERT_TRUE(picker.CreatePicker(&host, 1000, {10, 10, 150, 30}));
    ASSERT_TRUE(picker.SetDate(2021, 3, 2));
    const std::u16string shown = picker.GetEditText();
    EXPECT_NE(shown.find(u'\u0662'), std::u16string::npos); // the 2 of 2021
    EXPECT_EQ(plat::AsciiDigits(shown), u"03/02/2021");
    int y = 0, m = 0, d = 0;
    ASSERT_TRUE(picker.GetDate(y, m, d));
    EXPECT_EQ(y * 10000 + m * 100 + d, 20210302);
}

} // namespace

} // namespace date_picker_test
