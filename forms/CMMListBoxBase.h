#pragma once
// List-like fields: the common part of list box, combo box and check list
// (items kept with their data until the control exists, the current
// index, selection events), the fields themselves, the variable-bound
// combo, and the list-view field with sorting by column.

#include <cstdint>
#include <list>
#include <vector>

#include "forms/CMMField.h"
#include "platform/window/CheckListBox.h"
#include "platform/window/Controls.h"
#include "platform/window/ListView.h"

struct CMMListItem {
    CStr text;
    uint32_t data = 0x80000000u;
    uint8_t selected = 0;
    uint32_t tag = 0;
};

class CMMListBoxBase : public CMMField {
public:
    static constexpr uint32_t NoData = 0x80000000u;

    explicit CMMListBoxBase(uint32_t controlId) : CMMField(controlId) {}

    virtual int AddString(const CStr& text);
    virtual int AddItemWithTag(const CStr& text, uint32_t tag, bool select);
    virtual int AddItemWithData(const CStr& text, uint32_t data, bool select);
    virtual int InsertString(int index, const CStr& text);
    virtual int InsertItemWithTag(int index, const CStr& text, uint32_t tag, bool select);
    virtual int InsertItemWithData(int index, const CStr& text, uint32_t data, bool select);
    virtual int SelectString(const CStr& text, bool select);
    virtual int SetCurSel(int index, bool select);
    virtual int GetCurSel() { return m_current; }
    virtual bool IsSelected(int index) = 0;
    virtual CStr GetItemText(int index) = 0;
    virtual uint32_t GetItemData(int index) = 0;
    virtual int SetItemData(int index, uint32_t value) = 0;
    virtual void ResetContent();
    virtual const std::vector<int>& GetSelectedIndices();
    virtual bool OnSelectionChanged() { return true; }
    virtual int SelectItem(int index, bool select) = 0;
    virtual int AddControlString(const CStr& text) = 0;
    virtual int InsertControlString(int index, const CStr& text) = 0;
    virtual int FindStringExact(const CStr& text);
    virtual int GetCount() = 0;

    bool Attach(CMMBaseView* view) override;
    void UpdateControl() override;

    int GetItemKind() const { return m_itemKind; }
    const std::list<CMMListItem>& KeptItems() const { return m_kept; }

protected:
    // The control's own exact search (after an empty text was looked up
    // among the kept items).
    virtual int FindControlStringExact(const CStr& text) = 0;
    virtual bool HasControl() = 0;
    virtual bool AttachControl(CMMBaseView* view) = 0;
    int AddItem(int index, const CStr& text, uint32_t data, uint32_t tag, bool select, int kind);

    std::list<CMMListItem> m_kept;
    int m_current = -1;
    std::vector<int> m_selected;
    int m_itemKind = 0;
};

// Binds a field's control to the view's control with the id (false when
// the view has no such control).
bool AttachToViewControl(plat::Window& control, CMMBaseView* view, uint32_t controlId);

// The part of a list field whose control is a list box (plat::ListBox or a
// control derived from it): the item operations go to the control, and a
// disabled list stays readable and scrollable but ignores the user.
template <class ListControl>
class TListBoxField : public ListControl, public CMMListBoxBase {
public:
    explicit TListBoxField(uint32_t controlId) : CMMListBoxBase(controlId) {}

    using CMMField::Attach;
    using CMMField::SetText;
    using CMMField::GetText;
    using CMMField::Enable;
    using CMMField::Show;
    using CMMField::IsEnabled;
    using CMMField::IsVisible;
    using CMMField::HasFocus;
    using CMMField::SetFocus;
    // A disabled list takes no part in the form's focus bookkeeping.
    void OnSetFocus(plat::Window* previous) override
    {
        if (m_isEnabled)
            CMMField::OnSetFocus(previous);
    }
    void OnKillFocus(plat::Window* next) override
    {
        if (m_isEnabled)
            CMMField::OnKillFocus(next);
    }
    using CMMListBoxBase::AddString;
    using CMMListBoxBase::InsertString;
    using CMMListBoxBase::SetCurSel;
    using CMMListBoxBase::GetCurSel;
    using CMMListBoxBase::ResetContent;
    using CMMListBoxBase::FindStringExact;
    using CMMListBoxBase::SetItemData;
    using CMMListBoxBase::GetItemData;
    using CMMListBoxBase::SelectString;
    using CMMListBoxBase::GetCount;

    plat::Window* GetWnd() override { return this->IsCreated() ? this : nullptr; }
    plat::Window* GetWindowObject() override { return this; }
    // Records the state only (see above).
    void Enable(bool on) override
    {
        m_enableState = on ? 3 : 4;
        m_isEnabled = on;
    }
    bool IsEnabled() override { return m_isEnabled; }

    void ResetContent() override
    {
        CMMListBoxBase::ResetContent();
        if (this->IsCreated())
            this->plat::ListBox::ResetContent();
    }
    bool IsSelected(int index) override
    {
        if (this->IsMultiSel())
            return this->GetSel(index);
        return index >= 0 && this->plat::ListBox::GetCurSel() == index;
    }
    CStr GetItemText(int index) override { return CStr(this->plat::ListBox::GetText(index)); }
    uint32_t GetItemData(int index) override { return this->plat::ListBox::GetItemData(index); }
    int SetItemData(int index, uint32_t value) override { return this->plat::ListBox::SetItemData(index, value); }
    int SelectItem(int index, bool select) override
    {
        if (!m_isEnabled || !this->IsCreated())
            return -1;
        if (this->IsMultiSel()) {
            if (index < 0 || index >= this->plat::ListBox::GetCount())
                return -1;
            this->SetSel(index, select);
            return index;
        }
        const int r = this->plat::ListBox::SetCurSel(index);
        if (r == plat::ListBox::Err && index != -1)
            return -1;
        return index < 0 ? 0 : index;
    }
    int GetCount() override
    {
        return this->IsCreated() ? this->plat::ListBox::GetCount() : static_cast<int>(m_kept.size());
    }

protected:
    int FindControlStringExact(const CStr& text) override
    {
        return this->plat::ListBox::FindStringExact(-1, text.Text());
    }
    bool HasControl() override { return this->IsCreated(); }
    bool AttachControl(CMMBaseView* view) override { return AttachToViewControl(*this, view, m_controlId); }

    bool m_isEnabled = true;
};

class CMMListBoxField : public TListBoxField<plat::ListBox> {
public:
    explicit CMMListBoxField(uint32_t controlId);
    // Creates the control (style 0: a bordered, sorted tab stop with a
    // vertical scroll bar) with the dialog font.
    CMMListBoxField(CMMBaseView* view, const plat::Rect& rect, uint32_t style, uint32_t controlId);

    bool Attach(CMMBaseView* view) override;
    int AddControlString(const CStr& text) override;
    int InsertControlString(int index, const CStr& text) override;
    const std::vector<int>& GetSelectedIndices() override;

    bool OnReflect(int code) override;

protected:
    int CaretIndex() const;
};

class CMMComboBoxField : public plat::ComboBox, public CMMListBoxBase {
public:
    explicit CMMComboBoxField(uint32_t controlId);
    CMMComboBoxField(CMMBaseView* view, const plat::Rect& rect, uint32_t style, uint32_t controlId);

    MMFIELD_WINDOW_OPERATIONS
    using CMMListBoxBase::AddString;
    using CMMListBoxBase::InsertString;
    using CMMListBoxBase::SetCurSel;
    using CMMListBoxBase::GetCurSel;
    using CMMListBoxBase::ResetContent;
    using CMMListBoxBase::FindStringExact;
    using CMMListBoxBase::SetItemData;
    using CMMListBoxBase::GetItemData;
    using CMMListBoxBase::SelectString;
    using CMMListBoxBase::GetCount;

    bool Attach(CMMBaseView* view) override;
    plat::Window* GetWnd() override { return IsCreated() ? this : nullptr; }
    plat::Window* GetWindowObject() override { return this; }

    int SelectString(const CStr& text, bool select) override;
    int SetCurSel(int index, bool select) override;
    int GetCurSel() override;
    void ResetContent() override;
    bool IsSelected(int index) override;
    CStr GetItemText(int index) override;
    uint32_t GetItemData(int index) override;
    int SetItemData(int index, uint32_t value) override;
    const std::vector<int>& GetSelectedIndices() override;
    int SelectItem(int index, bool select) override;
    int AddControlString(const CStr& text) override;
    int InsertControlString(int index, const CStr& text) override;
    int GetCount() override;

    // The typed text of an editable combo; empty for a drop-down list.
    CStr GetEditText();

    bool OnReflect(int code) override;

    bool clickOnDropDown = false;
    bool commitOnChange = true;

protected:
    int FindControlStringExact(const CStr& text) override;
    bool HasControl() override { return IsCreated(); }
    bool AttachControl(CMMBaseView* view) override;
};

// A list whose selection is the check mark of its items.
class CMMCheckListBoxField : public plat::CheckListBox, public CMMListBoxBase {
public:
    explicit CMMCheckListBoxField(uint32_t controlId) : CMMListBoxBase(controlId) {}

    MMFIELD_WINDOW_OPERATIONS
    using CMMListBoxBase::AddString;
    using CMMListBoxBase::InsertString;
    using CMMListBoxBase::SetCurSel;
    using CMMListBoxBase::GetCurSel;
    using CMMListBoxBase::FindStringExact;
    using CMMListBoxBase::SetItemData;
    using CMMListBoxBase::GetItemData;
    using CMMListBoxBase::GetCount;

    bool Attach(CMMBaseView* view) override;
    plat::Window* GetWnd() override { return IsCreated() ? this : nullptr; }
    plat::Window* GetWindowObject() override { return this; }

    int SelectString(const CStr& text, bool select) override;
    void ResetContent() override;
    bool IsSelected(int index) override;
    CStr GetItemText(int index) override;
    uint32_t GetItemData(int index) override;
    int SetItemData(int index, uint32_t value) override;
    int SelectItem(int index, bool select) override;
    int AddControlString(const CStr& text) override;
    int InsertControlString(int index, const CStr& text) override;
    int GetCount() override;
    // True for a checked item (an indeterminate mark counts as not checked).
    bool IsItemChecked(int index) const { return GetCheck(index) == 1; }

    bool OnReflect(int code) override;

protected:
    int FindControlStringExact(const CStr& text) override;
    bool HasControl() override { return IsCreated(); }
    bool AttachControl(CMMBaseView* view) override;
};

// A combo bound to a variable: the variable takes the selected item's data
// (or the index for items without data).
template <class T>
class CMMComboBoxTypedField : public CMMComboBoxField {
public:
    CMMComboBoxTypedField(uint32_t controlId, T* variable) : CMMComboBoxField(controlId), m_variable(variable) {}
    // A new combo made in the view's window.
    CMMComboBoxTypedField(CMMBaseView* view, const plat::Rect& rect, uint32_t style, uint32_t controlId, T* variable)
        : CMMComboBoxField(view, rect, style, controlId), m_variable(variable)
    {
    }

    bool Attach(CMMBaseView* view) override
    {
        if (!IsCreated() && m_variable)
            for (CMMListItem& item : m_kept) {
                if (item.selected)
                    *m_variable = static_cast<T>(static_cast<int32_t>(item.data));
                else if (static_cast<int32_t>(item.data) == static_cast<int32_t>(*m_variable))
                    item.selected = 1;
            }
        return CMMComboBoxField::Attach(view);
    }
    int CommitChange() override
    {
        if (!CMMComboBoxField::CommitChange())
            return 0;
        const int current = GetCurSel();
        if (current < 0 || !m_variable)
            return 0;
        *m_variable = m_itemKind == 1 ? static_cast<T>(static_cast<int32_t>(GetItemData(current)))
                                      : static_cast<T>(current);
        return 1;
    }

private:
    T* m_variable;
};

class CMMListCtrlField : public plat::ListView, public CMMField {
public:
    using CompareFunc = plat::ListView::CompareFunc;

    CMMListCtrlField(uint32_t controlId, bool multiSelect = false, CompareFunc compare = nullptr);

    MMFIELD_WINDOW_OPERATIONS

    bool Attach(CMMBaseView* view) override;
    plat::Window* GetWnd() override { return IsCreated() ? this : nullptr; }
    plat::Window* GetWindowObject() override { return this; }
    void Enable(bool on) override { m_isEnabled = on; }
    bool IsEnabled() override { return m_isEnabled; }

    // A column `width` characters wide (the width of "H" in the list's font).
    int AddColumn(int index, const CStr& title, int widthChars);
    // -1 when nothing is selected; clears one row's selection (or all with -1).
    int DeselectAll(int index);
    void ApplySort();
    virtual void OnKeyHook(int, int, int) {}

    void OnItemClick(int item, int button, bool doubleClick) override;
    void OnItemStateChanged(int item, bool selected) override;
    void OnColumnClick(int column) override;
    bool OnKeyUp(int virtualKey, bool shift, bool control, bool alt) override;

    int sortColumn = -1;
    bool ascending = true;

protected:
    CompareFunc m_compare;
    bool m_multiSelect;
    bool m_isEnabled = true;
};
