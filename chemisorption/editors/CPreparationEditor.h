#pragma once
// The preparation page of the conditions (template 13017): the
// pretreatment switch and gas, its evacuation, and the pretreatment task
// list shown as a list box (one row a task, then an empty end row). The
// page keeps the protocol sound: at most 20 tasks, a leak test after an
// evacuation, and an evacuation between two tasks under different gases;
// it inserts the evacuations needed itself. New tasks are chosen in the
// task selector (template 13048).

#include <cstdint>

#include "forms/CMMFormDialog.h"
#include "forms/Editor.h"
#include "foundation/CBaseUnits.h"

class CAnalysisConditions;
class CPreparationOptions;
class CTaskBase;
class CTaskList;
class CMMButtonField;
class CMMCheckField;
class CMMListBoxField;
class CLocalAdsorptiveCombo;

class CPreparationEditor : public CMMIEditor, public CBaseUnitsNotify {
public:
    static constexpr int TemplateId = 13017;
    static constexpr int MaxTasks = 20;
    enum : uint32_t {
        PretreatmentSwitch = 14337, GasPicker = 14339, TaskListSwitch = 14352, TaskList = 14350, Description = 14351,
        EditButton = 2302, InsertButton = 2305, DeleteButton = 2304, ClearButton = 2307
    };
    enum : int {
        ErrorNoSelection = 3315, ErrorBadIndex = 3314, ErrorTooMany = 13115, ErrorLeakNeedsEvacuation = 13118,
        ErrorGasesNeedEvacuation = 13113, QuestionClear = 13359, TextViewButton = 2165
    };

    CPreparationEditor(CContainer* container, CPreparationOptions& options, CAnalysisConditions& conditions);
    ~CPreparationEditor() override;

    // The list again from the task list; the end row selected when no row is remembered.
    void RefreshList();
    void SetUnitLabels();
    void UpdateAllFields() override;
    void OnDataNotify(const HubKey& key, intptr_t request) override;
    void OnUnitsChanged() override;

    // Bound to the buttons and the list; each answers 1.
    int OnEdit(zEvent*);
    int OnInsert(zEvent*);
    int OnDelete(zEvent*);
    int OnClear(zEvent*);
    int OnSelectionChanged(zEvent*);

    // Runs the task's dialog; whether it was accepted.
    bool EditTask(int index);
    bool InsertEvacuationIfNeeded(int index);
    bool EnsureEvacuationBeforeLeak(int index);
    // Whether an evacuation is needed between the tasks at index - 1 and index.
    bool NeedsEvacuationBefore(int index) const;

    CMMListBoxField* GetList() const { return m_list; }
    bool IsEditMode() const { return m_editMode; }
    int GetRememberedRow() const { return m_remembered; }

private:
    uint16_t StandardMask() const;
    bool IsEnabledButton(CMMButtonField* button) const;
    void AutoInsertEvacuations();
    bool InsertDefaultEvacuation(int index);
    void SelectRow(int row);

    CPreparationOptions& m_options;
    CAnalysisConditions& m_conditions;
    CTaskList& m_tasks;
    CLocalAdsorptiveCombo* m_gasPicker = nullptr;
    CMMCheckField* m_listSwitch = nullptr;
    CMMListBoxField* m_list = nullptr;
    CMMButtonField* m_edit = nullptr;
    CMMButtonField* m_insert = nullptr;
    CMMButtonField* m_delete = nullptr;
    CMMButtonField* m_clear = nullptr;
    bool m_editMode = true;
    int m_remembered = -1;
    bool m_refreshing = false;
};

// The task selector: the catalogue's tasks by name; OK (or a double-click)
// hands back the chosen index (-1 when none is selected).
class CTaskSelector : public CMMFormDialog {
public:
    static constexpr int TemplateId = 13048;
    CTaskSelector(plat::Window* owner, CPreparationOptions& options, int* chosen);
    bool OnInitDialog() override;
    void OnOK() override;
    int OnDoubleClick(zEvent*);
    CMMListBoxField* GetList() const { return m_list; }

private:
    int* m_chosen;
    CMMListBoxField* m_list = nullptr;
};
