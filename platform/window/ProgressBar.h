#pragma once
// A progress bar control (kind "progress" of a dialog template) driven with
// real values: 0 to a maximum that need not be a whole number.

#include "platform/window/Window.h"

namespace plat {

// False when the window is no progress bar. A maximum of 0 or less empties
// the bar; values are kept within 0 and the maximum.
bool SetProgressMaximum(Window* bar, double maximum);
bool SetProgressValue(Window* bar, double value);
double ProgressMaximum(const Window* bar);
double ProgressValue(const Window* bar);
// The share of the bar that shows filled, 0 to 1.
double ProgressFraction(const Window* bar);

} // namespace plat
