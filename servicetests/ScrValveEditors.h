#pragma once
// The editors of the valve steps and the select-valve step's prompt: one
// editor class per step serves every unit model, the configuration naming
// the template and the control ids.

#include <cstdint>
#include <memory>
#include <vector>

#include "forms/CMMFormDialog.h"
#include "scripts/CScrWaitPrompt.h"
#include "scripts/NScrSetValves.h"

class CSampleBase;

namespace NScrSelectValve {

// The select-valve step's editor: prompt text, step flag and the valves
// that may be chosen (each only while the flag is off). OK writes the copy
// back; Cancel leaves the step as it was.
class CEditor : public CMMFormDialog {
public:
    static constexpr int PromptChars = 128;
    CEditor(const CConfig& config, std::vector<uint16_t>& offered, uint16_t& flag, CStr& prompt, plat::Window* parent,
            bool readOnly);
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    bool CanClose() override;

    std::vector<uint16_t> m_offered;
    uint16_t m_flag;
    CStr m_prompt;

private:
    void UpdateValveChecks();

    const CConfig& m_config;
    std::vector<uint16_t>& m_stepOffered;
    uint16_t& m_stepFlag;
    CStr& m_stepPrompt;
    bool m_readOnly;
};

// Every '#' of a text replaced by the valve's name ("???" when it has none).
CStr ReplaceValveMarks(const CStr& text, const CStr& name);

// The prompt while the script runs: the allowed valves as a radio group, the
// first allowed one chosen. The answer is the chosen valve's number (-1
// without one); confirmed, description 1 of the run's sample takes the
// valve's name for each '#'.
class CDataPrompt : public CScrWaitPromptData {
public:
    CDataPrompt(plat::Window* parent, const CConfig& config, const std::vector<uint16_t>& offered, const CStr& prompt,
                const CStr& title, CScrPromptAnswers* answers, std::weak_ptr<CSampleBase> sample);
    bool OnInitDialog() override;
    double GetValue() const override;
    void CommitValue() override;
    bool CanClose() override;
    bool IsSelected() const { return m_selected; }
    uint32_t GetSelection() const { return m_index; }
    // As the operator picks entry i.
    void Pick(uint32_t index);

private:
    const CConfig& m_config;
    std::vector<uint16_t> m_offered;
    CStr m_prompt;
    std::weak_ptr<CSampleBase> m_sample;
    uint32_t m_index = 0;
    bool m_selected = false;
};

} // namespace NScrSelectValve

namespace NScrSetValves {

// The set-valves step's editor: one radio group per valve (open, closed,
// unchanged), the extra item's group unless it is not edited (3), and the
// buttons that set every valve or copy the picture a previous step left.
class CEditor : public CMMFormDialog {
public:
    CEditor(const CConfig& config, std::vector<uint16_t>& states, uint16_t& extra, std::shared_ptr<SScrState> previous,
            plat::Window* parent, bool readOnly);
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, plat::Window* ctrl) override;
    bool CanClose() override;

    // The button actions.
    void SetAll(uint16_t state);
    void CopyPrevious();

    std::vector<uint16_t> m_states;
    uint16_t m_extra;

private:
    void ShowStates();
    void ReadStates();

    const CConfig& m_config;
    std::vector<uint16_t>& m_stepStates;
    uint16_t& m_stepExtra;
    std::shared_ptr<SScrState> m_previous;
    bool m_readOnly;
};

} // namespace NScrSetValves

// Sets the steps' editor and prompt hooks (start-up) and takes them away.
void InstallValveEditors();
void RemoveValveEditors();
