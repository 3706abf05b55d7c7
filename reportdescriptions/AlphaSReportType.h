/*
 * Adds a reference, two flags, a plot, overlay plots and two limits to the pressure range
 * inherited from the common report type; the numbers beside the fields are the text ids of their
 * labels.
 */
#pragma once
// The alpha-s report options. Nothing makes an alpha-s report type yet.

#include <vector>

#include "foundation/GlobalFormatters.h"
#include "foundation/NMeta.h"
#include "reportdescriptions/CReportType.h"
#include "reports/CPlotData.h"

class CAlphaSReportType : public CReportType {
public:
    CStr referenceName;          // text 3563
    short tableFlag = 0;         // 3567
    short plotFlag = 0;          // 3568
    CPlotData plot;              // 3569
    DGeneric0 referenceValue;    // 3627 (3570)
    std::vector<CPlotData> overlays; // 8768
    DGeneric0 lowerLimit;        // 3566 (3549)
    DGeneric0 upperLimit;        // 3566 (3550)
};

void RegisterAlphaSReportTypeMetaType();
