#pragma once
// The step list editor: a sub-editor on a script-conditions form that shows
// the steps of one step list as numbered, indented rows (block rows in
// blue), and adds, edits, copies, deletes, moves and clears steps, and
// inserts the steps of another script file. Block starts and their ends are
// inserted and deleted together. It works in may-change or view-only mode.

#include <functional>
#include <memory>
#include <vector>

#include "forms/CMMButtonField.h"
#include "forms/CMMFancyListCtrl.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMStaticField.h"

class CScrAnlScript;
class CScrAnlStep;
class CScrAnlScriptSubedit;

// Indentation level of row i: open blocks before it, one less for an end.
int GetScrStepIndent(CScrAnlStep* const* steps, uint16_t count, uint16_t i);

class CScrStepsListCtrl : public CMMFancyListCtrl {
public:
    CScrStepsListCtrl(CMMBaseView* form, uint32_t controlId, CScrAnlScript& script, CScrAnlScriptSubedit& owner);
    // All rows, and the empty last row that stands for "append".
    void Fill();
    void OnMoveEntry(int key, int caretIndex) override;
    // Up (0x26) or Down (0x28) moves the step at index; true when it moved.
    bool OnMoveKey(int key, int index);

private:
    CScrAnlScript& m_script;
    CScrAnlScriptSubedit& m_owner;
};

// The step picker: the kinds that may go at the insertion point, sorted by
// kind name.
class CScrAnlSelStep : public CMMFormDialog {
public:
    CScrAnlSelStep(plat::Window* parent, uint32_t family, uint16_t count, CScrAnlStep* const* steps, uint16_t index);
    bool OnInitDialog() override;
    void OnOK() override;
    // The chosen kind (kind 0 when no row was selected).
    uint16_t GetChosenKind() const { return m_chosen; }
    const std::vector<uint16_t>& GetOfferedKinds() const { return m_offered; }

    // The kinds of the family whose prototype may go at index, by name.
    static std::vector<uint16_t> CollectKinds(uint32_t family, uint16_t count, CScrAnlStep* const* steps,
                                              uint16_t index);

private:
    int OnDoubleClick(zEvent*);
    uint32_t m_family;
    std::vector<uint16_t> m_offered;
    class CMMListBoxBase* m_list = nullptr;
    uint16_t m_chosen = 0;
};

class CScrAnlScriptSubedit : public CSubEditor {
public:
    static constexpr uint32_t AddId = 1502, EditId = 1503, DeleteId = 1504, ClearId = 1505, ListId = 1506,
                              DetailId = 1507, CopyId = 1511, FromFileId = 1518, UpId = 1528, DownId = 1530;

    CScrAnlScriptSubedit(CMMBaseView* form, CScrAnlScript& script, bool mayChange);
    ~CScrAnlScriptSubedit() override;

    // Row text: the number in three places, the indentation, the description.
    CStr GetRowText(uint16_t i) const;
    bool IsBlockRow(uint16_t i) const;
    void UpdateRow(int i);
    void UpdateRows(int first, int last, int select);
    void UpdateButtons();
    void OnActivateRow();

    // Commands (the buttons).
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnClearAll();
    void OnCopy();
    bool OnMove(bool up);
    void OnInsertFromFile();

    // Adds a step of the kind at n as Add does after the picker.
    bool InsertNewStep(uint16_t n, uint16_t kind);
    // Deletes step k with its block partner, as Delete does.
    void DeleteStep(int k);
    // Inserts copies of the steps of another list at n, as Insert from file
    // does once the file is read; false (nothing inserted) when a step
    // records into a set of the same name with other channels.
    bool InsertStepsOf(const CScrAnlScript& other, uint16_t n);

    int GetSelectedRow() const;
    CScrStepsListCtrl* GetList() const { return m_list; }
    CScrAnlScript& GetScript() const { return m_script; }
    bool MayChange() const { return m_mayChange != 0; }

    // Where Insert from file reads the other script: the file dialog and the
    // script sample of that family (null: cancelled, or it could not be read
    // and reported so).
    using ScriptFileReader = std::function<std::unique_ptr<CScrAnlScript>(plat::Window* parent, uint32_t family)>;
    static void SetScriptFileReader(ScriptFileReader reader);
    static bool HasScriptFileReader();

protected:
    // The editor of a new step before it joins the list; false drops it.
    virtual bool EditNewStep(CScrAnlStep& step, uint16_t n);

private:
    int OnButton(zEvent* event);
    int OnListEvent(zEvent* event);
    int OnListActivate(zEvent* event);
    void MarkModified();
    // The insertion point of Add and Insert from file.
    uint16_t InsertionPoint() const;
    void RemoveStep(int k);

    CScrAnlScript& m_script;
    uint16_t m_mayChange;
    CScrStepsListCtrl* m_list = nullptr;
    CMMStaticField* m_detail = nullptr;
    std::vector<CMMButtonField*> m_buttons;
};
