#pragma once
// The graph window as the item-window factory makes it (kind 2), without
// the graph headers.

#include <memory>

class CReportDataItemViewBase;

std::unique_ptr<CReportDataItemViewBase> MakeGraphView();
