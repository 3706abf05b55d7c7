#include "platform/pointer/Pointer.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QMouseEvent>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>

namespace plat {

void SetCapture(Window* window)
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        if (!window || grabber != window->Widget())
            grabber->releaseMouse();
    if (window && window->Widget() && QWidget::mouseGrabber() != window->Widget())
        window->Widget()->grabMouse();
}

void ReleaseCapture()
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
}

Window* GetCapture()
{
    QWidget* grabber = QWidget::mouseGrabber();
    return grabber ? Window::FromWidget(grabber) : nullptr;
}

unsigned WheelScrollLines()
{
    const int lines = QApplication::wheelScrollLines();
    return lines > 0 ? static_cast<unsigned>(lines) : 3u;
}

class PointerWatch::Filter : public QObject {
public:
    Filter(PointerWatch* owner, QWidget* widget) : QObject(widget), m_owner(owner), m_widget(widget)
    {
        setObjectName(QStringLiteral("platPointerWatch"));
        widget->installEventFilter(this);
    }
    ~Filter() override
    {
        if (m_owner)
            m_owner->m_filter = nullptr;
    }
    void Release() { m_owner = nullptr; }

    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (obj != m_widget || !m_owner)
            return false;
        if (ev->type() == QEvent::Wheel && m_owner->onWheel) {
            auto* w = static_cast<QWheelEvent*>(ev);
            WheelTurn turn;
            turn.delta = w->angleDelta().y() != 0 ? w->angleDelta().y() : w->angleDelta().x();
            const QPoint g = w->globalPosition().toPoint();
            turn.screen = {g.x(), g.y()};
            turn.overChild = m_widget->childAt(w->position().toPoint()) != nullptr;
            if (m_owner->onWheel(turn)) {
                ev->accept();
                return true;
            }
            return false;
        }
        if (ev->type() == QEvent::Leave && m_owner->m_leavePending) {
            m_owner->m_leavePending = false;
            if (m_owner->onLeave)
                m_owner->onLeave();
        }
        return false;
    }

private:
    PointerWatch* m_owner;
    QPointer<QWidget> m_widget;
};

PointerWatch::PointerWatch() = default;

PointerWatch::~PointerWatch() { Detach(); }

bool PointerWatch::Attach(Window* window)
{
    Detach();
    if (!window || !window->Widget())
        return false;
    m_filter = new Filter(this, window->Widget());
    return true;
}

void PointerWatch::Detach()
{
    if (m_filter) {
        m_filter->Release();
        delete m_filter;
        m_filter = nullptr;
    }
    m_leavePending = false;
}

void PointerWatch::RequestLeaveNotice() { m_leavePending = m_filter != nullptr; }

bool SendWheel(Window* target, Point p, int delta)
{
    if (!target || !target->Widget())
        return false;
    QWidget* w = target->Widget();
    QPointF local(p.x, p.y);
    const QPointF global = w->mapToGlobal(local);
    while (w) {
        QWheelEvent ev(local, global, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                       false);
        ev.setAccepted(false);
        QApplication::sendEvent(w, &ev);
        if (ev.isAccepted())
            return true;
        if (w->isWindow())
            break;
        local = w->mapToParent(local);
        w = w->parentWidget();
    }
    return false;
}

void SendMouseHover(Window* target, Point p)
{
    if (!target || !target->Widget())
        return;
    QWidget* w = target->Widget();
    const QPoint origin = w->property("platClientOrigin").toPoint();
    const QPointF local(p.x + origin.x(), p.y + origin.y());
    QMouseEvent ev(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

void SendMouseLeave(Window* target)
{
    if (!target || !target->Widget())
        return;
    QEvent ev(QEvent::Leave);
    QApplication::sendEvent(target->Widget(), &ev);
}

} // namespace plat
