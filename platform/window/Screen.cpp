/*
 * Gives the usable area of the window's screen, falling back to the primary screen and then to an
 * empty rectangle when there is no screen.
 */
#include "platform/window/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/detail/QtConv.h"
#include "platform/window/Window.h"

namespace plat {

Rect ScreenWorkArea(const Window* window)
{
    const QScreen* screen = window && window->Widget() ? window->Widget()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? detail::FromQR(screen->availableGeometry()) : Rect{};
}

} // namespace plat
