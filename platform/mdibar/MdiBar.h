#pragma once
// The main frame's menu bar as the units use it, and the placing of MDI
// children. Bar positions are counted as the program counts them: while the
// active MDI child is maximised its window menu holds position 0 of the bar
// (the toolkit shows it in the bar's corner instead), so the bar's own items
// start at 1 then.

#include <string>
#include <vector>

#include "platform/window/Frame.h"

namespace plat::mdibar {

// Whether the frame's active MDI child is maximised.
bool IsActiveChildMaximized(const MainFrame& frame);

// Inserts the items of a menu resource (those of its first popup, or its
// top level when it has no popup) as a popup titled caption at the bar
// position; commands reach the frame's OnCommand. Invalid when the resource
// is missing or the position lies beyond the bar.
MenuRef InsertResourcePopup(MainFrame& frame, int position, int menuId, const std::u16string& caption);
// Deletes the bar item at the position (a popup with its items).
bool RemoveBarItem(MainFrame& frame, int position);
// The bar item at the position as the program counts it.
std::u16string BarItemText(const MainFrame& frame, int position);
int BarItemCount(const MainFrame& frame);
// Redraws the menu bar; the count of redraws of the run is kept for tests.
void RedrawMenuBar(MainFrame& frame);
int MenuBarRedrawCount();

// -1 when no item of the bar has the command, 0 when it is greyed, 1 when
// enabled.
int MenuItemState(const MainFrame& frame, int commandId);

// Places the child's top left corner at the point (in the MDI area) and
// sizes it so that its client area has the size.
void PlaceChild(MdiChild& child, Point topLeft, Size clientSize);
// The child's position in the MDI area and its client size.
Point ChildPosition(const MdiChild& child);
Size ChildClientSize(MdiChild& child);
// The child's large icon from an icon resource; false when it is missing.
bool SetChildIcon(MdiChild& child, int iconId);
// The icon resource last set as the child's large icon (0: none).
int ChildIconId(const MdiChild& child);
// The height of the main frame's status bar (0 when it has none).
int StatusBarHeight(const MainFrame& frame);

} // namespace plat::mdibar
