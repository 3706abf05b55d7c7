#pragma once
// The form framework's dialog font ("MS Shell Dlg 2", 8 points) with its
// text metrics, and its copies scaled per screen resolution.

#include "platform/draw/DC.h"

const plat::Font& GetDialogFont();
const plat::TextMetrics& GetDialogTextMetrics();
// The vertical resolution of the main window's screen; 96 without one.
int GetScreenDpi();
const plat::Font& GetDialogFontForDpi(int dpi);
const plat::Font& GetScaledDialogFont();
const plat::TextMetrics& GetScaledDialogTextMetrics();
// The text metrics of a font (measured on an off-screen surface).
plat::TextMetrics MeasureFontMetrics(const plat::Font& font);
