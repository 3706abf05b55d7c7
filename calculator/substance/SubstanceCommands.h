#pragma once
// The Substance menu's commands for one fluid, the fluid sets, the fluid
// information and the fluid search, registered with the main window.

#include <functional>

namespace praxol {

void RegisterSubstanceCommands();
// "Fluid &Information" (also a click on the status line).
void ShowSubstanceInformation();
// The mixture information window of a mixture's "Fluid &Information",
// shown modally once every component's file has been read ("Mixture
// Information" unless another is set; nullptr: none).
void SetMixtureInformationWindow(std::function<void()> show);

} // namespace praxol
