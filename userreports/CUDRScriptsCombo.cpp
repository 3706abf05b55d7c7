/*
 * Keeps a drop-down of scripts and one shared configuration in step, in both directions. Fill
 * first reconciles the configuration with the library and then rebuilds the list, while Read
 * copies the selected row back. Both rely on row 0 being the entry without a script.
 */
#include "userreports/CUDRScriptsCombo.h"

#include "userreports/CUDRScripts.h"
#include "userreports/SUDRState.h"

namespace {
constexpr int kTextNoScript = 2841;
}

CUDRScriptsCombo::CUDRScriptsCombo(uint32_t controlId, std::shared_ptr<CUDRScripts> library,
                                   std::shared_ptr<SUDRConfigBase> config)
    : CMMComboBoxField(controlId), m_library(std::move(library)), m_config(std::move(config))
{
}

void CUDRScriptsCombo::Fill()
{
    if (!m_library || !m_config)
        return;
    const bool exists = m_library->Holds(int32_t(m_config->id));
    // Flag 0 with an id the library holds, or a set flag with an id it lacks, clears both fields.
    if ((m_config->flag == 0 && exists) || (m_config->flag != 0 && !exists)) {
        m_config->flag = 0;
        m_config->id = 0;
    }
    // Filling is no choice of the user's: nothing is committed or told.
    const bool notify = NotificationsEnabled();
    EnableNotifications(false);
    if (IsCreated())
        SetRedraw(false);
    ResetContent();
    AddItemWithData(CStr(kTextNoScript), 0, false);
    bool selected = false;
    for (const CUDRScripts::SEntry& entry : m_library->GetEntries()) {
        const bool mine = entry.id == int32_t(m_config->id) && m_config->id != 0;
        AddItemWithData(entry.name, uint32_t(entry.id), mine);
        selected = selected || mine;
    }
    if (!selected)
        SetCurSel(0, true);
    if (IsCreated()) {
        SetRedraw(true);
        Invalidate();
    }
    // Restores the saved state rather than true, so a caller that had already switched
    // notifications off keeps them off.
    EnableNotifications(notify);
}

bool CUDRScriptsCombo::Read()
{
    if (!m_config)
        return false;
    int index = GetCurSel();
    const int count = GetCount();
    // The extra one is row 0: with a capacity of 10, 11 rows are accepted and 12 are not.
    if (count == 0 || (m_library && count > int(m_library->GetCapacity()) + 1) || index < 0)
        index = 0;
    const unsigned long before = m_config->id;
    if (index == 0) {
        m_config->flag = 0;
        m_config->id = 0;
    } else {
        m_config->flag = 1;
        m_config->id = GetItemData(index);
    }
    return m_config->id != before;
}
