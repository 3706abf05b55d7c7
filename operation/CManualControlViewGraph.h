#pragma once
// A manual-control view laid out from a text map: each character of a row
// stands for an 8 x 8 pixel cell; a letter clones the first prototype
// control of that letter at its cell, and the character after a numbered or
// oriented letter is the clone's number or orientation. The view owns the
// clones and keeps the visible tab stops in map order as its keyboard order.

#include <vector>

#include "operation/CManualControlViewBase.h"

class CManualControlViewGraph : public CManualControlViewBase {
public:
    static constexpr int kCell = 8;

    CManualControlViewGraph(CMMViewFrame* frame, const plat::Rect& rect);
    ~CManualControlViewGraph() override;

    // Rows end with a null pointer; the first prototype of a letter wins.
    void Build(const char* const* rows, const std::vector<CMCControl*>& prototypes);
    CMCControl* GetControl(int i) override;
    int GetControlCount() override { return static_cast<int>(m_controls.size()); }
    int FocusNext(int i) override { return Walk(i, true); }
    int FocusPrevious(int i) override { return Walk(i, false); }
    void SetOperable(bool operable) override;
    const std::vector<CMCControl*>& GetFocusList() const { return m_focusList; }

private:
    int Walk(int i, bool forward);
    void DeleteControls();

    std::vector<CMCControl*> m_controls;
    std::vector<CMCControl*> m_focusList;
};
