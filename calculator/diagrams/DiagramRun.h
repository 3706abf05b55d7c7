#pragma once
// The computation of a property diagram: the saturation and melting lines
// and every ticked isoline family, point by point through the fluid library,
// into a new plot window.
//
// A run is a calculation run: its loops and library calls go on the
// calculation thread; the plot window is made before, on the user-interface
// thread, and the points and labels reach it in order as posted batches
// (drawn on arrival). The routines compute in library units (K, kPa,
// mol/dm3, J/mol, J/(mol K)).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calculator/diagrams/DiagramLibrary.h"
#include "platform/thread/UiThread.h"

namespace praxol::Diagrams {

// OK's diagram: the plot window from the dialog's entries, then the run.
void GenerateDiagram();

// One stored point of the plot's point grid, and one label.
struct PlotPoint {
    double x = 0, y = 0;
    bool newCurve = false;
    std::string title;
    int16_t colour = 0;
};
struct PlotLabel {
    std::string text, unit;
    int16_t vertical = 0, horizontal = 0;
    bool pad = false;
    double anchorX = 0, anchorY = 0;
    // Other anchors along the line inside the frame, from its end back to
    // its start, where the label may go when the first place is taken.
    std::vector<std::pair<double, double>> along;
};

// The stepped values of an isoline family from its From, To and Step texts
// (display units): From, then From + Step, or From × Step for a Step written
// "*factor", while the value stays within To (with a rounding margin of its
// own size). A Step that is no number or 0 is 1; a factor of 1 or less is 2.
// Without From, To or Step there are no stepped values.
struct FamilySteps {
    bool given = false, multiply = false;
    double from = 0, to = 0, step = 1;

    enum class End {
        Reached,   // every value up to To was handed on
        Stopped,   // `line` asked to stop
        Stuck,     // the step does not move the value on towards To
        TooMany,   // more than `limit` values
    };
    // Hands each value in turn to `line` (which returns false to stop), at
    // most `limit` of them.
    End Each(int limit, const std::function<bool(double)>& line) const;
};
FamilySteps ReadFamilySteps(const std::string& from, const std::string& to, const std::string& step);
// How many stepped lines a family may have.
inline constexpr int kMaxFamilyLines = 1000;

// The bounds that end the lines (library units; 0: no bound).
struct LineLimits {
    double TLow = 0, THigh = 0, PLimit = 0, HLimit = 0;
};

class DiagramRun {
public:
    // The run for plot `plot` (its ranges and logarithmic flags as they are
    // now), with the axis codes in DiagramXCode and DiagramYCode.
    explicit DiagramRun(int16_t plot);
    ~DiagramRun();

    // Settings of the run (the driver sets them from the dialog).
    double spacing = 1;           // SpacingFactor
    double lowTemperature = 0;    // K
    double densityLimit = 0;      // mol/dm3
    double progressBase = 0;
    int currentFrame = 1;
    std::array<bool, 4> twoPhase{};  // the frames' "Show &2-phase", frames 1..3
    int16_t colour = 0;           // colour index of the curves now computed

    // The driver's steps on the calculation thread: saturation and melting
    // lines, then the families. Points and labels go to the sink.
    void SaturationLines();
    // One branch of a mixture's phase envelope (1 bubble, 2 dew), from
    // EnvelopeLowTemperature to the critical point.
    void EnvelopeBranch(int phase);
    // Where the envelope starts (K): the lower end of a temperature axis, not
    // below the lowest temperature of the mixture's equations; on other
    // axes the low temperature.
    double EnvelopeLowTemperature() const;
    void MeltingLine();
    void IsoLoop(int family, std::array<std::string, 15> texts);

    // The line routines and the point and label services.
    void Isotherm(double T, double PLimit);
    void Isobar(double p, double TLow, double THigh);
    void Isochore(double D, double PLimit, double THigh, double HLimit);
    void IsoQuality(double q);
    void Isenthalp(double h);
    void Isentrope(double s, double PLimit, double THigh, double HLimit);
    void VaryCompT(double p);
    void VaryCompP(double T);
    void AddData(double T, double p, double D, double q, double compositionValue, int16_t& newCurve,
                 const std::string& title);
    void AddNextLabel(const std::string& value, const std::string& unit, int16_t vertical, int16_t& horizontal,
                      bool pad);
    void SetProgress(double value);
    // Sends the points and labels still held back.
    void Flush();
    // Sends what is held back; the labels then stand clear of every line
    // drawn, the later ones too.
    void Finish();

    // Where points and labels go: by default posted to the plot window;
    // tests record them instead.
    struct Sink {
        virtual ~Sink() = default;
        virtual void Points(std::vector<PlotPoint> points) = 0;
        virtual void Label(const PlotLabel& label) = 0;
        virtual void Done() {}
    };
    void SetSink(std::unique_ptr<Sink> sink);
    // Tests: the line values of the isoline loop (library units) go here in
    // place of the line routines.
    std::function<void(int family, double value)> lineHook;

    // The working state (library units) and the label anchor.
    int32_t libraryError = 0;
    double anchorX = 0, anchorY = 0, lastX = 0, lastY = 0;
    bool lineInFrame = false;  // a point of the current line lay in the frame
    // How many anchors along its line a label carries at most.
    static constexpr size_t kLabelAnchors = 200;
    bool lastInFrame = false;
    int16_t showTwoPhase = 0;
    int16_t labelCounter = 0;
    bool allowNegativePressure = false;
    int satVaporCount = 0;
    std::array<double, 101> satVaporDensity{}, satVaporEntropy{};
    // How many points a line may have.
    static constexpr int kMaxLinePoints = 100000;

private:
    struct Work;
    std::unique_ptr<Work> m;
    std::unique_ptr<Sink> m_sink;
    std::vector<PlotPoint> m_pending;
    bool Cancelled() const;
    // Whether a line's loop takes its n-th step: not past the most points a
    // line may have, nor after Cancel.
    bool LineGoesOn(int n) const { return n < kMaxLinePoints && !Cancelled(); }
    void Label(const std::string& value, int unitIndex, int16_t vertical, int16_t horizontal, bool pad);
};

// The plot window's side: appends points to the grid of plot `plot` and
// draws them; places a label. User-interface thread only.
void AppendPoints(int16_t plot, const std::vector<PlotPoint>& points);
void PlaceLabel(int16_t plot, const PlotLabel& label);

// Where a label goes: its finished text, its top left corner in axis units
// and the horizontal code in force, for a text TW wide and TH high (plot
// coordinates) on axes that end at xMax, logarithmic or not.
struct LabelPlace {
    std::string text;
    double x = 0, y = 0;
    int16_t horizontal = 0;
    std::string tag;
};
LabelPlace PlaceOfLabel(const PlotLabel& label, const std::function<double(const std::string&)>& width, double TH,
                        bool xLog, bool yLog, double xMax);

} // namespace praxol::Diagrams
