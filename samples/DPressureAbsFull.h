#pragma once
// The absolute pressure of the pressure ranges: 0 to 380000 mmHg.

#include "foundation/GlobalFormatters.h"

TFormatter<double>& GetPressureAbsFullFormatter();

PALISOR_QUANTITY_CLASS(DPressureAbsFull, double, GetPressureAbsFullFormatter)
