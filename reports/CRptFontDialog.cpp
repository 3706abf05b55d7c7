/*
 * Lets the user edit one report font record in the platform font dialog and converts between
 * stored sizes and pixel heights. EditItemFont runs the dialog: the constructor turns the record
 * into a platform font, OnOK writes size, style and face back, and EditItemFont adds the colour
 * after the dialog has closed. The dialog holds a reference to the record, so the record must
 * outlive it.
 */
#include "reports/CRptFontDialog.h"

#include "platform/window/Controls.h"

// The product is formed in 64 bits and the division drops the fraction towards zero: size 17 at 96
// gives -1632 / 100 = -16.
int32_t HeightFromSize(int32_t size, int v) { return static_cast<int32_t>(-(int64_t(v) * size) / 100); }

int32_t SizeFromHeight(int32_t h, int v)
{
    if (v <= 0)
        return 0;
    // The first estimate can be off because both divisions truncate, so the loops step it until it
    // converts back. For h = -16 at 96, r starts at -16, which gives only -15; one step to -17
    // gives -16, and the answer is 17.
    int64_t r = (int64_t(h) * 100) / v;
    int guard = 0;
    while ((int64_t(v) * r) / 100 > h && guard++ < 1000)
        --r;
    guard = 0;
    while ((int64_t(v) * r) / 100 < h && guard++ < 1000)
        ++r;
    return static_cast<int32_t>(-r);
}

std::u16string StyleNameOf(int32_t weight, bool italic)
{
    if (weight == 700 && italic)
        return u"Bold Italic";
    if (weight == 700)
        return u"Bold";
    return italic ? u"Italic" : u"Regular";
}

int ReportWindowDpiY(const plat::Window*) { return 96; }

CRptFontDialog::CRptFontDialog(CReportFont& font, plat::Window* parent, uint32_t flags)
    : plat::FontDialog(font.ToLogFont(ReportWindowDpiY(parent)), flags, TemplateId), m_font(font), m_parent(parent)
{
    const plat::LogFont lf = font.ToLogFont(ReportWindowDpiY(parent));
    SetResolution(ReportWindowDpiY(parent));
    if (flags & plat::FontFlags::Effects)
        SetColor(font.GetColor());
    SetStyleName(StyleNameOf(lf.weight, lf.italic != 0));
    // OnOK compares against this face to tell whether the user chose another one.
    m_startFace = lf.face;
}

bool CRptFontDialog::OnInitDialog()
{
    const bool answer = plat::FontDialog::OnInitDialog();
    const bool shared = m_font.m_shared == 1;
    if (auto* box = GetDlgItemAs<plat::Button>(SharedBox))
        box->SetCheck(shared ? 1 : 0);
    EnableStandardControls(!shared);
    return answer;
}

bool CRptFontDialog::IsSharedTicked() const
{
    auto* box = GetDlgItemAs<plat::Button>(SharedBox);
    return box && box->GetCheck() != 0;
}

bool CRptFontDialog::OnCommand(int id, int code, plat::Window* ctrl)
{
    if (id == SharedBox && code == plat::Notify::Clicked) {
        const bool ticked = IsSharedTicked();
        m_font.m_shared = ticked ? 1 : 0;
        EnableStandardControls(!ticked);
        return true;
    }
    return plat::FontDialog::OnCommand(id, code, ctrl);
}

void CRptFontDialog::OnOK()
{
    // A size that does not read keeps the dialog open (the base marks it)
    // and the record as it was, for a Cancel after it.
    if (!CheckSize()) {
        plat::FontDialog::OnOK();
        return;
    }
    if (IsSharedTicked()) {
        m_font.m_shared = 1;
    } else {
        const plat::LogFont lf = CurrentLogFont();
        // The upper four style bits are carried over; the lower four start at zero and the flags
        // are set again from the dialog.
        uint8_t style = uint8_t(m_font.m_own.style & 0xF0);
        if (lf.weight == 700)
            style |= CReportFont::Bold;
        if (lf.italic)
            style |= CReportFont::Italic;
        if (lf.underline)
            style |= CReportFont::Underline;
        if (lf.strikeOut)
            style |= CReportFont::StrikeOut;
        // The record keeps its own face name while the face shown is unchanged.
        const CStr face = lf.face == m_startFace ? m_font.GetEffective().face : CStr(lf.face);
        m_font.m_own.style = style;
        m_font.m_own.size = SizeFromHeight(lf.height, ReportWindowDpiY(m_parent));
        m_font.m_own.face = face;
    }
    plat::FontDialog::OnOK();
}

bool EditItemFont(CReportFont& font, plat::Window* window, uint32_t flags)
{
    if (flags == 0)
        flags = CRptFontDialog::DefaultFlags;
    CRptFontDialog dlg(font, window, flags);
    if (dlg.DoModal(window) != plat::IDOK)
        return false;
    if (font.m_shared == 1) {
        // An index beyond the table falls back to entry 0. The entry's colour is copied into the
        // item's own fields, so both agree while the font is shared.
        const SReportFontStyle& entry = CReportFontTable::Get(font.m_index < CReportFontTable::Count ? font.m_index : 0);
        font.m_own.red = entry.red;
        font.m_own.green = entry.green;
        font.m_own.blue = entry.blue;
    } else {
        const plat::Color c = dlg.GetColor();
        font.m_own.red = uint8_t(plat::RedOf(c));
        font.m_own.green = uint8_t(plat::GreenOf(c));
        font.m_own.blue = uint8_t(plat::BlueOf(c));
    }
    return true;
}
