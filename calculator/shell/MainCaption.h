#pragma once
// The main window's caption, status line and menu state.

#include <functional>
#include <string>

namespace praxol::GeneralCode {

void UpdateMainCaption();
void UpdateTableStatus();
// The names of the current substance's components joined by "/" ("R32/R125").
std::string ComponentNames();
// " (" + the fractions of the current mixture joined by "/" + ")".
std::string CompositionText();
// "Default", "NBP", "ASHRAE", "IIR", "User specified" by choice 0..4 or code.
std::string RefStateName(int choice);
std::string RefStateName(const std::string& code);
// Appends the notes of the modes in force to a table or plot heading.
void AppendModelNotes(std::string& heading);
void UpdateMenus();
// The window in front (its tag: a table > 0, a plot < 0, 0 none), whose
// kind decides the Edit commands offered; the menus follow it.
void SetFrontWindow(int tag);
// The status line as shown in `room` (pixels, the text's width measured by
// `width`): a "Components: ..." part too long for it ends in "..." early,
// so that what follows it (the current table, the reference state) stays
// in view. A line that fits, or has no such part, stays as it is.
std::string FitStatusLine(const std::string& line, int room, const std::function<int(const std::string&)>& width);

} // namespace praxol::GeneralCode
