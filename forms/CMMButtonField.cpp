/*
 * Turns push buttons, check boxes and radio groups into fields of a view. A click arrives through
 * OnReflect and ends in OnClicked, which for check boxes and radio groups first commits the
 * control's state to the bound data, then applies the enabling rules and last fires EventClick.
 * The rules read the bound data and not the control, so that order has to be kept. A radio group
 * is one field to its view; it makes and owns the buttons, which pass clicks and focus changes
 * back to it.
 */
#include "forms/CMMButtonField.h"

#include <algorithm>
#include <map>

#include "forms/CMMBaseView.h"
#include "forms/DialogFont.h"
#include "platform/res/Resources.h"
#include "platform/window/Tooltip.h"

// --- CMMButtonField -------------------------------------------------------------

CMMButtonField::CMMButtonField(uint32_t controlId) : CMMField(controlId) {}

CMMButtonField::CMMButtonField(CMMBaseView* view, uint32_t controlId) : CMMField(controlId, view) {}

// Replaces a control of the dialog by a button made here with the same id, place and text. Without
// a view window or such a control, the field stays without a window.
CMMButtonField::CMMButtonField(CMMBaseView* view, uint32_t controlId, int iconId, uint32_t style)
    : CMMField(controlId, view)
{
    plat::Window* viewWnd = view ? view->GetWnd() : nullptr;
    plat::Window* old = viewWnd ? viewWnd->GetDlgItem(static_cast<int>(controlId)) : nullptr;
    if (!old)
        return;
    const CStr text(old->GetText());
    const plat::Rect rect = old->GetRect();
    // Text and place were copied first, as they are gone with the old control. It must be
    // destroyed before the new button takes its id.
    old->Destroy();
    CreateButton(view, rect, style ? style : (WS_CHILD_STYLE | WS_VISIBLE_STYLE | WS_TABSTOP_STYLE), text, 0);
    if (iconId)
        if (const auto* icon = plat::res::Icon(iconId))
            SetIcon(*icon);
}

CMMButtonField::CMMButtonField(CMMBaseView* view, const plat::Rect& rect, uint32_t style, const CStr& text,
                               uint32_t controlId, int iconId)
    : CMMField(controlId, view)
{
    if (style == 0)
        style = WS_CHILD_STYLE | WS_VISIBLE_STYLE | WS_TABSTOP_STYLE;
    if (iconId)
        style |= BS_ICON_STYLE;
    CreateButton(view, rect, style, text, iconId);
    if (IsCreated())
        plat::Window::SetFont(GetDialogFont());
    if (IsCreated() && iconId) {
        if (const auto* icon = plat::res::Icon(iconId))
            SetIcon(*icon);
        // The tip shows the text without its mnemonic mark: "&Print" becomes "Print". Only the
        // first '&' is taken out.
        CStr tip = text;
        const int amp = tip.FindChar(u'&');
        if (amp >= 0)
            tip.Delete(amp, 1);
        plat::AddToolTip(this, tip.Text());
    }
}

CMMButtonField::~CMMButtonField() = default;

// Translates style bits into the platform's flag words. Hidden is the absence of the visible bit,
// so a caller's own style must include that bit to show the button; child, visible and tab stop
// together give just " tabstop".
void CMMButtonField::CreateButton(CMMBaseView* view, const plat::Rect& rect, uint32_t style, const CStr& text, int)
{
    plat::Window* viewWnd = view ? view->GetWnd() : nullptr;
    if (!viewWnd)
        return;
    std::string flags;
    if (style & WS_TABSTOP_STYLE)
        flags += " tabstop";
    if (style & WS_DISABLED_STYLE)
        flags += " disabled";
    if (!(style & WS_VISIBLE_STYLE))
        flags += " hidden";
    Create(viewWnd, plat::ControlKind::Button, static_cast<int>(m_controlId), text.Text(), rect, flags);
    m_textCache = text;
}

bool CMMButtonField::Attach(CMMBaseView* view) { return AttachDialogItem(view, *this); }

void CMMButtonField::OnSetFocus(plat::Window* previous) { CMMField::OnSetFocus(previous); }

void CMMButtonField::OnKillFocus(plat::Window* next) { CMMField::OnKillFocus(next); }

void CMMButtonField::OnClicked() { FireEvent(this, EventClick, m_controlId, 0, 0); }

bool CMMButtonField::OnReflect(int code)
{
    if (code == plat::Notify::Clicked)
        OnClicked();
    return false; // the parent hears the click as well (OK and Cancel)
}

// Handles Enter without Alt and leaves every other key to others. A check box or radio button runs
// OnClicked directly, which commits and reports its present mark without toggling it.
bool CMMButtonField::OnKeyDown(int virtualKey, bool, bool, bool alt)
{
    if (virtualKey != plat::Key::Return || alt)
        return false;
    // Enter on a focused button is a click.
    if (!IsCheckBox() && !IsRadio())
        Click();
    else
        OnClicked();
    return true;
}

// --- CMMCheckField ---------------------------------------------------------------

int CMMCheckField::SEnableWhenChecked::Test()
{
    // Yields a code for ApplyRules, where 0 and 3 enable the target and 1 and 2 disable it. Mode 1
    // gives 0 when checked and 1 when not; mode 0 gives 2 when checked and 3 when not. Missing
    // data counts as unchecked.
    const bool checked = data && data->Get() != 0;
    if (checked)
        return mode == 1 ? 0 : 2;
    return mode == 1 ? 1 : 3;
}

CMMCheckField::CMMCheckField(uint32_t controlId, short* flag)
    : CMMButtonField(controlId), m_data(std::make_shared<CTypedFieldData<short>>(flag))
{
}

// A second call changes nothing once the control exists. After a failed attach the control is not
// filled.
bool CMMCheckField::Attach(CMMBaseView* view)
{
    if (IsCreated())
        return true;
    if (!AttachDialogItem(view, *this))
        return false;
    UpdateControl();
    return true;
}

// Enabling brings the targets back in line with the flag. When disabling, ApplyRules returns at
// once and the targets keep their state; Disable handles those that should follow.
void CMMCheckField::Enable(bool on)
{
    CMMField::Enable(on);
    ApplyRules();
}

// Targets registered with disableWithMe go grey with the box, whatever the flag says. A later
// Enable(true) puts them right again through the rules.
void CMMCheckField::Disable()
{
    Enable(false);
    for (const CMMEnableRuleRecord& r : m_records)
        if (r.disableWithMe && r.target)
            r.target->Disable();
}

int CMMCheckField::CommitChange()
{
    if (!CMMField::CommitChange())
        return 0;
    // Without a control there is nothing to read, so the stored value is only brought to 0 or 1: a
    // stored 5 becomes 1.
    if (IsCreated())
        m_data->Set(GetCheck() == plat::Button::Checked ? 1 : 0);
    else
        m_data->Set(m_data->Get() != 0 ? 1 : 0);
    return 1;
}

void CMMCheckField::UpdateControl()
{
    if (!m_view)
        return;
    // The data is normalised as well as shown, so that it holds 0 or 1 from here on.
    const int flag = m_data->Get() != 0 ? 1 : 0;
    m_data->Set(flag);
    if (IsCreated())
        plat::Button::SetCheck(flag ? plat::Button::Checked : plat::Button::Unchecked);
    ApplyRules();
}

void CMMCheckField::OnClicked()
{
    // Commit comes first because the rules test the data; the event comes last, so listeners find
    // the new value and the targets already switched.
    CommitChange();
    ApplyRules();
    FireEvent(this, EventClick, m_controlId, 0, 0);
}

// Sets data and control together and applies the rules, but fires no click event, unlike a click
// by the user.
void CMMCheckField::SetCheck(bool on)
{
    m_data->Set(on ? 1 : 0);
    if (IsCreated())
        plat::Button::SetCheck(m_data->Get() ? plat::Button::Checked : plat::Button::Unchecked);
    ApplyRules();
}

// The control answers while it exists, so the result can be ahead of the data until CommitChange
// has run.
bool CMMCheckField::IsChecked()
{
    if (IsCreated())
        return GetCheck() == plat::Button::Checked;
    return m_data->Get() != 0;
}

// The rule shares m_data and so sees later changes. m_rules keeps it alive, since the record holds
// only a weak pointer. The target is not owned and nothing is switched yet; that happens at the
// next ApplyRules.
void CMMCheckField::EnableWhenChecked(CMMField* target, bool disableWithMe)
{
    auto rule = std::make_shared<SEnableWhenChecked>(m_data, 1);
    m_rules.push_back(rule);
    m_records.push_back({target, rule, disableWithMe ? 1 : 0});
}

// The same with mode 0, which turns the outcome round: the target is enabled while the box is
// unchecked.
void CMMCheckField::DisableWhenChecked(CMMField* target, bool disableWithMe)
{
    auto rule = std::make_shared<SEnableWhenChecked>(m_data, 0);
    m_rules.push_back(rule);
    m_records.push_back({target, rule, disableWithMe ? 1 : 0});
}

// Each record acts in turn, so with several rules on one target the last one added decides. A
// disabled box leaves its targets untouched.
void CMMCheckField::ApplyRules()
{
    if (!IsEnabled())
        return;
    for (const CMMEnableRuleRecord& r : m_records) {
        auto rule = r.rule.lock();
        if (!rule || !r.target)
            continue;
        const int code = rule->Test();
        if (code == 0 || code == 3)
            r.target->Enable(true);
        else
            r.target->Disable();
    }
}

// --- CMMRadioButton -----------------------------------------------------------------

CMMRadioButton::CMMRadioButton(uint32_t controlId, CMMRadioField* group) : CMMButtonField(controlId), m_group(group) {}

void CMMRadioButton::OnClicked()
{
    if (!IsCreated() || !m_view)
        return;
    if (m_group && m_group->GetWnd()) {
        // The group commits before it updates: UpdateControl sets the marks from the data and
        // would otherwise undo the click. Listeners of the group hear the first button's id,
        // whichever button was clicked; the button's own event follows.
        m_group->CommitChange();
        m_group->UpdateControl();
        m_group->FireEvent(m_group->GetWnd(), EventClick, static_cast<uint32_t>(m_group->FirstId()), 0, 0);
    }
    FireEvent(this, EventClick, m_controlId, 0, 0);
}

// The group is the field its view knows: focus changes go to it.
void CMMRadioButton::OnSetFocus(plat::Window* previous)
{
    if (m_group)
        m_group->OnSetFocus(previous);
}

void CMMRadioButton::OnKillFocus(plat::Window* next)
{
    if (m_group)
        m_group->OnKillFocus(next);
}

// --- CMMRadioField ---------------------------------------------------------------------

int CMMRadioField::SEnableWhenChecked::Test()
{
    // The codes are those of the check box, with "checked" meaning that the group's value equals
    // this rule's index.
    const bool selected = data && data->Get() == index;
    if (selected)
        return mode == 1 ? 0 : 2;
    return mode == 1 ? 1 : 3;
}

CMMRadioField::CMMRadioField(int firstId, int lastId, std::shared_ptr<CMMFieldData> binder)
    : CMMField(static_cast<uint32_t>(firstId)), m_firstId(firstId), m_lastId(lastId), m_data(std::move(binder))
{
    // Until the buttons exist, these entries remember which are to be shown and enabled; Attach
    // carries them over.
    for (int id = firstId; id <= lastId; ++id)
        m_states.push_back({1, 1, id});
    // A value past the last button falls back to the first: with ids 100 to 102, a stored 3
    // becomes 0.
    if (m_data && m_data->Get() >= lastId - firstId + 1)
        m_data->Set(0);
}

CMMRadioField::~CMMRadioField()
{
    for (CMMRadioButton* b : m_buttons)
        delete b;
}

CMMRadioButton* CMMRadioField::Button(int controlId) const
{
    for (CMMRadioButton* b : m_buttons)
        if (static_cast<int>(b->GetControlId()) == controlId)
            return b;
    return nullptr;
}

// Makes one button for each id of the range that the dialog really contains, then replays the
// states set so far. Once buttons exist, further calls do nothing.
bool CMMRadioField::Attach(CMMBaseView* view)
{
    if (!m_buttons.empty())
        return true;
    // Tested again here, as the data may have changed since construction; negative values are
    // caught too.
    if (m_data && (m_data->Get() > m_lastId - m_firstId || m_data->Get() < 0))
        m_data->Set(0);
    const bool result = CMMField::Attach(view);
    plat::Window* viewWnd = m_view ? m_view->GetWnd() : nullptr;
    if (viewWnd)
        for (int id = m_firstId; id <= m_lastId; ++id) {
            if (!viewWnd->GetDlgItem(id))
                continue;
            auto* b = new CMMRadioButton(static_cast<uint32_t>(id), this);
            m_buttons.push_back(b);
            b->Attach(m_view);
        }
    for (const CMMRadioButtonState& s : m_states) {
        CMMRadioButton* b = Button(s.controlId);
        if (!b)
            continue;
        if (!s.visible)
            b->Hide();
        else if (!s.enabled)
            b->Disable();
    }
    // From now on the buttons carry their state themselves. If none was found, the entries are
    // kept for a later attempt.
    if (!m_buttons.empty())
        m_states.clear();
    UpdateControl();
    return result;
}

plat::Window* CMMRadioField::GetWnd() { return m_buttons.empty() ? nullptr : m_buttons.front()->GetWnd(); }

plat::Window* CMMRadioField::GetWindowObject() { return m_buttons.empty() ? nullptr : m_buttons.front()->GetWindowObject(); }

// Lists all buttons, so that the view can trace any of their windows back to this group.
std::list<plat::Window*> CMMRadioField::GetWindows()
{
    std::list<plat::Window*> out;
    for (CMMRadioButton* b : m_buttons)
        out.push_back(b);
    return out;
}

// Works before and after Attach: the entries are filled only before, the buttons only after.
void CMMRadioField::Enable(bool on)
{
    m_enableState = on ? 3 : 4;
    for (CMMRadioButtonState& s : m_states)
        s.enabled = on ? 1 : 0;
    for (CMMRadioButton* b : m_buttons)
        b->Enable(on);
    UpdateControl();
}

void CMMRadioField::Show(bool on)
{
    m_visibleState = on ? 1 : 2;
    for (CMMRadioButtonState& s : m_states)
        s.visible = on ? 1 : 0;
    for (CMMRadioButton* b : m_buttons)
        b->Show(on);
    UpdateControl();
}

// One enabled button is enough. Without buttons the answer is false, which also keeps ApplyRules
// from running before Attach.
bool CMMRadioField::IsEnabled()
{
    if (m_buttons.empty())
        return false;
    return std::any_of(m_buttons.begin(), m_buttons.end(), [](CMMRadioButton* b) { return b->IsEnabled(); });
}

bool CMMRadioField::HasFocus()
{
    return std::any_of(m_buttons.begin(), m_buttons.end(), [](CMMRadioButton* b) { return b->HasFocus(); });
}

// The focus goes to the selected button; if the dialog lacks that button, it does not move.
void CMMRadioField::SetFocus()
{
    if (CMMRadioButton* b = Button(m_firstId + GetValue()))
        b->SetFocus();
}

// Stores the index of the first button that is both checked and enabled: with ids 100 to 102 and
// 101 checked, that is 1. When there is none it returns 0 and the data keeps its value.
int CMMRadioField::CommitChange()
{
    if (!CMMField::CommitChange())
        return 0;
    for (int id = m_firstId; id <= m_lastId; ++id) {
        CMMRadioButton* b = Button(id);
        if (b && b->IsCreated() && b->GetCheck() == plat::Button::Checked && b->IsEnabled()) {
            m_data->Set(id - m_firstId);
            return 1;
        }
    }
    return 0;
}

void CMMRadioField::UpdateControl()
{
    if (m_buttons.empty())
        return;
    ApplyRules();
    const int checked = m_firstId + GetValue();
    // Compared by control id and not by place in the list, so an id missing from the dialog does
    // not shift the marks.
    for (CMMRadioButton* b : m_buttons)
        if (b->IsCreated())
            b->plat::Button::SetCheck(static_cast<int>(b->GetControlId()) == checked ? plat::Button::Checked
                                                                                     : plat::Button::Unchecked);
}

void CMMRadioField::OnKillFocus(plat::Window* next)
{
    // Moving between two buttons of the group does not leave the field, so the base class hears
    // nothing of it.
    for (CMMRadioButton* b : m_buttons)
        if (next && next == static_cast<plat::Window*>(b))
            return;
    CMMField::OnKillFocus(next);
}

void CMMRadioField::EnableWhenSelected(CMMField* target, int buttonId)
{
    // The button id becomes an index, as the data holds one: id 102 in a group starting at 100 is
    // index 2.
    auto rule = std::make_shared<SEnableWhenChecked>(m_data, buttonId - m_firstId, 1);
    m_rules.push_back(rule);
    m_records.push_back({target, rule, 0});
}

void CMMRadioField::DisableWhenSelected(CMMField* target, int buttonId)
{
    auto rule = std::make_shared<SEnableWhenChecked>(m_data, buttonId - m_firstId, 0);
    m_rules.push_back(rule);
    m_records.push_back({target, rule, 0});
}

// Records the state for a button not yet made and switches one that exists. The update at the end
// runs the rules again, since the group may have just become enabled.
void CMMRadioField::EnableButton(int controlId, bool on)
{
    for (CMMRadioButtonState& s : m_states)
        if (s.controlId == controlId)
            s.enabled = on ? 1 : 0;
    if (CMMRadioButton* b = Button(controlId))
        b->Enable(on);
    UpdateControl();
}

void CMMRadioField::ShowButton(int controlId, bool on)
{
    for (CMMRadioButtonState& s : m_states)
        if (s.controlId == controlId)
            s.visible = on ? 1 : 0;
    if (CMMRadioButton* b = Button(controlId))
        b->Show(on);
    UpdateControl();
}

// Collects the codes of all rules for each target first and then switches it once. Acting rule by
// rule would let the last one win: a target enabled by button 0 or 1 gets codes 0 and 1 while
// button 0 is selected, and must end up enabled.
void CMMRadioField::ApplyRules()
{
    if (!IsEnabled())
        return;
    struct Codes {
        bool c[4] = {false, false, false, false};
    };
    std::vector<std::pair<CMMField*, Codes>> targets;
    for (const CMMEnableRuleRecord& r : m_records) {
        auto rule = r.rule.lock();
        if (!rule || !r.target)
            continue;
        const int code = rule->Test();
        auto it = std::find_if(targets.begin(), targets.end(), [&](auto& p) { return p.first == r.target; });
        if (it == targets.end()) {
            targets.push_back({r.target, Codes{}});
            it = targets.end() - 1;
        }
        if (code >= 0 && code <= 3)
            it->second.c[code] = true;
    }
    for (auto& [target, codes] : targets) {
        // Code 0 outranks the rest: one matching EnableWhenSelected is enough, even against a
        // DisableWhenSelected that applies.
        if (codes.c[0]) {
            target->Enable(true);
        } else if (codes.c[1] || codes.c[2]) {
            // The target is refreshed before it goes grey, so that it is updated while still
            // enabled.
            target->UpdateControl();
            target->Disable();
        } else if (codes.c[3]) {
            // Reached only when no rule asked for disabling: two DisableWhenSelected rules with
            // one of them matching give codes 2 and 3, and the branch above disables the target.
            target->Enable(true);
        }
    }
}
