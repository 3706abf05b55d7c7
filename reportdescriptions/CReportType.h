#pragma once
// The base of the gas-adsorption report types, as far as the report
// descriptions reach it: the pressure range that every report type of the
// family holds, at one place in the object. The report-type operations
// themselves come with the gas-adsorption report generator.

#include <cstdint>

#include "foundation/CStr.h"
#include "samples/CPressureRange.h"

class CReportModel;
class CReportTypeData;
class GADList;

class CReportType {
public:
    virtual ~CReportType() = default;

    // What the report run of a sample asks of a report type: set up from
    // the run's report data (a value handed back to the acceptance test),
    // whether its sub-reports can be made from that data, the name of
    // sub-report k, and the making of sub-report k into its report.
    virtual uint16_t InitGenerator(GADList&) { return 0; }
    virtual bool AcceptsData(GADList&, uint16_t) { return false; }
    virtual CStr GetSubReportName(int) const { return CStr(); }
    virtual void GenerateSubReport(CReportModel&, CReportTypeData*, GADList&, int, int) {}

    CPressureRange pressureRange;
    // Two values that the point-selection report keeps (adsorption and
    // desorption relative pressure of its picked points).
    double reportValues[2] = {0, 0};
};

void RegisterReportTypeMetaType();
