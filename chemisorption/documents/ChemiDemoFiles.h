#pragma once
// The chemisorption demo files of a fresh installation: a method and a
// sample made from it for the demo unit (hydrogen at 35 °C after an
// evacuation and a leak test, ten target pressures from 5 to 400 mmHg; the
// sample is 1 % platinum on alumina and has its isotherm and extrapolation
// reports selected),
// written into the sample folder ("data" beside the program).

#include "foundation/FilePath.h"

class CFileManager;

namespace NChemiDemo {
constexpr const char16_t* MethodName = u"DEMO-H2.MTH";
constexpr const char16_t* SampleName = u"DEMO-H2.SMP";
// The target pressures (mmHg) of the demo method.
constexpr double Targets[] = {5, 10, 25, 50, 75, 100, 150, 200, 300, 400};
// The demo catalyst's active metal: platinum (its name text), percent of
// the sample's mass.
constexpr int MetalTextId = 3166;
constexpr double MetalPercent = 1.0;

// Writes both files into the folder through the manager (the
// application's file manager while it runs); false when one was not written.
bool WriteDemoFiles(const CFileSpec& folder, CFileManager& manager);
} // namespace NChemiDemo
