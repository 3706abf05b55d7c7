/*
 * Carries out the plot entries of the main menu, acting on the plot named by CurrentPlot. New and
 * overlay plots are handed to the setup dialog, while zooming rewrites the limits in the shared
 * per-plot arrays and draws the plot again. A redraw has two parts throughout: RedrawPlot clears
 * the surface and draws the frame, then the stored data sets are drawn if RedrawDataSets was set
 * beforehand. Copying runs the same drawing code with CopyingPlot set, and saving writes out the
 * window's point grid. RegisterPlotCommands ties the menu entries to these functions.
 */
#include "calculator/plots/PlotCommands.h"

#include <cmath>
#include <filesystem>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/plots/LabelDialog.h"
#include "calculator/plots/PlotSetup.h"
#include "calculator/shell/CalcFile.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/Preferences.h"
#include "calculator/tables/TableModel.h"
#include "platform/app/Application.h"
#include "platform/draw/DrawRecord.h"
#include "platform/draw/Surface.h"
#include "platform/os/Files.h"
#include "platform/window/ClipboardPicture.h"

namespace praxol {

namespace {

// Checks the range before the lookup, so callers need to test just the returned pointer.
GraphForm* CommandPlotWindow() { return CurrentPlot >= 1 && CurrentPlot <= MaxPlots ? PlotWindow(CurrentPlot) : nullptr; }

void Redraw()
{
    // DrawDataSets does nothing while this flag is 0 and clears it when finished, so it has to be
    // set anew for each redraw.
    RedrawDataSets = 1;
    int16_t result = 0;
    Graphics::RedrawPlot(result);
    Graphics::DrawDataSets();
}

// Zoom In (factor 1/4: the span halved) and Zoom Out (factor -1/2: doubled),
// each axis about its centre (in decades on a logarithmic axis).
void Zoom(double factor)
{
    if (CurrentPlot < 1 || CurrentPlot > MaxPlots)
        return;
    const auto p = static_cast<size_t>(CurrentPlot);
    // The span is taken before either limit changes, so both move by the same amount. A linear
    // axis from 0 to 100 becomes 25 to 75 with factor 0.25, and -50 to 150 with factor -0.5.
    auto axis = [factor](double& minimum, double& maximum, int16_t log) {
        if (log) {
            // From 1 to 10000 the logarithms are 0 and 4; factor 0.25 moves them to 1 and 3,
            // giving 10 to 1000.
            const double l0 = Graphics::Log10(minimum), l1 = Graphics::Log10(maximum), d = l1 - l0;
            minimum = std::pow(10.0, l0 + d * factor);
            maximum = std::pow(10.0, l1 - d * factor);
        } else {
            const double d = maximum - minimum;
            minimum += d * factor;
            maximum -= d * factor;
        }
    };
    axis(PlotXMin[p], PlotXMax[p], PlotXLog[p]);
    axis(PlotYMin[p], PlotYMax[p], PlotYLog[p]);
    PlotXStep[p] = PlotYStep[p] = 0;
    // NiceAxisRange may change the limits it is given, so it works on copies. The step is kept and
    // the zoomed limits stay exactly as computed.
    double a = PlotXMin[p], b = PlotXMax[p];
    Graphics::NiceAxisRange(a, b, PlotXStep[p], PlotXLog[p]);
    a = PlotYMin[p];
    b = PlotYMax[p];
    Graphics::NiceAxisRange(a, b, PlotYStep[p], PlotYLog[p]);
    Redraw();
}

} // namespace

namespace PlotCommands {

void NewPlot()
{
    if (TableSlotCount < 1) {
        ShowNote(Message(2980));
        return;
    }
    PlotSetup::ShowForMode(0);
}

// Needs a table to take points from as well as a plot to add them to, and reports whichever is
// missing first.
void OverlayPlot()
{
    if (CurrentTable < 1) {
        ShowNote(Message(2980));
        return;
    }
    if (CurrentPlot < 1) {
        ShowNote(Message(2981));
        return;
    }
    PlotSetup::ShowForMode(1);
}

void AddLabel()
{
    if (CurrentPlot <= 0) {
        ShowNote(Message(2983));
        return;
    }
    // Cleared so that the number of a label edited earlier is not carried into the dialog.
    LabelBeingEdited = 0;
    GeneralCode::ShowAddLabel();
}

void ZoomIn() { Zoom(0.25); }
void ZoomOut() { Zoom(-0.5); }

void ZoomFullFrame()
{
    if (CurrentPlot < 1 || CurrentPlot > MaxPlots)
        return;
    const auto p = static_cast<size_t>(CurrentPlot);
    // The steps are restored together with the limits, so no new ones have to be worked out.
    PlotXMin[p] = FullXMin[p];
    PlotXMax[p] = FullXMax[p];
    PlotXStep[p] = FullXStep[p];
    PlotYMin[p] = FullYMin[p];
    PlotYMax[p] = FullYMax[p];
    PlotYStep[p] = FullYStep[p];
    Redraw();
}

bool CopyPlot()
{
    GraphForm* w = CommandPlotWindow();
    if (CurrentPlot < 1 || !w)
        return false;
    // Both states are noted before the window is maximised, since they decide how it is put back
    // at the end.
    const bool wasMaximized = w->IsCreated() && w->IsMaximized();
    const bool wasMinimized = w->IsCreated() && w->IsMinimized();
    if (w->IsCreated() && !wasMaximized) {
        w->ShowMaximized();
        // Lets the size change take effect before anything is drawn, as the picture takes its size
        // from the surface.
        plat::Application::ProcessPending();
    }
    const plat::Color keptBack = w->surface.BackColor;
    w->surface.BackColor = plat::Rgb(255, 255, 255);
    // While this is set, RedrawPlot hides the separate graph area and draws on the window's
    // surface, so frame and curves end up in one record.
    CopyingPlot = 1;
    plat::DrawRecord record;
    w->surface.SetRecord(&record);
    RedrawDataSets = 1;
    int16_t result = 0;
    Graphics::RedrawPlot(result);
    GeneralCode::PlotTableColumns(0, "");
    RedrawDataSets = 1;
    // With CopyingPlot set, this paints the margins white again, covering curve parts that ran
    // outside the frame, and then draws the axes and titles on top.
    Graphics::DrawAxes();
    // The record is a local object, so the surface must let go of it before the function returns.
    w->surface.SetRecord(nullptr);
    w->surface.Flush();
    bool copied = false;
    if (const plat::Image* picture = w->surface.KeptImage(); picture && result == 0)
        copied = plat::SetClipboardPicture(record.ToSvg(picture->Width(), picture->Height()), *picture);
    // Has to be reset before the last redraw, which would otherwise leave the graph area hidden.
    CopyingPlot = 0;
    w->surface.BackColor = keptBack;
    if (w->IsCreated() && !wasMaximized) {
        if (wasMinimized)
            w->ShowMinimized();
        else
            w->Restore();
        plat::Application::ProcessPending();
    }
    RedrawDataSets = 1;
    result = 0;
    Graphics::RedrawPlot(result);
    GeneralCode::PlotTableColumns(0, "");
    return copied;
}

// Writes the three grid columns of each row whose x text is not blank. The third holds the codes
// set by AddDataSet, so curve styles, names and breaks go into the file with the points.
bool SavePlotDataTo(const std::string& path)
{
    GraphForm* w = CommandPlotWindow();
    if (!w)
        return false;
    CalcFileWriter out;
    for (int r = 0; r < w->grid.Rows(); ++r) {
        const std::string& x = w->grid.Text(r, 0);
        if (x.find_first_not_of(' ') == std::string::npos)
            continue;
        out.PrintText(x);
        out.NextZone();
        out.PrintText(w->grid.Text(r, 1));
        out.NextZone();
        out.PrintText(w->grid.Text(r, 2));
        out.EndLine();
    }
    if (GeneralCode::SaveFileReplacing(path, out.Bytes()))
        return true;
    ShowNote(Format(Message(2988), path, GeneralCode::WriteFailure(errno)));
    return false;
}

void SavePlotData()
{
    if (!CommandPlotWindow())
        return;
    const std::string name = GeneralCode::ChooseFile("*.txt", "", GeneralCode::ChooseMode::Save);
    // An empty name means no file was chosen; otherwise the path to write comes from
    // ChosenFilePath.
    if (name.empty())
        return;
    SavePlotDataTo(GeneralCode::ChosenFilePath());
}

} // namespace PlotCommands

void RegisterPlotCommands()
{
    using namespace MenuId;
    MainWindowPlacement::SetCommand(PlotNewPlot, [] { PlotCommands::NewPlot(); });
    MainWindowPlacement::SetCommand(PlotOverlayPlot, [] { PlotCommands::OverlayPlot(); });
    MainWindowPlacement::SetCommand(PlotModifyPlot, [] { GeneralCode::ModifyPlot(); });
    MainWindowPlacement::SetCommand(PlotAddLabel, [] { PlotCommands::AddLabel(); });
    MainWindowPlacement::SetCommand(PlotZoomIn, [] { PlotCommands::ZoomIn(); });
    MainWindowPlacement::SetCommand(PlotZoomOut, [] { PlotCommands::ZoomOut(); });
    MainWindowPlacement::SetCommand(PlotZoomFullFrame, [] { PlotCommands::ZoomFullFrame(); });
    // The wrapper drops the result, so a failed copy started from the menu is not reported here.
    MainWindowPlacement::SetCommand(EditCopyPlot, [] { PlotCommands::CopyPlot(); });
    MainWindowPlacement::SetCommand(EditSavePlotData, [] { PlotCommands::SavePlotData(); });
}

} // namespace praxol
