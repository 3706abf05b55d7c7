#pragma once
// Start-up: gas adsorption's side of the links that adsorptives/ declares
// for chemisorption (the degas conditions of its samples, the isotherms of
// its heat-of-adsorption report).
void InstallGasAdsLinks();
