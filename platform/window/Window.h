#pragma once
// Windows of the platform layer. A plat::Window is a C++ object bound to a
// native window (a toolkit widget). The object and the native window live
// apart: the native window may go away first (its parent closed), and then
// the object hears OnDestroy and OnFinalDestroy; the object may go away
// first, and then a native window it created goes with it.
//
// Windows carry numeric control ids. Numbered messages with two parameters
// are posted (queued and delivered in order by the message loop) or sent
// (a direct call) to a window. Timers are per window by id.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/Geometry.h"

class QWidget;

namespace plat {

class DC;
class Font;

// Notification codes that controls send to their parent with OnCommand.
namespace Notify {
constexpr int Clicked = 0;        // button, check box, radio button, menu command
constexpr int SelChange = 1;      // list box, combo box: selection changed
constexpr int DblClk = 2;         // list box: double click
constexpr int EditUpdate = 0x400; // edit: text about to show
constexpr int SetFocus = 0x100;
constexpr int KillFocus = 0x200;
constexpr int Change = 0x300;     // edit: text changed; combo: edit text changed
constexpr int DropDown = 7;       // combo box: list about to open
constexpr int CloseUp = 8;        // combo box: list closed
} // namespace Notify

// Virtual-key codes the key handlers see (the usual values).
namespace Key {
constexpr int Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
              Escape = 0x1B, Space = 0x20, PageUp = 0x21, PageDown = 0x22, End = 0x23, Home = 0x24,
              Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E,
              F1 = 0x70;
// The keypad's plus and minus keys have codes of their own.
constexpr int Add = 0x6B, Subtract = 0x6D;
// The keypad's decimal key (whatever character it types).
constexpr int Decimal = 0x6E;
} // namespace Key

class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // --- creation and binding -------------------------------------------
    // A plain child window (a canvas for drawing, a container of controls).
    bool CreateChild(Window* parent, int id, const Rect& rect, bool visible = true);
    // A top-level window without a frame menu (tool windows, test canvases).
    bool CreateTopLevel(const std::u16string& caption, const Rect& rect, Window* owner = nullptr);
    // Binds this object to an existing child of parent with the control id
    // (the control keeps its kind; this object hears its events).
    bool Attach(Window* parent, int controlId);
    // Unbinds without destroying the native window.
    void Detach();
    // Destroys the native window (and its children); OnDestroy and
    // OnFinalDestroy follow. A window that was never made runs them too
    // (once), so that it releases what it owns.
    void Destroy();
    // Hides the native window now and destroys it once the message loop
    // runs again (safe from inside the window's own notifications).
    void DestroyLater();

    bool IsCreated() const;             // a native window is bound
    QWidget* Widget() const;            // platform use only

    // --- hierarchy and ids ---------------------------------------------
    int GetId() const;
    void SetId(int id);
    Window* GetParent() const;
    // The child (at any depth) with the control id, or nullptr. Answers the
    // bound object, or a wrapper that lives as long as that native window;
    // such a wrapper is of the control class that fits the control (Button,
    // Edit, ListBox, ComboBox, Static), so GetDlgItemAs<Button>(IDOK) works.
    Window* GetDlgItem(int controlId) const;
    template <class T> T* GetDlgItemAs(int controlId) const { return dynamic_cast<T*>(GetDlgItem(controlId)); }
    std::vector<Window*> Children() const;        // direct children, in tab order
    bool IsChildOf(const Window* ancestor) const;
    // The wrapper of any native window (bound object or lasting wrapper).
    static Window* FromWidget(QWidget* widget);

    // --- state ----------------------------------------------------------
    void SetText(const std::u16string& text);
    std::u16string GetText() const;
    void Enable(bool enable = true);
    bool IsEnabled() const;
    void Show(bool show = true);
    bool IsVisible() const;             // shown itself and all its parents
    bool IsShownFlag() const;           // shown itself (parents may be hidden)
    void SetFocus();
    bool HasFocus() const;
    static Window* GetFocus();
    void Invalidate();
    void Update();                       // paint now what is invalid
    // Drawing off (false) and back on (true, which also repaints); while it
    // is off, IsRedrawOn answers false for the window and its children.
    void SetRedraw(bool redraw);
    bool IsRedrawOn() const;
    void SetToolTip(const std::u16string& text);

    // --- geometry -------------------------------------------------------
    void Move(const Rect& rect);         // in parent client coordinates
    Rect GetRect() const;                // in parent client coordinates
    Rect GetClientRect() const;          // (0, 0, width, height)
    Rect GetScreenRect() const;
    Point ClientToScreen(Point p) const;
    Point ScreenToClient(Point p) const;
    void SetMinTrackSize(Size size);
    void SetMaxTrackSize(Size size);

    // --- focus order ----------------------------------------------------
    // Places this window after `before` in the tab order (nullptr: first).
    void SetTabOrderAfter(Window* before);
    Window* NextTabStop(bool forward = true) const;

    // --- messages and timers --------------------------------------------
    // Queued: delivered by the message loop, in posting order, to OnMessage.
    // Answers false when there is no native window to post to.
    bool Post(unsigned msg, uintptr_t wParam = 0, intptr_t lParam = 0);
    // Direct: calls OnMessage now and answers its result.
    intptr_t Send(unsigned msg, uintptr_t wParam = 0, intptr_t lParam = 0);
    bool SetTimer(int timerId, int intervalMs);
    bool KillTimer(int timerId);

    // --- font -----------------------------------------------------------
    void SetFont(const Font& font);
    Font GetFont() const;

    // --- notifications (override) ---------------------------------------
    // Posted or sent numbered messages.
    virtual intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam);
    // A control's notification or a menu command (ctrl == nullptr). Answer
    // true when handled.
    virtual bool OnCommand(int id, int code, Window* ctrl);
    // Controls first see their own notifications here; answer true to keep
    // the parent from hearing it.
    virtual bool OnReflect(int code);
    virtual void OnTimer(int timerId);
    virtual void OnPaint(DC& dc);
    virtual void OnSize(int cx, int cy);
    virtual void OnMove();
    // A close request (the frame's close box, Alt+F4); answer true to let it
    // close (top-level windows are destroyed when they close).
    virtual bool OnClose();
    virtual void OnSetFocus(Window* previous);
    virtual void OnKillFocus(Window* next);
    // Keys; answer true when consumed.
    virtual bool OnKeyDown(int virtualKey, bool shift, bool control, bool alt);
    virtual bool OnKeyUp(int virtualKey, bool shift, bool control, bool alt);
    virtual bool OnChar(char16_t ch);
    virtual bool OnMouseDown(Point p, int button, bool doubleClick);
    virtual bool OnMouseUp(Point p, int button);
    virtual bool OnMouseMove(Point p);
    virtual bool OnContextMenu(Point screen);
    virtual void OnShow(bool shown);
    virtual void OnActivate(bool active);
    // The native window is going away (children still exist).
    virtual void OnDestroy();
    // The native window is gone; an object that owns itself may delete
    // itself here (and nothing after this call touches it).
    virtual void OnFinalDestroy();

    struct Hook;
    // Binds an already made native window (platform use only).
    void Bind(QWidget* widget, bool owns);

private:
    friend struct Hook;
    QWidget* m_widget = nullptr;
    Hook* m_hook = nullptr;
    bool m_owns = false;
    bool m_wrapper = false; // a lasting wrapper made by GetDlgItem
    bool m_bound = false;   // a native window was bound once
    bool m_ended = false;   // OnDestroy and OnFinalDestroy have run
};

// Saves what the window shows as a PNG file (works without a display); a
// path ending in ".bmp" gets an uncompressed BMP instead.
bool SaveScreenshot(const Window& window, const std::string& pngPath);

// Whether the window is a top-level window that the screen shows (shown and
// painted at least once).
bool IsShownOnScreen(const Window& window);

// Saves the picture the screen shows of a shown top-level window: the
// pixels its last paint left (updates still pending are painted first),
// without painting it all once more. A window the screen does not show (or
// whose pixels the window system keeps elsewhere) is saved as
// SaveScreenshot saves it.
bool SaveShownScreenshot(const Window& window, const std::string& path);

} // namespace plat
