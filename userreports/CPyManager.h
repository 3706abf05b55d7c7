#pragma once
// The script engine: one worker thread owns the embedded interpreter and
// runs the jobs handed to it, one at a time, in the order they came.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

#include "foundation/CStr.h"
#include "userreports/NThread.h"

// A job for the script worker.
class CPyScriptBase {
public:
    virtual ~CPyScriptBase() = default;
    // The work, on the worker thread.
    virtual bool Run() = 0;
    virtual void OnSuccess() {}
    virtual void OnFailure() {}

    // Why the job failed, when it says (read after completion).
    const CStr& GetErrorText() const { return m_errorText; }
    void SetErrorText(const CStr& text) { m_errorText = text; }

protected:
    NThread::CMutex m_jobMutex;
    CStr m_errorText;
};

struct CPyJobQueue {
    NThread::CMutex mutex;
    NThread::CSemaphore jobs{0, 0};
    std::list<std::shared_ptr<CPyScriptBase>> pending;
    std::shared_ptr<CPyScriptBase> current;
};

// What the worker does with the interpreter: set it up once, and make it
// ready before each job.
class CPyEngine {
public:
    virtual ~CPyEngine() = default;
    virtual bool Initialise() = 0;
    virtual void BeforeJob() = 0;
};

// The embedded interpreter with the current interpreter home.
std::unique_ptr<CPyEngine> MakeInterpreterEngine();

class CPyManager : public NThread::CDetachedThread {
public:
    enum class EEngine { Starting, Ready, Failed };

    explicit CPyManager(std::unique_ptr<CPyEngine> engine);
    ~CPyManager() override;

    // The worker loop: sets the engine up, then runs jobs until Stop.
    int Run() override;

    // Queues the job and returns at once. Once the engine has failed (the
    // worker did not start or the interpreter did not initialise), the job
    // fails at once, with text 1770, through its failure hook.
    void Submit(std::shared_ptr<CPyScriptBase> job);
    // What Start answered: anything but 0 fails the engine.
    void NoteStartResult(int32_t code);
    EEngine GetEngineState() const;
    // Waits until the engine is ready or has failed, at most the limit;
    // true when ready.
    bool WaitUntilSettled(std::chrono::milliseconds limit = std::chrono::minutes(1));
    // Ends the loop once the jobs queued before have run; the thread then
    // deletes the object. For workers other than the process's own.
    void Stop();

private:
    void SetEngineState(EEngine state);
    // The engine has failed: every pending job fails, in order.
    void FailPendingJobs();
    static void Fail(CPyScriptBase& job);

    CPyJobQueue* m_queue;
    std::unique_ptr<CPyEngine> m_engine;
    mutable std::mutex m_stateMutex;
    std::condition_variable m_stateChanged;
    EEngine m_state = EEngine::Starting;
};

// The process's one worker, started on the first call (the first script a
// report runs): the program starts without the interpreter.
CPyManager& GetPyManager();
// Whether the process's worker has been started.
bool IsPyManagerStarted();

// True when the interpreter home's packages hold scipy and then numpy
// (numpy is looked at only when scipy is there).
bool IsPythonAvailable();
bool IsPythonAvailableIn(const CStr& packagesFolder, const std::function<bool(const CStr&)>& folderExists);

// The module search path of a private interpreter home H (ending with a
// path separator): H + "Lib;" + H + "Lib/site-packages;" + H + "DLLs".
CStr PythonSearchPath(const CStr& home);

// The interpreter that runs scripts: the set home when it holds an
// interpreter (a "Lib" folder), else the system interpreter.
struct SPythonInstallation {
    bool system = true;
    CStr home;           // the private home; empty for the system one
    CStr packagesFolder; // where scipy and numpy are looked for
};
SPythonInstallation FindPythonInstallation(const CStr& home);
// The system interpreter's package folder.
CStr SystemPythonPackages();
