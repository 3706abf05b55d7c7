// Editors of the simple step kinds.
#include "scripts/CScrAnlCommentStep.h"
#include "scripts/CScrAnlDegasSetServoStep.h"
#include "scripts/CScrAnlDegasSetTempStep.h"
#include "scripts/CScrAnlMoveElevatorStep.h"
#include "scripts/CScrAnlSetChemiRampStep.h"
#include "scripts/CScrAnlSetChemiTempStep.h"
#include "scripts/CScrAnlWaitStep.h"

bool CScrAnlWaitStep::Edit(plat::Window*, bool, CScrRecordingSets&, bool) { return false; }
bool CScrAnlSetChemiRampStep::Edit(plat::Window*, bool, CScrRecordingSets&, bool) { return false; }
bool CScrAnlSetChemiTempStep::Edit(plat::Window*, bool, CScrRecordingSets&, bool) { return false; }
bool CScrAnlDegasSetServoStep::Edit(plat::Window*, bool, CScrRecordingSets&, bool) { return false; }
bool CScrAnlDegasSetTempStep::Edit(plat::Window*, bool, CScrRecordingSets&, bool) { return false; }
