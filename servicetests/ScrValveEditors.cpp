/*
 * Provides the dialogs for editing valve steps and the prompt that asks for a valve during a run.
 * Control ids come from the configuration's table, so the same classes serve different layouts,
 * and a button the table does not have is passed over. Both editors change working values and
 * assign them to the step's own in CanClose, unless they are read-only. The prompt keeps the index
 * of the chosen valve and, on closing, writes its name into the sample's description.
 * InstallValveEditors connects all this to the script steps through hooks, and RemoveValveEditors
 * clears them again.
 */
#include "servicetests/ScrValveEditors.h"

#include <cmath>

#include "platform/window/Controls.h"
#include "samples/CSampleBase.h"
#include "samples/CSampleInformationBase.h"
#include "scripts/CScrDataPrompt.h"

namespace scr_valve_editors {
// A negative id means that the table has no such button. The result is then null, so callers test
// it before use.
plat::Button* ButtonOf(plat::Window& dialog, int32_t id)
{
    return id < 0 ? nullptr : dialog.GetDlgItemAs<plat::Button>(id);
}
} // namespace scr_valve_editors

using namespace scr_valve_editors;

namespace NScrSelectValve {

// --- the editor ------------------------------------------------------------------------

CEditor::CEditor(const CConfig& config, std::vector<uint16_t>& offered, uint16_t& flag, CStr& prompt,
                 plat::Window* parent, bool readOnly)
    : CMMFormDialog(parent, config.GetTable().editorTemplate), m_offered(offered), m_flag(flag), m_prompt(prompt),
      m_config(config), m_stepOffered(offered), m_stepFlag(flag), m_stepPrompt(prompt), m_readOnly(readOnly)
{
    // The loops below index this list by table position, so it must have the table's length. A
    // step with 3 values and a table of 5 gets two zeros appended, meaning not offered.
    m_offered.resize(config.GetTable().entries.size(), 0);
}

bool CEditor::OnInitDialog()
{
    const bool result = CMMFormDialog::OnInitDialog();
    const SSelectValveTable& table = m_config.GetTable();
    if (auto* edit = GetDlgItemAs<plat::Edit>(table.promptTextId)) {
        edit->SetLimitText(PromptChars);
        edit->SetText(m_prompt.Text());
        edit->Enable(!m_readOnly);
    }
    if (plat::Button* flag = ButtonOf(*this, table.flagId)) {
        flag->SetCheck(m_flag ? 1 : 0);
        flag->Enable(!m_readOnly);
    }
    for (size_t i = 0; i < table.entries.size(); ++i)
        if (plat::Button* check = ButtonOf(*this, table.entries[i].second))
            check->SetCheck(m_offered[i] ? 1 : 0);
    // Must follow the setting of the flag's check mark above, because it reads the control and not
    // m_flag.
    UpdateValveChecks();
    return result;
}

// While the flag is ticked the valve boxes are disabled, but their ticks stay and CanClose still
// collects them. The flag is read from its control because m_flag is not updated until the dialog
// closes.
void CEditor::UpdateValveChecks()
{
    const SSelectValveTable& table = m_config.GetTable();
    plat::Button* flag = ButtonOf(*this, table.flagId);
    const bool flagOn = flag && flag->GetCheck() == 1;
    for (const auto& entry : table.entries)
        if (plat::Button* check = ButtonOf(*this, entry.second))
            check->Enable(!flagOn && !m_readOnly);
}

bool CEditor::OnCommand(int id, int code, plat::Window* ctrl)
{
    if (id == m_config.GetTable().flagId) {
        UpdateValveChecks();
        return true;
    }
    return CMMFormDialog::OnCommand(id, code, ctrl);
}

// The working values are read from the controls even in a read-only dialog; only the assignment to
// the step depends on m_readOnly. Nothing here refuses to close.
bool CEditor::CanClose()
{
    const SSelectValveTable& table = m_config.GetTable();
    if (plat::Window* edit = GetDlgItem(table.promptTextId))
        m_prompt = CStr(edit->GetText());
    if (plat::Button* flag = ButtonOf(*this, table.flagId))
        m_flag = flag->GetCheck() == 1 ? 1 : 0;
    for (size_t i = 0; i < table.entries.size(); ++i)
        if (plat::Button* check = ButtonOf(*this, table.entries[i].second))
            m_offered[i] = check->GetCheck() == 1 ? 1 : 0;
    if (!m_readOnly) {
        m_stepOffered = m_offered;
        m_stepFlag = m_flag;
        m_stepPrompt = m_prompt;
    }
    return true;
}

// --- the prompt ---------------------------------------------------------------------------

CStr ReplaceValveMarks(const CStr& text, const CStr& name)
{
    const std::u16string replacement = name.IsEmpty() ? std::u16string(u"???") : name.Text();
    std::u16string out;
    for (char16_t c : text.Text()) {
        if (c == u'#')
            out += replacement;
        else
            out.push_back(c);
    }
    return CStr(out);
}

CDataPrompt::CDataPrompt(plat::Window* parent, const CConfig& config, const std::vector<uint16_t>& offered,
                         const CStr& prompt, const CStr& title, CScrPromptAnswers* answers,
                         std::weak_ptr<CSampleBase> sample)
    : CScrWaitPromptData(parent, config.GetTable().promptTemplate, title, answers), m_config(config),
      m_offered(offered), m_prompt(prompt), m_sample(std::move(sample))
{
    // Brings the list to the table's length, then preselects the first offered valve: for 0, 0, 1,
    // 1 that is index 2. If none is offered, the loop selects nothing.
    m_offered.resize(config.GetTable().entries.size(), 0);
    for (size_t i = 0; i < m_offered.size(); ++i)
        if (m_offered[i]) {
            m_index = uint32_t(i);
            m_selected = true;
            break;
        }
}

bool CDataPrompt::OnInitDialog()
{
    const bool result = CScrWaitPromptData::OnInitDialog();
    const SSelectValveTable& table = m_config.GetTable();
    if (plat::Window* text = GetDlgItem(table.promptTextId))
        text->SetText(m_prompt.Text());
    for (size_t i = 0; i < table.entries.size(); ++i)
        if (plat::Button* radio = ButtonOf(*this, table.entries[i].second)) {
            // Valves that are not offered stay visible but can't be chosen.
            radio->Enable(m_offered[i] != 0);
            radio->SetCheck(m_selected && i == m_index ? 1 : 0);
        }
    return result;
}

// Chooses a valve by its table index, as a click by the user would: the radio button is clicked,
// then CommitValue reads the choice back from the controls. An index beyond the table or a valve
// that is not offered is ignored.
void CDataPrompt::Pick(uint32_t index)
{
    const SSelectValveTable& table = m_config.GetTable();
    if (index >= table.entries.size() || !m_offered[index])
        return;
    if (plat::Button* radio = ButtonOf(*this, table.entries[index].second))
        radio->Click();
    CommitValue();
}

void CDataPrompt::CommitValue()
{
    const SSelectValveTable& table = m_config.GetTable();
    // Without a window there are no radio buttons to read, so the preselection made in the
    // constructor stays in force.
    if (!IsCreated())
        return;
    // The first checked button wins. If none is checked, the earlier choice is kept.
    for (size_t i = 0; i < table.entries.size(); ++i)
        if (plat::Button* radio = ButtonOf(*this, table.entries[i].second); radio && radio->GetCheck() == 1) {
            m_index = uint32_t(i);
            m_selected = true;
            return;
        }
}

// Returns the number stored with the table entry, not its index: if entry 2 holds the number 5,
// choosing it gives 5.0. Without a choice the result is -1.
double CDataPrompt::GetValue() const
{
    const SSelectValveTable& table = m_config.GetTable();
    if (!m_selected || m_index >= table.entries.size())
        return -1;
    return double(table.entries[m_index].first);
}

bool CDataPrompt::CanClose()
{
    // If the base class refuses to close, the choice is not committed and the description keeps
    // its marks.
    if (!CScrWaitPromptData::CanClose())
        return false;
    // Has to run before GetValue below, which works from m_index. The sample is held weakly, so if
    // it no longer exists the naming is skipped and the prompt closes all the same.
    CommitValue();
    // The run's sample information takes the chosen valve's name.
    if (std::shared_ptr<CSampleBase> sample = m_sample.lock())
        if (CSampleInformationBase* info = sample->GetSampleInformation()) {
            // GetValue gives a double; lround turns it back into the integer number by which the
            // name is looked up.
            const CStr& name = m_config.GetValveName(int32_t(std::lround(GetValue())));
            info->SetDescriptionAt(1, ReplaceValveMarks(info->GetDescriptionAt(1), name));
            sample->OnChanged(info, 0);
        }
    return true;
}

} // namespace NScrSelectValve

namespace NScrSetValves {

CEditor::CEditor(const CConfig& config, std::vector<uint16_t>& states, uint16_t& extra,
                 std::shared_ptr<SScrState> previous, plat::Window* parent, bool readOnly)
    : CMMFormDialog(parent, config.GetTable().templateId), m_states(states), m_extra(extra), m_config(config),
      m_stepStates(states), m_stepExtra(extra), m_previous(std::move(previous)), m_readOnly(readOnly)
{
    // Valves the step has no value for start as Unchanged. Filling up with 0 would mean open.
    m_states.resize(config.GetTable().entries.size(), Unchanged);
}

bool CEditor::OnInitDialog()
{
    const bool result = CMMFormDialog::OnInitDialog();
    const SValveTable& table = m_config.GetTable();
    // The copy button needs the picture of a previous step.
    if (plat::Button* copy = ButtonOf(*this, table.furtherIds[2]))
        copy->Enable(m_previous != nullptr && !m_readOnly);
    if (m_extra == NoItem || !table.HasExtraItem())
        for (int32_t id : table.extraIds)
            if (plat::Button* b = ButtonOf(*this, id))
                b->Enable(false);
    ShowStates();
    return result;
}

// A state is the position of its radio button in ids: 0 open, 1 closed, 2 unchanged. State 1
// therefore checks the closed button and clears the other two, while a value above 2 leaves all
// three clear.
void CEditor::ShowStates()
{
    const SValveTable& table = m_config.GetTable();
    for (size_t i = 0; i < table.entries.size(); ++i) {
        const SValveEntry& e = table.entries[i];
        const int32_t ids[3] = {e.openId, e.closedId, e.unchangedId};
        for (int s = 0; s < 3; ++s)
            if (plat::Button* b = ButtonOf(*this, ids[s]))
                b->SetCheck(m_states[i] == s ? 1 : 0);
    }
    // NoItem is not a state but says that the step has no extra item, so it is tested before the
    // value is compared with a button position.
    if (m_extra != NoItem)
        for (int s = 0; s < 3; ++s)
            if (plat::Button* b = ButtonOf(*this, table.extraIds[s]))
                b->SetCheck(m_extra == s ? 1 : 0);
}

// The reverse of ShowStates, with the same order of ids, so the two must be changed together. A
// valve with no checked button, or with none in the table, keeps the state it had.
void CEditor::ReadStates()
{
    const SValveTable& table = m_config.GetTable();
    for (size_t i = 0; i < table.entries.size(); ++i) {
        const SValveEntry& e = table.entries[i];
        const int32_t ids[3] = {e.openId, e.closedId, e.unchangedId};
        for (int s = 0; s < 3; ++s)
            if (plat::Button* b = ButtonOf(*this, ids[s]); b && b->GetCheck() == 1)
                m_states[i] = uint16_t(s);
    }
    if (m_extra != NoItem)
        for (int s = 0; s < 3; ++s)
            if (plat::Button* b = ButtonOf(*this, table.extraIds[s]); b && b->GetCheck() == 1)
                m_extra = uint16_t(s);
}

void CEditor::SetAll(uint16_t state)
{
    ReadStates();
    for (uint16_t& s : m_states)
        s = state;
    // Overwriting NoItem would give the step an extra item it does not have, and CanClose would
    // save it.
    if (m_extra != NoItem)
        m_extra = state;
    ShowStates();
}

void CEditor::CopyPrevious()
{
    if (!m_previous)
        return;
    // Copies only as far as both lists reach. With 4 earlier states and 6 valves, the last two
    // keep their values in m_states.
    for (size_t i = 0; i < m_states.size() && i < m_previous->states.size(); ++i)
        m_states[i] = m_previous->states[i];
    if (m_extra != NoItem)
        m_extra = m_previous->extra;
    ShowStates();
}

bool CEditor::OnCommand(int id, int code, plat::Window* ctrl)
{
    // The id >= 0 tests keep a negative command id from matching a button that the table marks as
    // absent with a negative id.
    const SValveTable& table = m_config.GetTable();
    // Buttons: all valves 1, all valves 2, copy, all valves 0.
    if (id >= 0 && id == table.furtherIds[0]) {
        // The argument is a state as in ShowStates: 1 closes all valves, 2 further down sets them
        // to unchanged, and 0 in the last branch opens them.
        SetAll(1);
        return true;
    }
    if (id >= 0 && id == table.furtherIds[1]) {
        SetAll(2);
        return true;
    }
    if (id >= 0 && id == table.furtherIds[2]) {
        CopyPrevious();
        return true;
    }
    if (id >= 0 && id == table.furtherIds[3]) {
        SetAll(0);
        return true;
    }
    return CMMFormDialog::OnCommand(id, code, ctrl);
}

bool CEditor::CanClose()
{
    ReadStates();
    // A read-only dialog leaves the step's values as they were, whatever the controls show.
    if (!m_readOnly) {
        m_stepStates = m_states;
        m_stepExtra = m_extra;
    }
    return true;
}

} // namespace NScrSetValves

void InstallValveEditors()
{
    NScrSelectValve::SetEditorHook([](plat::Window* parent, bool mayChange, const NScrSelectValve::CConfig& config,
                                      std::vector<uint16_t>& offered, uint16_t& flag, CStr& prompt) {
        // The editor can live on the stack and refer to the caller's variables because RunModal
        // returns only once the dialog is done. The result is true only if the dialog was
        // confirmed and changes were allowed, so merely viewing a step does not count as an edit.
        NScrSelectValve::CEditor editor(config, offered, flag, prompt, parent, !mayChange);
        return editor.RunModal() && mayChange;
    });
    NScrSelectValve::SetPromptHook([](const NScrSelectValve::CConfig& config, const std::vector<uint16_t>& offered,
                                      const CStr& prompt, const SScrDataPromptParams& params) {
        // Unlike the editors, the prompt is not run here but handed on inside a CScrDataPrompt and
        // outlives this call. That is why it keeps its own copy of the offered list.
        auto* window = new NScrSelectValve::CDataPrompt(params.parent, config, offered, prompt, params.title,
                                                        params.answers, params.sample);
        return std::make_shared<CScrDataPrompt>(window);
    });
    NScrSetValves::SetEditorHook([](plat::Window* parent, bool mayChange, const NScrSetValves::CConfig& config,
                                    std::vector<uint16_t>& states, uint16_t& extra,
                                    std::shared_ptr<NScrSetValves::SScrState> previous) {
        // Moving the shared pointer into the editor keeps the previous step's state alive while
        // the dialog is open.
        NScrSetValves::CEditor editor(config, states, extra, std::move(previous), parent, !mayChange);
        return editor.RunModal() && mayChange;
    });
}

void RemoveValveEditors()
{
    // Clears the same three hooks that InstallValveEditors sets; a hook added there needs its
    // counterpart here.
    NScrSelectValve::SetEditorHook(nullptr);
    NScrSelectValve::SetPromptHook(nullptr);
    NScrSetValves::SetEditorHook(nullptr);
}
