#include "platform/mdi/MdiOrder.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>
#include <QWidget>

namespace plat {

void RaiseMdiChild(MdiChild& child)
{
    if (QWidget* w = child.Widget())
        w->raise();
}

void PlaceMdiChildBehind(MdiChild& child, MdiChild& front)
{
    QWidget* w = child.Widget();
    QWidget* f = front.Widget();
    if (w && f && w != f && w->parentWidget() == f->parentWidget())
        w->stackUnder(f);
}

int SendCancelModeToDescendants(Window& window)
{
    QWidget* root = window.Widget();
    if (!root)
        return 0;
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber && root->isAncestorOf(grabber))
        grabber->releaseMouse();
    if (QWidget* grabber = QWidget::keyboardGrabber(); grabber && root->isAncestorOf(grabber))
        grabber->releaseKeyboard();
    int told = 0;
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* c : children)
        if (Window* w = Window::FromWidget(c)) {
            w->Send(WM_CANCELMODE_MSG, 0, 0);
            ++told;
        }
    return told;
}

Window* ActiveModalWindow()
{
    QWidget* w = QApplication::activeModalWidget();
    return w ? Window::FromWidget(w) : nullptr;
}

int SystemIconHeight()
{
    QStyle* style = QApplication::style();
    return style ? style->pixelMetric(QStyle::PM_LargeIconSize) : 32;
}

UpdateLock::UpdateLock(Window* window) : m_window(window)
{
    if (m_window && m_window->Widget()) {
        m_wasEnabled = m_window->Widget()->updatesEnabled();
        m_window->Widget()->setUpdatesEnabled(false);
    }
}

UpdateLock::~UpdateLock()
{
    if (m_window && m_window->Widget() && m_wasEnabled) {
        m_window->Widget()->setUpdatesEnabled(true);
        m_window->Widget()->update();
    }
}

} // namespace plat
