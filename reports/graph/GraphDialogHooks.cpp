#include "reports/graph/GraphDialogHooks.h"

GraphEditItemFontFn& GraphEditItemFont()
{
    static GraphEditItemFontFn editor = nullptr;
    return editor;
}

#include "reports/graph/GraphCurveDialogSeam.h"

GraphCurveDialogFn& GraphCurveDialog()
{
    static GraphCurveDialogFn dialog = nullptr;
    return dialog;
}

std::function<void(plat::Dialog&)>& GraphDialogShownHook()
{
    static std::function<void(plat::Dialog&)> hook;
    return hook;
}
