#pragma once
// The base of the gas-adsorption report types, as far as the report
// descriptions reach it: the pressure range that every report type of the
// family holds, at one place in the object. The report-type operations
// themselves come with the gas-adsorption report generator.

#include "samples/CPressureRange.h"

class CReportType {
public:
    virtual ~CReportType() = default;

    CPressureRange pressureRange;
    // Two values that the point-selection report keeps (adsorption and
    // desorption relative pressure of its picked points).
    double reportValues[2] = {0, 0};
};

void RegisterReportTypeMetaType();
