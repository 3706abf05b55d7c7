#pragma once
// Valve steps. A set-valves step sets each valve of a valve set to open,
// closed or unchanged (kind 9: the unit's 28 manifold valves and one extra
// item; kind 8: the five valves of the degas accessory); the select-valve
// step (kind 13) offers a set of the unit's valves to the operator, who
// picks one while the script runs. The steps know no valves: the valve set,
// its names, controls, stored form and unit operations sit in a shared
// configuration per kind. The editors and the run-time prompt belong to the
// service-test screens and are reached through the hooks below.

#include <functional>
#include <memory>
#include <vector>

#include "scripts/CScrAnlStep.h"

struct SValveEntry {
    int32_t number = 0;
    int32_t openId = 0;
    int32_t closedId = 0;
    int32_t unchangedId = 0;
};

struct SValveTable {
    std::vector<SValveEntry> entries;
    int32_t extraIds[3] = {-1, -1, -1}; // open, closed, unchanged; -1: no extra item
    int32_t templateId = 0;
    int32_t furtherIds[4] = {0, 0, 0, 0};
    bool HasExtraItem() const { return extraIds[0] != -1; }
};

// The unit's valve names (0 to 27) and the degas accessory's (1, 2, 5, 6,
// 7); the shared empty text for another number.
const CStr& GetUnitValveName(int32_t number);
const CStr& GetDegasValveName(int32_t number);

namespace NScrSetValves {
enum EValveState : uint16_t { Open = 0, Closed = 1, Unchanged = 2, NoItem = 3 };

class CConfig {
public:
    virtual ~CConfig() = default;
    virtual const CStr& GetKindName() const = 0;
    virtual const CStr& GetExtraItemName() const;
    virtual uint16_t GetStepKind() const = 0;
    virtual const SValveTable& GetTable() const = 0;
    virtual const CStr& GetValveName(int32_t number) const = 0;
    virtual uint8_t GetVersion() const { return 3; }
    virtual uint32_t GetStatesSize(const std::vector<uint16_t>& states) const = 0;
    virtual bool ReadStates(std::istream& in, uint8_t version, std::vector<uint16_t>& states, uint16_t& extra) const = 0;
    virtual bool WriteStates(std::ostream& out, const std::vector<uint16_t>& states, uint16_t extra) const = 0;
    virtual void EmitStates(CScrScriptBase& program, const std::vector<int32_t>& numbers,
                            const std::vector<uint16_t>& states, uint16_t extra) const = 0;
};

// The valve picture a step leaves: what the editor shows as "before".
struct SScrState {
    std::vector<uint16_t> states;
    uint16_t extra = Unchanged;
};

class CStep : public CScrAnlStep {
public:
    explicit CStep(std::shared_ptr<const CConfig> config);
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return m_config->GetStatesSize(m_states) + 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return m_config->GetVersion(); }
    uint16_t GetStepKind() const override { return m_config->GetStepKind(); }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CStep>(*this); }
    void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) override;
    // Edited through EditInList only.
    bool Edit(plat::Window*, bool, CScrRecordingSets&, bool) override { return false; }
    bool EditInList(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew,
                    CScrAnlStep* const* steps, uint16_t position) override;
    const CStr& GetKindName() const override { return m_config->GetKindName(); }
    const CStr& GetDescription() const override { return GetKindName(); }
    const CStr& GetDetailText() const override;
    const CStr& GetReportText() const override { return GetDetailText(); }

    // The nearest set-valves step of the same kind before position.
    std::shared_ptr<SScrState> FindPreviousState(CScrAnlStep* const* steps, uint16_t position) const;

    const CConfig& GetConfig() const { return *m_config; }
    std::vector<uint16_t> m_states;
    uint16_t m_extra = Unchanged;

private:
    std::shared_ptr<const CConfig> m_config;
};

std::unique_ptr<CStep> MakeSetValvesStep(std::shared_ptr<const CConfig> config);

// The set-valves editor of the service-test screens: edits states and
// extra over the configuration, showing the previous picture when given.
using EditorHook = std::function<bool(plat::Window* parent, bool mayChange, const CConfig& config,
                                      std::vector<uint16_t>& states, uint16_t& extra,
                                      std::shared_ptr<SScrState> previous)>;
void SetEditorHook(EditorHook hook);
bool HasEditorHook();
} // namespace NScrSetValves

class CScrAnlSetValvesConfig : public NScrSetValves::CConfig {
public:
    CScrAnlSetValvesConfig();
    const CStr& GetKindName() const override;
    uint16_t GetStepKind() const override { return 9; }
    const SValveTable& GetTable() const override { return m_table; }
    const CStr& GetValveName(int32_t number) const override { return GetUnitValveName(number); }
    uint32_t GetStatesSize(const std::vector<uint16_t>& states) const override
    {
        return uint32_t(2 * states.size() + 2);
    }
    bool ReadStates(std::istream& in, uint8_t version, std::vector<uint16_t>& states, uint16_t& extra) const override;
    bool WriteStates(std::ostream& out, const std::vector<uint16_t>& states, uint16_t extra) const override;
    void EmitStates(CScrScriptBase& program, const std::vector<int32_t>& numbers, const std::vector<uint16_t>& states,
                    uint16_t extra) const override;

private:
    SValveTable m_table;
};

class CScrDegSetValvesConfig : public NScrSetValves::CConfig {
public:
    CScrDegSetValvesConfig();
    const CStr& GetKindName() const override;
    uint16_t GetStepKind() const override { return 8; }
    const SValveTable& GetTable() const override { return m_table; }
    const CStr& GetValveName(int32_t number) const override { return GetDegasValveName(number); }
    uint32_t GetStatesSize(const std::vector<uint16_t>& states) const override { return uint32_t(2 * states.size()); }
    bool ReadStates(std::istream& in, uint8_t version, std::vector<uint16_t>& states, uint16_t& extra) const override;
    bool WriteStates(std::ostream& out, const std::vector<uint16_t>& states, uint16_t extra) const override;
    void EmitStates(CScrScriptBase& program, const std::vector<int32_t>& numbers, const std::vector<uint16_t>& states,
                    uint16_t extra) const override;

private:
    SValveTable m_table;
};

struct SSelectValveTable {
    std::vector<std::pair<int32_t, int32_t>> entries; // valve number, control id
    int32_t editorTemplate = 32051;
    int32_t promptTemplate = 32052;
    int32_t promptTextId = 1091;
    int32_t flagId = 1121;
};

namespace NScrSelectValve {
class CConfig {
public:
    virtual ~CConfig() = default;
    virtual const CStr& GetKindName() const;
    virtual uint16_t GetStepKind() const { return 13; }
    virtual const SSelectValveTable& GetTable() const = 0;
    virtual const CStr& GetValveName(int32_t number) const { return GetUnitValveName(number); }
    virtual uint8_t GetVersion() const { return 2; }
    virtual uint32_t GetSelectionSize(const std::vector<uint16_t>& offered, const CStr& prompt) const;
    virtual bool ReadSelection(std::istream& in, uint8_t version, std::vector<uint16_t>& offered, uint16_t& flag,
                               CStr& prompt) const;
    virtual bool WriteSelection(std::ostream& out, const std::vector<uint16_t>& offered, uint16_t flag,
                                const CStr& prompt) const;
    virtual void EmitSelection(CScrScriptBase& program, uint16_t flag) const;
};

class CStep : public CScrAnlStep {
public:
    explicit CStep(std::shared_ptr<const CConfig> config);
    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return m_config->GetSelectionSize(m_offered, m_prompt) + 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return m_config->GetVersion(); }
    uint16_t GetStepKind() const override { return m_config->GetStepKind(); }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CStep>(*this); }
    void EmitProgram(CScrScriptBase& program, uint16_t firstEvent, CScrRecordingSets& sets) override;
    bool Edit(plat::Window* parent, bool mayChange, CScrRecordingSets& sets, bool isNew) override;
    const CStr& GetKindName() const override { return m_config->GetKindName(); }
    const CStr& GetDescription() const override { return GetKindName(); }
    const CStr& GetDetailText() const override;
    const CStr& GetReportText() const override { return GetDetailText(); }
    const CStr& GetDataPromptText(uint16_t) const override { return m_prompt; }
    std::shared_ptr<CScrDataPrompt> CreateDataPrompt(const SScrDataPromptParams& params) override;

    std::vector<uint16_t> m_offered;
    uint16_t m_flag = 0;
    CStr m_prompt;

private:
    std::shared_ptr<const CConfig> m_config;
};

std::unique_ptr<CStep> MakeSelectValveStep(std::shared_ptr<const CConfig> config);

// The select-valve editor and prompt of the service-test screens.
using EditorHook = std::function<bool(plat::Window* parent, bool mayChange, const CConfig& config,
                                      std::vector<uint16_t>& offered, uint16_t& flag, CStr& prompt)>;
using PromptHook = std::function<std::shared_ptr<CScrDataPrompt>(const CConfig& config,
                                                                 const std::vector<uint16_t>& offered,
                                                                 const CStr& prompt,
                                                                 const SScrDataPromptParams& params)>;
void SetEditorHook(EditorHook hook);
void SetPromptHook(PromptHook hook);
bool HasEditorHook();
bool HasPromptHook();
} // namespace NScrSelectValve

class CScrAnlSelectValveConfig : public NScrSelectValve::CConfig {
public:
    CScrAnlSelectValveConfig();
    const SSelectValveTable& GetTable() const override { return m_table; }

private:
    SSelectValveTable m_table;
};
