#include "instrument/CCommInstInitDialog.h"

#include "forms/CMMStaticField.h"
#include "foundation/Format.h"
#include "instrument/CCommInstInitBase.h"

CCommInstInitDialog::CCommInstInitDialog(CCommInstInitBase* owner, plat::Window* parent)
    : CMMFormDialog(parent, kTemplate, CStr(wformat(CStr(kTextTitle)) % (owner ? owner->GetUnitName() : CStr()))),
      m_owner(owner)
{
    m_boot = new CMMStaticField(FieldBootVersion);
    m_application = new CMMStaticField(FieldApplicationVersion);
    m_status = new CMMStaticField(FieldStatus);
    AddField(m_boot);
    AddField(m_application);
    AddField(m_status);
}

CMMStaticField* CCommInstInitDialog::Field(uint32_t fieldId) const
{
    switch (fieldId) {
    case FieldBootVersion: return m_boot;
    case FieldApplicationVersion: return m_application;
    case FieldStatus: return m_status;
    default: return nullptr;
    }
}

void CCommInstInitDialog::SetFieldText(uint32_t fieldId, const CStr& text)
{
    CMMStaticField* field = Field(fieldId);
    if (!field)
        return;
    m_texts[field == m_boot ? 0 : field == m_application ? 1 : 2] = text;
    field->SetText(text);
}

CStr CCommInstInitDialog::GetFieldText(uint32_t fieldId) const
{
    CMMStaticField* field = Field(fieldId);
    if (!field)
        return CStr();
    return m_texts[field == m_boot ? 0 : field == m_application ? 1 : 2];
}

void CCommInstInitDialog::OnCancel()
{
    CCommInstInitBase* owner = m_owner;
    m_owner = nullptr;
    CMMFormDialog::OnCancel();
    if (owner)
        owner->FailStartup();
}
