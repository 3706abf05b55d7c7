/*
 * Puts two scroll bars and a corner piece inside a window's widget and lets the window decide
 * every position. SetScrollInfo stores a corrected range and position, shows or hides the bar and
 * lays both out. A user's action runs the other way: OnAction takes the slider's move back, Emit
 * calls onScroll with a scroll code, and the slider then goes to whatever position the callback
 * has stored. A callback that stores nothing leaves the bar where it was.
 */
#include "platform/scrollbars/ScrollBars.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

#include "platform/window/Hook.h"

namespace plat {

// The two bars, children of the window that are no windows of the program.
class WindowScrollBars::Bars : public QObject {
public:
    // The widget is the parent, so Qt destroys this object, the bars and the corner with it.
    Bars(WindowScrollBars* owner, QWidget* widget) : QObject(widget), m_owner(owner), m_widget(widget)
    {
        setObjectName(QStringLiteral("platWindowScrollBars"));
        for (int i = 0; i < 2; ++i) {
            auto* bar = new QScrollBar(i == 0 ? Qt::Horizontal : Qt::Vertical, widget);
            bar->setObjectName(QString::fromLatin1(kNonClientName));
            bar->setFocusPolicy(Qt::NoFocus);
            bar->hide();
            const bool horizontal = i == 0;
            // Qt sends this signal when the slider position has moved but the value has not, which
            // lets OnAction take the move back.
            connect(bar, &QAbstractSlider::actionTriggered, this,
                    [this, horizontal](int action) { OnAction(horizontal, action); });
            connect(bar, &QAbstractSlider::sliderReleased, this, [this, horizontal] {
                Emit(horizontal, ScrollCode::ThumbPosition, Bar(horizontal)->sliderPosition());
                Emit(horizontal, ScrollCode::EndScroll, 0);
            });
            m_bar[i] = bar;
        }
        // The square between the two bars, which covers what child windows
        // draw there as the bars cover the rest of the edges.
        m_corner = new QWidget(widget);
        m_corner->setObjectName(QString::fromLatin1(kNonClientName));
        m_corner->setAutoFillBackground(true);
        m_corner->setBackgroundRole(QPalette::Window);
        m_corner->hide();
        widget->installEventFilter(this);
    }
    ~Bars() override
    {
        // When the widget goes first, the owner's pointer is cleared here, so a later Detach finds
        // nothing to delete.
        if (m_owner)
            m_owner->m_bars = nullptr;
    }
    void Release() { m_owner = nullptr; }

    QScrollBar* Bar(bool horizontal) const { return m_bar[horizontal ? 0 : 1]; }

    void Set(bool horizontal, const ScrollInfo& info)
    {
        ScrollInfo& s = m_info[horizontal ? 0 : 1];
        s = info;
        s.page = std::max(0, s.page);
        s.max = std::max(s.max, s.min);
        // The last page ends at max: for 0 to 99 and a page of 10 the top position is 99 - 10 + 1
        // = 90, and a position of 95 becomes 90. A page larger than the range leaves min.
        const int top = std::max(s.min, s.max - std::max(s.page, 1) + 1);
        s.pos = std::clamp(s.pos, s.min, top);
        QScrollBar* bar = Bar(horizontal);
        const QSignalBlocker block(bar);
        bar->setRange(s.min, top);
        bar->setPageStep(std::max(1, s.page));
        bar->setSingleStep(std::max(1, s.page / 8));
        bar->setValue(s.pos);
        // A page of 100 over 0 to 99 shows everything, so the bar is hidden; a page of 99 still
        // shows it.
        const bool show = s.max > s.min && s.page <= s.max - s.min;
        if (show != !bar->isHidden())
            bar->setVisible(show);
        Place(); // also keeps the bars above child windows made since
    }
    ScrollInfo Get(bool horizontal) const { return m_info[horizontal ? 0 : 1]; }
    // Asks for the bar's own flag, so the answer holds while the window itself is not yet visible.
    bool Shown(bool horizontal) const { return !Bar(horizontal)->isHidden(); }

    // The vertical bar takes width and the horizontal one height: 300 by 200 with two bars of 16
    // leaves 284 by 184.
    Rect Client() const
    {
        if (!m_widget)
            return {};
        int w = m_widget->width(), h = m_widget->height();
        if (Shown(false))
            w -= BarThickness(true);
        if (Shown(true))
            h -= BarThickness(false);
        return {0, 0, std::max(0, w), std::max(0, h)};
    }

    void Place()
    {
        if (!m_widget)
            return;
        const Rect c = Client();
        QScrollBar* v = Bar(false);
        QScrollBar* h = Bar(true);
        v->setGeometry(c.right, 0, BarThickness(true), c.bottom);
        h->setGeometry(0, c.bottom, c.right, BarThickness(false));
        v->raise();
        h->raise();
        if (Shown(false) && Shown(true)) {
            m_corner->setGeometry(c.right, c.bottom, BarThickness(true), BarThickness(false));
            m_corner->show();
            m_corner->raise();
        } else {
            m_corner->hide();
        }
    }
    QWidget* Corner() const { return m_corner; }

    void OnAction(bool horizontal, int action)
    {
        if (m_emitting)
            return;
        QScrollBar* bar = Bar(horizontal);
        // Read before the slider is put back, or the dragged position would be lost.
        const int proposed = bar->sliderPosition();
        // The window decides: put the slider back where it was.
        bar->setSliderPosition(Get(horizontal).pos);
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: Emit(horizontal, ScrollCode::LineUp, 0); break;
        case QAbstractSlider::SliderSingleStepAdd: Emit(horizontal, ScrollCode::LineDown, 0); break;
        case QAbstractSlider::SliderPageStepSub: Emit(horizontal, ScrollCode::PageUp, 0); break;
        case QAbstractSlider::SliderPageStepAdd: Emit(horizontal, ScrollCode::PageDown, 0); break;
        case QAbstractSlider::SliderToMinimum: Emit(horizontal, ScrollCode::Top, 0); break;
        case QAbstractSlider::SliderToMaximum: Emit(horizontal, ScrollCode::Bottom, 0); break;
        // No EndScroll yet, as the drag goes on; the release sends it.
        case QAbstractSlider::SliderMove: Emit(horizontal, ScrollCode::ThumbTrack, proposed); return;
        default: return;
        }
        Emit(horizontal, ScrollCode::EndScroll, 0);
    }

    // The flag stays set while the slider is moved to the stored position, so OnAction ignores the
    // action which that move triggers.
    void Emit(bool horizontal, int code, int track)
    {
        m_emitting = true;
        if (m_owner && m_owner->onScroll)
            m_owner->onScroll(horizontal, code, track);
        // Whatever the window set is what the bar shows.
        if (m_widget)
            Bar(horizontal)->setSliderPosition(Get(horizontal).pos);
        m_emitting = false;
    }

    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (obj == m_widget && ev->type() == QEvent::Resize)
            Place();
        return false;
    }

private:
    WindowScrollBars* m_owner;
    QPointer<QWidget> m_widget;
    QScrollBar* m_bar[2] = {nullptr, nullptr};
    QWidget* m_corner = nullptr;
    // Index 0 is horizontal, 1 vertical. The sliders follow the positions kept here.
    ScrollInfo m_info[2];
    bool m_emitting = false;
};

WindowScrollBars::WindowScrollBars() = default;

WindowScrollBars::~WindowScrollBars() { Detach(); }

bool WindowScrollBars::Attach(Window* window)
{
    Detach();
    if (!window || !window->Widget())
        return false;
    m_bars = new Bars(this, window->Widget());
    m_bars->Place();
    return true;
}

void WindowScrollBars::Detach()
{
    if (m_bars) {
        // Released first, so the destructor leaves m_bars alone. The bars and the corner are
        // children of the widget, not of Bars, so they are deleted by hand while Bars still holds
        // the pointers.
        m_bars->Release();
        delete m_bars->Bar(true);
        delete m_bars->Bar(false);
        delete m_bars->Corner();
        delete m_bars;
        m_bars = nullptr;
    }
}

bool WindowScrollBars::IsAttached() const { return m_bars != nullptr; }

void WindowScrollBars::SetScrollInfo(bool horizontal, const ScrollInfo& info)
{
    if (m_bars)
        m_bars->Set(horizontal, info);
}

ScrollInfo WindowScrollBars::GetScrollInfo(bool horizontal) const
{
    return m_bars ? m_bars->Get(horizontal) : ScrollInfo{};
}

bool WindowScrollBars::IsShown(bool horizontal) const { return m_bars && m_bars->Shown(horizontal); }

// Empty when not attached, not the window's whole area.
Rect WindowScrollBars::ClientRect() const { return m_bars ? m_bars->Client() : Rect{}; }

int WindowScrollBars::BarThickness(bool)
{
    const int extent = QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    return extent > 0 ? extent : 16;
}

// Goes through the real bar, so onScroll gets the same codes as from the user: LineDown is
// followed by EndScroll. Codes not listed do nothing.
void WindowScrollBars::SimulateScroll(bool horizontal, int code, int trackPos)
{
    if (!m_bars)
        return;
    QScrollBar* bar = m_bars->Bar(horizontal);
    switch (code) {
    case ScrollCode::LineUp: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case ScrollCode::LineDown: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case ScrollCode::PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case ScrollCode::PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case ScrollCode::Top: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case ScrollCode::Bottom: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case ScrollCode::ThumbTrack:
        // A drag of the thumb: the slider is pressed, moved and released.
        bar->setSliderDown(true);
        // Qt keeps the position within the range and reports a move only if it differs from the
        // present one; the release then gives ThumbPosition and EndScroll.
        bar->setSliderPosition(trackPos);
        bar->setSliderDown(false);
        break;
    default: break;
    }
}

} // namespace plat
