#include "instrument/CConfigDlg.h"

#include "forms/CMMListBoxBase.h"
#include "forms/CMMStaticField.h"
#include "foundation/CUnitsType.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"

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
