#pragma once
// Restart after a reboot: while an analysis, a calibration, a degas run or a
// service test runs, the program asks the desktop session to start it again
// at the user's next log-in. The registration is counted: the first
// operation to need it writes it, the last one to finish removes it. The
// registration is an autostart entry named after the program file (without
// extension) that starts the program's full path. An entry this process
// wrote goes again on every way out (shut-down, exit, crash); a leftover of
// a killed run is removed at the next start.

#include <string>

// What holds the registration, so that the question asked before the
// program closes can name what runs.
enum class RestartHolder { Other, UserTest, ServiceTest, ScheduledDiagnostic };
void AcquireRestartRegistration(RestartHolder holder = RestartHolder::Other);
void ReleaseRestartRegistration(RestartHolder holder = RestartHolder::Other);
bool IsRestartRegistered();
// How many holders of that kind hold the registration now.
int RestartHolders(RestartHolder holder);
// Shut-down: forgets the counter and removes the entry this process wrote.
void ReleaseRestartCounter();
// Write and remove the entry; failures are ignored.
void RegisterRestartAfterReboot();
void UnregisterRestartAfterReboot();
// The entry's name: the program file's name without its extension.
std::string RestartEntryName();
// Start-up: removes the entry a previous run left.
void RemoveRestartEntryAtStart();
