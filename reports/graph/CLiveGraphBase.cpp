/*
 * Builds a graph of live curves inside a draw view and keeps it current while new points come in.
 * Both constructors end in Build, which makes a pair of data columns per curve, the axes and the
 * curves, then lays out the graph window and subscribes to grid setting events. Points pass
 * through SetPoints into the columns that a curve's bindings name, and Refresh restores the
 * markers, fits the window to the client area and notifies it. Axis 1 serves as x axis and axis 2
 * as y axis, and their grids come from the shared LiveGraphGridDefaults callbacks.
 */
#include "reports/graph/CLiveGraphBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "services/IApp.h"
#include "services/IMainFrame.h"
#include "forms/CEventServer.h"

// Red sits in the low byte. With factor 0.5, red (255, 0, 0) has the mean 85, so its channels
// become 170, 42.5 and 42.5, which lround turns into (170, 43, 43). The clamp matters for factors
// outside 0 to 1, which could push a channel beyond a byte and into its neighbour.
uint32_t DesaturateColor(uint32_t color, float factor)
{
    const int r = int(color & 0xFF), g = int((color >> 8) & 0xFF), b = int((color >> 16) & 0xFF);
    const int m = (r + g + b) / 3;
    auto channel = [&](int c) {
        const float v = float(c - m) * factor + float(m);
        return uint32_t(std::clamp<long>(std::lround(v), 0, 255));
    };
    return channel(r) | (channel(g) << 8) | (channel(b) << 16);
}

SLiveGraphGridDefaults& LiveGraphGridDefaults()
{
    static SLiveGraphGridDefaults defaults;
    return defaults;
}

const std::array<uint32_t, 16> CLiveGraphBase::CurveColors = {
    plat::Rgb(255, 0, 0),   plat::Rgb(0, 225, 0),     plat::Rgb(0, 0, 225),   plat::Rgb(0, 158, 158),
    plat::Rgb(158, 0, 158), plat::Rgb(158, 158, 0),   plat::Rgb(0, 60, 120),  plat::Rgb(158, 158, 158),
    plat::Rgb(0, 205, 205), plat::Rgb(255, 0, 255),   plat::Rgb(0, 255, 255), plat::Rgb(255, 255, 0),
    plat::Rgb(0, 128, 128), plat::Rgb(128, 0, 128),   plat::Rgb(0, 128, 0),   plat::Rgb(0, 0, 128)};

namespace {

void ApplyLiveHorzGrid(CRSGraphAxisData& axis)
{
    // Calling an empty std::function throws, hence the test before the call.
    if (LiveGraphGridDefaults().applyHorz)
        LiveGraphGridDefaults().applyHorz(axis);
}

void ApplyLiveVertGrid(CRSGraphAxisData& axis)
{
    if (LiveGraphGridDefaults().applyVert)
        LiveGraphGridDefaults().applyVert(axis);
}

void StyleLiveCurve(CRSGraphCurveData& c, uint32_t colour, int index)
{
    c.SetSmooth(1);
    c.SetColor(colour);
    c.SetFillColor(colour);
    c.SetLineStyle(0);
    c.SetDrawType(3);
    // Markers repeat after 9 curves and colours after 16, so curve 16 has the colour of curve 0
    // but marker 7 and can still be told apart.
    c.SetMarker(uint8_t(index % 9));
    c.Show();
}

} // namespace

// Build runs while only this base part exists, so a virtual call made from it does not reach an
// override in a derived class.
CLiveGraphBase::CLiveGraphBase(CMMViewFrame* frame, uint16_t curveCount, const plat::Rect& rect)
    : CMMDrawView(frame, rect, plat::Rgb(255, 255, 255)), m_curveCount(curveCount),
      m_graph(std::make_unique<CReportGraphData>())
{
    Build();
}

CLiveGraphBase::CLiveGraphBase(CMMViewFrame* frame, plat::Window* parent, uint16_t curveCount,
                               const plat::Rect& rect)
    : CMMDrawView(frame, parent, rect, plat::Rgb(255, 255, 255)), m_curveCount(curveCount),
      m_graph(std::make_unique<CReportGraphData>())
{
    Build();
}

void CLiveGraphBase::Build()
{
    m_model.SetTitle(CStr(u"Report Model"));
    std::vector<CDataSetColumn*> columns;
    // Curve i takes column 2i for x and 2i + 1 for y: curve 3 uses columns 6 and 7.
    for (int i = 0; i < 2 * m_curveCount; ++i)
        columns.push_back(m_model.NewColumn());
    m_graph->ClearLinks();
    m_graph->SetFlag(CReportDataItemBase::FlagInteractive, false);
    m_graph->SetLegendStyle(2);
    const struct {
        uint8_t side;
        int32_t key;
    } axes[] = {{0, 1}, {2, 2}, {3, 3}, {3, 4}, {3, 5}, {1, 6}};
    for (const auto& a : axes) {
        CRSGraphAxisData* axis = m_graph->AddAxis(a.side, a.key, CStr());
        axis->m_linear = 1;
        axis->m_autoMin = axis->m_autoMax = 1;
        axis->m_reversed = 0;
        axis->m_majorGrid = 2;
        axis->m_minorGrid = 0;
        axis->m_color = 0;
        for (CReportFont* f : {&axis->m_titleFont, &axis->m_numberFont}) {
            f->m_shared = 0;
            f->m_own.red = f->m_own.green = f->m_own.blue = 0;
            f->m_own.style = uint8_t(f->m_own.style & ~CReportFont::AutoColor);
        }
        // The axes with keys 3 to 6 are unlisted, and CRSGraphAxisView draws neither line, title
        // nor grid for an axis that is not listed.
        if (a.key == 1)
            ApplyLiveHorzGrid(*axis);
        else if (a.key == 2)
            ApplyLiveVertGrid(*axis);
        else
            axis->SetListed(false);
    }
    for (int i = 0; i < m_curveCount; ++i) {
        CRSGraphCurveData* c = m_graph->AddCurve(CStr(), columns[size_t(2 * i)], 1, columns[size_t(2 * i + 1)], 2);
        StyleLiveCurve(*c, CurveColors[size_t(i % 16)], i);
    }
    m_graph->SaveAxisRanges();
    m_graph->SetName(CStr(u"Live graph"));
    if (IsCreated())
        m_graphWin.CreateItemWindow(m_graph.get(), this);
    else
        m_graphWin.AttachTo(m_graph.get());
    LayoutGraph();
    m_graphWin.OnLinkNotify(NReportHint::All);
    // Without an application or main window m_server stays null, and the destructor then skips the
    // removal.
    if (IApp* app = IApp::Get())
        if (IMainFrame* main = app->GetMainWindow()) {
            m_server = &main->Events();
            m_server->Subscribe(EventWindowMessage, this, &CLiveGraphBase::OnGridSettings, GridSettingsCommand);
        }
}

CLiveGraphBase::~CLiveGraphBase()
{
    // The server was given this object's address, so the handler is removed under the same event
    // and command as in Build. m_server is a plain pointer and must still be valid here.
    if (m_server)
        m_server->RemoveHandler(this, &CLiveGraphBase::OnGridSettings, EventWindowMessage, GridSettingsCommand);
    // The destructor body runs before the members are destroyed, so the graph item still exists.
    // The class-qualified call bypasses virtual dispatch.
    m_graphWin.CReportDataItemViewBase::Detach();
}

int CLiveGraphBase::OnGridSettings(zEvent*)
{
    if (CRSGraphAxisData* x = m_graph->FindAxis(1))
        ApplyLiveHorzGrid(*x);
    if (CRSGraphAxisData* y = m_graph->FindAxis(2))
        ApplyLiveVertGrid(*y);
    Refresh();
    return 0;
}

void CLiveGraphBase::LayoutGraph()
{
    if (!IsCreated() || !m_graphWin.IsCreated())
        return;
    // The graph and its window take the view's client area: larger, they
    // would hide the right end of the plot with its last tick label ("140"
    // cut to "1") and the foot of the pressure axis's title.
    const plat::Rect c = GetClientRect();
    m_graphWin.SetRectPixels(c, true);
    m_graphWin.StoreItemRect();
    m_graphWin.Move(c);
    m_graphWin.FitToContent();
    m_graphWin.OnResized();
}

void CLiveGraphBase::SetPoints(CRSGraphCurveData* curve, int n, const double* x, const double* y, bool append,
                               bool refreshAlways)
{
    if (!curve || n <= 0 || !x || !y)
        return;
    CDataSetColumn* xc = curve->GetBinding(0).column;
    CDataSetColumn* yc = curve->GetBinding(1).column;
    if (!xc || !yc)
        return;
    // Replacing ends here without a Refresh; only the append path below calls it.
    if (!append) {
        xc->SetNumbers(x, n);
        yc->SetNumbers(y, n);
        return;
    }
    // When appending, x and y hold the whole series from its start, not just the new part. With 5
    // rows stored and n = 8, points 5, 6 and 7 are added; with n = 4 nothing is. The row count is
    // read from the x column alone, so both columns must stay equally long.
    const int k = xc->GetCount();
    for (int i = k; i < n; ++i) {
        xc->AddNumbers(&x[i], 1);
        yc->AddNumbers(&y[i], 1);
    }
    if (k < n || refreshAlways)
        Refresh();
}

void CLiveGraphBase::SetCurvePoints(int curve, int n, const double* x, const double* y, bool append)
{
    if (curve < 0 || size_t(curve) >= m_graph->GetCurves().size())
        return;
    SetPoints(m_graph->GetCurves()[size_t(curve)].get(), n, x, y, append, true);
}

void CLiveGraphBase::SetTwinPoints(int curve, int n, const double* x, const double* y, bool append)
{
    if (curve < 0 || size_t(curve) >= m_graph->GetCurves().size())
        return;
    SetPoints(m_graph->GetCurves()[size_t(curve)]->GetTwin(), n, x, y, append, true);
}

void CLiveGraphBase::SetCurveTitle(int curve, const CStr& text)
{
    if (curve < 0 || curve >= m_curveCount || size_t(curve) >= m_graph->GetCurves().size())
        return;
    m_graph->GetCurves()[size_t(curve)]->SetTitle(text);
}

void CLiveGraphBase::SetXAxisTitle(const CStr& text)
{
    if (CRSGraphAxisData* x = m_graph->FindAxis(1)) {
        // The callback runs before the title is set, so the text passed in wins over a title the
        // callback might write.
        ApplyLiveHorzGrid(*x);
        x->m_title = text;
    }
}

void CLiveGraphBase::SetYAxisTitle(const CStr& text)
{
    if (CRSGraphAxisData* y = m_graph->FindAxis(2)) {
        ApplyLiveVertGrid(*y);
        y->m_title = text;
    }
}

void CLiveGraphBase::SetXAxisLinear(bool linear)
{
    if (CRSGraphAxisData* x = m_graph->FindAxis(1))
        x->m_linear = linear ? 1 : 0;
}

void CLiveGraphBase::AddPaleTwins()
{
    for (int i = 0; i < m_curveCount && size_t(i) < m_graph->GetCurves().size(); ++i) {
        CDataSetColumn* x = m_model.NewColumn();
        CDataSetColumn* y = m_model.NewColumn();
        auto twin = std::make_unique<CRSGraphCurveData>();
        twin->BindColumn(0, x, 1);
        twin->BindColumn(1, y, 2);
        // The plain pointer is taken first because std::move leaves twin null once LinkTwin has
        // taken over the curve.
        CRSGraphCurveData* t = twin.get();
        m_graph->GetCurves()[size_t(i)]->LinkTwin(std::move(twin));
        StyleLiveCurve(*t, DesaturateColor(CurveColors[size_t(i % 16)], 0.5f), i);
    }
}

int CLiveGraphBase::SetUnit(int32_t unit)
{
    // The unit is stored before the hooks run, so an override that reads Unit() sees the new one.
    // Hook3 comes before Hook5, whose result is returned.
    m_unit = unit;
    Hook3();
    return Hook5();
}

CStr CLiveGraphBase::GetUnitTitle() const
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "Unit %d", int(m_unit));
    return CStr(std::u16string(buf, buf + std::char_traits<char>::length(buf)));
}

void CLiveGraphBase::Refresh()
{
    // A marker changed from outside lasts only until here, where it is set back to the one that
    // follows from the curve's index.
    for (int i = 0; i < m_curveCount && size_t(i) < m_graph->GetCurves().size(); ++i)
        m_graph->GetCurves()[size_t(i)]->SetMarker(uint8_t(i % 9));
    LayoutGraph();
    m_graphWin.OnLinkNotify(NReportHint::Graph);
}
