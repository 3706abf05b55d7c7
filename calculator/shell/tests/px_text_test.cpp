// The texts passed to the fluid library and read back from it: the
// library's single-byte code page, blank-padded buffers, a NUL ending a text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calculator/shell/FluidLibrary.h"

namespace px_text_test {

using praxol::PxText;

TEST(PxTexts, TextsGoInPaddedAndComeBackWithoutTheirPadding)
{
    const struct {
        int length;
        std::string in;
        std::string raw;   // the buffer as the library sees it
        std::string back;  // the buffer's text read back
    } cases[] = {
        {8, "DEF", "DEF     ", "DEF"},
        {3, "DEF", "DEF", "DEF"},
        {4, "", "    ", ""},
        {5, "toolong", "toolo", "toolo"},
        // Degree sign and e acute: one byte each in the code page, two in UTF-8.
        {6, "\xC2\xB0" "C", "\xB0" "C    ", "\xC2\xB0" "C"},
        {10, "caf\xC3\xA9  ", "caf\xE9      ", "caf\xC3\xA9"},
        // Blanks inside a text stay; only the trailing ones go.
        {20, "a   b", "a   b               ", "a   b"},
        {24, std::string(17, 'x') + "       y", std::string(17, 'x') + "       ", std::string(17, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const PxText t(c.length, c.in);
        EXPECT_EQ(t.Raw(), c.raw);
        EXPECT_EQ(t.Text(), c.back);
    }
}

TEST(PxTexts, TheLibrarysAnswerEndsAtANulOrAtItsLastNonBlank)
{
    // Every length of padding around the eight-byte steps, with and without
    // a code-page letter before it.
    for (const std::string word : {"Error 12", "\xE9t\xE9"}) {
        const std::string utf8 = word == "Error 12" ? word : "\xC3\xA9t\xC3\xA9";
        for (size_t pad = 0; pad <= 20; ++pad) {
            SCOPED_TRACE(::testing::Message() << word.size() << " + " << pad);
            PxText t(static_cast<int>(word.size() + pad));
            std::memcpy(t.Buffer(), word.data(), word.size());
            EXPECT_EQ(t.Text(), utf8);
        }
        PxText ended(40);
        std::memcpy(ended.Buffer(), word.data(), word.size());
        ended.Buffer()[word.size()] = '\0';
        ended.Buffer()[word.size() + 1] = 'z';
        EXPECT_EQ(ended.Text(), utf8);
    }
    EXPECT_EQ(PxText(255).Text(), "");
    EXPECT_EQ(PxText(0).Text(), "");
}

} // namespace px_text_test
