/*
 * Runs a dialog template as a form view, modal or modeless, from creation to the final callback.
 * Initialisation adds the OK and Cancel fields, attaches all fields, builds the caption and widens
 * the window to fit it. While the dialog is open, field errors switch the OK button off and on,
 * and OK validates and commits the current field before closing. A modeless dialog deletes itself
 * after its window is gone, so it must be created with new, and holders such as CModelessOwner
 * register as observers. Two derived dialogs add a status bar for field messages and a message box
 * that grows with its text.
 */
#include "forms/CMMFormDialog.h"

#include <algorithm>
#include <boost/format.hpp>

#include "forms/DialogFont.h"
#include "forms/DialogTitle.h"
#include "forms/MessageTextField.h"
#include "foundation/CUserMessage.h"
#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/mdi/MdiOrder.h"
#include "platform/window/Controls.h"
#include "platform/window/Screen.h"

namespace {

// The read-only box that shows a message too tall for the screen.
constexpr int kScrollingTextId = 1008;

// The caption: the template's caption as a format with the title as its one
// argument; format errors leave the caption as it is.
CStr FormatCaption(const CStr& caption, const CStr& title)
{
    try {
        // The constructor parses the caption before the error bits are cleared, so a malformed
        // format still throws and ends in the catch. A wrong number of arguments does not: "Edit
        // %1%" with "Tax" gives "Edit Tax", and a caption without a placeholder comes back
        // unchanged.
        boost::format f(caption.ToUtf8());
        f.exceptions(boost::io::no_error_bits);
        f % title.ToUtf8();
        return CStr::FromUtf8(f.str());
    } catch (...) {
        return caption;
    }
}

} // namespace

CStr DialogCreateErrorText(int templateId)
{
    const CStr text(1403);
    try {
        boost::format f(text.ToUtf8());
        f.exceptions(boost::io::no_error_bits);
        f % templateId;
        // The template id fills the placeholder in the text; if the text cannot be used as a
        // format, it is shown unformatted.
        return CStr::FromUtf8(f.str());
    } catch (...) {
        return text;
    }
}

int DialogTitleRoom(const CStr& title)
{
    // The title bar's font is the frame's, a little larger than the
    // dialog's; its icon and buttons take about four bar heights.
    plat::Image image(1, 1);
    // The one-pixel image only provides a device context to measure with, so no window is needed.
    plat::DC dc(image);
    dc.SetFont(GetDialogFont());
    const plat::Size extent = dc.GetTextExtent(title.Text());
    // A title 200 wide with an icon height of 32 needs 200 * 5 / 4 + 4 * 32 = 378.
    return extent.cx * 5 / 4 + 4 * plat::SystemIconHeight();
}

void WidenDialogToShowTitle(plat::Dialog& dialog, const CStr& title)
{
    // A dialog narrower than its title would have it cut in the middle.
    if (title.IsEmpty() || !dialog.IsCreated())
        return;
    // Taken before anything is resized, because the new position at the end is worked out from the
    // old edges.
    const plat::Rect rect = dialog.GetRect();
    const plat::Rect screen = plat::ScreenWorkArea();
    const int room = DialogTitleRoom(title);
    // The screen width caps the growth; a work area without width is taken as unknown and sets no
    // cap.
    const int wanted = screen.Width() > 0 ? std::min(room, screen.Width()) : room;
    const int grow = wanted - rect.Width();
    if (grow <= 0)
        return;
    const plat::Rect client = dialog.GetClientRect();
    for (plat::Window* child : dialog.Children()) {
        plat::Rect r = child->GetRect();
        // A child that spans the whole client width is stretched, while the others move by half
        // the growth and so keep their places around the middle. With a growth of 80, a full-width
        // line gets 80 wider and a button moves 40 to the right.
        if (r.left <= client.left && r.right >= client.right) {
            r.right += grow;
        } else {
            r.left += grow / 2;
            r.right += grow / 2;
        }
        child->Move(r);
    }
    // A dialog of a fixed size keeps it: the new size goes through the
    // dialog's own size setter.
    dialog.SetDialogSize(plat::Size{client.Width() + grow, client.Height()});
    // A dialog not shown yet keeps no place of its own: it opens centred
    // over the window it belongs to. One on screen grows on both sides.
    if (!dialog.IsShownFlag())
        return;
    plat::Rect wider = dialog.GetRect();
    // A dialog at left 100, 300 wide and growing by 80, goes to 60 and ends at 440. At left 20 on
    // a screen starting at 0 it stops at 0 and ends at 380, so the full width is kept.
    wider.left = std::max(screen.left, rect.left - grow / 2);
    wider.right = wider.left + rect.Width() + grow;
    wider.top = rect.top;
    wider.bottom = rect.bottom;
    dialog.Move(wider);
}

CStr ApplicationName()
{
    if (plat::Application* app = plat::Application::Instance())
        return CStr::FromUtf8(app->Name());
    return CStr();
}

// --- CMMFormDialog ----------------------------------------------------------------

CMMFormDialog::CMMFormDialog(plat::Window* parent, int templateId, const CStr& title)
    : plat::Dialog(templateId), CMMBaseView(templateId), m_dialogTitle(title), m_parent(parent)
{
}

CMMFormDialog::~CMMFormDialog()
{
    // Emptied first, so that nothing during the teardown can call an observer. An observer hears
    // of the end through OnFinalDestroy, not through a direct delete.
    m_observers.clear();
    if (IsCreated())
        UnsubclassAll(); // the window goes with the dialog part, without calling back
    BeginDestruction();
}

bool CMMFormDialog::RunModal()
{
    const int result = DoModal(m_parent);
    const bool ok = result == plat::IDOK;
    // Both results are taken to mean that the dialog could not be created, and the message names
    // the template. Every result but IDOK counts as cancelled.
    if (result == -1 || result == plat::IDABORT)
        CUserMessage().Error(DialogCreateErrorText(GetTemplateId()));
    m_cancelled = !ok;
    return ok;
}

bool CMMFormDialog::CreateModeless(plat::Window* parent)
{
    // Set before the window is created, so that a close or final destroy during creation already
    // takes the modeless path. A null parent keeps the one given to the constructor.
    m_modeless = true;
    if (parent)
        m_parent = parent;
    return plat::Dialog::CreateModeless(m_parent, true);
}

bool CMMFormDialog::CreateModelessFromTemplate(plat::Window* parent, int templateId)
{
    SetTemplateId(templateId);
    // Both base classes keep a template id of their own, and the two must agree before the window
    // is created.
    CMMBaseView::m_templateId = templateId;
    return CreateModeless(parent);
}

void CMMFormDialog::AddObserver(IObserver* observer)
{
    if (observer)
        m_observers.push_back(observer);
}

void CMMFormDialog::RemoveObserver(IObserver* observer)
{
    // Removes every entry of this observer, as AddObserver does not look for duplicates; one added
    // twice would be called twice.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void CMMFormDialog::ApplyMinTrackSize(MinMaxInfo& info)
{
    // Zero means no minimum in this direction, and the caller's value stays.
    if (m_minTrack.Width())
        info.minTrack.cx = m_minTrack.Width();
    if (m_minTrack.Height())
        info.minTrack.cy = m_minTrack.Height();
}

void CMMFormDialog::SetMinTrackRect(const plat::Rect& rect)
{
    m_minTrack = rect;
    // Before the window exists the rectangle is only remembered; OnInitDialog applies it.
    if (!IsCreated())
        return;
    MinMaxInfo info{};
    ApplyMinTrackSize(info);
    if (info.minTrack.cx || info.minTrack.cy)
        SetMinTrackSize(info.minTrack);
}

void CMMFormDialog::OnFieldError(CMMField*)
{
    if (m_okField)
        m_okField->Disable();
}

void CMMFormDialog::OnFieldErrorCleared(CMMField*)
{
    // With two fields in error, correcting the first leaves OK off; it comes back when the last
    // error goes.
    if (m_okField && !HasErrors())
        m_okField->Enable(true);
}

bool CMMFormDialog::OnInitDialog()
{
    if (!m_title.IsEmpty())
        plat::Window::SetText(m_title.Text());
    // Closing by any way other than a successful OnOK therefore counts as cancelled.
    m_cancelled = true;
    // Only one OK button becomes a field, with IDOK_ALT preferred over IDOK. A field that is
    // already set is kept and not added a second time.
    if (!m_okField) {
        if (GetDlgItem(static_cast<int>(IDOK_ALT)))
            m_okField = new CMMButtonField(this, IDOK_ALT);
        else if (GetDlgItem(plat::IDOK))
            m_okField = new CMMButtonField(this, plat::IDOK);
        if (m_okField)
            AddField(m_okField);
    }
    if (!m_cancelField && GetDlgItem(plat::IDCANCEL)) {
        m_cancelField = new CMMButtonField(this, plat::IDCANCEL);
        AddField(m_cancelField);
    }
    // Comes after the buttons were added, so that they are attached together with the other
    // fields.
    const bool answer = AttachFields();
    if (!m_dialogTitle.IsEmpty()) {
        CStr caption = FormatCaption(CStr(plat::Window::GetText()), m_dialogTitle);
        // A template without a caption formats to an empty text, and the title then stands alone.
        if (caption.IsEmpty())
            caption = m_dialogTitle;
        SetTitle(caption);
    }
    if (m_minTrack.Width() || m_minTrack.Height())
        SetMinTrackRect(m_minTrack);
    // Reads the caption back from the window, so it must follow SetTitle to measure the final
    // text.
    WidenDialogToShowTitle(*this, CStr(plat::Window::GetText()));
    return answer;
}

void CMMFormDialog::OnOK()
{
    CMMField* current = GetCurrentField();
    // The current field may still have the focus, in which case its OnKillFocus has not yet
    // validated or committed the latest input. An invalid field simply keeps the dialog open.
    if ((current && current->Validate() != 0) || HasErrors())
        return;
    if (current && current->IsModified())
        current->CommitChange();
    // Asked after the commit, so CanClose sees the new values. If it refuses, the commit stands
    // and the dialog still counts as cancelled.
    if (!CanClose())
        return;
    m_cancelled = false;
    CloseWith(plat::IDOK);
}

void CMMFormDialog::OnCancel()
{
    if (!CanCancel())
        return;
    m_cancelled = true;
    // Must come before closing: when the window goes, a field losing the focus would otherwise
    // commit its edits, and the cancelled input would reach the view.
    SetCommitEnabledAll(false);
    CloseWith(plat::IDCANCEL);
}

void CMMFormDialog::CloseWith(int result)
{
    if (m_modeless)
        DestroyLater(); // a button of this window may be the caller
    else
        EndDialog(result);
}

bool CMMFormDialog::OnCommand(int id, int code, plat::Window* ctrl)
{
    // The alternative OK id is handled here and leads to the same OnOK; other commands go to the
    // dialog base.
    if (code == plat::Notify::Clicked && id == static_cast<int>(IDOK_ALT)) {
        OnOK();
        return true;
    }
    return plat::Dialog::OnCommand(id, code, ctrl);
}

void CMMFormDialog::OnActivate(bool active) { OnActivated(active ? 1 : 0, nullptr, false); }

void CMMFormDialog::OnDestroy()
{
    OnDestroying();
    UnsubclassAll();
}

void CMMFormDialog::OnFinalDestroy()
{
    // An observer may remove itself or others while being called, which would upset a loop over
    // the live list. The loop runs over a copy and checks the live list before each call, so one
    // that was removed meanwhile, and perhaps deleted, is not called.
    const std::vector<IObserver*> observers = m_observers;
    for (IObserver* o : observers)
        if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end())
            o->OnDialogGone();
    // Has to stay the last step, since no member may be touched after it.
    if (m_modeless)
        delete this;
}

// --- CModelessOwner ------------------------------------------------------------------

std::unique_ptr<CModelessOwner> CModelessOwner::Create(CMMFormDialog* dialog, plat::Window* parent)
{
    // The owner registers as an observer in its constructor, before the window is created, so it
    // already listens if the dialog ends during creation.
    auto owner = std::make_unique<CModelessOwner>(dialog);
    if (dialog && !dialog->IsCreated())
        dialog->CreateModeless(parent);
    return owner;
}

CModelessOwner::CModelessOwner(CMMFormDialog* dialog) : m_dialog(dialog)
{
    if (m_dialog)
        m_dialog->AddObserver(this);
}

CModelessOwner::~CModelessOwner()
{
    if (m_dialog) {
        CMMFormDialog* dialog = m_dialog;
        dialog->RemoveObserver(this); // a dialog that stays must not call back
        // Only a modeless dialog that has a window is destroyed here; a modal one is left to its
        // own loop.
        if (dialog->IsModeless() && dialog->IsCreated())
            dialog->Destroy(); // the dialog deletes itself
    }
    m_dialog = nullptr;
}

// --- CMessageFormDlg -------------------------------------------------------------------

CMessageFormDlg::CMessageFormDlg(plat::Window* parent, int templateId, bool okStartsDisabled, const CStr& title,
                                 bool visibleOnLayout)
    : CMMFormDialog(parent, templateId, title), m_okStartsDisabled(okStartsDisabled), m_visibleOnLayout(visibleOnLayout)
{
}

bool CMessageFormDlg::OnInitDialog()
{
    // The base class calls the virtual AttachFields during its initialisation. The flag tells that
    // call from later ones, which must not add the height of the status bar again.
    m_inInit = true;
    const bool answer = CMMFormDialog::OnInitDialog();
    m_inInit = false;
    return answer;
}

bool CMessageFormDlg::AttachFields()
{
    if (!m_inInit)
        return CMMBaseView::AttachFields();
    const plat::Rect client = GetClientRect();
    // The bar lies just below the present client area: with a client height of 300 and a bar
    // height of 20 it runs from 300 to 320, a strip that appears once the dialog has grown.
    const plat::Rect barRect{0, client.Height(), client.Width(), client.Height() + StatusBarHeight};
    if (!m_statusBar.IsCreated()) {
        m_statusBar.Create(this, barRect, 0, true);
        m_statusBar.SetSimple(true);
    }
    const plat::Size grown{client.Width(), client.Height() + StatusBarHeight};
    // Equal largest and smallest sizes fix the size of the dialog.
    SetMaxTrackSize(grown);
    SetMinTrackSize(grown);
    plat::Rect outer = GetRect();
    Move(plat::Rect::FromSize(outer.left, outer.top, grown.cx, grown.cy));
    // The room for the bar is reserved even when the bar stays hidden.
    m_statusBar.Show(m_visibleOnLayout);
    CMMBaseView::AttachFields();
    if (m_okStartsDisabled && m_okField)
        m_okField->Disable();
    // A current field chosen earlier keeps the focus; otherwise the first tab stop gets it. The
    // answer follows the usual dialog rule: false says the focus was set here, true leaves it to
    // the dialog.
    if (!m_currentField) {
        plat::Window* first = NextTabStop(true);
        CMMField* f = first ? FieldOfWindow(first) : nullptr;
        if (!f)
            return true;
        m_currentField = f;
    }
    FocusCurrentField();
    return false;
}

void CMessageFormDlg::ShowMessage(const CStr& text)
{
    // Messages from CMMField::ShowErrorMessage end up here; before the bar exists they are
    // dropped.
    if (m_statusBar.IsCreated())
        m_statusBar.SetSimpleText(text.Text());
}

void CMessageFormDlg::OnFieldErrorCleared(CMMField*)
{
    // When OK starts disabled, the mere absence of errors does not switch it on.
    if (HasErrors() || m_okStartsDisabled)
        return;
    if (m_okField)
        m_okField->Enable(true);
    if (m_statusBar.IsCreated())
        m_statusBar.SetSimpleText(u"");
}

bool CMessageFormDlg::CanClose()
{
    // OnOK asks this after committing the current field, so an error raised by the commit still
    // keeps the dialog open.
    if (HasErrors()) {
        if (m_okField)
            m_okField->Disable();
        return false;
    }
    return true;
}

// --- CMMPostErrorDlg ---------------------------------------------------------------------

CMMPostErrorDlg::CMMPostErrorDlg(plat::Window* parent, const CStr& message, bool shortForm, bool withCancel,
                                 const CStr& okCaption, const CStr& cancelCaption)
    : CMMFormDialog(parent, shortForm ? 1259 : 1263, ApplicationName()), m_message(message), m_okCaption(okCaption),
      m_cancelCaption(cancelCaption), m_withCancel(withCancel)
{
    auto* text = new CMessageTextField(1007);
    // There is no window yet; the field keeps the text until its control is attached.
    text->SetText(message);
    AddField(text);
}

bool CMMPostErrorDlg::OnInitDialog()
{
    const bool answer = CMMFormDialog::OnInitDialog();
    plat::Window* ok = GetDlgItem(plat::IDOK);
    plat::Window* cancel = GetDlgItem(plat::IDCANCEL);
    if (ok && !m_okCaption.IsEmpty())
        ok->SetText(m_okCaption.Text());
    if (cancel && !m_cancelCaption.IsEmpty())
        cancel->SetText(m_cancelCaption.Text());
    // With no Cancel button, OK goes halfway between the two left edges: 40 and 140 give 90. This
    // must precede FitMessage, which records the button's place as the one to keep.
    if (!m_withCancel && ok && cancel) {
        const plat::Rect o = ok->GetRect();
        const plat::Rect c = cancel->GetRect();
        const int left = (o.left + c.left) / 2;
        ok->Move(plat::Rect::FromSize(left, o.top, o.Width(), o.Height()));
        cancel->Show(false);
    }
    FitMessage();
    return answer;
}

CMMPostErrorDlg::~CMMPostErrorDlg() = default;

plat::Window* CMMPostErrorDlg::GetTextWindow()
{
    // Once the message has moved to the scrolling box, layout must work on that box and not on the
    // hidden template text.
    if (m_scroller && m_scroller->IsCreated())
        return m_scroller.get();
    return GetDlgItem(1007);
}

void CMMPostErrorDlg::FitMessage()
{
    plat::Window* text = GetDlgItem(1007);
    plat::Window* ok = GetDlgItem(plat::IDOK);
    if (!text || !ok)
        return;
    const plat::Rect client = GetClientRect();
    const plat::Rect t = text->GetRect();
    // The distances are measured on the untouched template, before any resizing; Layout rebuilds
    // every later size from them.
    m_textMargins = {t.left, t.top, client.Width() - t.right, client.Height() - t.bottom};
    m_buttonsFromFoot = client.Height() - ok->GetRect().top;
    m_okFromMiddle = ok->GetRect().left - client.Width() / 2;
    if (plat::Window* cancel = GetDlgItem(plat::IDCANCEL))
        m_cancelFromMiddle = cancel->GetRect().left - client.Width() / 2;
    // Size events before this point find no recorded distances, and Layout ignores them.
    m_laidOut = true;
    // The template's size is the least; a longer text makes the window
    // taller, as far as the screen has room (then the text scrolls).
    SetMinTrackSize({client.Width(), client.Height()});
    plat::Image image(1, 1);
    plat::DC dc(image);
    dc.SetFont(text->GetFont());
    const unsigned flags = plat::Align::WordBreak | plat::Align::NoPrefix;
    const int line = dc.CalcTextRect(u"X", {0, 0, t.Width(), 0}, flags).Height();
    // Half a line is added as spare room: five lines of 16 need 80 + 8 = 88.
    const int needed = dc.CalcTextRect(m_message.Text(), {0, 0, t.Width(), 0}, flags).Height() + line / 2;
    if (needed <= t.Height())
        return;
    const plat::Rect outer = GetRect();
    const plat::Rect screen = plat::ScreenWorkArea(this);
    const int frame = std::max(0, outer.Height() - client.Height());
    // The greatest text height that leaves room for the frame and the rest of the dialog. For a
    // screen of 1000, a frame of 40, a client height of 200 and a text height of 100 it is 1000 -
    // 40 - 100 = 860. It never falls below the template's text height.
    const int most = std::max(t.Height(), screen.Height() - frame - (client.Height() - t.Height()));
    if (needed > most) {
        // Taller than the screen: the text scrolls in a read-only box.
        m_scroller = std::make_unique<plat::Edit>();
        if (m_scroller->Create(this, plat::ControlKind::Edit, kScrollingTextId, m_message.Text(), t, "multiline readonly")) {
            m_scroller->SetFont(text->GetFont());
            m_scroller->SetBackground(plat::GetSysColor(plat::SysColor::ButtonFace));
            text->Show(false);
        } else {
            // Without the box, GetTextWindow falls back to the template's text, which has not been
            // hidden.
            m_scroller.reset();
        }
    }
    // With the same numbers, a text needing 1200 gives 200 + 860 - 100 = 960, and with the frame
    // of 40 exactly the screen height.
    const int height = client.Height() + std::min(needed, most) - t.Height();
    // The dialog moves up only as far as its foot requires: on a screen from 0 to 1000, a height
    // of 500 and a frame of 40 turn a top of 600 into 460, while a top of 300 stays.
    const int top = std::max(screen.top, std::min(outer.top, screen.bottom - height - frame));
    Move(plat::Rect::FromSize(outer.left, top, client.Width(), height));
    // A text that fits is not cut by a smaller window.
    if (!m_scroller)
        SetMinTrackSize({client.Width(), height});
    const plat::Rect grown = GetClientRect();
    Layout(grown.Width(), grown.Height());
}

void CMMPostErrorDlg::OnSize(int cx, int cy)
{
    CMMFormDialog::OnSize(cx, cy);
    Layout(cx, cy);
}

void CMMPostErrorDlg::Layout(int cx, int cy)
{
    plat::Window* text = GetTextWindow();
    plat::Window* ok = GetDlgItem(plat::IDOK);
    plat::Window* cancel = GetDlgItem(plat::IDCANCEL);
    if (!m_laidOut || !text || !ok)
        return;
    const plat::Rect& m = m_textMargins;
    // The lower bound of 1 keeps the text's size positive when the window is smaller than its
    // margins.
    text->Move(plat::Rect::FromSize(m.left, m.top, std::max(1, cx - m.left - m.right),
                                    std::max(1, cy - m.top - m.bottom)));
    // The buttons keep their places around the middle, at the foot.
    const int top = cy - m_buttonsFromFoot;
    const plat::Rect o = ok->GetRect();
    // In a client 300 wide, a button at 90 is recorded as 90 - 150 = -60; at a width of 400 it
    // lands at 200 - 60 = 140.
    ok->Move(plat::Rect::FromSize(cx / 2 + m_okFromMiddle, top, o.Width(), o.Height()));
    if (cancel) {
        const plat::Rect c = cancel->GetRect();
        cancel->Move(plat::Rect::FromSize(cx / 2 + m_cancelFromMiddle, top, c.Width(), c.Height()));
    }
}
