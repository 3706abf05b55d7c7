#pragma once
// The report options of a gas-adsorption sample as the collected data reads
// them: the report types of the sample, the thermal-transpiration switch,
// the tube's inside diameter and the smoothing switch. A least stand-in: the
// report-options subset with its record, editors and imports replaces it.

#include "samples/CReportListBase.h"

class CGasAdsReportOpt {
public:
    virtual ~CGasAdsReportOpt() = default;
    virtual const CReportListBase& GetReportList() const { return m_reportList; }
    CReportListBase& ReportList() { return m_reportList; }

    bool useThermTransCorrection = false;
    double insideDiameterOfTube = 9.53;
    bool smoothIsotherm = false;

private:
    CReportListBase m_reportList;
};
