/*
 * Appends the saturation-pressure points to a report as one table: the cell texts come from psat,
 * the columns from the model, and the table hangs below the previous item. The answer can serve as
 * `previous` for the next part, even when there is no report.
 */
#include "samples/PsatReportPart.h"

#include <vector>

#include "numeric/CPsatVsTDC.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"

CReportDataItemBase* AddPsatReportPart(const CPsatVsTDC& psat, CReportTypeData* report, CReportModel& model,
                                       CReportDataItemBase* previous)
{
    if (!report)
        return previous;
    const std::vector<std::vector<CStr>> cells = psat.GetReportTableCells();
    CReportTableData* table = report->AddTableItem();
    const int32_t left = CPsatVsTDC::ReportLeft, right = CPsatVsTDC::ReportRight;
    table->SetRect(left, 0, right, 50, true);
    table->ClearLinks();
    table->SetTitle(CStr(CPsatVsTDC::TextIdTitle));
    table->SetShowTitle(true);
    table->SetShowHeadings(true);
    if (previous)
        table->LinkTo(previous, CReportParamTable::ChainSpacing);
    // Number column narrow, the two values sharing the rest.
    const int32_t width = right - left;
    // The last column takes what integer division leaves over: a width of 103 gives 20, 41 and 42.
    const int32_t widths[] = {width / 5, width * 2 / 5, width - width / 5 - width * 2 / 5};
    // Row 0 holds the headings, so cells must not be empty, and each later row needs a cell for
    // every column built.
    const std::vector<CStr>& headings = cells.front();
    for (size_t c = 0; c < headings.size() && c < 3; ++c) {
        CDataSetColumn* column = model.NewColumn();
        STableColumnInfo* info = table->AddColumn(column->GetId(), headings[c], column);
        info->columnWidth = widths[c];
        for (size_t r = 1; r < cells.size(); ++r)
            column->AddText(cells[r][c]);
    }
    return table;
}
