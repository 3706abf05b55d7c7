#pragma once
// The size of the report logo (report options): height and width in the
// graphic-size unit, 0.1 to 7.5.

#include "foundation/GlobalFormatters.h"

TFormatter<double>& GetBitmapHeightFormatter();
TFormatter<double>& GetBitmapWidthFormatter();

PALISOR_QUANTITY_CLASS(DBitmapHeight, double, GetBitmapHeightFormatter)
PALISOR_QUANTITY_CLASS(DBitmapWidth, double, GetBitmapWidthFormatter)
