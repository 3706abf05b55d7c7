// OK in the Diagrams dialog: a new plot window for the two axis properties,
// then the diagram computed as a calculation run into it.
#include <algorithm>
#include <cmath>

#include "calculator/diagrams/DiagramAxes.h"
#include "calculator/diagrams/DiagramRun.h"
#include "calculator/diagrams/DiagramTables.h"
#include "calculator/diagrams/DiagramsDialog.h"
#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/Banner.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/TableModel.h"
#include "platform/window/Screen.h"

namespace praxol::Diagrams {

namespace {

// The colour of each family's lines (saturation and melting lines black).
constexpr int16_t kFamilyColour[9] = {0, 3, 6, 13, 10, 12, 11, 6, 3};

// The position in this list plus one, so "h" gives 6; a code outside the seven, such as "cp" or
// "x", gives 0.
int16_t PropertyNumber(const std::string& code)
{
    static const char* const codes[] = {"t", "p", "d", "v", "u", "h", "s"};
    for (int i = 0; i < 7; ++i)
        if (code == codes[i])
            return static_cast<int16_t>(i + 1);
    return 0;
}

// The progress window near the foot of the screen when the main window and
// the plot window leave room for it there, else near the top; always whole
// on the screen.
void PlaceProgressWindow(int16_t plot)
{
    plat::Window* progress = ProgressWindow();
    if (!progress || !progress->IsCreated())
        return;
    const plat::Rect area = plat::ScreenWorkArea(progress);
    if (area.IsEmpty())
        return;
    const plat::Rect own = progress->GetScreenRect();
    const int h = own.Height(), w = own.Width();
    int mainTop = 0, plotTop = 0, plotHeight = 0;
    // Measured from the top of the work area, so a frame at 60 in an area starting at 40 counts as
    // 20.
    if (const plat::MainFrame* frame = TableFrame(); frame && frame->IsCreated())
        mainTop = frame->GetScreenRect().top - area.top;
    if (const GraphForm* form = PlotWindow(plot); form && form->IsCreated()) {
        plotTop = form->GetRect().top;
        plotHeight = form->GetRect().Height();
    }
    // With a progress height of 100 and a work area of 1000, offsets and plot height adding up to
    // 650 make 750, which fits: top becomes 1000 - 120 = 880, leaving 20 below. At 900 the sum
    // reaches 1000, the test fails and top is 20.
    const int top = h + mainTop + plotTop + plotHeight < area.Height() ? area.Height() - h * 6 / 5 : h / 5;
    // The inner max keeps the upper bound from falling below the lower one when the window is
    // larger than the work area; std::clamp requires ordered bounds.
    progress->Move(plat::Rect::FromSize(std::clamp(own.left, area.left, std::max(area.left, area.right - w)),
                                        std::clamp(area.top + top, area.top, std::max(area.top, area.bottom - h)),
                                        w, h));
}

} // namespace

// Runs in three stages: open a plot window and fill its slot, draw the empty frame, then compute
// the lines inside CalcRun::Execute. A failure in either of the first two returns before any
// calculation and leaves the dialog's low temperature as it was.
void GenerateDiagram()
{
    const DiagramEntries& entries = LastDiagramEntries();
    const DiagramFrameAssignment& frames = DiagramFrames();
    Tables& tables = DialogTables();
    // Cleared before the run because the loops below test CancelRequested; a value left from an
    // earlier cancel would end them before the first family.
    CancelRequested = 0;
    StoppedAtError = 0;
    // 6, 7. The plot window.
    PropertyCode::UpdateMolarMass();
    // Index 0 means the code is not in that list; the name and title then stay empty instead of
    // being read from the placeholder entry.
    const int xi = DiagramAxes::XIndex(DiagramXCode), yi = DiagramAxes::YIndex(DiagramYCode);
    const auto& xs = DiagramAxes::XList();
    const auto& ys = DiagramAxes::YList();
    const std::string xName = xi > 0 ? xs[static_cast<size_t>(xi)].name : std::string();
    const std::string yName = yi > 0 ? ys[static_cast<size_t>(yi)].name : std::string();
    std::string fluid = SubstanceText;
    if (fluid.empty() && ComponentFluid[1] >= 1)
        fluid = FluidShortName[static_cast<size_t>(ComponentFluid[1])];
    std::string caption = yName + " vs. " + xName + " plot: " + fluid;
    GeneralCode::AppendModelNotes(caption);
    // An unchanged slot count after the call is how a window that could not be opened is
    // recognised, so the count has to be taken first.
    const int16_t before = PlotSlotCount;
    Graphics::NewPlotWindow(caption, 1);
    if (PlotSlotCount == before)
        return;
    const int16_t plot = CurrentPlot;
    const auto slot = static_cast<size_t>(plot);
    // 8-18. Axes, ranges and style.
    PlotXLog[slot] = PlotYLog[slot] = 0;
    double densityLimit = LimitDmax;
    // Units are appended except for dimensionless entries: "Pressure" gets UnitLabels[2] in
    // brackets, "Prandtl" stays as it is.
    auto title = [](const DiagramAxes::Entry& e) {
        return e.dimension == DiagramAxes::kDimensionless ? e.name
                                                          : e.name + " (" + UnitLabels[static_cast<size_t>(e.dimension)] + ")";
    };
    PlotXTitle[slot] = xi > 0 ? title(xs[static_cast<size_t>(xi)]) : std::string();
    PlotYTitle[slot] = yi > 0 ? title(ys[static_cast<size_t>(yi)]) : std::string();
    PlotXProperty[slot] = PropertyNumber(DiagramXCode);
    PlotYProperty[slot] = PropertyNumber(DiagramYCode);
    // On a density x axis the limit is twice the upper entry, after dividing out the display unit
    // and mass factor. With both factors at 1, an entry of 500 gives 1000.
    if (DiagramXCode == "d")
        densityLimit = 2 * (Library::ParseNumber(entries.xTo) / UnitSet[kFactorD] / MassFactor);
    // Replaces the plain "Composition" title with the fraction basis and the name of the first
    // component.
    if (DiagramXCode == "x") {
        const std::string name =
            ComponentFluid[1] >= 1 ? FluidShortName[static_cast<size_t>(ComponentFluid[1])] : std::string();
        PlotXTitle[slot] = (CompositionMassBasis ? "Mass Fraction (" : "Mole Fraction (") + name + ")";
    }
    if (LogarithmicX(entries.xFrom))
        PlotXLog[slot] = 1;
    if (LogarithmicY(entries.yFrom))
        PlotYLog[slot] = 1;
    PlotXDigits[slot] = PlotXDigits[0];
    PlotYDigits[slot] = PlotYDigits[0];
    PlotXMin[slot] = Library::ParseNumber(entries.xFrom);
    PlotXMax[slot] = Library::ParseNumber(entries.xTo);
    PlotYMin[slot] = Library::ParseNumber(entries.yFrom);
    PlotYMax[slot] = Library::ParseNumber(entries.yTo);
    // Limits entered in reverse are accepted: 500 to 200 is stored as 200 to 500.
    if (PlotXMin[slot] > PlotXMax[slot])
        std::swap(PlotXMin[slot], PlotXMax[slot]);
    if (PlotYMin[slot] > PlotYMax[slot])
        std::swap(PlotYMin[slot], PlotYMax[slot]);
    // The call works on copies and only the step is stored, so the axis keeps the limits that were
    // entered. The log flags must already be set, as they are passed in.
    for (bool x : {true, false}) {
        double lo = x ? PlotXMin[slot] : PlotYMin[slot], hi = x ? PlotXMax[slot] : PlotYMax[slot], step = 0;
        Graphics::NiceAxisRange(lo, hi, step, x ? PlotXLog[slot] : PlotYLog[slot]);
        (x ? PlotXStep[slot] : PlotYStep[slot]) = step;
    }
    PlotXGrid[slot] = PlotYGrid[slot] = 0;
    PlotTitleFontSize[slot] = 8;
    PlotScaleFontSize[slot] = 8;
    PrintingPlot = 0;
    CurveColor = 0;
    // 19, 20. The empty frame.
    int16_t status = 0;
    RedrawDataSets = 0;
    Graphics::RedrawPlot(status);
    // The window already exists here, so a failed redraw has to close it before returning.
    if (status != 0) {
        Graphics::ClosePlot(plot);
        return;
    }
    Graphics::StoreFullFrame();
    // 21. Point spacing.
    static const double mixture[4] = {1, 4, 10, 25}, pure[4] = {1, 8, 25, 100};
    // Clamped because it indexes the four-element tables. Course 2, for instance, gives a spacing
    // of 25 for a pure fluid and 10 for a mixture.
    const int course = std::clamp(entries.course, 0, 3);
    DiagramRun run(plot);
    run.spacing = ComponentCount == 1 ? pure[course] : mixture[course];
    run.lowTemperature = tables.lowTemperature;
    run.densityLimit = densityLimit;
    for (int n = 1; n <= 3; ++n)
        run.twoPhase[static_cast<size_t>(n)] = entries.twoPhase[static_cast<size_t>(n)];
    const bool composition = DiagramXCode == "x";
    // 22-24. The work to do.
    PropertyCode::GetLimits();
    // Work units for the progress scale: 1 for the saturation lines plus 10 per ticked frame, so
    // two ticked frames give 21 and a total of 2100. A composition diagram counts 10, and only for
    // a binary mixture with frame 1 ticked.
    int count = composition ? 0 : 1;
    if (!composition)
        for (int n = 1; n <= 4; ++n)
            count += entries.ticked[static_cast<size_t>(n)] ? 10 : 0;
    if (composition && entries.ticked[1] && ComponentCount == 2)
        count += 10;
    // The lambda captures locals by reference, and run.lowTemperature is read after the call, so
    // this relies on Execute returning only once the work is done. Window handling inside goes
    // through OnUiThread.
    CalcRun::Execute([&] {
        PropertyCode::StartProgress(100.0 * count);
        CalcRun::OnUiThread([plot] { PlaceProgressWindow(plot); });
        run.progressBase = 0;
        // 26-29. Saturation and melting lines.
        if (DrawSaturationLines && !composition) {
            run.colour = 0;
            run.SaturationLines();
            // This return skips the end of the lambda, so the progress window has to be ended here
            // as well.
            if (CancelRequested) {
                CalcRun::OnUiThread([] { EndProgressWindow(); });
                return;
            }
        }
        if (DrawSaturationLines && DrawMeltingLine)
            run.MeltingLine();
        // 31. The families, always in the order temperature .. quality.
        const int16_t frameOf[7] = {0, frames.temperature, frames.pressure, frames.density, frames.enthalpy,
                                    frames.entropy, frames.quality};
        if (!composition) {
            // Each family has one frame number, so it is drawn at most once, and only if that
            // frame is ticked. With frames.pressure at 2, family 2 takes its values from frame 2
            // and is drawn in colour 6. Several families may share a frame.
            for (int family = 1; family <= 6 && !CancelRequested; ++family)
                for (int n = 1; n <= 4 && !CancelRequested; ++n) {
                    if (!entries.ticked[static_cast<size_t>(n)] || frameOf[family] != n)
                        continue;
                    // Each family follows its own frame's "Show 2-phase".
                    run.currentFrame = n;
                    run.colour = kFamilyColour[family];
                    run.IsoLoop(family, entries.values[static_cast<size_t>(n)]);
                }
        } else if (entries.ticked[1] && ComponentCount == 2) {
            // 32. Composition lines of a binary mixture.
            run.currentFrame = 1;
            // Only frame 1 supplies values here. Families 8 and 7 use the same colours, 3 and 6,
            // as the temperature and pressure families of an ordinary diagram.
            if (frames.temperature == 1) {
                run.colour = kFamilyColour[8];
                run.IsoLoop(8, entries.values[1]);
            }
            if (!CancelRequested && frames.pressure == 1) {
                run.colour = kFamilyColour[7];
                run.IsoLoop(7, entries.values[1]);
            }
        }
        // Also reached when a family loop was cancelled, since the loops merely stop and fall
        // through to here.
        run.Finish();
        CalcRun::OnUiThread([] { EndProgressWindow(); });
    });
    // What the isentropes lowered stays the dialog's low temperature.
    tables.lowTemperature = run.lowTemperature;
}

} // namespace praxol::Diagrams
