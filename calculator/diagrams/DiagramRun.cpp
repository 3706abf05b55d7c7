// The points, labels and progress of a diagram run, and its saturation and
// melting lines. The isoline loop and the line routines are in
// DiagramLines.cpp, the driver in DiagramGeneration.cpp.
#include "calculator/diagrams/DiagramRun.h"

#include <algorithm>
#include <cmath>

#include "calculator/diagrams/DiagramRunWork.h"
#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/Banner.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyEvaluation.h"
#include "platform/os/Text.h"
#include "platform/window/SurfaceLabel.h"

namespace praxol::Diagrams {

namespace {

// The next row of each plot's point grid that a diagram writes.
std::array<int, MaxPlots + 1> g_gridRow{};

// Posts the points and labels to the plot window, in order.
class PostingSink : public DiagramRun::Sink {
public:
    PostingSink(int16_t plot, plat::WindowPost post) : m_plot(plot), m_post(std::move(post)) {}
    void Points(std::vector<PlotPoint> points) override
    {
        const int16_t plot = m_plot;
        auto shared = std::make_shared<std::vector<PlotPoint>>(std::move(points));
        m_post.Post([plot, shared] { AppendPoints(plot, *shared); });
    }
    void Label(const PlotLabel& label) override
    {
        const int16_t plot = m_plot;
        m_post.Post([plot, label] { PlaceLabel(plot, label); });
    }
    void Done() override
    {
        const int16_t plot = m_plot;
        m_post.Post([plot] {
            if (GraphForm* form = PlotInUse[static_cast<size_t>(plot)] ? PlotWindow(plot) : nullptr)
                for (int i = 1; i < static_cast<int>(form->graphLabel.size()); ++i)
                    form->KeepLabelClear(i);
        });
    }

private:
    int16_t m_plot;
    plat::WindowPost m_post;
};

bool IsCode(const std::string& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == c)
            return true;
    return false;
}

constexpr double kMissing = -9999990;

// A placement code's offset of a label from its anchor, in the text's own
// heights (vertical) or widths.
double ShareOfText(int16_t code, bool vertical)
{
    switch (code) {
    case 1: return vertical ? -1 / 2.5 : -0.5;
    case 2: return -1.0;
    case 3: return 0.25;
    case 4: return -0.25;
    case 5: return vertical ? -2.0 : 0.0;
    default: return 0.0;
    }
}

} // namespace

DiagramRun::DiagramRun(int16_t plot) : m(std::make_unique<Work>())
{
    Work& w = *m;
    w.plot = plot;
    const auto p = static_cast<size_t>(plot);
    w.xMin = PlotXMin[p], w.xMax = PlotXMax[p], w.yMin = PlotYMin[p], w.yMax = PlotYMax[p];
    w.xLog = PlotXLog[p] != 0, w.yLog = PlotYLog[p] != 0;
    w.xCode = DiagramXCode;
    w.yCode = DiagramYCode;
    w.z = BulkComposition;
    w.components = ComponentCount;
    w.Tc = CritT, w.pc = CritP, w.Dc = CritD;
    w.Tmin = LimitTmin, w.Tmax = LimitTmax, w.Dmax = LimitDmax, w.Pmax = LimitPmax;
    w.massBasis = MassBasis != 0;
    w.massFactor = MassFactor;
    w.massFractions = CompositionMassBasis != 0;
    if (plot >= 1 && plot <= MaxPlots) {
        g_gridRow[p] = 0;
        if (GraphForm* form = PlotWindow(plot)) {
            g_gridRow[p] = form->grid.Rows() - 1;
            m_sink = std::make_unique<PostingSink>(plot, plat::WindowPost(form));
        }
    }
}

DiagramRun::~DiagramRun() = default;

void DiagramRun::Finish()
{
    Flush();
    if (m_sink)
        m_sink->Done();
}

void DiagramRun::SetSink(std::unique_ptr<Sink> sink) { m_sink = std::move(sink); }

bool DiagramRun::Cancelled() const { return CancelRequested != 0; }

void DiagramRun::Flush()
{
    if (m_pending.empty())
        return;
    if (m_sink)
        m_sink->Points(std::move(m_pending));
    m_pending.clear();
}

void DiagramRun::SetProgress(double value)
{
    if (value < ProgressMaximum) {
        ProgressCount = static_cast<int32_t>(std::fabs(value));
        if (!CalcRun::OnCalcThread())
            StepProgressWindow(std::fabs(value));
    }
    Flush();
    GeneralCode::KeepResponsive();
}

// ---------------------------------------------------------------- points

void DiagramRun::AddData(double T, double p, double D, double q, double compositionValue, int16_t& newCurve,
                         const std::string& title)
{
    Work& w = *m;
    // 1. States the diagram does not show.
    if (T == 0 || libraryError != 0 || (p < 0 && !allowNegativePressure))
        return;
    if (++w.linePoints > kMaxLinePoints)
        return;
    // 2. The single-phase properties.
    if (q <= 0 || q >= 1)
        w.Extended(T, D);
    // 3. A state with no positive heat capacity or speed of sound is shown
    // only on a saturation boundary below twice the critical pressure.
    const bool sound = w.w > 0 && w.cp > 0 && w.cv > 0;
    if (showTwoPhase != 1 && !sound && (q < 0 || q > 1 || p > 2 * w.pc))
        return;
    // 4. Transport properties.
    double eta = 0, tcx = 0;
    if (IsCode(w.yCode, {"vis", "tcx", "kv", "td", "pr"})) {
        const DiagramLibrary::Transport t = DiagramLibrary::TransportAt(T, D, w.z);
        eta = t.eta, tcx = t.tcx;
        if (t.ierr > 0 || (w.yCode == "vis" && eta == kMissing) || (w.yCode == "tcx" && tcx == kMissing))
            return;
    }
    // 5. The axis values.
    const double M = w.massBasis ? w.MolarMassOf(w.z) : 1;
    bool drop = false;
    auto value = [&](const std::string& code, bool isX) {
        const double TF = UnitSet[kFactorT], TO = UnitSet[kOffsetT], PF = UnitSet[kFactorP], PO = UnitSet[kOffsetP], DF = UnitSet[kFactorD],
                     EF = UnitSet[kFactorE], SF = UnitSet[kFactorS];
        if (code == "t") return T * TF - TO;
        if (code == "-1/t") return -1 / (T * TF);
        if (code == "p") return p * PF - PO;
        if (code == "d") return D * DF * M;
        if (code == "v") return D != 0 ? 1 / (D * DF * M) : 0.0;
        if (code == "u") return w.e * EF / M;
        if (code == "h") return w.h * EF / M;
        if (code == "s") return w.s * SF / M;
        if (code == "z") return D != 0 ? p / D / GasConstant / T : 0.0;
        if (code == "x") return compositionValue;
        if (code == "ex") return PropertyCode::Exergy(ExergyDefinition, D, w.e, w.h, w.s) * EF / M;
        if (isX)
            return 0.0;
        if (code == "jt") return w.hjt * TF / PF;
        if (code == "de") return DiagramLibrary::Dielectric(T, D, w.z);
        if (code == "cv") {
            drop = w.cv < -99999;
            return w.cv * SF / M;
        }
        if (code == "cp") {
            drop = w.cp > 1e7 || w.cp < -99999;
            return w.cp * SF / M;
        }
        if (code == "cp/cv") {
            drop = w.cp < -99999 && w.cv < -99999;
            return w.cp / w.cv;
        }
        if (code == "w") {
            drop = w.w < -99999;
            return w.w * UnitSet[kFactorW];
        }
        if (code == "(z-1)/rho") {
            if (D == 0)
                return 0.0;
            double R = GasConstant;
            if (w.components == 1)
                R = w.FluidGasConstant();
            return (p / D / R / T - 1) / (D * DF * M);
        }
        if (code == "a") return w.A * EF / M;
        if (code == "g") return w.G * EF / M;
        if (code == "vis") return eta * UnitSet[kFactorEta];
        if (code == "tcx") return tcx * UnitSet[kFactorTcx];
        if (code == "kv") return D != 0 ? eta / (D * w.MolarMassOf(w.z)) / 100 * UnitSet[kFactorArea] : 0.0;
        if (code == "td") return D != 0 && w.cp != 0 ? tcx / D / w.cp * 10 * UnitSet[kFactorArea] : 0.0;
        if (code == "pr") return tcx != 0 ? eta * w.cp / tcx / w.MolarMassOf(w.z) / 1000 : 0.0;
        if (IsCode(code, {"ict", "vexp", "ies", "iet", "ac", "abm", "ibm", "itc"})) {
            const Work::Derived d = w.DerivedAt(T, D);
            if (code == "ict") return d.kappa / PF;
            if (code == "vexp") return d.beta / TF;
            if (code == "ies") return d.isentropic;
            if (code == "iet") return d.isothermal;
            if (code == "ac") return d.adiabaticCompressibility / PF;
            if (code == "abm") return d.adiabaticModulus * PF;
            if (code == "ibm") return d.isothermalModulus * PF;
            return d.throttling / DF / M;
        }
        if (code == "gr") {
            const double dpdt = w.PressureTempSlope(T, D);
            return D != 0 ? dpdt / D / w.cv : w.FluidGasConstant() / w.cv;
        }
        if (code == "w3") return std::pow(w.w * UnitSet[kFactorW], 3);
        if (code == "dpdd") return w.dpdd * PF / DF / M;
        if (code == "d2pdd2") return w.d2pdd2 * PF / (DF * DF) / (M * M);
        if (code == "dpdt") return w.dpdt * PF / TF;
        if (code == "dddt") return w.dddt * DF / TF * M;
        if (code == "dddp") return w.dpdd != 0 ? 1 / w.dpdd * DF / PF * M : 0.0;
        return 0.0;
    };
    double x = value(w.xCode, true);
    double y = value(w.yCode, false);
    // A value that is no finite number makes a failed point.
    if (drop || !std::isfinite(x) || !std::isfinite(y))
        return;
    // 6. The equation's limits; a warning keeps the point, and is cleared so
    // that the next point is not taken for a failed one.
    if (newCurve != -1) {
        libraryError = w.MixtureLimits(T, D, p);
        if (libraryError > 0)
            return;
        libraryError = 0;
    }
    // 7. Logarithmic axes.
    if (w.xLog && x <= 0)
        x = 1e-20;
    if (w.yLog && y <= 0)
        y = 1e-20;
    if (std::fabs(x) < 1e-22)
        x = 0;
    if (std::fabs(y) < 1e-22)
        y = 0;
    // 8. The last two points inside the frame.
    lastInFrame = false;
    if (w.xMin < x && x < w.xMax && w.yMin < y && y < w.yMax) {
        // The line's first point in the frame anchors its label until a
        // second one comes.
        if (lineInFrame)
            anchorX = lastX, anchorY = lastY;
        else
            anchorX = x, anchorY = y;
        lastX = x, lastY = y;
        lastInFrame = lineInFrame = true;
        w.framePoints.emplace_back(x, y);
    }
    // 9, 10. The point, starting a curve when asked.
    PlotPoint point{x, y, newCurve == 1, newCurve == 1 ? title : std::string(), colour};
    if (newCurve == 1)
        newCurve = 0;
    m_pending.push_back(std::move(point));
    if (m_pending.size() >= 256)
        Flush();
}

// ---------------------------------------------------------------- labels

void DiagramRun::AddNextLabel(const std::string& value, const std::string& unit, int16_t vertical,
                              int16_t& horizontal, bool pad)
{
    // 1. Only every (UnlabeledLines + 1)-th line of a family is labelled.
    if (labelCounter == 0) {
        labelCounter = 1;
    } else if (labelCounter <= UnlabeledLines) {
        ++labelCounter;
        return;
    } else {
        labelCounter = 1;
    }
    // 2. A line that never entered the frame gets no label.
    if (anchorX == 0 && anchorY == 0)
        return;
    Flush();
    if (!m_sink)
        return;
    // The places along the line, evenly spread from its end back to its start.
    PlotLabel label{value, unit, vertical, horizontal, pad, anchorX, anchorY, {}};
    const size_t n = m->framePoints.size();
    const size_t count = std::min(n, kLabelAnchors);
    for (size_t k = 0; k < count; ++k) {
        const size_t at = count > 1 ? (n - 1) - k * (n - 1) / (count - 1) : n - 1;
        label.along.push_back(m->framePoints[at]);
    }
    m_sink->Label(label);
}

void DiagramRun::Label(const std::string& value, int unitIndex, int16_t vertical, int16_t horizontal, bool pad)
{
    if (!IncludeLabels)
        return;
    const std::string unit = unitIndex > 0 ? UnitLabels[static_cast<size_t>(unitIndex)] : std::string();
    AddNextLabel(value, unit, vertical, horizontal, pad);
}

// ---------------------------------------------------------------- saturation and melting lines

void DiagramRun::SaturationLines()
{
    Work& w = *m;
    const double Tc = w.Tc, Tlow = lowTemperature;
    if (w.components > 1) {
        for (int phase = 1; phase <= 2; ++phase) {
            EnvelopeBranch(phase);
            if (Cancelled())
                return;
            progressBase += 50;
        }
        return;
    }
    for (int phase = 1; phase <= 2; ++phase) {
        w.NewLine();
        int16_t newCurve = 1;
        double T = w.yCode == "cp" ? Tc - 1 : Tc;
        const double base = phase == 1 ? 10 : 5;
        for (int n = 0; n < kMaxLinePoints; ++n) {
            libraryError = 0;
            double p = 0, D = 0;
            if (T == Tc) {
                D = w.Dc;
                p = DiagramLibrary::Basic(T, D, w.z).p;
            } else {
                const DiagramLibrary::Saturation s = DiagramLibrary::SaturationT(T, phase, w.z);
                libraryError = s.ierr;
                p = s.p;
                D = phase == 1 ? s.Dl : s.Dv;
            }
            if (phase == 2 || D != 0)
                AddData(T, p, D, phase == 1 ? 0 : 1, 0, newCurve,
                        phase == 1 ? "Liquid Saturation Line" : "Vapor Saturation Line");
            double step = -std::fabs(Tc - Tlow) / base / spacing;
            if (T > Tc - 5)
                step /= 5;
            T += step;
            if (Tc != Tlow)
                SetProgress(progressBase + (Tc - T) / (Tc - Tlow) * 50);
            if (Cancelled() || !(T > Tlow) || step == 0)
                break;
        }
        Flush();
        if (Cancelled())
            return;
        progressBase += 50;
    }
}

double DiagramRun::EnvelopeLowTemperature() const
{
    const Work& w = *m;
    double shown = 0;
    if (w.xCode == "t")
        shown = w.xMin;
    else if (w.yCode == "t")
        shown = w.yMin;
    else
        return lowTemperature;
    const double T = (shown + UnitSet[kOffsetT]) / UnitSet[kFactorT];
    const double lowest = w.MixtureLowestTemperature();
    if (!(T > 0))
        return lowest > 0 ? lowest : lowTemperature;
    return std::max(T, lowest);
}

void DiagramRun::EnvelopeBranch(int phase)
{
    Work& w = *m;
    // From the lower end of a temperature axis, else from the diagram's low temperature.
    const double Tc = w.Tc, Dc = w.Dc, Tlow = EnvelopeLowTemperature();
    const std::string title = phase == 1 ? "Liquid Saturation Line" : "Vapor Saturation Line";
    const double quality = phase == 1 ? 0 : 1;
    w.NewLine();
    int16_t newCurve = 1;
    // 1. By temperature from the low end while the library finds the point
    // and the phase's density is still well away from the critical one.
    double step = std::fabs(Tc - Tlow) / (phase == 1 ? 10 : 5) / spacing;
    if (!(step > 0))
        step = 1;
    double lastD = 0;
    int n = 0;
    for (double T = Tlow; T < (phase == 1 ? Tc : 2 * Tc) && LineGoesOn(n); T += step, ++n) {
        const DiagramLibrary::Saturation s = DiagramLibrary::SaturationT(T, phase, w.z);
        const double D = phase == 1 ? s.Dl : s.Dv;
        // Below the first point the library finds the line has not begun yet
        // (a dew point of vanishing pressure at the cold end of the axis).
        if ((s.ierr > 0 || !(s.p > 0) || !(D > 0)) && !(lastD > 0))
            continue;
        if (s.ierr > 0 || !(s.p > 0) || !(D > 0))
            break;
        if (phase == 1 ? D < 1.5 * Dc : D > 0.3 * Dc)
            break;
        libraryError = 0;
        AddData(T, s.p, D, quality, 0, newCurve, title);
        lastD = D;
        if (Tc > Tlow)
            SetProgress(progressBase + std::clamp((T - Tlow) / (Tc - Tlow), 0.0, 1.0) * 25);
        if (Cancelled())
            return;
    }
    // 2. On by the phase's density to the critical density: through the
    // cricondentherm and the cricondenbar, where the temperature and the
    // pressure turn back, to the critical point, where the branches meet.
    if (!(lastD > 0))
        lastD = phase == 1 ? 2 * Dc : Dc / 100;
    const int steps = static_cast<int>(std::clamp(20 * spacing, 20.0, 500.0));
    for (int k = 1; k < steps; ++k) {
        const double D = lastD + (Dc - lastD) * k / steps;
        const DiagramLibrary::Saturation s = DiagramLibrary::SaturationD(D, phase, w.z);
        if (s.ierr <= 0 && s.p > 0 && s.T > 0 && s.side != 3) {
            libraryError = 0;
            AddData(s.T, s.p, D, quality, 0, newCurve, title);
        }
        SetProgress(progressBase + 25 + 25.0 * k / steps);
        if (Cancelled())
            return;
    }
    libraryError = 0;
    const double pc = DiagramLibrary::Basic(Tc, Dc, w.z).p;
    AddData(Tc, pc > 0 ? pc : w.pc, Dc, quality, 0, newCurve, title);
    Flush();
}

void DiagramRun::MeltingLine()
{
    Work& w = *m;
    if (w.components != 1)
        return;
    w.NewLine();
    double T = w.TriplePoint();
    int16_t newCurve = 1;
    for (int n = 0; LineGoesOn(n); ++n) {
        libraryError = 0;
        double p = w.MeltingPressure(T, libraryError);
        int32_t densityError = 0;
        const double D = w.Density(T, p, 1, false, 0, densityError);
        if (libraryError == 0)
            libraryError = densityError;
        if (p == 0)
            break;
        AddData(T, p, D, 0, 0, newCurve, "Melting Line");
        T += 5 / spacing;
        if (!(2 * w.Pmax > p && T < w.Tmax))
            break;
    }
    Flush();
}

// ---------------------------------------------------------------- the plot window's side

void AppendPoints(int16_t plot, const std::vector<PlotPoint>& points)
{
    if (plot < 1 || plot > MaxPlots || !PlotInUse[static_cast<size_t>(plot)])
        return;
    GraphForm* form = PlotWindow(plot);
    if (!form)
        return;
    CurrentPlot = plot;
    Graphics::DrawTarget = &form->graph;
    plat::Surface& s = form->graph;
    Grid2& grid = form->grid;
    int& row = g_gridRow[static_cast<size_t>(plot)];
    const double yMin = PlotYMin[static_cast<size_t>(plot)], yMax = PlotYMax[static_cast<size_t>(plot)];
    s.SetDrawWidth(1);
    for (const PlotPoint& p : points) {
        if (row >= grid.Rows() - 1)
            grid.SetRows(grid.Rows() + 100);
        ++row;
        grid.SetText(row, 0, Library::FormatNumber(p.x, 14));
        grid.SetText(row, 1, Library::FormatNumber(p.y, 14));
        const double px = Graphics::ScaleX(p.x), py = Graphics::ScaleY(p.y);
        if (p.newCurve) {
            grid.SetText(row, 2, "0,1,0," + std::to_string(p.colour) + ",0;" + p.title);
            s.PSet(px, py, 0);
        } else {
            grid.SetText(row, 2, "1");
            if (p.y >= yMax + 20 * std::fabs(yMax) || p.y <= yMin - 20 * std::fabs(yMin))
                continue;
            s.LineTo(px, py, Graphics::ColorFromIndex(p.colour));
        }
    }
}

LabelPlace PlaceOfLabel(const PlotLabel& label, const std::function<double(const std::string&)>& width, double TH,
                        bool xLog, bool yLog, double xMax)
{
    LabelPlace place;
    // 3. A zero in Celsius or Fahrenheit, and trailing zeros.
    std::string text = label.text;
    if (std::fabs(Library::ParseNumber(text)) < 1e-12 &&
        (label.unit == "\u00B0F" || label.unit == "F" || label.unit == "\u00B0C" || label.unit == "C"))
        text = "0";
    if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    // 5. The unit.
    if (!label.unit.empty() && LabelsWithUnits)
        text += " " + label.unit;
    // 6. A text that would run past the end of the x axis ends at the anchor.
    place.horizontal = label.horizontal;
    auto coordinate = [](double v, bool log) { return log ? Graphics::Log10(v) : v; };
    if (coordinate(label.anchorX, xLog) + width(text) > coordinate(xMax, xLog))
        place.horizontal = 2;
    // 7.
    if (label.pad)
        text = " " + text + " ";
    place.text = text;
    // 9. Offsets in plot coordinates.
    const double TW = width(text);
    double dy = ShareOfText(label.vertical, true) * TH, dx = ShareOfText(place.horizontal, false) * TW;
    // 10. On a logarithmic axis the offsets in axis units.
    const double x = label.anchorX, y = label.anchorY;
    if (xLog)
        dx = x - std::pow(10.0, Graphics::Log10(x) - dx);
    if (yLog)
        dy = y - std::pow(10.0, Graphics::Log10(y) - dy);
    // 11. The position and the tag.
    place.x = x + dx;
    place.y = y + dy;
    place.tag = "1;" + Library::FormatNumber(place.x, 12) + ";" + Library::FormatNumber(place.y, 12);
    if (std::fabs(place.x) < 1e-22)
        place.x = 0;
    if (std::fabs(place.y) < 1e-22)
        place.y = 0;
    return place;
}

void PlaceLabel(int16_t plot, const PlotLabel& label)
{
    if (plot < 1 || plot > MaxPlots || !PlotInUse[static_cast<size_t>(plot)])
        return;
    GraphForm* form = PlotWindow(plot);
    if (!form)
        return;
    const auto slot = static_cast<size_t>(plot);
    CurrentPlot = plot;
    plat::Surface& g = form->graph;
    g.SetFontSize(LabelFontSize);
    form->surface.SetFontSize(LabelFontSize);
    const LabelPlace place = PlaceOfLabel(
        label, [&g](const std::string& t) { return g.TextWidth(plat::Utf8ToUtf16(t)); },
        g.TextHeight(plat::Utf8ToUtf16(label.text)), PlotXLog[slot] != 0, PlotYLog[slot] != 0, PlotXMax[slot]);
    // 4, 8, 12. The plot's next label, kept clear of the labels before it.
    ++PlotLabelCount[slot];
    plat::SurfaceLabel* control = form->AddTextLabel(place.text, place.tag);
    control->SetLabelFont(plat::Font(u"Arial", LabelFontSize));
    PlotTextLabel& added = form->graphLabel.back();
    added.keptClear = true;
    added.homeX = place.x;
    added.homeY = place.y;
    added.anchorX = label.anchorX;
    added.anchorY = label.anchorY;
    added.along = label.along;
    // The text's place from the anchor in its own widths and heights (device
    // rows grow downwards), as the codes place it.
    added.fromAnchorX = ShareOfText(place.horizontal, false);
    added.fromAnchorY = -ShareOfText(label.vertical, true);
    // The label's line: the title of the grid's last curve.
    const Grid2& points = form->grid;
    for (int r = points.Rows() - 1; r >= 1; --r)
        if (const std::string& code = points.Text(r, 2); !code.empty() && code[0] == '0') {
            const size_t title = code.find(';');
            added.line = title == std::string::npos ? std::string() : code.substr(title + 1);
            break;
        }
    if (control->IsCreated()) {
        control->PlaceAt(g, Graphics::ScaleX(place.x), Graphics::ScaleY(place.y));
        form->KeepLabelClear(static_cast<int>(form->graphLabel.size()) - 1);
        control->Show();
    }
}

} // namespace praxol::Diagrams
