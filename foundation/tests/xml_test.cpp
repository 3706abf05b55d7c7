#include <gtest/gtest.h>

#include <sstream>

#include "foundation/ParamXml.h"

namespace {
std::string Text(const pugi::xml_node& node)
{
    std::ostringstream out;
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
    AddXmlStringParam(info, "endTime", CStr());
    AddXmlBoolParam(info, "degassed", true);
    AddXmlBoolParam(info, "weighed", false);
    pugi::xml_node list = AddXmlSelectList(info, "gas");
    AddXmlListItem(list, "1", "N\xE2\x82\x82", true);
    AddXmlListItem(list, "2", "Ar", false);
    pugi::xml_node data = AddXmlDataNode(doc.Root(), "AdsorptionData");
    AddXmlTypedElement(data, "point", "double");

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
    pugi::xml_node none;
    EXPECT_TRUE(AddXmlDataNode(none, "x").empty());
    EXPECT_TRUE(AddXmlBoolParam(none, "x", true).empty());
    EXPECT_TRUE(AddXmlListItem(none, "x", "y", false).empty());
    AddXmlStringParam(none, "x", CStr(u"y"));
}
