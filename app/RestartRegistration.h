#pragma once
// Restart after a reboot: while an analysis, a calibration, a degas run or a
// service test runs, the program asks the desktop session to start it again
// at the user's next log-in. The registration is counted: the first
// operation to need it writes it, the last one to finish removes it. The
// registration is an autostart entry named after the program file (without
// extension) that starts the program's full path; the program removes a
// leftover entry when it starts (the entry is meant for one start only).

#include <string>

void AcquireRestartRegistration();
void ReleaseRestartRegistration();
bool IsRestartRegistered();
// Shut-down: forgets the counter (an entry written stays).
void ReleaseRestartCounter();
// Write and remove the entry; failures are ignored.
void RegisterRestartAfterReboot();
void UnregisterRestartAfterReboot();
// The entry's name: the program file's name without its extension.
std::string RestartEntryName();
// Start-up: removes the entry a previous run left.
void RemoveRestartEntryAtStart();
