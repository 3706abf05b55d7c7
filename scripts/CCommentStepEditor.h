#pragma once
// Editors of the comment and elevator steps: form dialogs over the step
// itself. The step takes a snapshot when the editor is built; Cancel
// restores it and the editor's end drops it. Without may-change the OK
// button is disabled, so the dialog only shows the step. The dialog owns
// its fields.

#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMFormDialog.h"

class CScrAnlCommentStep;
class CScrAnlMoveElevatorStep;

class CCommentStepEditor : public CMMFormDialog {
public:
    CCommentStepEditor(plat::Window* parent, CScrAnlCommentStep& step, bool mayChange);
    ~CCommentStepEditor() override;
    bool OnInitDialog() override;
    // Runs the dialog; Cancel restores the step. True when it ended with OK.
    bool Run();

private:
    CScrAnlCommentStep& m_step;
    bool m_mayChange;
};

class CScrAnlMoveElevatorEditor : public CMMFormDialog {
public:
    CScrAnlMoveElevatorEditor(plat::Window* parent, CScrAnlMoveElevatorStep& step, bool mayChange);
    ~CScrAnlMoveElevatorEditor() override;
    bool OnInitDialog() override;
    bool Run();

private:
    CScrAnlMoveElevatorStep& m_step;
    bool m_mayChange;
    short m_flag; // the check box's view of the step's flag
};
