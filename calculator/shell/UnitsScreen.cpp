#include "calculator/shell/UnitsScreen.h"

namespace praxol {

namespace {
UnitsScreen* g_screen = nullptr;
}

UnitsScreen* UnitsScreen::Current() { return g_screen; }

void UnitsScreen::Register(UnitsScreen* screen) { g_screen = screen; }

} // namespace praxol
