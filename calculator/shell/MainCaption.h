#pragma once
// The main window's caption, status line and menu state.

#include <string>

namespace praxol::GeneralCode {

void UpdateMainCaption();
void UpdateTableStatus();
// " (" + the fractions of the current mixture joined by "/" + ")".
std::string CompositionText();
// "Default", "NBP", "ASHRAE", "IIR", "User specified" by choice 0..4 or code.
std::string RefStateName(int choice);
std::string RefStateName(const std::string& code);
// Appends the notes of the modes in force to a table or plot heading.
void AppendModelNotes(std::string& heading);
void UpdateMenus();

} // namespace praxol::GeneralCode
