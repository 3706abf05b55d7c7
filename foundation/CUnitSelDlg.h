#pragma once
// The unit selection dialog (menu command 1100): one radio group per unit
// choice. A click applies at once; Cancel restores the units that were
// current when the dialog opened; OK keeps what was clicked.
//
// CUnitChoice is the dialog's logic without a window; CUnitSelDlg shows it
// from the dialog template and drives it from the radio buttons.

#include <cstdint>
#include <vector>

#include "foundation/CBaseUnits.h"
#include "platform/window/Dialog.h"

class CUnitChoice {
public:
    // Takes the current units: per group the index of the button whose code
    // is current (0 when none is), and the current code itself.
    CUnitChoice(CBaseUnits& units, const std::vector<SUnitChoiceGroup>& groups);

    size_t GetGroupCount() const { return m_groups.size(); }
    const SUnitChoiceGroup& GetGroup(size_t g) const { return m_groups[g]; }
    uint16_t GetSelected(size_t g) const { return m_selected[g]; }
    void SetSelected(size_t g, uint16_t index) { m_selected[g] = index; }

    // Applies every group whose selection differs from what was applied;
    // tells the observers once when anything changed. Answers 1.
    int OnUnitClicked();
    // Restores the codes that were current at opening, in every group, and
    // tells the observers. Answers 1 (the dialog may close).
    int CanCancel();

private:
    static constexpr uint16_t NotApplied = 0xFFFF;
    CBaseUnits& m_units;
    std::vector<SUnitChoiceGroup> m_groups;
    std::vector<uint16_t> m_selected;
    std::vector<uint16_t> m_applied;
    std::vector<uint16_t> m_initialCode;
};

class CUnitSelDlg : public plat::Dialog {
public:
    // Builds the dialog over the units' groups and shows it modeless under
    // parent. The dialog deletes itself when its window is gone; check
    // IsCreated() to see whether the template could be shown.
    CUnitSelDlg(plat::Window* parent, CBaseUnits& units);
    ~CUnitSelDlg() override;

    CUnitChoice& Choice() { return m_choice; }
    // When false, the window's end does not delete the object (tests that
    // own it).
    void SetDeleteOnClose(bool on) { m_deleteOnClose = on; }

    int OnUnitClicked();
    int CanCancel() { return m_choice.CanCancel(); }

    bool OnInitDialog() override;
    void OnCancel() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    void OnFinalDestroy() override;

private:
    void ShowSelection();
    CUnitChoice m_choice;
    bool m_deleteOnClose = true;
};
