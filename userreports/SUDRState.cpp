/*
 * Runs the scripts of a report's configurations one after the other and offers their results as
 * one numbered, named sequence. RunConfigurations() empties a configuration's list, has a job made
 * for its script, waits for it and gathers the error texts; GetResultAt() and
 * GetResultDisplayName() then read across the lists by one index. The wait can let other work in,
 * even the destruction of the report type, so m_running refuses a nested run and the shared
 * m_alive flag tells a returning run whether its object still exists.
 */
#include "userreports/SUDRState.h"

#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "reports/CReportTypeBase.h"
#include "userreports/CPyManager.h"
#include "userreports/CUDRScript.h"
#include "userreports/ScriptTrust.h"

namespace {
constexpr int kConfigTitle = 3062;
constexpr int kGraphText = 3041, kTableText = 2099, kSummaryText = 2667;
constexpr int kTextEngineMissing = 1770;
constexpr int kTextScriptRefused = 3058;
} // namespace

SUDRConfigBase::SUDRConfigBase() : name(kConfigTitle) {}

void SUDRState::GetConfigs(std::shared_ptr<SUDRConfigBase> (&configs)[ConfigCount])
{
    for (auto& config : configs)
        config.reset();
}

void RegisterUDRStateMetaType()
{
    using namespace NMeta;
    RegisterMetaType<SUDRState>(EmptyLabel(), {MakePointerMember<CUDRScripts, std::shared_ptr<CUDRScripts>>(
                                                  &SUDRState::scripts, LabelFunctionFromTextId(3639))});
}

CUserDefReportType::CUserDefReportType(std::shared_ptr<SUDRState> state) : m_state(std::move(state))
{
    // New lists replace those already in the state, so a second type over the same state drops the
    // earlier results from it; whoever still holds an old list keeps that list.
    if (m_state)
        for (auto& list : m_state->results)
            list = std::make_shared<CUDRSubReport>();
}

bool CUserDefReportType::RunConfigurations(SCreateScript& creator, CReport& report, bool interactive,
                                           const CFileSpec& source)
{
    return RunConfigurations(creator, report, interactive, source, IsPythonAvailable());
}

CUserDefReportType::~CUserDefReportType()
{
    // The job is abandoned first so that it stops filling the lists; then the flag tells a run
    // still on the stack, through its own pointer to it, not to touch this object.
    CancelRuns();
    *m_alive = false;
}

void CUserDefReportType::CancelRuns()
{
    if (m_runningJob)
        m_runningJob->Abandon();
}

bool CUserDefReportType::RunConfigurations(SCreateScript& creator, CReport& report, bool interactive,
                                           const CFileSpec& source, bool available)
{
    if (!available || !m_state) {
        report.AddErrorId(kTextEngineMissing);
        return false;
    }
    if (m_running) {
        // The lists of the run under way are still being filled.
        report.AddErrorId(TextRunUnderWay);
        return false;
    }
    // Copies the pointer, not the flag, which keeps the flag readable after the object is gone.
    // Declared before running, it also outlives that guard.
    const std::shared_ptr<bool> alive = m_alive;
    // Resets the running state on every way out, exceptions included, but leaves the object alone
    // when it was destroyed during the wait.
    struct SRunning {
        CUserDefReportType& type;
        const std::shared_ptr<bool>& alive;
        explicit SRunning(CUserDefReportType& t, const std::shared_ptr<bool>& a) : type(t), alive(a)
        {
            type.m_running = true;
        }
        ~SRunning()
        {
            if (*alive) {
                type.m_running = false;
                type.m_runningJob.reset();
            }
        }
    } running(*this, alive);
    creator.BeforeRun();
    std::shared_ptr<SUDRConfigBase> configs[SUDRState::ConfigCount];
    m_state->GetConfigs(configs);
    CStr errors;
    for (int i = 0; i < SUDRState::ConfigCount; ++i) {
        const std::shared_ptr<SUDRConfigBase>& config = configs[i];
        std::shared_ptr<CUDRSubReport>& outputs = m_state->results[i];
        const std::shared_ptr<CUDRScripts>& library = m_state->scripts;
        // Skipped before anything is cleared, so an unmarked configuration keeps its results and
        // its last job through an interactive run.
        if (!config || (interactive && config->marker == 0))
            continue;
        if (!outputs)
            outputs = std::make_shared<CUDRSubReport>();
        // Cleared ahead of the script checks: a configuration that no longer has a script ends up
        // with an empty list, not with old results.
        outputs->clear();
        m_lastJobs[i].reset();
        const int32_t id = int32_t(config->id);
        if (config->flag == 0 || !library || !library->Holds(id))
            continue;
        const CStr name = library->GetName(id);
        if (!MayRunScript(name, library->GetText(id), source)) {
            // The configuration shows why it holds no results.
            SUDRSubReportEntry refused;
            refused.output = std::make_shared<SUDROutput>();
            refused.output->title = name;
            refused.output->message = CStr(wformat(CStr(kTextScriptRefused)) % name);
            outputs->push_back(refused);
            continue;
        }
        std::shared_ptr<CUDRScript> job = creator.Create(outputs, library, i);
        if (!job)
            continue;
        m_runningJob = job;
        SubmitAndWait(job, GetPyManager(), true);
        // The object's members may be gone after the wait, so this check has to stay ahead of any
        // use of them.
        if (!*alive)
            return false; // the report went away meanwhile
        m_runningJob.reset();
        job->AddErrorItem();
        m_lastJobs[i] = job;
        errors = errors + (job->IsAbandoned() ? CStr(CUDRScript::TextCancelled) : job->GetErrorText());
    }
    if (!errors.IsEmpty())
        CUserMessage().Warning(errors);
    return true;
}

bool CUserDefReportType::RunScriptJob(CReport& report, const std::shared_ptr<CUDRScript>& job)
{
    if (!IsPythonAvailable()) {
        report.AddErrorId(kTextEngineMissing);
        return false;
    }
    if (!job)
        return false;
    SubmitAndWait(job, GetPyManager(), true);
    if (!job->GetErrorText().IsEmpty())
        CUserMessage().Error(job->GetErrorText());
    return true;
}

std::shared_ptr<CUDRScript> CUserDefReportType::GetLastJob(int index) const
{
    return index >= 0 && index < SUDRState::ConfigCount ? m_lastJobs[index] : nullptr;
}

size_t GetResultCount(const std::shared_ptr<CUDRSubReport>& list) { return list ? list->size() : 0; }

SUDRSubReportEntry GetResult(const std::shared_ptr<CUDRSubReport>& list, size_t i)
{
    return i < GetResultCount(list) ? (*list)[i] : SUDRSubReportEntry{};
}

// Walks the lists and takes each one's count off k. With counts 2, 0 and 3, k = 3 becomes 1 after
// the first list, stays 1 at the empty one and picks entry 1 of the third.
SUDRSubReportEntry GetResultAt(const UDRResultLists& lists, size_t k)
{
    for (const auto& list : lists) {
        // Counted as the report system counts sub-reports, in 16 bits.
        const size_t count = static_cast<uint16_t>(GetResultCount(list));
        if (k < count)
            return GetResult(list, k);
        k -= count;
    }
    return {};
}

SUDRResultName GetResultNameAndKind(const SUDRSubReportEntry& result)
{
    // The first part present decides, so an entry with an output counts as an error even if it
    // also held a graph.
    if (result.output)
        return {result.output->title, UDRError};
    if (result.graph)
        return {result.graph->name, UDRGraph};
    if (result.table)
        return {result.table->name, UDRTableSet};
    if (result.summary)
        return {result.summary->name, UDRSummary};
    return {};
}

CStr GetResultKindText(int32_t kind)
{
    switch (kind) {
    case UDRGraph: return CStr(kGraphText);
    case UDRTableSet: return CStr(kTableText);
    case UDRSummary: return CStr(kSummaryText);
    default: return CStr();
    }
}

// Counts, over the same numbering as GetResultAt(), how many results share the name (total) and
// how many of these share the kind too (same). same already includes result k when i reaches it,
// so ordinals start at 1. Take a graph, a table set and a graph all named A: total is 3; k = 2 has
// same 2 and ordinal 2, giving A with the graph text and 2, while k = 1 has same 1 and gets its
// kind text alone.
CStr GetResultDisplayName(const UDRResultLists& lists, size_t k)
{
    const SUDRResultName wanted = GetResultNameAndKind(GetResultAt(lists, k));
    int total = 0, same = 0, ordinal = 0;
    size_t i = 0;
    for (const auto& list : lists) {
        const size_t count = static_cast<uint16_t>(GetResultCount(list));
        for (size_t j = 0; j < count; ++j, ++i) {
            const SUDRResultName result = GetResultNameAndKind(GetResult(list, j));
            if (!result.name.Equals(wanted.name))
                continue;
            ++total;
            if (result.kind == wanted.kind)
                ++same;
            if (i == k)
                ordinal = same;
        }
    }
    if (total == 1)
        return wanted.name;
    const CStr kindText = GetResultKindText(wanted.kind);
    if (same == 1)
        return CStr(wformat(u"%s (%s)") % wanted.name % kindText);
    return CStr(wformat(u"%s (%s %d)") % wanted.name % kindText % ordinal);
}

CStr GetConfigTitle(SUDRState& state, int index)
{
    if (index < 0 || index >= SUDRState::ConfigCount)
        return CStr(kConfigTitle);
    std::shared_ptr<SUDRConfigBase> configs[SUDRState::ConfigCount];
    state.GetConfigs(configs);
    return configs[index] ? configs[index]->name : CStr(kConfigTitle);
}
