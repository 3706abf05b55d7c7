#pragma once
// The furnace quantities (target temperature and ramp rate) of the furnace
// steps and the unit's manual furnace control.

#include "foundation/GlobalFormatters.h"

TFormatter<double>& GetFurnaceTargetFormatter();
TFormatter<double>& GetFurnaceRampFormatter();

PALISOR_QUANTITY_CLASS(DFurnaceTarget, double, GetFurnaceTargetFormatter)
PALISOR_QUANTITY_CLASS(DFurnaceRamp, double, GetFurnaceRampFormatter)
