#pragma once
// The relative pressure (p/po) of the pressure ranges: 0 to 1.

#include "foundation/GlobalFormatters.h"

TFormatter<double>& GetPressureRelFormatter();

PALISOR_QUANTITY_CLASS(DPressureRel, double, GetPressureRelFormatter)

// The symbol of the relative pressure ("P/Po"), whatever the pressure-symbol
// choice: a heading of relative pressures names them so (the choice only
// says how pressures are entered).
CStr RelativePressureSymbol();
