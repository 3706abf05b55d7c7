#pragma once
// A dialog's title shown whole in its title bar: the room a title needs and
// widening a dialog to it.

#include "foundation/CStr.h"

namespace plat {
class Dialog;
}

// The width a dialog needs to show a title whole in its title bar (the
// window manager's bar adds its icon and buttons to the text).
int DialogTitleRoom(const CStr& title);

// Widens the dialog to show the title whole, never beyond the screen's work
// area: its controls keep their places in the middle, a control as wide as
// the dialog (a status bar) takes the new width.
void WidenDialogToShowTitle(plat::Dialog& dialog, const CStr& title);
