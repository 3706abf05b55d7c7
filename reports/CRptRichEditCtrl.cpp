/*
 * Runs a rich edit control that can fit its height to its text and handles formatting keys itself.
 * Two bits of m_flags steer it: bit 1 makes the formatting keys act on the whole text, bit 2 makes
 * the window follow the content. Edits and most format changes end in KeepHeight, which measures
 * the lines with ContentHeight and moves the window when the height differs. Rich text goes in and
 * out as CStr through the two streaming methods.
 */
#include "reports/CRptRichEditCtrl.h"

#include <algorithm>

#include "platform/draw/DC.h"
#include "platform/draw/FontFaces.h"

int NextReportControlId()
{
    // The counter is raised before it is returned, so the first id is 0x6001. Ids are not given
    // back when a control goes away.
    static int next = 0x6000;
    return ++next;
}

bool (*CRptRichEditCtrl::s_chooseFont)(plat::CharFormat& format) = nullptr;

CRptRichEditCtrl::CRptRichEditCtrl() : m_controlId(NextReportControlId()) {}
CRptRichEditCtrl::~CRptRichEditCtrl() = default;

// Answers the control id, or -1 when the window could not be created.
int CRptRichEditCtrl::CreateControl(const plat::Rect& rect, plat::Window* parent)
{
    m_edgeX = m_edgeY = 2;
    if (!CreateRichEdit(parent, m_controlId, rect))
        return -1;
    plat::CharFormat def;
    // Bold, italic, underline and strikeout are in the mask but not in the effects, so the default
    // format switches them off explicitly.
    def.mask = plat::CharFormat::MaskBold | plat::CharFormat::MaskItalic | plat::CharFormat::MaskUnderline |
               plat::CharFormat::MaskStrikeOut | plat::CharFormat::MaskFace | plat::CharFormat::MaskSize |
               plat::CharFormat::MaskColor;
    def.effects = plat::CharFormat::EffectAutoColor;
    def.face = u"Verdana";
    // A point is 20 twips, so 144 twips are 7.2 points.
    def.heightTwips = 144;
    SetDefaultCharFormat(def);
    SetText(u"My Rich Edit Window");
    KeepHeight();
    return m_controlId;
}

void CRptRichEditCtrl::SetAlignmentAll(plat::ParaAlign align)
{
    // The format calls act on the selection, so everything is selected first. Afterwards the caret
    // stands at the end of the text; the earlier selection is not restored.
    SetSel(0, -1);
    SetParaAlignment(align);
    const int len = GetTextLength();
    SetSel(len, len);
}

void CRptRichEditCtrl::SetCharFormatAll(const plat::CharFormat& format)
{
    SetSel(0, -1);
    SetSelCharFormat(format);
    const int len = GetTextLength();
    SetSel(len, len);
}

void CRptRichEditCtrl::SetAutoVScroll(bool on)
{
    SetOptions(on ? (GetOptions() | OptAutoVScroll) : (GetOptions() & ~OptAutoVScroll));
}

void CRptRichEditCtrl::SetAutoHScroll(bool on)
{
    SetOptions(on ? (GetOptions() | OptAutoHScroll) : (GetOptions() & ~OptAutoHScroll));
}

void CRptRichEditCtrl::SetFollowsContent(bool on)
{
    // The old flag is tested before it is changed below, so the window is resized only when the
    // option goes from off to on. KeepHeight would do nothing here, as the bit is not set yet.
    if (!FollowsContent() && on && IsCreated()) {
        plat::Rect r = GetRect();
        Move(plat::Rect::FromSize(r.left, r.top, r.Width(), ContentHeight()));
    }
    m_flags = on ? uint8_t(m_flags | 2) : uint8_t(m_flags & ~2);
}

void CRptRichEditCtrl::SetWholeTextFormatting(bool on)
{
    if (!WholeTextFormatting() && on && IsCreated()) {
        int s, e;
        GetSel(s, e);
        SetSel(0, -1);
        // Switching the option on applies the format read for the whole text back to all of it,
        // then restores the user's selection.
        plat::CharFormat common = GetSelCharFormat();
        SetSelCharFormat(common);
        SetSel(s, e);
    }
    m_flags = on ? uint8_t(m_flags | 1) : uint8_t(m_flags & ~1);
}

int CRptRichEditCtrl::ContentHeight() const
{
    if (!IsCreated() || GetClientRect().Width() <= 0)
        return 0;
    const int dpiY = 96;
    // The one-pixel image only supplies a device context for measuring fonts; nothing is drawn on
    // it.
    plat::Image scratch(1, 1);
    plat::DC dc(scratch);
    int sum = 0;
    int lastInternal = 0;
    for (int start : LineStarts()) {
        // The font at the start of a line stands for the whole line, so a larger font further
        // along does not add height.
        plat::CharFormat f = GetCharFormatAt(start);
        plat::LogFont lf;
        // There are 1440 twips to an inch: 144 twips at 96 dpi are 9.6, cut to 9, and the minus
        // sign asks for a character height of 9 pixels.
        lf.height = -static_cast<int32_t>((int64_t(dpiY) * f.heightTwips) / 1440);
        lf.weight = (f.mask & plat::CharFormat::MaskBold) && (f.effects & plat::CharFormat::EffectBold) ? 700 : 400;
        lf.italic = (f.mask & plat::CharFormat::MaskItalic) && (f.effects & plat::CharFormat::EffectItalic);
        lf.underline = (f.mask & plat::CharFormat::MaskUnderline) && (f.effects & plat::CharFormat::EffectUnderline);
        lf.strikeOut = (f.mask & plat::CharFormat::MaskStrikeOut) && (f.effects & plat::CharFormat::EffectStrikeOut);
        lf.face = f.face;
        dc.SetFont(plat::FontFromLogFont(lf));
        plat::TextMetrics tm = dc.GetTextMetrics();
        sum += tm.height + tm.externalLeading;
        // Overwritten on each pass, so only the last line's internal leading reaches the sum.
        lastInternal = std::max(0, tm.height - std::abs(lf.height));
    }
    // With an edge of 2 the fixed part is 4 + 2 = 6 pixels.
    return sum + lastInternal + 2 * m_edgeY + 2 * 1;
}

void CRptRichEditCtrl::StreamOutRtf(CStr& text) const
{
    // Without a window the caller's text stays as it was.
    if (!IsCreated())
        return;
    text = CStr();
    const std::string rtf = plat::RichEdit::StreamOutRtf();
    text = CStr(std::u16string(rtf.begin(), rtf.end()));
}

void CRptRichEditCtrl::StreamInRtf(const CStr& text)
{
    if (text.Text().empty() || !IsCreated())
        return;
    std::string rtf;
    rtf.reserve(text.Text().size());
    // RTF is plain 7-bit text that escapes other characters, so a unit of 0x80 or above becomes a
    // question mark.
    for (char16_t c : text.Text())
        rtf.push_back(c < 0x80 ? char(c) : '?');
    plat::RichEdit::StreamInRtf(rtf);
}

void CRptRichEditCtrl::KeepHeight()
{
    if (FollowsContent() && IsCreated()) {
        plat::Rect r = GetRect();
        const int h = ContentHeight();
        if (h != r.Height())
            Move(plat::Rect::FromSize(r.left, r.top, r.Width(), h));
    }
}

void CRptRichEditCtrl::OnContentChanged() { KeepHeight(); }

bool CRptRichEditCtrl::OnKeyDown(int vk, bool shift, bool control, bool alt)
{
    // Ctrl with Alt is left out because AltGr arrives as that pair on many keyboards and types
    // characters.
    if (control && !alt) {
        // Holding Ctrl+B would otherwise flip bold back and forth; OnKeyUp clears m_keyDown, so
        // the next press counts again.
        if (m_keyDown == vk)
            return true; // a repeat of a key that is down
        m_keyDown = vk;
        int s, e;
        GetSel(s, e);
        const bool whole = WholeTextFormatting();
        // Read before begin() widens the selection, so in whole-text mode a toggle still goes by
        // the format at the user's own selection.
        plat::CharFormat cur = GetSelCharFormat();
        auto begin = [&] {
            if (whole)
                SetSel(0, -1);
        };
        auto end = [&] {
            if (whole)
                SetSel(s, e);
        };
        auto toggle = [&](uint32_t mask, uint32_t effect) {
            plat::CharFormat f;
            f.mask = mask;
            // An attribute missing from the mask counts as off, so the key switches it on.
            const bool on = (cur.mask & mask) && (cur.effects & effect);
            f.effects = on ? 0 : effect;
            begin();
            SetSelCharFormat(f);
            end();
        };
        switch (vk) {
        case 'C': case plat::Key::Insert: Copy(); return true;
        case 'V': Paste(); return true;
        case 'X': Cut(); return true;
        case 'Z': if (CanUndo()) Undo(); return true;
        case 'B': toggle(plat::CharFormat::MaskBold, plat::CharFormat::EffectBold); KeepHeight(); return true;
        case 'I': toggle(plat::CharFormat::MaskItalic, plat::CharFormat::EffectItalic); return true;
        case 'U': toggle(plat::CharFormat::MaskUnderline, plat::CharFormat::EffectUnderline); KeepHeight(); return true;
        case 'E': begin(); SetParaAlignment(plat::ParaAlign::Center); end(); return true;
        case 'L': begin(); SetParaAlignment(plat::ParaAlign::Left); end(); return true;
        case 'R': begin(); SetParaAlignment(plat::ParaAlign::Right); end(); return true;
        case 'F': {
            plat::CharFormat f = cur;
            if (s_chooseFont && s_chooseFont(f)) {
                begin();
                // Without a selection the word at the caret takes the font. end() restores the
                // selection only in whole-text mode, so the word stays selected.
                if (!whole && s == e)
                    SelectWordAtCaret();
                SetSelCharFormat(f);
                end();
                KeepHeight();
            }
            SetFocus();
            return true;
        }
        case KeyAdd:
        case KeySubtract: {
            begin();
            // Unlike cur, this is read after begin(), so in whole-text mode it is the format of
            // the entire text.
            plat::CharFormat f = GetSelCharFormat();
            plat::CharFormat size;
            size.mask = plat::CharFormat::MaskSize;
            // One press changes the size by 72 twips (3.6 points), and 20 twips (1 point) is the
            // floor: 144 goes to 72, then to 20.
            size.heightTwips = std::max(20, f.heightTwips + (vk == KeyAdd ? 72 : -72));
            SetSelCharFormat(size);
            end();
            KeepHeight();
            return true;
        }
        default:
            return false;
        }
    }
    // Escape leaves the editor: the parent gets the focus and the text is scrolled back to its
    // start.
    if (vk == plat::Key::Escape) {
        KeepHeight();
        if (plat::Window* p = GetParent())
            p->SetFocus();
        ScrollToTop();
        return true;
    }
    (void)shift;
    return false;
}

bool CRptRichEditCtrl::OnKeyUp(int vk, bool, bool, bool)
{
    if (vk == m_keyDown)
        m_keyDown = 0;
    return false;
}

bool CRptRichEditCtrl::OnChar(char16_t ch) { return ch == u'\t'; }
