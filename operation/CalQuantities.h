#pragma once
// The quantities of the calibration commands and wizards, with their global
// formatters.

#include "foundation/GlobalFormatters.h"

// The getters return references to function-local statics, so a formatter does not depend on the
// order in which global objects of different source files are constructed.
TFormatter<double>& GetManifoldTemperatureFormatter();
TFormatter<double>& GetSampleTempLowFormatter();
TFormatter<double>& GetSampleTempHighFormatter();
TFormatter<double>& GetCalPressureMasterScaleFormatter();
TFormatter<double>& GetCalPressure10ScaleFormatter();
TFormatter<double>& GetCalPressure1ScaleFormatter();
TFormatter<double>& GetCalPressure0_1ScaleFormatter();
TFormatter<double>& GetCalVacuumGuageFormatter();
TFormatter<double>& GetFurnaceResistanceFormatter();
TFormatter<double>& GetFurnacePSVoltageFormatter();
TFormatter<double>& GetSysVolumeFormatter();
TFormatter<double>& GetRefVolumeFormatter();
TFormatter<double>& GetRefTempFormatter();
// The one count among the quantities: whole numbers from 1 to 9, with 3 as the default.
TFormatter<unsigned short>& GetCalRepeatCountFormatter();

// The value type must agree with the getter's TFormatter type: double throughout, except unsigned
// short for UCalRepeatCount.
PALISOR_QUANTITY_CLASS(DManifoldTemperature, double, GetManifoldTemperatureFormatter)
PALISOR_QUANTITY_CLASS(DSampleTempLow, double, GetSampleTempLowFormatter)
PALISOR_QUANTITY_CLASS(DSampleTempHigh, double, GetSampleTempHighFormatter)
PALISOR_QUANTITY_CLASS(DCalPressureMasterScale, double, GetCalPressureMasterScaleFormatter)
PALISOR_QUANTITY_CLASS(DCalPressure10Scale, double, GetCalPressure10ScaleFormatter)
PALISOR_QUANTITY_CLASS(DCalPressure1Scale, double, GetCalPressure1ScaleFormatter)
PALISOR_QUANTITY_CLASS(DCalPressure0_1Scale, double, GetCalPressure0_1ScaleFormatter)
PALISOR_QUANTITY_CLASS(DCalVacuumGuage, double, GetCalVacuumGuageFormatter)
PALISOR_QUANTITY_CLASS(DFurnaceResistance, double, GetFurnaceResistanceFormatter)
PALISOR_QUANTITY_CLASS(DFurnacePSVoltage, double, GetFurnacePSVoltageFormatter)
PALISOR_QUANTITY_CLASS(DSysVolume, double, GetSysVolumeFormatter)
PALISOR_QUANTITY_CLASS(DRefVolume, double, GetRefVolumeFormatter)
PALISOR_QUANTITY_CLASS(DRefTemp, double, GetRefTempFormatter)
PALISOR_QUANTITY_CLASS(UCalRepeatCount, unsigned short, GetCalRepeatCountFormatter)

// The single-precision 273.15 widened to double.
constexpr double kCalKelvinOffset = double(273.15f);
