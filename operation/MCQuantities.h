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

PALISOR_QUANTITY_CLASS(DMCManTemp, double, GetMCManTempFormatter)
PALISOR_QUANTITY_CLASS(DMCMaster, double, GetMCMasterFormatter)
PALISOR_QUANTITY_CLASS(DMC10Torr, double, GetMC10TorrFormatter)
PALISOR_QUANTITY_CLASS(DMC1Torr, double, GetMC1TorrFormatter)
PALISOR_QUANTITY_CLASS(DMC100mTorr, double, GetMC100mTorrFormatter)
PALISOR_QUANTITY_CLASS(DMCChemiTempDegC, double, GetMCChemiTempDegCFormatter)
