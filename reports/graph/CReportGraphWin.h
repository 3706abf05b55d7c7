#pragma once
// The window of a graph item (kind 2): builds the drawing views of the
// graph (axes, curves, overlays, surface, title, legend), lays the plot out
// around them, paints on any device, and lets the user zoom, restyle, show
// and hide curves, read values with two crosshair cursors and copy the graph.
// In multi-panel mode each visible curve gets a panel of its own.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/draw/DC.h"
#include "platform/menu/PopupMenu.h"
#include "platform/window/Window.h"
#include "reports/CReportDataItemViewBase.h"
#include "reports/CReportGraphData.h"
#include "reports/graph/CModalDlgManager.h"
#include "reports/graph/CRSGraphAxisView.h"
#include "reports/graph/CRSGraphCurveView.h"
#include "reports/graph/CRSGraphLegendView.h"
#include "reports/graph/CRSGraphOverlayView.h"
#include "reports/graph/CRSGraphSurfaceView.h"
#include "reports/graph/CRSGraphTitleView.h"

// Adds items to a graph window's context menu and handles their commands.
class IGraphMenuExtension {
public:
    virtual ~IGraphMenuExtension() = default;
    // Inserts items from position on; answers the next free position.
    virtual int AddMenuItems(plat::MenuHandle menu, int position) = 0;
    virtual bool HandleCommand(uintptr_t wParam, intptr_t lParam) = 0;
};

struct SCurveWithAxes {
    std::shared_ptr<CRSGraphCurveView> curve;
    SGraphRect rect;
};

class CReportGraphWin : public plat::Window, public CReportDataItemViewBase, public CModalDlgManager {
public:
    enum Command {
        CmdAutoScale = 34019, CmdRestoreScale = 34020, CmdTitle = 34021, CmdLegend = 34022, CmdCopyPicture = 34023,
        CmdCopyText = 34024, CmdShowCurve = 34100, CmdHideCurve = 34200, CmdCurveDialog = 34300,
        CmdAxisDialog = 34400, CmdBlockEnd = 34500
    };
    static constexpr int MenuId = 202;
    static constexpr int NoAxesText = 2783;
    static constexpr unsigned PanelClickMessage = 2524;
    static constexpr int ZoomThreshold = 5;

    CReportGraphWin();
    ~CReportGraphWin() override;

    // --- own operations ----------------------------------------------------
    virtual void OpenContextMenu(int flags, int x, int y);
    virtual void ShowContextMenu(int flags, int x, int y);
    virtual void SetMultiPanel(bool on);
    virtual bool IsMultiPanel() const { return m_multiPanel != 0; }
    virtual bool GetSelectedRange(CRSGraphAxisView* axis, double& from, double& to);
    virtual void Draw(plat::DC& dc);

    // --- item window -------------------------------------------------------
    plat::Window* GetItemWindow() override { return this; }
    void AttachTo(CReportDataItemBase* item) override;
    void OnLinkNotify(unsigned long hint) override;
    void OnGraphChanged() override { Invalidate(); }
    bool CreateItemWindow(CReportDataItemBase* item, plat::Window* parent) override;
    plat::Size GetPixelSize(plat::Size available) const override { return available; }
    plat::Rect PrintPage(plat::DC& dc, int page, const plat::Rect& bodyArea) override;
    void WriteText(std::u16string& out) override;
    void WriteTabbedData(std::u16string&) override {}

    // --- window ------------------------------------------------------------
    void OnPaint(plat::DC& dc) override;
    void OnSize(int cx, int cy) override;
    bool OnMouseDown(plat::Point p, int button, bool doubleClick) override;
    bool OnMouseUp(plat::Point p, int button) override;
    bool OnMouseMove(plat::Point p) override;
    bool OnKeyUp(int vk, bool shift, bool control, bool alt) override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;

    // --- views, layout, drawing ---------------------------------------------
    void RebuildViews(bool recomputeRanges);
    // Lays the graph out in the rectangle (single plot or panels).
    void CalcLayout(plat::DC& dc, const plat::Rect& area);
    void CalcPanelLayout(plat::DC& dc, const plat::Rect& area);
    // Lays out for the window's client area (a measuring DC at 96 dpi).
    void Layout(int passes = 1);
    // Lays out in the rectangle of the DC and draws (pictures, benchmarks).
    void Render(plat::DC& dc, const plat::Rect& area);

    // --- interaction ---------------------------------------------------------
    void ShowCursor(int cursor, int x, int y);
    void HideCursor(int cursor);
    void HideCursors();
    bool CopyAsPicture();
    bool CopyAsText();
    void Zoom();
    void AddMenuExtension(IGraphMenuExtension* extension) { m_menuExtensions.push_back(extension); }
    // The axes of the axis dialog submenu, in menu order.
    std::vector<CRSGraphAxisView*> MenuAxes() const;

    // --- state for owners and tests ------------------------------------------
    CReportGraphData* Graph() const { return m_graph; }
    const SGraphRect& PlotRect() const { return m_plot; }
    const std::vector<std::shared_ptr<CRSGraphAxisView>>& AxisViews() const { return m_axisViews; }
    const std::vector<std::shared_ptr<CRSGraphCurveView>>& CurveViews() const { return m_curveViews; }
    const std::vector<std::shared_ptr<CRSGraphOverlayView>>& OverlayViews() const { return m_overlayViews; }
    const std::vector<SCurveWithAxes>& Panels() const { return m_panels; }
    CRSGraphAxisView* DepthAxis() const { return m_depthAxis; }
    CRSGraphSurfaceView* SurfaceView() const { return m_surfaceView.get(); }
    CRSGraphLegendView* LegendView() const { return m_legendView.get(); }
    CRSGraphTitleView* TitleView() const { return m_titleView.get(); }
    plat::Point LegendOrigin() const { return m_legendOrigin; }
    int TitleOffset() const { return m_titleOffset; }
    bool IsZoomed() const { return m_zoomed != 0; }
    const double* ZoomRanges() const { return m_zoomRanges; }
    bool CursorShown(int i) const { return m_cursorShown[i & 1] != 0; }
    plat::Point CursorPos(int i) const { return {m_cursorX[i & 1], m_cursorY[i & 1]}; }
    bool IsBandActive() const { return m_bandActive != 0; }
    plat::Point BandStart() const { return m_bandStart; }
    plat::Point BandEnd() const { return m_bandEnd; }
    void SetFreezeRanges(bool on) { m_freezeRanges = on ? 1 : 0; }
    bool FreezeRanges() const { return m_freezeRanges != 0; }
    void SetDrawForward(bool on) { m_drawForward = on ? 1 : 0; }
    void SetPrintingColour(bool on) { m_printingColour = on ? 1 : 0; }
    void SetNotificationWindow(plat::Window* w) { m_notifyWindow = w; }
    std::pair<int, int> PanelColumn() const { return {m_panelColumnTop, m_panelColumnBottom}; }
    const SGraphRect& PanelArea() const { return m_panelArea; }

protected:
    bool IsInteractiveItem() const { return m_graph && m_graph->IsInteractive(); }
    CRSGraphAxisView* FindOrCreateAxis(int32_t key);
    void ComputeRanges();
    // Marker shape for a line curve told apart on a monochrome printer.
    uint8_t DistinguishShapeFor(const CRSGraphCurveView* view) const;
    void DrawSingle(plat::DC& dc);
    void DrawPanels(plat::DC& dc);
    void DrawCursors(plat::DC& dc);
    void DrawBand(plat::DC& dc);
    enum { CommandNotHandled = 0, CommandHandled = 1, CommandOwnerGone = 2 };
    int HandleGraphCommand(int id);
    void RunAutoScale();
    void RunRestoreScale();
    void Relayout(bool rebuild, bool recompute);
    bool MouseDownPlot(plat::Point p, bool shift, bool control);
    bool MouseUpPlot(plat::Point p, bool shift, bool control);
    bool MouseMovePlot(plat::Point p);
    bool InAnyPanel(plat::Point p, SGraphRect& rect) const;

    uint8_t m_suppressMenu = 0;
    uint8_t m_zoomed = 0;
    double m_zoomRanges[4] = {0, 0, 0, 0};
    SGraphRect m_plot;
    CReportGraphData* m_graph = nullptr;
    int m_clientW = 0, m_clientH = 0;
    SGraphRect m_panelArea;
    int m_lastPanelBottom = 0;
    uint8_t m_multiPanel = 0;
    std::unique_ptr<CRSGraphTitleView> m_titleView;
    int m_titleOffset = 0;
    std::vector<std::shared_ptr<CRSGraphAxisView>> m_axisViews;
    CRSGraphAxisView* m_depthAxis = nullptr;
    std::unique_ptr<CRSGraphSurfaceView> m_surfaceView;
    std::vector<std::shared_ptr<CRSGraphCurveView>> m_curveViews;
    std::vector<SCurveWithAxes> m_panels;
    std::vector<std::shared_ptr<CRSGraphOverlayView>> m_overlayViews;
    std::unique_ptr<CRSGraphLegendView> m_legendView;
    plat::Point m_legendOrigin;
    uint8_t m_freezeRanges = 0;
    uint8_t m_drawForward = 0;
    uint8_t m_cursorShown[2] = {0, 0};
    int m_cursorX[2] = {0, 0}, m_cursorY[2] = {0, 0};
    uint8_t m_bandActive = 0;
    plat::Point m_bandStart, m_bandEnd;
    int m_panelColumnTop = 0, m_panelColumnBottom = 0;
    SGraphRect m_axisStrip;
    uint8_t m_printingColour = 0;
    plat::Window* m_notifyWindow = nullptr;
    std::vector<IGraphMenuExtension*> m_menuExtensions;
    std::unique_ptr<plat::PopupMenu> m_menu;
};

// The control id of the next graph window (a counter, not an address).
int NextGraphWindowId();
