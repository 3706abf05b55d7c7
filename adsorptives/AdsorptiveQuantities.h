#pragma once
// The formatted quantities of the adsorptive data and the gas descriptions,
// each with its global formatter (built on first use).

#include "foundation/GlobalFormatters.h"
// DKelvin3 (0 to 1000 K, format 8.3) is the instrument's quantity.
#include "adsorptives/InstQuantities.h"

TFormatter<double>& GetAdsorbateCSAreaFormatter();
TFormatter<double>& GetAdsorbateMolWeightFormatter();
TFormatter<double>& GetHardSphereDiameterFormatter();
TFormatter<double>& GetMFCGasConstantFormatter();
TFormatter<double>& GetThermalConductivityFormatter();
TFormatter<double>& GetVaporParamAFormatter();
TFormatter<double>& GetVaporParamBFormatter();
TFormatter<double>& GetVaporParamCFormatter();
TFormatter<double>& GetVaporTemperatureFormatter();
TFormatter<double>& GetActiveGasPctConcFormatter();

PALISOR_QUANTITY_CLASS(DAdsorbateCSArea, double, GetAdsorbateCSAreaFormatter)
PALISOR_QUANTITY_CLASS(DAdsorbateMolWeight, double, GetAdsorbateMolWeightFormatter)
PALISOR_QUANTITY_CLASS(DHardSphereDiameter, double, GetHardSphereDiameterFormatter)
PALISOR_QUANTITY_CLASS(DMFCGasConstant, double, GetMFCGasConstantFormatter)
PALISOR_QUANTITY_CLASS(DThermalConductivity, double, GetThermalConductivityFormatter)
PALISOR_QUANTITY_CLASS(DVaporParamA, double, GetVaporParamAFormatter)
PALISOR_QUANTITY_CLASS(DVaporParamB, double, GetVaporParamBFormatter)
PALISOR_QUANTITY_CLASS(DVaporParamC, double, GetVaporParamCFormatter)
PALISOR_QUANTITY_CLASS(DVaporTemperature, double, GetVaporTemperatureFormatter)
PALISOR_QUANTITY_CLASS(DActiveGasPctConc, double, GetActiveGasPctConcFormatter)
