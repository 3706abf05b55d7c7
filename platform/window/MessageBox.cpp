/*
 * Turns a request into a Qt message box, runs it through ExecModal and maps the pressed button
 * back to an answer. While a hook is set it gets the request instead, and no box is built. Either
 * way the call counts as showing until it returns.
 */
#include "platform/window/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "platform/detail/QtConv.h"
#include "platform/detail/ModalRun.h"
#include "platform/window/Window.h"

namespace plat {

using namespace detail;

namespace {
MessageBoxHook g_hook;
int g_showing = 0;
} // namespace

void SetMessageBoxHook(MessageBoxHook hook) { g_hook = std::move(hook); }
bool IsMessageBoxShowing() { return g_showing > 0; }

MsgAnswer ShowMessageBox(const MessageBoxRequest& r)
{
    // Counts by scope, so each return path, and an exception out of the hook, takes the count
    // back. A counter rather than a flag stays right when one box opens while another is still up.
    struct Showing {
        Showing() { ++g_showing; }
        ~Showing() { --g_showing; }
    } showing;
    if (g_hook)
        return g_hook(r);

    QWidget* owner = r.owner ? r.owner->Widget() : nullptr;
    QMessageBox box(owner);
    box.setWindowTitle(QShown(r.caption));
    box.setText(QShown(r.text));
    switch (r.icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
    }
    switch (r.buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        // Closing the box counts as its escape button, so each set names one: OK here, No for
        // Yes/No.
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    if (r.defaultButton == MsgAnswer::No)
        box.setDefaultButton(QMessageBox::No);
    else if (r.defaultButton == MsgAnswer::Cancel)
        box.setDefaultButton(QMessageBox::Cancel);
    if (r.topMost)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Cancel is also the give-up code, so a run refused because the program is ending answers
    // Cancel even for a box without that button.
    switch (ExecModal(&box, QMessageBox::Cancel)) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return MsgAnswer::Cancel;
    }
}

} // namespace plat
