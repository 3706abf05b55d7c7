/*
 * Edits a pressure table in a grid whose layout flags come from the root's options and whose
 * absolute mode follows the conditions' high-pressure switch. The constructor builds the grid and
 * its buttons, attaches them, then asks the hub for a status and locks the page by it. Later
 * changes of mode or read-only state ask again, since the status may have moved on since opening.
 */
#include "gasads/editors/CGasAdsPressTableEditor.h"

#include "adsorptives/CPressureTableBase.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "files/CCoordSubset.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "adsorptives/CPTable.h"

namespace press_table_editor_cpp {
constexpr int32_t kOptionHighRange = 7180;
constexpr int32_t kOptionDoseAndInterval = 1047;
constexpr int32_t kOptionAskAgain = 7178;

bool RootOption(const CCoordSubset& subset, int32_t key)
{
    // A subset without a root is its own root here, so the option is read from the subset itself.
    const CCoordSubset* root = subset.GetRoot();
    return (root ? root : &subset)->GetSubsetOptions().GetOption(key) != 0;
}
} // namespace press_table_editor_cpp
using namespace press_table_editor_cpp;

CGasAdsPressTableEditor::CGasAdsPressTableEditor(int templateId, Hub* hub, CPressureTableBase& table,
                                                 CContainer* container, const CFileSpec& file,
                                                 CGasAdsAnalysisCond& conditions)
    : CMMIEditor(templateId, container, &table, hub, file), m_conditions(conditions)
{
    m_grid = new CPTable(this, GridId, CPTable::RangeLayout, table, true);
    m_grid->SetFlags(RootOption(conditions, kOptionDoseAndInterval), RootOption(conditions, kOptionHighRange));
    m_grid->SetRowLimits(1, CPTable::MaxRows);
    table.PushSnapshot();
    m_insert = new CMMButtonField(InsertButton);
    m_delete = new CMMButtonField(DeleteButton);
    m_clear = new CMMButtonField(ClearButton);
    m_append = new CMMButtonField(AppendButton);
    m_grid->AttachButtons(m_insert, m_delete, m_clear, m_append);
    AttachFields();
    m_grid->SetAbsoluteMode(conditions.highPressure != 0);
    uint16_t status = 0;
    const int vote = AskStatus(status);
    if (vote == 0)
        return;
    // Vote 1 uses the answered status; another non-zero vote gives 8. Without a hub the vote is 2,
    // so the mask is 8 and the grid is not made read-only here.
    m_lockMask = vote == 1 ? status : 8;
    ApplyLockMask(m_lockMask, false);
    if (m_lockMask == 1 || m_lockMask == 2 || m_lockMask == 4)
        SetGridReadOnly(true);
}

CGasAdsPressTableEditor::~CGasAdsPressTableEditor() = default;

int CGasAdsPressTableEditor::AskStatus(uint16_t& status)
{
    Hub* hub = Binding().GetHub();
    if (!hub)
        return 2;
    CodeRequest request(0, CBaseRequest::CodeStatusQuery);
    const int vote = hub->Ask(&Binding(), GetHubKey(), &request);
    // Without a hub this is not reached and the status keeps the caller's value, so callers set it
    // to 0 first.
    status = request.m_value;
    return vote;
}

void CGasAdsPressTableEditor::UpdateAllFields()
{
    CMMIEditor::UpdateAllFields();
    if (m_grid)
        m_grid->SetAbsoluteMode(m_conditions.highPressure != 0);
}

void CGasAdsPressTableEditor::SetGridReadOnly(bool on)
{
    if (!m_grid)
        return;
    if (RootOption(m_conditions, kOptionAskAgain)) {
        uint16_t status = 0;
        AskStatus(status);
        if (status == 2 || status == 32)
            on = false;
    }
    m_grid->SetReadOnly(on);
}

void CGasAdsPressTableEditor::SetAbsoluteMode(bool on)
{
    if (!m_grid)
        return;
    m_grid->SetAbsoluteMode(on);
    if (!HasErrors() && GetContainer())
        GetContainer()->UpdateButtons(this);
    // The row buttons are left alone while the grid is read-only, or while the status is 4.
    if (m_grid->IsReadOnly())
        return;
    uint16_t status = 0;
    AskStatus(status);
    if (status == 4)
        return;
    for (CMMButtonField* button : {m_insert, m_clear, m_append})
        button->Enable(true);
    // Deleting must leave the minimum number of rows. With the minimum of 1 set at construction,
    // one data row disables the button and two enable it.
    m_delete->Enable(m_grid->GetDataRowCount() > m_grid->GetMinRows());
}
