/*
 * Checks version texts, the version block filled by hand, and the block read back from the running
 * program's own file. The last test compares that block with the build's version text, so the two
 * have to agree.
 */
#include <gtest/gtest.h>

#include "platform/app/VersionInfo.h"
#include "platform/os/Process.h"

namespace version_block_test {

using namespace plat;

TEST(VersionBlock, VersionTextsParseIntoFourNumbers)
{
    struct Case {
        const char* text;
        std::array<int, 4> parts;
    };
    // Missing parts read as 0, and a part that is no number reads as 0 without shifting the rest:
    // x.3 gives 0, 3, 0, 0.
    const Case cases[] = {
        {"1.0.0.0", {1, 0, 0, 0}}, {"4.12.3.77", {4, 12, 3, 77}}, {"2.5", {2, 5, 0, 0}}, {"", {0, 0, 0, 0}},
        {"x.3", {0, 3, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseVersionText(c.text), c.parts) << c.text;
}

TEST(VersionBlock, FixedRecordPacksTheVersionWordsAndTextsSitUnderTheirTranslation)
{
    VersionBlock b;
    b.fixed.SetFileVersion(4, 12, 3, 77);
    // The high word holds the first number of each pair: 4 and 12 give 0x0004000C, 3 and 77 (0x4D)
    // give 0x0003004D.
    EXPECT_EQ(b.fixed.FileVersionMS(), 0x0004000Cu);
    EXPECT_EQ(b.fixed.FileVersionLS(), 0x0003004Du);
    b.SetString(0x0409, 0x04B0, u"ProductName", u"P");
    std::u16string value;
    EXPECT_TRUE(b.QueryString(u"\\StringFileInfo\\040904B0\\ProductName", &value));
    EXPECT_EQ(value, u"P");
    // The translation key is matched by case, so lower-case hex digits find nothing.
    EXPECT_FALSE(b.QueryString(u"\\StringFileInfo\\040904b0\\ProductName", &value));
    EXPECT_FALSE(b.QueryTranslations(nullptr));
}

TEST(VersionBlock, TheProgramFileHasTheBuildsBlockOtherFilesNone)
{
    auto own = VersionBlockOfFile(ProgramPath());
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->fixed.words[0], FixedFileVersion::Signature);
    const auto v = ParseVersionText(BuildVersionText());
    EXPECT_EQ(own->fixed.FileVersionMS(), static_cast<uint32_t>(v[0] << 16 | v[1]));
    std::u16string version;
    ASSERT_TRUE(own->QueryString(u"\\StringFileInfo\\040904B0\\ProductVersion", &version));
    const std::string text = BuildVersionText();
    EXPECT_EQ(version, std::u16string(text.begin(), text.end()));
    EXPECT_FALSE(VersionBlockOfFile("/bin/sh").has_value());
    EXPECT_FALSE(VersionBlockOfFile("").has_value());
}

} // namespace version_block_test
