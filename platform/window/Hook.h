#pragma once
// The link between a native window and the plat::Window objects bound to it.
// Included only by platform sources.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

#include "platform/window/Window.h"

class QMdiSubWindow;

namespace plat {

// A posted numbered message. One that is no longer meant when the loop comes
// to it (an event of a socket closed since) is dropped.
class MessageEvent : public QEvent {
public:
    static QEvent::Type EventType();
    MessageEvent(unsigned m, uintptr_t w, intptr_t l, std::function<bool()> meant = {})
        : QEvent(EventType()), msg(m), wParam(w), lParam(l), stillMeant(std::move(meant))
    {
    }
    unsigned msg;
    uintptr_t wParam;
    intptr_t lParam;
    std::function<bool()> stillMeant; // empty: always delivered
};

struct Window::Hook : public QObject {
    explicit Hook(QWidget* w);
    ~Hook() override;

    QWidget* widget;
    Window* primary = nullptr;           // the bound object
    std::unique_ptr<Window> wrapper;     // the lasting wrapper (GetDlgItem)
    std::map<int, int> timers;           // toolkit timer id -> our timer id
    bool dying = false;

    Window* Target() const { return primary ? primary : wrapper.get(); }
    static Hook* Of(const QWidget* w);
    static Hook* Ensure(QWidget* w);

    bool eventFilter(QObject* obj, QEvent* ev) override;
    bool event(QEvent* ev) override;
    void timerEvent(QTimerEvent* ev) override;
};

// Sends a control's notification: first to the control itself (OnReflect),
// then to its parent window (OnCommand).
void SendNotify(QWidget* control, int code);

// Control id of a native window (-1 when none).
int WidgetId(const QWidget* w);
void SetWidgetId(QWidget* w, int id);

// The object name of the native parts of a window that are no windows of the
// program (the scroll bars of a form view): Window::Children and
// Window::GetDlgItem pass them by.
inline constexpr const char* kNonClientName = "platNonClient";
inline bool IsNonClient(const QObject* o) { return o && o->objectName() == QLatin1String(kNonClientName); }

// A plain host widget whose painting goes to its plat::Window.
class HostWidget : public QWidget {
public:
    explicit HostWidget(QWidget* parent = nullptr, Qt::WindowFlags f = {}) : QWidget(parent, f) {}
protected:
    void paintEvent(QPaintEvent* ev) override;
};

// Replaces a template's placeholder control by a control that a platform
// class makes: `make` builds the new native window in the placeholder's
// parent with its id, rectangle and visibility (and binds it); the new one
// then takes the placeholder's place in the z-order and its enabled state,
// and the placeholder goes away. Answers false, changing nothing, when the
// parent has no control with the id or `make` fails.
bool ReplacePlaceholder(Window* parent, int controlId,
                        const std::function<QWidget*(QWidget* parentWidget, const Rect& rect, bool visible)>& make);

// Translates toolkit keys to the platform's virtual-key codes (0 if none).
int VirtualKeyOf(int qtKey);

// Moves (and, when it is larger, shrinks) a child of the workspace so that
// it lies wholly inside the workspace's visible area; a maximized or
// minimized child, or a workspace not laid out yet, is left as it is.
void KeepInsideMdiArea(QMdiSubWindow* sub);

} // namespace plat
