#pragma once
// Parameter XML documents: the XML export of sample documents is built with
// these functions, which fix the element and attribute names of the format.
//   <root><type version="V">T</type> ... </root>

#include <pugixml.hpp>

#include "foundation/CStr.h"

class ParamXmlDocument {
public:
    ParamXmlDocument(const char* type, const char* version);
    ParamXmlDocument(const ParamXmlDocument&) = delete;
    ParamXmlDocument& operator=(const ParamXmlDocument&) = delete;

    pugi::xml_document& Document() { return m_doc; }
    const pugi::xml_document& Document() const { return m_doc; }
    // The "root" element, parent of the caller's top-level elements.
    pugi::xml_node Root() const { return m_root; }

private:
    pugi::xml_document m_doc;
    pugi::xml_node m_root;
};

pugi::xml_node AddXmlDataNode(pugi::xml_node parent, const char* id);
pugi::xml_node AddXmlBoolParam(pugi::xml_node parent, const char* id, bool value);
void AddXmlStringParam(pugi::xml_node parent, const char* name, const CStr& text);
pugi::xml_node AddXmlSelectList(pugi::xml_node parent, const char* id);
pugi::xml_node AddXmlListItem(pugi::xml_node parent, const char* id, const char* text, bool selected);
pugi::xml_node AddXmlTypedElement(pugi::xml_node parent, const char* name, const char* type);

// A number parameter: element `name` with "type" "float" and "value" the
// number as a stream writes it by default (six significant digits).
void WriteXmlTypedDouble(pugi::xml_node parent, const char* name, double value);
// The same with "type" "int" and the decimal text of a 16-bit number.
void WriteXmlTypedInt(pugi::xml_node parent, const char* name, int16_t value);
// A plain number element: `name` whose text is the number as a stream
// writes it by default.
void WriteXmlDouble(pugi::xml_node parent, const char* name, double value);
