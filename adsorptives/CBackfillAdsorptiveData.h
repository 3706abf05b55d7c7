#pragma once
// The adsorptive subsets of the analysis (320), of the pretreatment's
// backfill (334) and of the backfill at the end of the analysis (335) live
// with the rest of the gas-adsorption adsorptive family.

#include "adsorptives/CGasAdsAdsorptiveData.h"
