/*
 * Runs text entry from keystroke to bound string. Typed characters pass a filter, and each change
 * reported by the control goes to OnTextChanged, which applies forced case, asks the subclass's
 * Validate for an error kind and then updates the error state, the modified flags and the
 * listeners. The flag notifyOnChange separates user edits from text set by the program: validation
 * runs for both, but only the former mark the field as modified and fire events. Text may be set
 * before the control exists; it waits in m_textCache until Attach. The bound string is written
 * only by a commit that succeeds.
 */
#include "forms/CMMEditField.h"

#include "forms/CMMBaseView.h"
#include "forms/DialogFont.h"
#include "foundation/CBaseFormatter.h"
#include "platform/draw/DC.h"
#include "platform/window/Clipboard.h"

namespace {
constexpr plat::Color White = plat::Rgb(255, 255, 255);
constexpr plat::Color Red = plat::Rgb(255, 0, 0);
constexpr plat::Color Yellow = plat::Rgb(255, 255, 0);

// Sets a flag for the duration of a scope and restores it.
struct FlagScope {
    // Holds a reference, so the flag must outlive the scope. Since the earlier value is put back
    // rather than true, scopes can nest: an inner one leaves the flag false for the outer one.
    bool& flag;
    bool saved;
    FlagScope(bool& f, bool value) : flag(f), saved(f) { flag = value; }
    ~FlagScope() { flag = saved; }
};
} // namespace

CMMEditField::CMMEditField(uint32_t controlId, uint32_t labelId, uint32_t unitsId)
    : CMMField(controlId), m_labelId(labelId), m_unitsId(unitsId)
{
    if (labelId)
        m_label = std::make_unique<CMMStaticField>(labelId);
    if (unitsId)
        m_units = std::make_unique<CMMStaticField>(unitsId);
}

CMMEditField::CMMEditField(CMMBaseView* view, const plat::Rect& rect, uint32_t style, uint32_t controlId,
                           uint32_t labelId, uint32_t unitsId)
    : CMMEditField(controlId, labelId, unitsId)
{
    m_view = view;
    if (style == 0)
        style = 0x40000000 | 0x10000000 | WS_BORDER_STYLE | 0x00010000 | ES_AUTOHSCROLL_STYLE;
    // Without a view window nothing is created here, and the field can still be bound later by
    // Attach.
    plat::Window* viewWnd = view ? view->GetWnd() : nullptr;
    if (viewWnd && Create(viewWnd, plat::ControlKind::Edit, static_cast<int>(controlId), u"", rect,
                          ControlFlagsOfStyle(style)))
        plat::Window::SetFont(GetDialogFont());
}

CMMEditField::~CMMEditField() = default;

bool CMMEditField::Attach(CMMBaseView* view)
{
    if (IsCreated())
        return true;
    {
        // Binding the control may change its text, which must not count as an edit by the user.
        FlagScope quiet(notifyOnChange, false);
        if (!AttachDialogItem(view, *this))
            return false;
    }
    // Multi-line controls take the Return key as a new line already; the
    // case bits are applied to what is typed (ApplyCase).
    if (m_label)
        m_label->Attach(m_view);
    if (m_units)
        m_units->Attach(m_view);
    // Brings text that was set before the control existed into it. The qualified name calls this
    // class's version even if a subclass overrides SetText.
    CMMEditField::SetText(m_textCache);
    return true;
}

void CMMEditField::SetText(const CStr& text)
{
    FlagScope quiet(notifyOnChange, false);
    CMMField::SetText(text);
}

std::list<plat::Window*> CMMEditField::GetWindows()
{
    std::list<plat::Window*> list{GetWnd()};
    if (m_label)
        list.push_back(m_label->GetWnd());
    if (m_units)
        list.push_back(m_units->GetWnd());
    return list;
}

void CMMEditField::Enable(bool on)
{
    CMMField::Enable(on);
    if (m_label)
        m_label->Enable(on);
    if (m_units)
        m_units->Enable(on);
    Repaint();
}

void CMMEditField::Show(bool on)
{
    CMMField::Show(on);
    if (m_label)
        m_label->Show(on);
    if (m_units)
        m_units->Show(on);
}

bool CMMEditField::IsCharAllowed(char16_t ch) { return IsAllowedInputChar(ch, inputKind); }

bool CMMEditField::HasRefusedChar(const CStr& text)
{
    // A kind of 0 switches the check off, so any text passes.
    if (inputKind == 0)
        return false;
    for (char16_t ch : text.Text())
        if (!IsCharAllowed(ch))
            return true;
    return false;
}

plat::Color CMMEditField::OnCtlColor()
{
    // The order sets the priority: errors win over the disabled look, and that wins over a custom
    // colour. A disabled field with an error therefore still shows red, or yellow for kind 5.
    if (m_errorKind == 5)
        return Yellow;
    if (m_errorKind != 0)
        return Red;
    if (IsCreated() && !plat::Window::IsEnabled())
        return plat::GetSysColor(plat::SysColor::ButtonFace);
    if (m_customBrush)
        return *m_customBrush;
    return White;
}

void CMMEditField::SetCustomBackground(plat::Color colour, bool opaque)
{
    m_customBrush = colour;
    m_customOpaque = opaque;
    Repaint();
}

void CMMEditField::Repaint()
{
    if (!IsCreated())
        return;
    SetBackground(OnCtlColor());
    Invalidate();
}

void CMMEditField::SetLabelText(const CStr& text)
{
    if (m_label)
        m_label->SetText(text);
}

void CMMEditField::SetUnitsText(const CStr& text)
{
    if (m_units)
        m_units->SetText(text);
}

void CMMEditField::MarkRefusedText(const CStr& text, bool clearOtherwise)
{
    // Without a refused character the flag decides. When it is false the field keeps its present
    // state; when it is true the kind goes back to 0, whatever it was.
    if (HasRefusedChar(text))
        m_errorKind = 4;
    else if (clearOtherwise)
        m_errorKind = 0;
    else
        return;
    SetErrorMessage(m_errorKind);
    ShowErrorMessage();
    Repaint();
}

void CMMEditField::Paste()
{
    MarkRefusedText(CStr(plat::GetClipboardText()), false);
    plat::Edit::Paste();
}

bool CMMEditField::OnChar(char16_t ch)
{
    // A refused printable character is dropped; control characters pass.
    return ch >= 0x20 && !IsCharAllowed(ch);
}

bool CMMEditField::OnKeyDown(int virtualKey, bool shift, bool control, bool alt)
{
    // The check must precede the base call, as it looks at the clipboard and not at the field.
    // Control with Alt is left out, so that combination with V is not taken for a paste.
    if ((control && !alt && virtualKey == 'V') || (shift && !control && virtualKey == plat::Key::Insert))
        MarkRefusedText(CStr(plat::GetClipboardText()), false); // the paste itself follows
    return plat::Edit::OnKeyDown(virtualKey, shift, control, alt);
}

bool CMMEditField::OnKeyUp(int virtualKey, bool shift, bool control, bool alt)
{
    const bool handled = plat::Edit::OnKeyUp(virtualKey, shift, control, alt);
    // Deleting may have removed the last refused character, so the whole remaining text is checked
    // and the mark may be cleared.
    if (virtualKey == plat::Key::Delete)
        MarkRefusedText(GetText(), true);
    return handled;
}

bool CMMEditField::OnReflect(int code)
{
    if (code == plat::Notify::Change)
        OnTextChanged();
    return plat::Edit::OnReflect(code);
}

void CMMEditField::ApplyCase()
{
    if (!(inputKind & (ForceUpper | ForceLower)) || !IsCreated())
        return;
    CStr text(plat::Window::GetText());
    CStr changed = text;
    if (inputKind & ForceLower)
        changed.MakeLower();
    if (inputKind & ForceUpper)
        changed.MakeUpper();
    // Ends the recursion: SetText below raises another change, and on that second pass the text
    // already has its case. If both case bits are set, upper is applied last and wins.
    if (changed.Text() == text.Text())
        return;
    int start = 0, end = 0;
    // Setting the text can move the caret, so the selection is saved first and put back
    // afterwards.
    GetSel(start, end);
    plat::Window::SetText(changed.Text()); // raises the change again with the new text
    SetSel(start, end);
}

void CMMEditField::OnTextChanged()
{
    if (inputKind & (ForceUpper | ForceLower)) {
        CStr text(plat::Window::GetText());
        CStr changed = text;
        if (inputKind & ForceLower)
            changed.MakeLower();
        if (inputKind & ForceUpper)
            changed.MakeUpper();
        if (changed.Text() != text.Text()) {
            ApplyCase();
            // Setting the converted text has already raised a nested change that did the rest.
            // Typing "b" after "A" with ForceUpper gives "Ab"; the nested pass sees "AB", finds
            // nothing to convert and validates it. Going on here would handle the same edit twice.
            return;
        }
    }
    const int kind = Validate();
    if (notifyOnChange)
        CMMField::SetViewModified();
    if (kind == 0) {
        // Done even when notifications are off, so text set by the program can also clear an
        // error.
        if (HasError())
            SetError(true, 0, true);
        if (notifyOnChange) {
            SetModified(true);
            if (m_view && IsCreated()) {
                m_view->SetModified(true);
                m_view->OnFieldErrorCleared(this);
            }
            // The live commit comes before the event, so listeners run after the value has been
            // offered for commit.
            if (liveCommit)
                CommitTyping();
            FireEvent(this, EventTextChanged, m_controlId);
        }
    } else if (!HasError()) {
        // Reached only without an earlier error: a field already in error keeps its first kind
        // here until its text validates.
        SetError(false, kind, true);
    }
    Repaint();
}

void CMMEditField::OnSetFocus(plat::Window* previous)
{
    CMMField::OnSetFocus(previous);
    SetSel(0, -1);
}

void CMMEditField::OnKillFocus(plat::Window* next)
{
    // Read before the base handler runs, so the test below uses the state at the moment the focus
    // left, even if that handler changes the flag.
    const bool wasModified = IsModified();
    CMMField::OnKillFocus(next);
    Repaint();
    if (m_view && IsCreated() && wasModified && !HasError())
        FireEvent(this, EventCommit, m_controlId);
}

// --- CMMTextEditField ---------------------------------------------------------------

CMMTextEditField::CMMTextEditField(uint32_t controlId, CStr* text, int limit, uint32_t labelId, uint32_t unitsId)
    : CMMTextEditField(controlId, text, limit, 0x10000 | 0x20, labelId, unitsId)
{
}

// The number of arguments selects the constructor: with five, the fourth is the label id; with
// six, it is the input kind. The shorter form passes 0x10000, which is EmptyAllowed, so its fields
// may be left empty.
CMMTextEditField::CMMTextEditField(uint32_t controlId, CStr* text, int limit, uint32_t kind, uint32_t labelId,
                                   uint32_t unitsId)
    : CMMEditField(controlId, labelId, unitsId), m_bound(text), m_limit(limit)
{
    inputKind = kind;
    if (m_bound)
        CMMEditField::SetText(*m_bound);
}

CMMTextEditField::CMMTextEditField(CMMBaseView* view, const plat::Rect& rect, uint32_t style, uint32_t controlId,
                                   uint32_t labelId, uint32_t unitsId, CStr* text, int limit)
    : CMMEditField(view, rect, style, controlId, labelId, unitsId), m_bound(text), m_limit(limit)
{
    // Set before the text, because the control may already exist and a change of its text leads to
    // Validate, which reads the kind.
    inputKind = 0x10000 | 0x20;
    if (m_bound)
        CMMEditField::SetText(*m_bound);
    // Attach returns at once for a control created here and would not send the limit.
    if (IsCreated())
        SetLimitText(m_limit);
}

bool CMMTextEditField::Attach(CMMBaseView* view)
{
    if (IsCreated())
        return true;
    if (!CMMEditField::Attach(view))
        return false;
    SetLimitText(m_limit);
    // The bound text never went through the typing filter, so it is checked once here and marked
    // if it holds a refused character.
    if (HasRefusedChar(m_textCache))
        m_errorKind = 4;
    SetErrorMessage(m_errorKind);
    ShowErrorMessage();
    Repaint();
    return true;
}

int CMMTextEditField::CommitChange()
{
    const int result = CMMField::CommitChange();
    // A refused commit leaves the bound string as it was. Without a bound string the commit still
    // reports its result but stores nothing.
    if (result && m_bound)
        *m_bound = GetText();
    return result;
}

int CMMTextEditField::Validate()
{
    if (inputKind == 0)
        return 0;
    CStr text = GetText();
    // Trimming makes a text of blanks count as empty, so "   " is treated as missing unless
    // EmptyAllowed is set. Only this copy is trimmed; CommitChange stores the text as GetText
    // returns it.
    text.Trim();
    if (HasRefusedChar(text))
        return 4;
    if (text.IsEmpty() && !(inputKind & EmptyAllowed))
        return HasError() ? 0 : 1; // a required text turns red once
    return 0;
}

void CMMTextEditField::UpdateControl()
{
    if (m_bound)
        SetText(*m_bound);
}
