// The plot window's handling of the user's input: the zoom rectangle, the
// coordinate read-out with its crosshair, the picked points, the labels'
// drags and double-clicks, the notes, and a picked point into the table.
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/plots/PlotSetup.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/SmallDialogs.h"
#include "calculator/tables/RowCalculation.h"
#include "calculator/tables/TableModel.h"
#include "platform/draw/Surface.h"
#include "platform/os/Text.h"
#include "platform/window/MessageBox.h"

namespace praxol {

// 0 means idle, 1 a button is down, 2 a rectangle is being dragged. GraphMouseDown sets 1, the
// first move makes it 2, and only 2 lets GraphMouseUp zoom.
int16_t PlotMouseState = 0;
// All four are in the plot's scale units, so on a logarithmic axis they hold exponents: 2 stands
// for the data value 100.
float DownX = 0, DownY = 0, LastMouseX = 0, LastMouseY = 0;
int16_t LabelBeingEdited = 0;

namespace {

constexpr plat::Color kRed = 0x0000FF;  // &H000000FF&, red

// Holds the function given to SetCalcTableRow. It is empty until then, which AddPlotPointToTable
// tests before calling it.
std::function<void()>& RowCalculation()
{
    static std::function<void()> calculation;
    return calculation;
}

std::string Trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    // A blank string must leave here, because substr with npos as its start would throw.
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Redraws the current plot and its data sets on its window.
void RedrawCurrent()
{
    RedrawDataSets = 1;
    int16_t result = 0;
    Graphics::RedrawPlot(result);
    Graphics::DrawDataSets();
}

// The anchor text of a label at (left, top): data values, 12 digits.
std::string AnchorText(double left, double top)
{
    // The corner comes in scale units: on a logarithmic x axis a left of 2 is written as 100.
    const auto s = static_cast<size_t>(CurrentPlot);
    const double x = PlotXLog[s] ? std::pow(10.0, left) : left;
    const double y = PlotYLog[s] ? std::pow(10.0, top) : top;
    return Library::FormatNumber(x, 12) + ";" + Library::FormatNumber(y, 12);
}

} // namespace

// Clears only the visibility. The mouse state, crosshairShown and the caption are left to the
// caller.
void GraphForm::HideLines()
{
    for (OverlayLine& l : line)
        l.visible = false;
    if (Canvas())
        Canvas()->Invalidate();
}

void GraphForm::PaintOverlay(plat::DC& dc)
{
    dc.SetPen(plat::Pen{plat::PenStyle::Solid, 1, kRed});
    for (const OverlayLine& l : line) {
        if (!l.visible)
            continue;
        // Line ends are kept in scale units and turned into pixels at each paint. The clamp keeps
        // points far outside the window within what an int can hold.
        auto px = [this](double x) { return static_cast<int>(std::lround(std::clamp(graph.DeviceX(x), -1e5, 1e5))); };
        auto py = [this](double y) { return static_cast<int>(std::lround(std::clamp(graph.DeviceY(y), -1e5, 1e5))); };
        dc.Line(px(l.x1), py(l.y1), px(l.x2), py(l.y2));
    }
}

void GraphForm::GotFocus()
{
    PlotMouseState = 0;
    PropertyCode::SelectActivePlot();
}

void GraphForm::GraphDblClick()
{
    // Drops the press that belongs to the double-click, so that a later move does not go on with
    // it as a zoom rectangle.
    PlotMouseState = 0;
    PropertyCode::SelectActivePlot();
    GeneralCode::ModifyPlot();
}

void GraphForm::GraphMouseDown(int /*button*/, int /*shift*/, float x, float y)
{
    // The button is not looked at, so a press of the right button also starts here; released
    // without a move, it ends in GraphMouseUp as a picked point.
    PlotMouseState = 1;
    DownX = x;
    DownY = y;
}

void GraphForm::GraphMouseMove(int /*button*/, int shift, float x, float y)
{
    // Stored before the early return, since GraphKeyDown replays this position to show the
    // crosshair without a mouse move.
    LastMouseX = x;
    LastMouseY = y;
    if (shift == 0 && PlotMouseState == 0)
        return;
    // Saved only while no overlay is shown; later on, the caption may already be the read-out, and
    // GraphKeyUp would then restore the wrong text.
    if (crosshairShown == 0)
        savedCaption = Caption();
    // Keeps the index inside the per-plot arrays when CurrentPlot is negative or too large.
    const auto p = static_cast<size_t>(std::clamp<int>(CurrentPlot, 0, MaxPlots));
    if (PlotMouseState >= 1) {
        PlotMouseState = 2;
        // The four sides run between the pressed corner and the pointer. Pressed at (2,3) with the
        // pointer at (5,7), they lie on y=3, x=2, y=7 and x=5.
        line[0] = {DownX, DownY, x, DownY, true};
        line[1] = {DownX, y, DownX, DownY, true};
        line[2] = {DownX, y, x, y, true};
        line[3] = {x, y, x, DownY, true};
        crosshairShown = -1;
        if (Canvas())
            Canvas()->Invalidate();
        return;
    }
    if (shift != 1)
        return;
    // On a logarithmic axis the pointer gives an exponent, so 3 reads as 1000. From 100 upwards
    // the value is shown as it is.
    const float xd = PlotXLog[p] && x < 100 ? static_cast<float>(std::pow(10.0, x)) : x;
    const float yd = PlotYLog[p] && y < 100 ? static_cast<float>(std::pow(10.0, y)) : y;
    SetCaption(plat::Utf8ToUtf16(Trimmed(PlotXTitle[p]) + " = " + Library::FormatNumber(xd, DefaultDigits) + "    " +
                                 Trimmed(PlotYTitle[p]) + " = " + Library::FormatNumber(yd, DefaultDigits)));
    const auto x0 = static_cast<float>(Graphics::ScaleX(PlotXMin[p])), x1 = static_cast<float>(Graphics::ScaleX(PlotXMax[p]));
    const auto y0 = static_cast<float>(Graphics::ScaleY(PlotYMin[p])), y1 = static_cast<float>(Graphics::ScaleY(PlotYMax[p]));
    // Each arm follows the pointer only while it is strictly between the ends of that arm's axis;
    // otherwise the arm keeps its former place.
    if (x0 < x && x < x1)
        line[0] = {x, y0, x, y1, true};
    if (y0 < y && y < y1)
        line[1] = {x0, y, x1, y, true};
    line[0].visible = line[1].visible = true;
    crosshairShown = -1;
    if (Canvas())
        Canvas()->Invalidate();
}

// Ends a drag with a zoom to the rectangle, or takes a click of the right button as a picked
// point. x and y arrive in scale units, and both branches convert them to data values for
// logarithmic axes.
void GraphForm::GraphMouseUp(int button, int shift, float x, float y)
{
    PropertyCode::SelectActivePlot();
    const auto p = static_cast<size_t>(std::clamp<int>(CurrentPlot, 0, MaxPlots));
    if (PlotMouseState == 2) {
        HideLines();
        // A rectangle without width or height would give an axis whose two ends are equal.
        if (x == DownX || y == DownY || CurrentPlot < 1) {
            PlotMouseState = 0;
            return;
        }
        const float spanX = std::abs(static_cast<float>(Graphics::ScaleX(PlotXMax[p]) - Graphics::ScaleX(PlotXMin[p])));
        const float spanY = std::abs(static_cast<float>(Graphics::ScaleY(PlotYMax[p]) - Graphics::ScaleY(PlotYMin[p])));
        // Asks first when both sides are under a thirtieth of their axis. On an axis 300 long, a
        // side of 9 is small (270 < 300) and one of 10 is not. A long, thin rectangle passes
        // unasked.
        if (spanX > 30 * std::abs(x - DownX) && spanY > 30 * std::abs(y - DownY)) {
            plat::MessageBoxRequest box;
            box.text = plat::Utf8ToUtf16(Message(2986));
            box.caption = u"PRAXOL";
            box.buttons = plat::MsgButtons::YesNo;
            box.icon = plat::MsgIcon::Question;
            box.defaultButton = plat::MsgAnswer::No;
            if (plat::ShowMessageBox(box) != plat::MsgAnswer::Yes) {
                PlotMouseState = 0;
                return;
            }
        }
        // Converted only after the size test, which compares lengths in scale units. The copies
        // leave DownX and DownY as they were pressed.
        float downX = DownX, downY = DownY;
        if (PlotXLog[p]) {
            x = static_cast<float>(std::pow(10.0, x));
            downX = static_cast<float>(std::pow(10.0, downX));
        }
        if (PlotYLog[p]) {
            y = static_cast<float>(std::pow(10.0, y));
            downY = static_cast<float>(std::pow(10.0, downY));
        }
        PlotXMin[p] = downX;
        PlotXMax[p] = x;
        PlotXStep[p] = 0;
        PlotYMin[p] = downY;
        PlotYMax[p] = y;
        PlotYStep[p] = 0;
        // A drag can run in any direction: from 8 back to 3, the ends are exchanged to give the
        // range 3 to 8.
        if (PlotXMin[p] > PlotXMax[p])
            std::swap(PlotXMin[p], PlotXMax[p]);
        if (PlotYMin[p] > PlotYMax[p])
            std::swap(PlotYMin[p], PlotYMax[p]);
        // Only the steps are taken: the new range is exactly the rectangle.
        double a = PlotXMin[p], b = PlotXMax[p];
        Graphics::NiceAxisRange(a, b, PlotXStep[p], PlotXLog[p]);
        a = PlotYMin[p];
        b = PlotYMax[p];
        Graphics::NiceAxisRange(a, b, PlotYStep[p], PlotYLog[p]);
        PlotMouseState = 0;
        RedrawCurrent();
        return;
    }
    // Reached with state 0 or 1, that is, when no move came between the press and the release.
    PlotMouseState = 0;
    if (button != 2 || shift != 0 || CurrentPlot < 1)
        return;
    // A point picked with the right button.
    double px = x, py = y;
    // Below 300 the power stays within a double, whose range ends near 1.8e308. A larger exponent
    // is kept as it is.
    if (PlotXLog[p] && x < 300)
        px = std::pow(10.0, x);
    if (PlotYLog[p] && y < 300)
        py = std::pow(10.0, y);
    const auto x0 = static_cast<float>(Graphics::ScaleX(PlotXMin[p])), x1 = static_cast<float>(Graphics::ScaleX(PlotXMax[p]));
    const auto y0 = static_cast<float>(Graphics::ScaleY(PlotYMin[p])), y1 = static_cast<float>(Graphics::ScaleY(PlotYMax[p]));
    // The test uses the scale units x and y, not px and py, because ScaleX and ScaleY give the
    // axis ends in those units. A point exactly on the border is not picked.
    if (!(x0 < x && x < x1 && y0 < y && y < y1))
        return;
    PropertyCode::SelectActiveTable();
    // Cleared so that an error from earlier work does not end the pick at the test below.
    LibErrorNumber = 0;
    // The point goes into the table only if a table is current and not fixed, and both axes have a
    // property. Otherwise it is still recorded and drawn on the plot.
    if (CurrentTable >= 1 && Tables[static_cast<size_t>(CurrentTable)].fixed == 0 && PlotXProperty[p] != 0 &&
        PlotYProperty[p] != 0)
        GeneralCode::AddPlotPointToTable(px, py);
    if (LibErrorNumber != 0)
        return;
    const int16_t symbol = CurveSymbol != 0 ? CurveSymbol : 4;
    // The symbol units are 1/96 of the x axis and 1/60 of the y axis in scale units, so they must
    // be set again for the current range before DrawSymbol.
    SymbolUnitX = (Graphics::ScaleX(PlotXMax[p]) - Graphics::ScaleX(PlotXMin[p])) / 96;
    SymbolUnitY = (Graphics::ScaleY(PlotYMax[p]) - Graphics::ScaleY(PlotYMin[p])) / 60;
    // The old row count is the index of the row added: with 5 rows, the point goes into row 5.
    const int r = grid.Rows();
    grid.SetRows(r + 1);
    grid.SetText(r, 0, Library::FormatNumber(px, 14));
    grid.SetText(r, 1, Library::FormatNumber(py, 14));
    // The first point of a picked set carries the heading, whose leading 0 LinesNow reads as the
    // start of a curve and whose text after the semicolon it reads as the title. Later points
    // carry just 1 and join that set.
    grid.SetText(r, 2,
                 PickedSetOpen == 0 ? "0,0," + std::to_string(symbol) + "," + std::to_string(CurveColor) + ",0,0;" +
                                          Message(2990)
                                    : std::string("1"));
    PickedSetOpen = 1;
    Graphics::DrawTarget = &graph;
    try {
        Graphics::DrawSymbol(symbol, x, y, CurveColor, graph);
    } catch (const std::invalid_argument&) {
        // A colour outside the palette draws no symbol.
    }
    graph.Flush();
}

void GraphForm::GraphKeyDown(int key, int shift)
{
    // Shows the crosshair as soon as Shift is pressed, at the last known pointer position. Key
    // repeats do nothing, since crosshairShown is no longer 0.
    if (crosshairShown == 0 && key == plat::Key::Shift && shift == 1)
        GraphMouseMove(0, shift, LastMouseX, LastMouseY);
}

void GraphForm::GraphKeyUp(int /*key*/, int /*shift*/)
{
    // The caption must be restored before crosshairShown is cleared below, because that flag tells
    // whether savedCaption is to be used.
    if (crosshairShown == -1)
        SetCaption(savedCaption);
    HideLines();
    PlotMouseState = 0;
    crosshairShown = 0;
}

void GraphForm::GraphLostFocus()
{
    // Ends the overlay as a key release would; otherwise lines and read-out would stay if the key
    // is released in another window.
    if (crosshairShown != 0)
        GraphKeyUp(0, 0);
}

// ---------------------------------------------------------------- labels

double GraphForm::LabelLeft(int index) const
{
    // Turns the control's pixel edge into scale units. A label without a created control gives 0;
    // the index itself is not checked here.
    const auto* c = graphLabel[static_cast<size_t>(index)].control.get();
    return c && c->IsCreated() ? graph.UserX(c->GetRect().left) : 0;
}

double GraphForm::LabelTop(int index) const
{
    const auto* c = graphLabel[static_cast<size_t>(index)].control.get();
    return c && c->IsCreated() ? graph.UserY(c->GetRect().top) : 0;
}

void GraphForm::PlaceLabel(int index, double left, double top)
{
    if (auto* c = graphLabel[static_cast<size_t>(index)].control.get())
        c->PlaceAt(graph, left, top);
}

// Gives the map of which line runs through which pixel of the frame, for KeepLabelClear. It is
// rebuilt when the frame, the number of rows or an axis end differs from the last build. The
// reference is to the form's own map, so the next rebuild changes it.
const PlotLineMap& GraphForm::LinesNow()
{
    const auto s = static_cast<size_t>(slot);
    const plat::Rect frame = graph.DeviceRect();
    PlotLineMap& m = lineMap;
    if (m.frame == frame && m.rows == grid.Rows() && m.xMin == PlotXMin[s] && m.xMax == PlotXMax[s] &&
        m.yMin == PlotYMin[s] && m.yMax == PlotYMax[s])
        return m;
    m.frame = frame;
    m.rows = grid.Rows();
    m.xMin = PlotXMin[s], m.xMax = PlotXMax[s], m.yMin = PlotYMin[s], m.yMax = PlotYMax[s];
    // One entry per pixel, row by row: -1 for no line, 0 or more for a line's number, -2 for
    // several lines.
    m.owner.assign(static_cast<size_t>(std::max(0, frame.Width()) * std::max(0, frame.Height())), -1);
    if (m.owner.empty())
        return m;
    // The lower limit keeps zero and negative values out of the logarithm; they land at -300, far
    // off a usual axis.
    auto user = [](double v, bool log) { return log ? Graphics::Log10(std::max(v, 1e-300)) : v; };
    auto mark = [&m, &frame](double x, double y, int line) {
        // Written as a negated test so that NaN is turned away too, before the conversion to int.
        if (!(x >= frame.left && x < frame.right && y >= frame.top && y < frame.bottom))
            return;
        // With the frame at left 10 and top 20 and a width of 100, pixel (15,22) has index 2 * 100
        // + 5 = 205.
        int& at = m.owner[static_cast<size_t>((static_cast<int>(y) - frame.top) * frame.Width() +
                                              (static_cast<int>(x) - frame.left))];
        // Once a second line has crossed a pixel it stays -2, since neither comparison can hold
        // again.
        at = at == -1 || at == line ? line : -2;
    };
    // Each curve from its first row: the segments between its points, a
    // pixel at a time.
    m.numbers.clear();
    int line = -1;
    double lastX = 0, lastY = 0;
    for (int r = 1; r < grid.Rows(); ++r) {
        const std::string& code = grid.Text(r, 2);
        if (!code.empty() && code[0] == '0') {
            const size_t title = code.find(';');
            // Curves with the same title share one number, because try_emplace keeps the entry
            // already there. New titles are numbered 0, 1, 2 in order.
            line = m.numbers.try_emplace(title == std::string::npos ? std::string() : code.substr(title + 1),
                                         static_cast<int>(m.numbers.size()))
                       .first->second;
            // NAN marks that there is no previous point, so no segment joins this curve to the one
            // before.
            lastX = lastY = NAN;
        }
        if (line < 0)
            continue;
        const double x = graph.DeviceX(user(Library::ParseNumber(grid.Text(r, 0)), PlotXLog[s] != 0));
        const double y = graph.DeviceY(user(Library::ParseNumber(grid.Text(r, 1)), PlotYLog[s] != 0));
        // A point that cannot be placed breaks the curve: no segment is drawn to it or from it.
        if (!std::isfinite(x) || !std::isfinite(y)) {
            lastX = lastY = NAN;
            continue;
        }
        if (std::isfinite(lastX)) {
            // One step per pixel of the longer direction: from (0,0) to (3,7) takes 7 steps. Two
            // equal points give 0 steps, so the loop never divides by zero. The limit bounds the
            // work for points far outside the frame.
            const double steps = std::min(std::ceil(std::max(std::fabs(x - lastX), std::fabs(y - lastY))), 4096.0);
            for (int k = 1; k <= static_cast<int>(steps); ++k)
                mark(lastX + (x - lastX) * k / steps, lastY + (y - lastY) * k / steps, line);
        }
        mark(x, y, line);
        lastX = x, lastY = y;
    }
    return m;
}

// Tries the label's home, then places along its own line if it has one, then the free places
// around it. Labels of lower index count as already placed, so the labels have to be treated in
// ascending order of index.
void GraphForm::KeepLabelClear(int index)
{
    if (index < 1 || index >= static_cast<int>(graphLabel.size()))
        return;
    PlotTextLabel& label = graphLabel[static_cast<size_t>(index)];
    plat::SurfaceLabel* control = label.control.get();
    if (!label.keptClear || !control || !control->IsCreated())
        return;
    auto overlaps = [this, index](const plat::Rect& r) {
        for (size_t k = 1; k < graphLabel.size(); ++k) {
            const PlotTextLabel& other = graphLabel[k];
            // A later label that is itself kept clear is passed over, as it will make way when its
            // turn comes. A label the user has dragged counts whatever its index. Rectangles that
            // merely touch do not overlap.
            if (static_cast<int>(k) == index || (static_cast<int>(k) > index && other.keptClear) || !other.control ||
                !other.control->IsCreated())
                continue;
            const plat::Rect o = other.control->GetRect();
            if (r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom)
                return true;
        }
        return false;
    };
    // On a temperature-entropy diagram the isobars' labels keep the order of
    // their pressures: at one temperature a higher isobar runs at a lower
    // entropy, at one entropy it is hotter, so no label of a higher pressure
    // stands right of or below (or both) a lower one's.
    const auto s = static_cast<size_t>(slot);
    const std::string isobar = "Isobar p=";
    auto pressureOf = [&isobar](const PlotTextLabel& l) {
        return l.line.rfind(isobar, 0) == 0 ? Library::ParseNumber(l.line.substr(isobar.size())) : NAN;
    };
    // NAN switches the ordering off, for other kinds of diagram and for labels that are not
    // isobars.
    const double pressure = PlotXProperty[s] == 7 && PlotYProperty[s] == 1 ? pressureOf(label) : NAN;
    auto outOfOrder = [&](const plat::Rect& r) {
        if (std::isnan(pressure))
            return false;
        for (int k = 1; k < index; ++k) {
            const PlotTextLabel& other = graphLabel[static_cast<size_t>(k)];
            const double p = pressureOf(other);
            if (std::isnan(p) || p == pressure || !other.control || !other.control->IsCreated())
                continue;
            const plat::Rect o = other.control->GetRect();
            // Of the two, the higher pressure's place from the lower's (device rows grow downwards).
            const int sign = pressure > p ? 1 : -1;
            // The sums are twice the centres, which avoids halving. For 10 against 5, with centres
            // (60,40) and (50,30), both differences are 20 and the place is refused; with centre
            // (60,20) dy is -20 and it is allowed.
            const int dx = sign * ((r.left + r.right) - (o.left + o.right));
            const int dy = sign * ((r.top + r.bottom) - (o.top + o.bottom));
            if (dx >= 0 && dy >= 0)
                return true;
        }
        return false;
    };
    const std::string colour = label.tag.substr(0, label.tag.find(';'));
    auto setTag = [&](double x, double y) {
        label.tag = colour + ";" + Library::FormatNumber(x, 12) + ";" + Library::FormatNumber(y, 12);
    };
    // Puts the home position back first, so a label that does not move keeps its home in the tag.
    // The colour before the first semicolon is preserved.
    setTag(label.homeX, label.homeY);
    plat::Rect start = control->GetRect();
    const plat::Rect frame = graph.DeviceRect();
    auto inFrame = [&frame](const plat::Rect& r) {
        return r.left >= frame.left && r.right <= frame.right && r.top >= frame.top && r.bottom <= frame.bottom;
    };
    if (start.IsEmpty())
        return;
    auto data = [](double v, bool log) { return log ? std::pow(10.0, v - 1e-16) : v; };
    // Moves the control and rewrites the tag together, so that the stored data position agrees
    // with what is on the screen.
    auto moveTo = [&](const plat::Rect& r) {
        control->Move(r);
        setTag(data(graph.UserX(r.left), PlotXLog[s] != 0), data(graph.UserY(r.top), PlotYLog[s] != 0));
    };
    if (label.along.empty()) {
        if (!overlaps(start))
            return;
    } else {
        // A diagram's label stands by its own line: from the anchor as at
        // its home, measured at this size (a home in data units would move
        // the text off its line as the plot grows or shrinks), else on along
        // the line, from its end back to its start, on either side of the
        // point, at the place clear of the labels before it that crosses
        // the fewest other lines (the first such place of the end's side).
        auto device = [this, s](double x, double y) {
            auto user = [](double v, bool log) { return log ? Graphics::Log10(v) : v; };
            const double dx = graph.DeviceX(user(x, PlotXLog[s] != 0)), dy = graph.DeviceY(user(y, PlotYLog[s] != 0));
            // The clamp comes before rounding, so that the int can hold the result and label sizes
            // can still be added to it.
            return std::pair{static_cast<int>(std::lround(std::clamp(dx, -1e6, 1e6))),
                             static_cast<int>(std::lround(std::clamp(dy, -1e6, 1e6)))};
        };
        const int w = start.Width(), h = start.Height();
        // The offset is a fraction of the label's present size: -0.5 with a width of 40 gives -20
        // pixels.
        const int offsetX = static_cast<int>(std::lround(label.fromAnchorX * w));
        const int offsetY = static_cast<int>(std::lround(label.fromAnchorY * h));
        const auto [anchorLeft, anchorTop] = device(label.anchorX, label.anchorY);
        start = plat::Rect::FromSize(anchorLeft + offsetX, anchorTop + offsetY, w, h);
        const PlotLineMap& lines = LinesNow();
        const auto number = lines.numbers.find(label.line);
        // -3 occurs nowhere in the map, so for a label whose line is not found every occupied
        // pixel counts as another line's.
        const int own = number != lines.numbers.end() ? number->second : -3;
        // Pixels of other lines under the text weigh more than its own.
        auto crossing = [&lines, own](const plat::Rect& r) {
            const plat::Rect& f = lines.frame;
            int cost = 0;
            for (int y = std::max(r.top, f.top); y < std::min(r.bottom, f.bottom); ++y)
                for (int x = std::max(r.left, f.left); x < std::min(r.right, f.right); ++x) {
                    const int line = lines.owner[static_cast<size_t>((y - f.top) * f.Width() + (x - f.left))];
                    cost += line == -1 ? 0 : line == own ? 1 : 8;
                }
            return cost;
        };
        // A point where other lines run through the pixels next to it
        // (where lines bundle) tells no reader which line the label names.
        auto shared = [&lines, own](int px, int py) {
            const plat::Rect& f = lines.frame;
            for (int y = std::max(py - 1, f.top); y <= std::min(py + 1, f.bottom - 1); ++y)
                for (int x = std::max(px - 1, f.left); x <= std::min(px + 1, f.right - 1); ++x) {
                    const int line = lines.owner[static_cast<size_t>((y - f.top) * f.Width() + (x - f.left))];
                    // A pixel marked -2 counts as foreign even if the label's own line is one of
                    // those crossing it.
                    if (line != -1 && line != own)
                        return true;
                }
            return false;
        };
        // 1048576 equals the crossing cost of 131072 foreign pixels, so for any smaller label a
        // bundled point loses to every allowed place at an unbundled one.
        constexpr int kBundled = 1 << 20;
        plat::Rect best = start;
        // The largest int stands for "not allowed", so any allowed place found below beats it. A
        // home that costs nothing skips the search altogether.
        int bestCost = inFrame(start) && !overlaps(start) && !outOfOrder(start)
                           ? (shared(anchorLeft, anchorTop) ? kBundled : 0) + crossing(start)
                           : std::numeric_limits<int>::max();
        // The home's own offset comes first, then the text above left, below right, below left and
        // above right of the point.
        const std::pair<int, int> sides[] = {{offsetX, offsetY}, {-w, -h}, {0, 0}, {-w, 0}, {0, -h}};
        for (size_t k = 0; k < label.along.size() && bestCost > 0; ++k) {
            const auto [px, py] = device(label.along[k].first, label.along[k].second);
            const int bundled = shared(px, py) ? kBundled : 0;
            for (const auto& [dx, dy] : sides) {
                const plat::Rect r = plat::Rect::FromSize(px + dx, py + dy, w, h);
                if (!inFrame(r) || overlaps(r) || outOfOrder(r))
                    continue;
                const int cost = bundled + crossing(r);
                // The strict comparison keeps the earlier of two equally good places.
                if (cost < bestCost) {
                    best = r, bestCost = cost;
                    if (cost == 0)
                        break;
                }
            }
        }
        if (bestCost < std::numeric_limits<int>::max()) {
            moveTo(best);
            return;
        }
        // No place along the line was allowed. The label goes to its home measured at this size,
        // and the search below starts from there.
        control->Move(start);
    }
    // Else the nearest free place inside the frame (a label wider than the
    // frame may reach past its right edge), in steps of the label's height
    // up, down and sideways.
    const int h = start.Height(), right = std::max(frame.right, frame.left + start.Width());
    // The height is the divisor and the step below, so it must not be zero.
    if (h <= 0)
        return;
    struct Place {
        int distance, row, column;
    };
    auto moved = [&start, h](const Place& p) {
        return plat::Rect::FromSize(start.left + p.column * h, start.top + p.row * h, start.Width(), h);
    };
    std::vector<Place> places;
    // The extra step covers the remainder: a height of 200 with labels of 15 gives 13 + 1 = 14
    // rows each way.
    const int rows = frame.Height() / h + 1, columns = (right - frame.left) / h + 1;
    for (int row = -rows; row <= rows; ++row)
        for (int column = -columns; column <= columns; ++column) {
            const plat::Rect r = moved({0, row, column});
            // Row 0 and column 0 is the start itself, which has already been turned down.
            if ((row != 0 || column != 0) && r.top >= frame.top && r.bottom <= frame.bottom && r.left >= frame.left &&
                r.right <= right)
                places.push_back({row * row + column * column, row, column});
        }
    // Nearer first; of two as near, one in the same column, then down before
    // up and right before left.
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        // False sorts before true, so the four places at distance 1 come as down, up, right, left.
        return std::tuple(a.distance, a.column != 0, a.row < 0, a.column < 0) <
               std::tuple(b.distance, b.column != 0, b.row < 0, b.column < 0);
    });
    // In order where a place allows it, else only clear of the others.
    for (bool ordered : {true, false})
        for (const Place& p : places) {
            const plat::Rect r = moved(p);
            if (overlaps(r) || (ordered && outOfOrder(r)))
                continue;
            // The first fit is the nearest one. If neither pass finds a place, the label stays
            // where it is, overlapping.
            moveTo(r);
            return;
        }
}

void GraphForm::LabelMouse(int index, const plat::LabelMouseEvent& e)
{
    // The mouse is on a label, so a rectangle begun on the plot is dropped.
    PlotMouseState = 0;
    if (index < 1 || index >= static_cast<int>(graphLabel.size()))
        return;
    // Plot units per twip of the window's plot scale.
    const double perTwipX = graph.WidthTwips() != 0 ? graph.ScaleWidth() / graph.WidthTwips() : 0;
    const double perTwipY = graph.HeightTwips() != 0 ? graph.ScaleHeight() / graph.HeightTwips() : 0;
    switch (e.kind) {
    case plat::LabelMouseEvent::DoubleClick:
        // ShowAddLabel takes no argument, so the index has to be in the global before the call.
        LabelBeingEdited = static_cast<int16_t>(index);
        GeneralCode::ShowAddLabel();
        return;
    case plat::LabelMouseEvent::Down:
        if (e.button > 1)
            return;
        labelDragged = 0;
        grabX = e.x * perTwipX;
        // Stored with its sign reversed, which is why grabY is added below where grabX is
        // subtracted.
        grabY = -(e.y * perTwipY);
        return;
    case plat::LabelMouseEvent::Move: {
        if (e.button > 1)
            return;
        labelDragged = 1;
        const double left = LabelLeft(index), top = LabelTop(index);
        // The event's position counts from the label's corner; adding the corner gives the plot
        // position, so the read-out also works while the pointer is over a label.
        if (e.shift > 0)
            GraphMouseMove(e.button, e.shift, static_cast<float>(left + e.x * perTwipX),
                           static_cast<float>(top + e.y * perTwipY));
        if (e.button == 0)
            return;
        // Keeps the grabbed spot under the pointer: grabbed 30 units from the left edge and now at
        // 35, the label moves by 5.
        PlaceLabel(index, left + e.x * perTwipX - grabX, top + e.y * perTwipY + grabY);
        return;
    }
    case plat::LabelMouseEvent::Up: {
        // A click without a move leaves the label, its tag and its keptClear as they were.
        if (e.button > 1 || labelDragged == 0)
            return;
        // Worked out once, before PlaceLabel changes what LabelLeft and LabelTop return; the same
        // values then go into the tag.
        const double left = LabelLeft(index) + e.x * perTwipX - grabX;
        const double top = LabelTop(index) + e.y * perTwipY + grabY;
        PlaceLabel(index, left, top);
        // Where the user puts a label, it stays.
        graphLabel[static_cast<size_t>(index)].keptClear = false;
        std::string& tag = graphLabel[static_cast<size_t>(index)].tag;
        const int colour = static_cast<int>(Library::ParseNumber(tag.substr(0, tag.find(';'))));
        tag = std::to_string(colour) + ";" + AnchorText(left, top);
        return;
    }
    }
}

// ---------------------------------------------------------------- services

namespace GeneralCode {

// An empty function brings back PropertyCode::CalcTableRow as the calculation.
void SetCalcTableRow(std::function<void()> calculation) { RowCalculation() = std::move(calculation); }

void EditPlotNotes()
{
    PropertyCode::SelectActivePlot();
    if (CurrentPlot < 1 || CurrentPlot > MaxPlots)
        return;
    // NotesText carries the text both ways: it is filled before the editor is shown and copied
    // back when the call returns.
    NotesText = PlotNotes[static_cast<size_t>(CurrentPlot)];
    ShowNotesEditor();
    PlotNotes[static_cast<size_t>(CurrentPlot)] = NotesText;
}

// Takes data values, not exponents. If the table lacks a column for either axis property, nothing
// is written and no error is set here, so GraphMouseUp goes on to draw the point.
void AddPlotPointToTable(double x, double y)
{
    PropertyGrid* w = TableWindow(CurrentTable);
    if (!w || CurrentPlot < 1 || CurrentPlot > MaxPlots)
        return;
    const auto p = static_cast<size_t>(CurrentPlot);
    const TableState& t = Tables[static_cast<size_t>(CurrentTable)];
    // Column 0 is left out, and the second limit keeps the index within columnProperty.
    for (int i = 1; i < w->Cols() && i <= MaxPropertyCodes; ++i) {
        if (t.columnProperty[static_cast<size_t>(i)] != PlotXProperty[p])
            continue;
        for (int j = 1; j < w->Cols() && j <= MaxPropertyCodes; ++j) {
            if (t.columnProperty[static_cast<size_t>(j)] != PlotYProperty[p])
                continue;
            const int last = w->Rows() - 1;
            // The calculation gets no arguments, so the last row is made the current one in both
            // grids before it runs.
            w->grid.SetFocusCell(last, i);
            w->grid2.row = last;
            w->grid2.col = i;
            w->SetText(last, i, Library::FormatNumber(x, DefaultDigits));
            w->SetText(last, j, Library::FormatNumber(y, DefaultDigits));
            if (RowCalculation())
                RowCalculation()();
            else
                PropertyCode::CalcTableRow();
            if (LibErrorNumber != 0)
                PropertyCode::AppendTableRow();
        }
    }
}

} // namespace GeneralCode

} // namespace praxol
