#pragma once
// What the program installs at start for its subsystems: the file dialog
// behind the report view's Save As, the script editors' imports and the
// calibration files of a unit, and the analyzer unit's own system.

void InstallProgramServices();
void RemoveProgramServices();
