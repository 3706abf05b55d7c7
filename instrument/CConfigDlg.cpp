#include "instrument/CConfigDlg.h"

#include "forms/CMMListBoxBase.h"
#include "forms/CMMStaticField.h"
#include "foundation/CUnitsType.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "platform/window/Navigation.h"

#include <algorithm>
#include <map>

namespace config_dlg {

// The right-hand column of the template: the calibration page's labels
// (control 107's row first) and values beside them.
constexpr int kFirstLabel = 135;  // the first optional row (10 mmHg zero)
constexpr int kSecondLabel = 137; // the row under it
constexpr int kLastLabel = 128;   // the last optional row (Po transducer gain)
constexpr int kValue = 124;       // a value of the column, right of the labels

// The optional rows a unit without their option leaves hidden close up: the
// rows under a hidden row move up, so no empty row stands between two that
// show. The rows keep their order.
void CloseHiddenRows(plat::Window& dialog)
{
    plat::Window* first = dialog.GetDlgItem(kFirstLabel);
    plat::Window* second = dialog.GetDlgItem(kSecondLabel);
    plat::Window* last = dialog.GetDlgItem(kLastLabel);
    if (!first || !second || !last)
        return;
    const int left = first->GetRect().left;
    const int top = first->GetRect().top, bottom = last->GetRect().top;
    const int pitch = second->GetRect().top - top;
    std::map<int, std::vector<plat::Window*>> rows;
    for (plat::Window* child : dialog.Children()) {
        const plat::Rect r = child->GetRect();
        if (r.left >= left && r.top >= top && r.top <= bottom)
            rows[r.top].push_back(child);
    }
    int up = 0;
    for (auto& [rowTop, controls] : rows) {
        const bool shown = std::any_of(controls.begin(), controls.end(), [](plat::Window* c) { return c->IsShownFlag(); });
        if (!shown) {
            up += pitch;
            continue;
        }
        for (plat::Window* c : controls) {
            plat::Rect r = c->GetRect();
            r.top -= up;
            r.bottom -= up;
            c->Move(r);
        }
    }
}

// Every label of the right-hand column shows whole: when the longest is
// wider than the column, the values and the controls right of them move
// right and the dialog grows by as much.
void FitColumnLabels(plat::Dialog& dialog)
{
    plat::Window* label = dialog.GetDlgItem(kFirstLabel);
    plat::Window* value = dialog.GetDlgItem(kValue);
    if (!label || !value)
        return;
    const plat::Rect column = label->GetRect();
    const int valueLeft = value->GetRect().left;
    const int gap = valueLeft - column.right;
    int need = column.Width();
    std::vector<plat::Window*> labels;
    for (plat::Window* child : dialog.Children()) {
        const plat::Rect r = child->GetRect();
        if (r.left != column.left || r.Width() != column.Width())
            continue;
        labels.push_back(child);
        CStr text(child->GetText());
        text.RemoveAll(u"&");
        need = std::max(need, plat::MeasureText(*child, text.Text()).cx + 2);
    }
    const int grow = need - column.Width();
    if (grow <= 0)
        return;
    for (plat::Window* child : dialog.Children()) {
        plat::Rect r = child->GetRect();
        if (std::find(labels.begin(), labels.end(), child) != labels.end()) {
            r.right = r.left + need;
        } else if (r.left >= column.right + gap / 2) {
            r.left += grow;
            r.right += grow;
        } else {
            continue;
        }
        child->Move(r);
    }
    const plat::Rect client = dialog.GetClientRect();
    dialog.SetDialogSize(plat::Size{client.Width() + grow, client.Height()});
}

} // namespace config_dlg

CConfigDlg::CConfigDlg(plat::Window* parent, CInstConfig7310* config)
    : CMMFormDialog(parent, TemplateId,
                    config ? CStr(wformat(CStr(TitleTextId)) % config->GetDisplayName()) : CStr(TitleTextId)),
      m_config(config)
{
    const std::pair<uint32_t, CStr> texts[] = {
        {BootVersionControl, config ? config->GetBootVersion() : CStr()},
        {ApplicationVersionControl, config ? config->GetApplicationVersion() : CStr()},
        {KeyNameControl, config ? config->GetKeyName() : CStr()},
        {SerialControl, config ? config->GetSerial() : CStr()},
        {HardwareControl, HardwareLetter(config ? config->GetHardwareLevel() : 0)},
    };
    for (const auto& [id, text] : texts) {
        auto* field = new CMMStaticField(id);
        AddField(field);
        m_statics.emplace_back(field, text);
    }
    m_options = new CMMListBoxField(OptionsControl);
    AddField(m_options);
    FillOptions();
    if (m_config)
        m_config->NotifyDialogOpened(this);
    CreateModelessFromTemplate(parent, TemplateId);
}

CConfigDlg::~CConfigDlg() = default;

CStr CConfigDlg::HardwareLetter(int level)
{
    return CStr(std::u16string(1, static_cast<char16_t>(u'A' + level)));
}

std::vector<CStr> CConfigDlg::OptionLines(const CInstConfig7310& config)
{
    std::vector<CStr> lines;
    const std::pair<int, int> flagTexts[] = {{0, 32426}, {1, 32781}, {2, 32428}, {3, 32429}, {4, 32430}};
    for (const auto& [flag, textId] : flagTexts)
        if (config.GetOptionFlag(flag))
            lines.emplace_back(textId);
    if (config.GetOptionFlag(6))
        lines.emplace_back(wformat(CStr(32431)) % GetBaseUnits().GetUnitsLabel(CUnitsList(GasPo_T::Instance()), false));
    return lines;
}

void CConfigDlg::FillOptions()
{
    if (!m_options)
        return;
    m_options->ResetContent();
    if (m_config)
        for (const CStr& line : OptionLines(*m_config))
            m_options->AddString(line);
}

CStr CConfigDlg::GetShownText(uint32_t controlId) const
{
    for (const auto& [field, text] : m_statics)
        if (field->GetControlId() == controlId)
            return text;
    return CStr();
}

bool CConfigDlg::OnInitDialog()
{
    const bool answer = CMMFormDialog::OnInitDialog();
    for (const auto& [field, text] : m_statics)
        field->SetText(text);
    config_dlg::CloseHiddenRows(*this);
    config_dlg::FitColumnLabels(*this);
    return answer;
}

void CConfigDlg::OnOK()
{
    if (m_config)
        m_config->NotifyDialogOk();
    CMMFormDialog::OnOK();
}

void CConfigDlg::OnCancel()
{
    if (m_config)
        m_config->NotifyDialogCancel();
    CMMFormDialog::OnCancel();
}

void CConfigDlg::OnUnitsChanged() { FillOptions(); }
