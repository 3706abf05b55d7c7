#pragma once
// The connect dialog (template 1105, modeless): shows the boot block and
// application versions of the unit being started and a status line.
// Cancelling it gives up the unit's start-up.

#include "forms/CMMFormDialog.h"

class CCommInstInitBase;
class CMMStaticField;

class CCommInstInitDialog : public CMMFormDialog {
public:
    static constexpr int kTemplate = 1105;
    static constexpr int kTextTitle = 1997;
    enum : uint32_t { FieldBootVersion = 1016, FieldApplicationVersion = 1032, FieldStatus = 1044 };

    CCommInstInitDialog(CCommInstInitBase* owner, plat::Window* parent);

    void SetFieldText(uint32_t fieldId, const CStr& text);
    CStr GetFieldText(uint32_t fieldId) const;
    // The owner is gone: cancelling no longer reaches it.
    void ForgetOwner() { m_owner = nullptr; }

    void OnCancel() override;

private:
    CMMStaticField* Field(uint32_t fieldId) const;

    CCommInstInitBase* m_owner;
    CMMStaticField* m_boot;
    CMMStaticField* m_application;
    CMMStaticField* m_status;
    CStr m_texts[3];
};
