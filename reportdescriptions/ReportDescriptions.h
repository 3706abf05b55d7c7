#pragma once
// The described classes of the report descriptions: one call at start-up,
// before the first value tree is made, registers them all (a class that is
// already registered keeps its first description). Calling it again does
// nothing.

#include <typeinfo>
#include <vector>

void RegisterReportDescriptions();

// The classes that RegisterReportDescriptions describes.
std::vector<const std::type_info*> ReportDescriptionTypes();
