#pragma once
// What a script sample's reports are made of, decided apart from the
// report model: the titles and notes of the selected reports and the
// tables of the check summary over their limit checks.

#include <vector>

#include "foundation/CStr.h"
#include "scripts/CScrRptItem.h"

// The check result of one script report.
struct SScrCheckResult {
    CStr title;
    std::vector<SScrCheckElement> elements;
    // Any element has any flag.
    bool IsTested() const;
    // No element failed or went without a value.
    bool IsClean() const;
};

// The value text of an element's summary row; 0 for an element without flags.
int ScrCheckValueText(const SScrCheckElement& element);

// One table of the check summary: a title, whether it is the narrow
// centred form, and its rows (label, value).
struct SScrSummaryTable {
    CStr title;
    bool narrow = false;
    std::vector<std::pair<CStr, CStr>> rows;
};

// The tables of the summary for the results of the selected reports that
// can report; empty when no result is tested (no summary at all).
std::vector<SScrSummaryTable> PlanScrCheckSummary(const std::vector<SScrCheckResult>& results);

// One report of the list as the sample's reports see it.
struct SScrReportEntry {
    CStr name;
    bool selected = false;
    bool canReport = true;
};

// A generated report: its title ("name - number", the number counted over
// the whole list) and whether its header shows the note line (only the
// list's first entry does).
struct SScrPlannedReport {
    size_t index = 0;
    CStr title;
    bool withNote = false;
};
std::vector<SScrPlannedReport> PlanScrReports(const std::vector<SScrReportEntry>& entries);
