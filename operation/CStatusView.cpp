/*
 * Passes what the status source reports to the setters of the chemisorption view, with index 0
 * throughout. Only the run state is translated on the way, by DisplayedStateKind; the other
 * handlers hand their values on as they come.
 */
#include "operation/CStatusView.h"

#include "forms/DialogFont.h"

CStatusView::CStatusView(CStatusSrc* source, const plat::Rect& rect, CMMViewFrame* frame, const void* firstTable,
                         const void* secondTable)
    : CChemStatusView(frame, rect, 1, firstTable, secondTable)
{
    // Joining comes last, when the base view is already built and can take the source's calls.
    CStatusSnk::Subscribe(source);
}

CStatusView::~CStatusView()
{
    // Leave the source before the view goes.
    CStatusSnk::Unsubscribe();
}

int CStatusView::DisplayedStateKind(int runState)
{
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
    // Half a text line, rounded down: height 13 with no external leading gives 6.
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    return (tm.height + tm.externalLeading) / 2;
}

void CStatusView::OnUnitsChanged()
{
    // The base class takes the new units first, so the values sent again arrive after it; without
    // a source nothing is sent.
    CChemStatusView::OnUnitsChanged();
    if (CStatusSrc* source = CStatusSnk::GetSource())
        source->SendAll(this);
}

void CStatusView::OnSampleInfo(const CStr& text, uint8_t) { SetSampleText(0, text); }

void CStatusView::OnRunStateEx(int8_t runState, bool runFlag, uint8_t runDetail)
{
    SetRunState(0, DisplayedStateKind(runState), runFlag, runDetail);
}

void CStatusView::OnGasText(const CStr& text) { SetGasText(0, text); }
void CStatusView::OnCounters(bool active, uint16_t count1, uint16_t count2) { SetCounters(0, active, count1, count2); }
void CStatusView::OnPressure(bool shown, double value) { SetPressure(0, shown, value, -1); }
void CStatusView::OnQuantity(bool shown, double perMass) { SetQuantity(0, shown, perMass); }
void CStatusView::OnTime(bool active, uint16_t seconds) { SetTime(0, active, seconds); }
void CStatusView::OnStepText(const CStr& text) { SetStepText(0, text); }
