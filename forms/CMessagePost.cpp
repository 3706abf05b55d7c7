#include "forms/CMessagePost.h"

#include "app/CLogUI.h"
#include "forms/MessageTextField.h"
#include "foundation/CLogger.h"

CMessagePost::CMessagePost(const CStr& text, CLogUI& service, int style)
    : CMMFormDialog(CLogger::MainWindow(), style == 1 ? 1071 : 1072, ApplicationName()), m_text(text),
      m_service(&service)
{
    auto* field = new CMessageTextField(1007);
    field->SetText(text);
    AddField(field);
    m_service->RegisterPostedMessage(m_text);
}

CMessagePost::~CMessagePost()
{
    if (m_service)
        m_service->ClosePostedMessage(m_text);
}

CMessagePost* CMessagePost::Post(const CStr& text, CLogUI& service, int style)
{
    auto* dialog = new CMessagePost(text, service, style);
    if (!dialog->CreateModeless(CLogger::MainWindow())) {
        delete dialog; // no window: nothing deletes it otherwise
        return nullptr;
    }
    return dialog;
}

void CMessagePost::Install()
{
    CLogUI::SetPostedMessageFactory([](const CStr& text, CLogUI& service, int style) { Post(text, service, style); });
}

void CMessagePost::ChangeText(const CStr& text)
{
    if (m_service)
        m_service->SetPostedMessageText(m_text, text);
    m_text = text;
    if (CMMField* f = FindField(1007))
        f->SetText(text);
}
