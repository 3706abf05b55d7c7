#pragma once
// The observer by which a controller follows a manual-control view (the
// view's focused control); declared with the view base.

#include "operation/CManualControlViewBase.h"
