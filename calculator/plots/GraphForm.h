#pragma once
// The plot window: a child of the main window tagged with minus its plot
// slot, with its own drawing surface (a kept image it repaints from), the
// picture `Graph` laid over the plot frame, the hidden point grid `Grid`,
// the axis-title holders, the text labels and the Notes button.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calculator/tables/Grid2.h"
#include "calculator/tables/TableModel.h"
#include "platform/draw/Surface.h"
#include "platform/window/Controls.h"
#include "platform/window/SurfaceLabel.h"

namespace praxol {

// An axis-title holder (element 1 the x title, 2 the y title): caption and
// font size; never shown itself, the titles are drawn from it.
struct AxisTitleLabel {
    std::string caption;
    double fontSize = 8;
    bool visible = false;
    bool transparent = true;
};

// A text label of a plot: its control on the window and its tag (colour
// index ";" x ";" y of its top left corner in data units).
struct PlotTextLabel {
    std::unique_ptr<plat::SurfaceLabel> control;
    std::string tag;
};

class GraphForm : public TaggedChild {
public:
    explicit GraphForm(int16_t slot);
    ~GraphForm() override;
    // Makes the window in the frame, hidden (without a frame the surfaces
    // still draw into the kept image).
    bool Make(plat::MainFrame* frame);
    const int16_t slot;
    plat::Surface surface;      // the window's own surface
    plat::Surface graph;        // `Graph`, over the frame, clipping the data
    Grid2 grid;                 // the point grid: x text, y text, code
    std::vector<AxisTitleLabel> axisLabel{1};  // element 0 the template
    std::vector<PlotTextLabel> graphLabel{1};  // element 0 the template
    plat::Control notesButton;  // "&Notes"
    // The window is made, shown and not hidden by a close.
    bool Shown() const;
    // The window that shows the surface (labels are its children).
    plat::Window* Canvas() const;
    // Adds text label element n (from 1) with a caption and a tag.
    plat::SurfaceLabel* AddTextLabel(const std::string& caption, const std::string& tag);

    bool OnClose() override;
    void OnSize(int cx, int cy) override;
    void OnActivate(bool active) override;

private:
    class CanvasWindow;
    std::unique_ptr<CanvasWindow> m_canvas;
};

// The plot window of a slot (nullptr when the slot never had one).
GraphForm* PlotWindow(int slot);
inline GraphForm* PlotForms(int slot) { return PlotWindow(slot); }
// Forgets every plot window (session closed, tests).
void ResetPlotWindows();
// Redraws every open plot window that is not minimised (Tile, Cascade).
void RedrawOpenPlots();

namespace GeneralCode {
// The Window-menu entry of a new plot window and its removal.
void AddPlotMenuItem(int16_t slot, const std::string& caption);
void RemovePlotMenuItem(int16_t slot);
// Places a new plot window that no normal plot window cascades from; it
// takes the size of plot `sizeFrom` (0: the default size).
void PlacePlotWindow(GraphForm& w, int16_t sizeFrom, int16_t referenceState);
} // namespace GeneralCode

} // namespace praxol
