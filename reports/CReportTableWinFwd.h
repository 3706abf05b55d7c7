#pragma once
// The table item window's maker for the item-window factory (none until
// the table window is built).
#include <memory>

class CReportDataItemViewBase;
std::unique_ptr<CReportDataItemViewBase> MakeTableView();
