#pragma once
// The window in which an operator works a unit by hand: a drawing view that
// shows schematic controls flicker-free, keeps which control has the
// keyboard focus, and routes clicks, keys, popup menus and menu commands to
// the focused control. The control list comes from the derived view. The
// view paints into a picture of its client area: a full redraw paints it
// anew, a batch of changed controls is drawn over it, and the window shows
// the picture.

#include <cstdint>
#include <vector>

#include "forms/CMMDrawView.h"

class CMCControl;
class CManualControlViewBase;

// Lets the controller that owns a schematic follow it.
class CManualControlObserver {
public:
    CManualControlObserver() = default;
    CManualControlObserver(const CManualControlObserver&) = delete;
    CManualControlObserver& operator=(const CManualControlObserver&) = delete;
    // Clears the view's link to this observer.
    virtual ~CManualControlObserver();
    virtual void OnViewDestroyed(CManualControlViewBase* view);
    virtual void OnFocusChanged(int index) { (void)index; }

    // Links this observer and the view both ways.
    void AttachObserver(CManualControlViewBase* view);
    CManualControlViewBase* GetObservedView() const { return m_view; }

private:
    friend class CManualControlViewBase;
    CManualControlViewBase* m_view = nullptr;
};

class CManualControlViewBase : public CMMDrawView {
public:
    static constexpr plat::Color kBackground = 0xFFFFFF;

    CManualControlViewBase(CMMViewFrame* frame, const plat::Rect& rect);
    ~CManualControlViewBase() override;

    // Paints every control into the view's picture and shows it.
    void Draw(plat::DC& dc) override;
    void EraseBackground(plat::DC&) override {}

    virtual void SetActive(bool active);
    virtual void SetOperable(bool operable);
    virtual bool IsActive() const { return m_active != 0; }
    bool IsOperable() const { return m_operable != 0; }
    virtual void FocusView();
    virtual int FocusUp(int i) { return FocusPrevious(i); }
    virtual int FocusDown(int i) { return FocusNext(i); }
    virtual int FocusLeft(int i) { return FocusPrevious(i); }
    virtual int FocusRight(int i) { return FocusNext(i); }
    virtual int FocusNext(int i) = 0;
    virtual int FocusPrevious(int i) = 0;
    virtual CMCControl* GetControl(int i) = 0;
    virtual int GetControlCount() = 0;
    virtual void SetFocusControl(int oldIndex, int newIndex);
    virtual void OnMouseMoveAt(plat::Point p);
    virtual void OnRButtonUp(plat::Point p);
    virtual void OnLButtonDown(plat::Point p);
    virtual void OnLButtonDblClk(plat::Point p);
    virtual void OnKeyUpKey(int) {}
    virtual void OnKeyDownKey(int key, bool shift, bool control, bool alt);

    void FocusControlIfAllowed(int i);
    // Draws the controls waiting to be redrawn over the current picture.
    void RedrawPending();
    void AddPending(CMCControl* control);
    size_t GetPendingCount() const { return m_pending.size(); }
    // Visible tab stops that accept the point: the one whose left edge is
    // nearest left of the point (-1: none).
    int HitTestControls(plat::Point p);
    // Opens the focused control's popup menu at a client point.
    void OpenPopupMenu(plat::Point p);
    int GetFocusedIndex() const { return m_focused; }
    bool IsFocusShown() const { return m_focusShown != 0; }
    CManualControlObserver* GetObserver() const { return m_observer; }
    // The picture the window shows, painted anew when asked (tests,
    // screenshots, benchmarks).
    const plat::Image& GetPicture(bool repaintAll = false);
    // Focus the first (last) visible tab stop when the view is active.
    void FocusFirst();
    void FocusLast();

    // Frame hooks and window notifications.
    void Focus() override;
    void EnterFromStart() override { FocusFirst(); }
    void EnterFromEnd() override { FocusLast(); }
    bool OnMouseDown(plat::Point p, int button, bool doubleClick) override;
    bool OnMouseUp(plat::Point p, int button) override;
    bool OnMouseMove(plat::Point p) override;
    bool OnKeyDown(int virtualKey, bool shift, bool control, bool alt) override;
    bool OnKeyUp(int virtualKey, bool shift, bool control, bool alt) override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    void OnSize(int cx, int cy) override;

protected:
    // Repaints the whole picture on the next paint.
    void RedrawAll();
    // The controls changed: their labels are placed anew on the next paint.
    void ForgetLabelPlaces() { m_labelsPlaced = false; }
    void DrawFocusMark(int i, bool on);

private:
    friend class CManualControlObserver;
    void ComposeAll();
    void DrawControls();
    void PlaceLabels();
    bool EnsurePicture();
    void Show();

    uint8_t m_active = 0;
    uint8_t m_operable = 0;
    uint8_t m_focusShown = 0;
    int32_t m_focused = -1;
    std::vector<CMCControl*> m_pending;
    CManualControlObserver* m_observer = nullptr;
    plat::Image m_picture;
    bool m_pictureValid = false;
    bool m_labelsPlaced = false;
};
