#pragma once
// The one check of a dialog's number boxes at OK: a box that holds text
// that is no number is refused by its name ("Please enter a number in the
// box %s."), gets the focus back with its text marked, and nothing is taken.

#include <string>
#include <vector>

namespace plat {
class Dialog;
class Window;
}

namespace praxol::NumberBoxes {

struct Box {
    int id;
    std::string name;  // as the user reads it beside the box
};

// Whether the text is blank or reads as a number (with the user's
// separators, or flipped as the preferences ask).
bool BlankOrNumber(const std::string& text);

// Refuses what a box holds: the focus on the box, the message, the focus
// back on the box with its text marked; the answer is false.
bool Refuse(plat::Window& box, const std::string& message);

// Whether every enabled, shown one of these boxes that is not blank holds a
// number; at the first that does not, the user is told its name, the box
// gets the focus with its text marked, and the answer is false.
bool Check(plat::Dialog& dialog, const std::vector<Box>& boxes);

} // namespace praxol::NumberBoxes
