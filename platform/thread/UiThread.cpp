#include "platform/thread/UiThread.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "platform/detail/KeyboardFocus.h"
#include "platform/window/Window.h"

namespace plat {

namespace {

std::thread::id FirstAsker()
{
    static const std::thread::id first = std::this_thread::get_id();
    return first;
}

} // namespace

bool IsUiThread()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        return QThread::currentThread() == app->thread();
    return std::this_thread::get_id() == FirstAsker();
}

struct WindowPost::Target {
    QPointer<QWidget> widget;  // read on the user-interface thread only
};

WindowPost::WindowPost(Window* window)
{
    if (window && window->Widget()) {
        m_target = std::make_shared<Target>();
        m_target->widget = window->Widget();
    }
}

bool WindowPost::Post(unsigned msg, uintptr_t wParam, intptr_t lParam) const
{
    std::shared_ptr<Target> target = m_target;
    return Post([target, msg, wParam, lParam] {
        if (Window* w = Window::FromWidget(target->widget.data()))
            w->Send(msg, wParam, lParam);
    });
}

bool WindowPost::Post(std::function<void()> request) const
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!m_target || !app)
        return false;
    std::shared_ptr<Target> target = m_target;
    return QMetaObject::invokeMethod(
        app,
        [target, request = std::move(request)] {
            if (target->widget)
                request();
        },
        Qt::QueuedConnection);
}

bool WindowPost::IsAlive() const { return m_target && m_target->widget; }

bool CallOnUiThread(const std::function<void()>& request)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (IsUiThread()) {
        request();
        return true;
    }
    if (!app)
        return false;
    return QMetaObject::invokeMethod(app, [&request] { request(); }, Qt::BlockingQueuedConnection);
}

struct LocalLoop::State {
    std::atomic<bool> quit{false};
    QPointer<QEventLoop> loop;  // user-interface thread only
};

LocalLoop::LocalLoop() : m_state(std::make_shared<State>()) {}
LocalLoop::~LocalLoop() = default;

namespace {
void RunLoop(LocalLoop::State& state, QEventLoop::ProcessEventsFlags flags, int limitMs = -1)
{
    if (state.quit.load())
        return;
    QEventLoop loop;
    state.loop = &loop;
    if (limitMs >= 0)
        QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    if (!state.quit.load())
        loop.exec(flags);
    state.loop = nullptr;
}
} // namespace

void LocalLoop::Run() { RunLoop(*m_state, QEventLoop::AllEvents); }

bool LocalLoop::Run(int limitMs)
{
    RunLoop(*m_state, QEventLoop::AllEvents, std::max(limitMs, 0));
    return m_state->quit.load();
}

void LocalLoop::RunWithoutUserInput() { RunLoop(*m_state, QEventLoop::ExcludeUserInputEvents); }

bool LocalLoop::RunWithoutUserInput(int limitMs)
{
    RunLoop(*m_state, QEventLoop::ExcludeUserInputEvents, std::max(limitMs, 0));
    return m_state->quit.load();
}

void LocalLoop::Quit()
{
    m_state->quit.store(true);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    std::shared_ptr<State> state = m_state;
    QMetaObject::invokeMethod(
        app,
        [state] {
            if (state->loop)
                state->loop->quit();
        },
        Qt::QueuedConnection);
}

void ShowApplicationModal(Window* window, bool modal)
{
    QWidget* w = window ? window->Widget() : nullptr;
    if (!w)
        return;
    if (modal) {
        if (w->isVisible() && w->windowModality() == Qt::ApplicationModal)
            return;
        detail::ModalWindowComing(w);
        w->hide();
        w->setAttribute(Qt::WA_ShowWithoutActivating, false);
        w->setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        w->activateWindow();
    } else {
        w->hide();
        w->setWindowModality(Qt::NonModal);
        w->setAttribute(Qt::WA_ShowWithoutActivating, false);
        w->setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
        // The window that had the keyboard before it came gets it back.
        detail::ModalWindowGone();
    }
}

bool IsShownModal(const Window* window)
{
    const QWidget* w = window ? window->Widget() : nullptr;
    return w && w->isVisible() && w->windowModality() == Qt::ApplicationModal;
}

void ShowWithoutKeyboard(Window* window)
{
    QWidget* w = window ? window->Widget() : nullptr;
    if (!w || !w->isWindow())
        return;
    // (the flags take effect as the window is shown: it is shown again)
    w->hide();
    w->setWindowModality(Qt::NonModal);
    w->setAttribute(Qt::WA_ShowWithoutActivating, true);
    w->setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
    w->show();
    w->raise();
}

} // namespace plat
