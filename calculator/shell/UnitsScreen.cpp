#include "calculator/shell/UnitsScreen.h"

#include "calculator/shell/Library.h"
#include "calculator/shell/State.h"
#include "calculator/shell/UnitText.h"

namespace praxol {

namespace {
UnitsScreen* g_screen = nullptr;
}

UnitsScreen* UnitsScreen::Current() { return g_screen; }

void UnitsScreen::Register(UnitsScreen* screen) { g_screen = screen; }

namespace PropertyCode {

void FillUnitBoxes()
{
    UnitsScreen* screen = UnitsScreen::Current();
    for (int d = 1; d <= UnitDimensions; ++d) {
        CurrentUnitNames[d] = Graphics::DisplayUnitText(Graphics::PlainUnitText(CurrentUnitNames[d]));
        if (!screen)
            continue;
        screen->SetUnitLabel(d - 1, UnitNames[d][0]);
        screen->ClearUnitBox(d - 1);
        for (int s = 1; s <= UnitCount[d]; ++s) {
            std::string name = Graphics::DisplayUnitText(UnitNames[d][s]);
            if (d == 2)
                name = Library::AbsoluteUnitName(name);
            screen->AddUnitBoxItem(d - 1, name);
        }
        screen->SelectUnitBoxText(d - 1, CurrentUnitNames[d]);
    }
}

} // namespace PropertyCode

} // namespace praxol
