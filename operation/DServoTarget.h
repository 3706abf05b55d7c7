#pragma once
// The quantities of the degas accessory: servo target pressure and rate,
// heater target temperature and rate, with their global formatters.

#include "foundation/GlobalFormatters.h"

TFormatter<double>& GetServoTargetFormatter();
TFormatter<double>& GetServoTargetRateFormatter();
TFormatter<double>& GetHeaterTargetFormatter();
TFormatter<double>& GetHeaterRateFormatter();

PALISOR_QUANTITY_CLASS(DServoTarget, double, GetServoTargetFormatter)
PALISOR_QUANTITY_CLASS(DServoTargetRate, double, GetServoTargetRateFormatter)
PALISOR_QUANTITY_CLASS(DHeaterTarget, double, GetHeaterTargetFormatter)
PALISOR_QUANTITY_CLASS(DHeaterRate, double, GetHeaterRateFormatter)
