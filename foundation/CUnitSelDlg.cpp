/*
 * Lets the user choose a current unit per group of buttons, with a click taking effect at once and
 * cancel putting the starting units back. CUnitChoice keeps the selected index, the applied index
 * and the initial code in vectors parallel to the groups. The dialog translates control ids into a
 * group and an index, stores that selection and then has the choice object apply it.
 */
#include "foundation/CUnitSelDlg.h"

#include "platform/window/Controls.h"

CUnitChoice::CUnitChoice(CBaseUnits& units, const std::vector<SUnitChoiceGroup>& groups)
    : m_units(units), m_groups(groups)
{
    for (const SUnitChoiceGroup& g : m_groups) {
        uint16_t code = g.type ? units.GetCurrentUnit(*g.type) : uint16_t(NUnitCodes::None);
        uint16_t selected = 0;
        bool offered = false;
        // At most eight codes are examined, even when count is larger.
        for (uint16_t j = 0; j < g.count && j < 8; ++j) {
            if (g.codes[j] == code) {
                selected = j;
                offered = true;
                break;
            }
        }
        m_selected.push_back(selected);
        // A current unit the group does not offer shows the first button; it
        // counts as not applied, so that clicking that button applies it.
        m_applied.push_back(offered ? selected : NotApplied);
        m_initialCode.push_back(code);
    }
}

int CUnitChoice::OnUnitClicked()
{
    bool changed = false;
    for (size_t g = 0; g < m_groups.size(); ++g) {
        // Only groups whose selection differs from what was last applied reach the units object,
        // so clicking a button already in force changes nothing and sends no notification.
        if (m_selected[g] != m_applied[g] && m_groups[g].type && m_selected[g] < 8) {
            m_units.SetCurrentUnit(*m_groups[g].type, m_groups[g].codes[m_selected[g]]);
            changed = true;
        }
        m_applied[g] = m_selected[g];
    }
    // Sent once, after the loop, so listeners see the units of the whole pass already set.
    if (changed)
        CBaseUnitsNotify::NotifyUnitsChanged();
    return 1;
}

int CUnitChoice::CanCancel()
{
    // The saved codes are restored rather than indexes, so a starting unit that its group does not
    // offer comes back as well.
    for (size_t g = 0; g < m_groups.size(); ++g)
        if (m_groups[g].type)
            m_units.SetCurrentUnit(*m_groups[g].type, m_initialCode[g]);
    CBaseUnitsNotify::NotifyUnitsChanged();
    return 1;
}

// --- the dialog --------------------------------------------------------------------

CUnitSelDlg::CUnitSelDlg(plat::Window* parent, CBaseUnits& units)
    : plat::Dialog(units.GetDialogTemplateId()), m_choice(units, units.GetGroups())
{
    CreateModeless(parent, true);
}

CUnitSelDlg::~CUnitSelDlg()
{
    // With the flag off, OnFinalDestroy does not delete an object whose destructor is already
    // running.
    m_deleteOnClose = false;
}

bool CUnitSelDlg::OnInitDialog()
{
    ShowSelection();
    if (m_choice.GetGroupCount() > 0) {
        const SUnitChoiceGroup& g = m_choice.GetGroup(0);
        if (plat::Window* first = GetDlgItem(g.firstControlId + m_choice.GetSelected(0))) {
            first->SetFocus();
            // By the Win32 convention, false reports that the focus has been set here.
            return false;
        }
    }
    return true;
}

void CUnitSelDlg::ShowSelection()
{
    for (size_t g = 0; g < m_choice.GetGroupCount(); ++g) {
        const SUnitChoiceGroup& group = m_choice.GetGroup(g);
        // Button ids run on from firstControlId in the order of the codes; an id without a button
        // is skipped.
        for (uint16_t j = 0; j < group.count; ++j)
            if (auto* b = GetDlgItemAs<plat::Button>(group.firstControlId + j))
                b->SetCheck(j == m_choice.GetSelected(g) ? plat::Button::Checked : plat::Button::Unchecked);
    }
}

int CUnitSelDlg::OnUnitClicked() { return m_choice.OnUnitClicked(); }

bool CUnitSelDlg::OnCommand(int id, int code, plat::Window* ctrl)
{
    if (code == plat::Notify::Clicked) {
        for (size_t g = 0; g < m_choice.GetGroupCount(); ++g) {
            const SUnitChoiceGroup& group = m_choice.GetGroup(g);
            // With a first id of 100 and a count of 3, ids 100 to 102 match and 102 selects index
            // 2. The selection must be stored before OnUnitClicked, which compares it with the
            // applied one.
            if (id >= group.firstControlId && id < group.firstControlId + group.count) {
                m_choice.SetSelected(g, uint16_t(id - group.firstControlId));
                OnUnitClicked();
                return true;
            }
        }
    }
    return plat::Dialog::OnCommand(id, code, ctrl);
}

void CUnitSelDlg::OnCancel()
{
    if (CanCancel())
        plat::Dialog::OnCancel();
}

void CUnitSelDlg::OnFinalDestroy()
{
    // The object ends its own life here, so nothing may touch its members afterwards.
    if (m_deleteOnClose)
        delete this;
}
