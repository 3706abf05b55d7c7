#pragma once
// The f-plot report options. Nothing makes an f-plot report type yet.

#include <vector>

#include "foundation/NMeta.h"
#include "reportdescriptions/CReportType.h"
#include "reports/CPlotData.h"

class CFPlotReportType : public CReportType {
public:
    short tableFlag = 0;             // 3567
    short plotFlag = 0;              // 3568
    CPlotData plot;                  // 3569 (3568)
    CPlotData reference;             // 3563
    CStr referenceName;              // 3464
    std::vector<CPlotData> entries;  // 3580 (3570)
};

void RegisterFPlotReportTypeMetaType();
