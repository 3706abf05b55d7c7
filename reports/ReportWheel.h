#pragma once
// The mouse wheel in a report window: a turn scrolls the pane of the report
// view under the pointer (the header pane above, the body pane below). A
// slow turn (less than two notches) scrolls by the system's lines per notch,
// one line scroll each; a fast turn scrolls a page per notch.

class CRSysView;
class CReportTypeWin;

// The pane of the view whose window rectangle (top and bottom inclusive)
// holds the screen y: the upper pane first, then the lower; or none.
CReportTypeWin* ReportPaneAtScreenY(CRSysView& view, int screenY);

// Scrolls that pane for a turn of delta (120ths of a notch). Answers the
// number of scroll requests made (0 when no pane is under the pointer).
int ScrollReportPaneByWheel(CRSysView& view, int delta, int screenY, unsigned linesPerNotch);
