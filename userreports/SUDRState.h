#pragma once
// The common parts of a script-defined report: its configuration base, its
// shared state (the five configurations' result lists and the script
// library) and the base of the report types, with the flat numbering and
// the names under which the results of all five configurations are offered.

#include <cstdint>
#include <memory>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/FilePath.h"
#include "userreports/CUDRScripts.h"
#include "userreports/CUDRSubReport.h"

class CReport;
class CUDRScript;


// One report configuration.
struct SUDRConfigBase {
    SUDRConfigBase();
    virtual ~SUDRConfigBase() = default;

    long flag = 0;          // has script: 1 exactly when id names a script of the library
    short option = 0;       // overlays: non-zero hands the script every analysed sample
    unsigned long id = 0;   // the chosen script's id, 0 for none
    CStr name;              // the configuration's title; text 3062 after construction
    uint8_t marker = 0;     // rerun: the configuration is rebuilt by the next run
};

struct SUDRState {
    static constexpr int ConfigCount = 5;
    virtual ~SUDRState() = default;
    virtual void Reset() = 0;
    // The five configurations (the same objects every time); none in a state
    // that keeps none.
    virtual void GetConfigs(std::shared_ptr<SUDRConfigBase> (&configs)[ConfigCount]);

    std::shared_ptr<CDataContainer> objects[ConfigCount];
    std::shared_ptr<CUDRScripts> scripts;
    // What each configuration's last run produced, in configuration order.
    std::shared_ptr<CUDRSubReport> results[ConfigCount];
};

// SUDRState: its script list, as a pointer to a described object (text 3639).
void RegisterUDRStateMetaType();

// The base of the script-defined report types over a shared state.
class CUserDefReportType {
public:
    // Makes the script job of one configuration for a report run.
    struct SCreateScript {
        virtual ~SCreateScript() = default;
        // The job of configuration index, filling its result list.
        virtual std::shared_ptr<CUDRScript> Create(std::shared_ptr<CUDRSubReport> outputs,
                                                   std::shared_ptr<CUDRScripts> library, int index) = 0;
        // Called once before the configurations run.
        virtual void BeforeRun() {}
    };

    // Gives each of the state's five result lists a new, empty list.
    explicit CUserDefReportType(std::shared_ptr<SUDRState> state);
    // Cancels a run still under way first (its document is closing).
    virtual ~CUserDefReportType();
    std::shared_ptr<SUDRState> GetState() const { return m_state; }
    const std::shared_ptr<SUDRState>& GetStateRef() const { return m_state; }

    // Runs the script of every configuration that has one, one job after
    // the other, each refilling its configuration's result list; during an
    // interactive run only the configurations marked for a rerun. The
    // errors of the jobs are shown together as one warning. A script that
    // came in another sample file (source) runs only when the user allows
    // it; a refused one leaves an error result in its list. False (text
    // 1770 in the report's errors) while the script engine is missing.
    bool RunConfigurations(SCreateScript& creator, CReport& report, bool interactive, const CFileSpec& source);
    bool RunConfigurations(SCreateScript& creator, CReport& report, bool interactive, const CFileSpec& source,
                           bool available);
    // One job run at once; its error text shown as an error message.
    static bool RunScriptJob(CReport& report, const std::shared_ptr<CUDRScript>& job);
    // The job each configuration ran last (none when it ran none).
    std::shared_ptr<CUDRScript> GetLastJob(int index) const;
    // Whether a run of the configurations is under way (its wait lets
    // other work in meanwhile); such a run refuses a second one (text 3061
    // in the report's errors).
    bool IsRunning() const { return m_running; }
    // Lets go of the job under way for good: it is cancelled, writes into
    // no result list any more, and the run ends at once.
    void CancelRuns();
    static constexpr int TextRunUnderWay = 3061;

private:
    std::shared_ptr<SUDRState> m_state;
    std::shared_ptr<CUDRScript> m_lastJobs[SUDRState::ConfigCount];
    bool m_running = false;
    std::shared_ptr<CUDRScript> m_runningJob;
    // Cleared as the object goes: a run whose wait outlived it stops there.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The kinds of a result, as GetResultNameAndKind answers them.
enum EUDRResultKind : int32_t { UDRError = 0, UDRGraph = 1, UDRTableSet = 2, UDRSummary = 3, UDRNoResult = 4 };

struct SUDRResultName {
    CStr name;
    int32_t kind = UDRNoResult;
};

using UDRResultLists = std::shared_ptr<CUDRSubReport>[SUDRState::ConfigCount];

size_t GetResultCount(const std::shared_ptr<CUDRSubReport>& list);
// Result i of one list; an empty result past its end.
SUDRSubReportEntry GetResult(const std::shared_ptr<CUDRSubReport>& list, size_t i);
// Result k of the numbering that runs through the five lists in order; an
// empty result past the last.
SUDRSubReportEntry GetResultAt(const UDRResultLists& lists, size_t k);
SUDRResultName GetResultNameAndKind(const SUDRSubReportEntry& result);
// Texts 3041 (graph), 2099 (table set), 2667 (summary); empty otherwise.
CStr GetResultKindText(int32_t kind);
// The name under which result k is offered: its own name when no other
// result has it, else the name with its kind and, where that kind holds the
// name more than once, its ordinal.
CStr GetResultDisplayName(const UDRResultLists& lists, size_t k);
// The title of configuration 0 to 4; text 3062 for any other index.
CStr GetConfigTitle(SUDRState& state, int index);
