#include "chemisorption/ChemiReportServices.h"

#include "files/CFileSubsystem.h"
#include "forms/CEventServer.h"

bool BuildChemiReportList(CFileSubsystem& subsystem) { return subsystem.IsValid() != 0; }

void BindCalibrationDataCommand(zMenu& menu)
{
    // The calibration-data window belongs to instrument operation; until it
    // exists the command is bound and does nothing.
    static char owner;
    menu.Subscribe(EventMenuCommand, &owner, [](zEvent*) { return 0; }, 1179);
}
