#pragma once
// The platform's own modal runs go through here: the run under the modal
// watchdog (ModalWatchdog.h).

class QDialog;

namespace plat::detail {

// dialog->exec(); giveUpCode at once, without showing the dialog, once a
// request to end has come from outside (Application::EndRequested). When the watchdog is set and its time passes with the
// dialog still running, the watchdog's callback hears of it and the dialog
// ends with QDialog::done(giveUpCode).
int ExecModal(QDialog* dialog, int giveUpCode);

// Ends every modal run under way (innermost first) with its give-up code:
// a request to end from outside has come.
void GiveUpModalRuns();

} // namespace plat::detail
