#include "forms/CMMListBoxBase.h"

#include <iterator>

#include "forms/CMMBaseView.h"
#include "forms/CMMStaticField.h"
#include "forms/DialogFont.h"

// --- CMMListBoxBase -----------------------------------------------------------------

int CMMListBoxBase::AddItem(int index, const CStr& text, uint32_t data, uint32_t tag, bool select, int kind)
{
    if (m_itemKind == 0)
        m_itemKind = kind;
    if (HasControl()) {
        const int i = index < 0 ? AddControlString(text) : InsertControlString(index, text);
        if (i < 0)
            return i;
        SetItemData(i, kind == 2 ? tag : data);
        SelectItem(i, select);
        if (select)
            m_current = i;
        return i;
    }
    CMMListItem item{text, data, static_cast<uint8_t>(select ? 1 : 0), tag};
    const int count = static_cast<int>(m_kept.size());
    if (index < 0 || index >= count) {
        m_kept.push_back(item);
        return index < 0 ? count : index;
    }
    m_kept.insert(std::next(m_kept.begin(), index), item);
    return index;
}

int CMMListBoxBase::AddString(const CStr& text) { return AddItemWithData(text, NoData, false); }

int CMMListBoxBase::AddItemWithTag(const CStr& text, uint32_t tag, bool select)
{
    return AddItem(-1, text, NoData, tag, select, 2);
}

int CMMListBoxBase::AddItemWithData(const CStr& text, uint32_t data, bool select)
{
    return AddItem(-1, text, data, 0, select, 1);
}

int CMMListBoxBase::InsertString(int index, const CStr& text) { return InsertItemWithData(index, text, NoData, false); }

int CMMListBoxBase::InsertItemWithTag(int index, const CStr& text, uint32_t tag, bool select)
{
    return AddItem(index < 0 ? 0x7FFFFFFF : index, text, NoData, tag, select, 2);
}

int CMMListBoxBase::InsertItemWithData(int index, const CStr& text, uint32_t data, bool select)
{
    return AddItem(index < 0 ? 0x7FFFFFFF : index, text, data, 0, select, 1);
}

int CMMListBoxBase::SelectString(const CStr& text, bool select)
{
    const int index = FindStringExact(text);
    if (index < 0)
        return -1; // not found: nothing changes
    return SetCurSel(index, select);
}

int CMMListBoxBase::SetCurSel(int index, bool select)
{
    m_current = SelectItem(index, select);
    CommitChange();
    FireEvent(GetWnd(), EventSelChange, m_controlId, m_current);
    return m_current;
}

void CMMListBoxBase::ResetContent()
{
    m_modified = false;
    m_kept.clear();
    m_current = -1;
}

const std::vector<int>& CMMListBoxBase::GetSelectedIndices()
{
    m_selected.clear();
    for (int i = 0, n = GetCount(); i < n; ++i)
        if (IsSelected(i))
            m_selected.push_back(i);
    return m_selected;
}

int CMMListBoxBase::FindStringExact(const CStr& text)
{
    if (text.IsEmpty() || !HasControl()) {
        // Before the control exists the kept items answer (also for a
        // non-empty text).
        int i = 0;
        for (const CMMListItem& item : m_kept) {
            if (item.text.Text() == text.Text())
                return i;
            ++i;
        }
        return -1;
    }
    return FindControlStringExact(text);
}

bool CMMListBoxBase::Attach(CMMBaseView* view)
{
    if (HasControl())
        return true;
    m_current = -1;
    if (!CMMField::Attach(view))
        return false;
    if (!AttachControl(view))
        return false;
    ApplyRememberedState();
    for (const CMMListItem& item : m_kept)
        AddControlString(item.text);
    // Items are found by text, so two items of one text both write the first.
    std::list<CMMListItem> kept;
    kept.swap(m_kept);
    for (const CMMListItem& item : kept) {
        const int index = FindControlStringExact(item.text);
        if (m_itemKind == 1)
            SetItemData(index, item.data);
        else if (m_itemKind == 2)
            SetItemData(index, item.tag);
        if (item.selected)
            m_current = SelectItem(index, true);
    }
    return true;
}

void CMMListBoxBase::UpdateControl()
{
    if (HasControl())
        SetCurSel(m_current, true);
}

bool AttachToViewControl(plat::Window& control, CMMBaseView* view, uint32_t controlId)
{
    plat::Window* viewWnd = view ? view->GetWnd() : nullptr;
    if (controlId == 0 || !viewWnd || !viewWnd->GetDlgItem(static_cast<int>(controlId)))
        return false;
    return control.plat::Window::Attach(viewWnd, static_cast<int>(controlId));
}

// --- CMMListBoxField -------------------------------------------------------------------

CMMListBoxField::CMMListBoxField(uint32_t controlId) : TListBoxField(controlId) {}

CMMListBoxField::CMMListBoxField(CMMBaseView* view, const plat::Rect& rect, uint32_t style, uint32_t controlId)
    : TListBoxField(controlId)
{
    m_view = view;
    plat::Window* viewWnd = view ? view->GetWnd() : nullptr;
    // The window bits of the style, then the list's own bits.
    std::string flags = style == 0 ? std::string(" tabstop sort") : ControlFlagsOfStyle(style & 0xFFFF0000u);
    if (style & 0x0002) // LBS_SORT
        flags += " sort";
    if (style & 0x0008) // LBS_MULTIPLESEL
        flags += " multisel";
    if (viewWnd && Create(viewWnd, plat::ControlKind::List, static_cast<int>(controlId), u"", rect, flags))
        plat::Window::SetFont(GetDialogFont());
}

bool CMMListBoxField::Attach(CMMBaseView* view)
{
    if (IsCreated())
        return true;
    if (!CMMListBoxBase::Attach(view))
        return false;
    m_isEnabled = plat::Window::IsEnabled();
    plat::Window::SetFont(GetDialogFont());
    return true;
}

int CMMListBoxField::AddControlString(const CStr& text) { return plat::ListBox::AddString(text.Text()); }

int CMMListBoxField::InsertControlString(int index, const CStr& text)
{
    return plat::ListBox::InsertString(index >= plat::ListBox::GetCount() ? -1 : index, text.Text());
}

const std::vector<int>& CMMListBoxField::GetSelectedIndices() { return CMMListBoxBase::GetSelectedIndices(); }

int CMMListBoxField::CaretIndex() const { return plat::ListBox::GetCurSel(); }

bool CMMListBoxField::OnReflect(int code)
{
    if (!m_isEnabled)
        return code == plat::Notify::SelChange || code == plat::Notify::DblClk;
    if (code == plat::Notify::SelChange) {
        m_current = CaretIndex();
        CommitChange();
        OnSelectionChanged();
        FireEvent(this, EventSelChange, m_controlId, m_current);
    } else if (code == plat::Notify::DblClk) {
        FireEvent(this, EventDblClick, m_controlId, CaretIndex());
    }
    return plat::ListBox::OnReflect(code);
}

// --- CMMComboBoxField -----------------------------------------------------------------

CMMComboBoxField::CMMComboBoxField(uint32_t controlId) : CMMListBoxBase(controlId) {}

CMMComboBoxField::CMMComboBoxField(CMMBaseView* view, const plat::Rect& rect, uint32_t style, uint32_t controlId)
    : CMMListBoxBase(controlId)
{
    m_view = view;
    plat::Window* viewWnd = view ? view->GetWnd() : nullptr;
    const std::string flags = style == 0 ? std::string(" tabstop") : ControlFlagsOfStyle(style & 0xFFFF0000u);
    // CBS_DROPDOWN without CBS_DROPDOWNLIST's second bit: an editable combo.
    const auto kind = (style != 0 && (style & 0x3) == 0x2) ? plat::ControlKind::Combo : plat::ControlKind::ComboList;
    if (viewWnd && Create(viewWnd, kind, static_cast<int>(controlId), u"", rect, flags))
        plat::Window::SetFont(GetDialogFont());
}

bool CMMComboBoxField::AttachControl(CMMBaseView* view) { return AttachToViewControl(*this, view, m_controlId); }

bool CMMComboBoxField::Attach(CMMBaseView* view)
{
    if (IsCreated())
        return true;
    if (!CMMListBoxBase::Attach(view))
        return false;
    plat::Window::SetFont(GetDialogFont());
    return true;
}

int CMMComboBoxField::SelectString(const CStr& text, bool)
{
    // Selects the first item that begins with the text.
    const int found = IsCreated() ? plat::ComboBox::SelectString(-1, text.Text()) : -1;
    if (found != m_current)
        OnSelectionChanged();
    m_current = found;
    return found;
}

int CMMComboBoxField::SetCurSel(int index, bool select)
{
    SelectItem(index, select);
    if (select)
        m_current = index;
    if (IsCreated() && plat::ComboBox::GetCurSel() != m_current)
        OnSelectionChanged();
    return m_current;
}

int CMMComboBoxField::GetCurSel() { return IsCreated() ? plat::ComboBox::GetCurSel() : m_current; }

void CMMComboBoxField::ResetContent()
{
    CMMListBoxBase::ResetContent();
    if (IsCreated())
        plat::ComboBox::ResetContent();
}

bool CMMComboBoxField::IsSelected(int index) { return index == GetCurSel(); }

CStr CMMComboBoxField::GetItemText(int index) { return CStr(GetLBText(index)); }

uint32_t CMMComboBoxField::GetItemData(int index) { return plat::ComboBox::GetItemData(index); }

int CMMComboBoxField::SetItemData(int index, uint32_t value) { return plat::ComboBox::SetItemData(index, value); }

const std::vector<int>& CMMComboBoxField::GetSelectedIndices()
{
    m_selected.clear();
    const int current = GetCurSel();
    if (current != -1)
        m_selected.push_back(current);
    return m_selected;
}

int CMMComboBoxField::SelectItem(int index, bool select)
{
    if (!IsCreated())
        return -1;
    if (select) {
        plat::ComboBox::SetCurSel(index);
        m_current = index;
    }
    return plat::ComboBox::GetCurSel();
}

int CMMComboBoxField::AddControlString(const CStr& text) { return plat::ComboBox::AddString(text.Text()); }

int CMMComboBoxField::InsertControlString(int index, const CStr& text)
{
    return plat::ComboBox::InsertString(index >= plat::ComboBox::GetCount() ? -1 : index, text.Text());
}

int CMMComboBoxField::GetCount() { return IsCreated() ? plat::ComboBox::GetCount() : static_cast<int>(m_kept.size()); }

int CMMComboBoxField::FindControlStringExact(const CStr& text) { return plat::ComboBox::FindStringExact(-1, text.Text()); }

CStr CMMComboBoxField::GetEditText()
{
    if (!IsCreated() || !IsEditable())
        return CStr();
    return CStr(plat::Window::GetText());
}

bool CMMComboBoxField::OnReflect(int code)
{
    if (code == plat::Notify::SelChange) {
        m_current = GetCurSel();
        if (OnSelectionChanged() && commitOnChange)
            CommitChange();
        FireEvent(this, EventSelChange, m_controlId, m_current);
    } else if (code == plat::Notify::DropDown) {
        if (clickOnDropDown)
            FireEvent(this, EventClick, m_controlId, m_current);
    } else if (code == plat::Notify::Change) {
        if (IsEditable() && commitOnChange)
            CommitChange();
    }
    return plat::ComboBox::OnReflect(code);
}

void CMMComboBoxField::OnSetFocus(plat::Window* previous) { CMMField::OnSetFocus(previous); }

void CMMComboBoxField::OnKillFocus(plat::Window* next) { CMMField::OnKillFocus(next); }

// --- CMMCheckListBoxField -----------------------------------------------------------------

bool CMMCheckListBoxField::AttachControl(CMMBaseView* view)
{
    if (!AttachToViewControl(*this, view, m_controlId))
        return false;
    EnableCheckMarks();
    return true;
}

bool CMMCheckListBoxField::Attach(CMMBaseView* view)
{
    if (IsCreated())
        return true;
    if (!CMMListBoxBase::Attach(view))
        return false;
    plat::ListBox::SetCurSel(0); // without notifications
    plat::Window::SetFont(GetDialogFont());
    return true;
}

int CMMCheckListBoxField::SelectString(const CStr& text, bool select)
{
    const int index = FindStringExact(text);
    return index < 0 ? -1 : SelectItem(index, select);
}

void CMMCheckListBoxField::ResetContent()
{
    CMMListBoxBase::ResetContent();
    if (IsCreated())
        plat::ListBox::ResetContent();
}

bool CMMCheckListBoxField::IsSelected(int index) { return index >= 0 && plat::ListBox::GetCurSel() == index; }

CStr CMMCheckListBoxField::GetItemText(int index) { return CStr(plat::ListBox::GetText(index)); }

uint32_t CMMCheckListBoxField::GetItemData(int index) { return plat::ListBox::GetItemData(index); }

int CMMCheckListBoxField::SetItemData(int index, uint32_t value) { return plat::ListBox::SetItemData(index, value); }

int CMMCheckListBoxField::SelectItem(int index, bool select)
{
    return SetCheck(index, select ? 1 : 0) ? index : -1;
}

int CMMCheckListBoxField::AddControlString(const CStr& text) { return plat::CheckListBox::AddString(text.Text()); }

int CMMCheckListBoxField::InsertControlString(int index, const CStr& text)
{
    return plat::CheckListBox::InsertString(index >= plat::ListBox::GetCount() ? -1 : index, text.Text());
}

int CMMCheckListBoxField::GetCount() { return IsCreated() ? plat::ListBox::GetCount() : static_cast<int>(m_kept.size()); }

int CMMCheckListBoxField::FindControlStringExact(const CStr& text) { return plat::ListBox::FindStringExact(-1, text.Text()); }

bool CMMCheckListBoxField::OnReflect(int code)
{
    if (code == plat::Notify::SelChange) {
        m_current = GetCaretIndex();
        FireEvent(this, EventSelChange, m_controlId, m_current);
    } else if (code == plat::Notify::DblClk) {
        FireEvent(this, EventDblClick, m_controlId, GetCaretIndex());
    } else if (code == NotifyCheckChange) {
        m_current = GetCaretIndex();
        CommitChange();
        OnSelectionChanged();
        FireEvent(this, EventCheckToggled, m_controlId, m_current);
    }
    return plat::CheckListBox::OnReflect(code);
}

void CMMCheckListBoxField::OnSetFocus(plat::Window* previous) { CMMField::OnSetFocus(previous); }

void CMMCheckListBoxField::OnKillFocus(plat::Window* next) { CMMField::OnKillFocus(next); }

// --- CMMListCtrlField ----------------------------------------------------------------------

CMMListCtrlField::CMMListCtrlField(uint32_t controlId, bool multiSelect, CompareFunc compare)
    : CMMField(controlId), m_compare(std::move(compare)), m_multiSelect(multiSelect)
{
}

bool CMMListCtrlField::Attach(CMMBaseView* view)
{
    if (IsCreated())
        return true;
    if (!CMMField::Attach(view))
        return false;
    plat::Window* viewWnd = m_view ? m_view->GetWnd() : nullptr;
    if (m_controlId == 0 || !viewWnd || !AttachTo(viewWnd, static_cast<int>(m_controlId)))
        return false;
    ApplyRememberedState();
    // Full-row selection always; one row at a time unless multi-select.
    SetMultiSelect(m_multiSelect);
    m_isEnabled = plat::Window::IsEnabled();
    plat::Window::SetFont(GetDialogFont());
    return true;
}

int CMMListCtrlField::AddColumn(int index, const CStr& title, int widthChars)
{
    return InsertColumn(index, title.Text(), widthChars * GetTextExtent(u"H").cx);
}

int CMMListCtrlField::DeselectAll(int index)
{
    if (GetSelectedCount() == 0)
        return -1;
    if (index != -1)
        SetItemSelected(index, false);
    else
        for (int i = GetNextSelected(); i != -1; i = GetNextSelected(i))
            SetItemSelected(i, false);
    return 0;
}

void CMMListCtrlField::ApplySort()
{
    if (sortColumn >= 0)
        SetSortIndicator(sortColumn, ascending);
    SetSelectedColumn(sortColumn);
    if (sortColumn >= 0 && m_compare)
        SortItems(m_compare, ascending ? sortColumn + 1 : -(sortColumn + 1));
}

void CMMListCtrlField::OnColumnClick(int column)
{
    if (!m_isEnabled)
        return;
    if (sortColumn >= 0)
        ClearSortIndicator();
    if (!m_compare || GetItemCount() < 3)
        return;
    if (sortColumn >= 0) {
        ascending = column != sortColumn ? true : !ascending;
        sortColumn = column;
    }
    ApplySort();
}

void CMMListCtrlField::OnItemClick(int, int button, bool doubleClick)
{
    if (!m_isEnabled)
        return;
    if (doubleClick)
        FireEvent(this, EventDblClick, m_controlId, 0);
    else if (button == 1 || button == 2)
        FireEvent(this, EventClick, m_controlId, 0);
}

void CMMListCtrlField::OnItemStateChanged(int, bool selected)
{
    if (m_isEnabled && selected)
        FireEvent(this, EventSelChange, m_controlId, 0);
}

bool CMMListCtrlField::OnKeyUp(int virtualKey, bool shift, bool control, bool alt)
{
    const bool handled = plat::ListView::OnKeyUp(virtualKey, shift, control, alt);
    OnKeyHook(virtualKey, 1, 0);
    return handled;
}

void CMMListCtrlField::OnSetFocus(plat::Window* previous)
{
    if (m_isEnabled)
        CMMField::OnSetFocus(previous);
}

void CMMListCtrlField::OnKillFocus(plat::Window* next)
{
    if (m_isEnabled)
        CMMField::OnKillFocus(next);
}
