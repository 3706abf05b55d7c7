#pragma once
// The isotherm of one sample as the report types of this folder read it:
// the adsorptive's cross-sectional area, the kept points and which of them
// each report leaves out, and the sample's own report types. Gas
// adsorption's isotherm record (GAD) is the implementation.

#include <cstdint>

#include "numeric/TNumArray.h"

class CPressureTableBase;
class CReportType;

class IReportIsotherm {
public:
    virtual ~IReportIsotherm() = default;

    // The cross-sectional area of the adsorptive's molecule (nm2).
    virtual double CrossSectionalArea() const = 0;
    // The kept points: the isotherm proper.
    virtual const CPressureTableBase& KeptPoints() const = 0;
    // One mark per adsorption point (kind 1) or desorption point (kind 0):
    // 1 when the point's row carries the bit of the report, else 0.
    virtual void GetReportMarks(int kind, uint16_t id, ShortArray& marks) const = 0;
    // The sample's report type with that id, or null.
    virtual CReportType* FindReportType(uint16_t id) const = 0;
};
