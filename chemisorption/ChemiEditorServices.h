#pragma once
// The chemisorption editors' services that the start-up sets: the metal
// table of a sample's information, the default sample's mode change, the
// full report-options form, the header picture's file chooser, the report
// pressures dialog, and the metals library's densities for old records.

class CChemStatSampleInfo;
namespace plat { class Window; }

void InstallChemisorptionEditors();
void RemoveChemisorptionEditors();

// Opens (or shows again) the active-metals page of the window that shows
// the information: a child of its editor container, on template 1377.
void OpenSampleMetalTable(CChemStatSampleInfo& info, plat::Window* owner);
