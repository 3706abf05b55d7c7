/*
 * Edits one graph axis through copies, so the axis itself changes only when OnOK accepts the
 * input. The constructor copies the axis into members, OnInitDialog shows them in the controls,
 * and OnOK reads the controls back, checks the numbers and writes the result to the axis.
 * UpdateEnabling runs in between and keeps the two automatic flags and the number fields in step
 * with their check boxes. The axis is held by reference and must outlive the dialog, while the
 * view is needed only during construction.
 */
#include "reports/graph/CRSGraphAxisDlg.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/ShownNumber.h"
#include "platform/res/Resources.h"
#include "platform/window/MessageBox.h"
#include "reports/graph/CRSGraphAxisView.h"
#include "reports/graph/GraphDialogHooks.h"
#include "reports/graph/GraphNumberFormat.h"

CRSGraphAxisDlg::CRSGraphAxisDlg(CRSGraphAxisData& axis, const CRSGraphAxisView& view)
    : plat::Dialog(TemplateId), m_axis(axis)
{
    m_title = axis.m_title.Text();
    m_majorGrid = axis.m_majorGrid;
    m_minorGrid = axis.m_minorGrid;
    m_autoMax = axis.m_autoMax != 0;
    m_autoMin = axis.m_autoMin != 0;
    m_reversed = axis.m_reversed != 0;
    // An automatic end shows what the scale now reaches, not the stored number. With an automatic
    // maximum and a scale up to 140 the field shows 140, and OnOK stores that 140 in m_max
    // although the end stays automatic.
    m_max = m_autoMax ? view.ScaleMax() : axis.m_max;
    m_min = m_autoMin ? view.ScaleMin() : axis.m_min;
    // The value doubles as an offset from FirstScaleRadio: 0 is the linear button, 1 the
    // logarithmic one.
    m_scaleKind = axis.m_linear ? 0 : 1;
    m_titleFont = axis.m_titleFont;
    m_numberFont = axis.m_numberFont;
}

bool CRSGraphAxisDlg::ParseNumber(const std::u16string& text, double& value)
{
    // The number as the user types it (the shown decimal sign); blanks
    // after it are no matter.
    std::u16string number = text;
    while (!number.empty() && (number.back() == u' ' || number.back() == u'\t'))
        number.pop_back();
    // Leading blanks and an empty text are passed on as they are, for ReadShownNumber to judge.
    return ReadShownNumber(CStr(number), value);
}

static std::u16string AxisDialogNumberText(double v)
{
    // A double can hold any decimal number of 15 significant digits, so 0.1 shows as 0.1, where 17
    // digits would give 0.10000000000000001.
    return ShownNumber(v, 'g', 15).Text();
}

bool CRSGraphAxisDlg::OnInitDialog()
{
    if (plat::Window* e = GetDlgItem(TitleEdit))
        e->SetText(m_title);
    for (int i = 0; i < 2; ++i)
        if (auto* b = GetDlgItemAs<plat::Button>(FirstScaleRadio + i))
            b->SetCheck(i == m_scaleKind ? plat::Button::Checked : plat::Button::Unchecked);
    if (auto* b = GetDlgItemAs<plat::Button>(AutoMaxCheck))
        b->SetCheck(m_autoMax ? 1 : 0);
    if (auto* b = GetDlgItemAs<plat::Button>(AutoMinCheck))
        b->SetCheck(m_autoMin ? 1 : 0);
    if (auto* b = GetDlgItemAs<plat::Button>(ReversedCheck))
        b->SetCheck(m_reversed ? 1 : 0);
    if (plat::Window* e = GetDlgItem(MaxEdit))
        e->SetText(AxisDialogNumberText(m_max));
    if (plat::Window* e = GetDlgItem(MinEdit))
        e->SetText(AxisDialogNumberText(m_min));
    for (int id : {int(MajorGridList), int(MinorGridList)}) {
        auto* list = GetDlgItemAs<plat::ComboBox>(id);
        if (!list)
            continue;
        list->ResetContent();
        // The list position is the grid mode itself, so the three strings must stay in the order
        // of modes 0, 1 and 2, which DrawGrid takes as none, solid and dotted.
        for (int t = 2897; t <= 2899; ++t)
            list->AddString(plat::res::String16(t));
        const int mode = id == MajorGridList ? m_majorGrid : m_minorGrid;
        // Another mode leaves the list without a selection, and OnOK then keeps the stored mode.
        if (mode >= 0 && mode <= 2)
            list->SetCurSel(mode);
    }
    // This reads the check boxes back into the members, so it must follow their setting above;
    // earlier, it would replace the axis's flags with the initial state of the boxes.
    UpdateEnabling();
    if (GraphDialogShownHook())
        GraphDialogShownHook()(*this);
    return true;
}

void CRSGraphAxisDlg::UpdateEnabling()
{
    if (auto* b = GetDlgItemAs<plat::Button>(AutoMaxCheck))
        m_autoMax = b->GetCheck() == plat::Button::Checked;
    if (auto* b = GetDlgItemAs<plat::Button>(AutoMinCheck))
        m_autoMin = b->GetCheck() == plat::Button::Checked;
    if (plat::Window* e = GetDlgItem(MaxEdit))
        e->Enable(!m_autoMax);
    if (plat::Window* e = GetDlgItem(MinEdit))
        e->Enable(!m_autoMin);
}

bool CRSGraphAxisDlg::OnCommand(int id, int code, plat::Window* ctrl)
{
    if ((id == AutoMaxCheck || id == AutoMinCheck) && code == plat::Notify::Clicked) {
        UpdateEnabling();
        return true;
    }
    if (id == TitleFontButton && code == plat::Notify::Clicked) {
        // The font editor gets the dialog's copy. Without a hook the click is still handled but
        // does nothing.
        if (GraphEditItemFont())
            GraphEditItemFont()(m_titleFont, this, 0);
        return true;
    }
    if (id == NumberFontButton && code == plat::Notify::Clicked) {
        if (GraphEditItemFont())
            GraphEditItemFont()(m_numberFont, this, 0);
        return true;
    }
    return plat::Dialog::OnCommand(id, code, ctrl);
}

void CRSGraphAxisDlg::OnOK()
{
    // Read and check everything before storing anything.
    double maxValue = m_max, minValue = m_min;
    // Both texts go into local values first. With "10" as maximum and "abc" as minimum, the
    // message appears, the focus goes to the minimum, the dialog stays open and no member has
    // changed.
    for (auto [id, target] : {std::pair<int, double*>{MaxEdit, &maxValue}, {MinEdit, &minValue}}) {
        plat::Window* e = GetDlgItem(id);
        if (e && !ParseNumber(e->GetText(), *target)) {
            plat::ShowMessageBox({this, plat::res::String16(NotANumberText), u"", plat::MsgButtons::Ok,
                                  plat::MsgIcon::Exclamation});
            e->SetFocus();
            return;
        }
    }
    m_max = maxValue;
    m_min = minValue;
    if (plat::Window* e = GetDlgItem(TitleEdit))
        m_title = e->GetText();
    if (auto* list = GetDlgItemAs<plat::ComboBox>(MajorGridList))
        m_majorGrid = list->GetCurSel() < 0 ? m_majorGrid : list->GetCurSel();
    if (auto* list = GetDlgItemAs<plat::ComboBox>(MinorGridList))
        m_minorGrid = list->GetCurSel() < 0 ? m_minorGrid : list->GetCurSel();
    UpdateEnabling();
    if (auto* b = GetDlgItemAs<plat::Button>(ReversedCheck))
        m_reversed = b->GetCheck() == plat::Button::Checked;
    // If neither button is checked, m_scaleKind keeps its value.
    for (int i = 0; i < 2; ++i)
        if (auto* b = GetDlgItemAs<plat::Button>(FirstScaleRadio + i); b && b->GetCheck() == plat::Button::Checked)
            m_scaleKind = i;
    m_axis.m_title = CStr(m_title);
    m_axis.m_majorGrid = uint8_t(m_majorGrid);
    m_axis.m_minorGrid = uint8_t(m_minorGrid);
    m_axis.m_autoMax = m_autoMax ? 1 : 0;
    m_axis.m_autoMin = m_autoMin ? 1 : 0;
    m_axis.m_reversed = m_reversed ? 1 : 0;
    m_axis.m_max = m_max;
    m_axis.m_min = m_min;
    m_axis.m_linear = m_scaleKind == 0 ? 1 : 0;
    m_axis.m_titleFont = m_titleFont;
    m_axis.m_numberFont = m_numberFont;
    // The axis line, ticks and grid are drawn in m_color, so they follow the colour of the number
    // font.
    m_axis.m_color = m_numberFont.GetColor();
    plat::Dialog::OnOK();
}
