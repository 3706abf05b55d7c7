#pragma once
// The units dialog as the unit lists fill it: nine labels and nine lists,
// index 0..8 for the dimensions 1..9. The dialog registers itself while it
// exists; without one the lists are filled when it next registers.

#include <string>

namespace praxol {

class UnitsScreen {
public:
    virtual ~UnitsScreen() = default;
    virtual void SetUnitLabel(int index, const std::string& caption) = 0;
    virtual void ClearUnitBox(int index) = 0;
    virtual void AddUnitBoxItem(int index, const std::string& text) = 0;
    // Selects the item with this text; false (and no selection) when missing.
    virtual bool SelectUnitBoxText(int index, const std::string& text) = 0;

    static UnitsScreen* Current();
    static void Register(UnitsScreen* screen);    // nullptr: none
};

namespace PropertyCode {
// The units dialog's nine labels and lists from the unit lists, each showing
// the current unit; the current unit names follow the symbol preference.
void FillUnitBoxes();
} // namespace PropertyCode

} // namespace praxol
