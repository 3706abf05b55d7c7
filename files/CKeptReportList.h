#pragma once
// A sample type's report list as the file subsystem keeps it: the subsystem
// owns the list, hands it out as the report list it is, and tells it when the
// program ends, before deleting it. The report list itself (CReportListBase)
// belongs to the samples.

class CReportListBase;

class CKeptReportList {
public:
    virtual ~CKeptReportList() = default;
    virtual CReportListBase* AsReportList() = 0;
    // The program is ending: the file subsystem deletes the list next.
    virtual void OnFileSubsystemExit() = 0;
};
