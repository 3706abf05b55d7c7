#pragma once
// The quantities of the gas-adsorption sample, its degas conditions and
// degas steps, its collected data and the free-space and saturation-pressure
// parts of the analysis conditions. Each binds its values to one
// process-wide formatter: unit type, range, default and the two number
// formats. DAmbientTemperature (gasads/conditions/PoAndTDC.h), DFreespaceVolume
// (adsorptives/InstQuantities.h) and DPressureAbsFull (samples/DPressureAbsFull.h)
// live beside their first users.

#include "foundation/GlobalFormatters.h"
#include "samples/DPressureAbsFull.h"
#include "gasads/conditions/PoAndTDC.h"
#include "adsorptives/InstQuantities.h"
#include "operation/MCQuantities.h"

TFormatter<double>& GetNonIdealityFormatter();
TFormatter<double>& GetPortVolumeFormatter();
TFormatter<double>& GetGasAdsTemperatureFormatter();
TFormatter<double>& GetPrepRampRateFormatter();
TFormatter<double>& GetSPRampRateFormatter();
TFormatter<double>& GetQDEvacRateFormatter();
TFormatter<double>& GetQDEvacTimeFormatter();
TFormatter<double>& GetQDTempTargetFormatter();
TFormatter<double>& GetQDUnresEvacFormatter();
TFormatter<double>& GetQDVacSetFormatter();
TFormatter<double>& GetQDHoldPressFormatter();
TFormatter<double>& GetSoakTempFormatter();
TFormatter<double>& GetVacLevelStdFormatter();
// Small lengths and pore dimensions (a compound unit list).
TFormatter<double>& GetPoreLengthFormatter();
TFormatter<unsigned short>& GetUIRampRateFormatter();
TFormatter<unsigned short>& GetUISoakTimeFormatter();

PALISOR_QUANTITY_CLASS(DNonIdeality, double, GetNonIdealityFormatter)
PALISOR_QUANTITY_CLASS(DPortVolume, double, GetPortVolumeFormatter)
PALISOR_QUANTITY_CLASS(DTemperature, double, GetGasAdsTemperatureFormatter)
PALISOR_QUANTITY_CLASS(DPrepRampRate, double, GetPrepRampRateFormatter)
PALISOR_QUANTITY_CLASS(DSPRampRate, double, GetSPRampRateFormatter)
PALISOR_QUANTITY_CLASS(DQDEvacRate, double, GetQDEvacRateFormatter)
PALISOR_QUANTITY_CLASS(DQDEvacTime, double, GetQDEvacTimeFormatter)
PALISOR_QUANTITY_CLASS(DQDTempTarget, double, GetQDTempTargetFormatter)
PALISOR_QUANTITY_CLASS(DQDUnresEvac, double, GetQDUnresEvacFormatter)
PALISOR_QUANTITY_CLASS(DQDVacSet, double, GetQDVacSetFormatter)
PALISOR_QUANTITY_CLASS(DQDHoldPress, double, GetQDHoldPressFormatter)
PALISOR_QUANTITY_CLASS(DSoakTemp, double, GetSoakTempFormatter)
PALISOR_QUANTITY_CLASS(DVacLevelStd, double, GetVacLevelStdFormatter)
PALISOR_QUANTITY_CLASS(UIRampRate, unsigned short, GetUIRampRateFormatter)
PALISOR_QUANTITY_CLASS(UISoakTime, unsigned short, GetUISoakTimeFormatter)

// The volumes of a sample tube and of the system by stem size.
TFormatter<double>& GetSampleTubeVolumeFormatter();
PALISOR_QUANTITY_CLASS(DSampleTubeVolume, double, GetSampleTubeVolumeFormatter)

// The port-volume offset of the instruments with a port volume (option
// 7182): 0 for a volume that is not above 0, else the volume less 2.77 cm3.
double PortVolumeOffset(double portVolume);
