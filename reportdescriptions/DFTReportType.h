#pragma once
// The DFT report options shared by the pore-size, surface-energy and
// dual-model report types, with the list of sub-reports (result tables and
// graphs). Nothing makes one yet.

#include <vector>

#include "foundation/NMeta.h"
#include "reportdescriptions/CReportType.h"
#include "reports/CBaseReport.h"
#include "reports/CPlotData.h"

class CDFTReportType : public CReportType {
public:
    CPlotData plot;                          // 3569 (3626)
    CPlotData model;                         // 3628 (3614)
    const CBaseReportList* subReports = nullptr; // 3564, not owned
    CStr secondName;                         // 3563 (3629)
    CPressureRange secondRange;              // 3566 ([3514, 3629])
    CPlotData secondModel;                   // 3628 (3629)
};

class CDFTPoreSizeReportType : public CDFTReportType {};
class CDFTSurfaceEnergyReportType : public CDFTReportType {};
class CDFTDualModelReportType : public CDFTReportType {};

// The shared options, then pore size, dual model and surface energy.
void RegisterDFTReportMetaTypes();
