#include "platform/os/SizeText.h"
#include "platform/testing/CommaNumbers.h"

#include <gtest/gtest.h>

using plat::SizeText;

// Sizes as the file manager says them: bytes below 1000, then kB, MB, GB …
// of 1000 each with one decimal, the unit stepping up where a size would
// round to 1000.0 of the smaller one; a decimal point also where the locale
// writes a decimal comma.
TEST(SizeText, SaysSizesInDecimalUnitsAsTheFileManagerDoes)
{
    CommaNumbers comma;
    const struct {
        uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {2, "2 bytes"},
        {999, "999 bytes"},
        {1000, "1.0 kB"},
        {1049, "1.0 kB"},
        {1050, "1.1 kB"},
        {1536, "1.5 kB"},
        {999949, "999.9 kB"},
        {999950, "1.0 MB"},
        {999999, "1.0 MB"},
        {1000000, "1.0 MB"},
        {1048576, "1.0 MB"},
        {42500000, "42.5 MB"},
        {200041475, "200.0 MB"},
        {212860928, "212.9 MB"},
        {999949999, "999.9 MB"},
        {999950000, "1.0 GB"},
        {1000000000, "1.0 GB"},
        {1500000000, "1.5 GB"},
        {1073741824, "1.1 GB"},
        {999949999999, "999.9 GB"},
        {5000000000000, "5.0 TB"},
        {UINT64_MAX, "18.4 EB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}
