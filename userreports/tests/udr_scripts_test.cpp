// The script library of a script-defined report: its entries, its stored
// record (checked against the bytes there are) and the reading of script
// files in their three encodings.

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/BinaryIO.h"
#include "userreports/CUDRScripts.h"

namespace udr_scripts_test {

// Checks the script library and the script file reader directly, without an interpreter. Library
// records are written through Written and read back from string streams, and some are put together
// field by field to imitate older or damaged ones. The file reader is checked on raw bytes, for
// both the text it gives and its result code.
std::string Written(const CDataContainer& object)
{
    std::ostringstream out;
    EXPECT_TRUE(object.Write(out));
    return out.str();
}

TEST(ScriptLibrary, IdsOnlyGrowAndTheCapacityHolds)
{
    CUDRScripts library(2);
    EXPECT_EQ(library.Add(CStr(u"a"), CStr(u"x = 1")), 1);
    EXPECT_EQ(library.Add(CStr(u"b"), CStr(u"y = 2")), 2);
    // A full library answers 0, which is why ids start at 1.
    EXPECT_EQ(library.Add(CStr(u"c"), CStr(u"z")), 0); // full
    EXPECT_TRUE(library.Remove(1));
    EXPECT_FALSE(library.Remove(1));
    EXPECT_FALSE(library.Remove(0));
    // Removing 1 makes room but does not free its id, so a configuration that still refers to 1
    // cannot end up with another script.
    EXPECT_EQ(library.Add(CStr(u"c"), CStr(u"z")), 3);
    EXPECT_EQ(library.GetName(3), CStr(u"c"));
    EXPECT_EQ(library.GetText(2), CStr(u"y = 2"));
    EXPECT_EQ(library.GetName(1), CStr());
    EXPECT_EQ(library.GetText(0), CStr());
    library.SetDefaults();
    EXPECT_TRUE(library.GetEntries().empty());
    // SetDefaults restarts the numbering as well, unlike Remove.
    EXPECT_EQ(library.Add(CStr(u"d"), CStr()), 1);
}

TEST(ScriptLibrary, TheRecordRoundTripsAndAVersionOneRecordGetsItsFlag)
{
    CUDRScripts library;
    library.Add(CStr(u"first"), CStr(u"graph('G')\r\n"));
    library.Add(CStr(u"second"), CStr(u"summary('S')"));
    // Leaves one entry with id 2 and next id 3, so a count, an id and a next id that were mixed up
    // would show.
    library.Remove(1);
    const std::string bytes = Written(library);
    EXPECT_EQ(bytes.size(), library.GetStreamSize());
    CUDRScripts back;
    std::istringstream in(bytes);
    ASSERT_TRUE(back.Read(in));
    ASSERT_EQ(back.GetEntries().size(), 1u);
    EXPECT_EQ(back.GetEntries()[0].id, 2);
    EXPECT_EQ(back.GetNextId(), 3);
    EXPECT_EQ(Written(back), bytes);

    // Version 1: no flags; read with flag 1 and written as version 2.
    std::ostringstream old;
    // The fields are the version, the count 1, the next id 8, then one entry with id 7, its name
    // and its text.
    NBinary::Put<uint8_t>(old, 1);
    NBinary::Put<int32_t>(old, 1);
    NBinary::Put<int32_t>(old, 8);
    NBinary::Put<int32_t>(old, 7);
    CStr(u"old").Write(old);
    CStr(u"x = 1").Write(old);
    CUDRScripts older;
    std::istringstream oldIn(old.str());
    ASSERT_TRUE(older.Read(oldIn));
    ASSERT_EQ(older.GetEntries().size(), 1u);
    EXPECT_EQ(older.GetEntries()[0].flag, 1);
    EXPECT_EQ(older.GetText(7), CStr(u"x = 1"));
    EXPECT_EQ(static_cast<uint8_t>(Written(older)[0]), 2);
}

TEST(ScriptLibrary, ACountTheRecordCannotHoldIsRefusedBeforeAnythingIsMade)
{
    // One real entry follows. The counts are negative, one too many, and far beyond the bytes
    // there are.
    for (int32_t count : {-1, 2, 1 << 30}) {
        std::ostringstream out;
        NBinary::Put<uint8_t>(out, 2);
        NBinary::Put<int32_t>(out, count);
        NBinary::Put<int32_t>(out, 2);
        NBinary::Put<int32_t>(out, 1);
        CStr(u"only").Write(out);
        CStr(u"one").Write(out);
        NBinary::Put<int32_t>(out, 1);
        CUDRScripts library;
        library.Add(CStr(u"kept?"), CStr());
        std::istringstream in(out.str());
        EXPECT_FALSE(library.Read(in)) << count;
        // The entry added before the read is gone too: a refused record leaves an empty library.
        EXPECT_TRUE(library.GetEntries().empty()) << count;
    }
}

TEST(ScriptFiles, LineEndsBecomeCrLfInEveryEncoding)
{
    struct Case {
        std::string bytes;
        std::u16string text;
        int code;
    };
    // Holds a lone LF, a CR LF pair and a lone CR. The pair must stay one line end.
    const std::string lf = "a\nb\r\nc\rd";
    std::string utf16 = "\xFF\xFE";
    // Widens the ASCII text to little-endian UTF-16 after its mark.
    for (char ch : lf) {
        utf16.push_back(ch);
        utf16.push_back('\0');
    }
    // Text beyond ASCII behind a mark is still converted, but reported with its own code. The
    // explicit length of 4 keeps the leading zero bytes, which would otherwise end the string at
    // once.
    const std::vector<Case> cases = {
        {lf, u"a\r\nb\r\nc\r\nd", UDRScriptRead},
        {"\xEF\xBB\xBF" + lf, u"a\r\nb\r\nc\r\nd", UDRScriptRead},
        {utf16, u"a\r\nb\r\nc\r\nd", UDRScriptRead},
        // Windows-1252 for files without a mark.
        {"caf\xE9\n", u"caf\u00E9\r\n", UDRScriptRead},
        {"\xEF\xBB\xBF" "caf\xC3\xA9", u"caf\u00E9", UDRScriptNotAscii},
        {std::string("\xFF\xFE\x01\x01", 4), u"\u0101", UDRScriptNotAscii},
        {"\xEF\xBB\xBF", u"", UDRScriptNotConverted},
        {"\xFE\xFFx", u"", UDRScriptUnsupportedMark},
        {std::string("\x00\x00\xFE\xFF", 4), u"", UDRScriptUnsupportedMark},
    };
    for (const auto& c : cases) {
        CStr text;
        EXPECT_EQ(ReadUDRScriptBytes(c.bytes, text), c.code) << c.bytes;
        EXPECT_EQ(text, CStr(c.text)) << c.bytes;
    }
}

} // namespace udr_scripts_test
