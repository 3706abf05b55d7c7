#pragma once
// Hooks of the graph dialogs.
//
// How the graph dialogs edit an item font: through the report font dialog,
// reached by this pointer so that the graph code needs nothing more of it
// (tests put their own editor here). The option value is passed on
// (0x100D3 for the legend font, 0 otherwise). Answers whether the font changed.

#include <cstdint>
#include <functional>

#include "platform/window/Window.h"
#include "reports/CReportFont.h"

using GraphEditItemFontFn = bool (*)(CReportFont& font, plat::Window* parent, uint32_t option);
GraphEditItemFontFn& GraphEditItemFont();

namespace plat { class Dialog; }
// Called by each graph dialog once its controls are filled (tests drive the
// dialog from here: set controls, then OnOK or OnCancel).
std::function<void(plat::Dialog&)>& GraphDialogShownHook();
