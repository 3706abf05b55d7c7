#pragma once
// Ending a dialog's modal run from outside it, as a timer that runs out
// does: the run ends with IDCANCEL, without the dialog's own Cancel checks.

namespace plat {

class Dialog;

// True when the dialog was in a modal run (which now ends with IDCANCEL);
// a dialog that is not modal is left alone.
bool CancelModalRun(Dialog& dialog);

} // namespace plat
