/*
 * Asks both links whether they are set and collects the names of the unset ones, degas conditions
 * first.
 */
#include "adsorptives/AdsorptiveLinks.h"

#include "adsorptives/DegasConditionsLink.h"
#include "adsorptives/GasAdsIsothermLink.h"

std::vector<std::string> UnsetAdsorptiveLinks()
{
    std::vector<std::string> unset;
    if (!GetDegasConditionsLink().IsSet())
        unset.emplace_back(SDegasConditionsLink::Name);
    if (!GetGasAdsIsothermLink().IsSet())
        unset.emplace_back(SGasAdsIsothermLink::Name);
    return unset;
}
