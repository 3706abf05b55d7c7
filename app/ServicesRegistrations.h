#pragma once
// The implementations that the program-wide services (services/) and the
// lower floors (the instrument's script families, the degas accessory's
// samples) reach through registrations: set once by the start-up, before
// anything asks for them, and checked there.

#include <string>
#include <vector>

void RegisterServicesImplementations();

// The names of the registrations that are still not set (empty when the
// program is whole).
std::vector<std::string> UnsetRegistrations();
