/*
 * Builds the rows of option fields that the dialog template offers and binds them to the report
 * type's configurations. The constructor takes the configurations and script library from the
 * shared state, makes and subscribes the fields, attaches them and then fills the choosers. Later
 * events come back by control id, which gives the row. A script choice or a library change ends in
 * ApplyRowRule, which sets what the row allows.
 */
#include "userreports/CUDREditor.h"

#include "files/CFileSubsystem.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "files/CCoordSubset.h"
#include "foundation/Hub.h"
#include "platform/res/Resources.h"
#include "userreports/CUDRScriptsCombo.h"
#include "userreports/CUDRScriptsSubEditor.h"

namespace {
constexpr int kTitleLimit = 80;

bool TemplateHas(int templateId, uint32_t controlId)
{
    const plat::res::DialogTemplate* form = plat::res::Dialog(templateId);
    return form && form->Control(int(controlId)) != nullptr;
}

template <class Field>
Field* At(const std::vector<Field*>& fields, int row)
{
    return row >= 0 && size_t(row) < fields.size() ? fields[size_t(row)] : nullptr;
}
} // namespace

// The state must not be null, while a null editing object is accepted and makes the option buttons
// do nothing.
CUDREditor::CUDREditor(int templateId, std::shared_ptr<SUDRState> state, CCoordSubset& type, CEditPressures* editing,
                       CContainer* container)
    : CMMIEditor(templateId, container, &type, type.GetHub(), type.GetFileSpec()), m_editing(editing)
{
    state->GetConfigs(m_configs);
    m_scripts = state->scripts;
    for (int i = 0; i < SUDRState::ConfigCount; ++i) {
        // The row's other ids are offsets from its button id: row 2 has button 2572, chooser 2567,
        // check box 2582 and title 2552.
        const uint32_t c = FirstOptionButtonId + uint32_t(i);
        if (TemplateHas(templateId, c - 5)) {
            auto* combo = new CUDRScriptsCombo(c - 5, m_scripts, m_configs[i]);
            AddField(combo);
            combo->SubscribeSelChange(this, &CUDREditor::OnScriptChosen, c - 5);
            m_combos.push_back(combo);
        }
        if (TemplateHas(templateId, c)) {
            auto* button = new CMMButtonField(c);
            AddField(button);
            button->SubscribeClick(this, &CUDREditor::OnOptionButton, c);
            m_buttons.push_back(button);
        }
        if (TemplateHas(templateId, c + 10) && m_configs[i]) {
            auto* overlays = new CMMCheckField(c + 10, &m_configs[i]->option);
            AddField(overlays);
            m_overlays.push_back(overlays);
        }
        if (TemplateHas(templateId, c - 20) && m_configs[i]) {
            auto* title = new CMMTextEditField(c - 20, &m_configs[i]->name, kTitleLimit);
            AddField(title);
            m_titles.push_back(title);
        }
    }
    // The panel gets the editor twice, as its owner and as the listener whose ScriptsChanged
    // refills the choosers.
    m_scriptsPanel = std::make_unique<CUDRScriptsSubEditor>(this, m_scripts, m_configs, this);
    AttachFields();
    for (int i = 0; i < int(m_combos.size()); ++i) {
        m_combos[size_t(i)]->Fill();
        ApplyRowRule(i);
    }
    m_scriptsPanel->Refresh();
    QueryLockMask();
    // Disabling comes last because ApplyRowRule enables fields, and would undo it if it ran
    // afterwards.
    if (CFileSubsystem* files = CFileSubsystem::Get(); files && files->IsRestrictedUser())
        DisableAll();
}

CUDREditor::~CUDREditor()
{
    // The panel holds pointers to this editor, so it goes while the editor is still whole.
    m_scriptsPanel.reset();
    m_editing.reset();
}

void CUDREditor::OnViewDestroying()
{
    // The choosers' choices are stored as they are made.
    for (CUDRScriptsCombo* combo : m_combos)
        combo->SetCommitEnabled(false);
    CMMIEditor::OnViewDestroying();
}

CUDRScriptsCombo* CUDREditor::GetCombo(int row) const { return At(m_combos, row); }
CMMButtonField* CUDREditor::GetOptionButton(int row) const { return At(m_buttons, row); }
CMMCheckField* CUDREditor::GetOverlayBox(int row) const { return At(m_overlays, row); }
CMMTextEditField* CUDREditor::GetTitleEdit(int row) const { return At(m_titles, row); }

// A row without a configuration is left as it is; a configuration id of 0 means no script is
// chosen.
void CUDREditor::ApplyRowRule(int row)
{
    if (row < 0 || row >= SUDRState::ConfigCount || !m_configs[row])
        return;
    const bool usable = m_configs[row]->id != 0;
    if (CMMButtonField* button = GetOptionButton(row))
        button->Enable(usable);
    if (CMMCheckField* overlays = GetOverlayBox(row))
        overlays->Enable(usable);
    if (CMMTextEditField* title = GetTitleEdit(row))
        title->Enable(usable);
}

void CUDREditor::RefillRows()
{
    for (int i = 0; i < int(m_combos.size()); ++i) {
        m_combos[size_t(i)]->Fill();
        ApplyRowRule(i);
    }
}

// The id is ignored because every chooser lists the same library.
void CUDREditor::ScriptsChanged(int32_t) { RefillRows(); }

int CUDREditor::OnScriptChosen(zEvent* event)
{
    // The signed subtraction turns id 2564 into row -1, which is refused, and 2567 into row 2.
    const int row = int(event->id) - int(FirstComboId);
    if (row < 0 || row >= SUDRState::ConfigCount)
        return 1;
    // The chooser is read first, so that the row rule judges the new choice.
    if (CUDRScriptsCombo* combo = GetCombo(row))
        combo->Read();
    ApplyRowRule(row);
    SetModified(true);
    return 0;
}

int CUDREditor::OnOptionButton(zEvent* event)
{
    const int row = int(event->id) - int(FirstOptionButtonId);
    if (row < 0 || row >= SUDRState::ConfigCount || !m_editing)
        return 1;
    // The view must be set before EditRange, which receives only the row.
    m_editing->SetView(this);
    m_editing->EditRange(row);
    return 0;
}
