#pragma once
// The status view of the analyzer unit, shown in its status and instrument
// windows: the chemisorption status view fed by the unit's status source.
// Each status kind it hears becomes the matching display of port 0 (sample
// text, run state, gas, counters, pressure, quantity, time, step text); a
// change of units makes the source send every kind again, so all fields
// show in the new units at once.

#include "operation/CChemStatusView.h"
#include "instrument/channels/CStatusSrc.h"
#include "instrument/channels/CStatusSnk.h"

class CStatusView : public CChemStatusView, public CStatusSnk {
public:
    // The view is made under the frame in the rectangle with the two tables
    // of the unit configuration, and joins the status source.
    CStatusView(CStatusSrc* source, const plat::Rect& rect, CMMViewFrame* frame, const void* firstTable = nullptr,
                const void* secondTable = nullptr);
    ~CStatusView() override;

    // Run states 1 and 6 show as phase 1, 2 as 2, 3 as 5, every other as 0.
    static int DisplayedStateKind(int runState);

    int GetTopMargin() const override;
    void OnUnitsChanged() override;

    void OnSampleInfo(const CStr& text, uint8_t flag) override;
    void OnRunStateEx(int8_t runState, bool runFlag, uint8_t runDetail) override;
    void OnGasText(const CStr& text) override;
    void OnCounters(bool active, uint16_t count1, uint16_t count2) override;
    void OnPressure(bool shown, double value) override;
    void OnQuantity(bool shown, double perMass) override;
    void OnTime(bool active, uint16_t seconds) override;
    void OnStepText(const CStr& text) override;
};
