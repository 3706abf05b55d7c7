/*
 * Keeps one text colour per row beside a list box and turns the arrow keys into selection steps or
 * move requests. Colours and rows are matched by position alone, so the two must be inserted,
 * deleted and cleared together, and a row's colour has to be in place before its string is added.
 * A Ctrl+arrow press travels from the field to its owner as a posted message: the field knows the
 * owner only by a unique class name, looks it up in a process-wide map, and the owner's message
 * handler calls OnMoveEntry. An owner that has left the map is simply not found, and the request
 * is dropped.
 */
#include "forms/CMMFancyListCtrl.h"

#include <map>

#include "forms/DialogFont.h"
#include "foundation/Format.h"

unsigned RegisterFormsMessage(const CStr& name)
{
    static std::map<std::u16string, unsigned> ids;
    auto it = ids.find(name.Text());
    if (it != ids.end())
        return it->second;
    // The id is taken from the count before the new name goes in: the first name gets 0xC000, the
    // second 0xC001. Names are never removed, so the count does not fall back and no id is given
    // out twice.
    const unsigned id = 0xC000u + static_cast<unsigned>(ids.size());
    ids.emplace(name.Text(), id);
    return id;
}

namespace {
std::map<std::u16string, CMMFancyListCtrl*>& Owners()
{
    static std::map<std::u16string, CMMFancyListCtrl*> owners;
    return owners;
}
} // namespace

// --- CMMFancyListField ------------------------------------------------------------------

CMMFancyListField::CMMFancyListField(uint32_t controlId, const CStr& ownerClassName)
    : TListBoxField(controlId), m_ownerClassName(ownerClassName)
{
}

bool CMMFancyListField::Attach(CMMBaseView* view)
{
    if (IsCreated())
        return true;
    if (!CMMListBoxBase::Attach(view))
        return false;
    // OnKeyDown and OnReflect test this copy instead of asking the window again.
    m_isEnabled = plat::Window::IsEnabled();
    UseSelectionColours();
    // Rows already in the control get their colours here; rows added later are coloured one by one
    // as their strings go in.
    ApplyColours();
    plat::Window::SetFont(GetDialogFont());
    return true;
}

void CMMFancyListField::ApplyColours()
{
    for (int i = 0, n = plat::ListBox::GetCount(); i < n; ++i)
        SetItemColour(i, GetTextColour(i));
}

void CMMFancyListField::InsertColour(int index, plat::Color colour)
{
    // An index outside the list, -1 included, means append: with three colours, both -1 and 7
    // insert at position 3. InsertControlString turns an index past the last row into -1 in the
    // same spirit.
    if (index < 0 || index > static_cast<int>(m_colours.size()))
        index = static_cast<int>(m_colours.size());
    m_colours.insert(m_colours.begin() + index, colour);
}

void CMMFancyListField::RemoveColour(int index)
{
    if (index >= 0 && index < static_cast<int>(m_colours.size()))
        m_colours.erase(m_colours.begin() + index);
}

plat::Color CMMFancyListField::GetTextColour(int index) const
{
    // A row without a stored colour is black, so an unknown index needs no check by the caller.
    return index >= 0 && index < static_cast<int>(m_colours.size()) ? m_colours[static_cast<size_t>(index)]
                                                                     : plat::Rgb(0, 0, 0);
}

void CMMFancyListField::ResetContent()
{
    TListBoxField::ResetContent();
    // Colours left behind here would be picked up by the next rows added at the same positions.
    m_colours.clear();
}

int CMMFancyListField::AddControlString(const CStr& text)
{
    const int i = plat::ListBox::AddString(text.Text());
    // The colour is looked up at the position the control reports, which need not be the one the
    // caller had in mind.
    SetItemColour(i, GetTextColour(i));
    return i;
}

int CMMFancyListField::InsertControlString(int index, const CStr& text)
{
    const int i = plat::ListBox::InsertString(index >= plat::ListBox::GetCount() ? -1 : index, text.Text());
    SetItemColour(i, GetTextColour(i));
    return i;
}

int CMMFancyListField::VKeyToItem(int key, int caretIndex, bool control)
{
    const int count = plat::ListBox::GetCount();
    const bool up = key == plat::Key::Up, down = key == plat::Key::Down;
    // The limits are tested before Ctrl, so neither a step nor a move request can lead out of the
    // list. With five rows, Down at caret 4 does nothing, while Down at caret 3 goes on.
    if ((!up && !down) || (up && caretIndex <= 0) || (down && caretIndex >= count - 1))
        return -2;
    if (control) {
        if (CMMFancyListCtrl* owner = CMMFancyListCtrl::FindByClassName(m_ownerClassName))
            owner->Post(RegisterFormsMessage(u"WM_MOVELISTBOXENTRY"), static_cast<uintptr_t>(key), caretIndex);
        return -2;
    }
    // A multiple selection list would otherwise keep the old rows marked, and the step would
    // extend the selection instead of moving it.
    if (IsMultiSel())
        for (int i = 0; i < count; ++i)
            SetSel(i, false);
    SetCurSel(m_current + (up ? -1 : 1), true);
    Invalidate();
    return -2;
}

// Answers true for every key but Tab, even while the list is disabled and the key has no effect.
// Without a selected row the remembered m_current serves as the caret.
bool CMMFancyListField::OnKeyDown(int virtualKey, bool, bool control, bool)
{
    // The list does no keyboard selection of its own.
    if (m_isEnabled)
        VKeyToItem(virtualKey, plat::ListBox::GetCurSel() < 0 ? m_current : plat::ListBox::GetCurSel(), control);
    return virtualKey != plat::Key::Tab;
}

bool CMMFancyListField::OnReflect(int code)
{
    // A disabled list claims selection changes and double clicks without committing or raising an
    // event.
    if (!m_isEnabled)
        return code == plat::Notify::SelChange || code == plat::Notify::DblClk;
    if (code == plat::Notify::SelChange) {
        // m_current is brought up to date first, because the commit, the hook and the event
        // listeners that follow may read it.
        m_current = plat::ListBox::GetCurSel();
        CommitChange();
        OnSelectionChanged();
        FireEvent(this, EventSelChange, m_controlId, m_current);
    } else if (code == plat::Notify::DblClk) {
        FireEvent(this, EventDblClick, m_controlId, plat::ListBox::GetCurSel());
    }
    return plat::ListBox::OnReflect(code);
}

// --- CMMFancyListCtrl --------------------------------------------------------------------

CMMFancyListCtrl::CMMFancyListCtrl(CMMBaseView* view, uint32_t controlId, uint32_t) : CSubEditor(view)
{
    // The counter only grows, so each control gets a name of its own (CMMFancyListCtrl1,
    // CMMFancyListCtrl2) and a late request for a destroyed control cannot reach a newer one.
    static int counter = 0;
    ++counter;
    m_className = CStr(wformat(u"CMMFancyListCtrl%d") % counter);
    m_list = new CMMFancyListField(controlId, m_className);
    AddField(m_list); // the view owns it
    // A hidden window that hears the move requests of the list.
    CreateTopLevel(u"CMMFancyListCtrl", plat::Rect::FromSize(0, 0, 1, 1));
    Owners()[m_className.Text()] = this;
}

// The field belongs to the view, not to this object, so the name must leave the map here or a key
// press could find a dangling pointer.
CMMFancyListCtrl::~CMMFancyListCtrl() { Owners().erase(m_className.Text()); }

CMMFancyListCtrl* CMMFancyListCtrl::FindByClassName(const CStr& className)
{
    auto it = Owners().find(className.Text());
    return it == Owners().end() ? nullptr : it->second;
}

int CMMFancyListCtrl::InsertItem(int index, const CStr& text, uint32_t data, bool select, plat::Color colour)
{
    // With colours red, blue and a green item for index 1, the list becomes red, green, blue
    // before the string is added, so InsertControlString reads green for row 1.
    m_list->InsertColour(index, colour);
    return m_list->InsertItemWithData(index, text, data, select);
}

void CMMFancyListCtrl::DeleteItem(int index)
{
    m_list->RemoveColour(index);
    if (m_list->IsCreated())
        m_list->DeleteString(index);
}

void CMMFancyListCtrl::ResetContent() { m_list->ResetContent(); }

intptr_t CMMFancyListCtrl::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == RegisterFormsMessage(u"WM_MOVELISTBOXENTRY")) {
        OnMoveEntry(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    }
    return plat::Window::OnMessage(msg, wParam, lParam);
}
