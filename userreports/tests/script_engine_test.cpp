// The script worker: its queue, its hooks, a worker or an interpreter that
// fails, the availability test and the thread wrappers.

#include "userreports/PythonApi.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/os/TestFolder.h"
#include "platform/testing/ChildChecks.h"
#include "userreports/CPyManager.h"
#include "userreports/NThread.h"
#include "userreports/PythonLibrary.h"

namespace script_engine_test {

constexpr auto kBound = std::chrono::seconds(20);

// A point a thread waits at (at most kBound) until the test opens it.
struct Gate {
    std::promise<void> opened;
    std::shared_future<void> door = opened.get_future().share();
    void Open() { opened.set_value(); }
    bool Pass() const { return door.wait_for(kBound) == std::future_status::ready; }
};

// An engine that needs no interpreter; its set-up may wait at a gate.
struct FakeEngine : CPyEngine {
    bool initialises = true;
    std::shared_ptr<Gate> gate;
    explicit FakeEngine(bool ok = true, std::shared_ptr<Gate> g = nullptr) : initialises(ok), gate(std::move(g)) {}
    bool Initialise() override { return (!gate || gate->Pass()) && initialises; }
    void BeforeJob() override {}
};

// What the jobs of one test did, in order.
struct Journal {
    std::mutex mutex;
    std::vector<std::string> events;
    void Add(const std::string& event)
    {
        std::lock_guard lock(mutex);
        events.push_back(event);
    }
    std::vector<std::string> Events()
    {
        std::lock_guard lock(mutex);
        return events;
    }
};

enum class Outcome { Succeed, Fail, Throw, ThrowOther };

struct RecordingJob : CPyScriptBase {
    Journal& journal;
    std::string name;
    Outcome outcome;
    std::promise<void> done;
    std::shared_ptr<Gate> gate; // Run waits here when set
    RecordingJob(Journal& j, std::string n, Outcome o = Outcome::Succeed) : journal(j), name(std::move(n)), outcome(o) {}
    bool Run() override
    {
        journal.Add(name + " run");
        if (gate && !gate->Pass())
            journal.Add(name + " gate never opened");
        if (outcome == Outcome::Throw)
            throw std::runtime_error("out of memory");
        if (outcome == Outcome::ThrowOther)
            throw 7;
        return outcome == Outcome::Succeed;
    }
    void OnSuccess() override
    {
        journal.Add(name + " success");
        done.set_value();
    }
    void OnFailure() override
    {
        journal.Add(name + " failure");
        done.set_value();
    }
    void Wait() { ASSERT_EQ(done.get_future().wait_for(kBound), std::future_status::ready) << name; }
};

// A worker of its own with a fake engine; stopped (and so deleted by its
// thread) at the end of the test.
struct OwnWorker {
    CPyManager* worker;
    explicit OwnWorker(bool initialises = true, std::shared_ptr<Gate> gate = nullptr)
        : worker(new CPyManager(std::make_unique<FakeEngine>(initialises, std::move(gate))))
    {
        EXPECT_EQ(worker->Start(2, 0), 0);
    }
    ~OwnWorker() { worker->Stop(); }
};

TEST(ScriptWorker, JobsRunInSubmissionOrderEachFollowedByItsOwnHook)
{
    Journal journal;
    OwnWorker own;
    std::vector<std::shared_ptr<RecordingJob>> jobs;
    const std::vector<std::pair<std::string, Outcome>> plan = {
        {"a", Outcome::Succeed}, {"b", Outcome::Fail}, {"c", Outcome::Throw}, {"d", Outcome::ThrowOther},
        {"e", Outcome::Succeed}};
    for (auto& [name, outcome] : plan)
        jobs.push_back(std::make_shared<RecordingJob>(journal, name, outcome));
    // The first job holds the worker until every job has been submitted: the
    // later ones wait in the list, and Submit returns at once meanwhile.
    auto release = std::make_shared<Gate>();
    jobs[0]->gate = release;
    for (auto& job : jobs)
        own.worker->Submit(job);
    release->Open();
    for (auto& job : jobs)
        job->Wait();
    EXPECT_EQ(journal.Events(), (std::vector<std::string>{"a run", "a success", "b run", "b failure", "c run",
                                                          "c failure", "d run", "d failure", "e run", "e success"}));
    EXPECT_EQ(jobs[2]->GetErrorText(), CStr(u"out of memory"));
}

TEST(ScriptWorker, AWorkerThatDidNotStartFailsEveryJobAtOnceWithText1770)
{
    Journal journal;
    auto worker = std::make_unique<CPyManager>(std::make_unique<FakeEngine>());
    auto early = std::make_shared<RecordingJob>(journal, "early");
    worker->Submit(early); // queued while the start is under way
    worker->NoteStartResult(1);
    EXPECT_EQ(worker->GetEngineState(), CPyManager::EEngine::Failed);
    auto late = std::make_shared<RecordingJob>(journal, "late");
    worker->Submit(late);
    EXPECT_EQ(journal.Events(), (std::vector<std::string>{"early failure", "late failure"}));
    EXPECT_EQ(late->GetErrorText(), CStr(1770));
    EXPECT_FALSE(CStr(1770).IsEmpty());
    EXPECT_FALSE(worker->WaitUntilSettled());
}

TEST(ScriptWorker, AnInterpreterThatDidNotInitialiseFailsEveryJobWithoutRunningIt)
{
    Journal journal;
    // The set-up waits until a job is queued, so that the failure meets a
    // pending job; a job submitted after the failure gets its hook only
    // after the earlier one has had its own.
    auto setUp = std::make_shared<Gate>();
    OwnWorker own(false, setUp);
    auto first = std::make_shared<RecordingJob>(journal, "first");
    own.worker->Submit(first);
    EXPECT_EQ(own.worker->GetEngineState(), CPyManager::EEngine::Starting);
    setUp->Open();
    EXPECT_FALSE(own.worker->WaitUntilSettled());
    auto second = std::make_shared<RecordingJob>(journal, "second");
    own.worker->Submit(second);
    first->Wait();
    second->Wait();
    EXPECT_EQ(journal.Events(), (std::vector<std::string>{"first failure", "second failure"}));
    EXPECT_EQ(first->GetErrorText(), CStr(1770));
    EXPECT_EQ(second->GetErrorText(), CStr(1770));
}

TEST(ScriptWorker, TheProcessWorkerRunsInterpreterCodeOnItsThread)
{
    CPyManager& worker = GetPyManager();
    EXPECT_EQ(&worker, &GetPyManager());
    ASSERT_TRUE(worker.WaitUntilSettled());
    struct PythonJob : CPyScriptBase {
        std::promise<bool> done;
        long answer = 0;
        bool Run() override
        {
            PyObject* result = PyRun_String("6 * 7", Py_eval_input, PyEval_GetBuiltins(), PyEval_GetBuiltins());
            if (!result)
                return false;
            answer = PyLong_AsLong(result);
            Py_DECREF(result);
            return true;
        }
        void OnSuccess() override { done.set_value(true); }
        void OnFailure() override { done.set_value(false); }
    };
    auto job = std::make_shared<PythonJob>();
    auto result = job->done.get_future();
    worker.Submit(job);
    ASSERT_EQ(result.wait_for(kBound), std::future_status::ready);
    EXPECT_TRUE(result.get());
    EXPECT_EQ(job->answer, 42);
}

TEST(PythonAvailability, ScipyThenNumpyInThePackagesFolder)
{
    struct Case {
        bool scipy, numpy, available;
        std::vector<std::string> looked;
    };
    const std::vector<Case> cases = {
        {false, true, false, {"P/scipy/"}},
        {true, false, false, {"P/scipy/", "P/numpy/"}},
        {true, true, true, {"P/scipy/", "P/numpy/"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> looked;
        bool available = IsPythonAvailableIn(CStr(u"P/"), [&](const CStr& folder) {
            looked.push_back(folder.ToUtf8());
            return folder.ToUtf8() == "P/scipy/" ? c.scipy : c.numpy;
        });
        EXPECT_EQ(available, c.available);
        EXPECT_EQ(looked, c.looked);
    }
}

TEST(PythonAvailability, AHomeWithoutAnInterpreterFallsBackToTheSystemOne)
{
    std::string root = ::testing::TempDir() + "pyhome_" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(root + "empty");
    std::filesystem::create_directories(root + "own/Lib/site-packages");
    SPythonInstallation none = FindPythonInstallation(CStr::FromUtf8(root + "empty/"));
    EXPECT_TRUE(none.system);
    EXPECT_EQ(none.packagesFolder, SystemPythonPackages());
    SPythonInstallation own = FindPythonInstallation(CStr::FromUtf8(root + "own/"));
    EXPECT_FALSE(own.system);
    EXPECT_EQ(own.packagesFolder, CStr::FromUtf8(root + "own/Lib/site-packages/"));
    // A private interpreter without scipy is not available.
    std::filesystem::create_directories(root + "own/Lib/site-packages/numpy");
    EXPECT_FALSE(IsPythonAvailableIn(own.packagesFolder, [](const CStr& f) {
        return std::filesystem::is_directory(f.ToUtf8());
    }));
    std::filesystem::create_directories(root + "own/Lib/site-packages/scipy");
    EXPECT_TRUE(IsPythonAvailableIn(own.packagesFolder, [](const CStr& f) {
        return std::filesystem::is_directory(f.ToUtf8());
    }));
    std::filesystem::remove_all(root);
}

TEST(PythonAvailability, TheSystemInterpreterHasScipyAndNumpy)
{
    EXPECT_TRUE(IsPythonAvailableIn(SystemPythonPackages(), [](const CStr& f) {
        return std::filesystem::is_directory(f.ToUtf8());
    }));
}

TEST(PythonAvailability, TheSearchPathOfAPrivateHome)
{
    EXPECT_EQ(PythonSearchPath(CStr(u"/opt/p/python/")),
              CStr(u"/opt/p/python/Lib;/opt/p/python/Lib/site-packages;/opt/p/python/DLLs"));
}

// Another Python first on PATH, as a user's shell has it: a virtual
// environment of the system's interpreter (after "source venv/bin/activate":
// its own packages, without numpy and scipy) or the interpreter of another
// installation (its own standard library beside its program, as a Python
// built by pyenv has). The environment variables that name an interpreter's
// home and search path point into it too.
struct OtherPython {
    const char* what;
    bool virtualEnvironment;
};

// Lays the other Python out in the folder and puts it first on PATH (in
// the process that runs the check: the interpreter starts once a process).
void PutFirstOnPath(const OtherPython& other, const std::string& root)
{
    const std::string system = PythonInterpreterFile();
    const std::string version = std::filesystem::path(system).filename().string(); // "python3.11"
    std::filesystem::create_directories(root + "/bin");
    std::filesystem::create_directories(root + "/lib/" + version + "/site-packages");
    if (other.virtualEnvironment) {
        std::filesystem::create_symlink(system, root + "/bin/python3");
        std::ofstream(root + "/pyvenv.cfg") << "home = " << std::filesystem::path(system).parent_path().string()
                                            << "\ninclude-system-site-packages = false\n";
        setenv("VIRTUAL_ENV", root.c_str(), 1);
    } else {
        // A launcher script, as pyenv's are, beside a standard library of
        // its own (the landmark an interpreter looks for).
        std::filesystem::create_directories(root + "/lib/" + version + "/lib-dynload");
        std::ofstream(root + "/lib/" + version + "/os.py") << "\n";
        std::ofstream(root + "/bin/python3") << "#!/bin/sh\nexec " << system << " \"$@\"\n";
        std::filesystem::permissions(root + "/bin/python3", std::filesystem::perms::owner_all);
    }
    const char* path = std::getenv("PATH");
    setenv("PATH", (root + "/bin:" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    setenv("PYTHONHOME", root.c_str(), 1);
    setenv("PYTHONPATH", (root + "/lib/" + version + "/site-packages").c_str(), 1);
}

// Imports numpy and scipy on the process's script worker: their files, or
// the error.
std::string ImportNumpyAndScipy()
{
    struct ImportJob : CPyScriptBase {
        std::promise<std::string> done;
        std::string text;
        bool Run() override
        {
            PyObject* globals = PyDict_New();
            if (!globals)
                return false;
            PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
            PyObject* ran = PyRun_String("try:\n"
                                         "    import numpy, scipy.optimize\n"
                                         "    found = numpy.__file__ + ' ' + scipy.__file__\n"
                                         "except BaseException as error:\n"
                                         "    found = 'error: ' + repr(error)\n",
                                         Py_file_input, globals, globals);
            PyObject* found = ran ? PyDict_GetItemString(globals, "found") : nullptr;
            const char* utf8 = found ? PyUnicode_AsUTF8(found) : nullptr;
            text = utf8 ? utf8 : "error: the check did not run";
            Py_XDECREF(ran);
            Py_DECREF(globals);
            return true;
        }
        void OnSuccess() override { done.set_value(text); }
        void OnFailure() override { done.set_value("error: " + GetErrorText().ToUtf8()); }
    };
    CPyManager& worker = GetPyManager();
    if (!worker.WaitUntilSettled())
        return "error: the interpreter did not start";
    auto job = std::make_shared<ImportJob>();
    auto result = job->done.get_future();
    worker.Submit(job);
    if (result.wait_for(kBound) != std::future_status::ready)
        return "error: no answer";
    return result.get();
}

// The scripts run on the interpreter the program was built against, with
// its packages, whatever Python comes first on PATH and whatever PYTHONHOME,
// PYTHONPATH and VIRTUAL_ENV hold. Each case starts the interpreter in a
// process of its own.
TEST(SystemInterpreter, ScriptsImportNumpyAndScipyWhateverPythonIsFirstOnPath)
{
    ASSERT_TRUE(std::filesystem::exists(PythonInterpreterFile())) << PythonInterpreterFile();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const OtherPython& other : {OtherPython{"a virtual environment", true},
                                     OtherPython{"another installation's Python", false}}) {
        SCOPED_TRACE(other.what);
        EXPECT_EXIT(
            {
                testing_support::ChildChecks check;
                // (the fonts are read on a thread of their own, which reads
                // the environment)
                plat::Application::FinishReadingFonts();
                {
                    OsTempFolder folder;
                    PutFirstOnPath(other, folder.Path("python"));
                    const std::string found = ImportNumpyAndScipy();
                    check(found.rfind("error", 0) != 0, found.c_str());
                    check(found.find(folder.Path()) == std::string::npos,
                          ("taken from the other Python: " + found).c_str());
                }
                check.End();
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST(ThreadWrappers, ALockTakenAgainByItsHolderNeitherWaitsNorReleases)
{
    NThread::CMutex mutex;
    {
        NThread::CScopedLock outer(mutex);
        EXPECT_EQ(outer.Result(), 0);
        {
            NThread::CScopedLock inner(mutex);
            EXPECT_EQ(inner.Result(), 2);
        }
        EXPECT_EQ(mutex.GetOwner(), NThread::CurrentThreadId());
        // Another thread cannot take it meanwhile.
        int32_t other = -1;
        std::thread([&] { other = mutex.Lock(20); }).join();
        EXPECT_EQ(other, 4);
    }
    EXPECT_EQ(mutex.GetOwner(), 0u);
    int32_t other = -1;
    std::thread([&] {
        other = mutex.Lock(20);
        if (other == 0)
            mutex.Unlock();
    }).join();
    EXPECT_EQ(other, 0);
}

TEST(ThreadWrappers, SemaphoreCountsUpToItsMaximum)
{
    NThread::CSemaphore one(0, 1);
    EXPECT_EQ(one.Post(), 0);
    EXPECT_EQ(one.Post(), 4);
    EXPECT_EQ(one.Wait(), 0);
    NThread::CSemaphore unbounded(0, 0);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(unbounded.Post(), 0);
}

TEST(ThreadWrappers, PriorityKinds)
{
    const std::vector<std::pair<uint32_t, int>> table = {{0, -2}, {1, -1}, {2, 0}, {3, 1}, {4, 2}, {5, 0}, {99, 0}};
    for (auto [kind, priority] : table)
        EXPECT_EQ(NThread::ThreadPriorityOfKind(kind), priority) << kind;
}

TEST(ThreadWrappers, ADetachedThreadDeletesItselfWhenItsBodyEnds)
{
    static std::promise<void> gone;
    gone = std::promise<void>();
    struct Body : NThread::CDetachedThread {
        int Run() override { return 3; }
        ~Body() override { gone.set_value(); }
    };
    auto* body = new Body;
    auto future = gone.get_future();
    EXPECT_EQ(body->Start(2, 0), 0);
    EXPECT_EQ(future.wait_for(kBound), std::future_status::ready);
}

} // namespace script_engine_test
