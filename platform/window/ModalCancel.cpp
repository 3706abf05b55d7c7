/*
 * Ends a created modal dialog's run with IDCANCEL through EndDialog; otherwise answers false.
 */
#include "platform/window/ModalCancel.h"

#include "platform/window/Dialog.h"

namespace plat {

bool CancelModalRun(Dialog& dialog)
{
    if (!dialog.IsModal() || !dialog.IsCreated())
        return false;
    dialog.EndDialog(IDCANCEL);
    return true;
}

} // namespace plat
