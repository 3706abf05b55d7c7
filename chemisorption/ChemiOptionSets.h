#pragma once
// The option sets of the chemisorption instrument types: byte flags by key
// that switch features of the chemisorption subsets per instrument type.

#include <cstdint>

#include "foundation/CStr.h"

namespace NChemiOption {
// The keys of the chemisorption option sets.
enum EKey : int32_t {
    DegasInSample = 4096,
    EvacuationRate = 4097,
    VolumeLimit = 4098,
    ReportOptions4099 = 4099,
    CollectedData4100 = 4100,
    FlowRate = 4101,
    DoseDelay = 4102,
    EquilibrationDelays = 4103,
    PretreatmentSwitch = 4104,
    TemperatureMode = 4105,
    EvacuationGas = 4106,
    Conditions4107 = 4107,
    ExperimentEventTable = 4108,
    LockMask5 = 4109,
    FlowSwitch = 4110,
    Grids4111 = 4111,
    FreeSpaceEvacuation = 4112,
    SecondFreeSpace = 4113,
    EventTemperatures = 4114,
    LeakValueScaled = 4115,
    TerminationGas = 4116,
    GasAdsPreparation = 1040,
    GasAdsConditions = 1029,
    NoDoseIncrement = 1047,
    Temperature1046 = 1046,
    VacuumSetPoint = 1050,
    GasAdsAdsorptive = 1053,
    Degas3072 = 3072,
    Degas3073 = 3073,
    Degas3074 = 3074,
    Degas3075 = 3075,
    Degas3076 = 3076,
};
} // namespace NChemiOption

// Builds the four option sets of the chemisorption family, registers them
// under their instrument-type names ("7180Chemi" and "7310Chemi", "7460" and
// "7490", "7560 Vuziv", "Veritane Vuziv") and makes the set of the given
// name the current default set (a name without a set changes nothing).
void InstallChemisorptionOptionSets(const CStr& currentTypeName);
