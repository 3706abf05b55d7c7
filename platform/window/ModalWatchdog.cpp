#include "platform/window/ModalWatchdog.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <iterator>
#include <vector>

#include "platform/app/Application.h"
#include "platform/detail/KeyboardFocus.h"
#include "platform/detail/ModalRun.h"

namespace plat {

namespace {
ModalWatchdog& TheWatchdog()
{
    static ModalWatchdog watchdog;
    return watchdog;
}
} // namespace

ModalWatchdog SetModalWatchdog(ModalWatchdog watchdog)
{
    std::swap(TheWatchdog(), watchdog);
    return watchdog;
}

namespace detail {

namespace {
// The modal runs under way, innermost last, each with its give-up code.
struct RunningModal {
    QPointer<QDialog> dialog;
    int giveUpCode;
};
std::vector<RunningModal>& RunningModals()
{
    static std::vector<RunningModal> runs;
    return runs;
}

int RunModal(QDialog* dialog, int giveUpCode)
{
    const ModalWatchdog& watchdog = TheWatchdog();
    if (watchdog.milliseconds <= 0 || !watchdog.stuck)
        return dialog->exec();
    QTimer timer;
    timer.setSingleShot(true);
    QPointer<QDialog> guard(dialog);
    QObject::connect(&timer, &QTimer::timeout, [guard, giveUpCode] {
        if (!guard || !guard->isVisible())
            return;
        // A copy: the callback may change the watchdog.
        const auto stuck = TheWatchdog().stuck;
        if (stuck)
            stuck(guard->windowTitle().toStdString());
        if (guard)
            guard->done(giveUpCode);
    });
    timer.start(watchdog.milliseconds);
    return dialog->exec();
}
} // namespace

int ExecModal(QDialog* dialog, int giveUpCode)
{
    if (!dialog)
        return QDialog::Rejected;
    // After a request to end from outside nobody is to be waited for: the
    // program is ending in order.
    if (const Application* app = Application::Instance(); app && app->EndRequested())
        return giveUpCode;
    // The window that has the keyboard now gets it back when the dialog
    // has gone (and any modal window that comes right after it).
    ModalWindowComing(dialog);
    RunningModals().push_back({dialog, giveUpCode});
    const int result = RunModal(dialog, giveUpCode);
    auto& runs = RunningModals();
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        if (it->dialog == dialog || !it->dialog) {
            runs.erase(std::next(it).base());
            break;
        }
    ModalWindowGone();
    return result;
}

void GiveUpModalRuns()
{
    const std::vector<RunningModal> runs = RunningModals();
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        if (it->dialog)
            it->dialog->done(it->giveUpCode);
}

} // namespace detail
} // namespace plat
