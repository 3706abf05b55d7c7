// The interactive editor of a script report configuration, run for real
// offscreen over a sample's isotherm: what each area shows for what the
// script made, a range picked on a graph stored in the configuration and
// rerunning it alone, both run marks gone with the editor, and a script
// from elsewhere asked about once.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "chemisorption/reports/CAD.h"
#include "adsorptives/ChemiQuantities.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/tests/ChemiSampleSupport.h"
#include "forms/CContainer.h"
#include "forms/tests/FormsFixture.h"
#include "platform/os/KeyStore.h"
#include "reports/CDataSetColumn.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTypeWin.h"
#include "reports/graph/CReportGraphRangeWin.h"
#include "chemisorption/editors/CUDRChemiInteractiveEdit.h"
#include "chemisorption/reports/CUDRType.h"
#include "userreports/ScriptTrust.h"

namespace udr_interactive_test {

using formstest::Pump;
using NStaticChemi::CUDRChemiInteractiveEdit;
using NStaticChemi::CUDRType;

namespace {

// Runs the script editor in a real frame over a sample with four isotherm points. A test stores a
// script in a configuration with Use and opens the editor with Open, which has the report type put
// a page into a new container. It then compares what the page shows with the type's configuration
// and with the shared result lists. Ranges enter through OnRangeChanged in the displayed unit and
// are stored in internal units, with Shown converting between the two. TearDown closes the windows
// before it lets go of the type and the sample they were opened on.
const char* const kOneGraph = "p, q = chem_isotherm()\n"
                              "graph('Uptake', 'P', 'Q').add('first', p, q)\n"
                              "summary('Totals').add('Counts', ['points'], [len(p)])\n";
// The second graph swaps the columns and has a title of its own, so a page that drew the first
// graph twice would fail the title check.
const char* const kTwoGraphs = "p, q = chem_isotherm()\n"
                               "graph('Uptake', 'P', 'Q').add('first', p, q)\n"
                               "graph('Reversed', 'Q', 'P').add('back', q, p)\n"
                               "summary('Totals').add('Counts', ['points', 'first'], [len(p), p[0]])\n";
// A summary with no section in it. The editor is expected to treat it as no summary at all and
// show the placeholder.
const char* const kNoGraph = "summary('Totals')\n";

// The result follows the unit in force at the moment of the call, which the test with another
// pressure unit relies on.
double Shown(double internal) { return DPressureAbs().GetFormatter()->FromInternal(internal); }

// Reads binding 1, the Y column, of the first curve. A missing graph, curve or column gives an
// empty list, so a size or value check fails where a null pointer would have crashed the test.
std::vector<double> CurveYs(const CReportGraphData* graph)
{
    if (!graph || graph->GetCurves().empty() || !graph->GetCurves()[0]->GetBinding(1).column)
        return {};
    return graph->GetCurves()[0]->GetBinding(1).column->GetNumbers();
}

// Looks for an exact match among the column's texts; a null column holds nothing.
bool Holds(const CDataSetColumn* column, const CStr& text)
{
    if (column)
        for (const CStr& t : column->GetTexts())
            if (t == text)
                return true;
    return false;
}

} // namespace

struct InteractiveScriptEditor : chemitest::SampleFiles {
    std::unique_ptr<chemitest::MessageRecorder> messages;
    std::unique_ptr<CChemStatSample> sample;
    std::unique_ptr<CUDRType> type;
    // The containers are not deleted here. CloseAll destroys their windows and then forgets the
    // pointers.
    std::vector<CContainer*> windows;

    void SetUp() override
    {
        SampleFiles::SetUp();
        formstest::MainFrame();
        // Points the key store into the test's own folder before a script is trusted or asked
        // about; TearDown sets the location back to empty.
        plat::keystore::SetLocationForTesting(folder.Path("keys"));
        messages = std::make_unique<chemitest::MessageRecorder>();
        // The type reaches its editor through this installed function, so without it
        // InteractiveEdit would have no editor to open.
        CUDRType::SetInteractiveOpener(&NStaticChemi::OpenUDRChemiInteractiveEdit);
        // Four first points at 10 to 40 mmHg.
        sample = Sample("interactive.smp");
        CollectedData& data = *sample->GetData();
        // The third pass adds pressure 30.0 with 0.3 and 120. The spacing matters: the range 15 to
        // 35 used below holds exactly the points at 20 and 30.
        for (int i = 0; i < 4; ++i)
            data.AddFirstIsothermPoint(10.0 * (i + 1), 0.1 * (i + 1), int16_t(60 * i), 300, 0);
        data.SetAnalysisTemperature(35.0);
        type = std::make_unique<CUDRType>(sample.get());
    }
    void TearDown() override
    {
        // Windows go first, then the type, which was built on the sample's pointer, then the
        // sample itself.
        CloseAll();
        type.reset();
        sample.reset();
        CUDRType::SetInteractiveOpener(nullptr);
        messages.reset();
        plat::keystore::SetLocationForTesting("");
        SampleFiles::TearDown();
    }
    void CloseAll()
    {
        for (CContainer* w : windows)
            w->Destroy();
        windows.clear();
        // Lets the work that the destroyed windows leave in the queue finish before a test looks
        // at the run marks.
        Pump();
    }
    std::shared_ptr<CADList> List() const
    {
        // A new list with newly filled data on each call, so two runs in one test share the sample
        // but not the CAD.
        auto list = std::make_shared<CADList>();
        auto* cad = new CAD(sample.get());
        EXPECT_EQ(sample->GetData()->FillCAD(*cad), CAD::Ok);
        list->Append(cad);
        return list;
    }
    // Configuration index runs the script (made on this computer unless
    // told otherwise).
    void Use(int index, const char* script, bool madeHere = true)
    {
        const CStr text = CStr::FromUtf8(script);
        // Trust belongs to the text. With madeHere false the text stays unknown and opening the
        // editor leads to the question.
        if (madeHere)
            TrustScript(text);
        type->GetConfig(index).flag = 1;
        // Adds an entry even when the library already holds the same text, so two configurations
        // given one script have different ids.
        type->GetConfig(index).id = uint32_t(type->GetChemiState()->scripts->Add(CStr(u"script"), text));
    }
    CUDRChemiInteractiveEdit* Open(int index)
    {
        auto* c = new CContainer(sample.get(), false);
        c->SetViewMode(0);
        EXPECT_TRUE(c->CreateFrame({0, 0, 1200, 800}));
        windows.push_back(c);
        EXPECT_EQ(type->InteractiveEdit(c, nullptr, List(), index), 1);
        Pump();
        // The page opened last is the editor. Null means that there is no page or that it is of
        // another class, hence the ASSERT_NE after the calls.
        return c->Pages().empty() ? nullptr : dynamic_cast<CUDRChemiInteractiveEdit*>(c->Pages().back());
    }
    size_t QuestionsAsked() const
    {
        size_t n = 0;
        // Counts only messages with the wording of the trust question; other recorded messages do
        // not disturb the count.
        for (const auto& shown : messages->shown)
            n += shown.text.find(u"not added or edited") != std::u16string::npos ? 1 : 0;
        return n;
    }
    // The first isotherm's quantities as the report's data give them.
    std::vector<double> Quantities(const CChemStatPressureRange& range = {}) const
    {
        CAD cad(sample.get());
        EXPECT_EQ(sample->GetData()->FillCAD(cad), CAD::Ok);
        std::vector<double> p, q, t;
        // The same call on the same sample as a reference for what the script should receive. A
        // default range lets all four points through.
        cad.GetIsothermColumns(p, q, t, CUDRType::KindCode, CAD::FirstTable, range, range, 0);
        return q;
    }
};

TEST_F(InteractiveScriptEditor, EachAreaShowsWhatTheScriptMadeOrItsPlaceholder)
{
    struct Case {
        const char* script;
        int graphs;
        bool summarised;
    };
    const Case cases[] = {{kNoGraph, 0, false}, {kOneGraph, 1, true}, {kTwoGraphs, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Use(0, c.script);
        CUDRChemiInteractiveEdit* page = Open(0);
        ASSERT_NE(page, nullptr);
        const int areas[] = {CUDRChemiInteractiveEdit::FirstGraphArea, CUDRChemiInteractiveEdit::SecondGraphArea};
        for (int n = 0; n < 2; ++n) {
            SCOPED_TRACE(n);
            // With one graph, n = 0 is drawn and n = 1 is not, so the second area must show its
            // placeholder.
            const bool drawn = c.graphs > n;
            EXPECT_EQ(page->GetGraphWindow(areas[n]) != nullptr, drawn);
            // The placeholder keeps its text even under a drawn graph; only its shown flag
            // changes. Placeholders 0 and 1 belong to the graphs and 2 to the summary table,
            // unlike the graph areas, where the later tests reach the second graph as 2.
            EXPECT_TRUE(Holds(page->GetPlaceholder(n)->GetValueColumn(), CStr(13458)));
            ASSERT_TRUE(page->GetPlaceholderWindow(n)->IsCreated());
            EXPECT_EQ(page->GetPlaceholderWindow(n)->IsShownFlag(), !drawn);
        }
        ASSERT_EQ(page->GetTopTable() != nullptr, c.summarised);
        EXPECT_TRUE(Holds(page->GetPlaceholder(2)->GetValueColumn(), CStr(13459)));
        EXPECT_EQ(page->GetPlaceholderWindow(2)->IsShownFlag(), !c.summarised);
        if (c.graphs >= 1) {
            // The isotherm's own numbers, under the script's graph title.
            ASSERT_NE(page->GetScriptGraph(0), nullptr);
            // Compared exactly: the numbers must come back from the interpreter unrounded.
            EXPECT_EQ(CurveYs(page->GetGraphItem(0)), Quantities());
            EXPECT_EQ(page->GetScriptGraph(0)->name, type->GetTitlePrefix(0) + CStr(u"Uptake"));
        }
        if (c.graphs >= 2) {
            ASSERT_NE(page->GetScriptGraph(2), nullptr);
            EXPECT_EQ(page->GetScriptGraph(2)->name, type->GetTitlePrefix(0) + CStr(u"Reversed"));
        }
        if (c.summarised) {
            // The value of len(p) for the four points.
            EXPECT_TRUE(Holds(page->GetTopTable()->GetValueColumn(), CStr(u"4")));
        }
        // Ends this editor before configuration 0 gets the next script, so the cases do not see
        // each other's windows or marks.
        CloseAll();
    }
}

TEST_F(InteractiveScriptEditor, APickedRangeRerunsOnlyThisConfigurationAndStaysInIt)
{
    Use(0, kOneGraph);
    Use(2, kOneGraph);
    auto state = type->GetChemiState();
    ASSERT_TRUE(type->RunScripts(*List(), true));
    // Holding the shared pointer keeps this graph alive, so a later graph cannot reuse its address
    // and equality really means that configuration 2 was not run again.
    const auto otherGraph = state->results[2]->at(0).graph;
    ASSERT_NE(otherGraph, nullptr);

    CUDRChemiInteractiveEdit* page = Open(0);
    ASSERT_NE(page, nullptr);
    // The marker names the configuration to rerun and the interactive flag limits runs to marked
    // ones.
    EXPECT_EQ(type->GetConfig(0).marker, 1);
    EXPECT_TRUE(type->IsRunningInteractively());
    auto* window = dynamic_cast<CReportGraphRangeWin*>(page->GetGraphWindow(0));
    ASSERT_NE(window, nullptr);
    EXPECT_NEAR(window->RangeFrom(), Shown(0), 1e-9);
    EXPECT_NEAR(window->RangeTo(), Shown(1000), 1e-9);

    // A range still being dragged reruns nothing.
    page->OnRangeChanged(0, false, Shown(15), Shown(35));
    // The second argument was false, so the default start of 0 is still stored.
    EXPECT_EQ(type->GetConfig(0).range.GetFrom(), 0);
    EXPECT_FALSE(page->IsModified());

    page->OnRangeChanged(0, true, Shown(15), Shown(35));
    // The tolerance allows for the way from internal to displayed units and back.
    EXPECT_NEAR(type->GetConfig(0).range.GetFrom(), 15, 1e-6);
    EXPECT_NEAR(type->GetConfig(0).range.GetTo(), 35, 1e-6);
    // The type's own range is not where a configuration's pick goes.
    EXPECT_EQ(type->GetFirstRange().GetFrom(), 0);
    EXPECT_EQ(type->GetFirstRange().GetTo(), 1000);
    CChemStatPressureRange picked;
    picked.SetRange(15, 35);
    const std::vector<double> inside = Quantities(picked);
    // Of 10, 20, 30 and 40 only 20 and 30 lie between 15 and 35.
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(state->results[0]->at(0).graph->curves.at(0).points.size(), 2u);
    EXPECT_EQ(CurveYs(page->GetGraphItem(0)), inside);
    EXPECT_EQ(state->results[2]->at(0).graph, otherGraph);
    EXPECT_TRUE(page->IsModified());

    // Closed, neither mark is left: a full run runs every configuration,
    // configuration 0 still over its picked range.
    CloseAll();
    EXPECT_EQ(type->GetConfig(0).marker, 0);
    EXPECT_FALSE(type->IsRunningInteractively());
    EXPECT_EQ(state->results[2]->at(0).graph, otherGraph);
    ASSERT_TRUE(type->InitReport(*List()));
    // A different pointer proves that configuration 2 ran again.
    EXPECT_NE(state->results[2]->at(0).graph, otherGraph);
    EXPECT_EQ(state->results[0]->at(0).graph->curves.at(0).points.size(), 2u);
}

TEST_F(InteractiveScriptEditor, AScriptFromElsewhereIsAskedAboutOnceAndRefusedRunsNothing)
{
    Use(0, kOneGraph, false);
    // Answer 1 is no.
    messages->answer = 1;
    CUDRChemiInteractiveEdit* page = Open(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(QuestionsAsked(), 1u);
    EXPECT_EQ(page->GetGraphWindow(0), nullptr);
    EXPECT_TRUE(page->GetPlaceholderWindow(0)->IsShownFlag());
    // The refusal leaves one entry, a message and not a graph, so the area stays with its
    // placeholder although the list is not empty.
    ASSERT_EQ(type->GetChemiState()->results[0]->size(), 1u);
    EXPECT_TRUE(type->GetChemiState()->results[0]->at(0).GetOutput());
    page->Rerun();
    EXPECT_EQ(QuestionsAsked(), 1u);
    EXPECT_EQ(page->GetGraphWindow(0), nullptr);
}

TEST_F(InteractiveScriptEditor, AGraphARerunNoLongerDrawsGivesWayToItsPlaceholder)
{
    // The second graph only while more than two points are inside the range.
    Use(0, "p, q = chem_isotherm()\n"
           "graph('Uptake', 'P', 'Q').add('first', p, q)\n"
           "if len(p) > 2:\n"
           "    graph('More', 'P', 'Q').add('first', p, q)\n");
    CUDRChemiInteractiveEdit* page = Open(0);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetGraphWindow(2), nullptr);
    EXPECT_FALSE(page->GetPlaceholderWindow(1)->IsShownFlag());
    // Picked on the second graph itself.
    page->OnRangeChanged(2, true, Shown(15), Shown(35));
    EXPECT_EQ(page->GetGraphWindow(2), nullptr);
    EXPECT_TRUE(page->GetPlaceholderWindow(1)->IsShownFlag());
    ASSERT_NE(page->GetGraphWindow(0), nullptr);
    // Two points remain, so len(p) > 2 is false and only the first graph is made; it is redrawn
    // over the same range, though the pick came from the second.
    EXPECT_EQ(CurveYs(page->GetGraphItem(0)).size(), 2u);
    page->OnRangeChanged(0, true, Shown(0), Shown(1000));
    // Widening the range on the first graph brings back all four points and with them the second
    // graph in a new window.
    ASSERT_NE(page->GetGraphWindow(2), nullptr);
    EXPECT_EQ(CurveYs(page->GetGraphItem(2)).size(), 4u);
}

TEST_F(InteractiveScriptEditor, AnotherPressureUnitShowsTheStoredRangeInIt)
{
    struct OtherUnit {
        // Initialised before the constructor body changes the unit. The destructor puts it back
        // even when an ASSERT leaves the test early.
        uint16_t saved = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
        OtherUnit() { GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), saved == 32 ? 35 : 32); }
        ~OtherUnit() { GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), saved); }
    };
    Use(0, kOneGraph);
    CUDRChemiInteractiveEdit* page = Open(0);
    ASSERT_NE(page, nullptr);
    page->OnRangeChanged(0, true, Shown(15), Shown(35));
    const double before = Shown(15);
    OtherUnit unit;
    Pump(1);
    const double from = Shown(15), to = Shown(35);
    // Without a real difference between the units the checks below would prove nothing.
    ASSERT_GT(std::abs(from - before), 1e-6);
    auto* window = dynamic_cast<CReportGraphRangeWin*>(page->GetGraphWindow(0));
    ASSERT_NE(window, nullptr);
    EXPECT_NEAR(window->RangeFrom(), from, 1e-9);
    EXPECT_NEAR(window->RangeTo(), to, 1e-9);
    // The stored range is internal and must not move with the unit.
    EXPECT_NEAR(type->GetConfig(0).range.GetFrom(), 15, 1e-6);
    EXPECT_EQ(CurveYs(page->GetGraphItem(0)).size(), 2u);
}

TEST_F(InteractiveScriptEditor, OnlyTheFiveConfigurationsOpenAndOnlyInAContainer)
{
    // The configuration itself can run, so the refusals below come from the index or the missing
    // container alone.
    Use(0, kOneGraph);
    auto* c = new CContainer(sample.get(), false);
    c->SetViewMode(0);
    ASSERT_TRUE(c->CreateFrame({0, 0, 800, 600}));
    windows.push_back(c);
    const size_t pages = c->Pages().size();
    // The two values just outside the valid indices 0 to 4.
    for (int index : {-1, 5})
        EXPECT_EQ(type->InteractiveEdit(c, nullptr, List(), index), 0) << index;
    EXPECT_EQ(type->InteractiveEdit(nullptr, nullptr, List(), 0), 0);
    EXPECT_EQ(c->Pages().size(), pages);
    EXPECT_EQ(type->GetConfig(0).marker, 0);
    EXPECT_FALSE(type->IsRunningInteractively());
}

} // namespace udr_interactive_test
