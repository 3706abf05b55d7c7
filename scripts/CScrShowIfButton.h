#pragma once
// The button (control 2308) on a report item's form that edits the item's
// show-if pattern in the family's do-if dialog. A family without condition
// inputs leaves it disabled.

#include "forms/CMMButtonField.h"

class CScrShowIfBase;

class CScrShowIfButton : public CMMButtonField {
public:
    static constexpr uint32_t ControlId = 2308;
    CScrShowIfButton(CScrShowIfBase& holder, plat::Window* dialog);
    bool Attach(CMMBaseView* view) override;
    void OnClicked() override;
    // Whether the last click's edit was accepted.
    bool WasAccepted() const { return m_accepted; }

private:
    CScrShowIfBase& m_holder;
    plat::Window* m_dialog;
    bool m_accepted = false;
};
