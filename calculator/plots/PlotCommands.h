#pragma once
// The main window's plot commands: New Plot, Overlay Plot, Modify Plot,
// Add Label, the three zoom entries, Copy Plot and Save Plot Data Points.

#include <string>

namespace praxol {

// Registers the commands with the main window (start-up).
void RegisterPlotCommands();

namespace PlotCommands {
void NewPlot();
void OverlayPlot();
void AddLabel();
void ZoomIn();
void ZoomOut();
void ZoomFullFrame();
// The current plot drawn at its maximised window's size on white, onto the
// clipboard as PNG and SVG; false when there is no plot or no clipboard.
bool CopyPlot();
// The current plot's points to a text file chosen by the user.
void SavePlotData();
// The same to a given path; false (reported with the path) when the file
// could not be written, the old file then left whole.
bool SavePlotDataTo(const std::string& path);
} // namespace PlotCommands

} // namespace praxol
