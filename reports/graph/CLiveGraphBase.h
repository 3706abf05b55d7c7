#pragma once
// The live graph of a running analysis: a draw view that owns a private
// report model with one graph item and the graph window that draws it,
// updated as the analysis delivers points. Hosts (the unit's live graph
// views) derive from it, feed the curves and fill the hooks.
//
// DesaturateColor gives the paler colours of twin curves and report types.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "forms/CMMDrawView.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/graph/CReportGraphWin.h"

class CEventServer;
struct zEvent;

// Each channel moved towards the mean of the three by the factor (1 keeps
// the colour, 0 gives a grey of the mean), in single precision, rounded and
// clamped.
uint32_t DesaturateColor(uint32_t color, float factor);

// How the program's default grid settings are put on the live axes (the
// program defaults provide them; without them the axes keep their own).
struct SLiveGraphGridDefaults {
    std::function<void(CRSGraphAxisData&)> applyHorz;
    std::function<void(CRSGraphAxisData&)> applyVert;
};
SLiveGraphGridDefaults& LiveGraphGridDefaults();

class CLiveGraphBase : public CMMDrawView {
public:
    static constexpr uint32_t GridSettingsCommand = 1324;
    static const std::array<uint32_t, 16> CurveColors;

    // An empty rectangle takes the frame's client area.
    CLiveGraphBase(CMMViewFrame* frame, uint16_t curveCount, const plat::Rect& rect);
    // The same as a child window of another view of the frame.
    CLiveGraphBase(CMMViewFrame* frame, plat::Window* parent, uint16_t curveCount, const plat::Rect& rect);
    ~CLiveGraphBase() override;

    void SetCurvePoints(int curve, int n, const double* x, const double* y, bool append);
    void SetTwinPoints(int curve, int n, const double* x, const double* y, bool append);
    void SetCurveTitle(int curve, const CStr& text);
    void SetXAxisTitle(const CStr& text);
    void SetYAxisTitle(const CStr& text);
    void SetXAxisLinear(bool linear);
    void AddPaleTwins();
    int SetUnit(int32_t unit);
    CStr GetUnitTitle() const;
    void Refresh();

    void Draw(plat::DC&) override {}
    void OnSized(int, int, int) override { LayoutGraph(); }

    // Host hooks, empty here.
    virtual void Hook1() {}
    virtual void Hook2() {}
    virtual void Hook3() {}
    virtual void Hook4() {}
    virtual int Hook5() { return 0; }

    CReportGraphData& Graph() { return *m_graph; }
    CReportGraphWin& GraphWindow() { return m_graphWin; }
    CReportModel& Model() { return m_model; }
    uint16_t CurveCount() const { return m_curveCount; }
    int32_t Unit() const { return m_unit; }

private:
    void Build();
    void LayoutGraph();
    void SetPoints(CRSGraphCurveData* curve, int n, const double* x, const double* y, bool append, bool refreshAlways);
    int OnGridSettings(zEvent* e);

    int32_t m_unit = 0;
    uint16_t m_curveCount;
    CReportModel m_model;
    std::unique_ptr<CReportGraphData> m_graph;
    // Declared last: it goes first and lets go of the item while it lives.
    CReportGraphWin m_graphWin;
    CEventServer* m_server = nullptr;
};
