#pragma once
// How the graph window opens the curve dialog (which lives with the report
// dialogs): through this pointer, so that the graph code needs nothing more
// of it. The dialog runs through the manager (so that closing the graph
// window ends it with result 3) and answers its result; without a dialog
// set the command does nothing.

#include "platform/window/Window.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/graph/CModalDlgManager.h"

using GraphCurveDialogFn = int (*)(CRSGraphCurveData& curve, plat::Window* parent, CModalDlgManager& manager);
GraphCurveDialogFn& GraphCurveDialog();
