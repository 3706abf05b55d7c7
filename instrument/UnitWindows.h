#pragma once
// The windows an analyzer unit opens with its unit object, as far as the
// unit kinds need them: the status window (command c + 2, open at start).
// Its status view comes from a view maker that the unit's status view
// plugs in; until one is set the window shows the unit's name.

#include "instrument/CInstrumentSimpleController.h"

class CInstrument;
class CInstrumentSystemBase;

// The status window's descriptor.
SControllerDescriptor StatusWindowDescriptor();
// The view maker of the status window's main view.
void SetStatusViewMaker(UnitViewFactory maker);
const UnitViewFactory& GetStatusViewMaker();
// Adds the unit's window controllers to the system (the windows marked
// open at start open now).
void MakeUnitWindows(CInstrumentSystemBase* system, CInstrument* unit);
