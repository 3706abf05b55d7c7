// The plot slots, the plot windows and their Window-menu entries.
#include <algorithm>
#include <array>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/State.h"
#include "platform/os/Text.h"
#include "platform/window/MouseInput.h"

namespace praxol {

namespace {

constexpr int kPlotTwips = 15;
// A plot window's size when no other plot gives one (twips).
constexpr int kPlotDesignWidth = 9000, kPlotDesignHeight = 6600;
constexpr int kPlotCanvasId = 100, kPlotNotesId = 101;

std::array<std::unique_ptr<GraphForm>, MaxPlots + 1>& PlotWindowTable()
{
    static std::array<std::unique_ptr<GraphForm>, MaxPlots + 1> windows;
    return windows;
}

bool PlotSlotOpen(int slot) { return slot >= 1 && slot <= MaxPlots && PlotInUse[static_cast<size_t>(slot)]; }

bool NormalPlotWindow(const plat::MdiChild* w) { return w && w->IsCreated() && !w->IsMinimized() && !w->IsMaximized(); }

// Draws plot `slot` on its window, the current plot put back afterwards.
void RedrawPlotSlot(int16_t slot)
{
    const int16_t kept = CurrentPlot;
    CurrentPlot = slot;
    RedrawDataSets = 1;
    int16_t result = 0;
    Graphics::RedrawPlot(result);
    Graphics::DrawDataSets();
    CurrentPlot = kept;
}

} // namespace

// The window that shows the surface: it repaints from the kept image.
// It hands the mouse and keys to the plot window's handlers, in the plot
// coordinates of `Graph`, and paints the red lines over the kept image.
class GraphForm::CanvasWindow : public plat::Window {
public:
    explicit CanvasWindow(GraphForm& form) : m_form(form) {}
    void OnPaint(plat::DC& dc) override
    {
        m_form.surface.PaintTo(dc);
        m_form.PaintOverlay(dc);
    }
    bool OnMouseDown(plat::Point p, int button, bool doubleClick) override
    {
        SetFocus();
        if (doubleClick) {
            m_form.GraphDblClick();
            return true;
        }
        m_held = button;
        if (OnGraph(p))
            m_form.GraphMouseDown(button, Shift(), X(p), Y(p));
        return true;
    }
    bool OnMouseMove(plat::Point p) override
    {
        if (OnGraph(p) || PlotMouseState != 0)
            m_form.GraphMouseMove(m_held, Shift(), X(p), Y(p));
        return true;
    }
    bool OnMouseUp(plat::Point p, int button) override
    {
        m_held = 0;
        if (OnGraph(p) || PlotMouseState != 0)
            m_form.GraphMouseUp(button, Shift(), X(p), Y(p));
        PlotMouseState = 0;
        return true;
    }
    bool OnKeyDown(int key, bool shift, bool control, bool alt) override
    {
        m_form.GraphKeyDown(key, (shift ? 1 : 0) | (control ? 2 : 0) | (alt ? 4 : 0));
        return key == plat::Key::Shift;
    }
    bool OnKeyUp(int key, bool shift, bool control, bool alt) override
    {
        m_form.GraphKeyUp(key, (shift ? 1 : 0) | (control ? 2 : 0) | (alt ? 4 : 0));
        return key == plat::Key::Shift;
    }
    void OnSetFocus(plat::Window*) override { m_form.GotFocus(); }
    void OnKillFocus(plat::Window*) override { m_form.GraphLostFocus(); }
    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (id == kPlotNotesId && code == plat::Notify::Clicked) {
            GeneralCode::EditPlotNotes();
            return true;
        }
        return plat::Window::OnCommand(id, code, ctrl);
    }

private:
    static int Shift()
    {
        const plat::MouseKeys keys = plat::LastMouseKeys();
        return (keys.shift ? 1 : 0) | (keys.control ? 2 : 0);
    }
    bool OnGraph(plat::Point p) const
    {
        const plat::Rect r = m_form.graph.DeviceRect();
        return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
    }
    float X(plat::Point p) const { return static_cast<float>(m_form.graph.UserX(p.x)); }
    float Y(plat::Point p) const { return static_cast<float>(m_form.graph.UserY(p.y)); }
    GraphForm& m_form;
    int m_held = 0;
};

GraphForm::GraphForm(int16_t slot) : slot(slot), graph(surface)
{
    surface.SetKeptSize({kPlotDesignWidth / kPlotTwips, kPlotDesignHeight / kPlotTwips});
    graph.SetBorder(true);
    grid.SetCols(3);
    grid.SetRows(1);
}

GraphForm::~GraphForm()
{
    graphLabel.clear();
    surface.SetChangedHandler(nullptr);
}

bool GraphForm::Make(plat::MainFrame* frame)
{
    if (!frame || !Create(frame, u"", {kPlotDesignWidth / kPlotTwips, kPlotDesignHeight / kPlotTwips}))
        return false;
    m_canvas = std::make_unique<CanvasWindow>(*this);
    const plat::Rect r = Client()->GetClientRect();
    if (!m_canvas->CreateChild(Client(), kPlotCanvasId, r, true))
        return false;
    surface.SetKeptSize({r.Width(), r.Height()});
    surface.SetChangedHandler([this] {
        if (m_canvas && m_canvas->IsCreated())
            m_canvas->Invalidate();
    });
    // 615 x 255 twips at the top left corner.
    notesButton.Create(m_canvas.get(), plat::ControlKind::Button, kPlotNotesId, u"&Notes",
                       plat::Rect::FromSize(0, 0, 615 / kPlotTwips, 255 / kPlotTwips));
    notesButton.Show(false);
    plat::SetMouseTracking(m_canvas.get(), true);
    return true;
}

bool GraphForm::Shown() const { return IsCreated() && IsShownFlag(); }

plat::Window* GraphForm::Canvas() const { return m_canvas.get(); }

plat::SurfaceLabel* GraphForm::AddTextLabel(const std::string& caption, const std::string& tag)
{
    PlotTextLabel label;
    label.control = std::make_unique<plat::SurfaceLabel>();
    if (m_canvas && m_canvas->IsCreated())
        label.control->Create(m_canvas.get());
    const int index = static_cast<int>(graphLabel.size());
    label.control->SetMouseHandler([this, index](const plat::LabelMouseEvent& e) { LabelMouse(index, e); });
    label.control->SetCaption(plat::Utf8ToUtf16(caption));
    label.tag = tag;
    graphLabel.push_back(std::move(label));
    return graphLabel.back().control.get();
}

bool GraphForm::OnClose()
{
    // The window stays, hidden, with its slot; the plot is closed and the
    // highest plot still open becomes current. A calculation under way stops.
    PlotMouseState = 0;
    CancelRequested = -1;
    CurrentPlot = slot;
    Graphics::ClosePlot(CurrentPlot);
    CurrentPlot = 0;
    for (int s = std::min<int>(PlotSlotCount, MaxPlots); s >= 1; --s)
        if (PlotSlotOpen(s)) {
            CurrentPlot = static_cast<int16_t>(s);
            break;
        }
    return false;
}

void GraphForm::OnSize(int cx, int cy)
{
    TaggedChild::OnSize(cx, cy);
    PlotMouseState = 0;
    if (!m_canvas || !m_canvas->IsCreated() || !Client())
        return;
    const plat::Rect r = Client()->GetClientRect();
    m_canvas->Move(r);
    const plat::Rect d = surface.DeviceRect();
    if (d.Width() == r.Width() && d.Height() == r.Height())
        return;
    surface.SetKeptSize({r.Width(), r.Height()});
    if (!ArrangingWindows && PlotSlotOpen(slot))
        RedrawPlotSlot(slot);
    m_canvas->Invalidate();
}

void GraphForm::OnActivate(bool active)
{
    TaggedChild::OnActivate(active);
    if (active && PlotSlotOpen(slot)) {
        CurrentPlot = slot;
        GeneralCode::SetFrontWindow(-slot);
    }
}

GraphForm* PlotWindow(int slot)
{
    return slot >= 1 && slot <= MaxPlots ? PlotWindowTable()[static_cast<size_t>(slot)].get() : nullptr;
}

void ResetPlotWindows()
{
    for (auto& w : PlotWindowTable())
        if (w) {
            if (Graphics::DrawTarget == &w->surface || Graphics::DrawTarget == &w->graph)
                Graphics::DrawTarget = nullptr;
            w.reset();
        }
}

void RedrawOpenPlots()
{
    for (int16_t s = 1; s <= std::min<int16_t>(PlotSlotCount, MaxPlots); ++s)
        if (GraphForm* w = PlotWindow(s); PlotSlotOpen(s) && w && !(w->IsCreated() && w->IsMinimized()))
            RedrawPlotSlot(s);
}

namespace GeneralCode {

void AddPlotMenuItem(int16_t slot, const std::string& caption)
{
    if (WindowMenuCount < 1)
        return;
    if (WindowList.size() < static_cast<size_t>(WindowMenuCount))
        WindowList.resize(static_cast<size_t>(WindowMenuCount));
    WindowListEntry& entry = WindowList[static_cast<size_t>(WindowMenuCount - 1)];
    entry.tag = -slot;
    entry.visible = true;
    entry.caption = caption;
}

void RemovePlotMenuItem(int16_t slot)
{
    for (WindowListEntry& e : WindowList)
        if (e.tag == -slot)
            e.visible = false;
}

void PlacePlotWindow(GraphForm& w, int16_t sizeFrom, int16_t referenceState)
{
    if (!w.IsCreated())
        return;
    int width = w.GetRect().Width(), height = w.GetRect().Height();
    if (GraphForm* model = PlotWindow(sizeFrom); sizeFrom > 0 && model && model->IsCreated()) {
        width = model->GetRect().Width();
        height = model->GetRect().Height();
    }
    // Below and right of a table window in the normal state that was active,
    // else at the top left corner of the main window's client area.
    int left = 0, top = 0;
    const PropertyGrid* table = ActiveWindowIndex > 0 ? TableWindow(ActiveWindowIndex) : nullptr;
    if (referenceState == 0 && table && Tables[static_cast<size_t>(ActiveWindowIndex)].inUse && table->IsCreated()) {
        const plat::Rect r = table->GetRect();
        left = r.left + 320 / kPlotTwips;
        top = r.top + 320 / kPlotTwips;
    }
    w.Move(plat::Rect::FromSize(left, top, width, height));
}

} // namespace GeneralCode

namespace Graphics {

void NewPlotWindow(const std::string& name, int16_t numbered)
{
    if (PlotSlotCount >= MaxPlots)
        return;
    // 1. The highest open plot in the normal state gives a new window its size.
    int16_t sizeFrom = 0;
    for (int s = PlotSlotCount; s >= 1; --s)
        if (PlotSlotOpen(s) && NormalPlotWindow(PlotWindow(s))) {
            sizeFrom = static_cast<int16_t>(s);
            break;
        }
    // 2. The active child window.
    PropertyCode::GetActiveWindowIndex();
    const int16_t active = ActiveWindowIndex;
    // 3.-4.
    ++PlotSlotCount;
    ++WindowMenuCount;
    ++WindowNumber;
    CurrentPlot = PlotSlotCount;
    const auto slot = static_cast<size_t>(PlotSlotCount);
    PlotXProperty[slot] = PlotYProperty[slot] = 0;
    PlotNotes[slot].clear();
    // 5.-7.
    auto& w = PlotWindowTable()[slot];
    w = std::make_unique<GraphForm>(PlotSlotCount);
    w->Make(TableFrame());
    PlotInUse[slot] = 1;
    w->tag = std::to_string(-PlotSlotCount);
    w->grid.SetCols(3);
    w->grid.SetRows(1);
    // 8. The caption.
    std::string caption = name;
    if (numbered != 0 && !(!name.empty() && name[0] >= '1' && name[0] <= '9'))
        caption = std::to_string(WindowNumber) + ": " + name;
    if (w->IsCreated())
        w->SetCaption(plat::Utf8ToUtf16(caption));
    // 9. Placing: cascaded from an active plot window in the normal state,
    // else by PlacePlotWindow.
    if (w->IsCreated()) {
        int16_t referenceState = 0;
        const plat::MdiChild* activeWindow = nullptr;
        if (active > 0) {
            activeWindow = TableWindow(active);
        } else if (active < 0) {
            activeWindow = PlotWindow(-active);
        }
        if (activeWindow && activeWindow->IsCreated())
            referenceState = activeWindow->IsMinimized() ? 1 : activeWindow->IsMaximized() ? 2 : 0;
        if (active < 0 && PlotSlotOpen(-active) && NormalPlotWindow(activeWindow)) {
            const plat::Rect a = activeWindow->GetRect();
            const int offset = 320 / kPlotTwips;
            w->Move(plat::Rect::FromSize(a.left + offset, a.top + offset, a.Width(), a.Height()));
        } else {
            GeneralCode::PlacePlotWindow(*w, sizeFrom, referenceState);
        }
        if (!LoadingSession) {
            w->Show();
            w->Activate();
        }
    }
    // 10.-11.
    GeneralCode::AddPlotMenuItem(PlotSlotCount, caption);
    GeneralCode::UpdateMenus();
    if (w->IsCreated())
        w->notesButton.Show(NotesButton != 0);
}

void ClosePlot(int16_t slot)
{
    if (!PlotSlotOpen(slot))
        return;
    const auto s = static_cast<size_t>(slot);
    PlotInUse[s] = 0;
    if (GraphForm* w = PlotWindow(slot)) {
        w->grid.SetRows(1);
        if (w->IsCreated())
            w->Show(false);
        w->axisLabel.resize(1);
        w->graphLabel.resize(1);
    }
    PlotAxisLabelCount[s] = 0;
    PlotLabelCount[s] = 0;
    GeneralCode::RemovePlotMenuItem(slot);
    GeneralCode::UpdateMenus();
}

void CloseSessionPlots()
{
    for (int16_t s = std::min<int16_t>(PlotSlotCount, MaxPlots); s >= 1; --s)
        ClosePlot(s);
    PlotSlotCount = WindowMenuCount = WindowNumber = CurrentPlot = 0;
    ResetPlotWindows();
}

void StoreFullFrame()
{
    if (CurrentPlot < 1 || CurrentPlot > MaxPlots)
        return;
    const auto p = static_cast<size_t>(CurrentPlot);
    FullXMin[p] = PlotXMin[p];
    FullXMax[p] = PlotXMax[p];
    FullXStep[p] = PlotXStep[p];
    FullYMin[p] = PlotYMin[p];
    FullYMax[p] = PlotYMax[p];
    FullYStep[p] = PlotYStep[p];
}

} // namespace Graphics

} // namespace praxol
