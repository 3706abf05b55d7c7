#pragma once
// A list box whose items have their own text colours; a selected item is
// drawn white on the highlight colour.

#include "platform/window/Controls.h"

namespace plat {

class ColourListBox : public ListBox {
public:
    // Selected items: white text on the system highlight colour.
    void UseSelectionColours();
    bool SetItemColour(int index, Color colour);
    Color GetItemColour(int index) const; // black for a bad index
};

} // namespace plat
