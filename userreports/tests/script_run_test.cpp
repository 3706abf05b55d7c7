// Report scripts run for real in the embedded interpreter: what a run
// leaves, the module's builders, data access and controls, and the wait of
// the user-interface thread.

#include "userreports/PythonApi.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/CTimeOneShot.h"
#include "foundation/tests/EnglishNumbers.h"
#include "chemisorption/reports/CChemPyScript.h"
#include "foundation/tests/GermanNumbers.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeBase.h"
#include "reports/CReportTypeData.h"
#include "userreports/CUDRControlSet.h"
#include "userreports/CUDRScript.h"
#include "userreports/ScriptOutputItems.h"

namespace script_run_test {

// A run whose parameters are a Python dictionary expression.
struct TestScript : CUDRScript {
    CStr dataType;
    // A Python expression, not a script: FillParameters evaluates it and copies the resulting
    // dictionary into the one the run hands over, so "{}" leaves that dictionary as it came.
    std::string parameters;
    // The fixed "P: " goes in front of the names and titles of the outputs, so a graph that a
    // script calls 'G' is looked for as "P: G" in the tests below.
    TestScript(const std::string& script, const std::string& kind = "Chemisorption", std::string params = "{}")
        : CUDRScript(std::make_shared<CUDRSubReport>(), CStr(u"P: "), CStr::FromUtf8(script)),
          dataType(CStr::FromUtf8(kind)), parameters(std::move(params))
    {
    }
    CStr GetDataType() override { return dataType; }
    // Py_eval_input takes a single expression. A null result, from a syntax error or an exception,
    // leaves the dictionary untouched and returns false.
    bool FillParameters(PyObject* dictionary) override
    {
        PyObject* globals = PyDict_New();
        // PyEval_GetBuiltins returns a borrowed reference and PyDict_SetItemString takes one of
        // its own, so nothing needs releasing here but the globals themselves.
        PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
        PyObject* made = PyRun_String(parameters.c_str(), Py_eval_input, globals, globals);
        Py_DECREF(globals);
        if (!made)
            return false;
        // The update takes its own references to the keys and values, so the evaluated dictionary
        // can be released right after it.
        PyDict_Update(dictionary, made);
        Py_DECREF(made);
        return true;
    }
};

// Submits the script to the shared interpreter and returns when the job has ended. The expectation
// covers only the submitting: a script that raised still passes it, and its traceback has to be
// read through Error().
std::shared_ptr<TestScript> RunScript(const std::string& script, const std::string& kind = "Chemisorption",
                                      const std::string& params = "{}")
{
    auto job = std::make_shared<TestScript>(script, kind, params);
    EXPECT_TRUE(SubmitAndWait(job));
    return job;
}

// Empty after a run that raised nothing, which is why most tests compare it with "" first: a
// failed Python assert then shows its whole traceback in the test's message.
std::string Error(const CUDRScript& job) { return job.GetErrorText().ToUtf8(); }

// A Python text literal of a plain ASCII path.
std::string PythonText(const std::string& text) { return "r'" + text + "'"; }

// Nothing was written to standard error, so the printed line leaves no trace, and the single
// output is the graph. One point is enough for a curve to count.
TEST(ScriptRun, PrintedTextIsDroppedAndAOnePointGraphComesOut)
{
    auto job = RunScript("print('hello')\ngraph('G', 'x', 'y').add('c', [1], [2])\n");
    EXPECT_EQ(Error(*job), "");
    ASSERT_EQ(job->GetOutputs()->size(), 1u);
    auto graph = job->GetOutputs()->at(0).GetGraph();
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->name, CStr(u"P: G"));
    ASSERT_EQ(graph->curves.size(), 1u);
    EXPECT_EQ(graph->curves[0].points, (std::vector<std::pair<double, double>>{{1, 2}}));
}

// A write to standard error is no exception, so the error text stays empty, yet the graph made
// before it is thrown away and one failure entry takes the place of all outputs.
TEST(ScriptRun, AnythingOnStandardErrorGivesOneFailureOutputAndNothingElse)
{
    auto job = RunScript("print('out')\ngraph('G', 'x', 'y').add('c', [1], [2])\nimport sys\n"
                         "sys.stderr.write('warned')\n");
    EXPECT_EQ(Error(*job), "");
    ASSERT_EQ(job->GetOutputs()->size(), 1u);
    auto failure = job->GetOutputs()->at(0).GetOutput();
    ASSERT_TRUE(failure);
    // The message is both streams in the order written: print adds a line feed to 'out' and
    // 'warned' follows it. The second field below holds standard error alone.
    EXPECT_EQ(failure->message, CStr(u"out\nwarned"));
    EXPECT_EQ(failure->standardError, CStr(u"warned"));
    EXPECT_EQ(failure->title, CStr(CStr(u"P: "), CStr(3070)));
}

// The script never starts, as Python rejects it while parsing; the traceback goes to the error
// text and the outputs stay empty.
TEST(ScriptRun, ASyntaxErrorGivesTheTracebackWithCrLfAndNoOutput)
{
    auto job = RunScript("graph('G', 'x', 'y'\nx = = 3\n");
    std::string text = Error(*job);
    EXPECT_NE(text.find("SyntaxError"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    // Each line feed is looked at, not just the first, so a text converted only in part fails
    // here.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        EXPECT_EQ(text[at - 1], '\r');
    EXPECT_TRUE(job->GetOutputs()->empty());
}

// Appending straight to _graph goes round the checks of add(), so the reader itself has to cope
// with odd values. Of the three graphs only the first survives: one has an empty x label and one
// has a curve without points.
TEST(ScriptRun, CurvesAreReadAsTheScriptLeftThem)
{
    auto job = RunScript("graph('G', 'x', 'y')\n"
                         "_graph[-1]['graph'].append({'name': 'c', 'x': [1, 2, 3], 'y': [4, 5], 'yaxis': False,\n"
                         "    'color': 5, 'linestyle': 9, 'marker': 12, 'graphtype': 7})\n"
                         "graph('no x label', '', 'y').add('c', [1], [1])\n"
                         "graph('no points', 'x', 'y')\n"
                         "_graph[-1]['graph'].append({'name': 'c', 'x': [], 'y': [], 'yaxis': True,\n"
                         "    'color': 5, 'linestyle': 0, 'marker': 0, 'graphtype': 0})\n");
    EXPECT_EQ(Error(*job), "");
    ASSERT_EQ(job->GetOutputs()->size(), 1u);
    const SUDRCurve& curve = job->GetOutputs()->at(0).GetGraph()->curves.at(0);
    // Points are paired up to the shorter list: x = [1, 2, 3] with y = [4, 5] gives (1, 4) and (2,
    // 5), and the 3 is dropped.
    EXPECT_EQ(curve.points, (std::vector<std::pair<double, double>>{{1, 4}, {2, 5}}));
    EXPECT_FALSE(curve.onYAxis);
    EXPECT_EQ(curve.colour, 5);
    // Numbers out of range are brought back rather than refused, though not all alike: line style
    // 9 becomes 0, while marker 12 is cut to 10 and graph type 7 to 3. The colour 5 passes
    // unchanged.
    EXPECT_EQ(curve.lineStyle, 0);
    EXPECT_EQ(curve.marker, 10);
    EXPECT_EQ(curve.graphType, 3);
}

// The script makes its summary first and its graph last, but the outputs come as graph, table,
// summary. The empty summary section and the table 'blank', whose two columns hold nothing, are
// not among them.
TEST(ScriptRun, OutputsComeInKindOrderAndEmptyOnesAreLeftOut)
{
    EnglishNumbers english;  // the summary's 2.5 as English shows it
    auto job = RunScript("summary('S').add('sec', ['a', 'b'], [1, 2.5])\n"
                         "_summary[-1]['summaries'].append({'name': 'empty', 'labels': [], 'values': []})\n"
                         "table('T').addtable('t').addcolumn('h', [1, 2])\n"
                         "table('blank')\n_table[-1]['tables'].append({'name': 'n', 'columns': [[], []]})\n"
                         "graph('G', 'x', 'y', xrange=(None, 5)).add('c', [1], [2])\n");
    EXPECT_EQ(Error(*job), "");
    const CUDRSubReport& out = *job->GetOutputs();
    ASSERT_EQ(out.size(), 3u);
    ASSERT_TRUE(out[0].GetGraph());
    // A None in xrange leaves that end open: (None, 5) gives an unset minimum and a maximum of 5.
    EXPECT_TRUE(out[0].GetGraph()->xRange.minUnset);
    EXPECT_FALSE(out[0].GetGraph()->xRange.maxUnset);
    EXPECT_EQ(out[0].GetGraph()->xRange.max, 5.0);
    ASSERT_TRUE(out[1].GetTable());
    // A column is one list of texts with its heading as the first element, so [1, 2] under 'h'
    // makes three entries.
    EXPECT_EQ(out[1].GetTable()->tables.at(0).columns.at(0),
              (std::vector<CStr>{CStr(u"h"), CStr(u"1"), CStr(u"2")}));
    ASSERT_TRUE(out[2].GetSummary());
    ASSERT_EQ(out[2].GetSummary()->sections.size(), 1u);
    EXPECT_EQ(out[2].GetSummary()->sections[0].rows.at(1).value, CStr(u"2.5"));
}

// Outputs are read one after the other once the script has ended. 'yes' where a truth value is
// expected raises TypeError at graph H, so H is lost but G, read before it, stays, unlike the case
// of standard error, where everything goes.
TEST(ScriptRun, AWrongTypeEndsTheReadingAndKeepsWhatWasReadBefore)
{
    auto job = RunScript("graph('G', 'x', 'y').add('c', [1], [2])\ngraph('H', 'x', 'y').add('c', [1], [2])\n"
                         "_graph[-1]['xlinear'] = 'yes'\n");
    EXPECT_NE(Error(*job).find("TypeError"), std::string::npos) << Error(*job);
    ASSERT_EQ(job->GetOutputs()->size(), 1u);
    EXPECT_EQ(job->GetOutputs()->at(0).GetGraph()->name, CStr(u"P: G"));
}

// The same script runs twice. It sets the global 'left' and raises if it finds it already there,
// so the second round fails if the first run's globals are still around.
TEST(ScriptRun, EveryRunStartsWithAFreshModule)
{
    const std::string script = "if 'left' in globals(): raise RuntimeError('left over')\nleft = 1\n"
                               "graph('G', 'x', 'y').add('c', [1], [2])\n";
    for (int run = 0; run < 2; ++run) {
        auto job = RunScript(script);
        EXPECT_EQ(Error(*job), "") << run;
        EXPECT_EQ(job->GetOutputs()->size(), 1u);
    }
}

// A run cancelled while the script imports a module (as numpy's first
// import in a process is, which runs code made at run time as the script's
// own is): the import is finished first and the run then stops, so that
// the module is whole for every later run, not left half imported.
TEST(ScriptRun, ARunCancelledDuringAnImportLeavesTheModuleWhole)
{
    // The process id keeps test programs running at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("cancelled_import_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // A name of this run's own: the interpreter keeps its modules.
    static int runs = 0;
    // A repeat of this test in the same process counts up to a new name. With the old one Python
    // would answer the import from its cache, the module's code would not run again and the
    // 'started' file would not appear.
    const std::string module = "slow_import_" + std::to_string(::getpid()) + "_" + std::to_string(++runs);
    const std::string started = (folder / "started").string();
    // The module tells that its import is under way by making the 'started' file, then stays busy
    // for one second through a function made by exec, and sets 'done' last, so that 'done' exists
    // only if the import ran to its end. The temporary stream closes the file with this statement,
    // before any script can import it.
    std::ofstream(folder / (module + ".py")) << "import time\n"
                                                "exec('def tick():\\n    return time.time()')\n"
                                                "open(" << PythonText(started) << ", 'w').close()\n"
                                                "end = time.time() + 1\n"
                                                "while tick() < end:\n"
                                                "    pass\n"
                                                "done = 42\n";
    // Shared by both scripts, so the later run asks for the same module from the same folder as
    // the cancelled one.
    const std::string import = "import sys\nsys.path.insert(0, " + PythonText(folder.string()) + ")\nimport " +
                               module + "\n";
    // The endless loop after the import makes sure that this run can end only by being cancelled.
    auto cancelled = std::make_shared<TestScript>(import + "while True:\n    pass\n");
    // Submit returns without waiting, unlike SubmitAndWait; this thread must stay free to cancel
    // while the script is importing.
    GetPyManager().Submit(cancelled);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls every 5 ms, for 30 s at most, so a run that never reaches the import fails the
    // assertion below instead of hanging the test.
    while (!std::filesystem::exists(started) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(std::filesystem::exists(started)) << Error(*cancelled);
    // The file has just appeared, so the module still has most of its one second of spinning left
    // and the request falls within the import.
    cancelled->Cancel();
    // (waited for off the user-interface thread: no progress window)
    std::thread([&] { cancelled->WaitForCompletion(); }).join();
    // The cancelled run reports the cancel text and no traceback, although it was stopped within
    // Python code.
    EXPECT_EQ(cancelled->GetErrorText(), CStr(CUDRScript::TextCancelled));
    // Reads 'done' from the module the interpreter kept. Had the cancel cut the import short, this
    // attribute would be missing or the import would fail.
    auto after = RunScript(import + "summary('S').add('Done', ['done'], [" + module + ".done])\n");
    EXPECT_EQ(Error(*after), "");
    EXPECT_EQ(after->GetOutputs()->size(), 1u);
    std::filesystem::remove_all(folder);
}

// Set a becomes the main set. Sets b and c are merged into the additional one, which takes the id
// of the last, c, and holds the fields of both in order, y then z. The empty dictionary and the
// text 'no' in set c are passed over without an error.
TEST(ScriptRun, TheFirstControlSetIsTheMainOneAndLaterOnesTheAdditional)
{
    auto job = RunScript("def numeric(i, v): return {'type': 'numeric', 'id': i, 'label': i, 'value': v, "
                         "'min': None, 'max': None}\n"
                         "_control.append({'set id': 'a', 'control set': [numeric('x', 1)]})\n"
                         "_control.append({'set id': 'b', 'control set': [numeric('y', 2)]})\n"
                         "_control.append({'set id': 'c', 'control set': [numeric('z', 3), {}, 'no']})\n");
    EXPECT_EQ(Error(*job), "");
    const CUDRControlSet& main = job->GetMainControlSet();
    EXPECT_EQ(main.GetSetId(), CStr(u"a"));
    EXPECT_EQ(main.GetCreationOrder(), std::vector<CStr>{CStr(u"x")});
    const CUDRControlSet& more = job->GetAdditionalControlSet();
    EXPECT_EQ(more.GetSetId(), CStr(u"c"));
    EXPECT_EQ(more.GetCreationOrder(), (std::vector<CStr>{CStr(u"y"), CStr(u"z")}));
    ASSERT_EQ(more.numericFields.size(), 2u);
    EXPECT_EQ(more.numericFields[1].value, 3.0);
    // The additional set draws its ids from counters of its own.
    EXPECT_EQ(main.numericFields.at(0).GetPrimaryId(), 2550u);
    // z is the second numeric field of its set and gets 2551; counting on from x and y with one
    // shared counter would give it 2552.
    EXPECT_EQ(more.numericFields[1].GetPrimaryId(), 2551u);
}

// The last argument tells SubmitAndWait that there is no engine. It returns false, and the error
// text is exactly the one for 1770, with no word of the RuntimeError that the script would raise
// if it ran.
TEST(ScriptRun, WithoutTheEngineNothingIsSubmittedAndTheJobSays1770)
{
    auto job = std::make_shared<TestScript>("raise RuntimeError('ran')");
    EXPECT_FALSE(SubmitAndWait(job, GetPyManager(), false));
    EXPECT_EQ(job->GetErrorText(), CStr(1770));
    EXPECT_TRUE(job->GetOutputs()->empty());
}

// Marks a file when its timer fires.
struct MarkOnTimeOut : CTimeOneShotEvH {
    std::string marker;
    // The temporary stream closes at once; the script looks only for the file's existence, not its
    // content.
    void OnTimeOut() override { std::ofstream(marker) << "fired"; }
};

TEST(ScriptRun, TimersFireWhileTheUserInterfaceThreadWaitsForARun)
{
    // The script sleeps until the timer armed before the run has fired on
    // the waiting thread (at most 20 s): a wait that stopped delivering
    // timers would make it give up with an error.
    std::string marker = ::testing::TempDir() + "timer_" + std::to_string(::getpid()) + "_" +
                         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    // A file left under this name would let the script leave its loop before the timer fired, and
    // the test would prove nothing.
    std::filesystem::remove(marker);
    // Declared before the timer and so destroyed after it: the timer is given the address of this
    // object and must not outlive it.
    MarkOnTimeOut stamp;
    stamp.marker = marker;
    CTimeOneShot timer;
    timer.SetHandler(&stamp);
    // Armed before the run, on the thread that is about to block in RunScript, since it is that
    // thread's wait which has to deliver it.
    timer.Start(200);
    // Python's for-else runs the else part only when the loop ends without a break, so the error
    // is raised only after all 2000 sleeps of 0.01 s have passed without the file.
    auto job = RunScript("import os, time\n"
                         "for tick in range(2000):\n"
                         "    if os.path.exists(" + PythonText(marker) + "): break\n"
                         "    time.sleep(0.01)\n"
                         "else:\n"
                         "    raise RuntimeError('the timer did not fire during the wait')\n");
    EXPECT_EQ(Error(*job), "");
    EXPECT_TRUE(std::filesystem::exists(marker));
    std::filesystem::remove(marker);
}

TEST(ScriptRun, AJobThatEndedBeforeTheWaitBeganDoesNotHoldTheUserInterfaceThread)
{
    // A worker whose engine failed fails the job inside Submit, before the
    // user-interface thread starts waiting; so may a very short run.
    auto worker = std::make_unique<CPyManager>(nullptr);
    // Records a failed start, so that a submitted job fails straight away. This is a manager of
    // the test's own; the shared one, which the other tests need, stays as it is.
    worker->NoteStartResult(1);
    // Should the wait hang, the program ends with a failure instead of
    // running into the test time-out.
    std::mutex mutex;
    // The watchdog thread holds the mutex, this condition and the flag by reference, so it must be
    // joined before the test returns.
    std::condition_variable returned;
    bool back = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // The form with a predicate looks at the flag itself: neither a spurious wake-up nor a
        // notification sent before the wait began can mislead it.
        if (!returned.wait_for(lock, std::chrono::seconds(30), [&] { return back; })) {
            std::fprintf(stderr, "the wait for a finished run did not return\n");
            // The main thread would be stuck in the wait and could not be joined or unwound, so
            // the process is ended on the spot, without destructors or exit handlers.
            std::_Exit(1);
        }
    });
    auto job = std::make_shared<TestScript>("raise RuntimeError('ran')");
    // True, though the job has failed: it was submitted, and the wait found it ended already. An
    // ASSERT here could leave the test with the watchdog still joinable, which would terminate the
    // program.
    EXPECT_TRUE(SubmitAndWait(job, *worker, true));
    {
        // Set under the lock, so the change cannot fall between the watchdog's look at the flag
        // and its going to sleep.
        std::lock_guard lock(mutex);
        back = true;
    }
    returned.notify_one();
    watchdog.join();
    EXPECT_EQ(job->GetErrorText(), CStr(1770));
    EXPECT_TRUE(job->GetOutputs()->empty());
}

struct ModuleLimit {
    std::string script;
    // Only a part of the expected text, as the error is a whole traceback with the message at some
    // place in it.
    std::string error; // empty: accepted
};

// Most limits are tried just past the edge and some on both sides of it: ten graphs pass and the
// eleventh is refused, 8000 column values pass and 8001 do not. A graph takes nine curves, so the
// tenth add() raises.
TEST(ScriptModule, LimitsOfTheBuilders)
{
    // Among the refused arguments are near misses: a colour without its '#', a line style with a
    // leading blank, and lists of unequal length. graph.add before any graph('...') call has
    // nothing to add to and raises as well.
    const std::vector<ModuleLimit> cases = {
        {"for i in range(10): graph('G%d' % i)\n", ""},
        {"for i in range(11): graph('G%d' % i)\n", "Maximum number of graphical reports is 10."},
        {"for i in range(11): table('T%d' % i)\n", "Maximum number of tabular reports is 10."},
        {"for i in range(11): summary('S%d' % i)\n", "Maximum number of summary reports is 10."},
        {"table('T').addtable('t').addcolumn('h', list(range(8000)))\n", ""},
        {"table('T').addtable('t').addcolumn('h', list(range(8001)))\n", "Table columns are limited to 8000 values."},
        {"summary('S').add('s', ['a'] * 8001, [1] * 8001)\n", "Summaries are limited to 8000 values."},
        {"graph('G')\nfor i in range(10): graph.add('c', [1], [2])\n", "Graphical reports are limited to 9 data sets."},
        {"graph.add('c', [1], [2])\n", "create a graphical report before adding graph data."},
        {"graph('G').add('c', [1], [2], color='4169e1')\n", "Graph color must be specified"},
        {"graph('G').add('c', [1], [2], linestyle=' -')\n", "Graph line style must be one of"},
        {"summary('S').add('s', ['a'], [1, 2])\n", "Summary labels and values must contain 1 or more values"},
        {"graph('G').add('c', [1, 2], [1])\n", "Graph (x, y) data must be of the same length."},
    };
    for (const auto& c : cases) {
        auto job = RunScript(c.script);
        std::string text = Error(*job);
        if (c.error.empty())
            EXPECT_EQ(text, "") << c.script;
        else
            EXPECT_NE(text.find(c.error), std::string::npos) << c.script << "\n" << text;
    }
}

// Colours may come as a '#rrggbb' text or as a list of red, green and blue, and both spellings
// must give the same number; marker and graph type are given by name.
TEST(ScriptModule, ColoursNamesAndMarkersOfCurves)
{
    auto job = RunScript("graph('G', 'x', 'y').add('a', [1], [1], color='#4169e1')"
                         ".add('b', [1], [1], color=[65, 105, 225], marker='O')"
                         ".add('', [1, 2], [3, 4], color=[-1, 300, 2], graphtype='Points')\n");
    EXPECT_EQ(Error(*job), "");
    const auto& curves = job->GetOutputs()->at(0).GetGraph()->curves;
    ASSERT_EQ(curves.size(), 3u);
    // Red is in the lowest byte: 65 + 256 * 105 + 65536 * 225 = 14772545, the same for '#4169e1'
    // and [65, 105, 225].
    EXPECT_EQ(curves[0].colour, 14772545);
    EXPECT_EQ(curves[1].colour, 14772545);
    EXPECT_EQ(curves[1].marker, 1);
    // Parts outside 0 to 255 are folded, not refused: -1 counts as 1, and 300 as 300 - 256 = 44.
    EXPECT_EQ(curves[2].colour, 1 + 256 * 44 + 65536 * 2);
    // An empty name is replaced by one made from the curve's place in the graph, counted from 1.
    EXPECT_EQ(curves[2].name, CStr(u"Data Set 3"));
    EXPECT_EQ(curves[2].graphType, 2);
}

// The shift moves only the primary pressures, which is enough to tell samples apart: sample 2
// starts at 12 where sample 0 starts at 10.
NStaticChemi::CPyScript::SData Sample(double shift)
{
    NStaticChemi::CPyScript::SData data;
    data.primaryPressures = {10 + shift, 20 + shift};
    data.primaryQuantities = {1, 2};
    data.primaryTemperatures = {308, 309};
    data.differenceQuantities = {0.5, 0.7};
    data.numbers = {{"sample mass", 0.25},         {"analysis temperature", 308.15}, {"molecular csa", 0.16},
                    {"hard sphere diameter", 3.7}, {"density conversion factor", 0.0015},
                    {"molecular weight", 28.01}};
    data.texts = {{"analysis gas", CStr(u"CO")}, {"sample description", CStr(u"Pt/Al\u2082O\u2083")}};
    MetalTable table;
    table.Clear();
    Metal idle(CStr(u"Pd"));
    // Pd is in the table but makes up nothing of the sample, so scripts must not see it: the test
    // below finds Pt as the only metal and an empty list for Pd.
    idle.SetPercentOfSample(0);
    Metal active(CStr(u"Pt"));
    active.SetPercentOfSample(1.5);
    table.Append(idle);
    table.Append(active);
    data.metals = NStaticChemi::MetalsInSample(table);
    return data;
}

// The first sample is the one reported on, with key 0, and the others are its overlays, numbered
// from 1. With samples = 0 the job gets an empty list.
std::shared_ptr<NStaticChemi::CPyScript> RunChem(const std::string& script, int samples)
{
    std::vector<std::shared_ptr<const NStaticChemi::CPyScript::SData>> data;
    for (int i = 0; i < samples; ++i)
        data.push_back(std::make_shared<NStaticChemi::CPyScript::SData>(Sample(i)));
    auto job = std::make_shared<NStaticChemi::CPyScript>(std::make_shared<CUDRSubReport>(), CStr(u""),
                                                         CStr::FromUtf8(script), data);
    EXPECT_TRUE(SubmitAndWait(job));
    return job;
}

// The checks are Python asserts inside the scripts; a failed one ends the run and so turns up in
// the error text, which has to be empty.
TEST(ChemisorptionParameters, TheSampleAloneAndWithOverlays)
{
    auto alone = RunChem("assert _param['Overlay'] == {}, 'overlay'\n"
                         "assert list(_param['SampleInfo'].keys()) == [0], 'info'\n"
                         "assert list(_param['Metals'][0].keys()) == ['Pt'], 'metals'\n"
                         "assert _param['DataType'] == 'Chemisorption'\n"
                         "p, q = chem_isotherm('Primary')\n"
                         "assert list(p) == [10.0, 20.0] and list(q) == [1.0, 2.0]\n"
                         "assert list(chem_isotherm('primary', 'sample temperature')) == [308.0, 309.0]\n"
                         "p, d = chem_isotherm('difference')\nassert list(d) == [0.5, 0.7]\n"
                         "assert sample_information('sample description') == 'Pt/Al\u2082O\u2083'\n"
                         "assert adsorptive_data() == (0.16, 3.7, 0.0015, 28.01, 'CO')\n"
                         "assert metal_composition('Pd') == []\n"
                         "assert metal_composition('Pt', 'percent of sample mass') == 1.5\n"
                         "assert metal_composition('Pt', 'metal atoms') == 1\n",
                         1);
    EXPECT_EQ(Error(*alone), "");
    // Three samples make overlays 1 and 2. Overlay 2 was built with a shift of 2, so its pressures
    // are 10 + 2 and 20 + 2.
    auto overlays = RunChem("assert sorted(_param['Overlay'].keys()) == [1, 2]\n"
                            "assert list(chem_overlay(2)[0]) == [12.0, 22.0]\n",
                            3);
    EXPECT_EQ(Error(*overlays), "");
    // Without a sample the 'Isotherm' key is missing altogether, yet chem_isotherm() gives back an
    // empty array instead of raising.
    auto none = RunChem("assert 'Isotherm' not in _param and _param['Metals'] == {}\n"
                        "assert chem_isotherm()[0].size == 0\n",
                        0);
    EXPECT_EQ(Error(*none), "");
}

// The calls run against a sample with overlays 1 and 2. Overlays 3 and 9 are both past the end but
// are refused with different messages, and isotherm() and control() exist yet turn down this kind
// of sample.
TEST(ChemisorptionParameters, RefusedCallsAndArguments)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"chem_isotherm('difference', 'sample temperature')",
         "Arguments (branch='difference') and (item='sample temperature') are not compatible"},
        {"chem_isotherm('upward')", "Isotherm (branch='upward') was not expected"},
        {"chem_overlay(9)", "Overlays (branch='primary') was not expected"},
        {"chem_overlay(3)", "Invalid overlay number ('3')."},
        {"isotherm()", "not supported by a 'Chemisorption' sample."},
        {"control('set')", "not supported by a 'Chemisorption' sample."},
        {"sample_information(sample_number=9)", "Overlay (overlay_number=?) was not expected"},
    };
    for (const auto& [call, error] : cases) {
        auto job = RunChem(call + "\n", 3);
        // The exception's text comes quoted, its own quotes escaped.
        std::string quoted;
        // For example, (branch='upward') is searched for as (branch=\'upward\').
        for (char ch : error)
            quoted += ch == '\'' ? std::string("\\'") : std::string(1, ch);
        EXPECT_NE(Error(*job).find(quoted), std::string::npos) << call << "\n" << Error(*job);
    }
}

struct StateFolder {
    // Ends in a slash, as file names such as "r.pyrpt" are simply appended to it.
    std::string path;
    StateFolder()
    {
        path = ::testing::TempDir() + "pyrpt_" + std::to_string(::getpid()) + "_" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "/";
        std::filesystem::create_directories(path);
    }
    // Runs on every way out of a test, including the early return of a failed ASSERT, so no state
    // is left behind.
    ~StateFolder() { std::filesystem::remove_all(path); }
    // Gives the parameters, as a Python expression, that make control.done() read or write the
    // state file r.pyrpt in this folder. The path goes in unescaped and so must hold no quote or
    // backslash.
    std::string Notify(bool read, bool write) const
    {
        return "{'notify': {'save directory': '" + path + "', 'save name': 'r', 'do read state': " +
               (read ? "True" : "False") + ", 'do write state': " + (write ? "True" : "False") +
               ", 'do print': False}, 'control': []}";
    }
};

// Bars with a value list of [1, None, 5] are kept, while 'b' with only [1] leaves no entry and
// raises nothing. A text within the list, in contrast, is an error. The kind is "MultiType"
// because a 'Chemisorption' sample refuses control().
TEST(ScriptControls, RangeBarsAndTheirValues)
{
    auto job = RunScript("control('c').add_xbars('a', value=[1, None, 5]).add_xbars('b', value=[1])\n", "MultiType",
                         "{}");
    EXPECT_EQ(Error(*job), "");
    const CUDRControlSet& set = job->GetMainControlSet();
    ASSERT_EQ(set.graphBars.size(), 1u);
    EXPECT_EQ(set.graphBars[0].GetId(), CStr(u"a"));
    EXPECT_EQ(set.graphBars[0].mode, CUDRGraphBars::SingleBar);
    EXPECT_EQ(set.graphBars[0].first, 1.0);
    EXPECT_EQ(set.graphBars[0].GetPrimaryId(), 0u);
    auto bad = RunScript("control('c').add_xbars('a', value=['a', 2])\n", "MultiType");
    EXPECT_NE(Error(*bad).find("In improper value was supplied"), std::string::npos) << Error(*bad);
}

// The writer changes the declared 3 to 7 before done() saves it. The reader declares 3 again, so
// finding 7 after its done() shows that the value came from the file.
TEST(ScriptControls, TheSavedStateIsWrittenAndReadBackAsALiteral)
{
    StateFolder folder;
    const std::string declare = "control('c').add_numeric(id='n', value=3).add_checkbox('k', False)\n";
    auto writer = RunScript(declare + "_control[0]['control set'][0]['value'] = 7\ncontrol.done()\n", "MultiType",
                            folder.Notify(false, true));
    EXPECT_EQ(Error(*writer), "");
    std::ifstream in(folder.path + "r.pyrpt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // rfind with position 0 can match only at the very start, so this checks how the file begins.
    EXPECT_EQ(text.rfind("{'parameters': [{'control set': [{'id': 'n',", 0), 0u) << text;
    auto reader = RunScript(declare + "control.done()\nassert control.getvalue('n') == 7\n", "MultiType",
                            folder.Notify(true, false));
    EXPECT_EQ(Error(*reader), "");
}

// The file holds a Python expression that would make the folder 'ran' if it were evaluated. The
// reading must fail with the module's own message, and the folder must not exist afterwards.
TEST(ScriptControls, ASavedStateHoldingCodeIsRefusedNeverRun)
{
    StateFolder folder;
    const std::string marker = folder.path + "ran";
    std::ofstream(folder.path + "r.pyrpt") << "{'parameters': __import__('os').mkdir('" << marker << "')}";
    auto job = RunScript("control('c').add_numeric(id='n', value=3)\ncontrol.done()\n", "MultiType",
                         folder.Notify(true, false));
    EXPECT_NE(Error(*job).find("Error accessing the control list from the application."), std::string::npos)
        << Error(*job);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

// The numbers a script puts in its tables and summaries are shown with the
// decimal sign of every other number of the report: a German user's report
// shows "0,25", an English user's "0.25". Whole numbers and the script's own
// texts stay as they are, and the saved state of the script's controls, a
// file, keeps the full stop.
TEST(ScriptRun, TheNumbersOfTablesAndSummariesTakeTheShownDecimalSign)
{
    struct Report : CReport {
        Report() : CReport(0) {}
        CStr GetReportClassText() const override { return CStr(u"Script"); }
        CStr GetErrorTitle() const override { return CStr(u"Errors"); }
        int GetReportCount() const override { return 1; }
    };
    using Texts = std::vector<std::u16string>;
    // A missing column gives an empty list, so it shows as a failed comparison instead of a crash.
    auto texts = [](const CDataSetColumn* column) {
        Texts out;
        if (column)
            for (const CStr& t : column->GetTexts())
                out.push_back(t.Text());
        return out;
    };
    // The numbers stand in each place where they are shown: heading, cell, label and value. 'x.5'
    // and 'p.q' are texts whose full stops must survive, and numpy.float32 checks a number that is
    // not a Python float.
    const std::string script = "import numpy\n"
                               "control('c').add_numeric(id='n', value=0.25)\ncontrol.done()\n"
                               "table('T').addtable('t').addcolumn(2.5, [0.25, 3, 'x.5', 1.5e-07, numpy.float32(0.5),"
                               " 12345.5, -0.0])\n"
                               "summary('S').add('s', [1.5, 'p.q'], [10.000002437639182, 7])\n";
    struct Case {
        bool german;
        std::u16string heading;
        Texts cells, labels, values;
    };
    const Case cases[] = {
        {true, u"2,5", {u"0,25", u"3", u"x.5", u"1,5e-07", u"0,5", u"12345,5", u"-0,0"}, {u"1,5", u"p.q"},
         {u"10,000002437639182", u"7"}},
        {false, u"2.5", {u"0.25", u"3", u"x.5", u"1.5e-07", u"0.5", u"12345.5", u"-0.0"}, {u"1.5", u"p.q"},
         {u"10.000002437639182", u"7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.german ? "German" : "English");
        // Only one of the two is filled, as chosen at run time. Declared ahead of the job and the
        // report, it stays in force while both convert numbers, and it goes at the end of the
        // round, before the next one sets its own.
        std::optional<GermanNumbers> german;
        std::optional<EnglishNumbers> english;
        if (c.german)
            german.emplace();
        else
            english.emplace();
        StateFolder folder;
        auto job = RunScript(script, "MultiType", folder.Notify(false, true));
        ASSERT_EQ(Error(*job), "");
        const CUDRSubReport& out = *job->GetOutputs();
        // The control set is not an output, so only the table and the summary are counted, in that
        // order.
        ASSERT_EQ(out.size(), 2u);
        // As the report shows them: the table's heading and cells, the
        // summary's labels and values.
        CReportModel model;
        CReportTypeData* data = model.AddReport(CStr(u"R"));
        Report report;
        CReportDataItemBase* last = nullptr;
        for (const SUDRSubReportEntry& entry : out)
            last = BuildScriptOutputItems(report, entry, model, *data, last, true);
        ASSERT_EQ(data->GetItemCount(), 2);
        auto* table = dynamic_cast<CReportTableData*>(data->GetItem(0));
        auto* summary = dynamic_cast<CReportTableData*>(data->GetItem(1));
        ASSERT_TRUE(table && summary);
        ASSERT_EQ(table->GetColumnCount(), 1);
        EXPECT_EQ(table->GetColumnInfo(0)->heading.Text(), c.heading);
        EXPECT_EQ(texts(table->GetColumnInfo(0)->column), c.cells);
        ASSERT_EQ(summary->GetColumnCount(), 2);
        EXPECT_EQ(texts(summary->GetColumnInfo(0)->column), c.labels);
        EXPECT_EQ(texts(summary->GetColumnInfo(1)->column), c.values);
        std::ifstream in(folder.path + "r.pyrpt");
        const std::string state((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Holds in the German round too: 0.25 was saved while the shown sign was a comma.
        EXPECT_NE(state.find("'value': 0.25"), std::string::npos) << state;
    }
}

} // namespace script_run_test
