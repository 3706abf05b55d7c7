/*
 * Runs a modeless note whose lifetime is shared with the log window service: the constructor lists
 * the dialog there, and the destructor takes it off that list unless the service has already let
 * go of it through CloseForService.
 */
#include "forms/CMessagePost.h"

#include "forms/MessageTextField.h"
#include "foundation/CLogger.h"

CMessagePost::CMessagePost(const CStr& text, CLogUI& service, int style)
    : CMMFormDialog(CLogger::MainWindow(), style == 1 ? 1071 : 1072, ApplicationName()), m_text(text),
      m_service(&service)
{
    auto* field = new CMessageTextField(TextId);
    field->SetText(text);
    AddField(field);
    m_service->RegisterPostedMessage(this);
}

CMessagePost::~CMessagePost()
{
    if (m_service)
        m_service->RemovePostedMessage(this);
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
    CLogUI::SetProgramPostedMessage([](const CStr& text, CLogUI& service, int style) { Post(text, service, style); });
}

void CMessagePost::ChangeText(const CStr& text)
{
    m_text = text;
    if (CMMField* f = FindField(TextId))
        f->SetText(text);
}

void CMessagePost::CloseForService()
{
    // Cleared first, so that the destructor, reached through Destroy or delete, does not call back
    // into the service that is closing the window.
    m_service = nullptr;
    if (IsCreated())
        Destroy(); // the window's end deletes the dialog
    else
        delete this;
}
