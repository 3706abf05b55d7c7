#pragma once
// The dosing page of the gas-adsorption analysis conditions. With option
// 1041 the dose entries stand in a list, kept rising then falling in their
// start pressures, and are added and edited in the dose entry dialog;
// otherwise the classic layout shows its six settings, which no record
// keeps, disabled. Both layouts show the low-pressure dosing group where
// the template has it. Start pressures are absolute (stored divided by
// 1000) while the conditions' high-pressure flag is set.

#include <cstdint>
#include <vector>

#include "adsorptives/ChemiQuantities.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMListBoxBase.h"
#include "forms/Editor.h"
#include "foundation/CBaseUnits.h"
#include "gasads/conditions/CGasAdsDoseOpt.h"

class CContainer;

class CGasAdsDoseOptEditor : public CMMIEditor, public CBaseUnitsNotify {
public:
    static constexpr int TemplateId = 5210;
    static constexpr int TemplateIdLowPressure = 5200;
    static constexpr int TemplateIdClassic = 5186;

    CGasAdsDoseOptEditor(int templateId, Hub* hub, CGasAdsDoseOpt& options, CContainer* container,
                         const CFileSpec& file, bool absoluteMode);
    ~CGasAdsDoseOptEditor() override;

    // The conditions' high-pressure flag changed.
    void SetAbsoluteMode(bool absoluteMode);
    void OnUnitChanged(CUnitsType type, uint16_t code) override;
    void OnUnitsChanged() override;
    // The headers of one unit type, then the list and the buttons.
    void RenewFor(const CUnitsType& type);

    int OnAdd(zEvent* event);
    int OnEdit(zEvent* event);
    int OnClear(zEvent* event);
    int OnDelete(zEvent* event);
    int OnListSelect(zEvent* event);
    int OnListDoubleClick(zEvent* event);
    void UpdateButtons();
    // Runs the entry dialog on `entry`; true on OK.
    bool RunEntryDialog(CGasAdsDoseOptEntry& entry, int titleId, bool firstEntry);
    // Where a new start pressure goes in the run that holds the selection;
    // false with the index of an equal pressure.
    bool FindInsertPosition(double startPressure, uint16_t& index) const;
    // Whether the pressures with `startPressure` at the selection still rise
    // strictly and then fall strictly.
    bool IsValidOrder(double startPressure) const;
    static CStr GetListText(const CGasAdsDoseOptEntry& entry, bool absoluteMode);

    uint16_t GetSelection() const { return m_selection; }
    void Select(uint16_t line);
    CMMListBoxField* GetList() const { return m_list; }
    CMMButtonField* GetAddButton() const { return m_add; }
    CMMButtonField* GetEditButton() const { return m_edit; }
    CMMButtonField* GetClearButton() const { return m_clear; }
    CMMButtonField* GetDeleteButton() const { return m_delete; }
    bool IsReadOnly() const { return m_readOnly; }
    bool IsAbsoluteMode() const { return m_absolute; }

private:
    bool HasControl(int id);
    void FillList();
    void SetHeader(uint32_t id, const CStr& units);
    double StartOf(uint16_t index) const;

    CGasAdsDoseOpt& m_options;
    CMMButtonField* m_add = nullptr;
    CMMButtonField* m_edit = nullptr;
    CMMButtonField* m_clear = nullptr;
    CMMButtonField* m_delete = nullptr;
    CMMListBoxField* m_list = nullptr;
    std::vector<CMMField*> m_classic;
    uint16_t m_selection = 0;
    bool m_absolute;
    bool m_readOnly = false;
};

// The dialog of one dose entry (template 5211).
class CGasAdsDoseOptEntryDlg : public CMessageFormDlg {
public:
    static constexpr int TemplateId = 5211;

    CGasAdsDoseOptEntryDlg(CGasAdsDoseOptEntry& entry, CGasAdsDoseOptEditor* editor, bool firstEntry,
                           bool absoluteMode, plat::Window* parent = nullptr);
    ~CGasAdsDoseOptEntryDlg() override;
    bool AttachFields() override;
    bool CanClose() override;

private:
    CGasAdsDoseOptEntry& m_entry;
    CGasAdsDoseOptEditor* m_editor;
    bool m_firstEntry;
    bool m_absolute;
    DPressureAbs m_absoluteStart;
};
