#pragma once
// The base of the report parts that a report type keeps in its list of
// sub-reports, and that list. Both are described in the meta-description
// registry: the sub-report list shows each element through the description
// of its run-time type, the elements named 1, 2, ...

#include <vector>

class CBaseReport {
public:
    virtual ~CBaseReport() = default;
};

// The sub-report list: pointers to parts of the CBaseReport family, owned by
// the report type that holds the list.
using CBaseReportList = std::vector<CBaseReport*>;

// Registers the descriptions of CBaseReport and CBaseReportList (called once
// at start-up, like the other subsystems' registrations; later calls change
// nothing).
void RegisterReportMetaTypes();
