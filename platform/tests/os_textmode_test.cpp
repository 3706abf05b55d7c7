#include <gtest/gtest.h>

#include "platform/os/TestFolder.h"
#include "platform/os/TextModeFile.h"

namespace os_textmode_test {

TEST(TextModeFile, ReadsAsTheCRuntimeDoes)
{
    OsTempFolder folder;
    struct Case {
        std::string bytes;
        std::string delivered;
    };
    const Case cases[] = {
        {"ab\r\ncd", "ab\ncd"},
        {"a\rb", "a\rb"},          // a lone CR stays
        {"a\r\r\nb", "a\r\nb"},    // only the CR before the LF goes
        {"ab\x1A" "cd", "ab"},     // 0x1A ends the file
        {"a\r", "a\r"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"", ""},
    };
    for (const Case& c : cases) {
        auto read = plat::ReadFileTextMode(folder.Write("f.dat", c.bytes));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.delivered);
    }
    EXPECT_FALSE(plat::ReadFileTextMode(folder.Path("missing.dat")).has_value());
    // At most the asked number of bytes.
    EXPECT_EQ(*plat::ReadFileTextMode(folder.Write("g.dat", "a\r\nbcdef"), 3), "a\nb");
}

} // namespace os_textmode_test
