#pragma once
// The relative pressure (p/po) of the pressure ranges: 0 to 1.

#include "foundation/GlobalFormatters.h"

TFormatter<double>& GetPressureRelFormatter();

PALISOR_QUANTITY_CLASS(DPressureRel, double, GetPressureRelFormatter)
