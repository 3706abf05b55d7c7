#pragma once
// The pressure quantities of the 7310 scripts (wait and repeat steps) and
// their global formatters, built on first use.

#include <functional>

#include "foundation/GlobalFormatters.h"

TFormatter<double>& GetScr7310WaitPressureFormatter();
TFormatter<double>& GetScr7310PressSlopeFormatter();
TFormatter<double>& GetScr7310VacSlopeFormatter();

// Where the wait-pressure formatter learns whether program switch 11 (the
// high pressure range) is set; read once, when the formatter is built.
void SetScrProgramSwitch11Source(std::function<bool()> source);
bool HasScrProgramSwitch11Source();

PALISOR_QUANTITY_CLASS(DScr7310WaitPressure, double, GetScr7310WaitPressureFormatter)
PALISOR_QUANTITY_CLASS(DScr7310PressSlope, double, GetScr7310PressSlopeFormatter)
PALISOR_QUANTITY_CLASS(DScr7310VacSlope, double, GetScr7310VacSlopeFormatter)
