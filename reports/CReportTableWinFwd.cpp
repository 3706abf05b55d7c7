/*
 * The maker for table item windows answers null, so callers get none.
 */
#include "reports/CReportTableWinFwd.h"

#include "reports/CReportDataItemViewBase.h"

std::unique_ptr<CReportDataItemViewBase> MakeTableView() { return nullptr; }
