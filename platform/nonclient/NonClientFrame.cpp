#include "platform/nonclient/NonClientFrame.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QVariant>
#include <QStyle>
#include <QWidget>

#include <algorithm>

#include "platform/window/Hook.h"

namespace plat {

int EdgeWidth() { return 2; }
int EdgeHeight() { return 2; }

int FrameWidth()
{
    const int m = QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) : 0;
    return m > 0 ? m : 4;
}

int FrameHeight() { return FrameWidth(); }

void DrawBumpEdge(DC& dc, const Rect& r)
{
    if (r.Width() < 2 || r.Height() < 2)
        return;
    const Color light = 0xFFFFFF;
    const Color dark = GetSysColor(SysColor::ThreeDShadow);
    // Outer edge raised: light top and left, dark bottom and right.
    dc.FillRect({r.left, r.top, r.right - 1, r.top + 1}, light);
    dc.FillRect({r.left, r.top, r.left + 1, r.bottom - 1}, light);
    dc.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, dark);
    dc.FillRect({r.right - 1, r.top, r.right, r.bottom}, dark);
    if (r.Width() < 4 || r.Height() < 4)
        return;
    // Inner edge sunken: dark top and left, light bottom and right.
    const Rect i{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    dc.FillRect({i.left, i.top, i.right - 1, i.top + 1}, dark);
    dc.FillRect({i.left, i.top, i.left + 1, i.bottom - 1}, dark);
    dc.FillRect({i.left, i.bottom - 1, i.right, i.bottom}, light);
    dc.FillRect({i.right - 1, i.top, i.right, i.bottom}, light);
}

class NonClientFrame::Filter : public QObject {
public:
    Filter(NonClientFrame* owner, QWidget* widget) : QObject(widget), m_owner(owner), m_widget(widget)
    {
        setObjectName(QStringLiteral("platNonClientFrame"));
        m_host = dynamic_cast<ViewportMarginHost*>(widget);
        // Hover frames need moves with no button held.
        widget->setMouseTracking(true);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
            area->viewport()->setMouseTracking(true);
            // Moves over a scroll area's client reach the viewport only.
            m_viewport = area->viewport();
            m_viewport->installEventFilter(this);
        }
        widget->installEventFilter(this);
    }
    ~Filter() override
    {
        if (m_owner)
            m_owner->m_filter = nullptr;
    }
    void Release()
    {
        m_owner = nullptr;
        if (m_viewport)
            m_viewport->removeEventFilter(this);
        if (m_widget)
            m_widget->setProperty("platClientOrigin", QVariant());
    }

    // resized: the margins changed, so the client size did.
    void Apply(bool resized)
    {
        if (m_host && m_owner)
            m_host->SetNonClientMargins(m_owner->m_x, m_owner->m_y);
        if (!m_widget)
            return;
        // Simulated mouse events (tests) aim at client points.
        m_widget->setProperty("platClientOrigin", QPoint(m_owner ? m_owner->m_x : 0, m_owner ? m_owner->m_y : 0));
        m_widget->update();
        if (resized && !m_host)
            if (Window* target = Target()) {
                const Rect c = Client();
                target->OnSize(c.Width(), c.Height());
            }
    }

    Window* Target() const
    {
        Window::Hook* hook = m_widget ? Window::Hook::Of(m_widget) : nullptr;
        return hook ? hook->primary : nullptr;
    }

    Rect Client() const
    {
        if (!m_widget || !m_owner)
            return {};
        const int w = std::max(0, m_widget->width() - 2 * m_owner->m_x);
        const int h = std::max(0, m_widget->height() - 2 * m_owner->m_y);
        return {0, 0, w, h};
    }

    bool InRing(QPoint p) const
    {
        const int x = m_owner->m_x, y = m_owner->m_y;
        return p.x() < x || p.y() < y || p.x() >= m_widget->width() - x || p.y() >= m_widget->height() - y;
    }

    void PaintRing(QPainter& painter)
    {
        if (!m_owner || !m_owner->onPaintFrame || (m_owner->m_x == 0 && m_owner->m_y == 0))
            return;
        const QRect whole = m_widget->rect();
        const QRect client = whole.adjusted(m_owner->m_x, m_owner->m_y, -m_owner->m_x, -m_owner->m_y);
        painter.save();
        painter.setClipRegion(QRegion(whole).subtracted(QRegion(client)));
        DC dc(&painter);
        m_owner->onPaintFrame(dc, {0, 0, whole.width(), whole.height()},
                              {client.left(), client.top(), client.right() + 1, client.bottom() + 1});
        painter.restore();
    }

    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (m_owner && m_viewport && obj == m_viewport && ev->type() == QEvent::MouseMove) {
            // The window hears moves over its client as its own (the
            // viewport goes on with them as well).
            if (Window::Hook* hook = m_widget ? Window::Hook::Of(m_widget) : nullptr)
                hook->eventFilter(m_widget, ev);
            return false;
        }
        if (obj != m_widget || !m_owner)
            return false;
        const int mx = m_owner->m_x, my = m_owner->m_y;
        switch (ev->type()) {
        case QEvent::Paint: {
            if (m_host) {
                // The scroll area paints only its frame here; the viewport
                // paints the client.
                QPainter painter(m_widget);
                PaintRing(painter);
                return true;
            }
            if (mx == 0 && my == 0)
                return false;
            Window* target = Target();
            QPainter painter(m_widget);
            if (target) {
                painter.save();
                painter.translate(mx, my);
                const Rect c = Client();
                painter.setClipRect(QRect(0, 0, c.Width(), c.Height()));
                DC dc(&painter);
                target->OnPaint(dc);
                painter.restore();
            }
            PaintRing(painter);
            return true;
        }
        case QEvent::Resize: {
            // The window hears the size of its client area.
            if (m_host || (mx == 0 && my == 0))
                return false;
            if (Window* target = Target()) {
                const Rect c = Client();
                target->OnSize(c.Width(), c.Height());
                return true;
            }
            return false;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            if (mx == 0 && my == 0)
                return false;
            auto* m = static_cast<QMouseEvent*>(ev);
            const QPoint p = m->position().toPoint();
            if (m_host) {
                // The scroll area itself gets only the moves over its margin.
                if (ev->type() == QEvent::MouseMove && m->buttons() == Qt::NoButton && InRing(p)) {
                    if (m_owner->onBorderHit)
                        m_owner->onBorderHit();
                    return true;
                }
                return false;
            }
            if (ev->type() == QEvent::MouseMove && m->buttons() == Qt::NoButton && InRing(p)) {
                if (m_owner->onBorderHit)
                    m_owner->onBorderHit();
                return true;
            }
            QMouseEvent moved(ev->type(), m->position() - QPointF(mx, my), m->scenePosition(), m->globalPosition(),
                              m->button(), m->buttons(), m->modifiers());
            Window::Hook* hook = Window::Hook::Of(m_widget);
            return hook && hook->eventFilter(m_widget, &moved);
        }
        default: return false;
        }
    }

private:
    NonClientFrame* m_owner;
    QPointer<QWidget> m_widget;
    ViewportMarginHost* m_host = nullptr;
    QPointer<QWidget> m_viewport;
};

NonClientFrame::NonClientFrame() = default;

NonClientFrame::~NonClientFrame() { Detach(); }

bool NonClientFrame::Attach(Window* window)
{
    Detach();
    if (!window || !window->Widget())
        return false;
    m_filter = new Filter(this, window->Widget());
    m_filter->Apply(m_x != 0 || m_y != 0);
    return true;
}

void NonClientFrame::Detach()
{
    if (m_filter) {
        m_filter->Release();
        delete m_filter;
        m_filter = nullptr;
    }
}

bool NonClientFrame::IsAttached() const { return m_filter != nullptr; }

void NonClientFrame::SetMargins(int x, int y)
{
    x = std::max(0, x);
    y = std::max(0, y);
    if (x == m_x && y == m_y)
        return;
    m_x = x;
    m_y = y;
    if (m_filter)
        m_filter->Apply(true);
}

Rect NonClientFrame::ClientRect() const { return m_filter ? m_filter->Client() : Rect{}; }

void NonClientFrame::RepaintFrame()
{
    if (m_filter)
        m_filter->Apply(false);
}

} // namespace plat
