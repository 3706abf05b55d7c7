/*
 * Implements the set-valves and select-valve script steps. A step holds the values and leaves
 * everything that depends on the valve set to its shared config: the table, the record layout and
 * the emitted commands. The table fixes how many words a step holds, and position i in the states
 * belongs to table entry i throughout. Editors and prompts come in through hooks that must be
 * installed before use; without them editing answers false and no data prompt is made.
 */
#include "scripts/NScrSetValves.h"

#include <map>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "instrument/CScrScript7310.h"

namespace NScrValveNames {
// The key is the valve number used in tables and programs, not the label: number 0 is named 1,
// number 9 is Cal and number 10 is 3. The order of the texts therefore must not change.
const std::map<int32_t, CStr>& UnitNames()
{
    static const std::map<int32_t, CStr> names = [] {
        static const char16_t* const texts[28] = {u"1",  u"2",  u"4",  u"5",  u"7",  u"8",  u"9",
                                                  u"10", u"11", u"Cal", u"3", u"PV", u"PS", u"P1",
                                                  u"P2", u"P3", u"P4", u"P5", u"P6", u"CV", u"CS",
                                                  u"C1", u"C2", u"C3", u"C4", u"C5", u"C6", u"X"};
        std::map<int32_t, CStr> map;
        for (int32_t i = 0; i < 28; ++i)
            map.emplace(i, CStr(texts[i]));
        return map;
    }();
    return names;
}

const std::map<int32_t, CStr>& DegasNames()
{
    static const std::map<int32_t, CStr> names = {
        {1, CStr(u"D1")}, {2, CStr(u"D2")}, {5, CStr(u"D5")}, {6, CStr(u"D6")}, {7, CStr(u"D7")}};
    return names;
}

// A number without a name gives the shared empty text, as degas number 3 does, so callers can use
// the reference without a test.
const CStr& Lookup(const std::map<int32_t, CStr>& names, int32_t number)
{
    auto it = names.find(number);
    return it == names.end() ? GetScrEmptyText() : it->second;
}

// Records before version 3 stored closed as 0 and open as 1.
uint16_t SwapOpenClosed(uint16_t state) { return state == 0 ? 1 : state == 1 ? 0 : state; }
} // namespace NScrValveNames

const CStr& GetUnitValveName(int32_t number) { return NScrValveNames::Lookup(NScrValveNames::UnitNames(), number); }
const CStr& GetDegasValveName(int32_t number)
{
    return NScrValveNames::Lookup(NScrValveNames::DegasNames(), number);
}

// --- set-valves step -----------------------------------------------------------------------

namespace NScrSetValves {
// The hook lives in a function-local static, so it exists even when it is set during the static
// initialization of another source file.
EditorHook& EditorHookSlot()
{
    static EditorHook hook;
    return hook;
}

void SetEditorHook(EditorHook hook) { EditorHookSlot() = std::move(hook); }
bool HasEditorHook() { return bool(EditorHookSlot()); }

const CStr& CConfig::GetExtraItemName() const
{
    static const CStr name(3017);
    return name;
}

CStep::CStep(std::shared_ptr<const CConfig> config) : m_config(std::move(config))
{
    // The size must be set before the defaults are filled in, and it also decides how many words
    // ReadBody takes from a record. Adding a table entry thus changes the record length.
    m_states.resize(m_config->GetTable().entries.size());
    SetDefaults();
}

void CStep::SetDefaults()
{
    std::fill(m_states.begin(), m_states.end(), uint16_t(Unchanged));
    // NoItem marks a table without the extra item, as opposed to an extra item that is left alone.
    m_extra = m_config->GetTable().HasExtraItem() ? Unchanged : NoItem;
}

bool CStep::ReadBody(std::istream& in) { return m_config->ReadStates(in, GetStoredVersion(), m_states, m_extra); }

bool CStep::WriteBody(std::ostream& out) const { return m_config->WriteStates(out, m_states, m_extra); }

void CStep::EmitProgram(CScrScriptBase& program, uint16_t, CScrRecordingSets&)
{
    std::vector<int32_t> numbers;
    // Collects the valve numbers in table order, so that numbers and states run in parallel for
    // the config.
    for (const SValveEntry& e : m_config->GetTable().entries)
        numbers.push_back(e.number);
    m_config->EmitStates(program, numbers, m_states, m_extra);
}

// Builds the text in one static string, so the returned reference holds only until the next call
// on any set-valves step. Valves that are neither open nor closed add nothing, and neither does
// the extra item then.
const CStr& CStep::GetDetailText() const
{
    static CStr text;
    text = CStr(3014);
    text.Append(CStr(u" "));
    auto add = [](const CStr& name, uint16_t state) {
        if (state == Open)
            text.Append(CStr(wformat(CStr(3015)) % name));
        else if (state == Closed)
            text.Append(CStr(wformat(CStr(3016)) % name));
    };
    const SValveTable& table = m_config->GetTable();
    for (size_t i = 0; i < table.entries.size() && i < m_states.size(); ++i)
        add(m_config->GetValveName(table.entries[i].number), m_states[i]);
    add(m_config->GetExtraItemName(), m_extra);
    return text;
}

// Walks back from the step before position to the nearest set-valves step of the same kind and
// copies its states. Null entries and other kinds are passed over, so a degas step does not pick
// up manifold states. Position 0, or no match, gives null.
std::shared_ptr<SScrState> CStep::FindPreviousState(CScrAnlStep* const* steps, uint16_t position) const
{
    for (int i = int(position) - 1; i >= 0; --i) {
        if (!steps[i] || steps[i]->GetStepKind() != GetStepKind())
            continue;
        if (auto* previous = dynamic_cast<const CStep*>(steps[i])) {
            auto state = std::make_shared<SScrState>();
            state->states = previous->m_states;
            state->extra = previous->m_extra;
            return state;
        }
    }
    return nullptr;
}

bool CStep::EditInList(plat::Window* parent, bool mayChange, CScrRecordingSets&, bool, CScrAnlStep* const* steps,
                       uint16_t position)
{
    // Without a step list there is no earlier state to offer, and the editor gets null.
    std::shared_ptr<SScrState> previous = steps ? FindPreviousState(steps, position) : nullptr;
    if (!EditorHookSlot())
        return false;
    return EditorHookSlot()(parent, mayChange, *m_config, m_states, m_extra, previous);
}

std::unique_ptr<CStep> MakeSetValvesStep(std::shared_ptr<const CConfig> config)
{
    return std::make_unique<CStep>(std::move(config));
}
} // namespace NScrSetValves

// --- the unit's manifold valves -----------------------------------------------------------------

CScrAnlSetValvesConfig::CScrAnlSetValvesConfig()
{
    // Three consecutive control ids per valve: number 0 takes 1000 to 1002 and number 27 takes
    // 1081 to 1083, right before the extra item's 1084.
    for (int32_t n = 0; n < 28; ++n)
        m_table.entries.push_back({n, 1000 + 3 * n, 1001 + 3 * n, 1002 + 3 * n});
    m_table.extraIds[0] = 1084;
    m_table.extraIds[1] = 1085;
    m_table.extraIds[2] = 1086;
    m_table.templateId = 32047;
    const int32_t further[4] = {1089, 1090, 1091, 1088};
    std::copy(further, further + 4, m_table.furtherIds);
}

const CStr& CScrAnlSetValvesConfig::GetKindName() const
{
    static const CStr name(32566);
    return name;
}

bool CScrAnlSetValvesConfig::ReadStates(std::istream& in, uint8_t version, std::vector<uint16_t>& states,
                                        uint16_t& extra) const
{
    for (uint16_t& s : states)
        s = NBinary::Get<uint16_t>(in);
    // Version 1 records hold no word for the extra item; reading one would consume bytes of
    // whatever follows in the stream.
    extra = version >= 2 ? NBinary::Get<uint16_t>(in) : uint16_t(NScrSetValves::Unchanged);
    if (version < 3) {
        for (uint16_t& s : states)
            s = NScrValveNames::SwapOpenClosed(s);
        extra = NScrValveNames::SwapOpenClosed(extra);
    }
    return bool(in);
}

bool CScrAnlSetValvesConfig::WriteStates(std::ostream& out, const std::vector<uint16_t>& states, uint16_t extra) const
{
    for (uint16_t s : states)
        NBinary::Put<uint16_t>(out, s);
    NBinary::Put<uint16_t>(out, extra);
    return bool(out);
}

// Packs the states into two lists: open valves from word 0, closed valves from word 32, each ended
// by 28, one past the highest valve number. With valve 3 open and valve 5 closed, words 0 and 1
// are 3 and 28, words 32 and 33 are 5 and 28. Unchanged valves appear in neither list.
void CScrAnlSetValvesConfig::EmitStates(CScrScriptBase& program, const std::vector<int32_t>& numbers,
                                        const std::vector<uint16_t>& states, uint16_t extra) const
{
    uint16_t words[68] = {};
    int open = 0;
    int closed = 32;
    for (size_t i = 0; i < numbers.size() && i < states.size(); ++i) {
        // The bound of 31 keeps a word for the end mark, which otherwise could land on word 32,
        // the first closed valve. The bound of 63 does the same before word 64.
        if (states[i] == NScrSetValves::Open && open < 31)
            words[open++] = uint16_t(numbers[i]);
        else if (states[i] == NScrSetValves::Closed && closed < 63)
            words[closed++] = uint16_t(numbers[i]);
    }
    words[open] = 28;
    words[closed] = 28;
    // The extra item has a word of its own: 1 open, 0 closed, 2 for anything else.
    words[64] = extra == NScrSetValves::Open ? 1 : extra == NScrSetValves::Closed ? 0 : 2;
    CScrScript7310::SetValves(program, words);
}

// --- the degas accessory's valves ------------------------------------------------------------------

CScrDegSetValvesConfig::CScrDegSetValvesConfig()
{
    const int32_t numbers[5] = {1, 2, 5, 6, 7};
    // Ids go by position because the numbers have gaps: valve 5 is at position 2 and takes 1007 to
    // 1009.
    for (int i = 0; i < 5; ++i)
        m_table.entries.push_back({numbers[i], 1001 + 3 * i, 1002 + 3 * i, 1003 + 3 * i});
    m_table.templateId = 32046;
    const int32_t further[4] = {1017, 1018, 1019, 1016};
    std::copy(further, further + 4, m_table.furtherIds);
}

const CStr& CScrDegSetValvesConfig::GetKindName() const
{
    static const CStr name(32564);
    return name;
}

bool CScrDegSetValvesConfig::ReadStates(std::istream& in, uint8_t version, std::vector<uint16_t>& states,
                                        uint16_t& extra) const
{
    for (uint16_t& s : states) {
        s = NBinary::Get<uint16_t>(in);
        if (version < 3)
            s = NScrValveNames::SwapOpenClosed(s);
    }
    // Degas records have no extra word in any version, so the value is set here rather than read;
    // WriteStates leaves it out to match.
    extra = NScrSetValves::NoItem;
    return bool(in);
}

bool CScrDegSetValvesConfig::WriteStates(std::ostream& out, const std::vector<uint16_t>& states, uint16_t) const
{
    for (uint16_t s : states)
        NBinary::Put<uint16_t>(out, s);
    return bool(out);
}

// Emits one command per valve to be moved, in table order, whereas the manifold sends a single
// block. Unchanged valves emit nothing.
void CScrDegSetValvesConfig::EmitStates(CScrScriptBase& program, const std::vector<int32_t>& numbers,
                                        const std::vector<uint16_t>& states, uint16_t) const
{
    for (size_t i = 0; i < numbers.size() && i < states.size(); ++i)
        if (states[i] == NScrSetValves::Open || states[i] == NScrSetValves::Closed)
            CScrScript7310::SetDegasValve(program, uint8_t(numbers[i]), states[i] == NScrSetValves::Open ? 1 : 0);
}

// --- select-valve step ----------------------------------------------------------------------------

namespace NScrSelectValve {
EditorHook& EditorHookSlot()
{
    static EditorHook hook;
    return hook;
}
PromptHook& PromptHookSlot()
{
    static PromptHook hook;
    return hook;
}
void SetEditorHook(EditorHook hook) { EditorHookSlot() = std::move(hook); }
void SetPromptHook(PromptHook hook) { PromptHookSlot() = std::move(hook); }
bool HasEditorHook() { return bool(EditorHookSlot()); }
bool HasPromptHook() { return bool(PromptHookSlot()); }

const CStr& CConfig::GetKindName() const
{
    static const CStr name(3011);
    return name;
}

// Must agree with WriteSelection: the prompt, two bytes per offered valve and two for the flag.
// With 28 valves that is 58 bytes plus the prompt.
uint32_t CConfig::GetSelectionSize(const std::vector<uint16_t>& offered, const CStr& prompt) const
{
    return uint32_t(prompt.GetStreamSize()) + uint32_t(2 * offered.size()) + 2;
}

bool CConfig::ReadSelection(std::istream& in, uint8_t version, std::vector<uint16_t>& offered, uint16_t& flag,
                            CStr& prompt) const
{
    // Version 1 stored the prompt as narrow text, read with a length of 128; later versions use
    // the form that WriteSelection writes.
    if (version == 1)
        prompt.ReadNarrow(in, 128);
    else
        prompt.Read(in);
    for (uint16_t& o : offered)
        o = NBinary::Get<uint16_t>(in);
    flag = NBinary::Get<uint16_t>(in);
    return bool(in);
}

bool CConfig::WriteSelection(std::ostream& out, const std::vector<uint16_t>& offered, uint16_t flag,
                             const CStr& prompt) const
{
    prompt.Write(out);
    for (uint16_t o : offered)
        NBinary::Put<uint16_t>(out, o);
    NBinary::Put<uint16_t>(out, flag);
    return bool(out);
}

void CConfig::EmitSelection(CScrScriptBase& program, uint16_t flag) const
{
    CScrScript7310::SelectValve(program, flag ? 1 : 0);
}

CStep::CStep(std::shared_ptr<const CConfig> config) : m_config(std::move(config))
{
    m_offered.resize(m_config->GetTable().entries.size());
    SetDefaults();
}

void CStep::SetDefaults()
{
    m_prompt = CStr(3010);
    m_flag = 0;
    std::fill(m_offered.begin(), m_offered.end(), uint16_t(0));
}

bool CStep::ReadBody(std::istream& in)
{
    return m_config->ReadSelection(in, GetStoredVersion(), m_offered, m_flag, m_prompt);
}

bool CStep::WriteBody(std::ostream& out) const { return m_config->WriteSelection(out, m_offered, m_flag, m_prompt); }

void CStep::EmitProgram(CScrScriptBase& program, uint16_t, CScrRecordingSets&)
{
    // Only the flag goes into the program. The offered valves and the prompt text are used by
    // CreateDataPrompt.
    m_config->EmitSelection(program, m_flag);
}

bool CStep::Edit(plat::Window* parent, bool mayChange, CScrRecordingSets&, bool)
{
    if (!EditorHookSlot())
        return false;
    return EditorHookSlot()(parent, mayChange, *m_config, m_offered, m_flag, m_prompt);
}

// The prompt text shows only while the flag is clear. The static string is overwritten by the next
// call on any select-valve step.
const CStr& CStep::GetDetailText() const
{
    static CStr text;
    text = m_flag ? CStr(3013) : CStr(wformat(CStr(3012)) % m_prompt);
    return text;
}

std::shared_ptr<CScrDataPrompt> CStep::CreateDataPrompt(const SScrDataPromptParams& params)
{
    if (!PromptHookSlot())
        return nullptr;
    return PromptHookSlot()(*m_config, m_offered, m_prompt, params);
}

std::unique_ptr<CStep> MakeSelectValveStep(std::shared_ptr<const CConfig> config)
{
    return std::make_unique<CStep>(std::move(config));
}
} // namespace NScrSelectValve

CScrAnlSelectValveConfig::CScrAnlSelectValveConfig()
{
    // One control id per valve here, 1093 for number 0 up to 1120 for number 27.
    for (int32_t n = 0; n < 28; ++n)
        m_table.entries.emplace_back(n, 1093 + n);
}
