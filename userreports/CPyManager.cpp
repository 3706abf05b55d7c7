#include "userreports/PythonApi.h"

#include "userreports/CPyManager.h"

#include <atomic>
#include <cstdio>
#include <vector>

#include "foundation/FilePath.h"
#include "userreports/PythonLibrary.h"
#include "userreports/SetPythonHome.h"

namespace {

// Text 1770: the script engine is not available.
constexpr int kEngineUnavailable = 1770;

std::wstring Wide(const CStr& text)
{
    std::wstring wide;
    for (char16_t ch : text.Text())
        wide.push_back(static_cast<wchar_t>(ch));
    return wide;
}

bool StatusOk(PyStatus status) { return !PyStatus_Exception(status); }

class CInterpreterEngine : public CPyEngine {
public:
    explicit CInterpreterEngine(SPythonInstallation installation) : m_installation(std::move(installation)) {}

    bool Initialise() override
    {
        // The interpreter's library is loaded here, at the worker's start:
        // without it the engine fails and every job gets text 1770.
        if (!LoadPythonLibrary()) {
            std::fprintf(stderr, "The script engine is not available: %s\n", PythonLibraryError().c_str());
            return false;
        }
        if (Py_IsInitialized())
            return true;
        PyConfig config;
        // Isolated: the user's environment variables (PYTHONHOME,
        // PYTHONPATH and the like) and site folder do not change which
        // interpreter the scripts meet. Nor does PATH: an interpreter
        // without a program name looks for "python3" there and takes its
        // prefix and packages from the first one (a virtual environment, a
        // Python of another installation). It is started as the
        // interpreter program the build found instead, found or not.
        PyConfig_InitIsolatedConfig(&config);
        const std::string program = PythonInterpreterFile();
        bool ok = StatusOk(PyConfig_SetString(&config, &config.program_name, Wide(CStr::FromUtf8(program)).c_str()));
        if (ok && !m_installation.system) {
            std::wstring home = Wide(m_installation.home);
            ok = StatusOk(PyConfig_SetString(&config, &config.home, home.c_str()));
            CStr path = PythonSearchPath(m_installation.home);
            size_t start = 0;
            const std::u16string& text = path.Text();
            while (ok && start <= text.size()) {
                size_t end = text.find(u';', start);
                if (end == std::u16string::npos)
                    end = text.size();
                std::wstring folder = Wide(CStr(text.substr(start, end - start)));
                ok = StatusOk(PyWideStringList_Append(&config.module_search_paths, folder.c_str()));
                start = end + 1;
            }
            config.module_search_paths_set = 1;
        }
        if (ok)
            ok = StatusOk(Py_InitializeFromConfig(&config));
        PyConfig_Clear(&config);
        return ok && Py_IsInitialized();
    }

    void BeforeJob() override { PyErr_Clear(); }

private:
    SPythonInstallation m_installation;
};

bool FolderExists(const CStr& folder) { return CFileSpec(folder).FolderExists(); }

} // namespace

std::unique_ptr<CPyEngine> MakeInterpreterEngine()
{
    return std::make_unique<CInterpreterEngine>(FindPythonInstallation(GetPythonHome()));
}

CPyManager::CPyManager(std::unique_ptr<CPyEngine> engine) : m_queue(new CPyJobQueue), m_engine(std::move(engine)) {}

CPyManager::~CPyManager() { delete m_queue; }

void CPyManager::SetEngineState(EEngine state)
{
    {
        std::lock_guard lock(m_stateMutex);
        m_state = state;
    }
    m_stateChanged.notify_all();
}

CPyManager::EEngine CPyManager::GetEngineState() const
{
    std::lock_guard lock(m_stateMutex);
    return m_state;
}

bool CPyManager::WaitUntilSettled(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_stateMutex);
    m_stateChanged.wait_for(lock, limit, [this] { return m_state != EEngine::Starting; });
    return m_state == EEngine::Ready;
}

void CPyManager::Fail(CPyScriptBase& job)
{
    job.SetErrorText(CStr(kEngineUnavailable));
    try {
        job.OnFailure();
    } catch (...) {
    }
}

void CPyManager::FailPendingJobs()
{
    // Under the queue mutex, so that a job submitted later (and failed at
    // once by Submit) cannot get its hook before an earlier one: the hooks
    // keep the order of submission. Stop marks stay for the loop.
    NThread::CScopedLock lock(m_queue->mutex);
    SetEngineState(EEngine::Failed);
    std::list<std::shared_ptr<CPyScriptBase>> kept;
    for (auto& job : m_queue->pending) {
        if (job)
            Fail(*job);
        else
            kept.push_back(nullptr);
    }
    m_queue->pending.swap(kept);
}

void CPyManager::NoteStartResult(int32_t code)
{
    if (code != 0)
        FailPendingJobs();
}

void CPyManager::Submit(std::shared_ptr<CPyScriptBase> job)
{
    if (!job)
        return;
    NThread::CScopedLock lock(m_queue->mutex);
    if (GetEngineState() != EEngine::Failed) {
        m_queue->pending.push_back(job);
        m_queue->jobs.Post();
        return;
    }
    Fail(*job);
}

void CPyManager::Stop()
{
    NThread::CScopedLock lock(m_queue->mutex);
    m_queue->pending.push_back(nullptr);
    m_queue->jobs.Post();
}

int CPyManager::Run()
{
    bool ready = false;
    try {
        ready = m_engine && m_engine->Initialise();
    } catch (...) {
        ready = false;
    }
    if (ready)
        SetEngineState(EEngine::Ready);
    else
        FailPendingJobs();
    for (;;) {
        m_queue->jobs.Wait();
        std::shared_ptr<CPyScriptBase> job;
        {
            NThread::CScopedLock lock(m_queue->mutex);
            if (m_queue->pending.empty())
                continue;
            m_queue->current = m_queue->pending.front();
            m_queue->pending.pop_front();
            job = m_queue->current;
        }
        if (!job)
            return 0;
        if (!ready) {
            // No interpreter: every job fails at once, nobody is left waiting.
            NThread::CScopedLock lock(m_queue->mutex);
            Fail(*job);
            m_queue->current.reset();
            continue;
        }
        bool ok = false;
        try {
            m_engine->BeforeJob();
            ok = job->Run();
        } catch (const std::exception& error) {
            if (job->GetErrorText().IsEmpty())
                job->SetErrorText(CStr(error.what()));
            ok = false;
        } catch (...) {
            ok = false;
        }
        {
            NThread::CScopedLock lock(m_queue->mutex);
            if (m_queue->current) {
                try {
                    if (ok)
                        m_queue->current->OnSuccess();
                    else
                        m_queue->current->OnFailure();
                } catch (...) {
                }
            }
            m_queue->current.reset();
        }
    }
}

namespace {
std::atomic<bool> g_pyManagerStarted{false};
}

CPyManager& GetPyManager()
{
    // Made once and never destroyed: its thread runs until the process ends
    // and must not meet a destroyed queue at exit.
    static CPyManager* manager = [] {
        auto* made = new CPyManager(MakeInterpreterEngine());
        made->NoteStartResult(made->Start(2, 0));
        g_pyManagerStarted = true;
        return made;
    }();
    return *manager;
}

bool IsPyManagerStarted() { return g_pyManagerStarted; }

CStr PythonSearchPath(const CStr& home)
{
    CStr path(home, u"Lib;");
    path.Append(home).Append(CStr(u"Lib/site-packages;")).Append(home).Append(CStr(u"DLLs"));
    return path;
}

CStr SystemPythonPackages() { return CStr(u"/usr/lib/python3/dist-packages/"); }

SPythonInstallation FindPythonInstallation(const CStr& home)
{
    SPythonInstallation found;
    if (!home.IsEmpty() && FolderExists(CStr(home, u"Lib/"))) {
        found.system = false;
        found.home = home;
        found.packagesFolder = CStr(home, u"Lib/site-packages/");
    } else {
        found.packagesFolder = SystemPythonPackages();
    }
    return found;
}

bool IsPythonAvailableIn(const CStr& packagesFolder, const std::function<bool(const CStr&)>& folderExists)
{
    return folderExists(CStr(packagesFolder, u"scipy/")) && folderExists(CStr(packagesFolder, u"numpy/"));
}

bool IsPythonAvailable()
{
    return IsPythonAvailableIn(FindPythonInstallation(GetPythonHome()).packagesFolder, FolderExists);
}
