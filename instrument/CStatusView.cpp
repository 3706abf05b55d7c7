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
    CStatusSnk::Subscribe(source);
}

CStatusView::~CStatusView()
{
    // Leave the source before the view goes.
    CStatusSnk::Unsubscribe();
}

int CStatusView::DisplayedStateKind(int kind)
{
    switch (kind) {
    case 1:
    case 6: return 1;
    case 2: return 2;
    case 3: return 5;
    default: return 0;
    }
}

int CStatusView::GetTopMargin() const
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    return (tm.height + tm.externalLeading) / 2;
}

void CStatusView::OnUnitsChanged()
{
    CChemStatusView::OnUnitsChanged();
    if (CStatusSrc* source = CStatusSnk::GetSource())
        source->SendAll(this);
}

void CStatusView::OnStatusText1(const CStr& text, double)
{
    SetText1(0, text, status_view_values::kIgnoredTextValue);
}

void CStatusView::OnStatusState(int kind, int a, int b) { SetState(0, DisplayedStateKind(kind), a, b); }
void CStatusView::OnStatusText2(const CStr& text) { SetText2(0, text); }
void CStatusView::OnStatusStep(int flag, int a, int b) { SetStep(0, flag, a, b); }
void CStatusView::OnStatusPressure(int flag, double value) { SetPressure(0, flag, value, AbsolutePressureFormat); }
void CStatusView::OnStatusVolume(int flag, double value) { SetVolume(0, flag, value); }
void CStatusView::OnStatusTime(int flag, uint32_t seconds) { SetTime(0, flag, seconds); }
void CStatusView::OnStatusText3(const CStr& text) { SetText3(0, text); }
