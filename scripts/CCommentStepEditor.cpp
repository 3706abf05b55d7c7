#include "scripts/CCommentStepEditor.h"

#include "scripts/CScrAnlCommentStep.h"
#include "scripts/CScrAnlMoveElevatorStep.h"

CCommentStepEditor::CCommentStepEditor(plat::Window* parent, CScrAnlCommentStep& step, bool mayChange)
    : CMMFormDialog(parent, 32050), m_step(step), m_mayChange(mayChange)
{
    m_step.PushSnapshot();
    AddField(new CMMTextEditField(1200, &step.m_text, 64));
}

CCommentStepEditor::~CCommentStepEditor() { m_step.DropSnapshot(); }

bool CCommentStepEditor::OnInitDialog()
{
    const bool answer = CMMFormDialog::OnInitDialog();
    if (!m_mayChange)
        if (plat::Window* ok = GetDlgItem(plat::IDOK))
            ok->Enable(false);
    return answer;
}

bool CCommentStepEditor::Run()
{
    if (RunModal())
        return true;
    if (m_step.HasSnapshot())
        m_step.RestoreSnapshot();
    return false;
}

CScrAnlMoveElevatorEditor::CScrAnlMoveElevatorEditor(plat::Window* parent, CScrAnlMoveElevatorStep& step,
                                                     bool mayChange)
    : CMMFormDialog(parent, 32048), m_step(step), m_mayChange(mayChange), m_flag(short(step.m_flag))
{
    m_step.PushSnapshot();
    AddField(new CMMRadioField(1184, 1186, &step.m_position));
    AddField(new CMMCheckField(1187, &m_flag));
}

CScrAnlMoveElevatorEditor::~CScrAnlMoveElevatorEditor() { m_step.DropSnapshot(); }

bool CScrAnlMoveElevatorEditor::OnInitDialog()
{
    const bool answer = CMMFormDialog::OnInitDialog();
    if (!m_mayChange)
        if (plat::Window* ok = GetDlgItem(plat::IDOK))
            ok->Enable(false);
    return answer;
}

bool CScrAnlMoveElevatorEditor::Run()
{
    if (RunModal()) {
        m_step.m_flag = m_flag ? 1 : 0;
        return true;
    }
    if (m_step.HasSnapshot())
        m_step.RestoreSnapshot();
    return false;
}

bool CScrAnlCommentStep::Edit(plat::Window* parent, bool mayChange, CScrRecordingSets&, bool)
{
    CCommentStepEditor editor(parent, *this, mayChange);
    return editor.Run();
}

bool CScrAnlMoveElevatorStep::Edit(plat::Window* parent, bool mayChange, CScrRecordingSets&, bool)
{
    CScrAnlMoveElevatorEditor editor(parent, *this, mayChange);
    return editor.Run();
}
