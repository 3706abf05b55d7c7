/*
 * The tests build small documents with the ParamXml helpers and compare the serialised text with
 * the exact string expected. For characters that XML forbids, the output is first checked by
 * WellFormed, which decodes the bytes itself instead of relying on the parser to object, and is
 * then parsed again to see which characters were replaced.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "foundation/ParamXml.h"

namespace xml_test {

namespace {
std::string Text(const pugi::xml_node& node)
{
    std::ostringstream out;
    // Raw format adds no indentation or line breaks, so a whole tree can be compared with one
    // literal.
    node.print(out, "", pugi::format_raw);
    return out.str();
}
} // namespace

TEST(ParamXml, NewDocumentHoldsItsTypeAndVersion)
{
    ParamXmlDocument doc("GasAdsSample", "1.0");
    EXPECT_EQ(Text(doc.Document()), "<root><type version=\"1.0\">GasAdsSample</type></root>");
    EXPECT_STREQ(doc.Root().name(), "root");
}

TEST(ParamXml, BuildersWriteTheElementLayout)
{
    ParamXmlDocument doc("StaticChemiSample", "1.0");
    pugi::xml_node info = AddXmlTypedElement(doc.Root(), "sampleInformation", "GasAdsSampleInformation");
    AddXmlStringParam(info, "startTime", CStr(u"12:00 \u00B0C"));
    // An empty string must still produce its value element, as the expected text shows.
    AddXmlStringParam(info, "endTime", CStr());
    AddXmlBoolParam(info, "degassed", true);
    AddXmlBoolParam(info, "weighed", false);
    pugi::xml_node list = AddXmlSelectList(info, "gas");
    AddXmlListItem(list, "1", "N\xE2\x82\x82", true);
    AddXmlListItem(list, "2", "Ar", false);
    pugi::xml_node data = AddXmlDataNode(doc.Root(), "AdsorptionData");
    AddXmlTypedElement(data, "point", "double");

    // The literal is split before the C of "\xC2\xB0" because C is a hex digit and would otherwise
    // be taken into the escape.
    EXPECT_EQ(Text(doc.Root()),
              "<root><type version=\"1.0\">StaticChemiSample</type>"
              "<sampleInformation><type>GasAdsSampleInformation</type>"
              "<startTime><type>string</type><value>12:00 \xC2\xB0" "C</value></startTime>"
              "<endTime><type>string</type><value></value></endTime>"
              "<paramBool id=\"degassed\" value=\"true\"/><paramBool id=\"weighed\" value=\"false\"/>"
              "<selectList id=\"gas\"><item id=\"1\" selected=\"true\">N\xE2\x82\x82</item>"
              "<item id=\"2\" selected=\"false\">Ar</item></selectList></sampleInformation>"
              "<data id=\"AdsorptionData\"><point><type>double</type></point></data></root>");
}

TEST(ParamXml, EmptyParentAddsNothing)
{
    // A default-constructed node is a null handle. The helpers must pass the emptiness on, so a
    // chain of calls on a missing parent does nothing; the string helper is merely called.
    pugi::xml_node none;
    EXPECT_TRUE(AddXmlDataNode(none, "x").empty());
    EXPECT_TRUE(AddXmlBoolParam(none, "x", true).empty());
    EXPECT_TRUE(AddXmlListItem(none, "x", "y", false).empty());
    AddXmlStringParam(none, "x", CStr(u"y"));
}

namespace {

// Whether a code point is a character that XML 1.0 allows.
bool IsXmlChar(uint32_t c)
{
    // Below 0x20 only tab, line feed and carriage return pass. The gaps between the ranges are the
    // surrogates and U+FFFE and U+FFFF. 0x7F is allowed, which the last test relies on.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// Checks the serialised document strictly: valid UTF-8, every character and
// every character reference one that XML 1.0 allows; then parses it.
::testing::AssertionResult WellFormed(const std::string& xml)
{
    for (size_t i = 0; i < xml.size();) {
        auto b = uint8_t(xml[i]);
        // The leading bits give the length: 110 for two bytes, 1110 for three, 11110 for four.
        // 0xC2 >> 5 is 6, so two bytes; a stray continuation byte such as 0x82 matches nothing and
        // gives 0.
        int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > xml.size())
            return ::testing::AssertionFailure() << "bad UTF-8 at " << i;
        // The mask keeps the lead byte's payload, 0x0F for three bytes. E2 82 82 then runs 0x2,
        // 0x82, 0x2082.
        uint32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) {
            auto t = uint8_t(xml[i + k]);
            if ((t & 0xC0) != 0x80)
                return ::testing::AssertionFailure() << "bad UTF-8 at " << i;
            c = c << 6 | (t & 0x3F);
        }
        if (!IsXmlChar(c))
            return ::testing::AssertionFailure() << "character " << c << " at " << i;
        i += n;
    }
    // A forbidden character written as a reference, such as "&#1;", is plain ASCII and passes the
    // loop above, so references are decoded separately, in hex or decimal.
    for (size_t at = xml.find("&#"); at != std::string::npos; at = xml.find("&#", at + 2)) {
        size_t end = xml.find(';', at);
        bool hex = at + 2 < xml.size() && xml[at + 2] == 'x';
        uint32_t c = uint32_t(std::stoul(xml.substr(at + (hex ? 3 : 2), end - at), nullptr, hex ? 16 : 10));
        if (!IsXmlChar(c))
            return ::testing::AssertionFailure() << "reference to character " << c;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r)
        return ::testing::AssertionFailure() << r.description();
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(ParamXml, CharactersXmlDoesNotAllowAreReplaced)
{
    ParamXmlDocument doc("GasAdsSample", "1.0");
    pugi::xml_node info = AddXmlTypedElement(doc.Root(), "sampleInformation", "x\x01y");
    std::u16string wide = u"a\u0001b\uFFFFc\uFFFEd\u0008e\tf\ng";
    // Appended as a number because a literal may not name a surrogate. The h that follows is no
    // second half, while U+1F600 after it is a proper pair and must survive.
    wide += char16_t(0xD800);   // a surrogate without its pair
    wide += u"h\U0001F600i";
    AddXmlStringParam(info, "comment", CStr(wide));
    // The item text holds three faults: a control character, U+FFFF in valid UTF-8, and a lead
    // byte 0xC3 with nothing after it. Each must give one U+FFFD.
    AddXmlListItem(AddXmlSelectList(info, "g\x1Fh"), "1", "N\x02\xEF\xBF\xBF\xC3", true);
    AddXmlBoolParam(info, "b\x7F\x0B", true);
    std::ostringstream out;
    doc.Document().save(out);
    std::string xml = out.str();
    ASSERT_TRUE(WellFormed(xml)) << xml;

    pugi::xml_document back;
    ASSERT_TRUE(back.load_string(xml.c_str()));
    pugi::xml_node readInfo = back.child("root").child("sampleInformation");
    // Each character that cannot be written becomes U+FFFD; the rest stays.
    EXPECT_STREQ(readInfo.child("comment").child_value("value"),
                 "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD" "d\xEF\xBF\xBD" "e\tf\ng\xEF\xBF\xBD"
                 "h\xF0\x9F\x98\x80i");
    EXPECT_STREQ(readInfo.child_value("type"), "x\xEF\xBF\xBDy");
    EXPECT_STREQ(readInfo.child("selectList").attribute("id").value(), "g\xEF\xBF\xBDh");
    EXPECT_STREQ(readInfo.child("selectList").child_value("item"), "N\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_STREQ(readInfo.child("paramBool").attribute("id").value(), "b\x7F\xEF\xBF\xBD");
}

} // namespace xml_test
