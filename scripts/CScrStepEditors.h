#pragma once
// Editors of the wait, degas servo, degas heater, furnace ramp and furnace
// temperature steps: message dialogs over the step itself. The step takes
// a snapshot when the editor is built; Cancel restores it and the editor's
// end drops it. Without may-change the OK button starts disabled, so the
// dialog only shows the step. Fields follow the mode their step is in: a
// field that does not belong to the chosen mode stays visible but disabled.

#include <memory>
#include <vector>

#include "forms/CMMButtonField.h"
#include "forms/CMMFormDialog.h"

class CDataContainer;
class CScrAnlWaitStep;
class CScrAnlDegasSetServoStep;
class CScrAnlDegasSetTempStep;
class CScrAnlSetChemiRampStep;
class CScrAnlSetChemiTempStep;

// Shared run of the step editors: Run answers true when the dialog ended
// with OK, else restores the step's snapshot.
class CScrStepEditorDialog : public CMessageFormDlg {
public:
    CScrStepEditorDialog(plat::Window* parent, int templateId, CDataContainer& step, bool mayChange);
    ~CScrStepEditorDialog() override;
    bool Run();

private:
    CDataContainer& m_snapshotOwner;
};

// A check box that, besides its own rules, enables fields by rules that
// may look at more than the box (enabled while the rule answers 0 or 3).
// The rules are applied while the box itself is enabled.
class CScrRuleCheckField : public CMMCheckField {
public:
    using CMMCheckField::CMMCheckField;
    void EnableWithRule(CMMField* target, std::shared_ptr<NMMActionField::SEnableIf> rule);
    void Enable(bool on) override;
    void UpdateControl() override;
    void OnClicked() override;

private:
    void ApplyOwnRules();
    std::vector<std::pair<CMMField*, std::shared_ptr<NMMActionField::SEnableIf>>> m_ownRules;
};

class CWaitStepEditor : public CScrStepEditorDialog {
public:
    CWaitStepEditor(plat::Window* parent, CScrAnlWaitStep& step, bool mayChange);

private:
    // The gauge changed: the slope's units label follows the current units.
    int OnGaugeChanged(zEvent* event);
    CScrAnlWaitStep& m_step;
};

class CScrAnlDegasSetServoEdit : public CScrStepEditorDialog {
public:
    CScrAnlDegasSetServoEdit(plat::Window* parent, CScrAnlDegasSetServoStep& step, bool mayChange);
};

class CScrAnlDegasSetTempEdit : public CScrStepEditorDialog {
public:
    // A port's quantities are usable exactly while the port is on and its
    // mode is 1 (heat): the test answers 0 then, 1 otherwise.
    struct SEnableIfSel : NMMActionField::SEnableIf {
        SEnableIfSel(const uint16_t& on, const uint16_t& mode) : on(on), mode(mode) {}
        int Test() override { return on != 0 && mode == 1 ? 0 : 1; }
        const uint16_t& on;
        const uint16_t& mode;
    };

    CScrAnlDegasSetTempEdit(plat::Window* parent, CScrAnlDegasSetTempStep& step, bool mayChange);
    // OK is refused while neither port is on (error text 32586).
    bool CanClose() override;

private:
    CScrAnlDegasSetTempStep& m_step;
    std::shared_ptr<SEnableIfSel> m_portRules[2];
};

class CScrAnlSetChemiRampStepEditor : public CScrStepEditorDialog {
public:
    CScrAnlSetChemiRampStepEditor(plat::Window* parent, CScrAnlSetChemiRampStep& step, bool mayChange);
    bool OnInitDialog() override;

private:
    CScrAnlSetChemiRampStep& m_step;
};

class CScrAnlSetChemiTempStepEditor : public CScrStepEditorDialog {
public:
    CScrAnlSetChemiTempStepEditor(plat::Window* parent, CScrAnlSetChemiTempStep& step, bool mayChange);
};

class CScrAnlDoIfStart;
class CScrAnlRepeatStart;
class CScrAnlRecordingStep;
class CScrRecordingSets;

// The do-if editor: the "always" check and one radio group per condition
// input, usable only while "always" is clear.
class CScrDoIfEditor : public CScrStepEditorDialog {
public:
    CScrDoIfEditor(plat::Window* parent, CScrAnlDoIfStart& step, bool mayChange);
};

class CScrRepeatEditor : public CScrStepEditorDialog {
public:
    CScrRepeatEditor(plat::Window* parent, CScrAnlRepeatStart& step, bool mayChange);
};

// The editor of the record-start and store-recording steps. The step's set
// leaves the registry while it is edited (unless the step is new); OK needs
// a channel and a selection consistent with the registry and registers the
// set; Cancel gives back the selection and values the step had.
class CScrRecordingEditor : public CMessageFormDlg {
public:
    CScrRecordingEditor(plat::Window* parent, CScrAnlRecordingStep& step, bool mayChange, CScrRecordingSets& sets,
                        bool isNew);
    bool CanClose() override;
    bool Run();

private:
    // Channels 17 and 18 exclude each other.
    int OnExclusiveChannel(zEvent* event);
    CScrAnlRecordingStep& m_step;
    CScrRecordingSets& m_sets;
    bool m_isNew;
};
