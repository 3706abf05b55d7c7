/*
 * Shows a text item in a rich edit control and carries changes both ways. A notification from the
 * item pushes its text, alignment, font and options into the control, and an edit comes back
 * through OnContentChanged as RTF. While text is being applied, change notices are off and a flag
 * is raised, so the control's own loading is not stored as an edit. The menu commands for
 * alignment and font change the item, not the control, and rely on the item's notification to show
 * the result.
 */
#include "reports/CReportTextWin.h"

#include "platform/window/Clipboard.h"
#include "reports/CReportTypeWin.h"
#include "reports/CRptFontDialog.h"

namespace {
bool EditTextItemFont(CReportFont& font, plat::Window* parent) { return EditItemFont(font, parent); }
} // namespace

bool (*CReportTextWin::s_editFont)(CReportFont& font, plat::Window* parent) = EditTextItemFont;

CReportTextWin::CReportTextWin() = default;

CReportTextWin::~CReportTextWin()
{
    CReportDataItemViewBase::Detach();
    Destroy();
}

// The hint does not narrow the work: the four steps run for every hint, with the text first
// because the later ones format it.
void CReportTextWin::OnLinkNotify(unsigned long hint)
{
    HandleLinkHint(hint);
    ApplyText();
    ApplyAlignment();
    ApplyFont();
    ApplyOptions();
}

bool CReportTextWin::CreateItemWindow(CReportDataItemBase* item, plat::Window* parent)
{
    PrepareCreate(item, parent);
    plat::Rect r = GetPixelRect();
    int sx = 0, sy = 0;
    if (m_typeWin)
        m_typeWin->GetScrollPos(sx, sy);
    // The item's place is in report coordinates, the control's in the scrolled parent: top 500
    // with a scroll of 200 becomes 300.
    r = {r.left - sx, r.top - sy, r.right - sx, r.bottom - sy};
    SetNotifyChanges(false);
    const bool ok = CreateControl(r, parent) != -1;
    // Restored on failure too, before the result is looked at.
    SetNotifyChanges(true);
    if (ok)
        OnItemCreate();
    return ok;
}

void CReportTextWin::ApplyText()
{
    CReportTextData* t = GetTextItem();
    if (!t || !IsCreated())
        return;
    // Without this guard, loading plain text could be stored back as RTF. That would clear the
    // pending flag, and ApplyFont would then ignore later font changes.
    m_applying = true;
    SetNotifyChanges(false);
    if (t->GetTextPending() != 0) {
        SetPlainText(t->GetText().Text());
        SetCharFormatAll(t->GetFont().ToCharFormat());
        const int len = GetTextLength();
        SetSel(len, len);
    } else if (!t->GetText().Text().empty())
        CRptRichEditCtrl::StreamInRtf(t->GetText());
    SetNotifyChanges(true);
    m_applying = false;
}

void CReportTextWin::ApplyFont()
{
    CReportTextData* t = GetTextItem();
    // Rich text has its own character formats, which the item font would overwrite.
    if (!t || !IsCreated() || t->GetTextPending() == 0)
        return;
    SetNotifyChanges(false);
    SetCharFormatAll(t->GetFont().ToCharFormat());
    SetNotifyChanges(true);
}

void CReportTextWin::ApplyAlignment()
{
    CReportTextData* t = GetTextItem();
    if (!t || !IsCreated())
        return;
    SetNotifyChanges(false);
    // The mask leaves 0 to 3; the value 3 names no alignment and changes nothing.
    switch (t->GetOptions() & CReportTextData::AlignMask) {
    case 0: SetAlignmentLeft(); break;
    case 1: SetAlignmentCentre(); break;
    case 2: SetAlignmentRight(); break;
    default: break;
    }
    SetNotifyChanges(true);
}

void CReportTextWin::ApplyOptions()
{
    CReportTextData* t = GetTextItem();
    if (!t || !IsCreated())
        return;
    const uint8_t o = t->GetOptions();
    SetAutoVScroll(o & CReportTextData::AutoVScroll);
    SetAutoHScroll(o & CReportTextData::AutoHScroll);
    SetFollowsContent(o & CReportTextData::FitHeight);
    SetReadOnly(o & CReportTextData::ReadOnly);
    SetWholeTextFormatting(o & CReportTextData::SingleFormat);
}

void CReportTextWin::FitToContent() { SetHeightPixels(ContentHeight(), false); }

void CReportTextWin::OnContentChanged()
{
    CReportTextData* t = GetTextItem();
    if (!t || m_applying || t->GetText().Text().empty())
        return;
    // StoreRichText clears the pending flag but does not notify the views, so typing does not
    // reload the control under the caret.
    CStr rtf;
    CRptRichEditCtrl::StreamOutRtf(rtf);
    t->StoreRichText(rtf);
}

plat::Rect CReportTextWin::PrintPage(plat::DC& dc, int page, const plat::Rect& bodyArea)
{
    if (!HasSliceOnPage(page))
        return {};
    plat::Rect s = GetSliceRect(page);
    // Four screen units scaled to the device: with m_deviceY 600 and m_screenY 96 the slice moves
    // down by 2400 / 96 = 25. A zero m_screenY gives no shift instead of a division by zero.
    const int down = m_screenY > 0 ? m_deviceY * 4 / m_screenY : 0;
    s.top += down;
    s.bottom += down;
    plat::Rect tw = ToTwips(s);
    plat::Rect body = ToTwips(bodyArea);
    // The shift can push the slice past the page body, so its bottom is cut there.
    tw.bottom = std::min(tw.bottom, body.bottom);
    RenderInto(dc, tw);
    return GetDeviceRect(dc);
}

void CReportTextWin::WriteText(std::u16string& out)
{
    out += u"\r\n";
    for (int i = 0; i < GetParagraphCount(); ++i) {
        std::u16string line = GetParagraphText(i);
        if (!line.empty())
            out += line;
    }
    out += u"\r\n";
}

void CReportTextWin::OpenContextMenu(plat::Point screen)
{
    if (!IsInteractive())
        return;
    // The menu is loaded at the first opening and kept. One given through SetContextMenu takes
    // precedence, and a failed load is tried again next time.
    if (!m_menu) {
        auto menu = std::make_unique<plat::PopupMenu>();
        if (menu->Load(207))
            m_menu = std::move(menu);
    }
    if (!m_menu)
        return;
    plat::PopupMenu::Track(m_menu->SubMenu(0), this, screen);
}

bool CReportTextWin::OnCommand(int id, int code, plat::Window* ctrl)
{
    CReportTextData* t = GetTextItem();
    if (!t || !m_menu)
        return plat::Window::OnCommand(id, code, ctrl);
    switch (id) {
    case 34009: t->SetLeft(); break;
    case 34010: t->SetCentered(); break;
    case 34011: t->SetRight(); break;
    case 34012: {
        // The editor works on a copy, so a false answer leaves the item's font as it was.
        CReportFont f = t->GetFont();
        if (s_editFont && s_editFont(f, this))
            t->SetFont(f);
        break;
    }
    case 34013: {
        int s, e;
        GetSel(s, e);
        // With nothing selected the whole text is copied: the selection is widened for the copy,
        // then the caret returns to where it was.
        if (s == e) {
            SetSel(0, -1);
            Copy();
            SetSel(s, e);
        } else
            Copy();
        break;
    }
    default:
        return plat::Window::OnCommand(id, code, ctrl);
    }
    SetFocus();
    return true;
}

bool CReportTextWin::OnKeyDown(int vk, bool shift, bool control, bool alt)
{
    // F1 + 8 is F9, since function key codes are consecutive; Shift+F9 opens the menu at the
    // window's top left corner.
    if (vk == plat::Key::F1 + 8 && shift) {
        OpenContextMenu(ClientToScreen({0, 0}));
        return true;
    }
    // The item view gets these keys first; those it declines go on to the edit control.
    if (vk == plat::Key::Tab || vk == plat::Key::PageUp || vk == plat::Key::PageDown) {
        if (OnItemKeyDown(vk, shift, control))
            return true;
    }
    return CRptRichEditCtrl::OnKeyDown(vk, shift, control, alt);
}

void CReportTextWin::OnSetFocus(plat::Window*) { OnItemSetFocus(); }
void CReportTextWin::OnKillFocus(plat::Window* next) { OnItemKillFocus(next); }

bool CReportTextWin::OnMouseDown(plat::Point, int, bool)
{
    OnItemMouseDown();
    return false;
}

bool CReportTextWin::OnMouseMove(plat::Point)
{
    OnItemMouseMove();
    return false;
}

bool CReportTextWin::OnContextMenu(plat::Point screen)
{
    OpenContextMenu(screen);
    return true;
}
