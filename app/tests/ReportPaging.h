#pragma once
// A report window's lower pane paged down to its end, as the user pages
// through a report, for tests of what each page draws.

#include <functional>

#include "platform/app/Application.h"
#include "reports/CRSysView.h"
#include "reports/CReportDataItemViewBase.h"
#include "reports/CReportTypeWin.h"

// Pages the view's lower pane down until it moves no more (at most pages
// pages); after each page that moved, each(page), counted from 1. Without a
// lower pane nothing is done.
inline void PageReportToItsEnd(CRSysView* view, int pages, const std::function<void(int page)>& each = {})
{
    CReportTypeWin* pane = view && view->GetSplitter() ? view->GetSplitter()->GetLowerPane() : nullptr;
    if (!pane)
        return;
    for (int page = 1; page < pages; ++page) {
        int x = 0, top = 0, next = 0;
        pane->GetScrollPos(x, top);
        pane->ScrollBy(false, CReportDataItemViewBase::PageDown);
        plat::Application::ProcessPending();
        pane->GetScrollPos(x, next);
        if (next == top)
            break;
        if (each)
            each(page);
    }
}
