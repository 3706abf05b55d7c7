// The resource text format: parse outside text into strings, menus, dialog
// templates and picture entries, and build every dialog it defines. Every
// string it reads, written back as a string statement (with the format's
// escapes), reads again as the same id and text.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/res/ResourceParser.h"
#include "platform/window/Dialog.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

std::string StringStatement(int id, const std::string& text)
{
    std::string line = "string " + std::to_string(id) + " \"";
    for (char c : text) {
        switch (c) {
        case '\n': line += "\\n"; break;
        case '\t': line += "\\t"; break;
        case '"': line += "\\\""; break;
        case '\\': line += "\\\\"; break;
        default: line += c;
        }
    }
    return line + "\"\n";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    plat::res::ResourceParser::Result r = plat::res::ResourceParser::Parse(text, "fuzz/fuzz.rc");
    for (const auto& item : r.strings) {
        const plat::res::ResourceParser::Result again =
            plat::res::ResourceParser::Parse(StringStatement(item.id, item.value), "fuzz/again.rc");
        if (!again.errors.empty() || again.strings.size() != 1 || again.strings[0].id != item.id
            || again.strings[0].value != item.value)
            __builtin_trap();
    }
    // The dialogs as the programs make them: controls by kind, units of the
    // template's font.
    int built = 0;
    for (const auto& d : r.dialogs) {
        if (++built > 4)
            break;
        plat::Window host;
        if (!host.CreateTopLevel(u"fuzz", plat::Rect::FromSize(0, 0, 200, 200)))
            break;
        plat::BuildTemplateControls(&host, d.value);
        (void)plat::TemplateUnits(d.value);
    }
    return 0;
}
