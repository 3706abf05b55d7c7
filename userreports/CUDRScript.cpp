/*
 * Runs one report script in the embedded Python interpreter and turns what it leaves behind into
 * graphs, tables, summaries and controls. SubmitAndWait hands the job to the worker and waits;
 * there Run builds a new zel module, executes the script inside it and reads the lists the script
 * filled. The waiting side shows a progress window for a long run, from which the job can be
 * cancelled and at last abandoned. Two mutexes divide the shared state: m_jobMutex covers the
 * abandoned flag and the writing of results, m_doneMutex the completion flag and its callback. A
 * tracer compares job serials to stop a cancelled script.
 */
#include "userreports/PythonApi.h"

#include "userreports/CUDRScript.h"

#include <chrono>
#include <string>

#include "foundation/Format.h"
#include "foundation/ShownNumber.h"
#include "platform/app/Application.h"
#include "platform/os/Process.h"
#include "platform/thread/UiThread.h"
#include "platform/window/Dialog.h"
#include "userreports/PyValues.h"

using namespace pyvalues;

namespace {

constexpr int kRunEngineUnavailable = 1770;
constexpr int kFailureTitle = 3070;
// A fixed text, so that it is at hand even when the interpreter fails while formatting another
// error.
const char* const kFormatFailed = "UDR - Error while attempting to create error message.";

// Python text literal of a text: every character outside plain ASCII and
// every quote and backslash escaped, so that nothing in it can end the
// literal.
std::string PythonLiteral(const std::string& utf8)
{
    // The text becomes a bytes literal that Python decodes again. For example é, the UTF-8 bytes
    // c3 a9, is written as \xc3\xa9, and a line break as \x0a, so the literal stays on one source
    // line.
    std::string literal = "'";
    for (unsigned char ch : utf8) {
        if (ch == '\\' || ch == '\'') {
            literal += '\\';
            literal += static_cast<char>(ch);
        } else if (ch < 0x20 || ch >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", ch);
            literal += escaped;
        } else {
            literal += static_cast<char>(ch);
        }
    }
    // Bytes above 0x7f were escaped one by one: decode them as UTF-8.
    return "b" + literal + "'.decode('utf-8', 'replace')";
}

void ReadGraphs(PyObject* graphs, const CStr& prefix, CUDRSubReport& outputs)
{
    for (Py_ssize_t i = 0; i < Length(graphs); ++i) {
        PyObject* entry = Item(graphs, i);
        // An empty or false entry is passed over and the rest are still read; a failed read throws
        // and ends the whole reading.
        if (!IsTrue(entry))
            continue;
        auto graph = std::make_shared<SUDRGraph>();
        CStr title = ReadText(Key(entry, "title"));
        graph->xLabel = ReadText(Key(entry, "xlabel"));
        graph->yLabel = ReadText(Key(entry, "ylabel"));
        graph->yyLabel = ReadText(Key(entry, "yylabel"));
        graph->xbarsId = ReadText(Key(entry, "xbars_id"));
        graph->xLinear = ReadBool(Key(entry, "xlinear"));
        graph->yLinear = ReadBool(Key(entry, "ylinear"));
        graph->yyLinear = ReadBool(Key(entry, "yylinear"));
        graph->xRange = ReadPyRangePair(Key(entry, "xrange"));
        graph->yRange = ReadPyRangePair(Key(entry, "yrange"));
        graph->yyRange = ReadPyRangePair(Key(entry, "yyrange"));
        PyObject* curves = ReadList(Key(entry, "graph"));
        // A graph needs a title, both main axis labels and at least one curve. The second y label
        // may be empty.
        if (title.IsEmpty() || graph->xLabel.IsEmpty() || graph->yLabel.IsEmpty() || Length(curves) == 0)
            continue;
        graph->name = CStr(prefix, title);
        bool anyPoint = false;
        for (Py_ssize_t c = 0; c < Length(curves); ++c) {
            PyObject* item = Item(curves, c);
            if (!IsTrue(item))
                continue;
            CStr name = ReadText(Key(item, "name"));
            PyObject* x = ReadList(Key(item, "x"));
            PyObject* y = ReadList(Key(item, "y"));
            bool onY = ReadBool(Key(item, "yaxis"));
            long colour = ReadInt(Key(item, "color"));
            long lineStyle = ReadInt(Key(item, "linestyle"));
            long marker = ReadInt(Key(item, "marker"));
            long graphType = ReadInt(Key(item, "graphtype"));
            if (name.IsEmpty() || Length(x) == 0 || Length(y) == 0)
                continue;
            SUDRCurve curve;
            curve.name = name;
            curve.onYAxis = onY;
            curve.colour = static_cast<int32_t>(colour);
            // Style codes out of range fall back to a fixed value instead of dropping the curve:
            // line style 7 becomes 0, marker 12 becomes 10 and graph type -1 becomes 3.
            curve.lineStyle = lineStyle >= 0 && lineStyle <= 4 ? static_cast<int32_t>(lineStyle) : 0;
            curve.marker = marker >= 0 && marker <= 10 ? static_cast<uint8_t>(marker) : 10;
            curve.graphType = graphType >= 0 && graphType <= 3 ? static_cast<uint8_t>(graphType) : 3;
            // Points are made in pairs, so the longer list is cut: 5 x values and 3 y values give
            // 3 points.
            Py_ssize_t n = std::min(Length(x), Length(y));
            for (Py_ssize_t k = 0; k < n; ++k)
                curve.points.emplace_back(ReadDouble(Item(x, k)), ReadDouble(Item(y, k)));
            anyPoint = anyPoint || !curve.points.empty();
            graph->curves.push_back(std::move(curve));
        }
        // A graph whose curves were all skipped is not reported. The four places of an entry are
        // output, graph, table and summary, and just one of them is filled.
        if (anyPoint)
            outputs.push_back({nullptr, graph, nullptr, nullptr});
    }
}

void ReadTables(PyObject* tables, const CStr& prefix, CUDRSubReport& outputs)
{
    for (Py_ssize_t i = 0; i < Length(tables); ++i) {
        PyObject* entry = Item(tables, i);
        if (!IsTrue(entry))
            continue;
        CStr title = ReadText(Key(entry, "title"));
        PyObject* list = ReadList(Key(entry, "tables"));
        if (title.IsEmpty() || Length(list) == 0)
            continue;
        auto set = std::make_shared<SUDRTable>();
        set->name = CStr(prefix, title);
        bool anyCell = false;
        for (Py_ssize_t t = 0; t < Length(list); ++t) {
            PyObject* item = Item(list, t);
            if (!IsTrue(item))
                continue;
            CStr name = ReadText(Key(item, "name"));
            PyObject* columns = ReadList(Key(item, "columns"));
            if (name.IsEmpty() || Length(columns) == 0)
                continue;
            SUDRSubTable table;
            table.name = name;
            for (Py_ssize_t c = 0; c < Length(columns); ++c) {
                PyObject* column = Item(columns, c);
                // An empty column is dropped without a gap, so the columns after it move one place
                // to the left. Columns may differ in length.
                if (!IsTrue(column))
                    continue;
                table.columns.emplace_back();
                Py_ssize_t cells = Length(column);
                for (Py_ssize_t k = 0; k < cells; ++k) {
                    table.columns.back().push_back(TextOf(Item(column, k)));
                    anyCell = true;
                }
            }
            set->tables.push_back(std::move(table));
        }
        // One cell in any of the tables is enough to report the whole set, including a table of it
        // that ended up without columns.
        if (anyCell)
            outputs.push_back({nullptr, nullptr, set, nullptr});
    }
}

void ReadSummaries(PyObject* summaries, const CStr& prefix, CUDRSubReport& outputs)
{
    for (Py_ssize_t i = 0; i < Length(summaries); ++i) {
        PyObject* entry = Item(summaries, i);
        if (!IsTrue(entry))
            continue;
        CStr title = ReadText(Key(entry, "title"));
        PyObject* sections = ReadList(Key(entry, "summaries"));
        if (title.IsEmpty() || Length(sections) == 0)
            continue;
        auto summary = std::make_shared<SUDRSummary>();
        summary->name = CStr(prefix, title);
        bool anyRow = false;
        for (Py_ssize_t s = 0; s < Length(sections); ++s) {
            PyObject* item = Item(sections, s);
            if (!IsTrue(item))
                continue;
            CStr name = ReadText(Key(item, "name"));
            PyObject* labels = ReadList(Key(item, "labels"));
            PyObject* values = ReadList(Key(item, "values"));
            if (name.IsEmpty() || Length(labels) == 0 || Length(values) == 0)
                continue;
            SUDRSummarySection section;
            section.name = name;
            // Labels and values are paired by position and the surplus of the longer list is
            // ignored: 4 labels with 2 values give 2 rows.
            Py_ssize_t n = std::min(Length(labels), Length(values));
            for (Py_ssize_t k = 0; k < n; ++k)
                section.rows.push_back({TextOf(Item(labels, k)), TextOf(Item(values, k))});
            anyRow = anyRow || !section.rows.empty();
            summary->sections.push_back(std::move(section));
        }
        if (anyRow)
            outputs.push_back({nullptr, nullptr, nullptr, summary});
    }
}

void ReadControlSet(PyObject* entry, CUDRControlSet& set)
{
    // A missing or empty list returns before the set id is stored, so the set keeps the id it had.
    PyObject* list = ReadList(Key(entry, "control set"));
    if (!IsTrue(list))
        return;
    set.SetSetId(ReadText(Key(entry, "set id")));
    for (Py_ssize_t k = 0; k < Length(list); ++k) {
        PyObject* item = Item(list, k);
        // The type test has to come first, because PyDict_Size raises an interpreter error for
        // anything but a dictionary.
        if (!PyDict_Check(item) || PyDict_Size(item) == 0)
            continue;
        // A refused declaration leaves the others to be read.
        set.ReadUDRControlSet(item);
    }
}

// The job whose script runs in the interpreter now (0: none), and the job
// a cancel was asked for. The worker's tracer raises KeyboardInterrupt in
// the script's own thread at its next line while the two are the same job
// (again at every line, so that a script cannot swallow it).
std::atomic<uint64_t> g_runningSerial{0};
// This is not cleared after a run. Serials are not reused, so an old request matches no later job.
std::atomic<uint64_t> g_cancelSerial{0};
// Starts at 1 because 0 stands for no job in the two serials above.
std::atomic<uint64_t> g_nextSerial{1};

// The names the job's own code is compiled under: the script's
// (PyRun_String's) and the module zel's.
constexpr const char* kScriptCodeName = "<string>";
constexpr const char* kZelCodeName = "zel";
// The interpreter's import machinery.
constexpr const char* kImportCodeName = "<frozen importlib";

// The file name the frame's code is compiled under ("" when unknown).
std::string CodeName(PyFrameObject* frame)
{
    PyCodeObject* code = PyFrame_GetCode(frame);
    if (!code)
        return {};
    PyObject* name = code->co_filename;
    const char* utf8 = name && PyUnicode_Check(name) ? PyUnicode_AsUTF8(name) : nullptr;
    // The characters belong to the name object, so they are copied before the code object is
    // released.
    std::string text = utf8 ? utf8 : "";
    Py_DECREF(code);
    return text;
}

// Whether the frame runs the job's own code, and no import is under way
// below it. The interrupt comes only there: raised again and again in the
// import machinery (numpy's first import under way, which runs code made
// at run time under the script's own name too) or in a library's
// clean-up, it left a module half imported in the interpreter for every
// later script.
bool RunsJobCode(PyFrameObject* frame)
{
    if (!frame)
        return false;
    const std::string name = CodeName(frame);
    if (name != kScriptCodeName && name != kZelCodeName)
        return false;
    bool importing = false;
    // PyFrame_GetBack returns a new reference, so each frame of the walk is released once its
    // successor has been fetched.
    PyFrameObject* outer = PyFrame_GetBack(frame);
    while (outer && !importing) {
        // Tests for a prefix, so that <frozen importlib._bootstrap> and <frozen
        // importlib._bootstrap_external> both count as import machinery.
        importing = CodeName(outer).rfind(kImportCodeName, 0) == 0;
        PyFrameObject* next = PyFrame_GetBack(outer);
        Py_DECREF(outer);
        outer = next;
    }
    // When the walk stops at an import frame, the frame after it has already been fetched and
    // still has to be released.
    Py_XDECREF(outer);
    return !importing;
}

int CancelTrace(PyObject*, PyFrameObject* frame, int, PyObject*)
{
    const uint64_t cancelled = g_cancelSerial.load();
    // The cheap serial tests come first, since this runs for every trace event and RunsJobCode
    // walks the stack. The test for 0 keeps two empty serials from counting as a match.
    if (cancelled == 0 || cancelled != g_runningSerial.load() || !RunsJobCode(frame))
        return 0;
    PyErr_SetString(PyExc_KeyboardInterrupt, "the script was cancelled");
    // A trace function that returns -1 with an exception set makes the interpreter raise that
    // exception in the traced frame.
    return -1;
}

// While it lives the job is the running one and the tracer is on (worker
// thread, interpreter lock held).
struct SRunningMark {
    explicit SRunningMark(uint64_t serial)
    {
        // The serial is set before the tracer goes on, and the destructor takes them back in the
        // opposite order, so the tracer does not run without a current job.
        g_runningSerial.store(serial);
        PyEval_SetTrace(&CancelTrace, nullptr);
    }
    ~SRunningMark()
    {
        PyEval_SetTrace(nullptr, nullptr);
        g_runningSerial.store(0);
    }
};

constexpr int kTextProgress = 1000; // the progress window's text
constexpr int kProgressTimer = 1;
constexpr int kProgressTickMs = 250;

} // namespace

// The progress window of a run that takes its time: the seconds it has run
// and Cancel. It ends when the run completes, or when a cancelled run does
// not end in time (the run is then abandoned).
class CUDRProgressDlg : public plat::Dialog {
public:
    explicit CUDRProgressDlg(CUDRScript& job) : plat::Dialog(CUDRScript::ProgressTemplateId), m_job(job) {}

    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        m_start = std::chrono::steady_clock::now();
        ShowElapsed();
        plat::WindowPost post(this);
        // The end is posted to the window rather than done here, because Complete can call this
        // from the worker thread.
        auto end = [post, this] { post.Post([this] { EndDialog(plat::IDOK); }); };
        bool done = false;
        {
            // Testing m_done and storing the callback under one lock leaves no gap: either
            // Complete finds the callback, or the window finds the run already done and ends
            // itself.
            std::lock_guard lock(m_job.m_doneMutex);
            done = m_job.m_done;
            if (!done)
                m_job.m_onComplete = end;
        }
        if (done)
            end();
        SetTimer(kProgressTimer, kProgressTickMs);
        return true;
    }
    ~CUDRProgressDlg() override
    {
        // The callback captures this window, so it is taken out of the job before the window goes.
        std::lock_guard lock(m_job.m_doneMutex);
        m_job.m_onComplete = nullptr;
    }
    void OnCancel() override
    {
        // Only the first request sets the time, so a repeated cancel cannot push back the moment
        // of abandoning. The base handler is not called: the window stays open until the run
        // completes or is given up.
        if (!m_job.IsCancelRequested())
            m_cancelled = std::chrono::steady_clock::now();
        m_job.Cancel();
        if (plat::Window* button = GetDlgItem(plat::IDCANCEL))
            button->Enable(false);
    }
    void OnTimer(int timerId) override
    {
        if (timerId != kProgressTimer)
            return plat::Dialog::OnTimer(timerId);
        ShowElapsed();
        const auto now = std::chrono::steady_clock::now();
        // The limit is checked on timer ticks, so the run is abandoned at the first tick at or
        // after AbandonAfterMs.
        if (m_job.IsCancelRequested() && now - m_cancelled >= std::chrono::milliseconds(CUDRScript::AbandonAfterMs)) {
            // The script does not come back (a call that does not return
            // to the interpreter): the report goes on without it.
            m_job.Abandon();
            EndDialog(plat::IDCANCEL);
        }
    }

private:
    void ShowElapsed()
    {
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_start).count();
        if (plat::Window* text = GetDlgItem(kTextProgress))
            text->SetText(CStr(wformat(CStr(CUDRScript::TextRunning)) % int(seconds)).Text());
    }

    CUDRScript& m_job;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_cancelled;
};

// The decimal sign is read when the job is built, and the run uses this copy. The serial taken
// here identifies the job to the tracer for its whole life.
CUDRScript::CUDRScript(std::shared_ptr<CUDRSubReport> outputs, const CStr& titlePrefix, const CStr& scriptText)
    : m_outputs(std::move(outputs)), m_titlePrefix(titlePrefix), m_scriptText(scriptText),
      m_decimalSign(CStr(std::u16string(1, ShownDecimalSign())).ToUtf8()), m_wait(std::make_shared<plat::LocalLoop>()),
      m_serial(g_nextSerial++)
{
    // A caller may pass no list; the job then makes its own, so the code below can use m_outputs
    // without testing it.
    if (!m_outputs)
        m_outputs = std::make_shared<CUDRSubReport>();
    // Sub-dialog buttons of the main set open the additional one.
    m_mainControls.additional = &m_additionalControls;
}

CUDRScript::~CUDRScript() = default;

void CUDRScript::Complete()
{
    std::function<void()> onComplete;
    {
        std::lock_guard lock(m_doneMutex);
        // Only the first call has an effect, so the completion is posted once even if success and
        // failure are both reported.
        if (m_done)
            return;
        m_done = true;
        onComplete = m_onComplete;
    }
    m_completion.Post();
    // The callback was copied under the lock and runs after its release, so it may take
    // m_doneMutex itself.
    if (onComplete)
        onComplete();
    // Ends the wait of the user-interface thread, also when the job ended
    // before that wait began (a job failed at once, or a very short run):
    // a loop told to quit before it runs does not run.
    m_wait->Quit();
}

void CUDRScript::OnSuccess() { Complete(); }
void CUDRScript::OnFailure() { Complete(); }

void CUDRScript::WaitForCompletion()
{
    // The user-interface thread waits in a message loop so that windows go on being served; other
    // threads go straight to the blocking wait at the end.
    if (plat::IsUiThread() && plat::Application::Instance()) {
        bool ended = false;
        {
            plat::WaitCursor cursor;
            // A run that ends within ProgressAfterMs shows no more than the wait cursor; the
            // window is made for longer ones.
            ended = m_wait->RunWithoutUserInput(ProgressAfterMs);
        }
        if (!ended) {
            CUDRProgressDlg progress(*this);
            // A negative result means the window could not be shown, and the loop then waits on
            // without a time limit.
            if (progress.DoModal() < 0)
                m_wait->RunWithoutUserInput();
        }
        // An abandoned job may not complete for a long time, or at all, so the blocking wait below
        // has to be skipped.
        if (IsAbandoned())
            return;
    }
    m_completion.Wait();
}

void CUDRScript::Cancel()
{
    m_cancelRequested.store(true);
    // The running script stops at its next line; a job that has not begun
    // sees the request before it runs anything.
    g_cancelSerial.store(m_serial);
}

void CUDRScript::Abandon()
{
    {
        // Taking the mutex waits for a section of RunInterpreter that is writing results. Each
        // such section asks MayWrite once it has the lock, so the flag is set between sections and
        // not in the middle of one.
        NThread::CScopedLock lock(m_jobMutex);
        m_abandoned = true;
    }
    Cancel();
    m_wait->Quit();
    // A progress window shown for the run ends too.
    std::function<void()> onComplete;
    {
        std::lock_guard lock(m_doneMutex);
        onComplete = m_onComplete;
    }
    if (onComplete)
        onComplete();
}

bool CUDRScript::IsAbandoned() const
{
    NThread::CScopedLock lock(const_cast<NThread::CMutex&>(m_jobMutex));
    return m_abandoned;
}

void CUDRScript::AddErrorItem()
{
    // An abandoned job writes nothing any more, and what it says no longer
    // counts: it was cancelled.
    const bool abandoned = IsAbandoned();
    // An abandoned worker may still be writing m_errorText, and in that case the condition leaves
    // it unread.
    const CStr error = abandoned ? CStr(TextCancelled) : m_errorText;
    if (error.IsEmpty())
        return;
    // An output entry already in the list tells of a failure, so a second one is not added.
    for (const SUDRSubReportEntry& entry : *m_outputs)
        if (entry.output)
            return;
    auto failure = std::make_shared<SUDROutput>();
    failure->title = CStr(m_titlePrefix, CStr(kFailureTitle));
    failure->message = error;
    m_outputs->push_back({failure, nullptr, nullptr, nullptr});
}

bool CUDRScript::Run()
{
    try {
        return RunInterpreter();
    } catch (const PyFailure&) {
        // The running mark is gone by now, as unwinding left RunInterpreter, so the tracer is off
        // while the error is formatted.
        FormatPythonError();
        return false;
    }
}

bool CUDRScript::RunInterpreter()
{
    const SRunningMark running(m_serial);
    // Catches a cancel made while the job was still queued. The mark is already set, so a later
    // cancel is seen by the tracer.
    if (m_cancelRequested.load()) {
        m_errorText = CStr(TextCancelled);
        return false;
    }
    // These containers are the channel to the script: _Initialize hands them to the module, and
    // the lists are read back after the script has run.
    Ref graphs(PyList_New(0)), tables(PyList_New(0)), summaries(PyList_New(0)), controls(PyList_New(0));
    Ref parameters(PyDict_New());
    if (!graphs || !tables || !summaries || !controls || !parameters)
        throw PyFailure();
    {
        NThread::CScopedLock lock(m_jobMutex);
        if (!MayWrite())
            return false;
        SetText(parameters.get(), "DataType", GetDataType());
        if (!FillParameters(parameters.get()))
            return false;
    }
    // PyImport_ExecCodeModule executes into a module of the same name if one is loaded. The old
    // zel is removed so that the globals of an earlier script do not reach this one.
    PyObject* modules = PyImport_GetModuleDict();
    if (PyDict_GetItemString(modules, "zel"))
        Check(PyDict_DelItemString(modules, "zel") == 0);

    // The two values stand ahead of the module's own source, so its top-level code can already use
    // them.
    std::string source = "_LOG_FILE = " + PythonLiteral(ScriptLogFile().ToUtf8()) + "\n";
    source += "_DECIMAL_SIGN = " + PythonLiteral(m_decimalSign) + "\n";
    source += ZelModuleCore();
    source += "\n";
    source += ZelModuleControls();
    // Compiled under the name RunsJobCode looks for; with another name a cancel would not
    // interrupt the module's functions.
    Ref code(Py_CompileStringExFlags(source.c_str(), kZelCodeName, Py_file_input, nullptr, -1));
    Check(code);
    Ref module(PyImport_ExecCodeModule("zel", code.get()));
    Check(module);
    if (!IsTrue(module.get()))
        return false;
    Ref result(CallMethod(module.get(), "_Initialize",
                          {graphs.get(), tables.get(), summaries.get(), controls.get(), parameters.get()}));
    Check(result);
    // An integer 0 refuses the run, and so does False, which is an integer in Python. None and
    // other results let it go on.
    if (PyLong_Check(result.get()) && PyLong_AsLong(result.get()) == 0)
        return false;
    if (PyErr_Occurred())
        return false;

    // The script runs with the module's dictionary as both globals and locals, so it reaches the
    // zel names without an import. The reference is borrowed and valid while module lives.
    PyObject* namespace_ = PyModule_GetDict(module.get());
    std::string script = m_scriptText.ToUtf8();
    // No job mutex is held while the script runs; otherwise Abandon would block for as long as the
    // script does.
    Ref ran(PyRun_String(script.c_str(), Py_file_input, namespace_, namespace_));
    Check(ran);

    {
        NThread::CScopedLock lockB(m_jobMutex);
        if (!MayWrite())
            return false;
        CStr out, err;
        for (int stream = 0; stream < 2; ++stream) {
            Ref attribute(PyObject_GetAttrString(module.get(), stream == 0 ? "_stdout" : "_stderr"));
            Check(attribute);
            if (!IsTrue(attribute.get()))
                continue;
            Ref value(CallMethod(attribute.get(), "getvalue"));
            Check(value);
            if (IsTrue(value.get()))
                (stream == 0 ? out : err) = ReadText(value.get());
        }
        CStr lastError;
        if (PyErr_Occurred()) {
            Ref last(PyObject_GetAttrString(module.get(), "_lastError"));
            if (last)
                lastError = TextOf(last.get());
        }
        // Text on the error stream makes the run a failure even when the script reached its end.
        // With "a" on standard output and "b" on the error stream the message is "ab", and no
        // graphs or tables are read. Standard output alone does not fail a run.
        if (!err.IsEmpty() || !lastError.IsEmpty()) {
            auto failure = std::make_shared<SUDROutput>();
            failure->title = CStr(m_titlePrefix, CStr(kFailureTitle));
            failure->standardOutput = out;
            failure->standardError = err;
            failure->message = CStr(CStr(out, err), lastError);
            m_outputs->push_back({failure, nullptr, nullptr, nullptr});
            return false;
        }
    }
    NThread::CScopedLock lockC(m_jobMutex);
    // The mutex was free for a moment after the block above, so the permission is asked for again
    // before results are written.
    if (!MayWrite())
        return false;
    // The report lists graphs, then tables, then summaries, whatever order the script made them
    // in.
    ReadGraphs(graphs.get(), m_titlePrefix, *m_outputs);
    ReadTables(tables.get(), m_titlePrefix, *m_outputs);
    ReadSummaries(summaries.get(), m_titlePrefix, *m_outputs);
    Py_ssize_t count = Length(controls.get());
    for (Py_ssize_t j = 0; IsTrue(controls.get()) && j < count; ++j) {
        PyObject* entry = Item(controls.get(), j);
        if (!IsTrue(entry))
            continue;
        // The first entry feeds the main set and all later ones the additional set. The position
        // decides, so with an empty first entry the second still goes to the additional set.
        ReadControlSet(entry, j == 0 ? m_mainControls : m_additionalControls);
    }
    return true;
}

void CUDRScript::FormatPythonError()
{
    if (!PyErr_Occurred())
        return;
    // After a cancel request any exception counts as the cancel, also one the script raised for
    // another reason, and no traceback is shown.
    if (m_cancelRequested.load()) {
        PyErr_Clear();
        m_errorText = CStr(TextCancelled);
        return;
    }
    m_errorText = CStr();
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    // Normalizing can replace all three objects, so they are handed to their owners only
    // afterwards. It also makes the value a real exception instance, which format_exception needs.
    PyErr_NormalizeException(&type, &value, &traceback);
    if (traceback && value)
        PyException_SetTraceback(value, traceback);
    Ref typeRef(type), valueRef(value), tracebackRef(traceback);
    bool formatted = false;
    Ref module(PyImport_ImportModule("traceback"));
    if (module && type) {
        Ref lines(CallMethod(module.get(), "format_exception",
                             {type, value ? value : Py_None, traceback ? traceback : Py_None}));
        if (lines) {
            Ref empty(PyUnicode_FromString(""));
            Ref joined(empty ? PyUnicode_Join(empty.get(), lines.get()) : nullptr);
            const char* utf8 = joined ? PyUnicode_AsUTF8(joined.get()) : nullptr;
            if (utf8) {
                m_errorText = CStr::FromUtf8(utf8);
                // Python ends lines with a line feed alone; the report text gets carriage return
                // and line feed.
                m_errorText.ReplaceAll(CStr(u"\n"), CStr(u"\r\n"));
                formatted = true;
            }
        }
    }
    if (!formatted)
        m_errorText = CStr(kFormatFailed);
    // Formatting can raise errors of its own, and none may stay pending for the next use of the
    // interpreter.
    PyErr_Clear();
}

// True means that the job was submitted and the wait is over, not that the script succeeded: a
// failed, cancelled or abandoned run returns true as well. False means it was never submitted.
bool SubmitAndWait(const std::shared_ptr<CUDRScript>& job, CPyManager& worker, bool available)
{
    if (!job)
        return false;
    if (!available) {
        job->SetErrorText(CStr(kRunEngineUnavailable));
        return false;
    }
    worker.Submit(job);
    job->WaitForCompletion();
    return true;
}

bool SubmitAndWait(const std::shared_ptr<CUDRScript>& job)
{
    bool available = IsPythonAvailable();
    if (!available)
        return SubmitAndWait(job, GetPyManager(), false);
    return SubmitAndWait(job, GetPyManager(), true);
}

// The relative path is appended as it is, so the program folder has to end with a separator.
// RunInterpreter passes the result to the module as _LOG_FILE.
CStr ScriptLogFile() { return CStr::FromUtf8(plat::ProgramFolder() + "Log/pylog.log"); }
