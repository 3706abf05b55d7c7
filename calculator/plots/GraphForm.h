#pragma once
// The plot window: a child of the main window tagged with minus its plot
// slot, with its own drawing surface (a kept image it repaints from), the
// picture `Graph` laid over the plot frame, the hidden point grid `Grid`,
// the axis-title holders, the text labels and the Notes button.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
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
// index ";" x ";" y of its top left corner in data units). A label the
// program keeps clear (a diagram's line label) has a home, its own top left
// corner in data units: at whatever size the plot is drawn it goes back
// there and, when that place is taken or outside the frame, on along its
// line (the anchor its home was placed from, then the points in `along`)
// to the place clear of the labels before it that crosses the fewest other
// lines. Its text stands from the anchor as at its home: `fromAnchorX` widths
// across and `fromAnchorY` heights down, measured at the size the plot has.
struct PlotTextLabel {
    std::unique_ptr<plat::SurfaceLabel> control;
    std::string tag;
    bool keptClear = false;
    double homeX = 0, homeY = 0;
    double anchorX = 0, anchorY = 0;
    std::vector<std::pair<double, double>> along;
    double fromAnchorX = 0, fromAnchorY = 0;
    // The title of the label's own line (of each of its curves).
    std::string line;
};

// The plot's lines as drawn at one size: per pixel of the frame the number of
// the line through it (lines by their curves' titles), -1 for none, -2 for
// several.
struct PlotLineMap {
    plat::Rect frame;
    int rows = -1;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    std::vector<int> owner;
    std::map<std::string, int> numbers;
};

// Other names under which these values are known, and the one the code uses:
//   MouseState        PlotMouseState
//   EditedLabel       LabelBeingEdited

// The mouse state shared by every plot window: 0 idle, 1 a button went down
// on `Graph`, 2 a zoom rectangle is being dragged.
extern int16_t PlotMouseState;
// Plot coordinates of the last press and the last move over `Graph`.
extern float DownX, DownY, LastMouseX, LastMouseY;
// The label the Plot Label dialog works on (0: a new label).
extern int16_t LabelBeingEdited;

// A red line over the plot (the rubber band and the crosshair), in plot
// coordinates; painted over the kept image, never into it.
struct OverlayLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool visible = false;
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

    // ---- the user's input (plot coordinates; button 1 left, 2 right, 4
    // middle; shift 1 Shift, 2 Ctrl)
    std::array<OverlayLine, 4> line{};  // Line1 .. Line4
    int16_t crosshairShown = 0;         // 0 or -1
    std::u16string savedCaption;
    void GraphMouseDown(int button, int shift, float x, float y);
    void GraphMouseMove(int button, int shift, float x, float y);
    void GraphMouseUp(int button, int shift, float x, float y);
    void GraphKeyDown(int key, int shift);
    void GraphKeyUp(int key, int shift);
    void GraphLostFocus();
    void GraphDblClick();
    void GotFocus();
    // The four lines hidden.
    void HideLines();
    // Paints the visible lines over the kept image.
    void PaintOverlay(plat::DC& dc);
    // A label's top left corner in plot coordinates, and placing it there.
    double LabelLeft(int index) const;
    double LabelTop(int index) const;
    void PlaceLabel(int index, double left, double top);
    // A label kept clear, shown at its home, moves (when it lies over a label
    // before it, or over one the user placed, or a diagram's label crosses
    // other lines there) along its own line to the place clear of the labels
    // before it that crosses the fewest other lines, else to the nearest
    // place up or down, by whole heights inside the frame, where it lies
    // over none; its tag follows. It stays at home when no place is free.
    // Plot coordinates of the size the window has now.
    void KeepLabelClear(int index);
    // The lines as drawn at the size the plot has now (made again when the
    // size, the ranges or the points change).
    const PlotLineMap& LinesNow();
    PlotLineMap lineMap;
    // The label's mouse events (index from 1).
    void LabelMouse(int index, const plat::LabelMouseEvent& e);
    int16_t labelDragged = 0;
    double grabX = 0, grabY = 0;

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
// The notes of the active plot in the notes editor.
void EditPlotNotes();
// The Plot Label dialog for LabelBeingEdited.
void ShowAddLabel();
// A picked point into the current table: every column of the plot's x
// property gets x, every column of its y property y, in the table's last
// row, and the row is calculated.
void AddPlotPointToTable(double x, double y);
// Tests: a calculation of the current table's last row in place of the
// table's own row calculation (nullptr: the table's own).
void SetCalcTableRow(std::function<void()> calculation);
} // namespace GeneralCode

} // namespace praxol
