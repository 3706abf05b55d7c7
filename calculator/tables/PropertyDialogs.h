#pragma once
// The Options menu's property dialogs: `Properties` chooses which
// properties new tables show (four tabs of check boxes, bulk columns only
// or bulk, liquid and vapour columns), `PropertyOrder` the order of their
// columns. Both are loaded once and shown modally; they change only the
// choice for tables still to come.

#include "platform/window/Dialog.h"

namespace praxol {

// Shows the dialog modally; answers the dialog result.
int ShowPropertiesDialog();
int ShowPropertyOrderDialog();
// The loaded dialogs (loaded at the first call), for tests.
plat::Dialog& PropertiesDialog();
plat::Dialog& PropertyOrderDialog();
// The tab the Properties dialog shows (1..4), and choosing one as the user does.
int PropertiesTab();
void ChoosePropertiesTab(int tab);

} // namespace praxol
