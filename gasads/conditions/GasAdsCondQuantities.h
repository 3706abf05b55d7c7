#pragma once
// The quantities of the gas-adsorption analysis conditions that no other
// part of the program formats: the preparation's heating and evacuation
// values, the doses, decants, delays and the outgas period. Each class binds
// one process-wide formatter, built on first use.

#include "foundation/GlobalFormatters.h"

TFormatter<double>& GetSVTempTargetFormatter();
TFormatter<double>& GetHeatingMantleRampRateFormatter();
TFormatter<double>& GetSVHoldPressFormatter();
TFormatter<double>& GetEvacRateMinFormatter();
// The dose of low-pressure dosing (also the pressure options' doses and the
// report header's dose amount).
TFormatter<double>& LowPressureDoseFormatter();
// The outgas period of the free-space options.
TFormatter<double>& OutgasDurationFormatter();
TFormatter<double>& GetMaxDecantsFormatter();
TFormatter<double>& GetHighPressureEquilDelayFormatter();

PALISOR_QUANTITY_CLASS(DSVTempTarget, double, GetSVTempTargetFormatter)
PALISOR_QUANTITY_CLASS(DHeatingMantleRampRate, double, GetHeatingMantleRampRateFormatter)
PALISOR_QUANTITY_CLASS(DSVHoldPress, double, GetSVHoldPressFormatter)
PALISOR_QUANTITY_CLASS(DEvacRateMin, double, GetEvacRateMinFormatter)
PALISOR_QUANTITY_CLASS(DLowPressDose, double, LowPressureDoseFormatter)
PALISOR_QUANTITY_CLASS(DOutgasDuration, double, OutgasDurationFormatter)
PALISOR_QUANTITY_CLASS(DMaxDecants, double, GetMaxDecantsFormatter)
PALISOR_QUANTITY_CLASS(DHighPressureEquilDelay, double, GetHighPressureEquilDelayFormatter)
