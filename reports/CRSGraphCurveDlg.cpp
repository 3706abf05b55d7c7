/*
 * Runs a modal edit of one curve on a copy of its settings. EditCurve has FillFrom copy the curve
 * into the dialog's members, OnInitDialog shows them, and OnOK reads the controls back; StoreInto
 * touches the curve only after an IDOK result, so cancelling changes nothing. While the dialog is
 * open, UpdateEnabling keeps the members that steer the enabling in step with the controls.
 */
#include "reports/CRSGraphCurveDlg.h"

#include "platform/choosers/ColorChooser.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/CRptDefStyleDialog.h"
#include "reports/DefaultCurveStyle.h"

CRSGraphCurveDlg::CRSGraphCurveDlg() : plat::Dialog(TemplateId) {}

void CRSGraphCurveDlg::FillFrom(const CRSGraphCurveData& c)
{
    m_title = c.m_title;
    m_drawType = c.m_drawType;
    m_marker = c.m_marker;
    m_smooth = c.m_smooth;
    m_labelPlacement = c.m_labelPlacement;
    m_color = c.m_color;
    m_fillColor = c.m_fillColor;
    // Styles outside 0 to 4 become 0, since the list has five entries (texts 2876 to 2880) and the
    // style doubles as its index.
    m_lineStyle = c.m_lineStyle >= 0 && c.m_lineStyle <= 4 ? c.m_lineStyle : 0;
    m_fillIndex = FillPatternToIndex(c.m_fillPattern);
    m_hasLabels = c.GetBinding(3).bound != 0;
    m_useDefaultFill = c.m_defaultFill != 0;
    m_useDefaultWidth = c.m_defaultWidth != 0;
    m_penWidth = c.m_penWidth;
}

void CRSGraphCurveDlg::StoreInto(CRSGraphCurveData& c) const
{
    c.m_title = m_title;
    // The setters compare the twin with the curve's present value, so a plain assignment here
    // would leave the twins behind.
    c.SetDrawType(uint8_t(m_drawType));
    c.SetMarker(uint8_t(m_marker));
    c.SetSmooth(uint8_t(m_smooth));
    c.m_labelPlacement = uint8_t(m_labelPlacement);
    c.SetColor(m_color);
    c.SetFillColor(m_fillColor);
    c.SetLineStyle(m_lineStyle >= 1 && m_lineStyle <= 4 ? m_lineStyle : 0);
    c.SetFillPattern(FillIndexToPattern(m_fillIndex));
    c.SetDefaultFill(m_useDefaultFill ? 1 : 0);
    c.SetDefaultWidth(m_useDefaultWidth ? 1 : 0);
    c.SetPenWidth(uint16_t(m_penWidth));
}

// Text ids must run without gaps, because the list index is the id minus firstText: draw type 3
// selects text 2863. An index outside the list selects nothing.
void CRSGraphCurveDlg::FillList(int controlId, int firstText, int lastText, int index)
{
    auto* list = GetDlgItemAs<plat::ComboBox>(controlId);
    if (!list)
        return;
    list->ResetContent();
    for (int id = firstText; id <= lastText; ++id)
        list->AddString(plat::res::String16(id));
    if (index >= 0 && index < list->GetCount())
        list->SetCurSel(index);
}

// With no control or no selection the fallback comes back. Callers pass the present member, so a
// stored marker of 12, beyond the ten marker texts, survives OK unless the user picks an entry.
int CRSGraphCurveDlg::ListIndex(int controlId, int fallback) const
{
    auto* list = GetDlgItemAs<plat::ComboBox>(controlId);
    const int at = list ? list->GetCurSel() : -1;
    return at >= 0 ? at : fallback;
}

void CRSGraphCurveDlg::EnableControl(int controlId, bool enable)
{
    if (plat::Window* w = GetDlgItem(controlId))
        w->Enable(enable);
}

bool CRSGraphCurveDlg::OnInitDialog()
{
    if (plat::Window* t = GetDlgItem(Title))
        t->SetText(m_title.Text());
    FillList(DrawType, 2860, 2863, m_drawType);
    FillList(Marker, 2866, 2875, m_marker);
    FillList(Smooth, 2864, 2865, m_smooth);
    FillList(LabelPlacement, 2888, 2896, m_labelPlacement);
    FillList(LineStyle, 2876, 2880, m_lineStyle);
    FillList(FillPattern, 2881, 2887, m_fillIndex);
    if (auto* b = GetDlgItemAs<plat::Button>(UseDefaultWidth))
        b->SetCheck(m_useDefaultWidth ? 1 : 0);
    if (auto* b = GetDlgItemAs<plat::Button>(UseDefaultFill))
        b->SetCheck(m_useDefaultFill ? 1 : 0);
    if (auto* e = GetDlgItemAs<plat::Edit>(PenWidth)) {
        // The field holds one digit, so a width outside 0 to 9 is shown as empty text.
        e->SetLimitText(1);
        e->SetText(m_penWidth >= 0 && m_penWidth <= 9 ? std::u16string(1, char16_t(u'0' + m_penWidth))
                                                      : std::u16string());
    }
    // Must come after the controls are filled: it reads the check boxes, draw type and width back
    // into the members and would otherwise pick up their unfilled state.
    UpdateEnabling();
    return true;
}

void CRSGraphCurveDlg::UpdateEnabling()
{
    m_drawType = ListIndex(DrawType, m_drawType);
    if (auto* b = GetDlgItemAs<plat::Button>(UseDefaultWidth))
        m_useDefaultWidth = b->GetCheck() != 0;
    if (auto* b = GetDlgItemAs<plat::Button>(UseDefaultFill))
        m_useDefaultFill = b->GetCheck() != 0;
    if (plat::Window* e = GetDlgItem(PenWidth)) {
        const std::u16string t = e->GetText();
        // Anything but a single digit leaves the last width in place.
        if (t.size() == 1 && t[0] >= u'0' && t[0] <= u'9')
            m_penWidth = t[0] - u'0';
    }
    // Draw type 0 is bars, 1 lines, 2 markers, 3 lines with markers.
    const bool lines = m_drawType == 1 || m_drawType == 3;
    const bool markers = m_drawType == 2 || m_drawType == 3;
    const bool bars = m_drawType == 0;
    // The width that will be drawn decides whether a line style can be chosen. With a pen width of
    // 3, the default box ticked and a default style width of 1, this is 1 and the line style list
    // is enabled; m_penWidth stays 3.
    int width = m_penWidth;
    if (m_useDefaultWidth) {
        SDefaultCurveStyle style;
        GetDefaultCurveStyle(style);
        width = style.lineWidth;
    }
    EnableControl(Smooth, lines);
    EnableControl(SmoothLabel, lines);
    EnableControl(Marker, markers);
    EnableControl(MarkerLabel, markers);
    EnableControl(ColorButton, lines || markers);
    EnableControl(LineStyle, lines && width == 1);
    EnableControl(LineStyleLabel, lines && width == 1);
    EnableControl(UseDefaultFill, bars);
    EnableControl(FillPattern, bars && !m_useDefaultFill);
    EnableControl(FillPatternLabel, bars && !m_useDefaultFill);
    EnableControl(FillColorButton, bars && !m_useDefaultFill);
    EnableControl(UseDefaultWidth, lines || markers);
    EnableControl(PenWidth, (lines || markers) && !m_useDefaultWidth);
    EnableControl(PenWidthLabel, (lines || markers) && !m_useDefaultWidth);
    EnableControl(LabelPlacement, m_hasLabels);
    EnableControl(LabelPlacementLabel, m_hasLabels);
}

bool CRSGraphCurveDlg::OnCommand(int id, int code, plat::Window* ctrl)
{
    using namespace plat;
    // The pen width is taken when the field loses focus, not at every keystroke.
    if ((id == DrawType && (code == Notify::SelChange || code == Notify::Change)) ||
        (id == Smooth && code == Notify::Change) ||
        ((id == UseDefaultWidth || id == UseDefaultFill) && code == Notify::Clicked) ||
        (id == PenWidth && code == Notify::KillFocus)) {
        UpdateEnabling();
        return true;
    }
    if ((id == ColorButton || id == FillColorButton) && code == Notify::Clicked) {
        uint32_t& target = id == ColorButton ? m_color : m_fillColor;
        // The chooser works on the low 24 bits. The member is replaced only when a colour is
        // accepted, so cancelling keeps its upper byte as well.
        plat::Color c = target & 0xFFFFFF;
        if (plat::ChooseColor(this, c))
            target = c;
        return true;
    }
    return plat::Dialog::OnCommand(id, code, ctrl);
}

// The width is read first: if that fails, the dialog stays open and no member has been changed by
// this method.
void CRSGraphCurveDlg::OnOK()
{
    int width = 0;
    if (!ReadStyleWidth(*this, PenWidth, width))
        return;
    if (plat::Window* t = GetDlgItem(Title))
        m_title = CStr(t->GetText());
    m_drawType = ListIndex(DrawType, m_drawType);
    m_marker = ListIndex(Marker, m_marker);
    m_smooth = ListIndex(Smooth, m_smooth);
    m_labelPlacement = ListIndex(LabelPlacement, m_labelPlacement);
    m_lineStyle = ListIndex(LineStyle, m_lineStyle);
    m_fillIndex = ListIndex(FillPattern, m_fillIndex);
    if (auto* b = GetDlgItemAs<plat::Button>(UseDefaultFill))
        m_useDefaultFill = b->GetCheck() != 0;
    if (auto* b = GetDlgItemAs<plat::Button>(UseDefaultWidth))
        m_useDefaultWidth = b->GetCheck() != 0;
    m_penWidth = width;
    EndDialog(plat::IDOK);
}

int EditCurve(CRSGraphCurveData& curve, IModalDialogOwner* owner)
{
    CRSGraphCurveDlg dlg;
    dlg.FillFrom(curve);
    if (owner)
        owner->SetOpenModalDialog(&dlg);
    const int result = dlg.DoModal(owner ? owner->GetModalDialogParent() : nullptr);
    // The owner's pointer is cleared before dlg, a local object, is destroyed.
    if (owner)
        owner->SetOpenModalDialog(nullptr);
    if (result == plat::IDOK)
        dlg.StoreInto(curve);
    return result;
}
