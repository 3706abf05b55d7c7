/*
 * Finds the report pane at the pointer's screen height and turns a wheel movement into line or
 * page scroll requests for it. Only the vertical position decides the pane.
 */
#include "reports/ReportWheel.h"

#include <cstdlib>

#include "reports/CRSysView.h"
#include "reports/CReportDataItemViewBase.h"
#include "reports/CReportTypeWin.h"

namespace {
// A lines-per-notch setting this large means "a screen per notch".
constexpr unsigned kWheelLinesMeaningPage = 100;

bool PaneHoldsScreenY(CReportTypeWin* pane, int y)
{
    if (!pane || !pane->IsCreated())
        return false;
    const plat::Rect r = pane->GetScreenRect();
    return y >= r.top && y <= r.bottom;
}
} // namespace

CReportTypeWin* ReportPaneAtScreenY(CRSysView& view, int screenY)
{
    CRSysSplitterWnd* splitter = view.GetSplitter();
    if (!splitter)
        return nullptr;
    // Both edges count as inside, so a y on an edge shared by the panes goes to the upper one.
    if (PaneHoldsScreenY(splitter->GetUpperPane(), screenY))
        return splitter->GetUpperPane();
    if (PaneHoldsScreenY(splitter->GetLowerPane(), screenY))
        return splitter->GetLowerPane();
    return nullptr;
}

int ScrollReportPaneByWheel(CRSysView& view, int delta, int screenY, unsigned linesPerNotch)
{
    CReportTypeWin* pane = ReportPaneAtScreenY(view, screenY);
    if (!pane)
        return 0;
    const int notches = std::abs(delta / 120);
    int requests = 0;
    // With 3 lines per notch, delta 120 makes three line scrolls and delta 360 three page scrolls.
    // The limit on lines also keeps a huge setting out of the line loop.
    if (notches < 2 && linesPerNotch < kWheelLinesMeaningPage) {
        const int code = delta > 0 ? CReportDataItemViewBase::LineUp : CReportDataItemViewBase::LineDown;
        for (unsigned i = 0; i < linesPerNotch; ++i, ++requests)
            pane->ScrollBy(false, code);
    } else {
        const int code = delta > 0 ? CReportDataItemViewBase::PageUp : CReportDataItemViewBase::PageDown;
        // A turn of less than one notch divides to 0, yet still scrolls one page.
        for (int i = 0; i < std::max(notches, 1); ++i, ++requests)
            pane->ScrollBy(false, code);
    }
    return requests;
}
