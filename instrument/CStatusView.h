#pragma once
// The status view of the analyzer unit, shown in its status and instrument
// windows: the chemisorption status view fed by the unit's status source.
// Each status group it hears becomes the matching display of port 0; a
// change of units makes the source send every group again, so all fields
// show in the new units at once.

#include "operation/CChemStatusView.h"
#include "operation/CStatusSrc.h"

class CStatusView : public CChemStatusView, public CStatusSnk {
public:
    // The view is made under the frame in the rectangle with the two tables
    // of the unit configuration, and joins the status source.
    CStatusView(CStatusSrc* source, const plat::Rect& rect, CMMViewFrame* frame, const void* firstTable = nullptr,
                const void* secondTable = nullptr);
    ~CStatusView() override;

    // Kinds 1 and 6 show as 1, 2 as 2, 3 as 5, every other kind as 0.
    static int DisplayedStateKind(int kind);

    int GetTopMargin() const override;
    void OnUnitsChanged() override;

    void OnStatusText1(const CStr& text, double value) override;
    void OnStatusState(int kind, int a, int b) override;
    void OnStatusText2(const CStr& text) override;
    void OnStatusStep(int flag, int a, int b) override;
    void OnStatusPressure(int flag, double value) override;
    void OnStatusVolume(int flag, double value) override;
    void OnStatusTime(int flag, uint32_t seconds) override;
    void OnStatusText3(const CStr& text) override;
};
