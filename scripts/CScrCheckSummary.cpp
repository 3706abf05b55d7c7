/*
 * Turns script check flags into summary tables and selected script entries into titled reports.
 * PlanScrCheckSummary drops results that IsTested turns down, uses IsClean to choose between a
 * short note and one row per flagged element, and takes the row texts from ScrCheckValueText.
 * PlanScrReports works apart from these.
 */
#include "scripts/CScrCheckSummary.h"

#include "foundation/Format.h"

bool SScrCheckResult::IsTested() const
{
    for (const SScrCheckElement& e : elements)
        if (e.passed || e.failed1 || e.failed2 || e.noValue)
            return true;
    return false;
}

bool SScrCheckResult::IsClean() const
{
    for (const SScrCheckElement& e : elements)
        if (e.failed1 || e.failed2 || e.noValue)
            return false;
    return true;
}

// Both failures together win over either one, and a failure wins over a missing value: failed1
// with noValue gives 2714, noValue alone 2717.
int ScrCheckValueText(const SScrCheckElement& e)
{
    if (!e.passed && !e.failed1 && !e.failed2 && !e.noValue)
        return 0;
    if (!e.failed1 && !e.failed2 && !e.noValue)
        return 2713;
    if (e.failed1 && e.failed2)
        return 2716;
    if (e.failed1)
        return 2714;
    if (e.failed2)
        return 2715;
    return 2717;
}

std::vector<SScrSummaryTable> PlanScrCheckSummary(const std::vector<SScrCheckResult>& results)
{
    std::vector<const SScrCheckResult*> kept;
    for (const SScrCheckResult& r : results)
        if (r.IsTested())
            kept.push_back(&r);
    std::vector<SScrSummaryTable> tables;
    if (kept.empty())
        return tables;
    SScrSummaryTable first;
    first.title = CStr(2711);
    bool allClean = true;
    for (const SScrCheckResult* r : kept)
        allClean = allClean && r->IsClean();
    if (allClean) {
        first.narrow = true;
        first.rows.emplace_back(CStr(), CStr(2712));
        tables.push_back(first);
        return tables;
    }
    // The title table goes out without rows here, followed by one table per tested result, so two
    // kept results give three tables.
    tables.push_back(first);
    for (const SScrCheckResult* r : kept) {
        SScrSummaryTable table;
        table.title = r->title;
        if (r->IsClean()) {
            table.narrow = true;
            table.rows.emplace_back(CStr(), CStr(2712));
        } else {
            for (const SScrCheckElement& e : r->elements)
                if (const int text = ScrCheckValueText(e))
                    table.rows.emplace_back(CStr(e.name).Append(CStr(u":")), CStr(text));
        }
        tables.push_back(table);
    }
    return tables;
}

std::vector<SScrPlannedReport> PlanScrReports(const std::vector<SScrReportEntry>& entries)
{
    std::vector<SScrPlannedReport> reports;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].selected || !entries[i].canReport)
            continue;
        // Numbers follow the full list: with the first of three entries skipped, the reports are
        // numbered 2 and 3 and neither has the note.
        reports.push_back({i, CStr(wformat(u"%s - %d") % entries[i].name % (i + 1)), i == 0});
    }
    return reports;
}
