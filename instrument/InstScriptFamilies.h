#pragma once
// What the instrument system does for the script families: the start of
// the instrument manager sets up family 0 (before any unit is created, also
// when none is configured); the shut-down of the instrument system releases
// the families' step prototypes.

void OnInstrumentManagerStart();
void OnInstrumentSystemShutDown();
