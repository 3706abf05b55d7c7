#pragma once
// The links this floor declares for the subsystems above it to register
// (adsorptives/DegasConditionsLink.h, adsorptives/GasAdsIsothermLink.h).

#include <string>
#include <vector>

// The names of the links left unset; the program's start-up refuses to run
// while the list is not empty.
std::vector<std::string> UnsetAdsorptiveLinks();
