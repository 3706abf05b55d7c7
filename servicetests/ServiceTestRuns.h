#pragma once
// What the service-test runs hook up in the running program: the unit's
// schedule command (c + 20) and the other hooks of the service-test
// screens. Installed at start-up, removed at exit.

class CInstrumentSystemBase;

void InstallServiceTestRuns();
void RemoveServiceTestRuns();
bool ServiceTestRunsInstalled();

// The unit's diagnostic schedule read from its file, edited in the
// schedule dialog and written back on OK (a failed write is reported).
// False when there is no schedule or the dialog was cancelled.
bool EditUnitSchedule(CInstrumentSystemBase& system);
