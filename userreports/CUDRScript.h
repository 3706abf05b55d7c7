#pragma once
// One run of one report script: fills the parameters, rebuilds the script
// interface module, runs the script in it and reads back its outputs.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/CStr.h"
#include "userreports/CPyManager.h"
#include "userreports/CUDRControlSet.h"
#include "userreports/CUDRSubReport.h"

typedef struct _object PyObject;
namespace plat {
class LocalLoop;
}

class CUDRScript : public CPyScriptBase {
public:
    CUDRScript(std::shared_ptr<CUDRSubReport> outputs, const CStr& titlePrefix, const CStr& scriptText);
    ~CUDRScript() override;

    bool Run() override;
    void OnSuccess() override;
    void OnFailure() override;
    virtual CStr GetDataType() = 0;
    // Puts the sample data into the parameter dictionary; false stops the run.
    virtual bool FillParameters(PyObject* dictionary) = 0;

    // Waits for the end of the run. On the user-interface thread the wait
    // goes on delivering socket, link and timer events (no user input),
    // under the wait cursor; a run that lasts longer than a moment shows
    // the progress window (template 1356), whose Cancel stops the script.
    // The windows keep painting meanwhile.
    void WaitForCompletion();
    // Stops the script (any thread): a job not yet started does not start,
    // a running script gets a KeyboardInterrupt raised in its own thread at
    // its next step. The job then fails with text 3059.
    void Cancel();
    bool IsCancelRequested() const { return m_cancelRequested.load(); }
    // Cancels the job and lets go of it for good (user-interface thread):
    // once this returns the job touches neither its outputs nor the data it
    // was made from, and the wait for it ends.
    void Abandon();
    bool IsAbandoned() const;
    // A run that does not end this long after its cancel is abandoned by
    // the progress window.
    static constexpr int AbandonAfterMs = 3000;
    // How long the wait goes on before the progress window shows.
    static constexpr int ProgressAfterMs = 400;
    static constexpr int ProgressTemplateId = 1356;
    static constexpr int TextCancelled = 3059;
    static constexpr int TextRunning = 3060;

    // The error item a failed or cancelled run leaves in its outputs when it
    // left none of its own (user-interface thread, after the run).
    void AddErrorItem();

    const std::shared_ptr<CUDRSubReport>& GetOutputs() const { return m_outputs; }
    const CUDRControlSet& GetMainControlSet() const { return m_mainControls; }
    const CUDRControlSet& GetAdditionalControlSet() const { return m_additionalControls; }
    // For showing them (user-interface thread, while no run reads into them).
    CUDRControlSet& MainControls() { return m_mainControls; }
    CUDRControlSet& AdditionalControls() { return m_additionalControls; }

private:
    friend class CUDRProgressDlg;
    void Complete();
    // Whether the job may still touch its outputs and data (under the job
    // mutex).
    bool MayWrite() const { return !m_abandoned; }
    bool RunInterpreter();
    void FormatPythonError();

    std::shared_ptr<CUDRSubReport> m_outputs;
    CStr m_titlePrefix;
    CStr m_scriptText;
    // The decimal sign of the numbers shown (the user's), taken where the
    // job is made: the table and summary cells the script's numbers become
    // take it.
    std::string m_decimalSign;
    NThread::CSemaphore m_completion{0, 1};
    CUDRControlSet m_mainControls;
    CUDRControlSet m_additionalControls;
    std::mutex m_doneMutex;
    bool m_done = false;
    // The user-interface thread's wait for the run.
    std::shared_ptr<plat::LocalLoop> m_wait;
    // Cancel and abandon (m_abandoned under the job mutex).
    std::atomic<bool> m_cancelRequested{false};
    bool m_abandoned = false;
    const uint64_t m_serial;
    // The progress window's end, posted when the run completes.
    std::function<void()> m_onComplete;
};

// The submitting thread's side of a run: false, with the job failed (text
// 1770) and nothing submitted, when the engine is not available; else
// submits the job and waits for its end.
bool SubmitAndWait(const std::shared_ptr<CUDRScript>& job);
bool SubmitAndWait(const std::shared_ptr<CUDRScript>& job, CPyManager& worker, bool available);

// The two texts of the script interface module, joined in order.
const char* ZelModuleCore();
const char* ZelModuleControls();
// The file an enabled script logger writes ("pylog.log" in the program's
// log folder).
CStr ScriptLogFile();
