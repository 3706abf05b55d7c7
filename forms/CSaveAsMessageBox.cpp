/*
 * Keeps the message as a string until OnInitDialog puts it into the static field, after the base
 * class has done its own initialisation.
 */
#include "forms/CSaveAsMessageBox.h"

#include "forms/CMMStaticField.h"

CSaveAsMessageBox::CSaveAsMessageBox(plat::Window* parent, const CStr& message, const CStr& caption)
    : CMMFormDialog(parent, TemplateId), m_text(new CMMStaticField(MessageId)), m_message(message)
{
    m_title = caption;
    if (IsCreated())
        plat::Window::SetText(caption.Text());
    AddField(m_text);
}

bool CSaveAsMessageBox::OnInitDialog()
{
    const bool answer = CMMFormDialog::OnInitDialog();
    m_text->SetText(m_message);
    return answer;
}
