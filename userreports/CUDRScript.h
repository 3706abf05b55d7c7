#pragma once
// One run of one report script: fills the parameters, rebuilds the script
// interface module, runs the script in it and reads back its outputs.

#include <functional>
#include <memory>
#include <mutex>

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
    // under the wait cursor.
    void WaitForCompletion();

    const std::shared_ptr<CUDRSubReport>& GetOutputs() const { return m_outputs; }
    const CUDRControlSet& GetMainControlSet() const { return m_mainControls; }
    const CUDRControlSet& GetAdditionalControlSet() const { return m_additionalControls; }
    // For showing them (user-interface thread, while no run reads into them).
    CUDRControlSet& MainControls() { return m_mainControls; }
    CUDRControlSet& AdditionalControls() { return m_additionalControls; }

private:
    void Complete();
    bool RunInterpreter();
    void FormatPythonError();

    std::shared_ptr<CUDRSubReport> m_outputs;
    CStr m_titlePrefix;
    CStr m_scriptText;
    NThread::CSemaphore m_completion{0, 1};
    CUDRControlSet m_mainControls;
    CUDRControlSet m_additionalControls;
    std::mutex m_doneMutex;
    bool m_done = false;
    // The user-interface thread's wait for the run.
    std::shared_ptr<plat::LocalLoop> m_wait;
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
