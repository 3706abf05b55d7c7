#pragma once
// What the program installs at start for its subsystems: the file dialog
// behind the report view's Save As, the script editors' imports and the
// calibration files of a unit, the analyzer unit's own system, the main
// window's services to the editor container, the report window behind every
// report, the script families' document kinds and the units' service
// commands; and what needs the main window and its menu.

class CMainFrameBase;
class zMenu;

// The meta descriptions of the report and sample objects (once a run).
void RegisterProgramMetaTypes();
void InstallProgramServices();
void InstallFrameServices(CMainFrameBase& frame, zMenu& menu);
void RemoveProgramServices();
