#include "foundation/ParamXml.h"

ParamXmlDocument::ParamXmlDocument(const char* type, const char* version)
{
    m_root = m_doc.append_child("root");
    pugi::xml_node t = m_root.append_child("type");
    t.append_attribute("version").set_value(version ? version : "");
    t.text().set(type ? type : "");
}

namespace {
const char* Safe(const char* s) { return s ? s : ""; }
} // namespace

pugi::xml_node AddXmlDataNode(pugi::xml_node parent, const char* id)
{
    pugi::xml_node n = parent.append_child("data");
    n.append_attribute("id").set_value(Safe(id));
    return n;
}

pugi::xml_node AddXmlBoolParam(pugi::xml_node parent, const char* id, bool value)
{
    pugi::xml_node n = parent.append_child("paramBool");
    n.append_attribute("id").set_value(Safe(id));
    n.append_attribute("value").set_value(value ? "true" : "false");
    return n;
}

void AddXmlStringParam(pugi::xml_node parent, const char* name, const CStr& text)
{
    pugi::xml_node n = parent.append_child(Safe(name));
    n.append_child("type").text().set("string");
    n.append_child("value").text().set(text.ToUtf8().c_str());
}

pugi::xml_node AddXmlSelectList(pugi::xml_node parent, const char* id)
{
    pugi::xml_node n = parent.append_child("selectList");
    n.append_attribute("id").set_value(Safe(id));
    return n;
}

pugi::xml_node AddXmlListItem(pugi::xml_node parent, const char* id, const char* text, bool selected)
{
    pugi::xml_node n = parent.append_child("item");
    n.append_attribute("id").set_value(Safe(id));
    n.append_attribute("selected").set_value(selected ? "true" : "false");
    n.text().set(Safe(text));
    return n;
}

pugi::xml_node AddXmlTypedElement(pugi::xml_node parent, const char* name, const char* type)
{
    pugi::xml_node n = parent.append_child(Safe(name));
    n.append_child("type").text().set(Safe(type));
    return n;
}
