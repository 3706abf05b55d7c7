#pragma once
// The table item window's maker for the item-window factory.
#include <memory>

class CReportDataItemViewBase;
std::unique_ptr<CReportDataItemViewBase> MakeTableView();
