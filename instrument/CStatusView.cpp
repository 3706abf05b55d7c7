/*
 * Passes the status groups heard from a source to the matching displays of a chemisorption status
 * view. The view subscribes when built and unsubscribes when destroyed, and in between each
 * handler forwards its values to display index 0, turning booleans into 1 or 0. A change of units
 * asks the source to send everything again.
 */
#include "instrument/CStatusView.h"

#include "forms/DialogFont.h"

namespace status_view_values {
// The value the first text line is given instead of the unit's: the display
// ignores it.
constexpr double kIgnoredTextValue = 0.0;
} // namespace status_view_values

CStatusView::CStatusView(CStatusSrc* source, const plat::Rect& rect, CMMViewFrame* frame, const void* firstTable,
                         const void* secondTable)
    : CChemStatusView(frame, rect, 1, firstTable, secondTable)
{
    // The base view is already built here, so a group arriving from now on has displays to go to.
    CStatusSnk::Subscribe(source);
}

CStatusView::~CStatusView()
{
    // Leave the source before the view goes.
    CStatusSnk::Unsubscribe();
}

int CStatusView::DisplayedStateKind(int runState)
{
    // Run states without a case, such as 4, 5 or a negative int8_t, show as 0.
    switch (runState) {
    case 1:
    case 6: return 1;
    case 2: return 2;
    case 3: return 5;
    default: return 0;
    }
}

int CStatusView::GetTopMargin() const
{
    // Half a text line, rounded down: height 13 with leading 4 gives 8.
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    return (tm.height + tm.externalLeading) / 2;
}

void CStatusView::OnUnitsChanged()
{
    // The base class handles the change first, so the groups sent again arrive after it. Without a
    // source nothing is sent.
    CChemStatusView::OnUnitsChanged();
    if (CStatusSrc* source = CStatusSnk::GetSource())
        source->SendAll(this);
}

void CStatusView::OnSampleInfo(const CStr& text, uint8_t) { SetText1(0, text, status_view_values::kIgnoredTextValue); }

void CStatusView::OnRunStateEx(int8_t runState, bool runFlag, uint8_t runDetail)
{
    SetState(0, DisplayedStateKind(runState), runFlag ? 1 : 0, runDetail);
}

void CStatusView::OnGasText(const CStr& text) { SetText2(0, text); }
void CStatusView::OnCounters(bool active, uint16_t count1, uint16_t count2) { SetStep(0, active ? 1 : 0, count1, count2); }
void CStatusView::OnPressure(bool shown, double value) { SetPressure(0, shown ? 1 : 0, value, AbsolutePressureFormat); }
void CStatusView::OnQuantity(bool shown, double perMass) { SetVolume(0, shown ? 1 : 0, perMass); }
void CStatusView::OnTime(bool active, uint16_t seconds) { SetTime(0, active ? 1 : 0, seconds); }
void CStatusView::OnStepText(const CStr& text) { SetText3(0, text); }
