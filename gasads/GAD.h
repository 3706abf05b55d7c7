#pragma once
// The gas-adsorption data set of one sample, as the report generators read
// it: the adsorptive's molecular cross-sectional area, the measured pressure
// rows (adsorption rows first, then desorption rows), the numbers of
// adsorption and desorption points, and the sample's report types of the
// gas-adsorption family with their places in the sample's report list.

#include <cstdint>
#include <vector>

#include "chemisorption/CPressureTableBase.h"
#include "numeric/TNumArray.h"

class CReportType;

class GAD {
public:
    // One report type of the sample: its report id, its index in the
    // sample's report list (the bit its points carry) and the type itself.
    struct SReport {
        uint16_t id = 0;
        int index = 0;
        CReportType* type = nullptr;
    };

    GAD() : pressureTable(nullptr) {}

    // The report type with that id, or null.
    CReportType* FindReportType(uint16_t id) const;
    // One mark per adsorption point (kind 1) or desorption point (kind 0):
    // 1 when the point's row carries the bit of the report, else 0.
    void GetReportMarks(int kind, uint16_t id, ShortArray& marks) const;

    double crossSectionalArea = 0;
    CPressureTableBase pressureTable;
    uint16_t adsorptionPoints = 0;
    uint16_t desorptionPoints = 0;
    std::vector<SReport> reports;
};
