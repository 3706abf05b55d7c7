#include "userreports/CUDRScriptEditor.h"

#include "forms/CMMEditField.h"
#include "platform/draw/DC.h"

namespace {
// Scripts of any length; the name as long as a file name.
constexpr int kNameLimit = 260;
constexpr int kTextLimit = 0x7FFFFFFF;

bool HoldsMoreThanBlanks(const CStr& text)
{
    for (char16_t c : text.Text())
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return true;
    return false;
}
} // namespace

CUDRScriptEditor::CUDRScriptEditor(plat::Window* parent, CStr& name, CStr& text)
    : CMessageFormDlg(parent, TemplateId), m_name(new CMMTextEditField(NameId, &name, kNameLimit)),
      m_text(new CMMTextEditField(TextId, &text, kTextLimit, 0, 0, 0))
{
    AddField(m_name);
    AddField(m_text);
    m_name->SubscribeTextChanged(this, &CUDRScriptEditor::OnNameChanged, NameId);
}

bool CUDRScriptEditor::OnInitDialog()
{
    const bool result = CMessageFormDlg::OnInitDialog();
    if (m_text->IsCreated()) {
        plat::Font font = m_text->GetFont();
        font.m_face = u"Courier New";
        m_text->SetFont(font);
    }
    UpdateOk();
    return result;
}

bool CUDRScriptEditor::CanClose()
{
    if (!CMessageFormDlg::CanClose())
        return false;
    for (CMMTextEditField* field : {m_name, m_text})
        if (field->IsModified())
            field->CommitChange();
    return true;
}

int CUDRScriptEditor::OnNameChanged(zEvent*)
{
    UpdateOk();
    return 0;
}

void CUDRScriptEditor::UpdateOk()
{
    if (m_okField)
        m_okField->Enable(HoldsMoreThanBlanks(m_name->IsCreated() ? m_name->GetText() : CStr()));
}
