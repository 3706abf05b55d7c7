#pragma once
// The help pages beside the program.

#include <string>

namespace praxol {

// Opens a help page (by topic number; 0 the contents, -1 how to use help)
// in the user's browser.
void ShowHelpTopic(int topic);
std::string HelpPagePath(int topic);

} // namespace praxol
