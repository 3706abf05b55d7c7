#include "reports/CRptDefStyleDialog.h"

#include "foundation/Format.h"
#include "platform/fontdialog/FontDialog.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "platform/window/MessageBox.h"
#include "reports/CReportFont.h"
#include "reports/CRptFontDialog.h"
#include "reports/DefaultCurveStyle.h"

namespace {
constexpr int32_t kFillPatternOfIndex[] = {-1, 2, 4, 5, 3, 0, 1};

// The list of shared fonts: a double click changes the row's font.
class CRptStyleFontList : public plat::ListView {
public:
    explicit CRptStyleFontList(CRptDefStyleDialog* dialog) : m_dialog(dialog) {}
    void OnItemClick(int, int button, bool doubleClick) override
    {
        if (doubleClick && button == 1)
            m_dialog->ChangeSelectedFont();
    }

private:
    CRptDefStyleDialog* m_dialog;
};
} // namespace

int FillPatternToIndex(int32_t pattern)
{
    for (int i = 0; i < 7; ++i)
        if (kFillPatternOfIndex[i] == pattern)
            return i;
    return 0;
}

int32_t FillIndexToPattern(int index) { return index >= 1 && index <= 6 ? kFillPatternOfIndex[index] : -1; }

bool ReadStyleWidth(plat::Dialog& dialog, int controlId, int& value)
{
    plat::Window* edit = dialog.GetDlgItem(controlId);
    const std::u16string text = edit ? edit->GetText() : std::u16string();
    if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'9') {
        value = text[0] - u'0';
        return true;
    }
    plat::MessageBoxRequest box;
    box.owner = &dialog;
    box.text = CStr(wformat(CStr(2797)) % 1 % 9).Text();
    box.icon = plat::MsgIcon::Exclamation;
    plat::ShowMessageBox(box);
    if (edit) {
        edit->SetFocus();
        if (auto* e = dynamic_cast<plat::Edit*>(edit))
            e->SetSel(0, -1);
    }
    return false;
}

CRptDefStyleDialog::CRptDefStyleDialog(plat::Window* parent) : plat::Dialog(TemplateId), m_parent(parent) {}

CRptDefStyleDialog::~CRptDefStyleDialog() = default;

bool CRptDefStyleDialog::OnInitDialog()
{
    m_list = std::make_unique<CRptStyleFontList>(this);
    if (m_list->AttachTo(this, FontList)) {
        m_list->SetMultiSelect(false);
        m_list->InsertColumn(0, plat::res::String16(2779), m_list->GetClientRect().Width());
        for (int i = 0; i < 9; ++i)
            m_list->InsertItem(i, plat::res::String16(2770 + i));
        m_list->SetItemSelected(0, true);
    }
    SDefaultCurveStyle style;
    GetDefaultCurveStyle(style);
    m_lineWidth = style.lineWidth;
    m_fillIndex = FillPatternToIndex(style.fillPattern);
    m_frameWidth = style.frameWidth;
    if (plat::Window* e = GetDlgItem(LineWidth))
        e->SetText(m_lineWidth >= 0 && m_lineWidth < 10 ? std::u16string(1, char16_t(u'0' + m_lineWidth))
                                                        : std::u16string());
    if (auto* e = GetDlgItemAs<plat::Edit>(LineWidth))
        e->SetLimitText(1);
    if (auto* c = GetDlgItemAs<plat::ComboBox>(FillPattern)) {
        for (int id = 2881; id <= 2887; ++id)
            c->AddString(plat::res::String16(id));
        c->SetCurSel(m_fillIndex);
    }
    if (plat::Window* e = GetDlgItem(FrameWidth))
        e->SetText(m_frameWidth >= 0 && m_frameWidth < 10 ? std::u16string(1, char16_t(u'0' + m_frameWidth))
                                                          : std::u16string());
    if (auto* e = GetDlgItemAs<plat::Edit>(FrameWidth))
        e->SetLimitText(1);
    return true;
}

bool CRptDefStyleDialog::OnCommand(int id, int code, plat::Window* ctrl)
{
    switch (id) {
    case ChangeFont:
        if (code == plat::Notify::Clicked)
            ChangeSelectedFont();
        return true;
    case SaveClose:
        if (code == plat::Notify::Clicked)
            SaveAndClose();
        return true;
    case CloseButton:
        if (code == plat::Notify::Clicked)
            OnCancel();
        return true;
    default: return plat::Dialog::OnCommand(id, code, ctrl);
    }
}

void CRptDefStyleDialog::ChangeSelectedFont()
{
    const int row = m_list ? m_list->GetNextSelected(-1) : -1;
    if (row < 0 || row > 8)
        return;
    SReportFontStyle& e = CReportFontTable::GetForEdit(row + 1);
    const int v = ReportWindowDpiY(m_parent);
    plat::LogFont lf;
    lf.height = int32_t(-(int64_t(v) * e.size) / 100);
    lf.escapement = e.escapement;
    lf.orientation = e.escapement;
    lf.weight = (e.style & CReportFont::Bold) ? 700 : 0;
    lf.italic = (e.style & CReportFont::Italic) ? 1 : 0;
    lf.underline = (e.style & CReportFont::Underline) ? 1 : 0;
    lf.strikeOut = (e.style & CReportFont::StrikeOut) ? 1 : 0;
    lf.face = plat::FamilyForFace(e.face.Text());
    const std::u16string shownFace = lf.face;
    using namespace plat::FontFlags;
    plat::FontDialog dlg(lf, ScreenFonts | PrinterFonts | InitToLogFont | UseStyle | Effects | ForceFontExist);
    dlg.SetResolution(v);
    dlg.SetColor(plat::Rgb(e.red, e.green, e.blue));
    dlg.SetStyleName(StyleNameOf(lf.weight, lf.italic != 0));
    if (dlg.DoModal(this) != plat::IDOK)
        return;
    const plat::LogFont& chosen = dlg.GetLogFont();
    uint8_t style = uint8_t(e.style & 0xF0);
    if (chosen.weight == 700)
        style |= CReportFont::Bold;
    if (chosen.italic)
        style |= CReportFont::Italic;
    if (chosen.underline)
        style |= CReportFont::Underline;
    if (chosen.strikeOut)
        style |= CReportFont::StrikeOut;
    e.style = style;
    e.size = SizeFromHeight(chosen.height, v);
    if (chosen.face != shownFace)
        e.face = CStr(chosen.face);
    const plat::Color c = dlg.GetColor();
    e.red = uint8_t(plat::RedOf(c));
    e.green = uint8_t(plat::GreenOf(c));
    e.blue = uint8_t(plat::BlueOf(c));
    e.escapement = chosen.orientation;
}

void CRptDefStyleDialog::SaveAndClose()
{
    const bool stylesSaved = CReportFontTable::SaveStyleFile();
    int line = 0, frame = 0;
    if (!ReadStyleWidth(*this, LineWidth, line) || !ReadStyleWidth(*this, FrameWidth, frame))
        return;
    auto* c = GetDlgItemAs<plat::ComboBox>(FillPattern);
    m_lineWidth = line;
    m_frameWidth = frame;
    m_fillIndex = c ? c->GetCurSel() : 0;
    SDefaultCurveStyle& record = DefaultCurveStyleForEdit();
    record.lineWidth = uint16_t(line);
    record.fillPattern = FillIndexToPattern(m_fillIndex);
    record.frameWidth = uint16_t(frame);
    const bool curveSaved = SaveDefaultCurveStyle();
    if (stylesSaved && curveSaved) {
        EndDialog(CloseButton);
        return;
    }
    plat::MessageBoxRequest box;
    box.owner = this;
    box.text = plat::res::String16(!stylesSaved && !curveSaved ? 2769 : (stylesSaved ? 2768 : 2767));
    box.icon = plat::MsgIcon::Exclamation;
    plat::ShowMessageBox(box);
}

void CRptDefStyleDialog::OnCancel()
{
    CReportFontTable::ReloadStyleFile();
    EndDialog(CloseButton);
}

bool RunDefaultStyleDialog(plat::Window* parent)
{
    CRptDefStyleDialog dlg(parent);
    dlg.DoModal(parent);
    return true;
}
