#pragma once
// How the graph dialogs edit an item font: through the report font dialog,
// reached by this pointer so that the graph code needs nothing more of it
// (tests put their own editor here). The option value is passed on
// (0x100D3 for the legend font, 0 otherwise). Answers whether the font changed.

#include <cstdint>

#include "platform/window/Window.h"
#include "reports/CReportFont.h"

using GraphEditItemFontFn = bool (*)(CReportFont& font, plat::Window* parent, uint32_t option);
GraphEditItemFontFn& GraphEditItemFont();
