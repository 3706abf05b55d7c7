#include "instrument/InstScriptFamilies.h"

#include "scripts/CScrFamily.h"

void OnInstrumentManagerStart() { Register7310Family(); }

void OnInstrumentSystemShutDown() { ReleaseScriptFamilies(); }
