/*
 * Loads the interpreter's library on first use, looks up its entry points by name and defines the
 * API functions as thin calls through the resulting table. PALISOR_PYTHON_FUNCTIONS is expanded
 * for the table's members, for the lookups and for the forwarding functions, so one entry in it
 * serves all three. A forwarded call or Objects() goes through Loaded(), which reads g_table and,
 * while that is null, takes g_loadMutex and runs LoadLocked(). A load either publishes a complete
 * table for good or records a lasting failure, which LoadPythonLibrary() reports and Loaded()
 * answers by ending the process.
 */
#include "userreports/PythonApi.h"
#include "userreports/PythonLibrary.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/os/Library.h"

// The interpreter library's file name, found by the build (PythonLibrary.cmake).
const char* PythonLibraryBuildFile();
const char* PythonInterpreterBuildFile();

// The entry points the program calls: result, name, parameters, arguments.
// A function the program starts calling is added here.
#define PALISOR_PYTHON_FUNCTIONS(X)                                                                              \
    X(void, _Py_Dealloc, (PyObject * a), (a))                                                                    \
    X(int, Py_IsInitialized, (void), ())                                                                         \
    X(void, Py_InitializeEx, (int a), (a))                                                                       \
    X(PyStatus, Py_InitializeFromConfig, (const PyConfig* a), (a))                                               \
    X(void, PyConfig_InitIsolatedConfig, (PyConfig * a), (a))                                                    \
    X(PyStatus, PyConfig_SetString, (PyConfig * a, wchar_t** b, const wchar_t* c), (a, b, c))                   \
    X(void, PyConfig_Clear, (PyConfig * a), (a))                                                                 \
    X(int, PyStatus_Exception, (PyStatus a), (a))                                                                \
    X(PyStatus, PyWideStringList_Append, (PyWideStringList * a, const wchar_t* b), (a, b))                      \
    X(PyGILState_STATE, PyGILState_Ensure, (void), ())                                                           \
    X(void, PyGILState_Release, (PyGILState_STATE a), (a))                                                       \
    X(void, PyEval_SetTrace, (Py_tracefunc a, PyObject* b), (a, b))                                              \
    X(PyCodeObject*, PyFrame_GetCode, (PyFrameObject * a), (a))                                                  \
    X(PyFrameObject*, PyFrame_GetBack, (PyFrameObject * a), (a))                                                 \
    X(PyObject*, PyEval_GetBuiltins, (void), ())                                                                 \
    X(PyObject*, Py_CompileStringExFlags, (const char* a, const char* b, int c, PyCompilerFlags* d, int e),     \
      (a, b, c, d, e))                                                                                           \
    X(PyObject*, PyRun_StringFlags, (const char* a, int b, PyObject* c, PyObject* d, PyCompilerFlags* e),       \
      (a, b, c, d, e))                                                                                           \
    X(PyObject*, PyImport_ExecCodeModule, (const char* a, PyObject* b), (a, b))                                 \
    X(PyObject*, PyImport_GetModuleDict, (void), ())                                                             \
    X(PyObject*, PyImport_ImportModule, (const char* a), (a))                                                    \
    X(PyObject*, PyModule_GetDict, (PyObject * a), (a))                                                          \
    X(void, PyErr_Clear, (void), ())                                                                             \
    X(PyObject*, PyErr_Occurred, (void), ())                                                                     \
    X(void, PyErr_SetString, (PyObject * a, const char* b), (a, b))                                              \
    X(void, PyErr_Fetch, (PyObject * *a, PyObject** b, PyObject** c), (a, b, c))                                 \
    X(void, PyErr_NormalizeException, (PyObject * *a, PyObject** b, PyObject** c), (a, b, c))                    \
    X(int, PyException_SetTraceback, (PyObject * a, PyObject* b), (a, b))                                        \
    X(int, PyType_IsSubtype, (PyTypeObject * a, PyTypeObject* b), (a, b))                                        \
    X(PyObject*, PyObject_Call, (PyObject * a, PyObject* b, PyObject* c), (a, b, c))                             \
    X(PyObject*, PyObject_GetAttrString, (PyObject * a, const char* b), (a, b))                                  \
    X(int, PyObject_IsTrue, (PyObject * a), (a))                                                                 \
    X(Py_ssize_t, PyObject_Size, (PyObject * a), (a))                                                            \
    X(PyObject*, PyObject_Str, (PyObject * a), (a))                                                              \
    X(int, PySequence_Check, (PyObject * a), (a))                                                                \
    X(PyObject*, PySequence_GetItem, (PyObject * a, Py_ssize_t b), (a, b))                                       \
    X(Py_ssize_t, PySequence_Size, (PyObject * a), (a))                                                          \
    X(PyObject*, PyDict_New, (void), ())                                                                         \
    X(PyObject*, PyDict_GetItemString, (PyObject * a, const char* b), (a, b))                                    \
    X(int, PyDict_SetItem, (PyObject * a, PyObject* b, PyObject* c), (a, b, c))                                  \
    X(int, PyDict_SetItemString, (PyObject * a, const char* b, PyObject* c), (a, b, c))                          \
    X(int, PyDict_DelItemString, (PyObject * a, const char* b), (a, b))                                          \
    X(int, PyDict_Next, (PyObject * a, Py_ssize_t* b, PyObject** c, PyObject** d), (a, b, c, d))                 \
    X(Py_ssize_t, PyDict_Size, (PyObject * a), (a))                                                              \
    X(int, PyDict_Update, (PyObject * a, PyObject* b), (a, b))                                                   \
    X(PyObject*, PyList_New, (Py_ssize_t a), (a))                                                                \
    X(int, PyList_Append, (PyObject * a, PyObject* b), (a, b))                                                   \
    X(PyObject*, PyList_GetItem, (PyObject * a, Py_ssize_t b), (a, b))                                           \
    X(Py_ssize_t, PyList_Size, (PyObject * a), (a))                                                              \
    X(PyObject*, PyTuple_New, (Py_ssize_t a), (a))                                                               \
    X(PyObject*, PyTuple_GetItem, (PyObject * a, Py_ssize_t b), (a, b))                                          \
    X(Py_ssize_t, PyTuple_Size, (PyObject * a), (a))                                                             \
    X(PyObject*, PyLong_FromLong, (long a), (a))                                                                 \
    X(PyObject*, PyLong_FromLongLong, (long long a), (a))                                                        \
    X(PyObject*, PyLong_FromSize_t, (size_t a), (a))                                                             \
    X(long, PyLong_AsLong, (PyObject * a), (a))                                                                  \
    X(PyObject*, PyFloat_FromDouble, (double a), (a))                                                            \
    X(double, PyFloat_AsDouble, (PyObject * a), (a))                                                             \
    X(PyObject*, PyUnicode_FromString, (const char* a), (a))                                                     \
    X(PyObject*, PyUnicode_DecodeUTF8, (const char* a, Py_ssize_t b, const char* c), (a, b, c))                  \
    X(const char*, PyUnicode_AsUTF8, (PyObject * a), (a))                                                        \
    X(PyObject*, PyUnicode_Join, (PyObject * a, PyObject* b), (a, b))

namespace {

// One function pointer per listed entry point, named like the function, plus the data objects.
// Each pointer's type is taken from the declaration in Python.h, so it cannot drift from the
// header; the leading :: names the global function although the member bears the same name.
struct STable {
#define PALISOR_PYTHON_MEMBER(result, name, params, args) decltype(&::name) name = nullptr;
    PALISOR_PYTHON_FUNCTIONS(PALISOR_PYTHON_MEMBER)
#undef PALISOR_PYTHON_MEMBER
    pyapi::SObjects objects;
};

// Guards g_library, g_failed, g_error and g_file, and lets one thread at a time attempt the load.
// g_table is also read without it.
std::mutex g_loadMutex;
// Null until a load has succeeded, then set once and neither changed nor freed. The release store
// pairs with the acquire loads, so a thread that sees the pointer also sees the filled table
// behind it, and calls after the load need no lock.
std::atomic<const STable*> g_table{nullptr};
// Never unloaded: the script worker runs the interpreter until the process
// ends.
plat::Library* g_library = nullptr;
bool g_failed = false;
std::string g_error;
std::string g_file;

// Call with g_loadMutex held. The build's name is filled in only when no name is set, so a name
// given beforehand by SetPythonLibraryFileForTesting() wins, and an empty one brings the build's
// name back at the next call.
std::string& LibraryFile()
{
    if (g_file.empty())
        g_file = PythonLibraryBuildFile();
    return g_file;
}

// Under the load mutex.
const STable* LoadLocked()
{
    // Asked again under the mutex: another thread may have finished the load while this one waited
    // for the lock in Loaded() or LoadPythonLibrary().
    if (const STable* table = g_table.load(std::memory_order_acquire))
        return table;
    if (g_failed)
        return nullptr;
    if (!g_library)
        g_library = new plat::Library;
    plat::Library* library = g_library;
    // Filled privately and published only when complete; until then no other thread can reach it,
    // which is why the failure path may delete it.
    auto* table = new STable;
    std::string missing;
    // Extension modules commonly leave the interpreter's symbols undefined and expect to find them
    // in the process's global scope. With a narrower scope the lookups below would still work, but
    // importing such a module could fail.
    if (library->LoadSystem(LibraryFile(), plat::Library::Scope::Global)) {
// The name serves twice, as the text to look up and as the member to fill: for PyList_New the line
// becomes library->Resolve("PyList_New", table->PyList_New, missing).
#define PALISOR_PYTHON_RESOLVE(result, name, params, args) library->Resolve(#name, table->name, missing);
        PALISOR_PYTHON_FUNCTIONS(PALISOR_PYTHON_RESOLVE)
#undef PALISOR_PYTHON_RESOLVE
        pyapi::SObjects& o = table->objects;
        library->Resolve("_Py_NoneStruct", o.none, missing);
        library->Resolve("_Py_TrueStruct", o.trueObject, missing);
        library->Resolve("_Py_FalseStruct", o.falseObject, missing);
        library->Resolve("PyFloat_Type", o.floatType, missing);
        library->Resolve("PyBool_Type", o.boolType, missing);
        // The symbols above are the objects themselves, so the address found is already the
        // pointer wanted. The exception symbols are pointer variables of the library, so the
        // lookup gives the address of a PyObject*; hence the extra level in SObjects and the
        // dereference in the PyExc_ macros.
        library->Resolve("PyExc_RuntimeError", o.runtimeError, missing);
        library->Resolve("PyExc_TypeError", o.typeError, missing);
        library->Resolve("PyExc_KeyError", o.keyError, missing);
        library->Resolve("PyExc_IndexError", o.indexError, missing);
        library->Resolve("PyExc_KeyboardInterrupt", o.keyboardInterrupt, missing);
        // A single name left in missing rejects the whole library, so that a table with a gap is
        // not published.
        if (missing.empty()) {
            g_table.store(table, std::memory_order_release);
            return table;
        }
        g_error = LibraryFile() + ": no entry point " + missing;
    } else {
        g_error = library->LastError();
    }
    // A library that loaded but lacks an entry point stays loaded: its
    // entry points may already serve another library.
    delete table;
    // Makes the failure final: later calls return before they touch the library, and g_error keeps
    // this message. Naming another file after this point changes what PythonLibraryFile() answers
    // but brings no new attempt.
    g_failed = true;
    return nullptr;
}

// For callers that cannot go on without the table: a forwarding function has no agreed result for
// a failed load, so the failure ends the process. The lock is still held when g_error is printed.
const STable& Loaded()
{
    if (const STable* table = g_table.load(std::memory_order_acquire))
        return *table;
    std::lock_guard lock(g_loadMutex);
    if (const STable* table = LoadLocked())
        return *table;
    // Only code that calls the interpreter without the script worker gets
    // here (the worker fails its jobs when the library is missing).
    std::fprintf(stderr, "The script interpreter's library could not be loaded: %s\n", g_error.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace

// For callers that can handle a failure: answers false where Loaded() would abort. Threads that
// arrive during a load wait on the mutex and then share its outcome.
bool LoadPythonLibrary()
{
    if (g_table.load(std::memory_order_acquire))
        return true;
    std::lock_guard lock(g_loadMutex);
    return LoadLocked() != nullptr;
}

// Starts no load and takes no lock; false covers both not yet tried and failed.
bool IsPythonLibraryLoaded() { return g_table.load(std::memory_order_acquire) != nullptr; }

// Returned by value, because a load may write g_error once the lock is released. Empty before the
// first attempt too.
std::string PythonLibraryError()
{
    std::lock_guard lock(g_loadMutex);
    return g_error;
}

const std::string& PythonLibraryFile()
{
    std::lock_guard lock(g_loadMutex);
    return LibraryFile();
}

std::string PythonInterpreterFile() { return PythonInterpreterBuildFile(); }

void SetPythonLibraryFileForTesting(const std::string& file)
{
    std::lock_guard lock(g_loadMutex);
    g_file = file;
}

const pyapi::SObjects& pyapi::Objects() { return Loaded().objects; }

// For PyList_New this gives a function with the parameter Py_ssize_t a that returns
// Loaded().PyList_New(a). The name after Loaded() is the table's member, not the function being
// defined, so the call does not recurse. The headers' own inline code lands here as well:
// Py_DECREF calls _Py_Dealloc when a count reaches zero, so an entry may be needed though no
// source file names it.
#define PALISOR_PYTHON_FORWARD(result, name, params, args)                                                       \
    extern "C" result name params { return Loaded().name args; }
PALISOR_PYTHON_FUNCTIONS(PALISOR_PYTHON_FORWARD)
#undef PALISOR_PYTHON_FORWARD
