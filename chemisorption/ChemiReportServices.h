#pragma once
// The chemisorption reports' services that the start-up calls.

class CFileSubsystem;
class zMenu;

// Builds the report list of file type 501; false rejects the file subsystem.
bool BuildChemiReportList(CFileSubsystem& subsystem);
// Binds menu command 1179 (calibration data).
void BindCalibrationDataCommand(zMenu& menu);
