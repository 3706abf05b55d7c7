#pragma once
// The Freundlich report options of a gas-adsorption sample. Nothing makes a
// Freundlich report type yet.

#include "foundation/GlobalFormatters.h"
#include "foundation/NMeta.h"
#include "reportdescriptions/CReportType.h"
#include "reports/CPlotData.h"

class CFreundlichReportType : public CReportType {
public:
    short tableFlag = 0;             // 3567
    short plotFlag = 0;              // 3568
    short flag3580 = 0;
    short flag3610 = 0;              // 3552 (3610)
    short flag3611 = 0;              // 3552 (3611)
    short flag3612 = 0;              // 3552 (3612)
    CPlotData plot;                  // 3569 (3568)
    CPlotData secondPlot;            // 3569 (3523)
    short flag8808 = 0;              // 8808 (3460)
    DGeneric0 value8808;             // 8808
};

void RegisterFreundlichReportTypeMetaType();
