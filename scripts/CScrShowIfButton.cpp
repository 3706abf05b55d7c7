#include "scripts/CScrShowIfButton.h"

#include "scripts/CScrShowIfData.h"

CScrShowIfButton::CScrShowIfButton(CScrShowIfBase& holder, plat::Window* dialog)
    : CMMButtonField(ControlId), m_holder(holder), m_dialog(dialog)
{
}

bool CScrShowIfButton::Attach(CMMBaseView* view)
{
    const bool attached = CMMButtonField::Attach(view);
    if (attached && m_holder.GetShowIf().GetConditionValues().empty())
        Enable(false);
    return attached;
}

void CScrShowIfButton::OnClicked()
{
    m_accepted = m_holder.EditCondition(m_dialog);
    CMMButtonField::OnClicked();
}
