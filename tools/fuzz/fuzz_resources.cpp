// The resource text format: parse outside text into strings, menus, dialog
// templates and picture entries, and build every dialog it defines.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/res/ResourceParser.h"
#include "platform/window/Dialog.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    plat::res::ResourceParser::Result r = plat::res::ResourceParser::Parse(text, "fuzz/fuzz.rc");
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
