/*
 * Runs a modal dialog that edits a task in place, with a snapshot as the way back. The constructor
 * takes the snapshot and binds the fields straight to the task, Run restores it when the dialog is
 * not accepted, and the destructor drops it. The gas picker shares the remembered gas with the
 * dialog, so that a refused pick can be undone without touching the other fields.
 */
#include "chemisorption/editors/CTaskBaseEditor.h"

#include "forms/CMMStaticField.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "foundation/QuestionDefault.h"
#include "platform/res/Resources.h"

namespace {
// Whether the dialog template holds a control.
bool TemplateHasControl(int templateId, int controlId)
{
    const plat::res::DialogTemplate* tmpl = plat::res::Dialog(templateId);
    if (!tmpl)
        return false;
    for (const auto& control : tmpl->controls)
        if (control.id == controlId)
            return true;
    return false;
}
} // namespace

CTaskGasPicker::CTaskGasPicker(uint32_t controlId, CTaskBaseEditor& dialog, bool offerNone)
    : CGasDescriptionComboBox(controlId, &dialog.GetTask().Gas(), offerNone), m_dialog(dialog)
{
}

bool CTaskGasPicker::OnSelectionChanged()
{
    // The base class handles the pick first, since the combo box is bound to the task's own gas,
    // which is judged next.
    const bool changed = CGasDescriptionComboBox::OnSelectionChanged();
    GasDescription& gas = m_dialog.GetTask().Gas();
    if (m_dialog.GetTask().IsGasAcceptable(gas.GetDescription())) {
        m_dialog.SetRememberedGas(gas);
    } else {
        // The reference is the task's gas itself, so this puts the task back; UpdateControl then
        // makes the box show it again.
        gas.Assign(m_dialog.GetRememberedGas());
        UpdateControl();
    }
    m_dialog.SetModified(true);
    return changed;
}

CTaskBaseEditor::CTaskBaseEditor(plat::Window* parent, int templateId, CTaskBase& task, bool editable,
                                 double maxTemperature, const CFileSpec&, bool offerDefaultGas, bool hideGas)
    : CMessageFormDlg(parent, templateId), m_task(task), m_editable(editable), m_hideGas(hideGas),
      m_rememberedGas(task.Gas())
{
    // Taken before any field can write to the task. Each dialog pushes one snapshot and its
    // destructor drops it, so the two must stay paired.
    m_task.PushSnapshot();
    if (TemplateHasControl(templateId, GasPickerId)) {
        m_gasPicker = new CTaskGasPicker(GasPickerId, *this, offerDefaultGas);
        m_gasLabel = new CMMStaticField(GasLabelId);
        AddField(m_gasPicker);
        AddField(m_gasLabel);
    }
    m_temperature = new CMMNumericEditField<double>(TemperatureId, &m_task.Temperature(), TemperatureLabelId,
                                                    TemperatureUnitsId);
    m_temperature->SetRange(GetDTaskTemperatureFormatter().GetMinValue(), maxTemperature);
    m_heatingRate = new CMMNumericEditField<double>(HeatingRateId, &m_task.HeatingRate(), HeatingRateLabelId,
                                                    HeatingRateUnitsId);
    AddField(m_temperature);
    AddField(m_heatingRate);
}

CTaskBaseEditor::~CTaskBaseEditor() { m_task.DropSnapshot(); }

void CTaskBaseEditor::AddKindField(CMMField* field)
{
    AddField(field);
    m_kindFields.push_back(field);
}

bool CTaskBaseEditor::OnInitDialog()
{
    const bool result = CMessageFormDlg::OnInitDialog();
    if (m_gasPicker) {
        if (!m_editable) {
            m_gasPicker->Disable();
            m_gasLabel->Disable();
        }
        if (m_hideGas) {
            m_gasPicker->Hide();
            m_gasLabel->Hide();
        }
    }
    if (!m_editable) {
        m_temperature->Disable();
        m_heatingRate->Disable();
        for (CMMField* field : m_kindFields)
            field->Disable();
    }
    // Cleared last, so that setting up the fields does not count as a change and make OnCancel
    // ask.
    SetModified(false);
    return result;
}

void CTaskBaseEditor::OnCancel()
{
    if (m_editable && IsModified() && !m_closingWithSave) {
        const CStr caption(GetText());
        bool keep = false;
        {
            // Asked after Cancel: Enter answers No and keeps nothing.
            const CNoByDefault noByDefault;
            keep = CUserMessage().AskYesNo(CStr(wformat(CStr(SaveQuestionId)) % caption), this) == CUserMessage::AnswerYes;
        }
        if (keep) {
            // While OnOK runs, the flag keeps a nested cancel from asking again. It is cleared
            // afterwards, so if OnOK leaves the dialog open the next cancel asks once more.
            m_closingWithSave = true;
            OnOK();
            m_closingWithSave = false;
            return;
        }
    }
    CMessageFormDlg::OnCancel();
}

uint16_t CTaskBaseEditor::Run()
{
    const bool accepted = RunModal();
    if (!accepted && m_task.HasSnapshot())
        m_task.RestoreSnapshot();
    return accepted ? 0 : 1;
}

bool CTaskBaseEditor::RefusesNeighbourGases(const STaskEditArgs& args) const
{
    // Only flow and soak neighbours count, and case is ignored: with He in this task, a soak under
    // "he" agrees, a soak under H2 differs, and a null gas never differs.
    auto differs = [this](uint16_t kind, const GasDescription* gas) {
        return (kind == TaskFlow || kind == TaskSoak) && gas &&
               gas->GetMnemonic().CompareNoCase(m_task.Gas().GetMnemonic()) != 0;
    };
    if (!differs(args.previousKind, args.previousGas) && !differs(args.nextKind, args.nextGas))
        return false;
    return CUserMessage().AskYesNoById(13119, const_cast<CTaskBaseEditor*>(this)) != CUserMessage::AnswerYes;
}
