#include "reports/graph/GraphDialogHooks.h"

#include "reports/CRSGraphCurveDlg.h"
#include "reports/CRptFontDialog.h"
#include "reports/graph/GraphCurveDialogSeam.h"

namespace {

// The report's curve dialog, run through the graph window's manager so that
// closing the window ends it (result 3) before the curve is touched.
int RunGraphCurveDialog(CRSGraphCurveData& curve, plat::Window* parent, CModalDlgManager& manager)
{
    CRSGraphCurveDlg dlg;
    dlg.FillFrom(curve);
    const int result = manager.RunModal(dlg, parent);
    if (result == plat::IDOK)
        dlg.StoreInto(curve);
    return result;
}

bool RunGraphFontDialog(CReportFont& font, plat::Window* parent, uint32_t option)
{
    return EditItemFont(font, parent, option);
}

} // namespace

GraphEditItemFontFn& GraphEditItemFont()
{
    static GraphEditItemFontFn editor = &RunGraphFontDialog;
    return editor;
}

GraphCurveDialogFn& GraphCurveDialog()
{
    static GraphCurveDialogFn dialog = &RunGraphCurveDialog;
    return dialog;
}

std::function<void(plat::Dialog&)>& GraphDialogShownHook()
{
    static std::function<void(plat::Dialog&)> hook;
    return hook;
}
