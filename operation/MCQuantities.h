#pragma once
// The readouts of the manifold schematic and the all-readings table: the
// manifold temperature, the four transducer ranges and the furnace
// temperatures, each with its global formatter.

#include "foundation/GlobalFormatters.h"

TFormatter<double>& GetMCManTempFormatter();
TFormatter<double>& GetMCMasterFormatter();
TFormatter<double>& GetMC10TorrFormatter();
TFormatter<double>& GetMC1TorrFormatter();
TFormatter<double>& GetMC100mTorrFormatter();
TFormatter<double>& GetMCChemiTempDegCFormatter();
// The degas accessory's manifold pressure and vacuum gauge reading, and the
// pressure the operator sets its transducer to.
TFormatter<double>& GetMCQuellonPressFormatter();
TFormatter<double>& GetMCQuellonVacLevelFormatter();
TFormatter<double>& GetQDCalPressFormatter();
// The degas ramp rate, which the degas accessory clamps a preparation ramp
// rate into (gas adsorption's degas conditions use it too).
TFormatter<double>& GetQDRampRateFormatter();

PALISOR_QUANTITY_CLASS(DMCManTemp, double, GetMCManTempFormatter)
PALISOR_QUANTITY_CLASS(DMCMaster, double, GetMCMasterFormatter)
PALISOR_QUANTITY_CLASS(DMC10Torr, double, GetMC10TorrFormatter)
PALISOR_QUANTITY_CLASS(DMC1Torr, double, GetMC1TorrFormatter)
PALISOR_QUANTITY_CLASS(DMC100mTorr, double, GetMC100mTorrFormatter)
PALISOR_QUANTITY_CLASS(DMCChemiTempDegC, double, GetMCChemiTempDegCFormatter)
PALISOR_QUANTITY_CLASS(DMCQuellonPress, double, GetMCQuellonPressFormatter)
PALISOR_QUANTITY_CLASS(DMCQuellonVacLevel, double, GetMCQuellonVacLevelFormatter)
PALISOR_QUANTITY_CLASS(DQDCalPress, double, GetQDCalPressFormatter)
PALISOR_QUANTITY_CLASS(DQDRampRate, double, GetQDRampRateFormatter)
