/*
 * Turns the operator's closing of a prompt window into one answer, sent through the
 * CScrPromptAnswers object. The window sends first and then lets its base class end the dialog. A
 * data prompt commits the typed number before that and sends nothing while the dialog has errors.
 * A null answers pointer is allowed: the window then closes without sending.
 */
#include "scripts/CScrWaitPrompt.h"

#include <cmath>

#include "forms/CMMEditField.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "instrument/CScrCommTransport.h"
#include "scripts/CScrFamily.h"

// Answers false without sending when there is no transport. The message number is the whole
// answer, hence the null body of length 0.
bool CScrTransportPromptAnswers::SendPromptConfirmed()
{
    return m_transport && m_transport->SendMessage(MsgPromptConfirmed, nullptr, 0);
}

bool CScrTransportPromptAnswers::SendContinue() { return m_transport && m_transport->SendMessage(MsgContinue, nullptr, 0); }

bool CScrTransportPromptAnswers::SendValue(float value) { return m_transport && m_transport->SendValue(value); }

// ---- wait prompt -----------------------------------------------------------

CScrWaitPrompt::CScrWaitPrompt(plat::Window* parent, const CStr& title, const CStr& prompt,
                               CScrPromptAnswers* answers)
    : CMMFormDialog(parent, TemplateId, title), m_prompt(prompt), m_answers(answers)
{
    // The field is handed the address of m_prompt, so the text has to be a member that lives as
    // long as the window.
    AddField(new CMMTextEditField(PromptControl, &m_prompt, 0));
}

bool CScrWaitPrompt::OnInitDialog()
{
    CMMFormDialog::OnInitDialog();
    if (CMMButtonField* ok = GetOkField())
        ok->SetFocus();
    return false;  // the focus was placed here
}

void CScrWaitPrompt::OnOK()
{
    if (m_answers)
        m_answers->SendPromptConfirmed();
    CMMFormDialog::OnOK();
}

void CScrWaitPrompt::OnCancel()
{
    if (m_answers)
        m_answers->SendContinue();
    CMMFormDialog::OnCancel();
}

// ---- data prompts ----------------------------------------------------------

CScrWaitPromptData::CScrWaitPromptData(plat::Window* parent, int templateId, const CStr& title,
                                       CScrPromptAnswers* answers)
    : CMessageFormDlg(parent, templateId, false, title), m_answers(answers)
{
}

void CScrWaitPromptData::OnOK()
{
    // The commit has to come before the error test and the send, since GetValue reads the
    // committed data and not the control. With errors the base OnOK is not reached.
    CommitValue();
    if (HasErrors())
        return;
    if (m_answers)
        SendDataPromptValue(this, *m_answers);
    CMessageFormDlg::OnOK();
}

void CScrWaitPromptData::OnCancel()
{
    if (m_answers)
        m_answers->SendContinue();
    CMessageFormDlg::OnCancel();
}

// The cast yields null for a null window as well as for a wait prompt; both answer false and
// nothing is sent.
bool SendDataPromptValue(CMMFormDialog* window, CScrPromptAnswers& answers)
{
    auto* data = dynamic_cast<CScrWaitPromptData*>(window);
    if (!data)
        return false;
    return answers.SendValue(float(data->GetValue()));
}

// Sums the whole part and the fraction: 5 and 3 give 99 + 0.999 = 99.999. With decimals at or
// above the width the whole part is 0, so 2 and 3 give 0.999. A width of 0 or less gives 0.
double CScrWaitPromptDataDefault::UpperLimitFor(int width, int decimals)
{
    if (width <= 0)
        return 0;
    if (decimals <= 0)
        return std::pow(10.0, width) - 1;
    const int whole = std::max(0, width - decimals);
    return (std::pow(10.0, whole) - 1) + (1 - std::pow(10.0, -decimals));
}

CScrWaitPromptDataDefault::CScrWaitPromptDataDefault(plat::Window* parent, const CStr& title, const CStr& prompt,
                                                     const CScrChannelDesc& channel, CScrPromptAnswers* answers)
    : CScrWaitPromptData(parent, TemplateId, title, answers), m_prompt(prompt)
{
    m_upper = UpperLimitFor(channel.width, channel.decimals);
    m_channelName = channel.nameId ? CStr(int(channel.nameId)) : CStr();
    m_unitText = channel.unitId ? CStr(int(channel.unitId)) : CStr();
    auto* value = new CMMNumericEditField<double>(ValueControl, &m_value, channel.width, channel.decimals);
    value->SetRange(0, m_upper);
    AddField(value);
}

// A field that fails validation is not committed, so m_value keeps its earlier number.
void CScrWaitPromptDataDefault::CommitValue()
{
    if (CMMField* field = FindField(ValueControl); field && field->Validate() == 0)
        field->CommitChange();
}

bool CScrWaitPromptDataDefault::OnInitDialog()
{
    const bool answer = CScrWaitPromptData::OnInitDialog();
    if (plat::Window* name = GetDlgItem(ChannelNameControl))
        name->SetText(m_channelName.Text());
    if (plat::Window* unit = GetDlgItem(UnitControl))
        unit->SetText(m_unitText.Text());
    if (plat::Window* prompt = GetDlgItem(PromptControl))
        prompt->SetText(m_prompt.Text());
    return answer;
}
