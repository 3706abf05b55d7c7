#pragma once
// The analyzer unit's own system in the program: every started unit gets a
// CInstrumentSystem7310, which takes the unit object, its calibration data
// and its four windows (instrument, status, log, all readings).

// Installs the system factory, the unit attacher and the window builder.
void InstallAnalyzerUnitSystem();
// Back to the start-up's defaults (the base system and the stand-in window).
void RemoveAnalyzerUnitSystem();
