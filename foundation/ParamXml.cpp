#include "foundation/ParamXml.h"

#include <string>
#include <string_view>
#include <locale>
#include <sstream>

namespace {

bool IsXmlChar(uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// The text as XML 1.0 can hold it: UTF-8 in which every character that XML
// does not allow (control characters, U+FFFE, U+FFFF, surrogates) and every
// byte that is not part of a valid UTF-8 sequence becomes U+FFFD.
std::string XmlText(std::string_view in)
{
    static const char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        auto b = uint8_t(in[i]);
        size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        uint32_t c = 0;
        bool valid = n != 0 && i + n <= in.size();
        if (valid) {
            c = n == 1 ? b : b & (0x7Fu >> n);
            for (size_t k = 1; k < n && valid; ++k) {
                auto t = uint8_t(in[i + k]);
                valid = (t & 0xC0) == 0x80;
                c = c << 6 | (t & 0x3Fu);
            }
            // Overlong forms are not valid UTF-8.
            static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = valid && c >= kLeast[n];
        }
        if (valid && IsXmlChar(c)) {
            out.append(in.substr(i, n));
            i += n;
        } else {
            out += kReplacement;
            i += valid ? n : 1;
        }
    }
    return out;
}

std::string XmlText(const char* s) { return XmlText(std::string_view(s ? s : "")); }

} // namespace

ParamXmlDocument::ParamXmlDocument(const char* type, const char* version)
{
    m_root = m_doc.append_child("root");
    pugi::xml_node t = m_root.append_child("type");
    t.append_attribute("version").set_value(XmlText(version).c_str());
    t.text().set(XmlText(type).c_str());
}

namespace {
const char* Safe(const char* s) { return s ? s : ""; }
} // namespace

// Every text and attribute value goes through XmlText, so that the document
// is always well-formed whatever the texts hold.

pugi::xml_node AddXmlDataNode(pugi::xml_node parent, const char* id)
{
    pugi::xml_node n = parent.append_child("data");
    n.append_attribute("id").set_value(XmlText(id).c_str());
    return n;
}

pugi::xml_node AddXmlBoolParam(pugi::xml_node parent, const char* id, bool value)
{
    pugi::xml_node n = parent.append_child("paramBool");
    n.append_attribute("id").set_value(XmlText(id).c_str());
    n.append_attribute("value").set_value(value ? "true" : "false");
    return n;
}

void AddXmlStringParam(pugi::xml_node parent, const char* name, const CStr& text)
{
    pugi::xml_node n = parent.append_child(Safe(name));
    n.append_child("type").text().set("string");
    n.append_child("value").text().set(XmlText(text.ToUtf8()).c_str());
}

pugi::xml_node AddXmlSelectList(pugi::xml_node parent, const char* id)
{
    pugi::xml_node n = parent.append_child("selectList");
    n.append_attribute("id").set_value(XmlText(id).c_str());
    return n;
}

pugi::xml_node AddXmlListItem(pugi::xml_node parent, const char* id, const char* text, bool selected)
{
    pugi::xml_node n = parent.append_child("item");
    n.append_attribute("id").set_value(XmlText(id).c_str());
    n.append_attribute("selected").set_value(selected ? "true" : "false");
    n.text().set(XmlText(text).c_str());
    return n;
}

pugi::xml_node AddXmlTypedElement(pugi::xml_node parent, const char* name, const char* type)
{
    pugi::xml_node n = parent.append_child(Safe(name));
    n.append_child("type").text().set(XmlText(type).c_str());
    return n;
}

void WriteXmlTypedInt(pugi::xml_node parent, const char* name, int16_t value)
{
    pugi::xml_node n = AddXmlTypedElement(parent, name, "int");
    n.append_child("value").text().set(std::to_string(value).c_str());
}

void WriteXmlDouble(pugi::xml_node parent, const char* name, double value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    parent.append_child(Safe(name)).text().set(text.str().c_str());
}

void WriteXmlTypedDouble(pugi::xml_node parent, const char* name, double value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    pugi::xml_node n = parent.append_child(Safe(name));
    n.append_child("type").text().set("float");
    n.append_child("value").text().set(text.str().c_str());
}
