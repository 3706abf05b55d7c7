/*
 * Ties Window objects to Qt widgets through a Hook, a child object of each widget that filters its
 * events and turns them into the virtual On... calls. A hook knows at most one bound object
 * (primary), set by Bind or Attach, and may own a wrapper that FromWidget makes for widgets nobody
 * has bound. Either side may end first: the hook's destructor clears the pointers of its Window
 * objects, and the Window destructor unbinds from the hook before deleting a widget it owns.
 * Posted messages and timers live on the hook, so they end with the widget.
 */
#include "platform/window/Window.h"
#include "platform/window/MouseInput.h"
#include "platform/window/Input.h"

#include <algorithm>

#include <QAbstractButton>
#include <QBackingStore>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QToolTip>
#include <QVariant>
#include <QWindow>

#include "platform/detail/QtConv.h"
#include "platform/draw/DC.h"
#include "platform/window/Controls.h"
#include "platform/window/Hook.h"

namespace plat {

using namespace detail;

namespace {
const char* const IdProperty = "platControlId";
}

QEvent::Type MessageEvent::EventType()
{
    // Registered once, at the first call; posting and receiving must compare against the same
    // number.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

int WidgetId(const QWidget* w)
{
    if (!w)
        return -1;
    QVariant v = w->property(IdProperty);
    // -1 stands for a widget that was never given an id.
    return v.isValid() ? v.toInt() : -1;
}

void SetWidgetId(QWidget* w, int id)
{
    if (w)
        w->setProperty(IdProperty, id);
}

// Shrinks the child to the workspace first and moves it second, so the upper bounds of the clamps
// cannot fall below 0. In a space of 800 by 600, a child of 900 by 300 at (50, 500) ends up 800 by
// 300 at (0, 300).
void KeepInsideMdiArea(QMdiSubWindow* sub)
{
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || sub->isMaximized() || sub->isMinimized())
        return;
    const QSize space = area->viewport()->size();
    if (space.width() < 100 || space.height() < 100)
        return; // the workspace is not laid out yet
    QRect r = sub->geometry();
    r.setWidth(std::min(r.width(), space.width()));
    r.setHeight(std::min(r.height(), space.height()));
    r.moveLeft(std::clamp(r.left(), 0, space.width() - r.width()));
    r.moveTop(std::clamp(r.top(), 0, space.height() - r.height()));
    if (r != sub->geometry())
        sub->setGeometry(r);
}

// Letters, digits and function keys are mapped by their offset in a run, so Qt::Key_F5 becomes
// Key::F1 + 4. An unknown key gives 0, on which the event filter skips OnKeyDown and OnKeyUp.
int VirtualKeyOf(int k)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return Key::F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return Key::Back;
    case Qt::Key_Tab: case Qt::Key_Backtab: return Key::Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return Key::Return;
    case Qt::Key_Shift: return Key::Shift;
    case Qt::Key_Control: return Key::Control;
    case Qt::Key_Alt: return Key::Menu;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_End: return Key::End;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Insert: return Key::Insert;
    case Qt::Key_Delete: return Key::Delete;
    default: return 0;
    }
}

// The keypad's plus and minus have codes of their own; other keys as VirtualKeyOf.
int VirtualKeyOfEvent(const QKeyEvent* k)
{
    if (k->modifiers() & Qt::KeypadModifier) {
        if (k->key() == Qt::Key_Plus)
            return Key::Add;
        if (k->key() == Qt::Key_Minus)
            return Key::Subtract;
        // The keypad's decimal key may arrive as Delete, so the text decides: with "." or "," it
        // is Decimal, without either it is Delete.
        if (k->key() == Qt::Key_Period || k->key() == Qt::Key_Comma || k->key() == Qt::Key_Delete)
            return k->key() == Qt::Key_Delete && !k->text().startsWith(QLatin1Char('.')) &&
                           !k->text().startsWith(QLatin1Char(','))
                       ? Key::Delete
                       : Key::Decimal;
    }
    return VirtualKeyOf(k->key());
}


// --- Hook ------------------------------------------------------------------

Window::Hook::Hook(QWidget* w) : QObject(w), widget(w)
{
    // Hook::Of finds the hook by this name, so the two must stay the same.
    setObjectName(QStringLiteral("platHook"));
    w->installEventFilter(this);
}

// Runs when the widget is being deleted, since the hook is its child. The pointers and m_owns are
// cleared before the callbacks, so that a Window deleted in OnFinalDestroy does not delete the
// same widget again. OnDestroy already sees IsCreated() as false.
Window::Hook::~Hook()
{
    dying = true;
    Window* p = primary;
    primary = nullptr;
    if (wrapper) {
        wrapper->m_widget = nullptr;
        wrapper->m_hook = nullptr;
    }
    if (p) {
        p->m_widget = nullptr;
        p->m_hook = nullptr;
        p->m_owns = false;
        p->m_ended = true;
        p->OnDestroy();
        p->OnFinalDestroy(); // may delete p
    }
}

// Searches direct children only, so a hook on a nested widget is not mistaken for this one's.
Window::Hook* Window::Hook::Of(const QWidget* w)
{
    if (!w)
        return nullptr;
    for (QObject* c : w->children())
        if (c && c->objectName() == QLatin1String("platHook")) // entries go null while a parent deletes them
            if (auto* h = dynamic_cast<Hook*>(c))
                return h;
    return nullptr;
}

// Keeps to one hook per widget; a second one would deliver its events twice.
Window::Hook* Window::Hook::Ensure(QWidget* w)
{
    Hook* h = Of(w);
    return h ? h : new Hook(w);
}

static bool ModsShift(Qt::KeyboardModifiers m) { return m & Qt::ShiftModifier; }
static bool ModsCtrl(Qt::KeyboardModifiers m) { return m & Qt::ControlModifier; }
static bool ModsAlt(Qt::KeyboardModifiers m) { return m & Qt::AltModifier; }

// Any other button, such as a side button, gives 0.
static int ButtonOf(Qt::MouseButton b)
{
    return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 3 : 0;
}

namespace {
// Whether the widget lies inside a workspace (MDI) child that is not the
// workspace's active child.
bool InBackgroundMdiChild(const QWidget* widget)
{
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (auto* sub = qobject_cast<const QMdiSubWindow*>(w))
            return sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub;
    return false;
}
} // namespace

// Returning true swallows the event, and false lets the widget handle it as well. Key, mouse and
// context menu handlers decide this by their result, while size, move, show, focus and activation
// calls only inform.
bool Window::Hook::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj != widget || dying)
        return false;
    Window* t = primary; // only a bound object hears the window's events
    if (!t)
        return false;
    switch (ev->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(ev);
        int vk = VirtualKeyOfEvent(k);
        // Noted before the handlers run, so that code they call can ask for the keys of this very
        // event.
        detail::NoteKeys(ModsShift(k->modifiers()), ModsCtrl(k->modifiers()), ModsAlt(k->modifiers()));
        if (vk && t->OnKeyDown(vk, ModsShift(k->modifiers()), ModsCtrl(k->modifiers()), ModsAlt(k->modifiers())))
            return true;
        const QString text = k->text();
        // A key that OnKeyDown did not take is offered as a character, unless Ctrl is held or the
        // text is not printable. So Ctrl+C arrives as a key only, and so does Escape.
        if (!text.isEmpty() && !ModsCtrl(k->modifiers()) && text.at(0).isPrint())
            if (t->OnChar(text.at(0).unicode()))
                return true;
        return false;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(ev);
        int vk = VirtualKeyOfEvent(k);
        detail::NoteKeys(ModsShift(k->modifiers()), ModsCtrl(k->modifiers()), ModsAlt(k->modifiers()));
        return vk && t->OnKeyUp(vk, ModsShift(k->modifiers()), ModsCtrl(k->modifiers()), ModsAlt(k->modifiers()));
    }
    case QEvent::FocusIn: {
        t->OnSetFocus(nullptr);
        return false;
    }
    case QEvent::FocusOut: {
        QWidget* next = QApplication::focusWidget();
        // Null is passed when no widget of the application takes the focus. Otherwise FromWidget
        // supplies an object even for a widget that nobody bound.
        t->OnKillFocus(next && next != widget ? Window::FromWidget(next) : nullptr);
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(ev);
        // Mouse points are relative to the widget, unlike the context menu's point, which is in
        // screen coordinates.
        QPoint p = m->position().toPoint();
        detail::NoteMouseKeys(m->modifiers() & Qt::ShiftModifier, m->modifiers() & Qt::ControlModifier);
        return t->OnMouseDown({p.x(), p.y()}, ButtonOf(m->button()), ev->type() == QEvent::MouseButtonDblClick);
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(ev);
        QPoint p = m->position().toPoint();
        detail::NoteMouseKeys(m->modifiers() & Qt::ShiftModifier, m->modifiers() & Qt::ControlModifier);
        return t->OnMouseUp({p.x(), p.y()}, ButtonOf(m->button()));
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(ev);
        QPoint p = m->position().toPoint();
        detail::NoteMouseKeys(m->modifiers() & Qt::ShiftModifier, m->modifiers() & Qt::ControlModifier);
        return t->OnMouseMove({p.x(), p.y()});
    }
    case QEvent::ContextMenu: {
        auto* c = static_cast<QContextMenuEvent*>(ev);
        return t->OnContextMenu({c->globalPos().x(), c->globalPos().y()});
    }
    case QEvent::Resize:
        t->OnSize(widget->width(), widget->height());
        return false;
    case QEvent::Move:
        t->OnMove();
        return false;
    case QEvent::Show:
        t->OnShow(true);
        return false;
    case QEvent::Hide:
        t->OnShow(false);
        return false;
    case QEvent::WindowActivate:
        // The toolkit tells every widget of a top-level window that it is
        // active again (after a dialog or message box, say). A window
        // inside a workspace child hears it only while that child is the
        // active one: a child behind that takes it as its own activation
        // gives its view the keyboard, and the workspace then brings that
        // child to the front over the one the user was working in.
        if (!InBackgroundMdiChild(widget))
            t->OnActivate(true);
        return false;
    case QEvent::WindowDeactivate:
        t->OnActivate(false);
        return false;
    case QEvent::Close: {
        // A refusal has to ignore the event and also swallow it; otherwise the widget's own
        // handling could still accept the close.
        if (!t->OnClose()) {
            ev->ignore();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

bool Window::Hook::event(QEvent* ev)
{
    if (ev->type() == MessageEvent::EventType()) {
        auto* m = static_cast<MessageEvent*>(ev);
        // The condition is tested at delivery, not at posting, so a message that lost its meaning
        // while queued is dropped without a call.
        if (m->stillMeant && !m->stillMeant())
            return true;
        if (Window* t = Target())
            t->OnMessage(m->msg, m->wParam, m->lParam);
        return true;
    }
    return QObject::event(ev);
}

// Qt picks its own timer ids; the map leads from them to the ids that callers gave to SetTimer.
void Window::Hook::timerEvent(QTimerEvent* ev)
{
    auto it = timers.find(ev->timerId());
    if (it == timers.end())
        return;
    if (Window* t = Target())
        t->OnTimer(it->second);
}

void HostWidget::paintEvent(QPaintEvent*)
{
    Window::Hook* h = Window::Hook::Of(this);
    // Only a bound object paints; a widget that has no more than a wrapper keeps its plain
    // background.
    Window* t = h ? h->primary : nullptr;
    if (!t)
        return;
    QPainter painter(this);
    DC dc(&painter);
    t->OnPaint(dc);
}

// Offers the code to the control's own object first and passes it to the parent's OnCommand only
// if OnReflect returns false.
void SendNotify(QWidget* control, int code)
{
    if (!control)
        return;
    // OnReflect may delete the control, and with it the hook and wrapper, so neither control nor
    // self may be used once this guard is null.
    QPointer<QWidget> guard(control);
    Window* self = Window::FromWidget(control);
    if (self && self->OnReflect(code))
        return;
    if (!guard)
        return;
    Window* parent = self ? self->GetParent() : nullptr;
    if (parent)
        parent->OnCommand(WidgetId(control), code, self);
}

// --- Window ----------------------------------------------------------------

namespace {

// Native windows whose toolkit ended before their owner: held here, never
// freed, so that they stay known (not lost) until the process ends.
void KeepUntilProcessEnd(QWidget* widget)
{
    // Allocated and never freed, so the list is still there when destructors of static objects run
    // at the end of the process.
    static auto* kept = new std::vector<QWidget*>;
    kept->push_back(widget);
}

} // namespace

Window::Window() = default;

Window::~Window()
{
    // A window kept in a static (the programs' forms) may outlive the
    // application object: the toolkit is gone then, and its native window is
    // left for the end of the process to take.
    const bool toolkitAlive = QCoreApplication::instance() != nullptr;
    if (m_hook) {
        // Unbind first, so that the native window's end does not call back
        // into an object that is half gone.
        if (toolkitAlive) {
            // An attached widget lives on with its hook after this object, so its timers must be
            // stopped here.
            for (auto& [qtId, ours] : m_hook->timers)
                m_hook->killTimer(qtId);
        }
        m_hook->timers.clear();
        if (m_hook->primary == this)
            m_hook->primary = nullptr;
        m_hook = nullptr;
    }
    // An attached object does not own its widget and leaves it to the widget's Qt parent.
    if (m_owns && m_widget) {
        QWidget* w = m_widget;
        m_widget = nullptr;
        if (toolkitAlive)
            delete w;
        else
            KeepUntilProcessEnd(w);
    }
}

// Makes this object the one that hears the widget's events, ahead of any wrapper. m_bound stays
// set after the widget is gone, which lets Destroy tell an ended window from one that was never
// made.
void Window::Bind(QWidget* widget, bool owns)
{
    m_bound = true;
    m_widget = widget;
    m_owns = owns;
    m_hook = Hook::Ensure(widget);
    m_hook->primary = this;
}

bool Window::CreateChild(Window* parent, int id, const Rect& rect, bool visible)
{
    if (IsCreated())
        return false;
    QWidget* pw = parent ? parent->Widget() : nullptr;
    // Without a parent widget this becomes a window of its own.
    auto* w = new HostWidget(pw);
    SetWidgetId(w, id);
    w->setGeometry(QR(rect));
    Bind(w, true);
    if (visible)
        w->show();
    return true;
}

bool Window::CreateTopLevel(const std::u16string& caption, const Rect& rect, Window* owner)
{
    if (IsCreated())
        return false;
    auto* w = new HostWidget(owner ? owner->Widget() : nullptr, Qt::Window);
    w->setWindowTitle(QShown(caption));
    w->setGeometry(QR(rect));
    // An accepted close deletes the widget; the hook's destructor then clears this object's
    // pointers and calls OnDestroy and OnFinalDestroy.
    w->setAttribute(Qt::WA_DeleteOnClose);
    Bind(w, true);
    return true;
}

// Binds this object to a control that already exists below the parent. It fails if the control is
// missing or another object is already bound to it. A wrapper is no obstacle: it stays in the
// hook, but from now on FromWidget and GetDlgItem return this object.
bool Window::Attach(Window* parent, int controlId)
{
    if (IsCreated() || !parent || !parent->Widget())
        return false;
    Window* item = parent->GetDlgItem(controlId);
    if (!item || !item->m_widget)
        return false;
    Hook* h = Hook::Ensure(item->m_widget);
    if (h->primary && h->primary != this)
        return false;
    m_widget = item->m_widget;
    m_hook = h;
    m_owns = false;
    m_bound = true;
    h->primary = this;
    return true;
}

// Lets go of the widget without deleting it and without calling OnDestroy. Timers belong to the
// hook, not to one object, so those set through a wrapper of the same widget end too.
void Window::Detach()
{
    if (!m_hook)
        return;
    for (auto& [qtId, ours] : m_hook->timers)
        m_hook->killTimer(qtId);
    m_hook->timers.clear();
    if (m_hook->primary == this)
        m_hook->primary = nullptr;
    m_hook = nullptr;
    m_widget = nullptr;
    m_owns = false;
}

void Window::Destroy()
{
    if (!m_widget) {
        // A window that was never made ends as a made one does, once, so
        // that what it owns (and an object that owns itself) is released.
        if (!m_bound && !m_ended && !m_wrapper) {
            m_ended = true;
            OnDestroy();
            OnFinalDestroy(); // may delete this
        }
        return;
    }
    // Copied because the hook's destructor sets m_widget to null during the delete. No member may
    // be touched after that delete, as OnFinalDestroy may have freed this object.
    QWidget* w = m_widget;
    m_owns = false;
    delete w; // the hook's end calls OnDestroy and OnFinalDestroy
}

// For use from within the widget's own event handlers, where deleting it at once would pull it
// from under the running call. The widget goes when control returns to the event loop; until then
// IsCreated stays true.
void Window::DestroyLater()
{
    if (!m_widget)
        return;
    m_owns = false;
    m_widget->hide();
    m_widget->deleteLater();
}

bool Window::IsCreated() const { return m_widget != nullptr; }
QWidget* Window::Widget() const { return m_widget; }

int Window::GetId() const { return WidgetId(m_widget); }
void Window::SetId(int id) { SetWidgetId(m_widget, id); }

// Skips ancestors that have no Window object, such as a scroll area's viewport, and makes no
// wrappers on the way. The result may therefore lie several widgets above.
Window* Window::GetParent() const
{
    if (!m_widget)
        return nullptr;
    for (QWidget* p = m_widget->parentWidget(); p; p = p->parentWidget()) {
        if (Hook* h = Hook::Of(p))
            if (h->Target())
                return h->Target();
    }
    return nullptr;
}

// The lasting wrapper of a native window is of the control class that fits
// it, so that callers may treat a control found by id as what it is.
static std::unique_ptr<Window> MakeWrapper(QWidget* w)
{
    if (qobject_cast<QAbstractButton*>(w))
        return std::make_unique<Button>();
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return std::make_unique<Edit>();
    if (qobject_cast<QListWidget*>(w))
        return std::make_unique<ListBox>();
    if (qobject_cast<QComboBox*>(w))
        return std::make_unique<ComboBox>();
    if (qobject_cast<QLabel*>(w))
        return std::make_unique<Static>();
    return std::make_unique<Window>();
}

// Repeated calls give the same pointer as long as nothing is bound or unbound in between. The hook
// owns the wrapper, so callers must not delete it or keep it beyond the widget's life.
Window* Window::FromWidget(QWidget* widget)
{
    if (!widget)
        return nullptr;
    Hook* h = Hook::Ensure(widget);
    if (h->primary)
        return h->primary;
    if (!h->wrapper) {
        h->wrapper = MakeWrapper(widget);
        h->wrapper->m_widget = widget;
        h->wrapper->m_hook = h;
        h->wrapper->m_wrapper = true;
    }
    return h->wrapper.get();
}

// Looks through all levels below the window and returns the first match, so ids should be unique
// within a form, nested panels included.
Window* Window::GetDlgItem(int controlId) const
{
    if (!m_widget)
        return nullptr;
    const auto all = m_widget->findChildren<QWidget*>();
    for (QWidget* w : all)
        if (WidgetId(w) == controlId && !IsNonClient(w))
            return FromWidget(w);
    return nullptr;
}

std::vector<Window*> Window::Children() const
{
    std::vector<Window*> out;
    if (!m_widget)
        return out;
    // Direct children only, unlike GetDlgItem. Each child without a Window object gets a wrapper
    // here.
    for (QObject* o : m_widget->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !IsNonClient(w))
            out.push_back(FromWidget(w));
    return out;
}

bool Window::IsChildOf(const Window* ancestor) const
{
    if (!m_widget || !ancestor || !ancestor->m_widget)
        return false;
    return ancestor->m_widget->isAncestorOf(m_widget);
}

void Window::SetText(const std::u16string& text)
{
    if (!m_widget)
        return;
    QWidget* w = m_widget;
    // A title or a label is read by a person: a byte of a name that is not
    // UTF-8 shows as U+FFFD there. An edit keeps the text as it is given
    // (it may be a path whose bytes matter).
    const bool label = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w);
    const QString s = label ? QShown(text) : Q(text);
    const QString shown = QShown(text);
    // Controls keep their text in their own property; windows in the title.
    const QMetaObject* mo = w->metaObject();
    // The order of the tests matters: a top-level window takes its title whatever properties it
    // has, then the first fitting property wins. A line edit takes "text", an editable combo box
    // "currentText" and a group box "title"; a combo box that is not editable falls through to the
    // window title.
    if (w->isWindow())
        w->setWindowTitle(shown);
    else if (mo->indexOfProperty("plainText") >= 0 && !w->property("platUseTitle").toBool())
        w->setProperty("plainText", s);
    else if (mo->indexOfProperty("text") >= 0)
        w->setProperty("text", s);
    else if (mo->indexOfProperty("currentText") >= 0 && w->property("editable").toBool())
        w->setProperty("currentText", s);
    else if (mo->indexOfProperty("title") >= 0)
        w->setProperty("title", shown);
    else
        w->setWindowTitle(shown);
}

std::u16string Window::GetText() const
{
    if (!m_widget)
        return {};
    QWidget* w = m_widget;
    const QMetaObject* mo = w->metaObject();
    if (w->isWindow())
        return U(w->windowTitle());
    if (mo->indexOfProperty("plainText") >= 0)
        return U(w->property("plainText").toString());
    if (mo->indexOfProperty("text") >= 0)
        return U(w->property("text").toString());
    // Read whether or not the combo box is editable, so a fixed list gives its selected item.
    if (mo->indexOfProperty("currentText") >= 0)
        return U(w->property("currentText").toString());
    if (mo->indexOfProperty("title") >= 0)
        return U(w->property("title").toString());
    return U(w->windowTitle());
}

void Window::Enable(bool enable)
{
    if (m_widget)
        m_widget->setEnabled(enable);
}
bool Window::IsEnabled() const { return m_widget && m_widget->isEnabled(); }

void Window::Show(bool show)
{
    if (m_widget)
        m_widget->setVisible(show);
}
bool Window::IsVisible() const { return m_widget && m_widget->isVisible(); }
// The widget's own flag, whatever its parents do: a control on a form not yet shown has
// IsShownFlag true and IsVisible false.
bool Window::IsShownFlag() const { return m_widget && !m_widget->isHidden(); }

void Window::SetFocus()
{
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}
bool Window::HasFocus() const { return m_widget && QApplication::focusWidget() == m_widget; }
Window* Window::GetFocus() { return FromWidget(QApplication::focusWidget()); }

// Only asks for a repaint, and several requests may be merged into one; Update paints before it
// returns.
void Window::Invalidate()
{
    if (m_widget)
        m_widget->update();
}
void Window::Update()
{
    if (m_widget)
        m_widget->repaint();
}
void Window::SetRedraw(bool redraw)
{
    if (m_widget) {
        m_widget->setUpdatesEnabled(redraw);
        if (redraw)
            m_widget->update();
    }
}
// True without a widget, as redrawing was never turned off.
bool Window::IsRedrawOn() const { return !m_widget || m_widget->updatesEnabled(); }
void Window::SetToolTip(const std::u16string& text)
{
    if (m_widget)
        m_widget->setToolTip(Q(text));
}

void Window::Move(const Rect& rect)
{
    if (!m_widget)
        return;
    m_widget->setGeometry(QR(rect));
    // A child of the workspace that the program places stays in sight.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(m_widget))
        KeepInsideMdiArea(sub);
}
// Relative to the parent widget, or to the screen for a top-level window, and without the window's
// frame. Move takes the same kind of rectangle, so the two can be used as a pair.
Rect Window::GetRect() const { return m_widget ? FromQR(m_widget->geometry()) : Rect{}; }
Rect Window::GetClientRect() const { return m_widget ? Rect{0, 0, m_widget->width(), m_widget->height()} : Rect{}; }
Rect Window::GetScreenRect() const
{
    if (!m_widget)
        return {};
    QPoint tl = m_widget->mapToGlobal(QPoint(0, 0));
    return Rect::FromSize(tl.x(), tl.y(), m_widget->width(), m_widget->height());
}
// Without a widget there is no origin to convert from, so the point comes back unchanged, as in
// ScreenToClient.
Point Window::ClientToScreen(Point p) const
{
    if (!m_widget)
        return p;
    QPoint q = m_widget->mapToGlobal(QPoint(p.x, p.y));
    return {q.x(), q.y()};
}
Point Window::ScreenToClient(Point p) const
{
    if (!m_widget)
        return p;
    QPoint q = m_widget->mapFromGlobal(QPoint(p.x, p.y));
    return {q.x(), q.y()};
}
void Window::SetMinTrackSize(Size s)
{
    if (m_widget)
        m_widget->setMinimumSize(s.cx, s.cy);
}
void Window::SetMaxTrackSize(Size s)
{
    if (m_widget)
        m_widget->setMaximumSize(s.cx, s.cy);
}

void Window::SetTabOrderAfter(Window* before)
{
    if (!m_widget)
        return;
    if (before && before->m_widget)
        QWidget::setTabOrder(before->m_widget, m_widget);
}

// Walks Qt's focus chain, which is a ring: coming back to this widget means there is no other
// stop. A stop must accept Tab, be visible and enabled and belong to the same top-level window.
// The step limit ends the walk even if the ring never leads back here.
Window* Window::NextTabStop(bool forward) const
{
    if (!m_widget)
        return nullptr;
    QWidget* w = m_widget;
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == m_widget)
            return nullptr;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && w->window() == m_widget->window())
            return FromWidget(w);
    }
    return nullptr;
}

bool Window::Post(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (!m_hook)
        return false;
    // Addressed to the hook, so Qt drops messages still queued when the widget is deleted. The
    // event queue takes ownership of the event.
    QCoreApplication::postEvent(m_hook, new MessageEvent(msg, wParam, lParam));
    return true;
}

// Calls this object's handler at once and needs no widget, whereas a posted message goes to
// whatever the hook's Target() gives at delivery.
intptr_t Window::Send(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    return OnMessage(msg, wParam, lParam);
}

bool Window::SetTimer(int timerId, int intervalMs)
{
    if (!m_hook)
        return false;
    // Setting an id again replaces its timer: id 5 at 100 ms and then at 500 ms leaves one timer,
    // at 500. The loop has to stop after the erase, which invalidates the iterator.
    for (auto it = m_hook->timers.begin(); it != m_hook->timers.end(); ++it)
        if (it->second == timerId) {
            m_hook->killTimer(it->first);
            m_hook->timers.erase(it);
            break;
        }
    // A negative interval counts as 0, which fires whenever the event loop has nothing else to do.
    // Coarse timers may be off by about 5 percent.
    int qtId = m_hook->startTimer(std::max(0, intervalMs), Qt::CoarseTimer);
    if (qtId == 0)
        return false;
    m_hook->timers[qtId] = timerId;
    return true;
}

bool Window::KillTimer(int timerId)
{
    if (!m_hook)
        return false;
    for (auto it = m_hook->timers.begin(); it != m_hook->timers.end(); ++it)
        if (it->second == timerId) {
            m_hook->killTimer(it->first);
            m_hook->timers.erase(it);
            return true;
        }
    // False tells the caller that no timer with this id was running.
    return false;
}

void Window::SetFont(const Font& font)
{
    if (m_widget)
        m_widget->setFont(ToQFont(font));
}
Font Window::GetFont() const { return m_widget ? FromQFont(m_widget->font()) : Font::DialogFont(); }

// The defaults let everything pass: false means not handled, so the widget goes on with the event,
// and true from OnClose permits closing.
intptr_t Window::OnMessage(unsigned, uintptr_t, intptr_t) { return 0; }
bool Window::OnCommand(int, int, Window*) { return false; }
bool Window::OnReflect(int) { return false; }
void Window::OnTimer(int) {}
void Window::OnPaint(DC&) {}
void Window::OnSize(int, int) {}
void Window::OnMove() {}
bool Window::OnClose() { return true; }
void Window::OnSetFocus(Window*) {}
void Window::OnKillFocus(Window*) {}
bool Window::OnKeyDown(int, bool, bool, bool) { return false; }
bool Window::OnKeyUp(int, bool, bool, bool) { return false; }
bool Window::OnChar(char16_t) { return false; }
bool Window::OnMouseDown(Point, int, bool) { return false; }
bool Window::OnMouseUp(Point, int) { return false; }
bool Window::OnMouseMove(Point) { return false; }
bool Window::OnContextMenu(Point) { return false; }
void Window::OnShow(bool) {}
void Window::OnActivate(bool) {}
void Window::OnDestroy() {}
void Window::OnFinalDestroy() {}

// Swaps a control of a form for one built by the make function, which gets the parent widget,
// rectangle and visibility. The new widget takes over the stacking place, tab position and enabled
// state.
bool ReplacePlaceholder(Window* parent, int controlId,
                        const std::function<QWidget*(QWidget*, const Rect&, bool)>& make)
{
    Window* placeholder = parent ? parent->GetDlgItem(controlId) : nullptr;
    if (!placeholder || !placeholder->Widget())
        return false;
    QWidget* old = placeholder->Widget();
    const Rect rect = FromQR(old->geometry());
    // Asks for the widget's own flag, since isVisible would be false for every control of a form
    // not yet shown.
    const bool visible = !old->isHidden();
    const bool enabled = old->isEnabled();
    SetWidgetId(old, -1); // out of the way of the look-up by id
    QWidget* made = make(old->parentWidget(), rect, visible);
    if (!made) {
        // The placeholder stays in use after a failure, so it must be found by its id again.
        SetWidgetId(old, controlId);
        return false;
    }
    made->stackUnder(old);
    // The control takes the placeholder's place in the tab order too (made
    // last, it would come last, after every other control of the form).
    if (QWidget* before = old->previousInFocusChain(); before && before != old && before != made &&
                                                        !made->isAncestorOf(before))
        QWidget::setTabOrder(before, made);
    made->setEnabled(enabled);
    old->hide();
    // Deleted later, as the caller may still be inside one of its events; hidden and without its
    // id, it is out of the way until then.
    old->deleteLater();
    return true;
}

namespace {
// A ".bmp" file is written uncompressed (a start-up benchmark does not time
// the encoder); any other name gets a PNG.
const char* PictureFormat(const std::string& path)
{
    // The case of the ending does not matter, and a name such as "a.jpg" gets PNG data too.
    return QUtf8(path).endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? "BMP" : "PNG";
}
} // namespace

bool SaveScreenshot(const Window& window, const std::string& pngPath)
{
    QWidget* w = window.Widget();
    if (!w)
        return false;
    // Renders the widget afresh into a pixmap, so this works for a window that was never shown.
    QPixmap pm = w->grab();
    return !pm.isNull() && pm.save(QUtf8(pngPath), PictureFormat(pngPath));
}

// Only a visible top-level window can qualify. Being exposed is more than being visible: a window
// just shown is not exposed until the window system says so.
bool IsShownOnScreen(const Window& window)
{
    QWidget* w = window.Widget();
    const QWindow* handle = w && w->isWindow() && w->isVisible() ? w->windowHandle() : nullptr;
    return handle && handle->isExposed();
}

// Saves the pixels already painted for the screen instead of rendering again. It falls back to
// SaveScreenshot when the window is not exposed, its backing store is not an image or the sizes
// differ.
bool SaveShownScreenshot(const Window& window, const std::string& path)
{
    QWidget* w = window.Widget();
    if (!w)
        return false;
    if (IsShownOnScreen(window)) {
        // Updates asked for since the last paint are painted first.
        QCoreApplication::sendPostedEvents(w, QEvent::UpdateRequest);
        QBackingStore* store = w->backingStore();
        QPaintDevice* device = store ? store->paintDevice() : nullptr;
        if (device && device->devType() == QInternal::Image) {
            const auto* image = static_cast<const QImage*>(device);
            // The image counts device pixels: a window of 800 by 600 at ratio 1.5 needs 1200 by
            // 900. A different size means that the store does not match the window's present size.
            if (image->size() == (QSizeF(w->size()) * image->devicePixelRatio()).toSize())
                return image->save(QUtf8(path), PictureFormat(path));
        }
    }
    return SaveScreenshot(window, path);
}

} // namespace plat
